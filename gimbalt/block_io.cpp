#include "block_io.h"

#include <algorithm>
#include <cerrno>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace gimbalt {

namespace {

// Reads at most n > 0 bytes from fd into buf, retrying a read that a signal interrupted.
// Returns the count read, 0 at the end of input, or -1 with error set to the system's reason.
std::ptrdiff_t read_descriptor(int fd, char* buf, std::size_t n, int& error) {
    for (;;) {
#ifdef _WIN32
        const int r = _read(fd, buf, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30)));
#else
        const ssize_t r = read(fd, buf, n);
#endif
        if (r >= 0) {
            return r;
        }
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
}

// Takes what `from` holds, waiting for one character when it holds none (so that typed input
// arrives as it is typed), flushing tie first then. Returns the count read into buf, 0 at the
// end of input or when the tie cannot be written.
std::size_t read_streambuf(std::streambuf& from, output* tie, char* buf, std::size_t n) {
    std::streamsize ready = from.in_avail();
    if (ready <= 0) {
        if (tie != nullptr && !flush(*tie)) {
            return 0;
        }
        if (from.sgetc() == end_of_input) {
            return 0;
        }
        ready = std::max<std::streamsize>(from.in_avail(), 1);
    }
    const std::streamsize got = from.sgetn(buf, std::min(ready, static_cast<std::streamsize>(n)));
    return static_cast<std::size_t>(std::max<std::streamsize>(got, 0));
}

void open_output(output& out, std::streambuf* to, int fd) {
    out.to = to;
    out.fd = fd;
    out.failed = false;
    out.error = 0;
    out.last = '\n';
    out.total = 0;
    out.next = out.block;
}

// The line feeds in [p, end). Counted in pieces of 240 characters into an 8-bit count, a loop of
// fixed length that the compiler turns into a few vector operations for each 16 characters,
// then one at a time.
std::uint64_t count_line_feeds(const char* p, const char* end) {
    constexpr std::size_t piece = 240;
    std::uint64_t total = 0;
    for (; end - p >= static_cast<std::ptrdiff_t>(piece); p += piece) {
        std::uint8_t n = 0;
        for (std::size_t i = 0; i < piece; ++i) {
            n = static_cast<std::uint8_t>(n + (p[i] == '\n' ? 1 : 0));
        }
        total += n;
    }
    for (; p < end; ++p) {
        total += *p == '\n' ? 1 : 0;
    }
    return total;
}

} // namespace

bool write_all(int fd, const char* text, std::size_t n, int& error) {
    while (n > 0) {
#ifdef _WIN32
        const int r = _write(fd, text, static_cast<unsigned>(std::min<std::size_t>(n, 1u << 30)));
#else
        const ssize_t r = write(fd, text, n);
#endif
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            error = r < 0 ? errno : 0;
#ifdef _WIN32
            // A pipe whose reader has gone fails with ERROR_NO_DATA (232; under wine
            // ERROR_PIPE_NOT_CONNECTED, 233, or ERROR_BROKEN_PIPE, 109), which the C library
            // gives as EINVAL: the broken pipe of other systems.
            const unsigned long system_error = _doserrno;
            if (error == EINVAL &&
                (system_error == 232 || system_error == 233 || system_error == 109)) {
                error = EPIPE;
            }
#endif
            return false;
        }
        text += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

void open_output(output& out, std::streambuf& to) {
    open_output(out, &to, -1);
}

void open_output(output& out, int fd) {
    open_output(out, nullptr, fd);
}

bool drain(output& out) {
    const std::size_t n = static_cast<std::size_t>(out.next - out.block);
    out.next = out.block;
    if (n == 0 || out.failed) {
        return !out.failed;
    }
    out.last = out.block[n - 1];
    out.total += n;
    if (out.to != nullptr) {
        const auto want = static_cast<std::streamsize>(n);
        out.failed = out.to->sputn(out.block, want) != want;
    } else {
        out.failed = !write_all(out.fd, out.block, n, out.error);
    }
    return !out.failed;
}

bool flush(output& out) {
    if (drain(out) && out.to != nullptr && out.to->pubsync() != 0) {
        out.failed = true;
    }
    return !out.failed;
}

namespace {

void open_input(input& in, std::streambuf* from, int fd, output* tie) {
    in.from = from;
    in.fd = fd;
    in.tie = tie;
    in.ended = false;
    in.error = 0;
    in.echoed = false;
    in.last = '\n';
    in.tie_total = 0;
    in.line_feeds = 0;
    in.counted = in.block;
    in.next = in.block;
    in.end = in.block;
}

} // namespace

void open_input(input& in, std::streambuf& from, output* tie) {
    open_input(in, &from, -1, tie);
}

void open_input(input& in, int fd, output* tie) {
    open_input(in, nullptr, fd, tie);
}

int refill(input& in) {
    // The line feeds of the block that is used up, counted once for every block and not for
    // each character: line_number counts those of the current one when a message needs it.
    in.line_feeds += count_line_feeds(in.counted, in.end);
    in.counted = in.block;
    in.next = in.block;
    in.end = in.block;
    if (in.ended) {
        return end_of_input;
    }
    std::size_t n = 0;
    if (in.from != nullptr) {
        n = read_streambuf(*in.from, in.tie, in.block, sizeof in.block);
    } else {
        if (in.tie != nullptr && !flush(*in.tie)) {
            in.ended = true;
            return end_of_input;
        }
        const std::ptrdiff_t r = read_descriptor(in.fd, in.block, sizeof in.block, in.error);
        n = r > 0 ? static_cast<std::size_t>(r) : 0;
    }
    if (n == 0) {
        in.ended = true;
        return end_of_input;
    }
    in.end = in.block + n;
    in.last = in.block[n - 1];
    in.tie_total = in.tie != nullptr ? in.tie->total : 0;
    return static_cast<unsigned char>(*in.next);
}

std::uint64_t line_number(input& in) {
    in.line_feeds += count_line_feeds(in.counted, in.next);
    in.counted = in.next;
    return 1 + in.line_feeds;
}

bool screen_line_open(const input& in, const output& out) {
    // The screen shows out's text, and the input echoed after the output handed on before each
    // read: the last of them is what is still in the block, or else what was handed on since
    // the last read, or else the last block read.
    if (out.next != out.block) {
        return out.next[-1] != '\n';
    }
    if (!in.echoed || out.total != in.tie_total) {
        return out.last != '\n';
    }
    return in.last != '\n';
}

} // namespace gimbalt
