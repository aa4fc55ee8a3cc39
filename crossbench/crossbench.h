// crossbench: asks for four points with integer coordinates, tells whether the line through
// the first two and the line through the last two intersect, and times 500000 evaluations of
// the intersection determinant.
//
// The parts in the order of crossbench.cpp: the reader (input in blocks from a source, the
// number scanner), the geometry (the determinant test and the timing loop), the writers (output
// in a block to a sink, the rate and the finer clock's text), the messages, the dialogue with
// its clock, and the command line.
#ifndef CROSSBENCH_CROSSBENCH_H
#define CROSSBENCH_CROSSBENCH_H

#include <cstddef>
#include <cstdint>
#include <span>
#include <streambuf>
#include <string_view>

// Bytes that the reader asks of its source at a time. Tests and fuzzing build the library with
// a small block, so that every input crosses many block ends.
#ifndef CROSSBENCH_INPUT_BLOCK
#define CROSSBENCH_INPUT_BLOCK 65536
#endif

namespace crossbench {

// ---- Reader --------------------------------------------------------------------------------

// A source of input bytes.
// Given: state, what the source reads from; buf, room for n > 0 bytes.
// Returned: the count of bytes read into buf, at least one, waiting until one has arrived; 0 at
// the end of input or on an error, and then error, which is 0 on entry, holds the system's
// error number.
using read_fn = std::size_t (*)(void* state, char* buf, std::size_t n, int& error);

struct output;

// Input taken from a source a block at a time. The next character is *next while next < end.
// Once the source has reported the end of input or an error, it is not asked again: a single
// Ctrl-D at a terminal ends the input wherever it comes.
struct input {
    read_fn read;
    void* state;
    output* tie;        // flushed before each wait for input; may be null
    bool* screen;       // when the source is typed at a terminal, which echoes it: whether that
                        // terminal's line is open; else null
    bool ended;         // the end of input or an error has been seen
    int error;          // the system's error number of a failed read, 0 when none has failed
    std::uint64_t line; // the number of the line of the next character, from 1
    const char* next;
    const char* end;
    char block[CROSSBENCH_INPUT_BLOCK];
};

// Makes `in` read from read(state, ...), flushing `tie` (may be null) before each wait, with no
// screen.
void open_input(input& in, read_fn read, void* state, output* tie);

// The value of peek and refill at the end of input, and after a read error.
constexpr int end_of_input = -1;

// With the block used up, flushes the tie and takes the next block from the source, waiting for
// input if none has arrived. Returns the next character, not consumed, or end_of_input. A tie
// that cannot be written ends the input too, so that the dialogue does not wait for an answer to
// a prompt that was not shown. With a screen, the terminal has shown the block as typed: its
// line is open when the block does not end in a line feed.
int refill(input& in);

// The next character, not consumed, or end_of_input.
inline int peek(input& in) {
    return in.next < in.end ? static_cast<unsigned char>(*in.next) : refill(in);
}

// Consumes the next character (there must be one) and returns the one after it, not consumed.
inline int advance(input& in) {
    ++in.next;
    return peek(in);
}

// Sources: a file descriptor (state points to an int; an interrupted read is retried) and a
// stream buffer (state points to a std::streambuf; a read takes what the buffer holds, or waits
// for one character when it holds none, so that typed input arrives as it is typed).
std::size_t read_descriptor(void* state, char* buf, std::size_t n, int& error);
std::size_t read_streambuf(void* state, char* buf, std::size_t n, int& error);

enum class scan_status {
    number,       // a number was read into the value
    not_a_number, // the next character cannot start a number; it stays in the input
    end_of_input, // only white space, then the end of input
    cut_short,    // the end of input came after a sign, before any digit
};

// Reads one coordinate.
// Given: in, at any point.
// Returned: value, the number; sign, the sign read without a digit after it, or 0.
// Notes:
// 1. Skips white space (blank, tab, line feed, vertical tab, form feed, carriage return), then
//    reads an optional '+' or '-' and decimal digits. The character after the number stays in
//    the input.
// 2. The digits are accumulated modulo 2^32 and the value is negated modulo 2^32 after a '-':
//    4294967297 reads as 1, 2147483648 as -2147483648, at any length.
// 3. A sign without a digit after it is consumed and gives not_a_number (cut_short at the end of
//    input), with the sign in `sign`; `value` is left as it was unless a number is read.
scan_status scan_long32(input& in, std::int32_t& value, char& sign);

// ---- Geometry ------------------------------------------------------------------------------

// The number of timed evaluations; also the dividend of the rate.
constexpr std::int32_t iterations = 500000;

// Whether two lines meet in a single point.
// Given: the line through (x1, y1) and (x2, y2), the line through (x3, y3) and (x4, y4).
// Returned: 1 when the lines are not parallel, 0 when they are.
// Notes:
// 1. D = (x1 - x2)(y3 - y4) + (y2 - y1)(x3 - x4), the cross product of the lines' directions,
//    in 32-bit two's-complement arithmetic: every difference, product and sum modulo 2^32. The
//    result is 1 when D is not 0; its sign is not used.
// 2. Coincident lines, and a line given by two equal points, count as not intersecting.
// 3. A determinant that is a non-zero multiple of 2^32 reads as 0: the lines through
//    (65536, 0), (0, 0) and (0, 65536), (0, 0) do not intersect.
int lines_intersect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);

// Evaluates the determinant of lines_intersect `iterations` times, each evaluation at run time
// from the eight coordinates, storing each result; the results are not used.
void timing_loop(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4);

// ---- Writers -------------------------------------------------------------------------------

// A sink of output bytes.
// Given: state, what the sink writes to; buf[0 .. n), n > 0, the bytes to write.
// Returned: true when all n were written; false on an error, with the system's error number in
// error.
using write_fn = bool (*)(void* state, const char* buf, std::size_t n, int& error);

// Sinks: a file descriptor (state points to an int; short and interrupted writes are
// continued) and a stream buffer (state points to a std::streambuf, flushed after each write;
// its failure reports EIO). On Windows the descriptor is to be in binary mode: its sink writes
// each line feed as CR LF itself, in writes of whole lines of at most 4096 bytes (a longer line
// in pieces), and reports a pipe whose reader has gone as EPIPE.
bool write_descriptor(void* state, const char* buf, std::size_t n, int& error);
bool write_streambuf(void* state, const char* buf, std::size_t n, int& error);

// Output gathered in a block and handed to a sink when the block is full, before each wait for
// input and at the end. Standard output and standard error are each other's peer, handed on
// together before each wait. Where both reach one place they are also kept in order: what one
// has gathered is handed on before the other takes more, so that their texts stand there in the
// order in which they were formed.
struct output {
    write_fn write;
    void* state;
    output* peer;   // handed on with this output, or null
    bool ordered;   // what the peer gathers is handed on before this output takes more
    bool merges;    // both reach one file, pipe or terminal: the peer's gathered bytes may go
                    // out in a message's write, in front of the message
    bool* screen;   // when the sink is a terminal: whether its line is open; else null
    int error;      // the system's error number of the first failed write, 0 while none has
    bool line_open; // the last byte handed on was not a line end
    std::size_t used;
    char block[4096];
};

// Makes `out` write to write(state, ...), with an empty block, no peer and no screen.
void open_output(output& out, write_fn write, void* state);

// Makes a and b each other's peer, kept in order with each other when `ordered`.
void pair_outputs(output& a, output& b, bool ordered = true);

// Appends text to the block, first handing on what the peer has gathered when the two are kept
// in order, and handing the block on when it is full. After a failed write nothing more is handed
// on. Returns false when a write has failed.
bool put(output& out, std::string_view text);

// Hands on what the peer has gathered, then the block. Returns false when a write of out has
// failed, then or before.
bool flush(output& out);

// Largest text that format_rate writes: 309 digits, a sign, a point and seven decimals, the
// seventh only while a tie is rounded.
constexpr std::size_t rate_text_max = 320;

// Writes v in fixed notation with six decimals, rounded to the nearest; an exact tie rounds
// away from zero. v must be finite. Returns the number of characters written to buf, which
// must hold rate_text_max characters.
std::size_t format_rate(double v, char* buf);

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

// ---- Messages ------------------------------------------------------------------------------

// Most bytes of a message that are handed on in one write. Only a message with a name or an
// option word of thousands of bytes is longer; it is handed on in pieces.
constexpr std::size_t message_max = sizeof(output::block);

// A message line to standard error, formed whole before it is handed on.
struct message {
    output* err;
    bool spilled; // a part has been handed on: the message was longer than message_max
    std::size_t used;
    char text[message_max];
};

// Begins a message to err: hands on the output that err's peer has gathered when the two are
// kept in order (so that output already due stands before the message; when err merges, in the
// message's own write), then writes a line end when err is a terminal whose
// line is open, then "crossbench: ".
void begin_message(message& m, output& err);

// Appends text as it is.
void add(message& m, std::string_view text);

// Appends text quoted, in one line without control bytes that a shell with $'...' quotes reads
// back as the text: a ', then each printable ASCII byte (0x20 to 0x7e) but ' as it is and a '
// as '\''; each run of other bytes (control bytes, DEL, 0x80 to 0xff) closes the quote and
// stands as $'\ooo...', three octal digits a byte; the quote is opened again when text follows,
// and closed at the end, but an empty '' is not written at the end. "it's" gives 'it'\''s',
// "it'" gives 'it'\', "-q\n" gives '-q'$'\012', "" gives ''.
void add_quoted(message& m, std::string_view text);

// Appends a name as it is when it is not empty and every byte is a letter, a digit or one of
// _-./,:+=@%^; else quoted as by add_quoted.
void add_name(message& m, std::string_view name);

// Appends v in decimal.
void add_decimal(message& m, std::uint64_t v);

// Ends the message with a line feed and hands it to err, as a whole: err's block is handed on
// first when the message does not fit in what is left of it.
void send(message& m);

// The system's description of an error number; EIO's for 0, so that no failure reads "Success".
const char* reason(int error);

// ---- Dialogue ------------------------------------------------------------------------------

// A clock: returns nanoseconds since its origin (the start of the program). The dialogue takes
// its millisecond readings from it, floor(ns / 10^6) modulo 2^32 as a signed 32-bit count.
using clock_fn = std::int64_t (*)(void* state);

// The system's steady clock, in nanoseconds since the time point (a
// std::chrono::steady_clock::time_point) that state points to.
std::int64_t steady_clock_ns(void* state);

// Exit statuses. A run that could end with more than one gives the highest.
constexpr int status_ok = 0;          // the rate line was written, and no input was refused;
                                      // or the help or version
constexpr int status_input = 1;       // input was refused, or ended before the eighth number,
                                      // or could not be opened or read
constexpr int status_write_error = 2; // standard output could not be written
constexpr int status_usage = 2;       // a usage error

// How the dialogue runs.
struct dialogue_settings {
    bool quiet;             // no prompts
    const char* input_name; // the file read, for messages; null for standard input
};

// Most characters of the word that an "expected a number" message shows; "..." follows the
// excerpt of a longer word.
constexpr std::size_t excerpt_chars = 16;

// The whole dialogue.
// Given: in, the points; out, standard output; err, standard error, out's peer; clock and its
// state, read just before and just after the timing loop; how: the settings.
// Returned: the exit status.
// Notes:
// 1. Four prompts and points, the verdict, "Testing 500000 Times!" and the rate line on out.
//    When the two millisecond readings are equal, the rate line says "over 500000000" and
//    format_fine_time's text. Output and messages are handed on before each wait for input and
//    at the end.
// 2. A point where a number must stand and none does gives one line on err, naming the line of
//    input ("line 3: " or "NAME:3: ") and the point, with the word found there (from that place
//    to the next white space, at most excerpt_chars characters, a control byte, a byte above
//    0x7e, '"' and '\' escaped); the rest of that input line is dropped and the point is asked
//    for again. The run goes on, and ends with status_input.
// 3. The end of input before the eighth number, a read error and a write error give one line on
//    err each, the first two naming the file read, the errors with the system's reason, and end
//    the run without a verdict.
// 4. When out shows on a terminal whose line is open as the input ends, out's line is ended
//    first, so that what follows on the terminal starts a line.
int run_dialogue(input& in, output& out, output& err, clock_fn clock, void* clock_state,
                 const dialogue_settings& how);

// ---- Command line --------------------------------------------------------------------------

enum class command {
    run,         // run the dialogue
    help,        // write the help text
    version,     // write the name and version
    usage_error, // a usage error, in options::fault
};

enum class usage_fault {
    none,
    unknown_option,    // "--bogus", or a single unknown letter "-x": the word
    unknown_letter,    // a letter that is no option in a longer group "-qx"
    ambiguous_option,  // "--x" the prefix of more than one long option
    takes_no_argument, // "--help=3"
    extra_operand,     // a second operand
};

// The long options' names, without their "--".
constexpr std::string_view long_option_names[] = {"help", "quiet", "version"};

// What a command line asks for.
struct options {
    bool quiet;
    const char* operand;   // the file to read; null or "-" for standard input
    usage_fault fault;     // with command::usage_error
    std::string_view word; // the argument at fault, as typed
    char letter;           // with unknown_letter: the letter
    std::size_t option;    // with takes_no_argument: the option, an index of long_option_names
};

// The value of match_long_option for a word that is no option, and for one that is the prefix of
// more than one.
constexpr std::ptrdiff_t no_option = -1;
constexpr std::ptrdiff_t ambiguous_option = -2;

// Which long option a word names.
// Given: word, what follows "--" up to any "="; names, the options' names.
// Returned: the index of the name equal to word, or else of the only name that word begins;
// no_option when there is none or word is empty; ambiguous_option when word begins several.
std::ptrdiff_t match_long_option(std::string_view word, std::span<const std::string_view> names);

// Reads the arguments argv[1 .. argc), left to right.
// Returned: opts; the command.
// Notes:
// 1. -q and --quiet, -h and --help, --version; a long option by any unambiguous prefix of its
//    name (--he, --vers); letters grouped (-qh). "--" ends the options, "-" alone is an operand,
//    standard input, and options may follow the operand.
// 2. The first help, version, usage error or second operand decides; what follows is not read.
//    In a group of letters reading stops at an h.
command parse_options(int argc, const char* const* argv, options& opts);

// Writes the message of a usage error, then the line "Try 'crossbench --help' for more
// information.", to err as one message.
// Given: opts, as parse_options left it for command::usage_error; names, the long options'
// names that parse_options matched against.
void report_usage_error(output& err, const options& opts,
                        std::span<const std::string_view> names = long_option_names);

} // namespace crossbench

#endif
