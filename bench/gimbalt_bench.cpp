// gimbalt: the update alone, one whole cycle of the dialogue, and the number reader and writer.
#include "block_io.h"
#include "fixed6_writer.h"
#include "gimbalt.h"
#include "null_output.h"
#include "number_reader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace gimbalt;

constexpr int script_length = 10000;

struct increment {
    double pitch, yaw, roll;
};

// The same pseudo-random increments, in degrees, each time.
std::vector<increment> increments() {
    std::mt19937_64 gen(20261223);
    std::uniform_real_distribution<double> angle(-30.0, 30.0);
    std::vector<increment> v(script_length);
    for (auto& i : v) {
        i = {angle(gen), angle(gen), angle(gen)};
    }
    return v;
}

// The increments as a user would type them, one line each, six decimals.
std::string script() {
    std::string s = "10 20 30 1 2 3\n";
    char line[96];
    for (const auto& i : increments()) {
        const int n = std::snprintf(line, sizeof line, "%.6f %.6f %.6f\n", i.pitch, i.yaw, i.roll);
        s.append(line, static_cast<std::size_t>(n));
    }
    return s + "0 0 0\n";
}

void BM_orient_ship(benchmark::State& state) {
    const auto inc = increments();
    double x = 10 * deg2rad;
    double y = 20 * deg2rad;
    double z = 30 * deg2rad;
    std::size_t k = 0;
    for (auto _ : state) {
        const auto& i = inc[k];
        orient_ship(x, y, z, i.pitch * deg2rad, i.yaw * deg2rad, i.roll * deg2rad);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(z);
        k = k + 1 == inc.size() ? 0 : k + 1;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_orient_ship);

// A whole cycle: read three numbers, convert, update, convert back, write the result line and
// the prompt, over in-memory streams.
void BM_whole_cycle(benchmark::State& state) {
    const std::string text = script();
    null_output out;
    null_output err;
    for (auto _ : state) {
        std::stringbuf in(text);
        benchmark::DoNotOptimize(run_dialogue(in, out, err));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (script_length + 1));
}
BENCHMARK(BM_whole_cycle)->Unit(benchmark::kMicrosecond);

// The same script from a file to /dev/null through file stream buffers, as the program's
// standard streams are when they are redirected: the system calls count too.
void BM_script_cycle(benchmark::State& state) {
    char path[] = "/tmp/gimbalt_bench_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    close(fd);
    std::ofstream(path, std::ios::binary) << script();
    null_output err;
    for (auto _ : state) {
        std::filebuf in;
        std::filebuf out;
        in.open(path, std::ios::in | std::ios::binary);
        out.open("/dev/null", std::ios::out | std::ios::binary);
        benchmark::DoNotOptimize(run_dialogue(in, out, err));
    }
    unlink(path);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * (script_length + 1));
}
BENCHMARK(BM_script_cycle)->Unit(benchmark::kMicrosecond);

void BM_scan_double(benchmark::State& state) {
    const std::string text = script();
    std::int64_t numbers = 0;
    for (auto _ : state) {
        std::stringbuf buf(text);
        input in;
        open_input(in, buf, nullptr);
        double v = 0;
        char seen[seen_max];
        std::size_t seen_len = 0;
        while (scan_double(in, v, seen, seen_len) == scan_status::number) {
            benchmark::DoNotOptimize(v);
            ++numbers;
        }
    }
    state.SetItemsProcessed(numbers);
}
BENCHMARK(BM_scan_double)->Unit(benchmark::kMicrosecond);

void BM_format_fixed6(benchmark::State& state) {
    const auto inc = increments();
    std::size_t k = 0;
    char buf[fixed6_max];
    for (auto _ : state) {
        benchmark::DoNotOptimize(format_fixed6(inc[k].pitch * 12.0 + 180.0, buf));
        benchmark::ClobberMemory();
        k = k + 1 == inc.size() ? 0 : k + 1;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_format_fixed6);

// The script's increments read as the dialogue reads them after a number: the common line in
// one pass (scan_fast_line) where it takes it, or, with `general` (state.range(0) == 1), as
// before it, three separators and numbers through scan_fast_word and scan_double.
void BM_read_increment(benchmark::State& state) {
    const std::string text = script();
    const bool general = state.range(0) == 1;
    std::int64_t lines = 0;
    for (auto _ : state) {
        std::stringbuf buf(text);
        input in;
        open_input(in, buf, nullptr);
        double v[6];
        char seen[seen_max];
        std::size_t seen_len = 0;
        for (double& a : v) {
            scan_double(in, a, seen, seen_len);
        }
        for (;;) {
            if (!general && scan_fast_line(in, v[0], v[1], v[2])) {
                benchmark::DoNotOptimize(v);
                ++lines;
                continue;
            }
            bool complete = true;
            for (int k = 0; k < 3 && complete; ++k) {
                const int c = skip_separator(in, true);
                complete = (c != end_of_input && scan_fast_word(in, v[k])) ||
                           scan_double(in, v[k], seen, seen_len) == scan_status::number;
            }
            if (!complete) {
                break;
            }
            benchmark::DoNotOptimize(v);
            ++lines;
        }
    }
    state.SetItemsProcessed(lines);
}
BENCHMARK(BM_read_increment)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Three angles of a result line written, with put_fixed6_short (state.range(0) == 0) or with
// format_fixed6 (1), from the script's increments scaled to the range of an orientation.
void BM_write_angles(benchmark::State& state) {
    const auto inc = increments();
    const bool general = state.range(0) == 1;
    std::size_t k = 0;
    char buf[4 * fixed6_max];
    for (auto _ : state) {
        const auto& i = inc[k];
        char* p = buf;
        for (const double v : {i.pitch * 12.0 + 180.0, i.yaw * 3.0 + 90.0, i.roll * 12.0}) {
            p = general ? p + format_fixed6(v, p) : put_fixed6_short(p, v);
        }
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
        k = k + 1 == inc.size() ? 0 : k + 1;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_write_angles)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
