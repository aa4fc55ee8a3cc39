// gimbalt's input and output in large blocks: input taken a block at a time from a stream
// buffer, so that reading costs no call per character; output gathered in a block and handed on
// in large pieces.
#ifndef GIMBALT_BLOCK_IO_H
#define GIMBALT_BLOCK_IO_H

#include <cstddef>
#include <cstring>
#include <streambuf>

namespace gimbalt {

// Output gathered in a block of its own and handed to a stream buffer in large pieces: when the
// block has no room, before each wait for input and at the end. The block's text is
// block[0 .. next - block).
struct output {
    std::streambuf* to;
    char* next;
    bool failed; // a hand-over or a flush has failed
    char block[65536];
};

// Makes `out` write to `to`, with an empty block.
void open_output(output& out, std::streambuf& to);

// Hands the block's text to the stream buffer and empties the block. Returns false when not all
// of it was taken, then and at every later call.
bool drain(output& out);

// Drains the block, then flushes the stream buffer. Returns false when either fails, then and at
// every later call.
bool flush(output& out);

// Room for n characters at out.next, draining the block first when it has less. Returns null
// when the drain fails. n is at most the block's size.
inline char* reserve(output& out, std::size_t n) {
    if (sizeof out.block - static_cast<std::size_t>(out.next - out.block) < n && !drain(out)) {
        return nullptr;
    }
    return out.next;
}

// Appends text[0 .. n) to the block. Returns false when a drain fails. n is at most the block's
// size.
inline bool put(output& out, const char* text, std::size_t n) {
    char* p = reserve(out, n);
    if (p == nullptr) {
        return false;
    }
    std::memcpy(p, text, n);
    out.next = p + n;
    return true;
}

// Input taken from a stream buffer a block at a time, each block what has already arrived, so
// that reading it costs no call per character. `tie`, when not null, is flushed before any wait
// for input. The next character is *next while next < end.
struct input {
    std::streambuf* from;
    output* tie;
    const char* next;
    const char* end;
    char block[65536];
};

// The value of peek and refill at the end of input.
constexpr int end_of_input = std::streambuf::traits_type::eof();

// Makes `in` read from `from`, flushing `tie` (may be null) before each wait.
void open_input(input& in, std::streambuf& from, output* tie);

// With the block used up, takes the next one (waiting for input if none has arrived). Returns
// the next character, not consumed, or end_of_input.
int refill(input& in);

// The next character, not consumed, or end_of_input.
inline int peek(input& in) {
    return in.next < in.end ? static_cast<unsigned char>(*in.next) : refill(in);
}

// Consumes the next character of `in` and returns the one after it, not consumed.
inline int advance(input& in) {
    ++in.next;
    return peek(in);
}

} // namespace gimbalt

#endif
