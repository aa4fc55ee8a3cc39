#include "messages.h"

#include "number_reader.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace gimbalt {

namespace {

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

} // namespace

void end_screen_line(const input& in, output& out, const dialogue_settings& how) {
    if (how.terminal) {
        if (screen_line_open(in, out)) {
            put(out, "\n", 1);
        }
        flush(out);
    }
}

void report_cut_short(const input& in, output& out, std::streambuf& err,
                      const dialogue_settings& how, int k, int count) {
    char text[] = "end of input after K of N values";
    text[19] = static_cast<char>('0' + k);
    text[24] = static_cast<char>('0' + count);
    end_screen_line(in, out, how);
    if (how.input_name != nullptr) {
        report(err, {how.input_name, ": ", text});
    } else {
        report(err, {text});
    }
}

void report_bad_number(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                       bool out_of_range, const char* seen, std::size_t seen_len) {
    char digits[20];
    std::string_view head;
    std::string_view number;
    input_place(how.input_name, line_number(in), digits, head, number);
    char excerpt[excerpt_max];
    const std::size_t len = drop_line(in, seen, seen_len, !out_of_range, excerpt);
    end_screen_line(in, out, how);
    report(err, {head, how.input_name != nullptr ? ":" : "", number, ": ",
                 out_of_range ? "number out of range: \"" : "expected a number, found \"",
                 std::string_view(excerpt, len), "\""});
}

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

} // namespace gimbalt
