// crossbench's command line: reads the options, opens the input and runs the dialogue on the
// standard streams with a nanosecond clock whose origin is the start of the program.
#include "crossbench.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string_view>
#ifdef _WIN32
#include <io.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifndef PLANEGEO_VERSION
#error "PLANEGEO_VERSION, the project's version, is set by the build"
#endif

namespace {

constexpr std::string_view help =
    "usage: crossbench [-hq] [--version] [file]\n"
    "Asks for four points with integer coordinates, says whether the line through the\n"
    "first two and the line through the last two intersect, then times 500000\n"
    "evaluations of the test and prints the evaluations per second.\n"
    "\n"
    "  -q, --quiet  no prompts: the output is three lines, the verdict,\n"
    "               \"Testing 500000 Times!\" and the rate\n"
    "  -h, --help   this help\n"
    "  --version    the name and version\n"
    "  file         read the points from file instead of standard input; - is\n"
    "               standard input\n";

// Whether what is written to descriptors a and b reaches one place, one file, pipe or terminal:
// 1 when it does, 0 when it does not, -1 when that cannot be told.
int one_place(int a, int b) {
#ifdef _WIN32
    (void)a;
    (void)b;
    return -1;
#else
    struct stat sa {};
    struct stat sb {};
    if (fstat(a, &sa) != 0 || fstat(b, &sb) != 0) {
        return -1;
    }
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino ? 1 : 0;
#endif
}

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

// Writes text to standard output: status_ok, or status_write_error after a message.
int write_text(crossbench::output& out, crossbench::output& err, std::string_view text) {
    if (crossbench::put(out, text) && crossbench::flush(out)) {
        return crossbench::status_ok;
    }
    crossbench::message m;
    crossbench::begin_message(m, err);
    crossbench::add(m, "error writing standard output: ");
    crossbench::add(m, crossbench::reason(out.error));
    crossbench::send(m);
    crossbench::flush(err);
    return crossbench::status_write_error;
}

// Opens the input that opts names and runs the dialogue on it, the terminal's line state in
// screen. The input block lives in this function's frame alone, so that the help and the
// version, which do not come here, run in a small stack.
[[gnu::noinline]] int run_points(const crossbench::options& opts, crossbench::output& out,
                                 crossbench::output& err, bool* screen,
                                 std::chrono::steady_clock::time_point& start) {
    int in_fd = 0;
    const char* name = nullptr;
    if (opts.operand != nullptr && std::string_view(opts.operand) != "-") {
        name = opts.operand;
        in_fd = open_for_reading(name);
        if (in_fd < 0) {
            const int error = errno;
            crossbench::message m;
            crossbench::begin_message(m, err);
            crossbench::add_name(m, name);
            crossbench::add(m, ": ");
            crossbench::add(m, crossbench::reason(error));
            crossbench::send(m);
            crossbench::flush(err);
            return crossbench::status_input;
        }
    }
    crossbench::input in;
    crossbench::open_input(in, crossbench::read_descriptor, &in_fd, &out);
    if (is_terminal(in_fd)) {
        in.screen = screen;
    }
    const crossbench::dialogue_settings how{opts.quiet, name};
    return crossbench::run_dialogue(in, out, err, crossbench::steady_clock_ns, &start, how);
}

} // namespace

int main(int argc, char** argv) {
    auto start = std::chrono::steady_clock::now();
#ifdef _WIN32
    // Binary standard input: in text mode a Ctrl-Z byte would end the input. Binary standard
    // output and error: their sinks write CR LF themselves.
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
#endif
    int out_fd = 1;
    int err_fd = 2;
    bool screen = false;
    crossbench::output out;
    crossbench::output err;
    crossbench::open_output(out, crossbench::write_descriptor, &out_fd);
    crossbench::open_output(err, crossbench::write_descriptor, &err_fd);
    // Kept in order where both reach one place, such as a terminal or a file with 2>&1, or may;
    // otherwise each gathers as much as it may.
    const int place = one_place(out_fd, err_fd);
    crossbench::pair_outputs(out, err, place != 0);
    err.merges = place == 1;
    if (is_terminal(out_fd)) {
        out.screen = &screen;
    }
    if (is_terminal(err_fd)) {
        err.screen = &screen;
    }

    crossbench::options opts;
    switch (crossbench::parse_options(argc, argv, opts)) {
    case crossbench::command::help:
        return write_text(out, err, help);
    case crossbench::command::version:
        return write_text(out, err, "crossbench " PLANEGEO_VERSION "\n");
    case crossbench::command::usage_error:
        crossbench::report_usage_error(err, opts);
        return crossbench::status_usage;
    case crossbench::command::run:
        break;
    }
    return run_points(opts, out, err, &screen, start);
}
