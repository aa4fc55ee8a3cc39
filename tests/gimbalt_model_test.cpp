// gimbalt's update against an independent model of its geometry, built from vectors: the body's
// vertical axis at latitude x and longitude y, its reference axis at azimuth z from the local
// north towards the east, and the increment a rotation vector fixed in the body (roll along the
// vertical axis, -yaw along the reference axis, pitch along the horizontal axis a quarter turn
// east of it), by whose length the body turns clockwise as seen from its tip.
#include "gimbalt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

struct vec {
    double x, y, z;
};

vec operator+(vec a, vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
vec operator*(double s, vec a) {
    return {s * a.x, s * a.y, s * a.z};
}
double dot(vec a, vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
vec cross(vec a, vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double norm(vec a) {
    return std::sqrt(dot(a, a));
}

// Rodrigues: v turned by angle t (right-handed) about the unit axis k.
vec rotate(vec v, vec k, double t) {
    return std::cos(t) * v + std::sin(t) * cross(k, v) + (dot(k, v) * (1 - std::cos(t))) * k;
}

struct frame {
    vec up, north, east;
};

// The vertical axis at latitude lat, longitude lon (radians), with its local north and east.
frame local_frame(double lat, double lon) {
    return {{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)},
            {-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon), std::cos(lat)},
            {-std::sin(lon), std::cos(lon), 0}};
}

struct orientation {
    double x, y, z; // degrees
};

// The model: the orientation after the increment, in degrees, x in [-90, 90].
orientation model_turn(orientation o, double pitch, double yaw, double roll, double& w_lat) {
    const double d = std::numbers::pi / 180;
    const frame f = local_frame(o.x * d, o.y * d);
    const double z = o.z * d;
    const vec ref = std::cos(z) * f.north + std::sin(z) * f.east;
    const vec quarter = -std::sin(z) * f.north + std::cos(z) * f.east;
    const vec w = (roll * d) * f.up + (-yaw * d) * ref + (pitch * d) * quarter;
    const double angle = norm(w);
    const vec k = (1 / angle) * w;
    w_lat = std::asin(k.z) / d;
    const vec up = rotate(f.up, k, -angle);
    const vec r = rotate(ref, k, -angle);
    const double x = std::asin(up.z);
    const double y = std::atan2(up.y, up.x);
    const frame g = local_frame(x, y);
    return {x / d, y / d, std::atan2(dot(r, g.east), dot(r, g.north)) / d};
}

// a - b as an angle in degrees, in (-180, 180].
double angle_between(double a, double b) {
    double t = std::fmod(a - b, 360.0);
    if (t > 180) {
        t -= 360;
    } else if (t <= -180) {
        t += 360;
    }
    return t;
}

TEST(GimbaltModel, UpdateAgreesWithTurningTheBodyAboutTheIncrement) {
    std::mt19937_64 gen(2026);
    std::uniform_real_distribution<double> lat(-70, 70);
    std::uniform_real_distribution<double> turn(0, 360);
    std::uniform_real_distribution<double> step(-40, 40);
    int compared = 0;
    for (int i = 0; i < 20000; ++i) {
        const orientation start{lat(gen), turn(gen), turn(gen)};
        const double pitch = step(gen);
        const double yaw = step(gen);
        const double roll = i % 5 == 0 ? 0.0 : step(gen);
        double w_lat = 0;
        const orientation expected = model_turn(start, pitch, yaw, roll, w_lat);
        if (std::fabs(expected.x) > 80 || std::fabs(w_lat) > 80) {
            continue; // near a pole: the result follows the rounding there
        }
        double x = start.x * deg2rad;
        double y = start.y * deg2rad;
        double z = start.z * deg2rad;
        orient_ship(x, y, z, pitch * deg2rad, yaw * deg2rad, roll * deg2rad);
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, full_turn);
        ASSERT_GE(y, 0.0);
        ASSERT_LT(y, full_turn);
        ASSERT_GE(z, 0.0);
        ASSERT_LT(z, full_turn);
        const double tol = 1e-6;
        EXPECT_NEAR(angle_between(x * rad2deg, expected.x), 0, tol) << i;
        EXPECT_NEAR(angle_between(y * rad2deg, expected.y), 0, tol) << i;
        EXPECT_NEAR(angle_between(z * rad2deg, expected.z), 0, tol) << i;
        ++compared;
    }
    EXPECT_GT(compared, 15000); // most cases lie away from the poles
}

TEST(GimbaltModel, PureTurnsFromTheZeroOrientation) {
    // A pure yaw w gives y = w, a pure pitch p gives x = p, the other angles staying 0.
    for (const double a : {-60.0, -12.5, 3.0, 45.0, 80.0}) {
        double x = 0;
        double y = 0;
        double z = 0;
        orient_ship(x, y, z, 0.0, a * deg2rad, 0.0);
        EXPECT_NEAR(angle_between(y * rad2deg, a), 0, 1e-9) << a;
        EXPECT_NEAR(angle_between(x * rad2deg, 0), 0, 1e-9) << a;
        EXPECT_NEAR(angle_between(z * rad2deg, 0), 0, 1e-9) << a;
        x = y = z = 0;
        orient_ship(x, y, z, a * deg2rad, 0.0, 0.0);
        EXPECT_NEAR(angle_between(x * rad2deg, a), 0, 1e-9) << a;
        EXPECT_NEAR(angle_between(y * rad2deg, 0), 0, 1e-9) << a;
        EXPECT_NEAR(angle_between(z * rad2deg, 0), 0, 1e-9) << a;
    }
}

TEST(GimbaltModel, ConversionAndItsInverseReturnTheDirection) {
    std::mt19937_64 gen(99);
    std::uniform_real_distribution<double> lat(-1.3, 1.3);
    std::uniform_real_distribution<double> az(0, full_turn);
    for (int i = 0; i < 20000; ++i) {
        const double alt0 = lat(gen);
        const double az0 = az(gen);
        const double lat0 = lat(gen);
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
        EXPECT_NEAR(angle_between(az1 * rad2deg, az0 * rad2deg), 0, 1e-5) << i;
        // The model's own conversion: the direction seen from the observer's frame, whose
        // north lies on the meridian, and the hour angle counted west of it.
        const frame f = local_frame(lat0, 0);
        const vec dir = std::cos(alt0) * (std::cos(az0) * f.north + std::sin(az0) * f.east) +
                        std::sin(alt0) * f.up;
        EXPECT_NEAR(dec, std::asin(dir.z), 1e-9) << i;
        EXPECT_NEAR(angle_between(ha * rad2deg, -std::atan2(dir.y, dir.x) * rad2deg), 0, 1e-5) << i;
    }
}

} // namespace
