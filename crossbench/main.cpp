// Runs the crossbench dialogue on the standard streams with a millisecond clock whose origin is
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

std::int32_t elapsed_ms(void* state) {
    const auto start = *static_cast<const std::chrono::steady_clock::time_point*>(state);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

} // namespace

int main() {
    auto start = std::chrono::steady_clock::now();
#ifdef _WIN32
    // Binary standard input: in text mode a Ctrl-Z byte would end the input.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    return run_dialogue(*std::cin.rdbuf(), *std::cout.rdbuf(), *std::cerr.rdbuf(), elapsed_ms,
                        &start);
}
