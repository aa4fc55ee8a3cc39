#include "gimbalt.h"
#include "support/typed_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct transcript {
    int status;
    std::string out;
    std::string err;
};

transcript run(const std::string& typed) {
    std::stringbuf in(typed);
    std::stringbuf out;
    std::stringbuf err;
    const int status = run_dialogue(in, out, err);
    return {status, out.str(), err.str()};
}

const std::string heading = "enter pitch, yaw, roll=0 0 0 to exit.\n";
const std::string first_prompt = "enter xrot,yrot,zrot, pitch,yaw,roll :";
const std::string next_prompt = "enter pitch, yaw, roll (0, 0, 0 to exit.)\n";
const std::string opening = heading + first_prompt;

// The reference reading of a decimal text: the standard library's conversion where it has one,
// otherwise the C library's strtod, independent of the program's own fallback. Returns false when
// the number lies beyond the double range, or rounds to zero though it is not zero.
bool reference_double(const std::string& text, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_NE(r.ec, std::errc::invalid_argument) << text;
    return r.ec != std::errc::result_out_of_range;
#else
    errno = 0;
    value = std::strtod(text.c_str(), nullptr);
    return errno != ERANGE || (value != 0 && !std::isinf(value));
#endif
}

// The output of a run whose cycles print these lines, one prompt after each.
std::string cycles(std::initializer_list<const char*> lines) {
    std::string s = opening;
    for (const char* line : lines) {
        s += std::string(" xrot = ") + line + "\n" + next_prompt;
    }
    return s;
}

// The tolerance of the exact cases whose result is the rounding residue of cos(pi / 2). The C
// library of Windows computes cos with a shorter pi, and gets 6.12303e-17 for it, not 6.12323e-17.
#ifdef _WIN32
constexpr double residue_tolerance = 1e-20;
#else
constexpr double residue_tolerance = 0;
#endif

// The six values typed, then an all-zero increment: one result line that prints `printed`
// after " xrot = ", and nothing on standard error.
void expect_one_cycle(const std::string& typed, const char* printed, const std::string& what) {
    const auto t = run(typed + "\n0 0 0\n");
    EXPECT_EQ(t.status, 0) << what;
    EXPECT_EQ(t.out, cycles({printed})) << what;
    EXPECT_EQ(t.err, "") << what;
}

TEST(AltAzToEq, ConversionTable) {
    struct conversion_case {
        double alt, az, lat, dec, ha, tolerance;
        const char* what;
    };
    const double d = deg2rad;
    const conversion_case cases[] = {
        {0, 1.5707963267948966, 0, 6.123233995736766e-17, 4.71238898038469, residue_tolerance,
         "eastern half"},
        {0, 4.71238898038469, 0, -1.8369701987210297e-16, 1.5707963267948966, residue_tolerance,
         "western half"},
        {0, 0, 0, 1.5707963267948966, 0, 0, "sin_dec exactly 1"},
        {0, 3.141592653589793, 0, -1.5707963267948966, 4.71238898038469, 0, "sin_dec exactly -1"},
        {-1.5707963267948966, 0, 1.5707963267948966, -1.5707963267948966, 1.5707963267948966, 0,
         "sin_dec -1 with a zero numerator"},
        {30 * d, 45 * d, 40 * d, 0.911622179626, 4.69507576941, 5e-12, "general, east"},
        {30 * d, 225 * d, 40 * d, -0.148253176339, 0.667678011166, 5e-13, "general, west"},
        {10 * d, 300 * d, -20 * d, 0.415138985713, 1.19998971769, 5e-12, "southern latitude"},
    };
    for (const auto& c : cases) {
        double dec = 99;
        double ha = 99;
        alt_az_to_eq(c.alt, c.az, dec, ha, c.lat);
        if (c.tolerance == 0) {
            EXPECT_EQ(dec, c.dec) << c.what;
            EXPECT_EQ(ha, c.ha) << c.what;
        } else {
            EXPECT_NEAR(dec, c.dec, c.tolerance) << c.what;
            EXPECT_NEAR(ha, c.ha, c.tolerance) << c.what;
        }
    }
}

TEST(AltAzToEq, DirectionsOnTheMeridianAndAtThePole) {
    const double pi = 3.141592653589793;
    double dec = 0;
    double ha = 0;
    // On the meridian (azimuth 0 or a half turn) the quotient lands within a few units in the
    // last place of +-1, on either side: the clamp keeps the arccosine defined, and ha comes
    // out at 0, a half turn or the full turn, up to the magnified rounding.
    for (int i = -120; i <= 120; ++i) {
        const double alt = i * 0.01;
        for (int j = -120; j <= 120; ++j) {
            const double lat = j * 0.01;
            for (const double az : {0.0, pi}) {
                if (std::fabs(az == 0.0 ? alt - lat : alt + lat) < 0.1) {
                    continue; // near a pole of the conversion: below
                }
                alt_az_to_eq(alt, az, dec, ha, lat);
                ASSERT_GE(ha, 0.0);
                ASSERT_LE(ha, full_turn);
                const double off = std::min({ha, std::fabs(ha - pi), full_turn - ha});
                ASSERT_LT(off, 1e-6) << alt << " " << az << " " << lat;
            }
        }
    }
    // At a pole of the conversion (alt = lat with az 0, alt = -lat with az a half turn)
    // sin_dec may round beyond +-1: the declination is then +-pi/2, never a NaN.
    for (int i = -15000; i <= 15000; ++i) {
        const double lat = i * 0.0001;
        alt_az_to_eq(lat, 0.0, dec, ha, lat);
        ASSERT_NEAR(dec, pi / 2, 1e-7) << lat;
        ASSERT_FALSE(std::isnan(ha)) << lat;
        alt_az_to_eq(-lat, pi, dec, ha, lat);
        ASSERT_NEAR(dec, -pi / 2, 1e-7) << lat;
        ASSERT_FALSE(std::isnan(ha)) << lat;
    }
}

TEST(WrapTurn, EdgesOfTheStepwiseRule) {
    struct wrap_case {
        double v, wrapped;
    };
    const wrap_case cases[] = {
        {-0.1, 6.183185307179587},
        {full_turn, 0.0},
        {-1e-15, 6.283185307179585},
        {-1e-16, 0.0},
        {0.0, 0.0},
        {3.0, 3.0},
        {full_turn + 1.0, (full_turn + 1.0) - full_turn},
        {-3 * full_turn - 0.5,
         (((-3 * full_turn - 0.5) + full_turn) + full_turn + full_turn) + full_turn},
    };
    for (const auto& c : cases) {
        double v = c.v;
        wrap_turn(v);
        EXPECT_EQ(v, c.wrapped) << c.v;
    }
}

TEST(WrapTurn, HugeAnglesWrapAtOnce) {
    // 1e20 and 1e300 degrees: the stepwise rule alone would take about 3e15 steps, or never end.
    const double huge[] = {1e20 * deg2rad,   1e300 * deg2rad,     -1e20 * deg2rad,
                           -1e300 * deg2rad, std::ldexp(1.0, 60), 1.7976931348623157e308};
    const auto start = std::chrono::steady_clock::now();
    for (const double h : huge) {
        double v = h;
        wrap_turn(v);
        EXPECT_GE(v, 0.0) << h;
        EXPECT_LT(v, full_turn) << h;
        // The remainder is exact: h and v differ by a whole number of turns, as far as a
        // double quotient can tell.
        const double turns = (h - v) / full_turn;
        EXPECT_EQ(turns, std::round(turns)) << h;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    double nan = std::nan("");
    wrap_turn(nan);
    EXPECT_TRUE(std::isnan(nan));
    double inf = -HUGE_VAL;
    wrap_turn(inf);
    EXPECT_TRUE(std::isnan(inf));
}

TEST(OrientShip, IncrementTableThroughThePrintedText) {
    struct update_case {
        const char* start;
        const char* increment;
        const char* printed;
    };
    const update_case cases[] = {
        {"350 10 350", "0 0 20", "350.000000, yrot = 10.000000, zrot = 370.000000"},
        {"10 20 30", "0 0 -40", "10.000000, yrot = 20.000000, zrot = -10.000000"},
        {"10 20 30", "5 0 0", "14.318967, yrot = 22.577751, zrot = 30.543434"},
        {"10 20 30", "0 5 0", "7.473728, yrot = 24.365911, zrot = 30.663643"},
        {"10 20 30", "1 2 3", "9.800077, yrot = 22.260523, zrot = 33.389081"},
        {"45 100 200", "-20 15 7", "68.681142, yrot = 84.482893, zrot = 193.818786"},
        {"0 0 0", "30 40 0", "27.363020, yrot = 43.633506, zrot = 11.131614"},
        {"10 20 30", "-15 0 0", "356.961478, yrot = 12.554000, zrot = 29.544350"},
        {"10 20 30", "0 -25 0", "21.436976, yrot = 356.846262, zrot = 23.615426"},
        {"30 350 355", "10 10 0", "40.311063, yrot = 1.885525, zrot = 1.887900"},
        {"40 359 3", "10 -10 -5", "49.178009, yrot = 343.814425, zrot = 347.248052"},
        {"12 345 10", "-20 5 0", "351.433970, yrot = 346.436136, zrot = 10.043735"},
        // On a meridian, and with the vertical axis at the pole: the last digit of the turn.
        {"0 0 0", "0 10 10", "359.131724, yrot = 9.949841, zrot = 9.949841"},
        {"90 0 0", "1 2 3", "87.764187, yrot = 115.064861, zrot = 118.065242"},
    };
    for (const auto& c : cases) {
        expect_one_cycle(std::string(c.start) + " " + c.increment, c.printed,
                         std::string(c.start) + " / " + c.increment);
    }
}

TEST(OrientShip, ZeroIncrementLeavesTheOrientation) {
    double x = 0.3;
    double y = 7.5;
    double z = -2.0;
    orient_ship(x, y, z, 0.0, -0.0, 0.0);
    EXPECT_EQ(x, 0.3);
    EXPECT_EQ(y, 7.5);
    EXPECT_EQ(z, -2.0);
}

TEST(OrientShip, HugeLongitudeGivesItsAnswerAtOnce) {
    for (const char* yrot : {"1e20", "1e300", "-1e300"}) {
        const auto t = run(std::string("10 ") + yrot + " 30 0 5 0\n0 0 0\n");
        EXPECT_EQ(t.status, 0) << yrot;
        const auto at = t.out.find("yrot = ");
        ASSERT_NE(at, std::string::npos) << yrot;
        const double printed = std::stod(t.out.substr(at + 7));
        EXPECT_GE(printed, 0.0) << yrot;
        EXPECT_LE(printed, 360.0) << yrot;
    }
}

// One scan of a whole text: its status, the value (`initial` when none was read), the character
// left in the input and what the scan kept for messages.
struct scanned {
    scan_status status;
    double value;
    int next;
    std::size_t seen_len;
    std::string seen;
};

scanned scan_text(const std::string& text, double initial) {
    std::stringbuf buf(text);
    input in;
    open_input(in, buf, nullptr);
    scanned r{scan_status::number, initial, 0, 0, {}};
    char seen[seen_max];
    r.status = scan_double(in, r.value, seen, r.seen_len);
    r.next = peek(in);
    r.seen.assign(seen, std::min(r.seen_len, seen_max));
    return r;
}

TEST(ScanDouble, NumberForm) {
    struct scan_case {
        const char* input;
        scan_status status;
        double value;
        int next; // the character left in the input, or -1 at its end
    };
    const scan_case cases[] = {
        {"12", scan_status::number, 12, -1},
        {"12.5 ", scan_status::number, 12.5, ' '},
        {".5", scan_status::number, 0.5, -1},
        {"5.", scan_status::number, 5, -1},
        {"+3", scan_status::number, 3, -1},
        {" \t\r\n\v\f-2.5e1,", scan_status::number, -25, ','},
        {"1E+5", scan_status::number, 1e5, -1},
        {"25e-1", scan_status::number, 2.5, -1},
        {"1-2", scan_status::number, 1, '-'},
        {"1.2.3", scan_status::number, 1.2, '.'},
        {"0x10", scan_status::number, 0, 'x'},
        {"007", scan_status::number, 7, -1},
        {"0.1", scan_status::number, 0.1, -1},
        {"1.7976931348623157e308", scan_status::number, 1.7976931348623157e308, -1},
        {"4.9406564584124654e-324", scan_status::number, 4.9406564584124654e-324, -1},
        {"3e-324", scan_status::number, 4.9406564584124654e-324, -1},
        {"2e-324", scan_status::number, 0, -1},
        {"1e-400", scan_status::number, 0, -1},
        {"0e999999999999", scan_status::number, 0, -1},
        {"1e-99999999999999999999", scan_status::number, 0, -1},
        {"1.7976931348623159e308", scan_status::out_of_range, -7, -1},
        {"1e309", scan_status::out_of_range, -7, -1},
        {"-1e99999999999999999999", scan_status::out_of_range, -7, -1},
        {"inf", scan_status::not_a_number, -7, 'i'},
        {"nan", scan_status::not_a_number, -7, 'n'},
        {"-inf", scan_status::not_a_number, -7, 'i'},
        {",1", scan_status::not_a_number, -7, ','},
        {".", scan_status::cut_short, -7, -1},
        {". ", scan_status::not_a_number, -7, ' '},
        {"-.e1", scan_status::not_a_number, -7, 'e'},
        {"1e", scan_status::cut_short, -7, -1},
        {"1e+x", scan_status::not_a_number, -7, 'x'},
        {"-", scan_status::cut_short, -7, -1},
        {"", scan_status::end_of_input, -7, -1},
        {"  \n ", scan_status::end_of_input, -7, -1},
    };
    for (const auto& c : cases) {
        const scanned r = scan_text(c.input, -7);
        EXPECT_EQ(r.status, c.status) << c.input;
        EXPECT_EQ(r.value, c.value) << c.input;
        EXPECT_EQ(r.next, c.next) << c.input;
    }
}

TEST(ScanDouble, AgreesWithTheCorrectlyRoundedConversion) {
    // Decimal texts of every kind: short and long digit strings, with and without a sign, a
    // point and an exponent, inside and outside the range that a single multiplication or
    // division serves; each must read as the reference conversion reads it, both at the end of
    // the input and followed by more of it, as in a script.
    std::mt19937_64 gen(11);
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-340, 320);
    std::uniform_int_distribution<int> small_exponent(-30, 30);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const int len = i % 4 == 0 ? length(gen) : 1 + length(gen) / 2;
        const int point = std::uniform_int_distribution<int>(-1, len)(gen);
        for (int k = 0; k < len; ++k) {
            if (k == point) {
                text += '.';
            }
            text += static_cast<char>('0' + digit(gen));
        }
        if (i % 2 == 0) {
            text += 'e' + std::to_string(i % 4 == 0 ? exponent(gen) : small_exponent(gen));
        }
        if (i % 3 == 1) {
            text.insert(0, "-");
        }
        double expected = 0;
        const bool in_range = reference_double(text, expected);
        if (i % 3 == 2) {
            text.insert(0, "+");
        }
        for (const std::string& input : {text, text + std::string(32, ' ') + ","}) {
            const scanned got = scan_text(input, -1);
            const scan_status s = got.status;
            const double v = got.value;
            if (!in_range) {
                // Beyond the largest double it is refused; below the smallest denormal, zero.
                ASSERT_TRUE(s == scan_status::out_of_range || (s == scan_status::number && v == 0 &&
                                                               std::signbit(v) == (text[0] == '-')))
                    << input;
                continue;
            }
            ASSERT_EQ(s, scan_status::number) << input;
            ASSERT_EQ(v, expected) << input;
            ASSERT_EQ(std::signbit(v), std::signbit(expected)) << input;
            ASSERT_EQ(got.next, input.size() == text.size() ? -1 : ' ') << input;
        }
    }
}

// Reads numbers from `from` (a comma may follow one), each of which must read as expected, and
// then only white space.
void expect_numbers(std::streambuf& from, const std::vector<double>& expected) {
    input in;
    open_input(in, from, nullptr);
    for (const double e : expected) {
        double v = 0;
        char seen[seen_max];
        std::size_t seen_len = 0;
        ASSERT_EQ(scan_double(in, v, seen, seen_len), scan_status::number);
        ASSERT_EQ(v, e);
        if (peek(in) == ',') {
            ++in.next;
        }
    }
    double v = 0;
    char seen[seen_max];
    std::size_t seen_len = 0;
    EXPECT_EQ(scan_double(in, v, seen, seen_len), scan_status::end_of_input);
}

TEST(ScanDouble, NumbersAcrossBlockBoundaries) {
    // Numbers of every length, so that some start, end or break at each offset of the reader's
    // blocks: each reads whole, wherever the block ends. Once in full blocks, and once arriving
    // in pieces of 1 to 13 characters, so that a block ends at every place in a number.
    std::string text;
    std::vector<double> expected;
    for (int i = 0; text.size() <= 4 * sizeof(input::block); ++i) {
        const double v = (i % 2 == 0 ? 1 : -1) * (i % 97) * std::pow(10.0, i % 7 - 3);
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, i % 9);
        text.append(buf, r.ptr);
        text += i % 5 == 0 ? ",\n" : " ";
        double back = 0;
        reference_double(std::string(buf, r.ptr), back);
        expected.push_back(back);
    }
    std::stringbuf whole(text);
    expect_numbers(whole, expected);

    std::vector<std::string> pieces;
    for (std::size_t at = 0, k = 0; at < text.size(); at += pieces.back().size(), ++k) {
        pieces.push_back(text.substr(at, 1 + k % 13));
    }
    screen_output screen;
    typed_input typed(pieces, screen);
    expect_numbers(typed, expected);
}

TEST(ScanDouble, SignsOfZero) {
    for (const char* text : {"-0", "-0.0e5", "-1e-400"}) {
        const scanned r = scan_text(text, 1);
        ASSERT_EQ(r.status, scan_status::number);
        EXPECT_EQ(r.value, 0.0) << text;
        EXPECT_TRUE(std::signbit(r.value)) << text;
    }
}

TEST(ScanDouble, LongNumbersRoundCorrectlyInBoundedMemory) {
    auto scan = [](const std::string& text, double& v) {
        const scanned r = scan_text(text, v);
        v = r.value;
        if (r.status != scan_status::number) {
            // What the message about it shows.
            EXPECT_EQ(r.seen_len, text.size());
            EXPECT_EQ(r.seen, text.substr(0, seen_max));
        }
        return r.status;
    };
    // Exactly halfway between 1 and the next double: rounds to even, down to 1. A non-zero digit
    // far beyond the digits kept moves it above the midpoint, up to the next double.
    const std::string half = "1.00000000000000011102230246251565404236316680908203125";
    const std::string zeros(2000, '0');
    double v = 0;
    ASSERT_EQ(scan(half, v), scan_status::number);
    EXPECT_EQ(v, 1.0);
    ASSERT_EQ(scan(half + zeros, v), scan_status::number);
    EXPECT_EQ(v, 1.0);
    ASSERT_EQ(scan(half + zeros + "1", v), scan_status::number);
    EXPECT_EQ(v, std::nextafter(1.0, 2.0));
    // A million digits, leading zeros and an exponent that brings them back.
    const std::string million(1000000, '0');
    ASSERT_EQ(scan("0." + million + "25e1000000", v), scan_status::number);
    EXPECT_EQ(v, 0.25);
    ASSERT_EQ(scan("25" + million + "e-1000001", v), scan_status::number);
    EXPECT_EQ(v, 2.5);
    ASSERT_EQ(scan("1" + million, v), scan_status::out_of_range);
    ASSERT_EQ(scan("0." + million + "1", v), scan_status::number);
    EXPECT_EQ(v, 0.0);
}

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

TEST(Dialogue, NineStepExample) {
    const auto t = run("10 20 30 0 0 5\n0 0 5\n0 0 0\n");
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.out, cycles({"10.000000, yrot = 20.000000, zrot = 35.000000",
                             "10.000000, yrot = 20.000000, zrot = 40.000000"}));
    EXPECT_EQ(t.err, "");
}

TEST(Dialogue, EachPromptIsShownBeforeTheProgramWaits) {
    screen_output out;
    // The increment 0 0 5 arrives in two pieces: the wait between them shows nothing new.
    typed_input in({"10 20 30 0 0 5\n", "0 0", " 5\n", "0 0 0\n"}, out);
    std::stringbuf err;
    ASSERT_EQ(run_dialogue(in, out, err), 0);
    const std::string one = cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"});
    const std::string two = cycles({"10.000000, yrot = 20.000000, zrot = 35.000000",
                                    "10.000000, yrot = 20.000000, zrot = 40.000000"});
    const std::vector<std::string> expected = {opening, one, one, two};
    EXPECT_EQ(in.shown_at_wait, expected);
    EXPECT_EQ(out.shown, two);
}

TEST(Dialogue, InputThatHasArrivedIsReadWithoutFlushing) {
    // A script piped in whole: the output is flushed a few times when the input runs out and at
    // the end, not once for each of the 20001 cycles.
    std::string script = "10 20 30 1 2 3\n";
    for (int i = 0; i < 20000; ++i) {
        script += "1 2 3\n";
    }
    std::stringbuf in(script);
    screen_output out;
    std::stringbuf err;
    ASSERT_EQ(run_dialogue(in, out, err), 0);
    EXPECT_LT(out.flushes, 5);
    EXPECT_EQ(out.shown, out.str());
}

// Input that arrives one character at a time.
struct one_at_a_time : std::streambuf {
    explicit one_at_a_time(std::string t) : text(std::move(t)) {}
    std::string text;
    std::size_t at = 0;
    char c = 0;
    int underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (at == text.size()) {
            return traits_type::eof();
        }
        c = text[at++];
        setg(&c, &c, &c + 1);
        return traits_type::to_int_type(c);
    }
};

TEST(Dialogue, SameTranscriptHoweverTheInputArrives) {
    // A script of every kind of increment, among many ordinary ones: read whole, in large blocks,
    // and typed one character at a time, where every number is read at the end of what has
    // arrived. The two runs must write the same, byte for byte.
    std::string script = "10 20 30 1 2 3\n";
    const char* odd_lines[] = {
        "-1.5 +2.25 -0.000001\n",
        "1e1, 2E-1 ,3.\n",
        ".5\t-.5\r\n0.125\n",
        "1-2-3\n",
        "12345678.5 0.123456789 1234567.1234567\n",
        "0.00000000000000000001 1 1\n",
        "1 2 x 4\n",
        "5 6,,7\n",
        "1e999 0 0\n",
        "7 8\n9\n",
        "+ 1 2 3\n",
        "3 4 5 junk at the end of a long line, of no interest\n",
        "-0 -0 1e-300\n",
        "123456789012345678901234567890 1 1\n",
        "1 1 123456.5e-3\n",
    };
    std::mt19937_64 gen(3);
    std::uniform_real_distribution<double> angle(-30.0, 30.0);
    for (int i = 0; i < 3000; ++i) {
        if (i % 150 == 0) {
            script += odd_lines[(i / 150) % std::size(odd_lines)];
        }
        char line[96];
        const int n = std::snprintf(line, sizeof line, "%.*f %.*f %.*f\n", i % 8, angle(gen),
                                    (i + 3) % 9, angle(gen), 6, angle(gen));
        script.append(line, static_cast<std::size_t>(n));
    }
    script += "0 0 0\n";
    const auto whole = run(script);
    one_at_a_time typed(script);
    std::stringbuf out;
    std::stringbuf err;
    const int status = run_dialogue(typed, out, err);
    EXPECT_EQ(whole.status, status);
    EXPECT_EQ(whole.out, out.str());
    EXPECT_EQ(whole.err, err.str());
    EXPECT_GT(std::count(whole.out.begin(), whole.out.end(), '\n'), 6000);
    EXPECT_NE(whole.err, "");
}

TEST(Dialogue, LayoutsOfTheSameValues) {
    const std::string expected = cycles({"10.000000, yrot = 20.000000, zrot = 35.000000",
                                         "10.000000, yrot = 20.000000, zrot = 40.000000"});
    const char* layouts[] = {
        "10 20 30 0 0 5 0 0 5 0 0 0\n",
        "10\n20\n30\n\n0\t0\t5\r\n0 0 5\r\n0 0 0\r\n",
        "10, 20, 30, 0, 0, 5\n0, 0, 5\n0, 0, 0\n",
        "10 ,20 ,30,0,0,5,0,0,5,0,0,0",
        "10,\n20,\n30,\n0,\n0,\n5\n0 0 5\n0 0 0",
        "+10 +20 +30 -0 +0 +5 0 0 5.0 0e5 .0 0.\n",
        "1e1 2E1 300e-1 0 0 .5e1 0 0 5 0 0 0",
        "10 20 30 0 0 5\n0 0 5\n", // the end of input before a read ends the run quietly
    };
    for (const char* layout : layouts) {
        const auto t = run(layout);
        EXPECT_EQ(t.status, 0) << layout;
        EXPECT_EQ(t.out, expected) << layout;
        EXPECT_EQ(t.err, "") << layout;
    }
}

TEST(Dialogue, ExitTest) {
    struct exit_case {
        const char* input;
        std::string out;
    };
    const exit_case cases[] = {
        {"10 20 30 0 0 0\n", opening},
        {"10 20 30 0 0 5\n-0 -0 -0\n", cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"})},
        {"10 20 30 0 0 5\n0, 0, 0\n", cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"})},
        {"10 20 30 0 0 1e-300\n0 0 0\n", cycles({"10.000000, yrot = 20.000000, zrot = 30.000000"})},
        {"0 0 0 0 0 -15 0 0 0", cycles({"0.000000, yrot = 0.000000, zrot = -15.000000"})},
        {"-0 20 30 0 0 5 0 0 0", cycles({"-0.000000, yrot = 20.000000, zrot = 35.000000"})},
    };
    for (const auto& c : cases) {
        const auto t = run(c.input);
        EXPECT_EQ(t.status, 0) << c.input;
        EXPECT_EQ(t.out, c.out) << c.input;
        EXPECT_EQ(t.err, "") << c.input;
    }
}

TEST(Dialogue, BadFirstReadIsReportedAndReadAgain) {
    struct bad_case {
        std::string input;
        std::string err;
    };
    const std::string good = "\n10 20 30 0 0 5\n0 0 0\n";
    const bad_case cases[] = {
        {"10 20 x 0 0 5", "expected a number, found \"x 0 0 5\""},
        {"10 20 30 inf 0 5", "expected a number, found \"inf 0 5\""},
        {"nan 20 30 0 0 5", "expected a number, found \"nan 20 30 0 0 5\""},
        {"10 20 30 0x10 0 5", "expected a number, found \"x10 0 5\""},
        {"10 - 30 0 0 5", "expected a number, found \"- 30 0 0 5\""},
        {"10 20 . 0 0 5", "expected a number, found \". 0 0 5\""},
        {"10 20 30 1e 0 5", "expected a number, found \"1e 0 5\""},
        {"10 20 30 1e+ 0 5", "expected a number, found \"1e+ 0 5\""},
        {", 10 20 30 0 0 5", "expected a number, found \", 10 20 30 0 0 5\""},
        {"10,,20 30 0 0 5", "expected a number, found \",20 30 0 0 5\""},
        {"10 20 30 1e999 0 5", "number out of range: \"1e999\""},
        {"10 20 30 -" + std::string(400, '9') + " 0 5",
         "number out of range: \"-9999999999999999999...\""},
        {std::string("10 \0\x7f\x80\"\\ 0 0 5", 14),
         "expected a number, found \"\\x00\\x7f\\x80\\\"\\\\ 0 0 5\""},
        {"10 20 30 a long line of words that goes on",
         "expected a number, found \"a long line of words...\""},
    };
    const std::string expected = heading + first_prompt + first_prompt +
                                 " xrot = 10.000000, yrot = 20.000000, "
                                 "zrot = 35.000000\n" +
                                 next_prompt;
    for (const auto& c : cases) {
        const auto t = run(c.input + good);
        EXPECT_EQ(t.status, 0) << c.input;
        EXPECT_EQ(t.out, expected) << c.input;
        EXPECT_EQ(t.err, "gimbalt: " + c.err + "\n") << c.input;
    }
}

TEST(Dialogue, BadIncrementKeepsTheOrientation) {
    // The bad read is dropped whole, values before the bad one included; the orientation
    // stays as printed, and the prompt comes again.
    const auto t = run("10 20 30 0 0 5\n0 0 q\n0 0 5 0 0 0\n");
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.out, cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"}) + next_prompt +
                         " xrot = 10.000000, yrot = 20.000000, zrot = 40.000000\n" + next_prompt);
    EXPECT_EQ(t.err, "gimbalt: expected a number, found \"q\"\n");
}

TEST(Dialogue, EndOfInput) {
    struct eof_case {
        const char* input;
        int status;
        std::string out;
        const char* err;
    };
    const std::string one = cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"});
    const eof_case cases[] = {
        {"", 0, opening, ""},
        {"  \n", 0, opening, ""},
        {"10 20 30 0 0 5\n", 0, one, ""},
        {"10 20", 1, opening, "gimbalt: end of input after 2 of 6 values\n"},
        {"10 20 30 0 0 5\n0 0", 1, one, "gimbalt: end of input after 2 of 3 values\n"},
        {"10 20 30 0 0 5\n0 0 1e", 1, one, "gimbalt: end of input after 2 of 3 values\n"},
        {"10 20 30 0 0 5\n-", 1, one, "gimbalt: end of input after 0 of 3 values\n"},
        {"10 20 30 0 0 5\nx", 0, one + next_prompt, "gimbalt: expected a number, found \"x\"\n"},
    };
    for (const auto& c : cases) {
        const auto t = run(c.input);
        EXPECT_EQ(t.status, c.status) << c.input;
        EXPECT_EQ(t.out, c.out) << c.input;
        EXPECT_EQ(t.err, c.err) << c.input;
    }
}

TEST(Dialogue, ResultsThatAreNotFiniteEndTheRun) {
    const char* overflow = "Floating point error: Overflow.\nAbnormal program termination\n";
    const char* domain = "Floating point error: Domain.\nAbnormal program termination\n";
    struct float_case {
        const char* input;
        std::string out;
        const char* err;
    };
    const float_case cases[] = {
        {"0 0 1e308 0 0 1e308\n0 0 0\n", opening, overflow},
        {"0 0 0 1e300 0 0\n0 0 0\n", opening, domain},
        {"0 0 0 0 1e300 0\n0 0 0\n", opening, domain},
    };
    for (const auto& c : cases) {
        const auto t = run(c.input);
        EXPECT_EQ(t.status, 3) << c.input;
        EXPECT_EQ(t.out, c.out) << c.input;
        EXPECT_EQ(t.err, c.err) << c.input;
    }
}

TEST(Dialogue, OverflowAfterAResultKeepsWhatWasPrinted) {
    const auto t = run("0 0 1e308 0 0 5\n0 0 1e308\n0 0 0\n");
    EXPECT_EQ(t.status, 3);
    const std::string first_line = " xrot = 0.000000, yrot = 0.000000, zrot = 1";
    EXPECT_EQ(t.out.substr(0, opening.size() + first_line.size()), opening + first_line);
    EXPECT_EQ(t.out.find(" xrot", opening.size() + 1), std::string::npos);
    EXPECT_EQ(t.out.substr(t.out.size() - next_prompt.size()), next_prompt);
    EXPECT_EQ(t.err, "Floating point error: Overflow.\nAbnormal program termination\n");
}

TEST(Dialogue, RoundNumbersAtPolesAndMeridians) {
    // Each printed as the exact turn rounds. A result on a pole keeps the longitude it had and
    // gives the azimuth that the frame needs.
    struct round_case {
        const char* typed;
        const char* printed;
        const char* what;
    };
    const round_case cases[] = {
        {"10 20 30 0.00001 0 30", "10.000007, yrot = 20.000007, zrot = 60.000001",
         "pitch tiny beside the roll"},
        {"10 20 30 0 0.000001 45", "9.999999, yrot = 20.000001, zrot = 75.000000",
         "yaw tinier still"},
        {"45 0 0 0 -5 5", "45.000000, yrot = 352.928932, zrot = 0.000000",
         "increment vector at the world pole"},
        {"81 0 0 0 -5 31.568758", "81.000000, yrot = 328.037734, zrot = 0.000000",
         "increment vector at the world pole, nearly"},
        {"90 0 0 0 90 0", "0.000000, yrot = 90.000000, zrot = 90.000000",
         "vertical axis at the pole, yaw"},
        {"90 0 0 90 0 0", "0.000000, yrot = 180.000000, zrot = 180.000000",
         "vertical axis at the pole, pitch"},
        {"-90 45 10 5 0 0", "275.000000, yrot = 55.000000, zrot = 0.000000",
         "vertical axis at the south pole"},
        {"45 0 0 45 0 0", "90.000000, yrot = 0.000000, zrot = 0.000000", "pitched onto the pole"},
        {"80 30 0 10 0 0", "90.000000, yrot = 30.000000, zrot = 0.000000",
         "pitched onto the pole, longitude kept"},
        {"0 0 0 -90 0 0", "270.000000, yrot = 0.000000, zrot = 0.000000",
         "pitched onto the south pole"},
        {"0 0 0 90 90 0", "34.238573, yrot = 137.110712, zrot = 76.203284",
         "pitch and yaw of a quarter turn"},
        {"10 20 30 180 0 0", "350.000000, yrot = 200.000000, zrot = 150.000000",
         "pitched over the pole"},
        {"100 20 30 1 2 3", "79.945074, yrot = 187.137018, zrot = 200.332278",
         "starting latitude beyond a quarter turn"},
        {"180 0 0 0 10 0", "0.000000, yrot = 170.000000, zrot = 180.000000",
         "starting latitude of a half turn"},
    };
    for (const auto& c : cases) {
        expect_one_cycle(c.typed, c.printed, c.what);
    }
}

} // namespace
