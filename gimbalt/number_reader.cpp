#include "number_reader.h"

#include <charconv>
#include <cmath>
#include <system_error>
#if !defined(__cpp_lib_to_chars)
#include <fast_float/fast_float.h>
#endif

namespace gimbalt {

namespace {

// Converts the text [first, last) of a non-zero number, digits (the first not zero) and an
// exponent, to the nearest double, a tie to even. Returns false when the number lies beyond the
// double range or rounds to zero. The standard library's conversion where it has one; otherwise
// fast_float's, which is correctly rounded too and does not depend on the locale.
bool decimal_to_double(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto r = std::from_chars(first, last, value, std::chars_format::scientific);
    return r.ec != std::errc::result_out_of_range;
#else
    fast_float::from_chars(first, last, value, fast_float::chars_format::scientific);
    return !std::isinf(value) && value != 0.0;
#endif
}

// Significant digits kept of a long number: more than the 767 that the exact midpoint between
// two doubles can have, so that the rest only matters through whether it is zero.
constexpr int kept_digits = 780;

// The written exponent of a number stops growing at 2^61. The shift of the point by the digits
// is below the count of characters read, and so, for any number shorter than 2^61 characters
// (far more than fits in memory), too small to bring an exponent of 2^61 back into the double
// range; their sum and the digits' count stay far within 64 bits.
constexpr std::int64_t exponent_cap = std::int64_t{1} << 61;

// General path: the rest of scan_double for a number that neither fast path takes. c is its
// first character, not consumed and not the end of input; seen_len is 0.
[[gnu::noinline]] scan_status scan_general(input& in, double& value, char* seen,
                                           std::size_t& seen_len, int c) {
    // Consumes c, keeps it for messages and returns the next character.
    auto take = [&]() {
        if (seen_len < seen_max) {
            seen[seen_len] = static_cast<char>(c);
        }
        ++seen_len;
        return advance(in);
    };
    auto failed = [&]() {
        return c == end_of_input ? scan_status::cut_short : scan_status::not_a_number;
    };

    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = take();
    }
    // The number is digits[0 .. n) times 10^exp10, without leading zeros. Room for the kept
    // digits, a '1' standing for dropped ones, an 'e' and an exponent of at most 20 characters.
    char digits[kept_digits + 32];
    int n = 0;
    bool dropped_nonzero = false;
    std::int64_t exp10 = 0;
    bool any_digit = false;
    bool point = false;
    for (; is_digit(c) || (c == '.' && !point); c = take()) {
        if (c == '.') {
            point = true;
            continue;
        }
        any_digit = true;
        if (n < kept_digits) {
            if (n > 0 || c != '0') {
                digits[n++] = static_cast<char>(c);
            }
            exp10 -= point ? 1 : 0;
        } else {
            exp10 += point ? 0 : 1;
            dropped_nonzero = dropped_nonzero || c != '0';
        }
    }
    if (!any_digit) {
        return failed();
    }
    if (c == 'e' || c == 'E') {
        c = take();
        bool exp_negative = false;
        if (c == '+' || c == '-') {
            exp_negative = c == '-';
            c = take();
        }
        if (!is_digit(c)) {
            return failed();
        }
        std::int64_t e = 0;
        for (; is_digit(c); c = take()) {
            e = e <= (exponent_cap - 9) / 10 ? e * 10 + (c - '0') : exponent_cap;
        }
        exp10 += exp_negative ? -e : e;
    }
    double magnitude = 0.0;
    if (n > 0) {
        if (dropped_nonzero) {
            digits[n++] = '1';
            --exp10;
        }
        // The value lies in [10^(order - 1), 10^order).
        const std::int64_t order = n + exp10;
        if (order > 310) {
            return scan_status::out_of_range;
        }
        if (order >= -330) {
            char* text_end = digits + n;
            *text_end++ = 'e';
            text_end = std::to_chars(text_end, digits + sizeof digits, exp10).ptr;
            if (!decimal_to_double(digits, text_end, magnitude)) {
                if (order > 0) {
                    return scan_status::out_of_range;
                }
                magnitude = 0.0;
            }
        }
    }
    value = negative ? -magnitude : magnitude;
    return scan_status::number;
}

} // namespace

scan_status scan_double(input& in, double& value, char* seen, std::size_t& seen_len) {
    seen_len = 0;
    const int c = skip_space(in);
    if (c == end_of_input) {
        return scan_status::end_of_input;
    }
    if (scan_fast_word(in, value) || scan_fast_run(in, value)) {
        return scan_status::number;
    }
    return scan_general(in, value, seen, seen_len, c);
}

} // namespace gimbalt
