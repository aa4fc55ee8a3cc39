// gimbalt at the extremes of the double range and near the poles, through the dialogue and the
// driver's cycle, against the model of tests/support/turn_model.h in long double: increments
// whose squares underflow or overflow, angles of many turns, large increments, the switch
// between the conversions and the turn on vectors, and scripts that keep visiting a pole.
#include "gimbalt.h"
#include "support/gimbalt_dialogue.h"
#include "support/turn_model.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The model in long double.
using real = long double;
using quat = turn_model::quat<real>;
using vec = turn_model::vec<real>;
using axes = turn_model::axes<real>;
using printed_angles = turn_model::printed_angles<real>;
constexpr real pi = turn_model::pi<real>;

// The documented accuracy, 1e-9 radians, in degrees: a printed digit may round either way where
// the exact value lies this near the halfway point between two printed numbers.
constexpr real slack_degrees = 1e-9L * 180 / pi;

struct typed_values {
    double x, y, z, pitch, yaw, roll;
};

typed_values parse_typed(const std::string& typed) {
    std::istringstream s(typed);
    std::string v[6];
    s >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5];
    const auto d = [](const std::string& t) { return std::strtod(t.c_str(), nullptr); };
    return {d(v[0]), d(v[1]), d(v[2]), d(v[3]), d(v[4]), d(v[5])};
}

// The three numbers of the one result line of `out`, as written.
bool result_texts(const std::string& out, std::string (&text)[3]) {
    const char* labels[3] = {" xrot = ", ", yrot = ", ", zrot = "};
    std::size_t at = out.find(labels[0]);
    for (int i = 0; i < 3; ++i) {
        if (at == std::string::npos) {
            return false;
        }
        at += std::string(labels[i]).size();
        const std::size_t end = out.find_first_of(",\n", at);
        if (end == std::string::npos) {
            return false;
        }
        text[i] = out.substr(at, end - at);
        at = out.find(labels[(i + 1) % 3], end);
    }
    return true;
}

// The typed six values and an all-zero increment through the dialogue: one result line, printed
// as the model turns, up to the documented accuracy where a value lies near a rounding tie. Where
// the turned vertical axis stands on a pole only the frame is defined: it must lie within the
// printed digits' resolution of the model's.
void expect_as_model(const std::string& typed, const std::string& what) {
    const auto t = run(typed + "\n0 0 0\n");
    ASSERT_EQ(t.status, 0) << what << ": " << typed << "\n" << t.err;
    EXPECT_EQ(t.err, "") << what;
    std::string text[3];
    ASSERT_TRUE(result_texts(t.out, text)) << what << ": " << t.out;
    const typed_values v = parse_typed(typed);
    const quat turned = turn_model::turned_typed(turn_model::orientation_typed<real>(v.x, v.y, v.z),
                                                 v.pitch, v.yaw, v.roll);
    const axes a = turn_model::axes_of(turned);
    if (std::hypot(a.up.x, a.up.y) < 1e-12L) {
        const quat printed = turn_model::orientation_typed<real>(
            std::stod(text[0]), std::stod(text[1]), std::stod(text[2]));
        EXPECT_LT(turn_model::frame_gap(printed, turned), 3e-8L)
            << what << ": " << typed << " printed " << text[0] << " " << text[1] << " " << text[2];
        return;
    }
    const printed_angles e = turn_model::angles_in_degrees(turned);
    const real expected[3] = {e.x, e.y, e.z};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(turn_model::prints_as(text[i], expected[i], slack_degrees))
            << what << ": " << typed << " angle " << i << " printed " << text[i] << ", the turn "
            << static_cast<double>(expected[i]);
    }
}

TEST(Extremes, EveryFiniteIncrementTurnsAsTyped) {
    struct typed_case {
        const char* typed;
        const char* what;
    };
    const typed_case cases[] = {
        // Squares that underflow: the turn gives the start back, up to rounding.
        {"10 20 0 0 1e-170 0", "yaw whose square underflows"},
        {"45 45 45 1e-200 1e-200 1e-200", "every component's square underflows"},
        {"90 0 0 1e-161 0 0", "at the pole, a pitch whose square underflows"},
        {"10 20 30 8.9e-161 0 1e-300", "pitch and roll both below the squares' range"},
        {"10 20 30 4.9e-324 0 0", "the least denormal pitch"},
        {"-30 200 100 0 1e-310 1", "a denormal yaw beside a roll"},
        {"10 20 30 1e-155 -1e-155 1e-155", "squares in the denormals"},
        {"33 44 55 1e-300 2e-300 0", "pitch and yaw of 1e-300"},
        // Squares that overflow: a single-axis increment turns by its exact angle.
        {"0 0 0 1e160 0 0", "pitch whose square overflows"},
        {"10 20 30 0 1e200 0", "yaw whose square overflows"},
        {"-60 10 10 0 0.5 1e250", "a roll of 1e250 beside a small yaw"},
        {"0 0 0 1e300 0 0", "pitch of 1e300"},
        {"0 0 0 0 1e300 0", "yaw of 1e300"},
        {"10 20 30 -1.7976931348623157e308 0 0", "the largest pitch"},
        {"10 20 30 0 1.7976931348623157e308 0", "the largest yaw"},
        {"10 20 30 1 0 1e300", "a roll of 1e300 beside a pitch of 1"},
        // Large single-axis increments: the angle modulo 360, exactly.
        {"0 0 0 1e10 0 0", "pitch of 1e10"},
        {"0 0 0 0 1e12 0", "yaw of 1e12"},
        {"0 0 0 1e17 0 0", "pitch of 1e17"},
        {"0 0 0 1e150 0 0", "pitch of 1e150"},
        {"20 30 40 0 -123456789.123 0", "yaw of about 1.2e8"},
        {"20 30 40 5760 0 0", "pitch of 16 turns"},
        {"20 30 40 5759.999 0 0", "pitch just within 16 turns"},
        // Start angles far outside a turn: the angle modulo 360 in degrees.
        {"0 1e300 0 1 0 0", "longitude of 1e300"},
        {"0 0 1e20 1 2 3", "azimuth of 1e20"},
        {"-300 1e15 7e12 1 1 1", "every start angle many turns"},
        {"100 -1e10 3 2 -3 4", "longitude of -1e10"},
        {"1e300 -1e300 1.7976931348623157e308 5 6 7", "start angles at the double range's edge"},
        {"5760 -5760 5759.999 1 2 3", "start angles at the edge of the stepwise range"},
        {"7200.5 -3600.25 10800.125 1 2 3", "start angles of 20, 10 and 30 turns"},
        // Near a pole, where the angles themselves are ill-conditioned.
        {"-80.000034745502401803 -77.248899619059742041 90.003293465509720902 0 10 0",
         "turned vertical axis 1e-5 from the south pole"},
        {"60 270 359.5 30 0 1", "turned vertical axis 1e-4 from the north pole"},
        {"-80.0000347455024 -77.24889961905974 89.99958750278908 0 10 0",
         "turned vertical axis 1.4e-6 from the south pole"},
        {"-80.0000347455024 -77.24889961905974 89.9995875027891 0 10 0",
         "the same, the azimuth one unit in the last place higher"},
        // Just outside the conversions' least margin at a pole.
        {"-89.171333939176932 -286.48135657141898 -15.789794915834621 -0.049490332705215252 "
         "0.11049692888772271 -0.032384819898634412",
         "turned vertical axis 0.0143 from the south pole"},
        {"44.431329650526365 -61.358684992266099 168.2752708400198 -390.49218667409593 "
         "-23.565490427166434 114.8464498795143",
         "turned vertical axis 0.0147 from the north pole"},
    };
    for (const auto& c : cases) {
        expect_as_model(c.typed, c.what);
    }
}

// The angle a typed in degrees as the driver's cycle hands it to the update: a deg2rad, after a
// remainder modulo 360 beyond 16 turns.
real received(double a) {
    return std::fabs(a) < 16 * 360.0 ? a * gimbalt::deg2rad
                                     : std::fmod(a, 360.0) * gimbalt::deg2rad;
}

TEST(Extremes, AnglesNearAPoleWithinTheirBound) {
    // With the turned vertical axis at least 1e-6 radians from a pole, each angle of the cycle
    // lies within 2e-10 + 4e-16 (1 + L) / d radians of the exact turn of the values that the
    // update receives (the start and, within 16 turns, the increment as their radians rounded
    // to doubles; a longer increment by its length modulo 360 degrees), L the increment's length
    // and d the turned axis's distance from the pole (radians). Within 16 turns the length's
    // rounding no longer enters: L counts as at most 1.
    const char* const cases[] = {
        // The vertical axis 1e-6 from a pole after a turn of 97 radians: the length's rounding
        // to a double, magnified by the pole, put yrot 1.5e-8 off.
        "-44.341180620425426 144.44117282122036 -124.75281408027806 -5260.5011145545704 "
        "509.44993653091598 -1697.2184852258686",
        // Just outside the conversions' least margin at the pole, 0.014 from it: their own
        // rounding, magnified 70 times, 6.4e-10 off.
        "-89.171333939176932 -286.48135657141898 -15.789794915834621 -0.049490332705215252 "
        "0.11049692888772271 -0.032384819898634412",
        "44.431329650526365 -61.358684992266099 168.2752708400198 -390.49218667409593 "
        "-23.565490427166434 114.8464498795143",
        // Increments of 1.2e8, 1e9 and 7.8e3 degrees landing 3e-6, 1.2e-6 and 5e-5 from a pole.
        "-54.467436174602511 93.751085767049418 24.187022461067837 18605059.467589427 "
        "116466049.53830728 -36484104.048239082",
        "-35.898105659613393 -46.82010089024223 2.3630644367146907 -599736319.88323581 "
        "-337351897.88582492 -708499190.10777307",
        "39.166927142018245 168.09142408598379 -158.04639853596376 -59.563249747646459 "
        "-3527.2128961001126 -6931.7109336270332",
    };
    for (const char* typed : cases) {
        const typed_values v = parse_typed(typed);
        const quat start =
            turn_model::orientation_of<real>(received(v.x), received(v.y), received(v.z));
        const real m =
            std::max({std::fabs(real(v.pitch)), std::fabs(real(v.yaw)), std::fabs(real(v.roll))});
        const real typed_length =
            m * turn_model::norm(vec{real(v.pitch) / m, real(v.yaw) / m, real(v.roll) / m});
        const quat turned =
            typed_length < 16 * 360
                ? turn_model::turned<real>(start, v.pitch * gimbalt::deg2rad,
                                           v.yaw * gimbalt::deg2rad, v.roll * gimbalt::deg2rad)
                : turn_model::turned_typed(start, v.pitch, v.yaw, v.roll);
        const axes a = turn_model::axes_of(turned);
        const real d = std::atan2(std::hypot(a.up.x, a.up.y), std::fabs(a.up.z));
        ASSERT_GE(d, 1e-6L) << typed;
        const real length = typed_length * (pi / 180);
        const real bound =
            2e-10L +
            4e-16L * (1 + (typed_length < 16 * 360 ? std::min(length, real(1)) : length)) / d;
        real expected[3] = {0, 0, 0};
        turn_model::angles_of(turned, expected[0], expected[1], expected[2]);
        double got[3] = {v.x, v.y, v.z};
        gimbalt::turn_in_degrees(got[0], got[1], got[2], v.pitch, v.yaw, v.roll);
        for (int i = 0; i < 3; ++i) {
            const real error = std::fabs(std::remainder(got[i] * (pi / 180) - expected[i], 2 * pi));
            EXPECT_LE(error, bound) << typed << ": angle " << i << ", " << got[i] << " degrees, d "
                                    << static_cast<double>(d);
        }
    }
}

TEST(Extremes, NonFiniteArgumentsGiveANaN) {
    // The number reader refuses them, but the driver's cycle is the library's entry: a NaN or an
    // infinity in any place ends the call with a result that is not finite.
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        for (int i = 0; i < 6; ++i) {
            for (const bool pure_roll : {false, true}) {
                double v[6] = {10, 20, 30, pure_roll ? 0.0 : 1.0, pure_roll ? 0.0 : 2.0, 3};
                v[i] = bad;
                gimbalt::turn_in_degrees(v[0], v[1], v[2], v[3], v[4], v[5]);
                EXPECT_FALSE(std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]))
                    << bad << " in place " << i << (pure_roll ? ", a pure roll" : "");
                if (std::isnan(bad)) {
                    EXPECT_TRUE(std::isnan(v[0]) || std::isnan(v[1]) || std::isnan(v[2]))
                        << "place " << i << (pure_roll ? ", a pure roll" : "");
                }
            }
        }
    }
}

TEST(Extremes, PureRollsAddInFull) {
    // Without pitch and yaw the roll adds to zrot unwrapped, rounded once; beyond the double
    // range the run ends, as only a pure roll can make it.
    struct roll_case {
        double z, roll;
    };
    const roll_case cases[] = {
        {1e20, 5},     {5, 1e20}, {-1e300, 3e299}, {1e308, -1e308}, {1.7976931348623157e308, -1},
        {1e307, 1e307}};
    for (const auto& c : cases) {
        char typed[128];
        std::snprintf(typed, sizeof typed, "10 20 %.17g 0 0 %.17g", c.z, c.roll);
        const auto t = run(std::string(typed) + "\n0 0 0\n");
        ASSERT_EQ(t.status, 0) << typed;
        std::string text[3];
        ASSERT_TRUE(result_texts(t.out, text)) << typed;
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.6f",
                      static_cast<double>(static_cast<real>(c.z) + c.roll));
        EXPECT_EQ(text[2], expected) << typed;
        EXPECT_EQ(text[0], "10.000000") << typed;
        EXPECT_EQ(text[1], "20.000000") << typed;
    }
}

// A double drawn over the whole range: a random sign, binade (denormals included) and
// significand, or zero.
double any_double(std::mt19937_64& gen) {
    const auto bits = gen();
    if ((bits & 63) == 0) {
        return 0.0;
    }
    const int e = std::uniform_int_distribution<int>(-1074, 1023)(gen);
    const double m = std::uniform_real_distribution<double>(1.0, 2.0)(gen);
    const double v = std::ldexp(m, e);
    return ((bits >> 6) & 1) != 0 ? -v : v;
}

// Whether the pure roll z + roll (degrees) leaves the double range: the sum rounds to an
// infinity.
bool roll_overflows(double z, double roll) {
    return std::isinf(z + roll);
}

TEST(Extremes, NoFiniteInputEndsTheRun) {
    // Starts and increments of every magnitude and of every mix of magnitudes, through the
    // driver's cycle: the result is finite, and within one turn but for a pure roll, unless a
    // pure roll's sum leaves the double range.
    std::mt19937_64 gen(16);
    const double ordinary[] = {0.0, 1.0, -45.0, 90.0, 1e-300, 1e300};
    for (int i = 0; i < 200000; ++i) {
        double v[6];
        for (double& a : v) {
            a = (gen() & 3) == 0 ? ordinary[gen() % 6] : any_double(gen);
        }
        if (v[3] == 0 && v[4] == 0 && v[5] == 0) {
            continue;
        }
        double x = v[0];
        double y = v[1];
        double z = v[2];
        gimbalt::turn_in_degrees(x, y, z, v[3], v[4], v[5]);
        // A pitch and yaw whose radians underflow to zero make a pure roll, as typed zeros do.
        const bool pure_roll = v[3] * gimbalt::deg2rad == 0 && v[4] * gimbalt::deg2rad == 0;
        const std::string what = std::to_string(i);
        if (pure_roll && roll_overflows(v[2], v[5])) {
            EXPECT_TRUE(std::isinf(z)) << what;
            continue;
        }
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
            << what << ": " << v[0] << " " << v[1] << " " << v[2] << " " << v[3] << " " << v[4]
            << " " << v[5];
        if (!pure_roll) {
            for (const double a : {x, y, z}) {
                ASSERT_TRUE(a >= 0 && a <= 360)
                    << what << ": " << a << " from " << v[0] << " " << v[1] << " " << v[2] << " "
                    << v[3] << " " << v[4] << " " << v[5];
            }
        }
    }
    // The same through the dialogue, typed to 17 digits: status 0 and one line each.
    for (int i = 0; i < 2000; ++i) {
        std::string typed;
        for (int k = 0; k < 6; ++k) {
            char number[40];
            std::snprintf(number, sizeof number, "%.17g ", any_double(gen));
            typed += number;
        }
        const auto t = run(typed + "\n0 0 0\n");
        EXPECT_EQ(t.status, 0) << typed;
        EXPECT_EQ(t.err, "") << typed;
    }
}

// The frame error (radians) of the driver's cycle from x, y, z (degrees) by the increment,
// against the model.
real cycle_error(double x, double y, double z, double pitch, double yaw, double roll) {
    double x1 = x;
    double y1 = y;
    double z1 = z;
    gimbalt::turn_in_degrees(x1, y1, z1, pitch, yaw, roll);
    const quat expected =
        turn_model::turned_typed(turn_model::orientation_typed<real>(x, y, z), pitch, yaw, roll);
    return turn_model::frame_gap(turn_model::orientation_typed<real>(x1, y1, z1), expected);
}

TEST(Extremes, LargeIncrementsTurnByTheirLengthModuloATurn) {
    // A general increment turns by its length modulo 360, the length formed to about 2^-100 of
    // itself. Random axes, lengths up to 1e9 degrees, where the long double model's own rounding
    // of the length (2^-64 of it) stays below 2e-12 radians: within 1e-9 radians.
    std::mt19937_64 gen(4);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int k = 1; k <= 9; ++k) {
        const double length = std::pow(10.0, k);
        for (int i = 0; i < 300; ++i) {
            double w[3] = {unit(gen), unit(gen), unit(gen)};
            const double n = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
            const double s = length / n;
            const real e = cycle_error(unit(gen) * 90, unit(gen) * 180, unit(gen) * 180, w[0] * s,
                                       w[1] * s, w[2] * s);
            EXPECT_LT(e, 1e-9L) << length << " " << i;
        }
    }
    // Beyond, up to the double range, increments whose length is known exactly: (2, 3, 6) q 2^k
    // is 7 q 2^k long, and so on, q an odd integer below 2^40, so that the model takes the
    // length modulo 360 exactly. The double-double length of such an increment is exact too:
    // the turn is the exact one up to rounding, however long the increment.
    struct triple {
        double a, b, c, length;
    };
    const triple triples[] = {{2, 3, 6, 7}, {1, 4, 8, 9}, {4, 4, 7, 9}, {6, 2, 9, 11}};
    for (int k = 0; k <= 960; k += 8) {
        for (int i = 0; i < 20; ++i) {
            const triple& t = triples[i % 4];
            const auto q = static_cast<double>((gen() >> 24) | 1);
            const double m = std::ldexp(q, k);
            const double sign[3] = {unit(gen) < 0 ? -1.0 : 1.0, unit(gen) < 0 ? -1.0 : 1.0,
                                    unit(gen) < 0 ? -1.0 : 1.0};
            const double pitch = sign[0] * t.a * m;
            const double yaw = sign[1] * t.b * m;
            const double roll = sign[2] * t.c * m;
            const double x = unit(gen) * 90;
            const double y = unit(gen) * 180;
            const double z = unit(gen) * 180;
            const real length = std::ldexp(static_cast<real>(t.length) * q, k);
            const real angle = std::fmod(length, real(360)) * (pi / 180);
            const real scale = t.length * static_cast<real>(m);
            const vec axis = {pitch / scale, -yaw / scale, roll / scale};
            const quat expected =
                turn_model::orientation_typed<real>(x, y, z) * turn_model::about(axis, -angle);
            double x1 = x;
            double y1 = y;
            double z1 = z;
            gimbalt::turn_in_degrees(x1, y1, z1, pitch, yaw, roll);
            ASSERT_TRUE(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(z1)) << k;
            const real e =
                turn_model::frame_gap(turn_model::orientation_typed<real>(x1, y1, z1), expected);
            EXPECT_LT(e, 1e-11L) << k << " " << i;
        }
    }
}

TEST(Extremes, NoPrintedJumpAcrossTheSwitch) {
    // Along one-unit-in-the-last-place steps of the start, across the place where the update
    // goes over from the conversions' result to the turn on vectors, every line prints as the
    // model turns (up to the documented accuracy at a rounding tie): no jump beyond the
    // geometry's own.
    struct sweep_case {
        typed_values v;
        int which; // the start angle stepped: 0, 1 or 2
        const char* what;
    };
    const sweep_case cases[] = {
        {{-80.0000347455024, -77.24889961905974, 89.99958750278908, 0, 10, 0},
         2,
         "turned vertical axis 1.4e-6 from the south pole"},
        {{60, 270, 359.5, 30, 0, 1}, 2, "turned vertical axis 1e-4 from the north pole"},
        {{-80.000034745502401803, -77.248899619059742041, 90.003293465509720902, 0, 10, 0},
         0,
         "turned vertical axis 1e-5 from the south pole, the start's latitude stepped"},
    };
    for (const auto& c : cases) {
        double start[3] = {c.v.x, c.v.y, c.v.z};
        double& stepped = start[c.which];
        for (int k = 0; k < 300; ++k) {
            stepped = std::nextafter(stepped, -HUGE_VAL);
        }
        for (int k = -300; k <= 300; ++k, stepped = std::nextafter(stepped, HUGE_VAL)) {
            double x = start[0];
            double y = start[1];
            double z = start[2];
            gimbalt::turn_in_degrees(x, y, z, c.v.pitch, c.v.yaw, c.v.roll);
            const printed_angles e = turn_model::turn_typed<real>(start[0], start[1], start[2],
                                                                  c.v.pitch, c.v.yaw, c.v.roll);
            const double got[3] = {x, y, z};
            const real expected[3] = {e.x, e.y, e.z};
            for (int i = 0; i < 3; ++i) {
                char text[64];
                std::snprintf(text, sizeof text, "%.6f", got[i]);
                ASSERT_TRUE(turn_model::prints_as(text, expected[i], slack_degrees))
                    << c.what << ", step " << k << ", angle " << i << ": " << text << ", the turn "
                    << static_cast<double>(expected[i]);
            }
        }
    }
}

TEST(Extremes, SwitchBetweenTheMethodsIsContinuous) {
    // Bisect the start's latitude to the last unit where the margins put the update on the
    // other method, and step across it, 50 units each side: each result is the model's to the
    // conversions' rounding, so that consecutive ones differ by no more than that.
    const double pitch = 1.0;
    const double yaw = 0.3;
    const double roll = 0.2;
    const auto below = [&](double x_degrees) {
        double x = x_degrees * gimbalt::deg2rad;
        double y = 0.5;
        double z = 0.25;
        gimbalt::conversion_margins m{};
        gimbalt::orient_by_conversions(x, y, z, pitch * gimbalt::deg2rad, yaw * gimbalt::deg2rad,
                                       roll * gimbalt::deg2rad, m);
        return gimbalt::below(m, gimbalt::least_margins);
    };
    double lo = 80.0; // above the margins
    double hi = 89.9; // the turned axis near the pole: below
    ASSERT_FALSE(below(lo));
    ASSERT_TRUE(below(hi));
    while (std::nextafter(lo, hi) != hi) {
        const double mid = lo + (hi - lo) / 2;
        (below(mid) ? hi : lo) = mid;
    }
    double x_start = hi;
    for (int k = 0; k < 50; ++k) {
        x_start = std::nextafter(x_start, 0.0);
    }
    real previous[3] = {0, 0, 0};
    int on_vectors = 0;
    for (int k = 0; k < 100; ++k, x_start = std::nextafter(x_start, 90.0)) {
        double x = x_start;
        double y = 0.5 * gimbalt::rad2deg;
        double z = 0.25 * gimbalt::rad2deg;
        on_vectors += below(x) ? 1 : 0;
        const printed_angles e = turn_model::turn_typed<real>(x, y, z, pitch, yaw, roll);
        gimbalt::turn_in_degrees(x, y, z, pitch, yaw, roll);
        const real now[3] = {x, y, z};
        const real expected[3] = {e.x, e.y, e.z};
        for (int i = 0; i < 3; ++i) {
            // 1e-9 degrees: the conversions' rounding here, three orders below a printed unit.
            EXPECT_LT(std::fabs(now[i] - expected[i]), 1e-9L) << k << " " << i;
            if (k > 0) {
                EXPECT_LT(std::fabs(now[i] - previous[i]), 2e-9L) << k << " " << i;
            }
        }
        std::copy(now, now + 3, previous);
    }
    EXPECT_EQ(on_vectors, 50);
}

TEST(Extremes, BelowThePoleMarginTheTurnOnVectorsDecides) {
    // Starts and increments (radians) whose first conversion meets its pole at 1 - |sin_dec|
    // between 5e-5 and 9e-5, below the pole margin, where the conversions alone stray more than
    // 1e-11 radians from the turn (the worst of 350,000 draws there). Below a margin the
    // update keeps their result only where it lies within 1e-12 radians of the turn on vectors.
    struct near_pole_case {
        double x, y, z, pitch, yaw, roll;
    };
    const near_pole_case cases[] = {
        {1.3883528291140566, 2.4938017067915119, 0.91719895696534148, -0.17208921675620381,
         -0.13184839406973592, 1.2551420635631401},
        {1.3790432793957359, 4.1175534520592763, 3.0443276355973898, 0.0073263759484776441,
         -0.07522591462240806, -0.41563641042311306},
        {-1.0865485746438321, 5.6836378483766108, 1.7564036292749827, 0.23244249898624797,
         -0.043634697870290902, 0.46443102540293268},
        {1.2156267731035366, 5.5472682924936043, 0.23635383235211099, -0.13196303518674399,
         -0.54776123190623438, 1.4717531218200184},
    };
    const auto error = [](const near_pole_case& c, double x, double y, double z) {
        const quat exact = turn_model::turned<real>(turn_model::orientation_of<real>(c.x, c.y, c.z),
                                                    c.pitch, c.yaw, c.roll);
        return turn_model::frame_gap(turn_model::orientation_of<real>(x, y, z), exact);
    };
    for (const auto& c : cases) {
        double x = c.x;
        double y = c.y;
        double z = c.z;
        gimbalt::conversion_margins m{};
        gimbalt::orient_by_conversions(x, y, z, c.pitch, c.yaw, c.roll, m);
        // The case as described: only the pole margin low, and the conversions' error large.
        ASSERT_TRUE(m.pole > 5e-5 && m.pole < 9e-5 && m.meridian > 1e-6 && m.observer > 1e-2)
            << c.x << ": " << m.pole << " " << m.meridian << " " << m.observer;
        ASSERT_GT(error(c, x, y, z), 1e-11L) << c.x;
        x = c.x;
        y = c.y;
        z = c.z;
        gimbalt::orient_ship(x, y, z, c.pitch, c.yaw, c.roll);
        EXPECT_LT(error(c, x, y, z), 1e-12L) << c.x;
    }
}

TEST(Extremes, VisitingThePoleDoesNotDrift) {
    // 2000 pairs of increments from 80 30 0: a pitch that takes the vertical axis 0.9e-10
    // radians past the north pole, and the same pitch back. The exact frame returns to the start
    // after every pair.
    const double past = 10 + 0.9e-10 * (180 / 3.14159265358979323846);
    char pitch[40];
    std::snprintf(pitch, sizeof pitch, "%.17g", past);
    std::string script = std::string("80 30 0 ") + pitch + " 0 0\n-" + pitch + " 0 0\n";
    for (int i = 1; i < 2000; ++i) {
        script += std::string(pitch) + " 0 0\n-" + pitch + " 0 0\n";
    }
    const auto t = run(script + "0 0 0\n");
    ASSERT_EQ(t.status, 0);
    const std::string last = " xrot = 80.000000, yrot = 30.000000, zrot = 0.000000\n" + next_prompt;
    ASSERT_GE(t.out.size(), last.size());
    EXPECT_EQ(t.out.substr(t.out.size() - last.size()), last);
}

TEST(Extremes, LongTrajectoryThroughThePolesKeepsItsFrame) {
    // 100,000 cycles of random increments, every tenth one taking the vertical axis to within
    // 1e-16 ... 1e-4 radians of a pole, or onto it: the frame stays within 1e-10 radians of the
    // model's, which composes every typed increment in long double.
    std::mt19937_64 gen(100000);
    std::uniform_real_distribution<double> unit(-1, 1);
    double x = 10;
    double y = 20;
    double z = 30;
    quat model = turn_model::orientation_typed<real>(x, y, z);
    real worst = 0;
    for (int i = 0; i < 100000; ++i) {
        double inc[3] = {unit(gen) * 30, unit(gen) * 30, unit(gen) * 30};
        if (i % 10 == 0) {
            // Along the meridian of the vertical axis to distance d from a pole.
            const axes a = turn_model::axes_of(model);
            const real lat = std::atan2(a.up.z, std::hypot(a.up.x, a.up.y));
            const real lon = std::atan2(a.up.y, a.up.x);
            const int p = static_cast<int>(gen() % 14);
            const real d = p == 13 ? 0 : std::pow(10.0L, -4 - static_cast<int>(p));
            const real pole = (gen() & 1) != 0 ? pi / 2 : -pi / 2;
            const real t = pole - (pole > 0 ? d : -d) - lat;
            const vec k = {std::cos(lon - pi / 2), std::sin(lon - pi / 2), 0};
            const vec w = turn_model::apply(turn_model::conj(model), -t * k);
            inc[0] = static_cast<double>(w.x * 180 / pi);
            inc[1] = static_cast<double>(-w.y * 180 / pi);
            inc[2] = static_cast<double>(w.z * 180 / pi);
        }
        gimbalt::turn_in_degrees(x, y, z, inc[0], inc[1], inc[2]);
        model = turn_model::turned_typed(model, inc[0], inc[1], inc[2]);
        const real n = std::sqrt(model.w * model.w + turn_model::dot(model.v, model.v));
        model = {model.w / n, (1 / n) * model.v};
        worst = std::max(
            worst, turn_model::frame_gap(turn_model::orientation_typed<real>(x, y, z), model));
    }
    EXPECT_LT(worst, 1e-10L);
}

} // namespace
