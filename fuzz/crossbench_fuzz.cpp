// Arbitrary bytes through the crossbench dialogue. The first sixteen bytes, when there are that
// many, are the two clock readings (nanoseconds, 64 bits each); the next, when there is one, the
// settings: bit 0 quiet, bit 1 a terminal, bit 2 the input echoed there, bit 3 a named file, and
// bits 4 to 7 the most bytes a read hands over (0: a whole block). The rest is the input. Every
// run must end, ask its source nothing after the end of input, and write the program's own texts
// and well-formed numbers only, the finer clock's figures exactly when the millisecond readings
// are equal, and messages that name their line; it ends with status 1 when it refused input.
#include "crossbench.h"
#include "output_check.h"

#include <algorithm>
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

// The input, handed over at most `most` bytes a read (0: as many as asked for).
struct source {
    const char* data;
    std::size_t size;
    std::size_t most;
    bool ended;
    int reads_after_end;
};

std::size_t read_source(void* state, char* buf, std::size_t n, int& /*error*/) {
    auto& s = *static_cast<source*>(state);
    if (s.size == 0) {
        s.reads_after_end += s.ended ? 1 : 0;
        s.ended = true;
        return 0;
    }
    const std::size_t k = std::min({n, s.size, s.most == 0 ? n : s.most});
    std::memcpy(buf, s.data, k);
    s.data += k;
    s.size -= k;
    return k;
}

// floor(ns / 10^6) modulo 2^32, worked out apart from the dialogue's own code.
std::uint32_t ms_reading(std::int64_t ns) {
    const std::int64_t q = ns / 1000000;
    return static_cast<std::uint32_t>(q * 1000000 > ns ? q - 1 : q);
}

// [0-9]+
bool take_digits(std::string_view& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        ++i;
    }
    s.remove_prefix(i);
    return i > 0;
}

// -?[0-9]+
bool take_whole(std::string_view& s) {
    take(s, "-");
    return take_digits(s);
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

bool take_point(std::string_view& s) {
    return take(s, "X1, Y1") || take(s, "X2, Y2") || take(s, "X3, Y3") || take(s, "X4, Y4");
}

// A message about refused input, with its line: `line N: ` or `points.txt:N: ` before the rest.
bool take_refusal(std::string_view& s, bool named) {
    return take(s, named ? "crossbench: points.txt:" : "crossbench: line ") && take_digits(s) &&
           take(s, ": ") && take_point(s) && take(s, ": expected a number, found \"");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readings clock{{0, 0}, 0};
    if (size >= 16) {
        std::memcpy(clock.v, data, 16);
        data += 16;
        size -= 16;
    }
    unsigned settings = 0;
    if (size >= 1) {
        settings = *data++;
        --size;
    }
    const bool quiet = (settings & 1u) != 0;
    const bool named = (settings & 8u) != 0;
    const bool terminal = (settings & 2u) != 0;
    const crossbench::dialogue_settings how{quiet, named ? "points.txt" : nullptr};
    source from{reinterpret_cast<const char*>(data), size, settings >> 4, false, 0};
    std::stringbuf to;
    std::stringbuf err;
    bool screen = false;
    crossbench::output out;
    crossbench::output err_out;
    crossbench::open_output(out, crossbench::write_streambuf, &to);
    crossbench::open_output(err_out, crossbench::write_streambuf, &err);
    crossbench::pair_outputs(out, err_out);
    out.screen = terminal ? &screen : nullptr;
    crossbench::input in;
    crossbench::open_input(in, read_source, &from, &out);
    in.screen = (settings & 4u) != 0 ? &screen : nullptr;
    const int status = crossbench::run_dialogue(in, out, err_out, chosen_clock, &clock, how);
    check(from.reads_after_end == 0);

    const std::string out_text = to.str();
    std::string_view o = out_text;
    while (!quiet && (take(o, "X1, Y1: ") || take(o, "X2, Y2: ") || take(o, "X3, Y3: ") ||
                      take(o, "X4, Y4: "))) {
    }
    const bool verdict = o.starts_with("Lines");
    if (verdict) {
        check(take(o, "Lines intersect\n") || take(o, "Lines don't intersect\n"));
        check(take(o, "Testing 500000 Times!\nTotal Test Per Second:"));
        if (ms_reading(clock.v[0]) == ms_reading(clock.v[1])) {
            check(take(o, "over 500000000") && take_fine_time(o) && take(o, "\n"));
        } else {
            check(take_fixed6(o) && take(o, "\n"));
        }
        check(clock.taken == 2);
    } else {
        check(status == crossbench::status_input);
        check(clock.taken == 0);
        // Only at a terminal is an open line ended.
        if (terminal) {
            take(o, "\n");
        }
    }
    check(o.empty());

    const std::string err_text = err.str();
    std::string_view e = err_text;
    bool refused = false;
    for (std::string_view m = e; take_refusal(m, named);) {
        const std::size_t end = m.find('\n');
        check(end != std::string_view::npos);
        m.remove_prefix(end + 1);
        e = m;
        refused = true;
    }
    if (verdict) {
        check(status == (refused ? crossbench::status_input : crossbench::status_ok));
    } else {
        check(take(e, named ? "crossbench: points.txt: end of input before "
                            : "crossbench: end of input before ") &&
              take_point(e) && take(e, "\n"));
    }
    check(e.empty());
    std::string_view all = err_text;
    check(take_messages(all, "crossbench: ") && all.empty());
    return 0;
}
