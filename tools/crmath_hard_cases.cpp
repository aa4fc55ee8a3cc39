// crmath_hard_cases: writes the hard cases of crmath, gimbalt's correctly rounded functions, a
// plain text file a function, for tests/crmath/hard_cases_test.cpp.
//
// Usage: crmath_hard_cases [--seed N] [--threads N] OUTDIR
//
// A hard case is an argument whose exact value lies near a midpoint between two doubles, where
// the fast evaluations' rounding test cannot decide and the accurate evaluation runs. The search
// takes each function over every binade of its arguments and around the places where the
// evaluations change method: the switch of the argument reduction at 2^14, the edges of the
// tables (the half steps between the table angles j pi/512 of the sine and cosine, the points
// (j + 1/2)/128 of the arcsine's table, in x and in sqrt((1 - x)/2), and of the arctangent's in
// y/x), 1/2 and 1 for the arcsine and arccosine, the ratios 2^-60 and 2^60 of atan2 and 2^-27
// of hypot, and the scalings of atan2 and hypot near the ends of the exponent range.
//
// Method: MPFR at 300 bits. Over a run of K consecutive doubles x0 + k u (K up to 2^17 + 1), the
// value in units of the last place of the result is a quadratic A + B k + C k^2 to within
// 2^-26 units (checked at a fourth point; K shrinks until it holds), so that the fractions of
// every k, kept modulo 1 in 128-bit fixed point, are scanned by additions alone; the best few of
// a run are then evaluated again by MPFR, which decides their distance from the midpoint. Where
// no run of 2^5 is quadratic enough (large arguments), the nine doubles around a random argument
// are evaluated one by one. Each
// part of the search keeps its hardest cases, and the correctly rounded results are MPFR's
// (53 bits, round to nearest, with the double's subnormal range).
//
// The output is the same for the same seed, whatever the number of threads: every run draws
// from a generator seeded by (seed, part, run), and the cases are sorted before they are kept.
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

__extension__ using u128 = unsigned __int128;
__extension__ using i128 = __int128;

constexpr mpfr_prec_t prec = 300;
constexpr double pi = 3.141592653589793;

enum fn_id { f_sin, f_cos, f_asin, f_acos, f_atan2, f_hypot, fn_count };

constexpr std::array<const char*, fn_count> fn_names = {"sin",  "cos",   "asin",
                                                        "acos", "atan2", "hypot"};

// ---- Random numbers, the same on every platform: splitmix64 and our own maps to doubles.

std::uint64_t mix(std::uint64_t& s) {
    s += 0x9e3779b97f4a7c15u;
    std::uint64_t z = s;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// Returned: a double in [lo, hi), uniform.
double uniform(std::uint64_t& s, double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(mix(s) >> 11) * 0x1p-53);
}

// Returned: an integer in [0, n).
int below(std::uint64_t& s, int n) {
    return static_cast<int>(mix(s) % static_cast<std::uint64_t>(n));
}

// Returned: a double with exponent e (2^e <= v < 2^(e+1)) and random significand bits.
double in_binade(std::uint64_t& s, int e) {
    return std::ldexp(1.0 + static_cast<double>(mix(s) >> 12) * 0x1p-52, e);
}

// ---- MPFR.

// Given f and its arguments. Returned: r = f(a0[, a1]) at r's precision, rounded to nearest.
// atan2 takes (y, x) = (a0, a1), hypot (x, y).
int eval(fn_id f, double a0, double a1, mpfr_t r, mpfr_rnd_t rnd = MPFR_RNDN) {
    mpfr_t x;
    mpfr_t y;
    mpfr_init2(x, 53);
    mpfr_init2(y, 53);
    mpfr_set_d(x, a0, MPFR_RNDN);
    mpfr_set_d(y, a1, MPFR_RNDN);
    int t = 0;
    switch (f) {
    case f_sin:
        t = mpfr_sin(r, x, rnd);
        break;
    case f_cos:
        t = mpfr_cos(r, x, rnd);
        break;
    case f_asin:
        t = mpfr_asin(r, x, rnd);
        break;
    case f_acos:
        t = mpfr_acos(r, x, rnd);
        break;
    case f_atan2:
        t = mpfr_atan2(r, x, y, rnd);
        break;
    default:
        t = mpfr_hypot(r, x, y, rnd);
        break;
    }
    mpfr_clear(x);
    mpfr_clear(y);
    return t;
}

// Returned: f(a0, a1) correctly rounded to double (MPFR at 53 bits, then the double's subnormal
// range). Notes: call from one thread only (it sets MPFR's exponent range).
double rounded(fn_id f, double a0, double a1) {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t r;
    mpfr_init2(r, 53);
    const int t = eval(f, a0, a1, r);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    const double out = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(r);
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    return out;
}

// Given v nonzero and finite. Returned: the exponent E of the last place of the double nearest
// v's binade, 2^E = ulp (2^-1074 for the subnormal range).
long ulp_exponent(const mpfr_t v) {
    return std::max<long>(static_cast<long>(mpfr_get_exp(v)) - 53, -1074);
}

// Given v (at 300 bits). Returned: the distance of v from the nearest midpoint between doubles,
// in units of the last place; 1/2 for a zero or a value that is not finite, 0 for a midpoint.
double distance(const mpfr_t v) {
    if (mpfr_number_p(v) == 0 || mpfr_zero_p(v) != 0) {
        return 0.5;
    }
    mpfr_t t;
    mpfr_init2(t, prec + 64);
    mpfr_abs(t, v, MPFR_RNDN);
    mpfr_mul_2si(t, t, -ulp_exponent(v), MPFR_RNDN);
    mpfr_frac(t, t, MPFR_RNDN);
    mpfr_sub_d(t, t, 0.5, MPFR_RNDN);
    const double d = std::fabs(mpfr_get_d(t, MPFR_RNDN));
    mpfr_clear(t);
    return d;
}

// Returned: the distance of f(a0, a1) from the nearest midpoint, in units of the last place.
double distance_of(fn_id f, double a0, double a1) {
    mpfr_t r;
    mpfr_init2(r, prec);
    const int t = eval(f, a0, a1, r);
    // An exact result (a tie of hypot): MPFR's ternary value says so; a midpoint exactly gives 0.
    const double d = t == 0 ? distance(r) : std::max(distance(r), 0x1p-1000);
    mpfr_clear(r);
    return d;
}

// Given t. Returned: t modulo 1 in units of 2^-128.
u128 fraction(const mpfr_t t) {
    mpfr_t f;
    mpfr_init2(f, mpfr_get_prec(t));
    mpfr_frac(f, t, MPFR_RNDN);
    if (mpfr_sgn(f) < 0) {
        mpfr_add_ui(f, f, 1, MPFR_RNDN);
    }
    u128 out = 0;
    for (int i = 0; i < 4; ++i) {
        mpfr_mul_2ui(f, f, 32, MPFR_RNDN);
        const unsigned long c = mpfr_get_ui(f, MPFR_RNDZ);
        mpfr_sub_ui(f, f, c, MPFR_RNDN);
        out = (out << 32) | static_cast<u128>(c & 0xffffffffu);
    }
    mpfr_clear(f);
    return out;
}

// ---- The search.

struct point {
    double a[2];
};

// One case: the arguments and the distance of the exact value from the nearest midpoint.
struct hard_case {
    point p;
    double dist;
};

bool harder(const hard_case& x, const hard_case& y) {
    if (x.dist != y.dist) {
        return x.dist < y.dist;
    }
    const auto x0 = std::bit_cast<std::uint64_t>(x.p.a[0]);
    const auto y0 = std::bit_cast<std::uint64_t>(y.p.a[0]);
    if (x0 != y0) {
        return x0 < y0;
    }
    return std::bit_cast<std::uint64_t>(x.p.a[1]) < std::bit_cast<std::uint64_t>(y.p.a[1]);
}

bool same_args(const hard_case& x, const hard_case& y) {
    return std::bit_cast<std::uint64_t>(x.p.a[0]) == std::bit_cast<std::uint64_t>(y.p.a[0]) &&
           std::bit_cast<std::uint64_t>(x.p.a[1]) == std::bit_cast<std::uint64_t>(y.p.a[1]);
}

// Given the cases. Returned: sorted, hardest first, each argument once.
void sort_unique(std::vector<hard_case>& v) {
    std::sort(v.begin(), v.end(), harder);
    std::vector<hard_case> out;
    for (const hard_case& c : v) {
        bool seen = false;
        for (std::size_t i = out.size(); i > 0 && out[i - 1].dist == c.dist; --i) {
            seen = seen || same_args(out[i - 1], c);
        }
        if (!seen) {
            out.push_back(c);
        }
    }
    v = out;
}

// One part of the search: groups of items, an item a run of consecutive doubles (log2_k > 0,
// the varying argument a[vary], centred on the point where() gives) or that point alone
// (log2_k = 0); the hardest keep cases of each group are kept.
struct part {
    const char* name;
    fn_id f;
    int vary;
    int groups;
    int items;  // a group
    int log2_k; // 0: single points
    int keep;   // cases a group
    point (*where)(std::uint64_t& s, int group);
};

// Given v finite. Returned: the step u between v and the next double away from zero, and the
// binade [lo, hi) of |v| (the subnormals as one binade).
void binade_of(double v, double& u, double& lo, double& hi) {
    const double a = std::fabs(v);
    if (a < 0x1p-1022) {
        u = 0x1p-1074;
        lo = 0.0;
        hi = 0x1p-1022;
        return;
    }
    int e = 0;
    std::frexp(a, &e); // a = m 2^e, 1/2 <= m < 1
    lo = std::ldexp(1.0, e - 1);
    hi = std::ldexp(1.0, e);
    u = std::ldexp(1.0, e - 53);
}

// The point k steps of u from p (away from zero when p's varying argument is positive, towards
// it along the same sign otherwise): exact inside the binade.
point step(const point& p, int vary, double u, std::int64_t k) {
    point q = p;
    q.a[vary] = p.a[vary] + std::copysign(static_cast<double>(k) * u, p.a[vary]);
    return q;
}

struct scratch {
    mpfr_t g[4];
    mpfr_t b, c, t;
};

void scratch_init(scratch& w) {
    for (mpfr_t& g : w.g) {
        mpfr_init2(g, prec);
    }
    mpfr_init2(w.b, prec + 64);
    mpfr_init2(w.c, prec + 64);
    mpfr_init2(w.t, prec + 64);
}

void scratch_clear(scratch& w) {
    for (mpfr_t& g : w.g) {
        mpfr_clear(g);
    }
    mpfr_clear(w.b);
    mpfr_clear(w.c);
    mpfr_clear(w.t);
}

// Given the start p of a run of 2h + 1 doubles. Returned: true and the hardest few of the run
// appended to out when the run's values follow a quadratic to within 2^-26 units; false
// otherwise. examined counts the arguments scanned.
bool scan_run(fn_id f, const point& p, int vary, double u, std::int64_t h, scratch& w,
              std::vector<hard_case>& out, std::uint64_t& examined) {
    const std::int64_t ks[4] = {0, h, 2 * h, h / 2};
    for (int i = 0; i < 4; ++i) {
        const point q = step(p, vary, u, ks[i]);
        eval(f, q.a[0], q.a[1], w.g[i]);
        if (mpfr_number_p(w.g[i]) == 0 || mpfr_zero_p(w.g[i]) != 0 ||
            mpfr_sgn(w.g[i]) != mpfr_sgn(w.g[0]) || mpfr_get_exp(w.g[i]) != mpfr_get_exp(w.g[0])) {
            return false;
        }
    }
    const long e = ulp_exponent(w.g[0]);
    for (mpfr_t& g : w.g) {
        mpfr_abs(g, g, MPFR_RNDN);
        mpfr_mul_2si(g, g, -e, MPFR_RNDN); // in units of the last place, exactly
    }
    // c = (g2 - 2 g1 + g0) / (2 h^2), b = (g1 - g0) / h - c h.
    const auto hd = static_cast<double>(h);
    mpfr_mul_2ui(w.t, w.g[1], 1, MPFR_RNDN);
    mpfr_sub(w.c, w.g[2], w.t, MPFR_RNDN);
    mpfr_add(w.c, w.c, w.g[0], MPFR_RNDN);
    mpfr_div_d(w.c, w.c, 2.0 * hd * hd, MPFR_RNDN);
    mpfr_sub(w.b, w.g[1], w.g[0], MPFR_RNDN);
    mpfr_div_d(w.b, w.b, hd, MPFR_RNDN);
    mpfr_mul_d(w.t, w.c, hd, MPFR_RNDN);
    mpfr_sub(w.b, w.b, w.t, MPFR_RNDN);
    // The check at h/2: g0 + b k + c k^2 against g3.
    const auto k3 = static_cast<double>(ks[3]);
    mpfr_mul_d(w.t, w.c, k3, MPFR_RNDN);
    mpfr_add(w.t, w.t, w.b, MPFR_RNDN);
    mpfr_mul_d(w.t, w.t, k3, MPFR_RNDN);
    mpfr_add(w.t, w.t, w.g[0], MPFR_RNDN);
    mpfr_sub(w.t, w.t, w.g[3], MPFR_RNDN);
    if (std::fabs(mpfr_get_d(w.t, MPFR_RNDN)) > 0x1p-26) {
        return false;
    }
    // v(k) = A + B k + C k^2 modulo 1: v(k + 1) = v(k) + d(k), d(k) = B + C (2k + 1).
    u128 v = fraction(w.g[0]);
    const u128 c = fraction(w.c);
    u128 d = fraction(w.b) + c;
    const u128 c2 = 2 * c;
    constexpr u128 half = u128{1} << 127;
    constexpr int best_n = 4;
    std::array<std::uint64_t, best_n> best_d = {};
    std::array<std::int64_t, best_n> best_k = {};
    best_d.fill(~std::uint64_t{0});
    best_k.fill(-1);
    for (std::int64_t k = 0; k <= 2 * h; ++k) {
        const auto s = static_cast<i128>(v - half);
        const auto dist = static_cast<std::uint64_t>(static_cast<u128>(s < 0 ? -s : s) >> 64);
        if (dist < best_d[best_n - 1]) {
            int i = best_n - 1;
            while (i > 0 && best_d[i - 1] > dist) {
                best_d[i] = best_d[i - 1];
                best_k[i] = best_k[i - 1];
                --i;
            }
            best_d[i] = dist;
            best_k[i] = k;
        }
        v += d;
        d += c2;
    }
    examined += static_cast<std::uint64_t>(2 * h + 1);
    for (const std::int64_t k : best_k) {
        if (k >= 0) {
            const point q = step(p, vary, u, k);
            out.push_back({q, distance_of(f, q.a[0], q.a[1])});
        }
    }
    return true;
}

// One item of a part: a run around centre (shortened until it is quadratic enough, else the
// nine doubles around centre one by one), or one point.
void run_item(const part& pt, const point& centre, scratch& w, std::vector<hard_case>& out,
              std::uint64_t& examined) {
    if (pt.log2_k == 0) {
        out.push_back({centre, distance_of(pt.f, centre.a[0], centre.a[1])});
        ++examined;
        return;
    }
    double u = 0.0;
    double lo = 0.0;
    double hi = 0.0;
    binade_of(centre.a[pt.vary], u, lo, hi);
    const double c = std::fabs(centre.a[pt.vary]);
    for (int lk = pt.log2_k; lk >= 5; lk -= 3) {
        const std::int64_t h = std::int64_t{1} << (lk - 1);
        // The start, h steps below the centre, inside the binade and with the run inside too.
        double start = std::max(c - static_cast<double>(h) * u, lo);
        start = std::min(start, hi - static_cast<double>(2 * h + 1) * u);
        if (start < lo) {
            continue;
        }
        point p = centre;
        p.a[pt.vary] = std::copysign(start, centre.a[pt.vary]);
        if (start == 0.0) {
            p.a[pt.vary] = std::copysign(u, centre.a[pt.vary]);
        }
        if (scan_run(pt.f, p, pt.vary, u, h, w, out, examined)) {
            return;
        }
    }
    for (int k = -4; k <= 4; ++k) {
        point q = centre;
        for (int i = 0; i < std::abs(k); ++i) {
            q.a[pt.vary] = std::nextafter(q.a[pt.vary], k < 0 ? -HUGE_VAL : HUGE_VAL);
        }
        out.push_back({q, distance_of(pt.f, q.a[0], q.a[1])});
        ++examined;
    }
}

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

constexpr int k17 = 17; // runs of 2^17 + 1 doubles

const part parts[] = {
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
    {"atan2: ratios near 1, 2^-60 and 2^60", f_atan2, 0, 6, 60, k17, 40, atan2_switch},
    {"hypot: ratios 2^-28 .. 1", f_hypot, 1, hypot_ratio_binades, 300, k17, 80, hypot_ratio},
    {"hypot: subnormals", f_hypot, 1, 1, 200, k17, 60, hypot_subnormal},
    {"hypot: exact ties", f_hypot, 1, 1, 40, 0, 40, hypot_tie},
    {"hypot: near ties and ties, ratio 2^-26.5", f_hypot, 1, 1, 60, 0, 60, hypot_near_tie},
};

constexpr std::size_t part_count = sizeof parts / sizeof parts[0];

// The work: every item of every part, found by index; each item's cases in a slot of its own.
struct work {
    std::uint64_t seed;
    std::vector<std::size_t> first; // the index of each part's first item
    std::vector<std::vector<hard_case>> found;
    std::vector<std::uint64_t> examined;
    std::atomic<std::size_t> next{0};
};

void worker(work& wk) {
    scratch w;
    scratch_init(w);
    const std::size_t total = wk.found.size();
    for (;;) {
        const std::size_t i = wk.next.fetch_add(1);
        if (i >= total) {
            break;
        }
        std::size_t pi_index = 0;
        while (pi_index + 1 < part_count && wk.first[pi_index + 1] <= i) {
            ++pi_index;
        }
        const part& pt = parts[pi_index];
        const std::size_t item = i - wk.first[pi_index];
        const int group = static_cast<int>(item % static_cast<std::size_t>(pt.groups));
        std::uint64_t s = wk.seed ^ (std::uint64_t{pi_index} << 48) ^ (item * 0x2545f4914f6cdd1du);
        mix(s);
        run_item(pt, pt.where(s, group), w, wk.found[i], wk.examined[i]);
    }
    scratch_clear(w);
}

// ---- Output.

std::string hex(double v) {
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::hex);
    std::string s(buf, r.ptr);
    if (!std::isfinite(v)) {
        return s;
    }
    const std::size_t at = s[0] == '-' ? 1 : 0;
    s.insert(at, "0x");
    return s;
}

// Returned: the sign of the odd functions' arguments, chosen from their bits (reproducible).
bool negate_of(const point& p) {
    std::uint64_t s = std::bit_cast<std::uint64_t>(p.a[0]) ^ std::bit_cast<std::uint64_t>(p.a[1]);
    return (mix(s) & 1u) != 0;
}

// Returned: d as "2^x.y", or "0" (an exact midpoint).
std::string power(double d) {
    if (d == 0.0) {
        return "0";
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "2^%.1f", std::log2(d));
    return buf;
}

struct file_info {
    std::string command;
    std::uint64_t examined;
};

FILE* open_out(const std::string& dir, const char* name, const file_info& info, const char* what,
               std::size_t lines, double hardest, double easiest) {
    const std::string path = dir + "/" + name + ".txt";
    FILE* out = std::fopen(path.c_str(), "w");
    if (out == nullptr) {
        std::fprintf(stderr, "crmath_hard_cases: cannot write %s: %s\n", path.c_str(),
                     std::strerror(errno));
        std::exit(1);
    }
    std::fprintf(out,
                 "# Hard cases of %s: arguments whose exact value lies near a midpoint between "
                 "doubles,\n"
                 "# with the correctly rounded results (MPFR, round to nearest, ties to even).\n"
                 "# Written by tools/crmath_hard_cases.cpp; do not edit. To write them again:\n"
                 "#   %s\n"
                 "# %s\n"
                 "# %zu cases from %llu arguments searched; the hardest lies %s units in the "
                 "last place\n"
                 "# from a midpoint, the easiest kept 2^%.1f.\n",
                 name, info.command.c_str(), what, lines,
                 static_cast<unsigned long long>(info.examined), power(hardest).c_str(),
                 std::log2(easiest));
    return out;
}

void close_out(FILE* out) {
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "crmath_hard_cases: write error: %s\n", std::strerror(errno));
        std::exit(1);
    }
}

// One-result functions: one line a case, "arguments result".
void write_one(const std::string& dir, fn_id f, const std::vector<hard_case>& cases,
               const file_info& info) {
    const bool two = f == f_atan2 || f == f_hypot;
    const char* what = f == f_atan2   ? "A line: y x atan2(y, x), as hexadecimal floating point."
                       : f == f_hypot ? "A line: x y hypot(x, y), as hexadecimal floating point."
                                      : "A line: x f(x), as hexadecimal floating point.";
    FILE* out =
        open_out(dir, fn_names[f], info, what, cases.size(), cases.front().dist, cases.back().dist);
    for (const hard_case& c : cases) {
        point p = c.p;
        if ((f == f_sin || f == f_asin || f == f_atan2) && negate_of(p)) {
            p.a[0] = -p.a[0];
        }
        if (f == f_hypot && negate_of(p)) {
            std::swap(p.a[0], p.a[1]);
            p.a[1] = -p.a[1];
        }
        const double r = rounded(f, p.a[0], p.a[1]);
        if (two) {
            std::fprintf(out, "%s %s %s\n", hex(p.a[0]).c_str(), hex(p.a[1]).c_str(),
                         hex(r).c_str());
        } else {
            std::fprintf(out, "%s %s\n", hex(p.a[0]).c_str(), hex(r).c_str());
        }
    }
    close_out(out);
}

// ---- The functions with two or three results.

constexpr double two_pi_rn = 0x1.921fb54442d18p+2;

// A case of asin_sincos or acos_sincos: x, west and the result a with its distances.
struct derived_case {
    double x;
    bool west;
    double a;
    double dist_a;  // of asin x or acos x
    double dist_sc; // the smaller of sin a's and cos a's
};

// Given x and west (acos only). Returned: the case, a = RN(asin x) or RN(acos x), with west
// fl(RN(2 pi) - RN(acos x)). Notes: one thread at a time (rounded()).
derived_case derive(bool acos_fn, double x, bool west) {
    const fn_id f = acos_fn ? f_acos : f_asin;
    derived_case d = {x, west, rounded(f, x, 0.0), distance_of(f, x, 0.0), 0.0};
    if (west) {
        d.a = two_pi_rn - d.a;
    }
    d.dist_sc = std::min(distance_of(f_sin, d.a, 0.0), distance_of(f_cos, d.a, 0.0));
    return d;
}

// Given the sine's and cosine's cases. Returned: the arguments x whose RN(asin x) (RN(acos x),
// with west the difference from 2 pi) lies nearest those angles: RN(sin a) (RN(cos a)) and the
// doubles either side.
std::vector<double> inverse_arguments(const std::vector<hard_case>& angles, bool acos_fn,
                                      bool west) {
    std::vector<double> xs;
    for (const hard_case& c : angles) {
        const double a = c.p.a[0];
        const bool in_range = acos_fn ? (west ? a > pi && a < 2.0 * pi : a > 0.0 && a < pi)
                                      : a >= 0x1p-26 && a < pi / 2.0;
        if (!in_range) {
            continue;
        }
        mpfr_t r;
        mpfr_init2(r, 53);
        eval(acos_fn ? f_cos : f_sin, a, 0.0, r);
        const double x = mpfr_get_d(r, MPFR_RNDN);
        mpfr_clear(r);
        xs.push_back(std::nextafter(x, -2.0));
        xs.push_back(x);
        xs.push_back(std::nextafter(x, 2.0));
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

// Given the derived cases, hardest of a or of sin a and cos a. Returned: the hardest n by each.
std::vector<derived_case> pick_derived(std::vector<derived_case> v, std::size_t n) {
    const auto key = [](const derived_case& d) { return std::bit_cast<std::uint64_t>(d.x); };
    std::vector<derived_case> out;
    std::sort(v.begin(), v.end(), [&](const derived_case& p, const derived_case& q) {
        return p.dist_a != q.dist_a ? p.dist_a < q.dist_a : key(p) < key(q);
    });
    out.insert(out.end(), v.begin(),
               v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size())));
    std::sort(v.begin(), v.end(), [&](const derived_case& p, const derived_case& q) {
        return p.dist_sc != q.dist_sc ? p.dist_sc < q.dist_sc : key(p) < key(q);
    });
    std::size_t taken = 0;
    for (const derived_case& d : v) {
        if (taken == n) {
            break;
        }
        const bool seen = std::any_of(out.begin(), out.end(), [&](const derived_case& o) {
            return key(o) == key(d) && o.west == d.west;
        });
        if (!seen) {
            out.push_back(d);
            ++taken;
        }
    }
    return out;
}

void write_derived(const std::string& dir, bool acos_fn, const std::vector<derived_case>& cases,
                   const file_info& info) {
    const char* what =
        acos_fn ? "A line: x west a sin(a) cos(a), west 0 or 1, a = acos(x) rounded, with west "
                  "fl(RN(2 pi) - a):\n# the result of acos_sincos(x, west, a, s, c). West 0 "
                  "first, then 1, each the hardest cases for a\n# and then those for sin(a) or "
                  "cos(a)."
                : "A line: x a sin(a) cos(a), a = asin(x) rounded: the result of "
                  "asin_sincos(x, a, s, c).\n# The first half the hardest cases for a, the rest "
                  "those for sin(a) or cos(a).";
    double hardest = 0.5;
    double easiest = 0.0;
    for (const derived_case& d : cases) {
        const double m = std::min(d.dist_a, d.dist_sc);
        hardest = std::min(hardest, m);
        easiest = std::max(easiest, m);
    }
    FILE* out = open_out(dir, acos_fn ? "acos_sincos" : "asin_sincos", info, what, cases.size(),
                         hardest, easiest);
    for (const derived_case& d : cases) {
        const double s = rounded(f_sin, d.a, 0.0);
        const double c = rounded(f_cos, d.a, 0.0);
        if (acos_fn) {
            std::fprintf(out, "%s %d %s %s %s\n", hex(d.x).c_str(), d.west ? 1 : 0,
                         hex(d.a).c_str(), hex(s).c_str(), hex(c).c_str());
        } else {
            std::fprintf(out, "%s %s %s %s\n", hex(d.x).c_str(), hex(d.a).c_str(), hex(s).c_str(),
                         hex(c).c_str());
        }
    }
    close_out(out);
}

// Given the cases of asin or acos and those of sin and cos (all that the runs found, for the
// angles). Returned: the cases of asin_sincos or acos_sincos.
std::vector<derived_case> derived_cases(bool acos_fn, const std::vector<hard_case>& inverse,
                                        const std::vector<hard_case>& angles, std::size_t n) {
    std::vector<derived_case> all;
    for (const bool west : {false, true}) {
        if (west && !acos_fn) {
            break;
        }
        std::vector<derived_case> v;
        v.reserve(inverse.size());
        for (const hard_case& c : inverse) {
            v.push_back(derive(acos_fn, c.p.a[0], west));
        }
        for (const double x : inverse_arguments(angles, acos_fn, west)) {
            v.push_back(derive(acos_fn, x, west));
        }
        const std::vector<derived_case> picked = pick_derived(v, acos_fn ? n / 2 : n);
        all.insert(all.end(), picked.begin(), picked.end());
    }
    if (!acos_fn) {
        for (derived_case& d : all) {
            if (negate_of({{d.x, 0.0}})) {
                d.x = -d.x;
                d.a = -d.a;
            }
        }
    }
    return all;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 20261225;
    unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--seed" || a == "--threads") && i + 1 < argc) {
            const unsigned long long v = std::strtoull(argv[++i], nullptr, 10);
            if (a == "--seed") {
                seed = v;
            } else {
                threads = static_cast<unsigned>(std::max(1ull, v));
            }
        } else if (dir.empty() && !a.empty() && a[0] != '-') {
            dir = a;
        } else {
            dir.clear();
            break;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: crmath_hard_cases [--seed N] [--threads N] OUTDIR\n");
        return 2;
    }

    work wk;
    wk.seed = seed;
    std::size_t total = 0;
    for (const part& pt : parts) {
        wk.first.push_back(total);
        total += static_cast<std::size_t>(pt.groups) * static_cast<std::size_t>(pt.items);
    }
    wk.found.resize(total);
    wk.examined.assign(total, 0);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(worker, std::ref(wk));
    }
    for (std::thread& t : pool) {
        t.join();
    }

    // Each part's groups keep their hardest; a function's file is the union, hardest first.
    std::array<std::vector<hard_case>, fn_count> kept;
    std::array<std::vector<hard_case>, fn_count> every;
    std::array<std::uint64_t, fn_count> examined = {};
    for (std::size_t p = 0; p < part_count; ++p) {
        const part& pt = parts[p];
        std::uint64_t n = 0;
        for (int g = 0; g < pt.groups; ++g) {
            std::vector<hard_case> v;
            for (int it = 0; it < pt.items; ++it) {
                const std::size_t i =
                    wk.first[p] +
                    static_cast<std::size_t>(it) * static_cast<std::size_t>(pt.groups) +
                    static_cast<std::size_t>(g);
                v.insert(v.end(), wk.found[i].begin(), wk.found[i].end());
                n += wk.examined[i];
            }
            every[pt.f].insert(every[pt.f].end(), v.begin(), v.end());
            sort_unique(v);
            v.resize(std::min(v.size(), static_cast<std::size_t>(pt.keep)));
            kept[pt.f].insert(kept[pt.f].end(), v.begin(), v.end());
        }
        examined[pt.f] += n;
        std::printf("%-48s %12llu arguments\n", pt.name, static_cast<unsigned long long>(n));
    }

    const std::string command =
        "cmake --build build --target crmath_hard_cases && build/bin/crmath_hard_cases --seed " +
        std::to_string(seed) + " tests/crmath/hard_cases";
    for (int f = 0; f < fn_count; ++f) {
        sort_unique(kept[f]);
        write_one(dir, static_cast<fn_id>(f), kept[f], {command, examined[f]});
    }

    // sincos: the arguments of sin's and cos's cases, a line x sin(x) cos(x).
    {
        std::vector<hard_case> v;
        for (const fn_id f : {f_sin, f_cos}) {
            for (const hard_case& c : kept[f]) {
                v.push_back({c.p, std::min(distance_of(f_sin, c.p.a[0], 0.0),
                                           distance_of(f_cos, c.p.a[0], 0.0))});
            }
        }
        sort_unique(v);
        FILE* out = open_out(dir, "sincos", {command, examined[f_sin] + examined[f_cos]},
                             "A line: x sin(x) cos(x), the arguments of sin's cases and of cos's.",
                             v.size(), v.front().dist, v.back().dist);
        for (const hard_case& c : v) {
            const double x = negate_of(c.p) ? -c.p.a[0] : c.p.a[0];
            std::fprintf(out, "%s %s %s\n", hex(x).c_str(), hex(rounded(f_sin, x, 0.0)).c_str(),
                         hex(rounded(f_cos, x, 0.0)).c_str());
        }
        close_out(out);
    }

    // asin_sincos and acos_sincos: the inverse's cases and the angles of sin's and cos's runs.
    std::vector<hard_case> angles;
    for (const fn_id f : {f_sin, f_cos}) {
        for (const hard_case& c : every[f]) {
            if (c.p.a[0] >= 0x1p-26 && c.p.a[0] < 2.0 * pi) {
                angles.push_back(c);
            }
        }
    }
    sort_unique(angles);
    angles.resize(std::min<std::size_t>(angles.size(), 20000));
    const std::uint64_t angle_examined = examined[f_sin] + examined[f_cos];
    write_derived(dir, false, derived_cases(false, kept[f_asin], angles, 1500),
                  {command, examined[f_asin] + angle_examined});
    write_derived(dir, true, derived_cases(true, kept[f_acos], angles, 1500),
                  {command, examined[f_acos] + angle_examined});
    return 0;
}
