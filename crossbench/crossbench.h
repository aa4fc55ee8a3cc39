// crossbench: asks for four points with integer coordinates, tells whether the line through
// the first two and the line through the last two intersect, and times 500000 evaluations of
// the intersection determinant.
#ifndef CROSSBENCH_CROSSBENCH_H
#define CROSSBENCH_CROSSBENCH_H

#include <cstddef>
#include <cstdint>
#include <streambuf>

// The number of timed evaluations; also the dividend of the rate.
constexpr std::int32_t iterations = 500000;

// Returns 1 when the line through (x1, y1), (x2, y2) and the line through (x3, y3), (x4, y4)
// are not parallel, 0 when they are (coincident lines and a line given by two equal points
// included). Works modulo 2^32: a determinant that is a non-zero multiple of 2^32 reads as 0.
int lines_intersect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);

// Evaluates the determinant (x1 - x2)(y3 - y4) + (x3 - x4)(y2 - y1) modulo 2^32 `iterations`
// times, each evaluation at run time from the eight coordinates, storing each result.
void timing_loop(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);

enum class scan_status {
    number,       // a number was read into the value
    not_a_number, // the next character cannot start a number; it stays in the input
    end_of_input, // only white space, then the end of input
    cut_short,    // the end of input came after a sign, before any digit
};

// Skips white space (blank, tab, line feed, vertical tab, form feed, carriage return), then
// reads an optional '+' or '-' and decimal digits, accumulated modulo 2^32 and negated modulo
// 2^32 after a '-'. The character after the number stays in the input. A sign without a digit
// is consumed and gives not_a_number (or cut_short at the end of input); `sign` then holds it
// ('+' or '-'), and is 0 otherwise. `tie` is flushed before any wait for input.
scan_status scan_long32(std::streambuf& in, std::streambuf* tie, std::int32_t& value, char& sign);

// Largest text that format_rate writes: 310 digits, a sign, a point and six decimals.
constexpr std::size_t rate_text_max = 320;

// Writes v in fixed notation with six decimals, rounded to the nearest; an exact tie rounds
// away from zero. v must be finite. Returns the number of characters written to buf, which
// must hold rate_text_max characters.
std::size_t format_rate(double v, char* buf);

// A clock: returns nanoseconds since its origin (the start of the program). The dialogue takes
// its millisecond readings from it, floor(ns / 10^6) modulo 2^32 as a signed 32-bit count.
using clock_fn = std::int64_t (*)(void* state);

// Largest text that format_fine_time writes.
constexpr std::size_t fine_time_text_max = 96;

// Writes what a run of the timing loop that the millisecond clock saw as 0 ms took by the
// nanosecond clock, ns being the difference of its two readings modulo 2^64 (any value):
// " (the test took D ms: about R per second)", or when ns is 0
// " (the test took under 1 ms; the finer clock saw no time pass)".
// D is ns in whole microseconds (truncated) with three decimals of a millisecond, or when
// |ns| < 1000 the exact nanoseconds with six decimals; R is 500000 * 10^9 / ns rounded to the
// nearest whole number, a half away from zero. Both carry a '-' when ns < 0 (R not when it is
// 0). Returns the number of characters written to buf, which must hold fine_time_text_max
// characters.
std::size_t format_fine_time(std::int64_t ns, char* buf);

// Exit statuses of the dialogue.
constexpr int status_ok = 0;
constexpr int status_end_of_input = 1;
constexpr int status_write_error = 2;

// The whole dialogue: four prompts and points from `in`, the verdict, the benchmark and the rate
// line on `out`, messages about bad input on `err`; `clock` is read just before and just after
// the timing loop. When the two millisecond readings taken from it are equal, the rate line
// says "over 500000000" and format_fine_time's text. Output is flushed before each wait for
// input. Returns the exit status.
int run_dialogue(std::streambuf& in, std::streambuf& out, std::streambuf& err, clock_fn clock,
                 void* clock_state);

#endif
