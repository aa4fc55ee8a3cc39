// crossbench's command line: reads the options, opens the input and runs the dialogue on the
// standard streams with a nanosecond clock whose origin is the start of the program.
#include "crossbench.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <string_view>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#ifndef PLANEGEO_VERSION
#error "PLANEGEO_VERSION, the project's version, is set by the build"
#endif

namespace {

constexpr std::string_view usage = "usage: crossbench [-hq] [--version] [file]\n";

constexpr std::string_view help =
    "usage: crossbench [-hq] [--version] [file]\n"
    "Asks for four points with integer coordinates, says whether the line through the\n"
    "first two and the line through the last two intersect, then times 500000\n"
    "evaluations of the test and prints the evaluations per second.\n"
    "\n"
    "  -q, --quiet  no prompts: the output is the verdict and the rate lines\n"
    "  -h, --help   this help\n"
    "  --version    the name and version\n"
    "  file         read the points from file instead of standard input; - is\n"
    "               standard input\n";

bool is_terminal(int fd) {
#ifdef _WIN32
    return _isatty(fd) != 0;
#else
    return isatty(fd) != 0;
#endif
}

int open_for_reading(const char* name) {
#ifdef _WIN32
    return _open(name, _O_RDONLY | _O_BINARY);
#else
    return open(name, O_RDONLY);
#endif
}

// Writes text to standard output: 0, or status_write_error after a message.
int write_text(crossbench::output& out, std::string_view text) {
    if (!crossbench::put(out, text) || !crossbench::flush(out)) {
        crossbench::report(*std::cerr.rdbuf(),
                           {"error writing standard output: ", std::strerror(out.error)});
        return crossbench::status_write_error;
    }
    return crossbench::status_ok;
}

} // namespace

int main(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
#ifdef _WIN32
    // Binary standard input: in text mode a Ctrl-Z byte would end the input.
    _setmode(0, _O_BINARY);
#endif
    std::streambuf& err = *std::cerr.rdbuf();
    int out_fd = 1;
    crossbench::output out;
    crossbench::open_output(out, crossbench::write_descriptor, &out_fd);

    crossbench::options opts;
    switch (crossbench::parse_options(argc, argv, opts)) {
    case crossbench::command::help:
        return write_text(out, help);
    case crossbench::command::version:
        return write_text(out, "crossbench " PLANEGEO_VERSION "\n");
    case crossbench::command::usage_error:
        if (!opts.unknown.empty()) {
            crossbench::report(
                err, {"unknown option '", opts.unknown_letter ? "-" : "", opts.unknown, "'"});
        } else {
            crossbench::report(err, {"extra operand '", opts.extra_operand, "'"});
        }
        err.sputn(usage.data(), static_cast<std::streamsize>(usage.size()));
        err.pubsync();
        return crossbench::status_usage;
    case crossbench::command::run:
        break;
    }

    int in_fd = 0;
    const char* name = nullptr;
    if (opts.operand != nullptr && std::string_view(opts.operand) != "-") {
        name = opts.operand;
        in_fd = open_for_reading(name);
        if (in_fd < 0) {
            crossbench::report(err, {name, ": ", std::strerror(errno)});
            return crossbench::status_input_short;
        }
    }
    crossbench::input in;
    crossbench::open_input(in, crossbench::read_descriptor, &in_fd, &out);
    in.echoed = is_terminal(in_fd);
    const crossbench::dialogue_settings how{opts.quiet, is_terminal(out_fd), name};
    return crossbench::run_dialogue(in, out, err, crossbench::steady_clock_ns, &start, how);
}
