// crossbench's writers: the output block, the rate and the finer clock's text.
#include "crossbench.h"
#include "support/crossbench_dialogue.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>

namespace {

using crossbench_test::limited_sink;
using crossbench_test::limited_write;

// The expected rates equal 5e14 divided by the nanosecond count, rounded to a whole number with
// ties away from zero, while the duration is cut off, not rounded: 32768 ns is 0.032768 ms and
// prints as 0.032.
TEST(FormatFineTime, DurationAndRateForEveryNanosecondCount) {
    struct fine_case {
        std::int64_t ns;
        const char* text;
    };
    // Counts below 1000 ns either side of zero keep six decimals, since three would show them as
    // zero. INT64_MIN is here because its magnitude does not fit in an int64_t, so negating it
    // directly would overflow; its tiny negative rate must print as 0 without a sign.
    const fine_case cases[] = {
        {1, " (the test took 0.000001 ms: about 500000000000000 per second)"},
        {3, " (the test took 0.000003 ms: about 166666666666667 per second)"},
        {32768, " (the test took 0.032 ms: about 15258789063 per second)"}, // ...062.5
        {1000000, " (the test took 1.000 ms: about 500000000 per second)"},
        {-1, " (the test took -0.000001 ms: about -500000000000000 per second)"},
        {-999, " (the test took -0.000999 ms: about -500500500501 per second)"},
        {INT64_MAX, " (the test took 9223372036854.775 ms: about 0 per second)"},
        {INT64_MIN, " (the test took -9223372036854.775 ms: about 0 per second)"},
    };
    for (const auto& c : cases) {
        char buf[crossbench::fine_time_text_max];
        const std::size_t n = crossbench::format_fine_time(c.ns, buf);
        EXPECT_EQ(std::string(buf, n), c.text);
    }
}

TEST(FormatRate, SixDecimalsWithTiesAwayFromZero) {
    struct format_case {
        double v;
        const char* text;
    };
    // A tie must be exact in binary: 0.0078125 is 2^-7, which is 7812.5 millionths and so becomes
    // 7813. For 2^45 + 2^-7 the count of millionths is far above 2^53, so a double could not hold
    // its half, and 1e20 exceeds even a 64-bit integer.
    const format_case cases[] = {
        {15258.7890625, "15258.789063"}, // ties: round half even would give ...062
        {0.0078125, "0.007813"},
        {-0.0078125, "-0.007813"},
        {0.5390625, "0.539063"},
        {35184372088832.0078125, "35184372088832.007813"}, // 2^45 + 2^-7 is a tie too
        {0.0000005, "0.000000"}, // below the tie: 5e-7 is not exactly representable
        {0.0000015, "0.000002"},
        {1.0 / 3.0, "0.333333"},
        {2.0 / 3.0, "0.666667"},
        {71428571.428571428, "71428571.428571"},
        {0.0, "0.000000"},
        {-0.0, "-0.000000"},
        {1e20, "100000000000000000000.000000"},
    };
    for (const auto& c : cases) {
        char buf[crossbench::rate_text_max];
        const std::size_t n = crossbench::format_rate(c.v, buf);
        EXPECT_EQ(std::string(buf, n), c.text);
    }
}

TEST(Output, GathersTextAndHandsItOnWhenFullOrFlushed) {
    limited_sink sink{"", 100, 0};
    crossbench::output out;
    crossbench::open_output(out, limited_write, &sink);
    const std::string long_text(sizeof out.block * 2 + 5, 'a');
    EXPECT_TRUE(crossbench::put(out, "X1, Y1: "));
    EXPECT_EQ(sink.writes, 0);
    EXPECT_TRUE(crossbench::flush(out));
    EXPECT_EQ(sink.written, "X1, Y1: ");
    // Flushing empties the block but does not end the line; the last character put was not a
    // newline.
    EXPECT_TRUE(out.line_open);
    EXPECT_TRUE(crossbench::flush(out));
    EXPECT_EQ(sink.writes, 1) << "an empty block is not handed on";
    EXPECT_TRUE(crossbench::put(out, long_text));
    // The block was empty, so two full blocks go out at once, raising the count from 1 to 3, and
    // the last 5 characters wait for the flush.
    EXPECT_EQ(sink.writes, 3) << "two full blocks";
    EXPECT_TRUE(crossbench::put(out, "\n"));
    EXPECT_TRUE(crossbench::flush(out));
    EXPECT_EQ(sink.written, "X1, Y1: " + long_text + "\n");
    EXPECT_FALSE(out.line_open);
}

TEST(Output, FirstFailedWriteIsKeptAndNothingMoreIsHandedOn) {
    limited_sink sink{"", 1, 0};
    crossbench::output out;
    crossbench::open_output(out, limited_write, &sink);
    EXPECT_TRUE(crossbench::put(out, "one\n"));
    EXPECT_TRUE(crossbench::flush(out));
    // This put still succeeds because it only fills the block; the sink's refusal shows at the
    // flush.
    EXPECT_TRUE(crossbench::put(out, "two\n"));
    EXPECT_FALSE(crossbench::flush(out));
    EXPECT_EQ(out.error, ENOSPC);
    EXPECT_FALSE(crossbench::put(out, "three\n"));
    EXPECT_FALSE(crossbench::flush(out));
    // The refused write counts as the second; a third would mean that the later put or flush had
    // reached the sink again.
    EXPECT_EQ(sink.writes, 2);
    EXPECT_EQ(sink.written, "one\n");
}

} // namespace

namespace {

// Leaves error untouched, so the caller sees only the false result.
bool fail_without_reason(void* /*state*/, const char* /*buf*/, std::size_t /*n*/, int& /*error*/) {
    return false;
}

} // namespace

TEST(Output, FailedWriteWithoutAnErrorNumberIsAnInputOutputError) {
    // A sink that fails and gives no error number: the message must not say "Success".
    crossbench::output out;
    crossbench::open_output(out, fail_without_reason, nullptr);
    EXPECT_TRUE(crossbench::put(out, "X1, Y1: "));
    EXPECT_FALSE(crossbench::flush(out));
    EXPECT_EQ(out.error, EIO);
    EXPECT_STREQ(crossbench::reason(0), std::strerror(EIO));
    EXPECT_STREQ(crossbench::reason(ENOSPC), std::strerror(ENOSPC));
}
