// The math functions of gimbalt's turn, shared by the conversions (gimbalt.cpp) and the turn on
// vectors (vector_turn.cpp): each correctly rounded, and each seen by the math hook of a build
// that has one.
#ifndef GIMBALT_TURN_MATH_H
#define GIMBALT_TURN_MATH_H

#include "crmath/asin_acos.h"
#include "crmath/atan2.h"
#include "crmath/crmath.h"
#include "crmath/sin_cos.h"
#include "gimbalt.h"

namespace gimbalt {

// The sine and cosine of one angle.
struct sin_cos {
    double s, c;
};

// The math functions of the turn, each correctly rounded (crmath/crmath.h). A build with
// GIMBALT_MATH_HOOK hands every argument and result to math_hook, so that a test can check each
// result that the turn uses.
#if defined(GIMBALT_MATH_HOOK)
inline void seen(math_fn f, double a, double b, double r, double r2) {
    math_hook(f, a, b, r, r2);
}
#else
inline void seen(math_fn /*f*/, double /*a*/, double /*b*/, double /*r*/, double /*r2*/) {}
#endif

inline sin_cos sin_cos_of(double a) {
    sin_cos r = {0.0, 0.0};
    crmath::sincos(a, r.s, r.c);
    seen(math_fn::sincos, a, 0.0, r.s, r.c);
    return r;
}

inline double atan2_of(double y, double x) {
    const double r = crmath::atan2(y, x);
    seen(math_fn::atan2, y, x, r, 0.0);
    return r;
}

inline double hypot_of(double x, double y) {
    const double r = crmath::hypot(x, y);
    seen(math_fn::hypot, x, y, r, 0.0);
    return r;
}

// The same functions with crmath's evaluations inline, for the conversions, which are compiled
// twice: with the fused multiply-add (fma, in a function of CRMATH_FMA_TARGET, on a processor
// that has one) and without it. The same evaluations as the entry points', so the same bits,
// without a call and the choice of the instructions at each one.
// Each returns true with its results. With at_once, only the fast evaluations run: each returns
// false where its function would need an accurate one (or an argument it leaves to the careful
// path), its results then unspecified and unseen. The conversions' first attempt takes them, with
// no call on its way, so that it keeps its values in registers; on false the update starts
// again with at_once off.
namespace inline_math {

template <bool fma, bool at_once>
[[gnu::always_inline]] inline bool sin_cos_of(double a, sin_cos& r) {
    if constexpr (at_once) {
        if (!crmath::detail::sincos_at_once<fma>(a, r.s, r.c)) {
            return false;
        }
    } else {
        crmath::detail::sincos_of<fma>(a, r.s, r.c);
    }
    seen(math_fn::sincos, a, 0.0, r.s, r.c);
    return true;
}

template <bool fma, bool at_once>
[[gnu::always_inline]] inline bool asin_sin_cos_of(double x, double& a, sin_cos& sc) {
    if constexpr (at_once) {
        if (!crmath::detail::asin_sincos_at_once<fma>(x, a, sc.s, sc.c)) {
            return false;
        }
    } else {
        crmath::detail::asin_sincos_of<fma>(x, a, sc.s, sc.c);
    }
    seen(math_fn::asin, x, 0.0, a, 0.0);
    seen(math_fn::sincos, a, 0.0, sc.s, sc.c);
    return true;
}

template <bool fma, bool at_once>
[[gnu::always_inline]] inline bool acos_of(double x, double& r) {
    if constexpr (at_once) {
        if (!crmath::detail::acos_at_once<fma>(x, r)) {
            return false;
        }
    } else {
        r = crmath::detail::acos_of<fma>(x);
    }
    seen(math_fn::acos, x, 0.0, r, 0.0);
    return true;
}

template <bool fma, bool at_once>
[[gnu::always_inline]] inline bool acos_sin_cos_of(double x, bool west, double& a, sin_cos& sc) {
    static_assert(full_turn == 0x1.921fb54442d18p+2); // the west value is full_turn - acos(x)
    if constexpr (at_once) {
        if (!crmath::detail::acos_sincos_at_once<fma>(x, west, a, sc.s, sc.c)) {
            return false;
        }
    } else {
        crmath::detail::acos_sincos_of<fma>(x, west, a, sc.s, sc.c);
    }
    seen(west ? math_fn::acos_west : math_fn::acos, x, 0.0, a, 0.0);
    seen(math_fn::sincos, a, 0.0, sc.s, sc.c);
    return true;
}

// Given |s| < 1. Returned: 1 / sqrt(1 - s^2), the inverse of the cosine of asin s, within 2^-51.19
// relatively: from the root and the reciprocal that asin_sin_cos_of takes for the cosine, the
// same operations where both are inline.
template <bool fma>
[[gnu::always_inline]] inline double inverse_cos_of_asin(double s) {
    return crmath::detail::inverse_cofactor<fma>(crmath::detail::abs(s));
}

// The fast evaluations of acos_of and acos_sin_cos_of from an estimate x0 of x, taken before x is
// known (crmath's acos_approx_near): the same results where they return true, and false also
// where x0 lies too far from x.
template <bool fma>
[[gnu::always_inline]] inline bool acos_near_of(double x0, double x, double& r) {
    if (!crmath::detail::acos_near_at_once<fma>(x0, x, r)) {
        return false;
    }
    seen(math_fn::acos, x, 0.0, r, 0.0);
    return true;
}

template <bool fma>
[[gnu::always_inline]] inline bool acos_near_sin_cos_of(double x0, double x, bool west, double& a,
                                                        sin_cos& sc) {
    if (!crmath::detail::acos_sincos_near_at_once<fma>(x0, x, west, a, sc.s, sc.c)) {
        return false;
    }
    seen(west ? math_fn::acos_west : math_fn::acos, x, 0.0, a, 0.0);
    seen(math_fn::sincos, a, 0.0, sc.s, sc.c);
    return true;
}

template <bool fma, bool at_once>
[[gnu::always_inline]] inline bool atan2_of(double y, double x, double& r) {
    if constexpr (at_once) {
        if (!crmath::detail::atan2_at_once<fma>(y, x, r)) {
            return false;
        }
    } else {
        r = crmath::detail::atan2_of<fma>(y, x);
    }
    seen(math_fn::atan2, y, x, r, 0.0);
    return true;
}

} // namespace inline_math

} // namespace gimbalt

#endif
