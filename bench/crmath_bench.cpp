// crmath, gimbalt's math functions, against the platform's, on the arguments gimbalt passes:
// wrapped angles in [0, 2 pi), sines and cosines in [-1, 1], increments of up to 30 degrees, and
// the components of unit vectors. Each benchmark runs through the same 4096 arguments; the calls
// are independent, so the figures are throughput, except in the chained ones.
#include "crmath/crmath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

namespace ex = crmath;

// The length of each argument vector. The binary loops index the second vector by the size of the
// first, and the two sincos loops count their items with this constant, so all the vectors must
// keep this one length.
constexpr std::size_t count = 4096;

// The seed is fixed, so repeated runs of one build measure the same arguments. The standard fixes
// the engine's output but not the distribution's algorithm, so another standard library may turn
// the same seed into other values.
std::vector<double> uniform(double lo, double hi, std::uint64_t seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> d(lo, hi);
    std::vector<double> v(count);
    for (double& x : v) {
        x = d(gen);
    }
    return v;
}

// The vector is built on the first call and shared by reference afterwards. Where a benchmark
// passes it as an argument to a timing template, it is built before the timed loop starts.
const std::vector<double>& angles() {
    static const std::vector<double> v = uniform(0.0, 6.283185307179586, 1);
    return v;
}

const std::vector<double>& unit() {
    static const std::vector<double> v = uniform(-1.0, 1.0, 2);
    return v;
}

// Same range as unit() but another seed, which makes the pairs independent. With equal seeds both
// vectors would be identical, and atan2 and hypot would only see arguments with y equal to x.
const std::vector<double>& unit2() {
    static const std::vector<double> v = uniform(-1.0, 1.0, 3);
    return v;
}

// Arguments of an arcsine or arccosine on one side of 1/2 alone, so that the branch there is
// predictable: the cost of each path by itself.
const std::vector<double>& below_half() {
    static const std::vector<double> v = uniform(0.0, 0.5, 6);
    return v;
}

const std::vector<double>& above_half() {
    static const std::vector<double> v = uniform(0.5, 1.0, 7);
    return v;
}

const std::vector<double>& increments() {
    // The bounds are 30 degrees in radians, pi / 6, on either side of zero.
    static const std::vector<double> v = uniform(-0.5235987755982988, 0.5235987755982988, 4);
    return v;
}

const std::vector<double>& increments2() {
    static const std::vector<double> v = uniform(-0.5235987755982988, 0.5235987755982988, 5);
    return v;
}

// The function is a template argument rather than a run-time pointer, so each instantiation calls
// a function known at compile time, which the compiler may inline if it sees the body.
// DoNotOptimize keeps each result alive; without it an inlined call with an unused result could be
// removed.
template <double (*f)(double)>
void unary(benchmark::State& state, const std::vector<double>& args) {
    for (auto _ : state) {
        for (const double x : args) {
            benchmark::DoNotOptimize(f(x));
        }
    }
    // One iteration is a whole pass over the arguments, so the time reported is per pass and the
    // item rate is per call: 10 iterations over 4096 arguments count as 40960 items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * args.size()));
}

template <double (*f)(double, double)>
void binary(benchmark::State& state, const std::vector<double>& a, const std::vector<double>& b) {
    for (auto _ : state) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            benchmark::DoNotOptimize(f(a[i], b[i]));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * a.size()));
}

// The same calls, each argument waiting for the previous result (added times zero, which the
// compiler may not drop): the figures are latency, as in gimbalt's chain of conversions.
template <double (*f)(double)>
void unary_chained(benchmark::State& state, const std::vector<double>& args) {
    double prev = 0.0;
    for (auto _ : state) {
        for (const double x : args) {
            // For a finite prev the product is a zero of either sign, so f still receives the
            // value of x. An infinite or NaN result would make the product NaN and spoil every
            // later argument, so args must stay within f's domain. Options that relax
            // floating-point rules, such as -ffast-math, would let the compiler drop the term and
            // with it the dependency.
            prev = f(x + prev * 0.0);
        }
    }
    // One sink after the loop is enough, because every earlier result feeds the argument of the
    // call after it.
    benchmark::DoNotOptimize(prev);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * args.size()));
}

template <double (*f)(double, double)>
void binary_chained(benchmark::State& state, const std::vector<double>& a,
                    const std::vector<double>& b) {
    double prev = 0.0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            // Only the first argument carries the dependency; b[i] is available early, so any work
            // f does on its second argument alone can overlap the previous call.
            prev = f(a[i] + prev * 0.0, b[i]);
        }
    }
    benchmark::DoNotOptimize(prev);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * a.size()));
}

// The platform's functions are wrapped because std::sin and its like are overloaded, and the
// standard does not promise that their addresses can be taken. The wrappers give the templates one
// plain double signature.
double platform_sin(double x) {
    return std::sin(x);
}
double platform_cos(double x) {
    return std::cos(x);
}
double platform_asin(double x) {
    return std::asin(x);
}
double platform_acos(double x) {
    return std::acos(x);
}
double platform_atan2(double y, double x) {
    return std::atan2(y, x);
}
double platform_hypot(double x, double y) {
    return std::hypot(x, y);
}

// The crmath and platform benchmarks of a pair use the same template and the same arguments, so
// that they differ only in the function called. Change both together.
void BM_sin_crmath(benchmark::State& s) {
    unary<ex::sin>(s, angles());
}
void BM_sin_platform(benchmark::State& s) {
    unary<platform_sin>(s, angles());
}
void BM_cos_crmath(benchmark::State& s) {
    unary<ex::cos>(s, angles());
}
void BM_cos_platform(benchmark::State& s) {
    unary<platform_cos>(s, angles());
}

// The sine and cosine of one angle, as gimbalt takes them.
void BM_sincos_crmath(benchmark::State& state) {
    for (auto _ : state) {
        for (const double x : angles()) {
            double s = 0.0;
            double c = 0.0;
            ex::sincos(x, s, c);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
    }
    // An item here is one angle with both its results, so the rate compares with a sine plus a
    // cosine, not with either alone.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}
void BM_sincos_platform(benchmark::State& state) {
    for (auto _ : state) {
        for (const double x : angles()) {
            const double s = std::sin(x);
            const double c = std::cos(x);
            benchmark::DoNotOptimize(s);
            benchmark::DoNotOptimize(c);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
}

void BM_asin_crmath(benchmark::State& s) {
    unary<ex::asin>(s, unit());
}
void BM_asin_platform(benchmark::State& s) {
    unary<platform_asin>(s, unit());
}
void BM_acos_crmath(benchmark::State& s) {
    unary<ex::acos>(s, unit());
}
void BM_acos_platform(benchmark::State& s) {
    unary<platform_acos>(s, unit());
}
// The first vector is y and the second x. Both take either sign, so the pairs fall in all four
// quadrants, and their ratio is not limited by the 30 degree range.
void BM_atan2_crmath(benchmark::State& s) {
    binary<ex::atan2>(s, increments(), increments2());
}
void BM_atan2_platform(benchmark::State& s) {
    binary<platform_atan2>(s, increments(), increments2());
}
void BM_hypot_crmath(benchmark::State& s) {
    binary<ex::hypot>(s, unit(), unit2());
}
void BM_hypot_platform(benchmark::State& s) {
    binary<platform_hypot>(s, unit(), unit2());
}

void BM_sin_chained_crmath(benchmark::State& s) {
    unary_chained<ex::sin>(s, angles());
}
void BM_sin_chained_platform(benchmark::State& s) {
    unary_chained<platform_sin>(s, angles());
}
void BM_cos_chained_crmath(benchmark::State& s) {
    unary_chained<ex::cos>(s, angles());
}
void BM_cos_chained_platform(benchmark::State& s) {
    unary_chained<platform_cos>(s, angles());
}

// The sine and cosine of one angle, the next angle waiting for both (as gimbalt's turn waits
// for the sine and cosine of turn + az2): latency.
template <void (*f)(double, double&, double&)>
void sincos_chained(benchmark::State& state, const std::vector<double>& args) {
    double prev = 0.0;
    for (auto _ : state) {
        for (const double x : args) {
            double s = 0.0;
            double c = 0.0;
            f(x + prev * 0.0, s, c);
            // The sum equals c but cannot be formed until s is ready too. With x = 0, s is 0 and c
            // is 1, so prev is 1 and the next argument gains only 1 * 0.0, which is zero.
            prev = s * 0.0 + c;
        }
    }
    benchmark::DoNotOptimize(prev);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * args.size()));
}

void platform_sincos(double x, double& s, double& c) {
    s = std::sin(x);
    c = std::cos(x);
}

void BM_sincos_chained_crmath(benchmark::State& s) {
    sincos_chained<ex::sincos>(s, angles());
}
void BM_sincos_chained_platform(benchmark::State& s) {
    sincos_chained<platform_sincos>(s, angles());
}
void BM_asin_chained_crmath(benchmark::State& s) {
    unary_chained<ex::asin>(s, unit());
}
void BM_asin_chained_platform(benchmark::State& s) {
    unary_chained<platform_asin>(s, unit());
}
void BM_acos_chained_crmath(benchmark::State& s) {
    unary_chained<ex::acos>(s, unit());
}
void BM_acos_chained_platform(benchmark::State& s) {
    unary_chained<platform_acos>(s, unit());
}
// Each side of 1/2 alone, as the arcsine's and arccosine's with their sines and cosines below.
void BM_asin_chained_below_half(benchmark::State& s) {
    unary_chained<ex::asin>(s, below_half());
}
void BM_asin_chained_above_half(benchmark::State& s) {
    unary_chained<ex::asin>(s, above_half());
}
void BM_acos_chained_below_half(benchmark::State& s) {
    unary_chained<ex::acos>(s, below_half());
}
void BM_acos_chained_above_half(benchmark::State& s) {
    unary_chained<ex::acos>(s, above_half());
}
void BM_atan2_chained_crmath(benchmark::State& s) {
    binary_chained<ex::atan2>(s, increments(), increments2());
}
void BM_atan2_chained_platform(benchmark::State& s) {
    binary_chained<platform_atan2>(s, increments(), increments2());
}
// The components of unit vectors, as the turn on vectors passes them: ratios over the whole
// table and beyond 1, x of either sign.
void BM_atan2_chained_unit_crmath(benchmark::State& s) {
    binary_chained<ex::atan2>(s, unit(), unit2());
}
void BM_atan2_chained_unit_platform(benchmark::State& s) {
    binary_chained<platform_atan2>(s, unit(), unit2());
}

// An arcsine or arccosine and the sine and cosine of its result, as a conversion takes them:
// the cosine of each result waits for the previous one, so the figures are latency.
template <void (*f)(double, double&, double&, double&)>
void with_sincos_chained(benchmark::State& state, const std::vector<double>& args) {
    double prev = 0.0;
    for (auto _ : state) {
        for (const double x : args) {
            double a = 0.0;
            double s = 0.0;
            double c = 0.0;
            f(x + prev * 0.0, a, s, c);
            // The angle and the sine do not feed the next argument, so each needs its own sink, or
            // the compiler could drop work done only for them. The cosine is kept by the chain.
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(s);
            prev = c;
        }
    }
    benchmark::DoNotOptimize(prev);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * args.size()));
}

void crmath_asin_sincos(double x, double& a, double& s, double& c) {
    ex::asin_sincos(x, a, s, c);
}
void crmath_asin_then_sincos(double x, double& a, double& s, double& c) {
    a = ex::asin(x);
    ex::sincos(a, s, c);
}
void platform_asin_then_sincos(double x, double& a, double& s, double& c) {
    a = std::asin(x);
    s = std::sin(a);
    c = std::cos(a);
}
void crmath_acos_sincos(double x, double& a, double& s, double& c) {
    // The flag uses the same condition under which the two-step versions below replace the angle
    // by 2 pi minus itself; keep the threshold equal in all three.
    ex::acos_sincos(x, x > 0.25, a, s, c);
}
void crmath_acos_then_sincos(double x, double& a, double& s, double& c) {
    a = ex::acos(x);
    // The reflection keeps the cosine and negates the sine. For x = 0.5 the arccosine is about
    // 1.0472, the reflected angle about 5.2360, its sine about -0.8660 and its cosine 0.5.
    a = x > 0.25 ? 6.283185307179586 - a : a;
    ex::sincos(a, s, c);
}
void platform_acos_then_sincos(double x, double& a, double& s, double& c) {
    a = std::acos(x);
    a = x > 0.25 ? 6.283185307179586 - a : a;
    s = std::sin(a);
    c = std::cos(a);
}

void BM_asin_sincos_chained_crmath(benchmark::State& s) {
    with_sincos_chained<crmath_asin_sincos>(s, unit());
}
void BM_asin_sincos_chained_below_half(benchmark::State& s) {
    with_sincos_chained<crmath_asin_sincos>(s, below_half());
}
void BM_asin_sincos_chained_above_half(benchmark::State& s) {
    with_sincos_chained<crmath_asin_sincos>(s, above_half());
}
// The condition x > 0.25 holds for about half of these arguments, so the flag still varies from
// call to call here, while for above_half() it is true throughout.
void BM_acos_sincos_chained_below_half(benchmark::State& s) {
    with_sincos_chained<crmath_acos_sincos>(s, below_half());
}
void BM_acos_sincos_chained_above_half(benchmark::State& s) {
    with_sincos_chained<crmath_acos_sincos>(s, above_half());
}
// Set against BM_asin_sincos_chained_crmath, which runs on the same arguments, this shows what the
// combined call gains or loses against an arcsine followed by a separate sincos.
void BM_asin_then_sincos_chained_crmath(benchmark::State& s) {
    with_sincos_chained<crmath_asin_then_sincos>(s, unit());
}
void BM_asin_then_sincos_chained_platform(benchmark::State& s) {
    with_sincos_chained<platform_asin_then_sincos>(s, unit());
}
void BM_acos_sincos_chained_crmath(benchmark::State& s) {
    with_sincos_chained<crmath_acos_sincos>(s, unit());
}
void BM_acos_then_sincos_chained_crmath(benchmark::State& s) {
    with_sincos_chained<crmath_acos_then_sincos>(s, unit());
}
void BM_acos_then_sincos_chained_platform(benchmark::State& s) {
    with_sincos_chained<platform_acos_then_sincos>(s, unit());
}

} // namespace

// The first group gives throughput; the two after it are latency, and all of their names contain
// "chained", so --benchmark_filter=chained selects exactly those.
BENCHMARK(BM_sin_crmath);
BENCHMARK(BM_sin_platform);
BENCHMARK(BM_cos_crmath);
BENCHMARK(BM_cos_platform);
BENCHMARK(BM_sincos_crmath);
BENCHMARK(BM_sincos_platform);
BENCHMARK(BM_asin_crmath);
BENCHMARK(BM_asin_platform);
BENCHMARK(BM_acos_crmath);
BENCHMARK(BM_acos_platform);
BENCHMARK(BM_atan2_crmath);
BENCHMARK(BM_atan2_platform);
BENCHMARK(BM_hypot_crmath);
BENCHMARK(BM_hypot_platform);

BENCHMARK(BM_sin_chained_crmath);
BENCHMARK(BM_sin_chained_platform);
BENCHMARK(BM_cos_chained_crmath);
BENCHMARK(BM_cos_chained_platform);
BENCHMARK(BM_sincos_chained_crmath);
BENCHMARK(BM_sincos_chained_platform);
BENCHMARK(BM_asin_chained_crmath);
BENCHMARK(BM_asin_chained_platform);
BENCHMARK(BM_acos_chained_crmath);
BENCHMARK(BM_acos_chained_platform);
BENCHMARK(BM_asin_chained_below_half);
BENCHMARK(BM_asin_chained_above_half);
BENCHMARK(BM_acos_chained_below_half);
BENCHMARK(BM_acos_chained_above_half);
BENCHMARK(BM_atan2_chained_crmath);
BENCHMARK(BM_atan2_chained_platform);
BENCHMARK(BM_atan2_chained_unit_crmath);
BENCHMARK(BM_atan2_chained_unit_platform);

BENCHMARK(BM_asin_sincos_chained_crmath);
BENCHMARK(BM_asin_sincos_chained_below_half);
BENCHMARK(BM_asin_sincos_chained_above_half);
BENCHMARK(BM_acos_sincos_chained_below_half);
BENCHMARK(BM_acos_sincos_chained_above_half);
BENCHMARK(BM_asin_then_sincos_chained_crmath);
BENCHMARK(BM_asin_then_sincos_chained_platform);
BENCHMARK(BM_acos_sincos_chained_crmath);
BENCHMARK(BM_acos_then_sincos_chained_crmath);
BENCHMARK(BM_acos_then_sincos_chained_platform);

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
