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

// The bound of atan_kernel is atan_eps_c |hi| + atan_eps_t fl(h^2) (|a2| + atan_rest), see there.
inline constexpr double atan_eps_c = 0x1.2p-79;
inline constexpr double atan_eps_t = 0x1.41p-50;
inline constexpr double atan_rest = 0x1.5557p-10;

// Given doubles n and d with 0 < n <= d, n >= 2^-961, d in [2^-900, 2^900], a double-double
// constant k (0, pi/2 or pi, within 2^-107 |k|) and m = +1 or -1, with k = 0 and m = 1 or k >= 2
// atan(n/d), or k and m both negated. Returned: y' = k + m atan(n/d) as hi + lo, lo unnormalized
// (|lo| <= 2^-14 |hi|), with err = atan_eps_c |hi| + atan_eps_t fl(h^2) (|a2| + atan_rest),
// which follows the size of the series' tail. Notes: the bound below is for k >= 0; negated k
// and m negate every rounded value (rounding to nearest is symmetric; a zero difference x - x
// is +0 either way, and hi is not zero), so hi, lo and err are those of k >= 0, negated.
// Method: one division on the way to the table, q = fl(n/d), and beside it the remainder r = n -
// q d (exact: the remainder of a rounded quotient is a double, with no underflow here). c = i/128
// nearest q (q + 1.5 2^45 rounds q to a multiple of 2^-7), h = q - c exact (c = 0, or c/2 <= q <=
// 2c), |h| <= H = 2^-8, and from the table atan q = a0 + a1 h + a2 h^2 + ... + a9 h^9 (the Taylor
// series at c). The quotient's rest t - q = r/d (t = n/d, |r/d| <= 2^-53 q) enters as lambda =
// fl(r / fl(q n + d)) ~ (t - q) atan'(q) = r / (d (1 + q^2)), where d (1 + q^2) = d + q n - q r,
// so that the second division waits only for r, and the table does not wait for it. k + m a0_hi
// is exact (a0_hi a multiple of 2^-51 below 1, k.hi a multiple of 2^-49), and that plus m a1_hi
// h, a two_prod (|a1 h| >= 2^-62 or 0), a fast_two_sum (|k + m a0| >= atan(1/128) > 2^-8 >= |a1 h|
// unless it is 0); the rest, the tail m h^2 (a2 + a3 h + ... + a9 h^7) by Estrin's scheme, goes to
// lo. Bound, with y = atan t <= |y'| (k = 0, or |k +- y| >= k/2 >= y), u = 2^-53:
// - the truncation after a9, 2^-78.94 atan q <= 2^-78.93 y (tables.h), and atan t - atan q -
//   lambda: the second-order term, (t - q)^2 max|atan''|/2 <= 0.33 2^-106 q^2, and lambda's
//   three roundings (the two operations and the dropped q r, <= 2^-53 (q n + d)), 3.01 u |t - q|:
//   together <= 2^-104 y (q <= 1.28 y for t <= 1);
// - the table: a0 within 2^-106.04 (absolute), a1 within 2^-107.22 a1 (with |a1 h| <= 1.28 y),
//   the coefficients a2 .. a9 within u each (counted below); the terms summed into lo, m a0_lo
//   (|a0_lo| <= 2^-52), a1_lo h, k.lo, lambda, the exact p.lo and s.lo (each <= u |y'| or 2^-52),
//   with |y'| >= 2^-8.01 unless a0 = 0: their four roundings and lo's, <= 2^-93 |y'|;
// - the tail: a_j h^j (its coefficient rounded) passes through the roundings of a3 h, the three
//   levels of Estrin's scheme, h^2 and h^4 in them, the product with fl(m h^2) and that one: at
//   most 6 for a2, 7 for a3 and 13 for a9; with lo's rounding and decide's slack for the
//   unnormalized lo (3 u |lo|), within 10.01 u (|a2| h^2 + |a3| |h|^3) + 16.01 u sum over j >= 4
//   of |a_j| |h|^j <= 10.02 u h^2 (|a2| + sum over j >= 3 of |a_j| H^(j-2)), the sum <=
//   0x1.5557p-10 (tables.h), atan_rest.
// Total: (2^-78.94 + 2^-92.9) |y'| and the tail's term, times 1 + 2^-20, with decide's 2^-104 |hi|
// and |y'| <= (1 + 2^-14) |hi|, h^2 <= (1 + u) fl(h^2) and the roundings of err itself: within
// atan_eps_c |hi| + atan_eps_t fl(h^2) (|a2| + atan_rest) (the tests check the bound).
template <bool fma>
[[gnu::always_inline]] inline approx atan_kernel(double n, double d, const dd& k, double m) {
    constexpr double shifter = 0x1.8p45;
    const double q = n / d;
    const double qi = q + shifter;
    const auto i = static_cast<unsigned>(std::bit_cast<std::uint64_t>(qi) & 255u);
    const double h = q - (qi - shifter);
    double r = 0.0;
    if constexpr (fma) {
        r = __builtin_fma(-q, d, n);
    } else {
        const dd qd = two_prod<false>(q, d);
        r = (n - qd.hi) - qd.lo;
    }
    const double lambda = (m * r) / mul_add<fma>(q, n, d);
    const double mh = m * h;
    const double h2 = h * h;
    const double mh2 = mh * h;
    const atan_head& e = atan_head_table[i];
    const std::array<double, 8>& a = atan_tail_table[i];
    const double poly = estrin8<fma>(a, h, h2);
    const double s0 = mul_add<fma>(m, e.a0_hi, k.hi);
    const dd p = two_prod<fma>(e.a1_hi, mh);
    const dd s = fast_two_sum(s0, p.hi);
    const double small = mul_add<fma>(e.a1_lo, mh, m * e.a0_lo) + (p.lo + (k.lo + lambda));
    const double lo = mul_add<fma>(mh2, poly, s.lo + small);
    const double err = mul_add<fma>(atan_eps_t * h2, abs(a[0]) + atan_rest, atan_eps_c * abs(s.hi));
    return {s.hi, lo, err};
}

// atan2 for a zero, an infinity or a NaN among y and x, as the C standard gives it.
[[gnu::always_inline]] inline double atan2_special(double y, double x) {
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

// k and m of atan_kernel by an index (y < 0, ay <= ax, x < 0), not a branch: atan(ay/ax), pi -
// atan(ay/ax), pi/2 - atan(ax/ay), pi/2 + atan(ax/ay), and for y < 0 their negatives.
inline constexpr std::array<dd, 8> atan_ks = {pi_2_dd,
                                              pi_2_dd,
                                              dd{0.0, 0.0},
                                              pi_dd,
                                              dd{-pi_2_dd.hi, -pi_2_dd.lo},
                                              dd{-pi_2_dd.hi, -pi_2_dd.lo},
                                              dd{-0.0, -0.0},
                                              dd{-pi_dd.hi, -pi_dd.lo}};
inline constexpr std::array<double, 8> atan_ms = {-1.0, 1.0, 1.0, -1.0, 1.0, -1.0, -1.0, 1.0};

// Given ay, ax > 0 finite within a ratio of 2^60, whether x < 0 and whether y < 0. Returned:
// atan2(y, x) for |y| = ay, |x| = ax, as hi + lo with its bound. Both are first brought into
// [2^-900, 2^900] together, exactly. Notes: with y < 0 the kernel's k and m are negated, and the
// result is that for y > 0 negated, err the same (see atan_kernel): the sign needs no copysign
// after the rounding test.
template <bool fma>
[[gnu::always_inline]] inline approx atan2_signed_approx(double ay, double ax, bool x_neg,
                                                         bool y_neg) {
    if (ax > 0x1p900 || ay > 0x1p900) {
        ax = ax * 0x1p-200;
        ay = ay * 0x1p-200;
    } else if (ax < 0x1p-900 || ay < 0x1p-900) {
        ax = ax * 0x1p200;
        ay = ay * 0x1p200;
    }
    const unsigned small = ay <= ax ? 1u : 0u;
    const unsigned index = (y_neg ? 4u : 0u) + small * 2u + (x_neg ? 1u : 0u);
    const double n = ay < ax ? ay : ax;
    const double d = ax < ay ? ay : ax;
    return atan_kernel<fma>(n, d, atan_ks[index], atan_ms[index]);
}

// Given ay, ax > 0 finite within a ratio of 2^60, and whether x < 0. Returned: atan2(ay, x) as
// hi + lo with its bound.
template <bool fma>
[[gnu::always_inline]] inline approx atan2_approx(double ay, double ax, bool x_neg) {
    return atan2_signed_approx<fma>(ay, ax, x_neg, false);
}

// Notes: with t = |y/x| < 2^-60 and x > 0, atan t = t (1 - theta), 0 < theta < t^2/3 < 2^-121,
// and a quotient of doubles in the normal range lies at least 2^-107 t from every midpoint
// between doubles: the result is the rounded quotient (atan2_accurate rounds subnormal ones).
// With x < 0 the result is pi - t, and |y/x| > 2^60 gives pi/2 -+ t: their rounding is that of
// pi or pi/2 (whose low parts lie over 2^-55 from a midpoint).
// Given y, x. Returned: true, with out = atan2_of(y, x), where no accurate evaluation is needed;
// otherwise false (out unspecified). No call.
template <bool fma>
[[gnu::always_inline]] inline bool atan2_at_once(double y, double x, double& out) {
    const double ax = abs(x);
    const double ay = abs(y);
    if (!(ax <= 0x1.fffffffffffffp1023 && ay <= 0x1.fffffffffffffp1023) || ax == 0.0 || ay == 0.0) {
        out = atan2_special(y, x);
        return true;
    }
    if (ay * 0x1p60 < ax) {
        if (x < 0.0) {
            out = copysign(pi_rn, y);
            return true;
        }
        const double q = ay / ax;
        out = copysign(q, y);
        return q >= 0x1p-1021;
    }
    if (ax * 0x1p60 < ay) {
        out = copysign(pi_2_rn, y);
        return true;
    }
    return decide(atan2_signed_approx<fma>(ay, ax, x < 0.0, y < 0.0), out);
}

template <bool fma>
[[gnu::always_inline]] inline double atan2_of(double y, double x) {
    double out = 0.0;
    if (!atan2_at_once<fma>(y, x, out)) {
        out = atan2_accurate(y, x);
    }
    return out;
}

} // namespace crmath::detail

#endif
