// One plot axis: the limit rules on either scale, and the mapping back from pixels. The plot's
// two axes differ only in where a log axis's low limit falls back to.
#include "response/curves/plot_axis.h"
#include "response/curves/response_plot_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(PlotAxis, LimitRulesOnEitherScale)
{
    struct Case
    {
        TMyAxisFormat format;
        double min, max;
        double lowFraction;
        double wantMin, wantMax;
    };
    const Case cases[] = {
        {TMyAxisFormat::Linear, 3, 3, 0.1, 3, 4},    // equal limits move one apart
        {TMyAxisFormat::Linear, -5, 2, 0.1, -5, 2},  // a usable range stays
        {TMyAxisFormat::Log, 3, 3, 0.1, 3, 30},      // a decade apart on a log axis
        {TMyAxisFormat::Log, 0, 500, 0.1, 50, 500},  // no positive low: a fraction of the top
        {TMyAxisFormat::Log, -1, 500, 0.01, 5, 500}, // the other axis's fraction
        {TMyAxisFormat::Log, 2, -4, 0.1, 2, 10},     // no positive top: 10
        {TMyAxisFormat::Log, 0, 0, 0.1, 1, 10},      // 0 .. 0: the top moves to 10, the low follows
    };
    for (const Case& c : cases) {
        PlotAxis axis(c.min, c.max, c.lowFraction, 5, "t");
        axis.format = c.format;
        axis.ApplyLimitRules();
        EXPECT_DOUBLE_EQ(axis.min, c.wantMin) << c.min << " " << c.max;
        EXPECT_DOUBLE_EQ(axis.max, c.wantMax) << c.min << " " << c.max;
        if (axis.IsLog()) {
            EXPECT_DOUBLE_EQ(axis.ScaleMin(), std::log10(c.wantMin));
            EXPECT_DOUBLE_EQ(axis.ScaleMax(), std::log10(c.wantMax));
        } else {
            EXPECT_EQ(axis.ScaleSpan(), c.wantMax - c.wantMin);
        }
    }
}

TEST(PlotAxis, ValueAtAPixelOffset)
{
    PlotAxis axis(-10, 10, 0.1, 5, "dB");
    EXPECT_DOUBLE_EQ(axis.ValueAt(50, 200), -5);
    EXPECT_DOUBLE_EQ(axis.ValueAt(-50, 200), -15);
    axis.min = 10;
    axis.max = 10000;
    axis.format = TMyAxisFormat::Log;
    axis.ApplyLimitRules();
    EXPECT_DOUBLE_EQ(axis.ValueAt(100, 300), 100);
    EXPECT_DOUBLE_EQ(axis.LogFloor(), 0); // a decade under 10
}

TEST(PlotAxis, ThePlotsAxesHoldItsSettings)
{
    ResponsePlotModel model;
    model.SetXLabelPrecision(6);
    model.SetNumHorzGrid(7);
    model.SetYTitle("Level");
    EXPECT_EQ(model.XAxis().labelPrecision, 6);
    EXPECT_EQ(model.YAxis().gridLines, 7);
    EXPECT_EQ(model.YAxis().title, "Level");
    EXPECT_EQ(model.XAxis().gridLines, 10);
    model.SetXAxisFormat(TMyAxisFormat::Log);
    model.SetYAxisFormat(TMyAxisFormat::Log);
    model.SetXYMinMax(0, 100, 0, 100);
    EXPECT_DOUBLE_EQ(model.GetXMin(), 10) << "X falls back to a tenth of its top";
    EXPECT_DOUBLE_EQ(model.GetYMin(), 1) << "Y to a hundredth";
}

} // namespace
