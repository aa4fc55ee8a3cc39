// gimbalt's update against an independent model of its geometry, built from unit quaternions:
// the body's axes (side, reference, vertical) are carried onto the world's by the orientation
// x, y, z, composed of elementary turns, and the increment is a rotation vector fixed in the body
// (pitch along the side axis, a quarter turn east of the reference axis; -yaw along the
// reference axis; roll along the vertical axis), by whose length the body turns clockwise as seen
// from its tip. World axes: x towards latitude 0, longitude 0; y towards longitude 90 degrees; z
// towards latitude 90 degrees.
#include "gimbalt.h"
#include "support/turn_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

namespace {

using namespace gimbalt;

// The model of tests/support/turn_model.h in double: its rounding near gimbalt's own.
using vec = turn_model::vec<double>;
using quat = turn_model::quat<double>;
using axes = turn_model::axes<double>;
using turn_model::angles_of;
using turn_model::axes_of;
using turn_model::direction;
using turn_model::frame_gap;
using turn_model::increment_about;
using turn_model::orientation_of;
using turn_model::turned;

const double pi = 3.141592653589793;
const double quarter = 1.5707963267948966;

bool in_turn(double v) {
    return v >= 0 && v < full_turn;
}

// Runs the update from x, y, z by the increment and checks its result against the model, which
// starts from mx, my, mz (the same angles, or the same within a turn): the frame within 1e-9
// radians, and the angles in their ranges.
void expect_turn_from(double x, double y, double z, double mx, double my, double mz, double pitch,
                      double yaw, double roll, const std::string& what) {
    double x1 = x;
    double y1 = y;
    double z1 = z;
    orient_ship(x1, y1, z1, pitch, yaw, roll);
    const quat expected = turned(orientation_of(mx, my, mz), pitch, yaw, roll);
    EXPECT_LT(frame_gap(orientation_of(x1, y1, z1), expected), 1e-9)
        << what << ": from " << x << " " << y << " " << z << " by " << pitch << " " << yaw << " "
        << roll << " gives " << x1 << " " << y1 << " " << z1;
    if (pitch != 0 || yaw != 0) {
        EXPECT_TRUE((x1 >= 0 && x1 <= quarter) || (x1 >= 3 * quarter && x1 < full_turn))
            << what << ": x " << x1;
        EXPECT_TRUE(in_turn(y1)) << what << ": y " << y1;
        EXPECT_TRUE(in_turn(z1)) << what << ": z " << z1;
    }
}

void expect_turn(double x, double y, double z, double pitch, double yaw, double roll,
                 const std::string& what) {
    expect_turn_from(x, y, z, x, y, z, pitch, yaw, roll, what);
}

// The configurations where a conversion of the update meets a pole or a meridian, each at
// distance d (radians) from it; d = 0 is the configuration itself, as far as doubles reach.
// Several random draws a distance.
void sweep(const char* name, void (*draw)(std::mt19937_64& gen, double d)) {
    std::mt19937_64 gen(std::hash<std::string>{}(name));
    for (int k = 0; k <= 16; ++k) {
        const double d = k == 16 ? 0.0 : std::pow(10.0, -k);
        for (int i = 0; i < 40; ++i) {
            draw(gen, d);
        }
    }
}

double uniform(std::mt19937_64& gen, double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(gen);
}

double either(std::mt19937_64& gen, double a, double b) {
    return uniform(gen, 0, 1) < 0.5 ? a : b;
}

std::string at(double d) {
    return "at " + std::to_string(d);
}

TEST(GimbaltModel, VerticalAxisAtAWorldPole) {
    sweep("vertical axis at a pole", [](std::mt19937_64& gen, double d) {
        const double x = either(gen, 1, -1) * (quarter - d);
        expect_turn(x, uniform(gen, 0, full_turn), uniform(gen, 0, full_turn),
                    uniform(gen, -0.7, 0.7), uniform(gen, -0.7, 0.7), uniform(gen, -0.7, 0.7),
                    at(d));
    });
}

TEST(GimbaltModel, IncrementVectorAtAWorldPole) {
    sweep("increment vector at a pole", [](std::mt19937_64& gen, double d) {
        const double x = uniform(gen, -1.3, 1.3);
        const double y = uniform(gen, 0, full_turn);
        const double z = uniform(gen, 0, full_turn);
        const double t = uniform(gen, 0, full_turn);
        const vec k = {std::sin(d) * std::cos(t), std::sin(d) * std::sin(t),
                       either(gen, 1, -1) * std::cos(d)};
        const auto inc = increment_about(orientation_of(x, y, z), k, uniform(gen, -2, 2));
        expect_turn(x, y, z, inc.pitch, inc.yaw, inc.roll, at(d));
    });
}

TEST(GimbaltModel, IncrementAlongTheVerticalAxis) {
    sweep("increment along the vertical axis", [](std::mt19937_64& gen, double d) {
        const double roll = either(gen, 1, -1) * uniform(gen, 0.05, 1.5);
        const double t = uniform(gen, 0, full_turn);
        if (d == 0) {
            return; // a pure roll, tested below
        }
        expect_turn(uniform(gen, -1.3, 1.3), uniform(gen, 0, full_turn), uniform(gen, 0, full_turn),
                    roll * d * std::cos(t), roll * d * std::sin(t), roll, at(d));
    });
}

// A start whose turn about the world axis k by t lands on `target`.
void expect_landing(quat target, vec k, double t, const std::string& what) {
    const quat start = about(k, -t) * target;
    if (std::fabs(axes_of(start).up.z) > 0.95) {
        return; // the start itself near a pole: covered above
    }
    double x = 0;
    double y = 0;
    double z = 0;
    angles_of(start, x, y, z);
    const auto inc = increment_about(orientation_of(x, y, z), k, t);
    expect_turn(x, y, z, inc.pitch, inc.yaw, inc.roll, what);
}

vec random_axis(std::mt19937_64& gen) {
    return direction(std::asin(uniform(gen, -1, 1)), uniform(gen, 0, full_turn));
}

TEST(GimbaltModel, TurnedVerticalAxisAtAWorldPole) {
    sweep("turned vertical axis at a pole", [](std::mt19937_64& gen, double d) {
        const quat target = orientation_of(either(gen, 1, -1) * (quarter - d),
                                           uniform(gen, 0, full_turn), uniform(gen, 0, full_turn));
        expect_landing(target, random_axis(gen), uniform(gen, -2, 2), at(d));
    });
}

TEST(GimbaltModel, AnglesNearAWorldPoleWithinTheirBound) {
    // Landings at distances d from a pole, from the conversions' comfortable margin (0.045
    // radians) through the band where they are checked (0.014 to 0.045) to the turn on vectors
    // (below 0.014) and 1e-6: each angle within 2e-10 + 4e-16 (1 + L) / d radians of the exact
    // turn, in long double, L (at most 2 here) counted as at most 1.
    using real = long double;
    using quat_ld = turn_model::quat<real>;
    const double distances[] = {0.1,  0.05, 0.045, 0.04, 0.03, 0.02, 0.0142,
                                0.01, 1e-3, 1e-4,  1e-5, 3e-6, 1e-6};
    std::mt19937_64 gen(1066);
    for (const double d : distances) {
        for (int i = 0; i < 300; ++i) {
            const real lat = either(gen, 1, -1) * (turn_model::pi<real> / 2 - d);
            const quat_ld target = turn_model::orientation_of<real>(lat, uniform(gen, 0, full_turn),
                                                                    uniform(gen, 0, full_turn));
            const vec k = random_axis(gen);
            const turn_model::vec<real> k_ld = {k.x, k.y, k.z};
            const real t = uniform(gen, -2, 2);
            real x = 0;
            real y = 0;
            real z = 0;
            turn_model::angles_of(turn_model::about(k_ld, -t) * target, x, y, z);
            const double start[3] = {static_cast<double>(x), static_cast<double>(y),
                                     static_cast<double>(z)};
            const auto inc = turn_model::increment_about(
                turn_model::orientation_of<real>(start[0], start[1], start[2]), k_ld, t);
            const double pitch = static_cast<double>(inc.pitch);
            const double yaw = static_cast<double>(inc.yaw);
            const double roll = static_cast<double>(inc.roll);
            const quat_ld exact = turn_model::turned<real>(
                turn_model::orientation_of<real>(start[0], start[1], start[2]), pitch, yaw, roll);
            const auto a = turn_model::axes_of(exact);
            const real distance = std::atan2(std::hypot(a.up.x, a.up.y), std::fabs(a.up.z));
            const real bound = 2e-10L + 8e-16L / distance;
            real expected[3] = {0, 0, 0};
            turn_model::angles_of(exact, expected[0], expected[1], expected[2]);
            double got[3] = {start[0], start[1], start[2]};
            orient_ship(got[0], got[1], got[2], pitch, yaw, roll);
            for (int j = 0; j < 3; ++j) {
                const real error =
                    std::fabs(std::remainder(got[j] - expected[j], 2 * turn_model::pi<real>));
                EXPECT_LE(error, bound) << "d " << d << ", draw " << i << ", angle " << j
                                        << ": from " << start[0] << " " << start[1] << " "
                                        << start[2] << " by " << pitch << " " << yaw << " " << roll;
            }
        }
    }
}

TEST(GimbaltModel, IncrementVectorOnTheMeridianOfTheVerticalAxis) {
    sweep("increment vector on the meridian", [](std::mt19937_64& gen, double d) {
        const double x = uniform(gen, -1.3, 1.3);
        const double y = uniform(gen, 0, full_turn);
        const double z = uniform(gen, 0, full_turn);
        const double lon = y + either(gen, 0, pi) + either(gen, d, -d);
        const auto inc = increment_about(
            orientation_of(x, y, z), direction(uniform(gen, -1.3, 1.3), lon), uniform(gen, -2, 2));
        expect_turn(x, y, z, inc.pitch, inc.yaw, inc.roll, at(d));
    });
}

TEST(GimbaltModel, TurnedVerticalAxisOnTheMeridianOfTheIncrementVector) {
    sweep("turned vertical axis on the meridian", [](std::mt19937_64& gen, double d) {
        const double lon = uniform(gen, 0, full_turn);
        const vec k = direction(uniform(gen, -1.3, 1.3), lon);
        const quat target =
            orientation_of(uniform(gen, -1.3, 1.3), lon + either(gen, 0, pi) + either(gen, d, -d),
                           uniform(gen, 0, full_turn));
        expect_landing(target, k, uniform(gen, -2, 2), at(d));
    });
}

TEST(GimbaltModel, AnyStartAndIncrement) {
    // Starting latitudes beyond a quarter turn, many turns of longitude and azimuth, turns of
    // up to about a whole turn, pitch and yaw from tiny to large beside the roll.
    std::mt19937_64 gen(2026);
    for (int i = 0; i < 20000; ++i) {
        const double small = std::pow(10.0, -(i % 13));
        expect_turn(uniform(gen, -7, 7), uniform(gen, -40, 40), uniform(gen, -40, 40),
                    small * uniform(gen, -2, 2), small * uniform(gen, -2, 2),
                    i % 7 == 0 ? 0.0 : uniform(gen, -3, 3), std::to_string(i));
    }
}

TEST(GimbaltModel, AnglesOfManyTurnsInRadians) {
    // orient_ship itself, not the driver, which takes typed degrees modulo 360 first: a
    // longitude or azimuth of many turns enters the turn as the same angle within a turn. The
    // model starts from that angle, the remainder modulo 2 pi worked out with mpmath at 400
    // digits, so that it does not rest on the C library's sine of a huge argument.
    struct far_start {
        double x, y, z, my, mz;
    };
    constexpr double r_1e20 = 5.5818331494642411;   // 1e20 mod 2 pi
    constexpr double r_m1e20 = 0.70135215771534538; // -1e20 mod 2 pi
    constexpr double r_3e15 = 0.045909044030751317; // 3e15 mod 2 pi
    constexpr double r_1e300 = 4.0993128230273539;  // 1e300 mod 2 pi
    constexpr double r_m1e300 = 2.1838724841522326; // -1e300 mod 2 pi
    constexpr double r_16 = 6.2831853071795826;     // 16 full_turn mod 2 pi
    constexpr double r_m16 = 5.2831853071795904;    // (-16 full_turn - 1) mod 2 pi
    const far_start starts[] = {
        {0.3, 1e20, 0.5, r_1e20, 0.5},         {0.3, 0.5, 1e20, 0.5, r_1e20},
        {-0.7, -1e20, 3e15, r_m1e20, r_3e15},  {1.2, 1e300, -1e300, r_1e300, r_m1e300},
        {0.4, 16 * full_turn, 2.0, r_16, 2.0}, {-1.0, 2.0, -16 * full_turn - 1.0, 2.0, r_m16},
    };
    for (const auto& s : starts) {
        expect_turn_from(s.x, s.y, s.z, s.x, s.my, s.mz, 0.1, 0.2, 0.3, "far start");
        expect_turn_from(s.x, s.y, s.z, s.x, s.my, s.mz, -0.5, 0.4, 0.0, "far start");
    }
}

TEST(GimbaltModel, PureRollTurnsAboutTheVerticalAxis) {
    for (const double x : {0.0, 0.5, quarter, -quarter, 2.0}) {
        expect_turn(x, 1.0, 2.0, 0.0, 0.0, 0.7, "roll");
        expect_turn(x, 1.0, 2.0, 0.0, -0.0, -40.0, "roll");
    }
}

TEST(GimbaltModel, AtAPoleTheLongitudeStays) {
    // The turned vertical axis on a pole: y keeps its value (wrapped), z carries the frame. The
    // increment is worked out in long double, so that its exact turn lands within its own
    // rounding (a few 1e-16 radians) of the pole.
    std::mt19937_64 gen(90);
    for (int i = 0; i < 2000; ++i) {
        const double y = uniform(gen, -20, 20);
        double y_wrapped = y;
        wrap_turn(y_wrapped);
        const double lat = uniform(gen, -1.3, 1.3);
        const double pole = either(gen, quarter, -quarter);
        // From latitude lat on the meridian y, straight along it to the pole: a turn about the
        // world axis a quarter turn west of the meridian.
        using real = long double;
        constexpr real quarter_turn = turn_model::pi<real> / 2;
        const real west = static_cast<real>(y) - quarter_turn;
        const turn_model::vec<real> k = {std::cos(west), std::sin(west), 0};
        const real t = (pole > 0 ? quarter_turn : -quarter_turn) - lat;
        const double z = uniform(gen, 0, full_turn);
        const auto w = increment_about(orientation_of<real>(lat, y, z), k, t);
        const auto pitch = static_cast<double>(w.pitch);
        const auto yaw = static_cast<double>(w.yaw);
        const auto roll = static_cast<double>(w.roll);
        double x1 = lat;
        double y1 = y;
        double z1 = z;
        orient_ship(x1, y1, z1, pitch, yaw, roll);
        EXPECT_EQ(y1, y_wrapped) << i;
        EXPECT_NEAR(std::sin(x1), pole > 0 ? 1 : -1, 1e-15) << i;
        expect_turn(lat, y, z, pitch, yaw, roll, std::to_string(i));
    }
}

TEST(GimbaltModel, PureTurnsFromTheZeroOrientation) {
    // A pure yaw w gives y = w, a pure pitch p gives x = p, the other angles staying 0.
    const auto gap = [](double a, double b) {
        const double t = std::remainder(a - b, full_turn);
        return std::fabs(t);
    };
    for (const double a : {-60.0, -12.5, 3.0, 45.0, 80.0}) {
        double x = 0;
        double y = 0;
        double z = 0;
        orient_ship(x, y, z, 0.0, a * deg2rad, 0.0);
        EXPECT_LT(gap(y, a * deg2rad), 1e-11) << a;
        EXPECT_LT(gap(x, 0), 1e-11) << a;
        EXPECT_LT(gap(z, 0), 1e-11) << a;
        x = y = z = 0;
        orient_ship(x, y, z, a * deg2rad, 0.0, 0.0);
        EXPECT_LT(gap(x, a * deg2rad), 1e-11) << a;
        EXPECT_LT(gap(y, 0), 1e-11) << a;
        EXPECT_LT(gap(z, 0), 1e-11) << a;
    }
}

TEST(GimbaltModel, ConversionAndItsInverseReturnTheDirection) {
    std::mt19937_64 gen(99);
    for (int i = 0; i < 20000; ++i) {
        const double alt0 = uniform(gen, -1.3, 1.3);
        const double az0 = uniform(gen, 0, full_turn);
        const double lat0 = uniform(gen, -1.3, 1.3);
        double dec = 0;
        double ha = 0;
        alt_az_to_eq(alt0, az0, dec, ha, lat0);
        if (std::fabs(dec) > 1.4) {
            continue; // the direction near a pole of the equatorial frame
        }
        double alt1 = 0;
        double az1 = 0;
        alt_az_to_eq(dec, ha, alt1, az1, lat0);
        EXPECT_NEAR(alt1, alt0, 1e-7) << i;
        EXPECT_NEAR(std::remainder(az1 - az0, full_turn), 0, 2e-7) << i;
        // The direction turned from the observer's horizon frame into the equatorial one: the
        // observer's vertical at latitude lat0 on the meridian of hour angle 0.
        const quat observer = orientation_of<double>(lat0, 0, 0);
        const axes a = axes_of(observer);
        const vec north = a.ref;
        const vec east = a.side;
        const vec dir =
            std::cos(alt0) * (std::cos(az0) * north + std::sin(az0) * east) + std::sin(alt0) * a.up;
        EXPECT_NEAR(dec, std::asin(dir.z), 1e-9) << i;
        EXPECT_NEAR(std::remainder(ha + std::atan2(dir.y, dir.x), full_turn), 0, 2e-7) << i;
    }
}

} // namespace
