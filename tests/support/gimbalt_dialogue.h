// The gimbalt dialogue run over in-memory streams, and the texts it writes, for tests.
#ifndef TESTS_SUPPORT_GIMBALT_DIALOGUE_H
#define TESTS_SUPPORT_GIMBALT_DIALOGUE_H

#include "gimbalt.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

struct transcript {
    int status;
    std::string out;
    std::string err;
};

inline transcript run(const std::string& typed) {
    std::stringbuf in(typed);
    std::stringbuf out;
    std::stringbuf err;
    const int status = gimbalt::run_dialogue(in, out, err);
    return {status, out.str(), err.str()};
}

const std::string heading = "enter pitch, yaw, roll=0 0 0 to exit.\n";
const std::string first_prompt = "enter xrot,yrot,zrot, pitch,yaw,roll :";
const std::string next_prompt = "enter pitch, yaw, roll (0, 0, 0 to exit.)\n";
const std::string opening = heading + first_prompt;

// The output of a run whose cycles print these lines, one prompt after each.
inline std::string cycles(std::initializer_list<const char*> lines) {
    std::string s = opening;
    for (const char* line : lines) {
        s += std::string(" xrot = ") + line + "\n" + next_prompt;
    }
    return s;
}

// The six values typed, then an all-zero increment: one result line that prints `printed`
// after " xrot = ", and nothing on standard error.
inline void expect_one_cycle(const std::string& typed, const char* printed,
                             const std::string& what) {
    const auto t = run(typed + "\n0 0 0\n");
    EXPECT_EQ(t.status, 0) << what;
    EXPECT_EQ(t.out, cycles({printed})) << what;
    EXPECT_EQ(t.err, "") << what;
}

// Input that arrives one character at a time.
struct one_at_a_time : std::streambuf {
    explicit one_at_a_time(std::string t) : text(std::move(t)) {}
    std::string text;
    std::size_t at = 0;
    char c = 0;
    int underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (at == text.size()) {
            return traits_type::eof();
        }
        c = text[at++];
        setg(&c, &c, &c + 1);
        return traits_type::to_int_type(c);
    }
};

#endif
