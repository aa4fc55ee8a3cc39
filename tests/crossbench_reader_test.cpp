// crossbench's reader: the number form, numbers across block ends, lines, and the end of input
// seen once.
#include "crossbench.h"
#include "support/crossbench_dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using crossbench::scan_status;
using crossbench_test::scripted;
using crossbench_test::scripted_read;

constexpr std::size_t block = sizeof(crossbench::input::block);

struct scan_case {
    const char* input;
    scan_status status;
    std::int32_t value;
    int next; // the character left in the input, or -1 at its end
};

TEST(ScanLong32, NumberFormAndWrapAround) {
    const scan_case cases[] = {
        {"42", scan_status::number, 42, -1},
        {"+42", scan_status::number, 42, -1},
        {"-42 ", scan_status::number, -42, ' '},
        {" \t\n\v\f\r7x", scan_status::number, 7, 'x'},
        {"4294967297", scan_status::number, 1, -1},
        {"2147483648", scan_status::number, INT32_MIN, -1},
        {"-2147483648", scan_status::number, INT32_MIN, -1},
        {"2147483647", scan_status::number, INT32_MAX, -1},
        {"-4294967295", scan_status::number, 1, -1},
        {"99999999999999999999", scan_status::number, 1661992959, -1},
        {"0012,", scan_status::number, 12, ','},
        {"1.5", scan_status::number, 1, '.'},
        {"x", scan_status::not_a_number, -5, 'x'},
        {",3", scan_status::not_a_number, -5, ','},
        {"- 3", scan_status::not_a_number, -5, ' '},
        {"++3", scan_status::not_a_number, -5, '+'},
        {"", scan_status::end_of_input, -5, -1},
        {" \n\t", scan_status::end_of_input, -5, -1},
        {"  -", scan_status::cut_short, -5, -1},
    };
    for (const auto& t : cases) {
        std::stringbuf from(t.input);
        crossbench::input in;
        crossbench::open_input(in, crossbench::read_streambuf, &from, nullptr);
        std::int32_t value = -5;
        char sign = 0;
        EXPECT_EQ(crossbench::scan_long32(in, value, sign), t.status) << t.input;
        EXPECT_EQ(value, t.value) << t.input;
        EXPECT_EQ(crossbench::peek(in), t.next) << t.input;
    }
}

TEST(ScanLong32, NumberOfManyDigitsIsTakenModulo2To32) {
    // 2^32 * 10^200000 is a multiple of 2^32; 2^32 * 10^200000 + 7 reads as 7.
    const std::string zeros(200000, '0');
    std::stringbuf multiple("4294967296" + zeros);
    std::stringbuf plus_seven("4294967296" + zeros.substr(1) + "7");
    std::int32_t value = -1;
    char sign = 0;
    crossbench::input in;
    crossbench::open_input(in, crossbench::read_streambuf, &multiple, nullptr);
    ASSERT_EQ(crossbench::scan_long32(in, value, sign), scan_status::number);
    EXPECT_EQ(value, 0);
    crossbench::open_input(in, crossbench::read_streambuf, &plus_seven, nullptr);
    ASSERT_EQ(crossbench::scan_long32(in, value, sign), scan_status::number);
    EXPECT_EQ(value, 7);
}

TEST(ScanLong32, NumbersEndingAtEveryPlaceAroundAFullBlockEnd) {
    // Each number stands after white space of three lines, at every place from where the block
    // ends just after it to where it begins the next block: the block ends after the number,
    // after its sign, after each digit in turn. A read past the block is caught by the
    // sanitizers; with a small block, long numbers span several blocks.
    struct shape {
        const char* text;
        std::int32_t value;
    };
    const shape shapes[] = {
        {"7", 7},
        {"+7", 7},
        {"-7", -7},
        {"4294967297", 1},
        {"-2147483648", INT32_MIN},
        {"+99999999999999999999", 1661992959},
    };
    for (const auto& s : shapes) {
        const std::size_t len = std::strlen(s.text);
        // The number stands at [start, start + len); the block ends at `block`.
        const std::size_t first = block >= len + 5 ? block - len - 2 : 3;
        for (std::size_t start = first; start <= block + 1; ++start) {
            const std::string padding = "\n\n\n" + std::string(start - 3, ' ');
            for (const char* after : {"x", ""}) {
                std::stringbuf from(padding + s.text + after);
                crossbench::input in;
                crossbench::open_input(in, crossbench::read_streambuf, &from, nullptr);
                std::int32_t value = -5;
                char sign = 0;
                EXPECT_EQ(crossbench::scan_long32(in, value, sign), scan_status::number)
                    << s.text << " at " << start;
                EXPECT_EQ(value, s.value) << s.text << " at " << start;
                EXPECT_EQ(crossbench::peek(in), *after == 0 ? -1 : 'x')
                    << s.text << " at " << start;
                EXPECT_EQ(in.line, 4u) << s.text << " at " << start;
            }
        }
    }
}

TEST(Input, EndOfInputAndReadErrorsAreSeenOnce) {
    for (const int error : {0, EIO}) {
        scripted source{{"1", "2 "}, error};
        crossbench::input in;
        crossbench::open_input(in, scripted_read, &source, nullptr);
        std::int32_t value = 0;
        char sign = 0;
        ASSERT_EQ(crossbench::scan_long32(in, value, sign), scan_status::number);
        EXPECT_EQ(value, 12);
        EXPECT_EQ(crossbench::scan_long32(in, value, sign), scan_status::end_of_input);
        EXPECT_EQ(crossbench::scan_long32(in, value, sign), scan_status::end_of_input);
        EXPECT_EQ(crossbench::peek(in), crossbench::end_of_input);
        EXPECT_TRUE(in.ended);
        EXPECT_EQ(in.error, error);
        EXPECT_EQ(source.reads_after_end, 0);
    }
}

} // namespace
