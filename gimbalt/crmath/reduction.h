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
    double x = 0.0;
    if constexpr (fma) {
        x = __builtin_fma(-k, step_1, a); // a - k step_1, exact either way
    } else {
        x = a - k * step_1;
    }
    const dd q = two_prod_short<fma>(step_rest_hi, k);
    const double ql = k * step_rest_lo;
    const dd r2 = two_sum(x, -q.hi);
    const double lo = r2.lo - (q.lo + ql);
    r = abs(r2.hi) < 0x1p-40 ? two_sum(r2.hi, lo) : dd{r2.hi, lo};
    return j;
}

// sin_cos_table as rows of four doubles (s_hi, s_lo, c_hi, c_lo), so that the quadrant picks
// its pair by an index rather than a branch.
constexpr std::array<std::array<double, 4>, 256> rows_of(const std::array<sin_cos_dd, 256>& t) {
    std::array<std::array<double, 4>, 256> out = {};
    for (std::size_t i = 0; i < 256; ++i) {
        out[i] = {t[i].s_hi, t[i].s_lo, t[i].c_hi, t[i].c_lo};
    }
    return out;
}

inline constexpr std::array<std::array<double, 4>, 256> sin_cos_rows = rows_of(sin_cos_table);

// Given j. Returned: s = sin(j pi/512), c = cos(j pi/512) as double-doubles, from the table of
// the first quarter turn (relative error <= 2^-107.37 each); no branch on the quadrant.
inline void table_angle(int j, dd& s, dd& c) {
    const std::array<double, 4>& e = sin_cos_rows[static_cast<unsigned>(j) & 255u];
    const unsigned q = (static_cast<unsigned>(j) >> 8) & 3u;
    const std::size_t swap = static_cast<std::size_t>(q & 1u) * 2u;
    const double sign_s =
        std::bit_cast<double>(0x3ff0000000000000u | (std::uint64_t{q >> 1} << 63));
    const double sign_c =
        std::bit_cast<double>(0x3ff0000000000000u | (std::uint64_t{((q + 1u) >> 1) & 1u} << 63));
    s = {e[swap] * sign_s, e[swap + 1] * sign_s};
    c = {e[2 - swap] * sign_c, e[3 - swap] * sign_c};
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
