// Axis labels of any length on axes of any tick count: the text a paint measures and draws is
// bounded by the chart's pixels, not by the ticks times the length of a label.
#include "instruments/canvas/canvas_text_cache.h"
#include "instruments/strip_chart/strip_chart_format.h"
#include "instruments/strip_chart/ti_strip_chart.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstddef>

namespace {

struct LabelCase
{
    const char* name;
    bool vertical; // the Y axis, on a chart as high as the X axis's is wide
    double max;    // the axis runs from 0 to this
    int precision;
    bool fixedWidth = false; // the Y labels' column as narrow as the default width, not as wide as they are
};

// A tick a pixel along the longest axis a control may have, each label some 300 characters.
const LabelCase kCases[] = {
    {"X axis up to 1e-300", false, 1e-300, 2},
    {"X axis up to 1e300", false, 1e300, 2},
    {"X axis of 300 significant digits", false, 10, 300},
    {"Y axis up to 1e-300", true, 1e-300, 3},
    {"Y axis up to 1e300", true, 1e300, 3},
    {"Y axis of 300 significant digits", true, 100, 300},
    {"Y axis up to 1e300 in a narrow column", true, 1e300, 3, true},
};

constexpr int kLong = 32767;
constexpr int kShort = 300;

TEST(StripChartLabelWork, LongLabelsOnEveryPixelCostWhatThePixelsHold)
{
    for (const LabelCase& c : kCases) {
        TiStripChart chart;
        if (c.vertical) {
            chart.SetBounds(0, 0, kShort, kLong);
            chart.SetYAxisTickMajorCount(kLong);
            chart.SetYAxisMin(0);
            chart.SetYAxisMax(c.max);
            chart.SetYAxisLabelPrecision(c.precision);
            chart.SetYAxisLabelWidthFixed(c.fixedWidth);
        } else {
            chart.SetBounds(0, 0, kLong, kShort);
            chart.SetXAxisTickMajorCount(kLong);
            chart.SetXAxisMin(0);
            chart.SetXAxisMax(c.max);
            chart.SetXAxisLabelPrecision(c.precision);
        }
        // The labels are as long as the case says: the layout measures the one at the maximum.
        const int decimals = c.vertical ? chart.GetYAxisDecimalPoints() : chart.GetXAxisDecimalPoints();
        const QString longest = StripChartNumberText(c.max, decimals);
        ASSERT_GE(longest.size(), 290) << c.name;

        const std::size_t before = TTextShapeCache::Shared().Characters();
        const QImage picture = chart.Snapshot();
        const std::size_t characters = TTextShapeCache::Shared().Characters() - before;
        ASSERT_EQ(picture.size(), QSize(chart.width(), chart.height())) << c.name;
        // A glyph of the label font covers some 6 x 13 pixels, and a paint measures and draws a
        // text once each. Drawing every label would measure and draw some 20 million characters,
        // twice as many as the chart has pixels; labels that clear each other come to some 20
        // thousand along the X axis, and along the Y axis, a line high each, to some 1.6 million
        // when each is measured whole, though the control shows some 45 characters of each.
        EXPECT_LE(characters, std::size_t{kLong} * kShort / 32) << c.name;
    }
}

} // namespace
