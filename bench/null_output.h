// An output stream buffer that discards what is written, through a fixed buffer.
#ifndef BENCH_NULL_OUTPUT_H
#define BENCH_NULL_OUTPUT_H

#include <streambuf>

struct null_output : std::streambuf {
    char buf[8192];
    null_output() { setp(buf, buf + sizeof buf); }
    int overflow(int c) override {
        setp(buf, buf + sizeof buf);
        return traits_type::not_eof(c);
    }
    int sync() override { return 0; }
};

#endif
