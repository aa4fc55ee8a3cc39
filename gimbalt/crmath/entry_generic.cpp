// The entry points of crmath without the fused multiply-add, with Dekker's splitting for the
// exact products: out of line, so that the entry points of crmath.h stay small enough to inline.
#include "asin_acos.h"
#include "atan2.h"
#include "crmath.h"
#include "hypot.h"
#include "sin_cos.h"

namespace crmath::detail {

double sin_generic(double a) {
    return sin_of<false>(a);
}

double cos_generic(double a) {
    return cos_of<false>(a);
}

void sincos_generic(double a, double& s, double& c) {
    sincos_of<false>(a, s, c);
}

double asin_generic(double x) {
    return asin_of<false>(x);
}

double acos_generic(double x) {
    return acos_of<false>(x);
}

double atan2_generic(double y, double x) {
    return atan2_of<false>(y, x);
}

double hypot_generic(double x, double y) {
    return hypot_of<false>(x, y);
}

void asin_sincos_generic(double x, double& a, double& s, double& c) {
    asin_sincos_of<false>(x, a, s, c);
}

void acos_sincos_generic(double x, bool west, double& a, double& s, double& c) {
    acos_sincos_of<false>(x, west, a, s, c);
}

} // namespace crmath::detail
