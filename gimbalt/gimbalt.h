// gimbalt: keeps a body's orientation as three angles and turns it by rotation increments
// (pitch, yaw, roll) read from the console, through the horizon-to-equatorial conversion.
#ifndef GIMBALT_GIMBALT_H
#define GIMBALT_GIMBALT_H

#include <cstddef>
#include <streambuf>

// 180/pi and pi/180 as doubles; degrees and radians convert by multiplying with them.
constexpr double rad2deg = 57.29577951308232;
constexpr double deg2rad = 0.017453292519943295;
// 2 pi as a double.
constexpr double full_turn = 6.283185307179586;

// Converts the direction at altitude alt and azimuth az (from the north through the east), seen
// by an observer at latitude lat, into declination dec in [-pi/2, pi/2] and hour angle ha in
// [0, full_turn], counted westward. The same call converts declination and hour angle back to
// altitude and azimuth. All angles in radians; alt, az and lat may have any finite value.
void alt_az_to_eq(double alt, double az, double& dec, double& ha, double lat);

// Brings v into [0, full_turn): one addition or subtraction of full_turn per turn for values
// within a few turns, an exact remainder first for values beyond. A NaN or an infinity becomes
// (or stays) a NaN.
void wrap_turn(double& v);

// How near the conversions of one update came to where they lose their accuracy: the least
// 1 - |sin_dec| (a direction near a pole of its conversion), 1 - |cos_ha| before its clamp (a
// direction near the observer's meridian) and cos(lat) (an observer near a pole, or beyond
// one) over the four conversions. A NaN stands for a value that was not a number.
struct conversion_margins {
    double pole, meridian, observer;
};

// Margins below which orient_ship turns the body's axes as vectors instead. Measured: with all
// three margins above these, the conversions stay within 1e-11 radians of the exact turn
// (bench/gimbalt_margins.cpp).
constexpr conversion_margins least_margins = {1e-4, 1e-6, 1e-2};

// Whether any of the margins m lies below its `least` (or is a NaN).
inline bool below(const conversion_margins& m, const conversion_margins& least) {
    return !(m.pole >= least.pole && m.meridian >= least.meridian && m.observer >= least.observer);
}

// The update through the four horizon-to-equatorial conversions alone, for an increment with
// pitch or yaw (arguments as for orient_ship): writes x, y and z wrapped into [0, full_turn) and
// the margins that the conversions met.
void orient_by_conversions(double& x, double& y, double& z, double pitch, double yaw, double roll,
                           conversion_margins& m);

// Turns the body whose vertical axis lies at latitude x and longitude y, and whose reference
// axis has azimuth z, by the increment pitch, yaw, roll, and writes the new x, y, z. All in
// radians. Without pitch and yaw the turn is about the vertical axis alone: z + roll, unwrapped,
// with x and y untouched; otherwise x, y and z come back wrapped into [0, full_turn), x in
// [0, pi/2] or [3 pi/2, full_turn), and the axes they give lie within 1e-9 radians of the
// exact turn's for any finite values of moderate size. With the turned vertical axis within
// 1e-10 radians of a pole, y keeps its entry value (wrapped) and z carries the frame.
void orient_ship(double& x, double& y, double& z, double pitch, double yaw, double roll);

// Output gathered in a block of its own and handed to a stream buffer in large pieces: when the
// block has no room, before each wait for input and at the end. The block's text is
// block[0 .. next - block).
struct output {
    std::streambuf* to;
    char* next;
    bool failed; // a hand-over or a flush has failed
    char block[65536];
};

// Makes `out` write to `to`, with an empty block.
void open_output(output& out, std::streambuf& to);

// Hands the block's text to the stream buffer and empties the block. Returns false when not all
// of it was taken, then and at every later call.
bool drain(output& out);

// Drains the block, then flushes the stream buffer. Returns false when either fails, then and at
// every later call.
bool flush(output& out);

// Input taken from a stream buffer a block at a time, each block what has already arrived, so
// that reading it costs no call per character. `tie`, when not null, is flushed before any wait
// for input. The next character is *next while next < end.
struct input {
    std::streambuf* from;
    output* tie;
    const char* next;
    const char* end;
    char block[65536];
};

// Makes `in` read from `from`, flushing `tie` (may be null) before each wait.
void open_input(input& in, std::streambuf& from, output* tie);

// With the block used up, takes the next one (waiting for input if none has arrived). Returns
// the next character, not consumed, or -1 at the end of input.
int refill(input& in);

// The next character, not consumed, or -1 at the end of input.
inline int peek(input& in) {
    return in.next < in.end ? static_cast<unsigned char>(*in.next) : refill(in);
}

enum class scan_status {
    number,       // a number was read into the value
    not_a_number, // no number stands here; what was consumed of it is in `seen`
    out_of_range, // a number whose magnitude is beyond the largest double
    end_of_input, // only white space, then the end of input
    cut_short,    // the end of input came inside a number, before it was complete
};

// How many of the characters that a scan consumed it keeps, for messages.
constexpr std::size_t seen_max = 20;

// Skips white space (blank, tab, line feed, vertical tab, form feed, carriage return), then
// reads a number: an optional sign, decimal digits with at most one decimal point and at least
// one digit, and an optional exponent ('e' or 'E', an optional sign, digits). It is rounded to
// the nearest double, in bounded memory whatever its length; "-0" reads as negative zero and a
// magnitude below the smallest denormal as zero. The character after the number stays in the
// input. Unless it reads a number, the first seen_max characters the scan consumed are in `seen`
// (which must hold that many) and their full count in seen_len.
scan_status scan_double(input& in, double& value, char* seen, std::size_t& seen_len);

// Largest text that format_fixed6 writes: 309 digits, a sign, a point and six decimals.
constexpr std::size_t fixed6_max = 320;

// Writes v in fixed notation with six decimals, rounded to the nearest, "-" before every
// negative value and negative zero. v must be finite. Returns the count of characters written.
std::size_t format_fixed6(double v, char* buf);

// Exit statuses of the dialogue.
constexpr int status_ok = 0;
constexpr int status_end_of_input = 1;
constexpr int status_write_error = 2;
constexpr int status_float_error = 3;

// The whole dialogue: prompts and result lines on `out_to`, the starting orientation and the
// increments from `from`, messages on `err`. Output is flushed before each wait for input and at
// the end. Returns the exit status.
int run_dialogue(std::streambuf& from, std::streambuf& out_to, std::streambuf& err);

#endif
