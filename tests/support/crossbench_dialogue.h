// The crossbench dialogue run on text, with chosen clock readings, for the tests.
#ifndef TESTS_SUPPORT_CROSSBENCH_DIALOGUE_H
#define TESTS_SUPPORT_CROSSBENCH_DIALOGUE_H

#include "crossbench.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace crossbench_test {

// Clock readings in nanoseconds: the first call gives `first`, every later one `second`.
struct readings {
    std::int64_t first;
    std::int64_t second;
    int taken;
};

inline std::int64_t chosen_clock(void* state) {
    auto* r = static_cast<readings*>(state);
    return r->taken++ == 0 ? r->first : r->second;
}

constexpr std::int64_t ns_per_ms = 1000000;

// A sink that takes `room` writes, then fails with ENOSPC; `writes` counts the attempts.
struct limited_sink {
    std::string written;
    int room;
    int writes;
};

inline bool limited_write(void* state, const char* buf, std::size_t n, int& error) {
    auto& s = *static_cast<limited_sink*>(state);
    ++s.writes;
    if (s.room == 0) {
        error = ENOSPC;
        return false;
    }
    --s.room;
    s.written.append(buf, n);
    return true;
}

struct transcript {
    int status;
    std::string out;
    std::string err;
    int clock_reads;
};

// Which of the dialogue's streams are on one terminal: standard output, standard error, and the
// input, typed there and echoed.
struct on_terminal {
    bool out;
    bool err;
    bool in;
};

// Standard output and standard error for a dialogue: out to `to`, err to `err_to`, each other's
// peer, on the terminal whose line state is `screen` as `where` says.
struct outputs {
    crossbench::output out;
    crossbench::output err;
};

inline void open_outputs(outputs& o, crossbench::write_fn write, void* to, std::stringbuf& err_to,
                         bool& screen, const on_terminal& where) {
    crossbench::open_output(o.out, write, to);
    crossbench::open_output(o.err, crossbench::write_streambuf, &err_to);
    crossbench::pair_outputs(o.out, o.err);
    o.out.screen = where.out ? &screen : nullptr;
    o.err.screen = where.err ? &screen : nullptr;
}

// Runs the dialogue with input from `from` and output to `to`.
inline transcript run_on(std::streambuf& from, std::stringbuf& to,
                         const crossbench::dialogue_settings& how, const on_terminal& where = {},
                         std::int64_t first = 0, std::int64_t second = 1000 * ns_per_ms) {
    std::stringbuf err;
    bool screen = false;
    outputs o;
    open_outputs(o, crossbench::write_streambuf, &to, err, screen, where);
    crossbench::input in;
    crossbench::open_input(in, crossbench::read_streambuf, &from, &o.out);
    in.screen = where.in ? &screen : nullptr;
    readings clock{first, second, 0};
    const int status = crossbench::run_dialogue(in, o.out, o.err, chosen_clock, &clock, how);
    return {status, to.str(), err.str(), clock.taken};
}

// Runs the dialogue on `input`, all of it there from the start, with the settings `how`.
inline transcript run(const std::string& input, std::int64_t first = 0,
                      std::int64_t second = 1000 * ns_per_ms,
                      const crossbench::dialogue_settings& how = {}) {
    std::stringbuf from(input);
    std::stringbuf to;
    return run_on(from, to, how, {}, first, second);
}

// A source that hands over its chunks, at most a block of each at a time, then ends, or fails
// with `error`. It counts the reads made after it has reported the end.
struct scripted {
    std::vector<std::string> chunks;
    int error = 0;
    std::size_t next = 0;
    std::size_t taken = 0; // of chunks[next]
    bool ended = false;
    int reads = 0;
    int reads_after_end = 0;
};

inline std::size_t scripted_read(void* state, char* buf, std::size_t n, int& error) {
    auto& s = *static_cast<scripted*>(state);
    ++s.reads;
    if (s.next == s.chunks.size()) {
        s.reads_after_end += s.ended ? 1 : 0;
        s.ended = true;
        error = s.error;
        return 0;
    }
    const std::string& chunk = s.chunks[s.next];
    const std::size_t k = std::min(n, chunk.size() - s.taken);
    std::copy_n(chunk.data() + s.taken, k, buf);
    s.taken += k;
    if (s.taken == chunk.size()) {
        ++s.next;
        s.taken = 0;
    }
    return k;
}

inline const std::string prompts = "X1, Y1: X2, Y2: X3, Y3: X4, Y4: ";

// The output of a whole run with the given verdict line, rate text and prompts.
inline std::string full_run(const char* verdict, const char* rate,
                            const std::string& prompts_shown = prompts) {
    return prompts_shown + verdict + "Testing 500000 Times!\nTotal Test Per Second:" + rate + "\n";
}

} // namespace crossbench_test

#endif
