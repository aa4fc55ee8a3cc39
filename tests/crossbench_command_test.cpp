// crossbench's command line: the options read left to right, long options by their prefixes,
// the usage errors' messages, and the quoting of words and names in messages.
#include "crossbench.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using crossbench::command;
using crossbench::usage_fault;

// One command line and the whole state that parse_options must leave behind for it. The options
// read before the deciding argument still count: {"-qh", "-x"} expects help with quiet true, since
// q stands before h.
struct command_case {
    std::vector<const char*> args; // after the program's name
    command expected;
    bool quiet;
    // The first operand, which stays set when a second one is refused: {"a", "b", "--help"}
    // expects "a" here and "b" in word. A lone "-" is an operand too, not an option.
    const char* operand;
    usage_fault fault;
    // The argument as typed, with its dashes and any "=value". For a bad letter in a group it is
    // the whole group: "-qx", not "x". Without a fault it is empty.
    std::string word; // the argument at fault
};

TEST(ParseOptions, FirstHelpVersionUsageErrorOrSecondOperandDecides) {
    const auto none = usage_fault::none;
    const command_case cases[] = {
        {{}, command::run, false, nullptr, none, ""},
        {{"-q"}, command::run, true, nullptr, none, ""},
        {{"--quiet", "points.txt"}, command::run, true, "points.txt", none, ""},
        {{"points.txt", "-q"}, command::run, true, "points.txt", none, ""},
        {{"-"}, command::run, false, "-", none, ""},
        {{"-q", "-qq"}, command::run, true, nullptr, none, ""},
        {{"--", "-q"}, command::run, false, "-q", none, ""},
        {{"-q", "--", "--help"}, command::run, true, "--help", none, ""},
        {{"--", "--"}, command::run, false, "--", none, ""},
        // Prefixes of the long options.
        {{"--q"}, command::run, true, nullptr, none, ""},
        {{"--qui", "a"}, command::run, true, "a", none, ""},
        {{"--h"}, command::help, false, nullptr, none, ""},
        {{"--hel"}, command::help, false, nullptr, none, ""},
        {{"--v"}, command::version, false, nullptr, none, ""},
        {{"--vers"}, command::version, false, nullptr, none, ""},
        // The first that decides wins; nothing after it is read.
        {{"-h"}, command::help, false, nullptr, none, ""},
        {{"--help", "--bogus"}, command::help, false, nullptr, none, ""},
        {{"--help", "a", "b"}, command::help, false, nullptr, none, ""},
        {{"--bogus", "--help"},
         command::usage_error,
         false,
         nullptr,
         usage_fault::unknown_option,
         "--bogus"},
        {{"--version", "--help"}, command::version, false, nullptr, none, ""},
        {{"--help", "--version"}, command::help, false, nullptr, none, ""},
        {{"-qh", "-x"}, command::help, true, nullptr, none, ""},
        {{"-hx"}, command::help, false, nullptr, none, ""},
        {{"-xh"}, command::usage_error, false, nullptr, usage_fault::unknown_letter, "-xh"},
        {{"a", "--help"}, command::help, false, "a", none, ""},
        {{"a", "b", "--bogus"}, command::usage_error, false, "a", usage_fault::extra_operand, "b"},
        {{"a", "b", "--help"}, command::usage_error, false, "a", usage_fault::extra_operand, "b"},
        {{"a", "--bogus", "b"},
         command::usage_error,
         false,
         "a",
         usage_fault::unknown_option,
         "--bogus"},
        {{"a", "--", "b"}, command::usage_error, false, "a", usage_fault::extra_operand, "b"},
        {{"-", "-"}, command::usage_error, false, "-", usage_fault::extra_operand, "-"},
        // The usage errors.
        {{"-v"}, command::usage_error, false, nullptr, usage_fault::unknown_option, "-v"},
        {{"-qx", "-y"}, command::usage_error, true, nullptr, usage_fault::unknown_letter, "-qx"},
        {{"-q-"}, command::usage_error, true, nullptr, usage_fault::unknown_letter, "-q-"},
        {{"---"}, command::usage_error, false, nullptr, usage_fault::unknown_option, "---"},
        {{"--=q"}, command::usage_error, false, nullptr, usage_fault::unknown_option, "--=q"},
        {{"--quiet=yes"},
         command::usage_error,
         false,
         nullptr,
         usage_fault::takes_no_argument,
         "--quiet=yes"},
        {{"--help="},
         command::usage_error,
         false,
         nullptr,
         usage_fault::takes_no_argument,
         "--help="},
        {{"--quieter"},
         command::usage_error,
         false,
         nullptr,
         usage_fault::unknown_option,
         "--quieter"},
        {{"--Help"}, command::usage_error, false, nullptr, usage_fault::unknown_option, "--Help"},
    };
    for (const auto& c : cases) {
        // parse_options gets the program's name at index 0, as from main, and must skip it. No
        // null pointer follows the last argument here, so the parser has to stop by the count
        // alone.
        std::vector<const char*> argv = {"crossbench"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string line;
        for (const char* a : c.args) {
            line += std::string(" ") + a;
        }
        // A new object for each row, so that no quiet flag, operand or fault carries over from the
        // row before.
        crossbench::options opts;
        EXPECT_EQ(crossbench::parse_options(static_cast<int>(argv.size()), argv.data(), opts),
                  c.expected)
            << line;
        EXPECT_EQ(opts.quiet, c.quiet) << line;
        // Compares the text, not the pointers. Null matches only null, so a missing operand is
        // told apart from an empty one.
        EXPECT_STREQ(opts.operand, c.operand) << line;
        EXPECT_EQ(opts.fault, c.fault) << line;
        EXPECT_EQ(opts.word, c.word) << line;
    }
}

// Matches bare names, without the leading dashes. An exact name must win wherever it stands in the
// table: q is last, after quiet and quit, which both begin with it, and still gives 5 rather than
// an ambiguity.
TEST(MatchLongOption, ExactNameOrUniquePrefix) {
    constexpr std::string_view names[] = {"color", "colour", "columns", "quiet", "quit", "q"};
    struct match_case {
        const char* word;
        // The index into names on a match, else no_option or ambiguous_option. The empty word
        // counts as no option, although it is a prefix of each name.
        std::ptrdiff_t expected;
    };
    const match_case cases[] = {
        {"color", 0}, // the exact name, though colour begins with it too
        {"colour", 1},
        {"colo", crossbench::ambiguous_option}, // color, colour
        {"colu", 2},
        {"col", crossbench::ambiguous_option},
        {"c", crossbench::ambiguous_option},
        {"colors", crossbench::no_option},
        {"qui", crossbench::ambiguous_option}, // quiet, quit
        {"quie", 3},
        {"quit", 4},
        {"q", 5}, // the exact name, though the prefix of three more
        {"x", crossbench::no_option},
        {"", crossbench::no_option},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crossbench::match_long_option(c.word, names), c.expected) << c.word;
    }
    // The program's own options share no first letter: one letter names each.
    for (const char* word : {"h", "q", "v"}) {
        // A new long option that shares its first letter with one of these makes the letter
        // ambiguous and fails here, which warns that a short form users may type has stopped
        // working.
        EXPECT_GE(crossbench::match_long_option(word, crossbench::long_option_names), 0) << word;
    }
}

// What report_usage_error writes for the arguments, matched against `names`.
std::string usage_message(std::vector<const char*> args,
                          std::span<const std::string_view> names = crossbench::long_option_names) {
    // args is a copy, so putting the program's name in front leaves the caller's list, such as a
    // row of a test table, as it was.
    args.insert(args.begin(), "crossbench");
    crossbench::options opts;
    // The command returned is not needed: the fault and the word left in opts are what the report
    // is formed from. The parser takes no table of names, so `names` reaches the report only.
    crossbench::parse_options(static_cast<int>(args.size()), args.data(), opts);
    std::stringbuf to;
    crossbench::output err;
    crossbench::open_output(err, crossbench::write_streambuf, &to);
    // Nothing flushes err after this, unlike in quoted, so the report must have handed its text on
    // by the time it returns, or the string read next would be incomplete.
    crossbench::report_usage_error(err, opts, names);
    return to.str();
}

TEST(UsageError, OneLineWithTheWordQuotedThenTheTryLine) {
    struct usage_case {
        std::vector<const char*> args;
        // The middle of the first line only; the check adds the program's name in front and the
        // line that points to --help.
        std::string line;
    };
    // An unknown option is quoted as typed, but one that takes no argument is given by its full
    // name: --ver=3 is reported as --version. A bad letter is named by itself only within a group,
    // so -x alone is an unknown option. A letter is one byte: of the two bytes c3 a9 only the
    // first, octal 303, is named as the letter.
    const usage_case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--bogus=1"}, "unknown option '--bogus=1'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-qx"}, "unknown option letter 'x' in '-qx'"},
        {{"-q-"}, "unknown option letter '-' in '-q-'"},
        {{"--help=3"}, "option '--help' takes no argument"},
        {{"--ver=3"}, "option '--version' takes no argument"},
        {{"a.txt", "b.txt"}, "extra operand 'b.txt'"},
        {{"a", "it's"}, "extra operand 'it'\\''s'"},
        {{"a", ""}, "extra operand ''"},
        {{"--x\x1b[31m"}, "unknown option '--x'$'\\033''[31m'"},
        {{"-q\n"}, "unknown option letter ''$'\\012' in '-q'$'\\012'"},
        {{"-\xc3\xa9"}, "unknown option letter ''$'\\303' in '-'$'\\303\\251'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(usage_message(c.args),
                  "crossbench: " + c.line + "\nTry 'crossbench --help' for more information.\n");
    }
}

TEST(UsageError, AmbiguousPrefixListsItsCandidates) {
    // The names with x are kept apart by yes, so the list has to be gathered from the whole table,
    // in table order, and not from one run of neighbours.
    constexpr std::string_view names[] = {"xa", "xb", "yes", "xylophone"};
    const std::string try_line = "Try 'crossbench --help' for more information.\n";
    // Only parse_options's own table can be matched, so the message is formed for made-up ones.
    crossbench::options opts{};
    opts.fault = usage_fault::ambiguous_option;
    std::stringbuf to;
    crossbench::output err;
    crossbench::open_output(err, crossbench::write_streambuf, &to);
    opts.word = "--x";
    crossbench::report_usage_error(err, opts, names);
    // The lookup must drop both the dashes and everything from the "=" on: "--xy=1" is sought as
    // "xy", which leaves xylophone alone. The wording still says ambiguous, because it follows the
    // fault set above and not the number of candidates found.
    opts.word = "--xy=1";
    crossbench::report_usage_error(err, opts, names);
    EXPECT_EQ(to.str(), "crossbench: option '--x' is ambiguous; possibilities: '--xa' '--xb' "
                        "'--xylophone'\n" +
                            try_line +
                            "crossbench: option '--xy=1' is ambiguous; possibilities: "
                            "'--xylophone'\n" +
                            try_line);
    // The prefix is resolved before its "=1" is refused, so the message can give the full name;
    // the -h after it is not reached.
    EXPECT_EQ(usage_message({"--qu=1", "-h"}),
              "crossbench: option '--quiet' takes no argument\n" + try_line);
}

// The text that add_quoted (always) or add_name gives.
std::string quoted(std::string_view text, bool always) {
    std::stringbuf to;
    crossbench::output err;
    crossbench::open_output(err, crossbench::write_streambuf, &to);
    crossbench::message m;
    // The order matters: begin_message ties m to err and starts the line with the program's name,
    // send ends the line, and only after the flush is the text certain to be in `to`.
    crossbench::begin_message(m, err);
    if (always) {
        crossbench::add_quoted(m, text);
    } else {
        crossbench::add_name(m, text);
    }
    crossbench::send(m);
    crossbench::flush(err);
    const std::string all = to.str();
    // "crossbench: " is 12 bytes and the line feed one more. For 'a b' in quotes, 5 bytes, the
    // line has 18, and substr(12, 5) gives the 5 back.
    return all.substr(12, all.size() - 13); // without "crossbench: " and the line feed
}

// A single quote closes the quoted part, stands as \' and reopens it only if more text follows:
// it's gives 'it'\''s', but it' ends after the \'. Bytes outside printable ASCII go into $'...' as
// three octal digits, and neighbours share one such part: a line feed and 1b give $'\012\033'.
TEST(Quoting, OneLineOfPrintableBytesThatAShellReadsBack) {
    struct quote_case {
        // A std::string rather than a C string, so that a row can hold a zero byte in the middle
        // of its text.
        std::string text;
        std::string always;
        // What add_name gives: the bare text if no character needs quoting, else the same as
        // add_quoted. Empty text is quoted too, since it would otherwise vanish from the message.
        std::string if_needed;
    };
    const quote_case cases[] = {
        {"points.txt", "'points.txt'", "points.txt"},
        {"a-Z_0/9.,:+=@%^", "'a-Z_0/9.,:+=@%^'", "a-Z_0/9.,:+=@%^"},
        {"", "''", "''"},
        {"a b", "'a b'", "'a b'"},
        {"~/x", "'~/x'", "'~/x'"},
        {"a\"b", "'a\"b'", "'a\"b'"},
        {"$HOME", "'$HOME'", "'$HOME'"},
        {"it's", "'it'\\''s'", "'it'\\''s'"},
        {"'", "''\\'", "''\\'"},
        {"it'", "'it'\\'", "'it'\\'"},
        {"''", "''\\'''\\'", "''\\'''\\'"},
        {"no\nsuch", "'no'$'\\012''such'", "'no'$'\\012''such'"},
        {"a\n\x1b", "'a'$'\\012\\033'", "'a'$'\\012\\033'"},
        {"\t", "''$'\\011'", "''$'\\011'"},
        {"\x7f", "''$'\\177'", "''$'\\177'"},
        {"caf\xc3\xa9.txt", "'caf'$'\\303\\251''.txt'", "'caf'$'\\303\\251''.txt'"},
        {std::string("a\0b", 3), "'a'$'\\000''b'", "'a'$'\\000''b'"},
        {"x\n'", "'x'$'\\012'''\\'", "'x'$'\\012'''\\'"},
        {"a'\n", "'a'\\'$'\\012'", "'a'\\'$'\\012'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quoted(c.text, true), c.always) << c.text;
        EXPECT_EQ(quoted(c.text, false), c.if_needed) << c.text;
    }
}

TEST(Message, AMessageLongerThanTheLimitIsHandedOnWhole) {
    // A name of many bytes gives a message of many writes, in order and complete.
    struct counting_sink {
        std::string written;
        int writes = 0;
    };
    counting_sink sink;
    // Captures nothing and reaches the sink through the state pointer handed to open_output.
    // Returning true reports the write as done, so the error argument stays untouched.
    auto write = [](void* state, const char* buf, std::size_t n, int&) {
        auto& s = *static_cast<counting_sink*>(state);
        ++s.writes;
        s.written.append(buf, n);
        return true;
    };
    crossbench::output err;
    crossbench::open_output(err, write, &sink);
    // Each line feed is one byte here but four in the message, \012, so the quoted name takes 12
    // times message_max and cannot fit within the limit.
    const std::string name(3 * crossbench::message_max, '\n');
    crossbench::message m;
    crossbench::begin_message(m, err);
    crossbench::add_name(m, name);
    crossbench::add(m, ": gone");
    crossbench::send(m);
    crossbench::flush(err);
    // The $' part is opened once and closed once, however many writes the escapes are spread over;
    // a split must not add quotes or cut anything out.
    std::string expected = "crossbench: ''$'";
    for (std::size_t i = 0; i < name.size(); ++i) {
        expected += "\\012";
    }
    expected += "': gone\n";
    EXPECT_EQ(sink.written, expected);
    // Shows that the message really was split. If it went out in a single write, the comparison
    // above would say nothing about joining the pieces.
    EXPECT_GT(sink.writes, 1);
}

} // namespace
