// The bounds of crmath's fast evaluations, its reductions and its tables, against MPFR at 400
// bits and more: each error must lie within the bound that the rounding test relies on.
#include "crmath/entry_fma.h"
#include "crmath/reduction.h"
#include "crmath/tables.h"
#include "crmath_samples.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace crmath_test {
namespace {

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

TEST(Crmath, FastEvaluationsStayWithinTheirBounds) {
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

// cofactor with the fused multiply-add, compiled for it as the evaluations in entry_fma.cpp are.
CRMATH_FMA_TARGET dt::dd cofactor_fma(double x) {
    return dt::cofactor<true>(x);
}

// cofactor(x) = h + l within 2^-102 of sqrt(1 - x^2) relatively, and |l| <= 2^-51.9 h, over
// [0, 1): the whole range, near 1, tiny x and the edges.
TEST(Crmath, CofactorStaysWithinItsBound) {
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
TEST(Crmath, DerivedSinesAndCosinesStayWithinTheirBounds) {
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

// reduce_small with the fused multiply-add, compiled for it as the evaluations in entry_fma.cpp
// are.
CRMATH_FMA_TARGET int reduce_small_fma(double a, dt::dd& r) {
    return dt::reduce_small<true>(a, r);
}

// The sine's and cosine's edges below 2^14: a random one of the arguments nearest a multiple of
// pi/1024 (the table's steps, where |r| is smallest and takes reduce_small's rare branch, and its
// half steps, where |r| is largest), of pi/2 (where the table's sine or cosine is 0), or just
// below 2^14 (the largest k), moved by up to 4 units in the last place; and tiny arguments.
double trig_edge(gen& g) {
    const int kind = static_cast<int>(g() % 6);
    if (kind == 5) {
        return std::fabs(log_uniform(g, -27, -8));
    }
    double v = 0x1p14;
    if (kind == 4) {
        v = std::nextafter(v, 0.0);
    } else {
        const double steps = kind == 3 ? 20860.0 / 2.0 : 5340353.0; // below 2^14
        const double k = std::floor(uniform(g, 1.0, kind == 0 ? 64.0 : steps));
        mpfr_t t;
        mpfr_init2(t, 200);
        mpfr_const_pi(t, MPFR_RNDN);
        mpfr_mul_d(t, t, k / (kind == 3 ? 2.0 : 1024.0), MPFR_RNDN);
        v = mpfr_get_d(t, MPFR_RNDN);
        mpfr_clear(t);
    }
    const int moves = static_cast<int>(g() % 9) - 4;
    for (int i = 0; i < std::abs(moves); ++i) {
        v = std::nextafter(v, moves > 0 ? inf : 0.0);
    }
    return std::min(v, std::nextafter(0x1p14, 0.0));
}

// The sine and cosine with and without the fused multiply-add within their bounds at the edges.
TEST(Crmath, SinesAndCosinesStayWithinTheirBoundsAtTheEdges) {
    wide_range();
    gen g(seed() + 9);
    mpfr_t x;
    mpfr_t e;
    mpfr_init2(x, 53);
    mpfr_init2(e, 400);
    const bool fma = dt::has_fma();
    double worst[2][2] = {{0, 0}, {0, 0}}; // [sin, cos][without, with fma]
    const auto note = [&](int f, int with_fma, double share, double a) {
        worst[f][with_fma] = std::max(worst[f][with_fma], share);
        EXPECT_LE(share, 1.0) << (f == 0 ? "sin" : "cos") << (with_fma != 0 ? " with fma" : "")
                              << " bound fails at " << hex(a);
    };
    const long n = 40000 * scale();
    for (long i = 0; i < n; ++i) {
        const double a = trig_edge(g);
        if (!(a >= 0x1p-27)) {
            continue;
        }
        mpfr_set_d(x, a, MPFR_RNDN);
        mpfr_sin(e, x, MPFR_RNDN);
        note(0, 0, share_of_bound(e, dt::sin_approx<false>(a)), a);
        if (fma) {
            note(0, 1, share_of_bound(e, dt::sin_approx_fma(a)), a);
        }
        mpfr_cos(e, x, MPFR_RNDN);
        note(1, 0, share_of_bound(e, dt::cos_approx<false>(a)), a);
        if (fma) {
            note(1, 1, share_of_bound(e, dt::cos_approx_fma(a)), a);
        }
    }
    std::printf("  largest error found: sin %.3g, with fma %.3g; cos %.3g, with fma %.3g of the "
                "bound\n",
                worst[0][0], worst[0][1], worst[1][0], worst[1][1]);
    mpfr_clear(x);
    mpfr_clear(e);
}

// The reductions: j = k mod 1024 and |r - (a - k pi/512)| within the stated bounds, with k the
// integer nearest a 512/pi, computed with 1500 bits (enough for 1e308); reduce_small with and
// without the fused multiply-add, on the edges of trig_edge too.
TEST(Crmath, ReductionsStayWithinTheirBounds) {
    wide_range();
    gen g(seed() + 4);
    mpfr_t t;
    mpfr_t k;
    mpfr_t pi;
    mpfr_t r;
    mpfr_inits2(1500, t, k, pi, r, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(pi, MPFR_RNDN);
    const long n = 50000 * scale();
    const bool fma = dt::has_fma();
    for (long i = 0; i < n; ++i) {
        const bool large = i % 2 == 1;
        const bool with_fma = fma && i % 4 >= 2;
        const double a = large ? std::fabs(log_uniform(g, 14, 1023))
                         : i % 8 < 4
                             ? (i % 8 == 0 ? near_pi_4(g, 20860.0) : uniform(g, 0.0, 0x1p14))
                             : trig_edge(g);
        dt::dd red = {0.0, 0.0};
        const int j = large      ? dt::reduce_large(a, red)
                      : with_fma ? reduce_small_fma(a, red)
                                 : dt::reduce_small<false>(a, red);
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
        EXPECT_LE(std::fabs(mpfr_get_d(r, MPFR_RNDN)), bound) << hex(a) << (with_fma ? " fma" : "");
    }
    mpfr_clears(t, k, pi, r, static_cast<mpfr_ptr>(nullptr));
}

// |v - (hi + lo)| / |v|, worked out in d.
double relative_error(const mpfr_t v, double hi, double lo, mpfr_t d) {
    mpfr_sub_d(d, v, hi, MPFR_RNDN);
    mpfr_sub_d(d, d, lo, MPFR_RNDN);
    mpfr_div(d, d, v, MPFR_RNDN);
    return std::fabs(mpfr_get_d(d, MPFR_RNDN));
}

// The tables and constants: the figures their bounds use.
TEST(Crmath, TablesHoldTheirStatedAccuracy) {
    wide_range();
    mpfr_t v;
    mpfr_t d;
    mpfr_t pi;
    mpfr_inits2(400, v, d, pi, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(pi, MPFR_RNDN);
    const auto rel = [&](double hi, double lo) { return relative_error(v, hi, lo, d); };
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
    // table_entry(j, m) = sin(j pi/512 + m pi/2) over the whole turn, for the sine, the cosine and
    // the negated sine: the quadrants' signs and swaps, and the index modulo 1024.
    for (int j = 0; j < 1024; ++j) {
        for (unsigned m = 0; m < 3; ++m) {
            const dt::dd e = dt::table_entry(j, m);
            const long k = (j + 256 * static_cast<long>(m)) % 1024;
            if (k % 512 == 0) {
                EXPECT_EQ(e.hi, 0.0) << "entry " << j << ", " << m;
                EXPECT_EQ(e.lo, 0.0) << "entry " << j << ", " << m;
                continue;
            }
            mpfr_mul_si(d, pi, k, MPFR_RNDN);
            mpfr_div_ui(d, d, 512, MPFR_RNDN);
            mpfr_sin(v, d, MPFR_RNDN);
            EXPECT_LE(rel(e.hi, e.lo), 0x1.8cp-108) << "entry " << j << ", " << m;
            EXPECT_EQ(e.hi, mpfr_get_d(v, MPFR_RNDN)) << "entry " << j << ", " << m;
        }
    }
    // atan(i/128): a0_hi a multiple of 2^-51 (so that pi/2 and pi rounded plus or minus it are
    // exact), a0_hi + a0_lo within 2^-106 (absolute), |a0_lo| <= 2^-52; a1 = 1/(1 + c^2) within
    // 2^-107 relatively; k.hi multiples of 2^-49.
    for (const double k : {dt::pi_2_dd.hi, dt::pi_dd.hi}) {
        EXPECT_EQ(std::fmod(k, 0x1p-49), 0.0) << hex(k);
    }
    for (int i = 0; i <= 128; ++i) {
        const dt::atan_head& e = dt::atan_head_table[static_cast<std::size_t>(i)];
        EXPECT_EQ(std::fmod(e.a0_hi, 0x1p-51), 0.0) << "atan, entry " << i;
        EXPECT_LE(std::fabs(e.a0_lo), 0x1p-52) << "atan, entry " << i;
        mpfr_set_si(v, i, MPFR_RNDN);
        mpfr_div_ui(v, v, 128, MPFR_RNDN);
        mpfr_atan(v, v, MPFR_RNDN);
        mpfr_sub_d(d, v, e.a0_hi, MPFR_RNDN);
        mpfr_sub_d(d, d, e.a0_lo, MPFR_RNDN);
        EXPECT_LE(std::fabs(mpfr_get_d(d, MPFR_RNDN)), 0x1p-106) << "atan, entry " << i;
        mpfr_set_si(v, i, MPFR_RNDN);
        mpfr_div_ui(v, v, 128, MPFR_RNDN);
        mpfr_sqr(v, v, MPFR_RNDN);
        mpfr_add_ui(v, v, 1, MPFR_RNDN);
        mpfr_ui_div(v, 1, v, MPFR_RNDN);
        EXPECT_LE(rel(e.a1_hi, e.a1_lo), 0x1p-107) << "atan', entry " << i;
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
    // pi/512 as step_dd and step_dd_rest, within 2^-171.6 (the reduction with fma).
    mpfr_sub_d(d, v, dt::step_dd.hi, MPFR_RNDN);
    mpfr_sub_d(d, d, dt::step_dd.lo, MPFR_RNDN);
    mpfr_sub_d(d, d, dt::step_dd_rest, MPFR_RNDN);
    EXPECT_LE(std::fabs(mpfr_get_d(d, MPFR_RNDN)), 0x1.52p-172); // 2^-171.6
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

// ---- The Taylor series of atan at i/128, and the arctangent's evaluation from them.

// Each entry's series a0 + a1 h + ... + a9 h^9, with the table's coefficients summed in 400 bits,
// against MPFR's atan(c + h) at h = 0, +-H/2, +-H (H = 2^-8): within the truncation after a9
// (2^-78.94 atan) and the roundings of a2 .. a9 (2^-53 of each term); and the sum of |a_j|
// H^(j-2) over j >= 3, which atan_rest bounds.
TEST(Crmath, ArctangentTableHoldsItsSeries) {
    wide_range();
    mpfr_t v;
    mpfr_t d;
    mpfr_t t;
    mpfr_t sum;
    mpfr_t hp;
    mpfr_inits2(400, v, d, t, sum, hp, static_cast<mpfr_ptr>(nullptr));
    ASSERT_EQ(dt::atan_tail_table.size(), 129u);
    constexpr double big_h = 0x1p-8;
    double worst_rest = 0.0;
    for (int i = 0; i <= 128; ++i) {
        const dt::atan_head& e = dt::atan_head_table[static_cast<std::size_t>(i)];
        const std::array<double, 8>& a = dt::atan_tail_table[static_cast<std::size_t>(i)];
        const double c = i / 128.0;
        double rest = 0.0;
        double power = 1.0;
        for (std::size_t j = 1; j < a.size(); ++j) {
            power = power * big_h;
            rest += std::fabs(a[j]) * power;
        }
        worst_rest = std::max(worst_rest, rest);
        EXPECT_LE(rest, dt::atan_rest) << "entry " << i;
        for (const double f : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
            const double h = f * big_h;
            mpfr_set_d(sum, e.a0_hi, MPFR_RNDN);
            mpfr_add_d(sum, sum, e.a0_lo, MPFR_RNDN);
            mpfr_set_d(hp, e.a1_hi, MPFR_RNDN);
            mpfr_add_d(hp, hp, e.a1_lo, MPFR_RNDN);
            mpfr_mul_d(hp, hp, h, MPFR_RNDN);
            mpfr_add(sum, sum, hp, MPFR_RNDN);
            double tail = 0.0;
            power = h;
            for (const double aj : a) {
                power = power * h;
                mpfr_set_d(hp, aj, MPFR_RNDN);
                mpfr_mul_d(hp, hp, power, MPFR_RNDN);
                mpfr_add(sum, sum, hp, MPFR_RNDN);
                tail += std::fabs(aj * power);
            }
            mpfr_set_d(t, c, MPFR_RNDN);
            mpfr_add_d(t, t, h, MPFR_RNDN);
            mpfr_atan(v, t, MPFR_RNDN);
            const double value = std::fabs(mpfr_get_d(v, MPFR_RNDN));
            mpfr_sub(d, sum, v, MPFR_RNDN);
            const double err = std::fabs(mpfr_get_d(d, MPFR_RNDN));
            EXPECT_LE(err, 0x1.06p-79 * value + 0x1.01p-53 * tail)
                << "series of entry " << i << " at " << f << " H";
        }
    }
    std::printf("  sum of |a_j| H^(j-2), j >= 3: at most %a (atan_rest %a)\n", worst_rest,
                dt::atan_rest);
    mpfr_clears(v, d, t, sum, hp, static_cast<mpfr_ptr>(nullptr));
}

// The evaluation from the table, through atan2_approx with and without the fused multiply-add,
// within its bound against MPFR with |lo| <= 2^-14 |hi|, the same negated for y < 0, and atan2
// correctly rounded for y of either sign (the entry point and the evaluation without fma): at the
// ratios (i +- 1/2)/128 where c changes (the last ratios on either side), at i/128 (where h
// changes sign), random ratios in each part, ratios near 1, 2^-60 and 2^60; each with x of either
// sign, and the ratio inverted; at scales that take atan2_approx's scalings.
TEST(Crmath, ArctangentStaysWithinItsBound) {
    wide_range();
    gen g(seed() + 12);
    mpfr_t yy;
    mpfr_t xx;
    mpfr_t e;
    mpfr_init2(yy, 53);
    mpfr_init2(xx, 53);
    mpfr_init2(e, 400);
    const bool fma = dt::has_fma();
    std::vector<double> ratios;
    const auto near = [&](double r) {
        double lo = r;
        double hi = r;
        for (int k = 0; k < 3; ++k) {
            ratios.push_back(lo);
            ratios.push_back(hi);
            lo = std::nextafter(lo, 0.0);
            hi = std::nextafter(hi, 2.0);
        }
    };
    for (int i = 0; i <= 128; ++i) {
        near(i / 128.0);
        near((i + 0.5) / 128.0);
        for (int k = 0; k < 8 * static_cast<int>(scale()); ++k) {
            ratios.push_back(uniform(g, (i - 0.5) / 128.0, (i + 0.5) / 128.0));
        }
    }
    near(0x1p-60);
    for (int k = 0; k < 200 * static_cast<int>(scale()); ++k) {
        ratios.push_back(std::ldexp(uniform(g, 1.0, 2.0), -60 + static_cast<int>(g() % 8)));
        ratios.push_back(uniform(g, 1.0 - 0x1p-20, 1.0));
    }
    const int scales[] = {0, 0, 0, -700, 880, 905, -905, -1000};
    double worst = 0.0;
    long wrong = 0;
    long checked = 0;
    for (const double r : ratios) {
        if (!(r > 0.0 && r <= 1.0)) {
            continue;
        }
        const int sc = scales[checked % 8];
        const double x0 = std::ldexp(uniform(g, 1.0, 2.0), sc);
        const double n0 = x0 * r; // the ratio of the doubles is r within a rounding
        if (n0 < 0x1p-1021) {
            continue;
        }
        for (int variant = 0; variant < 4; ++variant) {
            const bool inverted = variant >= 2;
            const bool x_neg = variant % 2 != 0;
            const double y = inverted ? x0 : n0;
            const double x = (inverted ? n0 : x0) * (x_neg ? -1.0 : 1.0);
            const double ay = std::fabs(y);
            const double ax = std::fabs(x);
            if (ay * 0x1p60 < ax || ax * 0x1p60 < ay) {
                continue;
            }
            ++checked;
            mpfr_set_d(yy, y, MPFR_RNDN);
            mpfr_set_d(xx, x, MPFR_RNDN);
            mpfr_atan2(e, yy, xx, MPFR_RNDN);
            const dt::approx plain = dt::atan2_approx<false>(ay, ax, x_neg);
            double share = share_of_bound(e, plain);
            EXPECT_LE(share, 1.0) << "bound fails at " << hex(y) << ", " << hex(x);
            EXPECT_LE(std::fabs(plain.lo), 0x1p-14 * std::fabs(plain.hi))
                << "unnormalized lo at " << hex(y) << ", " << hex(x);
            worst = std::max(worst, share);
            if (fma) {
                share = share_of_bound(e, dt::atan2_approx_fma(ay, ax, x_neg));
                EXPECT_LE(share, 1.0) << "bound with fma fails at " << hex(y) << ", " << hex(x);
                worst = std::max(worst, share);
            }
            // y < 0: the evaluation's values negated, bit for bit, and its bound the same.
            const dt::approx pos = dt::atan2_signed_approx<false>(ay, ax, x_neg, false);
            const dt::approx neg = dt::atan2_signed_approx<false>(ay, ax, x_neg, true);
            EXPECT_TRUE(same(neg.hi, -pos.hi) && neg.lo == -pos.lo && same(neg.err, pos.err))
                << "y < 0 at " << hex(y) << ", " << hex(x);
            const double want = mpfr_get_d(e, MPFR_RNDN);
            for (const double sy : {1.0, -1.0}) {
                const double w = sy * want;
                if ((!same(ex::atan2(sy * y, x), w) || !same(dt::atan2_of<false>(sy * y, x), w)) &&
                    ++wrong <= 5) {
                    ADD_FAILURE() << "atan2(" << hex(sy * y) << ", " << hex(x) << "), MPFR "
                                  << hex(w);
                }
            }
        }
    }
    std::printf("  %ld arguments, largest error found: %.3g of its bound\n", checked, worst);
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(checked, 4 * 129 * 20);
    mpfr_clear(yy);
    mpfr_clear(xx);
    mpfr_clear(e);
}

// The series of a table entry at h (zero or a power of two, so that its powers are exact):
// sum = a0 + a1 h + a2 h^2 + ... + a9 h^9 with the entry's coefficients, in sum's precision (hp
// a scratch variable). Returned: the size of its tail, |a2 h^2| + ... + |a9 h^9|.
template <typename entry>
double series_at(const entry& e, double h, mpfr_t sum, mpfr_t hp) {
    mpfr_set_d(sum, e.a0_hi, MPFR_RNDN);
    mpfr_add_d(sum, sum, e.a0_lo, MPFR_RNDN);
    mpfr_set_d(hp, e.a1_hi, MPFR_RNDN);
    mpfr_add_d(hp, hp, e.a1_lo, MPFR_RNDN);
    mpfr_mul_d(hp, hp, h, MPFR_RNDN);
    mpfr_add(sum, sum, hp, MPFR_RNDN);
    double tail = 0.0;
    double power = h;
    for (const double a : e.a) {
        power = power * h;
        mpfr_set_d(hp, a, MPFR_RNDN);
        mpfr_mul_d(hp, hp, power, MPFR_RNDN);
        mpfr_add(sum, sum, hp, MPFR_RNDN);
        tail += std::fabs(a * power);
    }
    return tail;
}

// ---- The table of asin up to 1/2, and the evaluation from it.

// Each entry j of asin_table, the Taylor series of asin at c = j/128, against MPFR: a0 = asin c
// and a1 = (1 - c^2)^(-1/2) within 2^-106 relatively, a0's high part rounded to nearest, and
// likewise acos(c) and acos(-c) in acos_lower_table; the
// series with the table's coefficients within its truncation after a9 (2^-75.80 of the least
// asin on the part) and the rounding of a2 .. a9 (2^-53 of each term) at h = 0, +-H/2, +-H (H =
// 1/256); and the size of its tail at H within the 2^-15.77 that the bound assumes.
TEST(Crmath, ArcsineTableHoldsItsSeries) {
    wide_range();
    mpfr_t v;
    mpfr_t d;
    mpfr_t t;
    mpfr_t sum;
    mpfr_t hp;
    mpfr_inits2(400, v, d, t, sum, hp, static_cast<mpfr_ptr>(nullptr));
    const auto rel = [&](double hi, double lo) { return relative_error(v, hi, lo, d); };
    ASSERT_EQ(dt::asin_table.size(), 65u);
    const double half = 0x1p-8;
    for (int j = 0; j <= 64; ++j) {
        const dt::asin_entry& e = dt::asin_table[static_cast<std::size_t>(j)];
        const double c = j / 128.0;
        mpfr_set_d(t, c, MPFR_RNDN);
        mpfr_asin(v, t, MPFR_RNDN);
        if (j > 0) {
            EXPECT_LE(rel(e.a0_hi, e.a0_lo), 0x1p-106) << "a0, entry " << j;
        } else {
            EXPECT_EQ(e.a0_lo, 0.0);
        }
        EXPECT_EQ(e.a0_hi, mpfr_get_d(v, MPFR_RNDN)) << "a0, entry " << j;
        mpfr_sqr(v, t, MPFR_RNDN);
        mpfr_ui_sub(v, 1, v, MPFR_RNDN);
        mpfr_rec_sqrt(v, v, MPFR_RNDN);
        EXPECT_LE(rel(e.a1_hi, e.a1_lo), 0x1p-106) << "a1, entry " << j;
        // The arccosine's constants at c and -c, high parts rounded to nearest.
        for (const int neg : {0, 1}) {
            const dt::dd& k =
                dt::acos_lower_table[static_cast<std::size_t>(j)][static_cast<std::size_t>(neg)];
            mpfr_set_d(t, neg != 0 ? -c : c, MPFR_RNDN);
            mpfr_acos(v, t, MPFR_RNDN);
            EXPECT_LE(rel(k.hi, k.lo), 0x1p-106) << "acos constant, entry " << j << ", " << neg;
            EXPECT_EQ(k.hi, mpfr_get_d(v, MPFR_RNDN))
                << "acos constant, entry " << j << ", " << neg;
        }
        // The least asin on the part (the truncation's and the tail's reference): at c - H, or
        // for the part about 0 the argument itself, whose tail and truncation shrink with it.
        mpfr_set_d(t, j > 0 ? c - half : half, MPFR_RNDN);
        mpfr_asin(v, t, MPFR_RNDN);
        const double least = mpfr_get_d(v, MPFR_RNDN);
        for (const double f : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
            const double h = f * half; // exact
            if (j == 0 && h <= 0.0) {
                continue;
            }
            const double tail = series_at(e, h, sum, hp);
            mpfr_set_d(t, c + h, MPFR_RNDN); // exact
            mpfr_asin(v, t, MPFR_RNDN);
            // The part about 0 relative to its argument: the bound there scales with h^2.
            const double ref = j > 0 ? least : h;
            mpfr_sub(d, sum, v, MPFR_RNDN);
            const double err = std::fabs(mpfr_get_d(d, MPFR_RNDN));
            EXPECT_LE(err, 0x1.27p-76 * ref + 0x1.01p-53 * tail)
                << "series of entry " << j << " at " << f << " H";
            if (f == 1.0 || (f == -1.0 && j > 0)) {
                EXPECT_LE(tail, 0x1.2cp-16 * (j > 0 ? least : h)) // 2^-15.77
                    << "tail of entry " << j << " at " << f << " H";
            }
        }
    }
    mpfr_clears(v, d, t, sum, hp, static_cast<mpfr_ptr>(nullptr));
}

// Checks the arcsine and arccosine at every a in args and at -a (the arcsine at a only): the fast
// evaluations within their bounds, with and without the fused multiply-add, and asin, acos,
// asin_sincos and acos_sincos correctly rounded, all against MPFR.
void check_arcsines(const std::vector<double>& args) {
    mpfr_t x;
    mpfr_t e;
    mpfr_init2(x, 53);
    mpfr_init2(e, 400);
    const bool fma = dt::has_fma();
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

// The evaluations from the table up to 1/2, through asin_approx (asin_kernel) and acos_approx
// (acos_lower_kernel, both signs) with and without the fused multiply-add, within their bound
// against MPFR, and asin, acos,
// asin_sincos and acos_sincos correctly rounded: at the edges of every part (j + 1/2)/128, where
// |h| = H and the tail is largest, and the doubles beside them, the part's point, and random
// points in it.
TEST(Crmath, ArcsineBelowHalfStaysWithinItsBound) {
    wide_range();
    gen g(seed() + 12);
    std::vector<double> args;
    for (int j = 0; j <= 64; ++j) {
        const double lo = j > 0 ? (j - 0.5) / 128.0 : 0x1p-26;
        const double hi = j < 64 ? (j + 0.5) / 128.0 : 0.5;
        for (const double edge : {lo, hi}) {
            args.push_back(edge);
            args.push_back(std::nextafter(edge, 0.0));
            args.push_back(std::nextafter(edge, 1.0));
        }
        args.push_back(std::max(j / 128.0, 0x1p-26));
        for (int k = 0; k < 4 * static_cast<int>(scale()); ++k) {
            args.push_back(uniform(g, lo, hi));
        }
    }
    // The arguments beside the ends of the range belong to other paths.
    std::erase_if(args, [](double a) { return !(a >= 0x1p-26 && a <= 0.5); });
    check_arcsines(args);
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
TEST(Crmath, UpperArccosineTableHoldsItsSeries) {
    wide_range();
    mpfr_t v;
    mpfr_t d;
    mpfr_t t;
    mpfr_t sum;
    mpfr_t hp;
    mpfr_inits2(400, v, d, t, sum, hp, static_cast<mpfr_ptr>(nullptr));
    const auto rel = [&](double hi, double lo) { return relative_error(v, hi, lo, d); };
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
            const double tail = series_at(e, h, sum, hp);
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
TEST(Crmath, UpperArccosineStaysWithinItsBound) {
    wide_range();
    gen g(seed() + 11);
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
    check_arcsines(args);
}

// ---- The arccosine from a nearby argument.

CRMATH_FMA_TARGET bool acos_approx_near_fma(double x0, double x, dt::approx& e) {
    return dt::acos_approx_near<true>(x0, x, e);
}

CRMATH_FMA_TARGET bool acos_near_at_once_fma(double x0, double x, double& out) {
    return dt::acos_near_at_once<true>(x0, x, out);
}

CRMATH_FMA_TARGET bool acos_sincos_near_at_once_fma(double x0, double x, bool west, double& a,
                                                    double& s, double& c) {
    return dt::acos_sincos_near_at_once<true>(x0, x, west, a, s, c);
}

// acos x from acos x0, with and without the fused multiply-add: within its bound against MPFR
// where it takes x, false where x lies beyond its reach; and the arccosine, its west value and
// their sines and cosines correctly rounded where the fast evaluations decide. The estimates:
// over the whole range, beside the ends of the moved range (1 - 2^-8, where the slope is
// steepest, and beyond, where x itself is taken), about 1/2 and tiny ones; the arguments a few
// units away, up to the reach (where the second-order term is largest), across zero, and just
// beyond the reach.
TEST(Crmath, ArccosineFromANearbyArgumentStaysWithinItsBound) {
    wide_range();
    gen g(seed() + 13);
    mpfr_t t;
    mpfr_t e;
    mpfr_init2(t, 53);
    mpfr_init2(e, 400);
    const double limit = dt::acos_moved_limit;
    const double reach = dt::acos_moved_reach;
    std::vector<double> estimates = {limit,
                                     std::nextafter(limit, 0.0),
                                     std::nextafter(limit, 1.0),
                                     0.5,
                                     std::nextafter(0.5, 1.0),
                                     0x1p-30,
                                     0x1p-60,
                                     1.0 - 0x1p-30};
    const long n = 4000 * scale();
    for (long i = 0; i < n; ++i) {
        estimates.push_back(i % 4 == 0 ? uniform(g, limit - 0x1p-12, limit) : uniform(g, 0.0, 1.0));
    }
    const std::size_t plain = estimates.size();
    for (std::size_t i = 0; i < plain; ++i) {
        estimates.push_back(-estimates[i]);
    }
    const bool fma = dt::has_fma();
    double worst = 0.0;
    long checked = 0;
    long wrong = 0;
    for (const double x0 : estimates) {
        const double unit = std::fabs(std::nextafter(x0, 2.0) - x0);
        std::vector<double> xs = {x0,
                                  x0 + unit,
                                  x0 - unit,
                                  x0 + 7 * unit,
                                  x0 - 64 * unit,
                                  x0 + reach,
                                  x0 - reach,
                                  x0 + uniform(g, -reach, reach),
                                  x0 + uniform(g, -1e6, 1e6) * unit,
                                  -x0};
        const bool moved = std::fabs(x0) <= limit;
        for (const double x : xs) {
            if (!(std::fabs(x) > 0.0 && std::fabs(x) < 1.0)) {
                continue;
            }
            const bool near = std::fabs(x - x0) <= reach;
            mpfr_set_d(t, x, MPFR_RNDN);
            mpfr_acos(e, t, MPFR_RNDN);
            for (int k = 0; k < (fma ? 2 : 1); ++k) {
                dt::approx a = {};
                const bool took =
                    k == 0 ? dt::acos_approx_near<false>(x0, x, a) : acos_approx_near_fma(x0, x, a);
                const char* how = k == 0 ? "" : " with fma";
                EXPECT_EQ(took, near || !moved) << hex(x0) << " to " << hex(x) << how;
                if (!took) {
                    continue;
                }
                const double share = share_of_bound(e, a);
                worst = std::max(worst, share);
                ++checked;
                EXPECT_LE(share, 1.0) << "acos from " << hex(x0) << " at " << hex(x) << how;
                double r = 0.0;
                bool sure = k == 0 ? dt::acos_near_at_once<false>(x0, x, r)
                                   : acos_near_at_once_fma(x0, x, r);
                bool ok = !sure || same(r, ref1(mpfr_acos, x));
                for (const bool west : {false, true}) {
                    double s = 0.0;
                    double c = 0.0;
                    sure = k == 0 ? dt::acos_sincos_near_at_once<false>(x0, x, west, r, s, c)
                                  : acos_sincos_near_at_once_fma(x0, x, west, r, s, c);
                    const double want =
                        west ? dt::two_pi_rn - ref1(mpfr_acos, x) : ref1(mpfr_acos, x);
                    ok = ok && (!sure || (same(r, want) && same(s, ref1(mpfr_sin, r)) &&
                                          same(c, ref1(mpfr_cos, r))));
                }
                if (!ok && ++wrong <= 5) {
                    ADD_FAILURE() << "acos or its sine and cosine from " << hex(x0) << " at "
                                  << hex(x) << how;
                }
            }
        }
    }
    std::printf("  %ld moves, largest error found: %.3g of its bound\n", checked, worst);
    EXPECT_EQ(wrong, 0);
    mpfr_clear(t);
    mpfr_clear(e);
}

} // namespace
} // namespace crmath_test
