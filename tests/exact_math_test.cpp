// gimbalt::exact against MPFR (53 bits, round to nearest, with the double's subnormal range):
// every result must be the correctly rounded one, bit for bit. The bounds of the fast
// evaluations are checked against MPFR at 400 bits, and the accurate evaluations both directly
// and on arguments that the rounding test leaves undecided.
//
// EXACT_MATH_SCALE=n multiplies every sample by n (a long run); EXACT_MATH_SEED=s changes the
// arguments. Each sample prints how many arguments it checked and how many took the accurate
// evaluation.
#include "exact_math.h"
#include "support/mpfr_reference.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace ex = gimbalt::exact;
namespace dt = gimbalt::exact::detail;

using mpfr_reference::fn1;
using mpfr_reference::fn2;
using mpfr_reference::ref1;
using mpfr_reference::ref2;
using mpfr_reference::same;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double max_double = std::numeric_limits<double>::max();
constexpr double min_sub = std::numeric_limits<double>::denorm_min();

long scale() {
    const char* s = std::getenv("EXACT_MATH_SCALE");
    return s != nullptr ? std::max(1L, std::strtol(s, nullptr, 10)) : 1L;
}

std::uint64_t seed() {
    const char* s = std::getenv("EXACT_MATH_SEED");
    return s != nullptr ? std::strtoull(s, nullptr, 10) : 20261224u;
}

std::string hex(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// ---- Argument distributions.

using gen = std::mt19937_64;

double from_bits(gen& g) {
    for (;;) {
        const double v = std::bit_cast<double>(g());
        if (v - v == 0.0) {
            return v;
        }
    }
}

double uniform(gen& g, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(g);
}

// A random sign, a random exponent in [e_lo, e_hi] and random mantissa bits.
double log_uniform(gen& g, int e_lo, int e_hi) {
    const int e = std::uniform_int_distribution<int>(e_lo, e_hi)(g);
    const double m = 1.0 + static_cast<double>(g() >> 12) * 0x1p-52;
    double v = std::ldexp(m, e);
    return (g() & 1u) != 0 ? -v : v;
}

// k pi/4 rounded, moved by up to 4 units in the last place.
double near_pi_4(gen& g, double k_max) {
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
const sample1 trig_samples[] = {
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

const sample1 inverse_samples[] = {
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
const sample1 inverse_sincos_samples[] = {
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
std::vector<double> inverse_sincos_edges() {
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

const sample2 atan2_samples[] = {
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
void pythagorean_tie(gen& g, double& x, double& y) {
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

const sample2 hypot_samples[] = {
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

// ---- One function over a sample: the result against MPFR, and how often the accurate
// evaluation ran.

struct outcome {
    long checked = 0;
    long undecided = 0;
    long wrong = 0;
};

void report(const char* fn, const char* sample, const outcome& o) {
    std::printf("  %-6s %-32s %9ld arguments, %6ld differences, accurate evaluation %ld times\n",
                fn, sample, o.checked, o.wrong, o.undecided);
}

// Whether the fast evaluation of f leaves x undecided (false where f has no fast evaluation).
bool undecided1(const std::string& fn, double x) {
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
void check_trig(const char* fn, double (*f)(double), double (*generic)(double), fn1 ref) {
    gen g(seed());
    const std::string name = fn;
    for (const sample1& s : trig_samples) {
        outcome o;
        const long n = s.count * scale();
        for (long i = 0; i < n; ++i) {
            const double x = s.arg(g);
            const double want = ref1(ref, x);
            const double got = f(x);
            double sn = 0.0;
            double cs = 0.0;
            ex::sincos(x, sn, cs);
            const double from_sincos = name == "sin" ? sn : cs;
            const double got_generic = generic(x);
            dt::sincos_of<false>(x, sn, cs);
            const double from_sincos_generic = name == "sin" ? sn : cs;
            ++o.checked;
            o.undecided += undecided1(name, x) ? 1 : 0;
            if (!same(got, want) || !same(from_sincos, want) || !same(got_generic, want) ||
                !same(from_sincos_generic, want)) {
                if (++o.wrong <= 5) {
                    ADD_FAILURE() << fn << "(" << hex(x) << ") = " << hex(got) << ", sincos "
                                  << hex(from_sincos) << ", without fma " << hex(got_generic)
                                  << " and " << hex(from_sincos_generic) << ", MPFR " << hex(want);
                }
            }
        }
        report(fn, s.name, o);
        EXPECT_EQ(o.wrong, 0) << fn << " on " << s.name;
    }
}

TEST(ExactMath, SinMatchesMpfr) {
    check_trig("sin", ex::sin, dt::sin_of<false>, mpfr_sin);
}

TEST(ExactMath, CosMatchesMpfr) {
    check_trig("cos", ex::cos, dt::cos_of<false>, mpfr_cos);
}

void check_inverse(const char* fn, double (*f)(double), double (*generic)(double), fn1 ref) {
    gen g(seed() + 1);
    for (const sample1& s : inverse_samples) {
        outcome o;
        const long n = s.count * scale();
        for (long i = 0; i < n; ++i) {
            const double x = s.arg(g);
            const double want = ref1(ref, x);
            const double got = f(x);
            const double got_generic = generic(x);
            ++o.checked;
            o.undecided += undecided1(fn, x) ? 1 : 0;
            if ((!same(got, want) || !same(got_generic, want)) && ++o.wrong <= 5) {
                ADD_FAILURE() << fn << "(" << hex(x) << ") = " << hex(got) << ", without fma "
                              << hex(got_generic) << ", MPFR " << hex(want);
            }
        }
        report(fn, s.name, o);
        EXPECT_EQ(o.wrong, 0) << fn << " on " << s.name;
    }
}

TEST(ExactMath, AsinMatchesMpfr) {
    check_inverse("asin", ex::asin, dt::asin_of<false>, mpfr_asin);
}

TEST(ExactMath, AcosMatchesMpfr) {
    check_inverse("acos", ex::acos, dt::acos_of<false>, mpfr_acos);
}

// ---- asin and acos with the sine and cosine of their result: a against MPFR's arcsine or
// arccosine (with west, 2 pi rounded minus it, a double subtraction), s and c against MPFR's
// sine and cosine of that double.

// How asin_sincos or acos_sincos without the fused multiply-add reaches s and c: derived from
// the argument and a's rounding; by the fallback, a sincos of a, after the arcsine or arccosine
// or else the derived sine or cosine is left undecided; or, outside the derived range (zeros,
// |x| >= 1, NaN, and for the arcsine |x| < 2^-26), by the function and sincos.
enum class route { derived, inverse_undecided, sincos_undecided, outside };

route sincos_route(const dt::approx& s, const dt::approx& c) {
    double out = 0.0;
    const bool sure_s = dt::decide(s, out);
    const bool sure_c = dt::decide(c, out);
    return sure_s && sure_c ? route::derived : route::sincos_undecided;
}

route asin_sincos_route(double x) {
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

route acos_sincos_route(double x, bool west) {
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

const derived_fn derived_fns[] = {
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
struct derived_outcome {
    outcome o;
    long inverse = 0;
    long outside = 0;
};

void report_derived(const char* fn, const char* sample, const derived_outcome& d) {
    std::printf("  %-16s %-28s %7ld arguments, %ld differences, fallback %ld times (%ld after the "
                "inverse), %ld outside the derived range\n",
                fn, sample, d.o.checked, d.o.wrong, d.o.undecided, d.inverse, d.outside);
}

void check_derived(const derived_fn& f, double x, derived_outcome& d) {
    const double want_a = f.ref(x);
    const double want[3] = {want_a, ref1(mpfr_sin, want_a), ref1(mpfr_cos, want_a)};
    double got[6] = {};
    f.f(x, got[0], got[1], got[2]);
    f.generic(x, got[3], got[4], got[5]);
    ++d.o.checked;
    const route r = f.how(x);
    d.o.undecided += r == route::inverse_undecided || r == route::sincos_undecided ? 1 : 0;
    d.inverse += r == route::inverse_undecided ? 1 : 0;
    d.outside += r == route::outside ? 1 : 0;
    bool right = true;
    for (int k = 0; k < 6; ++k) {
        right = right && same(got[k], want[k % 3]);
    }
    if (!right && ++d.o.wrong <= 5) {
        ADD_FAILURE() << f.name << "(" << hex(x) << "): a, sin a, cos a = " << hex(got[0]) << ", "
                      << hex(got[1]) << ", " << hex(got[2]) << ", without fma " << hex(got[3])
                      << ", " << hex(got[4]) << ", " << hex(got[5]) << ", MPFR " << hex(want[0])
                      << ", " << hex(want[1]) << ", " << hex(want[2]);
    }
}

TEST(ExactMath, InverseWithSineAndCosineMatchesMpfr) {
    const std::vector<double> edges = inverse_sincos_edges();
    for (const derived_fn& f : derived_fns) {
        derived_outcome at_edges;
        for (const double x : edges) {
            check_derived(f, x, at_edges);
        }
        report_derived(f.name, "edges", at_edges);
        EXPECT_EQ(at_edges.o.wrong, 0) << f.name << " on the edges";
        gen g(seed() + 7); // the same arguments for each function
        for (const sample1& s : inverse_sincos_samples) {
            derived_outcome d;
            const long n = s.count * scale();
            for (long i = 0; i < n; ++i) {
                check_derived(f, s.arg(g), d);
            }
            report_derived(f.name, s.name, d);
            EXPECT_EQ(d.o.wrong, 0) << f.name << " on " << s.name;
        }
    }
}

// Whether atan2's or hypot's fast evaluation leaves the arguments undecided.
bool undecided2(const std::string& fn, double a, double b) {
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

void check_binary(const char* fn, double (*f)(double, double), double (*generic)(double, double),
                  fn2 ref, const sample2* samples, std::size_t count) {
    gen g(seed() + 2);
    for (std::size_t k = 0; k < count; ++k) {
        const sample2& s = samples[k];
        outcome o;
        const long n = s.count * scale();
        for (long i = 0; i < n; ++i) {
            double a = 0.0;
            double b = 0.0;
            s.args(g, a, b);
            const double want = ref2(ref, a, b);
            const double got = f(a, b);
            const double got_generic = generic(a, b);
            ++o.checked;
            o.undecided += undecided2(fn, a, b) ? 1 : 0;
            if ((!same(got, want) || !same(got_generic, want)) && ++o.wrong <= 5) {
                ADD_FAILURE() << fn << "(" << hex(a) << ", " << hex(b) << ") = " << hex(got)
                              << ", without fma " << hex(got_generic) << ", MPFR " << hex(want);
            }
        }
        report(fn, s.name, o);
        EXPECT_EQ(o.wrong, 0) << fn << " on " << s.name;
    }
}

TEST(ExactMath, Atan2MatchesMpfr) {
    check_binary("atan2", ex::atan2, dt::atan2_of<false>, mpfr_atan2, atan2_samples,
                 std::size(atan2_samples));
}

TEST(ExactMath, HypotMatchesMpfr) {
    check_binary("hypot", ex::hypot, dt::hypot_of<false>, mpfr_hypot, hypot_samples,
                 std::size(hypot_samples));
}

// ---- Zeros, infinities, NaN and the edges of each range, with their signs: the C standard's
// results, as MPFR gives them.

const double edge_values[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              inf,
                              -inf,
                              nan,
                              min_sub,
                              -min_sub,
                              0x1p-1022,
                              -0x1p-1022,
                              max_double,
                              -max_double,
                              0x1p-26,
                              0x1p-27,
                              0x1.fffffffffffffp-27,
                              0x1.fffffffffffffp-1,
                              -0x1.fffffffffffffp-1,
                              0x1p14,
                              0x1.fffffffffffffp13,
                              1e308,
                              -1e308,
                              3.141592653589793,
                              1.5707963267948966,
                              0x1p-60,
                              0x1p60};

TEST(ExactMath, EdgeValues) {
    struct unary {
        const char* name;
        double (*f)(double);
        double (*accurate)(double);
        fn1 ref;
    };
    const unary unaries[] = {{"sin", ex::sin, dt::sin_accurate, mpfr_sin},
                             {"cos", ex::cos, dt::cos_accurate, mpfr_cos},
                             {"asin", ex::asin, dt::asin_accurate, mpfr_asin},
                             {"acos", ex::acos, dt::acos_accurate, mpfr_acos}};
    for (const unary& u : unaries) {
        for (const double x : edge_values) {
            const double want = ref1(u.ref, x);
            EXPECT_TRUE(same(u.f(x), want))
                << u.name << "(" << hex(x) << ") = " << hex(u.f(x)) << ", MPFR " << hex(want);
            EXPECT_TRUE(same(u.accurate(x), want))
                << u.name << " accurate (" << hex(x) << ") = " << hex(u.accurate(x));
        }
    }
    for (const double a : edge_values) {
        for (const double b : edge_values) {
            const double want_atan2 = ref2(mpfr_atan2, a, b);
            EXPECT_TRUE(same(ex::atan2(a, b), want_atan2))
                << "atan2(" << hex(a) << ", " << hex(b) << ") = " << hex(ex::atan2(a, b))
                << ", MPFR " << hex(want_atan2);
            const double want_hypot = ref2(mpfr_hypot, a, b);
            EXPECT_TRUE(same(ex::hypot(a, b), want_hypot))
                << "hypot(" << hex(a) << ", " << hex(b) << ") = " << hex(ex::hypot(a, b))
                << ", MPFR " << hex(want_hypot);
            if (a - a == 0.0 && b - b == 0.0) {
                EXPECT_TRUE(same(dt::hypot_accurate(a, b), want_hypot))
                    << "hypot accurate (" << hex(a) << ", " << hex(b) << ")";
                if (a != 0.0 || b != 0.0) {
                    EXPECT_TRUE(same(dt::atan2_accurate(a, b), want_atan2))
                        << "atan2 accurate (" << hex(a) << ", " << hex(b) << ")";
                }
            }
        }
    }
}

// ---- The figures of the bounds.

// |exact - (hi + lo)| / err, where the bound err must cover (1 + 2^-20) |exact - (hi + lo)| +
// 2^-104 |hi| + 2^-52 |lo| (what decide assumes). Returned: the error's share of the bound, <= 1
// when it holds.
double share_of_bound(mpfr_t exact, const dt::approx& a) {
    mpfr_t d;
    mpfr_init2(d, 400);
    mpfr_sub_d(d, exact, a.hi, MPFR_RNDN);
    mpfr_sub_d(d, d, a.lo, MPFR_RNDN);
    mpfr_abs(d, d, MPFR_RNDN);
    mpfr_mul_d(d, d, 1.0 + 0x1p-20, MPFR_RNDU);
    mpfr_t hi;
    mpfr_init2(hi, 53);
    mpfr_set_d(hi, std::fabs(a.hi) * 0x1p-104, MPFR_RNDU);
    mpfr_add(d, d, hi, MPFR_RNDU);
    mpfr_set_d(hi, std::fabs(a.lo) * 0x1p-52, MPFR_RNDU);
    mpfr_add(d, d, hi, MPFR_RNDU);
    mpfr_div_d(d, d, a.err, MPFR_RNDU);
    const double out = mpfr_get_d(d, MPFR_RNDU);
    mpfr_clear(d);
    mpfr_clear(hi);
    return out;
}

void wide_range() {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
}

TEST(ExactMath, FastEvaluationsStayWithinTheirBounds) {
    wide_range();
    gen g(seed() + 3);
    mpfr_t x;
    mpfr_t y;
    mpfr_t e;
    mpfr_init2(x, 53);
    mpfr_init2(y, 53);
    mpfr_init2(e, 400);
    const long n = 100000 * scale();
    struct worst {
        const char* name;
        double share;
    };
    worst w[] = {{"sin", 0}, {"cos", 0}, {"asin", 0}, {"acos", 0}, {"atan2", 0}, {"hypot", 0}};
    const auto note = [&](int k, double share, double a, double b) {
        if (share > w[k].share) {
            w[k].share = share;
        }
        EXPECT_LE(share, 1.0) << w[k].name << " bound fails at " << hex(a) << ", " << hex(b);
    };
    // The evaluations with the fused multiply-add too, where the processor has one (the second
    // argument of note is then 1 for the angles).
    const bool fma = dt::has_fma();
    for (long i = 0; i < n; ++i) {
        // The angles: gimbalt's range and far beyond, so that both reductions run.
        const double a = (i % 4 == 3) ? std::fabs(log_uniform(g, -27, 1023))
                                      : std::fabs(trig_samples[i % 4].arg(g));
        if (a >= 0x1p-27 && a <= max_double) {
            mpfr_set_d(x, a, MPFR_RNDN);
            mpfr_sin(e, x, MPFR_RNDN);
            note(0, share_of_bound(e, dt::sin_approx<false>(a)), a, 0);
            if (fma) {
                note(0, share_of_bound(e, dt::sin_approx_fma(a)), a, 1);
            }
            mpfr_cos(e, x, MPFR_RNDN);
            note(1, share_of_bound(e, dt::cos_approx<false>(a)), a, 0);
            if (fma) {
                note(1, share_of_bound(e, dt::cos_approx_fma(a)), a, 1);
            }
        }
        const double s =
            (i % 3 == 0) ? std::fabs(inverse_samples[1].arg(g)) : uniform(g, 0x1p-26, 1.0);
        if (s >= 0x1p-26 && s < 1.0) {
            mpfr_set_d(x, s, MPFR_RNDN);
            mpfr_asin(e, x, MPFR_RNDN);
            note(2, share_of_bound(e, dt::asin_approx<false>(s)), s, 0);
            if (fma) {
                note(2, share_of_bound(e, dt::asin_approx_fma(s)), s, 1);
            }
            const double c = (i & 1) != 0 ? -s : s;
            mpfr_set_d(x, c, MPFR_RNDN);
            mpfr_acos(e, x, MPFR_RNDN);
            note(3, share_of_bound(e, dt::acos_approx<false>(c)), c, 0);
            if (fma) {
                note(3, share_of_bound(e, dt::acos_approx_fma(c)), c, 1);
            }
        }
        double p = 0.0;
        double q = 0.0;
        atan2_samples[i % 2 == 0 ? 0 : 3].args(g, p, q);
        const double ay = std::fabs(p);
        const double ax = std::fabs(q);
        if (ax > 0 && ay > 0 && !(ay * 0x1p60 < ax) && !(ax * 0x1p60 < ay)) {
            mpfr_set_d(x, ay, MPFR_RNDN);
            mpfr_set_d(y, q, MPFR_RNDN);
            mpfr_atan2(e, x, y, MPFR_RNDN);
            note(4, share_of_bound(e, dt::atan2_approx<false>(ay, ax, q < 0.0)), p, q);
            if (fma) {
                note(4, share_of_bound(e, dt::atan2_approx_fma(ay, ax, q < 0.0)), p, q);
            }
        }
        double hx = std::fabs(uniform(g, -1, 1));
        double hy = std::fabs(uniform(g, -1, 1)) * ((i % 3 == 0) ? 0x1p-26 : 1.0);
        if (hx < hy) {
            std::swap(hx, hy);
        }
        if (hy * 0x1p27 >= hx && hy >= 0x1p-474) {
            mpfr_set_d(x, hx, MPFR_RNDN);
            mpfr_set_d(y, hy, MPFR_RNDN);
            mpfr_hypot(e, x, y, MPFR_RNDN);
            note(5, share_of_bound(e, dt::hypot_approx<false>(hx, hy)), hx, hy);
            if (fma) {
                note(5, share_of_bound(e, dt::hypot_approx_fma(hx, hy)), hx, hy);
            }
        }
    }
    for (const worst& k : w) {
        std::printf("  %-6s largest error found: %.3g of its bound\n", k.name, k.share);
    }
    mpfr_clear(x);
    mpfr_clear(y);
    mpfr_clear(e);
}

// cofactor with the fused multiply-add, compiled for it as the evaluations in exact_math.cpp are.
GIMBALT_FMA_TARGET dt::dd cofactor_fma(double x) {
    return dt::cofactor<true>(x);
}

// cofactor(x) = h + l within 2^-102 of sqrt(1 - x^2) relatively, and |l| <= 2^-51.9 h, over
// [0, 1): the whole range, near 1, tiny x and the edges.
TEST(ExactMath, CofactorStaysWithinItsBound) {
    wide_range();
    gen g(seed() + 8);
    mpfr_t x;
    mpfr_t e;
    mpfr_t d;
    mpfr_init2(x, 53);
    mpfr_init2(e, 400);
    mpfr_init2(d, 400);
    const sample1 samples[] = {
        {"[0, 1)", [](gen& r) { return uniform(r, 0.0, 1.0); }, 100000},
        {"near 1", [](gen& r) { return std::fabs(inverse_samples[1].arg(r)); }, 50000},
        {"2^-1074 .. 2^-1", [](gen& r) { return std::fabs(log_uniform(r, -1074, -1)); }, 50000},
    };
    std::vector<double> args;
    for (const double v : inverse_sincos_edges()) {
        if (v >= 0.0 && v < 1.0) {
            args.push_back(v);
        }
    }
    for (const sample1& s : samples) {
        const long n = s.count * scale();
        for (long i = 0; i < n; ++i) {
            args.push_back(s.arg(g));
        }
    }
    const double low_limit = std::exp2(-51.9);
    double worst = 0.0;
    double worst_low = 0.0;
    long checked = 0;
    for (const double v : args) {
        if (!(v >= 0.0 && v < 1.0)) {
            continue;
        }
        mpfr_set_d(x, v, MPFR_RNDN);
        mpfr_sqr(e, x, MPFR_RNDN);
        mpfr_ui_sub(e, 1, e, MPFR_RNDN);
        mpfr_sqrt(e, e, MPFR_RNDN);
        const bool fma = dt::has_fma();
        for (int k = 0; k < (fma ? 2 : 1); ++k) {
            const dt::dd c = k == 0 ? dt::cofactor<false>(v) : cofactor_fma(v);
            mpfr_sub_d(d, e, c.hi, MPFR_RNDN);
            mpfr_sub_d(d, d, c.lo, MPFR_RNDN);
            mpfr_div(d, d, e, MPFR_RNDN);
            const double share = std::fabs(mpfr_get_d(d, MPFR_RNDU)) * 0x1p102;
            const double low_share = std::fabs(c.lo) / (low_limit * c.hi);
            worst = std::max(worst, share);
            worst_low = std::max(worst_low, low_share);
            EXPECT_LE(share, 1.0) << "cofactor(" << hex(v) << ") = " << hex(c.hi) << " + "
                                  << hex(c.lo) << (k == 0 ? "" : " with fma");
            EXPECT_LE(low_share, 1.0) << "cofactor(" << hex(v) << ") = " << hex(c.hi) << " + "
                                      << hex(c.lo) << (k == 0 ? "" : " with fma");
        }
        ++checked;
    }
    std::printf("  cofactor %ld arguments, largest error found: %.3g of its bound, largest low "
                "part %.3g of its bound\n",
                checked, worst, worst_low);
    mpfr_clear(x);
    mpfr_clear(e);
    mpfr_clear(d);
}

// The sine and cosine that asin_sincos_approx and acos_sincos_approx derive, against the sine
// and cosine of the double a they return by MPFR at 400 bits, with share_of_bound; and a
// against MPFR's arcsine or arccosine when they return it.
TEST(ExactMath, DerivedSinesAndCosinesStayWithinTheirBounds) {
    wide_range();
    gen g(seed() + 9);
    mpfr_t x;
    mpfr_t es;
    mpfr_t ec;
    mpfr_init2(x, 53);
    mpfr_init2(es, 400);
    mpfr_init2(ec, 400);
    using approx3 = bool (*)(double, double&, dt::approx&, dt::approx&);
    struct variant {
        const char* name;
        bool asin; // the argument |x| in [2^-26, 1), else x with 0 < |x| < 1
        bool fma;
        approx3 f;
        double (*ref)(double);
        double sin_share;
        double cos_share;
        long checked;
        long undecided;
    };
    variant vs[] = {
        {"asin_sincos", true, false,
         [](double v, double& a, dt::approx& s, dt::approx& c) {
             return dt::asin_sincos_approx<false>(v, a, s, c);
         },
         derived_fns[0].ref, 0, 0, 0, 0},
        {"asin_sincos", true, true, dt::asin_sincos_approx_fma, derived_fns[0].ref, 0, 0, 0, 0},
        {"acos_sincos", false, false,
         [](double v, double& a, dt::approx& s, dt::approx& c) {
             return dt::acos_sincos_approx<false>(v, false, a, s, c);
         },
         derived_fns[1].ref, 0, 0, 0, 0},
        {"acos_sincos", false, true,
         [](double v, double& a, dt::approx& s, dt::approx& c) {
             return dt::acos_sincos_approx_fma(v, false, a, s, c);
         },
         derived_fns[1].ref, 0, 0, 0, 0},
        {"acos_sincos west", false, false,
         [](double v, double& a, dt::approx& s, dt::approx& c) {
             return dt::acos_sincos_approx<false>(v, true, a, s, c);
         },
         derived_fns[2].ref, 0, 0, 0, 0},
        {"acos_sincos west", false, true,
         [](double v, double& a, dt::approx& s, dt::approx& c) {
             return dt::acos_sincos_approx_fma(v, true, a, s, c);
         },
         derived_fns[2].ref, 0, 0, 0, 0},
    };
    std::vector<double> args = inverse_sincos_edges();
    for (const sample1& s : inverse_sincos_samples) {
        const long n = s.count * scale() / 5;
        for (long i = 0; i < n; ++i) {
            args.push_back(s.arg(g));
        }
    }
    const bool fma = dt::has_fma();
    for (const double v : args) {
        const double av = std::fabs(v);
        double cached = nan; // the a whose sine and cosine es and ec hold
        for (variant& t : vs) {
            const double arg = t.asin ? av : v;
            const bool in_range = (t.asin ? av >= 0x1p-26 : av > 0.0) && av < 1.0;
            if ((t.fma && !fma) || !in_range) {
                continue;
            }
            ++t.checked;
            double a = 0.0;
            dt::approx s = {};
            dt::approx c = {};
            if (!t.f(arg, a, s, c)) {
                ++t.undecided;
                continue;
            }
            const double want_a = t.ref(arg);
            EXPECT_TRUE(same(a, want_a)) << t.name << (t.fma ? " with fma" : "") << "(" << hex(arg)
                                         << "): a = " << hex(a) << ", MPFR " << hex(want_a);
            if (!same(a, cached)) {
                mpfr_set_d(x, a, MPFR_RNDN);
                mpfr_sin(es, x, MPFR_RNDN);
                mpfr_cos(ec, x, MPFR_RNDN);
                cached = a;
            }
            const double share_s = share_of_bound(es, s);
            const double share_c = share_of_bound(ec, c);
            t.sin_share = std::max(t.sin_share, share_s);
            t.cos_share = std::max(t.cos_share, share_c);
            EXPECT_LE(share_s, 1.0)
                << t.name << (t.fma ? " with fma" : "") << " sine bound fails at " << hex(arg)
                << " (a = " << hex(a) << ")";
            EXPECT_LE(share_c, 1.0)
                << t.name << (t.fma ? " with fma" : "") << " cosine bound fails at " << hex(arg)
                << " (a = " << hex(a) << ")";
        }
    }
    for (const variant& t : vs) {
        if (t.checked > 0) {
            std::printf("  %-16s %-8s %7ld arguments (%ld undecided), largest error found: sine "
                        "%.3g, cosine %.3g of its bound\n",
                        t.name, t.fma ? "with fma" : "", t.checked, t.undecided, t.sin_share,
                        t.cos_share);
        }
    }
    mpfr_clear(x);
    mpfr_clear(es);
    mpfr_clear(ec);
}

// The reductions: j = k mod 1024 and |r - (a - k pi/512)| within the stated bounds, with k the
// integer nearest a 512/pi, computed with 1500 bits (enough for 1e308).
TEST(ExactMath, ReductionsStayWithinTheirBounds) {
    wide_range();
    gen g(seed() + 4);
    mpfr_t t;
    mpfr_t k;
    mpfr_t pi;
    mpfr_t r;
    mpfr_inits2(1500, t, k, pi, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(pi, MPFR_RNDN);
    const long n = 50000 * scale();
    for (long i = 0; i < n; ++i) {
        const bool large = i % 2 == 1;
        const double a = large ? std::fabs(log_uniform(g, 14, 1023))
                               : (i % 4 == 0 ? near_pi_4(g, 20860.0) : uniform(g, 0.0, 0x1p14));
        dt::dd red = {0.0, 0.0};
        const int j = large ? dt::reduce_large(a, red) : dt::reduce_small<false>(a, red);
        mpfr_set_d(t, a, MPFR_RNDN);
        mpfr_mul_ui(t, t, 512, MPFR_RNDN);
        mpfr_div(t, t, pi, MPFR_RNDN);
        mpfr_rint(k, t, MPFR_RNDN);
        mpfr_sub(t, t, k, MPFR_RNDN);
        mpfr_mul(t, t, pi, MPFR_RNDN);
        mpfr_div_ui(t, t, 512, MPFR_RNDN); // a - k pi/512
        mpfr_fmod_ui(k, k, 1024, MPFR_RNDN);
        // fl(a 512/pi) may round to the other side of a half: then k differs by one.
        const long kk = mpfr_get_si(k, MPFR_RNDN);
        if (j != kk) {
            const bool above = j == (kk + 1) % 1024;
            ASSERT_TRUE(above || (j + 1) % 1024 == kk) << hex(a) << ": j " << j << ", k " << kk;
            mpfr_div_ui(k, pi, 512, MPFR_RNDN);
            if (above) {
                mpfr_sub(t, t, k, MPFR_RNDN);
            } else {
                mpfr_add(t, t, k, MPFR_RNDN);
            }
        }
        const double bound = large ? 0x1p-102 * std::fabs(red.hi) + 0x1p-260 : 0x1p-113;
        EXPECT_LE(std::fabs(red.hi), 0.0030680) << hex(a); // (1 + 2^-29) pi/1024
        EXPECT_LE(std::fabs(red.lo),
                  0x1p-53 * std::fabs(red.hi) + (std::fabs(red.hi) < 0x1p-40 ? 0.0 : 0x1p-72))
            << hex(a);
        mpfr_sub_d(r, t, red.hi, MPFR_RNDN);
        mpfr_sub_d(r, r, red.lo, MPFR_RNDN);
        EXPECT_LE(std::fabs(mpfr_get_d(r, MPFR_RNDN)), bound) << hex(a);
    }
    mpfr_clears(t, k, pi, r, static_cast<mpfr_ptr>(nullptr));
}

// The tables and constants: the figures their bounds use.
TEST(ExactMath, TablesHoldTheirStatedAccuracy) {
    wide_range();
    mpfr_t v;
    mpfr_t d;
    mpfr_t pi;
    mpfr_inits2(400, v, d, pi, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(pi, MPFR_RNDN);
    // |v - (hi + lo)| / |v|
    const auto rel = [&](double hi, double lo) {
        mpfr_sub_d(d, v, hi, MPFR_RNDN);
        mpfr_sub_d(d, d, lo, MPFR_RNDN);
        mpfr_div(d, d, v, MPFR_RNDN);
        return std::fabs(mpfr_get_d(d, MPFR_RNDN));
    };
    for (int i = 0; i < 256; ++i) {
        const dt::sin_cos_dd& e = dt::sin_cos_table[static_cast<std::size_t>(i)];
        mpfr_mul_si(d, pi, i, MPFR_RNDN);
        mpfr_div_ui(d, d, 512, MPFR_RNDN);
        mpfr_sin(v, d, MPFR_RNDN);
        if (i > 0) {
            EXPECT_LE(rel(e.s_hi, e.s_lo), 0x1.8cp-108) << "sin, entry " << i; // 2^-107.37
        } else {
            EXPECT_EQ(e.s_hi, 0.0);
        }
        mpfr_mul_si(d, pi, i, MPFR_RNDN);
        mpfr_div_ui(d, d, 512, MPFR_RNDN);
        mpfr_cos(v, d, MPFR_RNDN);
        EXPECT_LE(rel(e.c_hi, e.c_lo), 0x1.8cp-108) << "cos, entry " << i;
        EXPECT_EQ(e.c_hi, mpfr_get_d(v, MPFR_RNDN)) << "cos, entry " << i;
    }
    for (int i = 1; i <= 128; ++i) {
        mpfr_set_si(v, i, MPFR_RNDN);
        mpfr_div_ui(v, v, 128, MPFR_RNDN);
        mpfr_atan(v, v, MPFR_RNDN);
        const dt::dd& e = dt::atan_table[static_cast<std::size_t>(i)];
        EXPECT_LE(rel(e.hi, e.lo), 0x1.a8p-108) << "atan, entry " << i; // 2^-107.27
        EXPECT_EQ(e.hi, mpfr_get_d(v, MPFR_RNDN)) << "atan, entry " << i;
    }
    // pi/512 as step_1 (31 significant bits) + step_rest_hi + step_rest_lo, within 2^-149.79.
    const auto bits = std::bit_cast<std::uint64_t>(dt::step_1) & ((std::uint64_t{1} << 52) - 1);
    EXPECT_GE(std::countr_zero(bits | (std::uint64_t{1} << 52)), 22) << hex(dt::step_1);
    mpfr_div_ui(v, pi, 512, MPFR_RNDN);
    mpfr_sub_d(d, v, dt::step_1, MPFR_RNDN);
    mpfr_sub_d(d, d, dt::step_rest_hi, MPFR_RNDN);
    mpfr_sub_d(d, d, dt::step_rest_lo, MPFR_RNDN);
    EXPECT_LE(std::fabs(mpfr_get_d(d, MPFR_RNDN)), 0x1.28p-150); // 2^-149.79
    EXPECT_LE(rel(dt::step_dd.hi, dt::step_dd.lo), 0x1p-106);
    mpfr_ui_div(v, 512, pi, MPFR_RNDN);
    EXPECT_EQ(dt::inv_step, mpfr_get_d(v, MPFR_RNDN));
    mpfr_set(v, pi, MPFR_RNDN);
    EXPECT_LE(rel(dt::pi_dd.hi, dt::pi_dd.lo), 0x1p-106);
    EXPECT_EQ(dt::pi_rn, mpfr_get_d(v, MPFR_RNDN));
    mpfr_div_ui(v, pi, 2, MPFR_RNDN);
    EXPECT_LE(rel(dt::pi_2_dd.hi, dt::pi_2_dd.lo), 0x1p-106);
    EXPECT_EQ(dt::pi_2_rn, mpfr_get_d(v, MPFR_RNDN));
    mpfr_div_ui(v, pi, 4, MPFR_RNDN);
    EXPECT_EQ(dt::pi_4_rn, mpfr_get_d(v, MPFR_RNDN));
    mpfr_mul_ui(v, v, 3, MPFR_RNDN);
    EXPECT_EQ(dt::three_pi_4_rn, mpfr_get_d(v, MPFR_RNDN));
    // 2 pi rounded, and 2 pi - two_pi_rn within 2^-105 by two_pi_gap.
    mpfr_mul_ui(v, pi, 2, MPFR_RNDN);
    EXPECT_EQ(dt::two_pi_rn, mpfr_get_d(v, MPFR_RNDN));
    EXPECT_EQ(dt::two_pi_rn, two_pi_rn);
    mpfr_sub_d(d, v, dt::two_pi_rn, MPFR_RNDN);
    mpfr_sub_d(d, d, dt::two_pi_gap, MPFR_RNDN);
    EXPECT_LE(std::fabs(mpfr_get_d(d, MPFR_RNDN)), 0x1p-105);
    mpfr_clears(v, d, pi, static_cast<mpfr_ptr>(nullptr));
}

// ---- The accurate evaluations: directly on samples of every distribution, and through the
// public functions on arguments that the rounding test leaves undecided.

TEST(ExactMath, AccurateEvaluationsMatchMpfr) {
    gen g(seed() + 5);
    const long n = 4000 * scale();
    long wrong = 0;
    for (const sample1& s : trig_samples) {
        for (long i = 0; i < n; ++i) {
            const double x = s.arg(g);
            wrong += same(dt::sin_accurate(x), ref1(mpfr_sin, x)) ? 0 : 1;
            wrong += same(dt::cos_accurate(x), ref1(mpfr_cos, x)) ? 0 : 1;
            if (wrong > 0) {
                FAIL() << "sin or cos accurate at " << hex(x);
            }
        }
    }
    for (const sample1& s : inverse_samples) {
        for (long i = 0; i < n; ++i) {
            const double x = s.arg(g);
            EXPECT_TRUE(same(dt::asin_accurate(x), ref1(mpfr_asin, x))) << "asin " << hex(x);
            EXPECT_TRUE(same(dt::acos_accurate(x), ref1(mpfr_acos, x))) << "acos " << hex(x);
        }
    }
    for (const sample2& s : atan2_samples) {
        for (long i = 0; i < n; ++i) {
            double a = 0.0;
            double b = 0.0;
            s.args(g, a, b);
            if (a != 0.0 || b != 0.0) {
                EXPECT_TRUE(same(dt::atan2_accurate(a, b), ref2(mpfr_atan2, a, b)))
                    << "atan2 " << hex(a) << " " << hex(b);
            }
        }
    }
    for (const sample2& s : hypot_samples) {
        for (long i = 0; i < n; ++i) {
            double a = 0.0;
            double b = 0.0;
            s.args(g, a, b);
            EXPECT_TRUE(same(dt::hypot_accurate(a, b), ref2(mpfr_hypot, a, b)))
                << "hypot " << hex(a) << " " << hex(b);
        }
    }
}

TEST(ExactMath, UndecidedArgumentsTakeTheAccurateEvaluation) {
    gen g(seed() + 6);
    const long wanted = 300 * scale();
    const long limit = 20000000 * scale();
    struct unary {
        const char* name;
        double (*f)(double);
        fn1 ref;
        const sample1* samples;
        std::size_t count;
    };
    const unary unaries[] = {{"sin", ex::sin, mpfr_sin, trig_samples, 2},
                             {"cos", ex::cos, mpfr_cos, trig_samples, 2},
                             {"asin", ex::asin, mpfr_asin, inverse_samples, 2},
                             {"acos", ex::acos, mpfr_acos, inverse_samples, 2}};
    for (const unary& u : unaries) {
        long found = 0;
        long tried = 0;
        for (; found < wanted && tried < limit; ++tried) {
            const double x = u.samples[static_cast<std::size_t>(tried) % u.count].arg(g);
            if (undecided1(u.name, x)) {
                ++found;
                EXPECT_TRUE(same(u.f(x), ref1(u.ref, x))) << u.name << "(" << hex(x) << ")";
            }
        }
        std::printf("  %-6s %ld undecided arguments in %ld\n", u.name, found, tried);
        EXPECT_GT(found, 0) << u.name;
    }
    struct binary {
        const char* name;
        double (*f)(double, double);
        fn2 ref;
        const sample2& sample;
    };
    const binary binaries[] = {{"atan2", ex::atan2, mpfr_atan2, atan2_samples[0]},
                               {"hypot", ex::hypot, mpfr_hypot, hypot_samples[5]}};
    for (const binary& b : binaries) {
        long found = 0;
        long tried = 0;
        for (; found < wanted && tried < limit; ++tried) {
            double p = 0.0;
            double q = 0.0;
            b.sample.args(g, p, q);
            if (undecided2(b.name, p, q)) {
                ++found;
                EXPECT_TRUE(same(b.f(p, q), ref2(b.ref, p, q)))
                    << b.name << "(" << hex(p) << ", " << hex(q) << ")";
            }
        }
        std::printf("  %-6s %ld undecided arguments in %ld\n", b.name, found, tried);
        EXPECT_GT(found, 0) << b.name;
    }
}

// ---- The table of acos between 1/2 and 1 - 2^-8, and the evaluation from it.

// The part j of acos_upper_table, from its layout alone: y = 1 - x in [2^e, 2^(e+1)), e = -8 +
// j / 64, the (j mod 64)-th of 64 equal parts; c = 1 - y_c at the midpoint y_c, half-width H.
struct upper_part {
    double c, half;
};

upper_part part_of(int j) {
    const int e = -8 + j / 64;
    const double y_c = std::ldexp(1.0 + (j % 64 + 0.5) / 64.0, e);
    return {1.0 - y_c, std::ldexp(1.0, e - 7)};
}

// Each entry against MPFR: a0 = acos c and a1 = -(1 - c^2)^(-1/2) within 2^-106 relatively, a0's
// high part rounded to nearest; the series with the table's coefficients within its truncation
// after a9 (2^-76.85) and the rounding of a2 .. a9 (2^-53 of each term) of acos at h = 0, +-H/2,
// +-H; and the size of its tail at H within the 2^-17.01 acos(c + H) that the bound assumes.
TEST(ExactMath, UpperArccosineTableHoldsItsSeries) {
    wide_range();
    mpfr_t v;
    mpfr_t d;
    mpfr_t t;
    mpfr_t sum;
    mpfr_t hp;
    mpfr_inits2(400, v, d, t, sum, hp, static_cast<mpfr_ptr>(nullptr));
    const auto rel = [&](double hi, double lo) {
        mpfr_sub_d(d, v, hi, MPFR_RNDN);
        mpfr_sub_d(d, d, lo, MPFR_RNDN);
        mpfr_div(d, d, v, MPFR_RNDN);
        return std::fabs(mpfr_get_d(d, MPFR_RNDN));
    };
    ASSERT_EQ(dt::acos_upper_table.size(), 448u);
    for (int j = 0; j < 448; ++j) {
        const dt::acos_upper_entry& e = dt::acos_upper_table[static_cast<std::size_t>(j)];
        const upper_part p = part_of(j);
        mpfr_set_d(t, p.c, MPFR_RNDN);
        mpfr_acos(v, t, MPFR_RNDN);
        EXPECT_LE(rel(e.a0_hi, e.a0_lo), 0x1p-106) << "a0, entry " << j;
        EXPECT_EQ(e.a0_hi, mpfr_get_d(v, MPFR_RNDN)) << "a0, entry " << j;
        mpfr_sqr(v, t, MPFR_RNDN);
        mpfr_ui_sub(v, 1, v, MPFR_RNDN);
        mpfr_rec_sqrt(v, v, MPFR_RNDN);
        mpfr_neg(v, v, MPFR_RNDN);
        EXPECT_LE(rel(e.a1_hi, e.a1_lo), 0x1p-106) << "a1, entry " << j;
        for (const double f : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
            const double h = f * p.half; // exact
            // The series at h in 400 bits, and the size of its tail.
            mpfr_set_d(sum, e.a0_hi, MPFR_RNDN);
            mpfr_add_d(sum, sum, e.a0_lo, MPFR_RNDN);
            mpfr_set_d(hp, e.a1_hi, MPFR_RNDN);
            mpfr_add_d(hp, hp, e.a1_lo, MPFR_RNDN);
            mpfr_mul_d(hp, hp, h, MPFR_RNDN);
            mpfr_add(sum, sum, hp, MPFR_RNDN);
            double tail = 0.0;
            double power = h;
            for (const double a : e.a) {
                power = power * h; // exact: h is zero or a power of two
                mpfr_set_d(hp, a, MPFR_RNDN);
                mpfr_mul_d(hp, hp, power, MPFR_RNDN);
                mpfr_add(sum, sum, hp, MPFR_RNDN);
                tail += std::fabs(a * power);
            }
            mpfr_set_d(t, p.c, MPFR_RNDN);
            mpfr_add_d(t, t, h, MPFR_RNDN);
            mpfr_acos(v, t, MPFR_RNDN);
            const double value = mpfr_get_d(v, MPFR_RNDN);
            mpfr_sub(d, sum, v, MPFR_RNDN);
            const double err = std::fabs(mpfr_get_d(d, MPFR_RNDN));
            EXPECT_LE(err, 0x1.1p-77 * value + 0x1.01p-53 * tail)
                << "series of entry " << j << " at " << f << " H";
            if (f == 1.0) {
                EXPECT_LE(tail, 0x1.fd4p-18 * value) << "tail of entry " << j; // 2^-17.01
            }
        }
    }
    mpfr_clears(v, d, t, sum, hp, static_cast<mpfr_ptr>(nullptr));
}

// The evaluation from the table, through asin_approx and acos_approx with and without the fused
// multiply-add, within its bound against MPFR, and asin, acos, asin_sincos and acos_sincos
// correctly rounded, at the edges of every part (where |w| = 1 and the tail is largest), its
// midpoint, random points in it, and about 1/2 and 1 - 2^-8, where the evaluations change.
TEST(ExactMath, UpperArccosineStaysWithinItsBound) {
    wide_range();
    gen g(seed() + 11);
    mpfr_t x;
    mpfr_t e;
    mpfr_init2(x, 53);
    mpfr_init2(e, 400);
    const bool fma = dt::has_fma();
    std::vector<double> args;
    for (int j = 0; j < 448; ++j) {
        const upper_part p = part_of(j);
        const double lo = p.c - p.half; // exact, y at the part's upper end
        const double hi = p.c + p.half; // y at the part's lower end, in the part
        args.push_back(std::nextafter(lo, 1.0));
        args.push_back(hi);
        args.push_back(std::nextafter(hi, 0.0));
        args.push_back(p.c);
        for (int k = 0; k < 4 * static_cast<int>(scale()); ++k) {
            args.push_back(uniform(g, lo, hi));
        }
    }
    for (const double edge : {0.5, 1.0 - 0x1p-8}) {
        double a = edge;
        double b = edge;
        for (int k = 0; k < 4; ++k) {
            args.push_back(a);
            args.push_back(b);
            a = std::nextafter(a, 0.0);
            b = std::nextafter(b, 1.0);
        }
    }
    double worst = 0.0;
    long wrong = 0;
    const auto note = [&](double share, const char* what, double a) {
        worst = std::max(worst, share);
        EXPECT_LE(share, 1.0) << what << " bound fails at " << hex(a);
    };
    for (const double a : args) {
        mpfr_set_d(x, a, MPFR_RNDN);
        mpfr_asin(e, x, MPFR_RNDN);
        note(share_of_bound(e, dt::asin_approx<false>(a)), "asin", a);
        if (fma) {
            note(share_of_bound(e, dt::asin_approx_fma(a)), "asin with fma", a);
        }
        for (const double c : {a, -a}) {
            mpfr_set_d(x, c, MPFR_RNDN);
            mpfr_acos(e, x, MPFR_RNDN);
            note(share_of_bound(e, dt::acos_approx<false>(c)), "acos", c);
            if (fma) {
                note(share_of_bound(e, dt::acos_approx_fma(c)), "acos with fma", c);
            }
            double r = 0.0;
            double s = 0.0;
            double co = 0.0;
            ex::asin_sincos(c, r, s, co);
            bool ok = same(r, ref1(mpfr_asin, c)) && same(s, ref1(mpfr_sin, r)) &&
                      same(co, ref1(mpfr_cos, r)) && same(ex::asin(c), r);
            ex::acos_sincos(c, false, r, s, co);
            ok = ok && same(r, ref1(mpfr_acos, c)) && same(s, ref1(mpfr_sin, r)) &&
                 same(co, ref1(mpfr_cos, r)) && same(ex::acos(c), r);
            if (!ok && ++wrong <= 5) {
                ADD_FAILURE() << "asin, acos or their sines and cosines at " << hex(c);
            }
        }
    }
    std::printf("  %zu arguments, largest error found: %.3g of its bound\n", args.size(), worst);
    EXPECT_EQ(wrong, 0);
    mpfr_clear(x);
    mpfr_clear(e);
}

} // namespace
