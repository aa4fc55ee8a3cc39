#include "block_io.h"

#include <algorithm>

namespace gimbalt {

void open_output(output& out, std::streambuf& to) {
    out.to = &to;
    out.next = out.block;
    out.failed = false;
}

bool drain(output& out) {
    const std::streamsize n = out.next - out.block;
    out.next = out.block;
    if (n > 0 && out.to->sputn(out.block, n) != n) {
        out.failed = true;
    }
    return !out.failed;
}

bool flush(output& out) {
    if (drain(out) && out.to->pubsync() != 0) {
        out.failed = true;
    }
    return !out.failed;
}

void open_input(input& in, std::streambuf& from, output* tie) {
    in.from = &from;
    in.tie = tie;
    in.next = in.block;
    in.end = in.block;
}

int refill(input& in) {
    std::streamsize ready = in.from->in_avail();
    if (ready <= 0) {
        if (in.tie != nullptr) {
            flush(*in.tie);
        }
        if (in.from->sgetc() == end_of_input) {
            return end_of_input;
        }
        ready = std::max<std::streamsize>(in.from->in_avail(), 1);
    }
    const std::streamsize n =
        in.from->sgetn(in.block, std::min<std::streamsize>(ready, sizeof in.block));
    in.next = in.block;
    in.end = in.block + std::max<std::streamsize>(n, 0);
    return n > 0 ? static_cast<unsigned char>(*in.next) : end_of_input;
}

} // namespace gimbalt
