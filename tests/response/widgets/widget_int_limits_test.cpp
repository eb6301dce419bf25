// The knob and the segmented meter given values at the ends of their integer types from code:
// each still answers with what the value means (the sanitizer build watches the arithmetic).
#include "instruments/canvas/drawing_limits.h"
#include "response/widgets/knob.h"
#include "response/widgets/progress_bar.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

TEST(L_Knob, AnAngleForEveryValueOnEitherSideOfTheRange)
{
    struct Range
    {
        int min, max;
    };
    for (const KIND kind : {KIND1, KIND2}) {
        for (const Range r :
             {Range{-100, 100}, Range{5, 10}, Range{INT_MIN, INT_MAX}, Range{INT_MAX - 1, INT_MAX}}) {
            L_Knob knob;
            knob._set_kind(kind);
            knob._set_max(r.max);
            knob._set_min(r.min);
            ASSERT_EQ(knob.GetMin(), r.min);
            ASSERT_EQ(knob.GetMax(), r.max);
            const double top = knob._value2angle(r.max);
            const double bottom = knob._value2angle(r.min);
            const double above = knob._value2angle(INT64_MAX);
            const double below = knob._value2angle(INT64_MIN);
            EXPECT_TRUE(std::isfinite(above) && std::isfinite(below)) << kind << " " << r.min;
            // Far beyond the range, the angle lies beyond the range's angles on the same side.
            EXPECT_GT(above, top) << kind << " " << r.min;
            EXPECT_LT(below, bottom) << kind << " " << r.min;
        }
    }
}

TEST(LProgressBar, ZoneCountsAtTheBottomOfIntLeaveEverySegmentInTheLastZone)
{
    LProgressBar bar;
    bar.SetFirstNum(INT_MIN);
    bar.SetSecondNum(INT_MIN);
    ASSERT_EQ(bar.SegmentCount(), 3); // only the third zone's own segments
    for (int k = 0; k < bar.SegmentCount(); ++k)
        EXPECT_EQ(bar.SegmentColor(k), bar.GetThirdColor()) << k;
}

// Zone counts a form or code may give: each is kept as given, and the meter still makes and
// paints no more segments than a screen could show, in zones from the top down.
TEST(LProgressBar, ZoneCountsAtTheTopOfIntKeepTheirValuesAndMakeBoundedSegments)
{
    struct Case
    {
        const char* name;
        int first, second, third;
    };
    for (const Case c :
         {Case{"every zone at the top", INT_MAX, INT_MAX, INT_MAX},
          Case{"the last zone at the top", 1, 1, INT_MAX}, Case{"the first zone at the top", INT_MAX, 1, 1},
          Case{"a billion in each", 1 << 30, 1 << 30, 1 << 30}}) {
        LProgressBar bar;
        bar.SetFirstNum(c.first);
        bar.SetSecondNum(c.second);
        bar.SetThirdNum(c.third);
        bar.SetMax(100);
        EXPECT_EQ(bar.GetFirstNum(), c.first) << c.name;
        EXPECT_EQ(bar.GetSecondNum(), c.second) << c.name;
        EXPECT_EQ(bar.GetThirdNum(), c.third) << c.name;
        ASSERT_GT(bar.SegmentCount(), 0) << c.name;
        EXPECT_LE(bar.SegmentCount(), 3 * kMaxScreenExtent) << c.name;
        EXPECT_EQ(bar.SegmentColor(0), bar.GetFirstColor()) << c.name;
        EXPECT_EQ(bar.SegmentColor(bar.SegmentCount() - 1), bar.GetThirdColor()) << c.name;
        bar.SetPosition(100);
        EXPECT_EQ(bar.LitCount(), bar.SegmentCount()) << c.name;
        EXPECT_FALSE(bar.grab().isNull()) << c.name;
    }
}

} // namespace
