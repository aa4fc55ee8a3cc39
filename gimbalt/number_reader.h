// gimbalt's number reader. The input grammar, all of it:
//
//   input      = { space } { value { space } [ "," { space } ] }
//   value      = [ "+" | "-" ] mantissa [ exponent ]
//   mantissa   = digits [ "." { digit } ] | "." digits
//   exponent   = ( "e" | "E" ) [ "+" | "-" ] digits
//   space      = blank | tab | line feed | vertical tab | form feed | carriage return
//
// One comma may follow a number, before the next (skip_separator). A number ends at the first
// character that cannot continue it, which stays in the input: "1-2-3" is three numbers. It is
// rounded to the nearest double, a tie to even, whatever its length.
//
// scan_double reads one value. Two fast paths take the common numbers in one pass over the
// block: scan_fast_word (at most 7 digits before and after the point, one 8-character word
// for each part) and scan_fast_run (at most 19 digits, no exponent, whole in the block). Each
// either reads a number exactly as the general path would, or consumes nothing and leaves it to
// the general path, scan_general, which takes every form above in bounded memory. The dialogue
// reads an increment's common line with scan_fast_line, three numbers in one pass, under the
// same rule (scan_fast_line_after_cr after a CR LF line end).
#ifndef GIMBALT_NUMBER_READER_H
#define GIMBALT_NUMBER_READER_H

#include "block_io.h"
#include "digit_tables.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gimbalt {

enum class scan_status {
    number,       // a number was read into the value
    not_a_number, // no number stands here; what was consumed of it is in `seen`
    out_of_range, // a number whose magnitude is beyond the largest double
    end_of_input, // only white space, then the end of input
    cut_short,    // the end of input came inside a number, before it was complete
};

// How many of the characters that a scan consumed it keeps, for messages.
constexpr std::size_t seen_max = 20;

// Skips white space, then reads a number of the grammar above into `value`. "-0" reads as
// negative zero and a magnitude below the smallest denormal as zero. The character after the
// number stays in the input. Unless it reads a number, the first seen_max characters the scan
// consumed are in `seen` (which must hold that many) and their full count in seen_len; `value`
// is then unchanged.
scan_status scan_double(input& in, double& value, char* seen, std::size_t& seen_len);

// Blank, tab, line feed, vertical tab, form feed and carriage return, as bits of a word.
constexpr std::uint64_t space_bits = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') |
                                     (std::uint64_t{1} << '\n') | (std::uint64_t{1} << '\v') |
                                     (std::uint64_t{1} << '\f') | (std::uint64_t{1} << '\r');

constexpr bool is_space(int c) {
    return static_cast<unsigned>(c) <= ' ' && ((space_bits >> c) & 1u) != 0;
}

inline bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// Skips white space. Returns the next character, not consumed, or end_of_input.
inline int skip_space(input& in) {
    for (;;) {
        const char* q = in.next;
        while (q < in.end && is_space(static_cast<unsigned char>(*q))) {
            ++q;
        }
        in.next = q;
        if (q < in.end) {
            return static_cast<unsigned char>(*q);
        }
        if (refill(in) == end_of_input) {
            return end_of_input;
        }
    }
}

// Skips the white space before a value and, when the last thing consumed was a number
// (after_number), one comma and the white space after it: "0, 0, 0" is three numbers, while a
// comma that follows no number is not a separator. Returns the next character, not consumed, or
// end_of_input.
inline int skip_separator(input& in, bool after_number) {
    // The common separator, one white-space character before a digit, a minus or a point, in a
    // single test: what follows it lies above the comma, and so is neither white space (all of
    // which lies at or below the blank) nor a comma. Anything else, a plus too, takes the loop.
    const char* const q = in.next;
    if (in.end - q >= 2 && is_space(static_cast<unsigned char>(q[0])) &&
        static_cast<unsigned char>(q[1]) > ',') {
        in.next = q + 1;
        return static_cast<unsigned char>(q[1]);
    }
    int c = skip_space(in);
    if (after_number && c == ',') {
        ++in.next;
        c = skip_space(in);
    }
    return c;
}

// Powers of ten that are exact doubles. A number of at most 2^53 units times or divided by one
// of them is a single correctly rounded operation.
constexpr double exact_pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t exact_units = std::uint64_t{1} << 53;

// The 8 characters at p as a word, the first in the lowest byte whatever the byte order, with
// each digit character turned into its value 0 to 9 and every other character into a byte of 10
// or more.
inline std::uint64_t digit_word(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    if constexpr (std::endian::native == std::endian::big) {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i) {
            swapped = (swapped << 8) | ((w >> (8 * i)) & 0xff);
        }
        w = swapped;
    }
    return w ^ 0x3030303030303030;
}

// The count of digits that begin a digit_word, 0 to 8.
inline int leading_digits(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    // The top bit of each byte up to the first that is not a digit: a byte of 128 or more has it
    // already, and adding 118 to a byte sets it when the byte is 10 or more. Only a byte of 138
    // or more carries into the next, so every byte below the first non-digit is a digit that
    // neither carries nor gets a carry, and that non-digit's top bit is set, carry or not.
    const std::uint64_t not_digit = ((x + ones * 118) | x) & (ones * 0x80);
    return not_digit == 0 ? 8 : std::countr_zero(not_digit) / 8;
}

// The first k digits (0 to 8) of a digit_word moved to its top, zeros below them: the same
// digits with leading zeros.
inline std::uint64_t top_digits(std::uint64_t x, int k) {
    return k == 0 ? 0 : x << (8 * (8 - k));
}

// The number that the 8 digit values of d spell, the lowest byte the most significant digit.
inline std::uint64_t digits_value(std::uint64_t d) {
    // Pairs of digits in the even bytes (10 times each byte plus the next, which neither carries
    // nor reaches past 99), then groups of four in the even 16-bit lanes, then the eight in the
    // upper half; each product's parts above 2^64 are not needed.
    d = (d * (10 * 256 + 1)) >> 8;
    d = ((d & 0x00ff00ff00ff00ff) * (100 * 65536 + 1)) >> 16;
    return ((d & 0x0000ffff0000ffff) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// Counts the decimal digits that begin the 8 characters at p (0 to 8) and puts their value in
// `value`, all in a few operations on the 8 characters as one 64-bit word.
inline int eight_digits(const char* p, std::uint64_t& value) {
    const std::uint64_t x = digit_word(p);
    const int k = leading_digits(x);
    value = digits_value(top_digits(x, k));
    return k;
}

// Reads digits at q, 8 at a time, into units (units times 10 per digit, plus the digit), adding
// their count to n. Stops after a run shorter than 8, or once n is beyond 19. Returns false,
// leaving q at the last run read, when fewer than 8 characters are left before end. Each word
// read lies in [q, end). On true, q is before end after a run shorter than 8 (it points at the
// character that ended the digits); after a full run that took n beyond 19 it may equal end.
inline bool digit_runs(const char*& q, const char* end, std::uint64_t& units, int& n) {
    int k = 8;
    while (k == 8 && n <= 19) {
        if (end - q < 8) {
            return false;
        }
        std::uint64_t d = 0;
        k = eight_digits(q, d);
        units = units * pow10_u64[k] + d; // wraps harmlessly once n is beyond 19
        n += k;
        q += k;
    }
    return true;
}

// Fast path: reads the most common number, with fewer than 8 digits before the point and fewer
// than 8 after it and no exponent, at least 24 characters before the end of the block, in one
// word of 8 characters for each part. Returns false, consuming nothing, for anything else.
// Notes: it reads at most in.next[0 .. 18): the sign, 8 characters of whole digits, the
// character after them, 8 of fraction digits and the character after those. The test of 24
// characters keeps all of them in the block.
inline bool scan_fast_word(input& in, double& value) {
    const char* q = in.next;
    if (in.end - q < 24) {
        return false;
    }
    const bool negative = *q == '-';
    q += *q == '+' || *q == '-' ? 1 : 0;
    const std::uint64_t whole = digit_word(q);
    const int k1 = leading_digits(whole);
    q += k1;
    std::uint64_t units = 0;
    int k2 = 0;
    if (*q == '.') {
        ++q;
        const std::uint64_t fraction = digit_word(q);
        k2 = leading_digits(fraction);
        if (k1 == 8 || k2 == 8 || k1 + k2 == 0) {
            return false;
        }
        q += k2;
        // top_digits for k1 and k2 below 8, in two shifts without its test for 0.
        const std::uint64_t high = (whole << 8) << (8 * (7 - k1));
        const std::uint64_t low = (fraction << 8) << (8 * (7 - k2));
        units = k1 + k2 <= 8 ? digits_value((high >> (8 * k2)) | low)
                             : digits_value(high) * pow10_u64[k2] + digits_value(low);
    } else {
        if (k1 == 0 || k1 == 8) {
            return false;
        }
        units = digits_value(top_digits(whole, k1));
    }
    if ((*q | 0x20) == 'e') {
        return false;
    }
    // At most 14 digits: exact as a double, and so is the power of ten. Converted as a signed
    // integer, which it fits, so that the conversion needs no test of the top bit.
    const double magnitude =
        static_cast<double>(static_cast<std::int64_t>(units)) / exact_pow10[k2];
    value = negative ? -magnitude : magnitude;
    in.next = q;
    return true;
}

// Fast path: reads a number that lies whole in the current block, at least 8 characters before
// its end, and has at most 19 digits and no exponent, in one pass over the block. Returns false,
// consuming nothing, for anything else. in.next must be before in.end.
// Notes: every character it looks at lies in [in.next, in.end): digit_runs reads whole words
// only where 8 characters are left, and q is tested against the end before each *q.
inline bool scan_fast_run(input& in, double& value) {
    const char* q = in.next;
    const char* const end = in.end;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-') {
        ++q;
    }
    std::uint64_t units = 0;
    int n = 0;
    // q is at the end only after more than 19 digits, too many here; *q would be past the block.
    if (!digit_runs(q, end, units, n) || q == end) {
        return false;
    }
    const int whole_digits = n;
    if (*q == '.') {
        ++q;
        if (!digit_runs(q, end, units, n)) {
            return false;
        }
    }
    const int exp10 = whole_digits - n;
    // At the end of the block the number may go on in the next one.
    if (n == 0 || n > 19 || q == end || *q == 'e' || *q == 'E' || units > exact_units ||
        exp10 < -22) {
        return false;
    }
    const auto u = static_cast<double>(static_cast<std::int64_t>(units)); // at most 2^53
    const double magnitude = exp10 < 0 ? u / exact_pow10[-exp10] : u;
    value = negative ? -magnitude : magnitude;
    in.next = q;
    return true;
}

// 1 for the six white-space characters, 0 for every other byte: is_space as one load.
constexpr std::array<unsigned char, 256> space_table = [] {
    std::array<unsigned char, 256> t{};
    for (std::size_t c = 0; c < t.size(); ++c) {
        t[c] = is_space(static_cast<int>(c)) ? 1 : 0;
    }
    return t;
}();

// 10^k and -10^k for k from 0 to 8, side by side: a magnitude divided by the one of its sign is
// the signed value, correctly rounded (the quotient of the negative divisor is the negated
// quotient, and 0 over it is -0).
constexpr double signed_exact_pow10[9][2] = {{1e0, -1e0}, {1e1, -1e1}, {1e2, -1e2},
                                             {1e3, -1e3}, {1e4, -1e4}, {1e5, -1e5},
                                             {1e6, -1e6}, {1e7, -1e7}, {1e8, -1e8}};

// 2^(8 (8 - k)) (10 * 256 + 1) modulo 2^64 for k from 1 to 8: a digit_word times the one of k
// is top_digits(x, k) times digits_value's first factor, both in one multiplication.
constexpr std::uint64_t top_pair_scale[9] = {0,
                                             (std::uint64_t{1} << 56) * 2561,
                                             (std::uint64_t{1} << 48) * 2561,
                                             (std::uint64_t{1} << 40) * 2561,
                                             (std::uint64_t{1} << 32) * 2561,
                                             (std::uint64_t{1} << 24) * 2561,
                                             (std::uint64_t{1} << 16) * 2561,
                                             (std::uint64_t{1} << 8) * 2561,
                                             2561};

// digits_value(top_digits(x, k)) for a digit_word x and k from 1 to 8: the shift to the top
// and the pairs' multiplication are one product, the same modulo 2^64.
inline std::uint64_t top_digits_value(std::uint64_t x, std::size_t k) {
    std::uint64_t d = (x * top_pair_scale[k]) >> 8;
    d = ((d & 0x00ff00ff00ff00ff) * (100 * 65536 + 1)) >> 16;
    return ((d & 0x0000ffff0000ffff) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// 2^(8 k) - 1 for k from 0 to 7: the low k bytes of a word.
constexpr std::uint64_t low_bytes[8] = {0,
                                        (std::uint64_t{1} << 8) - 1,
                                        (std::uint64_t{1} << 16) - 1,
                                        (std::uint64_t{1} << 24) - 1,
                                        (std::uint64_t{1} << 32) - 1,
                                        (std::uint64_t{1} << 40) - 1,
                                        (std::uint64_t{1} << 48) - 1,
                                        (std::uint64_t{1} << 56) - 1};

// The count of digits that begin a digit_word, as leading_digits, but at most 7: 8 or more
// digits count as 7, with a digit in the eighth place. No test for none.
inline std::size_t leading_digits7(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t not_digit = ((x + ones * 118) | x) & (ones * 0x80);
    return static_cast<unsigned>(std::countr_zero(not_digit | (std::uint64_t{1} << 63))) / 8;
}

// The count of digits that begin a digit_word, 0 to 8, as leading_digits, unsigned.
inline std::size_t leading_digits8(std::uint64_t x) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    const std::uint64_t not_digit = ((x + ones * 118) | x) & (ones * 0x80);
    return not_digit == 0 ? 8 : static_cast<unsigned>(std::countr_zero(not_digit)) / 8;
}

// The characters that scan_fast_line may look at, from in.next on.
constexpr std::ptrdiff_t fast_line_reach = 34;

// Fast path for the dialogue's common line: one white-space character, then three numbers of
// the form [ "-" ] { digit } "." { digit }, with 1 to 8 digits, each followed by one
// white-space character (the last left in the input). Reads them into a, b and c, exactly as
// three calls of skip_separator and scan_double would, and moves in.next to the character
// after the third. Returns false, consuming nothing and with a, b, c unchanged, for anything
// else, also when fewer than fast_line_reach characters are left in the block: it never
// refills, so the block's end and any wait are the general path's.
// Notes:
//  1. The white space before the first number is the one that skip_separator takes after a
//     number, which every increment but the first follows. A comma, two white-space characters
//     in a row, a plus sign, a number without a point and one of more than 8 digits are left to
//     the general path.
//  2. Each number ends at white space, which no number continues into, so it is read whole.
//     Its at most 8 digits are exact as an integer and as a double, as is the power of ten, so
//     one division rounds it correctly.
//  3. The digits with the point taken out, in one word: the k1 before the point from the 8
//     characters at q, the rest from the 8 at q + 1, which stand one place on. With the point
//     among the first 8 characters and the number's digits all in the word, the character
//     after them, at q + 1 + k, is the one after the number.
//  4. For a number whose separator is at p it reads at most p[0 .. 12): the sign at p + 1, then
//     q[0 .. 9) for q at most p + 2; the next separator, at q + 1 + k, is at most p + 11. The
//     third number's separator is thus at most in.next + 22, and the line reads at most
//     in.next[0 .. fast_line_reach).
inline bool scan_fast_line(input& in, double& a, double& b, double& c) {
    const char* p = in.next;
    if (in.end - p < fast_line_reach) {
        return false;
    }
    double v[3];
    for (double& value : v) {
        if (space_table[static_cast<unsigned char>(*p)] == 0) {
            return false;
        }
        const std::size_t negative = p[1] == '-' ? 1 : 0;
        const char* const q = p + 1 + negative;
        const std::uint64_t before = digit_word(q);
        const std::size_t k1 = leading_digits7(before);
        if (q[k1] != '.') {
            return false;
        }
        const std::uint64_t after = digit_word(q + 1);
        const std::uint64_t digits = after ^ ((after ^ before) & low_bytes[k1]);
        const std::size_t k = leading_digits8(digits);
        if (k == 0) {
            return false;
        }
        p = q + 1 + k;
        value = static_cast<double>(static_cast<std::int64_t>(top_digits_value(digits, k))) /
                signed_exact_pow10[k - k1][negative];
    }
    if (space_table[static_cast<unsigned char>(*p)] == 0) {
        return false;
    }
    a = v[0];
    b = v[1];
    c = v[2];
    in.next = p;
    return true;
}

// scan_fast_line for a line that follows a CR LF line end: in.next at a carriage return, then
// a line feed. Reads the line as scan_fast_line does from the line feed, the white space that
// skip_separator skips with the carriage return, and returns true; otherwise returns false,
// consuming nothing, with a, b, c unchanged.
inline bool scan_fast_line_after_cr(input& in, double& a, double& b, double& c) {
    if (in.end - in.next < 2 || in.next[0] != '\r' || in.next[1] != '\n') {
        return false;
    }
    ++in.next;
    if (scan_fast_line(in, a, b, c)) {
        return true;
    }
    --in.next;
    return false;
}

} // namespace gimbalt

#endif
