// No control covers more pixels than its pictures may hold, whatever sizes it is given or
// works out for itself: each extent within a screen is not enough when both are large.
#include "instruments/controls/ti_led_arrow.h"
#include "instruments/controls/ti_panel.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

std::int64_t Area(const QWidget& w)
{
    return std::int64_t{w.width()} * w.height();
}

TEST(ControlArea, TheHeightGivesWayToTheWidth)
{
    struct Case
    {
        int width, height, wantHeight;
    };
    const Case cases[] = {
        {32767, 32767, 1024}, // 2^25 / 32767, the largest width
        {2048, 32767, 16384}, // exactly 2^25 pixels
        {1024, 32767, 32767}, // 1024 x 32767 is within 2^25
        {0, 32767, 32767},    // an empty control holds no picture
        {500, 250, 250},      // an ordinary control keeps its size
        {40000, 40000, 1024}, // each extent first stops at what a screen can hold
    };
    const TiPanel panel; // without constraints
    for (const Case& c : cases) {
        const QRect r = panel.ClampedBounds(0, 0, c.width, c.height);
        EXPECT_EQ(r.width(), std::min(c.width, 32767)) << c.width << " x " << c.height;
        EXPECT_EQ(r.height(), c.wantHeight) << c.width << " x " << c.height;
        EXPECT_LE(std::int64_t{r.width()} * r.height(), TiComponent::kMaxControlArea);
    }
}

TEST(ControlArea, AnArrowOfTheLargestHeadStaysWithinTheArea)
{
    for (const TiLedArrowStyle style : {ilasRight, ilasLeft, ilasUp, ilasDown, ilasLeftRight, ilasUpDown}) {
        TiLedArrow arrow;
        arrow.SetStyle(style);
        arrow.SetArrowHeadSize(32767);
        // The head takes the room the area leaves it, and the arrow stays on the control.
        EXPECT_GE(arrow.GetArrowHeadSize(), 512) << style;
        for (const TiPointRecord& v : iLedArrowOutline(style, arrow.width(), arrow.height(),
                                                       arrow.GetArrowHeadSize(), arrow.GetArrowBodyLength()))
            EXPECT_TRUE(QRect(0, 0, arrow.width() + 1, arrow.height() + 1).contains(v.Point.X, v.Point.Y))
                << style;
        EXPECT_LE(Area(arrow), TiComponent::kMaxControlArea) << style;
        EXPECT_GT(Area(arrow), 0) << style;
    }
}

TEST(ControlArea, TheLargestSizesOfAPanelStayWithinTheArea)
{
    TiPanel panel;
    panel.SetWidth(32767);
    panel.SetHeight(32767);
    EXPECT_EQ(panel.width(), 32767);
    EXPECT_LE(Area(panel), TiComponent::kMaxControlArea);
}

} // namespace
