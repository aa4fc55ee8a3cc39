// crossbench's determinant test.
#include "crossbench.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct intersect_case {
    const char* what;
    std::int32_t x1, y1, x2, y2, x3, y3, x4, y4;
    int expected;
};

// The segments need not touch: (0,0)-(1,0) and (5,5)-(5,6) give 1 because their lines meet at
// (5,0). A zero determinant gives 0, so one line given twice counts like distinct parallels. The
// wrapping rows hold the arithmetic to 32 bits: 65536 * 65536 is 2^32, which leaves 0.
TEST(LinesIntersect, DeterminantTestModulo2To32) {
    const intersect_case cases[] = {
        {"crossing axes", 0, 0, 1, 0, 0, 0, 0, 1, 1},
        {"meeting outside both segments", 0, 0, 1, 0, 5, 5, 5, 6, 1},
        {"distinct parallel lines", 0, 0, 1, 1, 0, 1, 1, 2, 0},
        {"one line given twice", 0, 0, 1, 1, 2, 2, 3, 3, 0},
        {"first line's points coincide", 5, 5, 5, 5, 0, 0, 1, 7, 0},
        {"second line's points coincide", 0, 0, 1, 7, 5, 5, 5, 5, 0},
        {"products wrap: D = 2^32", 65536, 0, 0, 0, 0, 65536, 0, 0, 0},
        {"differences wrap: a = -1", INT32_MAX, 0, INT32_MIN, 0, 0, 1, 0, 0, 1},
        {"only the sign of D differs", 0, 0, 0, 1, 0, 0, 1, 0, 1},
        {"D = -2^32 reads as zero", 0, 0, 65536, 0, 0, 0, 0, 65536, 0},
    };
    for (const auto& t : cases) {
        // A failed row does not stop the rows after it, so the label is what identifies it.
        EXPECT_EQ(crossbench::lines_intersect(t.x1, t.y1, t.x2, t.y2, t.x3, t.y3, t.x4, t.y4),
                  t.expected)
            << t.what;
    }
}

} // namespace
