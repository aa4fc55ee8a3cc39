#include "gimbalt.h"

#include "block_io.h"
#include "crmath/crmath.h"
#include "fixed6_writer.h"
#include "number_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace gimbalt {

namespace {

// The sine and cosine of one angle.
struct sin_cos {
    double s, c;
};

// The math functions of the turn, each correctly rounded (crmath/crmath.h). A build with
// GIMBALT_MATH_HOOK hands every argument and result to math_hook, so that a test can check each
// result that the turn uses.
#if defined(GIMBALT_MATH_HOOK)
inline void seen(math_fn f, double a, double b, double r, double r2) {
    math_hook(f, a, b, r, r2);
}
#else
inline void seen(math_fn /*f*/, double /*a*/, double /*b*/, double /*r*/, double /*r2*/) {}
#endif

sin_cos sin_cos_of(double a) {
    sin_cos r = {0.0, 0.0};
    crmath::sincos(a, r.s, r.c);
    seen(math_fn::sincos, a, 0.0, r.s, r.c);
    return r;
}

// a = asin(x) and its sine and cosine.
inline void asin_sin_cos_of(double x, double& a, sin_cos& sc) {
    crmath::asin_sincos(x, a, sc.s, sc.c);
    seen(math_fn::asin, x, 0.0, a, 0.0);
    seen(math_fn::sincos, a, 0.0, sc.s, sc.c);
}

inline double acos_of(double x) {
    const double r = crmath::acos(x);
    seen(math_fn::acos, x, 0.0, r, 0.0);
    return r;
}

// a = acos(x), or with west full_turn - acos(x), and its sine and cosine.
inline void acos_sin_cos_of(double x, bool west, double& a, sin_cos& sc) {
    static_assert(full_turn == 0x1.921fb54442d18p+2);
    crmath::acos_sincos(x, west, a, sc.s, sc.c);
    seen(west ? math_fn::acos_west : math_fn::acos, x, 0.0, a, 0.0);
    seen(math_fn::sincos, a, 0.0, sc.s, sc.c);
}

inline double atan2_of(double y, double x) {
    const double r = crmath::atan2(y, x);
    seen(math_fn::atan2, y, x, r, 0.0);
    return r;
}

inline double hypot_of(double x, double y) {
    const double r = crmath::hypot(x, y);
    seen(math_fn::hypot, x, y, r, 0.0);
    return r;
}

// m = min(m, v), where a NaN v wins.
inline void lower(double& m, double v) {
    if (!(v >= m)) {
        m = v;
    }
}

// The conversion of alt_az_to_eq from the sines and cosines of its angles.
// Given: alt, az, lat, the sines and cosines of the altitude, azimuth and latitude.
// Returned: dec, ha as alt_az_to_eq gives them; dec_sc, the sine and cosine of dec; with with_ha,
// ha_sc, those of ha (else untouched); m lowered to the margins that this conversion met.
// Notes: sin_dec is clamped to [-1, 1] before the arcsine, and cos_ha before the arccosine;
// the margin of the meridian is taken before the clamp, so that a quotient beyond 1 shows. The
// sine and cosine of dec (and of ha) come with the arcsine (arccosine), from its argument: the
// same bits as those of the rounded angle, without another reduction.
template <bool with_ha>
inline void convert_of(sin_cos alt, sin_cos az, sin_cos lat, double& dec, double& ha,
                       sin_cos& dec_sc, sin_cos& ha_sc, conversion_margins& m) {
    double sin_dec = ((alt.c * lat.c) * az.c) + (alt.s * lat.s);
    // At a pole of the conversion rounding can put sin_dec one unit in the last place beyond 1.
    if (sin_dec > 1.0) {
        sin_dec = 1.0;
    } else if (sin_dec < -1.0) {
        sin_dec = -1.0;
    }
    asin_sin_cos_of(sin_dec, dec, dec_sc);
    double cos_ha = 1.0;
    if (sin_dec != 1.0) {
        cos_ha = (alt.s - lat.s * sin_dec) / (dec_sc.c * lat.c);
    }
    lower(m.pole, 1.0 - std::fabs(sin_dec));
    lower(m.meridian, 1.0 - std::fabs(cos_ha));
    lower(m.observer, lat.c);
    if (cos_ha > 1.0) {
        cos_ha = 1.0;
    }
    if (cos_ha < -1.0) {
        cos_ha = -1.0;
    }
    if constexpr (with_ha) {
        acos_sin_cos_of(cos_ha, az.s > 0.0, ha, ha_sc);
    } else {
        ha = acos_of(cos_ha);
        if (az.s > 0.0) {
            ha = full_turn - ha;
        }
    }
}

inline void convert(sin_cos alt, sin_cos az, sin_cos lat, double& dec, double& ha, sin_cos& dec_sc,
                    conversion_margins& m) {
    sin_cos unused = {0.0, 0.0};
    convert_of<false>(alt, az, lat, dec, ha, dec_sc, unused, m);
}

// convert, with ha_sc the sine and cosine of ha.
inline void convert_with_ha(sin_cos alt, sin_cos az, sin_cos lat, double& dec, double& ha,
                            sin_cos& dec_sc, sin_cos& ha_sc, conversion_margins& m) {
    convert_of<true>(alt, az, lat, dec, ha, dec_sc, ha_sc, m);
}

} // namespace

void alt_az_to_eq(double alt, double az, double& dec, double& ha, double lat) {
    sin_cos dec_sc = {0.0, 0.0};
    conversion_margins m = {1.0, 1.0, 1.0};
    convert(sin_cos_of(alt), sin_cos_of(az), sin_cos_of(lat), dec, ha, dec_sc, m);
}

namespace {

// Within this many radians of zero the wrap goes a turn at a time, and an angle enters a sum as
// it stands; beyond, the wrap takes an exact remainder first, and the update brings the angle
// within a turn before it adds anything to it.
constexpr double stepwise_limit = 16 * full_turn;

// The same range in degrees, for angles as the driver reads them.
constexpr double stepwise_degrees = 16 * 360.0;

} // namespace

void wrap_turn(double& v) {
    // The wrap of every result but a pure roll's: into [0, 360) degrees, a turn at a time.
    if (!(std::fabs(v) < stepwise_limit)) {
        v = std::fmod(v, full_turn);
    }
    while (v < 0.0) {
        v = v + full_turn;
    }
    while (v >= full_turn) {
        v = v - full_turn;
    }
}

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

// Sums of squares in [least_squares, largest] are formed as written; the squares they hold lose
// nothing that a double's length could show. Below or above, the length is taken scaled.
constexpr double least_squares = 0x1p-900;
constexpr double largest = std::numeric_limits<double>::max();

// The exponent that scales the largest magnitude of a, b, c near 1, and a, b, c so scaled.
// Given: a, b, c, finite, not all zero. Returned: e, with a, b, c multiplied by 2^-e (exactly,
// but for parts far below the largest that drop into the denormals).
void scale_to_unit(double& a, double& b, double& c, int& e) {
    e = std::ilogb(std::max({std::fabs(a), std::fabs(b), std::fabs(c)}));
    a = std::scalbn(a, -e);
    b = std::scalbn(b, -e);
    c = std::scalbn(c, -e);
}

// The length of (a, b, c) where the plain sum of the squares would underflow or overflow.
// Given: a, b, c, any values. Returned: sqrt((a^2 + b^2) + c^2), infinite only where the length
// itself lies beyond the double range, a NaN where a component is one.
// Notes: the components are scaled by a power of two that brings the largest near 1, as hypot
// does, and the root is scaled back.
[[gnu::cold]] double scaled_length(double a, double b, double c) {
    const double m = std::max({std::fabs(a), std::fabs(b), std::fabs(c)});
    if (!(m > 0.0 && m <= largest)) {
        return std::sqrt((a * a + b * b) + c * c); // zero, an infinity or a NaN
    }
    int e = 0;
    scale_to_unit(a, b, c, e);
    return std::scalbn(std::sqrt((a * a + b * b) + c * c), e);
}

// The length of (a, b, c), radians.
// Given: a, b, c, any values. Returned: sqrt((a^2 + b^2) + c^2) in this grouping, rounded as
// written where the sum of the squares lies in [least_squares, largest]; elsewhere scaled_length.
inline double length_of(double a, double b, double c) {
    const double s = (a * a + b * b) + c * c;
    if (s >= least_squares && s <= largest) {
        return std::sqrt(s);
    }
    return scaled_length(a, b, c);
}

// The length of (a, b), as length_of.
inline double length_of(double a, double b) {
    const double s = a * a + b * b;
    if (s >= least_squares && s <= largest) {
        return std::sqrt(s);
    }
    return scaled_length(a, b, 0.0);
}

// An angle beyond stepwise_limit, brought within half a turn of zero.
// Given: a, radians. Returned: the angle in [-pi, pi] with the sine and cosine of a (a NaN for an
// infinity or a NaN).
// Notes: the math library reduces its argument by pi itself, exactly, not by the double
// full_turn, whose 2.4e-16 shortfall would grow with every turn.
[[gnu::cold]] double reduced_angle(double a) {
    const sin_cos sc = sin_cos_of(a);
    return atan2_of(sc.s, sc.c);
}

// a within stepwise_limit as it stands, beyond it reduced_angle(a): an angle fit to enter a sum
// without drowning the other part.
inline double near_zero(double a) {
    return std::fabs(a) < stepwise_limit ? a : reduced_angle(a);
}

// The squares of lengths below stepwise_limit.
constexpr double stepwise_squares = stepwise_limit * stepwise_limit;

// increment_lengths where a sum of squares lies outside [least_squares, stepwise_squares).
[[gnu::cold]] void far_increment_lengths(double pitch, double yaw, double roll, double& horizontal,
                                         double& turn) {
    horizontal = length_of(pitch, yaw);
    turn = near_zero(length_of(roll, pitch, yaw));
}

// The lengths of the increment's horizontal part and of the whole increment, the second fit to
// enter a sum.
// Given: pitch, yaw, roll, radians, finite.
// Returned: horizontal = sqrt(pitch^2 + yaw^2); turn = sqrt((roll^2 + pitch^2) + yaw^2), in
// these groupings, as written where the sums of the squares lie in [least_squares,
// stepwise_squares); otherwise scaled (length_of), and the whole length beyond stepwise_limit
// reduced (near_zero).
inline void increment_lengths(double pitch, double yaw, double roll, double& horizontal,
                              double& turn) {
    const double s2 = pitch * pitch + yaw * yaw;
    const double s3 = (roll * roll + pitch * pitch) + yaw * yaw;
    // s3 >= s2: rounding keeps the order of the sums.
    if (s2 >= least_squares && s3 < stepwise_squares) {
        horizontal = std::sqrt(s2);
        turn = std::sqrt(s3);
        return;
    }
    far_increment_lengths(pitch, yaw, roll, horizontal, turn);
}

// y and z of orient_by_conversions beyond stepwise_limit, reduced.
[[gnu::cold]] void reduce_far_angles(double& y, double& z) {
    y = near_zero(y);
    z = near_zero(z);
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

// Within this distance of a pole (radians) the turned vertical axis is taken to stand on it: a
// few units of rounding of a unit vector, so that the rule moves the frame by no more than the
// turn's own rounding does.
constexpr double pole_distance = 1e-15;

// Lengths within [least_unit, 1 / least_unit] divide the increment as they stand.
constexpr double least_unit = 0x1p-450;

// The turn of orient_ship on vectors.
// Given: as for orient_ship, with pitch or yaw not zero.
// Returned: x, y, z wrapped into [0, full_turn); on_pole, whether the pole rule applied.
// Notes:
//  1. The body's vertical and reference axes are turned by Rodrigues' formula about the unit
//     increment vector k by -turn (clockwise seen from its tip):
//     v' = v + sin(-turn) k x v + (1 - cos(turn)) k x (k x v).
//  2. 1 - cos(turn) is written 2 sin^2(turn / 2), and sin(turn) as 2 sin(turn / 2) cos(turn / 2):
//     for a small turn 1 - cos(turn) would cancel to nothing, the half-angle form keeps every
//     bit.
//  3. k is the increment divided by its length; an increment too small or too large for that is
//     scaled by a power of two first. The length enters the turn reduced within half a turn
//     when it lies beyond stepwise_limit; one that underflows to zero turns by nothing.
//  4. x = atan2(z, hypot(x, y)) and y = atan2(y, x) of the turned vertical axis, each exact up
//     to rounding at any latitude; z is the turned reference axis projected on the local north
//     and east of the x, y actually returned, so that the three angles give that frame.
//  5. The pole rule: with the turned vertical axis within pole_distance of a pole, y keeps its
//     entry value and z carries the rest of the frame: the limit along the meridian the body
//     came up.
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

// A result of the conversions whose angles lie this near those of turn_axes (radians) is kept.
constexpr double kept_gap = 1e-12;

// The conversions' result x, y, z checked against the turn on vectors from x0, y0, z0, and
// replaced by it unless their angles agree to kept_gap (or the pole rule applies).
// Given: x, y, z from orient_by_conversions; x0, y0, z0 and the increment as orient_ship had
// them. Returned: x, y, z, radians.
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

} // namespace

// The method: four conversions between four frames.
//  1. The body's horizon: the increment vector at altitude alt = atan2(roll, |pitch, yaw|) and
//     azimuth az = atan2(pitch, -yaw) + z from the local north. Yaw is negated because its
//     component lies along -reference axis (see the geometry in gimbalt.h), and the azimuth of
//     the vector's horizontal part (pitch east of -yaw) is counted from the reference axis.
//  2. World terms: the first conversion, at the body's latitude x, gives the increment vector's
//     declination dec and its hour angle ha west of the vertical axis's meridian.
//  3. The frame whose pole is the increment vector: the second conversion, at latitude dec,
//     gives the vertical axis's position alt2, az2 there. The turn is the vector's length added
//     to az2, the length brought within half a turn first where it lies beyond stepwise_limit.
//  4. Back in world terms: the third conversion gives the turned vertical axis's declination
//     (the new x) and its hour angle ha2 west of the increment vector's meridian, so the new y
//     is lon - ha - ha2; the fourth gives the increment vector's azimuth az4 as seen from the
//     turned vertical axis. The reference axis keeps its angle to the increment vector about the
//     vertical axis: z_ref = z - az, the reference axis's azimuth counted from the vector's, is
//     unchanged by the turn, and the new z is z_ref - az4.
//  5. Lengths are taken scaled where their squares would underflow or overflow (length_of), and
//     y and z beyond stepwise_limit are brought within half a turn before they enter a sum.
void orient_by_conversions(double& x, double& y, double& z, double pitch, double yaw, double roll,
                           conversion_margins& m) {
    yaw = -yaw;
    if (!(std::max(std::fabs(y), std::fabs(z)) < stepwise_limit)) {
        reduce_far_angles(y, z);
    }
    const double lon = y;
    double horizontal = 0.0;
    double turn = 0.0;
    increment_lengths(pitch, yaw, roll, horizontal, turn);
    const double alt = atan2_of(roll, horizontal);
    const double az = atan2_of(pitch, yaw) + z;
    const double z_ref = z - az;
    const sin_cos lat = sin_cos_of(x);
    m = {1.0, 1.0, 1.0};
    double dec = 0.0;
    double ha = 0.0;
    sin_cos dec_sc = {0.0, 0.0};
    sin_cos ha_sc = {0.0, 0.0};
    convert_with_ha(sin_cos_of(alt), sin_cos_of(az), lat, dec, ha, dec_sc, ha_sc, m);
    double alt2 = 0.0;
    double az2 = 0.0;
    sin_cos alt2_sc = {0.0, 0.0};
    // The sine of -ha is -sin(ha), bit for bit.
    convert(lat, {-ha_sc.s, ha_sc.c}, dec_sc, alt2, az2, alt2_sc, m);
    double dec3 = 0.0;
    double ha2 = 0.0;
    sin_cos dec3_sc = {0.0, 0.0};
    sin_cos ha2_sc = {0.0, 0.0};
    convert_with_ha(alt2_sc, sin_cos_of(turn + az2), dec_sc, dec3, ha2, dec3_sc, ha2_sc, m);
    double alt4 = 0.0;
    double az4 = 0.0;
    sin_cos alt4_sc = {0.0, 0.0};
    convert(dec_sc, ha2_sc, dec3_sc, alt4, az4, alt4_sc, m);
    x = dec3;
    wrap_turn(x);
    y = (lon - ha) - ha2;
    wrap_turn(y);
    z = z_ref - az4;
    wrap_turn(z);
}

// The method: a pure roll adds to z; otherwise the conversions, and where any of their margins
// lies below least_margins, the turn of the axes as vectors too, whose result replaces theirs
// unless the angles of the two agree to kept_gap: the conversions' bits stand only where every
// printed angle is as near the turn's as rounding keeps it.
void orient_ship(double& x, double& y, double& z, double pitch, double yaw, double roll) {
    if (pitch == 0.0 && yaw == 0.0) {
        z = z + roll;
        return;
    }
    const double x0 = x;
    const double y0 = y;
    const double z0 = z;
    conversion_margins m = {0.0, 0.0, 0.0};
    orient_by_conversions(x, y, z, pitch, yaw, roll, m);
    if (below(m, least_margins)) {
        check_by_vectors(x, y, z, x0, y0, z0, pitch, yaw, roll);
    }
}

namespace {

// An angle typed in degrees beyond stepwise_degrees, as the same angle within a turn: the
// remainder of the division by 360, exact, of the same sign; a multiple of 360 becomes +-360, so
// that an increment stays one that turns (and wraps) rather than a pure roll.
double within_turn_degrees(double a) {
    const double r = std::fmod(a, 360.0);
    return r == 0.0 ? std::copysign(360.0, a) : r;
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

// The increment (degrees) whose length lies beyond stepwise_degrees, shortened to its length
// modulo 360 along the same axis.
// Given: pitch, yaw, roll, finite, pitch or yaw not zero. Returned: the same axis, the length
// reduced.
// Notes:
//  1. A single-axis pitch or yaw is reduced exactly (within_turn_degrees): it turns by its exact
//     angle.
//  2. Otherwise the length is formed in double-double from the components scaled by a power of
//     two 2^e, as (hi + lo) 2^e, and each part is reduced modulo 360 by fmod, exactly (hi as
//     fmod(2 fmod(hi 2^(e-1), 360), 360), finite even where the length lies beyond the double
//     range); the components are scaled by the reduced length over hi. The turn is then as
//     exact as the double-double length: its error grows as the length times about 2^-100.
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

// The driver's cycle where an angle lies beyond stepwise_degrees.
// Given and returned: as for turn_in_degrees.
// Notes:
//  1. A pure roll adds to z in degrees, rounded once, not wrapped; x and y stay as they were
//     (converted there and back within stepwise_degrees, as the ordinary cycle does). The sum
//     is infinite only where it lies beyond the double range.
//  2. Otherwise x, y and z beyond stepwise_degrees are taken modulo 360 in degrees (fmod is
//     exact) before they are converted, and an increment whose length lies beyond it is
//     shortened to its length modulo 360 (shorten_increment); then the ordinary cycle, every
//     angle now within its range.
[[gnu::cold]] void turn_far_in_degrees(double& x, double& y, double& z, double pitch, double yaw,
                                       double roll) {
    const auto near = [](double a) { return std::fabs(a) < stepwise_degrees; };
    if (pitch == 0.0 && yaw == 0.0) {
        for (double* a : {&x, &y}) {
            if (near(*a)) {
                *a = (*a * deg2rad) * rad2deg;
            }
        }
        z = near(z) && near(roll) ? ((z * deg2rad) + (roll * deg2rad)) * rad2deg : z + roll;
        return;
    }
    for (double* a : {&x, &y, &z}) {
        if (!near(*a)) {
            *a = std::fmod(*a, 360.0);
        }
    }
    int e = 0;
    double p = pitch;
    double w = yaw;
    double r = roll;
    scale_to_unit(p, w, r, e);
    if (!near(std::scalbn(std::sqrt((r * r + p * p) + w * w), e))) {
        shorten_increment(pitch, yaw, roll);
    }
    turn_in_degrees(x, y, z, pitch, yaw, roll);
}

} // namespace

void turn_in_degrees(double& x, double& y, double& z, double pitch, double yaw, double roll) {
    // Angles within stepwise_degrees take the ordinary cycle, bit for bit; others the cycle that
    // reduces them in degrees first.
    const double largest_angle = std::max(
        std::max(std::max(std::fabs(x), std::fabs(y)), std::max(std::fabs(z), std::fabs(pitch))),
        std::max(std::fabs(yaw), std::fabs(roll)));
    if (!(largest_angle < stepwise_degrees)) {
        turn_far_in_degrees(x, y, z, pitch, yaw, roll);
        return;
    }
    x = x * deg2rad;
    y = y * deg2rad;
    z = z * deg2rad;
    roll = roll * deg2rad;
    pitch = pitch * deg2rad;
    yaw = yaw * deg2rad;
    orient_ship(x, y, z, pitch, yaw, roll);
    x = x * rad2deg;
    y = y * rad2deg;
    z = z * rad2deg;
}

namespace {

constexpr char first_heading[] = "enter pitch, yaw, roll=0 0 0 to exit.\n";
constexpr char first_prompt[] = "enter xrot,yrot,zrot, pitch,yaw,roll :";
constexpr char next_prompt[] = "enter pitch, yaw, roll (0, 0, 0 to exit.)\n";

// The room that a result line and the prompt after it take at most: three numbers of
// fixed6_max characters, their labels and the prompt.
constexpr std::size_t result_room = 3 * fixed6_max + sizeof next_prompt + 32;
static_assert(result_room <= reserve_max);

bool put(std::streambuf& out, std::string_view text) {
    const auto n = static_cast<std::streamsize>(text.size());
    return out.sputn(text.data(), n) == n;
}

// Writes one message line to err: "gimbalt: ", the parts, a line feed.
void report(std::streambuf& err, std::initializer_list<std::string_view> parts) {
    put(err, "gimbalt: ");
    for (const std::string_view part : parts) {
        put(err, part);
    }
    put(err, "\n");
    err.pubsync();
}

// At a terminal, ends the screen's line when the last thing shown, a prompt or the echo of typed
// input, left it open, and shows what the output holds, so that a message or the shell's prompt
// begins on a line of its own. Nothing elsewhere: piped output stays as it is.
void end_screen_line(const input& in, output& out, const dialogue_settings& how) {
    if (how.terminal) {
        if (screen_line_open(in, out)) {
            put(out, "\n", 1);
        }
        flush(out);
    }
}

// Excerpts keep this many characters of what was found.
constexpr std::size_t excerpt_chars = seen_max;
constexpr std::size_t excerpt_max = excerpt_chars * 4 + 3;

// Appends c to the excerpt, printable: quotes and backslashes escaped, other bytes as \xNN.
void show(char* excerpt, std::size_t& n, int c) {
    constexpr char hex[] = "0123456789abcdef";
    if (c == '"' || c == '\\') {
        excerpt[n++] = '\\';
        excerpt[n++] = static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7f) {
        excerpt[n++] = static_cast<char>(c);
    } else {
        excerpt[n++] = '\\';
        excerpt[n++] = 'x';
        excerpt[n++] = hex[(c >> 4) & 0xf];
        excerpt[n++] = hex[c & 0xf];
    }
}

// Makes the excerpt of a failed read: the characters the scan consumed, then, when
// with_rest, those left on the line. Consumes the rest of the input line, its line feed
// included. Returns the excerpt's length.
// Notes: at most excerpt_chars characters are shown, each in at most 4 bytes, then "...":
// excerpt_max bytes. Every character is taken through peek, which stops at the block's end.
std::size_t drop_line(input& in, const char* seen, std::size_t seen_len, bool with_rest,
                      char* excerpt) {
    std::size_t n = 0;
    std::size_t shown = 0;
    bool more = seen_len > seen_max;
    for (std::size_t i = 0; i < seen_len && i < seen_max; ++i, ++shown) {
        show(excerpt, n, static_cast<unsigned char>(seen[i]));
    }
    for (int c = peek(in); c != end_of_input; c = peek(in)) {
        ++in.next;
        if (c == '\n') {
            break;
        }
        if (!with_rest || c == '\r') {
            continue;
        }
        if (shown < excerpt_chars) {
            show(excerpt, n, static_cast<unsigned char>(c));
            ++shown;
        } else {
            more = true;
        }
    }
    if (more) {
        excerpt[n++] = '.';
        excerpt[n++] = '.';
        excerpt[n++] = '.';
    }
    return n;
}

// The place of a message about the input: "line 3: " for standard input, "NAME:3: " for a file,
// in parts, with the number's digits in `digits` (which must hold 20).
void input_place(const char* name, std::uint64_t line, char* digits, std::string_view& head,
                 std::string_view& number) {
    head = name == nullptr ? std::string_view("line ") : std::string_view(name);
    const char* const end = std::to_chars(digits, digits + 20, line).ptr;
    number = std::string_view(digits, static_cast<std::size_t>(end - digits));
}

enum class read_result { complete, retry, quiet_end, broken_end, failed };

// One attempt to read `count` numbers into v. A bad number is reported and its line dropped
// (retry: nothing of v is to be used); the end of input before the first number gives
// quiet_end, after it broken_end (reported); a read error or an output that cannot be written
// gives failed (not reported). after_number says whether the last thing consumed was a number,
// so that a comma may follow it.
read_result attempt_read(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                         double* v, int count, bool& after_number) {
    for (int k = 0; k < count; ++k) {
        const int c = skip_separator(in, after_number);
        // The common number here, without the call; anything else through scan_double.
        if (c != end_of_input && scan_fast_word(in, v[k])) {
            after_number = true;
            continue;
        }
        char seen[seen_max];
        std::size_t seen_len = 0;
        const scan_status s = scan_double(in, v[k], seen, seen_len);
        after_number = s == scan_status::number;
        switch (s) {
        case scan_status::number:
            break;
        case scan_status::end_of_input:
        case scan_status::cut_short: {
            if (in.error != 0 || out.failed) {
                return read_result::failed;
            }
            if (k == 0 && s == scan_status::end_of_input) {
                return read_result::quiet_end;
            }
            // A read takes at most six values, so each count is one digit.
            char text[] = "end of input after K of N values";
            text[19] = static_cast<char>('0' + k);
            text[24] = static_cast<char>('0' + count);
            end_screen_line(in, out, how);
            if (how.input_name != nullptr) {
                report(err, {how.input_name, ": ", text});
            } else {
                report(err, {text});
            }
            return read_result::broken_end;
        }
        case scan_status::not_a_number:
        case scan_status::out_of_range: {
            const bool range = s == scan_status::out_of_range;
            char digits[20];
            std::string_view head;
            std::string_view number;
            input_place(how.input_name, line_number(in), digits, head, number);
            char excerpt[excerpt_max];
            const std::size_t len = drop_line(in, seen, seen_len, !range, excerpt);
            end_screen_line(in, out, how);
            report(err, {head, how.input_name != nullptr ? ":" : "", number, ": ",
                         range ? "number out of range: \"" : "expected a number, found \"",
                         std::string_view(excerpt, len), "\""});
            return read_result::retry;
        }
        }
    }
    return read_result::complete;
}

// Ends the run on a result that is not finite, as a floating-point error would.
int float_error(output& out, std::streambuf& err, const char* kind) {
    flush(out);
    put(err, "Floating point error: ");
    put(err, kind);
    put(err, ".\nAbnormal program termination\n");
    err.pubsync();
    return status_float_error;
}

int write_error(const output& out, std::streambuf& err) {
    if (out.error != 0) {
        report(err, {"error writing standard output: ", std::strerror(out.error)});
    } else {
        report(err, {"error writing standard output"});
    }
    return status_write_error;
}

int read_error(const input& in, output& out, std::streambuf& err, const dialogue_settings& how) {
    end_screen_line(in, out, how);
    if (!flush(out)) {
        return write_error(out, err);
    }
    const char* reason = std::strerror(in.error);
    if (how.input_name != nullptr) {
        report(err, {how.input_name, ": ", reason});
    } else {
        report(err, {"error reading standard input: ", reason});
    }
    return status_input_error;
}

// The end of the run: the output flushed, status unless the flush fails.
int finish(output& out, std::streambuf& err, int status) {
    return flush(out) ? status : write_error(out, err);
}

// Reads `count` values into v, writing `prompt` first (unless `prompted`: it stands on the screen
// already) and again after each bad read: a bad read drops its line and every value of that
// read, and asks again. Returns true once they are read; otherwise the run ends, with `status`,
// also when the output failed while the read waited.
bool read_with_retries(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                       std::string_view prompt, bool prompted, double* v, int count,
                       bool& after_number, int& status) {
    for (;;) {
        if (!prompted && !put(out, prompt.data(), prompt.size())) {
            status = write_error(out, err);
            return false;
        }
        prompted = false;
        const read_result r = attempt_read(in, out, err, how, v, count, after_number);
        if (out.failed) {
            status = write_error(out, err);
            return false;
        }
        switch (r) {
        case read_result::complete:
            return true;
        case read_result::quiet_end:
            end_screen_line(in, out, how);
            status = finish(out, err, status_ok);
            return false;
        case read_result::broken_end:
            status = finish(out, err, status_read_cut_short);
            return false;
        case read_result::failed:
            status = read_error(in, out, err, how);
            return false;
        case read_result::retry:
            break;
        }
    }
}

} // namespace

int run_dialogue(std::streambuf& from, std::streambuf& out_to, std::streambuf& err,
                 const dialogue_settings& how) {
    output out;
    open_output(out, out_to);
    input in;
    open_input(in, from, &out);
    return run_dialogue(in, out, err, how);
}

int run_dialogue(input& in, output& out, std::streambuf& err, const dialogue_settings& how) {
    bool after_number = false;
    const bool quiet = how.quiet;
    const std::string_view first = quiet ? "" : first_prompt;
    const std::string_view next = quiet ? "" : next_prompt;

    if (!quiet && !put(out, first_heading, sizeof first_heading - 1)) {
        return write_error(out, err);
    }
    double v[6];
    int status = status_ok;
    if (!read_with_retries(in, out, err, how, first, false, v, 6, after_number, status)) {
        return status;
    }
    double x = v[0];
    double y = v[1];
    double z = v[2];
    double pitch = v[3];
    double yaw = v[4];
    double roll = v[5];
    // An all-zero increment ends the run; -0 counts as zero.
    while (roll != 0.0 || pitch != 0.0 || yaw != 0.0) {
        turn_in_degrees(x, y, z, pitch, yaw, roll);
        if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(z))) {
            for (const double a : {x, y, z}) {
                if (std::isnan(a)) {
                    return float_error(out, err, "Domain");
                }
                if (std::isinf(a)) {
                    return float_error(out, err, "Overflow");
                }
            }
        }
        char* const line = reserve(out, result_room);
        if (line == nullptr) {
            return write_error(out, err);
        }
        char* p = line;
        const auto append = [&p](const char* text, std::size_t n) {
            std::memcpy(p, text, n);
            p += n;
        };
        append(" xrot = ", 8);
        p += format_fixed6(x, p);
        append(", yrot = ", 9);
        p += format_fixed6(y, p);
        append(", zrot = ", 9);
        p += format_fixed6(z, p);
        append("\n", 1);
        if (!quiet) {
            append(next_prompt, sizeof next_prompt - 1);
        }
        out.next = p;
        if (!read_with_retries(in, out, err, how, next, true, v, 3, after_number, status)) {
            return status;
        }
        pitch = v[0];
        yaw = v[1];
        roll = v[2];
    }
    return finish(out, err, status_ok);
}

} // namespace gimbalt
