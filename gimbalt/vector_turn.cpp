#include "vector_turn.h"

#include "gimbalt.h"
#include "turn_math.h"

#include "crmath/eft.h"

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
using crmath::detail::dd;

// a + b with |a| >= |b| or a zero, hi + lo rounded to double-double: a two-sum of the high parts
// with the parts' errors added before the renormalisation.
dd add(dd a, dd b) {
    const dd s = crmath::detail::two_sum(a.hi, b.hi);
    return crmath::detail::fast_two_sum(s.hi, s.lo + (a.lo + b.lo));
}

// a^2 exactly, for |a| below 2^995 and a^2 at least 2^-969 or zero (Dekker's product on the
// halves of a's split, whose products are exact without a fused multiply-add).
dd exact_square(double a) {
    const dd h = crmath::detail::split(a);
    const double p = a * a;
    return {p, ((h.hi * h.hi - p) + 2.0 * h.hi * h.lo) + h.lo * h.lo};
}

// The length of (a, b, c), each of magnitude below 2, to about 2^-100 of itself.
// Notes: the squares exact, summed in double-double, the root corrected once by Newton's step
// r + (s - r^2) / (2 r) with r^2 exact.
dd length_dd(double a, double b, double c) {
    const dd s = add(add(exact_square(a), exact_square(b)), exact_square(c));
    const double r = std::sqrt(s.hi);
    const dd r2 = exact_square(r);
    return {r, (((s.hi - r2.hi) - r2.lo) + s.lo) / (2.0 * r)};
}

// a b as hi + lo (Dekker's product, without a fused multiply-add): exact for |a|, |b| below 2^995
// and |a b| at least 2^-969 or zero; for a smaller product, off by no more than the underflow
// of its error term, about 2^-1022.
dd exact_product(double a, double b) {
    return crmath::detail::two_prod<false>(a, b);
}

dd operator-(dd a) {
    return {-a.hi, -a.lo};
}

dd operator+(dd a, dd b) {
    return add(a, b);
}

dd operator*(dd a, double b) {
    const dd p = exact_product(a.hi, b);
    return crmath::detail::fast_two_sum(p.hi, p.lo + a.lo * b);
}

dd operator*(dd a, dd b) {
    const dd p = exact_product(a.hi, b.hi);
    return crmath::detail::fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a / b, b not zero: the quotient of the high parts corrected once by the remainder.
dd operator/(dd a, dd b) {
    const double q = a.hi / b.hi;
    const dd r = a + -(b * q);
    return crmath::detail::fast_two_sum(q, r.hi / b.hi);
}

// A vector of double-doubles.
struct vec_dd {
    dd x, y, z;
};

vec_dd operator+(vec_dd a, vec_dd b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

vec_dd operator*(dd s, vec_dd a) {
    return {a.x * s, a.y * s, a.z * s};
}

// s a, each component exactly.
vec_dd exact_scaled(double s, vec a) {
    return {exact_product(s, a.x), exact_product(s, a.y), exact_product(s, a.z)};
}

vec_dd operator/(vec_dd a, dd s) {
    return {a.x / s, a.y / s, a.z / s};
}

vec_dd cross(vec_dd a, vec_dd b) {
    return {a.y * b.z + -(a.z * b.y), a.z * b.x + -(a.x * b.z), a.x * b.y + -(a.y * b.x)};
}

vec_dd widened(vec a) {
    return {{a.x, 0.0}, {a.y, 0.0}, {a.z, 0.0}};
}

vec rounded(vec_dd a) {
    return {a.x.hi + a.x.lo, a.y.hi + a.y.lo, a.z.hi + a.z.lo};
}

// Within this distance of a pole (radians) the turned vertical axis of turn_axes is taken again
// in double-double (turned_in_dd): the pole magnifies the rounding of its horizontal part by
// 1 / distance in the longitude and the azimuth.
constexpr double refined_distance = 1e-4;

// The body's vertical and reference axes up and ref turned about the increment as turn_axes
// does, in double-double from the axes and the half-angle sine and cosine on.
// Given: up, ref, side, the body's axes; roll, pitch, yaw (yaw negated), finite, not all zero;
// half, the sine and cosine of half the turn. Returned: up2, ref2, each rounded once to double.
// Notes: k = (roll up + yaw ref + pitch side) / |increment|, with the components scaled near 1
// and their length from length_dd; -sin(turn) and 1 - cos(turn) as -2 sh ch and 2 sh^2 exactly.
// What remains is the rounding of the axes and of the half-angle sine and cosine.
[[gnu::cold]] void turned_in_dd(vec up, vec ref, vec side, double roll, double pitch, double yaw,
                                sin_cos half, vec& up2, vec& ref2) {
    int e = 0;
    scale_to_unit(roll, pitch, yaw, e);
    const dd unit = length_dd(roll, pitch, yaw);
    const vec_dd k =
        ((exact_scaled(roll, up) + exact_scaled(yaw, ref)) + exact_scaled(pitch, side)) / unit;
    const dd s = exact_product(half.s, half.c) * -2.0;
    const dd v = exact_product(half.s, half.s) * 2.0;
    const auto rotate = [&](vec a) {
        const vec_dd wide = widened(a);
        const vec_dd ka = cross(k, wide);
        return rounded((wide + s * ka) + v * cross(k, ka));
    };
    up2 = rotate(up);
    ref2 = rotate(ref);
}

// From this length on (radians) the turn on vectors carries the increment's length as a
// double-double; below, the rounding of the double length (under 3.3e-16 radians) is no more than
// that of the axes themselves.
constexpr double carried_length = 1.0;

// The sine and cosine of half the length of (roll, pitch, yaw).
// Given: roll, pitch, yaw, finite, not all zero; length, their length as length_of gives it.
// Returned: sin(t / 2), cos(t / 2), t the length, reduced within half a turn first where it lies
// beyond stepwise_limit; each within about two units in the last place.
// Notes: below carried_length, t is `length` itself. From it on t = (hi + lo) 2^e, from length_dd
// on the components scaled near 1, so that the length's rounding to a double does not enter the
// turn: with h + l = t / 2 (l below a unit in the last place of h) the sine and cosine are
// sin h + l cos h and cos h - l sin h, exact up to l^2.
sin_cos half_turn_of(double roll, double pitch, double yaw, double length) {
    if (std::fabs(length) < carried_length) {
        return sin_cos_of(0.5 * length);
    }
    int e = 0;
    scale_to_unit(roll, pitch, yaw, e);
    const dd unit = length_dd(roll, pitch, yaw);
    double hi = std::scalbn(unit.hi, e);
    const double lo = std::scalbn(unit.lo, e);
    if (!(std::fabs(length) < stepwise_limit)) {
        hi = reduced_angle(hi);
    }
    const dd t = crmath::detail::two_sum(hi, lo);
    const double h = 0.5 * t.hi;
    const double l = 0.5 * t.lo;
    const sin_cos sc = sin_cos_of(h);
    return {sc.s + l * sc.c, sc.c - l * sc.s};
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
    const sin_cos half = half_turn_of(roll, pitch, yaw, length);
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
    const double s = -2.0 * half.s * half.c;
    const double v = 2.0 * half.s * half.s;
    const auto rotate = [&](vec a) {
        const vec ka = cross(k, a);
        return a + s * ka + v * cross(k, ka);
    };
    vec up2 = rotate(up);
    vec ref2 = rotate(ref);
    double rho = hypot_of(up2.x, up2.y);
    if (rho < refined_distance) {
        turned_in_dd(up, ref, side, roll, pitch, yaw, half, up2, ref2);
        rho = hypot_of(up2.x, up2.y);
    }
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
                                    double z0, double pitch, double yaw, double roll, double gap) {
    bool on_pole = false;
    turn_axes(x0, y0, z0, pitch, yaw, roll, on_pole);
    if (on_pole || !(angles_gap(x, y, z, x0, y0, z0) <= gap)) {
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
    const dd unit_length = length_dd(roll, pitch, yaw);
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
