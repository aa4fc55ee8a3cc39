// gimbalt's messages on standard error: bad and cut-short input, read, write and open errors,
// results that are not finite, and the quoting of names from the command line. Each message is
// formed whole and handed to standard error in one piece, so that the messages of runs that
// share it never interleave; at a terminal each begins on a line of its own.
#ifndef GIMBALT_MESSAGES_H
#define GIMBALT_MESSAGES_H

#include "block_io.h"
#include "gimbalt.h"

#include <cstddef>
#include <streambuf>
#include <string_view>

namespace gimbalt {

// The room of a message: the most that one write to a pipe hands on whole (POSIX's PIPE_BUF on
// Linux). A longer message, which only a name of thousands of characters makes, is handed on
// in pieces of this size.
constexpr std::size_t message_room = 4096;

// A message being formed: text[0 .. size), for `to`.
struct message {
    std::streambuf* to;
    std::size_t size;
    char text[message_room];
};

// Starts an empty message for `to`.
void open_message(message& m, std::streambuf& to);

// Appends text to the message.
void append(message& m, std::string_view text);

// Appends text quoted, for a word of the command line in a usage error: in single quotes, each
// printable ASCII byte but the quote as itself, a quote as '\'' (the quotes reopened only when
// text follows), and each run of other bytes (control bytes, DEL, 0x80 to 0xff) outside the
// quotes as $'\ooo...' in octal. "it's" gives 'it'\''s', "no\nsuch" 'no'$'\012''such', "it'"
// 'it'\', "" ''.
void append_quoted(message& m, std::string_view text);

// Appends a file's name: as it is when it is not empty and each byte is a letter, a digit or one
// of _-./,:+=@%^, otherwise as append_quoted does.
void append_name(message& m, std::string_view name);

// Hands the message to its stream buffer in one piece, and syncs it.
void send(message& m);

// The system's reason for an error number: strerror's text, and "Input/output error" for 0 (a
// failure that gave no reason).
const char* error_reason(int error);

// Reports an error of the file named `name` (an open or a read): "gimbalt: NAME: REASON".
void report_file_error(std::streambuf& err, std::string_view name, int error);

// Reports that standard output could not be written: "gimbalt: error writing standard
// output: REASON". Returns status_write_error.
int report_write_error(std::streambuf& err, int error);

// At a terminal (how.terminal), ends the screen's line when the last thing shown, a prompt or
// the echo of typed input, left it open, and shows what the output holds, so that a message or
// the shell's prompt begins on a line of its own. Nothing elsewhere: piped output stays as it is.
void end_screen_line(const input& in, output& out, const dialogue_settings& how);

// Reports the end of input inside a read, after k of its count values (each 0 to 9): "end of
// input after K of N values", after the file's name when one is read.
void report_cut_short(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                      int k, int count);

// Reports a number that could not be read at the place of in.next, and drops the rest of its
// line, its line feed included.
// Given: seen[0 .. min(seen_len, seen_max)), what the failed scan consumed, and seen_len, its
// full count; out_of_range, whether the scan found a number beyond the double range.
// Notes:
//  1. The message names the line ("line 3: " or "NAME:3: ") and shows an excerpt of what was
//     found: the number out of range as consumed, or else the word where the number should
//     stand, what the scan consumed and the rest up to the next white space or the end of the
//     input. At most seen_max characters, then "..." where the excerpt is cut; each byte
//     printable ("\"", "\\", "\xNN").
//  2. At a terminal, output that is due is shown first (the prompts for values typed ahead);
//     the message begins on a line of its own, also when only standard error is the terminal
//     (how.err_terminal) and the echo of typed input left the line open.
void report_bad_number(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                       bool out_of_range, const char* seen, std::size_t seen_len);

// Ends the run on a result that is not finite, as a floating-point error would: flushes out,
// writes "Floating point error: KIND." and "Abnormal program termination" on err, after the
// report of a write error when the flush fails. Returns status_float_error.
int float_error(output& out, std::streambuf& err, const char* kind);

// Reports that out could not be written, with the system's reason. Returns status_write_error.
int write_error(const output& out, std::streambuf& err);

// Reports that in could not be read, with the system's reason, after flushing out (a write
// error of that flush is reported instead). Returns status_input_error, or status_write_error.
int read_error(input& in, output& out, std::streambuf& err, const dialogue_settings& how);

} // namespace gimbalt

#endif
