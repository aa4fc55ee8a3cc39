// crossbench's command line.
#include "crossbench.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using crossbench::command;

struct command_case {
    std::vector<const char*> args; // after the program's name
    command expected;
    bool quiet;
    const char* operand;
    std::string unknown; // as the message shows it
    const char* extra;
};

TEST(ParseOptions, OptionsOperandAndUsageErrors) {
    const command_case cases[] = {
        {{}, command::run, false, nullptr, "", nullptr},
        {{"-q"}, command::run, true, nullptr, "", nullptr},
        {{"--quiet", "points.txt"}, command::run, true, "points.txt", "", nullptr},
        {{"points.txt", "-q"}, command::run, true, "points.txt", "", nullptr},
        {{"-"}, command::run, false, "-", "", nullptr},
        {{"--", "-q"}, command::run, false, "-q", "", nullptr},
        {{"-q", "--", "--help"}, command::run, true, "--help", "", nullptr},
        {{"-h"}, command::help, false, nullptr, "", nullptr},
        {{"--help", "points.txt"}, command::help, false, "points.txt", "", nullptr},
        {{"-qh"}, command::help, true, nullptr, "", nullptr},
        {{"--version"}, command::version, false, nullptr, "", nullptr},
        {{"--version", "--help"}, command::help, false, nullptr, "", nullptr},
        {{"--bogus"}, command::usage_error, false, nullptr, "--bogus", nullptr},
        {{"--help", "--bogus"}, command::usage_error, false, nullptr, "--bogus", nullptr},
        {{"-qx", "-y"}, command::usage_error, true, nullptr, "-x", nullptr},
        {{"--quiet=yes"}, command::usage_error, false, nullptr, "--quiet=yes", nullptr},
        {{"-v"}, command::usage_error, false, nullptr, "-v", nullptr},
        {{"a.txt", "b.txt", "c.txt"}, command::usage_error, false, "a.txt", "", "b.txt"},
        {{"--version", "-", "-"}, command::usage_error, false, "-", "", "-"},
    };
    for (const auto& c : cases) {
        std::vector<const char*> argv = {"crossbench"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string line;
        for (const char* a : c.args) {
            line += std::string(" ") + a;
        }
        crossbench::options opts;
        EXPECT_EQ(crossbench::parse_options(static_cast<int>(argv.size()), argv.data(), opts),
                  c.expected)
            << line;
        EXPECT_EQ(opts.quiet, c.quiet) << line;
        EXPECT_STREQ(opts.operand, c.operand) << line;
        std::string unknown(opts.unknown_letter ? 1 : 0, '-');
        unknown.append(opts.unknown);
        EXPECT_EQ(unknown, c.unknown) << line;
        EXPECT_STREQ(opts.extra_operand, c.extra) << line;
    }
}

} // namespace
