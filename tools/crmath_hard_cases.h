// The declarations the files of crmath_hard_cases share: the functions searched, the random
// numbers, the MPFR evaluations (crmath_hard_cases_mpfr.cpp), the cases and the parts of the
// search with the scan of a run (crmath_hard_cases_scan.cpp), the table of the parts
// (crmath_hard_cases_regions.cpp) and the cases of asin_sincos and acos_sincos
// (crmath_hard_cases_derived.cpp).
#ifndef CRMATH_HARD_CASES_H
#define CRMATH_HARD_CASES_H

#include <mpfr.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace hard_cases {

__extension__ using u128 = unsigned __int128;

inline constexpr mpfr_prec_t prec = 300;
inline constexpr double pi = 3.141592653589793;

enum fn_id { f_sin, f_cos, f_asin, f_acos, f_atan2, f_hypot, fn_count };

inline constexpr std::array<const char*, fn_count> fn_names = {"sin",  "cos",   "asin",
                                                               "acos", "atan2", "hypot"};

// ---- Random numbers, the same on every platform: splitmix64 and our own maps to doubles.

inline std::uint64_t mix(std::uint64_t& s) {
    s += 0x9e3779b97f4a7c15u;
    std::uint64_t z = s;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
}

// Returned: a double in [lo, hi), uniform.
inline double uniform(std::uint64_t& s, double lo, double hi) {
    return lo + (hi - lo) * (static_cast<double>(mix(s) >> 11) * 0x1p-53);
}

// Returned: an integer in [0, n).
inline int below(std::uint64_t& s, int n) {
    return static_cast<int>(mix(s) % static_cast<std::uint64_t>(n));
}

// Returned: a double with exponent e (2^e <= v < 2^(e+1)) and random significand bits.
inline double in_binade(std::uint64_t& s, int e) {
    return std::ldexp(1.0 + static_cast<double>(mix(s) >> 12) * 0x1p-52, e);
}

// ---- MPFR (crmath_hard_cases_mpfr.cpp).

// Given f and its arguments. Returned: r = f(a0[, a1]) at r's precision, rounded to nearest.
// atan2 takes (y, x) = (a0, a1), hypot (x, y).
int eval(fn_id f, double a0, double a1, mpfr_t r, mpfr_rnd_t rnd = MPFR_RNDN);

// Returned: f(a0, a1) correctly rounded to double (MPFR at 53 bits, then the double's subnormal
// range). Notes: call from one thread only (it sets MPFR's exponent range).
double rounded(fn_id f, double a0, double a1);

// Given v nonzero and finite. Returned: the exponent E of the last place of the double nearest
// v's binade, 2^E = ulp (2^-1074 for the subnormal range).
long ulp_exponent(const mpfr_t v);

// Returned: the distance of f(a0, a1) from the nearest midpoint, in units of the last place.
double distance_of(fn_id f, double a0, double a1);

// Given t. Returned: t modulo 1 in units of 2^-128.
u128 fraction(const mpfr_t t);

// ---- The search (crmath_hard_cases_scan.cpp).

struct point {
    double a[2];
};

// One case: the arguments and the distance of the exact value from the nearest midpoint.
struct hard_case {
    point p;
    double dist;
};

// Given the cases. Returned: sorted, hardest first, each argument once.
void sort_unique(std::vector<hard_case>& v);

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

// The MPFR numbers a thread's runs work in.
struct scratch {
    mpfr_t g[4];
    mpfr_t b, c, t;
};

void scratch_init(scratch& w);
void scratch_clear(scratch& w);

// One item of a part: a run around centre (shortened until it is quadratic enough, else the
// nine doubles around centre one by one), or one point. Returned: its cases appended to out,
// examined counting the arguments scanned.
void run_item(const part& pt, const point& centre, scratch& w, std::vector<hard_case>& out,
              std::uint64_t& examined);

// Returned: the sign of the odd functions' arguments, chosen from their bits (reproducible).
inline bool negate_of(const point& p) {
    std::uint64_t s = std::bit_cast<std::uint64_t>(p.a[0]) ^ std::bit_cast<std::uint64_t>(p.a[1]);
    return (mix(s) & 1u) != 0;
}

// ---- The parts of the search (crmath_hard_cases_regions.cpp), in the order of their seeds.

extern const std::span<const part> parts;

// ---- The functions with two or three results (crmath_hard_cases_derived.cpp).

// A case of asin_sincos or acos_sincos: x, west and the result a with its distances.
struct derived_case {
    double x;
    bool west;
    double a;
    double dist_a;  // of asin x or acos x
    double dist_sc; // the smaller of sin a's and cos a's
};

// Given the cases of asin or acos and those of sin and cos (all that the runs found, for the
// angles). Returned: the cases of asin_sincos or acos_sincos.
std::vector<derived_case> derived_cases(bool acos_fn, const std::vector<hard_case>& inverse,
                                        const std::vector<hard_case>& angles, std::size_t n);

} // namespace hard_cases

#endif
