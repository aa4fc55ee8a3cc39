// gimbalt's conversion, wrap and update: exact cases, the printed increment table, and the
// conversion near its meridian and pole.
#include "gimbalt.h"
#include "support/gimbalt_dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace {

using namespace gimbalt;

// The tolerance of the exact cases whose result is the rounding residue of cos(pi / 2). The C
// library of Windows computes cos with a shorter pi, and gets 6.12303e-17 for it, not 6.12323e-17.
#ifdef _WIN32
constexpr double residue_tolerance = 1e-20;
#else
constexpr double residue_tolerance = 0;
#endif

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
        // The exact relations at 50 digits on the same double arguments, with the eastern
        // half's reflection about the double full turn.
        {30 * d, 45 * d, 40 * d, 0.91162217962565700, 4.6950757694135119, 1e-14, "general, east"},
        {30 * d, 225 * d, 40 * d, -0.14825317633915303, 0.66767801116629853, 1e-14,
         "general, west"},
        {10 * d, 300 * d, -20 * d, 0.41513898571299310, 1.1999897176855638, 1e-14,
         "southern latitude"},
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

TEST(AltAzToEq, NearItsPoleBitForBit) {
    // Directions from 5e-5 to 0 in 1 - |sin_dec| from either pole of the conversion (alt near
    // lat with az near 0, or alt near -lat with az near a half turn), where the arcsine and the
    // arccosine magnify every last-bit change of sin_dec: dec and ha as the conversion's steps
    // give them, each sine, cosine, arcsine and arccosine correctly rounded and each operation
    // rounded to double in the order of the steps, sin_dec as ((cos(alt) cos(lat)) cos(az)) +
    // sin(alt) sin(lat). Worked out with mpmath at 300 bits on the same double arguments.
    struct pole_case {
        double alt, az, lat, dec, ha;
        const char* margin; // 1 - |sin_dec|
    };
    const pole_case cases[] = {
        {0.61, 0.003, 0.6, 1.5604964014406015, 6.042119216381302, "5e-05"},
        {0.598, 0.01, 0.6, 1.5622986318067786, 4.477623582018909, "4e-05"},
        {-0.8997, -0.0002, -0.9, 1.5704715779678557, 0.3930090488956146, "5e-08"},
        {1.19996, 6e-05, 1.2, 1.5707507994407015, 3.6395096070406145, "1e-09"},
        {0.30000499999999997, -7e-06, 0.3, 1.5707879769042579, 0.9287805583345153, "3e-11"},
        {-0.40000060000000004, 8e-07, -0.4, 1.5707953766194582, 4.028951164652852, "5e-13"},
        {0.80000002, 1e-08, 0.8, 1.5707963057214724, 5.962636565024122, "2e-16"},
        {-1.1, 3e-08, -1.1, 1.5707963267948966, 6.283185307179586, "0"},
        {0.6, 0.0, 0.6, 1.5707963267948966, 0.0, "0"},
        {1.000000001, 0.0, 1.0, 1.5707963267948966, 0.0, "0"},
        {-0.697, 3.143592653589793, 0.7, -1.567427968197442, 0.4726861278737634, "6e-06"},
        {0.49996, 3.141602653589793, -0.5, -1.5707553753972407, 2.9256139630927427, "8e-10"},
        {-1.0999998000000002, 3.141592353589793, 1.1, -1.5707960851386715, 5.68724644106113,
         "3e-14"},
        {-0.9, 3.141592653589793, 0.9, -1.5707963267948966, 4.71238898038469, "0"},
    };
    for (const auto& c : cases) {
        double dec = 99;
        double ha = 99;
        alt_az_to_eq(c.alt, c.az, dec, ha, c.lat);
        EXPECT_EQ(dec, c.dec) << c.alt << " " << c.az << " " << c.lat << ", 1 - |sin_dec| "
                              << c.margin;
        EXPECT_EQ(ha, c.ha) << c.alt << " " << c.az << " " << c.lat << ", 1 - |sin_dec| "
                            << c.margin;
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
        // The turned vertical axis 5.2e-15 radians past a pole, beyond the pole rule's reach:
        // the angles follow the turn over to the other side.
        {"0 0 0", "90.0000000000003 0 0", "90.000000, yrot = 180.000000, zrot = 180.000000"},
        {"0 0 0", "-90.0000000000003 0 0", "270.000000, yrot = 180.000000, zrot = 180.000000"},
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

// The bits of the angles and margins of one update.
struct update_bits {
    std::uint64_t x, y, z, pole, meridian, observer;
    bool operator==(const update_bits&) const = default;
};

update_bits bits_of(double x, double y, double z, const conversion_margins& m) {
    return {std::bit_cast<std::uint64_t>(x),          std::bit_cast<std::uint64_t>(y),
            std::bit_cast<std::uint64_t>(z),          std::bit_cast<std::uint64_t>(m.pole),
            std::bit_cast<std::uint64_t>(m.meridian), std::bit_cast<std::uint64_t>(m.observer)};
}

// The update against its careful path, bit for bit, angles and margins: orient_by_conversions
// takes its first attempt, the fast evaluations alone, and starts again on the careful path
// only where that cannot decide a rounding, so the two agree on every draw. Random states and
// increments (the first attempt fails on a few in 10^3 of them, and so falls back), and states
// that it must leave to the careful path: a latitude whose sine lies below 2^-26 or is zero, a
// pure yaw (atan2 of a zero roll), and the vertical axis turned onto a pole.
TEST(OrientByConversions, GivesTheCarefulPathsBits) {
    std::mt19937_64 gen(20261225);
    const auto uniform = [&gen](double a, double b) {
        return a + (b - a) * (static_cast<double>(gen() >> 11) * 0x1p-53);
    };
    const auto check = [](double x, double y, double z, double pitch, double yaw, double roll) {
        double xc = x;
        double yc = y;
        double zc = z;
        conversion_margins mc = {0.0, 0.0, 0.0};
        orient_by_conversions_careful(xc, yc, zc, pitch, yaw, roll, mc);
        double xu = x;
        double yu = y;
        double zu = z;
        conversion_margins mu = {0.0, 0.0, 0.0};
        orient_by_conversions(xu, yu, zu, pitch, yaw, roll, mu);
        EXPECT_TRUE(bits_of(xu, yu, zu, mu) == bits_of(xc, yc, zc, mc))
            << x << " " << y << " " << z << " / " << pitch << " " << yaw << " " << roll;
    };
    for (int i = 0; i < 100000; ++i) {
        const double x = uniform(0.0, full_turn);
        const double y = uniform(0.0, full_turn);
        const double z = uniform(0.0, full_turn);
        check(x, y, z, uniform(-0.6, 0.6), uniform(-0.6, 0.6), uniform(-0.6, 0.6));
    }
    // Each of these leaves at least one function to the careful path.
    const double quarter = 90 * deg2rad;
    check(0.0, 1.0, 2.0, 0.1, 0.2, 0.3);         // sin(lat) = 0
    check(1e-9, 1.0, 2.0, 0.1, 0.2, 0.3);        // sin(lat) below 2^-26
    check(0.5, 1.0, 2.0, 0.0, 0.2, 0.0);         // a yaw alone: atan2(0, h), az = z
    check(quarter, 0.0, 0.0, quarter, 0.0, 0.0); // the vertical axis turned onto a pole
    check(0.0, 0.0, 0.0, 0.0, quarter, 0.0);     // a quarter turn of yaw at the equator
}

} // namespace
