// crossbench: the timing loop per evaluation, the point reader and the rate writer.
#include "crossbench.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

using namespace crossbench;

void BM_timing_loop(benchmark::State& state) {
    for (auto _ : state) {
        timing_loop(3, -7, 123456, 99, -5, 8, 40000, -65536);
    }
    // The first factor counts the benchmark's passes; the second is crossbench's own constant, so
    // one call of timing_loop counts as that many items.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * iterations);
}
BENCHMARK(BM_timing_loop)->Unit(benchmark::kMicrosecond);

void BM_scan_long32(benchmark::State& state) {
    std::string text;
    // Two numbers a line, 2000 in all. The first column runs from -3000000 to 4911081, so both
    // signs occur, and the second reaches 104624271, well within 32 bits.
    for (int i = 0; i < 1000; ++i) {
        text += std::to_string(i * 7919 - 3000000) + ", " + std::to_string(i * 104729) + "\n";
    }
    std::int64_t numbers = 0;
    for (auto _ : state) {
        // Reading uses up the buffer, so each pass needs a new one; its construction is part of
        // the time measured.
        std::stringbuf from(text);
        input in;
        open_input(in, read_streambuf, &from, nullptr);
        std::int32_t v = 0;
        char sign = 0;
        for (;;) {
            const scan_status s = scan_long32(in, v, sign);
            if (s == scan_status::end_of_input) {
                break;
            }
            if (s == scan_status::not_a_number) {
                advance(in); // the comma
                continue;
            }
            benchmark::DoNotOptimize(v);
            ++numbers;
        }
    }
    state.SetItemsProcessed(numbers);
}
BENCHMARK(BM_scan_long32)->Unit(benchmark::kMicrosecond);

void BM_format_rate(benchmark::State& state) {
    std::int32_t elapsed = 1;
    char buf[rate_text_max];
    for (auto _ : state) {
        const double rate = (static_cast<double>(iterations) / elapsed) * 1000.0;
        benchmark::DoNotOptimize(format_rate(rate, buf));
        benchmark::ClobberMemory();
        // Runs through 1 to 40000 and starts again, so the rate's magnitude varies and the divisor
        // is never zero.
        elapsed = elapsed == 40000 ? 1 : elapsed + 1;
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_format_rate);

} // namespace

BENCHMARK_MAIN();
