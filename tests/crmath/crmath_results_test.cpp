// crmath against MPFR (53 bits, round to nearest, with the double's subnormal range): every
// result must be the correctly rounded one, bit for bit, from the entry points and from the
// evaluations without the fused multiply-add; zeros, infinities, NaN and the edges of each range.
// Each sample prints how many arguments it checked and how many took the accurate evaluation.
#include "crmath_samples.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace crmath_test {
namespace {

// ---- One function over a sample: the result against MPFR, and how often the accurate
// evaluation ran.

struct outcome {
    // Counts arguments, not results: an argument for which several evaluations disagree with MPFR
    // adds one to wrong.
    long checked = 0;
    // Taken from undecided1 or undecided2, which rerun the fast evaluation without the fused
    // multiply-add. It describes that path and does not observe which branch the entry point took.
    long undecided = 0;
    long wrong = 0;
};

void report(const char* fn, const char* sample, const outcome& o) {
    std::printf("  %-6s %-32s %9ld arguments, %6ld differences, accurate evaluation %ld times\n",
                fn, sample, o.checked, o.wrong, o.undecided);
}

// Each argument goes through four evaluations: the single function and the matching half of
// sincos, each from the entry point and without the fused multiply-add. One generator runs through
// all the samples in order, so reordering them or changing a count changes the arguments of the
// later ones. The sine and cosine tests both start from seed() and so see the same arguments.
void check_trig(const char* fn, double (*f)(double), double (*generic)(double), fn1 ref) {
    gen g(seed());
    // A std::string, so that the comparisons with "sin" below compare text and not pointers.
    const std::string name = fn;
    for (const sample1& s : trig_samples) {
        outcome o;
        // scale() is at least 1, so CRMATH_SCALE can lengthen a sample but not shorten it.
        const long n = s.count * scale();
        for (long i = 0; i < n; ++i) {
            const double x = s.arg(g);
            const double want = ref1(ref, x);
            const double got = f(x);
            double sn = 0.0;
            double cs = 0.0;
            ex::sincos(x, sn, cs);
            // Copied out now, because the next sincos call overwrites sn and cs. Any name other
            // than "sin" selects the cosine.
            const double from_sincos = name == "sin" ? sn : cs;
            const double got_generic = generic(x);
            dt::sincos_of<false>(x, sn, cs);
            const double from_sincos_generic = name == "sin" ? sn : cs;
            ++o.checked;
            o.undecided += undecided1(name, x) ? 1 : 0;
            if (!same(got, want) || !same(from_sincos, want) || !same(got_generic, want) ||
                !same(from_sincos_generic, want)) {
                // The increment comes before the comparison, so wrong keeps the full total while
                // only the first five differences of a sample are printed.
                if (++o.wrong <= 5) {
                    ADD_FAILURE() << fn << "(" << hex(x) << ") = " << hex(got) << ", sincos "
                                  << hex(from_sincos) << ", without fma " << hex(got_generic)
                                  << " and " << hex(from_sincos_generic) << ", MPFR " << hex(want);
                }
            }
        }
        report(fn, s.name, o);
        // Fails with the total for the sample, including the differences beyond the five printed.
        EXPECT_EQ(o.wrong, 0) << fn << " on " << s.name;
    }
}

TEST(Crmath, SinMatchesMpfr) {
    check_trig("sin", ex::sin, dt::sin_of<false>, mpfr_sin);
}

TEST(Crmath, CosMatchesMpfr) {
    check_trig("cos", ex::cos, dt::cos_of<false>, mpfr_cos);
}

// As check_trig, but with two evaluations for each argument, as no sincos form is compared here.
// The arcsine and arccosine tests draw identical arguments, since both start from the same seed.
void check_inverse(const char* fn, double (*f)(double), double (*generic)(double), fn1 ref) {
    // The offset gives these samples a different stream from the one the sine and cosine use.
    gen g(seed() + 1);
    for (const sample1& s : inverse_samples) {
        outcome o;
        const long n = s.count * scale();
        for (long i = 0; i < n; ++i) {
            const double x = s.arg(g);
            // For arguments beyond 1 in magnitude MPFR gives NaN, so same() has to accept a NaN
            // result against a NaN reference.
            const double want = ref1(ref, x);
            const double got = f(x);
            const double got_generic = generic(x);
            ++o.checked;
            o.undecided += undecided1(fn, x) ? 1 : 0;
            // The increment runs only after a mismatch, by short-circuit. The inner parentheses
            // are needed: && binds tighter than ||, so without them a wrong entry point result
            // would be printed but not counted, and the limit of five would not apply to it.
            if ((!same(got, want) || !same(got_generic, want)) && ++o.wrong <= 5) {
                ADD_FAILURE() << fn << "(" << hex(x) << ") = " << hex(got) << ", without fma "
                              << hex(got_generic) << ", MPFR " << hex(want);
            }
        }
        report(fn, s.name, o);
        EXPECT_EQ(o.wrong, 0) << fn << " on " << s.name;
    }
}

TEST(Crmath, AsinMatchesMpfr) {
    check_inverse("asin", ex::asin, dt::asin_of<false>, mpfr_asin);
}

TEST(Crmath, AcosMatchesMpfr) {
    check_inverse("acos", ex::acos, dt::acos_of<false>, mpfr_acos);
}

// inverse is a part of o.undecided, while outside is separate from it. The arguments answered by
// the derived evaluation are therefore checked minus undecided minus outside: with 100 checked, 3
// undecided and 10 outside, 87 were derived.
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

// Checks one argument and adds to d, which the caller keeps across a whole sample. The angle, its
// sine and its cosine are judged together, so one wrong value of the six makes the argument count
// as wrong once.
void check_derived(const derived_fn& f, double x, derived_outcome& d) {
    const double want_a = f.ref(x);
    // The references for sine and cosine start from the rounded angle, not from the exact one. For
    // x = 0 the arccosine rounds to 1.5707963267948966, whose cosine is about 6.1e-17, so 0 would
    // be the wrong expectation for c.
    const double want[3] = {want_a, ref1(mpfr_sin, want_a), ref1(mpfr_cos, want_a)};
    // Slots 0 to 2 hold a, s and c from the entry point, slots 3 to 5 the same three without the
    // fused multiply-add.
    double got[6] = {};
    f.f(x, got[0], got[1], got[2]);
    f.generic(x, got[3], got[4], got[5]);
    ++d.o.checked;
    // The route is worked out separately by the evaluation without the fused multiply-add; it
    // feeds the counts only and has no part in deciding whether the results are right.
    const route r = f.how(x);
    d.o.undecided += r == route::inverse_undecided || r == route::sincos_undecided ? 1 : 0;
    d.inverse += r == route::inverse_undecided ? 1 : 0;
    d.outside += r == route::outside ? 1 : 0;
    bool right = true;
    for (int k = 0; k < 6; ++k) {
        // k % 3 folds both halves of got onto the three references: k = 4, the sine without the
        // fused multiply-add, is compared with want[1].
        right = right && same(got[k], want[k % 3]);
    }
    if (!right && ++d.o.wrong <= 5) {
        ADD_FAILURE() << f.name << "(" << hex(x) << "): a, sin a, cos a = " << hex(got[0]) << ", "
                      << hex(got[1]) << ", " << hex(got[2]) << ", without fma " << hex(got[3])
                      << ", " << hex(got[4]) << ", " << hex(got[5]) << ", MPFR " << hex(want[0])
                      << ", " << hex(want[1]) << ", " << hex(want[2]);
    }
}

TEST(Crmath, InverseWithSineAndCosineMatchesMpfr) {
    // 1179 values and their negatives, 2358 in all, with some repeated, such as 2^-26.
    // CRMATH_SCALE does not multiply them, and each function runs through them once.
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

// The samples come as a pointer and a count because the atan2 and hypot tables differ in length.
// Both tests start from the same seed, but their tables draw from it differently.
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
            // Each table fills the pair in its function's own parameter order: y then x for atan2,
            // x then y for hypot. That is why a and b can be passed on unchanged to f, generic and
            // the reference.
            s.args(g, a, b);
            const double want = ref2(ref, a, b);
            const double got = f(a, b);
            const double got_generic = generic(a, b);
            ++o.checked;
            // The name matters here: undecided2 uses it to tell which of a and b is the abscissa
            // and which fast evaluation to run.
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

TEST(Crmath, Atan2MatchesMpfr) {
    check_binary("atan2", ex::atan2, dt::atan2_of<false>, mpfr_atan2, atan2_samples,
                 std::size(atan2_samples));
}

TEST(Crmath, HypotMatchesMpfr) {
    check_binary("hypot", ex::hypot, dt::hypot_of<false>, mpfr_hypot, hypot_samples,
                 std::size(hypot_samples));
}

// ---- Zeros, infinities, NaN and the edges of each range, with their signs: the C standard's
// results, as MPFR gives them.

const double edge_values[] = {0.0, -0.0, 1.0, -1.0, inf, -inf, nan, min_sub, -min_sub, 0x1p-1022,
                              -0x1p-1022, max_double, -max_double, 0x1p-26, 0x1p-27,
                              0x1.fffffffffffffp-27, 0x1.fffffffffffffp-1, -0x1.fffffffffffffp-1,
                              0x1p14, 0x1.fffffffffffffp13, 1e308, -1e308, 3.141592653589793,
                              1.5707963267948966, 0x1p-60, 0x1p60,
                              // atan2(0x3p-1074, 2) is the quotient 1.5 2^-1074 exactly, a
                              // midpoint: it rounds down, to 2^-1074, as atan t < t.
                              0x3p-1074, 2.0};

// The accurate evaluations are called directly, so they are tested even on arguments that the fast
// evaluation or a special case would settle first.
TEST(Crmath, EdgeValues) {
    struct unary {
        const char* name;
        double (*f)(double);
        // Has to handle every edge value by itself, including zeros, infinities and NaN, since the
        // loop below filters nothing out for the one-argument functions.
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
    // All 28 values are paired with all 28 in both orders, 784 pairs, so each combination of
    // signs, zeros and infinities in the table occurs.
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
            // a - a is 0 for a finite value and NaN for an infinity or a NaN, so the accurate
            // two-argument evaluations receive finite arguments only: 25 of the 28 values, 625
            // pairs.
            if (a - a == 0.0 && b - b == 0.0) {
                EXPECT_TRUE(same(dt::hypot_accurate(a, b), want_hypot))
                    << "hypot accurate (" << hex(a) << ", " << hex(b) << ")";
                // Leaves out the four pairs of zeros, as -0.0 compares equal to 0.0; for those,
                // only the atan2 entry point is checked.
                if (a != 0.0 || b != 0.0) {
                    EXPECT_TRUE(same(dt::atan2_accurate(a, b), want_atan2))
                        << "atan2 accurate (" << hex(a) << ", " << hex(b) << ")";
                }
            }
        }
    }
}

// A NaN argument, signalling or quiet, of either sign, gives a quiet NaN from every function
// (IEEE 754: an operation on a signalling NaN signals and delivers a quiet one): through the
// entry points, the evaluations without the fused multiply-add and the accurate evaluations.
bool quiet_nan(double v) {
    // Bit 51 is the top bit of the mantissa field and is set in a quiet NaN: 0x7ff8000000000000
    // has it, 0x7ff4000000000000 has only bit 50 and is signalling. The test v != v is needed as
    // well, since ordinary numbers such as 1.5 also have bit 51 set.
    return v != v && (std::bit_cast<std::uint64_t>(v) & (std::uint64_t{1} << 51)) != 0;
}

TEST(Crmath, NanArgumentsGiveQuietNans) {
    // Each function of one NaN argument n, its results in r (up to three).
    struct fn {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to this plain pointer; each
        // writes its results from r[0] upwards.
        void (*f)(double n, double* r);
        // Must equal the number of values the lambda writes, at most 3. Too small a count leaves a
        // result unchecked; too large a one reads an untouched 0.0 and fails.
        int results;
    };
    // The two-argument functions take the NaN in either position, and some rows pair it with 0,
    // where a shortcut for zero arguments could otherwise return before looking at the NaN.
    const fn fns[] = {
        {"sin", [](double n, double* r) { r[0] = ex::sin(n); }, 1},
        {"sin without fma", [](double n, double* r) { r[0] = dt::sin_of<false>(n); }, 1},
        {"sin accurate", [](double n, double* r) { r[0] = dt::sin_accurate(n); }, 1},
        {"cos", [](double n, double* r) { r[0] = ex::cos(n); }, 1},
        {"cos without fma", [](double n, double* r) { r[0] = dt::cos_of<false>(n); }, 1},
        {"cos accurate", [](double n, double* r) { r[0] = dt::cos_accurate(n); }, 1},
        {"sincos", [](double n, double* r) { ex::sincos(n, r[0], r[1]); }, 2},
        {"sincos without fma", [](double n, double* r) { dt::sincos_of<false>(n, r[0], r[1]); }, 2},
        {"asin", [](double n, double* r) { r[0] = ex::asin(n); }, 1},
        {"asin without fma", [](double n, double* r) { r[0] = dt::asin_of<false>(n); }, 1},
        {"asin accurate", [](double n, double* r) { r[0] = dt::asin_accurate(n); }, 1},
        {"acos", [](double n, double* r) { r[0] = ex::acos(n); }, 1},
        {"acos without fma", [](double n, double* r) { r[0] = dt::acos_of<false>(n); }, 1},
        {"acos accurate", [](double n, double* r) { r[0] = dt::acos_accurate(n); }, 1},
        {"atan2(n, 1)", [](double n, double* r) { r[0] = ex::atan2(n, 1.0); }, 1},
        {"atan2(1, n)", [](double n, double* r) { r[0] = ex::atan2(1.0, n); }, 1},
        {"atan2(n, n)", [](double n, double* r) { r[0] = ex::atan2(n, n); }, 1},
        {"atan2(0, n) without fma", [](double n, double* r) { r[0] = dt::atan2_of<false>(0.0, n); },
         1},
        {"hypot(n, 1)", [](double n, double* r) { r[0] = ex::hypot(n, 1.0); }, 1},
        {"hypot(0, n)", [](double n, double* r) { r[0] = ex::hypot(0.0, n); }, 1},
        {"hypot(1, n) without fma", [](double n, double* r) { r[0] = dt::hypot_of<false>(1.0, n); },
         1},
        {"asin_sincos", [](double n, double* r) { ex::asin_sincos(n, r[0], r[1], r[2]); }, 3},
        {"asin_sincos without fma",
         [](double n, double* r) { dt::asin_sincos_of<false>(n, r[0], r[1], r[2]); }, 3},
        {"acos_sincos", [](double n, double* r) { ex::acos_sincos(n, false, r[0], r[1], r[2]); },
         3},
        {"acos_sincos west",
         [](double n, double* r) { ex::acos_sincos(n, true, r[0], r[1], r[2]); }, 3},
        {"acos_sincos west without fma",
         [](double n, double* r) { dt::acos_sincos_of<false>(n, true, r[0], r[1], r[2]); }, 3},
    };
    // Given as bits because the nan constant is a quiet one. The first three are signalling, two
    // of them with only the lowest mantissa bit set and opposite signs; the last two are quiet,
    // one of them negative with a payload of 5.
    const std::uint64_t nans[] = {0x7ff0000000000001u, 0xfff0000000000001u, 0x7ff4000000000000u,
                                  0x7ff8000000000000u, 0xfff8000000000005u};
    for (const std::uint64_t bits : nans) {
        const double n = std::bit_cast<double>(bits);
        for (const fn& f : fns) {
            // Reset for each function, so that a result left unwritten stays 0.0 and fails, where
            // a NaN kept from the previous function would pass.
            double r[3] = {0.0, 0.0, 0.0};
            f.f(n, r);
            for (int k = 0; k < f.results; ++k) {
                EXPECT_TRUE(quiet_nan(r[k]))
                    << f.name << " of the NaN " << std::hex << bits << ": result " << k << " is "
                    << std::bit_cast<std::uint64_t>(r[k]);
            }
        }
    }
}

} // namespace
} // namespace crmath_test
