// The argument samples of crmath's tests, and what the tests share: the reference values, the
// fast evaluations' verdicts, the routes of the arcsine and arccosine with their sine and cosine.
//
// CRMATH_SCALE=n multiplies every sample by n (a long run); CRMATH_SEED=s changes the arguments.
#ifndef TESTS_CRMATH_CRMATH_SAMPLES_H
#define TESTS_CRMATH_CRMATH_SAMPLES_H

#include "crmath/accurate.h"
#include "crmath/asin_acos.h"
#include "crmath/atan2.h"
#include "crmath/crmath.h"
#include "crmath/hypot.h"
#include "crmath/sin_cos.h"
#include "mpfr_reference.h"

#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace crmath_test {

namespace ex = crmath;
namespace dt = crmath::detail;

using mpfr_reference::fn1;
using mpfr_reference::fn2;
using mpfr_reference::ref1;
using mpfr_reference::ref2;
using mpfr_reference::same;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double max_double = std::numeric_limits<double>::max();
constexpr double min_sub = std::numeric_limits<double>::denorm_min();

inline long scale() {
    const char* s = std::getenv("CRMATH_SCALE");
    return s != nullptr ? std::max(1L, std::strtol(s, nullptr, 10)) : 1L;
}

inline std::uint64_t seed() {
    const char* s = std::getenv("CRMATH_SEED");
    return s != nullptr ? std::strtoull(s, nullptr, 10) : 20261224u;
}

inline std::string hex(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// ---- Argument distributions.

using gen = std::mt19937_64;

inline double from_bits(gen& g) {
    for (;;) {
        const double v = std::bit_cast<double>(g());
        if (v - v == 0.0) {
            return v;
        }
    }
}

inline double uniform(gen& g, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(g);
}

// A random sign, a random exponent in [e_lo, e_hi] and random mantissa bits.
inline double log_uniform(gen& g, int e_lo, int e_hi) {
    const int e = std::uniform_int_distribution<int>(e_lo, e_hi)(g);
    const double m = 1.0 + static_cast<double>(g() >> 12) * 0x1p-52;
    double v = std::ldexp(m, e);
    return (g() & 1u) != 0 ? -v : v;
}

// k pi/4 rounded, moved by up to 4 units in the last place.
inline double near_pi_4(gen& g, double k_max) {
    const double k = std::floor(uniform(g, 1.0, k_max));
    mpfr_t t;
    mpfr_init2(t, 200);
    mpfr_const_pi(t, MPFR_RNDN);
    mpfr_mul_d(t, t, k / 4.0, MPFR_RNDN);
    double v = mpfr_get_d(t, MPFR_RNDN);
    mpfr_clear(t);
    const int steps = static_cast<int>(g() % 9) - 4;
    for (int i = 0; i < std::abs(steps); ++i) {
        v = std::nextafter(v, steps > 0 ? inf : 0.0);
    }
    return v;
}

struct sample1 {
    const char* name;
    double (*arg)(gen&);
    long count;
};

// The arguments of sin and cos: gimbalt's wrapped angles, sums of a few turns, half turns and
// small angles, then the whole range.
inline const sample1 trig_samples[] = {
    {"[0, 2pi)", [](gen& g) { return uniform(g, 0.0, 6.283185307179586); }, 300000},
    {"[-4pi, 4pi]", [](gen& g) { return uniform(g, -12.566370614359172, 12.566370614359172); },
     200000},
    {"[0, 1e-3]", [](gen& g) { return uniform(g, 0.0, 1e-3); }, 50000},
    {"near k pi/4, k < 2^20", [](gen& g) { return near_pi_4(g, 0x1p20); }, 100000},
    {"near k pi/4, k < 2^60", [](gen& g) { return near_pi_4(g, 0x1p60); }, 30000},
    {"2^-30 .. 2^-20", [](gen& g) { return log_uniform(g, -30, -20); }, 30000},
    {"2^-1074 .. 1e308 by exponent", [](gen& g) { return log_uniform(g, -1074, 1023); }, 100000},
    {"bit patterns", from_bits, 200000},
    {"2^14 .. 2^60", [](gen& g) { return log_uniform(g, 14, 60); }, 50000},
};

inline const sample1 inverse_samples[] = {
    {"[-1, 1]", [](gen& g) { return uniform(g, -1.0, 1.0); }, 500000},
    {"near +-1",
     [](gen& g) {
         return std::copysign(1.0 - std::ldexp(uniform(g, 1.0, 2.0), -static_cast<int>(g() % 53)),
                              uniform(g, -1, 1));
     },
     150000},
    {"near 0", [](gen& g) { return log_uniform(g, -1074, -1); }, 150000},
    {"|x| <= 1, bit patterns", [](gen& g) { return log_uniform(g, -1022, -1); }, 150000},
    {"beyond 1", [](gen& g) { return log_uniform(g, 0, 1023); }, 10000},
};

// The arguments of asin_sincos and acos_sincos: the whole range, the ends where the cofactor
// sqrt(1 - x^2) is small, both sides of 1/2 where the evaluations change method, tiny ones and
// those beyond 1 (NaN results). The bound tests take a fifth of each count.
inline const sample1 inverse_sincos_samples[] = {
    {"[-1, 1]", [](gen& g) { return uniform(g, -1.0, 1.0); }, 150000},
    {"near +-1", inverse_samples[1].arg, 50000},
    {"+-1/2 within 2^-20",
     [](gen& g) {
         return std::copysign(uniform(g, 0.5 - 0x1p-20, 0.5 + 0x1p-20), uniform(g, -1, 1));
     },
     20000},
    {"2^-1074 .. 2^-20 by exponent", [](gen& g) { return log_uniform(g, -1074, -20); }, 30000},
    {"beyond 1", [](gen& g) { return log_uniform(g, 0, 1023); }, 5000},
};

// The edges of asin_sincos and acos_sincos, each with both signs: 0, 2^-26 (below it the
// arcsine is its argument), 1/2 and 1, with the 8 doubles on either side of each (beyond 1 the
// results are NaN); 1 - 2^-k for k = 1 .. 53; 2^-k for k = 20 .. 1074; the largest double,
// infinity and NaN.
inline std::vector<double> inverse_sincos_edges() {
    std::vector<double> v = {max_double, inf, nan};
    for (const double centre : {0.0, 0x1p-26, 0.5, 1.0}) {
        double below = centre;
        double above = centre;
        v.push_back(centre);
        for (int i = 0; i < 8; ++i) {
            below = std::nextafter(below, -inf);
            above = std::nextafter(above, inf);
            v.push_back(below);
            v.push_back(above);
        }
    }
    for (int k = 1; k <= 53; ++k) {
        v.push_back(1.0 - std::ldexp(1.0, -k));
    }
    for (int k = 20; k <= 1074; ++k) {
        v.push_back(std::ldexp(1.0, -k));
    }
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        v.push_back(-v[i]);
    }
    return v;
}

struct sample2 {
    const char* name;
    void (*args)(gen&, double&, double&);
    long count;
};

inline const sample2 atan2_samples[] = {
    {"unit vector components",
     [](gen& g, double& y, double& x) {
         y = uniform(g, -1, 1);
         x = uniform(g, -1, 1);
     },
     400000},
    {"bit patterns",
     [](gen& g, double& y, double& x) {
         y = from_bits(g);
         x = from_bits(g);
     },
     200000},
    {"ratios 2^0 .. 2^-1100",
     [](gen& g, double& y, double& x) {
         x = log_uniform(g, -1000, 1000);
         y = x * std::ldexp(uniform(g, 0.5, 1.0), -static_cast<int>(g() % 1100));
         if ((g() & 1u) != 0) {
             y = -y;
         }
         if ((g() & 1u) != 0) {
             const double t = x;
             x = y;
             y = t;
         }
     },
     200000},
    {"ratios near 2^-60 and 2^60",
     [](gen& g, double& y, double& x) {
         x = log_uniform(g, -5, 5);
         y = x * std::ldexp(uniform(g, 0.5, 2.0), -60);
         if ((g() & 1u) != 0) {
             const double t = x;
             x = y;
             y = t;
         }
     },
     100000},
    {"subnormals",
     [](gen& g, double& y, double& x) {
         y = log_uniform(g, -1074, -1000);
         x = log_uniform(g, -1074, -900);
     },
     100000},
};

// Legs of a Pythagorean triple whose hypotenuse, odd and between 2^53 and 2^54, lies exactly
// halfway between two doubles: the tie goes to the even one.
inline void pythagorean_tie(gen& g, double& x, double& y) {
    for (;;) {
        const auto n = static_cast<std::uint64_t>(uniform(g, 0x1p25, 0x1.6p25));
        auto m = static_cast<std::uint64_t>(static_cast<double>(n) * 2.414213562373095);
        if ((m - n) % 2 == 0) {
            ++m;
        }
        const std::uint64_t a = m * m - n * n;
        const std::uint64_t b = 2 * m * n;
        const std::uint64_t c = m * m + n * n;
        if (a < (std::uint64_t{1} << 53) && b < (std::uint64_t{1} << 53) &&
            c > (std::uint64_t{1} << 53) && c % 2 == 1) {
            const int e = static_cast<int>(g() % 1200) - 600;
            x = std::ldexp(static_cast<double>(a), e);
            y = std::ldexp(static_cast<double>(b), e);
            return;
        }
    }
}

inline const sample2 hypot_samples[] = {
    {"unit vector components",
     [](gen& g, double& x, double& y) {
         x = uniform(g, -1, 1);
         y = uniform(g, -1, 1);
     },
     400000},
    {"bit patterns",
     [](gen& g, double& x, double& y) {
         x = from_bits(g);
         y = from_bits(g);
     },
     200000},
    {"ratios near 2^-27",
     [](gen& g, double& x, double& y) {
         x = log_uniform(g, -1000, 1000);
         y = x * std::ldexp(uniform(g, 0.5, 2.0), -27);
     },
     100000},
    {"subnormals and the smallest normals",
     [](gen& g, double& x, double& y) {
         x = log_uniform(g, -1074, -1020);
         y = log_uniform(g, -1074, -1020);
     },
     100000},
    {"near the overflow",
     [](gen& g, double& x, double& y) {
         x = log_uniform(g, 1020, 1023);
         y = log_uniform(g, 1000, 1023);
     },
     50000},
    {"exact ties", pythagorean_tie, 20000},
};

// Whether the fast evaluation of f leaves x undecided (false where f has no fast evaluation).
inline bool undecided1(const std::string& fn, double x) {
    const double a = std::fabs(x);
    double out = 0.0;
    if (fn == "sin" || fn == "cos") {
        if (!(a >= 0x1p-27) || !(a <= max_double)) {
            return false;
        }
        return !dt::decide(fn == "sin" ? dt::sin_approx<false>(a) : dt::cos_approx<false>(a), out);
    }
    if (fn == "asin") {
        return a >= 0x1p-26 && a < 1.0 && !dt::decide(dt::asin_approx<false>(a), out);
    }
    return a > 0.0 && a < 1.0 && !dt::decide(dt::acos_approx<false>(x), out);
}

// f is the entry point (with the fused multiply-add where the processor has one), generic the
// evaluation without it: both are checked.
// ---- asin and acos with the sine and cosine of their result: a against MPFR's arcsine or
// arccosine (with west, 2 pi rounded minus it, a double subtraction), s and c against MPFR's
// sine and cosine of that double.

// How asin_sincos or acos_sincos without the fused multiply-add reaches s and c: derived from
// the argument and a's rounding; by the fallback, a sincos of a, after the arcsine or arccosine
// or else the derived sine or cosine is left undecided; or, outside the derived range (zeros,
// |x| >= 1, NaN, and for the arcsine |x| < 2^-26), by the function and sincos.
enum class route { derived, inverse_undecided, sincos_undecided, outside };

inline route sincos_route(const dt::approx& s, const dt::approx& c) {
    double out = 0.0;
    const bool sure_s = dt::decide(s, out);
    const bool sure_c = dt::decide(c, out);
    return sure_s && sure_c ? route::derived : route::sincos_undecided;
}

inline route asin_sincos_route(double x) {
    const double ax = std::fabs(x);
    if (!(ax >= 0x1p-26 && ax < 1.0)) {
        return route::outside;
    }
    double a = 0.0;
    dt::approx s = {};
    dt::approx c = {};
    return dt::asin_sincos_approx<false>(ax, a, s, c) ? sincos_route(s, c)
                                                      : route::inverse_undecided;
}

inline route acos_sincos_route(double x, bool west) {
    const double ax = std::fabs(x);
    if (!(ax > 0.0 && ax < 1.0)) {
        return route::outside;
    }
    double a = 0.0;
    dt::approx s = {};
    dt::approx c = {};
    return dt::acos_sincos_approx<false>(x, west, a, s, c) ? sincos_route(s, c)
                                                           : route::inverse_undecided;
}

// 2 pi rounded to nearest, as the west result's reference subtracts it.
constexpr double two_pi_rn = 0x1.921fb54442d18p+2;

using derived3 = void (*)(double, double&, double&, double&);

// One of asin_sincos, acos_sincos and acos_sincos west: the entry point, the evaluation
// without the fused multiply-add, the reference a and the route.
struct derived_fn {
    const char* name;
    derived3 f;
    derived3 generic;
    double (*ref)(double);
    route (*how)(double);
};

inline const derived_fn derived_fns[] = {
    {"asin_sincos", ex::asin_sincos, dt::asin_sincos_of<false>,
     [](double x) { return ref1(mpfr_asin, x); }, asin_sincos_route},
    {"acos_sincos",
     [](double x, double& a, double& s, double& c) { ex::acos_sincos(x, false, a, s, c); },
     [](double x, double& a, double& s, double& c) {
         dt::acos_sincos_of<false>(x, false, a, s, c);
     },
     [](double x) { return ref1(mpfr_acos, x); },
     [](double x) { return acos_sincos_route(x, false); }},
    {"acos_sincos west",
     [](double x, double& a, double& s, double& c) { ex::acos_sincos(x, true, a, s, c); },
     [](double x, double& a, double& s, double& c) { dt::acos_sincos_of<false>(x, true, a, s, c); },
     [](double x) { return two_pi_rn - ref1(mpfr_acos, x); },
     [](double x) { return acos_sincos_route(x, true); }},
};

// o.undecided counts the fallbacks, inverse those of them after an undecided arcsine or
// arccosine, outside the arguments outside the derived range.
// Whether atan2's or hypot's fast evaluation leaves the arguments undecided.
inline bool undecided2(const std::string& fn, double a, double b) {
    double out = 0.0;
    double ax = std::fabs(fn == "atan2" ? b : a);
    double ay = std::fabs(fn == "atan2" ? a : b);
    if (!(ax <= max_double && ay <= max_double) || ax == 0.0 || ay == 0.0) {
        return false;
    }
    if (fn == "atan2") {
        if (ay * 0x1p60 < ax || ax * 0x1p60 < ay) {
            return false;
        }
        return !dt::decide(dt::atan2_approx<false>(ay, ax, b < 0.0), out);
    }
    if (ax < ay) {
        std::swap(ax, ay);
    }
    if (ay * 0x1p27 < ax || ax < 0x1p-1021) {
        return false;
    }
    const double k = ax > 0x1p500 ? 0x1p-600 : (ay < 0x1p-400 ? 0x1p600 : 1.0);
    return !dt::decide(dt::hypot_approx<false>(ax * k, ay * k), out);
}
} // namespace crmath_test

#endif
