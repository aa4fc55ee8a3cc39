// crossbench's dialogue: the prompts, the verdict and the rate line, what it says about bad
// input, the end of input, read and write errors, and its settings.
#include "crossbench.h"
#include "support/crossbench_dialogue.h"
#include "support/typed_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using namespace crossbench_test;

constexpr std::size_t block = sizeof(crossbench::input::block);

TEST(Dialogue, BothVerdicts) {
    const auto yes = run("0 0\n1 0\n0 0\n0 1\n");
    EXPECT_EQ(yes.status, 0);
    EXPECT_EQ(yes.out, full_run("Lines intersect\n", "500000.000000"));
    EXPECT_EQ(yes.err, "");
    EXPECT_EQ(yes.clock_reads, 2);

    const auto no = run("0 0\n1 1\n0 1\n1 2\n");
    EXPECT_EQ(no.status, 0);
    EXPECT_EQ(no.out, full_run("Lines don't intersect\n", "500000.000000"));
    EXPECT_EQ(no.err, "");
}

TEST(Dialogue, InputLayoutsGiveTheSameRun) {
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
        EXPECT_EQ(t.out, full_run("Lines don't intersect\n", "500000.000000"))
            << input.substr(0, 40);
    }
}

TEST(Dialogue, BadPointIsReportedWithItsWordAndAskedForAgain) {
    struct bad_case {
        std::string input;
        std::string err;
    };
    // The first point is good each time; the second is bad, then given again on the next line.
    // The message shows the word where the number should stand, up to the next white space.
    const bad_case cases[] = {
        {"0 0\nabc 1\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \"abc\"\n"},
        {"0 0\n1 y\n1 0 0 0 0 1\n", "crossbench: line 2: X2, Y2: expected a number, found \"y\"\n"},
        {"0 0\n- 1\n1 0 0 0 0 1\n", "crossbench: line 2: X2, Y2: expected a number, found \"-\"\n"},
        {"0 0\n-x1 2\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \"-x1\"\n"},
        {"0 0\n+\n1 0 0 0 0 1\n", "crossbench: line 2: X2, Y2: expected a number, found \"+\"\n"},
        {"0 0\n1 ,, 0\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \",\"\n"},
        {"0 0\n1,,0\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \",0\"\n"},
        {"0 0\n1.5 0\r\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \".5\"\n"},
        {"0 0\n1 x\t2\v3\f4\r5\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \"x\"\n"},
        {std::string("0 0\n\x01\x00\"\\\xff\n1 0 0 0 0 1\n", 22),
         "crossbench: line 2: X2, Y2: expected a number, found \"\\x01\\x00\\\"\\\\\\xff\"\n"},
        {"0 0\nthe quick brown fox jumps\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \"the\"\n"},
        // At most 16 characters of the word, the sign among them, then "...".
        {"0 0\nsixteen_letters! 1\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \"sixteen_letters!\"\n"},
        {"0 0\nseventeen_letters 1\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \"seventeen_letter...\"\n"},
        {"0 0\n-fifteen_letters\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \"-fifteen_letters\"\n"},
        {"0 0\n-sixteen_letters!\n1 0 0 0 0 1\n",
         "crossbench: line 2: X2, Y2: expected a number, found \"-sixteen_letters...\"\n"},
    };
    // The run goes on as before and ends with status 1.
    const std::string expected =
        full_run("Lines intersect\n", "500000.000000", "X1, Y1: X2, Y2: X2, Y2: X3, Y3: X4, Y4: ");
    for (const auto& c : cases) {
        const auto t = run(c.input);
        EXPECT_EQ(t.status, 1) << c.err;
        EXPECT_EQ(t.out, expected) << c.err;
        EXPECT_EQ(t.err, c.err);
    }
}

TEST(Dialogue, CommaBeforeTheFirstNumberIsStray) {
    const auto t = run(", 0 0\n0 0 1 0 0 0 0 1\n");
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.out, full_run("Lines intersect\n", "500000.000000", "X1, Y1: " + prompts));
    EXPECT_EQ(t.err, "crossbench: line 1: X1, Y1: expected a number, found \",\"\n");
}

TEST(Dialogue, PointsAlreadyReadAreKeptAfterABadPoint) {
    // The bad fourth point asks for the fourth point only; the first three stay as typed.
    const auto t = run("0 0 1 1 0 1\n1 x\n1 2\n");
    EXPECT_EQ(t.status, 1);
    EXPECT_EQ(t.out, full_run("Lines don't intersect\n", "500000.000000", prompts + "X4, Y4: "));
    EXPECT_EQ(t.err, "crossbench: line 2: X4, Y4: expected a number, found \"x\"\n");
}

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
         "crossbench: line 1: X2, Y2: expected a number, found \"x\"\n"
         "crossbench: end of input before X2, Y2\n"},
    };
    for (const auto& c : cases) {
        const auto t = run(c.input);
        EXPECT_EQ(t.status, 1) << c.input;
        EXPECT_EQ(t.out, c.out) << c.input;
        EXPECT_EQ(t.err, c.err) << c.input;
        EXPECT_EQ(t.clock_reads, 0) << c.input;
    }
    // From a file, the message names it, quoted where it needs to be.
    const auto named = run("0 0 1 0 0", 0, 1000 * ns_per_ms, {true, "s.txt"});
    EXPECT_EQ(named.err, "crossbench: s.txt: end of input before X3, Y3\n");
    const auto spaced = run("0 0\n1 x", 0, 1000 * ns_per_ms, {true, "my points"});
    EXPECT_EQ(spaced.err, "crossbench: 'my points':2: X2, Y2: expected a number, found \"x\"\n"
                          "crossbench: 'my points': end of input before X2, Y2\n");
}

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

TEST(Dialogue, MillisecondReadingsAreWholeMillisecondsOfTheFinerClock) {
    // Each millisecond reading is the nanosecond reading divided by 10^6 and rounded down, so a
    // step crossed in a moment counts as one whole millisecond.
    struct step_case {
        const char* what;
        std::int64_t first;
        std::int64_t second;
        const char* rate;
    };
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
        const auto t = run("0 0 1 0 0 0 0 1\n", c.first, c.second);
        EXPECT_EQ(t.status, 0);
        EXPECT_EQ(t.out,
                  full_run("Lines intersect\n", (std::string("over 500000000") + c.said).c_str()))
            << c.first << " to " << c.second;
        EXPECT_EQ(t.err, "");
        EXPECT_EQ(t.clock_reads, 2);
    }
}

TEST(Dialogue, EachPromptIsShownBeforeTheProgramWaits) {
    screen_output out;
    typed_input in({"0 0\n", "1 0\n", "0 0\n", "0 1\n"}, out);
    ASSERT_EQ(run_on(in, out, {}).status, 0);
    const std::vector<std::string> expected = {
        "X1, Y1: ", "X1, Y1: X2, Y2: ", "X1, Y1: X2, Y2: X3, Y3: ", prompts};
    EXPECT_EQ(in.shown_at_wait, expected);
    EXPECT_EQ(out.shown, full_run("Lines intersect\n", "500000.000000"));
}

struct scripted_run {
    transcript t;
    int reads;
    int reads_after_end;
};

// Runs the dialogue with input from a scripted source.
scripted_run run_scripted(std::vector<std::string> chunks, const crossbench::dialogue_settings& how,
                          const on_terminal& where = {}, int error = 0) {
    scripted source{std::move(chunks), error};
    std::stringbuf to;
    std::stringbuf err;
    bool screen = false;
    outputs o;
    open_outputs(o, crossbench::write_streambuf, &to, err, screen, where);
    crossbench::input in;
    crossbench::open_input(in, scripted_read, &source, &o.out);
    in.screen = where.in ? &screen : nullptr;
    readings clock{0, 1000 * ns_per_ms, 0};
    const int status = crossbench::run_dialogue(in, o.out, o.err, chosen_clock, &clock, how);
    return {{status, to.str(), err.str(), clock.taken}, source.reads, source.reads_after_end};
}

TEST(Dialogue, QuietWritesNoPromptsAndKeepsTheMessages) {
    struct quiet_case {
        const char* input;
        int status;
        const char* out;
        const char* err;
    };
    const quiet_case cases[] = {
        {"0 0 1 0 0 0 0 1\n", 0,
         "Lines intersect\nTesting 500000 Times!\nTotal Test Per Second:500000.000000\n", ""},
        {"0 0\nabc 1\n1 1 0 1 1 2\n", 1,
         "Lines don't intersect\nTesting 500000 Times!\nTotal Test Per Second:500000.000000\n",
         "crossbench: line 2: X2, Y2: expected a number, found \"abc\"\n"},
        {"0 0 1", 1, "", "crossbench: end of input before X2, Y2\n"},
    };
    for (const auto& c : cases) {
        const auto t = run(c.input, 0, 1000 * ns_per_ms, {true, nullptr});
        EXPECT_EQ(t.status, c.status) << c.input;
        EXPECT_EQ(t.out, c.out) << c.input;
        EXPECT_EQ(t.err, c.err) << c.input;
    }
}

TEST(Dialogue, AtATerminalInputThatEndsOnAnOpenLineEndsTheLineFirst) {
    struct open_line_case {
        const char* what;
        std::vector<std::string> typed;
        bool quiet, terminal, echoed;
        std::string out;
    };
    const open_line_case cases[] = {
        {"at the first prompt", {}, false, true, true, "X1, Y1: \n"},
        {"the same through a pipe", {}, false, false, false, "X1, Y1: "},
        {"at a later prompt, the answer's line end echoed",
         {"0 0\n"},
         false,
         true,
         true,
         "X1, Y1: X2, Y2: \n"},
        {"after a number typed without a line end",
         {"0 0\n", "1"},
         false,
         true,
         true,
         "X1, Y1: X2, Y2: \n"},
        {"after a number whose line end was echoed",
         {"0 0\n", "1\n"},
         false,
         true,
         true,
         "X1, Y1: X2, Y2: "},
        {"the same piped in: nothing echoed the line end",
         {"0 0\n", "1\n"},
         false,
         true,
         false,
         "X1, Y1: X2, Y2: \n"},
        {"through a pipe, unchanged", {"0 0\n", "1"}, false, false, false, "X1, Y1: X2, Y2: "},
        {"at a prompt asked again", {"0 0 x"}, false, true, false, "X1, Y1: X2, Y2: X2, Y2: \n"},
        {"quiet, the echoed line ended", {"0 0\n"}, true, true, true, ""},
        {"quiet, the echoed line open", {"0 0"}, true, true, true, "\n"},
    };
    for (const auto& c : cases) {
        const auto r = run_scripted(c.typed, {c.quiet, nullptr}, {c.terminal, false, c.echoed});
        EXPECT_EQ(r.t.status, 1) << c.what;
        EXPECT_EQ(r.t.out, c.out) << c.what;
        EXPECT_NE(r.t.err, "") << c.what;
    }
    const auto whole = run_scripted({"0 0 1 0 0 0 0 1\n"}, {false, nullptr}, {true, false, true});
    EXPECT_EQ(whole.t.out, full_run("Lines intersect\n", "500000.000000"));
}

TEST(Dialogue, EndOfInputIsSeenOnceWhereverItComes) {
    // At a terminal each read after the end waits for another Ctrl-D.
    struct end_case {
        std::vector<std::string> typed;
        int status;
    };
    const end_case cases[] = {
        {{}, 1},                  // at the first prompt
        {{"0 0\n"}, 1},           // at a later prompt
        {{"0 0\n", "1"}, 1},      // after a number, which might go on
        {{"0 0\n", "1 "}, 1},     // between the two numbers of a point
        {{"0 0\n", "-"}, 1},      // after a sign
        {{"0 0\n", "x 1"}, 1},    // in a line of bad input
        {{"0 0 1 0 0 0 0 1"}, 0}, // after the eighth number
    };
    for (const auto& c : cases) {
        for (const bool quiet : {false, true}) {
            const auto r = run_scripted(c.typed, {quiet, nullptr}, {true, false, true});
            EXPECT_EQ(r.t.status, c.status) << c.typed.size();
            EXPECT_EQ(r.reads_after_end, 0) << (c.typed.empty() ? "" : c.typed.back());
        }
    }
}

TEST(Dialogue, ReadErrorEndsTheRunWithTheSystemsReason) {
    const std::string reason = std::strerror(EIO);
    const auto piped = run_scripted({"0 0\n"}, {}, {}, EIO);
    EXPECT_EQ(piped.t.status, 1);
    EXPECT_EQ(piped.t.out, "X1, Y1: X2, Y2: ");
    EXPECT_EQ(piped.t.err, "crossbench: error reading standard input: " + reason + "\n");
    EXPECT_EQ(piped.reads_after_end, 0);
    EXPECT_EQ(piped.t.clock_reads, 0);

    const auto named = run_scripted({"0 0 1 0 0 0 0"}, {true, "points.txt"}, {}, EIO);
    EXPECT_EQ(named.t.status, 1);
    EXPECT_EQ(named.t.out, "");
    EXPECT_EQ(named.t.err, "crossbench: points.txt: " + reason + "\n");
}

#ifndef _WIN32
TEST(Dialogue, DirectoryAsInputIsAReadError) {
    int fd = open(".", O_RDONLY);
    ASSERT_GE(fd, 0);
    std::stringbuf to;
    std::stringbuf err;
    bool screen = false;
    outputs o;
    open_outputs(o, crossbench::write_streambuf, &to, err, screen, {});
    crossbench::input in;
    crossbench::open_input(in, crossbench::read_descriptor, &fd, &o.out);
    readings clock{0, 0, 0};
    EXPECT_EQ(crossbench::run_dialogue(in, o.out, o.err, chosen_clock, &clock, {}), 1);
    close(fd);
    EXPECT_EQ(to.str(), "X1, Y1: ");
    EXPECT_EQ(err.str(), std::string("crossbench: error reading standard input: ") +
                             std::strerror(EISDIR) + "\n");
}
#endif

TEST(Dialogue, WriteErrorEndsTheRunWithTheSystemsReason) {
    struct write_case {
        const char* what;
        bool quiet;
        int room;
        const char* written;
        int reads;       // of the input
        int clock_reads; // 2 when the benchmark ran
    };
    const write_case cases[] = {
        {"the first prompt: no wait for its answer", false, 0, "", 0, 0},
        {"the verdict: no benchmark", false, 1, "X1, Y1: ", 1, 0},
        {"the verdict without prompts", true, 0, "", 1, 0},
        {"the rate line", false, 2,
         "X1, Y1: X2, Y2: X3, Y3: X4, Y4: Lines intersect\nTesting 500000 Times!\n", 1, 2},
    };
    const std::string message =
        std::string("crossbench: error writing standard output: ") + std::strerror(ENOSPC) + "\n";
    for (const auto& c : cases) {
        scripted source{{"0 0 1 0 0 0 0 1\n"}};
        limited_sink sink{"", c.room, 0};
        std::stringbuf err;
        bool screen = false;
        outputs o;
        open_outputs(o, limited_write, &sink, err, screen, {});
        crossbench::input in;
        crossbench::open_input(in, scripted_read, &source, &o.out);
        readings clock{0, 1000 * ns_per_ms, 0};
        EXPECT_EQ(
            crossbench::run_dialogue(in, o.out, o.err, chosen_clock, &clock, {c.quiet, nullptr}), 2)
            << c.what;
        EXPECT_EQ(sink.written, c.written) << c.what;
        EXPECT_EQ(err.str(), message) << c.what;
        EXPECT_EQ(source.reads, c.reads) << c.what;
        EXPECT_EQ(clock.taken, c.clock_reads) << c.what;
    }
}

TEST(Dialogue, MessagesNameTheLineOfInput) {
    struct line_case {
        std::string input;
        const char* name;
        std::string err;
    };
    const std::string long_line(3 * block + 100, 'x');
    const line_case cases[] = {
        {"\n\n0 0\n\n x 1\n1 0 0 0 0 1\n", nullptr,
         "crossbench: line 5: X2, Y2: expected a number, found \"x\"\n"},
        {"0 0 1 0\r\n0 0\r\nq\r\n0 1\r\n", nullptr,
         "crossbench: line 3: X4, Y4: expected a number, found \"q\"\n"},
        {"a\nb\n0 0 1 0 0 0 0 1\n", nullptr,
         "crossbench: line 1: X1, Y1: expected a number, found \"a\"\n"
         "crossbench: line 2: X1, Y1: expected a number, found \"b\"\n"},
        {"0 0\n" + long_line + "\ny\n1 0 0 0 0 1\n", nullptr,
         "crossbench: line 2: X2, Y2: expected a number, found \"xxxxxxxxxxxxxxxx...\"\n"
         "crossbench: line 3: X2, Y2: expected a number, found \"y\"\n"},
        {"\n0 0\n1,\n,0\n1 0 0 0 0 1\n", "points.txt",
         "crossbench: points.txt:4: X2, Y2: expected a number, found \",0\"\n"},
    };
    for (const auto& c : cases) {
        const auto t = run(c.input, 0, 1000 * ns_per_ms, {false, c.name});
        EXPECT_EQ(t.status, 1) << c.err;
        EXPECT_EQ(t.err, c.err);
    }
}

TEST(Dialogue, PointsAroundABlockEnd) {
    // Each text stands after blanks so that the first full block ends at every place in it.
    struct block_case {
        std::string text;
        int status;
        std::string out;
        std::string err;
    };
    const block_case cases[] = {
        {"0,0 +1,-0 0 ,0 0 4294967297\n", 0, full_run("Lines intersect\n", "500000.000000"), ""},
        {"0 0\r\nabc 1\r\n1 1 0 1 1 2\r\n", 1,
         full_run("Lines don't intersect\n", "500000.000000",
                  "X1, Y1: X2, Y2: X2, Y2: X3, Y3: X4, Y4: "),
         "crossbench: line 2: X2, Y2: expected a number, found \"abc\"\n"},
        {"0 0 1 0 0 0 0 -", 1, prompts, "crossbench: end of input before X4, Y4\n"},
    };
    for (const auto& c : cases) {
        const std::size_t first = block > c.text.size() + 1 ? block - c.text.size() - 1 : 0;
        for (std::size_t start = first; start <= block + 1; ++start) {
            const auto t = run(std::string(start, ' ') + c.text);
            EXPECT_EQ(t.status, c.status) << c.text << " at " << start;
            EXPECT_EQ(t.out, c.out) << c.text << " at " << start;
            EXPECT_EQ(t.err, c.err) << c.text << " at " << start;
        }
    }
}

} // namespace

namespace {

// One place that standard output and standard error both reach, as with 2>&1: it keeps each
// write apart.
struct one_place {
    std::vector<std::string> writes;
};

bool write_to_place(void* state, const char* buf, std::size_t n, int& /*error*/) {
    static_cast<one_place*>(state)->writes.emplace_back(buf, n);
    return true;
}

// Runs the dialogue on input with both outputs to one place, on one terminal as `where` says,
// the output due put in front of a message in its write when `merges`.
one_place run_to_one_place(const std::string& input, bool quiet, const on_terminal& where,
                           bool merges = false) {
    one_place place;
    std::stringbuf from(input);
    bool screen = false;
    crossbench::output out;
    crossbench::output err;
    crossbench::open_output(out, write_to_place, &place);
    crossbench::open_output(err, write_to_place, &place);
    crossbench::pair_outputs(out, err);
    err.merges = merges;
    out.screen = where.out ? &screen : nullptr;
    err.screen = where.err ? &screen : nullptr;
    crossbench::input in;
    crossbench::open_input(in, crossbench::read_streambuf, &from, &out);
    readings clock{0, 1000 * ns_per_ms, 0};
    EXPECT_EQ(crossbench::run_dialogue(in, out, err, chosen_clock, &clock, {quiet, nullptr}), 1);
    return place;
}

std::string joined(const one_place& place) {
    std::string all;
    for (const auto& w : place.writes) {
        all += w;
    }
    return all;
}

} // namespace

TEST(Dialogue, OutputAndMessagesReachOnePlaceInTheOrderFormed) {
    const std::string input = "0 0 1 0 x\n0 0 y\n0 1\n";
    const std::string rate = "Testing 500000 Times!\nTotal Test Per Second:500000.000000\n";
    const std::string x = "crossbench: line 1: X3, Y3: expected a number, found \"x\"\n";
    const std::string y = "crossbench: line 2: X4, Y4: expected a number, found \"y\"\n";
    // Through a pipe or into a file the prompts already due stand before the message, on the
    // prompt's line; at a terminal the message starts a line of its own.
    const auto piped = run_to_one_place(input, false, {});
    EXPECT_EQ(joined(piped), "X1, Y1: X2, Y2: X3, Y3: " + x + "X3, Y3: X4, Y4: " + y +
                                 "X4, Y4: Lines intersect\n" + rate);
    const auto shown = run_to_one_place(input, false, {true, true, false});
    EXPECT_EQ(joined(shown), "X1, Y1: X2, Y2: X3, Y3: \n" + x + "X3, Y3: X4, Y4: \n" + y +
                                 "X4, Y4: Lines intersect\n" + rate);
    // Each message is one write of its own, its line end in front included.
    EXPECT_EQ(std::count(piped.writes.begin(), piped.writes.end(), x), 1);
    EXPECT_EQ(std::count(piped.writes.begin(), piped.writes.end(), y), 1);
    EXPECT_EQ(std::count(shown.writes.begin(), shown.writes.end(), "\n" + x), 1);
    EXPECT_EQ(std::count(shown.writes.begin(), shown.writes.end(), "\n" + y), 1);
    // Merged, the prompts due share the message's write, and the text stays the same.
    const auto merged = run_to_one_place(input, false, {}, true);
    const auto merged_shown = run_to_one_place(input, false, {true, true, false}, true);
    EXPECT_EQ(joined(merged), joined(piped));
    EXPECT_EQ(joined(merged_shown), joined(shown));
    // The first prompt was handed on before the wait for its answer.
    EXPECT_EQ(merged.writes.at(1), "X2, Y2: X3, Y3: " + x);
    EXPECT_EQ(merged_shown.writes.at(1), "X2, Y2: X3, Y3: \n" + x);
    EXPECT_EQ(merged_shown.writes.at(2), "X3, Y3: X4, Y4: \n" + y);
}

TEST(Dialogue, MessagesWithNoOutputBetweenThemShareWrites) {
    // 1000 refused lines without prompts: the messages gather, each write holds whole messages
    // only, and the verdict follows the last.
    std::string input;
    std::string messages;
    for (int i = 1; i <= 1000; ++i) {
        input += "no\n";
        messages +=
            "crossbench: line " + std::to_string(i) + ": X1, Y1: expected a number, found \"no\"\n";
    }
    const auto place = run_to_one_place(input + "0 0 1 0 0 0 0 1\n", true, {});
    EXPECT_EQ(joined(place), messages +
                                 "Lines intersect\nTesting 500000 Times!\nTotal Test Per Second:"
                                 "500000.000000\n");
    // A write when the output block is full, and before each read of the input: at most one
    // for each full block of each.
    EXPECT_LE(place.writes.size(),
              messages.size() / sizeof(crossbench::output::block) + input.size() / block + 4);
    for (const auto& w : place.writes) {
        EXPECT_EQ(w.back(), '\n');
        EXPECT_TRUE(w.starts_with("crossbench: ") || w.starts_with("Lines") ||
                    w.starts_with("Total "))
            << w.substr(0, 40);
    }
}
