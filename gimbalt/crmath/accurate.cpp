// The accurate evaluations of crmath in 256-bit floating point, and the exact decisions of the
// subnormal atan2 and hypot.
#include "accurate.h"

#include "asin_acos.h"
#include "atan2.h"
#include "big.h"
#include "eft.h"
#include "hypot.h"
#include "reduction.h"
#include "tables.h"

#include <bit>
#include <cstdint>

namespace crmath::detail {

namespace {

// Given the last term added and the sum. Returned: whether the series may stop, the term below
// 2^-270 of the sum (the terms decrease at least geometrically by 2/3 from there).
bool negligible(const big& term, const big& sum) {
    return is_zero(term) || term.e < sum.e - 270;
}

// Given |r| <= 0.79, the series' first term (r for the sine, 1 for the cosine) and n, the
// power of r in that term. Returned: the alternating Taylor series of the sine or the cosine,
// each term the one before times -r^2 / ((n + 1)(n + 2)).
big alternating_series(const big& r, const big& first, std::uint64_t n) {
    const big r2 = mul(r, r);
    big term = first;
    big sum = first;
    for (;; n += 2) {
        term = negate(div_small(mul(term, r2), (n + 1) * (n + 2)));
        sum = add(sum, term);
        if (negligible(term, sum)) {
            return sum;
        }
    }
}

big sin_series(const big& r) {
    return alternating_series(r, r, 1);
}

big cos_series(const big& r) {
    return alternating_series(r, one_big, 0);
}

// Given 0 <= t <= 1 + 2^-50. Returned: atan t = atan c + atan u, c = i/128 nearest t, u = (t - c)
// / (1 + t c), |u| <= 1/256 (1 + 2^-40), where the series u - u^3/3 + u^5/5 - ... needs at most
// 17 terms.
big atan_big(const big& t) {
    if (is_zero(t)) {
        return t;
    }
    constexpr double shifter = 0x1.8p52;
    const double ti = to_double(t) * 128.0 + shifter;
    const auto i = static_cast<int>(std::bit_cast<std::uint64_t>(ti) & 255u);
    const big c = scale2(from_int(i), -7);
    const big u = divide_big(sub(t, c), add(one_big, mul(t, c)));
    const big u2 = mul(u, u);
    big power = u;
    big sum = u;
    for (std::uint64_t n = 3; !is_zero(u); n += 2) {
        power = negate(mul(power, u2));
        const big term = div_small(power, n);
        sum = add(sum, term);
        if (negligible(term, sum)) {
            break;
        }
    }
    return add(atan_big_table[static_cast<unsigned>(i)], sum);
}

// Given y, x > 0. Returned: atan(y/x) in (0, pi/2).
big atan_ratio(const big& y, const big& x) {
    if (compare_abs(y, x) <= 0) {
        return atan_big(divide_big(y, x));
    }
    return sub(pi_2_big, atan_big(divide_big(x, y)));
}

// Given a >= 2^-60 finite. Returned: q and r (radians, |r| <= pi/4 + pi/1024) with a = q pi/2 +
// r + 2 pi n for an integer n, r within 2^-264 + 2^-250 |r|.
big reduce_quadrant(double a, unsigned& q) {
    limbs5 f = {};
    bool f_neg = false;
    const int j = reduce_bits(a, f, f_neg);
    const int turns = (j + 128) >> 8;
    q = static_cast<unsigned>(turns) & 3u;
    const big units = add(from_int(j - 256 * turns), normalize(f, 10, f_neg));
    return mul(units, scale2(pi_2_big, -8));
}

// Given 0 < x < 1. Returned: sqrt(1 - x^2) = sqrt((1 - x)(1 + x)).
big cofactor_big(double x) {
    const big b = from_double(x);
    return sqrt_big(mul(sub(one_big, b), add(one_big, b)));
}

// The integer m and exponent k of a finite d > 0 = m 2^k.
void decompose(double d, std::uint64_t& m, int& k) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ffu);
    m = bits & ((std::uint64_t{1} << 52) - 1);
    k = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        k = biased - 1075;
    }
}

// Given 0 < ay, ax with t = ay/ax < 2^-1021. Returned: atan t rounded to nearest, on the grid
// 2^-1074 where t rounds there: with 2 t 2^1074 = Q + R/mx, atan t lies a little below t (by a
// factor 1 - theta, theta < 2^-2000), so an exact midpoint (Q odd, R = 0) rounds down, the rest
// as t does (t lies at least 1/(2 mx) >= 2^-54 units from a midpoint otherwise).
double atan_subnormal(double ay, double ax) {
    std::uint64_t my = 0;
    std::uint64_t mx = 0;
    int ky = 0;
    int kx = 0;
    decompose(ay, my, ky);
    decompose(ax, mx, kx);
    const int shift = ky - kx + 1074 + 1; // 2 t 2^1074 = my 2^shift / mx
    if (shift < 0) {
        return 0.0; // t 2^1074 < 2^(shift) <= 1/2
    }
    const u128 num = static_cast<u128>(my) << shift; // t 2^1074 < 2^53: below 2^107
    const auto q = static_cast<std::uint64_t>(num / mx);
    const bool exact = num % mx == 0;
    std::uint64_t v = q / 2;
    if ((q & 1u) != 0 && !exact) {
        v = v + 1;
    }
    return static_cast<double>(v) * 0x1p-1074;
}

// Given 0 < d < 2^-1021. Returned: d / 2^-1074, an integer below 2^53.
std::uint64_t units(double d) {
    std::uint64_t m = 0;
    int k = 0;
    decompose(d, m, k);
    return m << (k + 1074);
}

// Given 0 < ay <= ax < 2^-1021. Returned: hypot rounded to nearest. With N = ux^2 + uy^2 in units
// of 2^-1148 and g = floor(sqrt N): below 2^53 units the doubles lie 1 unit apart, and sqrt N
// rounds up when N - g^2 > g (N >= (g + 1/2)^2); from 2^53 units (up to the bound sqrt(2) 2^53)
// they lie 2 units apart, at the even g, and an odd g is a midpoint: exact (N = g^2) it goes to
// the double whose half is even.
double hypot_subnormal(double ax, double ay) {
    const std::uint64_t ux = units(ax);
    const std::uint64_t uy = units(ay);
    const u128 n = static_cast<u128>(ux) * ux + static_cast<u128>(uy) * uy;
    auto g = static_cast<std::uint64_t>(__builtin_sqrt(static_cast<double>(n)));
    while (static_cast<u128>(g) * g > n) {
        --g;
    }
    while (static_cast<u128>(g + 1) * (g + 1) <= n) {
        ++g;
    }
    const u128 rest = n - static_cast<u128>(g) * g;
    std::uint64_t v = g;
    if (g < (std::uint64_t{1} << 53)) {
        if (rest > g) {
            v = g + 1;
        }
    } else if ((g & 1u) != 0) {
        if (rest > 0) {
            v = g + 1;
        } else {
            v = ((g - 1) / 2) % 2 == 0 ? g - 1 : g + 1;
        }
    }
    return static_cast<double>(v) * 0x1p-1074;
}

// 2^1024, the value of an overflow, as a big.
constexpr big two_1024 = {{0, 0, 0, std::uint64_t{1} << 63}, 1025, false};

} // namespace

double sin_accurate(double a) {
    const double x = abs(a);
    if (x < 0x1p-26) {
        return a; // also a zero
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return nan_of(a); // an infinity or a NaN
    }
    unsigned q = 0;
    const big r = reduce_quadrant(x, q);
    big v = (q & 1u) != 0 ? cos_series(r) : sin_series(r);
    if ((q & 2u) != 0) {
        v = negate(v);
    }
    const double out = to_double(v);
    return a < 0.0 ? -out : out;
}

double cos_accurate(double a) {
    const double x = abs(a);
    if (x < 0x1p-27) {
        return 1.0;
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return nan_of(a); // an infinity or a NaN
    }
    unsigned q = 0;
    const big r = reduce_quadrant(x, q);
    big v = (q & 1u) != 0 ? sin_series(r) : cos_series(r);
    if (((q + 1u) & 2u) != 0) {
        v = negate(v);
    }
    return to_double(v);
}

double asin_accurate(double x) {
    const double ax = abs(x);
    if (ax < 0x1p-26) {
        return x; // also a zero
    }
    if (!(ax < 1.0)) {
        return ax == 1.0 ? copysign(pi_2_rn, x) : nan_of(x); // |x| > 1 or a NaN
    }
    return copysign(to_double(atan_ratio(from_double(ax), cofactor_big(ax))), x);
}

double acos_accurate(double x) {
    double settled = 0.0;
    if (acos_special(x, settled)) {
        return settled;
    }
    const double ax = abs(x);
    big v = atan_ratio(cofactor_big(ax), from_double(ax));
    if (x < 0.0) {
        v = sub(scale2(pi_2_big, 1), v);
    }
    return to_double(v);
}

double atan2_accurate(double y, double x) {
    const double ax = abs(x);
    const double ay = abs(y);
    if (!(ax <= 0x1.fffffffffffffp1023 && ay <= 0x1.fffffffffffffp1023) || ax == 0.0 || ay == 0.0) {
        return atan2_special(y, x);
    }
    if (x > 0.0 && ay * 0x1p60 < ax && !(ay / ax >= 0x1p-1021)) {
        return copysign(atan_subnormal(ay, ax), y);
    }
    big v = atan_ratio(from_double(ay), from_double(ax));
    if (x < 0.0) {
        v = sub(scale2(pi_2_big, 1), v);
    }
    return copysign(to_double(v), y);
}

// Notes: x^2 + y^2 is exact in 256 bits (ratio >= 2^-27: at most 163 bits); its root, within
// 2^-250, tells the two doubles around hypot, and the exact comparison of x^2 + y^2 with the
// square of their midpoint (54 bits, its square exact) decides between them, a tie to even.
double hypot_accurate(double x, double y) {
    double ax = 0.0;
    double ay = 0.0;
    double settled = 0.0;
    if (hypot_special(x, y, ax, ay, settled)) {
        return settled;
    }
    if (ax < 0x1p-1021) {
        return hypot_subnormal(ax, ay);
    }
    const big bx = from_double(ax);
    const big by = from_double(ay);
    const big s = add(mul(bx, bx), mul(by, by));
    const big root = sqrt_big(s);
    const double c = to_double(root);
    double lo = 0x1.fffffffffffffp1023;
    double hi = __builtin_inf();
    if (c <= 0x1.fffffffffffffp1023) {
        const auto cb = std::bit_cast<std::uint64_t>(c);
        if (compare_abs(root, from_double(c)) >= 0) {
            lo = c;
            hi = std::bit_cast<double>(cb + 1);
        } else {
            lo = std::bit_cast<double>(cb - 1);
            hi = c;
        }
    }
    const big bhi = hi <= 0x1.fffffffffffffp1023 ? from_double(hi) : two_1024;
    const big mid = scale2(add(from_double(lo), bhi), -1);
    const int side = compare_abs(s, mul(mid, mid));
    if (side != 0) {
        return side < 0 ? lo : hi;
    }
    return (std::bit_cast<std::uint64_t>(lo) & 1u) == 0 ? lo : hi;
}

// The evaluations with the fused multiply-add: the templates inline here, where the target

} // namespace crmath::detail
