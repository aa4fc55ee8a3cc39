// gimbalt as a command: the command line, the quiet dialogue, messages that name the line of
// input (and the file), and the line that a prompt or typed input leaves open at a terminal.
#include "block_io.h"
#include "command_line.h"
#include "gimbalt.h"
#include "messages.h"
#include "support/gimbalt_dialogue.h"
#include "support/typed_input.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace gimbalt;

// Each row goes through parse_command_line, and rows that end in a usage error also through
// report_usage_error, so the fields and the printed text are checked together. Whatever was read
// before the deciding word stays set: "-qx" reports the x with quiet already true, while "-xq"
// stops at the x and leaves quiet false.
TEST(CommandLine, OptionsOperandsAndUsageErrors) {
    // Left to right, the first help, version, usage error or second operand decides; a usage
    // error is its one line, with the words of the command line quoted, then the pointer to
    // the help.
    struct case_ {
        std::vector<const char*> args; // after the program's name
        command what;
        bool quiet;
        // A null pointer means that no operand was given, which differs from an empty one: the row
        // with the single word "" expects the operand "", not null.
        const char* operand;
        const char* message; // of a usage error, without the line after it
    };
    // A long option may be cut short, and messages then give its full name: "--qu=" is answered
    // with '--quiet'. Letters in one word are taken one at a time, so "-hx" is help and its x is
    // never judged, and "-hq" leaves quiet false. After "--" every word is an operand, even
    // "--help". The name in "--=3" is empty and counts as unknown, not as a prefix of everything.
    const case_ cases[] = {
        {{}, command::run, false, nullptr, ""},
        {{"-q"}, command::run, true, nullptr, ""},
        {{"--quiet", "script.txt"}, command::run, true, "script.txt", ""},
        {{"script.txt", "-q"}, command::run, true, "script.txt", ""},
        {{"-"}, command::run, false, "-", ""},
        {{""}, command::run, false, "", ""},
        {{"--", "-q"}, command::run, false, "-q", ""},
        {{"--", "--help"}, command::run, false, "--help", ""},
        {{"-qq", "--qui", "--q"}, command::run, true, nullptr, ""},
        {{"-h"}, command::help, false, nullptr, ""},
        {{"--help"}, command::help, false, nullptr, ""},
        {{"--h"}, command::help, false, nullptr, ""},
        {{"--hel"}, command::help, false, nullptr, ""},
        {{"-qh"}, command::help, true, nullptr, ""},
        {{"-hx"}, command::help, false, nullptr, ""},
        {{"-hq"}, command::help, false, nullptr, ""},
        {{"--version"}, command::version, false, nullptr, ""},
        {{"--vers"}, command::version, false, nullptr, ""},
        {{"--version", "--help"}, command::version, false, nullptr, ""},
        {{"--help", "--bogus"}, command::help, false, nullptr, ""},
        {{"a", "--help", "b"}, command::help, false, "a", ""},
        {{"--bogus", "--help"},
         command::usage_error,
         false,
         nullptr,
         "gimbalt: unknown option '--bogus'"},
        {{"--bogus=3"},
         command::usage_error,
         false,
         nullptr,
         "gimbalt: unknown option '--bogus=3'"},
        {{"--helpx"}, command::usage_error, false, nullptr, "gimbalt: unknown option '--helpx'"},
        {{"--=3"}, command::usage_error, false, nullptr, "gimbalt: unknown option '--=3'"},
        {{"--help=1"},
         command::usage_error,
         false,
         nullptr,
         "gimbalt: option '--help' takes no argument"},
        {{"--qu="},
         command::usage_error,
         false,
         nullptr,
         "gimbalt: option '--quiet' takes no argument"},
        {{"-v"}, command::usage_error, false, nullptr, "gimbalt: unknown option '-v'"},
        {{"-qx"},
         command::usage_error,
         true,
         nullptr,
         "gimbalt: unknown option letter 'x' in '-qx'"},
        {{"-xq"},
         command::usage_error,
         false,
         nullptr,
         "gimbalt: unknown option letter 'x' in '-xq'"},
        {{"-q-"},
         command::usage_error,
         true,
         nullptr,
         "gimbalt: unknown option letter '-' in '-q-'"},
        {{"-q\n"},
         command::usage_error,
         true,
         nullptr,
         "gimbalt: unknown option letter ''$'\\012' in '-q'$'\\012'"},
        {{"--x\x1b[31m"},
         command::usage_error,
         false,
         nullptr,
         "gimbalt: unknown option '--x'$'\\033''[31m'"},
        {{"a", "b", "--bogus"}, command::usage_error, false, "a", "gimbalt: extra operand 'b'"},
        {{"a", "--", "b"}, command::usage_error, false, "a", "gimbalt: extra operand 'b'"},
        {{"a", "it's"}, command::usage_error, false, "a", "gimbalt: extra operand 'it'\\''s'"},
        {{"a", ""}, command::usage_error, false, "a", "gimbalt: extra operand ''"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"gimbalt"};
        // Holds the row's words joined by spaces, only to tell in a failure which row it was.
        std::string line;
        for (const char* a : c.args) {
            argv.push_back(a);
            line += std::string(" ") + a;
        }
        // Made anew for each row, so that a quiet or an operand from the row before cannot make
        // this one pass.
        command_line cl;
        // No null pointer closes this array, unlike the argv that main receives, so the parser has
        // to go by the count alone.
        parse_command_line(static_cast<int>(argv.size()), argv.data(), cl);
        EXPECT_EQ(cl.what, c.what) << line;
        EXPECT_EQ(cl.quiet, c.quiet) << line;
        // A std::string must not be built from a null pointer, so null becomes "(none)" on both
        // sides. This also keeps a missing operand apart from an empty one, which plain text
        // comparison would need anyway.
        EXPECT_EQ(cl.operand == nullptr ? "(none)" : std::string(cl.operand),
                  c.operand == nullptr ? "(none)" : std::string(c.operand))
            << line;
        // Only a usage error has a message to print. A row that should fail but parses well is
        // already caught by the comparison of what above.
        if (cl.what == command::usage_error) {
            std::stringbuf err;
            report_usage_error(cl, long_options, err);
            EXPECT_EQ(err.str(),
                      std::string(c.message) + "\nTry 'gimbalt --help' for more information.\n")
                << line;
        }
    }
}

// A whole name wins over longer names that begin with it: "xb" gives 1 although "xbc" starts with
// it too. "x" is nobody's whole name and begins three options, so it is ambiguous, while "y"
// begins only "yes" and gives 3. A word longer than the option, such as "yesno", matches nothing.
TEST(CommandLine, LongOptionsByUnambiguousPrefixes) {
    // Made-up options with shared prefixes, which gimbalt's own do not have.
    const std::string_view options[] = {"xa", "xb", "xbc", "yes"};
    struct match_case {
        const char* name;
        // The index into options, or one of the special values no_match and ambiguous_match.
        std::ptrdiff_t match;
    };
    const match_case cases[] = {
        {"xa", 0},
        {"xb", 1},
        {"xbc", 2},
        {"xbcd", no_match},
        {"y", 3},
        {"yes", 3},
        {"z", no_match},
        {"x", ambiguous_match},
        {"yesno", no_match},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(match_long_option(c.name, options), c.match) << c.name;
    }
    // The message names the candidates, matched on the name before any "=".
    const std::string try_line = "Try 'gimbalt --help' for more information.\n";
    // The word is quoted as it was typed, "=1" included, yet the candidates are the same in both
    // rows, since only the "x" before the "=" is matched.
    for (const auto& [word, line] :
         {std::pair{"--x", "option '--x' is ambiguous; possibilities: '--xa' '--xb' '--xbc'"},
          std::pair{"--x=1",
                    "option '--x=1' is ambiguous; possibilities: '--xa' '--xb' '--xbc'"}}) {
        // Filled by hand because parse_command_line takes no table of options, whereas
        // report_usage_error does. The values go by position, so a change in the order of
        // command_line's members has to be followed here.
        const command_line cl = {
            command::usage_error, usage_fault::ambiguous_option, false, nullptr, word, '\0', {}};
        std::stringbuf err;
        report_usage_error(cl, options, err);
        EXPECT_EQ(err.str(), "gimbalt: " + std::string(line) + "\n" + try_line) << word;
    }
}

TEST(Quoting, WordsAndNamesOnOneLineAsAShellReadsThem) {
    struct quote_case {
        // A std::string and not a char pointer, because one row has a zero byte in the middle; it
        // is built with the explicit length 3, as the text would otherwise end after the "a".
        std::string text;
        const char* always;    // a word of the command line
        const char* if_needed; // a file's name
    };
    // Printable text stands in '...', an apostrophe is written \' outside the quotes, and control
    // or high bytes go in $'...' as three octal digits: 0x1b is 27, hence \033, and 0xff gives
    // \377. Neighbouring bytes of that kind share one $'...', as in the row with \012\033. Quotes
    // are reopened only when more plain text follows, so "it'" ends in \' with no empty pair after
    // it, while a text that starts with an apostrophe or control byte begins with ''.
    const quote_case cases[] = {
        {"script.txt", "'script.txt'", "script.txt"},
        {"A-Z_a-z.0-9/,:+=@%^", "'A-Z_a-z.0-9/,:+=@%^'", "A-Z_a-z.0-9/,:+=@%^"},
        {"", "''", "''"},
        {"a b", "'a b'", "'a b'"},
        {"~/x", "'~/x'", "'~/x'"},
        {"it's", R"('it'\''s')", R"('it'\''s')"},
        {"it'", R"('it'\')", R"('it'\')"},
        {"''", R"(''\'\')", R"(''\'\')"},
        {"'a", R"(''\''a')", R"(''\''a')"},
        {"no\nsuch", R"('no'$'\012''such')", R"('no'$'\012''such')"},
        {"--x\x1b[31m", R"('--x'$'\033''[31m')", R"('--x'$'\033''[31m')"},
        {"a\n\x1b", R"('a'$'\012\033')", R"('a'$'\012\033')"},
        {"\t", R"(''$'\011')", R"(''$'\011')"},
        {"\x7f\xff", R"(''$'\177\377')", R"(''$'\177\377')"},
        {std::string("a\0b", 3), R"('a'$'\000''b')", R"('a'$'\000''b')"},
        {"x\n'", R"('x'$'\012'''\')", R"('x'$'\012'''\')"},
        {"a'\n", R"('a'\'$'\012')", R"('a'\'$'\012')"},
    };
    for (const auto& c : cases) {
        std::stringbuf to;
        // Both forms go into one message with a space between, so one comparison covers
        // append_quoted and append_name. The buffer is read only after send, since a message may
        // hold its text until then.
        message m;
        open_message(m, to);
        append_quoted(m, c.text);
        append(m, " ");
        append_name(m, c.text);
        send(m);
        EXPECT_EQ(to.str(), std::string(c.always) + " " + c.if_needed) << c.text;
    }
}

// Runs a whole dialogue on string buffers. Output and errors land in separate strings, so a test
// built on this cannot tell in which order the two were written.
transcript run_with(const std::string& typed, const dialogue_settings& how) {
    std::stringbuf in(typed);
    std::stringbuf out;
    std::stringbuf err;
    const int status = run_dialogue(in, out, err, how);
    return {status, out.str(), err.str()};
}

TEST(Quiet, OnlyTheResultLines) {
    // By position: quiet, then whether the output is a terminal, then the name of the input, null
    // when it has none.
    const dialogue_settings quiet{true, false, nullptr};
    // The third angle goes from 30 to 35, 40 and 45. The refused third line changes no angle, and
    // the dialogue carries on after it, but its refusal still decides the status. The closing 0 0
    // 0 gives no result line.
    auto t = run_with("10 20 30 0 0 5\n0 0 5\nbad\n0 0 5, 0 0 0\n", quiet);
    EXPECT_EQ(t.status, status_refused);
    EXPECT_EQ(t.out, " xrot = 10.000000, yrot = 20.000000, zrot = 35.000000\n"
                     " xrot = 10.000000, yrot = 20.000000, zrot = 40.000000\n"
                     " xrot = 10.000000, yrot = 20.000000, zrot = 45.000000\n");
    EXPECT_EQ(t.err, "gimbalt: line 3: expected a number, found \"bad\"\n");
    // With 0 0 0 as the very first step there is no result at all, and quiet output is then empty.
    t = run_with("10 20 30 0 0 0\n", quiet);
    EXPECT_EQ(t.status, 0);
    EXPECT_EQ(t.out, "");
    // The two values of the unfinished step are not used: the output stops at the last complete
    // result, 35, and the status tells of the cut.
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
    // Names whose messages are longer than the room of one message: handed on in pieces, whole.
    const std::string long_name(5000, 'n');
    // Each of these bytes is written as four characters, so the quoted name comes to 2000 * 4 + 5
    // = 8005 characters. The rows keep only pointers into these two strings, which must therefore
    // outlive the table.
    const std::string control_name(2000, '\x01');
    std::string control_quoted = "''$'";
    for (int i = 0; i < 2000; ++i) {
        control_quoted += "\\001";
    }
    control_quoted += "'";
    const message_case cases[] = {
        {"x\n10 20 30 0 0 0", long_name.c_str(), status_refused,
         "gimbalt: " + long_name + ":1: expected a number, found \"x\"\n"},
        {"x\n10 20 30 0 0 0", control_name.c_str(), status_refused,
         "gimbalt: " + control_quoted + ":1: expected a number, found \"x\"\n"},
        {"10 20 30 0 0 5\n\n1 x 2\n0 0 0\n", nullptr, status_refused,
         "gimbalt: line 3: expected a number, found \"x\"\n"},
        {"10 20 30 0 0 5\n\n1 x 2\n0 0 0\n", "script.txt", status_refused,
         "gimbalt: script.txt:3: expected a number, found \"x\"\n"},
        {"\n\n\n10 20 30 1e999 0 5\n10 20 30 0 0 0", "a b.txt", status_refused,
         "gimbalt: 'a b.txt':4: number out of range: \"1e999\"\n"},
        {"x\n10 20 30 0 0 0", "it's", status_refused,
         "gimbalt: 'it'\\''s':1: expected a number, found \"x\"\n"},
        {"x\n10 20 30 0 0 0", "no\nsuch", status_refused,
         "gimbalt: 'no'$'\\012''such':1: expected a number, found \"x\"\n"},
        {"x\n10 20 30 0 0 0", "A-Z_a-z.0-9/,:+=@%^", status_refused,
         "gimbalt: A-Z_a-z.0-9/,:+=@%^:1: expected a number, found \"x\"\n"},
        {"10 20 30 0 0 5\n1", "script.txt", status_read_cut_short,
         "gimbalt: script.txt: end of input after 1 of 3 values\n"},
        {"10 20 30 0 0 5\n1", "~/script.txt", status_read_cut_short,
         "gimbalt: '~/script.txt': end of input after 1 of 3 values\n"},
        {long_script + "0 0 y\n0 0 0\n", nullptr, status_refused,
         "gimbalt: line 10002: expected a number, found \"y\"\n"},
        {"1\n2\n3\n4\n5\n6 x\ny\n0 0 0\n", nullptr, status_refused,
         "gimbalt: line 6: expected a number, found \"x\"\n"
         "gimbalt: line 7: expected a number, found \"y\"\n"},
        // Refused input, then the end of input between reads: the refusal still counts.
        {"10 20 30 0 0 5\nx\n", nullptr, status_refused,
         "gimbalt: line 2: expected a number, found \"x\"\n"},
        // Refused input, then the end of input inside a read: that status, the same.
        {"x\n1", nullptr, status_read_cut_short,
         "gimbalt: line 1: expected a number, found \"x\"\n"
         "gimbalt: end of input after 1 of 6 values\n"},
    };
    for (const auto& c : cases) {
        const auto t = run_with(c.input, {false, false, c.name});
        EXPECT_EQ(t.status, c.status) << c.err;
        EXPECT_EQ(t.err, c.err);
    }
}

// An added line end depends on both the echo and the text typed. For "10 20" the echo leaves the
// line open and one is added; for "10 20\n" the echoed line feed has closed it already. Without
// echo that line feed never reaches the screen, so the prompt is still open and the line end is
// added after all.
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
    // After a result no line is open, so the end of input adds nothing, echoed or not. Only a
    // further "0 0" without a line end opens one again.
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
        // The typed input and the program's output share this one screen. The output is opened
        // first because open_input is given its address, and it is declared before the input so
        // that it is destroyed after it.
        screen_output screen;
        typed_input typed(c.typed, screen);
        std::stringbuf err;
        output out;
        open_output(out, screen);
        input in;
        open_input(in, typed, &out);
        // Set by hand, as the input here is a buffer and not a terminal that could be asked.
        in.echoed = c.echoed;
        // The first rows type nothing, and back() on an empty vector is undefined, hence the
        // check.
        const std::string what = (c.typed.empty() ? "" : c.typed.back()) +
                                 (c.echoed ? ", echoed" : "") +
                                 (c.terminal ? ", at a terminal" : "");
        run_dialogue(in, out, err, {false, c.terminal, nullptr});
        EXPECT_EQ(screen.str(), c.out) << what;
        EXPECT_EQ(err.str(), c.err) << what;
    }
    // Quiet, nothing is left open.
    screen_output screen;
    // No input at all, with echo and terminal both on: the first row above needs a line end in
    // this case, because its prompt is open. Quiet prints no prompt, so there is no line to end.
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

TEST(Terminal, WithOnlyStandardErrorThereAMessageEndsTheEchoedLine) {
    // Standard output piped, standard input and standard error the terminal: the output is not
    // on the screen and gets nothing added, while a message begins on a line of its own after
    // typed text that has no line end yet.
    struct err_case {
        std::vector<std::string> typed;
        bool echoed;
        std::string err;
    };
    // The line end comes before the message only when the echoed text has none: "x" gets one,
    // "x\n" does not, and without echo nothing is on the screen to be ended. The same holds in the
    // middle of a dialogue, as the row ending in "0 0" shows. In "x y" only the x is reported,
    // since the rest of its line is dropped.
    const err_case cases[] = {
        {{"x"}, true, "\ngimbalt: line 1: expected a number, found \"x\"\n"},
        {{"x\n"}, true, "gimbalt: line 1: expected a number, found \"x\"\n"},
        {{"x"}, false, "gimbalt: line 1: expected a number, found \"x\"\n"},
        {{"x y"}, true, "\ngimbalt: line 1: expected a number, found \"x\"\n"},
        // The rest of the line is dropped before the message, up to its line feed.
        {{"x", " y\n"}, true, "gimbalt: line 1: expected a number, found \"x\"\n"},
        {{"10 20"}, true, "\ngimbalt: end of input after 2 of 6 values\n"},
        {{"10 20\n"}, true, "gimbalt: end of input after 2 of 6 values\n"},
        {{"10 20 30 0 0 5\n0 0"}, true, "\ngimbalt: end of input after 2 of 3 values\n"},
    };
    for (const auto& c : cases) {
        screen_output piped;
        typed_input typed(c.typed, piped);
        std::stringbuf err;
        output out;
        open_output(out, piped);
        input in;
        open_input(in, typed, &out);
        in.echoed = c.echoed;
        dialogue_settings how;
        // Set by name and on its own, so that standard error is the only output said to be a
        // terminal.
        how.err_terminal = true;
        run_dialogue(in, out, err, how);
        EXPECT_EQ(err.str(), c.err) << c.typed.back() << (c.echoed ? ", echoed" : "");
        // The piped output is not compared in full; it is only checked for an empty line, which an
        // added line end after a finished line would leave.
        EXPECT_EQ(piped.str().find("\n\n"), std::string::npos) << c.typed.back();
    }
}

} // namespace
