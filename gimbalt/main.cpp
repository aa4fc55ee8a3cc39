// Runs the gimbalt dialogue on the standard streams.
#include "gimbalt.h"

#include <cstdio>
#include <iostream>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

int main() {
#ifdef _WIN32
    // Binary standard input: in text mode a Ctrl-Z byte would end the input.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::ios::sync_with_stdio(false);
    const int status =
        gimbalt::run_dialogue(*std::cin.rdbuf(), *std::cout.rdbuf(), *std::cerr.rdbuf());
    // Where the C++ library writes standard output through C's stdout (libc++), a failed write
    // can be lost on the way: a buffer that could not be written is dropped, and the next flush
    // succeeds. stdout's error indicator still tells.
    if (status != gimbalt::status_write_error && std::ferror(stdout) != 0) {
        std::cerr << "gimbalt: error writing standard output\n";
        return gimbalt::status_write_error;
    }
    return status;
}
