// gimbalt as a command: the command line, the quiet dialogue, messages that name the line of
// input (and the file), and the line that a prompt or typed input leaves open at a terminal.
#include "block_io.h"
#include "command_line.h"
#include "gimbalt.h"
#include "support/gimbalt_dialogue.h"
#include "support/typed_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace gimbalt;

TEST(CommandLine, OptionsAndOperand) {
    struct case_ {
        std::vector<const char*> args; // after the program's name
        command what;
        bool quiet;
        const char* operand;
        const char* unknown;
        const char* extra;
    };
    const case_ cases[] = {
        {{}, command::run, false, nullptr, "", nullptr},
        {{"-q"}, command::run, true, nullptr, "", nullptr},
        {{"--quiet", "script.txt"}, command::run, true, "script.txt", "", nullptr},
        {{"script.txt", "-q"}, command::run, true, "script.txt", "", nullptr},
        {{"-"}, command::run, false, "-", "", nullptr},
        {{"--", "-q"}, command::run, false, "-q", "", nullptr},
        {{"-h"}, command::help, false, nullptr, "", nullptr},
        {{"--help"}, command::help, false, nullptr, "", nullptr},
        {{"-qh"}, command::help, true, nullptr, "", nullptr},
        {{"--version"}, command::version, false, nullptr, "", nullptr},
        {{"--help", "--bogus"}, command::help, false, nullptr, "", nullptr},
        {{"--bogus", "--help"}, command::usage_error, false, nullptr, "--bogus", nullptr},
        {{"--bogus"}, command::usage_error, false, nullptr, "--bogus", nullptr},
        {{"--qu"}, command::usage_error, false, nullptr, "--qu", nullptr},
        {{"--help=1"}, command::usage_error, false, nullptr, "--help=1", nullptr},
        {{"-qx"}, command::usage_error, true, nullptr, "-x", nullptr},
        {{"-v"}, command::usage_error, false, nullptr, "-v", nullptr},
        {{"a", "b"}, command::usage_error, false, "a", "", "b"},
        {{"a", "--", "b"}, command::usage_error, false, "a", "", "b"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"gimbalt"};
        std::string line;
        for (const char* a : c.args) {
            argv.push_back(a);
            line += std::string(" ") + a;
        }
        command_line cl;
        parse_command_line(static_cast<int>(argv.size()), argv.data(), cl);
        EXPECT_EQ(cl.what, c.what) << line;
        EXPECT_EQ(cl.quiet, c.quiet) << line;
        EXPECT_EQ(cl.operand == nullptr ? "(none)" : std::string(cl.operand),
                  c.operand == nullptr ? "(none)" : std::string(c.operand))
            << line;
        EXPECT_EQ(cl.unknown, c.unknown) << line;
        EXPECT_EQ(cl.extra_operand == nullptr ? "(none)" : std::string(cl.extra_operand),
                  c.extra == nullptr ? "(none)" : std::string(c.extra))
            << line;
    }
}

transcript run_with(const std::string& typed, const dialogue_settings& how) {
    std::stringbuf in(typed);
    std::stringbuf out;
    std::stringbuf err;
    const int status = run_dialogue(in, out, err, how);
    return {status, out.str(), err.str()};
}

TEST(Quiet, OnlyTheResultLines) {
    const dialogue_settings quiet{true, false, nullptr};
    auto t = run_with("10 20 30 0 0 5\n0 0 5\nbad\n0 0 5, 0 0 0\n", quiet);
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.out, " xrot = 10.000000, yrot = 20.000000, zrot = 35.000000\n"
                     " xrot = 10.000000, yrot = 20.000000, zrot = 40.000000\n"
                     " xrot = 10.000000, yrot = 20.000000, zrot = 45.000000\n");
    EXPECT_EQ(t.err, "gimbalt: line 3: expected a number, found \"bad\"\n");
    t = run_with("10 20 30 0 0 0\n", quiet);
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.out, "");
    t = run_with("10 20 30 0 0 5\n0 0", quiet);
    EXPECT_EQ(t.status, status_read_cut_short);
    EXPECT_EQ(t.out, " xrot = 10.000000, yrot = 20.000000, zrot = 35.000000\n");
    EXPECT_EQ(t.err, "gimbalt: end of input after 2 of 3 values\n");
}

TEST(Messages, NameTheLineAndTheFile) {
    struct message_case {
        std::string input;
        const char* name;
        int status;
        std::string err;
    };
    // A bad number after many lines, so that the count goes through many blocks.
    std::string long_script = "10 20 30 1 2 3\n";
    for (int i = 0; i < 5000; ++i) {
        long_script += i % 2 == 0 ? "1 2 3\n" : "\n-1,\r\n-2 -3\n";
    }
    const message_case cases[] = {
        {"10 20 30 0 0 5\n\n1 x 2\n0 0 0\n", nullptr, 0,
         "gimbalt: line 3: expected a number, found \"x 2\"\n"},
        {"10 20 30 0 0 5\n\n1 x 2\n0 0 0\n", "script.txt", 0,
         "gimbalt: script.txt:3: expected a number, found \"x 2\"\n"},
        {"\n\n\n10 20 30 1e999 0 5\n10 20 30 0 0 0", "a b.txt", 0,
         "gimbalt: a b.txt:4: number out of range: \"1e999\"\n"},
        {"10 20 30 0 0 5\n1", "script.txt", status_read_cut_short,
         "gimbalt: script.txt: end of input after 1 of 3 values\n"},
        {long_script + "0 0 y\n0 0 0\n", nullptr, 0,
         "gimbalt: line 10002: expected a number, found \"y\"\n"},
        {"1\n2\n3\n4\n5\n6 x\ny\n0 0 0\n", nullptr, 0,
         "gimbalt: line 6: expected a number, found \"x\"\n"
         "gimbalt: line 7: expected a number, found \"y\"\n"},
    };
    for (const auto& c : cases) {
        const auto t = run_with(c.input, {false, false, c.name});
        EXPECT_EQ(t.status, c.status) << c.err;
        EXPECT_EQ(t.err, c.err);
    }
}

TEST(Terminal, AnOpenLineIsEndedWhereTheInputEnds) {
    // What a terminal shows: the program's output and, when the input is typed there, its echo
    // in between. Where the input ends with the screen's line open (after the first prompt, or
    // after text typed without a line end), the program ends that line first; through a pipe,
    // nothing is added.
    struct terminal_case {
        std::vector<std::string> typed;
        bool echoed;
        bool terminal;
        std::string out;
        std::string err;
    };
    const std::string one = cycles({"10.000000, yrot = 20.000000, zrot = 35.000000"});
    const char* cut_short = "gimbalt: end of input after 2 of 6 values\n";
    const terminal_case cases[] = {
        {{}, true, true, opening + "\n", ""},
        {{}, true, false, opening, ""},
        {{"10 20"}, true, true, opening + "\n", cut_short},
        {{"10 20\n"}, true, true, opening, cut_short},
        {{"10 20\n"}, false, true, opening + "\n", cut_short},
        {{"10 20 30 0 0 5\n"}, true, true, one, ""},
        {{"10 20 30 0 0 5\n"}, false, true, one, ""},
        {{"10 20 30 0 0 5\n", "0 0"},
         true,
         true,
         one + "\n",
         "gimbalt: end of input after 2 of 3 values\n"},
        {{"x"},
         true,
         true,
         opening + "\n" + first_prompt + "\n",
         "gimbalt: line 1: expected a number, found \"x\"\n"},
        {{"x"},
         true,
         false,
         opening + first_prompt,
         "gimbalt: line 1: expected a number, found \"x\"\n"},
    };
    for (const auto& c : cases) {
        screen_output screen;
        typed_input typed(c.typed, screen);
        std::stringbuf err;
        output out;
        open_output(out, screen);
        input in;
        open_input(in, typed, &out);
        in.echoed = c.echoed;
        const std::string what = (c.typed.empty() ? "" : c.typed.back()) +
                                 (c.echoed ? ", echoed" : "") +
                                 (c.terminal ? ", at a terminal" : "");
        run_dialogue(in, out, err, {false, c.terminal, nullptr});
        EXPECT_EQ(screen.str(), c.out) << what;
        EXPECT_EQ(err.str(), c.err) << what;
    }
    // Quiet, nothing is left open.
    screen_output screen;
    typed_input typed({}, screen);
    std::stringbuf err;
    output out;
    open_output(out, screen);
    input in;
    open_input(in, typed, &out);
    in.echoed = true;
    EXPECT_EQ(run_dialogue(in, out, err, {true, true, nullptr}), status_ok);
    EXPECT_EQ(screen.str(), "");
}

} // namespace
