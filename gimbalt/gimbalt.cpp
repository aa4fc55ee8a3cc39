#include "gimbalt.h"

#include <algorithm>
#include <array>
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

namespace {

// The sine and cosine of one angle.
struct sin_cos {
    double s, c;
};

sin_cos sin_cos_of(double a) {
    return {std::sin(a), std::cos(a)};
}

// m = min(m, v), where a NaN v wins.
inline void lower(double& m, double v) {
    if (!(v >= m)) {
        m = v;
    }
}

// The conversion of alt_az_to_eq from the sines and cosines of alt, az and lat: writes dec,
// ha and the sine and cosine of dec, and lowers m to the margins that this conversion met.
inline void convert(sin_cos alt, sin_cos az, sin_cos lat, double& dec, double& ha, sin_cos& dec_sc,
                    conversion_margins& m) {
    double sin_dec = ((alt.c * lat.c) * az.c) + (alt.s * lat.s);
    // At a pole of the conversion rounding can put sin_dec one unit in the last place beyond 1.
    if (sin_dec > 1.0) {
        sin_dec = 1.0;
    } else if (sin_dec < -1.0) {
        sin_dec = -1.0;
    }
    dec = std::asin(sin_dec);
    dec_sc = sin_cos_of(dec);
    double cos_ha = 1.0;
    if (sin_dec != 1.0) {
        cos_ha = (alt.s - lat.s * sin_dec) / (dec_sc.c * lat.c);
    }
    lower(m.pole, 1.0 - std::fabs(sin_dec));
    lower(m.meridian, 1.0 - std::fabs(cos_ha));
    lower(m.observer, lat.c);
    if (cos_ha > 1.0) {
        cos_ha = 1.0;
    }
    if (cos_ha < -1.0) {
        cos_ha = -1.0;
    }
    ha = std::acos(cos_ha);
    if (az.s > 0.0) {
        ha = full_turn - ha;
    }
}

} // namespace

void alt_az_to_eq(double alt, double az, double& dec, double& ha, double lat) {
    sin_cos dec_sc = {0.0, 0.0};
    conversion_margins m = {1.0, 1.0, 1.0};
    convert(sin_cos_of(alt), sin_cos_of(az), sin_cos_of(lat), dec, ha, dec_sc, m);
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

namespace {

// A vector in the world frame: x towards latitude 0, longitude 0; y towards longitude pi/2;
// z towards latitude pi/2.
struct vec {
    double x, y, z;
};

vec operator+(vec a, vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

vec operator*(double s, vec a) {
    return {s * a.x, s * a.y, s * a.z};
}

double dot(vec a, vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

vec cross(vec a, vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

vec operator-(vec a, vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double distance(vec a, vec b) {
    const vec d = a - b;
    return std::sqrt(dot(d, d));
}

// The vertical axis at latitude lat and longitude lon (their sines and cosines), and the local
// north and east there.
void local_axes(sin_cos lat, sin_cos lon, vec& up, vec& north, vec& east) {
    up = {lat.c * lon.c, lat.c * lon.s, lat.s};
    north = {-lat.s * lon.c, -lat.s * lon.s, lat.c};
    east = {-lon.s, lon.c, 0.0};
}

// The body's vertical axis, its reference axis (at azimuth z from the local north towards the
// east) and its side axis (a quarter turn east of the reference axis) at x, y, z.
void body_axes(double x, double y, double z, vec& up, vec& ref, vec& side) {
    vec north = {};
    vec east = {};
    local_axes(sin_cos_of(x), sin_cos_of(y), up, north, east);
    const sin_cos azm = sin_cos_of(z);
    ref = azm.c * north + azm.s * east;
    side = azm.c * east - azm.s * north;
}

// The larger of the distances between the vertical axes and between the reference axes of the
// orientations x, y, z and x2, y2, z2 (radians, up to rounding).
double axes_gap(double x, double y, double z, double x2, double y2, double z2) {
    vec up = {};
    vec ref = {};
    vec side = {};
    body_axes(x, y, z, up, ref, side);
    vec up2 = {};
    vec ref2 = {};
    vec side2 = {};
    body_axes(x2, y2, z2, up2, ref2, side2);
    return std::max(distance(up, up2), distance(ref, ref2));
}

// Within this distance of a pole (radians) the turned vertical axis is taken to stand on it.
constexpr double pole_distance = 1e-10;

// The turn of orient_ship on vectors, exact up to rounding wherever the axes lie, for an
// increment with pitch or yaw. Writes x, y and z wrapped into [0, full_turn). With the turned
// vertical axis on a pole (on_pole set), y keeps its entry value and z carries the rest of the
// frame.
[[gnu::cold]] void turn_axes(double& x, double& y, double& z, double pitch, double yaw, double roll,
                             bool& on_pole) {
    yaw = -yaw;
    const double turn = std::sqrt((roll * roll + pitch * pitch) + yaw * yaw);
    vec up = {};
    vec ref = {};
    vec side = {};
    body_axes(x, y, z, up, ref, side);
    // The unit axis of the turn and Rodrigues' rotation by -turn about it (clockwise as seen
    // from its tip): v + sin(-turn) k x v + (1 - cos(turn)) k x (k x v).
    const vec k = (1.0 / turn) * (roll * up + yaw * ref + pitch * side);
    const sin_cos half = sin_cos_of(0.5 * turn);
    const double s = -2.0 * half.s * half.c;
    const double v = 2.0 * half.s * half.s;
    const auto rotate = [&](vec a) {
        const vec ka = cross(k, a);
        return a + s * ka + v * cross(k, ka);
    };
    const vec up2 = rotate(up);
    const vec ref2 = rotate(ref);

    const double rho = std::hypot(up2.x, up2.y);
    x = std::atan2(up2.z, rho);
    on_pole = rho < pole_distance;
    if (!on_pole) {
        y = std::atan2(up2.y, up2.x);
    }
    vec up3 = {};
    vec north2 = {};
    vec east2 = {};
    local_axes(sin_cos_of(x), sin_cos_of(y), up3, north2, east2);
    z = std::atan2(dot(ref2, east2), dot(ref2, north2));
    wrap_turn(x);
    wrap_turn(y);
    wrap_turn(z);
}

// A result of the conversions that lies this near the turn of turn_axes (radians) is kept.
constexpr double kept_gap = 1e-11;

// orient_by_conversions, inlined into orient_ship.
[[gnu::always_inline]] inline void by_conversions(double& x, double& y, double& z, double pitch,
                                                  double yaw, double roll, conversion_margins& m) {
    yaw = -yaw;
    const double lon = y;
    const double alt = std::atan2(roll, std::sqrt(pitch * pitch + yaw * yaw));
    const double az = std::atan2(pitch, yaw) + z;
    const double z_ref = z - az;
    const sin_cos lat = sin_cos_of(x);
    m = {1.0, 1.0, 1.0};
    // The increment vector in world terms: declination dec, hour angle ha west of the vertical
    // axis's meridian.
    double dec = 0.0;
    double ha = 0.0;
    sin_cos dec_sc = {0.0, 0.0};
    convert(sin_cos_of(alt), sin_cos_of(az), lat, dec, ha, dec_sc, m);
    // The vertical axis in the frame whose pole is the increment vector, at alt2, az2. The
    // sine of -ha is -sin(ha), bit for bit.
    const sin_cos ha_sc = sin_cos_of(ha);
    double alt2 = 0.0;
    double az2 = 0.0;
    sin_cos alt2_sc = {0.0, 0.0};
    convert(lat, {-ha_sc.s, ha_sc.c}, dec_sc, alt2, az2, alt2_sc, m);
    // Turned about that pole by the length of the increment, and back in world terms.
    const double turn = std::sqrt((roll * roll + pitch * pitch) + yaw * yaw);
    double dec3 = 0.0;
    double ha2 = 0.0;
    sin_cos dec3_sc = {0.0, 0.0};
    convert(alt2_sc, sin_cos_of(turn + az2), dec_sc, dec3, ha2, dec3_sc, m);
    // The increment vector seen from the turned vertical axis: its azimuth az4.
    double alt4 = 0.0;
    double az4 = 0.0;
    sin_cos alt4_sc = {0.0, 0.0};
    convert(dec_sc, sin_cos_of(ha2), dec3_sc, alt4, az4, alt4_sc, m);
    x = dec3;
    wrap_turn(x);
    y = (lon - ha) - ha2;
    wrap_turn(y);
    z = z_ref - az4;
    wrap_turn(z);
}

} // namespace

void orient_by_conversions(double& x, double& y, double& z, double pitch, double yaw, double roll,
                           conversion_margins& m) {
    by_conversions(x, y, z, pitch, yaw, roll, m);
}

void orient_ship(double& x, double& y, double& z, double pitch, double yaw, double roll) {
    if (pitch == 0.0 && yaw == 0.0) {
        z = z + roll;
        return;
    }
    const double x0 = x;
    const double y0 = y;
    const double z0 = z;
    conversion_margins m = {0.0, 0.0, 0.0};
    by_conversions(x, y, z, pitch, yaw, roll, m);
    if (below(m, least_margins)) {
        double x2 = x0;
        double y2 = y0;
        double z2 = z0;
        bool on_pole = false;
        turn_axes(x2, y2, z2, pitch, yaw, roll, on_pole);
        // Where the conversions came out as accurate as they are away from their margins, their
        // result stands.
        if (on_pole || !(axes_gap(x, y, z, x2, y2, z2) <= kept_gap)) {
            x = x2;
            y = y2;
            z = z2;
        }
    }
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

// Blank, tab, line feed, vertical tab, form feed and carriage return, as bits of a word.
constexpr std::uint64_t space_bits = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') |
                                     (std::uint64_t{1} << '\n') | (std::uint64_t{1} << '\v') |
                                     (std::uint64_t{1} << '\f') | (std::uint64_t{1} << '\r');

bool is_space(int c) {
    return static_cast<unsigned>(c) <= ' ' && ((space_bits >> c) & 1u) != 0;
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

void open_output(output& out, std::streambuf& to) {
    out.to = &to;
    out.next = out.block;
    out.failed = false;
}

bool drain(output& out) {
    const std::streamsize n = out.next - out.block;
    out.next = out.block;
    if (n > 0 && out.to->sputn(out.block, n) != n) {
        out.failed = true;
    }
    return !out.failed;
}

bool flush(output& out) {
    if (drain(out) && out.to->pubsync() != 0) {
        out.failed = true;
    }
    return !out.failed;
}

void open_input(input& in, std::streambuf& from, output* tie) {
    in.from = &from;
    in.tie = tie;
    in.next = in.block;
    in.end = in.block;
}

int refill(input& in) {
    std::streamsize ready = in.from->in_avail();
    if (ready <= 0) {
        if (in.tie != nullptr) {
            flush(*in.tie);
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

// Skips white space. Returns the next character, not consumed, or -1 at the end of input.
inline int skip_space(input& in) {
    for (;;) {
        const char* q = in.next;
        while (q < in.end && is_space(static_cast<unsigned char>(*q))) {
            ++q;
        }
        in.next = q;
        if (q < in.end) {
            return static_cast<unsigned char>(*q);
        }
        if (refill(in) == eof) {
            return eof;
        }
    }
}

// Powers of ten, 10^0 to 10^10, as integers.
constexpr std::uint64_t pow10_u64[] = {1,       10,       100,       1000,       10000,      100000,
                                       1000000, 10000000, 100000000, 1000000000, 10000000000};

// The 8 characters at p as a word, the first in the lowest byte whatever the byte order, with
// each digit character turned into its value 0 to 9 and every other character into a byte of 10
// or more.
inline std::uint64_t digit_word(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i) {
            swapped = (swapped << 8) | ((w >> (8 * i)) & 0xff);
        }
        w = swapped;
    }
    return w ^ 0x3030303030303030;
}

// The count of digits that begin a digit_word, 0 to 8.
inline int leading_digits(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    // The top bit of each byte that is not a digit: a byte of 128 or more has it already, and
    // adding 118 to one below 128 sets it exactly when the byte is 10 or more, without a carry.
    const std::uint64_t not_digit = ((((x & (ones * 0x7f)) + ones * 118) | x) & (ones * 0x80));
    return not_digit == 0 ? 8 : std::countr_zero(not_digit) / 8;
}

// The first k digits (0 to 8) of a digit_word moved to its top, zeros below them: the same
// digits with leading zeros.
inline std::uint64_t top_digits(std::uint64_t x, int k) {
    return k == 0 ? 0 : x << (8 * (8 - k));
}

// The number that the 8 digit values of d spell, the lowest byte the most significant digit.
inline std::uint64_t digits_value(std::uint64_t d) {
    // Pairs of digits, then the four pairs combined.
    d = d * 10 + (d >> 8);
    constexpr std::uint64_t low_and_high = 0x000000ff000000ff;
    return (((d & low_and_high) * (100 + (std::uint64_t{1000000} << 32))) +
            (((d >> 16) & low_and_high) * (1 + (std::uint64_t{10000} << 32)))) >>
           32;
}

// Counts the decimal digits that begin the 8 characters at p (0 to 8) and puts their value in
// `value`, all in a few operations on the 8 characters as one 64-bit word.
inline int eight_digits(const char* p, std::uint64_t& value) {
    const std::uint64_t x = digit_word(p);
    const int k = leading_digits(x);
    value = digits_value(top_digits(x, k));
    return k;
}

// Reads digits at q, 8 at a time, into units (units times 10 per digit, plus the digit), adding
// their count to n. Stops after a run shorter than 8, or once n is beyond 19. Returns false,
// leaving q at the last run read, when fewer than 8 characters are left before end.
inline bool digit_runs(const char*& q, const char* end, std::uint64_t& units, int& n) {
    int k = 8;
    while (k == 8 && n <= 19) {
        if (end - q < 8) {
            return false;
        }
        std::uint64_t d = 0;
        k = eight_digits(q, d);
        units = units * pow10_u64[k] + d; // wraps harmlessly once n is beyond 19
        n += k;
        q += k;
    }
    return true;
}

// Reads the most common number, with fewer than 8 digits before the point and fewer than 8
// after it and no exponent, at least 24 characters before the end of the block, in one word of
// 8 characters for each part. Returns false, consuming nothing, for anything else.
inline bool scan_common(input& in, double& value) {
    const char* q = in.next;
    if (in.end - q < 24) {
        return false;
    }
    const bool negative = *q == '-';
    q += *q == '+' || *q == '-' ? 1 : 0;
    const std::uint64_t whole = digit_word(q);
    const int k1 = leading_digits(whole);
    q += k1;
    std::uint64_t units = 0;
    int k2 = 0;
    if (*q == '.') {
        ++q;
        const std::uint64_t fraction = digit_word(q);
        k2 = leading_digits(fraction);
        if (k1 == 8 || k2 == 8 || k1 + k2 == 0) {
            return false;
        }
        q += k2;
        const std::uint64_t high = top_digits(whole, k1);
        const std::uint64_t low = top_digits(fraction, k2);
        units = k1 + k2 <= 8 ? digits_value((high >> (8 * k2)) | low)
                             : digits_value(high) * pow10_u64[k2] + digits_value(low);
    } else {
        if (k1 == 0 || k1 == 8) {
            return false;
        }
        units = digits_value(top_digits(whole, k1));
    }
    if ((*q | 0x20) == 'e') {
        return false;
    }
    // At most 14 digits: exact as a double, and so is the power of ten.
    const double magnitude = static_cast<double>(units) / exact_pow10[k2];
    value = negative ? -magnitude : magnitude;
    in.next = q;
    return true;
}

// Reads a number that lies whole in the current block, at least 8 characters before its end,
// and has at most 19 digits and no exponent, the common case, in one pass over the block.
// Returns false, consuming nothing, for anything else.
inline bool scan_short(input& in, double& value) {
    const char* q = in.next;
    const char* const end = in.end;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-') {
        ++q;
    }
    std::uint64_t units = 0;
    int n = 0;
    if (!digit_runs(q, end, units, n)) {
        return false;
    }
    const int whole_digits = n;
    if (*q == '.') {
        ++q;
        if (!digit_runs(q, end, units, n)) {
            return false;
        }
    }
    const int exp10 = whole_digits - n;
    // At the end of the block the number may go on in the next one.
    if (n == 0 || n > 19 || q == end || *q == 'e' || *q == 'E' || units > exact_units ||
        exp10 < -22) {
        return false;
    }
    const auto u = static_cast<double>(units);
    const double magnitude = exp10 < 0 ? u / exact_pow10[-exp10] : u;
    value = negative ? -magnitude : magnitude;
    in.next = q;
    return true;
}

scan_status scan_general(input& in, double& value, char* seen, std::size_t& seen_len, int c);

} // namespace

scan_status scan_double(input& in, double& value, char* seen, std::size_t& seen_len) {
    seen_len = 0;
    int c = skip_space(in);
    if (c == eof) {
        return scan_status::end_of_input;
    }
    if (scan_common(in, value) || scan_short(in, value)) {
        return scan_status::number;
    }
    return scan_general(in, value, seen, seen_len, c);
}

namespace {

// The rest of scan_double for a number that neither scan_common nor scan_short takes: c is its
// first character, not consumed and not the end of input; seen_len is 0.
[[gnu::noinline]] scan_status scan_general(input& in, double& value, char* seen,
                                           std::size_t& seen_len, int c) {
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

} // namespace

namespace {

__extension__ using uint128 = unsigned __int128;

// Magnitudes below this many units take the integer path of format_fixed6.
constexpr double fast_fixed6_limit = 8589934592.0; // 2^33

// "00" "01" ... "99": the two digits of each number below 100.
constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> t{};
    for (std::size_t i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Writes the two digits of d, below 100, at p.
inline void put_pair(char* p, std::uint64_t d) {
    std::memcpy(p, &digit_pairs[2 * d], 2);
}

// Writes v, below 10^10, in decimal without leading zeros at p. Returns the end of the text.
char* put_whole(char* p, std::uint64_t v) {
    // Below 1000, as an angle in degrees mostly is, without counting the digits.
    if (v < 10) {
        *p = static_cast<char>('0' + v);
        return p + 1;
    }
    if (v < 100) {
        put_pair(p, v);
        return p + 2;
    }
    if (v < 1000) {
        *p = static_cast<char>('0' + v / 100);
        put_pair(p + 1, v % 100);
        return p + 3;
    }
    std::size_t len = 1;
    while (len < std::size(pow10_u64) && v >= pow10_u64[len]) {
        ++len;
    }
    char* const end = p + len;
    char* q = end;
    while (v >= 100) {
        q -= 2;
        put_pair(q, v % 100);
        v /= 100;
    }
    if (v >= 10) {
        put_pair(q - 2, v);
    } else {
        q[-1] = static_cast<char>('0' + v);
    }
    return end;
}

// a * 10^6, a in [0, 2^33), rounded to the nearest integer, an exact tie to even, as the
// general conversion does; below 2^53.
[[gnu::noinline]] std::uint64_t exact_fixed6_units(double a) {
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
    } else if (shift < 64) {
        // The quotient and the remainder in 64 bits. The quotient rounds up when the remainder
        // is above half, or is half and the quotient odd: when the remainder plus the quotient's
        // last bit is above half.
        const auto low = static_cast<std::uint64_t>(p);
        const auto high = static_cast<std::uint64_t>(p >> 64);
        const std::uint64_t q = (low >> shift) | (high << (64 - shift));
        const std::uint64_t r = low & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        n = q + ((r + (q & 1u)) > half ? 1u : 0u);
    } else if (shift < 100) {
        // The same in 128 bits: adding half - 1, and 1 more when the quotient is odd, carries
        // into the quotient exactly when it must round up.
        const uint128 half = static_cast<uint128>(1) << (shift - 1);
        const uint128 odd = (p >> shift) & 1u;
        n = static_cast<std::uint64_t>((p + (half - 1) + odd) >> shift);
    }
    return n;
}

// format_fixed6, for the dialogue's own use without a call.
inline std::size_t put_fixed6(double v, char* buf) {
    const double a = std::fabs(v);
    if (!(a < fast_fixed6_limit)) {
        const auto r = std::to_chars(buf, buf + fixed6_max, v, std::chars_format::fixed, 6);
        return static_cast<std::size_t>(r.ptr - buf);
    }
    // The product rounded to a double, t, lies on the same side of each half as the exact one,
    // or on it (rounding is monotonic, and below 2^52 every half is a double): unless t is a
    // half, its nearest integer is the exact product's.
    const double t = a * 1e6;
    const auto whole = static_cast<std::int64_t>(t); // t < 2^53
    const double rest = t - static_cast<double>(whole);
    const std::uint64_t n = rest != 0.5 && t < 0x1p52
                                ? static_cast<std::uint64_t>(whole) + (rest > 0.5 ? 1u : 0u)
                                : exact_fixed6_units(a);
    char* p_out = buf;
    if (std::signbit(v)) {
        *p_out++ = '-';
    }
    p_out = put_whole(p_out, n / 1000000);
    *p_out++ = '.';
    const std::uint64_t frac = n % 1000000;
    const std::uint64_t low = frac % 10000;
    put_pair(p_out, frac / 10000);
    put_pair(p_out + 2, low / 100);
    put_pair(p_out + 4, low % 100);
    return static_cast<std::size_t>(p_out + 6 - buf);
}

} // namespace

std::size_t format_fixed6(double v, char* buf) {
    return put_fixed6(v, buf);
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

// Room for n characters at out.next, draining the block first when it has less. Returns null when
// the drain fails. n is at most the block's size.
char* reserve(output& out, std::size_t n) {
    if (sizeof out.block - static_cast<std::size_t>(out.next - out.block) < n && !drain(out)) {
        return nullptr;
    }
    return out.next;
}

// Appends text[0 .. n) to the block. Returns false when a drain fails.
bool put(output& out, const char* text, std::size_t n) {
    char* p = reserve(out, n);
    if (p == nullptr) {
        return false;
    }
    std::memcpy(p, text, n);
    out.next = p + n;
    return true;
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
        int c = skip_space(in);
        if (after_number && c == ',') {
            ++in.next;
            c = skip_space(in);
        }
        // The common number here, without the call; anything else through scan_double.
        if (c != eof && scan_common(in, v[k])) {
            after_number = true;
            continue;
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
int float_error(output& out, std::streambuf& err, const char* kind) {
    flush(out);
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
int finish(output& out, std::streambuf& err, int status) {
    return flush(out) ? status : write_error(err);
}

// Reads `count` values into v, writing `prompt` first (unless `prompted`: it stands on the screen
// already) and again after each bad read. Returns true once they are read; otherwise the run
// ends, with `status`, also when the output failed while the read waited.
bool read_all(input& in, output& out, std::streambuf& err, std::string_view prompt, bool prompted,
              double* v, int count, bool& after_number, int& status) {
    for (;;) {
        if (!prompted && !put(out, prompt.data(), prompt.size())) {
            status = write_error(err);
            return false;
        }
        prompted = false;
        const read_result r = read_values(in, err, v, count, after_number);
        if (out.failed) {
            status = write_error(err);
            return false;
        }
        switch (r) {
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

int run_dialogue(std::streambuf& from, std::streambuf& out_to, std::streambuf& err) {
    output out;
    open_output(out, out_to);
    input in;
    open_input(in, from, &out);
    bool after_number = false;

    if (!put(out, first_heading, sizeof first_heading - 1)) {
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
        if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(z))) {
            for (const double a : {x, y, z}) {
                if (std::isnan(a)) {
                    return float_error(out, err, "Domain");
                }
                if (std::isinf(a)) {
                    return float_error(out, err, "Overflow");
                }
            }
        }
        char* const line = reserve(out, 3 * fixed6_max + sizeof next_prompt + 32);
        if (line == nullptr) {
            return write_error(err);
        }
        char* p = line;
        const auto append = [&p](const char* text, std::size_t n) {
            std::memcpy(p, text, n);
            p += n;
        };
        append(" xrot = ", 8);
        p += put_fixed6(x, p);
        append(", yrot = ", 9);
        p += put_fixed6(y, p);
        append(", zrot = ", 9);
        p += put_fixed6(z, p);
        append("\n", 1);
        append(next_prompt, sizeof next_prompt - 1);
        out.next = p;
        if (!read_all(in, out, err, next_prompt, true, v, 3, after_number, status)) {
            return status;
        }
        pitch = v[0];
        yaw = v[1];
        roll = v[2];
    }
    return finish(out, err, status_ok);
}
