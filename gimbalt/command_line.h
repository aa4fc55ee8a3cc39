// gimbalt's command line: the options and the operand, read without side effects, and the
// message of a usage error.
#ifndef GIMBALT_COMMAND_LINE_H
#define GIMBALT_COMMAND_LINE_H

#include <cstddef>
#include <span>
#include <streambuf>
#include <string_view>

namespace gimbalt {

enum class command {
    run,         // run the dialogue
    help,        // write the help text
    version,     // write the name and the version
    usage_error, // an unknown or ambiguous option, an option's argument, or a second operand
};

// What made a command line a usage error.
enum class usage_fault {
    none,
    unknown_option,    // "--bogus", or a single unknown letter: "-x"
    unknown_letter,    // an unknown letter in a longer group: the 'x' of "-qx"
    ambiguous_option,  // a prefix of several long options
    needless_argument, // "--help=3": the long options take no argument
    extra_operand,     // a second operand
};

// The long options, each taken by its name or by any prefix of it that no other option has.
constexpr std::string_view long_options[] = {"help", "quiet", "version"};

// What a command line asks for.
struct command_line {
    command what;
    usage_fault fault;
    bool quiet;              // -q, --quiet
    const char* operand;     // the file to read; null, or "-", for standard input
    std::string_view word;   // the argument at fault as written: "--bogus", "-qx", "b"
    char letter;             // the unknown letter of a group
    std::string_view option; // the name of the long option given an argument ("help")
};

// The values of match_long_option when no option, or more than one, is named.
constexpr std::ptrdiff_t no_match = -1;
constexpr std::ptrdiff_t ambiguous_match = -2;

// Finds the long option that `name` (without its dashes) names.
// Given: name, not empty; options, the names of the long options.
// Returned: the index in options of the option that name equals, or else of the only one that
// it begins; no_match when it begins none, ambiguous_match when it begins several.
std::ptrdiff_t match_long_option(std::string_view name, std::span<const std::string_view> options);

// Reads the command line.
// Given: argc, argv as main has them (argv[0] the program's name).
// Returned: cl.
// Notes:
//  1. Options: -h and --help, -q and --quiet, --version; long options by any unambiguous prefix
//     (--hel, --q). Letters may be grouped: -qh. "--" ends the options, which may also follow
//     the operand; "-" alone is an operand, standard input.
//  2. Left to right, the first help, version, usage error or second operand decides: "--help
//     --bogus" asks for the help, "--bogus --help" is a usage error, "-hx" asks for the help
//     (a group is read up to its h).
//  3. word and option view the arguments, or long_options, so they live as long as argv does.
void parse_command_line(int argc, const char* const* argv, command_line& cl);

// Writes the message of the usage error of cl (cl.what is usage_error) to err in one piece: one
// line that names the fault, the candidates among `options` of an ambiguous prefix included,
// then "Try 'gimbalt --help' for more information.". Words of the command line are quoted
// (append_quoted in messages.h), so that the message has no control characters.
void report_usage_error(const command_line& cl, std::span<const std::string_view> options,
                        std::streambuf& err);

} // namespace gimbalt

#endif
