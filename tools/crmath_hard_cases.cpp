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
// (j + 1/2)/128 of the arcsine's table, in x and in sqrt((1 - x)/2), the edges of the parts of
// the arccosine's table between 1/2 and 1 - 2^-8, and of the arctangent's table in y/x), 1/2 and
// 1 for the arcsine and arccosine, the ratios 2^-60 and 2^60 of atan2 and 2^-27
// of hypot, and the scalings of atan2 and hypot near the ends of the exponent range.
//
// Method: MPFR at 300 bits. Over a run of K consecutive doubles x0 + k u (K up to 2^17 + 1), the
// value in units of the last place of the result is a quadratic A + B k + C k^2 to within
// 2^-26 units (checked at a fourth point; K shrinks until it holds), so that the fractions of
// every k, kept modulo 1 in 128-bit fixed point, are scanned by additions alone; the best few of
// a run are then evaluated again by MPFR, which decides their distance from the midpoint. Where
// no run of 2^5 is quadratic enough (large arguments), the nine doubles around a random argument
// are evaluated one by one. Each part of the search keeps its hardest cases, and the correctly
// rounded results are MPFR's (53 bits, round to nearest, with the double's subnormal range).
//
// The output is the same for the same seed, whatever the number of threads: every run draws
// from a generator seeded by (seed, part, run), and the cases are sorted before they are kept.
//
// This file holds the command line, the threads that run the parts, the keeping of each part's
// hardest cases and the writing of the files; crmath_hard_cases.h lists the others.
#include "crmath_hard_cases.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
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

namespace hard_cases {

namespace {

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
        while (pi_index + 1 < parts.size() && wk.first[pi_index + 1] <= i) {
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

} // namespace

} // namespace hard_cases

int main(int argc, char** argv) {
    using namespace hard_cases;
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
    for (std::size_t p = 0; p < parts.size(); ++p) {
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
