// Nice axes for a range, widened to cover it or fitted inside it.
#include "instruments/canvas/i_auto_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

namespace {

// One expected scale: the input range, the desired and maximum tick counts, and the first value,
// last value and tick count the function must return.
struct ScaleCase
{
    double min, max;
    int desired, maximum;
    double first, last;
    int ticks;
};

using ScaleFunction = void (*)(double, double, int, int, double&, double&, int&);

// Runs scale on each case, checks first and last with EXPECT_DOUBLE_EQ and ticks exactly, and tags
// any failure with the range.
template <std::size_t N>
void ExpectScales(ScaleFunction scale, const ScaleCase (&cases)[N])
{
    for (const ScaleCase& c : cases) {
        double first = 0, last = 0;
        int ticks = 0;
        scale(c.min, c.max, c.desired, c.maximum, first, last, ticks);
        EXPECT_DOUBLE_EQ(first, c.first) << c.min << " " << c.max;
        EXPECT_DOUBLE_EQ(last, c.last) << c.min << " " << c.max;
        EXPECT_EQ(ticks, c.ticks) << c.min << " " << c.max;
    }
}

// Adjustable widens the range to nice bounds: 0 to 9.3 becomes 0 to 10 with 6 ticks, and the empty
// range 4 to 4 stays 4 to 4 with 2 ticks.
TEST(AutoScale, AutoScaleAdjustable)
{
    const ScaleCase cases[] = {
        {0, 9.3, 6, 11, 0, 10, 6},
        {-3.2, 7.9, 5, 11, -5, 10, 4},
        {-9.3, 0, 6, 11, -10, 0, 6},
        {4, 4, 6, 11, 4, 4, 2},
    };
    ExpectScales(GetAutoScaleValuesAdjustable, cases);
}

// Fixed fits inside the range: 0 to 9.3 gives 0 to 9 with 10 ticks, and -9.3 to -0.5 gives -8 to
// -1.
TEST(AutoScale, AutoScaleFixed)
{
    const ScaleCase cases[] = {
        {0, 9.3, 6, 11, 0, 9, 10},
        {-3.2, 7.9, 5, 11, -2.5, 7.5, 5},
        {-9.3, -0.5, 6, 11, -8, -1, 8},
    };
    ExpectScales(GetAutoScaleValuesFixed, cases);
}

TEST(AutoScale, AutoScaleFarFromZeroFinishes)
{
    // Stepping from zero to 1e12 in steps of 0.2 would never end.
    double first = 0, last = 0;
    int ticks = 0;
    GetAutoScaleValuesAdjustable(1e12, 1e12 + 1, 6, 11, first, last, ticks);
    EXPECT_LE(first, 1e12);
    EXPECT_GE(last, 1e12 + 1);
    EXPECT_LE(ticks, 11);
    GetAutoScaleValuesFixed(1e12, 1e12 + 1, 6, 11, first, last, ticks);
    // Fixed must stay inside the range, where Adjustable above must cover it.
    EXPECT_GE(first, 1e12);
    EXPECT_LE(last, 1e12 + 1);
    GetAutoScaleValuesAdjustable(-1e12 - 1, -1e12, 6, 11, first, last, ticks);
    EXPECT_LE(first, -1e12 - 1);
    EXPECT_GE(last, -1e12);
    // A NaN bound still returns, with 2 ticks.
    GetAutoScaleValuesAdjustable(std::nan(""), 1, 6, 11, first, last, ticks);
    EXPECT_EQ(ticks, 2);
}

} // namespace
