/*
 * Checks the line test, the number scanner, the two text formatters and the whole dialogue by
 * comparing exact results and exact text. Most dialogue tests go through one helper, which feeds a
 * string as input, supplies two chosen clock readings and returns the status, both outputs and the
 * number of clock reads. Another helper builds the expected output around a verdict and a rate, so
 * a change of wording is made there once. No real time is measured: the rates follow from the
 * chosen readings alone, and each run starts with its own clock state.
 */
#include "crossbench.h"
#include "support/typed_input.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

namespace {

// Clock readings in nanoseconds.
struct readings {
    std::int64_t first;
    std::int64_t second;
    // Counts the calls of the clock. It must start at 0, or the first reading is never given out.
    int taken;
};

// The first call returns the first reading and later calls return the second, so an extra read
// does not fail here; it shows up in the count.
std::int64_t chosen_clock(void* state) {
    auto* r = static_cast<readings*>(state);
    return r->taken++ == 0 ? r->first : r->second;
}

// The 64-bit type matters: a 32-bit millisecond count times this constant is then computed in 64
// bits. In 32 bits even 2148 ms would overflow.
constexpr std::int64_t ns_per_ms = 1000000;

struct transcript {
    int status;
    std::string out;
    std::string err;
    int clock_reads;
};

// The default readings are 1000 ms apart, so 500000 tests give a rate of 500000.000000. Tests that
// are not about timing rely on this.
transcript run(const std::string& input, std::int64_t first = 0,
               std::int64_t second = 1000 * ns_per_ms) {
    std::stringbuf in(input);
    std::stringbuf out;
    std::stringbuf err;
    readings clock{first, second, 0};
    const int status = run_dialogue(in, out, err, chosen_clock, &clock);
    // The count is read after the dialogue has returned, so it covers the whole run.
    return {status, out.str(), err.str(), clock.taken};
}

// The prompts stand on one line because the line ends typed by the user belong to the input and
// are not echoed to the output.
const std::string prompts = "X1, Y1: X2, Y2: X3, Y3: X4, Y4: ";

// The verdict must bring its own line end, while the rate must not. A test in which a point is
// asked for again passes its own prompt sequence.
std::string full_run(const char* verdict, const char* rate,
                     const std::string& prompts_shown = prompts) {
    return prompts_shown + verdict + "Testing 500000 Times!\nTotal Test Per Second:" + rate + "\n";
}

struct intersect_case {
    const char* what;
    std::int32_t x1, y1, x2, y2, x3, y3, x4, y4;
    int expected;
};

// With direction differences (1,1) and (1,1) the determinant is 1*1 - 1*1 = 0, hence the verdict
// for parallels. In the row of INT32_MAX and INT32_MIN the difference is 2^32 - 1, which wraps to
// -1 and still counts as nonzero.
TEST(LinesIntersect, DeterminantTestModulo2To32) {
    const intersect_case cases[] = {
        {"crossing axes", 0, 0, 1, 0, 0, 0, 0, 1, 1},
        {"meeting outside both segments", 0, 0, 1, 0, 5, 5, 5, 6, 1},
        {"distinct parallel lines", 0, 0, 1, 1, 0, 1, 1, 2, 0},
        {"one line given twice", 0, 0, 1, 1, 2, 2, 3, 3, 0},
        {"first line's points coincide", 5, 5, 5, 5, 0, 0, 1, 7, 0},
        {"second line's points coincide", 0, 0, 1, 7, 5, 5, 5, 5, 0},
        {"products wrap: D = 2^32", 65536, 0, 0, 0, 0, 65536, 0, 0, 0},
        {"differences wrap: a = -1", INT32_MAX, 0, INT32_MIN, 0, 0, 1, 0, 0, 1},
        {"only the sign of D differs", 0, 0, 0, 1, 0, 0, 1, 0, 1},
        {"D = -2^32 reads as zero", 0, 0, 65536, 0, 0, 0, 0, 65536, 0},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(lines_intersect(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, t.x4, t.y4), t.expected)
            << t.what;
    }
}

struct scan_case {
    const char* input;
    scan_status status;
    // Stays at -5 in the rows where no number is read, which shows that a failed scan leaves the
    // caller's variable alone.
    std::int32_t value;
    int next; // the character left in the input, or -1 at its end
};

// White space before the number is skipped, and the character that ends it stays in the input. A
// sign must be followed directly by a digit: "- 3" uses up the sign and fails at the space,
// whereas a sign at the end of the input is cut short.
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
        std::stringbuf in(t.input);
        // No row expects -5 as a number read, so a store made by mistake would be noticed.
        std::int32_t value = -5;
        char sign = 0;
        EXPECT_EQ(scan_long32(in, nullptr, value, sign), t.status) << t.input;
        EXPECT_EQ(value, t.value) << t.input;
        // sgetc looks at the next character without taking it, so this checks how far the scan
        // went.
        EXPECT_EQ(in.sgetc(), t.next) << t.input;
    }
}

TEST(ScanLong32, NumberOfManyDigitsIsTakenModulo2To32) {
    // 2^32 * 10^200000 is a multiple of 2^32; 2^32 * 10^200000 + 7 reads as 7.
    const std::string zeros(200000, '0');
    std::stringbuf multiple("4294967296" + zeros);
    // One zero is dropped to make room for the 7, so both inputs have the same number of digits
    // and differ in the last one.
    std::stringbuf plus_seven("4294967296" + zeros.substr(1) + "7");
    // Starts nonzero so that the 0 expected below must have been stored by the scan.
    std::int32_t value = -1;
    char sign = 0;
    ASSERT_EQ(scan_long32(multiple, nullptr, value, sign), scan_status::number);
    EXPECT_EQ(value, 0);
    ASSERT_EQ(scan_long32(plus_seven, nullptr, value, sign), scan_status::number);
    EXPECT_EQ(value, 7);
}

TEST(Dialogue, BothVerdicts) {
    const auto yes = run("0 0\n1 0\n0 0\n0 1\n");
    EXPECT_EQ(yes.status, 0);
    EXPECT_EQ(yes.out, full_run("Lines intersect\n", "500000.000000"));
    EXPECT_EQ(yes.err, "");
    // One reading on each side of the timed loop; a third would mean that the clock was consulted
    // for something else.
    EXPECT_EQ(yes.clock_reads, 2);

    const auto no = run("0 0\n1 1\n0 1\n1 2\n");
    EXPECT_EQ(no.status, 0);
    EXPECT_EQ(no.out, full_run("Lines don't intersect\n", "500000.000000"));
    EXPECT_EQ(no.err, "");
}

// Line ends do not matter to good input: a point may be split over lines, and several points may
// share one. One comma may follow a number, with or without white space around it.
TEST(Dialogue, InputLayoutsGiveTheSameRun) {
    // All four prompts are expected even when a single line supplies all eight numbers.
    const std::string expected = full_run("Lines intersect\n", "500000.000000");
    const char* layouts[] = {
        "0 0 1 0 0 0 0 1\n",               // all eight on one line
        "0\n0\n\n1\t0\r\n0 0\r\n0 1",      // one number a line, CR LF, no final line end
        "0, 0\n1 ,0\n0,0\n0 , 1\n",        // commas inside a point
        "0, 0, 1, 0, 0, 0, 0, 1\n",        // commas between points too
        "+0 +0 +1 +0 -0 -0 -0 +1\n",       // signs
        "0 0 4294967297 0 0 0 0 1\n",      // 2^32 + 1 reads as 1
        "0,\n0,\n1,\n0,\n0,\n0,\n0,\n1\n", // a comma at the end of each line
    };
    for (const char* input : layouts) {
        const auto t = run(input);
        EXPECT_EQ(t.status, 0) << input;
        EXPECT_EQ(t.out, expected) << input;
        EXPECT_EQ(t.err, "") << input;
    }
}

TEST(Dialogue, NumbersWrapInsteadOfSaturating) {
    // Each input gives a zero determinant only when its long number wraps modulo 2^32; a reader
    // that saturated at the largest long would report crossing lines.
    const std::string many_digits = "4294967296" + std::string(100000, '0');
    const std::string inputs[] = {
        "0 0 4294967296 0 0 0 0 1\n",           // x2 = 2^32 reads as 0: a line of one point
        "2147483648 0 -2147483648 0 0 0 0 1\n", // x1 = 2^31 reads as -2^31 = x2
        "0 0 " + many_digits + " 0 0 0 0 1\n",  // 2^32 * 10^100000 reads as 0
        "99999999999999999999 0 1661992959 0 0 0 0 1\n", // 10^20 - 1 reads as 1661992959
    };
    for (const auto& input : inputs) {
        const auto t = run(input);
        EXPECT_EQ(t.status, 0);
        // The label is cut to 40 characters because one input has more than 100000 digits.
        EXPECT_EQ(t.out, full_run("Lines don't intersect\n", "500000.000000"))
            << input.substr(0, 40);
    }
}

// The message quotes from the first character that does not fit up to the line end, without the CR
// or LF. In "1 ,, 0" the first comma is accepted as the separator, so the quote is ", 0". The rest
// of the line is then dropped, and so is a first number already read from it.
TEST(Dialogue, BadPointIsReportedAndAskedForAgain) {
    struct bad_case {
        // A std::string with an explicit length is needed for the row holding a zero byte, where a
        // plain C string would end early. Its 22 characters are 4 for the first line, 6 for the
        // bad one and 12 for the last.
        std::string input;
        // Quotes, backslashes and bytes that are not printable appear escaped. Text that is too
        // long is cut: the 25 characters of the fox line are shown as the first 16 and "...".
        std::string err;
    };
    // The first point is good each time; the second is bad, then given again on the next line.
    const bad_case cases[] = {
        {"0 0\nabc 1\n1 0 0 0 0 1\n", "crossbench: X2, Y2: expected a number, found \"abc 1\"\n"},
        {"0 0\n1 y\n1 0 0 0 0 1\n", "crossbench: X2, Y2: expected a number, found \"y\"\n"},
        {"0 0\n- 1\n1 0 0 0 0 1\n", "crossbench: X2, Y2: expected a number, found \"- 1\"\n"},
        {"0 0\n+\n1 0 0 0 0 1\n", "crossbench: X2, Y2: expected a number, found \"+\"\n"},
        {"0 0\n1 ,, 0\n1 0 0 0 0 1\n", "crossbench: X2, Y2: expected a number, found \", 0\"\n"},
        {"0 0\n1,,0\n1 0 0 0 0 1\n", "crossbench: X2, Y2: expected a number, found \",0\"\n"},
        {"0 0\n1.5 0\r\n1 0 0 0 0 1\n", "crossbench: X2, Y2: expected a number, found \".5 0\"\n"},
        {std::string("0 0\n\x01\x00\"\\\xff\n1 0 0 0 0 1\n", 22),
         "crossbench: X2, Y2: expected a number, found \"\\x01\\x00\\\"\\\\\\xff\"\n"},
        {"0 0\nthe quick brown fox jumps\n1 0 0 0 0 1\n",
         "crossbench: X2, Y2: expected a number, found \"the quick brown ...\"\n"},
    };
    // X2, Y2 appears twice, once for the bad line and once for the retry. The later points are
    // asked for once each.
    const std::string expected =
        full_run("Lines intersect\n", "500000.000000", "X1, Y1: X2, Y2: X2, Y2: X3, Y3: X4, Y4: ");
    for (const auto& c : cases) {
        const auto t = run(c.input);
        EXPECT_EQ(t.status, 0) << c.err;
        EXPECT_EQ(t.out, expected) << c.err;
        EXPECT_EQ(t.err, c.err);
    }
}

// A comma is accepted after a number, and here there is none before it. The whole first line is
// dropped, its two good zeros included, and the point is read from the second line.
TEST(Dialogue, CommaBeforeTheFirstNumberIsStray) {
    const auto t = run(", 0 0\n0 0 1 0 0 0 0 1\n");
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.out, full_run("Lines intersect\n", "500000.000000", "X1, Y1: " + prompts));
    EXPECT_EQ(t.err, "crossbench: X1, Y1: expected a number, found \", 0 0\"\n");
}

// The 1 before the x is dropped with its line. Were it kept as x4, the next 1 would become y4, and
// the lines would intersect instead of being parallel.
TEST(Dialogue, PointsAlreadyReadAreKeptAfterABadPoint) {
    // The bad fourth point asks for the fourth point only; the first three stay as typed.
    const auto t = run("0 0 1 1 0 1\n1 x\n1 2\n");
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.out, full_run("Lines don't intersect\n", "500000.000000", prompts + "X4, Y4: "));
    EXPECT_EQ(t.err, "crossbench: X4, Y4: expected a number, found \"x\"\n");
}

// A lone sign at the end counts as the end of input, not as a bad number. A bad point on an
// unfinished last line gives both messages, with a second prompt between them.
TEST(Dialogue, EndOfInputBeforeTheEighthNumber) {
    struct eof_case {
        const char* input;
        const char* out;
        const char* err;
    };
    const eof_case cases[] = {
        {"", "X1, Y1: ", "crossbench: end of input before X1, Y1\n"},
        {"0 0\n1", "X1, Y1: X2, Y2: ", "crossbench: end of input before X2, Y2\n"},
        {"0 0 1 0 0 0 0 -", prompts.c_str(), "crossbench: end of input before X4, Y4\n"},
        {"0 0 1 0 0 0 0\n", prompts.c_str(), "crossbench: end of input before X4, Y4\n"},
        {"0 0 x", "X1, Y1: X2, Y2: X2, Y2: ",
         "crossbench: X2, Y2: expected a number, found \"x\"\n"
         "crossbench: end of input before X2, Y2\n"},
    };
    for (const auto& c : cases) {
        const auto t = run(c.input);
        EXPECT_EQ(t.status, 1) << c.input;
        EXPECT_EQ(t.out, c.out) << c.input;
        EXPECT_EQ(t.err, c.err) << c.input;
        // Without all eight numbers the timed loop is not reached, so the clock stays unread.
        EXPECT_EQ(t.clock_reads, 0) << c.input;
    }
}

// The rate is 500000 * 1000 divided by the milliseconds passed: 550 ms give 909090.909091. The
// difference is taken modulo 2^32, so from INT32_MAX - 499 to INT32_MIN + 500 is 1000 ms. A clock
// running backwards gives a negative rate.
TEST(Dialogue, RateLineForChosenClockReadings) {
    struct rate_case {
        std::int32_t first;
        std::int32_t second;
        const char* rate;
    };
    const rate_case cases[] = {
        {0, 1000, "500000.000000"},
        {0, 550, "909090.909091"},
        {0, 55, "9090909.090909"},
        {0, 7, "71428571.428571"},
        {0, 3, "166666666.666667"},
        {0, 1, "500000000.000000"},
        {0, 32768, "15258.789063"}, // 15258.7890625 lies exactly halfway: away from zero
        {12345, 13345, "500000.000000"},
        {INT32_MAX - 499, INT32_MIN + 500, "500000.000000"}, // the clock wraps in the loop
        {1000, 0, "-500000.000000"},
    };
    for (const auto& c : cases) {
        const auto t = run("0 0 1 0 0 0 0 1\n", c.first * ns_per_ms, c.second * ns_per_ms);
        EXPECT_EQ(t.status, 0);
        EXPECT_EQ(t.out, full_run("Lines intersect\n", c.rate)) << c.second - c.first;
    }
}

// Rounding down differs from C++ division below zero: -300000 ns is millisecond -1 and 100000 ns
// is millisecond 0, one step apart, while truncation would make both 0. Likewise 0.9 ms and 7.2 ms
// read as 0 and 7, although only 6.3 ms passed.
TEST(Dialogue, MillisecondReadingsAreWholeMillisecondsOfTheFinerClock) {
    // Each millisecond reading is the nanosecond reading divided by 10^6 and rounded down, so a
    // step crossed in a moment counts as one whole millisecond.
    struct step_case {
        const char* what;
        std::int64_t first;
        std::int64_t second;
        const char* rate;
    };
    // The shifted 1 is 64 bits wide because 2^31 does not fit a 32-bit int.
    constexpr std::int64_t ms_2to31 = std::int64_t{1} << 31;
    constexpr std::int64_t ms_2to32 = std::int64_t{1} << 32;
    const step_case cases[] = {
        {"a step crossed in 300 us", 999800000, 1000100000, "500000000.000000"},
        {"a step crossed in 1 ns", 1999999, 2000000, "500000000.000000"},
        {"0.9 ms to 7.2 ms are 7 steps, not 6", 900000, 7200000, "71428571.428571"},
        {"the reading passes 2^31 - 1 ms and wraps to -2^31", ms_2to31 * ns_per_ms - 100000,
         ms_2to31 * ns_per_ms + 200000, "500000000.000000"},
        {"the reading passes 2^32 - 1 ms and wraps to 0", ms_2to32 * ns_per_ms - 100000,
         ms_2to32 * ns_per_ms + 100000, "500000000.000000"},
        {"before the origin: -300 us is in the millisecond -1", -300000, 100000,
         "500000000.000000"},
    };
    for (const auto& c : cases) {
        const auto t = run("0 0 1 0 0 0 0 1\n", c.first, c.second);
        EXPECT_EQ(t.status, 0) << c.what;
        EXPECT_EQ(t.out, full_run("Lines intersect\n", c.rate)) << c.what;
    }
}

// When both millisecond readings are equal there is nothing to divide by, so the line says "over"
// the rate for one millisecond and adds the finer duration. The rate uses all the nanoseconds,
// though the duration is cut to three decimals: 412345 ns shows as 0.412 ms but gives 5 * 10^14 /
// 412345 = 1212576847. Below 1000 ns six decimals are shown, since three would read as zero.
TEST(Dialogue, RunUnderOneMillisecondIsTimedByTheFinerClock) {
    struct fine_case {
        std::int64_t first;
        std::int64_t second;
        const char* said; // what follows "over 500000000"
    };
    constexpr std::int64_t late = (std::int64_t{1} << 31) * ns_per_ms; // readings of -2^31 ms
    const fine_case cases[] = {
        {0, 412000, " (the test took 0.412 ms: about 1213592233 per second)"},
        {0, 412345, " (the test took 0.412 ms: about 1212576847 per second)"},
        {7300000, 7700000, " (the test took 0.400 ms: about 1250000000 per second)"},
        {0, 999999, " (the test took 0.999 ms: about 500000500 per second)"},
        {0, 819200, " (the test took 0.819 ms: about 610351563 per second)"}, // 610351562.5
        {0, 1999, " (the test took 0.001 ms: about 250125062531 per second)"},
        {0, 1000, " (the test took 0.001 ms: about 500000000000 per second)"},
        {0, 999, " (the test took 0.000999 ms: about 500500500501 per second)"},
        {5, 6, " (the test took 0.000001 ms: about 500000000000000 per second)"},
        {77 * ns_per_ms + 123, 77 * ns_per_ms + 123,
         " (the test took under 1 ms; the finer clock saw no time pass)"},
        {0, 0, " (the test took under 1 ms; the finer clock saw no time pass)"},
        {late + 100000, late + 500000, " (the test took 0.400 ms: about 1250000000 per second)"},
        {-900000, -100000, " (the test took 0.800 ms: about 625000000 per second)"},
        // Only a clock that runs backwards, or readings 2^32 ms apart, give these.
        {500000, 100000, " (the test took -0.400 ms: about -1250000000 per second)"},
        {0, (std::int64_t{1} << 32) * ns_per_ms,
         " (the test took 4294967296.000 ms: about 0 per second)"},
    };
    for (const auto& c : cases) {
        // These readings are already nanoseconds and are passed without scaling.
        const auto t = run("0 0 1 0 0 0 0 1\n", c.first, c.second);
        EXPECT_EQ(t.status, 0);
        // The joined string is a temporary that lives to the end of the full expression, long
        // enough for full_run to copy its text.
        EXPECT_EQ(t.out,
                  full_run("Lines intersect\n", (std::string("over 500000000") + c.said).c_str()))
            << c.first << " to " << c.second;
        EXPECT_EQ(t.err, "");
        EXPECT_EQ(t.clock_reads, 2);
    }
}

// Input that arrives line by line shows what was on the screen at each wait. A prompt held back in
// a buffer would leave the user facing a blank line, yet the final output would look the same.
TEST(Dialogue, EachPromptIsShownBeforeTheProgramWaits) {
    screen_output out;
    typed_input in({"0 0\n", "1 0\n", "0 0\n", "0 1\n"}, out);
    std::stringbuf err;
    readings clock{0, 1000 * ns_per_ms, 0};
    ASSERT_EQ(run_dialogue(in, out, err, chosen_clock, &clock), 0);
    const std::vector<std::string> expected = {
        "X1, Y1: ", "X1, Y1: X2, Y2: ", "X1, Y1: X2, Y2: X3, Y3: ", prompts};
    // Comparing the whole list also fails if the program waits once more after the eighth number.
    EXPECT_EQ(in.shown_at_wait, expected);
    EXPECT_EQ(out.shown, full_run("Lines intersect\n", "500000.000000"));
}

// The extremes check the sign handling: the magnitude of INT64_MIN does not fit an int64_t, yet
// its duration must print with a minus. A rate that rounds to zero carries no minus. Rate ties go
// away from zero: 5 * 10^14 / 32768 = 15258789062.5 prints as 15258789063.
TEST(FormatFineTime, DurationAndRateForEveryNanosecondCount) {
    struct fine_case {
        std::int64_t ns;
        const char* text;
    };
    const fine_case cases[] = {
        {1, " (the test took 0.000001 ms: about 500000000000000 per second)"},
        {3, " (the test took 0.000003 ms: about 166666666666667 per second)"},
        {32768, " (the test took 0.032 ms: about 15258789063 per second)"}, // ...062.5
        {1000000, " (the test took 1.000 ms: about 500000000 per second)"},
        {-1, " (the test took -0.000001 ms: about -500000000000000 per second)"},
        {-999, " (the test took -0.000999 ms: about -500500500501 per second)"},
        {INT64_MAX, " (the test took 9223372036854.775 ms: about 0 per second)"},
        {INT64_MIN, " (the test took -9223372036854.775 ms: about 0 per second)"},
    };
    for (const auto& c : cases) {
        char buf[fine_time_text_max];
        const std::size_t n = format_fine_time(c.ns, buf);
        // The text is taken by its returned length, so the test does not depend on a terminating
        // zero.
        EXPECT_EQ(std::string(buf, n), c.text);
    }
}

// A tie needs a value that a double holds exactly: 0.0078125 is 2^-7, or 7812.5 millionths, and
// becomes 0.007813. Negative zero keeps its sign. The row for 1e20 has a whole part above 2^64, so
// it cannot pass through a 64-bit integer.
TEST(FormatRate, SixDecimalsWithTiesAwayFromZero) {
    struct format_case {
        double v;
        const char* text;
    };
    const format_case cases[] = {
        {15258.7890625, "15258.789063"}, // ties: round half even would give ...062
        {0.0078125, "0.007813"},
        {-0.0078125, "-0.007813"},
        {0.5390625, "0.539063"},
        {35184372088832.0078125, "35184372088832.007813"}, // 2^45 + 2^-7 is a tie too
        {0.0000005, "0.000000"}, // below the tie: 5e-7 is not exactly representable
        {0.0000015, "0.000002"},
        {1.0 / 3.0, "0.333333"},
        {2.0 / 3.0, "0.666667"},
        {71428571.428571428, "71428571.428571"},
        {0.0, "0.000000"},
        {-0.0, "-0.000000"},
        {1e20, "100000000000000000000.000000"},
    };
    for (const auto& c : cases) {
        char buf[rate_text_max];
        const std::size_t n = format_rate(c.v, buf);
        EXPECT_EQ(std::string(buf, n), c.text);
    }
}

} // namespace
