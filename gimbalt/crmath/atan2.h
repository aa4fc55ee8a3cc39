// The two-argument arctangent of crmath: the arctangent kernel with its bound, the special
// values, and the function.
#ifndef CRMATH_ATAN2_H
#define CRMATH_ATAN2_H

#include "accurate.h"
#include "eft.h"
#include "tables.h"

#include <array>
#include <bit>
#include <cstdint>

namespace crmath::detail {

// The relative bound of atan_kernel is atan_eps_u fl(u.hi^2) + atan_eps_c, see there.
inline constexpr double atan_eps_u = 0x1.7p-52;
inline constexpr double atan_eps_c = 0x1p-81;

// Given doubles n and d with 0 <= n <= d, n = 0 or n >= 2^-960, d in [2^-900, 2^900], inv =
// fl(1/d), a double-double constant k (within 2^-107 |k|, or zero) and m = +1 or -1, with k = 0
// or k >= 2 atan(n/d). Returned: y' = k + m atan(n/d) as hi + lo, lo unnormalized (|lo| <= 2^-16
// |hi|), with err = (atan_eps_u fl(u.hi^2) + atan_eps_c) |hi|, which follows the size of u.
// Method: c = i/128 nearest q = fl(n inv) (|q - n/d| <= 2^-52), atan(n/d) = atan c + atan u,
// u = (n - c d) / (d + c n), |u| <= U = 2^-8 (1 + 2^-40); atan u = u - u^3/3 + ... + u^9/9 - ...
// evaluated at u.hi, with u.lo (1 - u.hi^2) for the rest (dropping u.lo^2 and u.lo u^4 terms,
// <= 2^-83 |u|). k + m atan(c).hi is an exact two_sum and that plus m u.hi an exact
// fast_two_sum (|k + m atan c| >= atan(1/128) > U unless it is 0), all the rest goes to lo; d0 +
// c n is a fast_two_sum too (c n <= n <= d0).
// Bound: |u| <= 1.01 |y| for y = atan(n/d) (y = atan u for c = 0; otherwise y >= atan(1/128) -
// U), and |y| <= |y'| (k = 0, or |k +- y| >= k/2 >= |y|).
// - c d and c n (c has 8 bits) are exact, n - c d is exact (Sterbenz, n/d within c/2 of c), the
//   rest of n and d round by <= 2^-104 |n| and 2^-104 |d|; the quotient u.hi = fl(n.hi inv) with
//   the exact remainder n - u.hi d (two_prod, and n.hi - u.hi d.hi exact) times inv gives u
//   within 2^-102 |u|;
// - the tail u^3 (-1/3 + u^2/5 - u^4/7 + u^6/9), as u.hi u^2 (-1/3 + u^2 ((1/5 - u^2/7) + u^4/9)):
//   truncation U^10/11 |u| = 2^-83.5 |u|; five roundings of about |u|^3/3 (u^2, u^3, -1/3, the
//   sum near it, the product; the inner terms' weigh U^2 less): 5 2^-53 u^2/3 |u|;
// - the sum of the tail with the small terms: 2^-53 u^2/3 |u|; decide's slack for the
//   unnormalized lo, 2^-52 |lo| <= 2 2^-53 u^2/3 |u| + 2^-102 |y'|;
// - the table entry, 2^-107.27 |atan c|, k's 2^-107 |k| <= 2^-106 |y'|, and the small terms'
//   roundings, <= 2^-102 |y'|.
// Total: 8/3 2^-53 u^2 1.01 |y'| + (2^-83.5 + 2^-83) 1.01 |y'| + 2^-100 |y'| <= (2.69 2^-53 u^2 +
// 2^-82.1) |y'|; with the factor 1 + 2^-20, |y'| <= (1 + 2^-15) |hi|, u^2 <= (1 + 2^-51)
// fl(u.hi^2) and the roundings of err itself, within (0x1.7p-52 (2.875 2^-53) fl(u.hi^2) + 2^-81)
// |hi| (the tests check the bound).
template <bool fma>
[[gnu::always_inline]] inline approx atan_kernel(double n0, double d0, double inv0, const dd& k,
                                                 double m) {
    constexpr double shifter = 0x1.8p52;
    const double q = n0 * inv0;
    const double qi = q * 128.0 + shifter;
    const auto i = static_cast<unsigned>(std::bit_cast<std::uint64_t>(qi) & 255u);
    const double c = (qi - shifter) * 0x1p-7;
    const dd cd = two_prod_short<fma>(d0, c);
    const dd cn = two_prod_short<fma>(n0, c);
    const dd n = two_sum(n0 - cd.hi, -cd.lo);
    const dd d1 = fast_two_sum(d0, cn.hi);
    const dd d = fast_two_sum(d1.hi, d1.lo + cn.lo);
    const double inv = 1.0 / d.hi;
    const double u_hi = n.hi * inv;
    const dd ud = two_prod<fma>(u_hi, d.hi);
    const double udl = u_hi * d.lo;
    const double u_lo = ((((n.hi - ud.hi) - ud.lo) + n.lo) - udl) * inv;
    const double u2 = u_hi * u_hi;
    const double u3 = u_hi * u2;
    const double u4 = u2 * u2;
    const double inner = mul_add<fma>(
        u4, 0x1.c71c71c71c71cp-4, mul_add<fma>(u2, -0x1.2492492492492p-3, 0x1.999999999999ap-3));
    // m tail, m taken into u^3 ahead (exact, m = +-1).
    const double tail = (m * u3) * mul_add<fma>(u2, inner, -0x1.5555555555555p-2);
    const double ulo = u_lo - u2 * u_lo;
    const dd& base = atan_table[i];
    const dd s0 = two_sum(k.hi, m * base.hi);
    const dd s = fast_two_sum(s0.hi, m * u_hi);
    const double small = m * (base.lo + ulo) + (s.lo + (s0.lo + k.lo));
    const double eps = atan_eps_u * u2 + atan_eps_c;
    return {s.hi, tail + small, eps * abs(s.hi)};
}

// atan2 for a zero, an infinity or a NaN among y and x, as the C standard gives it.
inline double atan2_special(double y, double x) {
    if (x != x || y != y) {
        return x + y;
    }
    const double ax = abs(x);
    const double ay = abs(y);
    const bool x_neg = std::bit_cast<std::int64_t>(x) < 0;
    if (ay == 0.0) {
        return x_neg ? copysign(pi_rn, y) : copysign(0.0, y);
    }
    if (ay > 0x1.fffffffffffffp1023) {
        if (ax > 0x1.fffffffffffffp1023) {
            return copysign(x_neg ? three_pi_4_rn : pi_4_rn, y);
        }
        return copysign(pi_2_rn, y);
    }
    if (ax == 0.0) {
        return copysign(pi_2_rn, y);
    }
    return copysign(x_neg ? pi_rn : 0.0, y); // x infinite
}

// Given ay, ax > 0 finite within a ratio of 2^60, and whether x < 0. Returned: atan2(ay, x) as
// hi + lo with its bound. Both are first brought into [2^-900, 2^900] together, exactly.
template <bool fma>
[[gnu::always_inline]] inline approx atan2_approx(double ay, double ax, bool x_neg) {
    if (ax > 0x1p900 || ay > 0x1p900) {
        ax = ax * 0x1p-200;
        ay = ay * 0x1p-200;
    } else if (ax < 0x1p-900 || ay < 0x1p-900) {
        ax = ax * 0x1p200;
        ay = ay * 0x1p200;
    }
    // k and m by an index (ay <= ax, x < 0), not a branch: atan(ay/ax), pi - atan(ay/ax),
    // pi/2 - atan(ax/ay), pi/2 + atan(ax/ay).
    constexpr std::array<dd, 4> ks = {pi_2_dd, pi_2_dd, dd{0.0, 0.0}, pi_dd};
    constexpr std::array<double, 4> ms = {-1.0, 1.0, 1.0, -1.0};
    const unsigned small = ay <= ax ? 1u : 0u;
    const unsigned index = small * 2u + (x_neg ? 1u : 0u);
    const double n = ay < ax ? ay : ax;
    const double d = ax < ay ? ay : ax;
    return atan_kernel<fma>(n, d, 1.0 / d, ks[index], ms[index]);
}

// Notes: with t = |y/x| < 2^-60 and x > 0, atan t = t (1 - theta), 0 < theta < t^2/3 < 2^-121,
// and a quotient of doubles in the normal range lies at least 2^-107 t from every midpoint
// between doubles: the result is the rounded quotient (atan2_accurate rounds subnormal ones).
// With x < 0 the result is pi - t, and |y/x| > 2^60 gives pi/2 -+ t: their rounding is that of
// pi or pi/2 (whose low parts lie over 2^-55 from a midpoint).
template <bool fma>
[[gnu::always_inline]] inline double atan2_of(double y, double x) {
    const double ax = abs(x);
    const double ay = abs(y);
    if (!(ax <= 0x1.fffffffffffffp1023 && ay <= 0x1.fffffffffffffp1023) || ax == 0.0 || ay == 0.0) {
        return atan2_special(y, x);
    }
    if (ay * 0x1p60 < ax) {
        if (x < 0.0) {
            return copysign(pi_rn, y);
        }
        const double q = ay / ax;
        return q >= 0x1p-1021 ? copysign(q, y) : atan2_accurate(y, x);
    }
    if (ax * 0x1p60 < ay) {
        return copysign(pi_2_rn, y);
    }
    double out = 0.0;
    if (!decide(atan2_approx<fma>(ay, ax, x < 0.0), out)) {
        out = atan2_accurate(y, x);
    }
    return copysign(out, y);
}

} // namespace crmath::detail

#endif
