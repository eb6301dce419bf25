// Tick counts of any size: no more ticks are drawn than the axis has pixels, the steps a key
// and the automatic scale take stay finite, and a paint with any count finishes.
#include "instruments/strip_chart/ti_strip_chart.h"
#include "tests/instruments/strip_chart/hostile_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

using namespace hostile_chart;

struct TickCase
{
    const char* name;
    int major, minor, pixels;
    int wantMajor, wantMinor;
};

TEST(StripChartTicks, NoMoreTicksThanTheAxisHasPixels)
{
    const TickCase cases[] = {
        {"ordinary X axis", 11, 4, 400, 11, 4},
        {"ordinary Y axis, counted upwards", 6, 4, -150, 6, 4},
        {"largest major count", INT_MAX, 4, 400, 401, 0},
        {"largest minor count", 11, INT_MAX, 400, 11, 39},
        {"both largest", INT_MAX, INT_MAX, 400, 401, 0},
        {"smallest minor count", 11, INT_MIN, 400, 11, 0},
        {"smallest major count (from a data file)", INT_MIN, 4, 400, 2, 4},
        {"plot of no width", 11, 4, 0, 2, 0},
        {"plot upside down", INT_MAX, 1, -20, 21, 0},
        {"a pixel a division", 5, 3, 4, 5, 0},
        {"two pixels a division", 5, 3, 8, 5, 1},
    };
    for (const TickCase& c : cases) {
        TiStripChartAxis axis(100, 2, c.major);
        axis.TickMinorCount = c.minor;
        const TiStripChartTicks t = axis.Ticks(c.pixels);
        EXPECT_EQ(t.Major, c.wantMajor) << c.name;
        EXPECT_EQ(t.Minor, c.wantMinor) << c.name;
        // The last major tick lands on the far end of the axis.
        EXPECT_EQ(t.MajorOffset(t.Major - 1), c.pixels) << c.name;
    }
}

TEST(StripChartTicks, StepsStayFiniteAtAnyCount)
{
    for (const int count : kHostile) {
        TiStripChartAxis axis(100, 2, TiStripChartAxis::ValidTickMajorCount(count));
        axis.TickMinorCount = count;
        // An arrow key and the automatic scale step by these: forwards, however fine.
        EXPECT_GT(axis.SmallStep(), 0) << count;
        EXPECT_GT(axis.MinorDivision(), 0) << count;
        EXPECT_TRUE(std::isfinite(axis.MinorDivision())) << count;
    }
}

TEST(StripChartTicks, EveryTickCountIsKeptAndPaints)
{
    struct Count
    {
        IntProperty p;
        int least; // what the chart stores for anything below it
    };
    const Count counts[] = {
        {HOSTILE_CHART_PROPERTY(XAxisTickMajorCount), 2},
        {HOSTILE_CHART_PROPERTY(YAxisTickMajorCount), 2},
        {HOSTILE_CHART_PROPERTY(XAxisTickMinorCount), INT_MIN},
        {HOSTILE_CHART_PROPERTY(YAxisTickMinorCount), INT_MIN},
    };
    for (const Count& c : counts) {
        for (const int v : kHostile) {
            TiStripChart chart;
            ShowEverything(chart);
            (chart.*c.p.set)(v);
            EXPECT_EQ((chart.*c.p.get)(), std::max(v, c.least)) << c.p.name << " = " << v;
            PaintOnce(chart);
        }
    }
    // All four at once, on the date axis whose labels cost the most.
    TiStripChart chart;
    ShowEverything(chart);
    chart.SetXAxisDateTimeEnabled(true);
    chart.SetXAxisDateTimeFormatString(QStringLiteral("hh:nn:ss"));
    for (const Count& c : counts)
        (chart.*c.p.set)(INT_MAX);
    PaintOnce(chart);
}

} // namespace
