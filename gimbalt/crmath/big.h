// The 256-bit floating point of crmath's accurate evaluations.
#ifndef CRMATH_BIG_H
#define CRMATH_BIG_H

#include "eft.h"

#include <array>
#include <cstdint>

namespace crmath::detail {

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

inline constexpr big zero_big = {{0, 0, 0, 0}, 0, false};

inline bool is_zero(const big& a) {
    return a.m[3] == 0;
}

// Given l and e (the value l 2^(e - 320)) and the sign. Returned: the value truncated to a big.
inline big normalize(limbs5 l, std::int64_t e, bool neg) {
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
inline big from_int(std::int64_t n) {
    const bool neg = n < 0;
    const std::uint64_t mag =
        neg ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return normalize({0, 0, 0, 0, mag}, 64, neg);
}

// Returned: d (finite) as a big, exactly.
inline big from_double(double d) {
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

inline big negate(big a) {
    a.neg = !a.neg;
    return a;
}

inline big scale2(big a, std::int64_t k) {
    a.e += k;
    return a;
}

// Returned: -1, 0 or 1 as |a| <, = or > |b|.
inline int compare_abs(const big& a, const big& b) {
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
inline void shift_right(limbs5& l, std::int64_t d) {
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

inline big add(big a, big b) {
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

inline big sub(const big& a, const big& b) {
    return add(a, negate(b));
}

inline big mul(const big& a, const big& b) {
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
inline big div_small(const big& a, std::uint64_t k) {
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
inline double to_double(const big& a) {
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

// 1 = 0.1 (binary) 2^1.
inline constexpr big one_big = {{0, 0, 0, std::uint64_t{1} << 63}, 1, false};

// Given a > 0. Returned: 1/a: Newton's y + y (1 - a y) from the double quotient, 53, 106, 212
// and then 256 bits.
inline big inverse(const big& a) {
    big a1 = a;
    a1.e = 0;
    big y = from_double(1.0 / to_double(a1));
    for (int i = 0; i < 3; ++i) {
        y = add(y, mul(y, sub(one_big, mul(a1, y))));
    }
    y.e -= a.e;
    return y;
}

inline big divide_big(const big& n, const big& d) {
    return mul(n, inverse(d));
}

// Given a > 0. Returned: sqrt(a), through Newton's z + z (1 - a z^2) / 2 for 1/sqrt(a).
inline big sqrt_big(const big& a) {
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

} // namespace crmath::detail

#endif
