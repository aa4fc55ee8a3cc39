// The regions crmath_hard_cases searches: for each function the binades of its arguments and
// the places where the evaluations change method, as the points the items of each part are
// centred on, and the table of the parts.
#include "crmath_hard_cases.h"

#include <mpfr.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

namespace hard_cases {

namespace {

// ---- The parts of the search. Arguments are positive unless the sign changes the function
// (acos, the x of atan2): the signs of the odd functions' arguments are chosen afterwards.

// Returned: the double nearest m v, v given as a double-double (hi, lo), m <= 2^40.
double times(double m, double hi, double lo) {
    mpfr_t t;
    mpfr_init2(t, 200);
    mpfr_set_d(t, hi, MPFR_RNDN);
    mpfr_add_d(t, t, lo, MPFR_RNDN);
    mpfr_mul_d(t, t, m, MPFR_RNDN);
    const double out = mpfr_get_d(t, MPFR_RNDN);
    mpfr_clear(t);
    return out;
}

constexpr double pi_hi = 0x1.921fb54442d18p+1;
constexpr double pi_lo = 0x1.1a62633145c07p-53;

// The first binades of the sine's and cosine's runs and of their single points.
constexpr int trig_run_lo = -27;
constexpr int trig_run_hi = 17;

point trig_binade(std::uint64_t& s, int g) {
    return {{in_binade(s, trig_run_lo + g), 0.0}};
}

point trig_far_binade(std::uint64_t& s, int g) {
    return {{in_binade(s, trig_run_hi + 1 + g), 0.0}};
}

// Either side of the switch of the reduction at 2^14, within 2^-20 relatively, and at it.
point trig_switch(std::uint64_t& s, int g) {
    const double x = g == 0   ? 0x1p14
                     : g == 1 ? 0x1p14 - 0x1p-39
                              : uniform(s, 0x1p14 - 0x1p-6, 0x1p14 + 0x1p-6);
    return {{x, 0.0}};
}

// The half steps (j + 1/2) pi/512 between the table angles, by octave of j: j < 2^22, the
// Cody-Waite range (j < 2^14 512/pi) and a little beyond.
point trig_table_edge(std::uint64_t& s, int g) {
    const double j = std::floor(uniform(s, std::ldexp(1.0, g), std::ldexp(1.0, g + 1)));
    return {{times((j + 0.5) / 512.0, pi_hi, pi_lo), 0.0}};
}

constexpr int trig_edge_octaves = 22;

// The table angles j pi/512 themselves, by octave of j as above: r is smallest there, and within
// 2^-38 of k RN(pi/512) the reduction with the fused multiply-add takes its two_sum branch.
point trig_table_step(std::uint64_t& s, int g) {
    const double j = std::floor(uniform(s, std::ldexp(1.0, g), std::ldexp(1.0, g + 1)));
    return {{times(j / 512.0, pi_hi, pi_lo), 0.0}};
}

// k pi/4 for k < 2^32, in the Cody-Waite range and beyond: the reduced argument is small, or the
// result is (k even; a run that crosses a zero of the result gives way to the nine doubles
// around k pi/4).
point trig_near_quarter(std::uint64_t& s, int g) {
    const double k = std::floor(uniform(s, 1.0, std::ldexp(1.0, 2 + 3 * g)));
    return {{times(k / 4.0, pi_hi, pi_lo), 0.0}};
}

constexpr int trig_quarter_octaves = 11; // k < 2^32

// The arcsine's and arccosine's binades, from 2^-30 (below 2^-26 the arcsine is its argument).
constexpr int inv_run_lo = -30;

point inv_binade(std::uint64_t& s, int g) {
    return {{in_binade(s, inv_run_lo + g), 0.0}};
}

point inv_binade_neg(std::uint64_t& s, int g) {
    return {{-in_binade(s, inv_run_lo + g), 0.0}};
}

// 1/2, where the evaluations change method: either side of it (the steps differ), and within
// 2^-20 of it.
point inv_half(std::uint64_t& s, int g) {
    const double sign = g >= 3 ? -1.0 : 1.0;
    const int h = g % 3;
    const double x = h == 0   ? 0.5
                     : h == 1 ? 0.5 - 0x1p-54
                              : uniform(s, 0.5 - 0x1p-20, 0.5 + 0x1p-20);
    return {{sign * x, 0.0}};
}

// 1 - 2^-j t, t in [1, 2), j = 2 .. 53: nearer and nearer 1, both signs.
point inv_near_one(std::uint64_t& s, int g) {
    const int j = 2 + g / 2;
    const double x = 1.0 - std::ldexp(uniform(s, 1.0, 2.0), -j);
    return {{g % 2 == 0 ? x : -x, 0.0}};
}

constexpr int inv_near_one_groups = 2 * 52;

// The last doubles below 1, one by one.
point inv_last(std::uint64_t& s, int g) {
    const double x = 1.0 - static_cast<double>(1 + (mix(s) % 4096u)) * 0x1p-53;
    return {{g == 0 ? x : -x, 0.0}};
}

// The table's edges (j + 1/2)/128: as x itself up to 1/2, and as z = sqrt((1 - x)/2) beyond,
// x = 1 - 2 z^2; both signs. g = 4 j + which.
point inv_table_edge(std::uint64_t& /*s*/, int g) {
    const int j = g / 4;
    const double z = (static_cast<double>(j) + 0.5) / 128.0;
    const double x = (g % 2) == 0 ? z : 1.0 - 2.0 * z * z;
    return {{(g / 2) % 2 == 0 ? x : -x, 0.0}};
}

// atan2(y, x): x in [1, 2) times 2^e, y = x r with r in binade g - 60 .. 60 of the ratio; the
// varying argument is y; the sign of x from the group.
constexpr int atan2_ratio_binades = 121;
constexpr std::array<int, 9> wide_scales = {0, 0, 0, 10, -10, 899, 902, -899, -902};

point atan2_ratio(std::uint64_t& s, int g) {
    const int rb = g % atan2_ratio_binades - 60;
    const bool neg = g / atan2_ratio_binades != 0;
    const int e = wide_scales[static_cast<std::size_t>(below(s, wide_scales.size()))];
    const double x = std::ldexp(uniform(s, 1.0, 2.0), e);
    const double y = x * in_binade(s, rb) * uniform(s, 0.5, 1.0) * 2.0;
    return {{y, neg ? -x : x}};
}

// The arctangent's table edges, ratios (i + 1/2)/128, i = 0 .. 127, with x of either sign and
// the ratio inverted (y > x).
point atan2_table_edge(std::uint64_t& s, int g) {
    const int i = g / 4;
    const double q = (static_cast<double>(i) + 0.5) / 128.0;
    const double x = uniform(s, 1.0, 2.0);
    const bool neg = g % 2 != 0;
    if ((g / 2) % 2 == 0) {
        return {{x * q, neg ? -x : x}};
    }
    return {{x, neg ? -(x * q) : x * q}};
}

// The arctangent's table points, ratios i/128, i = 1 .. 128, where the series' variable h = q -
// i/128 changes sign, with x of either sign and the ratio inverted (y > x).
point atan2_table_point(std::uint64_t& s, int g) {
    const int i = g / 4 + 1;
    const double q = static_cast<double>(i) / 128.0;
    const double x = uniform(s, 1.0, 2.0);
    const bool neg = g % 2 != 0;
    if ((g / 2) % 2 == 0) {
        return {{x * q, neg ? -x : x}};
    }
    return {{x, neg ? -(x * q) : x * q}};
}

// Ratios near 1 (the kernel's switch between y/x and x/y) and near 2^-60 and 2^60.
point atan2_switch(std::uint64_t& s, int g) {
    const double x = uniform(s, 1.0, 2.0);
    const double r = g < 2 ? uniform(s, 1.0 - 0x1p-30, 1.0 + 0x1p-30)
                           : std::ldexp(uniform(s, 0.999, 1.001), g < 4 ? -60 : 60);
    return {{x * r, g % 2 == 0 ? x : -x}};
}

// hypot(x, y): x in [1, 2) times 2^e, y = x r, r in binade g - 28 .. 0, varying y; scales
// across the ranges of the scalings (2^500, 2^-400) and near the subnormals.
constexpr int hypot_ratio_binades = 29;
constexpr std::array<int, 10> hypot_scales = {0, 0, 0, 501, 700, 1020, -401, -700, -990, -1015};

point hypot_ratio(std::uint64_t& s, int g) {
    const int e = hypot_scales[static_cast<std::size_t>(below(s, hypot_scales.size()))];
    const double x = std::ldexp(uniform(s, 1.0, 2.0), e);
    const double y = x * in_binade(s, g - 28) * uniform(s, 0.5, 1.0) * 2.0;
    return {{x, y}};
}

// Both subnormal or at the smallest normals: the exact integer evaluation.
point hypot_subnormal(std::uint64_t& s, int /*g*/) {
    const double x = std::ldexp(uniform(s, 1.0, 2.0), -1022 - below(s, 30));
    const double y = std::ldexp(uniform(s, 1.0, 2.0), -1022 - below(s, 30));
    return {{x, y}};
}

// Legs of Pythagorean triples whose hypotenuse, odd and between 2^53 and 2^54, lies exactly
// halfway between two doubles, scaled by 2^e.
point hypot_tie(std::uint64_t& s, int /*g*/) {
    for (;;) {
        const auto n = static_cast<std::uint64_t>(uniform(s, 0x1p25, 0x1.6p25));
        auto m = static_cast<std::uint64_t>(static_cast<double>(n) * 2.414213562373095);
        if ((m - n) % 2 == 0) {
            ++m;
        }
        const std::uint64_t a = m * m - n * n;
        const std::uint64_t b = 2 * m * n;
        const std::uint64_t c = m * m + n * n;
        if (a < (std::uint64_t{1} << 53) && b < (std::uint64_t{1} << 53) &&
            c > (std::uint64_t{1} << 53) && c % 2 == 1) {
            const int e = below(s, 1200) - 600;
            return {{std::ldexp(static_cast<double>(a), e), std::ldexp(static_cast<double>(b), e)}};
        }
    }
}

// x = m - 1 and y with x^2 + y^2 = m^2 - 2t, m odd between 2^53 and 2^54 (a midpoint between
// doubles), y odd near 2^27 and |t| <= 3: y^2 = 2m - 1 - 2t. sqrt(m^2 - 2t) lies within about t/m
// of the midpoint, 2^-53 units, or on it for t = 0. Scaled by 2^e.
point hypot_near_tie(std::uint64_t& s, int /*g*/) {
    for (;;) {
        const std::uint64_t y =
            2 * static_cast<std::uint64_t>(uniform(s, 0x1p26, 0x1.6a09e6p26)) + 1;
        const std::int64_t t = below(s, 7) - 3;
        const std::uint64_t m = (y * y + 1) / 2 + static_cast<std::uint64_t>(t);
        if (m % 2 == 1 && m > (std::uint64_t{1} << 53) && m < (std::uint64_t{1} << 54)) {
            const int e = below(s, 1200) - 600;
            return {
                {std::ldexp(static_cast<double>(m - 1), e), std::ldexp(static_cast<double>(y), e)}};
        }
    }
}

// The edges of the parts of the arccosine's table above 1/2: y = 1 - x at 2^e (1 + m/64), e = -8
// .. -2, m = 0 .. 63, where |h| is largest; g = 64 (e + 8) + m, and for acos both signs (g / 448).
// 1 - 2^-8 itself is the first, where the square-root path takes over.
constexpr int upper_parts = 7 * 64;

point inv_upper_edge(std::uint64_t& /*s*/, int g) {
    const int j = g % upper_parts;
    const double y = std::ldexp(1.0 + (j % 64) / 64.0, -8 + j / 64);
    const double x = 1.0 - y; // exact
    return {{g < upper_parts ? x : -x, 0.0}};
}

constexpr int k17 = 17; // runs of 2^17 + 1 doubles

const part part_table[] = {
    // name, function, varying argument, groups, items a group, log2 K, kept a group, where
    {"sin: binades 2^-27 .. 2^17", f_sin, 0, trig_run_hi - trig_run_lo + 1, 150, k17, 40,
     trig_binade},
    {"sin: binades 2^18 .. 2^1023", f_sin, 0, 1023 - trig_run_hi, 40, 6, 1, trig_far_binade},
    {"sin: the reduction's switch at 2^14", f_sin, 0, 3, 60, k17, 40, trig_switch},
    {"sin: half steps of the table", f_sin, 0, trig_edge_octaves, 60, k17, 20, trig_table_edge},
    {"sin: near k pi/4", f_sin, 0, trig_quarter_octaves, 40, k17, 10, trig_near_quarter},
    {"cos: binades 2^-27 .. 2^17", f_cos, 0, trig_run_hi - trig_run_lo + 1, 150, k17, 40,
     trig_binade},
    {"cos: binades 2^18 .. 2^1023", f_cos, 0, 1023 - trig_run_hi, 40, 6, 1, trig_far_binade},
    {"cos: the reduction's switch at 2^14", f_cos, 0, 3, 60, k17, 40, trig_switch},
    {"cos: half steps of the table", f_cos, 0, trig_edge_octaves, 60, k17, 20, trig_table_edge},
    {"cos: near k pi/4", f_cos, 0, trig_quarter_octaves, 40, k17, 10, trig_near_quarter},
    {"asin: binades 2^-30 .. 2^-1", f_asin, 0, -inv_run_lo, 200, k17, 50, inv_binade},
    {"asin: either side of 1/2", f_asin, 0, 3, 100, k17, 60, inv_half},
    {"asin: near 1", f_asin, 0, inv_near_one_groups / 2, 30, k17, 10, inv_near_one},
    {"asin: the last 4096 doubles below 1", f_asin, 0, 1, 4096, 0, 60, inv_last},
    {"asin: the table's edges", f_asin, 0, 4 * 64, 1, k17, 2, inv_table_edge},
    {"acos: binades 2^-30 .. 2^-1", f_acos, 0, -inv_run_lo, 100, k17, 25, inv_binade},
    {"acos: binades -2^-30 .. -2^-1", f_acos, 0, -inv_run_lo, 100, k17, 25, inv_binade_neg},
    {"acos: either side of +-1/2", f_acos, 0, 6, 60, k17, 40, inv_half},
    {"acos: near +-1", f_acos, 0, inv_near_one_groups, 20, k17, 6, inv_near_one},
    {"acos: the last 4096 doubles below +-1", f_acos, 0, 2, 4096, 0, 40, inv_last},
    {"acos: the table's edges", f_acos, 0, 4 * 64, 1, k17, 3, inv_table_edge},
    {"atan2: ratios 2^-60 .. 2^60, x of either sign", f_atan2, 0, 2 * atan2_ratio_binades, 40, k17,
     10, atan2_ratio},
    {"atan2: the table's edges", f_atan2, 0, 4 * 128, 3, k17, 2, atan2_table_edge},
    {"atan2: the table's points", f_atan2, 0, 4 * 128, 3, k17, 2, atan2_table_point},
    {"atan2: ratios near 1, 2^-60 and 2^60", f_atan2, 0, 6, 60, k17, 40, atan2_switch},
    {"hypot: ratios 2^-28 .. 1", f_hypot, 1, hypot_ratio_binades, 300, k17, 80, hypot_ratio},
    {"hypot: subnormals", f_hypot, 1, 1, 200, k17, 60, hypot_subnormal},
    {"hypot: exact ties", f_hypot, 1, 1, 40, 0, 40, hypot_tie},
    {"hypot: near ties and ties, ratio 2^-26.5", f_hypot, 1, 1, 60, 0, 60, hypot_near_tie},
    {"asin: the edges of the table above 1/2", f_asin, 0, upper_parts, 1, k17, 2, inv_upper_edge},
    {"acos: the edges of the table above 1/2", f_acos, 0, 2 * upper_parts, 1, k17, 2,
     inv_upper_edge},
    {"sin: steps of the table", f_sin, 0, trig_edge_octaves, 30, k17, 10, trig_table_step},
    {"cos: steps of the table", f_cos, 0, trig_edge_octaves, 30, k17, 10, trig_table_step},
};

} // namespace

const std::span<const part> parts = part_table;

} // namespace hard_cases
