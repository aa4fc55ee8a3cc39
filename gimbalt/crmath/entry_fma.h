// The fast evaluations of crmath compiled for the fused multiply-add (entry_fma.cpp), for the
// white-box tests of their bounds. Given a processor with the instruction.
#ifndef CRMATH_ENTRY_FMA_H
#define CRMATH_ENTRY_FMA_H

#include "crmath.h"
#include "eft.h"

namespace crmath::detail {

CRMATH_FMA_TARGET approx sin_approx_fma(double a);
CRMATH_FMA_TARGET approx cos_approx_fma(double a);
CRMATH_FMA_TARGET approx asin_approx_fma(double x);
CRMATH_FMA_TARGET approx acos_approx_fma(double x);
CRMATH_FMA_TARGET approx atan2_approx_fma(double ay, double ax, bool x_neg);
CRMATH_FMA_TARGET approx hypot_approx_fma(double ax, double ay);
CRMATH_FMA_TARGET bool asin_sincos_approx_fma(double ax, double& a, approx& s, approx& c);
CRMATH_FMA_TARGET bool acos_sincos_approx_fma(double x, bool west, double& a, approx& s, approx& c);

} // namespace crmath::detail

#endif
