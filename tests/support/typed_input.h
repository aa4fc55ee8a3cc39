// Test streams that show what a program had put on the screen each time it waited for input.
#ifndef TESTS_SUPPORT_TYPED_INPUT_H
#define TESTS_SUPPORT_TYPED_INPUT_H

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

// Output whose flushed part is what a terminal would show.
struct screen_output : std::stringbuf {
    std::string shown;
    int flushes = 0;
    int sync() override {
        shown = str();
        ++flushes;
        return 0;
    }
};

// Input typed a chunk at a time: each chunk arrives only when the program has used up the one
// before and waits; at each wait the screen's contents are noted.
struct typed_input : std::streambuf {
    typed_input(std::vector<std::string> typed, screen_output& s)
        : chunks(std::move(typed)), screen(s) {}

    std::vector<std::string> chunks;
    screen_output& screen;
    std::vector<std::string> shown_at_wait;
    std::size_t next = 0;

    int underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        shown_at_wait.push_back(screen.shown);
        if (next == chunks.size()) {
            return traits_type::eof();
        }
        std::string& chunk = chunks[next++];
        setg(chunk.data(), chunk.data(), chunk.data() + chunk.size());
        return traits_type::to_int_type(*gptr());
    }
};

#endif
