// The turn of the body's axes as vectors, which orient_ship takes where its conversions lose
// their accuracy, and the pieces that keep every sum of the update well scaled: the lengths of
// increments whose squares underflow or overflow, angles of many turns brought within a turn,
// and the shortening of long increments typed in degrees. The geometry is that of gimbalt.h.
#ifndef GIMBALT_VECTOR_TURN_H
#define GIMBALT_VECTOR_TURN_H

#include "gimbalt.h"

#include <cmath>
#include <limits>

namespace gimbalt {

// Within this many radians of zero the wrap goes a turn at a time, and an angle enters a sum as
// it stands; beyond, the wrap takes an exact remainder first, and the update brings the angle
// within a turn before it adds anything to it.
constexpr double stepwise_limit = 16 * full_turn;

// The same range in degrees, for angles as the driver reads them.
constexpr double stepwise_degrees = 16 * 360.0;

// Sums of squares in [least_squares, largest] are formed as written; the squares they hold lose
// nothing that a double's length could show. Below or above, the length is taken scaled.
constexpr double least_squares = 0x1p-900;
constexpr double largest = std::numeric_limits<double>::max();

// The squares of lengths below stepwise_limit.
constexpr double stepwise_squares = stepwise_limit * stepwise_limit;

// The exponent that scales the largest magnitude of a, b, c near 1, and a, b, c so scaled.
// Given: a, b, c, finite, not all zero. Returned: e, with a, b, c multiplied by 2^-e (exactly,
// but for parts far below the largest that drop into the denormals).
void scale_to_unit(double& a, double& b, double& c, int& e);

// The length of (a, b, c) where the plain sum of the squares would underflow or overflow.
// Given: a, b, c, any values. Returned: sqrt((a^2 + b^2) + c^2), infinite only where the length
// itself lies beyond the double range, a NaN where a component is one.
// Notes: the components are scaled by a power of two that brings the largest near 1, as hypot
// does, and the root is scaled back.
[[gnu::cold]] double scaled_length(double a, double b, double c);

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
[[gnu::cold]] double reduced_angle(double a);

// a within stepwise_limit as it stands, beyond it reduced_angle(a): an angle fit to enter a sum
// without drowning the other part.
inline double near_zero(double a) {
    return std::fabs(a) < stepwise_limit ? a : reduced_angle(a);
}

// increment_lengths where a sum of squares lies outside [least_squares, stepwise_squares).
[[gnu::cold]] void far_increment_lengths(double pitch, double yaw, double roll, double& horizontal,
                                         double& turn);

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
[[gnu::cold]] void reduce_far_angles(double& y, double& z);

// Within this distance of a pole (radians) the turned vertical axis is taken to stand on it: a
// few units of rounding of a unit vector, so that the rule moves the frame by no more than the
// turn's own rounding does.
constexpr double pole_distance = 1e-15;

// Lengths within [least_unit, 1 / least_unit] divide the increment as they stand.
constexpr double least_unit = 0x1p-450;

// The turn of orient_ship on vectors.
// Given:
//   x, y, z             the orientation, radians, any finite values
//   pitch, yaw, roll    the increment, radians, any finite values, pitch or yaw not zero
// Returned:
//   x, y, z             the turned orientation, each wrapped into [0, full_turn)
//   on_pole             whether the pole rule applied (note 5)
// Notes:
//  1. The body's vertical and reference axes are turned by Rodrigues' formula about the unit
//     increment vector k by -turn (clockwise seen from its tip):
//     v' = v + sin(-turn) k x v + (1 - cos(turn)) k x (k x v).
//  2. 1 - cos(turn) is written 2 sin^2(turn / 2), and sin(turn) as 2 sin(turn / 2) cos(turn / 2):
//     for a small turn 1 - cos(turn) would cancel to nothing, the half-angle form keeps every
//     bit.
//  3. k is the increment divided by its length; an increment too small or too large for that
//     (its length outside [least_unit, 1 / least_unit]) is scaled by a power of two first. The
//     length enters the turn reduced within half a turn when it lies beyond stepwise_limit, and
//     so do y and z; a length that underflows to zero turns by nothing. From a radian on, the
//     length enters the half-angle sine and cosine as a double-double, not rounded to a double:
//     near a pole its rounding (up to 3.3e-16 of it) would be magnified by 1 / distance.
//  4. x = atan2(z, hypot(x, y)) and y = atan2(y, x) of the turned vertical axis, each exact up
//     to rounding at any latitude; z is the turned reference axis projected on the local north
//     and east of the x, y actually returned, so that the three angles give that frame.
//  5. The pole rule: with the turned vertical axis within pole_distance of a pole, y keeps its
//     entry value (reduced and wrapped) and z carries the rest of the frame: the limit along
//     the meridian the body came up.
//  6. With the turned vertical axis within 1e-4 radians of a pole the two axes are turned again
//     in double-double, k and the rotation alike, so that only the rounding of the body's axes
//     and of the half-angle sine and cosine remains: about half the error of the turn in double,
//     which y and z there magnify by 1 / distance.
[[gnu::cold]] void turn_axes(double& x, double& y, double& z, double pitch, double yaw, double roll,
                             bool& on_pole);

// A result of the conversions below least_margins whose angles lie this near those of turn_axes
// (radians) is kept.
constexpr double kept_gap = 1e-12;

// The same for a result at or above least_margins but below comfortable_margins: half the
// accuracy that the angles keep there (gimbalt.h, orient_ship, note 3), so that a result kept
// stays within it.
constexpr double band_gap = 1e-10;

// The conversions' result x, y, z checked against the turn on vectors from x0, y0, z0, and
// replaced by it unless their angles agree to `gap` (or the pole rule applies).
// Given: x, y, z from orient_by_conversions; x0, y0, z0 and the increment as orient_ship had
// them; gap, radians (kept_gap or band_gap). Returned: x, y, z, radians.
[[gnu::cold]] void check_by_vectors(double& x, double& y, double& z, double x0, double y0,
                                    double z0, double pitch, double yaw, double roll, double gap);

// An angle typed in degrees beyond stepwise_degrees, as the same angle within a turn: the
// remainder of the division by 360, exact, of the same sign; a multiple of 360 becomes +-360, so
// that an increment stays one that turns (and wraps) rather than a pure roll.
double within_turn_degrees(double a);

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
void shorten_increment(double& pitch, double& yaw, double& roll);

} // namespace gimbalt

#endif
