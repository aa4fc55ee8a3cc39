// Checks on what a dialogue wrote, for the fuzz targets: each take_ consumes a well-formed
// piece from the front of s and says whether it found one.
#ifndef FUZZ_OUTPUT_CHECK_H
#define FUZZ_OUTPUT_CHECK_H

#include <cstdlib>
#include <string_view>

inline bool take(std::string_view& s, std::string_view prefix) {
    if (s.substr(0, prefix.size()) != prefix) {
        return false;
    }
    s.remove_prefix(prefix.size());
    return true;
}

// -?[0-9]+\.[0-9]{6}
inline bool take_fixed6(std::string_view& s) {
    std::size_t i = s.substr(0, 1) == "-" ? 1 : 0;
    const std::size_t first = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
    }
    if (i == first || i + 7 > s.size() || s[i] != '.') {
        return false;
    }
    for (std::size_t k = i + 1; k < i + 7; ++k) {
        if (s[k] < '0' || s[k] > '9') {
            return false;
        }
    }
    s.remove_prefix(i + 7);
    return true;
}

// Lines that each begin with `name` and hold printable ASCII only, up to the end of s or up to
// a line that does not begin so.
inline bool take_messages(std::string_view& s, std::string_view name) {
    while (take(s, name)) {
        const std::size_t end = s.find('\n');
        if (end == std::string_view::npos) {
            return false;
        }
        for (const char c : s.substr(0, end)) {
            if (c < 0x20 || c >= 0x7f) {
                return false;
            }
        }
        s.remove_prefix(end + 1);
    }
    return true;
}

// A failed check ends the run, for the fuzzer to report.
inline void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

#endif
