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

} // namespace

BENCHMARK_MAIN();
