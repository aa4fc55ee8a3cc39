// crossbench's reader, geometry, writers, dialogue and command line, in this order.
#include "crossbench.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <span>
#include <string_view>
#ifdef _WIN32
#include <io.h>
#include <stdlib.h>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace crossbench {

// ---- Reader --------------------------------------------------------------------------------

void open_input(input& in, read_fn read, void* state, output* tie) {
    in.read = read;
    in.state = state;
    in.tie = tie;
    in.screen = nullptr;
    in.ended = false;
    in.error = 0;
    in.line = 1;
    in.next = in.block;
    in.end = in.block;
}

int refill(input& in) {
    if (in.ended) {
        return end_of_input;
    }
    if (in.tie != nullptr && !flush(*in.tie)) {
        in.ended = true;
        return end_of_input;
    }
    int error = 0;
    const std::size_t n = in.read(in.state, in.block, sizeof in.block, error);
    if (n == 0) {
        in.ended = true;
        in.error = error;
        return end_of_input;
    }
    in.next = in.block;
    in.end = in.block + n;
    if (in.screen != nullptr) {
        // The terminal has shown what was typed, up to its line end if it had one.
        *in.screen = in.block[n - 1] != '\n';
    }
    return static_cast<unsigned char>(in.block[0]);
}

std::size_t read_descriptor(void* state, char* buf, std::size_t n, int& error) {
    const int fd = *static_cast<const int*>(state);
    for (;;) {
#ifdef _WIN32
        const int got = _read(fd, buf, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30)));
#else
        const ssize_t got = ::read(fd, buf, n);
#endif
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            error = errno != 0 ? errno : EIO;
            return 0;
        }
    }
}

std::size_t read_streambuf(void* state, char* buf, std::size_t n, int& /*error*/) {
    auto& from = *static_cast<std::streambuf*>(state);
    std::streamsize held = from.in_avail();
    if (held <= 0) {
        // Waits for the next character, as a read of a terminal waits for the next line.
        if (from.sgetc() == std::streambuf::traits_type::eof()) {
            return 0;
        }
        held = std::max<std::streamsize>(from.in_avail(), 1);
    }
    const auto want = std::min(held, static_cast<std::streamsize>(n));
    return static_cast<std::size_t>(from.sgetn(buf, want));
}

namespace {

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// Skips white space, counting lines. Returns the next character, not consumed.
int skip_space(input& in) {
    int c = peek(in);
    while (is_space(c)) {
        if (c == '\n') {
            ++in.line;
        }
        c = advance(in);
    }
    return c;
}

// Skips white space; after a number, also one comma: "3, 4", "3,4" and "3 , 4" are one point.
void skip_separator(input& in, bool after_number) {
    if (skip_space(in) == ',' && after_number) {
        ++in.next;
    }
}

// An excerpt shows excerpt_chars characters, each at most four wide, then "...".
constexpr std::size_t excerpt_max = excerpt_chars * 4 + 3;

// Consumes the word at the next character (up to the next white space or the end of input) and
// the rest of its input line, the line feed included, and writes a printable excerpt of the sign
// (when not 0) and the word to excerpt, with a closing "..." when they are longer than
// excerpt_chars characters. Returns the excerpt's length.
std::size_t drop_word_and_line(input& in, char sign, char* excerpt) {
    std::size_t n = 0;
    std::size_t shown = 0;
    bool more = false;
    auto show = [&](int c) {
        if (shown == excerpt_chars) {
            more = true;
            return;
        }
        ++shown;
        if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
            excerpt[n++] = static_cast<char>(c);
        } else if (c == '"' || c == '\\') {
            excerpt[n++] = '\\';
            excerpt[n++] = static_cast<char>(c);
        } else {
            constexpr char hex[] = "0123456789abcdef";
            excerpt[n++] = '\\';
            excerpt[n++] = 'x';
            excerpt[n++] = hex[(c >> 4) & 0xf];
            excerpt[n++] = hex[c & 0xf];
        }
    };
    if (sign != 0) {
        show(sign);
    }
    int c = peek(in);
    while (c != end_of_input && !is_space(c) && !more) {
        show(c);
        c = advance(in);
    }
    // On to the line feed, a block at a time.
    while (c != end_of_input) {
        const auto* lf = static_cast<const char*>(
            std::memchr(in.next, '\n', static_cast<std::size_t>(in.end - in.next)));
        if (lf != nullptr) {
            in.next = lf + 1;
            ++in.line;
            break;
        }
        in.next = in.end;
        c = peek(in);
    }
    if (more) {
        excerpt[n++] = '.';
        excerpt[n++] = '.';
        excerpt[n++] = '.';
    }
    return n;
}

} // namespace

scan_status scan_long32(input& in, std::int32_t& value, char& sign) {
    sign = 0;
    int c = skip_space(in);
    if (c == end_of_input) {
        return scan_status::end_of_input;
    }
    if (c == '+' || c == '-') {
        sign = static_cast<char>(c);
        c = advance(in);
        if (c == end_of_input) {
            return scan_status::cut_short;
        }
    }
    if (!is_digit(c)) {
        return scan_status::not_a_number;
    }
    std::uint32_t v = 0;
    while (is_digit(c)) {
        v = v * 10u + static_cast<std::uint32_t>(c - '0');
        c = advance(in);
    }
    if (sign == '-') {
        v = 0u - v;
    }
    value = static_cast<std::int32_t>(v);
    sign = 0;
    return scan_status::number;
}

// ---- Geometry ------------------------------------------------------------------------------

int lines_intersect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                    std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    const std::uint32_t a = static_cast<std::uint32_t>(x1) - static_cast<std::uint32_t>(x2);
    const std::uint32_t b = static_cast<std::uint32_t>(y3) - static_cast<std::uint32_t>(y4);
    const std::uint32_t c = static_cast<std::uint32_t>(y2) - static_cast<std::uint32_t>(y1);
    const std::uint32_t e = static_cast<std::uint32_t>(x3) - static_cast<std::uint32_t>(x4);
    const std::uint32_t d = a * b + c * e;
    return d != 0 ? 1 : 0;
}

void timing_loop(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                 std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
    std::uint32_t ux1 = static_cast<std::uint32_t>(x1);
    std::uint32_t uy1 = static_cast<std::uint32_t>(y1);
    std::uint32_t ux2 = static_cast<std::uint32_t>(x2);
    std::uint32_t uy2 = static_cast<std::uint32_t>(y2);
    std::uint32_t ux3 = static_cast<std::uint32_t>(x3);
    std::uint32_t uy3 = static_cast<std::uint32_t>(y3);
    std::uint32_t ux4 = static_cast<std::uint32_t>(x4);
    std::uint32_t uy4 = static_cast<std::uint32_t>(y4);
    [[maybe_unused]] volatile std::uint32_t result = 0;
    for (std::int32_t i = 0; i < iterations; ++i) {
        // The empty statement may, as far as the compiler knows, change every coordinate, so
        // each iteration must form the determinant anew from the values in the registers.
        __asm__(""
                : "+r"(ux1), "+r"(uy1), "+r"(ux2), "+r"(uy2), "+r"(ux3), "+r"(uy3), "+r"(ux4),
                  "+r"(uy4));
        result = (ux1 - ux2) * (uy3 - uy4) + (ux3 - ux4) * (uy2 - uy1);
    }
}

// ---- Writers -------------------------------------------------------------------------------

#ifdef _WIN32
namespace {

// Whether a failed write to fd met a pipe whose reader has gone: the C library reports EINVAL
// there, for the system's ERROR_NO_DATA.
bool reader_gone(int fd) {
    constexpr unsigned long error_no_data = 232;
    if (errno != EINVAL) {
        return false;
    }
    if (_doserrno == error_no_data) {
        return true;
    }
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    return GetFileType(handle) == FILE_TYPE_PIPE;
}

} // namespace
#endif

namespace {

// Writes buf[0 .. n) to fd, continuing short and interrupted writes.
bool write_all(int fd, const char* buf, std::size_t n, int& error) {
    while (n > 0) {
#ifdef _WIN32
        const int done = _write(fd, buf, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30)));
        if (done < 0 && reader_gone(fd)) {
            error = EPIPE;
            return false;
        }
#else
        const ssize_t done = ::write(fd, buf, n);
#endif
        if (done < 0 && errno == EINTR) {
            continue;
        }
        if (done <= 0) {
            error = done < 0 && errno != 0 ? errno : EIO;
            return false;
        }
        buf += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

} // namespace

bool write_descriptor(void* state, const char* buf, std::size_t n, int& error) {
    const int fd = *static_cast<const int*>(state);
#ifndef _WIN32
    return write_all(fd, buf, n, error);
#else
    // The line ends as CR LF, in writes of whole lines of at most 4096 bytes each, since the C
    // library's own translation would hand a block on in pieces of its own choosing.
    constexpr std::size_t most = 4096;
    char text[most];
    std::size_t used = 0;
    std::size_t lines_end = 0; // text[0 .. lines_end) is whole lines
    for (std::size_t i = 0; i < n; ++i) {
        if (used + 2 > most) {
            const std::size_t k = lines_end != 0 ? lines_end : used;
            if (!write_all(fd, text, k, error)) {
                return false;
            }
            std::memmove(text, text + k, used - k);
            used -= k;
            lines_end = 0;
        }
        if (buf[i] == '\n') {
            text[used++] = '\r';
            text[used++] = '\n';
            lines_end = used;
        } else {
            text[used++] = buf[i];
        }
    }
    return used == 0 || write_all(fd, text, used, error);
#endif
}

bool write_streambuf(void* state, const char* buf, std::size_t n, int& error) {
    auto& to = *static_cast<std::streambuf*>(state);
    if (to.sputn(buf, static_cast<std::streamsize>(n)) != static_cast<std::streamsize>(n) ||
        to.pubsync() != 0) {
        error = EIO;
        return false;
    }
    return true;
}

void open_output(output& out, write_fn write, void* state) {
    out.write = write;
    out.state = state;
    out.peer = nullptr;
    out.ordered = false;
    out.merges = false;
    out.screen = nullptr;
    out.error = 0;
    out.line_open = false;
    out.used = 0;
}

void pair_outputs(output& a, output& b, bool ordered) {
    a.peer = &b;
    b.peer = &a;
    a.ordered = ordered;
    b.ordered = ordered;
}

namespace {

// Hands out's block on to its sink, unless a write has failed before.
void hand_on(output& out) {
    if (out.used == 0) {
        return;
    }
    const std::size_t n = out.used;
    out.used = 0;
    if (out.error != 0) {
        return;
    }
    int error = 0;
    if (!out.write(out.state, out.block, n, error)) {
        out.error = error != 0 ? error : EIO;
        return;
    }
    out.line_open = out.block[n - 1] != '\n';
    if (out.screen != nullptr) {
        *out.screen = out.line_open;
    }
}

} // namespace

bool flush(output& out) {
    if (out.peer != nullptr) {
        hand_on(*out.peer);
    }
    hand_on(out);
    return out.error == 0;
}

bool put(output& out, std::string_view text) {
    if (out.ordered && out.peer->used != 0) {
        hand_on(*out.peer);
    }
    while (out.error == 0 && !text.empty()) {
        if (out.used == sizeof out.block) {
            hand_on(out);
            if (out.error != 0) {
                break;
            }
        }
        const std::size_t n = std::min(text.size(), sizeof out.block - out.used);
        std::memcpy(out.block + out.used, text.data(), n);
        out.used += n;
        text.remove_prefix(n);
    }
    return out.error == 0;
}

std::size_t format_rate(double v, char* buf) {
    // v lies exactly halfway between two six-decimal numbers when v * 10^6 has the fraction
    // one half, that is when v is an odd multiple of 2^-7.
    const double v128 = v * 128.0;
    const double v64 = v * 64.0;
    const bool tie = std::floor(v128) == v128 && std::floor(v64) != v64;
    if (!tie) {
        const auto r = std::to_chars(buf, buf + rate_text_max, v, std::chars_format::fixed, 6);
        return static_cast<std::size_t>(r.ptr - buf);
    }
    // A tie is j/128 past a whole number for an odd j, so its decimals end in 25 or 75: drop
    // the 5 and raise the 2 or 7 before it, which never carries. The text has seven decimals,
    // so last[-1] is the sixth.
    const auto r = std::to_chars(buf, buf + rate_text_max, v, std::chars_format::fixed, 7);
    char* last = r.ptr - 1;
    ++last[-1];
    return static_cast<std::size_t>(last - buf);
}

namespace {

// Writes v in decimal to buf; returns the number of characters written (at most 20).
std::size_t put_decimal(std::uint64_t v, char* buf) {
    const auto r = std::to_chars(buf, buf + 20, v);
    return static_cast<std::size_t>(r.ptr - buf);
}

// Writes v in decimal with at least `width` digits (at most 20), zeros in front; returns the
// count written.
std::size_t put_decimal(std::uint64_t v, std::size_t width, char* buf) {
    char digits[20];
    const std::size_t n = put_decimal(v, digits);
    std::size_t k = 0;
    while (k + n < width) {
        buf[k++] = '0';
    }
    std::copy(digits, digits + n, buf + k);
    return k + n;
}

} // namespace

std::size_t format_fine_time(std::int64_t ns, char* buf) {
    if (ns == 0) {
        constexpr std::string_view none =
            " (the test took under 1 ms; the finer clock saw no time pass)";
        std::copy(none.begin(), none.end(), buf);
        return none.size();
    }
    const bool negative = ns < 0;
    // |ns|, INT64_MIN included.
    const std::uint64_t mag =
        negative ? 0u - static_cast<std::uint64_t>(ns) : static_cast<std::uint64_t>(ns);
    // At most 16 + 1 + 13 + 1 + 3 + 11 + 1 + 15 + 12 = 73 characters: the longest duration
    // has 13 whole digits (2^64 ns), the largest rate 15 digits (5 * 10^14 for 1 ns).
    std::size_t n = 0;
    auto add = [&](std::string_view text) {
        std::copy(text.begin(), text.end(), buf + n);
        n += text.size();
    };
    add(" (the test took ");
    if (negative) {
        add("-");
    }
    if (mag < 1000) {
        add("0.");
        n += put_decimal(mag, 6, buf + n);
    } else {
        const std::uint64_t us = mag / 1000;
        n += put_decimal(us / 1000, buf + n);
        add(".");
        n += put_decimal(us % 1000, 3, buf + n);
    }
    add(" ms: about ");
    // 500000 evaluations in mag nanoseconds: 500000 * 10^9 / mag a second, to the nearest.
    constexpr std::uint64_t dividend = static_cast<std::uint64_t>(iterations) * 1000000000u;
    std::uint64_t rate = dividend / mag;
    if (dividend % mag >= mag - dividend % mag) {
        ++rate;
    }
    if (negative && rate != 0) {
        add("-");
    }
    n += put_decimal(rate, buf + n);
    add(" per second)");
    return n;
}

// ---- Messages ------------------------------------------------------------------------------

void begin_message(message& m, output& err) {
    m.err = &err;
    m.spilled = false;
    m.used = 0;
    output* out = err.ordered ? err.peer : nullptr;
    bool open = false; // the screen's line, once the output due is on it
    if (out != nullptr && err.merges && out->used != 0 && out->error == 0) {
        // One write for the output due and the message, which go to one place.
        add(m, std::string_view(out->block, out->used));
        out->line_open = out->block[out->used - 1] != '\n';
        out->used = 0;
        open = err.screen != nullptr && out->line_open;
    } else {
        if (out != nullptr) {
            hand_on(*out);
        }
        open = err.screen != nullptr && *err.screen;
    }
    // What err has gathered ends in a line feed; else the screen's line is as last written.
    if (open && err.used == 0) {
        add(m, "\n");
    }
    add(m, "crossbench: ");
}

void add(message& m, std::string_view text) {
    while (!text.empty()) {
        if (m.used == sizeof m.text) {
            // Longer than a message may be: on in pieces.
            if (!m.spilled && m.err->used != 0) {
                hand_on(*m.err);
            }
            put(*m.err, std::string_view(m.text, m.used));
            m.spilled = true;
            m.used = 0;
        }
        const std::size_t n = std::min(text.size(), sizeof m.text - m.used);
        std::memcpy(m.text + m.used, text.data(), n);
        m.used += n;
        text.remove_prefix(n);
    }
}

void add_quoted(message& m, std::string_view text) {
    bool open = true;
    add(m, "'");
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c > 0x7e) {
            add(m, open ? "'$'" : "$'");
            for (; i < text.size(); ++i) {
                const auto b = static_cast<unsigned char>(text[i]);
                if (b >= 0x20 && b <= 0x7e) {
                    break;
                }
                const char octal[4] = {'\\', static_cast<char>('0' + (b >> 6)),
                                       static_cast<char>('0' + ((b >> 3) & 7)),
                                       static_cast<char>('0' + (b & 7))};
                add(m, std::string_view(octal, 4));
            }
            add(m, "'");
            open = false;
            continue;
        }
        if (!open) {
            add(m, "'");
            open = true;
        }
        // The printable run up to the next quote or other byte, at once.
        std::size_t k = i;
        while (k < text.size() && text[k] != '\'' && text[k] >= 0x20 && text[k] <= 0x7e) {
            ++k;
        }
        add(m, text.substr(i, k - i));
        if (k < text.size() && text[k] == '\'') {
            // '\'' with its second quote opened only when text follows.
            add(m, "'\\'");
            open = false;
            ++k;
        }
        i = k;
    }
    if (open) {
        add(m, "'");
    }
}

void add_name(message& m, std::string_view name) {
    constexpr std::string_view safe = "_-./,:+=@%^";
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) ||
               safe.find(c) != std::string_view::npos;
    });
    if (plain) {
        add(m, name);
    } else {
        add_quoted(m, name);
    }
}

void add_decimal(message& m, std::uint64_t v) {
    char digits[20];
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    add(m, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

void send(message& m) {
    add(m, "\n");
    output& err = *m.err;
    if (!m.spilled && err.used + m.used > sizeof err.block) {
        hand_on(err);
    }
    put(err, std::string_view(m.text, m.used));
    m.used = 0;
}

const char* reason(int error) {
    return std::strerror(error != 0 ? error : EIO);
}

// ---- Dialogue ------------------------------------------------------------------------------

std::int64_t steady_clock_ns(void* state) {
    const auto start = *static_cast<const std::chrono::steady_clock::time_point*>(state);
    const auto since = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

namespace {

// The millisecond reading of a nanosecond reading: floor(ns / 10^6) modulo 2^32.
std::int32_t ms_reading(std::int64_t ns) {
    constexpr std::int64_t ns_per_ms = 1000000;
    std::int64_t ms = ns / ns_per_ms;
    if (ns % ns_per_ms < 0) {
        --ms;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

constexpr std::string_view prompts[4] = {"X1, Y1: ", "X2, Y2: ", "X3, Y3: ", "X4, Y4: "};
constexpr std::string_view point_names[4] = {"X1, Y1", "X2, Y2", "X3, Y3", "X4, Y4"};

int write_error(output& err, const output& out) {
    message m;
    begin_message(m, err);
    add(m, "error writing standard output: ");
    add(m, reason(out.error));
    send(m);
    flush(err);
    return status_write_error;
}

// Ends the run at the end of input or a read error, before point n was read whole.
int input_ended(const input& in, output& out, output& err, const dialogue_settings& how,
                std::size_t n) {
    // At a terminal the shell's prompt, or the message, would run on after the open line.
    if (out.screen != nullptr && flush(out) && *out.screen) {
        put(out, "\n");
    }
    if (!flush(out)) {
        return write_error(err, out);
    }
    message m;
    begin_message(m, err);
    if (how.input_name != nullptr) {
        add_name(m, how.input_name);
        add(m, ": ");
    } else if (in.error != 0) {
        add(m, "error reading standard input: ");
    }
    if (in.error != 0) {
        add(m, reason(in.error));
    } else {
        add(m, "end of input before ");
        add(m, point_names[n]);
    }
    send(m);
    flush(err);
    return status_input;
}

// Reports a point where a number must stand and none does, at the given line of input, with the
// word found there, and drops the rest of that line.
void refuse_point(input& in, output& err, const dialogue_settings& how, std::size_t n, char sign) {
    const std::uint64_t line = in.line;
    char excerpt[excerpt_max];
    const std::size_t len = drop_word_and_line(in, sign, excerpt);
    message m;
    begin_message(m, err);
    if (how.input_name == nullptr) {
        add(m, "line ");
    } else {
        add_name(m, how.input_name);
        add(m, ":");
    }
    add_decimal(m, line);
    add(m, ": ");
    add(m, point_names[n]);
    add(m, ": expected a number, found \"");
    add(m, std::string_view(excerpt, len));
    add(m, "\"");
    send(m);
}

} // namespace

int run_dialogue(input& in, output& out, output& err, clock_fn clock, void* clock_state,
                 const dialogue_settings& how) {
    std::int32_t xy[8] = {};
    bool after_number = false;
    bool refused = false;
    for (std::size_t n = 0; n < 4; ++n) {
        bool done = false;
        while (!done) {
            if (!how.quiet && !put(out, prompts[n])) {
                return write_error(err, out);
            }
            scan_status s = scan_status::number;
            char sign = 0;
            std::int32_t pair[2] = {};
            for (int k = 0; k < 2 && s == scan_status::number; ++k) {
                skip_separator(in, after_number);
                s = scan_long32(in, pair[k], sign);
                after_number = s == scan_status::number;
            }
            if (s == scan_status::end_of_input || s == scan_status::cut_short) {
                return input_ended(in, out, err, how, n);
            }
            if (s == scan_status::not_a_number) {
                refuse_point(in, err, how, n, sign);
                refused = true;
                continue;
            }
            xy[2 * n] = pair[0];
            xy[2 * n + 1] = pair[1];
            done = true;
        }
    }
    const bool meet = lines_intersect(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]) != 0;
    put(out, meet ? "Lines intersect\n" : "Lines don't intersect\n");
    put(out, "Testing 500000 Times!\n");
    if (!flush(out)) {
        return write_error(err, out);
    }
    const std::int64_t first_ns = clock(clock_state);
    timing_loop(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]);
    const std::int64_t second_ns = clock(clock_state);
    const std::int32_t first = ms_reading(first_ns);
    const std::int32_t second = ms_reading(second_ns);
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(second) -
                                                   static_cast<std::uint32_t>(first));
    if (elapsed == 0) {
        const auto fine_ns = static_cast<std::int64_t>(static_cast<std::uint64_t>(second_ns) -
                                                       static_cast<std::uint64_t>(first_ns));
        char text[fine_time_text_max];
        const std::size_t len = format_fine_time(fine_ns, text);
        put(out, "Total Test Per Second:over 500000000");
        put(out, std::string_view(text, len));
    } else {
        const double rate = (static_cast<double>(iterations) / elapsed) * 1000.0;
        char text[rate_text_max];
        const std::size_t len = format_rate(rate, text);
        put(out, "Total Test Per Second:");
        put(out, std::string_view(text, len));
    }
    put(out, "\n");
    if (!flush(out)) {
        return write_error(err, out);
    }
    flush(err);
    return refused ? status_input : status_ok;
}

// ---- Command line --------------------------------------------------------------------------

std::ptrdiff_t match_long_option(std::string_view word, std::span<const std::string_view> names) {
    if (word.empty()) {
        return no_option;
    }
    std::ptrdiff_t found = no_option;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == word) {
            return static_cast<std::ptrdiff_t>(i);
        }
        if (names[i].starts_with(word)) {
            found = found == no_option ? static_cast<std::ptrdiff_t>(i) : ambiguous_option;
        }
    }
    return found;
}

command parse_options(int argc, const char* const* argv, options& opts) {
    opts = options{};
    auto fault = [&](usage_fault f, std::string_view word) {
        opts.fault = f;
        opts.word = word;
        return command::usage_error;
    };
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            if (opts.operand != nullptr) {
                return fault(usage_fault::extra_operand, arg);
            }
            opts.operand = argv[i];
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg[1] == '-') {
            const std::size_t equals = arg.find('=');
            const std::string_view name =
                arg.substr(2, equals == std::string_view::npos ? equals : equals - 2);
            const std::ptrdiff_t k = match_long_option(name, long_option_names);
            if (k == no_option) {
                return fault(usage_fault::unknown_option, arg);
            }
            if (k == ambiguous_option) {
                return fault(usage_fault::ambiguous_option, arg);
            }
            if (equals != std::string_view::npos) {
                opts.option = static_cast<std::size_t>(k);
                return fault(usage_fault::takes_no_argument, arg);
            }
            const std::string_view option = long_option_names[static_cast<std::size_t>(k)];
            if (option == "help") {
                return command::help;
            }
            if (option == "version") {
                return command::version;
            }
            opts.quiet = true;
        } else {
            for (std::size_t k = 1; k < arg.size(); ++k) {
                if (arg[k] == 'h') {
                    return command::help;
                }
                if (arg[k] != 'q') {
                    opts.letter = arg[k];
                    return fault(arg.size() == 2 ? usage_fault::unknown_option
                                                 : usage_fault::unknown_letter,
                                 arg);
                }
                opts.quiet = true;
            }
        }
    }
    return command::run;
}

void report_usage_error(output& err, const options& opts, std::span<const std::string_view> names) {
    message m;
    begin_message(m, err);
    switch (opts.fault) {
    case usage_fault::none:
    case usage_fault::unknown_option:
        add(m, "unknown option ");
        add_quoted(m, opts.word);
        break;
    case usage_fault::unknown_letter:
        add(m, "unknown option letter ");
        add_quoted(m, std::string_view(&opts.letter, 1));
        add(m, " in ");
        add_quoted(m, opts.word);
        break;
    case usage_fault::ambiguous_option: {
        add(m, "option ");
        add_quoted(m, opts.word);
        add(m, " is ambiguous; possibilities:");
        const std::string_view typed = opts.word.substr(0, opts.word.find('='));
        for (const std::string_view name : names) {
            if (name.starts_with(typed.substr(2))) {
                add(m, " '--");
                add(m, name);
                add(m, "'");
            }
        }
        break;
    }
    case usage_fault::takes_no_argument:
        add(m, "option '--");
        add(m, names[opts.option]);
        add(m, "' takes no argument");
        break;
    case usage_fault::extra_operand:
        add(m, "extra operand ");
        add_quoted(m, opts.word);
        break;
    }
    add(m, "\nTry 'crossbench --help' for more information.");
    send(m);
    flush(err);
}

} // namespace crossbench
