// gimbalt's dialogue over in-memory streams: transcripts, prompts before each wait, the exit
// test, bad and cut-short input, results that are not finite, round numbers.
#include "fixed6_writer.h"
#include "gimbalt.h"
#include "support/gimbalt_dialogue.h"
#include "support/typed_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace gimbalt;

TEST(Dialogue, NineStepExample) {
    const auto t = run("10 20 30 0 0 5\n0 0 5\n0 0 0\n");
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.out, cycles({"10.000000, yrot = 20.000000, zrot = 35.000000",
                             "10.000000, yrot = 20.000000, zrot = 40.000000"}));
    EXPECT_EQ(t.err, "");
}

TEST(Dialogue, EachPromptIsShownBeforeTheProgramWaits) {
    screen_output out;
    // The increment 0 0 5 arrives in two pieces: the wait between them shows nothing new.
    typed_input in({"10 20 30 0 0 5\n", "0 0", " 5\n", "0 0 0\n"}, out);
    std::stringbuf err;
    ASSERT_EQ(run_dialogue(in, out, err), 0);
    const std::string one = cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"});
    const std::string two = cycles({"10.000000, yrot = 20.000000, zrot = 35.000000",
                                    "10.000000, yrot = 20.000000, zrot = 40.000000"});
    const std::vector<std::string> expected = {opening, one, one, two};
    EXPECT_EQ(in.shown_at_wait, expected);
    EXPECT_EQ(out.shown, two);
}

TEST(Dialogue, InputThatHasArrivedIsReadWithoutFlushing) {
    // A script piped in whole: the output is flushed a few times when the input runs out and at
    // the end, not once for each of the 20001 cycles.
    std::string script = "10 20 30 1 2 3\n";
    for (int i = 0; i < 20000; ++i) {
        script += "1 2 3\n";
    }
    std::stringbuf in(script);
    screen_output out;
    std::stringbuf err;
    ASSERT_EQ(run_dialogue(in, out, err), 0);
    EXPECT_LT(out.flushes, 5);
    EXPECT_EQ(out.shown, out.str());
}

TEST(Dialogue, SameTranscriptHoweverTheInputArrives) {
    // A script of every kind of increment, among many ordinary ones: read whole, in large blocks,
    // and typed one character at a time, where every number is read at the end of what has
    // arrived. The two runs must write the same, byte for byte.
    std::string script = "10 20 30 1 2 3\n";
    const char* odd_lines[] = {
        "-1.5 +2.25 -0.000001\n",
        "1e1, 2E-1 ,3.\n",
        ".5\t-.5\r\n0.125\n",
        "1-2-3\n",
        "12345678.5 0.123456789 1234567.1234567\n",
        "0.00000000000000000001 1 1\n",
        "1 2 x 4\n",
        "5 6,,7\n",
        "1e999 0 0\n",
        "7 8\n9\n",
        "+ 1 2 3\n",
        "3 4 5 junk at the end of a long line, of no interest\n",
        "-0 -0 1e-300\n",
        "123456789012345678901234567890 1 1\n",
        "1 1 123456.5e-3\n",
    };
    std::mt19937_64 gen(3);
    std::uniform_real_distribution<double> angle(-30.0, 30.0);
    for (int i = 0; i < 3000; ++i) {
        if (i % 150 == 0) {
            script += odd_lines[(i / 150) % std::size(odd_lines)];
        }
        char line[96];
        const int n = std::snprintf(line, sizeof line, "%.*f %.*f %.*f\n", i % 8, angle(gen),
                                    (i + 3) % 9, angle(gen), 6, angle(gen));
        script.append(line, static_cast<std::size_t>(n));
    }
    script += "0 0 0\n";
    const auto whole = run(script);
    one_at_a_time typed(script);
    std::stringbuf out;
    std::stringbuf err;
    const int status = run_dialogue(typed, out, err);
    EXPECT_EQ(whole.status, status);
    EXPECT_EQ(whole.out, out.str());
    EXPECT_EQ(whole.err, err.str());
    EXPECT_GT(std::count(whole.out.begin(), whole.out.end(), '\n'), 6000);
    EXPECT_NE(whole.err, "");
}

TEST(Dialogue, EachResultIsTheTurnOfTheOneBefore) {
    // The dialogue reads the next common line, and takes what depends on its increment alone,
    // while the update before it is on its way. Each result must still be the last one turned by
    // its own increment, as one turn_in_degrees after another gives it: over ordinary increments
    // and, among them, each kind that the update takes apart or that the common line's reading
    // leaves to the general one.
    struct increment {
        const char* line;
        double pitch, yaw, roll;
    };
    const increment odd[] = {
        {"0.0 0.0 12.5\n", 0.0, 0.0, 12.5},                   // a pure roll
        {"-0.0 0.0 -7.25\n", -0.0, 0.0, -7.25},               // a pure roll, pitch -0
        {"7.5 0.0 0.0\n", 7.5, 0.0, 0.0},                     // a pure pitch
        {"0.0 -12.25 3.5\n", 0.0, -12.25, 3.5},               // no pitch
        {"9999.999 -8000.5 1.25\n", 9999.999, -8000.5, 1.25}, // beyond 16 turns
        {"-5760.0 1.0 1.0\n", -5760.0, 1.0, 1.0},             // at 16 turns
        {"1.5 2.5 3.5\r\n", 1.5, 2.5, 3.5},                   // a CR LF line end
        {"1 2 3\n", 1.0, 2.0, 3.0},                           // no point: the general reading
        {"+1.0 2.0 3.0\n", 1.0, 2.0, 3.0},                    // a plus sign: the same
        {"1.0,2.0,3.0\n", 1.0, 2.0, 3.0},                     // commas: the same
        {"0.000001 -0.000001 0.0\n", 1e-6, -1e-6, 0.0},       // tiny, no roll
        {"90.0 0.0 0.0\n", 90.0, 0.0, 0.0},                   // a quarter turn
    };
    std::string script = "10 20 30 1 2 3\n";
    double x = 10.0;
    double y = 20.0;
    double z = 30.0;
    turn_in_degrees(x, y, z, 1.0, 2.0, 3.0);
    std::string expected = opening;
    const auto expect_line = [&expected](double a, double b, double c) {
        char buf[3 * fixed6_max];
        std::string line = " xrot = ";
        line.append(buf, format_fixed6(a, buf));
        line += ", yrot = ";
        line.append(buf, format_fixed6(b, buf));
        line += ", zrot = ";
        line.append(buf, format_fixed6(c, buf));
        expected += line + "\n" + next_prompt;
    };
    expect_line(x, y, z);
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<double> angle(-30.0, 30.0);
    for (int i = 0; i < 4000; ++i) {
        increment inc = {nullptr, angle(gen), angle(gen), angle(gen)};
        char line[96];
        if (i % 25 == 0) {
            inc = odd[(i / 25) % std::size(odd)];
            script += inc.line;
        } else {
            // Six decimals, as the values are typed: the line's numbers are the doubles read.
            std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", inc.pitch, inc.yaw, inc.roll);
            script += line;
            inc.pitch = std::stod(std::strtok(line, " "));
            inc.yaw = std::stod(std::strtok(nullptr, " "));
            inc.roll = std::stod(std::strtok(nullptr, "\n"));
        }
        turn_in_degrees(x, y, z, inc.pitch, inc.yaw, inc.roll);
        expect_line(x, y, z);
    }
    script += "0 0 0\n";
    const auto t = run(script);
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.err, "");
    ASSERT_EQ(t.out.size(), expected.size());
    EXPECT_TRUE(t.out == expected)
        << "the first difference at byte "
        << std::mismatch(t.out.begin(), t.out.end(), expected.begin()).first - t.out.begin();
}

TEST(Dialogue, LayoutsOfTheSameValues) {
    const std::string expected = cycles({"10.000000, yrot = 20.000000, zrot = 35.000000",
                                         "10.000000, yrot = 20.000000, zrot = 40.000000"});
    const char* layouts[] = {
        "10 20 30 0 0 5 0 0 5 0 0 0\n",
        "10\n20\n30\n\n0\t0\t5\r\n0 0 5\r\n0 0 0\r\n",
        "10, 20, 30, 0, 0, 5\n0, 0, 5\n0, 0, 0\n",
        "10 ,20 ,30,0,0,5,0,0,5,0,0,0",
        "10,\n20,\n30,\n0,\n0,\n5\n0 0 5\n0 0 0",
        "+10 +20 +30 -0 +0 +5 0 0 5.0 0e5 .0 0.\n",
        "1e1 2E1 300e-1 0 0 .5e1 0 0 5 0 0 0",
        "10 20 30 0 0 5\n0 0 5\n", // the end of input before a read ends the run quietly
    };
    for (const char* layout : layouts) {
        const auto t = run(layout);
        EXPECT_EQ(t.status, 0) << layout;
        EXPECT_EQ(t.out, expected) << layout;
        EXPECT_EQ(t.err, "") << layout;
    }
}

TEST(Dialogue, ExitTest) {
    struct exit_case {
        const char* input;
        std::string out;
    };
    const exit_case cases[] = {
        {"10 20 30 0 0 0\n", opening},
        {"10 20 30 0 0 5\n-0 -0 -0\n", cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"})},
        {"10 20 30 0 0 5\n0, 0, 0\n", cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"})},
        {"10 20 30 0 0 1e-300\n0 0 0\n", cycles({"10.000000, yrot = 20.000000, zrot = 30.000000"})},
        {"0 0 0 0 0 -15 0 0 0", cycles({"0.000000, yrot = 0.000000, zrot = -15.000000"})},
        {"-0 20 30 0 0 5 0 0 0", cycles({"-0.000000, yrot = 20.000000, zrot = 35.000000"})},
    };
    for (const auto& c : cases) {
        const auto t = run(c.input);
        EXPECT_EQ(t.status, 0) << c.input;
        EXPECT_EQ(t.out, c.out) << c.input;
        EXPECT_EQ(t.err, "") << c.input;
    }
}

TEST(Dialogue, BadFirstReadIsReportedAndReadAgain) {
    struct bad_case {
        std::string input;
        std::string err;
    };
    const std::string good = "\n10 20 30 0 0 5\n0 0 0\n";
    const bad_case cases[] = {
        {"10 20 x 0 0 5", "expected a number, found \"x\""},
        {"10 20 30 inf 0 5", "expected a number, found \"inf\""},
        {"nan 20 30 0 0 5", "expected a number, found \"nan\""},
        // The number 0 is read; the word where the next should stand begins at the x.
        {"10 20 30 0x10 0 5", "expected a number, found \"x10\""},
        {"10 - 30 0 0 5", "expected a number, found \"-\""},
        {"10 20 . 0 0 5", "expected a number, found \".\""},
        {"10 20 30 1e 0 5", "expected a number, found \"1e\""},
        {"10 20 30 1e+x 0 5", "expected a number, found \"1e+x\""},
        {", 10 20 30 0 0 5", "expected a number, found \",\""},
        {"10,,20 30 0 0 5", "expected a number, found \",20\""},
        {"10 20 30 1e999 0 5", "number out of range: \"1e999\""},
        {"10 20 30 -" + std::string(400, '9') + " 0 5",
         "number out of range: \"-9999999999999999999...\""},
        {std::string("10 \0\x7f\x80\"\\ 0 0 5", 14),
         "expected a number, found \"\\x00\\x7f\\x80\\\"\\\\\""},
        {"10 20 30 a long line of words that goes on", "expected a number, found \"a\""},
        {"10 20 30 aWordOfTwentyLetters 0 5", "expected a number, found \"aWordOfTwentyLetters\""},
        {"10 20 30 aWordOfTwentyOneLetters 0 5",
         "expected a number, found \"aWordOfTwentyOneLett...\""},
        {"10 20 30 -" + std::string(30, '9') + "ex 0 5",
         "expected a number, found \"-9999999999999999999...\""},
        {"10 20 30 1.5e+x\v0 5", "expected a number, found \"1.5e+x\""},
        {"10 20 30 +-1\t0 5", "expected a number, found \"+-1\""},
        {"10 20 30 x\r\n", "expected a number, found \"x\""},
    };
    const std::string expected = heading + first_prompt + first_prompt +
                                 " xrot = 10.000000, yrot = 20.000000, "
                                 "zrot = 35.000000\n" +
                                 next_prompt;
    for (const auto& c : cases) {
        const auto t = run(c.input + good);
        EXPECT_EQ(t.status, status_refused) << c.input;
        EXPECT_EQ(t.out, expected) << c.input;
        EXPECT_EQ(t.err, "gimbalt: line 1: " + c.err + "\n") << c.input;
    }
}

TEST(Dialogue, BadIncrementKeepsTheOrientation) {
    // The bad read is dropped whole, values before the bad one included; the orientation
    // stays as printed, and the prompt comes again.
    const auto t = run("10 20 30 0 0 5\n0 0 q\n0 0 5 0 0 0\n");
    EXPECT_EQ(t.status, status_refused);
    EXPECT_EQ(t.out, cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"}) + next_prompt +
                         " xrot = 10.000000, yrot = 20.000000, zrot = 40.000000\n" + next_prompt);
    EXPECT_EQ(t.err, "gimbalt: line 2: expected a number, found \"q\"\n");
}

TEST(Dialogue, BadLineAfterCommonLines) {
    // Increments of the common form, which the fast reading takes, then lines it leaves to the
    // general one: "5.0x" ends a complete read at the x, where the next read finds it and is
    // reported with its line's number; that read's line is dropped, and the lines after it read
    // as from the orientation kept.
    const std::string common = "0.000000 0.000000 5.000000\n";
    std::string script = "10 20 30 0 0 5\n";
    for (int i = 0; i < 12; ++i) {
        script += common;
    }
    script += "0.0 0.0 5.0x\n1.5, -2.5 3e0\n0.0 0.0 -60.0\n0 0 0\n";
    const auto t = run(script);
    EXPECT_EQ(t.status, status_refused);
    EXPECT_EQ(t.err, "gimbalt: line 14: expected a number, found \"x\"\n");
    std::string expected = opening;
    for (int i = 0; i <= 13; ++i) {
        expected += " xrot = 10.000000, yrot = 20.000000, zrot = " + std::to_string(35 + 5 * i) +
                    ".000000\n" + next_prompt;
    }
    // The bad read's prompt again, then the turns of the lines after it.
    const auto turned = run("10 20 95 0 0 5\n1.5, -2.5 3e0\n0.0 0.0 -60.0\n0 0 0\n");
    const std::string first = cycles({"10.000000, yrot = 20.000000, zrot = 100.000000"});
    ASSERT_EQ(turned.out.substr(0, first.size()), first);
    EXPECT_EQ(t.out, expected + next_prompt + turned.out.substr(first.size()));
}

TEST(Dialogue, EndOfInput) {
    struct eof_case {
        const char* input;
        int status;
        std::string out;
        const char* err;
    };
    const std::string one = cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"});
    const eof_case cases[] = {
        {"", 0, opening, ""},
        {"  \n", 0, opening, ""},
        {"10 20 30 0 0 5\n", 0, one, ""},
        {"10 20", 1, opening, "gimbalt: end of input after 2 of 6 values\n"},
        {"10 20 30 0 0 5\n0 0", 1, one, "gimbalt: end of input after 2 of 3 values\n"},
        {"10 20 30 0 0 5\n0 0 1e", 1, one, "gimbalt: end of input after 2 of 3 values\n"},
        {"10 20 30 0 0 5\n-", 1, one, "gimbalt: end of input after 0 of 3 values\n"},
        {"10 20 30 0 0 5\nx", status_refused, one + next_prompt,
         "gimbalt: line 2: expected a number, found \"x\"\n"},
    };
    for (const auto& c : cases) {
        const auto t = run(c.input);
        EXPECT_EQ(t.status, c.status) << c.input;
        EXPECT_EQ(t.out, c.out) << c.input;
        EXPECT_EQ(t.err, c.err) << c.input;
    }
}

TEST(Dialogue, ResultsThatAreNotFiniteEndTheRun) {
    // Only a pure roll can leave the double range; every other finite increment turns.
    const char* overflow = "Floating point error: Overflow.\nAbnormal program termination\n";
    struct float_case {
        const char* input;
        std::string out;
        const char* err;
    };
    const float_case cases[] = {
        {"0 0 1e308 0 0 1e308\n0 0 0\n", opening, overflow},
        {"0 0 -1e308 0 0 -1e308\n0 0 0\n", opening, overflow},
    };
    for (const auto& c : cases) {
        const auto t = run(c.input);
        EXPECT_EQ(t.status, 3) << c.input;
        EXPECT_EQ(t.out, c.out) << c.input;
        EXPECT_EQ(t.err, c.err) << c.input;
    }
}

TEST(Dialogue, OverflowAfterAResultKeepsWhatWasPrinted) {
    const auto t = run("0 0 1e308 0 0 5\n0 0 1e308\n0 0 0\n");
    EXPECT_EQ(t.status, 3);
    const std::string first_line = " xrot = 0.000000, yrot = 0.000000, zrot = 1";
    EXPECT_EQ(t.out.substr(0, opening.size() + first_line.size()), opening + first_line);
    EXPECT_EQ(t.out.find(" xrot", opening.size() + 1), std::string::npos);
    EXPECT_EQ(t.out.substr(t.out.size() - next_prompt.size()), next_prompt);
    EXPECT_EQ(t.err, "Floating point error: Overflow.\nAbnormal program termination\n");
}

TEST(Dialogue, RoundNumbersAtPolesAndMeridians) {
    // Each printed as the exact turn rounds. A result on a pole keeps the longitude it had and
    // gives the azimuth that the frame needs.
    struct round_case {
        const char* typed;
        const char* printed;
        const char* what;
    };
    const round_case cases[] = {
        {"10 20 30 0.00001 0 30", "10.000007, yrot = 20.000007, zrot = 60.000001",
         "pitch tiny beside the roll"},
        {"10 20 30 0 0.000001 45", "9.999999, yrot = 20.000001, zrot = 75.000000",
         "yaw tinier still"},
        {"45 0 0 0 -5 5", "45.000000, yrot = 352.928932, zrot = 0.000000",
         "increment vector at the world pole"},
        {"81 0 0 0 -5 31.568758", "81.000000, yrot = 328.037734, zrot = 0.000000",
         "increment vector at the world pole, nearly"},
        {"90 0 0 0 90 0", "0.000000, yrot = 90.000000, zrot = 90.000000",
         "vertical axis at the pole, yaw"},
        {"90 0 0 90 0 0", "0.000000, yrot = 180.000000, zrot = 180.000000",
         "vertical axis at the pole, pitch"},
        {"-90 45 10 5 0 0", "275.000000, yrot = 55.000000, zrot = 0.000000",
         "vertical axis at the south pole"},
        {"45 0 0 45 0 0", "90.000000, yrot = 0.000000, zrot = 0.000000", "pitched onto the pole"},
        {"80 30 0 10 0 0", "90.000000, yrot = 30.000000, zrot = 0.000000",
         "pitched onto the pole, longitude kept"},
        {"0 0 0 -90 0 0", "270.000000, yrot = 0.000000, zrot = 0.000000",
         "pitched onto the south pole"},
        {"0 0 0 90 90 0", "34.238573, yrot = 137.110712, zrot = 76.203284",
         "pitch and yaw of a quarter turn"},
        {"10 20 30 180 0 0", "350.000000, yrot = 200.000000, zrot = 150.000000",
         "pitched over the pole"},
        {"100 20 30 1 2 3", "79.945074, yrot = 187.137018, zrot = 200.332278",
         "starting latitude beyond a quarter turn"},
        {"180 0 0 0 10 0", "0.000000, yrot = 170.000000, zrot = 180.000000",
         "starting latitude of a half turn"},
    };
    for (const auto& c : cases) {
        expect_one_cycle(c.typed, c.printed, c.what);
    }
}

} // namespace
