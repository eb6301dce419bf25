#pragma once
// Hostile values for the strip chart's tests: the integers that break careless arithmetic, and
// a chart that shows every part a value could reach.
#include "instruments/strip_chart/ti_strip_chart.h"

#include <gtest/gtest.h>

#include <QImage>

#include <climits>

namespace hostile_chart {

// Zero, negative, the ends of int, and one step beyond what a screen can hold either way.
inline constexpr int kHostile[] = {0, -1, INT_MIN, INT_MAX, INT_MIN + 1, -32768, 32768, 1 << 30};

// A chart that shows everything it can: both axes with titles, grid, legend, tool bar, data.
inline void ShowEverything(TiStripChart& chart)
{
    chart.SetTitleText(QStringLiteral("Title"));
    chart.SetXAxisTitle(QStringLiteral("time"));
    chart.SetYAxisTitle(QStringLiteral("level"));
    chart.SetShowLegend(true);
    chart.SetShowToolBar(true);
    chart.SetShowGrid(true);
    chart.SetChannelData(0, chart.AddIndexTime(0), 1);
    chart.SetChannelData(0, chart.AddIndexTime(50), 2);
}

// One integer property of the chart, by its setter and its getter.
struct IntProperty
{
    const char* name;
    void (TiStripChartData::*set)(int);
    int (TiStripChartData::*get)() const;
};
#define HOSTILE_CHART_PROPERTY(name)                                                                         \
    hostile_chart::IntProperty                                                                               \
    {                                                                                                        \
#name, &TiStripChartData::Set##name, &TiStripChartData::Get##name                                    \
    }

inline void PaintOnce(TiStripChart& chart)
{
    const QImage picture = chart.Snapshot();
    ASSERT_FALSE(picture.isNull());
}

} // namespace hostile_chart
