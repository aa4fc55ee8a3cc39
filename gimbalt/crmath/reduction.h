// The argument reduction of crmath's sine and cosine: a = (j + 1024 n) pi/512 + r with
// |r| <= pi/1024, by Cody and Waite's method below 2^14 radians (reduce_small, inline) and with
// the bits of 2/pi beyond (reduce_large, out of line); and the table of sin and cos at j pi/512.
#ifndef CRMATH_REDUCTION_H
#define CRMATH_REDUCTION_H

#include "big.h"
#include "eft.h"
#include "tables.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace crmath::detail {

// Arguments below this take the Cody-Waite reduction, those above reduce_large.
inline constexpr double cody_waite_limit = 0x1p14;

// Given 0 <= a < 2^14. Returned: j = k mod 1024, where k is the integer nearest fl(a 512/pi)
// (with fma, nearest a fl(512/pi), within 2^14 2^-46 = 2^-32 of a 512/pi: the bounds below hold),
// and r = a - k pi/512 with |r| <= (1 + 2^-29) pi/1024 < 2^-8.34 and |r - exact| < 2^-113, where
// |r.lo| <= 2^-53 |r.hi| + 2^-72 (and |r.hi| >= 2^-40, or r normalized).
// Notes: |k - a 512/pi| <= 1/2 + 2^-30.5 and k < 2^21.4, so k step_1 (31 bits) is exact and a -
// k step_1 is exact, a multiple of 2^-61 (a >= 2^-9 for k >= 1, and k step_1 a multiple of 2^-38)
// below 2^-8 in magnitude; k step_rest_hi is exact as two_prod_short (k has 22 bits), and two_sum
// keeps its subtraction exact. The error: k |pi/512 - step_1 - step_rest_hi - step_rest_lo| <=
// 2^21.4 2^-149.79; the rounding of k step_rest_lo (< 2^-73.6) and of its sum with the low part
// of the product (< 2^-73), <= 2^-125 each; the rounding of r.lo (|r.lo| < 2^-61 + 2^-72),
// <= 2^-114; total < 2^-113 (the figures are checked by the tests).
// With the fused multiply-add (fewer dependent steps before r.lo): x = a - k step_dd.hi by one
// fused multiply-add, exact: for k >= 1, a >= 2^-9 is a multiple of 2^-61 and k step_dd.hi one of
// 2^-60 (step_dd.hi = RN(pi/512) lies in [2^-8, 2^-7)), and |x| <= |r| + k 2^-61.86 < 2^-8. Then
// p.hi + p.lo = k step_dd.lo exactly (|p.hi| < 2^21.35 2^-61.86 = 2^-40.5) and q = fl(k
// step_dd_rest) (< 2^-95.7, its rounding < 2^-148); for |x| >= 2^-38 > |p.hi| the fast_two_sum of
// x and -p.hi is exact, r.hi = fl(x - p.hi) >= 2^-38.3 and r.lo = its error - fl(p.lo + q), |r.lo|
// <= 2^-53 |r.hi| + 2^-93, rounded by <= 2^-106 |r.hi| + 2^-145; below 2^-38 (rarely) the sums
// are two_sum's and r is normalized. The error: k |pi/512 - step_dd - step_dd_rest| <= 2^21.35
// 2^-171.6, and the roundings: < 2^-114 in all.
template <bool fma>
[[gnu::always_inline]] inline int reduce_small(double a, dd& r) {
    constexpr double shifter = 0x1.8p52;
    double t = 0.0;
    if constexpr (fma) {
        t = __builtin_fma(a, inv_step, shifter);
    } else {
        t = a * inv_step + shifter;
    }
    const int j = static_cast<int>(std::bit_cast<std::uint64_t>(t) & 1023u);
    const double k = t - shifter;
    if constexpr (fma) {
        const double x = __builtin_fma(-k, step_dd.hi, a);
        const dd p = two_prod<true>(k, step_dd.lo);
        const double q = k * step_dd_rest;
        if (abs(x) >= 0x1p-38) {
            const dd s = fast_two_sum(x, -p.hi);
            r = {s.hi, s.lo - (p.lo + q)};
        } else {
            const dd s = two_sum(x, -p.hi);
            r = two_sum(s.hi, s.lo - (p.lo + q));
        }
        return j;
    }
    const double x = a - k * step_1; // exact
    const dd q = two_prod_short<fma>(step_rest_hi, k);
    const double ql = k * step_rest_lo;
    const dd r2 = two_sum(x, -q.hi);
    const double lo = r2.lo - (q.lo + ql);
    r = abs(r2.hi) < 0x1p-40 ? two_sum(r2.hi, lo) : dd{r2.hi, lo};
    return j;
}

// The sine of the whole turn from sin_cos_table, sin(j pi/512) for j = 0 .. 1023 as double-doubles
// (16 KiB, each entry within one cache line): sin(t + m pi/2) is entry j + 256 m modulo 1024, so
// the quadrant and the cosine take an index, with no branch and no multiplication by a sign after
// the load.
struct alignas(64) sine_turn {
    std::array<dd, 1024> at;
};

constexpr sine_turn sine_turn_of(const std::array<sin_cos_dd, 256>& t) {
    sine_turn out = {};
    for (std::size_t i = 0; i < 256; ++i) {
        out.at[i] = {t[i].s_hi, t[i].s_lo};
        out.at[i + 256] = {t[i].c_hi, t[i].c_lo};
        out.at[i + 512] = {-t[i].s_hi, -t[i].s_lo};
        out.at[i + 768] = {-t[i].c_hi, -t[i].c_lo};
    }
    return out;
}

inline constexpr sine_turn sine_of_turn = sine_turn_of(sin_cos_table);

// Given j and m. Returned: sin(j pi/512 + m pi/2) as a double-double (relative error <=
// 2^-107.37): m = 0 the sine, 1 the cosine, 2 the negated sine of j pi/512.
[[gnu::always_inline]] inline dd table_entry(int j, unsigned m) {
    return sine_of_turn.at[(static_cast<unsigned>(j) + 256u * m) & 1023u];
}

// Given j. Returned: s = sin(j pi/512), c = cos(j pi/512) as double-doubles (table_entry).
[[gnu::always_inline]] inline void table_angle(int j, dd& s, dd& c) {
    s = table_entry(j, 0);
    c = table_entry(j, 1);
}

// Given a >= 2^-60, finite. Returned: j = round(a 512/pi) mod 1024, and f, f_neg with a 512/pi =
// j + 1024 n + (-1)^f_neg f 2^-310 for an integer n, f 2^-310 <= 1/2, up to an error below
// 2^-257 (the product of a with the bits of 2/pi that matter, in integers).
int reduce_bits(double a, limbs5& f, bool& f_neg);

// Given a >= 2^14 (radians), finite. Returned: j = round(a 512/pi) mod 1024, and r, a
// double-double with |r| <= pi/1024, such that a = (j + 1024 n) pi/512 + r for an integer n.
// |r - exact| <= 2^-102 |r| + 2^-260 <= 2^-110 (an exact integer product with the bits of 2/pi).
[[gnu::cold]] int reduce_large(double a, dd& r);

} // namespace crmath::detail

#endif
