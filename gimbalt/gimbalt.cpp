#include "gimbalt.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <system_error>
#if !defined(__cpp_lib_to_chars)
#include <fast_float/fast_float.h>
#endif

void alt_az_to_eq(double alt, double az, double& dec, double& ha, double lat) {
    const double sinalt = std::sin(alt);
    const double sinlat = std::sin(lat);
    const double coslat = std::cos(lat);
    double sin_dec = ((std::cos(alt) * coslat) * std::cos(az)) + (sinalt * sinlat);
    // At a pole of the conversion rounding can put sin_dec one unit in the last place beyond 1.
    if (sin_dec > 1.0) {
        sin_dec = 1.0;
    } else if (sin_dec < -1.0) {
        sin_dec = -1.0;
    }
    dec = std::asin(sin_dec);
    double cos_ha = 1.0;
    if (sin_dec != 1.0) {
        cos_ha = (sinalt - sinlat * sin_dec) / (std::cos(dec) * coslat);
    }
    if (cos_ha > 1.0) {
        cos_ha = 1.0;
    }
    if (cos_ha < -1.0) {
        cos_ha = -1.0;
    }
    ha = std::acos(cos_ha);
    if (std::sin(az) > 0.0) {
        ha = full_turn - ha;
    }
}

namespace {

// Beyond this many radians the wrap takes an exact remainder before its steps.
constexpr double stepwise_limit = 16 * full_turn;

} // namespace

void wrap_turn(double& v) {
    if (!(std::fabs(v) < stepwise_limit)) {
        v = std::fmod(v, full_turn);
    }
    while (v < 0.0) {
        v = v + full_turn;
    }
    while (v >= full_turn) {
        v = v - full_turn;
    }
}

// Flattened: with the four conversions inlined, sines and cosines of the same angle that two of
// them need are computed once.
[[gnu::flatten]] void orient_ship(double& x, double& y, double& z, double pitch, double yaw,
                                  double roll) {
    yaw = -yaw;
    double lat = x;
    const double lon = y;
    if (pitch == 0.0 && yaw == 0.0) {
        z = z + roll;
        return;
    }
    double alt = std::atan2(roll, std::sqrt(pitch * pitch + yaw * yaw));
    double az = std::atan2(pitch, yaw) + z;
    z = z - az;
    double dec = 0.0;
    double ha = 0.0;
    alt_az_to_eq(alt, az, dec, ha, lat);
    lat = dec;
    alt_az_to_eq(x, -ha, alt, az, lat);
    az = std::sqrt((roll * roll + pitch * pitch) + yaw * yaw) + az;
    double ha2 = 0.0;
    alt_az_to_eq(alt, az, dec, ha2, lat);
    alt_az_to_eq(lat, ha2, alt, az, dec);
    x = dec;
    wrap_turn(x);
    y = (lon - ha) - ha2;
    wrap_turn(y);
    z = z - az;
    wrap_turn(z);
}

namespace {

// Converts the text [first, last) of a non-zero number, digits (the first not zero) and an
// exponent, to the nearest double, a tie to even. Returns false when the number lies beyond the
// double range or rounds to zero. The standard library's conversion where it has one; otherwise
// fast_float's, which is correctly rounded too and does not depend on the locale.
bool decimal_to_double(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto r = std::from_chars(first, last, value, std::chars_format::scientific);
    return r.ec != std::errc::result_out_of_range;
#else
    fast_float::from_chars(first, last, value, fast_float::chars_format::scientific);
    return !std::isinf(value) && value != 0.0;
#endif
}

constexpr int eof = std::streambuf::traits_type::eof();

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// Consumes the next character of `in` and returns the one after it.
inline int advance(input& in) {
    ++in.next;
    return peek(in);
}

// Significant digits kept of a long number: more than the 767 that the exact midpoint between
// two doubles can have, so that the rest only matters through whether it is zero.
constexpr int kept_digits = 780;

// The exponent of a long number stops growing here, far beyond the double range.
constexpr std::int64_t exponent_cap = 1000000000;

// Powers of ten that are exact doubles. A number of at most 2^53 units times or divided by one
// of them is a single correctly rounded operation.
constexpr double exact_pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t exact_units = std::uint64_t{1} << 53;

} // namespace

void open_input(input& in, std::streambuf& from, std::streambuf* tie) {
    in.from = &from;
    in.tie = tie;
    in.next = in.block;
    in.end = in.block;
}

int refill(input& in) {
    std::streamsize ready = in.from->in_avail();
    if (ready <= 0) {
        if (in.tie != nullptr) {
            in.tie->pubsync();
        }
        if (in.from->sgetc() == eof) {
            return eof;
        }
        ready = std::max<std::streamsize>(in.from->in_avail(), 1);
    }
    const std::streamsize n =
        in.from->sgetn(in.block, std::min<std::streamsize>(ready, sizeof in.block));
    in.next = in.block;
    in.end = in.block + std::max<std::streamsize>(n, 0);
    return n > 0 ? static_cast<unsigned char>(*in.next) : eof;
}

namespace {

// Reads a number that lies whole in the current block and has at most 19 significant digits
// and no exponent, the common case, in one pass over the block. Returns false, consuming
// nothing, for anything else.
bool scan_short(input& in, double& value, char* seen, std::size_t& seen_len) {
    const char* const first = in.next;
    const char* const end = in.end;
    const char* q = first;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-') {
        ++q;
    }
    std::uint64_t units = 0;
    int n = 0;
    int exp10 = 0;
    bool any_digit = false;
    bool point = false;
    for (; q < end; ++q) {
        if (is_digit(*q)) {
            any_digit = true;
            if (n > 0 || *q != '0') {
                units = units * 10 + static_cast<std::uint64_t>(*q - '0');
                ++n;
            }
            exp10 -= point ? 1 : 0;
        } else if (*q == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // At the end of the block the number may go on in the next one.
    if (!any_digit || q == end || *q == 'e' || *q == 'E' || n > 19 || units > exact_units ||
        exp10 < -22) {
        return false;
    }
    const auto u = static_cast<double>(units);
    const double magnitude = exp10 < 0 ? u / exact_pow10[-exp10] : u;
    value = negative ? -magnitude : magnitude;
    seen_len = static_cast<std::size_t>(q - first);
    std::memcpy(seen, first, std::min(seen_len, seen_max));
    in.next = q;
    return true;
}

} // namespace

scan_status scan_double(input& in, double& value, char* seen, std::size_t& seen_len) {
    seen_len = 0;
    int c = peek(in);
    while (is_space(c)) {
        c = advance(in);
    }
    if (c == eof) {
        return scan_status::end_of_input;
    }
    if (scan_short(in, value, seen, seen_len)) {
        return scan_status::number;
    }
    // Consumes c, keeps it for messages and returns the next character.
    auto take = [&]() {
        if (seen_len < seen_max) {
            seen[seen_len] = static_cast<char>(c);
        }
        ++seen_len;
        return advance(in);
    };
    auto failed = [&]() { return c == eof ? scan_status::cut_short : scan_status::not_a_number; };

    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = take();
    }
    // The number is digits[0 .. n) times 10^exp10, without leading zeros.
    char digits[kept_digits + 32];
    int n = 0;
    bool dropped_nonzero = false;
    std::int64_t exp10 = 0;
    bool any_digit = false;
    bool point = false;
    for (; is_digit(c) || (c == '.' && !point); c = take()) {
        if (c == '.') {
            point = true;
            continue;
        }
        any_digit = true;
        if (n < kept_digits) {
            if (n > 0 || c != '0') {
                digits[n++] = static_cast<char>(c);
            }
            exp10 -= point ? 1 : 0;
        } else {
            exp10 += point ? 0 : 1;
            dropped_nonzero = dropped_nonzero || c != '0';
        }
    }
    if (!any_digit) {
        return failed();
    }
    if (c == 'e' || c == 'E') {
        c = take();
        bool exp_negative = false;
        if (c == '+' || c == '-') {
            exp_negative = c == '-';
            c = take();
        }
        if (!is_digit(c)) {
            return failed();
        }
        std::int64_t e = 0;
        for (; is_digit(c); c = take()) {
            if (e < exponent_cap) {
                e = e * 10 + (c - '0');
            }
        }
        exp10 += exp_negative ? -e : e;
    }
    double magnitude = 0.0;
    if (n > 0) {
        if (dropped_nonzero) {
            digits[n++] = '1';
            --exp10;
        }
        // The value lies in [10^(order - 1), 10^order).
        const std::int64_t order = n + exp10;
        if (order > 310) {
            return scan_status::out_of_range;
        }
        if (order >= -330) {
            char* text_end = digits + n;
            *text_end++ = 'e';
            text_end = std::to_chars(text_end, digits + sizeof digits, exp10).ptr;
            if (!decimal_to_double(digits, text_end, magnitude)) {
                if (order > 0) {
                    return scan_status::out_of_range;
                }
                magnitude = 0.0;
            }
        }
    }
    value = negative ? -magnitude : magnitude;
    return scan_status::number;
}

namespace {

__extension__ using uint128 = unsigned __int128;

// Magnitudes below this many units take the integer path of format_fixed6.
constexpr double fast_fixed6_limit = 8589934592.0; // 2^33

} // namespace

std::size_t format_fixed6(double v, char* buf) {
    const double a = std::fabs(v);
    if (!(a < fast_fixed6_limit)) {
        const auto r = std::to_chars(buf, buf + fixed6_max, v, std::chars_format::fixed, 6);
        return static_cast<std::size_t>(r.ptr - buf);
    }
    // a = m * 2^e exactly, so a * 10^6 = m * 15625 * 2^(e + 6): round that to the nearest
    // integer N, an exact tie to even, as the general conversion does. N < 2^53.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto field = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = field == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int e = field == 0 ? -1074 : field - 1075;
    const uint128 p = static_cast<uint128>(m) * 15625u;
    const int shift = -(e + 6);
    std::uint64_t n = 0;
    if (shift <= 0) {
        n = static_cast<std::uint64_t>(p << -shift);
    } else if (shift < 100) {
        const uint128 q = p >> shift;
        const uint128 r = p - (q << shift);
        const uint128 half = static_cast<uint128>(1) << (shift - 1);
        n = static_cast<std::uint64_t>(q);
        if (r > half || (r == half && (n & 1u) != 0)) {
            ++n;
        }
    }
    char* p_out = buf;
    if (std::signbit(v)) {
        *p_out++ = '-';
    }
    p_out = std::to_chars(p_out, buf + fixed6_max, n / 1000000).ptr;
    *p_out++ = '.';
    std::uint64_t frac = n % 1000000;
    for (int i = 5; i >= 0; --i) {
        p_out[i] = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
    return static_cast<std::size_t>(p_out + 6 - buf);
}

namespace {

constexpr char first_heading[] = "enter pitch, yaw, roll=0 0 0 to exit.\n";
constexpr char first_prompt[] = "enter xrot,yrot,zrot, pitch,yaw,roll :";
constexpr char next_prompt[] = "enter pitch, yaw, roll (0, 0, 0 to exit.)\n";

bool put(std::streambuf& out, const char* text, std::size_t n) {
    return out.sputn(text, static_cast<std::streamsize>(n)) == static_cast<std::streamsize>(n);
}

bool put(std::streambuf& out, const char* text) {
    return put(out, text, std::strlen(text));
}

// Writes one message line to err: "gimbalt: " text, then the quoted excerpt when there is one.
void report(std::streambuf& err, const char* text, const char* excerpt = nullptr,
            std::size_t excerpt_len = 0) {
    put(err, "gimbalt: ");
    put(err, text);
    if (excerpt != nullptr) {
        put(err, " \"");
        put(err, excerpt, excerpt_len);
        put(err, "\"");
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
std::size_t drop_line(input& in, const char* seen, std::size_t seen_len, bool with_rest,
                      char* excerpt) {
    std::size_t n = 0;
    std::size_t shown = 0;
    bool more = seen_len > seen_max;
    for (std::size_t i = 0; i < seen_len && i < seen_max; ++i, ++shown) {
        show(excerpt, n, static_cast<unsigned char>(seen[i]));
    }
    for (int c = peek(in); c != eof; c = peek(in)) {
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

enum class read_result { complete, retry, quiet_end, broken_end };

// Reads `count` numbers into v. A bad number is reported and its line dropped (retry: nothing of
// v is to be used); the end of input before the first number gives quiet_end, after it
// broken_end (reported). after_number says whether the last thing consumed was a number, so
// that a comma may follow it.
read_result read_values(input& in, std::streambuf& err, double* v, int count, bool& after_number) {
    for (int k = 0; k < count; ++k) {
        int c = peek(in);
        while (is_space(c)) {
            c = advance(in);
        }
        if (after_number && c == ',') {
            ++in.next;
        }
        char seen[seen_max];
        std::size_t seen_len = 0;
        const scan_status s = scan_double(in, v[k], seen, seen_len);
        after_number = s == scan_status::number;
        switch (s) {
        case scan_status::number:
            break;
        case scan_status::end_of_input:
            if (k == 0) {
                return read_result::quiet_end;
            }
            [[fallthrough]];
        case scan_status::cut_short: {
            // A read takes at most six values, so each count is one digit.
            char text[] = "end of input after K of N values";
            text[19] = static_cast<char>('0' + k);
            text[24] = static_cast<char>('0' + count);
            report(err, text);
            return read_result::broken_end;
        }
        case scan_status::not_a_number:
        case scan_status::out_of_range: {
            const bool range = s == scan_status::out_of_range;
            char excerpt[excerpt_max];
            const std::size_t len = drop_line(in, seen, seen_len, !range, excerpt);
            report(err, range ? "number out of range:" : "expected a number, found", excerpt, len);
            return read_result::retry;
        }
        }
    }
    return read_result::complete;
}

// Ends the run on a result that is not finite, as a floating-point error would.
int float_error(std::streambuf& out, std::streambuf& err, const char* kind) {
    out.pubsync();
    put(err, "Floating point error: ");
    put(err, kind);
    put(err, ".\nAbnormal program termination\n");
    err.pubsync();
    return status_float_error;
}

int write_error(std::streambuf& err) {
    report(err, "error writing standard output");
    return status_write_error;
}

// The end of the run: the output flushed, status unless the flush fails.
int finish(std::streambuf& out, std::streambuf& err, int status) {
    return out.pubsync() == 0 ? status : write_error(err);
}

// Reads `count` values into v, writing `prompt` first (unless `prompted`: it stands on the screen
// already) and again after each bad read. Returns true once they are read; otherwise the run
// ends, with `status`.
bool read_all(input& in, std::streambuf& out, std::streambuf& err, std::string_view prompt,
              bool prompted, double* v, int count, bool& after_number, int& status) {
    for (;;) {
        if (!prompted && !put(out, prompt.data(), prompt.size())) {
            status = write_error(err);
            return false;
        }
        prompted = false;
        switch (read_values(in, err, v, count, after_number)) {
        case read_result::complete:
            return true;
        case read_result::quiet_end:
            status = finish(out, err, status_ok);
            return false;
        case read_result::broken_end:
            status = finish(out, err, status_end_of_input);
            return false;
        case read_result::retry:
            break;
        }
    }
}

} // namespace

int run_dialogue(std::streambuf& from, std::streambuf& out, std::streambuf& err) {
    input in;
    open_input(in, from, &out);
    bool after_number = false;

    if (!put(out, first_heading)) {
        return write_error(err);
    }
    double v[6];
    int status = status_ok;
    if (!read_all(in, out, err, first_prompt, false, v, 6, after_number, status)) {
        return status;
    }
    double x = v[0];
    double y = v[1];
    double z = v[2];
    double pitch = v[3];
    double yaw = v[4];
    double roll = v[5];
    while (roll != 0.0 || pitch != 0.0 || yaw != 0.0) {
        x = x * deg2rad;
        y = y * deg2rad;
        z = z * deg2rad;
        roll = roll * deg2rad;
        pitch = pitch * deg2rad;
        yaw = yaw * deg2rad;
        orient_ship(x, y, z, pitch, yaw, roll);
        x = x * rad2deg;
        y = y * rad2deg;
        z = z * rad2deg;
        for (const double a : {x, y, z}) {
            if (std::isnan(a)) {
                return float_error(out, err, "Domain");
            }
            if (std::isinf(a)) {
                return float_error(out, err, "Overflow");
            }
        }
        char line[3 * fixed6_max + sizeof next_prompt + 32];
        char* p = line;
        const auto append = [&p](const char* text, std::size_t n) {
            std::memcpy(p, text, n);
            p += n;
        };
        append(" xrot = ", 8);
        p += format_fixed6(x, p);
        append(", yrot = ", 9);
        p += format_fixed6(y, p);
        append(", zrot = ", 9);
        p += format_fixed6(z, p);
        append("\n", 1);
        append(next_prompt, sizeof next_prompt - 1);
        if (!put(out, line, static_cast<std::size_t>(p - line))) {
            return write_error(err);
        }
        if (!read_all(in, out, err, next_prompt, true, v, 3, after_number, status)) {
            return status;
        }
        pitch = v[0];
        yaw = v[1];
        roll = v[2];
    }
    return finish(out, err, status_ok);
}
