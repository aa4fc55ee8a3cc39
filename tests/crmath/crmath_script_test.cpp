// Every argument that gimbalt's turn passes to its math functions over a whole script, each
// result checked against MPFR's correctly rounded one. The program's library is built with
// GIMBALT_MATH_HOOK for this test, and math_hook below sees each call.
//
// By default the script is 30,000 random increments of up to 30 degrees each way, with round
// numbers that take the vertical axis to and past the poles, and tiny and huge increments.
// GIMBALT_SCRIPT=FILE runs a script file instead (such as the 1,000,000-increment script of
// bench/compare_gimbalt.py).
#include "gimbalt.h"
#include "mpfr_reference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

using namespace gimbalt;
using mpfr_reference::ref1;
using mpfr_reference::ref2;
using mpfr_reference::same;

struct tally {
    long calls[6] = {};
    long differences = 0;
    std::string first_difference;
};

// What the hook has seen in this test program's run; only math_hook writes it.
tally seen_calls;

void differ(const char* name, double a, double b, double got, double expected) {
    if (seen_calls.differences++ == 0) {
        char text[200];
        std::snprintf(text, sizeof text, "%s(%a, %a) gave %a, not %a", name, a, b, got, expected);
        seen_calls.first_difference = text;
    }
}

std::string script_text() {
    if (const char* path = std::getenv("GIMBALT_SCRIPT")) {
        std::ifstream f(path, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::mt19937_64 gen(20261224);
    std::uniform_real_distribution<double> step(-30, 30);
    std::uniform_int_distribution<int> kind(0, 99);
    const char* round[] = {"90", "-90", "45", "180", "360", "30", "-45", "135"};
    const char* extreme[] = {"1e-170", "1e-300", "4.9e-324", "1e10", "-1e17", "1e160", "1e300"};
    std::string s = "80 30 0 10 0 0\n";
    char buf[64];
    for (int i = 0; i < 30000; ++i) {
        const int k = kind(gen);
        for (int axis = 0; axis < 3; ++axis) {
            if (k < 88) {
                std::snprintf(buf, sizeof buf, "%.6f ", step(gen));
                s += buf;
            } else if (k < 96) {
                s += round[gen() % 8];
                s += ' ';
            } else {
                s += extreme[gen() % 7];
                s += ' ';
            }
        }
        s += '\n';
    }
    return s + "0 0 0\n";
}

TEST(CrmathOnTheScript, EveryArgumentOfTheTurnIsCorrectlyRounded) {
    std::stringbuf in(script_text());
    std::stringbuf out;
    std::stringbuf err;
    EXPECT_EQ(run_dialogue(in, out, err), status_ok) << err.str();
    EXPECT_EQ(seen_calls.differences, 0) << seen_calls.first_difference;
    // The turn went through each function of the conversions many times.
    EXPECT_GT(seen_calls.calls[static_cast<int>(math_fn::sincos)], 200000);
    EXPECT_GT(seen_calls.calls[static_cast<int>(math_fn::asin)], 100000);
    EXPECT_GT(seen_calls.calls[static_cast<int>(math_fn::acos)], 50000);
    EXPECT_GT(seen_calls.calls[static_cast<int>(math_fn::acos_west)], 10000);
    EXPECT_GT(seen_calls.calls[static_cast<int>(math_fn::atan2)], 50000);
    EXPECT_GT(seen_calls.calls[static_cast<int>(math_fn::hypot)], 0);
    std::printf("sincos %ld, asin %ld, acos %ld (and west %ld), atan2 %ld, hypot %ld calls; %ld "
                "differences\n",
                seen_calls.calls[0], seen_calls.calls[1], seen_calls.calls[2], seen_calls.calls[5],
                seen_calls.calls[3], seen_calls.calls[4], seen_calls.differences);
}

} // namespace

void gimbalt::math_hook(math_fn f, double a, double b, double r, double r2) {
    ++seen_calls.calls[static_cast<int>(f)];
    switch (f) {
    case math_fn::sincos:
        if (const double rs = ref1(mpfr_sin, a); !same(r, rs)) {
            differ("sin", a, 0, r, rs);
        }
        if (const double rc = ref1(mpfr_cos, a); !same(r2, rc)) {
            differ("cos", a, 0, r2, rc);
        }
        break;
    case math_fn::asin:
        if (const double e = ref1(mpfr_asin, a); !same(r, e)) {
            differ("asin", a, 0, r, e);
        }
        break;
    case math_fn::acos:
        if (const double e = ref1(mpfr_acos, a); !same(r, e)) {
            differ("acos", a, 0, r, e);
        }
        break;
    case math_fn::acos_west:
        if (const double e = full_turn - ref1(mpfr_acos, a); !same(r, e)) {
            differ("full_turn - acos", a, 0, r, e);
        }
        break;
    case math_fn::atan2:
        if (const double e = ref2(mpfr_atan2, a, b); !same(r, e)) {
            differ("atan2", a, b, r, e);
        }
        break;
    case math_fn::hypot:
        if (const double e = ref2(mpfr_hypot, a, b); !same(r, e)) {
            differ("hypot", a, b, r, e);
        }
        break;
    }
}
