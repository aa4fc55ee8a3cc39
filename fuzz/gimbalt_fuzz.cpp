// Arbitrary bytes through the gimbalt dialogue. Every run must end, and what it writes must be
// the program's own texts and well-formed numbers only: never "nan" or "inf".
#include "gimbalt.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

bool take(std::string_view& s, std::string_view prefix) {
    if (s.substr(0, prefix.size()) != prefix) {
        return false;
    }
    s.remove_prefix(prefix.size());
    return true;
}

// -?[0-9]+\.[0-9]{6}
bool take_fixed6(std::string_view& s) {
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

bool take_result(std::string_view& s) {
    return take(s, " xrot = ") && take_fixed6(s) && take(s, ", yrot = ") && take_fixed6(s) &&
           take(s, ", zrot = ") && take_fixed6(s) && take(s, "\n");
}

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::stringbuf in(std::string(reinterpret_cast<const char*>(data), size));
    std::stringbuf out;
    std::stringbuf err;
    const int status = run_dialogue(in, out, err);
    check(status == status_ok || status == status_end_of_input || status == status_float_error);

    const std::string out_text = out.str();
    std::string_view o = out_text;
    check(take(o, "enter pitch, yaw, roll=0 0 0 to exit.\n"));
    while (take(o, "enter xrot,yrot,zrot, pitch,yaw,roll :")) {
    }
    while (!o.empty()) {
        check(take_result(o));
        check(take(o, "enter pitch, yaw, roll (0, 0, 0 to exit.)\n"));
        while (take(o, "enter pitch, yaw, roll (0, 0, 0 to exit.)\n")) {
        }
    }

    const std::string err_text = err.str();
    std::string_view e = err_text;
    while (!e.empty()) {
        if (take(e, "Floating point error: ")) {
            check(status == status_float_error);
            check(take(e, "Overflow.\n") || take(e, "Domain.\n"));
            check(take(e, "Abnormal program termination\n"));
            check(e.empty());
            return 0;
        }
        check(take(e, "gimbalt: "));
        const std::size_t end = e.find('\n');
        check(end != std::string_view::npos);
        for (const char c : e.substr(0, end)) {
            check(c >= 0x20 && c < 0x7f);
        }
        e.remove_prefix(end + 1);
    }
    check(status != status_float_error);
    return 0;
}
