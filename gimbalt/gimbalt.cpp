#include "gimbalt.h"
#include "turn_math.h"
#include "vector_turn.h"

#include "block_io.h"
#include "fixed6_writer.h"
#include "messages.h"
#include "number_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace gimbalt {

namespace {

// m = min(m, v), where a NaN v wins: a select, not a branch, since which one is the lesser
// follows no pattern that a processor could learn.
inline void lower(double& m, double v) {
    m = m < v ? m : v;
}

// The arccosine of convert_of: ha = acos(cos_ha), or full_turn - acos(cos_ha) with west; with
// with_ha, ha_sc, its sine and cosine. True; with at_once, from the estimate guess of cos_ha
// (acos_near_of), false where a math function would need its accurate evaluation or guess lies too
// far from cos_ha.
template <bool with_ha, bool fma, bool at_once>
[[gnu::always_inline]] inline bool hour_angle(double guess, double cos_ha, bool west, double& ha,
                                              sin_cos& ha_sc) {
    if constexpr (with_ha && at_once) {
        return inline_math::acos_near_sin_cos_of<fma>(guess, cos_ha, west, ha, ha_sc);
    } else if constexpr (with_ha) {
        return inline_math::acos_sin_cos_of<fma, at_once>(cos_ha, west, ha, ha_sc);
    } else {
        bool sure = false;
        if constexpr (at_once) {
            sure = inline_math::acos_near_of<fma>(guess, cos_ha, ha);
        } else {
            sure = inline_math::acos_of<fma, at_once>(cos_ha, ha);
        }
        if (sure && west) {
            ha = full_turn - ha;
        }
        return sure;
    }
}

// The conversion of alt_az_to_eq from the sines and cosines of its angles.
// Given: alt, az, lat, the sines and cosines of the altitude, azimuth and latitude.
// Returned: dec, ha as alt_az_to_eq gives them; dec_sc, the sine and cosine of dec; with with_ha,
// ha_sc, those of ha (else untouched); m lowered to the margins that this conversion met. True;
// with at_once, false where a math function would need its accurate evaluation (the results
// then unspecified), see inline_math.
// Notes: sin_dec is clamped to [-1, 1] before the arcsine, and cos_ha before the arccosine;
// the margin of the meridian is taken before the clamp, so that a quotient beyond 1 shows. The
// sine and cosine of dec (and of ha) come with the arcsine (arccosine), from its argument: the
// same bits as those of the rounded angle, without another reduction. With at_once the
// arccosine starts from an estimate of cos_ha, num / lat.c times the inverse of the cosine of the
// exact arcsine, known before the arcsine's rounding settles dec_sc.c, and is moved to cos_ha
// (hour_angle): the same bits. The math functions inline, with the fused multiply-add or without
// it (fma).
template <bool with_ha, bool fma, bool at_once>
[[gnu::always_inline]] inline bool convert_of(sin_cos alt, sin_cos az, sin_cos lat, double& dec,
                                              double& ha, sin_cos& dec_sc, sin_cos& ha_sc,
                                              conversion_margins& m) {
    double sin_dec = ((alt.c * lat.c) * az.c) + (alt.s * lat.s);
    // At a pole of the conversion rounding can put sin_dec one unit in the last place beyond 1.
    if (sin_dec > 1.0) {
        sin_dec = 1.0;
    } else if (sin_dec < -1.0) {
        sin_dec = -1.0;
    }
    if (!inline_math::asin_sin_cos_of<fma, at_once>(sin_dec, dec, dec_sc)) {
        return false;
    }
    const double num = alt.s - lat.s * sin_dec;
    double cos_ha = 1.0;
    if (sin_dec != 1.0) {
        cos_ha = num / (dec_sc.c * lat.c);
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
    double guess = 0.0;
    if constexpr (at_once) {
        guess = (num / lat.c) * inline_math::inverse_cos_of_asin<fma>(sin_dec);
    }
    return hour_angle<with_ha, fma, at_once>(guess, cos_ha, az.s > 0.0, ha, ha_sc);
}

template <bool fma, bool at_once>
[[gnu::always_inline]] inline bool convert(sin_cos alt, sin_cos az, sin_cos lat, double& dec,
                                           double& ha, sin_cos& dec_sc, conversion_margins& m) {
    sin_cos unused = {0.0, 0.0};
    return convert_of<false, fma, at_once>(alt, az, lat, dec, ha, dec_sc, unused, m);
}

// convert, with ha_sc the sine and cosine of ha.
template <bool fma, bool at_once>
[[gnu::always_inline]] inline bool convert_with_ha(sin_cos alt, sin_cos az, sin_cos lat,
                                                   double& dec, double& ha, sin_cos& dec_sc,
                                                   sin_cos& ha_sc, conversion_margins& m) {
    return convert_of<true, fma, at_once>(alt, az, lat, dec, ha, dec_sc, ha_sc, m);
}

} // namespace

// The evaluations without the fused multiply-add, which every processor runs: the same bits.
void alt_az_to_eq(double alt, double az, double& dec, double& ha, double lat) {
    sin_cos dec_sc = {0.0, 0.0};
    conversion_margins m = {1.0, 1.0, 1.0};
    convert<false, false>(sin_cos_of(alt), sin_cos_of(az), sin_cos_of(lat), dec, ha, dec_sc, m);
}

namespace {

// wrap_turn, inline in the conversions.
[[gnu::always_inline]] inline void wrap(double& v) {
    // The wrap of every result but a pure roll's: into [0, full_turn) radians, a turn at a time.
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

} // namespace

void wrap_turn(double& v) {
    wrap(v);
}

namespace {

// The terms of an update that depend on its increment alone: the increment's length turn (fit
// to enter a sum), the altitude alt and the azimuth az of the increment vector in the body's
// horizon (az before z is added), and the sine and cosine of alt.
struct increment_terms {
    double turn, alt, az;
    sin_cos alt_sc;
};

// The first part of the terms: the lengths and alt. Given pitch, yaw, roll, radians, finite, yaw
// negated (see the method of the conversions, note 1). True; with at_once, false where a math
// function would need its accurate evaluation, t then unspecified.
template <bool fma, bool at_once>
[[gnu::always_inline]] inline bool altitude_terms(double pitch, double yaw, double roll,
                                                  increment_terms& t) {
    double horizontal = 0.0;
    increment_lengths(pitch, yaw, roll, horizontal, t.turn);
    return inline_math::atan2_of<fma, at_once>(roll, horizontal, t.alt);
}

// The terms but the sine and cosine of alt, which an update that takes its terms itself takes
// after those of x: altitude_terms and az.
template <bool fma, bool at_once>
[[gnu::always_inline]] inline bool horizon_terms(double pitch, double yaw, double roll,
                                                 increment_terms& t) {
    return altitude_terms<fma, at_once>(pitch, yaw, roll, t) &&
           inline_math::atan2_of<fma, at_once>(pitch, yaw, t.az);
}

// The rest of the terms, after altitude_terms: az and the sine and cosine of alt.
template <bool fma, bool at_once>
[[gnu::always_inline]] inline bool azimuth_terms(double pitch, double yaw, increment_terms& t) {
    return inline_math::atan2_of<fma, at_once>(pitch, yaw, t.az) &&
           inline_math::sin_cos_of<fma, at_once>(t.alt, t.alt_sc);
}

// The dialogue's next increment, read and prepared in steps while the update before it is on its
// way: work that does not wait for the update, taken in between its conversions, where they
// wait on each other (take_step).
struct read_ahead {
    input* in;
    int stage;               // the steps taken: 0 to done_stage
    bool read;               // the common line was read straight from the block
    double pitch, yaw, roll; // its increment, degrees
    double p, w;             // pitch and yaw in radians (with read)
    bool decided;            // t holds its terms, decided by the fast evaluations
    increment_terms t;
};

constexpr int done_stage = 3;

// Takes the next step of a: 1, reading the common line straight from the block (scan_fast_line,
// after a CR LF too; never a wait); 2, the increment in radians (the products that
// turn_in_degrees takes) and, unless it is a pure roll or an angle lies beyond stepwise_degrees
// (the cycle that reduces it first takes no terms), its altitude terms; 3, its azimuth terms.
// Nothing once done_stage is reached.
template <bool fma>
[[gnu::always_inline]] inline void take_step(read_ahead& a) {
    switch (a.stage) {
    case 0:
        a.read = scan_fast_line(*a.in, a.pitch, a.yaw, a.roll) ||
                 scan_fast_line_after_cr(*a.in, a.pitch, a.yaw, a.roll);
        a.stage = a.read ? 1 : done_stage;
        return;
    case 1: {
        const double largest =
            std::max(std::max(std::fabs(a.pitch), std::fabs(a.yaw)), std::fabs(a.roll));
        a.p = a.pitch * deg2rad;
        a.w = a.yaw * deg2rad;
        a.decided = largest < stepwise_degrees && !(a.p == 0.0 && a.w == 0.0) &&
                    altitude_terms<fma, true>(a.p, -a.w, a.roll * deg2rad, a.t);
        a.stage = a.decided ? 2 : done_stage;
        return;
    }
    case 2:
        a.decided = azimuth_terms<fma, true>(a.p, -a.w, a.t);
        a.stage = done_stage;
        return;
    default:
        return;
    }
}

// The method of orient_by_conversions: four conversions between four frames.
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
//  6. The math functions inline, with the fused multiply-add or without it (fma): compiled both
//     ways, chosen once an update.
//  7. With at_once, the math functions' fast evaluations alone: false where any of them would
//     need its accurate one, x, y, z and m then unspecified. Otherwise true.
//  8. What depends on the increment alone comes in t. With taken, all of it, taken ahead by the
//     dialogue, whose next steps (`ahead`) the first attempt takes between the conversions, one
//     after each of the first three. Otherwise the update takes its terms itself: t holds all
//     but the sine and cosine of alt (horizon_terms), which come here after those of x, and
//     ahead is unused.
template <bool fma, bool at_once, bool taken>
[[gnu::always_inline]] inline bool conversions_with(double& x, double& y, double& z,
                                                    increment_terms t, conversion_margins& m,
                                                    read_ahead* ahead) {
    if (!(std::max(std::fabs(y), std::fabs(z)) < stepwise_limit)) {
        reduce_far_angles(y, z);
    }
    const double lon = y;
    const double az = t.az + z;
    const double z_ref = z - az;
    sin_cos lat = {0.0, 0.0};
    sin_cos az_sc = {0.0, 0.0};
    if (!(inline_math::sin_cos_of<fma, at_once>(x, lat) &&
          (taken || inline_math::sin_cos_of<fma, at_once>(t.alt, t.alt_sc)) &&
          inline_math::sin_cos_of<fma, at_once>(az, az_sc))) {
        return false;
    }
    m = {1.0, 1.0, 1.0};
    double dec = 0.0;
    double ha = 0.0;
    sin_cos dec_sc = {0.0, 0.0};
    sin_cos ha_sc = {0.0, 0.0};
    if (!convert_with_ha<fma, at_once>(t.alt_sc, az_sc, lat, dec, ha, dec_sc, ha_sc, m)) {
        return false;
    }
    if constexpr (at_once && taken) {
        take_step<fma>(*ahead);
    }
    double alt2 = 0.0;
    double az2 = 0.0;
    sin_cos alt2_sc = {0.0, 0.0};
    // The sine of -ha is -sin(ha), bit for bit.
    if (!convert<fma, at_once>(lat, {-ha_sc.s, ha_sc.c}, dec_sc, alt2, az2, alt2_sc, m)) {
        return false;
    }
    if constexpr (at_once && taken) {
        take_step<fma>(*ahead);
    }
    double dec3 = 0.0;
    double ha2 = 0.0;
    sin_cos dec3_sc = {0.0, 0.0};
    sin_cos ha2_sc = {0.0, 0.0};
    sin_cos sum_sc = {0.0, 0.0};
    if (!(inline_math::sin_cos_of<fma, at_once>(t.turn + az2, sum_sc) &&
          convert_with_ha<fma, at_once>(alt2_sc, sum_sc, dec_sc, dec3, ha2, dec3_sc, ha2_sc, m))) {
        return false;
    }
    if constexpr (at_once && taken) {
        take_step<fma>(*ahead);
    }
    double alt4 = 0.0;
    double az4 = 0.0;
    sin_cos alt4_sc = {0.0, 0.0};
    if (!convert<fma, at_once>(dec_sc, ha2_sc, dec3_sc, alt4, az4, alt4_sc, m)) {
        return false;
    }
    x = dec3;
    wrap(x);
    y = (lon - ha) - ha2;
    wrap(y);
    z = z_ref - az4;
    wrap(z);
    return true;
}

// The conversions' first attempt from the terms t, the fast evaluations alone: true where it
// decides every rounding; otherwise false, with x, y, z as they were and m unspecified.
template <bool fma, bool taken>
[[gnu::always_inline]] inline bool conversions_at_once(double& x, double& y, double& z,
                                                       const increment_terms& t,
                                                       conversion_margins& m, read_ahead* ahead) {
    double x1 = x;
    double y1 = y;
    double z1 = z;
    if (!conversions_with<fma, true, taken>(x1, y1, z1, t, m, ahead)) {
        return false;
    }
    x = x1;
    y = y1;
    z = z1;
    return true;
}

// The careful path, out of line: each math function with its accurate evaluation, the terms
// too.
template <bool fma>
[[gnu::always_inline]] inline void careful_conversions(double& x, double& y, double& z,
                                                       double pitch, double yaw, double roll,
                                                       conversion_margins& m) {
    increment_terms t = {0.0, 0.0, 0.0, {0.0, 0.0}};
    horizon_terms<fma, false>(pitch, -yaw, roll, t);
    conversions_with<fma, false, false>(x, y, z, t, m, nullptr);
}

[[gnu::cold, gnu::noinline]] CRMATH_FMA_TARGET void careful_conversions_fma(double& x, double& y,
                                                                            double& z, double pitch,
                                                                            double yaw, double roll,
                                                                            conversion_margins& m) {
    careful_conversions<true>(x, y, z, pitch, yaw, roll, m);
}

[[gnu::cold, gnu::noinline]] void careful_conversions_generic(double& x, double& y, double& z,
                                                              double pitch, double yaw, double roll,
                                                              conversion_margins& m) {
    careful_conversions<false>(x, y, z, pitch, yaw, roll, m);
}

// The out-of-line careful path of the same instructions.
template <bool fma>
[[gnu::always_inline]] inline void careful_conversions_of(double& x, double& y, double& z,
                                                          double pitch, double yaw, double roll,
                                                          conversion_margins& m) {
    if constexpr (fma) {
        careful_conversions_fma(x, y, z, pitch, yaw, roll, m);
    } else {
        careful_conversions_generic(x, y, z, pitch, yaw, roll, m);
    }
}

// The first attempt with its terms taken in the same function (whole) or, from the terms t taken
// ahead, taking the steps of `ahead` (taken); where it cannot decide a rounding, the careful
// path from the same angles: the same bits either way, since every function is correctly
// rounded. A function of its own for each path, so that each is compiled alone.
template <bool fma>
[[gnu::always_inline]] inline void whole_conversions(double& x, double& y, double& z, double pitch,
                                                     double yaw, double roll,
                                                     conversion_margins& m) {
    increment_terms t = {0.0, 0.0, 0.0, {0.0, 0.0}};
    if (!(horizon_terms<fma, true>(pitch, -yaw, roll, t) &&
          conversions_at_once<fma, false>(x, y, z, t, m, nullptr))) {
        careful_conversions_of<fma>(x, y, z, pitch, yaw, roll, m);
    }
}

template <bool fma>
[[gnu::always_inline]] inline void taken_conversions(double& x, double& y, double& z, double pitch,
                                                     double yaw, double roll, conversion_margins& m,
                                                     const increment_terms& t, read_ahead& ahead) {
    if (!conversions_at_once<fma, true>(x, y, z, t, m, &ahead)) {
        careful_conversions_of<fma>(x, y, z, pitch, yaw, roll, m);
    }
}

CRMATH_FMA_TARGET void whole_conversions_fma(double& x, double& y, double& z, double pitch,
                                             double yaw, double roll, conversion_margins& m) {
    whole_conversions<true>(x, y, z, pitch, yaw, roll, m);
}

void whole_conversions_generic(double& x, double& y, double& z, double pitch, double yaw,
                               double roll, conversion_margins& m) {
    whole_conversions<false>(x, y, z, pitch, yaw, roll, m);
}

CRMATH_FMA_TARGET void taken_conversions_fma(double& x, double& y, double& z, double pitch,
                                             double yaw, double roll, conversion_margins& m,
                                             const increment_terms& t, read_ahead& ahead) {
    taken_conversions<true>(x, y, z, pitch, yaw, roll, m, t, ahead);
}

void taken_conversions_generic(double& x, double& y, double& z, double pitch, double yaw,
                               double roll, conversion_margins& m, const increment_terms& t,
                               read_ahead& ahead) {
    taken_conversions<false>(x, y, z, pitch, yaw, roll, m, t, ahead);
}

// The conversions, from the terms t where they were taken ahead, with ahead not null then (else
// t is null: the update takes them, and the steps of `ahead` are left to the caller).
void conversions_of(double& x, double& y, double& z, double pitch, double yaw, double roll,
                    conversion_margins& m, const increment_terms* t, read_ahead* ahead) {
    const bool fma = crmath::detail::has_fma();
    if (t == nullptr) {
        if (fma) {
            whole_conversions_fma(x, y, z, pitch, yaw, roll, m);
        } else {
            whole_conversions_generic(x, y, z, pitch, yaw, roll, m);
        }
    } else if (fma) {
        taken_conversions_fma(x, y, z, pitch, yaw, roll, m, *t, *ahead);
    } else {
        taken_conversions_generic(x, y, z, pitch, yaw, roll, m, *t, *ahead);
    }
}

// Takes the steps of a that are left.
CRMATH_FMA_TARGET void finish_steps_fma(read_ahead& a) {
    while (a.stage != done_stage) {
        take_step<true>(a);
    }
}

void finish_steps_generic(read_ahead& a) {
    while (a.stage != done_stage) {
        take_step<false>(a);
    }
}

void finish_steps(read_ahead& a) {
    if (crmath::detail::has_fma()) {
        finish_steps_fma(a);
    } else {
        finish_steps_generic(a);
    }
}

} // namespace

void orient_by_conversions_careful(double& x, double& y, double& z, double pitch, double yaw,
                                   double roll, conversion_margins& m) {
    if (crmath::detail::has_fma()) {
        careful_conversions_fma(x, y, z, pitch, yaw, roll, m);
    } else {
        careful_conversions_generic(x, y, z, pitch, yaw, roll, m);
    }
}

void orient_by_conversions(double& x, double& y, double& z, double pitch, double yaw, double roll,
                           conversion_margins& m) {
    conversions_of(x, y, z, pitch, yaw, roll, m, nullptr, nullptr);
}

namespace {

// orient_ship, from the increment's terms t where they were taken ahead (else null), taking the
// steps of `ahead` (may be null) on the way.
// The method: a pure roll adds to z; otherwise the conversions, and where any of their margins
// lies below comfortable_margins, the turn of the axes as vectors too, whose result replaces
// theirs unless the angles of the two agree to kept_gap (below least_margins) or band_gap (at or
// above them): the conversions' bits stand only where every printed angle is as near the turn's
// as rounding keeps it, or, in the band, within half the angles' accuracy.
void orient_ship_with(double& x, double& y, double& z, double pitch, double yaw, double roll,
                      const increment_terms* t, read_ahead* ahead) {
    if (pitch == 0.0 && yaw == 0.0) {
        z = z + roll;
        return;
    }
    const double x0 = x;
    const double y0 = y;
    const double z0 = z;
    conversion_margins m = {0.0, 0.0, 0.0};
    conversions_of(x, y, z, pitch, yaw, roll, m, t, ahead);
    if (below(m, comfortable_margins)) {
        check_by_vectors(x, y, z, x0, y0, z0, pitch, yaw, roll,
                         below(m, least_margins) ? kept_gap : band_gap);
    }
}

} // namespace

void orient_ship(double& x, double& y, double& z, double pitch, double yaw, double roll) {
    orient_ship_with(x, y, z, pitch, yaw, roll, nullptr, nullptr);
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
    // A NaN or an infinity anywhere: no angle to turn by, and no reduction would bring it within
    // range.
    if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(pitch) &&
          std::isfinite(yaw) && std::isfinite(roll))) {
        x = y = z = std::numeric_limits<double>::quiet_NaN();
        return;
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

namespace {

// turn_in_degrees, from the increment's terms t where they were taken ahead (else null), taking
// the steps of `ahead` (may be null) on the way.
void turn_with(double& x, double& y, double& z, double pitch, double yaw, double roll,
               const increment_terms* t, read_ahead* ahead) {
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
    orient_ship_with(x, y, z, pitch, yaw, roll, t, ahead);
    x = x * rad2deg;
    y = y * rad2deg;
    z = z * rad2deg;
}

} // namespace

void turn_in_degrees(double& x, double& y, double& z, double pitch, double yaw, double roll) {
    turn_with(x, y, z, pitch, yaw, roll, nullptr, nullptr);
}

namespace {

constexpr char first_heading[] = "enter pitch, yaw, roll=0 0 0 to exit.\n";
constexpr char first_prompt[] = "enter xrot,yrot,zrot, pitch,yaw,roll :";
constexpr char next_prompt[] = "enter pitch, yaw, roll (0, 0, 0 to exit.)\n";

// The room that a result line and the prompt after it take at most: three numbers of
// fixed6_max characters, their labels and the prompt.
constexpr std::size_t result_room = 3 * fixed6_max + sizeof next_prompt + 32;
static_assert(result_room <= reserve_max);

// The line feed that ends a result line, then the prompt that follows it unless quiet.
constexpr char line_end_and_prompt[] = "\nenter pitch, yaw, roll (0, 0, 0 to exit.)\n";
static_assert(sizeof line_end_and_prompt == sizeof next_prompt + 1);

// The characters of line_end_and_prompt that a run keeps: the line feed alone when quiet.
constexpr std::size_t line_end_length(bool quiet) {
    return quiet ? 1 : sizeof line_end_and_prompt - 1;
}

// Writes the result line for x, y, z (finite) at p, then the first end_length characters of
// line_end_and_prompt (line_end_length). Returns the end of the text; p must have result_room
// bytes, which it may write beyond the text.
// short_angles: the magnitude of each angle lies below short_fixed6_limit.
template <bool short_angles>
char* put_result_line(char* p, double x, double y, double z, std::size_t end_length) {
    const auto number = [](char* at, double v) {
        if constexpr (short_angles) {
            return put_fixed6_short(at, v);
        } else {
            return at + format_fixed6(v, at);
        }
    };
    // The labels and the prompt as whole constant words, whatever the lengths that follow: a
    // label of 9 characters as 16 bytes, two stores, what lies beyond it overwritten by the
    // number after it.
    const auto label = [](char* at, const char* text, std::size_t n) {
        std::memcpy(at, text, n);
        return at + n;
    };
    constexpr char yrot_label[16] = ", yrot = ";
    constexpr char zrot_label[16] = ", zrot = ";
    const auto label16 = [](char* at, const char(&text)[16]) {
        std::memcpy(at, text, 16);
        return at + 9;
    };
    p = number(label(p, " xrot = ", 8), x);
    p = number(label16(p, yrot_label), y);
    p = number(label16(p, zrot_label), z);
    label(p, line_end_and_prompt, sizeof line_end_and_prompt - 1);
    return p + end_length;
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
            report_cut_short(in, out, err, how, k, count);
            return read_result::broken_end;
        }
        case scan_status::not_a_number:
        case scan_status::out_of_range:
            report_bad_number(in, out, err, how, s == scan_status::out_of_range, seen, seen_len);
            return read_result::retry;
        }
    }
    return read_result::complete;
}

// The end of the run: the output flushed, status unless the flush fails.
int finish(output& out, std::streambuf& err, int status) {
    return flush(out) ? status : write_error(out, err);
}

// Reads `count` values into v, writing `prompt` first (unless `prompted`: it stands on the screen
// already) and again after each bad read: a bad read drops its line and every value of that
// read, sets `refused`, and asks again. Returns true once they are read; otherwise the run
// ends, with `status`, also when the output failed while the read waited.
bool read_with_retries(input& in, output& out, std::streambuf& err, const dialogue_settings& how,
                       std::string_view prompt, bool prompted, double* v, int count,
                       bool& after_number, bool& refused, int& status) {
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
            status = finish(out, err, refused ? status_refused : status_ok);
            return false;
        case read_result::broken_end:
            status = finish(out, err, status_read_cut_short);
            return false;
        case read_result::failed:
            status = read_error(in, out, err, how);
            return false;
        case read_result::retry:
            refused = true;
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
    bool refused = false;
    if (!read_with_retries(in, out, err, how, first, false, v, 6, after_number, refused, status)) {
        return status;
    }
    double x = v[0];
    double y = v[1];
    double z = v[2];
    double pitch = v[3];
    double yaw = v[4];
    double roll = v[5];
    // An all-zero increment ends the run; -0 counts as zero. All three are zero when their bits
    // but the signs are: one test of the three words together.
    const auto zero_increment = [](double a, double b, double c) {
        return ((std::bit_cast<std::uint64_t>(a) | std::bit_cast<std::uint64_t>(b) |
                 std::bit_cast<std::uint64_t>(c))
                << 1) == 0;
    };
    const std::size_t end_length = line_end_length(quiet);
    // The terms of this cycle's increment, where they were taken during the update before (else
    // taken is null), and the next increment, read and prepared during this cycle's update.
    increment_terms terms = {0.0, 0.0, 0.0, {0.0, 0.0}};
    const increment_terms* taken = nullptr;
    read_ahead ahead = {};
    ahead.in = &in;
    while (!zero_increment(pitch, yaw, roll)) {
        ahead.stage = 0;
        turn_with(x, y, z, pitch, yaw, roll, taken, &ahead);
        const bool short_angles = std::fabs(x) < short_fixed6_limit &&
                                  std::fabs(y) < short_fixed6_limit &&
                                  std::fabs(z) < short_fixed6_limit;
        if (!short_angles && !(std::isfinite(x) && std::isfinite(y) && std::isfinite(z))) {
            for (const double a : {x, y, z}) {
                if (std::isnan(a)) {
                    return float_error(out, err, "Domain");
                }
                if (std::isinf(a)) {
                    return float_error(out, err, "Overflow");
                }
            }
        }
        char* p = reserve(out, result_room);
        if (p == nullptr) {
            return write_error(out, err);
        }
        p = short_angles ? put_result_line<true>(p, x, y, z, end_length)
                         : put_result_line<false>(p, x, y, z, end_length);
        out.next = p;
        // The next common line was read straight from the block during the update (or is read
        // now, where the update took no steps); anything else, and the block's end, through the
        // general reading.
        if (ahead.stage != done_stage) {
            finish_steps(ahead);
        }
        if (ahead.read) [[likely]] {
            pitch = ahead.pitch;
            yaw = ahead.yaw;
            roll = ahead.roll;
            terms = ahead.t;
            taken = ahead.decided ? &terms : nullptr;
            continue;
        }
        if (!read_with_retries(in, out, err, how, next, true, v, 3, after_number, refused,
                               status)) {
            return status;
        }
        pitch = v[0];
        yaw = v[1];
        roll = v[2];
        taken = nullptr;
    }
    return finish(out, err, refused ? status_refused : status_ok);
}

} // namespace gimbalt
