// Runs the crossbench dialogue on the standard streams with a nanosecond clock whose origin is
// the start of the program.
#include "crossbench.h"

#include <chrono>
#include <iostream>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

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
#ifdef _WIN32
    // Binary standard input: in text mode a Ctrl-Z byte would end the input.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    return run_dialogue(*std::cin.rdbuf(), *std::cout.rdbuf(), *std::cerr.rdbuf(), elapsed_ns,
                        &start);
}
