// Rectangles moved and grown at the ends of the int range: each side stops at the end it
// runs into, exactly there, and an amount as large as the range itself is taken whole.
#include "platform/tgeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

namespace {

struct Case
{
    const char* name;
    TRect given;
    int dx, dy;
    TRect want;
};

TEST(RectangleEnds, OffsetStopsAtTheEndsOfTheRange)
{
    const Case cases[] = {
        {"to the upper end exactly", Rect(INT_MAX - 3, INT_MAX - 1, INT_MAX - 1, INT_MAX - 1), 1, 1,
         Rect(INT_MAX - 2, INT_MAX, INT_MAX, INT_MAX)},
        {"past the upper end", Rect(0, 0, 10, 10), INT_MAX, INT_MAX,
         Rect(INT_MAX, INT_MAX, INT_MAX, INT_MAX)},
        {"to the lower end exactly", Rect(INT_MIN + 1, INT_MIN + 1, 0, 0), -1, -1,
         Rect(INT_MIN, INT_MIN, -1, -1)},
        {"past the lower end", Rect(-10, -10, 10, 10), INT_MIN, INT_MIN,
         Rect(INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10)},
        {"the whole range across", Rect(INT_MIN, INT_MIN, 0, 0), INT_MAX, INT_MAX,
         Rect(-1, -1, INT_MAX, INT_MAX)},
        {"the whole range back", Rect(0, 0, INT_MAX, INT_MAX), INT_MIN, INT_MIN,
         Rect(INT_MIN, INT_MIN, -1, -1)},
        {"a rectangle spanning the range, not moved", Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 0, 0,
         Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
    };
    for (const Case& c : cases) {
        TRect r = c.given;
        OffsetRect(r, c.dx, c.dy);
        EXPECT_EQ(r, c.want) << c.name;
    }
}

TEST(RectangleEnds, InflateStopsAtTheEndsOfTheRange)
{
    const Case cases[] = {
        // Growing by the lowest int shrinks by 2^31, which no int holds.
        {"shrunk by the lowest int", Rect(0, 0, 10, 10), INT_MIN, INT_MIN,
         Rect(INT_MAX, INT_MAX, INT_MIN + 10, INT_MIN + 10)},
        {"grown by the highest int", Rect(-5, -5, 5, 5), INT_MAX, INT_MAX,
         Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
        {"grown to both ends exactly", Rect(INT_MIN + 1, INT_MIN + 1, INT_MAX - 1, INT_MAX - 1), 1, 1,
         Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)},
        {"shrunk from both ends", Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), -1, -1,
         Rect(INT_MIN + 1, INT_MIN + 1, INT_MAX - 1, INT_MAX - 1)},
        {"shrunk by the highest int", Rect(INT_MIN, 0, INT_MAX, 0), -INT_MAX, 0, Rect(-1, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        TRect r = c.given;
        InflateRect(r, c.dx, c.dy);
        EXPECT_EQ(r, c.want) << c.name;
    }
}

} // namespace
