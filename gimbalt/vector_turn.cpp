#include "vector_turn.h"

#include "gimbalt.h"
#include "turn_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gimbalt {

namespace {

// A vector in the world frame (see the geometry in gimbalt.h).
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

vec operator-(vec a, vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The vertical axis at latitude lat and longitude lon (their sines and cosines), and the local
// north and east there.
void local_axes(sin_cos lat, sin_cos lon, vec& up, vec& north, vec& east) {
    up = {lat.c * lon.c, lat.c * lon.s, lat.s};
    north = {-lat.s * lon.c, -lat.s * lon.s, lat.c};
    east = {-lon.s, lon.c, 0.0};
}

// The body's vertical axis, its reference axis (at azimuth z from the local north towards the
// east) and its side axis (a quarter turn east of the reference axis) at x, y, z.
void body_axes(double x, double y, double z, vec& up, vec& ref, vec& side) {
    vec north = {};
    vec east = {};
    local_axes(sin_cos_of(x), sin_cos_of(y), up, north, east);
    const sin_cos azm = sin_cos_of(z);
    ref = azm.c * north + azm.s * east;
    side = azm.c * east - azm.s * north;
}

// The difference of two angles a - b taken modulo full_turn, in [0, pi] (radians, exact).
double angle_gap(double a, double b) {
    return std::fabs(std::remainder(a - b, full_turn));
}

// The sum of the gaps between x and x2, y and y2, z and z2 (radians): it bounds how far apart
// each printed angle lies, counted as the result line shows it whatever the latitude, and also
// how far apart the two frames lie, since the frame is three turns by these angles in a row.
double angles_gap(double x, double y, double z, double x2, double y2, double z2) {
    return (angle_gap(x, x2) + angle_gap(y, y2)) + angle_gap(z, z2);
}

// A double-double: the unevaluated sum hi + lo, lo below a unit in the last place of hi.
struct double_double {
    double hi, lo;
};

// a + b exactly (Knuth's two-sum).
double_double two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b with |a| >= |b| or a zero, hi + lo rounded to double-double (a two-sum with the parts'
// errors added before the renormalisation).
double_double add(double_double a, double_double b) {
    const double_double s = two_sum(a.hi, b.hi);
    const double lo = s.lo + (a.lo + b.lo);
    const double hi = s.hi + lo;
    return {hi, lo - (hi - s.hi)};
}

// a^2 exactly, for |a| below 2^995 (Dekker's product: a split into halves of 26 bits, whose
// products are exact without a fused multiply-add).
double_double exact_square(double a) {
    constexpr double split = 134217729.0; // 2^27 + 1
    const double c = split * a;
    const double hi = c - (c - a);
    const double lo = a - hi;
    const double p = a * a;
    return {p, ((hi * hi - p) + 2.0 * hi * lo) + lo * lo};
}

// The length of (a, b, c), each of magnitude below 2, to about 2^-100 of itself.
// Notes: the squares exact, summed in double-double, the root corrected once by Newton's step
// r + (s - r^2) / (2 r) with r^2 exact.
double_double length_dd(double a, double b, double c) {
    const double_double s = add(add(exact_square(a), exact_square(b)), exact_square(c));
    const double r = std::sqrt(s.hi);
    const double_double r2 = exact_square(r);
    return {r, (((s.hi - r2.hi) - r2.lo) + s.lo) / (2.0 * r)};
}

} // namespace

void scale_to_unit(double& a, double& b, double& c, int& e) {
    e = std::ilogb(std::max({std::fabs(a), std::fabs(b), std::fabs(c)}));
    a = std::scalbn(a, -e);
    b = std::scalbn(b, -e);
    c = std::scalbn(c, -e);
}

[[gnu::cold]] double scaled_length(double a, double b, double c) {
    const double m = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
    if (!(m > 0.0 && m <= largest)) {
        return std::sqrt((a * a + b * b) + c * c); // zero, an infinity or a NaN
    }
    int e = 0;
    scale_to_unit(a, b, c, e);
    return std::scalbn(std::sqrt((a * a + b * b) + c * c), e);
}

[[gnu::cold]] double reduced_angle(double a) {
    const sin_cos sc = sin_cos_of(a);
    return atan2_of(sc.s, sc.c);
}

[[gnu::cold]] void far_increment_lengths(double pitch, double yaw, double roll, double& horizontal,
                                         double& turn) {
    horizontal = length_of(pitch, yaw);
    turn = near_zero(length_of(roll, pitch, yaw));
}

[[gnu::cold]] void reduce_far_angles(double& y, double& z) {
    y = near_zero(y);
    z = near_zero(z);
}

[[gnu::cold]] void turn_axes(double& x, double& y, double& z, double pitch, double yaw, double roll,
                             bool& on_pole) {
    yaw = -yaw;
    y = near_zero(y);
    z = near_zero(z);
    const double length = length_of(roll, pitch, yaw);
    vec up = {};
    vec ref = {};
    vec side = {};
    body_axes(x, y, z, up, ref, side);
    vec k = {};
    if (length >= least_unit && length <= 1.0 / least_unit) {
        k = (1.0 / length) * (roll * up + yaw * ref + pitch * side);
    } else {
        int e = 0;
        scale_to_unit(roll, pitch, yaw, e);
        k = (1.0 / std::sqrt((roll * roll + pitch * pitch) + yaw * yaw)) *
            (roll * up + yaw * ref + pitch * side);
    }
    const sin_cos half = sin_cos_of(0.5 * near_zero(length));
    const double s = -2.0 * half.s * half.c;
    const double v = 2.0 * half.s * half.s;
    const auto rotate = [&](vec a) {
        const vec ka = cross(k, a);
        return a + s * ka + v * cross(k, ka);
    };
    const vec up2 = rotate(up);
    const vec ref2 = rotate(ref);

    const double rho = hypot_of(up2.x, up2.y);
    x = atan2_of(up2.z, rho);
    on_pole = rho < pole_distance;
    if (!on_pole) {
        y = atan2_of(up2.y, up2.x);
    }
    vec up3 = {};
    vec north2 = {};
    vec east2 = {};
    local_axes(sin_cos_of(x), sin_cos_of(y), up3, north2, east2);
    z = atan2_of(dot(ref2, east2), dot(ref2, north2));
    wrap_turn(x);
    wrap_turn(y);
    wrap_turn(z);
}

[[gnu::cold]] void check_by_vectors(double& x, double& y, double& z, double x0, double y0,
                                    double z0, double pitch, double yaw, double roll) {
    bool on_pole = false;
    turn_axes(x0, y0, z0, pitch, yaw, roll, on_pole);
    if (on_pole || !(angles_gap(x, y, z, x0, y0, z0) <= kept_gap)) {
        x = x0;
        y = y0;
        z = z0;
    }
}

double within_turn_degrees(double a) {
    const double r = std::fmod(a, 360.0);
    return r == 0.0 ? std::copysign(360.0, a) : r;
}

void shorten_increment(double& pitch, double& yaw, double& roll) {
    if (yaw == 0.0 && roll == 0.0) {
        pitch = within_turn_degrees(pitch);
        return;
    }
    if (pitch == 0.0 && roll == 0.0) {
        yaw = within_turn_degrees(yaw);
        return;
    }
    int e = 0;
    scale_to_unit(pitch, yaw, roll, e);
    const double_double unit_length = length_dd(roll, pitch, yaw);
    double r = std::fmod(2.0 * std::fmod(std::scalbn(unit_length.hi, e - 1), 360.0), 360.0) +
               std::fmod(std::scalbn(unit_length.lo, e), 360.0);
    if (r < 0.0) {
        r = r + 360.0;
    } else if (r >= 360.0) {
        r = r - 360.0;
    }
    if (r == 0.0) {
        r = 360.0;
    }
    const double s = r / unit_length.hi;
    pitch = pitch * s;
    yaw = yaw * s;
    roll = roll * s;
    // A pitch and yaw 2^-1000 times the roll and less underflow in the scaling, or later in
    // radians: the least normal value in their place keeps the increment one that turns, about
    // the same axis as far as a double can tell.
    if (pitch * deg2rad == 0.0 && yaw * deg2rad == 0.0) {
        pitch = std::copysign(std::numeric_limits<double>::min(), pitch);
    }
}

} // namespace gimbalt
