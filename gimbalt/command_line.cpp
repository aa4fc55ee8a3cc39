#include "command_line.h"

#include <array>
#include <cstddef>

namespace gimbalt {

namespace {

// "-\0" "-\1" ... "-\xff": the unknown letter of a group, shown with its dash.
constexpr std::array<char, 512> dashed_letters = [] {
    std::array<char, 512> t{};
    for (std::size_t i = 0; i < 256; ++i) {
        t[2 * i] = '-';
        t[2 * i + 1] = static_cast<char>(i);
    }
    return t;
}();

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
            cl.what = command::usage_error;
            cl.unknown = std::string_view(
                &dashed_letters[std::size_t{2} * static_cast<unsigned char>(c)], 2);
            return false;
        }
    }
    return true;
}

} // namespace

void parse_command_line(int argc, const char* const* argv, command_line& cl) {
    cl = {command::run, false, nullptr, {}, nullptr};
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (options && a == "--") {
            options = false;
        } else if (options && (a == "--help")) {
            cl.what = command::help;
            return;
        } else if (options && a == "--version") {
            cl.what = command::version;
            return;
        } else if (options && a == "--quiet") {
            cl.quiet = true;
        } else if (options && a.size() > 1 && a.substr(0, 2) == "--") {
            cl.what = command::usage_error;
            cl.unknown = a;
            return;
        } else if (options && a.size() > 1 && a[0] == '-') {
            if (!read_letters(a, cl)) {
                return;
            }
        } else if (cl.operand == nullptr) {
            cl.operand = argv[i];
        } else {
            cl.what = command::usage_error;
            cl.extra_operand = argv[i];
            return;
        }
    }
}

} // namespace gimbalt
