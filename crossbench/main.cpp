// Runs the crossbench dialogue on the standard streams with a nanosecond clock whose origin is
// the start of the program.
#include "crossbench.h"

#include <chrono>
#include <iostream>

namespace {

// Nanoseconds since the time point that state points to.
std::int64_t elapsed_ns(void* state) {
    const auto start = *static_cast<const std::chrono::steady_clock::time_point*>(state);
    const auto since = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
}

} // namespace

int main() {
    auto start = std::chrono::steady_clock::now();
    std::ios::sync_with_stdio(false);
    return run_dialogue(*std::cin.rdbuf(), *std::cout.rdbuf(), *std::cerr.rdbuf(), elapsed_ns,
                        &start);
}
