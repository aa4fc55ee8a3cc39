#include "gimbalt.h"
#include "turn_math.h"
#include "vector_turn.h"

#include "block_io.h"
#include "fixed6_writer.h"
#include "number_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace gimbalt {

namespace {

// m = min(m, v), where a NaN v wins.
inline void lower(double& m, double v) {
    if (!(v >= m)) {
        m = v;
    }
}

// The conversion of alt_az_to_eq from the sines and cosines of its angles.
// Given: alt, az, lat, the sines and cosines of the altitude, azimuth and latitude.
// Returned: dec, ha as alt_az_to_eq gives them; dec_sc, the sine and cosine of dec; with with_ha,
// ha_sc, those of ha (else untouched); m lowered to the margins that this conversion met.
// Notes: sin_dec is clamped to [-1, 1] before the arcsine, and cos_ha before the arccosine;
// the margin of the meridian is taken before the clamp, so that a quotient beyond 1 shows. The
// sine and cosine of dec (and of ha) come with the arcsine (arccosine), from its argument: the
// same bits as those of the rounded angle, without another reduction.
template <bool with_ha>
inline void convert_of(sin_cos alt, sin_cos az, sin_cos lat, double& dec, double& ha,
                       sin_cos& dec_sc, sin_cos& ha_sc, conversion_margins& m) {
    double sin_dec = ((alt.c * lat.c) * az.c) + (alt.s * lat.s);
    // At a pole of the conversion rounding can put sin_dec one unit in the last place beyond 1.
    if (sin_dec > 1.0) {
        sin_dec = 1.0;
    } else if (sin_dec < -1.0) {
        sin_dec = -1.0;
    }
    asin_sin_cos_of(sin_dec, dec, dec_sc);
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
    if constexpr (with_ha) {
        acos_sin_cos_of(cos_ha, az.s > 0.0, ha, ha_sc);
    } else {
        ha = acos_of(cos_ha);
        if (az.s > 0.0) {
            ha = full_turn - ha;
        }
    }
}

inline void convert(sin_cos alt, sin_cos az, sin_cos lat, double& dec, double& ha, sin_cos& dec_sc,
                    conversion_margins& m) {
    sin_cos unused = {0.0, 0.0};
    convert_of<false>(alt, az, lat, dec, ha, dec_sc, unused, m);
}

// convert, with ha_sc the sine and cosine of ha.
inline void convert_with_ha(sin_cos alt, sin_cos az, sin_cos lat, double& dec, double& ha,
                            sin_cos& dec_sc, sin_cos& ha_sc, conversion_margins& m) {
    convert_of<true>(alt, az, lat, dec, ha, dec_sc, ha_sc, m);
}

} // namespace

void alt_az_to_eq(double alt, double az, double& dec, double& ha, double lat) {
    sin_cos dec_sc = {0.0, 0.0};
    conversion_margins m = {1.0, 1.0, 1.0};
    convert(sin_cos_of(alt), sin_cos_of(az), sin_cos_of(lat), dec, ha, dec_sc, m);
}

void wrap_turn(double& v) {
    // The wrap of every result but a pure roll's: into [0, 360) degrees, a turn at a time.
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

// The method: four conversions between four frames.
//  1. The body's horizon: the increment vector at altitude alt = atan2(roll, |pitch, yaw|) and
//     azimuth az = atan2(pitch, -yaw) + z from the local north. Yaw is negated because its
//     component lies along -reference axis (see the geometry in gimbalt.h), and the azimuth of
//     the vector's horizontal part (pitch east of -yaw) is counted from the reference axis.
//  2. World terms: the first conversion, at the body's latitude x, gives the increment vector's
//     declination dec and its hour angle ha west of the vertical axis's meridian.
//  3. The frame whose pole is the increment vector: the second conversion, at latitude dec,
//     gives the vertical axis's position alt2, az2 there. The turn is the vector's length added
//     to az2, the length brought within half a turn first where it lies beyond stepwise_limit.
//  4. Back in world terms: the third conversion gives the turned vertical axis's declination
//     (the new x) and its hour angle ha2 west of the increment vector's meridian, so the new y
//     is lon - ha - ha2; the fourth gives the increment vector's azimuth az4 as seen from the
//     turned vertical axis. The reference axis keeps its angle to the increment vector about the
//     vertical axis: z_ref = z - az, the reference axis's azimuth counted from the vector's, is
//     unchanged by the turn, and the new z is z_ref - az4.
//  5. Lengths are taken scaled where their squares would underflow or overflow (length_of), and
//     y and z beyond stepwise_limit are brought within half a turn before they enter a sum.
void orient_by_conversions(double& x, double& y, double& z, double pitch, double yaw, double roll,
                           conversion_margins& m) {
    yaw = -yaw;
    if (!(std::max(std::fabs(y), std::fabs(z)) < stepwise_limit)) {
        reduce_far_angles(y, z);
    }
    const double lon = y;
    double horizontal = 0.0;
    double turn = 0.0;
    increment_lengths(pitch, yaw, roll, horizontal, turn);
    const double alt = atan2_of(roll, horizontal);
    const double az = atan2_of(pitch, yaw) + z;
    const double z_ref = z - az;
    const sin_cos lat = sin_cos_of(x);
    m = {1.0, 1.0, 1.0};
    double dec = 0.0;
    double ha = 0.0;
    sin_cos dec_sc = {0.0, 0.0};
    sin_cos ha_sc = {0.0, 0.0};
    convert_with_ha(sin_cos_of(alt), sin_cos_of(az), lat, dec, ha, dec_sc, ha_sc, m);
    double alt2 = 0.0;
    double az2 = 0.0;
    sin_cos alt2_sc = {0.0, 0.0};
    // The sine of -ha is -sin(ha), bit for bit.
    convert(lat, {-ha_sc.s, ha_sc.c}, dec_sc, alt2, az2, alt2_sc, m);
    double dec3 = 0.0;
    double ha2 = 0.0;
    sin_cos dec3_sc = {0.0, 0.0};
    sin_cos ha2_sc = {0.0, 0.0};
    convert_with_ha(alt2_sc, sin_cos_of(turn + az2), dec_sc, dec3, ha2, dec3_sc, ha2_sc, m);
    double alt4 = 0.0;
    double az4 = 0.0;
    sin_cos alt4_sc = {0.0, 0.0};
    convert(dec_sc, ha2_sc, dec3_sc, alt4, az4, alt4_sc, m);
    x = dec3;
    wrap_turn(x);
    y = (lon - ha) - ha2;
    wrap_turn(y);
    z = z_ref - az4;
    wrap_turn(z);
}

// The method: a pure roll adds to z; otherwise the conversions, and where any of their margins
// lies below least_margins, the turn of the axes as vectors too, whose result replaces theirs
// unless the angles of the two agree to kept_gap: the conversions' bits stand only where every
// printed angle is as near the turn's as rounding keeps it.
void orient_ship(double& x, double& y, double& z, double pitch, double yaw, double roll) {
    if (pitch == 0.0 && yaw == 0.0) {
        z = z + roll;
        return;
    }
    const double x0 = x;
    const double y0 = y;
    const double z0 = z;
    conversion_margins m = {0.0, 0.0, 0.0};
    orient_by_conversions(x, y, z, pitch, yaw, roll, m);
    if (below(m, least_margins)) {
        check_by_vectors(x, y, z, x0, y0, z0, pitch, yaw, roll);
    }
}

namespace {

// The driver's cycle where an angle lies beyond stepwise_degrees.
// Given and returned: as for turn_in_degrees.
// Notes:
//  1. A pure roll adds to z in degrees, rounded once, not wrapped; x and y stay as they were
//     (converted there and back within stepwise_degrees, as the ordinary cycle does). The sum
//     is infinite only where it lies beyond the double range.
//  2. Otherwise x, y and z beyond stepwise_degrees are taken modulo 360 in degrees (fmod is
//     exact) before they are converted, and an increment whose length lies beyond it is
//     shortened to its length modulo 360 (shorten_increment); then the ordinary cycle, every
//     angle now within its range.
[[gnu::cold]] void turn_far_in_degrees(double& x, double& y, double& z, double pitch, double yaw,
                                       double roll) {
    const auto near = [](double a) { return std::fabs(a) < stepwise_degrees; };
    if (pitch == 0.0 && yaw == 0.0) {
        for (double* a : {&x, &y}) {
            if (near(*a)) {
                *a = (*a * deg2rad) * rad2deg;
            }
        }
        z = near(z) && near(roll) ? ((z * deg2rad) + (roll * deg2rad)) * rad2deg : z + roll;
        return;
    }
    for (double* a : {&x, &y, &z}) {
        if (!near(*a)) {
            *a = std::fmod(*a, 360.0);
        }
    }
    int e = 0;
    double p = pitch;
    double w = yaw;
    double r = roll;
    scale_to_unit(p, w, r, e);
    if (!near(std::scalbn(std::sqrt((r * r + p * p) + w * w), e))) {
        shorten_increment(pitch, yaw, roll);
    }
    turn_in_degrees(x, y, z, pitch, yaw, roll);
}

} // namespace

void turn_in_degrees(double& x, double& y, double& z, double pitch, double yaw, double roll) {
    // Angles within stepwise_degrees take the ordinary cycle, bit for bit; others the cycle that
    // reduces them in degrees first.
    const double largest_angle = std::max(
        std::max(std::max(std::fabs(x), std::fabs(y)), std::max(std::fabs(z), std::fabs(pitch))),
        std::max(std::fabs(yaw), std::fabs(roll)));
    if (!(largest_angle < stepwise_degrees)) {
        turn_far_in_degrees(x, y, z, pitch, yaw, roll);
        return;
    }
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
}

namespace {

constexpr char first_heading[] = "enter pitch, yaw, roll=0 0 0 to exit.\n";
constexpr char first_prompt[] = "enter xrot,yrot,zrot, pitch,yaw,roll :";
constexpr char next_prompt[] = "enter pitch, yaw, roll (0, 0, 0 to exit.)\n";

// The room that a result line and the prompt after it take at most: three numbers of
// fixed6_max characters, their labels and the prompt.
constexpr std::size_t result_room = 3 * fixed6_max + sizeof next_prompt + 32;
static_assert(result_room <= reserve_max);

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

// At a terminal, ends the screen's line when the last thing shown, a prompt or the echo of typed
// input, left it open, and shows what the output holds, so that a message or the shell's prompt
// begins on a line of its own. Nothing elsewhere: piped output stays as it is.
void end_screen_line(const input& in, output& out, const dialogue_settings& how) {
    if (how.terminal) {
        if (screen_line_open(in, out)) {
            put(out, "\n", 1);
        }
        flush(out);
    }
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

enum class read_result { complete, retry, quiet_end, broken_end, failed };

// One attempt to read `count` numbers into v. A bad number is reported and its line dropped
// (retry: nothing of v is to be used); the end of input before the first number gives
// quiet_end, after it broken_end (reported); a read error or an output that cannot be written
// gives failed (not reported). after_number says whether the last thing consumed was a number,
// so that a comma may follow it.
read_result attempt_read(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                         double* v, int count, bool& after_number) {
    for (int k = 0; k < count; ++k) {
        const int c = skip_separator(in, after_number);
        // The common number here, without the call; anything else through scan_double.
        if (c != end_of_input && scan_fast_word(in, v[k])) {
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
        case scan_status::cut_short: {
            if (in.error != 0 || out.failed) {
                return read_result::failed;
            }
            if (k == 0 && s == scan_status::end_of_input) {
                return read_result::quiet_end;
            }
            // A read takes at most six values, so each count is one digit.
            char text[] = "end of input after K of N values";
            text[19] = static_cast<char>('0' + k);
            text[24] = static_cast<char>('0' + count);
            end_screen_line(in, out, how);
            if (how.input_name != nullptr) {
                report(err, {how.input_name, ": ", text});
            } else {
                report(err, {text});
            }
            return read_result::broken_end;
        }
        case scan_status::not_a_number:
        case scan_status::out_of_range: {
            const bool range = s == scan_status::out_of_range;
            char digits[20];
            std::string_view head;
            std::string_view number;
            input_place(how.input_name, line_number(in), digits, head, number);
            char excerpt[excerpt_max];
            const std::size_t len = drop_line(in, seen, seen_len, !range, excerpt);
            end_screen_line(in, out, how);
            report(err, {head, how.input_name != nullptr ? ":" : "", number, ": ",
                         range ? "number out of range: \"" : "expected a number, found \"",
                         std::string_view(excerpt, len), "\""});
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

// The end of the run: the output flushed, status unless the flush fails.
int finish(output& out, std::streambuf& err, int status) {
    return flush(out) ? status : write_error(out, err);
}

// Reads `count` values into v, writing `prompt` first (unless `prompted`: it stands on the screen
// already) and again after each bad read: a bad read drops its line and every value of that
// read, and asks again. Returns true once they are read; otherwise the run ends, with `status`,
// also when the output failed while the read waited.
bool read_with_retries(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                       std::string_view prompt, bool prompted, double* v, int count,
                       bool& after_number, int& status) {
    for (;;) {
        if (!prompted && !put(out, prompt.data(), prompt.size())) {
            status = write_error(out, err);
            return false;
        }
        prompted = false;
        const read_result r = attempt_read(in, out, err, how, v, count, after_number);
        if (out.failed) {
            status = write_error(out, err);
            return false;
        }
        switch (r) {
        case read_result::complete:
            return true;
        case read_result::quiet_end:
            end_screen_line(in, out, how);
            status = finish(out, err, status_ok);
            return false;
        case read_result::broken_end:
            status = finish(out, err, status_read_cut_short);
            return false;
        case read_result::failed:
            status = read_error(in, out, err, how);
            return false;
        case read_result::retry:
            break;
        }
    }
}

} // namespace

int run_dialogue(std::streambuf& from, std::streambuf& out_to, std::streambuf& err,
                 const dialogue_settings& how) {
    output out;
    open_output(out, out_to);
    input in;
    open_input(in, from, &out);
    return run_dialogue(in, out, err, how);
}

int run_dialogue(input& in, output& out, std::streambuf& err, const dialogue_settings& how) {
    bool after_number = false;
    const bool quiet = how.quiet;
    const std::string_view first = quiet ? "" : first_prompt;
    const std::string_view next = quiet ? "" : next_prompt;

    if (!quiet && !put(out, first_heading, sizeof first_heading - 1)) {
        return write_error(out, err);
    }
    double v[6];
    int status = status_ok;
    if (!read_with_retries(in, out, err, how, first, false, v, 6, after_number, status)) {
        return status;
    }
    double x = v[0];
    double y = v[1];
    double z = v[2];
    double pitch = v[3];
    double yaw = v[4];
    double roll = v[5];
    // An all-zero increment ends the run; -0 counts as zero.
    while (roll != 0.0 || pitch != 0.0 || yaw != 0.0) {
        turn_in_degrees(x, y, z, pitch, yaw, roll);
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
        char* const line = reserve(out, result_room);
        if (line == nullptr) {
            return write_error(out, err);
        }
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
        if (!quiet) {
            append(next_prompt, sizeof next_prompt - 1);
        }
        out.next = p;
        if (!read_with_retries(in, out, err, how, next, true, v, 3, after_number, status)) {
            return status;
        }
        pitch = v[0];
        yaw = v[1];
        roll = v[2];
    }
    return finish(out, err, status_ok);
}

} // namespace gimbalt
