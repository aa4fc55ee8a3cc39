// gimbalt's command line: reads the options, opens the input and runs the dialogue on the
// standard descriptors.
#include "block_io.h"
#include "command_line.h"
#include "gimbalt.h"
#include "messages.h"

#include <cerrno>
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

constexpr std::string_view help =
    "usage: gimbalt [-hq] [--version] [file]\n"
    "Keeps a body's orientation as xrot, yrot and zrot in degrees, turns it by each\n"
    "increment of pitch, yaw and roll in degrees, and prints the new orientation,\n"
    "until an increment of 0 0 0.\n"
    "\n"
    "  -q, --quiet  no heading and no prompts: the output is the result lines\n"
    "  -h, --help   this help\n"
    "  --version    the name and version\n"
    "  file         read the numbers from file instead of standard input; - is\n"
    "               standard input\n"
    "\n"
    "Exit status: 0, or 1 when input was refused or ended inside a read, or could\n"
    "not be read; 2 for a usage error or a failed write; 3 for a result that is not\n"
    "finite.\n";

constexpr std::string_view version = "gimbalt " PLANEGEO_VERSION "\n";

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

// Writes text to standard output, straight from where it lies. Returns status_ok, or
// status_write_error after a message.
int write_text(std::string_view text, std::streambuf& err) {
    int error = 0;
    if (!gimbalt::write_all(1, text.data(), text.size(), error)) {
        return gimbalt::report_write_error(err, error);
    }
    return gimbalt::status_ok;
}

// The run of the dialogue that cl asks for. Its input and output blocks, 64 KiB each, live on
// its stack, not on main's: the help and the version need no such room.
[[gnu::noinline]] int run(const gimbalt::command_line& cl, std::streambuf& err) {
    int in_fd = 0;
    gimbalt::dialogue_settings how;
    if (cl.operand != nullptr && std::string_view(cl.operand) != "-") {
        in_fd = open_for_reading(cl.operand);
        if (in_fd < 0) {
            gimbalt::report_file_error(err, cl.operand, errno);
            return gimbalt::status_input_error;
        }
        how.input_name = cl.operand;
    }
    const int out_fd = 1;
    how.quiet = cl.quiet;
    how.terminal = is_terminal(out_fd);
    how.err_terminal = is_terminal(2);
    gimbalt::output out;
    gimbalt::open_output(out, out_fd);
    gimbalt::input in;
    gimbalt::open_input(in, in_fd, &out);
    in.echoed = is_terminal(in_fd);
    return gimbalt::run_dialogue(in, out, err, how);
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Binary standard input: in text mode a Ctrl-Z byte would end the input.
    _setmode(0, _O_BINARY);
#endif
    std::streambuf& err = *std::cerr.rdbuf();
    gimbalt::command_line cl;
    gimbalt::parse_command_line(argc, argv, cl);
    switch (cl.what) {
    case gimbalt::command::help:
        return write_text(help, err);
    case gimbalt::command::version:
        return write_text(version, err);
    case gimbalt::command::usage_error:
        gimbalt::report_usage_error(cl, gimbalt::long_options, err);
        return gimbalt::status_usage;
    case gimbalt::command::run:
        break;
    }
    return run(cl, err);
}
