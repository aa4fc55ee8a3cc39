// Arbitrary bytes through the crossbench dialogue. The first sixteen bytes, when there are that
// many, are the two clock readings (nanoseconds, 64 bits each); the rest is the input. Every
// run must end, and what it writes must be the program's own texts and well-formed numbers
// only, the finer clock's figures exactly when the millisecond readings are equal.
#include "crossbench.h"
#include "output_check.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct readings {
    std::int64_t v[2];
    int taken;
};

std::int64_t chosen_clock(void* state) {
    auto* r = static_cast<readings*>(state);
    return r->v[r->taken++ & 1];
}

// floor(ns / 10^6) modulo 2^32, worked out apart from the dialogue's own code.
std::uint32_t ms_reading(std::int64_t ns) {
    const std::int64_t q = ns / 1000000;
    return static_cast<std::uint32_t>(q * 1000000 > ns ? q - 1 : q);
}

// -?[0-9]+
bool take_whole(std::string_view& s) {
    std::size_t i = s.substr(0, 1) == "-" ? 1 : 0;
    const std::size_t first = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
    }
    if (i == first) {
        return false;
    }
    s.remove_prefix(i);
    return true;
}

// -?[0-9]+\.([0-9]{3}|[0-9]{6}) followed by `after`
bool take_ms(std::string_view& s, std::string_view after) {
    if (!take_whole(s) || !take(s, ".")) {
        return false;
    }
    std::size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
    }
    if (i != 3 && i != 6) {
        return false;
    }
    s.remove_prefix(i);
    return take(s, after);
}

bool take_fine_time(std::string_view& s) {
    return take(s, " (the test took under 1 ms; the finer clock saw no time pass)") ||
           (take(s, " (the test took ") && take_ms(s, " ms: about ") && take_whole(s) &&
            take(s, " per second)"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readings clock{{0, 0}, 0};
    if (size >= 16) {
        std::memcpy(clock.v, data, 16);
        data += 16;
        size -= 16;
    }
    std::stringbuf in(std::string(reinterpret_cast<const char*>(data), size));
    std::stringbuf out;
    std::stringbuf err;
    const int status = run_dialogue(in, out, err, chosen_clock, &clock);

    const std::string out_text = out.str();
    std::string_view o = out_text;
    while (take(o, "X1, Y1: ") || take(o, "X2, Y2: ") || take(o, "X3, Y3: ") ||
           take(o, "X4, Y4: ")) {
    }
    if (status == status_ok) {
        check(take(o, "Lines intersect\n") || take(o, "Lines don't intersect\n"));
        check(take(o, "Testing 500000 Times!\nTotal Test Per Second:"));
        if (ms_reading(clock.v[0]) == ms_reading(clock.v[1])) {
            check(take(o, "over 500000000") && take_fine_time(o) && take(o, "\n"));
        } else {
            check(take_fixed6(o) && take(o, "\n"));
        }
        check(clock.taken == 2);
    } else {
        check(status == status_end_of_input);
        check(clock.taken == 0);
    }
    check(o.empty());

    const std::string err_text = err.str();
    std::string_view e = err_text;
    check(take_messages(e, "crossbench: ") && e.empty());
    return 0;
}
