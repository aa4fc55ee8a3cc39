// gimbalt's six-decimal writer: a double in fixed notation with six decimals, correctly
// rounded, as the result line shows each angle.
#ifndef GIMBALT_FIXED6_WRITER_H
#define GIMBALT_FIXED6_WRITER_H

#include "digit_tables.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace gimbalt {

// Largest text that format_fixed6 writes: 309 digits, a sign, a point and six decimals.
constexpr std::size_t fixed6_max = 320;

// Magnitudes below this take the integer path of format_fixed6.
constexpr double fast_fixed6_limit = 8589934592.0; // 2^33

// a * 10^6 for a in [0, 2^33), rounded to the nearest integer, an exact tie to even, as the
// general conversion does, from the bits of a; below 2^53.
std::uint64_t exact_fixed6_units(double a);

// Writes the two digits of d, below 100, at p.
inline void put_pair(char* p, std::uint64_t d) {
    std::memcpy(p, &digit_pairs[2 * d], 2);
}

// "000" to "999", four bytes each: the three digits of each number below 1000, then the count of
// its digits without leading zeros (1 for 0).
constexpr std::array<char, 4000> digit_triples = [] {
    std::array<char, 4000> t{};
    for (std::size_t i = 0; i < 1000; ++i) {
        t[4 * i] = static_cast<char>('0' + i / 100);
        t[4 * i + 1] = static_cast<char>('0' + i / 10 % 10);
        t[4 * i + 2] = static_cast<char>('0' + i % 10);
        t[4 * i + 3] = static_cast<char>(i >= 100 ? 3 : i >= 10 ? 2 : 1);
    }
    return t;
}();

// Writes v, below 10^10, in decimal without leading zeros at p. Returns the end of the text.
inline char* put_whole(char* p, std::uint64_t v) {
    // Below 1000, as an angle in degrees mostly is, without counting the digits.
    if (v < 10) {
        *p = static_cast<char>('0' + v);
        return p + 1;
    }
    if (v < 100) {
        put_pair(p, v);
        return p + 2;
    }
    if (v < 1000) {
        *p = static_cast<char>('0' + v / 100);
        put_pair(p + 1, v % 100);
        return p + 3;
    }
    std::size_t len = 1;
    while (len < std::size(pow10_u64) && v >= pow10_u64[len]) {
        ++len;
    }
    char* const end = p + len;
    char* q = end;
    while (v >= 100) {
        q -= 2;
        put_pair(q, v % 100);
        v /= 100;
    }
    if (v >= 10) {
        put_pair(q - 2, v);
    } else {
        q[-1] = static_cast<char>('0' + v);
    }
    return end;
}

// Writes v in fixed notation with six decimals, rounded to the nearest (a tie to even), "-"
// before every negative value and negative zero, into buf, which must hold fixed6_max
// characters. v must be finite. Returns the count of characters written.
// Notes: compiled with -ffp-contract=off; a fused a * 1e6 - whole would change the rounding.
inline std::size_t format_fixed6(double v, char* buf) {
    const double a = std::fabs(v);
    if (!(a < fast_fixed6_limit)) {
        const auto r = std::to_chars(buf, buf + fixed6_max, v, std::chars_format::fixed, 6);
        return static_cast<std::size_t>(r.ptr - buf);
    }
    // The product rounded to a double, t, lies on the same side of each half as the exact one,
    // or on it (rounding is monotonic, and below 2^52 every half is a double): unless t is a
    // half, its nearest integer is the exact product's.
    const double t = a * 1e6;
    const auto whole = static_cast<std::int64_t>(t); // t < 2^53
    const double rest = t - static_cast<double>(whole);
    const std::uint64_t n = rest != 0.5 && t < 0x1p52
                                ? static_cast<std::uint64_t>(whole) + (rest > 0.5 ? 1u : 0u)
                                : exact_fixed6_units(a);
    char* p = buf;
    if (std::signbit(v)) {
        *p++ = '-';
    }
    // Below 1000, as an angle in degrees mostly is, from digit_triples without a branch on the
    // count of digits: four bytes copied from the digits that count leaves, p moved by it; the
    // point overwrites what lies beyond. The decimals: two triples, the second's fourth byte
    // within buf and overwritten by the caller's next text or left beyond the count returned.
    const std::uint64_t int_part = n / 1000000;
    const std::uint64_t frac = n - int_part * 1000000;
    if (int_part < 1000) {
        // Below 10 and 100 the four bytes reach at most into the next entries.
        const char* const t = &digit_triples[4 * int_part];
        const auto len = static_cast<std::size_t>(static_cast<unsigned char>(t[3]));
        std::memcpy(p, t + 3 - len, 4);
        p += len;
    } else {
        p = put_whole(p, int_part);
    }
    *p++ = '.';
    const std::uint64_t high = frac / 1000;
    std::memcpy(p, &digit_triples[4 * high], 4);
    std::memcpy(p + 3, &digit_triples[4 * (frac - high * 1000)], 4);
    return static_cast<std::size_t>(p + 6 - buf);
}

// Magnitudes below this take put_fixed6_short: their whole part, rounded, stays below 1000.
constexpr double short_fixed6_limit = 999.5;

// The bytes that put_fixed6_short may write at p, beyond the text too.
constexpr std::size_t short_fixed6_reach = 12;

// The largest count of millionths that split_fixed6 takes.
constexpr std::uint64_t split_fixed6_max = 999500000;

// Splits n, at most split_fixed6_max, into n / 10^6, the three digits after it and the last
// three: whole, high and low, each below 1000. Fixed point, one multiplication for each part.
// Notes: C = 1125899907 = 2^50 / 10^6 + e with 0 < e < 0.158, so y = n C is
// n 2^50 / 10^6 + n e with n e < 1.6e8, far below the step 2^50 / 10^6 > 1.12e9 of a unit of
// n mod 10^6; y < 2^61.
//  1. For n = 10^6 whole + f: y = whole 2^50 + f 2^50 / 10^6 + n e, and f 2^50 / 10^6 is at
//     most 2^50 - 2^50 / 10^6, so y >> 50 is whole and r = y mod 2^50 is f 2^50 / 10^6 + n e.
//  2. For f = 1000 high + low: 1000 r = high 2^50 + low 2^50 / 1000 + 1000 n e, with
//     1000 n e < 1.6e11 below the margin 2^50 / 1000 > 1.12e12: high, and the rest
//     low 2^50 / 1000 + 1000 n e; 1000 times it is low 2^50 + 10^6 n e, with 10^6 n e < 1.6e14
//     below 2^50 > 1.12e15: low. Every product stays below 2^60.
inline void split_fixed6(std::uint64_t n, std::uint64_t& whole, std::uint64_t& high,
                         std::uint64_t& low) {
    constexpr std::uint64_t fraction = (std::uint64_t{1} << 50) - 1;
    const std::uint64_t y = n * 1125899907;
    whole = y >> 50;
    const std::uint64_t thousandths = (y & fraction) * 1000;
    high = thousandths >> 50;
    low = ((thousandths & fraction) * 1000) >> 50;
}

// Writes v as format_fixed6 does, for |v| below short_fixed6_limit, at p. Returns the end of the
// text; it may write up to short_fixed6_reach bytes at p, what lies beyond the text for the
// caller to overwrite or leave.
// Notes:
//  1. t = |v| 10^6 rounded lies below 999.5e6, under 2^30, so t + 2^52 lies in [2^52, 2^53),
//     where the doubles are the integers: the sum is 2^52 plus t rounded to the nearest
//     integer, a tie to even, and that integer is its low 32 bits; rest, t less it, is exact.
//  2. Unless t is a half (rest +-0.5), the exact product lies on the same side of each half
//     as t (rounding is monotonic, and below 2^52 every half is a double), so t's nearest
//     integer is the exact product's; a half takes exact_fixed6_units.
//  3. The whole part is below 1000 and comes from digit_triples as in format_fixed6, and so do
//     the decimals; the sign is written always and kept by moving p past it when v has one.
inline char* put_fixed6_short(char* p, double v) {
    const double a = std::fabs(v);
    const double t = a * 1e6;
    const double shifted = t + 0x1p52;
    auto n = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted));
    const double rest = t - (shifted - 0x1p52);
    if (!(std::fabs(rest) < 0.5)) {
        n = static_cast<std::uint32_t>(exact_fixed6_units(a));
    }
    *p = '-';
    p += std::signbit(v) ? 1 : 0;
    std::uint64_t whole = 0;
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    split_fixed6(n, whole, high, low);
    const char* const w = &digit_triples[4 * whole];
    const auto len = static_cast<std::size_t>(static_cast<unsigned char>(w[3]));
    std::memcpy(p, w + 3 - len, 4);
    p += len;
    *p = '.';
    std::memcpy(p + 1, &digit_triples[4 * high], 4);
    std::memcpy(p + 4, &digit_triples[4 * low], 4);
    return p + 7;
}

} // namespace gimbalt

#endif
