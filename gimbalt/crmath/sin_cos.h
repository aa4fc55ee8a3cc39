// The sine and cosine of crmath: the fast evaluation with its bound, and the functions.
//
// a = (j + 1024 n) pi/512 + r, |r| <= pi/1024 (reduction.h). With the table angle t = j pi/512:
// sin a = sin t cos r + cos t sin r, cos a = cos t cos r - sin t sin r.
#ifndef CRMATH_SIN_COS_H
#define CRMATH_SIN_COS_H

#include "accurate.h"
#include "eft.h"
#include "reduction.h"

namespace crmath::detail {

// The reduced argument and its two polynomials, shared by the sine and cosine of one angle.
struct reduced {
    dd r;
    double cr; // cos r - 1
    double sq; // (sin r - r) / r.hi
    double r2; // fl(r.hi^2)
};

// Given r with |r.hi| <= R = 2^-8.34, |r.lo| <= 2^-53 |r.hi| + 2^-72. Returned: cr and sq, Taylor
// polynomials in r.hi, with |cr - (cos r - 1)| <= 2^-68.2 and |r.hi sq - (sin r - r)| <= 2^-69.2
// |r|.
// Bounds: cr = -r^2/2 + r^4 (1/24 - r^2/720) (Estrin's scheme, for a short chain): truncation
// r^8/8! <= 2^-82; rounding (r^2 in the first term, the final sum; the second term, <= R^2/12
// |cr|, with its own few roundings) <= 2.1 2^-53 |cr| <= 3.5 2^-53 R^2/2 = 2^-68.9; dropping r.lo
// changes cos r by <= R |r.lo| <= 2^-69.7 + 2^-80.3. sq = -r^2/6 + r^4 (1/120 - r^2/5040), so that
// the sine's term needs no r^3 (the caller multiplies it by b r.hi): truncation R^8/9! |r| <=
// 2^-85 |r|; rounding (r^2, -1/6, the product and the sum, of about |sq|, the second term's <=
// R^2/20 |sq|) <= 4 2^-53 R^2/6 |r| = 2^-70.2 |r|; r.lo: (r^2/2) |r.lo| <= (2^-70.7 + 2^-81.3)
// |r|.
template <bool fma>
[[gnu::always_inline]] inline reduced polynomials(const dd& r) {
    const double r2 = r.hi * r.hi;
    const double r4 = r2 * r2;
    const double cr =
        mul_add<fma>(r4, mul_add<fma>(r2, -0x1.6c16c16c16c17p-10, 0x1.5555555555555p-5), -0.5 * r2);
    const double sq =
        mul_add<fma>(r4, mul_add<fma>(r2, -0x1.a01a01a01a01ap-13, 0x1.1111111111111p-7),
                     r2 * -0x1.5555555555555p-3);
    return {r, cr, sq, r2};
}

// The sine (a = sin t, b = cos t) or cosine (a = cos t, b = -sin t) of t + r.
// Given a, b as double-doubles from table_entry, and p = polynomials(r). Returned: y = a cos r +
// b sin r as hi + lo, lo = tail + small unnormalized (|lo| <= 2^-16.6 |hi|), and its error bound
// err = r2 (5.25 2^-53 |a.hi| + 2.5 2^-53 |b.hi r.hi|) + 2^-78 |hi| + 2^-109, which follows the
// size of r (r2 = fl(r.hi^2) >= (1 - 2^-53) rho, rho = r.hi^2).
// Bound: with d the distance from t to the nearest multiple of pi, either a = 0 and |y| >=
// |b r| (1 - R^2/6), or d >= pi/512 > 2|r| and |y| >= sin(d - |r|) >= |a| / 2.01; in both cases
// |a| <= 2.01 |y| and |b r| <= 1.01 |y|. The terms:
// - a cr: cr's rounding 1.05 2^-53 rho (the sum and r^2 in -r^2/2, |cr| <= rho/2; the second
//   term's own errors and the truncation are below 2^-65 rho), r.lo dropped |r.hi| |r.lo| <=
//   2^-53 rho + 2^-80.3, the product's rounding and a.lo cr dropped, 2^-53 rho/2 each: 3.05 2^-53
//   rho |a| + 2^-80.3 |a|;
// - b sr, as br.hi sq: sq's rounding 4 2^-53 |r| rho/6, r.lo (rho/2) |r.lo| <= 2^-53 |r| rho/2 +
//   2^-73 rho, the roundings of br.hi and of the product and b.lo sr dropped, 2^-53 |r| rho/6 each:
//   1.67 2^-53 rho |b r| + 2^-73 rho |b|;
// - the two sums of the tail (|tail| <= rho (|a|/2 + |b r|/6)), and decide's slack 2^-52 |lo| for
//   the unnormalized lo: 2^-53 rho (2 |a| + 0.67 |b r|), and 2^-102 |y| for the small terms in lo;
// - the table, 2^-107.37 (|a| + |b r|) <= 2^-105.7 |y|; the reduction, <= 2^-110 (|dy/dr| <= 1);
// - the small terms (b.hi r.lo, b.lo r.hi, a.lo and the errors of the exact two_prod and
//   fast_two_sum, each <= 2^-52 |y| + 2^-72, b.lo r.lo dropped): <= 2^-100 |y| + 2^-123; the
//   fast_two_sum holds as |a.hi| >= sin(pi/512) > pi/1024 >= |b.hi r.hi| unless a = 0.
// Total: 2^-53 rho (5.05 |a| + 2.34 |b r|); 2^-80.3 |a| <= 2^-79.3 |y|, 2^-73 rho |b| <= 2^-81.3
// |y| (a = 0: |b| rho <= |r| |b r|; else |y| >= 2^-8.4), with the rest below 2^-78.9 |y|; and
// 2^-110 + 2^-123. With the factor 1 + 2^-20, |y| <= (1 + 2^-16.6) |hi| and the roundings of
// err itself, within the figures above (the tests check the bound).
// With the fused multiply-add (a shorter chain after the table): hi = fl(a.hi + b.hi r.hi) by one
// fused multiply-add, and its rounding error e = fl(a.hi + b.hi r.hi - hi) by another, d = a.hi -
// hi being exact (Sterbenz: |b.hi r.hi| <= |a.hi|/2, as tan(pi/512) > 2 (1 + 2^-29) pi/1024 with a
// margin of 2^-16 against the table's roundings, so hi lies between a.hi/2 and 2 a.hi; or a = 0
// and d = -hi); lo = (e + small) + tail, small = fl(b.lo r.hi + a.lo) + b.hi r.lo, tail = fl(a.hi
// cr + br sq) by one fused multiply-add, br = fl(b.hi r.hi). Against the bound above: hi + e stands
// for s.hi + s.lo + br.lo, e within 2^-53 |e| <= 2^-106 |hi| of them, with as many sums of small
// terms; tail takes one rounding fewer: the same total. err is that bound in terms of hi alone:
// |a| <= 2.01 |y|, |b r| <= 1.01 |y| and |y| <= (1 + 2^-16.6) |hi| give 5.25 |a.hi| + 2.5 |br| <=
// 13.1 |hi|, so err = |hi| (13.25 2^-53 r2 + 2^-78) + 2^-109 (its two roundings within the margin),
// two fused multiply-adds after hi instead of ten operations beside the chain, for about 2.5 times
// as many arguments left undecided (6.8e-5 of those in [0, 2 pi) instead of 2.7e-5).
template <bool fma>
[[gnu::always_inline]] inline approx angle_sum(const dd& a, const dd& b, const reduced& p) {
    if constexpr (fma) {
        const double hi = __builtin_fma(b.hi, p.r.hi, a.hi);
        const double d = a.hi - hi;
        const double e = __builtin_fma(b.hi, p.r.hi, d);
        const double small = __builtin_fma(b.lo, p.r.hi, a.lo) + b.hi * p.r.lo;
        const double tail = __builtin_fma(a.hi, p.cr, (b.hi * p.r.hi) * p.sq);
        const double err =
            __builtin_fma(abs(hi), __builtin_fma(p.r2, 0x1.a8p-50, 0x1p-78), 0x1p-109);
        return {hi, (e + small) + tail, err};
    }
    const dd br = two_prod<fma>(b.hi, p.r.hi);
    const dd s = fast_two_sum(a.hi, br.hi);
    const double bl = b.hi * p.r.lo;
    const double lb = b.lo * p.r.hi;
    const double small = (s.lo + br.lo) + (a.lo + (bl + lb));
    const double ac = a.hi * p.cr;
    const double bs = br.hi * p.sq;
    const double tail = ac + bs;
    const double err =
        p.r2 * (0x1.5p-51 * abs(a.hi) + 0x1.4p-52 * abs(br.hi)) + (0x1p-78 * abs(s.hi) + 0x1p-109);
    return {s.hi, tail + small, err};
}

// Given 2^-27 <= a finite (radians). Returned: j and p = polynomials(r) of the reduction of a.
template <bool fma>
[[gnu::always_inline]] inline int reduce(double a, reduced& p) {
    dd r = {0.0, 0.0};
    int j = 0;
    if (a < cody_waite_limit) {
        j = reduce_small<fma>(a, r);
    } else {
        // reduce_large is out of line: its result goes through a variable of its own, so that r
        // stays in registers on the path of reduce_small.
        dd far = {0.0, 0.0};
        j = reduce_large(a, far);
        r = far;
    }
    p = polynomials<fma>(r);
    return j;
}

// Given 2^-27 <= a finite. Returned: sin a as hi + lo with its bound.
template <bool fma>
[[gnu::always_inline]] inline approx sin_approx(double a) {
    reduced p = {};
    const int j = reduce<fma>(a, p);
    dd s = {};
    dd c = {};
    table_angle(j, s, c);
    return angle_sum<fma>(s, c, p);
}

// Given 2^-27 <= a finite. Returned: cos a as hi + lo with its bound.
template <bool fma>
[[gnu::always_inline]] inline approx cos_approx(double a) {
    reduced p = {};
    const int j = reduce<fma>(a, p);
    return angle_sum<fma>(table_entry(j, 1), table_entry(j, 2), p);
}

// Given a (radians). Returned: crmath::sin(a).
// Notes: for |a| < 2^-26, |sin a - a| <= |a|^3/6 < 2^-54.58 |a|, less than half the gap below |a|
// (at least 2^-54 |a|): the result is a. The tests as sincos_of's, so that its fallback drops
// the fast evaluation.
template <bool fma>
[[gnu::always_inline]] inline double sin_of(double a) {
    const double x = abs(a);
    if (!(x >= 0x1p-26)) {
        return x == x ? a : nan_of(a); // a also for a zero
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return nan_of(a); // an infinity or a NaN
    }
    double out = 0.0;
    if (!decide(sin_approx<fma>(x), out)) {
        out = sin_accurate(x);
    }
    return a < 0.0 ? -out : out;
}

// Given a (radians). Returned: crmath::cos(a).
// Notes: for |a| < 2^-27, 1 > cos a >= 1 - a^2/2 > 1 - 2^-55, nearer 1 than the midpoint
// 1 - 2^-54.
template <bool fma>
[[gnu::always_inline]] inline double cos_of(double a) {
    const double x = abs(a);
    if (!(x >= 0x1p-27)) {
        return x == x ? 1.0 : nan_of(a);
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return nan_of(a); // an infinity or a NaN
    }
    double out = 0.0;
    if (!decide(cos_approx<fma>(x), out)) {
        out = cos_accurate(x);
    }
    return out;
}

// Given a (radians). Returned: true, with s = sin_of(a) and c = cos_of(a) from one reduction of a,
// where the fast evaluation decides both; false for a below 2^-26, an infinity or a NaN, or where
// it leaves either undecided (s and c then unspecified). No accurate evaluation and no call, so
// that a caller that can start again on false keeps its values in registers: without far,
// arguments from cody_waite_limit on, whose reduction is a call, take false too; with far they
// take that reduction (the entry points).
template <bool fma, bool far = false>
[[gnu::always_inline]] inline bool sincos_at_once(double a, double& s, double& c) {
    const double x = abs(a);
    if (!(x >= 0x1p-26) || !(far ? x <= 0x1.fffffffffffffp1023 : x < cody_waite_limit)) {
        return false;
    }
    reduced p = {};
    const int j = reduce<fma>(x, p);
    const dd ts = table_entry(j, 0);
    const dd tc = table_entry(j, 1);
    const bool sure_s = decide(angle_sum<fma>(ts, tc, p), s);
    s = s * copysign(1.0, a); // the sign of a, exactly
    const bool sure_c = decide(angle_sum<fma>(tc, table_entry(j, 2), p), c);
    return sure_s && sure_c;
}

// Given a (radians). Returned: s = sin_of(a), c = cos_of(a): sincos_at_once, and where it cannot
// decide, each by itself.
template <bool fma>
[[gnu::always_inline]] inline void sincos_of(double a, double& s, double& c) {
    if (!sincos_at_once<fma, true>(a, s, c)) {
        s = sin_of<fma>(a);
        c = cos_of<fma>(a);
    }
}

} // namespace crmath::detail

#endif
