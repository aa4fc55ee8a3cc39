// gimbalt's messages on standard error: bad and cut-short input, read and write errors, and
// results that are not finite, each placed on a line of its own at a terminal.
#ifndef GIMBALT_MESSAGES_H
#define GIMBALT_MESSAGES_H

#include "block_io.h"
#include "gimbalt.h"

#include <cstddef>
#include <streambuf>

namespace gimbalt {

// At a terminal (how.terminal), ends the screen's line when the last thing shown, a prompt or
// the echo of typed input, left it open, and shows what the output holds, so that a message or
// the shell's prompt begins on a line of its own. Nothing elsewhere: piped output stays as it is.
void end_screen_line(const input& in, output& out, const dialogue_settings& how);

// Reports the end of input inside a read, after k of its count values (each 0 to 9): "end of
// input after K of N values", after the file's name when one is read.
void report_cut_short(const input& in, output& out, std::streambuf& err,
                      const dialogue_settings& how, int k, int count);

// Reports a number that could not be read at the place of in.next, and drops the rest of its
// line, its line feed included.
// Given: seen[0 .. min(seen_len, seen_max)), what the failed scan consumed, and seen_len, its
// full count; out_of_range, whether the scan found a number beyond the double range.
// Notes: the message names the line ("line 3: " or "NAME:3: ") and shows an excerpt of what
// was found: the number out of range as consumed, or else what was consumed and the rest of the
// line; at most seen_max characters, then "...", each byte printable ("\"", "\\", "\xNN").
void report_bad_number(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                       bool out_of_range, const char* seen, std::size_t seen_len);

// Ends the run on a result that is not finite, as a floating-point error would: flushes out,
// writes "Floating point error: KIND." and "Abnormal program termination" on err. Returns
// status_float_error.
int float_error(output& out, std::streambuf& err, const char* kind);

// Reports that out could not be written, with the system's reason. Returns status_write_error.
int write_error(const output& out, std::streambuf& err);

// Reports that in could not be read, with the system's reason, after flushing out (a write
// error of that flush is reported instead). Returns status_input_error, or status_write_error.
int read_error(const input& in, output& out, std::streambuf& err, const dialogue_settings& how);

} // namespace gimbalt

#endif
