// Runs the gimbalt dialogue on the standard streams.
#include "gimbalt.h"

#include <iostream>

int main() {
    std::ios::sync_with_stdio(false);
    return run_dialogue(*std::cin.rdbuf(), *std::cout.rdbuf(), *std::cerr.rdbuf());
}
