// gimbalt: keeps a body's orientation as three angles and turns it by rotation increments
// (pitch, yaw, roll) read from the console, through the horizon-to-equatorial conversion.
//
// The geometry. World axes: x towards latitude 0, longitude 0; y towards longitude pi/2; z
// towards latitude pi/2 (longitudes increase counterclockwise seen from above latitude pi/2).
// The orientation x, y, z is the latitude and longitude of the body's vertical axis and the
// azimuth of its reference axis, counted from the local north towards the east. The body's side
// axis lies a quarter turn east of the reference axis. An increment is a rotation vector fixed
// in the body: roll along the vertical axis, -yaw along the reference axis, pitch along the
// side axis; the body turns about it by its length, clockwise as seen from its tip.
#ifndef GIMBALT_GIMBALT_H
#define GIMBALT_GIMBALT_H

#include <streambuf>

namespace gimbalt {

// 180/pi and pi/180 as doubles; degrees and radians convert by multiplying with them.
constexpr double rad2deg = 57.29577951308232;
constexpr double deg2rad = 0.017453292519943295;
// 2 pi as a double.
constexpr double full_turn = 6.283185307179586;

// Horizon to equatorial coordinates.
// Given:
//   alt  altitude of the direction, radians, any finite value
//   az   azimuth of the direction, from the north through the east, radians, any finite value
//   lat  latitude of the observer, radians, any finite value
// Returned:
//   dec  declination, [-pi/2, pi/2]
//   ha   hour angle, counted westward from the observer's meridian, [0, full_turn]
// Notes:
//  1. sin(dec) = sin(alt) sin(lat) + cos(alt) cos(lat) cos(az) and
//     cos(ha) = (sin(alt) - sin(lat) sin(dec)) / (cos(lat) cos(dec)), the two relations of the
//     astronomical triangle; a direction with sin(az) > 0 (the eastern half) takes the hour
//     angle full_turn - acos(cos(ha)).
//  2. The same call converts the other way, declination and hour angle at a latitude back to
//     altitude and azimuth: it is its own inverse.
//  3. Rounding that puts sin(dec) beyond +-1 is clamped; so is cos(ha). At sin(dec) = 1 (the
//     direction at the conversion's pole) the hour angle is 0 (full_turn when sin(az) > 0).
void alt_az_to_eq(double alt, double az, double& dec, double& ha, double lat);

// Brings v into [0, full_turn), the wrap of every result but a pure roll's.
// Given and returned: v, radians.
// Notes: one addition or subtraction of full_turn per turn for values within 16 turns, an
// exact remainder first for values beyond. A NaN or an infinity becomes (or stays) a NaN.
void wrap_turn(double& v);

// How near the conversions of one update came to where they lose their accuracy: the least
// 1 - |sin_dec| (a direction near a pole of its conversion), 1 - |cos_ha| before its clamp (a
// direction near the observer's meridian) and cos(lat) (an observer near a pole, or beyond
// one) over the four conversions. A NaN stands for a value that was not a number.
struct conversion_margins {
    double pole, meridian, observer;
};

// How near the exact turn the conversions' axes stay (radians) with every margin at or above
// least_margins: bench/gimbalt_margins.cpp, hill-climbing on the error from the worst of its
// draws, finds up to 2.1e-10 (near a pole of the observer, cos(lat) about 0.04), rounded up here.
// Below the margins a conversions' result is kept only where its three angles lie within 1e-12
// radians in all of those of the turn on vectors, and so is at least as accurate; between
// least_margins and comfortable_margins only where they lie within 1e-10.
constexpr double conversions_accuracy = 5e-10;

// Margins below which orient_ship turns the body's axes as vectors as well.
constexpr conversion_margins least_margins = {1e-4, 1e-6, 1e-2};

// Margins at and above which the conversions' result stands alone. Near a pole the angles
// magnify the frame's error by 1 / distance: with a direction 0.014 radians from a pole of its
// conversion (a pole margin of 1e-4; the turned vertical axis near a world pole, for one) the
// conversions' own rounding, about 1e-11, puts y and z up to 8e-10 off, beyond the 2e-10 that
// turn_in_degrees keeps (note 3 there). From 0.045 radians on (1e-3) gimbalt_margins finds no
// more than 0.42 of that bound by hill-climbing. Between least_margins and these the result is
// checked against the turn on vectors too, and kept where the two agree to 1e-10 radians.
constexpr conversion_margins comfortable_margins = {1e-3, 1e-6, 1e-2};

// Whether any of the margins m lies below its `least` (or is a NaN).
inline bool below(const conversion_margins& m, const conversion_margins& least) {
    return !(m.pole >= least.pole && m.meridian >= least.meridian && m.observer >= least.observer);
}

// The update through the four horizon-to-equatorial conversions alone.
// Given: as for orient_ship, with pitch or yaw not zero.
// Returned: x, y, z wrapped into [0, full_turn); m, the margins that the conversions met.
void orient_by_conversions(double& x, double& y, double& z, double pitch, double yaw, double roll,
                           conversion_margins& m);

// The careful path of orient_by_conversions alone, each math function with its accurate
// evaluation where it needs one; orient_by_conversions takes it only where its first attempt, the
// fast evaluations alone, cannot decide a rounding (a few updates in 10^3, and arguments that the
// functions treat apart, such as an angle below 2^-26). The same results.
void orient_by_conversions_careful(double& x, double& y, double& z, double pitch, double yaw,
                                   double roll, conversion_margins& m);

// Turns the body by one increment.
// Given:
//   x, y, z             the orientation (see the geometry above), radians, any finite values
//   pitch, yaw, roll    the increment, radians, any finite values
// Returned:
//   x, y, z             the turned orientation, radians
// Notes:
//  1. Without pitch and yaw the turn is about the vertical axis alone: z + roll, not wrapped,
//     with x and y untouched. Otherwise x, y and z come back wrapped into [0, full_turn), x in
//     [0, pi/2] or [3 pi/2, full_turn).
//  2. The turn is the finite rotation of the body about the increment vector by its length, not
//     a small-angle sum: increments do not simply add up.
//  3. The axes that x, y, z give lie within 1e-9 radians of the exact turn's (measured: 9.8e-11)
//     for any finite start and any increment of length up to 1.7e6 radians; beyond, the error
//     grows as the length's rounding, up to 1.8 times the length times 2^-53 (turn_in_degrees
//     does better). The conversions serve where they are well conditioned, a turn of the axes
//     as vectors where not. Near a pole the angles y and z magnify the frame's error by
//     1 / distance from it (see turn_in_degrees, note 3).
//  4. Lengths whose squares would underflow or overflow are taken scaled, as hypot does: a
//     tiny increment turns by nothing, up to rounding, and the result is finite for every
//     finite input. y, z and the length beyond 16 turns are reduced through their sines and
//     cosines (by 2 pi itself) before they enter a sum.
//  5. The pole rule: with the turned vertical axis within 1e-15 radians of a pole (the turn's
//     own rounding there), y keeps its entry value (wrapped) and z carries the frame; nearer
//     than that the frame moves by no more than rounding, and off it the angles follow the
//     turn.
void orient_ship(double& x, double& y, double& z, double pitch, double yaw, double roll);

// The driver's cycle: x, y, z and the increment from degrees to radians (multiplying by
// deg2rad, in the order x, y, z, roll, pitch, yaw), orient_ship, and x, y, z back to degrees
// (multiplying by rad2deg).
// Given: x, y, z, pitch, yaw, roll in degrees, any finite values. Returned: x, y, z in degrees.
// Notes:
//  1. With every value within 16 turns (5760 degrees) the cycle is exactly the above.
//  2. Beyond, an angle typed in degrees means that angle: x, y and z are taken modulo 360 in
//     degrees (fmod is exact) before they are converted; a single-axis pitch or yaw likewise,
//     so that it turns by its exact angle; a general increment is shortened along its axis to
//     its length modulo 360, the length formed in double-double (to about 2^-100 of itself:
//     within 1e-9 radians measured up to 1e9 degrees, where a long double reference still
//     tells, and exact on lengths known exactly at every size). A pure roll adds to z in
//     degrees, unwrapped: the result is infinite only where z + roll lies beyond the double
//     range, the one finite input that gives one.
//  3. The angles: with the turned vertical axis at a distance d of at least 1e-6 radians from a
//     pole, each of x, y, z lies within 2e-10 + 4e-16 (1 + L) / d radians of the exact turn of
//     the values that orient_ship receives (the degrees times deg2rad, or reduced as in note 2),
//     L the increment's length in radians, for any increment up to 1e9 degrees; within 16
//     turns, L counts as at most 1 (the turn on vectors carries the length as a double-double).
//     Measured by hill-climbing (gimbalt_margins): 0.48 of the bound at worst, and 0.59 of the
//     one with L at most 1. Nearer a pole only the frame is defined that closely (note 3 of
//     orient_ship).
//  4. A NaN or an infinity among the six values gives a NaN in x, y or z (a pure roll: z + roll).
void turn_in_degrees(double& x, double& y, double& z, double pitch, double yaw, double roll);

// The math functions whose arguments and results a build with GIMBALT_MATH_HOOK hands to
// math_hook, which the test program of that build defines: sincos(a) with r = sin a, r2 = cos a,
// acos_west(a) with r = fl(full_turn - acos a), and the rest with their arguments a, b (b is 0
// for the functions of one argument) and result r (r2 is 0).
enum class math_fn { sincos, asin, acos, atan2, hypot, acos_west };
#if defined(GIMBALT_MATH_HOOK)
void math_hook(math_fn f, double a, double b, double r, double r2);
#endif

// Exit statuses. Where several apply, the highest.
constexpr int status_ok = 0;             // an all-zero increment, or the input ended between
                                         // reads, with no input refused; or the help or the
                                         // version was written
constexpr int status_refused = 1;        // the run went on after refusing input (not a number,
                                         // or a number out of range)
constexpr int status_read_cut_short = 1; // the input ended in the middle of a read
constexpr int status_input_error = 1;    // the input could not be opened or read
constexpr int status_write_error = 2;    // standard output could not be written
constexpr int status_usage = 2;          // an unknown option or a second operand
constexpr int status_float_error = 3;    // a result was not finite

struct input;
struct output;

// How the dialogue runs.
struct dialogue_settings {
    bool quiet = false;               // no heading and no prompts: only the result lines
    bool terminal = false;            // standard output is a terminal: a line that a prompt or
                                      // typed input left open is ended before a message and
                                      // at the end of input
    const char* input_name = nullptr; // the file read, for messages; null for standard input
    bool err_terminal = false;        // standard error is a terminal: with standard output
                                      // elsewhere, a message ends a line that the echo of
                                      // typed input left open
};

// The whole dialogue.
// Given: in, the starting orientation and the increments; out, standard output; err, standard
// error; how, the settings.
// Returned: the exit status.
// Notes:
//  1. The heading and the prompts (unless how.quiet) and the result lines go to out, which is
//     flushed before each wait for input and at the end.
//  2. A read that meets something that is not a number, or a number out of range, gives one
//     line on err that names the line of input ("line 3: " or "NAME:3: ") and shows what was
//     found; the rest of that input line and every value of the read are dropped, and the read
//     is made again. The run then ends with status_refused at least.
//  3. The end of input in the middle of a read, a read error and a write error give one line on
//     err each, with the system's reason for the errors, and end the run.
int run_dialogue(input& in, output& out, std::streambuf& err, const dialogue_settings& how);

// The dialogue over stream buffers: the starting orientation and the increments from `from`,
// the heading, prompts and result lines on `out_to`, messages on `err`.
int run_dialogue(std::streambuf& from, std::streambuf& out_to, std::streambuf& err,
                 const dialogue_settings& how = {});

} // namespace gimbalt

#endif
