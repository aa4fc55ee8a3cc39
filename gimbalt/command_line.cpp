/*
 * Turns argv into a command_line record and words the message when that record holds a usage
 * error. The parser walks the arguments once, passing dashed words to the long or grouped-letter
 * reader; a reader that returns false has already stored the decision in the record, and the walk
 * stops there. Reporting is a separate step that works from the record alone, so it must follow a
 * parse and needs the same option names that the parse matched against.
 */
#include "command_line.h"

#include "messages.h"

namespace gimbalt {

namespace {

// Sets only what every fault has; a caller with a letter or an option name to report stores it
// afterwards.
void refuse(command_line& cl, usage_fault fault, std::string_view word) {
    cl.what = command::usage_error;
    cl.fault = fault;
    cl.word = word;
}

// Reads a long option, "--NAME" or "--NAME=ARGUMENT"; returns false when it decides the command.
bool read_long_option(std::string_view a, command_line& cl) {
    const std::string_view body = a.substr(2);
    const std::string_view name = body.substr(0, body.find('='));
    // An empty name, as in "--=3", would begin every option and count as ambiguous, so it is made
    // unknown here.
    const std::ptrdiff_t k = name.empty() ? no_match : match_long_option(name, long_options);
    if (k == no_match) {
        refuse(cl, usage_fault::unknown_option, a);
        return false;
    }
    if (k == ambiguous_match) {
        refuse(cl, usage_fault::ambiguous_option, a);
        return false;
    }
    const std::string_view option = long_options[k];
    // The name is shorter than the body exactly when there is an '=', so "--help=" is refused too,
    // and before help can be chosen.
    if (name.size() < body.size()) {
        refuse(cl, usage_fault::needless_argument, a);
        cl.option = option;
        return false;
    }
    if (option == "help") {
        cl.what = command::help;
        return false;
    }
    if (option == "version") {
        cl.what = command::version;
        return false;
    }
    // Only "quiet" is left at this point; a name added to long_options needs its own branch above.
    cl.quiet = true;
    return true;
}

// Reads the letters of a group such as "-qh"; returns false when one decides the command.
bool read_letters(std::string_view group, command_line& cl) {
    for (const char c : group.substr(1)) {
        switch (c) {
        case 'q':
            cl.quiet = true;
            break;
        case 'h':
            cl.what = command::help;
            return false;
        default:
            if (group.size() == 2) {
                refuse(cl, usage_fault::unknown_option, group);
            } else {
                refuse(cl, usage_fault::unknown_letter, group);
                cl.letter = c;
            }
            return false;
        }
    }
    return true;
}

} // namespace

std::ptrdiff_t match_long_option(std::string_view name, std::span<const std::string_view> options) {
    std::ptrdiff_t found = no_match;
    for (std::size_t k = 0; k < options.size(); ++k) {
        // An exact name wins at once, even after an ambiguous prefix: with "helper" and "help",
        // "help" gives 1 but "hel" gives -2.
        if (options[k] == name) {
            return static_cast<std::ptrdiff_t>(k);
        }
        if (options[k].starts_with(name)) {
            found = found == no_match ? static_cast<std::ptrdiff_t>(k) : ambiguous_match;
        }
    }
    return found;
}

void parse_command_line(int argc, const char* const* argv, command_line& cl) {
    cl = {command::run, usage_fault::none, false, nullptr, {}, '\0', {}};
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Must precede the "--" prefix test, which would otherwise take the bare "--" as an option
        // with an empty name.
        if (options && a == "--") {
            options = false;
        } else if (options && a.starts_with("--")) {
            if (!read_long_option(a, cl)) {
                return;
            }
        } else if (options && a.size() > 1 && a[0] == '-') {
            if (!read_letters(a, cl)) {
                return;
            }
        } else if (cl.operand == nullptr) {
            // An empty argument also lands here and counts as the operand, since its pointer is
            // not null.
            cl.operand = argv[i];
        } else {
            refuse(cl, usage_fault::extra_operand, a);
            return;
        }
    }
}

void report_usage_error(const command_line& cl, std::span<const std::string_view> options,
                        std::streambuf& err) {
    message m;
    open_message(m, err);
    append(m, "gimbalt: ");
    switch (cl.fault) {
    case usage_fault::none:
    case usage_fault::unknown_option:
        append(m, "unknown option ");
        append_quoted(m, cl.word);
        break;
    case usage_fault::unknown_letter:
        append(m, "unknown option letter ");
        append_quoted(m, std::string_view(&cl.letter, 1));
        append(m, " in ");
        append_quoted(m, cl.word);
        break;
    case usage_fault::ambiguous_option: {
        // The record keeps the whole word, so the name is cut out again just as read_long_option
        // did.
        const std::string_view body = cl.word.substr(2);
        const std::string_view name = body.substr(0, body.find('='));
        append(m, "option ");
        append_quoted(m, cl.word);
        append(m, " is ambiguous; possibilities:");
        for (const std::string_view option : options) {
            if (option.starts_with(name)) {
                append(m, " '--");
                append(m, option);
                append(m, "'");
            }
        }
        break;
    }
    case usage_fault::needless_argument:
        append(m, "option '--");
        append(m, cl.option);
        append(m, "' takes no argument");
        break;
    case usage_fault::extra_operand:
        append(m, "extra operand ");
        append_quoted(m, cl.word);
        break;
    }
    append(m, "\nTry 'gimbalt --help' for more information.\n");
    send(m);
}

} // namespace gimbalt
