// crmath: correctly rounded sin, cos, asin, acos, atan2 and hypot for double, and the sine and
// cosine of an angle, or of an arcsine's or arccosine's result, together.
//
// Every finite argument gives the double nearest the exact value, a tie to even, so that the
// results are the same bits on every machine and with every compiler. Infinities give the C
// standard's results; a NaN argument gives a quiet NaN (hypot of an infinity and a NaN is +inf).
// The code uses only the basic IEEE-754 operations on double (+, -, *, /, sqrt; the fused
// multiply-add only where the processor has one) and integer arithmetic: no long double, no
// platform math function. Nothing is allocated and errno is not set.
//
// Each function first evaluates its value as a double-double with a proven bound on its error,
// then applies a rounding test: when every value within the bound rounds to the same double,
// that double is the result. Otherwise (one to four calls in 10^4 on gimbalt's arguments) an
// accurate evaluation in 256-bit floating point gives it.
#ifndef CRMATH_CRMATH_H
#define CRMATH_CRMATH_H

// The functions compiled for a fused multiply-add: for x86 by their target attribute, since the
// rest of a program may be built for processors without one.
#if defined(__x86_64__) || defined(__i386__)
#define CRMATH_FMA_TARGET [[gnu::target("fma")]]
#else
#define CRMATH_FMA_TARGET
#endif

namespace crmath {

// Sine. Given: a, radians. Returned: sin(a).
// Notes: 1. For |a| < 2^-26 the result is a. 2. An infinity gives a NaN.
double sin(double a);

// Cosine. Given: a, radians. Returned: cos(a).
// Notes: 1. For |a| < 2^-27 the result is 1. 2. An infinity gives a NaN.
double cos(double a);

// Sine and cosine of one angle. Given: a, radians. Returned: s = sin(a), c = cos(a).
// Notes: the same bits as sin(a) and cos(a), from one reduction of a (where that cannot decide a
// rounding, as sin(a) and cos(a) each).
void sincos(double a, double& s, double& c);

// Arcsine. Given: x. Returned: asin(x), radians, in [-pi/2, pi/2].
// Notes: 1. asin(+-1) = +-pi/2 rounded (0x1.921fb54442d18p+0). 2. |x| > 1 gives a NaN.
double asin(double x);

// Arccosine. Given: x. Returned: acos(x), radians, in [0, pi].
// Notes: 1. acos(1) = 0, acos(0) = pi/2 rounded, acos(-1) = pi rounded (0x1.921fb54442d18p+1).
// 2. |x| > 1 gives a NaN.
double acos(double x);

// Two-argument arctangent. Given: y, x. Returned: the angle of the point (x, y) from the positive
// x axis, counterclockwise, radians, in [-pi, pi].
// Notes: 1. The C standard's results for zeros and infinities: atan2(+-0, x) is +-0 for x > 0 or
// x = +0 and +-pi for x < 0 or x = -0; atan2(y, +-0) is +-pi/2 for y != 0; infinities give the
// multiples of pi/4. 2. A NaN in either gives a NaN.
double atan2(double y, double x);

// Hypotenuse. Given: x, y. Returned: sqrt(x^2 + y^2).
// Notes: 1. No intermediate overflows or underflows; the result overflows to +inf only when
// the exact value rounds beyond the largest double. 2. An infinity in either gives +inf, even
// with the other a NaN; otherwise a NaN gives a NaN.
double hypot(double x, double y);

// Arcsine with the sine and cosine of its result. Given: x. Returned: a = asin(x), s = sin(a),
// c = cos(a).
// Notes: the same bits as asin and then sincos of its result, mostly sooner: the sine and cosine
// of a come from x and sqrt(1 - x^2), corrected by a's rounding.
void asin_sincos(double x, double& a, double& s, double& c);

// Arccosine with the sine and cosine of its result. Given: x, and west. Returned: a = acos(x),
// or with west a = fl(6.283185307179586 - acos(x)) (2 pi rounded, the arccosine reflected to
// the western half turn), and s = sin(a), c = cos(a).
// Notes: the same bits as acos, the difference and sincos of its result, mostly sooner.
void acos_sincos(double x, bool west, double& a, double& s, double& c);

namespace detail {

// Whether the processor has a fused multiply-add: asked of x86 at run time; aarch64 has one
// always; elsewhere the evaluations go without.
#if defined(__x86_64__) || defined(__i386__)
inline bool has_fma() {
    return static_cast<bool>(__builtin_cpu_supports("fma"));
}
#elif defined(__aarch64__)
inline bool has_fma() {
    return true;
}
#else
inline bool has_fma() {
    return false;
}
#endif

// The entry points with the fused multiply-add (entry_fma.cpp; given a processor with one) and
// without it (entry_generic.cpp). Either way the result is the correctly rounded one, so the
// same bits.
CRMATH_FMA_TARGET double sin_fma(double a);
CRMATH_FMA_TARGET double cos_fma(double a);
CRMATH_FMA_TARGET void sincos_fma(double a, double& s, double& c);
CRMATH_FMA_TARGET double asin_fma(double x);
CRMATH_FMA_TARGET double acos_fma(double x);
CRMATH_FMA_TARGET double atan2_fma(double y, double x);
CRMATH_FMA_TARGET double hypot_fma(double x, double y);
CRMATH_FMA_TARGET void asin_sincos_fma(double x, double& a, double& s, double& c);
CRMATH_FMA_TARGET void acos_sincos_fma(double x, bool west, double& a, double& s, double& c);

double sin_generic(double a);
double cos_generic(double a);
void sincos_generic(double a, double& s, double& c);
double asin_generic(double x);
double acos_generic(double x);
double atan2_generic(double y, double x);
double hypot_generic(double x, double y);
void asin_sincos_generic(double x, double& a, double& s, double& c);
void acos_sincos_generic(double x, bool west, double& a, double& s, double& c);

} // namespace detail

inline double sin(double a) {
    return detail::has_fma() ? detail::sin_fma(a) : detail::sin_generic(a);
}

inline double cos(double a) {
    return detail::has_fma() ? detail::cos_fma(a) : detail::cos_generic(a);
}

inline void sincos(double a, double& s, double& c) {
    if (detail::has_fma()) {
        detail::sincos_fma(a, s, c);
    } else {
        detail::sincos_generic(a, s, c);
    }
}

inline double asin(double x) {
    return detail::has_fma() ? detail::asin_fma(x) : detail::asin_generic(x);
}

inline double acos(double x) {
    return detail::has_fma() ? detail::acos_fma(x) : detail::acos_generic(x);
}

inline double atan2(double y, double x) {
    return detail::has_fma() ? detail::atan2_fma(y, x) : detail::atan2_generic(y, x);
}

inline double hypot(double x, double y) {
    return detail::has_fma() ? detail::hypot_fma(x, y) : detail::hypot_generic(x, y);
}

inline void asin_sincos(double x, double& a, double& s, double& c) {
    if (detail::has_fma()) {
        detail::asin_sincos_fma(x, a, s, c);
    } else {
        detail::asin_sincos_generic(x, a, s, c);
    }
}

inline void acos_sincos(double x, bool west, double& a, double& s, double& c) {
    if (detail::has_fma()) {
        detail::acos_sincos_fma(x, west, a, s, c);
    } else {
        detail::acos_sincos_generic(x, west, a, s, c);
    }
}

} // namespace crmath

#endif
