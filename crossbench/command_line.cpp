// crossbench's command line: the options read, and the message of a usage error.
#include "crossbench.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace crossbench {

// ---- Command line --------------------------------------------------------------------------

std::ptrdiff_t match_long_option(std::string_view word, std::span<const std::string_view> names) {
    // Every name starts with the empty word, so without this test "--=x" would match by prefix
    // instead of being unknown.
    if (word.empty()) {
        return no_option;
    }
    std::ptrdiff_t found = no_option;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // An exact match wins even after prefix matches were counted, so a name that begins
        // another one can still be typed: with "in" and "input", "in" gives the first and "inp"
        // the second.
        if (names[i] == word) {
            return static_cast<std::ptrdiff_t>(i);
        }
        if (names[i].starts_with(word)) {
            // The first prefix match stores its index and a second replaces it with
            // ambiguous_option, which further matches leave in place. The loop still runs on,
            // since an exact match may follow.
            found = found == no_option ? static_cast<std::ptrdiff_t>(i) : ambiguous_option;
        }
    }
    return found;
}

// Words are read left to right and the first fault, help or version ends the reading, so "-h
// --bad" gives help while "--bad -h" is a usage error. The operand points into argv, which must
// outlive opts.
command parse_options(int argc, const char* const* argv, options& opts) {
    opts = options{};
    auto fault = [&](usage_fault f, std::string_view word) {
        opts.fault = f;
        opts.word = word;
        return command::usage_error;
    };
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" and an empty word count as operands, as does everything after "--".
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            if (opts.operand != nullptr) {
                return fault(usage_fault::extra_operand, arg);
            }
            opts.operand = argv[i];
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg[1] == '-') {
            const std::size_t equals = arg.find('=');
            // Without '=', npos as the count takes the rest of the word; in "--quiet=1" the '=' is
            // at 7, so 5 characters give "quiet".
            const std::string_view name =
                arg.substr(2, equals == std::string_view::npos ? equals : equals - 2);
            const std::ptrdiff_t k = match_long_option(name, long_option_names);
            if (k == no_option) {
                return fault(usage_fault::unknown_option, arg);
            }
            if (k == ambiguous_option) {
                return fault(usage_fault::ambiguous_option, arg);
            }
            // Tested before the option is acted on, so "--help=x" is an error too. The index is
            // kept so that the message can give the full name even where an abbreviation was
            // typed.
            if (equals != std::string_view::npos) {
                opts.option = static_cast<std::size_t>(k);
                return fault(usage_fault::takes_no_argument, arg);
            }
            const std::string_view option = long_option_names[static_cast<std::size_t>(k)];
            if (option == "help") {
                return command::help;
            }
            if (option == "version") {
                return command::version;
            }
            // Any name other than help and version ends up here, so a new entry in
            // long_option_names needs its own branch above.
            opts.quiet = true;
        } else {
            // Letters may be joined: "-qh" sets quiet and then returns help, while "-qx" faults on
            // x and keeps the whole word for the message.
            for (std::size_t k = 1; k < arg.size(); ++k) {
                if (arg[k] == 'h') {
                    return command::help;
                }
                if (arg[k] != 'q') {
                    opts.letter = arg[k];
                    return fault(arg.size() == 2 ? usage_fault::unknown_option
                                                 : usage_fault::unknown_letter,
                                 arg);
                }
                opts.quiet = true;
            }
        }
    }
    return command::run;
}

// The names must be the list parse_options matched against, since opts.option is an index into it.
void report_usage_error(output& err, const options& opts, std::span<const std::string_view> names) {
    message m;
    begin_message(m, err);
    switch (opts.fault) {
    case usage_fault::none:
    case usage_fault::unknown_option:
        add(m, "unknown option ");
        add_quoted(m, opts.word);
        break;
    case usage_fault::unknown_letter:
        add(m, "unknown option letter ");
        add_quoted(m, std::string_view(&opts.letter, 1));
        add(m, " in ");
        add_quoted(m, opts.word);
        break;
    case usage_fault::ambiguous_option: {
        add(m, "option ");
        add_quoted(m, opts.word);
        add(m, " is ambiguous; possibilities:");
        // Drops any "=value", so "--h=1" is compared as "h" once the two dashes are cut; without
        // '=' the whole word is kept.
        const std::string_view typed = opts.word.substr(0, opts.word.find('='));
        for (const std::string_view name : names) {
            if (name.starts_with(typed.substr(2))) {
                add(m, " '--");
                add(m, name);
                add(m, "'");
            }
        }
        break;
    }
    case usage_fault::takes_no_argument:
        add(m, "option '--");
        add(m, names[opts.option]);
        add(m, "' takes no argument");
        break;
    case usage_fault::extra_operand:
        add(m, "extra operand ");
        add_quoted(m, opts.word);
        break;
    }
    add(m, "\nTry 'crossbench --help' for more information.");
    send(m);
    flush(err);
}

} // namespace crossbench
