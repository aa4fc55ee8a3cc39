// gimbalt's six-decimal writer against the exactly rounded general conversion.
#include "fixed6_writer.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace gimbalt;

TEST(FormatFixed6, SixDecimalsAndTheSign) {
    struct format_case {
        double v;
        const char* text;
    };
    const format_case cases[] = {
        {10, "10.000000"},
        {0.5, "0.500000"},
        {-0.0, "-0.000000"},
        {-1e-9, "-0.000000"},
        {359.9999996, "360.000000"},
        {-15, "-15.000000"},
        {1e20, "100000000000000000000.000000"},
        {0.0000125, "0.000013"}, // not a tie: 1.25e-5 is a little above it in binary
    };
    for (const auto& c : cases) {
        char buf[fixed6_max];
        EXPECT_EQ(std::string(buf, format_fixed6(c.v, buf)), c.text);
    }
    char buf[fixed6_max];
    const std::size_t n = format_fixed6(-1.7976931348623157e308, buf);
    EXPECT_EQ(n, 1 + 309 + 7);
}

TEST(FormatFixed6, AgreesWithTheExactConversionEverywhere) {
    // Random doubles over every magnitude up to and past the integer path's limit, exact ties
    // (odd multiples of 2^-7 have decimals ending in 5 at the seventh place) and their
    // neighbours: each must read as the general, exactly rounded conversion writes it.
    std::mt19937_64 gen(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::uniform_int_distribution<std::int64_t> odd(0, std::int64_t{1} << 40);
    for (int i = 0; i < 300000; ++i) {
        double v = std::ldexp(unit(gen), exponent(gen));
        if (i % 3 == 1) {
            v = std::ldexp(static_cast<double>(2 * odd(gen) + 1), -7);
        } else if (i % 3 == 2) {
            v = std::nextafter(std::ldexp(static_cast<double>(2 * odd(gen) + 1), -7),
                               (i & 4) != 0 ? 0.0 : HUGE_VAL);
        }
        if ((i & 8) != 0) {
            v = -v;
        }
        char fast[fixed6_max];
        char exact[fixed6_max];
        const std::size_t n = format_fixed6(v, fast);
        const auto r = std::to_chars(exact, exact + fixed6_max, v, std::chars_format::fixed, 6);
        ASSERT_EQ(std::string(fast, n), std::string(exact, r.ptr)) << v;
    }
}

TEST(PutFixed6Short, AgreesWithFormatFixed6BelowItsLimit) {
    // Every magnitude below short_fixed6_limit: random values, exact ties at the seventh decimal
    // (odd multiples of 2^-7) and their neighbours, values just below the limit, whose whole
    // part rounds up to 999 or stays, and zeros of both signs. Each must read as format_fixed6
    // writes it, and the text must end where the function says.
    std::mt19937_64 gen(13);
    std::uniform_real_distribution<double> angle(0.0, short_fixed6_limit);
    std::uniform_int_distribution<std::int64_t> odd(0, 63999);
    std::vector<double> values = {0.0,
                                  5e-7,
                                  4.999999999e-7,
                                  0.0000125,
                                  359.9999995,
                                  359.9999996,
                                  999.4999995,
                                  std::nextafter(short_fixed6_limit, 0.0),
                                  std::nextafter(999.4999995, 0.0),
                                  std::nextafter(999.4999995, 1e3)};
    for (int i = 0; i < 300000; ++i) {
        const double tie = std::ldexp(static_cast<double>(2 * odd(gen) + 1), -7);
        values.push_back(i % 3 == 0 ? angle(gen)
                         : i % 3 == 1
                             ? tie
                             : std::nextafter(tie, (i & 4) != 0 ? 0.0 : short_fixed6_limit));
    }
    for (const double a : values) {
        for (const double v : {a, -a}) {
            char fast[fixed6_max];
            char general[fixed6_max];
            const char* const end = put_fixed6_short(fast, v);
            const std::size_t n = format_fixed6(v, general);
            ASSERT_EQ(std::string(fast, static_cast<std::size_t>(end - fast)),
                      std::string(general, n))
                << v;
        }
    }
}

TEST(SplitFixed6, WholeHighAndLowAtTheirEdges) {
    // The fixed-point error grows with n and bites where a part is about to roll over: every
    // whole part with the millionths at each edge of a thousand and of a million, a stride
    // through the whole range, and the top million counts exhaustively.
    const auto check = [](std::uint64_t n) {
        std::uint64_t whole = 0;
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        split_fixed6(n, whole, high, low);
        ASSERT_EQ(whole, n / 1000000) << n;
        ASSERT_EQ(high, n % 1000000 / 1000) << n;
        ASSERT_EQ(low, n % 1000) << n;
    };
    for (std::uint64_t w = 0; w < 1000; ++w) {
        for (const std::uint64_t f :
             {0, 1, 998, 999, 1000, 1001, 998999, 999000, 999001, 999998, 999999}) {
            const std::uint64_t n = w * 1000000 + f;
            if (n <= split_fixed6_max) {
                check(n);
            }
        }
    }
    for (std::uint64_t n = 0; n <= split_fixed6_max; n += 997) {
        check(n);
    }
    for (std::uint64_t n = split_fixed6_max - 1000000; n <= split_fixed6_max; ++n) {
        check(n);
    }
}

} // namespace
