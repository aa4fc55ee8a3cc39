// The accurate evaluations of crmath, in 256-bit floating point (accurate.cpp).
//
// Relative error below 2^-200 before the final rounding, so correctly rounded unless the exact
// value lies within 2^-200 of a midpoint between doubles (they have no rounding test of their
// own). Given any argument, with the results of the functions of crmath.h for the special ones;
// slow (2 to 7 microseconds), for the arguments that the rounding test of the fast evaluations
// cannot decide. The tests call them directly.
#ifndef CRMATH_ACCURATE_H
#define CRMATH_ACCURATE_H

namespace crmath::detail {

[[gnu::cold]] double sin_accurate(double a);
[[gnu::cold]] double cos_accurate(double a);
[[gnu::cold]] double asin_accurate(double x);
[[gnu::cold]] double acos_accurate(double x);
// Given y and x finite and not both zero.
[[gnu::cold]] double atan2_accurate(double y, double x);
// Exact: decides the rounding by integer arithmetic on x^2 + y^2. Given x and y finite.
[[gnu::cold]] double hypot_accurate(double x, double y);

} // namespace crmath::detail

#endif
