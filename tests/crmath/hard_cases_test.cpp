// crmath, gimbalt's correctly rounded functions, on their hard cases: the arguments in
// tests/crmath/hard_cases/*.txt, whose exact values lie nearest a midpoint between doubles, with
// the correctly rounded results beside them (tools/crmath_hard_cases.cpp writes the files, with
// MPFR). Every line is checked bit for bit on the evaluations with the fused multiply-add (where
// the processor has one), on those without, and on the accurate evaluations directly; and the
// lines where the fast evaluation's rounding test leaves the result to the accurate evaluation
// are counted, so that a file which no longer reaches it fails.
#include "crmath/accurate.h"
#include "crmath/asin_acos.h"
#include "crmath/atan2.h"
#include "crmath/crmath.h"
#include "crmath/entry_fma.h"
#include "crmath/hypot.h"
#include "crmath/sin_cos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#ifndef CRMATH_HARD_CASES_DIR
#error "CRMATH_HARD_CASES_DIR: the directory of the hard-case files"
#endif

namespace {

// ---- The library's names, all in this block.

namespace lib {

namespace dt = crmath::detail;

using approx = dt::approx;
using dt::decide;
using dt::has_fma;

// One path: the entry points and the fast evaluations, with the fused multiply-add or without.
struct path {
    const char* name;
    double (*sin)(double);
    double (*cos)(double);
    void (*sincos)(double, double&, double&);
    double (*asin)(double);
    double (*acos)(double);
    double (*atan2)(double, double);
    double (*hypot)(double, double);
    void (*asin_sincos)(double, double&, double&, double&);
    void (*acos_sincos)(double, bool, double&, double&, double&);
    approx (*sin_approx)(double);
    approx (*cos_approx)(double);
    approx (*asin_approx)(double);
    approx (*acos_approx)(double);
    approx (*atan2_approx)(double, double, bool);
    approx (*hypot_approx)(double, double);
    bool (*asin_sincos_approx)(double, double&, approx&, approx&);
    bool (*acos_sincos_approx)(double, bool, double&, approx&, approx&);
};

const path with_fma = {"with fma",
                       dt::sin_fma,
                       dt::cos_fma,
                       dt::sincos_fma,
                       dt::asin_fma,
                       dt::acos_fma,
                       dt::atan2_fma,
                       dt::hypot_fma,
                       dt::asin_sincos_fma,
                       dt::acos_sincos_fma,
                       dt::sin_approx_fma,
                       dt::cos_approx_fma,
                       dt::asin_approx_fma,
                       dt::acos_approx_fma,
                       dt::atan2_approx_fma,
                       dt::hypot_approx_fma,
                       dt::asin_sincos_approx_fma,
                       dt::acos_sincos_approx_fma};

const path without_fma = {"without fma",
                          dt::sin_generic,
                          dt::cos_generic,
                          dt::sincos_generic,
                          dt::asin_generic,
                          dt::acos_generic,
                          dt::atan2_generic,
                          dt::hypot_generic,
                          dt::asin_sincos_generic,
                          dt::acos_sincos_generic,
                          dt::sin_approx<false>,
                          dt::cos_approx<false>,
                          dt::asin_approx<false>,
                          dt::acos_approx<false>,
                          dt::atan2_approx<false>,
                          dt::hypot_approx<false>,
                          dt::asin_sincos_approx<false>,
                          dt::acos_sincos_approx<false>};

// The arccosine from an estimate of its argument, as the conversions take it: the fast
// evaluations alone, false where they leave the result to another evaluation.
CRMATH_FMA_TARGET bool acos_near_fma(double x0, double x, double& out) {
    return dt::acos_near_at_once<true>(x0, x, out);
}

CRMATH_FMA_TARGET bool acos_sincos_near_fma(double x0, double x, bool west, double& a, double& s,
                                            double& c) {
    return dt::acos_sincos_near_at_once<true>(x0, x, west, a, s, c);
}

struct near_path {
    const char* name;
    bool (*acos)(double, double, double&);
    bool (*acos_sincos)(double, double, bool, double&, double&, double&);
};

const near_path near_with_fma = {"with fma", acos_near_fma, acos_sincos_near_fma};
const near_path near_without_fma = {"without fma", dt::acos_near_at_once<false>,
                                    dt::acos_sincos_near_at_once<false>};

using dt::acos_accurate;
using dt::asin_accurate;
using dt::atan2_accurate;
using dt::cos_accurate;
using dt::hypot_accurate;
using dt::sin_accurate;

} // namespace lib

// RN(2 pi), which the west result of acos_sincos is subtracted from.
constexpr double two_pi_rn = 0x1.921fb54442d18p+2;

// ---- Where the rounding test of the fast evaluation leaves the result to the accurate one:
// the ranges that each function hands to its fast evaluation, and the test on its result. (The
// arguments that go to the accurate evaluation without a fast one, the subnormal quotients of
// atan2 and hypot below 2^-1021, do not count.)

constexpr double max_double = 0x1.fffffffffffffp1023;

bool sure(const lib::approx& a) {
    double out = 0.0;
    return lib::decide(a, out);
}

bool sin_undecided(const lib::path& p, double a) {
    const double x = std::fabs(a);
    return x >= 0x1p-26 && x <= max_double && !sure(p.sin_approx(x));
}

bool cos_undecided(const lib::path& p, double a) {
    const double x = std::fabs(a);
    return x >= 0x1p-27 && x <= max_double && !sure(p.cos_approx(x));
}

bool asin_undecided(const lib::path& p, double x) {
    const double ax = std::fabs(x);
    return ax >= 0x1p-26 && ax < 1.0 && !sure(p.asin_approx(ax));
}

bool acos_undecided(const lib::path& p, double x) {
    const double ax = std::fabs(x);
    return ax > 0.0 && ax < 1.0 && !sure(p.acos_approx(x));
}

bool atan2_undecided(const lib::path& p, double y, double x) {
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    if (!(ax <= max_double && ay <= max_double) || ax == 0.0 || ay == 0.0) {
        return false;
    }
    if (ay * 0x1p60 < ax || ax * 0x1p60 < ay) {
        return false;
    }
    return !sure(p.atan2_approx(ay, ax, x < 0.0));
}

// Notes: the scalings as in the library.
bool hypot_undecided(const lib::path& p, double x, double y) {
    double ax = std::fmax(std::fabs(x), std::fabs(y));
    double ay = std::fmin(std::fabs(x), std::fabs(y));
    if (!(ax <= max_double) || ay * 0x1p27 < ax || ay == 0.0 || ax < 0x1p-1021) {
        return false;
    }
    if (ax > 0x1p500) {
        ax = ax * 0x1p-600;
        ay = ay * 0x1p-600;
    } else if (ay < 0x1p-400) {
        ax = ax * 0x1p600;
        ay = ay * 0x1p600;
    }
    return !sure(p.hypot_approx(ax, ay));
}

// The sine and cosine of one angle, from the one reduction: the accurate evaluation runs for
// either that is undecided.
bool sincos_undecided(const lib::path& p, double a) {
    return sin_undecided(p, a) || cos_undecided(p, a);
}

// asin_sincos and acos_sincos: the accurate evaluation runs when the inverse is undecided, or
// when the derived sine or cosine is and then the sincos of the result is too.
bool derived_undecided(bool inverse_sure, const lib::approx& s, const lib::approx& c,
                       const lib::path& p, double a) {
    return !inverse_sure || (!(sure(s) && sure(c)) && sincos_undecided(p, a));
}

bool asin_sincos_undecided(const lib::path& p, double x, double a) {
    const double ax = std::fabs(x);
    if (!(ax >= 0x1p-26 && ax < 1.0)) {
        return sincos_undecided(p, a);
    }
    double r = 0.0;
    lib::approx s = {};
    lib::approx c = {};
    const bool inverse_sure = p.asin_sincos_approx(ax, r, s, c);
    return derived_undecided(inverse_sure, s, c, p, a);
}

bool acos_sincos_undecided(const lib::path& p, double x, bool west, double a) {
    const double ax = std::fabs(x);
    if (!(ax > 0.0 && ax < 1.0)) {
        return sincos_undecided(p, a);
    }
    double r = 0.0;
    lib::approx s = {};
    lib::approx c = {};
    const bool inverse_sure = p.acos_sincos_approx(x, west, r, s, c);
    return derived_undecided(inverse_sure, s, c, p, a);
}

// ---- The files.

// One line: its number and its values in order (west as 0 or 1).
struct line {
    int number;
    std::vector<double> v;
};

// Given a word. Returned: true and out = its value when the word is a finite number in
// hexadecimal floating point with its exact value a double: an optional sign, 0x, at most 15
// hexadecimal digits with an optional point among them, p and a decimal exponent ("-0x1.8p-3",
// "0x0.0000000000001p-1022", "0x0p+0"), or 0 or 1 (west).
// Notes: our own reader, since not every C++ library has a floating-point from_chars.
bool parse_hex(const std::string& word, double& out) {
    if (word == "0" || word == "1") {
        out = word == "0" ? 0.0 : 1.0;
        return true;
    }
    std::size_t i = 0;
    const bool neg = !word.empty() && word[0] == '-';
    if (!word.empty() && (word[0] == '-' || word[0] == '+')) {
        i = 1;
    }
    if (word.compare(i, 2, "0x") != 0) {
        return false;
    }
    i += 2;
    std::uint64_t m = 0;
    int digits = 0;
    int after_point = -1; // the digits after the point, -1 without one
    for (; i < word.size() && word[i] != 'p'; ++i) {
        const char ch = word[i];
        int d = -1;
        if (ch >= '0' && ch <= '9') {
            d = ch - '0';
        } else if (ch >= 'a' && ch <= 'f') {
            d = ch - 'a' + 10;
        } else if (ch == '.' && after_point < 0) {
            after_point = 0;
            continue;
        }
        if (d < 0 || ++digits > 15) {
            return false;
        }
        m = m * 16 + static_cast<std::uint64_t>(d);
        after_point += after_point >= 0 ? 1 : 0;
    }
    int e = 0;
    const char* first = word.data() + i + 1;
    const char* last = word.data() + word.size();
    if (i == word.size() || digits == 0 || (first < last && *first == '+' && ++first == last)) {
        return false;
    }
    const std::from_chars_result r = std::from_chars(first, last, e);
    if (r.ec != std::errc{} || r.ptr != last || m >= (std::uint64_t{1} << 53) || e < -1100 ||
        e > 1100) {
        return false;
    }
    const int scale = e - 4 * std::max(after_point, 0);
    const double v = std::ldexp(static_cast<double>(m), scale);
    if (!std::isfinite(v) || std::ldexp(v, -scale) != static_cast<double>(m)) {
        return false; // not a double: beyond the range, or below the last place of a subnormal
    }
    out = neg ? -v : v;
    return true;
}

// Given a file's name and its number of values a line. Returned: its lines (comments and blank
// lines skipped); a failure for a file that cannot be read or a line that is not such values.
std::vector<line> read_cases(const std::string& name, std::size_t columns) {
    const std::string path = std::string(CRMATH_HARD_CASES_DIR) + "/" + name + ".txt";
    std::ifstream in(path);
    std::vector<line> out;
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return out;
    }
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty() || text[0] == '#') {
            continue;
        }
        std::istringstream words(text);
        std::string word;
        line l = {number, {}};
        bool ok = true;
        while (words >> word) {
            double v = 0.0;
            ok = ok && parse_hex(word, v);
            l.v.push_back(v);
        }
        if (!ok || l.v.size() != columns) {
            ADD_FAILURE() << path << ":" << number << ": not " << columns
                          << " hexadecimal numbers: " << text;
            continue;
        }
        out.push_back(l);
    }
    return out;
}

std::string hex(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a", v);
    return buf;
}

// The same double, bit for bit (any NaN equals any NaN).
bool same(double a, double b) {
    return (a != a && b != b) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The results of one evaluation of a line against the file's, in order.
struct verdict {
    const char* how;
    std::vector<double> got;
};

// One file's checks: the evaluations of a line (each path's entry points and the accurate
// evaluations), and whether a path's fast evaluation leaves it to the accurate one.
struct hard_file {
    const char* name;
    std::size_t columns;
    std::size_t arguments; // the leading values (with west); the rest are the results
    std::vector<verdict> (*evaluate)(const std::vector<double>& v);
    bool (*undecided)(const lib::path& p, const std::vector<double>& v);
};

// The paths this processor runs: without fma always, with it where it has one.
std::vector<const lib::path*> paths() {
    std::vector<const lib::path*> out = {&lib::without_fma};
    if (lib::has_fma()) {
        out.push_back(&lib::with_fma);
    }
    return out;
}

template <double (*accurate)(double), double (*lib::path::*entry)(double)>
std::vector<verdict> unary(const std::vector<double>& v) {
    std::vector<verdict> out = {{"accurate", {accurate(v[0])}}};
    for (const lib::path* p : paths()) {
        out.push_back({p->name, {(p->*entry)(v[0])}});
    }
    return out;
}

template <double (*accurate)(double, double), double (*lib::path::*entry)(double, double)>
std::vector<verdict> binary(const std::vector<double>& v) {
    std::vector<verdict> out = {{"accurate", {accurate(v[0], v[1])}}};
    for (const lib::path* p : paths()) {
        out.push_back({p->name, {(p->*entry)(v[0], v[1])}});
    }
    return out;
}

std::vector<verdict> sincos_results(const std::vector<double>& v) {
    std::vector<verdict> out = {{"accurate", {lib::sin_accurate(v[0]), lib::cos_accurate(v[0])}}};
    for (const lib::path* p : paths()) {
        double s = 0.0;
        double c = 0.0;
        p->sincos(v[0], s, c);
        out.push_back({p->name, {s, c}});
    }
    return out;
}

// The accurate evaluations of a, then of its sine and cosine (those of the file's a, so that a
// wrong a does not hide them).
std::vector<verdict> asin_sincos_results(const std::vector<double>& v) {
    std::vector<verdict> out = {
        {"accurate", {lib::asin_accurate(v[0]), lib::sin_accurate(v[1]), lib::cos_accurate(v[1])}}};
    for (const lib::path* p : paths()) {
        double a = 0.0;
        double s = 0.0;
        double c = 0.0;
        p->asin_sincos(v[0], a, s, c);
        out.push_back({p->name, {a, s, c}});
    }
    return out;
}

// A line: x west a s c; the west a is RN(2 pi) - acos(x), rounded.
std::vector<verdict> acos_sincos_results(const std::vector<double>& v) {
    const bool west = v[1] != 0.0;
    const double r = lib::acos_accurate(v[0]);
    std::vector<verdict> out = {
        {"accurate", {west ? two_pi_rn - r : r, lib::sin_accurate(v[2]), lib::cos_accurate(v[2])}}};
    for (const lib::path* p : paths()) {
        double a = 0.0;
        double s = 0.0;
        double c = 0.0;
        p->acos_sincos(v[0], west, a, s, c);
        out.push_back({p->name, {a, s, c}});
    }
    return out;
}

const hard_file files[] = {
    {"sin", 2, 1, unary<lib::sin_accurate, &lib::path::sin>,
     [](const lib::path& p, const std::vector<double>& v) { return sin_undecided(p, v[0]); }},
    {"cos", 2, 1, unary<lib::cos_accurate, &lib::path::cos>,
     [](const lib::path& p, const std::vector<double>& v) { return cos_undecided(p, v[0]); }},
    {"sincos", 3, 1, sincos_results,
     [](const lib::path& p, const std::vector<double>& v) { return sincos_undecided(p, v[0]); }},
    {"asin", 2, 1, unary<lib::asin_accurate, &lib::path::asin>,
     [](const lib::path& p, const std::vector<double>& v) { return asin_undecided(p, v[0]); }},
    {"acos", 2, 1, unary<lib::acos_accurate, &lib::path::acos>,
     [](const lib::path& p, const std::vector<double>& v) { return acos_undecided(p, v[0]); }},
    {"atan2", 3, 2, binary<lib::atan2_accurate, &lib::path::atan2>,
     [](const lib::path& p, const std::vector<double>& v) {
         return atan2_undecided(p, v[0], v[1]);
     }},
    {"hypot", 3, 2, binary<lib::hypot_accurate, &lib::path::hypot>,
     [](const lib::path& p, const std::vector<double>& v) {
         return hypot_undecided(p, v[0], v[1]);
     }},
    {"asin_sincos", 4, 1, asin_sincos_results,
     [](const lib::path& p, const std::vector<double>& v) {
         return asin_sincos_undecided(p, v[0], v[1]);
     }},
    {"acos_sincos", 5, 2, acos_sincos_results,
     [](const lib::path& p, const std::vector<double>& v) {
         return acos_sincos_undecided(p, v[0], v[1] != 0.0, v[2]);
     }},
};

void PrintTo(const hard_file& f, std::ostream* os) {
    *os << f.name;
}

class HardCases : public testing::TestWithParam<hard_file> {};

// Every line: each evaluation gives the file's results, bit for bit; and on each path the
// accurate evaluation is reached somewhere in the file.
TEST_P(HardCases, EveryLineIsCorrectlyRounded) {
    const hard_file& f = GetParam();
    const std::vector<line> lines = read_cases(f.name, f.columns);
    ASSERT_FALSE(lines.empty()) << f.name << ": no cases";
    long wrong = 0;
    std::vector<long> undecided(paths().size(), 0);
    for (const line& l : lines) {
        const std::vector<double> want(l.v.begin() + static_cast<std::ptrdiff_t>(f.arguments),
                                       l.v.end());
        for (const verdict& r : f.evaluate(l.v)) {
            bool right = r.got.size() == want.size();
            std::string got;
            for (std::size_t k = 0; right && k < want.size(); ++k) {
                right = same(r.got[k], want[k]);
            }
            if (!right && ++wrong <= 10) {
                for (const double g : r.got) {
                    got += ' ';
                    got += hex(g);
                }
                std::string file;
                for (const double w : want) {
                    file += ' ';
                    file += hex(w);
                }
                ADD_FAILURE() << f.name << ".txt:" << l.number << " " << r.how << ":" << got
                              << ", the file's" << file;
            }
        }
        const std::vector<const lib::path*> ps = paths();
        for (std::size_t k = 0; k < ps.size(); ++k) {
            undecided[k] += f.undecided(*ps[k], l.v) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0) << f.name << ": " << wrong << " wrong results";
    const std::vector<const lib::path*> ps = paths();
    for (std::size_t k = 0; k < ps.size(); ++k) {
        std::printf("  %-12s %-12s %5zu lines, %5ld left to the accurate evaluation\n", f.name,
                    ps[k]->name, lines.size(), undecided[k]);
        EXPECT_GT(undecided[k], 0)
            << f.name << " " << ps[k]->name << ": no line reaches the accurate evaluation";
    }
}

// The arccosine's hard cases taken from an estimate of the argument, as the conversions take
// them: the argument itself, the doubles beside it, and estimates a thousand units and 2^-41
// away, on each path. Each result the fast evaluations decide is the file's, bit for bit, and
// some lines are left undecided (so that the estimate does not hide a hard case).
TEST(HardCasesFromAnEstimate, ArccosinesAreCorrectlyRounded) {
    const std::vector<line> plain = read_cases("acos", 2);
    const std::vector<line> derived = read_cases("acos_sincos", 5);
    ASSERT_FALSE(plain.empty() || derived.empty());
    std::vector<const lib::near_path*> ps = {&lib::near_without_fma};
    if (lib::has_fma()) {
        ps.push_back(&lib::near_with_fma);
    }
    const auto estimates = [](double x) {
        const double up = std::nextafter(x, 2.0);
        const double unit = up - x;
        return std::vector<double>{x, up, std::nextafter(x, -2.0), x + 1000 * unit, x - 0x1p-41};
    };
    for (const lib::near_path* p : ps) {
        long wrong = 0;
        long undecided = 0;
        long taken = 0;
        const auto note = [&](bool right, const char* file, int number, double x0) {
            if (!right && ++wrong <= 10) {
                ADD_FAILURE() << file << ":" << number << " " << p->name << " from " << hex(x0);
            }
        };
        for (const line& l : plain) {
            for (const double x0 : estimates(l.v[0])) {
                double r = 0.0;
                const bool sure = p->acos(x0, l.v[0], r);
                ++taken;
                undecided += sure ? 0 : 1;
                note(!sure || same(r, l.v[1]), "acos.txt", l.number, x0);
            }
        }
        for (const line& l : derived) {
            for (const double x0 : estimates(l.v[0])) {
                double a = 0.0;
                double s = 0.0;
                double c = 0.0;
                const bool sure = p->acos_sincos(x0, l.v[0], l.v[1] != 0.0, a, s, c);
                ++taken;
                undecided += sure ? 0 : 1;
                note(!sure || (same(a, l.v[2]) && same(s, l.v[3]) && same(c, l.v[4])),
                     "acos_sincos.txt", l.number, x0);
            }
        }
        std::printf("  %-12s %6ld evaluations, %5ld undecided\n", p->name, taken, undecided);
        EXPECT_EQ(wrong, 0) << p->name;
        EXPECT_GT(undecided, 0) << p->name << ": no hard case is left undecided";
    }
}

// Every file in the directory is one that the test above reads.
TEST(HardCaseFiles, EachHasItsChecks) {
    for (const std::filesystem::directory_entry& e :
         std::filesystem::directory_iterator(CRMATH_HARD_CASES_DIR)) {
        const std::string name = e.path().stem().string();
        const bool known = std::any_of(std::begin(files), std::end(files),
                                       [&](const hard_file& f) { return name == f.name; });
        EXPECT_TRUE(known && e.path().extension() == ".txt") << e.path() << " is not checked";
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HardCases, testing::ValuesIn(files),
                         [](const testing::TestParamInfo<hard_file>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
