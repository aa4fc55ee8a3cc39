// The entry points of crmath with the fused multiply-add: the kernels inline here, where the
// target allows the instruction.
#include "entry_fma.h"

#include "asin_acos.h"
#include "atan2.h"
#include "crmath.h"
#include "hypot.h"
#include "sin_cos.h"

namespace crmath::detail {

// The sine is evaluated on |a| and the sign put back at the end; below 2^-26 the argument itself
// comes back, so a negative zero keeps its sign.
CRMATH_FMA_TARGET double sin_fma(double a) {
    return sin_of<true>(a);
}

CRMATH_FMA_TARGET double cos_fma(double a) {
    return cos_of<true>(a);
}

// One reduction of |a| serves both results; where either stays undecided, both are computed again
// separately, overwriting s and c.
CRMATH_FMA_TARGET void sincos_fma(double a, double& s, double& c) {
    sincos_of<true>(a, s, c);
}

CRMATH_FMA_TARGET double asin_fma(double x) {
    return asin_of<true>(x);
}

CRMATH_FMA_TARGET double acos_fma(double x) {
    return acos_of<true>(x);
}

CRMATH_FMA_TARGET double atan2_fma(double y, double x) {
    return atan2_of<true>(y, x);
}

CRMATH_FMA_TARGET double hypot_fma(double x, double y) {
    return hypot_of<true>(x, y);
}

CRMATH_FMA_TARGET void asin_sincos_fma(double x, double& a, double& s, double& c) {
    asin_sincos_of<true>(x, a, s, c);
}

CRMATH_FMA_TARGET void acos_sincos_fma(double x, bool west, double& a, double& s, double& c) {
    acos_sincos_of<true>(x, west, a, s, c);
}

CRMATH_FMA_TARGET bool asin_sincos_approx_fma(double ax, double& a, approx& s, approx& c) {
    return asin_sincos_approx<true>(ax, a, s, c);
}

CRMATH_FMA_TARGET bool acos_sincos_approx_fma(double x, bool west, double& a, approx& s,
                                              approx& c) {
    return acos_sincos_approx<true>(x, west, a, s, c);
}

// Returns the sum and its bound before the rounding test, so the caller must supply 2^-27 <= a,
// finite: signs, zeros and NaNs are not handled here.
CRMATH_FMA_TARGET approx sin_approx_fma(double a) {
    return sin_approx<true>(a);
}

// For a near pi/2, j = 256 selects entries 512 and 768, a zero and -1, so the result is about -r.
CRMATH_FMA_TARGET approx cos_approx_fma(double a) {
    return cos_approx<true>(a);
}

CRMATH_FMA_TARGET approx asin_approx_fma(double x) {
    return asin_approx<true>(x);
}

CRMATH_FMA_TARGET approx acos_approx_fma(double x) {
    return acos_approx<true>(x);
}

CRMATH_FMA_TARGET approx atan2_approx_fma(double ay, double ax, bool x_neg) {
    return atan2_approx<true>(ay, ax, x_neg);
}

// Neither orders nor scales the legs: pass 4 before 3, giving h.hi = 25, r = 5, a zero correction
// and err = 5 2^-100.
CRMATH_FMA_TARGET approx hypot_approx_fma(double ax, double ay) {
    return hypot_approx<true>(ax, ay);
}

} // namespace crmath::detail
