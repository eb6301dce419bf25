// The step bar: its first look, the lit rule at the table's positions, StepNum and the layout
// after a resize, read from the bar's segments and from its pixels.
#include "instruments/canvas/canvas_color.h"
#include "platform/tcolor.h"
#include "response/widgets/process_bar.h"

#include <QImage>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test reads the bar back in two ways: through its segment colours and through pixels of a
// grabbed image. Colors lists the segment colours from index 0 down. Scale builds the expected
// list for a given number of bright bottom segments. Rgb converts a TColor with the same ToQColor
// used for painting, so pixel values can be compared directly. The six constants are the dark and
// bright forms of the three zones; Scale picks between them by index and by lit count.
constexpr TColor kDarkRed = 0x000080, kDarkYellow = 0x008080, kDarkGreen = 0x008000;
constexpr TColor kRed = 0x0000FF, kYellow = 0x00FFFF, kGreen = 0x00FF00;

// Index 0 is the top segment, matching Scale's layout, so the two lists compare element by
// element.
std::vector<TColor> Colors(const LProcessBar& bar)
{
    std::vector<TColor> out;
    for (int k = 0; k < bar.SegmentCount(); ++k)
        out.push_back(bar.SegmentColor(k));
    return out;
}

// 13 segments, the bottom `lit` of them bright.
std::vector<TColor> Scale(int lit)
{
    std::vector<TColor> out;
    for (int k = 0; k < 13; ++k) {
        // Lighting counts from the bottom: with lit 6, indices 7 to 12 are on; lit 0 leaves every
        // index dark and lit 13 lights all.
        const bool on = k >= 13 - lit;
        // Zones by index: 0 to 2 red, 3 to 5 yellow, 6 to 12 green.
        out.push_back(k < 3   ? (on ? kRed : kDarkRed)
                      : k < 6 ? (on ? kYellow : kDarkYellow)
                              : (on ? kGreen : kDarkGreen));
    }
    return out;
}

QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb();
}

TEST(LProcessBar, NewBarIsDarkOnBlackInTwoLoweredRings)
{
    LProcessBar bar;
    // 132 rows are 13 segments of 10 rows each plus the two rows kept for the rings.
    EXPECT_EQ(bar.size(), QSize(14, 132));
    EXPECT_EQ(bar.GetMax(), 100);
    EXPECT_EQ(bar.GetMin(), 0);
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(bar.GetStepNum(), 13);
    EXPECT_EQ(Colors(bar), Scale(0));

    const QImage shot = bar.grab().toImage();
    for (int k = 0; k < 13; ++k) {
        // Row 10k+5 is the middle of segment k, away from its outline.
        EXPECT_EQ(shot.pixel(7, 10 * k + 5), Rgb(Scale(0)[static_cast<std::size_t>(k)])) << k;
        EXPECT_EQ(shot.pixel(0, 10 * k), qRgb(0, 0, 0)) << k;      // each segment outlined in black
        EXPECT_EQ(shot.pixel(13, 10 * k + 9), qRgb(0, 0, 0)) << k; // across the bar's whole width
    }
    // The two rows the segments leave free show the rings: shadow left, highlight right and below.
    const QRgb shadow = Rgb(clBtnShadow), light = Rgb(clBtnHighlight);
    // Without this guard the ring checks could pass even if both colours were the same.
    EXPECT_NE(shadow, light);
    EXPECT_EQ(shot.pixel(0, 130), shadow);
    EXPECT_EQ(shot.pixel(1, 130), light); // the inner ring's bottom
    EXPECT_EQ(shot.pixel(7, 130), light);
    EXPECT_EQ(shot.pixel(13, 130), light);
    EXPECT_EQ(shot.pixel(0, 131), light);
    EXPECT_EQ(shot.pixel(7, 131), light);
}

TEST(LProcessBar, PositionLightsFromTheBottom)
{
    struct Step
    {
        int max, min, position;
        int storedPosition;
        int lit;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    // Each step sets Max, then Min, then Position; storedPosition is what GetPosition returns. For
    // example, 150 under Max 100 is stored as 100, and 30 under Max 0 is stored as 0.
    const Case cases[] = {
        {"half", {{100, 0, 50, 50, 6}}},
        {"full", {{100, 0, 100, 100, 13}}},
        {"over", {{100, 0, 150, 100, 13}}},
        // The same position again is not counted anew, even under another Max.
        {"twice", {{100, 0, 50, 50, 6}, {200, 0, 50, 50, 6}}},
        {"max 8 full", {{8, 0, 8, 8, 13}}},
        {"below zero", {{100, -50, -20, -20, 0}}},
        {"then up", {{100, -50, -20, -20, 0}, {100, -50, 99, 99, 12}}},
        {"max 0", {{100, 0, 50, 50, 6}, {0, 0, 30, 0, 0}}},
        {"max below 0", {{-10, 0, -5, -5, 0}}},
    };
    for (const Case& c : cases) {
        LProcessBar bar;
        for (const Step& s : c.steps) {
            bar.SetMax(s.max);
            bar.SetMin(s.min);
            bar.SetPosition(s.position);
            EXPECT_EQ(bar.GetPosition(), s.storedPosition) << c.name;
            EXPECT_EQ(Colors(bar), Scale(s.lit)) << c.name << " at " << s.position;
        }
    }
}

TEST(LProcessBar, FullAtMaxForEveryMax)
{
    // Every Max from 1 to 1000 is checked, so rounding must light all 13 at Max and never one step
    // below it.
    for (int max = 1; max <= 1000; ++max) {
        LProcessBar bar;
        bar.SetMax(max);
        bar.SetPosition(max);
        ASSERT_EQ(bar.LitCount(), 13) << max;
        bar.SetPosition(max - 1);
        ASSERT_LT(bar.LitCount(), 13) << max;
    }
}

TEST(LProcessBar, StepNumRebuildsTheScaleDark)
{
    LProcessBar bar;
    bar.SetPosition(100);
    // Five steps give three red then two yellow, and the scale is dark again even though the
    // position was full.
    bar.SetStepNum(5);
    EXPECT_EQ(Colors(bar), (std::vector<TColor>{kDarkRed, kDarkRed, kDarkRed, kDarkYellow, kDarkYellow}));
    bar.SetPosition(60); // 60 × 5 div 100
    EXPECT_EQ(bar.LitCount(), 3);
    bar.SetStepNum(5); // the same count again still starts dark
    EXPECT_EQ(bar.LitCount(), 0);
    // Zero, negative counts and counts above kMaxSteps are ignored, leaving 5.
    for (int ignored : {0, -1, LProcessBar::kMaxSteps + 1})
        bar.SetStepNum(ignored);
    EXPECT_EQ(bar.GetStepNum(), 5);
    bar.SetStepNum(1);
    EXPECT_EQ(Colors(bar), std::vector<TColor>{kDarkRed});
    bar.SetStepNum(13);
    EXPECT_EQ(Colors(bar), Scale(0));
}

TEST(LProcessBar, ResizeLaysTheSegmentsOutAgain)
{
    LProcessBar bar;
    bar.SetPosition(100);
    // At 260 rows each of the 13 segments is 260 / 13 = 20 rows, still spanning the full 20-pixel
    // width.
    bar.resize(20, 260);
    const QImage shot = bar.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(20, 260));
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(bar.SegmentRect(k), QRect(0, 20 * k, 20, 20)) << k;
        EXPECT_EQ(shot.pixel(10, 20 * k + 10), Rgb(Scale(13)[static_cast<std::size_t>(k)])) << k;
        // Pixel (1, 20k+1) is already the segment colour, so the outline is one pixel wide.
        EXPECT_EQ(shot.pixel(1, 20 * k + 1), Rgb(Scale(13)[static_cast<std::size_t>(k)])) << k;
        EXPECT_EQ(shot.pixel(0, 20 * k + 10), qRgb(0, 0, 0)) << k;
        EXPECT_EQ(shot.pixel(10, 20 * k + 19), qRgb(0, 0, 0)) << k;
        EXPECT_EQ(shot.pixel(19, 20 * k + 10), qRgb(0, 0, 0)) << k;
    }
}

} // namespace
