// The knob and the segmented meter given values at the ends of their integer types from code:
// each still answers with what the value means (the sanitizer build watches the arithmetic).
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

} // namespace
