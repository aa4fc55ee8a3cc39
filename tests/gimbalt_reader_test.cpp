// gimbalt's number reader: the number form, agreement with a correctly rounded conversion,
// numbers across block ends, and long numbers in bounded memory.
#include "block_io.h"
#include "number_reader.h"
#include "support/typed_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace gimbalt;

// The reference reading of a decimal text: the standard library's conversion where it has one,
// otherwise the C library's strtod, independent of the program's own fallback. Returns false when
// the number lies beyond the double range, or rounds to zero though it is not zero.
bool reference_double(const std::string& text, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_NE(r.ec, std::errc::invalid_argument) << text;
    return r.ec != std::errc::result_out_of_range;
#else
    errno = 0;
    value = std::strtod(text.c_str(), nullptr);
    return errno != ERANGE || (value != 0 && !std::isinf(value));
#endif
}

// One scan of a whole text: its status, the value (`initial` when none was read), the character
// left in the input and what the scan kept for messages.
struct scanned {
    scan_status status;
    double value;
    int next;
    std::size_t seen_len;
    std::string seen;
};

scanned scan_text(const std::string& text, double initial) {
    std::stringbuf buf(text);
    input in;
    open_input(in, buf, nullptr);
    scanned r{scan_status::number, initial, 0, 0, {}};
    char seen[seen_max];
    r.status = scan_double(in, r.value, seen, r.seen_len);
    r.next = peek(in);
    r.seen.assign(seen, std::min(r.seen_len, seen_max));
    return r;
}

TEST(ScanDouble, NumberForm) {
    struct scan_case {
        const char* input;
        scan_status status;
        double value;
        int next; // the character left in the input, or -1 at its end
    };
    const scan_case cases[] = {
        {"12", scan_status::number, 12, -1},
        {"12.5 ", scan_status::number, 12.5, ' '},
        {".5", scan_status::number, 0.5, -1},
        {"5.", scan_status::number, 5, -1},
        {"+3", scan_status::number, 3, -1},
        {" \t\r\n\v\f-2.5e1,", scan_status::number, -25, ','},
        {"1E+5", scan_status::number, 1e5, -1},
        {"25e-1", scan_status::number, 2.5, -1},
        {"1-2", scan_status::number, 1, '-'},
        {"1.2.3", scan_status::number, 1.2, '.'},
        {"0x10", scan_status::number, 0, 'x'},
        // Long enough for the fast paths, which must not take ':', the character after '9',
        // for a digit.
        {"1:                              ", scan_status::number, 1, ':'},
        {"12345:7                         ", scan_status::number, 12345, ':'},
        {"1.5:                            ", scan_status::number, 1.5, ':'},
        // Nor a byte of 128 or more, whose sum in the digit test carries into the next byte
        // (0xba and 0xc3 do, 0x80 does not): the number ends at it, whatever follows.
        {"7\xba"
         "5                             ",
         scan_status::number, 7, 0xba},
        {"1.2\xba"
         "5                           ",
         scan_status::number, 1.2, 0xba},
        {"12\xc3\xa9"
         "3                          ",
         scan_status::number, 12, 0xc3},
        {"-4.25\x80"
         "1                         ",
         scan_status::number, -4.25, 0x80},
        {"3\xff", scan_status::number, 3, 0xff},
        {"007", scan_status::number, 7, -1},
        {"0.1", scan_status::number, 0.1, -1},
        {"1.7976931348623157e308", scan_status::number, 1.7976931348623157e308, -1},
        {"4.9406564584124654e-324", scan_status::number, 4.9406564584124654e-324, -1},
        {"3e-324", scan_status::number, 4.9406564584124654e-324, -1},
        {"2e-324", scan_status::number, 0, -1},
        {"1e-400", scan_status::number, 0, -1},
        {"0e999999999999", scan_status::number, 0, -1},
        {"1e-99999999999999999999", scan_status::number, 0, -1},
        {"1.7976931348623159e308", scan_status::out_of_range, -7, -1},
        {"1e309", scan_status::out_of_range, -7, -1},
        {"-1e99999999999999999999", scan_status::out_of_range, -7, -1},
        {"inf", scan_status::not_a_number, -7, 'i'},
        {"nan", scan_status::not_a_number, -7, 'n'},
        {"-inf", scan_status::not_a_number, -7, 'i'},
        {",1", scan_status::not_a_number, -7, ','},
        {".", scan_status::cut_short, -7, -1},
        {". ", scan_status::not_a_number, -7, ' '},
        {"-.e1", scan_status::not_a_number, -7, 'e'},
        {"1e", scan_status::cut_short, -7, -1},
        {"1e+x", scan_status::not_a_number, -7, 'x'},
        {"-", scan_status::cut_short, -7, -1},
        {"", scan_status::end_of_input, -7, -1},
        {"  \n ", scan_status::end_of_input, -7, -1},
    };
    for (const auto& c : cases) {
        const scanned r = scan_text(c.input, -7);
        EXPECT_EQ(r.status, c.status) << c.input;
        EXPECT_EQ(r.value, c.value) << c.input;
        EXPECT_EQ(r.next, c.next) << c.input;
    }
}

TEST(ScanDouble, AgreesWithTheCorrectlyRoundedConversion) {
    // Decimal texts of every kind: short and long digit strings, with and without a sign, a
    // point and an exponent, inside and outside the range that a single multiplication or
    // division serves; each must read as the reference conversion reads it, both at the end of
    // the input and followed by more of it, as in a script.
    std::mt19937_64 gen(11);
    std::uniform_int_distribution<int> length(1, 40);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> exponent(-340, 320);
    std::uniform_int_distribution<int> small_exponent(-30, 30);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const int len = i % 4 == 0 ? length(gen) : 1 + length(gen) / 2;
        const int point = std::uniform_int_distribution<int>(-1, len)(gen);
        for (int k = 0; k < len; ++k) {
            if (k == point) {
                text += '.';
            }
            text += static_cast<char>('0' + digit(gen));
        }
        if (i % 2 == 0) {
            text += 'e' + std::to_string(i % 4 == 0 ? exponent(gen) : small_exponent(gen));
        }
        if (i % 3 == 1) {
            text.insert(0, "-");
        }
        double expected = 0;
        const bool in_range = reference_double(text, expected);
        if (i % 3 == 2) {
            text.insert(0, "+");
        }
        for (const std::string& input : {text, text + std::string(32, ' ') + ","}) {
            const scanned got = scan_text(input, -1);
            const scan_status s = got.status;
            const double v = got.value;
            if (!in_range) {
                // Beyond the largest double it is refused; below the smallest denormal, zero.
                ASSERT_TRUE(s == scan_status::out_of_range || (s == scan_status::number && v == 0 &&
                                                               std::signbit(v) == (text[0] == '-')))
                    << input;
                continue;
            }
            ASSERT_EQ(s, scan_status::number) << input;
            ASSERT_EQ(v, expected) << input;
            ASSERT_EQ(std::signbit(v), std::signbit(expected)) << input;
            ASSERT_EQ(got.next, input.size() == text.size() ? -1 : ' ') << input;
        }
    }
}

// Reads numbers from `from` (a comma may follow one), each of which must read as expected, and
// then only white space.
void expect_numbers(std::streambuf& from, const std::vector<double>& expected) {
    input in;
    open_input(in, from, nullptr);
    for (const double e : expected) {
        double v = 0;
        char seen[seen_max];
        std::size_t seen_len = 0;
        ASSERT_EQ(scan_double(in, v, seen, seen_len), scan_status::number);
        ASSERT_EQ(v, e);
        if (peek(in) == ',') {
            ++in.next;
        }
    }
    double v = 0;
    char seen[seen_max];
    std::size_t seen_len = 0;
    EXPECT_EQ(scan_double(in, v, seen, seen_len), scan_status::end_of_input);
}

TEST(ScanDouble, NumbersAcrossBlockBoundaries) {
    // Numbers of every length, so that some start, end or break at each offset of the reader's
    // blocks: each reads whole, wherever the block ends. Once in full blocks, and once arriving
    // in pieces of 1 to 13 characters, so that a block ends at every place in a number.
    std::string text;
    std::vector<double> expected;
    for (int i = 0; text.size() <= 4 * sizeof(input::block); ++i) {
        const double v = (i % 2 == 0 ? 1 : -1) * (i % 97) * std::pow(10.0, i % 7 - 3);
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, i % 9);
        text.append(buf, r.ptr);
        text += i % 5 == 0 ? ",\n" : " ";
        double back = 0;
        reference_double(std::string(buf, r.ptr), back);
        expected.push_back(back);
    }
    std::stringbuf whole(text);
    expect_numbers(whole, expected);

    std::vector<std::string> pieces;
    for (std::size_t at = 0, k = 0; at < text.size(); at += pieces.back().size(), ++k) {
        pieces.push_back(text.substr(at, 1 + k % 13));
    }
    screen_output screen;
    typed_input typed(pieces, screen);
    expect_numbers(typed, expected);
}

TEST(ScanDouble, NumbersEndingAtTheEndOfAFullBlock) {
    // Each number shape, with 1 to 30 digits, placed so that it ends 2 characters before to 2
    // after the end of the first full block, then the end of input, a blank and another number,
    // or a line feed. The input arrives in full blocks, so the block ends where it is placed.
    // Every fast path's look past the number must stop at the block's end.
    struct shape {
        const char* name;
        std::string (*make)(const std::string& digits);
    };
    const shape shapes[] = {
        {"digits", [](const std::string& d) { return d; }},
        {"sign", [](const std::string& d) { return "-" + d; }},
        {"plus", [](const std::string& d) { return "+" + d; }},
        {"point",
         [](const std::string& d) {
             return d.substr(0, d.size() / 2) + "." + d.substr(d.size() / 2);
         }},
        {"trailing point", [](const std::string& d) { return d + "."; }},
        {"sign, point and exponent",
         [](const std::string& d) { return "-" + d.substr(0, 1) + "." + d.substr(1) + "e-7"; }},
        {"exponent", [](const std::string& d) { return d + "E+12"; }},
    };
    const char* const followers[] = {"", " 7", "\n"};
    const std::size_t block = sizeof(input::block);
    for (const shape& sh : shapes) {
        for (std::size_t len = 1; len <= 30; ++len) {
            std::string digits;
            for (std::size_t k = 0; k < len; ++k) {
                digits += static_cast<char>('1' + (k * 7 + len) % 9);
            }
            const std::string number = sh.make(digits);
            double expected = 0;
            ASSERT_TRUE(reference_double(number[0] == '+' ? number.substr(1) : number, expected));
            for (int d = -2; d <= 2; ++d) {
                const auto end = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(block) + d);
                if (number.size() + 2 > end) {
                    continue;
                }
                // A number of the common form first, then blanks up to the one under test.
                std::string text = "1.5 ";
                text.append(end - number.size() - text.size(), ' ');
                text += number;
                for (const char* follower : followers) {
                    const std::string where = std::string(sh.name) + " \"" + number +
                                              "\" ending at block end " + std::to_string(d) +
                                              ", then \"" + follower + "\"";
                    std::stringbuf buf(text + follower);
                    input in;
                    open_input(in, buf, nullptr);
                    double v = 0;
                    char seen[seen_max];
                    std::size_t seen_len = 0;
                    ASSERT_EQ(scan_double(in, v, seen, seen_len), scan_status::number) << where;
                    ASSERT_EQ(v, 1.5) << where;
                    ASSERT_EQ(scan_double(in, v, seen, seen_len), scan_status::number) << where;
                    EXPECT_EQ(v, expected) << where;
                    const int next = follower[0] == '\0' ? end_of_input : follower[0];
                    EXPECT_EQ(peek(in), next) << where;
                }
            }
        }
    }
}

TEST(Input, EndOfInputIsSeenOnce) {
    // A stream that ends, and then, as a terminal after Ctrl-D, would give more: once the end
    // has been seen, the reader does not ask again.
    screen_output screen;
    typed_input typed({"1 2"}, screen);
    typed.chunks.reserve(2); // the chunk given out stays in place when the second is added
    input in;
    open_input(in, typed, nullptr);
    double v = 0;
    char seen[seen_max];
    std::size_t seen_len = 0;
    ASSERT_EQ(scan_double(in, v, seen, seen_len), scan_status::number);
    ASSERT_EQ(scan_double(in, v, seen, seen_len), scan_status::number);
    EXPECT_EQ(v, 2);
    typed.chunks.emplace_back("3 4\n");
    EXPECT_EQ(scan_double(in, v, seen, seen_len), scan_status::end_of_input);
    EXPECT_EQ(peek(in), end_of_input);
    EXPECT_EQ(refill(in), end_of_input);
    EXPECT_EQ(typed.shown_at_wait.size(), 2u) << "waits: one for \"1 2\", one for the end";
}

TEST(Input, LineNumbersAcrossBlocks) {
    // Lines of every length from 0 to 3 blocks, so that line feeds fall at each place of a
    // block: the line number of each number read is the count of line feeds before it, plus 1.
    std::string text;
    std::vector<std::uint64_t> lines;
    std::uint64_t line = 1;
    for (std::size_t i = 0; text.size() < 8 * sizeof(input::block); ++i) {
        const std::size_t blanks = 1 + (i % 4 == 0 ? (i * 37) % (3 * sizeof(input::block)) : i % 7);
        text.append(blanks, ' ');
        text += std::to_string(i % 10);
        lines.push_back(line);
        const std::size_t feeds = i % 3;
        text.append(feeds, '\n');
        line += feeds;
    }
    std::stringbuf buf(text);
    input in;
    open_input(in, buf, nullptr);
    for (const std::uint64_t expected : lines) {
        double v = 0;
        char seen[seen_max];
        std::size_t seen_len = 0;
        skip_space(in);
        ASSERT_EQ(line_number(in), expected);
        ASSERT_EQ(scan_double(in, v, seen, seen_len), scan_status::number);
    }
}

TEST(Input, LineNumbersAfterLongRunsOfLineFeeds) {
    // Runs of line feeds longer than the pieces in which they are counted, all in one block.
    for (const std::size_t feeds : {239, 240, 255, 256, 299, 1000}) {
        std::stringbuf buf(std::string(feeds, '\n') + "x");
        input in;
        open_input(in, buf, nullptr);
        ASSERT_EQ(skip_space(in), 'x');
        EXPECT_EQ(line_number(in), feeds + 1) << feeds << " line feeds";
    }
}

TEST(ScanDouble, SignsOfZero) {
    for (const char* text : {"-0", "-0.0e5", "-1e-400"}) {
        const scanned r = scan_text(text, 1);
        ASSERT_EQ(r.status, scan_status::number);
        EXPECT_EQ(r.value, 0.0) << text;
        EXPECT_TRUE(std::signbit(r.value)) << text;
    }
}

TEST(ScanDouble, LongNumbersRoundCorrectlyInBoundedMemory) {
    auto scan = [](const std::string& text, double& v) {
        const scanned r = scan_text(text, v);
        v = r.value;
        if (r.status != scan_status::number) {
            // What the message about it shows.
            EXPECT_EQ(r.seen_len, text.size());
            EXPECT_EQ(r.seen, text.substr(0, seen_max));
        }
        return r.status;
    };
    // Exactly halfway between 1 and the next double: rounds to even, down to 1. A non-zero digit
    // far beyond the digits kept moves it above the midpoint, up to the next double.
    const std::string half = "1.00000000000000011102230246251565404236316680908203125";
    const std::string zeros(2000, '0');
    double v = 0;
    ASSERT_EQ(scan(half, v), scan_status::number);
    EXPECT_EQ(v, 1.0);
    ASSERT_EQ(scan(half + zeros, v), scan_status::number);
    EXPECT_EQ(v, 1.0);
    ASSERT_EQ(scan(half + zeros + "1", v), scan_status::number);
    EXPECT_EQ(v, std::nextafter(1.0, 2.0));
    // A million digits, leading zeros and an exponent that brings them back.
    const std::string million(1000000, '0');
    ASSERT_EQ(scan("0." + million + "25e1000000", v), scan_status::number);
    EXPECT_EQ(v, 0.25);
    ASSERT_EQ(scan("25" + million + "e-1000001", v), scan_status::number);
    EXPECT_EQ(v, 2.5);
    ASSERT_EQ(scan("1" + million, v), scan_status::out_of_range);
    ASSERT_EQ(scan("0." + million + "1", v), scan_status::number);
    EXPECT_EQ(v, 0.0);
}

// The dialogue's reading of an increment's three numbers after a number: scan_fast_line (or
// scan_fast_line_after_cr) where it takes the line, otherwise three separators and numbers
// through the general path.
struct line_read {
    bool fast = false; // scan_fast_line took the line
    // the general path's statuses (number for the fast path)
    scan_status status[3] = {scan_status::number, scan_status::number, scan_status::number};
    double value[3] = {99, 99, 99}; // the values read; 99 where none was
    std::ptrdiff_t consumed = 0;    // characters consumed of the block
    int next = 0;                   // the character left in the input
};

// Up to three numbers read by the general path into r (after a number, so a comma may come
// first), stopping at the first that is not one.
void read_three_generally(input& in, line_read& r) {
    bool after_number = true;
    for (int k = 0; k < 3 && after_number; ++k) {
        skip_separator(in, after_number);
        char seen[seen_max];
        std::size_t seen_len = 0;
        r.status[k] = scan_double(in, r.value[k], seen, seen_len);
        after_number = r.status[k] == scan_status::number;
    }
}

line_read read_line(input& in) {
    line_read r;
    const char* const start = in.next;
    r.fast = scan_fast_line(in, r.value[0], r.value[1], r.value[2]) ||
             scan_fast_line_after_cr(in, r.value[0], r.value[1], r.value[2]);
    if (!r.fast) {
        EXPECT_EQ(in.next, start);
        EXPECT_EQ(r.value[0], 99);
        read_three_generally(in, r);
    }
    r.consumed = in.next - start;
    r.next = peek(in);
    return r;
}

// The same text read by the general path alone.
line_read read_line_generally(const std::string& text) {
    std::stringbuf buf(text);
    input in;
    open_input(in, buf, nullptr);
    line_read r;
    peek(in);
    const char* const start = in.next;
    read_three_generally(in, r);
    r.consumed = in.next - start;
    r.next = peek(in);
    return r;
}

// Reads `text` both ways: the same statuses, values (sign of zero included), characters consumed
// and character left. Returns whether the fast path took it.
bool fast_line_agrees(const std::string& text) {
    std::stringbuf buf(text);
    input in;
    open_input(in, buf, nullptr);
    peek(in);
    const line_read got = read_line(in);
    const line_read want = read_line_generally(text);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(got.status[k], want.status[k]) << text;
        EXPECT_EQ(got.value[k], want.value[k]) << text;
        EXPECT_EQ(std::signbit(got.value[k]), std::signbit(want.value[k])) << text;
    }
    EXPECT_EQ(got.consumed, want.consumed) << text;
    EXPECT_EQ(got.next, want.next) << text;
    return got.fast;
}

TEST(ScanFastLine, TakesTheCommonLineAndLeavesTheRest) {
    // Each line after the line feed that ends the last number read, padded so that the fast
    // path's reach lies in the block (the 64-byte build's too); whether the fast path takes it,
    // and in every case the same reading as the general path's.
    struct line_case {
        const char* line;
        bool fast;
    };
    const line_case cases[] = {
        {"-12.345678 3.5 -0.000001\n", true},
        {"1.5 2.5 3.5\r\n", true},
        {"1.5\r2.5\t3.5\v", true},
        {".5 5. -.5 ", true},
        {"-0.0 0.0 -0.000000\n", true},
        {"1234567.8 -.12345678 1234.5678\n", true},
        {"1234567.89 1.5 2.5\n", false},
        {"1.5 -1.12345678 2.5\n", false},
        {"12345678.1 1.5 2.5\n", false},
        {"1.5 2.5 3.12345678901234567890123456789\n", false},
        {"1.5, 2.5 3.5\n", false},
        {"1.5 2.5 3.5,\n", false},
        {"1.5  2.5 3.5\n", false},
        {"+1.5 2.5 3.5\n", false},
        {"15 2.5 3.5\n", false},
        {"1.5 2.5 35\n", false},
        {"1.5e3 2.5 3.5\n", false},
        {"1.5 2.5 3.5E1\n", false},
        {"1.5.3 2.5 3.5\n", false},
        {"-. 2.5 3.5\n", false},
        {". 2.5 3.5\n", false},
        {"--1.5 2.5 3.5\n", false},
        {"1.5 2.5 3.5x\n", false},
        {"1.5 2.5 3.5-\n", false},
        {"1.5 2:5 3.5\n", false},
        {"1.5 2/5 3.5\n", false},
        {"1.5 2.5 3.:\n", false},
        {"1.5 2\xba.5 3.5\n", false},
        {"1.5 2.5\xa0 3.5\n", false},
        {"1.5 x 3.5\n", false},
    };
    const std::string padding(40, ' ');
    for (const auto& c : cases) {
        EXPECT_EQ(fast_line_agrees("\n" + std::string(c.line) + padding), c.fast) << c.line;
        // After a CR LF line end, or a lone carriage return, the same; after a line feed and a
        // carriage return, two CR LF or a comma, the general path's.
        for (const char* end : {"\r\n", "\r"}) {
            EXPECT_EQ(fast_line_agrees(end + std::string(c.line) + padding), c.fast) << c.line;
        }
        for (const char* end : {"\n\r", "\r\r\n", "\r\n\r\n", "\r\n,"}) {
            EXPECT_FALSE(fast_line_agrees(end + std::string(c.line) + padding)) << c.line;
        }
    }
    // Every length of each part, up to the first that the fast path leaves, in each place of
    // the line, with and without a sign.
    for (int k1 = 0; k1 <= 8; ++k1) {
        for (int k2 = 0; k2 <= 8; ++k2) {
            for (const char* sign : {"", "-"}) {
                std::string number = sign;
                for (int k = 0; k < k1; ++k) {
                    number += static_cast<char>('1' + k);
                }
                number += '.';
                for (int k = 0; k < k2; ++k) {
                    number += static_cast<char>('9' - k);
                }
                const bool fast = k1 <= 7 && k1 + k2 >= 1 && k1 + k2 <= 8;
                for (int at = 0; at < 3; ++at) {
                    std::string line[3] = {"0.5", "-2.25", "7.0"};
                    line[at] = number;
                    const std::string text =
                        "\n" + line[0] + " " + line[1] + " " + line[2] + "\n" + padding;
                    EXPECT_EQ(fast_line_agrees(text), fast) << text;
                }
            }
        }
    }
}

// A first number of `first` characters (the general path's, 0.00...01), then `line`, whose
// three numbers are -1234.5678 -1234567.8 -.12345678 and then a line feed: read as written, the
// line feed left in the input, and by the fast path exactly where the `reach` characters from
// the line's start lie in the block. Counts the fast and the general reads.
void read_across_block_end(const std::string& line, std::size_t first, std::size_t reach, int& fast,
                           int& general) {
    const std::size_t block = sizeof(input::block);
    const std::string text = "0." + std::string(first - 3, '0') + "1" + line;
    std::stringbuf buf(text);
    input in;
    open_input(in, buf, nullptr);
    double v = 0;
    char seen[seen_max];
    std::size_t seen_len = 0;
    ASSERT_EQ(scan_double(in, v, seen, seen_len), scan_status::number);
    const line_read r = read_line(in);
    EXPECT_EQ(r.value[0], -1234.5678) << first;
    EXPECT_EQ(r.value[1], -1234567.8) << first;
    EXPECT_EQ(r.value[2], -.12345678) << first;
    EXPECT_EQ(r.next, '\n') << first;
    // The line starts at `first` in its block, or at first - block once the first number has
    // filled the first block.
    const std::size_t at = first < block ? first : first - block;
    EXPECT_EQ(r.fast, at + reach <= block) << first;
    (r.fast ? fast : general) += 1;
}

TEST(ScanFastLine, LinesAcrossTheBlockEnd) {
    // A long first number, then the common line, placed so that it lies whole in the first
    // block, reaches past its end by a character or more, or starts after it. Three of the
    // longest numbers that the fast path takes, so that it looks at 34 characters from the
    // first separator: three of a separator, a sign, 8 digits and the point, then the line feed.
    const std::string line = " -1234.5678 -1234567.8 -.12345678\n7.5" + std::string(40, ' ');
    const std::size_t block = sizeof(input::block);
    int fast = 0;
    int general = 0;
    for (std::size_t first = 3; first <= block + 2; ++first) {
        if (first == 40 && block > 100) {
            first = block - 50;
        }
        read_across_block_end(line, first, 34, fast, general);
    }
    EXPECT_GT(fast, 0);
    EXPECT_GT(general, 0);
}

TEST(ScanFastLine, CrLfLinesAcrossTheBlockEnd) {
    // The common line after a CR LF line end, its carriage return in each place near the
    // block's end: taken where the line's 34 characters from the line feed lie in the block,
    // left whole to the general path, the carriage return not consumed, where they do not or
    // where the line feed is in the next block.
    const std::string line = "\r\n-1234.5678 -1234567.8 -.12345678\n7.5" + std::string(40, ' ');
    const std::size_t block = sizeof(input::block);
    int fast = 0;
    int general = 0;
    for (std::size_t first = block - 40; first <= block + 2; ++first) {
        read_across_block_end(line, first, 35, fast, general);
    }
    EXPECT_GT(fast, 0);
    EXPECT_GT(general, 0);
}

TEST(ScanFastLine, LeavesALineThatEndsWithItsBlock) {
    // A block that holds the longest line the fast path takes but not the character after it,
    // where the block's memory still holds a blank of the block before: the last number goes
    // on in the next block, and the fast path, whose reach stops at the block's end, must not
    // take the line for one that ends at that blank.
    const std::string line = " -1234.5678 -1234567.8 -.12345678";
    screen_output screen;
    typed_input typed({std::string(60, ' ') + "0.5", line, "9\n7.5" + std::string(40, ' ')},
                      screen);
    input in;
    open_input(in, typed, nullptr);
    double v = 0;
    char seen[seen_max];
    std::size_t seen_len = 0;
    ASSERT_EQ(scan_double(in, v, seen, seen_len), scan_status::number);
    ASSERT_EQ(peek(in), ' ');
    ASSERT_EQ(in.end - in.next, static_cast<std::ptrdiff_t>(line.size()));
    const line_read r = read_line(in);
    EXPECT_FALSE(r.fast);
    EXPECT_EQ(r.value[0], -1234.5678);
    EXPECT_EQ(r.value[1], -1234567.8);
    EXPECT_EQ(r.value[2], -.123456789);
    EXPECT_EQ(r.next, '\n');
}

} // namespace
