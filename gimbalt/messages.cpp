#include "messages.h"

#include "number_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace gimbalt {

void open_message(message& m, std::streambuf& to) {
    m.to = &to;
    m.size = 0;
}

void append(message& m, std::string_view text) {
    while (!text.empty()) {
        if (m.size == sizeof m.text) {
            m.to->sputn(m.text, static_cast<std::streamsize>(m.size));
            m.size = 0;
        }
        const std::size_t n = std::min(text.size(), sizeof m.text - m.size);
        std::memcpy(m.text + m.size, text.data(), n);
        m.size += n;
        text.remove_prefix(n);
    }
}

void append_quoted(message& m, std::string_view text) {
    // Inside '...', inside $'...', or outside both after a quote written as \'.
    enum class place { quoted, escaped, closed };
    place at = place::quoted;
    append(m, "'");
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\'') {
            // '\'' within the quotes, the quotes reopened when text follows.
            append(m, at == place::quoted ? "'\\'" : at == place::escaped ? "'''\\'" : "\\'");
            at = place::closed;
        } else if (c >= 0x20 && c < 0x7f) {
            if (at != place::quoted) {
                append(m, at == place::escaped ? "''" : "'");
            }
            append(m, std::string_view(&ch, 1));
            at = place::quoted;
        } else {
            if (at != place::escaped) {
                append(m, at == place::quoted ? "'$'" : "$'");
            }
            at = place::escaped;
            const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)),
                                  static_cast<char>('0' + ((c >> 3) & 7)),
                                  static_cast<char>('0' + (c & 7))};
            append(m, std::string_view(octal, sizeof octal));
        }
    }
    if (at != place::closed) {
        append(m, "'");
    }
}

void append_name(message& m, std::string_view name) {
    constexpr std::string_view plain_marks = "_-./,:+=@%^";
    bool plain = !name.empty();
    for (const char c : name) {
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || plain_marks.find(c) != std::string_view::npos);
    }
    if (plain) {
        append(m, name);
    } else {
        append_quoted(m, name);
    }
}

void send(message& m) {
    m.to->sputn(m.text, static_cast<std::streamsize>(m.size));
    m.size = 0;
    m.to->pubsync();
}

const char* error_reason(int error) {
    return error == 0 ? "Input/output error" : std::strerror(error);
}

void report_file_error(std::streambuf& err, std::string_view name, int error) {
    message m;
    open_message(m, err);
    append(m, "gimbalt: ");
    append_name(m, name);
    append(m, ": ");
    append(m, error_reason(error));
    append(m, "\n");
    send(m);
}

int report_write_error(std::streambuf& err, int error) {
    message m;
    open_message(m, err);
    append(m, "gimbalt: error writing standard output: ");
    append(m, error_reason(error));
    append(m, "\n");
    send(m);
    return status_write_error;
}

namespace {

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
// with_rest, those that follow them up to the next white space. Consumes the rest of the input
// line, its line feed included. Returns the excerpt's length.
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
    bool in_word = with_rest;
    for (int c = peek(in); c != end_of_input; c = peek(in)) {
        ++in.next;
        if (c == '\n') {
            break;
        }
        in_word = in_word && !is_space(c);
        if (!in_word) {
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

// Starts a message about the input: shows the output that is due and ends the screen's line
// first where a terminal shows them (see report_bad_number), then "gimbalt: ".
void open_input_message(message& m, input& in, output& out, std::streambuf& err,
                        const dialogue_settings& how) {
    open_message(m, err);
    end_screen_line(in, out, how);
    if (!how.terminal && how.err_terminal) {
        flush(out);
        if (in.echoed && in.last != '\n') {
            // The echo of typed text left the line open: the message ends it, and the screen's
            // line is closed for any later message too.
            append(m, "\n");
            in.last = '\n';
        }
    }
    append(m, "gimbalt: ");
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

void report_cut_short(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                      int k, int count) {
    char text[] = "end of input after K of N values\n";
    text[19] = static_cast<char>('0' + k);
    text[24] = static_cast<char>('0' + count);
    message m;
    open_input_message(m, in, out, err, how);
    if (how.input_name != nullptr) {
        append_name(m, how.input_name);
        append(m, ": ");
    }
    append(m, text);
    send(m);
}

void report_bad_number(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                       bool out_of_range, const char* seen, std::size_t seen_len) {
    char digits[20];
    const char* const digits_end =
        std::to_chars(digits, digits + sizeof digits, line_number(in)).ptr;
    char excerpt[excerpt_max];
    const std::size_t len = drop_line(in, seen, seen_len, !out_of_range, excerpt);
    message m;
    open_input_message(m, in, out, err, how);
    if (how.input_name != nullptr) {
        append_name(m, how.input_name);
        append(m, ":");
    } else {
        append(m, "line ");
    }
    append(m, std::string_view(digits, static_cast<std::size_t>(digits_end - digits)));
    append(m, out_of_range ? ": number out of range: \"" : ": expected a number, found \"");
    append(m, std::string_view(excerpt, len));
    append(m, "\"\n");
    send(m);
}

int float_error(output& out, std::streambuf& err, const char* kind) {
    if (!flush(out)) {
        write_error(out, err);
    }
    message m;
    open_message(m, err);
    append(m, "Floating point error: ");
    append(m, kind);
    append(m, ".\nAbnormal program termination\n");
    send(m);
    return status_float_error;
}

int write_error(const output& out, std::streambuf& err) {
    return report_write_error(err, out.error);
}

int read_error(input& in, output& out, std::streambuf& err, const dialogue_settings& how) {
    end_screen_line(in, out, how);
    if (!flush(out)) {
        return write_error(out, err);
    }
    if (how.input_name != nullptr) {
        report_file_error(err, how.input_name, in.error);
        return status_input_error;
    }
    message m;
    open_message(m, err);
    append(m, "gimbalt: error reading standard input: ");
    append(m, error_reason(in.error));
    append(m, "\n");
    send(m);
    return status_input_error;
}

} // namespace gimbalt
