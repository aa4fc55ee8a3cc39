// gimbalt's input and output in large blocks: input taken a block at a time from a file
// descriptor or a stream buffer, so that reading costs no call per character; output gathered in
// a block and handed on in large pieces.
#ifndef GIMBALT_BLOCK_IO_H
#define GIMBALT_BLOCK_IO_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <streambuf>

// Bytes of input taken at a time. Test and fuzz builds set it small (64), so that every input
// crosses many block ends.
#ifndef GIMBALT_BLOCK_SIZE
#define GIMBALT_BLOCK_SIZE 65536
#endif

namespace gimbalt {

constexpr std::size_t input_block_size = GIMBALT_BLOCK_SIZE;

// The most that one reserve or put may ask for at a time.
constexpr std::size_t reserve_max = 2048;

// Bytes of output gathered before they are handed on: the input's block size, and never less
// than reserve_max.
constexpr std::size_t output_block_size =
    input_block_size > reserve_max ? input_block_size : reserve_max;

// Output gathered in a block of its own and handed on in large pieces, to a stream buffer or,
// when `to` is null, to the file descriptor fd: when the block has no room, before each wait
// for input and at the end. The block's text is block[0 .. next - block).
struct output {
    std::streambuf* to;
    int fd;
    bool failed;         // a hand-over or a flush has failed
    int error;           // the system's error number of the failure, 0 when it is not known
    char last;           // the last character handed on, a line feed before any
    std::uint64_t total; // the count of characters handed on
    char* next;
    char block[output_block_size];
};

// Writes text[0 .. n) to the file descriptor fd whole, retrying short and interrupted writes.
// Returns false with error set to the system's reason when a write fails: 0 when a write took
// nothing without giving one, EPIPE also on Windows for a pipe whose reader has gone.
bool write_all(int fd, const char* text, std::size_t n, int& error);

// Makes `out` write to `to`, or to the file descriptor fd, with an empty block.
void open_output(output& out, std::streambuf& to);
void open_output(output& out, int fd);

// Hands the block's text on and empties the block. Returns false when not all of it was taken,
// then and at every later call.
bool drain(output& out);

// Drains the block, then flushes the stream buffer. Returns false when either fails, then and at
// every later call.
bool flush(output& out);

// Room for n characters at out.next, draining the block first when it has less. Returns null
// when the drain fails. n is at most reserve_max.
inline char* reserve(output& out, std::size_t n) {
    // Past the last place with room for n, the block is handed on first.
    if (out.next > out.block + (sizeof out.block - n) && !drain(out)) {
        return nullptr;
    }
    return out.next;
}

// Appends text[0 .. n) to the block. Returns false when a drain fails. n is at most
// reserve_max.
inline bool put(output& out, const char* text, std::size_t n) {
    char* p = reserve(out, n);
    if (p == nullptr) {
        return false;
    }
    std::memcpy(p, text, n);
    out.next = p + n;
    return true;
}

// Input taken a block at a time from a stream buffer or, when `from` is null, from the file
// descriptor fd, each block what has already arrived, so that reading it costs no call per
// character. `tie`, when not null, is flushed before any wait for input. The next character is
// *next while next < end.
//
// Once a read has found the end of input or failed, none is made again: a single Ctrl-D at a
// terminal ends the input wherever it comes.
struct input {
    std::streambuf* from;
    int fd;
    output* tie;
    bool ended;               // the end of input, or a read error, has been seen
    int error;                // the system's error number of a failed read, 0 when none failed
    bool echoed;              // the input is typed at the terminal that `tie` writes to
    char last;                // the last character of the last block read, a line feed before
    std::uint64_t tie_total;  // tie->total when that block was read
    std::uint64_t line_feeds; // the line feeds before `counted`
    const char* counted;      // where in the block the count of line feeds stands
    const char* next;
    const char* end;
    // Last, so that a read past it leaves the object and the address sanitizer sees it.
    char block[input_block_size];
};

// The value of peek and refill at the end of input, and after a read error.
constexpr int end_of_input = std::streambuf::traits_type::eof();

// Makes `in` read from `from`, or from the file descriptor fd, flushing `tie` (may be null)
// before each wait.
void open_input(input& in, std::streambuf& from, output* tie);
void open_input(input& in, int fd, output* tie);

// With the block used up, flushes the tie and takes the next block (waiting for input if none
// has arrived). Returns the next character, not consumed, or end_of_input: at the end of input,
// after a read error (in.error says which), when the tie cannot be written (no wait for an
// answer to a prompt that was not shown), and at every call after any of them.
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

// The number of the line, from 1, that the next character of `in` stands on. Counts the line
// feeds of the current block since the last count, up to it: for messages, not for every
// character, and each line feed once however many messages a block has.
std::uint64_t line_number(input& in);

// Whether the last character on a terminal's screen, where out's text is shown and, when
// in.echoed, what is typed for `in` is echoed, is other than a line feed: the screen's line is
// open. out is in's tie.
bool screen_line_open(const input& in, const output& out);

} // namespace gimbalt

#endif
