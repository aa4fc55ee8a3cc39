// crmath's accurate evaluations against MPFR: directly on samples of every distribution, and
// through the public functions on arguments that the rounding test leaves undecided.
#include "crmath_samples.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace crmath_test {
namespace {

// ---- The accurate evaluations: directly on samples of every distribution, and through the
// public functions on arguments that the rounding test leaves undecided.

TEST(Crmath, AccurateEvaluationsMatchMpfr) {
    gen g(seed() + 5);
    // The count is per distribution, not per test: with scale() at 1, each entry of a sample array
    // gets 4000 arguments of its own.
    const long n = 4000 * scale();
    long wrong = 0;
    for (const sample1& s : trig_samples) {
        for (long i = 0; i < n; ++i) {
            const double x = s.arg(g);
            wrong += same(dt::sin_accurate(x), ref1(mpfr_sin, x)) ? 0 : 1;
            wrong += same(dt::cos_accurate(x), ref1(mpfr_cos, x)) ? 0 : 1;
            // FAIL() returns from the test, so the first bad argument of the sine or cosine also
            // skips the arcsine, arccosine, atan2 and hypot loops below. Those use EXPECT_TRUE and
            // carry on after a mismatch.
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
            // The origin has no direction, so atan2 there is a convention of signed zeros, not an
            // angle to round. The comparison drops it, -0.0 included; the hypot loop below keeps
            // such pairs.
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

TEST(Crmath, UndecidedArgumentsTakeTheAccurateEvaluation) {
    gen g(seed() + 6);
    const long wanted = 300 * scale();
    const long limit = 20000000 * scale();
    // One row per function. The name is also the key handed to undecided1, so name, f and ref must
    // stay in step.
    struct unary {
        const char* name;
        double (*f)(double);
        fn1 ref;
        const sample1* samples;
        // How many leading entries of samples the loop cycles through; it must not exceed the
        // array's length, as nothing else bounds the index.
        std::size_t count;
    };
    const unary unaries[] = {{"sin", ex::sin, mpfr_sin, trig_samples, 2},
                             {"cos", ex::cos, mpfr_cos, trig_samples, 2},
                             {"asin", ex::asin, mpfr_asin, inverse_samples, 2},
                             {"acos", ex::acos, mpfr_acos, inverse_samples, 2}};
    for (const unary& u : unaries) {
        long found = 0;
        long tried = 0;
        // The try number picks the distribution: with count 2, tries 0, 1, 2, 3 draw from entries
        // 0, 1, 0, 1. The limit ends the search when undecided arguments are too rare to reach
        // wanted.
        for (; found < wanted && tried < limit; ++tried) {
            const double x = u.samples[static_cast<std::size_t>(tried) % u.count].arg(g);
            if (undecided1(u.name, x)) {
                ++found;
                EXPECT_TRUE(same(u.f(x), ref1(u.ref, x))) << u.name << "(" << hex(x) << ")";
            }
        }
        std::printf("  %-6s %ld undecided arguments in %ld\n", u.name, found, tried);
        // Fewer than wanted is accepted, but none at all fails, since the loop would then have
        // compared nothing.
        EXPECT_GT(found, 0) << u.name;
    }
    struct binary {
        const char* name;
        double (*f)(double, double);
        fn2 ref;
        const sample2& sample;
    };
    // The distributions are chosen by position, so reordering atan2_samples or hypot_samples
    // changes what is searched here without a compile error.
    const binary binaries[] = {{"atan2", ex::atan2, mpfr_atan2, atan2_samples[0]},
                               {"hypot", ex::hypot, mpfr_hypot, hypot_samples[5]}};
    for (const binary& b : binaries) {
        long found = 0;
        long tried = 0;
        for (; found < wanted && tried < limit; ++tried) {
            double p = 0.0;
            double q = 0.0;
            b.sample.args(g, p, q);
            // Pairs that the rounding test decides count only in tried; they are not compared with
            // MPFR here.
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

} // namespace
} // namespace crmath_test
