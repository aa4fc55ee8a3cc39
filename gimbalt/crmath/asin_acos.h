// The arcsine and arccosine of crmath: the kernel with its bound, the functions, and the same
// with the sine and cosine of their result.
#ifndef CRMATH_ASIN_ACOS_H
#define CRMATH_ASIN_ACOS_H

#include "accurate.h"
#include "crmath.h"
#include "eft.h"
#include "tables.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace crmath::detail {

// The relative bound of asin_kernel for R = |m asin z| / |y| = 1 is asin_eps_h h^2 + asin_eps_c,
// see there (asin_eps_h = 2^-65 / H^2, H = 2^-8).
inline constexpr double asin_eps_h = 0x1p-49;
inline constexpr double asin_eps_c = 0x1.3p-76;

// Given z = z_hi + z_lo with 0 <= z_hi <= 1/2 and |z_lo| <= 2^-52 z_hi, a double-double constant
// k (within 2^-107 |k|, or zero), m in {-2, -1, 1, 2} and R in {1/2, 1, 2}, R >= |m asin z| /
// |k + m asin z|. Returned: y = k + m asin z as hi + lo, lo unnormalized (|lo| <= 2^-13 |hi|),
// with err = R (asin_eps_h fl(h^2) + asin_eps_c) |hi|, which follows the size of h.
// Method: c = j/128 nearest z_hi, from z_hi + 1.5 2^45 (whose unit in the last place is 2^-7:
// the sum is 1.5 2^45 + c, c's numerator in its lowest bits), h = z_hi - c (exact: Sterbenz for
// j >= 1), |h| <= H = 1/256; asin z = a0 + a1 h + h^2 (a2 + a3 h + ... + a9 h^7) + z_lo
// asin'(z_hi), the Taylor coefficients of asin at c (asin_table), the tail by Estrin's scheme,
// asin'(z_hi) as a1 + 2 a2 h. k + m a0.hi is an exact two_sum and that plus m fl(a1.hi h) an
// exact fast_two_sum (|k + m a0| >= |m| asin(1/128) > |m| 1.155 H unless it is 0, the callers' k
// being 0 or at least pi/2 - pi/3); the product m h^2 times the tail is added to the rest last.
// Bound: with T = sum_{k >= 2} |a_k| H^k (the size of the tail, <= 2^-15.77 asin z over the
// table), the error of asin z:
// - truncation after a9: <= 2^-75.80 asin z; a2 .. a9 rounded to doubles: <= 2^-53 T;
// - the tail's roundings: h^2, the pair a2 + a3 h (one rounding with fma, two without), the sum
//   of the first two pairs, the last combination, the product by m h^2 and its sum with the rest
//   (one rounding with fma, two without) each touch all of it, <= 7 2^-53 T; those that touch
//   only the terms from a4 h^4 on (<= 2^-15.36 of |a2| h^2 + |a3 h^3| over the table), <= 8
//   2^-53 2^-15.36 T; the rest's share of the last sum, 2^-53 |s.lo + small| <= 2^-104 |y|;
// - z_lo: the derivative's next term 3 a3 h^2 |z_lo| <= 3 0.513 H^2 2^-52 z <= 2^-67.4 asin z (a3
//   <= 0.513 for c <= 1/2, and z <= asin z);
// - a0, a1 (double-doubles), the exact two_prod and two_sum and the small terms: <= 2^-103 asin
//   z.
// k and the sums of the small terms with k's add <= 2^-107 |k| + 2^-103 |y| <= 2^-102 |y| (|k| <=
// 3 |y| for the callers'). decide's slack: 2^-52 |lo| <= 2 2^-53 |m| T + 2^-102 |y|.
// The terms in T and the z_lo term scale with h^2: T(h) = h^2 sum |a_k| |h|^(k-2) <= (h/H)^2
// T(H), and 3 a3 h^2 |z_lo| likewise. Total: |m| asin z ((h/H)^2 ((8.01 + 2) 2^-53 2^-15.77 +
// 2^-67.4) + 2^-75.80 + 2^-103) + 2^-100 |y| <= R (2^-65.12 (h/H)^2 + 2^-75.79) |y|, with |m|
// asin z <= R |y| and R >= 1/2. With the factor 1 + 2^-20, |y| <= (1 + 2^-13) |hi|, h^2 <= (1 +
// 2^-52) fl(h^2), and the roundings of err itself: within R (2^-65 (h/H)^2 + 0x1.3p-76
// (2^-75.75)) |hi| (the tail and truncation figures from tools/crmath_tables.py; the tests check
// the table's series and the bound against MPFR).
// With z_exact (the caller's z_lo is 0) and k_zero (its k is 0) the terms they would add, zeros,
// are left out: the same result (a zero added to lo changes no sum that decide or the result
// makes, hi being at least 2^-26), some instructions fewer.
template <bool fma, bool z_exact = false, bool k_zero = false>
[[gnu::always_inline]] inline approx asin_kernel(double z_hi, double z_lo, const dd& k, double m,
                                                 double ratio) {
    constexpr double shifter = 0x1.8p45;
    const double zi = z_hi + shifter;
    const auto j = static_cast<unsigned>(std::bit_cast<std::uint64_t>(zi) & 127u);
    const double h = z_hi - (zi - shifter);
    const asin_entry& e = asin_table[j];
    const double h2 = h * h;
    const double tail_sum = estrin8<fma>(e.a, h, h2);
    const dd p = two_prod<fma>(e.a1_hi, h);
    const dd s0 = k_zero ? dd{m * e.a0_hi, 0.0} : two_sum(k.hi, m * e.a0_hi);
    const dd s = fast_two_sum(s0.hi, m * p.hi);
    const double a1l = e.a1_lo * h;
    // The small terms, those from the table and h first, then m z_lo asin'(z_hi) (m a power of
    // two), which waits for the longest.
    double small = m * ((e.a0_lo + a1l) + p.lo);
    if constexpr (!k_zero) {
        small = small + (s0.lo + k.lo);
    }
    if constexpr (!z_exact) {
        const double zl = m * z_lo;
        small = small + mul_add<fma>((2.0 * zl) * e.a[0], h, zl * e.a1_hi);
    }
    const double eps = (ratio * asin_eps_h) * h2 + ratio * asin_eps_c; // R = ratio
    // m times the tail, m taken into h^2 ahead (exact, m a power of two).
    return {s.hi, mul_add<fma>(m * h2, tail_sum, s.lo + small), eps * abs(s.hi)};
}

// Given 0 < |x| <= 1/2. Returned: acos x as hi + lo, lo unnormalized (|lo| <= 2^-13 |hi|), with
// err = (asin_eps_h fl(h^2) + asin_eps_c) |hi| / 2.
// Method: acos x = pi/2 - sgn(x) asin|x|, with asin_kernel's c = j/128 and h for |x|: acos x =
// K + m (a1 h + h^2 (a2 + ... + a9 h^7)), m = -sgn(x), K = pi/2 + m a0 = acos(-m c) from
// acos_lower_table (within 2^-107 |K|). m h is exact, so m a1.hi h is an exact two_prod, and K.hi
// plus its high part an exact fast_two_sum (|K| >= pi/3 > |a1 h| <= 1.155 H).
// Bound: asin_kernel's for k = pi/2, m = -+1 and R = 1/2 (asin|x| <= pi/6 <= (pi/2 - pi/6) / 2),
// with the exact two_sum of k.hi + m a0.hi and the errors of k and a0 (2^-107 |k| + 2^-107
// asin|x|) replaced by K's (2^-107 |K| <= 2^-106.4 |y|), which are fewer: within (2^-65 (h/H)^2
// + 0x1.3p-76) |hi| / 2.
template <bool fma>
[[gnu::always_inline]] inline approx acos_lower_kernel(double x) {
    constexpr double shifter = 0x1.8p45;
    const double ax = abs(x);
    const double zi = ax + shifter;
    const auto j = static_cast<unsigned>(std::bit_cast<std::uint64_t>(zi) & 127u);
    const std::size_t neg = std::bit_cast<std::uint64_t>(x) >> 63;
    const double h = ax - (zi - shifter);
    const double m = copysign(1.0, -x);
    const double mh = m * h;
    const asin_entry& e = asin_table[j];
    const dd& kk = acos_lower_table[j][neg];
    const double h2 = h * h;
    const double tail_sum = estrin8<fma>(e.a, h, h2);
    const dd p = two_prod<fma>(e.a1_hi, mh);
    const dd s = fast_two_sum(kk.hi, p.hi);
    const double small = mul_add<fma>(e.a1_lo, mh, p.lo) + kk.lo;
    const double eps = (0.5 * asin_eps_h) * h2 + 0.5 * asin_eps_c; // R = 1/2
    return {s.hi, mul_add<fma>(m * h2, tail_sum, s.lo + small), eps * abs(s.hi)};
}

// The arguments of acos_upper_kernel: x up to 1 - acos_upper_least, where the square-root path
// takes over.
inline constexpr double acos_upper_least = 0x1p-8;
static_assert(acos_upper_least == 0x1p-8 && acos_upper_least_exponent == -8 &&
              acos_upper_part_bits == 6);

// The relative bound of acos_upper_kernel for R = 1 is acos_upper_eps_w w^2 + acos_upper_eps_c,
// see there.
inline constexpr double acos_upper_eps_w = 0x1.5p-67;
inline constexpr double acos_upper_eps_c = 0x1p-76;

// Given 1/2 < x <= 1 - 2^-8, a double-double constant k (within 2^-107 |k|, or zero), m = +1 or
// -1 and R in {1/2, 1, 2}, R >= |acos x| / |k + m acos x|, with k = 0 or |k + m acos x| >= pi/6.
// Returned: y' = k + m acos x as hi + lo, lo unnormalized (|lo| <= 2^-13 |hi|), with err =
// R (acos_upper_eps_w fl(w^2) + acos_upper_eps_c) |hi|, which follows the size of w.
// Method: y = 1 - x is exact (Sterbenz), in an octave [2^e, 2^(e+1)), -8 <= e <= -2, of 64
// equal parts; j, the part, is the bits of y above its lowest 46 less those of 2^-8, and y_c
// its midpoint: those bits and a one below them. h = y_c - y is exact (both in the octave), and
// h = x - c for c = 1 - y_c, the point of entry j of acos_upper_table: acos x = a0 + a1 h +
// h^2 (a2 + a3 h + ... + a9 h^7), the Taylor series at c, by Estrin's scheme for the tail,
// |h| <= H = 2^(e-7) and w = h / H (exact, H a power of two) in [-1, 1]. k + m a0.hi is an exact
// two_sum and that plus m fl(a1.hi h) an exact fast_two_sum (|a1 h| <= H / sqrt(y_c (2 - y_c))
// <= 2^(e/2 - 7) <= 2^-7.5, while |k + m a0| >= acos(1 - 2^-8) > 0.088 for k = 0 and >= pi/6
// otherwise); all the rest goes to lo.
// Bound: with T(h) = sum_{k >= 2} |a_k| |h|^k, the size of the tail, T(h) <= w^2 T(H) and
// T(H) <= 2^-17.01 acos x, and the truncation after a9 <= 2^-76.85 acos x (both over the table,
// tools/crmath_tables.py, relative to the least acos on each part), the error of acos x:
// - a2 .. a9 rounded to doubles: <= 2^-53 T(h);
// - the tail's roundings: h^2, the pair a2 + a3 h (one rounding with fma, two without), the
//   first combination, the last and the product by m h^2 each touch all of it, <= 6 2^-53
//   T(h); those that touch only the terms from a3 h^3 on (|a3 h| <= 2^-5.4 |a2| over the
//   table, and beyond), <= 8 2^-53 2^-5.4 T(h) <= 0.2 2^-53 T(h);
// - the sum of the tail with the small terms: <= 2^-53 T(h) + 2^-53 |s.lo + small|; decide's
//   slack for the unnormalized lo, 2^-52 |lo| <= 2 2^-53 T(h) + 2^-102 |y'|;
// - a0, a1 (within 2^-107 relatively), a1.lo h rounded, the exact two_prod and two_sum and the
//   sums of the small terms: <= 2^-103 acos x; k's 2^-107 |k| and the sums with it, <= 2^-102
//   |y'|.
// Total: 10.2 2^-53 2^-17.01 w^2 acos x + 2^-76.85 acos x + 2^-100 |y'| <= R (2^-66.68 w^2 +
// 2^-76.85 + 2^-99) |y'|, with acos x <= R |y'| and R >= 1/2. With the factor 1 + 2^-20, |y'| <=
// (1 + 2^-13) |hi| and the roundings of err itself: within R (0x1.5p-67 (2^-66.61) fl(w^2) +
// 2^-76) |hi| (the tests check the bound against MPFR).
template <bool fma>
[[gnu::always_inline]] inline approx acos_upper_kernel(double x, const dd& k, double m,
                                                       double ratio) {
    constexpr std::uint64_t low_bits = (std::uint64_t{1} << 46) - 1;
    const double y = 1.0 - x;
    const auto bits = std::bit_cast<std::uint64_t>(y);
    const std::size_t j = (bits >> 46) - (std::bit_cast<std::uint64_t>(acos_upper_least) >> 46);
    const double yc = std::bit_cast<double>((bits & ~low_bits) | (std::uint64_t{1} << 45));
    const double h = yc - y;
    // 1 / H = 2^(7 - e), of biased exponent 7 - e + 1023 = 2053 - (e + 1023).
    const double inv_h = std::bit_cast<double>((std::uint64_t{2053} - (bits >> 52)) << 52);
    const double w = h * inv_h;
    const acos_upper_entry& e = acos_upper_table[j];
    const double h2 = h * h;
    // m tail, m taken into h^2 ahead (exact, m = +-1).
    const double tail = (m * h2) * estrin8<fma>(e.a, h, h2);
    const dd p = two_prod<fma>(e.a1_hi, h);
    const dd s0 = two_sum(k.hi, m * e.a0_hi);
    const dd s = fast_two_sum(s0.hi, m * p.hi);
    const double small = m * ((e.a0_lo + e.a1_lo * h) + p.lo) + (s0.lo + k.lo);
    const double eps = (ratio * acos_upper_eps_w) * (w * w) + ratio * acos_upper_eps_c;
    return {s.hi, tail + (s.lo + small), eps * abs(s.hi)};
}

// Given 1/2 < x < 1. Returned: z = sqrt((1 - x)/2) as a double-double (1 - x exact by Sterbenz,
// halving exact; one Newton correction of the rounded root, within 2^-103 z), so that asin x =
// pi/2 - 2 asin z and acos x = 2 asin z.
// Notes: the correction (v - s^2) / (2 s) as (v - s^2) (s (0.5 / v)), the reciprocal alongside
// the root: |z.lo| <= 2^-53 z, its six relative errors of 2^-53 (v - s^2 rounded, the reciprocal,
// two products, s^2 / v - 1 twice) 2^-103.4 z, the Newton step's own z.lo^2 / (2 z) <= 2^-107 z.
template <bool fma>
[[gnu::always_inline]] inline dd half_cofactor(double x) {
    const double v = (1.0 - x) * 0.5;
    const double s = __builtin_sqrt(v);
    const double inv = 0.5 / v;
    const dd ss = two_prod<fma>(s, s);
    return {s, ((v - ss.hi) - ss.lo) * (s * inv)};
}

// Given 2^-26 <= x < 1. Returned: asin x as hi + lo with its bound: asin_kernel(x) up to 1/2;
// to 1 - 2^-8, pi/2 - acos x from acos_upper_kernel; beyond, pi/2 - 2 asin z. acos x and 2 asin z
// are at most pi/3 <= 2 (pi/2 - pi/3): R = 2.
template <bool fma>
[[gnu::always_inline]] inline approx asin_approx(double x) {
    if (x <= 0.5) {
        return asin_kernel<fma, true, true>(x, 0.0, {0.0, 0.0}, 1.0, 1.0);
    }
    if (x <= 1.0 - acos_upper_least) {
        return acos_upper_kernel<fma>(x, pi_2_dd, -1.0, 2.0);
    }
    const dd z = half_cofactor<fma>(x);
    return asin_kernel<fma>(z.hi, z.lo, pi_2_dd, -2.0, 2.0);
}

// Given 0 < |x| < 1. Returned: acos x as hi + lo with its bound: acos_lower_kernel up to 1/2;
// to 1 - 2^-8, acos|x| from acos_upper_kernel, beyond
// 2 asin z, either taken as it is (x > 0, R = 1) or from pi (x < 0, acos|x| <= pi/3 <= (pi -
// pi/3) / 2: R = 1/2).
template <bool fma>
[[gnu::always_inline]] inline approx acos_approx(double x) {
    // The sign's choices by an index, not a branch.
    constexpr std::array<dd, 2> k_far = {dd{0.0, 0.0}, pi_dd};
    constexpr std::array<double, 2> m_far = {2.0, -2.0};
    constexpr std::array<double, 2> ratio_far = {1.0, 0.5};
    const double ax = abs(x);
    const std::size_t neg = std::bit_cast<std::uint64_t>(x) >> 63;
    if (ax <= 0.5) {
        return acos_lower_kernel<fma>(x);
    }
    if (ax <= 1.0 - acos_upper_least) {
        constexpr std::array<double, 2> m_upper = {1.0, -1.0};
        return acos_upper_kernel<fma>(ax, k_far[neg], m_upper[neg], ratio_far[neg]);
    }
    const dd z = half_cofactor<fma>(ax);
    return asin_kernel<fma>(z.hi, z.lo, k_far[neg], m_far[neg], ratio_far[neg]);
}

// For |x| < 2^-26, 0 <= asin|x| - |x| <= |x|^3/6 (1 + x^2) < 2^-54.5 |x|, less than half the gap
// above |x|: the result is x. The tests as asin_sincos_of's, so that its fallback drops the fast
// evaluation.
template <bool fma>
[[gnu::always_inline]] inline double asin_of(double x) {
    const double ax = abs(x);
    if (!(ax >= 0x1p-26)) {
        return ax == ax ? x : nan_of(x); // x also for a zero
    }
    if (!(ax < 1.0)) {
        return ax == 1.0 ? copysign(pi_2_rn, x) : nan_of(x); // |x| > 1 or a NaN
    }
    double out = 0.0;
    if (!decide(asin_approx<fma>(ax), out)) {
        out = asin_accurate(ax);
    }
    return copysign(out, x);
}

// Given x. Returned: true, with out = acos(x), where no evaluation is needed: x = 1 (0), -1
// (pi), 0 (pi/2), |x| > 1 or a NaN (a quiet NaN); otherwise false.
[[gnu::always_inline]] inline bool acos_special(double x, double& out) {
    const double ax = abs(x);
    if (!(ax < 1.0)) {
        out = x == 1.0 ? 0.0 : x == -1.0 ? pi_rn : nan_of(x);
        return true;
    }
    if (ax == 0.0) {
        out = pi_2_rn;
        return true;
    }
    return false;
}

// Given x. Returned: true, with out = acos_of(x), for the special arguments and where the fast
// evaluation decides; otherwise false (out unspecified). No accurate evaluation and no call.
template <bool fma>
[[gnu::always_inline]] inline bool acos_at_once(double x, double& out) {
    if (acos_special(x, out)) {
        return true;
    }
    return decide(acos_approx<fma>(x), out);
}

template <bool fma>
[[gnu::always_inline]] inline double acos_of(double x) {
    double out = 0.0;
    if (!acos_at_once<fma>(x, out)) {
        out = acos_accurate(x);
    }
    return out;
}

// ---- asin and acos with the sine and cosine of their result.
//
// With A the exact arcsine or arccosine of x and a = RN(A) the result, a = A + d, where d is a's
// rounding: sin a = sin A cos d + cos A sin d, cos a = cos A cos d - sin A sin d, with sin A = x
// and cos A = sqrt(1 - x^2) for the arcsine, cos A = x and sin A = sqrt(1 - x^2) for the
// arccosine. The fast evaluation's hi + lo gives d = (a - (hi + lo)) + ((hi + lo) - A): the first
// part exactly, as the error of fast_two_sum(hi, lo), whose sum is a when decide is; the second
// within its err. So the sine and cosine of a take a few operations after a, instead of a reduction
// and two polynomials, and a caller that needs both gets them sooner.

// Given 0 <= x < 1. Returned: sqrt(1 - x^2) as h + l, within 2^-102 of it relatively, |l| <=
// 2^-51.9 h; u = 1 - x^2 as u.hi + u.lo from one_minus_square.
// Bound: x^2 = p.hi + p.lo exactly (for x^2 < 2^-969, p.lo may be off by less than 2^-1000, far
// below the bound). u = 1 - x^2 = u.hi + u.lo within 2^-105.4 u: 1 - p.hi is exact as
// fast_two_sum; for p.hi >= 1/2 its error term is 0 and adding -p.lo is exact, below 1/2 the sum
// of the two error terms (<= 2^-54 and 2^-55) rounds by <= 2^-106.4; u.hi >= 2^-52 >= |p.lo|
// (x <= 1 - 2^-53), so the last fast_two_sum holds. h = RN(sqrt(u.hi)) = sqrt(u.hi) (1 + e),
// |e| <= 2^-53, and h^2 = hh.hi + hh.lo exactly (h >= 2^-26); u.hi - hh.hi is exact (Sterbenz),
// the residual u - h^2 (<= 2^-51.3 u.hi) takes two more roundings, <= 2^-103.6 u.hi in all. The
// factor h (0.5 / u.hi) = (1 + e')/(2h) with |e'| <= 2^-51 (e twice and two roundings), and the
// product's rounding: l = (u - h^2)/(2h) within 2^-103 h + 2^-104.6 h. Newton's step from h leaves
// (u - h^2)^2 / (8 h^3) <= 2^-105.6 h. Total <= 2^-102.3 h, plus u's 2^-106.4 (halved by the
// root). The tests check the bound against MPFR.
// With the fused multiply-add the root waits for one operation, not five: v = fl(1 - x^2) by one
// rounding, v = u (1 + e1), |e1| <= 2^-53 (v = 1 for x^2 < 2^-54), h = RN(sqrt(v)), so h =
// sqrt(u) (1 + e), |e| <= 2^-53 + 2^-54 + 2^-106. The residual u - h^2 = (v - h^2) + ((u.hi - v) +
// u.lo): v - h^2 is a double (the remainder of a rounded square root), so the fused multiply-add
// gives it exactly; u.hi - v is exact (Sterbenz, both within 2^-52 of u relatively; u >= 2^-53);
// |u - h^2| <= 3.01 2^-53 u, its two sums round by <= 2^-106 u + 2^-104.4 u. The factor h (0.5 /
// v) = (1 + e')/(2h), |e'| <= 2^-50.9, and the product's rounding: l within 2^-103.3 h of (u -
// h^2)/(2h), plus the sums' 2^-105.4 h; Newton's step leaves (u - h^2)^2 / (8 h^3) <= 2^-105.8 h,
// u's error 2^-106.4 h. Total <= 2^-102.6 h; |l| <= 1.51 2^-53 h (1 + 2^-50) <= 2^-52.4 h.
template <bool fma>
[[gnu::always_inline]] inline dd one_minus_square(double x) {
    const dd p = two_prod<fma>(x, x);
    const dd u1 = fast_two_sum(1.0, -p.hi);
    return fast_two_sum(u1.hi, u1.lo - p.lo);
}

template <bool fma>
[[gnu::always_inline]] inline dd cofactor(double x) {
    const dd u = one_minus_square<fma>(x);
    if constexpr (fma) {
        const double v = __builtin_fma(-x, x, 1.0);
        const double h = __builtin_sqrt(v);
        const double inv = 0.5 / v;
        const double rest = __builtin_fma(-h, h, v) + ((u.hi - v) + u.lo);
        return {h, rest * (h * inv)};
    }
    const double h = __builtin_sqrt(u.hi);
    const double inv = 0.5 / u.hi;
    const dd hh = two_prod<fma>(h, h);
    return {h, (((u.hi - hh.hi) - hh.lo) + u.lo) * (h * inv)};
}

// Given 0 <= x < 1. Returned: 1 / sqrt(1 - x^2) within 3.5 2^-53 <= 2^-51.19 relatively, from the
// root and the reciprocal that cofactor takes, as the root over the radicand: with the fused
// multiply-add, the radicand's rounding (2^-53, halved by the root), the root's, the reciprocal's
// and the product's; without it u.hi is within 2^-105 of 1 - x^2, three roundings.
template <bool fma>
[[gnu::always_inline]] inline double inverse_cofactor(double x) {
    if constexpr (fma) {
        const double v = __builtin_fma(-x, x, 1.0);
        return 2.0 * (__builtin_sqrt(v) * (0.5 / v));
    }
    const dd u = one_minus_square<fma>(x);
    return 2.0 * (__builtin_sqrt(u.hi) * (0.5 / u.hi));
}

// RN(2 pi), and 2 pi - RN(2 pi) within 2^-105 of it: pi_dd doubled, exactly.
inline constexpr double two_pi_rn = 2.0 * pi_dd.hi;
inline constexpr double two_pi_gap = 2.0 * pi_dd.lo;

// Given sa, ca within 2^-102 relatively of the sine and cosine of an angle A (|sa.lo| <= 2^-51.9
// |sa.hi|, likewise ca), d within eps of an angle D - A with |D - A| <= 2^-49.4 and |d| <=
// 2^-49.5. Returned: s, c, sin D and cos D as hi + lo with their bounds, for decide.
// Method: sin D = sa + ca d, cos D = ca - sa d, each as hi + lo with the product in lo.
// Bound (the sine; the cosine likewise with sa and ca swapped): sa's own error <= 2^-102 |sa|;
// cos(D - A) - 1 dropped, <= (D - A)^2 / 2 <= 2^-99.8 |sa|; ca d against ca (D - A): |ca| eps, ca's
// error and ca.lo dropped (2^-51.8 |ca| |d|), the product's rounding (2^-53 |ca d|) and lo's
// (2^-53 |lo|), <= |ca| eps + 2^-100.4 |ca| + 2^-104.9 |sa|; sin(D - A) - (D - A) dropped, below
// 2^-148 |ca|. decide's slack adds 2^-104 |hi| + 2^-52 |lo| <= 2^-103.9 |sa| + 2^-101.4 |ca|. So
// (1 + 2^-18) |ca.hi| eps + 2^-98 (|sa.hi| + |ca.hi|) covers (1 + 2^-20) times the rest, with the
// roundings of err itself; with |sa.hi|, |ca.hi| <= 1 (the callers' sine and cosine are an
// argument below 1 and a rounded root of at most 1), err = (1 + 2^-18) eps + 2^-97 covers both
// bounds: the same for the sine and the cosine, and a few operations instead of ten.
template <bool fma>
[[gnu::always_inline]] inline void near_sincos(const dd& sa, const dd& ca, double d, double eps,
                                               approx& s, approx& c) {
    const double err = (1.0 + 0x1p-18) * eps + 0x1p-97;
    s = {sa.hi, mul_add<fma>(ca.hi, d, sa.lo), err};
    c = {ca.hi, mul_add<fma>(-sa.hi, d, ca.lo), err};
}

// The sine and cosine of a double, for the arguments near_sincos leaves undecided, out of line
// (the entry points of crmath.h).
template <bool fma>
[[gnu::cold, gnu::noinline]] inline void sincos_of_result(double a, double& s, double& c) {
    if constexpr (fma) {
        sincos_fma(a, s, c);
    } else {
        sincos_generic(a, s, c);
    }
}

// decide on both; true when it is sure of both.
[[gnu::always_inline]] inline bool decide_both(const approx& as, const approx& ac, double& s,
                                               double& c) {
    const bool sure_s = decide(as, s);
    const bool sure_c = decide(ac, c);
    return sure_s && sure_c;
}

// Given 2^-26 <= ax < 1. Returned: false when decide leaves asin ax undecided; else true, a =
// RN(asin ax), and s, c, sin a and cos a as near_sincos gives them.
// Notes: d = -(error of fast_two_sum(hi, lo), |lo| <= |hi|), |d| <= ulp(a)/2 <= 2^-53, within err
// of a - asin ax; sin A = ax exactly and cos A = cofactor(ax).
template <bool fma>
[[gnu::always_inline]] inline bool asin_sincos_approx(double ax, double& a, approx& s, approx& c) {
    const approx e = asin_approx<fma>(ax);
    if (!decide(e, a)) {
        return false;
    }
    near_sincos<fma>({ax, 0.0}, cofactor<fma>(ax), -fast_two_sum(e.hi, e.lo).lo, e.err, s, c);
    return true;
}

// Given 0 < |x| < 1, e = acos_approx(x) or another evaluation of acos x with its bound, and west.
// Returned: false when decide leaves acos x undecided; else true, a =
// RN(acos x), or with west fl(two_pi_rn - RN(acos x)), and s, c, sin a and cos a as near_sincos
// gives them.
// Notes: d = -(error of fast_two_sum(hi, lo), |lo| <= |hi|), |d| <= ulp(a)/2 <= 2^-52; cos A = x
// exactly, sin A = cofactor(|x|). West: with w.hi + w.lo = two_pi_rn - a exactly (fast_two_sum, a
// <= pi), the result w.hi = two_pi_rn - A - d - w.lo = 2 pi - (A + d') with d' = d + w.lo +
// two_pi_gap, so its sine is -sin(A + d') and its cosine cos(A + d'); |d'| <= 2^-52 + 2^-51 +
// 2^-51.86 <= 2^-49.5, and d' = fl(fl(d + w.lo) + two_pi_gap) adds <= 2^-103 twice and 2^-105
// to eps.
template <bool fma>
[[gnu::always_inline]] inline bool acos_sincos_from(const approx& e, double x, bool west, double& a,
                                                    approx& s, approx& c) {
    if (!decide(e, a)) {
        return false;
    }
    double d = -fast_two_sum(e.hi, e.lo).lo;
    double eps = e.err;
    if (west) {
        const dd w = fast_two_sum(two_pi_rn, -a);
        a = w.hi;
        d = (d + w.lo) + two_pi_gap;
        eps = eps + 0x1p-101;
    }
    near_sincos<fma>(cofactor<fma>(abs(x)), {x, 0.0}, d, eps, s, c);
    if (west) {
        s = {-s.hi, -s.lo, s.err};
    }
    return true;
}

template <bool fma>
[[gnu::always_inline]] inline bool acos_sincos_approx(double x, bool west, double& a, approx& s,
                                                      approx& c) {
    return acos_sincos_from<fma>(acos_approx<fma>(x), x, west, a, s, c);
}

// ---- The arccosine from an estimate of its argument.
//
// Where x is the end of a long computation but an estimate x0 of it is known sooner, acos x0 and
// the slope there are taken while x is on its way, and acos x follows from them in a few
// operations.

// The estimates that acos_moved takes: those of the table kernels (s0 = sqrt(1 - x0^2) >=
// 2^-3.5), and the largest |x - x0|.
inline constexpr double acos_moved_limit = 1.0 - acos_upper_least;
inline constexpr double acos_moved_reach = 0x1p-40;

// Given e0 = acos_approx(x0) for 0 < |x0| <= acos_moved_limit, g = inverse_cofactor(|x0|), and x
// with |x - x0| <= acos_moved_reach. Returned: acos x as hi + lo with its bound: e0.hi, and lo =
// e0.lo + fl(-g dx), dx = fl(x - x0).
// Bound: acos x = acos x0 - G dx - G' dx^2 / 2 - G''(t) dx^3 / 6 for some t between x0 and x, with
// G = 1 / sqrt(1 - x0^2), G' = x0 G^3 and |G''(t)| = (1 + 2 t^2) / (1 - t^2)^(5/2) <= 3 2^17.51
// (1 - t^2 >= 2^-7.003 for |t| <= acos_moved_limit + acos_moved_reach).
// - The first-order term: g within 3.5 2^-53 of G, dx within 2^-53 of x - x0 (exact where x and
//   x0 lie within a factor 2), the product's rounding: |fl(-g dx) + G (x - x0)| <= 5.5 2^-53
//   |corr| <= 2^-50.54 |corr|, corr = fl(-g dx).
// - The sum lo rounds by <= 2^-53 |lo|, and decide's slack grows from 2^-52 |e0.lo| to 2^-52 |lo|
//   by at most 2^-52 |corr| + 2^-105 |lo|.
// - The second-order term, <= (1 + 2^-47) |x0| g^3 dx^2 / 2: k dx^2 with k = |x0| g^3 is twice it
//   less its roundings; the third, <= 3 2^17.51 2^-120 / 6 <= 2^-103.49.
// - With the factor 1 + 2^-20 on all of them: 2^-50 |corr| + 2^-51 |lo| + k dx^2 + 2^-103 covers
//   what the move adds (2^-50.54 (1 + 2^-20) + 2^-52 <= 0.94 2^-50), with room for the roundings
//   of their sum; e0.err, scaled by 1 + 2^-49, covers its own. The tests check the bound against
//   MPFR.
template <bool fma>
[[gnu::always_inline]] inline approx acos_moved(const approx& e0, double x0, double g, double x) {
    const double dx = x - x0;
    const double corr = -(g * dx);
    const double lo = e0.lo + corr;
    const double k = (abs(x0) * g) * (g * g);
    const double rest = (0x1p-50 * abs(corr) + 0x1p-51 * abs(lo)) + (k * (dx * dx) + 0x1p-103);
    return {e0.hi, lo, mul_add<fma>(e0.err, 1.0 + 0x1p-49, rest)};
}

// Given x0 and x with 0 < |x| < 1. Returned: true with e, acos x as hi + lo with its bound: from
// acos_approx(x0) by acos_moved where 0 < |x0| <= acos_moved_limit (false where |x - x0| lies
// beyond acos_moved_reach, e then unspecified), otherwise acos_approx(x).
template <bool fma>
[[gnu::always_inline]] inline bool acos_approx_near(double x0, double x, approx& e) {
    const double ax0 = abs(x0);
    if (!(ax0 > 0.0 && ax0 <= acos_moved_limit)) {
        e = acos_approx<fma>(x);
        return true;
    }
    const approx e0 = acos_approx<fma>(x0);
    const double g = inverse_cofactor<fma>(ax0);
    e = acos_moved<fma>(e0, x0, g, x);
    return abs(x - x0) <= acos_moved_reach;
}

// Given x. Returned: true, with a = asin(x), s = sin(a), c = cos(a), the same bits as asin_of and
// then sincos_of, where the fast evaluations decide all three; false for |x| below 2^-26, at or
// beyond 1 or a NaN, or where one is undecided (a, s, c then unspecified). No accurate
// evaluation and no call.
template <bool fma>
[[gnu::always_inline]] inline bool asin_sincos_at_once(double x, double& a, double& s, double& c) {
    const double ax = abs(x);
    if (!(ax >= 0x1p-26 && ax < 1.0)) {
        return false;
    }
    approx as = {};
    approx ac = {};
    double out = 0.0;
    if (!asin_sincos_approx<fma>(ax, out, as, ac)) {
        return false;
    }
    a = copysign(out, x);
    const bool sure = decide_both(as, ac, s, c);
    s = copysign(s, x);
    return sure;
}

// Given x. Returned: a = asin(x), s = sin(a), c = cos(a): asin_sincos_at_once, and where it
// cannot decide, asin_of and then the sine and cosine of its result.
template <bool fma>
[[gnu::always_inline]] inline void asin_sincos_of(double x, double& a, double& s, double& c) {
    if (!asin_sincos_at_once<fma>(x, a, s, c)) {
        a = asin_of<fma>(x);
        sincos_of_result<fma>(a, s, c);
    }
}

// Given 0 < |x| < 1, e an evaluation of acos x with its bound (acos_sincos_from), and west.
// Returned: true where the fast evaluations decide a and both s and c, as acos_sincos_at_once.
template <bool fma>
[[gnu::always_inline]] inline bool acos_sincos_decided(const approx& e, double x, bool west,
                                                       double& a, double& s, double& c) {
    approx as = {};
    approx ac = {};
    return acos_sincos_from<fma>(e, x, west, a, as, ac) && decide_both(as, ac, s, c);
}

// Given x and west. Returned: true, with a = acos(x), or fl(two_pi_rn - acos(x)) with west, and
// s = sin(a), c = cos(a), the same bits as acos_of, the difference and sincos_of, where the fast
// evaluations decide all three; false for x = 0, |x| at or beyond 1 or a NaN, or where one is
// undecided (a, s, c then unspecified). No accurate evaluation and no call.
template <bool fma>
[[gnu::always_inline]] inline bool acos_sincos_at_once(double x, bool west, double& a, double& s,
                                                       double& c) {
    const double ax = abs(x);
    return ax > 0.0 && ax < 1.0 && acos_sincos_decided<fma>(acos_approx<fma>(x), x, west, a, s, c);
}

// acos_at_once and acos_sincos_at_once from an estimate x0 of x (acos_approx_near): the same
// results, and false also where x0 lies too far from x.
template <bool fma>
[[gnu::always_inline]] inline bool acos_near_at_once(double x0, double x, double& out) {
    if (acos_special(x, out)) {
        return true;
    }
    approx e = {};
    return acos_approx_near<fma>(x0, x, e) && decide(e, out);
}

template <bool fma>
[[gnu::always_inline]] inline bool acos_sincos_near_at_once(double x0, double x, bool west,
                                                            double& a, double& s, double& c) {
    const double ax = abs(x);
    approx e = {};
    return ax > 0.0 && ax < 1.0 && acos_approx_near<fma>(x0, x, e) &&
           acos_sincos_decided<fma>(e, x, west, a, s, c);
}

// Given x and west. Returned: a = acos(x), or fl(two_pi_rn - acos(x)) with west, and s = sin(a),
// c = cos(a): acos_sincos_at_once, and where it cannot decide, acos_of, the difference and the
// sine and cosine of the result.
template <bool fma>
[[gnu::always_inline]] inline void acos_sincos_of(double x, bool west, double& a, double& s,
                                                  double& c) {
    if (!acos_sincos_at_once<fma>(x, west, a, s, c)) {
        const double v = acos_of<fma>(x);
        a = west ? two_pi_rn - v : v;
        sincos_of_result<fma>(a, s, c);
    }
}

} // namespace crmath::detail

#endif
