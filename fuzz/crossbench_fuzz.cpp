// Arbitrary bytes through the crossbench dialogue. The first eight bytes, when there are that
// many, are the two clock readings; the rest is the input. Every run must end, and what it
// writes must be the program's own texts and well-formed numbers only.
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
    std::int32_t v[2];
    int taken;
};

std::int32_t chosen_clock(void* state) {
    auto* r = static_cast<readings*>(state);
    return r->v[r->taken++ & 1];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readings clock{{0, 0}, 0};
    if (size >= 8) {
        std::memcpy(clock.v, data, 8);
        data += 8;
        size -= 8;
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
        check(take(o, "over 500000000 (the test took under 1 ms)\n") ||
              (take_fixed6(o) && take(o, "\n")));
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
