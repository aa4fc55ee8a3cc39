#include "crossbench.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

using eof_traits = std::streambuf::traits_type;
constexpr int eof = eof_traits::eof();

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// The next character of `in` (or eof), not consumed. When `in` has nothing buffered, so that
// getting it may wait for input, `tie` (when not null) is flushed first.
inline int look(std::streambuf& in, std::streambuf* tie) {
    if (tie != nullptr && in.in_avail() <= 0) {
        tie->pubsync();
    }
    return in.sgetc();
}

// Consumes the next character of `in` and returns the one after it, as look does.
inline int advance(std::streambuf& in, std::streambuf* tie) {
    in.sbumpc();
    return look(in, tie);
}

bool put(std::streambuf& out, const char* text, std::size_t n) {
    return out.sputn(text, static_cast<std::streamsize>(n)) == static_cast<std::streamsize>(n);
}

bool put(std::streambuf& out, const char* text) {
    return put(out, text, std::strlen(text));
}

// Skips white space; after a number, also one comma.
void skip_separator(std::streambuf& in, std::streambuf* tie, bool after_number) {
    int c = look(in, tie);
    while (is_space(c)) {
        c = advance(in, tie);
    }
    if (after_number && c == ',') {
        in.sbumpc();
    }
}

// Excerpts of bad input show this many characters, each at most four wide, then "...".
constexpr std::size_t excerpt_chars = 16;
constexpr std::size_t excerpt_max = excerpt_chars * 4 + 3;

// Consumes the rest of the current input line, its line feed included, and writes a printable
// excerpt of the sign (when not 0) and the line's first characters to excerpt, with a closing
// "..." when the line was longer. Returns the excerpt's length.
std::size_t drop_line(std::streambuf& in, std::streambuf* tie, char sign, char* excerpt) {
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
    for (int c = look(in, tie); c != eof; c = look(in, tie)) {
        in.sbumpc();
        if (c == '\n') {
            break;
        }
        if (c != '\r') {
            show(c);
        }
    }
    if (more) {
        excerpt[n++] = '.';
        excerpt[n++] = '.';
        excerpt[n++] = '.';
    }
    return n;
}

constexpr const char* prompts[4] = {"X1, Y1: ", "X2, Y2: ", "X3, Y3: ", "X4, Y4: "};
constexpr const char* point_names[4] = {"X1, Y1", "X2, Y2", "X3, Y3", "X4, Y4"};

bool report(std::streambuf& err, const char* a, const char* b = "", const char* c = "",
            std::size_t c_len = 0, const char* d = "") {
    return put(err, "crossbench: ") && put(err, a) && put(err, b) && put(err, c, c_len) &&
           put(err, d) && put(err, "\n") && err.pubsync() == 0;
}

int write_error(std::streambuf& err) {
    report(err, "error writing standard output");
    return status_write_error;
}

} // namespace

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

scan_status scan_long32(std::streambuf& in, std::streambuf* tie, std::int32_t& value, char& sign) {
    sign = 0;
    int c = look(in, tie);
    while (is_space(c)) {
        c = advance(in, tie);
    }
    if (c == eof) {
        return scan_status::end_of_input;
    }
    if (c == '+' || c == '-') {
        sign = static_cast<char>(c);
        c = advance(in, tie);
        if (c == eof) {
            return scan_status::cut_short;
        }
    }
    if (!is_digit(c)) {
        return scan_status::not_a_number;
    }
    std::uint32_t v = 0;
    while (is_digit(c)) {
        v = v * 10u + static_cast<std::uint32_t>(c - '0');
        c = advance(in, tie);
    }
    if (sign == '-') {
        v = 0u - v;
    }
    value = static_cast<std::int32_t>(v);
    sign = 0;
    return scan_status::number;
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
    // the 5 and raise the 2 or 7 before it, which never carries.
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

// Writes v in decimal with at least `width` digits, zeros in front; returns the count written.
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

// The millisecond reading of a nanosecond reading: floor(ns / 10^6) modulo 2^32.
std::int32_t ms_reading(std::int64_t ns) {
    constexpr std::int64_t ns_per_ms = 1000000;
    std::int64_t ms = ns / ns_per_ms;
    if (ns % ns_per_ms < 0) {
        --ms;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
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

int run_dialogue(std::streambuf& in, std::streambuf& out, std::streambuf& err, clock_fn clock,
                 void* clock_state) {
    std::int32_t xy[8] = {};
    bool after_number = false;
    for (std::size_t n = 0; n < 4; ++n) {
        bool done = false;
        while (!done) {
            if (!put(out, prompts[n])) {
                return write_error(err);
            }
            scan_status s = scan_status::number;
            char sign = 0;
            std::int32_t pair[2] = {};
            for (int k = 0; k < 2 && s == scan_status::number; ++k) {
                skip_separator(in, &out, after_number);
                s = scan_long32(in, &out, pair[k], sign);
                after_number = s == scan_status::number;
            }
            if (s == scan_status::end_of_input || s == scan_status::cut_short) {
                report(err, "end of input before ", point_names[n]);
                return status_end_of_input;
            }
            if (s == scan_status::not_a_number) {
                char excerpt[excerpt_max];
                const std::size_t len = drop_line(in, &out, sign, excerpt);
                report(err, point_names[n], ": expected a number, found \"", excerpt, len, "\"");
                continue;
            }
            xy[2 * n] = pair[0];
            xy[2 * n + 1] = pair[1];
            done = true;
        }
    }
    const bool meet = lines_intersect(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]) != 0;
    if (!put(out, meet ? "Lines intersect\n" : "Lines don't intersect\n") ||
        !put(out, "Testing 500000 Times!\n") || out.pubsync() != 0) {
        return write_error(err);
    }
    const std::int64_t first_ns = clock(clock_state);
    timing_loop(xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]);
    const std::int64_t second_ns = clock(clock_state);
    const std::int32_t first = ms_reading(first_ns);
    const std::int32_t second = ms_reading(second_ns);
    const auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(second) -
                                                   static_cast<std::uint32_t>(first));
    bool ok = true;
    if (elapsed == 0) {
        const auto fine_ns = static_cast<std::int64_t>(static_cast<std::uint64_t>(second_ns) -
                                                       static_cast<std::uint64_t>(first_ns));
        char text[fine_time_text_max];
        const std::size_t len = format_fine_time(fine_ns, text);
        ok = put(out, "Total Test Per Second:over 500000000") && put(out, text, len) &&
             put(out, "\n");
    } else {
        const double rate = (static_cast<double>(iterations) / elapsed) * 1000.0;
        char text[rate_text_max];
        const std::size_t len = format_rate(rate, text);
        ok = put(out, "Total Test Per Second:") && put(out, text, len) && put(out, "\n");
    }
    if (!ok || out.pubsync() != 0) {
        return write_error(err);
    }
    return status_ok;
}
