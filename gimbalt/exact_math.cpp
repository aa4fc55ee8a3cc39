// The cold parts of gimbalt::exact: the accurate evaluations in 256-bit floating point, the
// reduction of large arguments with the bits of 2/pi, and the exact decision of hypot.
#include "exact_math.h"

#include <array>
#include <bit>
#include <cstdint>

namespace gimbalt::exact::detail {

namespace {

__extension__ using u128 = unsigned __int128;

// ---- 256-bit floating point.
//
// (-1)^neg 0.m 2^e, m little-endian (m[3] the most significant limb, its top bit set), or zero
// when m[3] is zero. Each operation truncates its exact result to 256 bits: a relative error
// below 2^-255. The evaluations below take fewer than 400 operations, whose errors do not
// compound beyond 2^-200 relative.
struct big {
    std::array<std::uint64_t, 4> m;
    std::int64_t e;
    bool neg;
};

// Five limbs, little-endian: the value L 2^(e - 320) for an exponent e given with them.
using limbs5 = std::array<std::uint64_t, 5>;

constexpr big zero_big = {{0, 0, 0, 0}, 0, false};

bool is_zero(const big& a) {
    return a.m[3] == 0;
}

// Given l and e (the value l 2^(e - 320)) and the sign. Returned: the value truncated to a big.
big normalize(limbs5 l, std::int64_t e, bool neg) {
    int top = 4;
    while (top >= 0 && l[static_cast<unsigned>(top)] == 0) {
        --top;
    }
    if (top < 0) {
        return zero_big;
    }
    const int limb_shift = 4 - top;
    if (limb_shift > 0) {
        for (int i = 4; i >= 0; --i) {
            l[static_cast<unsigned>(i)] =
                i - limb_shift >= 0 ? l[static_cast<unsigned>(i - limb_shift)] : 0;
        }
        e -= std::int64_t{64} * limb_shift;
    }
    const int bits = std::countl_zero(l[4]);
    if (bits > 0) {
        for (unsigned i = 4; i > 0; --i) {
            l[i] = (l[i] << bits) | (l[i - 1] >> (64 - bits));
        }
        l[0] <<= bits;
        e -= bits;
    }
    return {{l[1], l[2], l[3], l[4]}, e, neg};
}

// Returned: the integer n as a big.
big from_int(std::int64_t n) {
    const bool neg = n < 0;
    const std::uint64_t mag =
        neg ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return normalize({0, 0, 0, 0, mag}, 64, neg);
}

// Returned: d (finite) as a big, exactly.
big from_double(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const bool neg = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7ffu);
    std::uint64_t mant = bits & ((std::uint64_t{1} << 52) - 1);
    std::int64_t e2 = -1074; // d = mant 2^e2
    if (biased != 0) {
        mant |= std::uint64_t{1} << 52;
        e2 = biased - 1075;
    }
    return normalize({0, 0, 0, 0, mant}, e2 + 64, neg);
}

big negate(big a) {
    a.neg = !a.neg;
    return a;
}

big scale2(big a, std::int64_t k) {
    a.e += k;
    return a;
}

// Returned: -1, 0 or 1 as |a| <, = or > |b|.
int compare_abs(const big& a, const big& b) {
    if (is_zero(a) || is_zero(b)) {
        return (is_zero(a) ? 0 : 1) - (is_zero(b) ? 0 : 1);
    }
    if (a.e != b.e) {
        return a.e > b.e ? 1 : -1;
    }
    for (unsigned i = 4; i-- > 0;) {
        if (a.m[i] != b.m[i]) {
            return a.m[i] > b.m[i] ? 1 : -1;
        }
    }
    return 0;
}

// l shifted right by d >= 0 bits, the bits below dropped.
void shift_right(limbs5& l, std::int64_t d) {
    const auto limbs = static_cast<unsigned>(d / 64);
    const auto bits = static_cast<unsigned>(d % 64);
    for (unsigned i = 0; i < 5; ++i) {
        const unsigned from = i + limbs;
        std::uint64_t v = from < 5 ? l[from] >> bits : 0;
        if (bits > 0 && from + 1 < 5) {
            v |= l[from + 1] << (64 - bits);
        }
        l[i] = v;
    }
}

big add(big a, big b) {
    if (is_zero(b)) {
        return a;
    }
    if (is_zero(a)) {
        return b;
    }
    if (compare_abs(a, b) < 0) {
        const big t = a;
        a = b;
        b = t;
    }
    const std::int64_t d = a.e - b.e;
    if (d >= 320) {
        return a;
    }
    limbs5 x = {0, a.m[0], a.m[1], a.m[2], a.m[3]};
    limbs5 y = {0, b.m[0], b.m[1], b.m[2], b.m[3]};
    shift_right(y, d);
    if (a.neg == b.neg) {
        std::uint64_t carry = 0;
        for (unsigned i = 0; i < 5; ++i) {
            const u128 s = static_cast<u128>(x[i]) + y[i] + carry;
            x[i] = static_cast<std::uint64_t>(s);
            carry = static_cast<std::uint64_t>(s >> 64);
        }
        if (carry != 0) {
            shift_right(x, 1);
            x[4] |= std::uint64_t{1} << 63;
            return normalize(x, a.e + 1, a.neg);
        }
        return normalize(x, a.e, a.neg);
    }
    std::uint64_t borrow = 0;
    for (unsigned i = 0; i < 5; ++i) {
        const u128 s = static_cast<u128>(x[i]) - y[i] - borrow;
        x[i] = static_cast<std::uint64_t>(s);
        borrow = static_cast<std::uint64_t>(s >> 64) & 1u;
    }
    return normalize(x, a.e, a.neg);
}

big sub(const big& a, const big& b) {
    return add(a, negate(b));
}

big mul(const big& a, const big& b) {
    if (is_zero(a) || is_zero(b)) {
        return zero_big;
    }
    std::array<std::uint64_t, 8> p = {};
    for (unsigned i = 0; i < 4; ++i) {
        std::uint64_t carry = 0;
        for (unsigned j = 0; j < 4; ++j) {
            const u128 t = static_cast<u128>(a.m[i]) * b.m[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        p[i + 4] = carry;
    }
    return normalize({p[3], p[4], p[5], p[6], p[7]}, a.e + b.e, a.neg != b.neg);
}

// Given k >= 1.
big div_small(const big& a, std::uint64_t k) {
    limbs5 q = {};
    u128 r = 0;
    for (unsigned i = 4; i-- > 0;) {
        const u128 cur = (r << 64) | a.m[i];
        q[i + 1] = static_cast<std::uint64_t>(cur / k);
        r = cur % k;
    }
    q[0] = static_cast<std::uint64_t>((r << 64) / k);
    return normalize(q, a.e, a.neg);
}

// Returned: a rounded to the nearest double, a tie to even, with gradual underflow and
// overflow to an infinity.
double to_double(const big& a) {
    if (is_zero(a)) {
        return a.neg ? -0.0 : 0.0;
    }
    double out = 0.0;
    if (a.e > 1024) {
        out = __builtin_inf();
    } else if (a.e + 1074 < 0) {
        out = 0.0;
    } else {
        // Bits kept: 53 in the normal range (e - 1 >= -1022), fewer below.
        const std::int64_t n = a.e >= -1021 ? 53 : a.e + 1074;
        const std::uint64_t top = a.m[3];
        std::uint64_t mant = n == 0 ? 0 : top >> (64 - n);
        const std::uint64_t round_bit = (top >> (63 - n)) & 1u;
        const std::uint64_t below = top & ((std::uint64_t{1} << (63 - n)) - 1);
        const bool sticky = below != 0 || a.m[2] != 0 || a.m[1] != 0 || a.m[0] != 0;
        if (round_bit != 0 && (sticky || (mant & 1u) != 0)) {
            ++mant;
        }
        // mant 2^(e - n), e - n >= -1074; the product is exact or overflows.
        const std::int64_t k = a.e - n;
        const double m = static_cast<double>(mant);
        if (k >= -1022) {
            out = m * pow2(static_cast<int>(k)); // k <= 971
        } else {
            out = (m * pow2(static_cast<int>(k + 52))) * 0x1p-52; // a subnormal, exact
        }
    }
    return a.neg ? -out : out;
}

const big one_big = from_int(1);

// Given a > 0. Returned: 1/a: Newton's y + y (1 - a y) from the double quotient, 53, 106, 212
// and then 256 bits.
big inverse(const big& a) {
    big a1 = a;
    a1.e = 0;
    big y = from_double(1.0 / to_double(a1));
    for (int i = 0; i < 3; ++i) {
        y = add(y, mul(y, sub(one_big, mul(a1, y))));
    }
    y.e -= a.e;
    return y;
}

big divide_big(const big& n, const big& d) {
    return mul(n, inverse(d));
}

// Given a > 0. Returned: sqrt(a), through Newton's z + z (1 - a z^2) / 2 for 1/sqrt(a).
big sqrt_big(const big& a) {
    big a1 = a;
    a1.e = a.e & 1; // a1 in [1/2, 2), a = a1 4^half
    const std::int64_t half = (a.e - a1.e) / 2;
    big z = from_double(1.0 / __builtin_sqrt(to_double(a1)));
    for (int i = 0; i < 3; ++i) {
        z = add(z, scale2(mul(z, sub(one_big, mul(a1, mul(z, z)))), -1));
    }
    big s = mul(a1, z);
    s = add(s, scale2(mul(z, sub(a1, mul(s, s))), -1));
    s.e += half;
    return s;
}

// Given the last term added and the sum. Returned: whether the series may stop, the term below
// 2^-270 of the sum (the terms decrease at least geometrically by 2/3 from there).
bool negligible(const big& term, const big& sum) {
    return is_zero(term) || term.e < sum.e - 270;
}

// Given |r| <= 0.79. Returned: sin r, its Taylor series.
big sin_series(const big& r) {
    const big r2 = mul(r, r);
    big term = r;
    big sum = r;
    for (std::uint64_t n = 2;; n += 2) {
        term = negate(div_small(mul(term, r2), n * (n + 1)));
        sum = add(sum, term);
        if (negligible(term, sum)) {
            return sum;
        }
    }
}

// Given |r| <= 0.79. Returned: cos r, its Taylor series.
big cos_series(const big& r) {
    const big r2 = mul(r, r);
    big term = one_big;
    big sum = one_big;
    for (std::uint64_t n = 1;; n += 2) {
        term = negate(div_small(mul(term, r2), n * (n + 1)));
        sum = add(sum, term);
        if (negligible(term, sum)) {
            return sum;
        }
    }
}

// pi/2 = 0.m 2^1, m truncated to 256 bits (error below 2^-255 relative).
constexpr big pi_2_big = {
    {0x020bbea63b139b22u, 0x29024e088a67cc74u, 0xc4c6628b80dc1cd1u, 0xc90fdaa22168c234u}, 1, false};

// Given 0 <= t <= 1. Returned: atan t: three halvings t / (1 + sqrt(1 + t^2)) bring t below
// tan(pi/32) < 0.1, where the series t - t^3/3 + t^5/5 - ... needs at most 40 terms.
big atan_big(big t) {
    if (is_zero(t)) {
        return t;
    }
    for (int i = 0; i < 3; ++i) {
        t = divide_big(t, add(one_big, sqrt_big(add(one_big, mul(t, t)))));
    }
    const big t2 = mul(t, t);
    big power = t;
    big sum = t;
    for (std::uint64_t n = 3;; n += 2) {
        power = negate(mul(power, t2));
        const big term = div_small(power, n);
        sum = add(sum, term);
        if (negligible(term, sum)) {
            return scale2(sum, 3);
        }
    }
}

// Given y, x > 0. Returned: atan(y/x) in (0, pi/2).
big atan_ratio(const big& y, const big& x) {
    if (compare_abs(y, x) <= 0) {
        return atan_big(divide_big(y, x));
    }
    return sub(pi_2_big, atan_big(divide_big(x, y)));
}

// ---- Reduction with the bits of 2/pi.

// 2/pi = sum b_i 2^-i: bit i (i >= 1) at position i + 127 of these words, most significant bit
// first, after two words of zeros (mpmath, exact_math_tables.py).
constexpr std::array<std::uint64_t, 26> two_over_pi_bits = {
    0x0000000000000000u, 0x0000000000000000u, 0xa2f9836e4e441529u, 0xfc2757d1f534ddc0u,
    0xdb6295993c439041u, 0xfe5163abdebbc561u, 0xb7246e3a424dd2e0u, 0x06492eea09d1921cu,
    0xfe1deb1cb129a73eu, 0xe88235f52ebb4484u, 0xe99c7026b45f7e41u, 0x3991d639835339f4u,
    0x9c845f8bbdf9283bu, 0x1ff897ffde05980fu, 0xef2f118b5a0a6d1fu, 0x6d367ecf27cb09b7u,
    0x4f463f669e5fea2du, 0x7527bac7ebe5f17bu, 0x3d0739f78a5292eau, 0x6bfb5fb11f8d5d08u,
    0x56033046fc7b6babu, 0xf0cfbc209af4361du, 0xa9e391615ee61b08u, 0x6599855f14a06840u,
    0x8dffd8804d732731u, 0x06061556ca73a8c9u,
};

// Given a >= 2^-60, finite (a = m 2^e, 2^52 <= m < 2^53). Returned: j = round(a 512/pi) mod
// 1024, and f, f_neg with a 512/pi = j + 1024 n + (-1)^f_neg f 2^-310 for an integer n, f 2^-310
// <= 1/2, up to an error below 2^-257.
// Notes: a 512/pi = m 2^(e+8) sum b_i 2^-i, and m 2^(e+8) b_i 2^-i is a multiple of 2^10 for
// i <= e - 2; the 320 bits from i = e - 1 give m B 2^-310
// (B the integer they form), taken modulo 2^320; the bits beyond, below m 2^-310 < 2^-257.
int reduce_bits(double a, limbs5& f, bool& f_neg) {
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>((bits >> 52) & 0x7ffu) - 1075;
    const auto first = static_cast<unsigned>(e + 126); // the position of bit i = e - 1
    const unsigned w = first / 64;
    const unsigned sh = first % 64;
    limbs5 p = {};
    std::uint64_t carry = 0;
    for (unsigned i = 0; i < 5; ++i) {
        const unsigned k = w + 4 - i; // little-endian limb i of the window
        const std::uint64_t b =
            sh == 0 ? two_over_pi_bits[k]
                    : (two_over_pi_bits[k] << sh) | (two_over_pi_bits[k + 1] >> (64 - sh));
        const u128 t = static_cast<u128>(b) * m + carry;
        p[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    auto j = static_cast<int>(p[4] >> 54);
    p[4] &= (std::uint64_t{1} << 54) - 1;
    f_neg = (p[4] >> 53) != 0;
    if (f_neg) {
        // f = 2^310 - p: the two's complement, modulo 2^310.
        std::uint64_t c = 1;
        for (unsigned i = 0; i < 5; ++i) {
            const u128 s = static_cast<u128>(~p[i]) + c;
            p[i] = static_cast<std::uint64_t>(s);
            c = static_cast<std::uint64_t>(s >> 64);
        }
        p[4] &= (std::uint64_t{1} << 54) - 1;
        ++j;
    }
    f = p;
    return j & 1023;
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

} // namespace

int reduce_large(double a, dd& r) {
    limbs5 f = {};
    bool f_neg = false;
    const int j = reduce_bits(a, f, f_neg);
    const big rb = mul(normalize(f, 10, f_neg), scale2(pi_2_big, -8));
    r.hi = to_double(rb);
    r.lo = to_double(sub(rb, from_double(r.hi)));
    return j;
}

double sin_accurate(double a) {
    const double x = abs(a);
    if (!(x >= 0x1p-26)) {
        return a;
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return nan_of(a);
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
    if (!(x >= 0x1p-27)) {
        return x == x ? 1.0 : a;
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return nan_of(a);
    }
    unsigned q = 0;
    const big r = reduce_quadrant(x, q);
    big v = (q & 1u) != 0 ? sin_series(r) : cos_series(r);
    if (((q + 1u) & 2u) != 0) {
        v = negate(v);
    }
    return to_double(v);
}

namespace {

// Given 0 < x < 1. Returned: sqrt(1 - x^2) = sqrt((1 - x)(1 + x)).
big cofactor(double x) {
    const big b = from_double(x);
    return sqrt_big(mul(sub(one_big, b), add(one_big, b)));
}

} // namespace

double asin_accurate(double x) {
    const double ax = abs(x);
    if (!(ax >= 0x1p-26)) {
        return x;
    }
    if (!(ax < 1.0)) {
        return ax == 1.0 ? copysign(pi_2_rn, x) : nan_of(x);
    }
    return copysign(to_double(atan_ratio(from_double(ax), cofactor(ax))), x);
}

double acos_accurate(double x) {
    const double ax = abs(x);
    if (!(ax < 1.0)) {
        if (x == 1.0) {
            return 0.0;
        }
        return x == -1.0 ? pi_rn : nan_of(x);
    }
    if (ax == 0.0) {
        return pi_2_rn;
    }
    big v = atan_ratio(cofactor(ax), from_double(ax));
    if (x < 0.0) {
        v = sub(scale2(pi_2_big, 1), v);
    }
    return to_double(v);
}

namespace {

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

} // namespace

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

namespace {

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

// Notes: x^2 + y^2 is exact in 256 bits (ratio >= 2^-27: at most 163 bits); its root, within
// 2^-250, tells the two doubles around hypot, and the exact comparison of x^2 + y^2 with the
// square of their midpoint (54 bits, its square exact) decides between them, a tie to even.
double hypot_accurate(double x, double y) {
    double ax = abs(x);
    double ay = abs(y);
    if (!(ax <= 0x1.fffffffffffffp1023 && ay <= 0x1.fffffffffffffp1023)) {
        if (ax > 0x1.fffffffffffffp1023 || ay > 0x1.fffffffffffffp1023) {
            return __builtin_inf();
        }
        return x + y;
    }
    if (ax < ay) {
        const double t = ax;
        ax = ay;
        ay = t;
    }
    if (ay * 0x1p27 < ax || ay == 0.0) {
        return ax;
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

} // namespace gimbalt::exact::detail
