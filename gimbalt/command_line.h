// gimbalt's command line: the options and the operand, read without side effects.
#ifndef GIMBALT_COMMAND_LINE_H
#define GIMBALT_COMMAND_LINE_H

#include <string_view>

namespace gimbalt {

enum class command {
    run,         // run the dialogue
    help,        // write the help text
    version,     // write the name and the version
    usage_error, // an unknown option or a second operand
};

// What a command line asks for.
struct command_line {
    command what;
    bool quiet;                // -q, --quiet
    const char* operand;       // the file to read; null, or "-", for standard input
    std::string_view unknown;  // the unknown option as written: "--bogus", or "-x" of "-qx"
    const char* extra_operand; // the second operand of a usage error, or null
};

// Reads the command line.
// Given: argc, argv as main has them (argv[0] the program's name).
// Returned: cl.
// Notes:
//  1. Options: -h and --help, -q and --quiet, --version. Letters may be grouped: -qh. "--" ends
//     the options; "-" alone is an operand, standard input.
//  2. Left to right, the first help, version, unknown option or second operand decides:
//     "--help --bogus" asks for the help, "--bogus --help" is a usage error.
//  3. unknown views the argument itself, or two characters of a static "-x" table for a letter,
//     so it lives as long as argv does.
void parse_command_line(int argc, const char* const* argv, command_line& cl);

} // namespace gimbalt

#endif
