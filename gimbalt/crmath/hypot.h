// The hypotenuse of crmath: the fast evaluation with its bound, and the function.
#ifndef CRMATH_HYPOT_H
#define CRMATH_HYPOT_H

#include "accurate.h"
#include "eft.h"

namespace crmath::detail {

// Given ax >= ay >= 2^-27 ax, both in [2^-474, 2^500]. Returned: hypot as hi + lo with err =
// 2^-100 hi. Bound: the squares' two_prod are exact (the squares normal, their error terms
// multiples of ulp(ay)^2 >= 2^-1052); the sums of the low parts round by <= 2 2^-106 S, so h.hi +
// h.lo is within 2^-104 S; with r = sqrt(h.hi) = sqrt(S) (1 + d), |d| <= 2^-52, the Newton
// correction leaves d^2/2 <= 2^-105, its three roundings 3 2^-53 |rl| <= 2^-103.4 r, and the
// error of S 2^-105 r: below 2^-102 r, under 2^-100 r with the slack of decide.
template <bool fma>
[[gnu::always_inline]] inline approx hypot_approx(double ax, double ay) {
    const dd px = two_prod<fma>(ax, ax);
    const dd py = two_prod<fma>(ay, ay);
    const dd s = two_sum(px.hi, py.hi);
    const dd h = fast_two_sum(s.hi, s.lo + (px.lo + py.lo));
    const double r = __builtin_sqrt(h.hi);
    const dd rr = two_prod<fma>(r, r);
    const double rl = (((h.hi - rr.hi) - rr.lo) + h.lo) / (2.0 * r);
    return {r, rl, 0x1p-100 * r};
}

// Given x, y. Returned: true, with out = hypot(x, y), where no evaluation is needed: an infinity
// (even with the other a NaN), a NaN, a zero or a leg below 2^-27 of the other (the result is the
// larger magnitude); otherwise false, with ax >= ay > 0 the legs' magnitudes, both finite.
[[gnu::always_inline]] inline bool hypot_special(double x, double y, double& ax, double& ay,
                                                 double& out) {
    ax = abs(x);
    ay = abs(y);
    if (!(ax <= 0x1.fffffffffffffp1023 && ay <= 0x1.fffffffffffffp1023)) {
        out = ax > 0x1.fffffffffffffp1023 || ay > 0x1.fffffffffffffp1023 ? __builtin_inf() : x + y;
        return true;
    }
    if (ax < ay) {
        const double t = ax;
        ax = ay;
        ay = t;
    }
    if (ay * 0x1p27 < ax || ay == 0.0) {
        out = ax;
        return true;
    }
    return false;
}

// Notes: for min/max < 2^-27, max <= hypot < max (1 + 2^-55), nearer max than the midpoint
// above it: the result is max. Otherwise both are scaled by a power of two into a range where
// the squares and their exact errors are normal doubles; S = x^2 + y^2 as h.hi + h.lo is within
// 2^-104 S; r = sqrt(h.hi) with one Newton correction is within 2^-102 hypot.
template <bool fma>
[[gnu::always_inline]] inline double hypot_of(double x, double y) {
    double ax = 0.0;
    double ay = 0.0;
    double settled = 0.0;
    if (hypot_special(x, y, ax, ay, settled)) {
        return settled;
    }
    if (ax < 0x1p-1021) {
        return hypot_accurate(ax, ay);
    }
    double scale = 1.0;
    if (ax > 0x1p500) {
        ax = ax * 0x1p-600;
        ay = ay * 0x1p-600;
        scale = 0x1p600;
    } else if (ay < 0x1p-400) {
        ax = ax * 0x1p600;
        ay = ay * 0x1p600;
        scale = 0x1p-600;
    }
    double out = 0.0;
    if (!decide(hypot_approx<fma>(ax, ay), out)) {
        return hypot_accurate(ax * scale, ay * scale);
    }
    return out * scale;
}

} // namespace crmath::detail

#endif
