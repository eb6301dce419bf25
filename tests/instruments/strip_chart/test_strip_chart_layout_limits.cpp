// The layout's margins, lengths and widths, the labels' precision and the printer's margins
// and spacing at hostile values: refused beyond what a screen holds, bounded otherwise, and
// painted and printed without leaving int.
#include "instruments/canvas/i_exception.h"
#include "instruments/persist/i_convert.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "tests/instruments/strip_chart/hostile_chart.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using namespace hostile_chart;

TEST(StripChartLayoutLimits, LayoutSizesBeyondAScreenAreRefused)
{
    const IntProperty properties[] = {
        HOSTILE_CHART_PROPERTY(TitleMargin),          HOSTILE_CHART_PROPERTY(XAxisMargin),
        HOSTILE_CHART_PROPERTY(XAxisLabelMargin),     HOSTILE_CHART_PROPERTY(XAxisTitleMargin),
        HOSTILE_CHART_PROPERTY(XAxisTickMajorLength), HOSTILE_CHART_PROPERTY(XAxisTickMinorLength),
        HOSTILE_CHART_PROPERTY(YAxisMargin),          HOSTILE_CHART_PROPERTY(YAxisLabelMargin),
        HOSTILE_CHART_PROPERTY(YAxisTitleMargin),     HOSTILE_CHART_PROPERTY(YAxisTickMajorLength),
        HOSTILE_CHART_PROPERTY(YAxisTickMinorLength), HOSTILE_CHART_PROPERTY(YAxisLabelWidth),
        HOSTILE_CHART_PROPERTY(OuterMarginLeft),      HOSTILE_CHART_PROPERTY(OuterMarginTop),
        HOSTILE_CHART_PROPERTY(OuterMarginRight),     HOSTILE_CHART_PROPERTY(OuterMarginBottom),
        HOSTILE_CHART_PROPERTY(LegendWidth),          HOSTILE_CHART_PROPERTY(LegendMargin),
    };
    for (const IntProperty& p : properties) {
        for (const int v : kHostile) {
            TiStripChart chart;
            const int before = (chart.*p.get)();
            const bool fits = v >= -32767 && v <= 32767;
            if (fits) {
                (chart.*p.set)(v);
                EXPECT_EQ((chart.*p.get)(), v) << p.name << " = " << v;
            } else {
                EXPECT_THROW((chart.*p.set)(v), InstrumentError) << p.name << " = " << v;
                EXPECT_EQ((chart.*p.get)(), before) << p.name << " = " << v;
            }
        }
    }
    // Every one of them at either end of what is taken, on a small chart: no sum of the layout
    // leaves int, and the paint finishes.
    for (const int m : {32767, -32767}) {
        TiStripChart chart;
        chart.SetBounds(0, 0, 60, 40);
        ShowEverything(chart);
        chart.SetYAxisLabelWidthFixed(m > 0);
        for (const IntProperty& p : properties)
            (chart.*p.set)(m);
        PaintOnce(chart);
    }
}

TEST(StripChartLayoutLimits, AnyPrecisionGivesDecimalsADoubleCanShow)
{
    for (const TiPrecisionStyle style : {ipsSignificantDigits, ipsFixedDecimalPoints}) {
        EXPECT_EQ(StripChartDecimals(0, 1, style, INT_MAX), 340) << style;
        EXPECT_EQ(StripChartDecimals(0, 0, style, INT_MAX), 340) << style;
        EXPECT_EQ(StripChartDecimals(0, 1e-300, style, INT_MAX), 340) << style;
        EXPECT_EQ(StripChartDecimals(0, 1, style, INT_MIN), 0) << style;
    }
    for (const int v : kHostile) {
        TiStripChart chart;
        ShowEverything(chart);
        chart.SetXAxisLabelPrecision(v);
        chart.SetYAxisLabelPrecision(v);
        EXPECT_EQ(chart.GetXAxisLabelPrecision(), v);
        PaintOnce(chart);
        chart.SetPrecisionStyle(ipsFixedDecimalPoints);
        PaintOnce(chart);
    }
}

TEST(StripChartLayoutLimits, WildPrinterSettingsKeepThePageInInts)
{
    const QRect paper(0, 0, 5100, 6600);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double margin : {1e308, -1e308, inf, -inf, nan, 1e9}) {
        const TiStripChartPrintGeometry g =
            StripChartPrintGeometry(paper, paper, 600, 600, margin, margin, margin, margin, 500, 250, 100, 1);
        EXPECT_TRUE(g.Scale >= 0 && std::isfinite(g.Scale)) << margin;
    }
    // Margins that leave no room shrink the chart to nothing where it would start.
    const TiStripChartPrintGeometry gone =
        StripChartPrintGeometry(paper, paper, 600, 600, 1e308, 1e308, 1e308, 1e308, 500, 250, 100, 1);
    EXPECT_EQ(gone.Scale, 0);
    EXPECT_TRUE(gone.Chart.isEmpty());
    EXPECT_EQ(gone.Chart.left(), INT_MAX);
    EXPECT_EQ(gone.FirstCommentY, INT_MAX);
    // Comment lines spaced beyond the page go below it, the chart stays where it was.
    for (const double spacing : {1e308, inf}) {
        const TiStripChartPrintGeometry far =
            StripChartPrintGeometry(paper, paper, 600, 600, 0.5, 0.5, 0.5, 0.5, 500, 250, 100, spacing);
        EXPECT_EQ(far.Chart, QRect(QPoint(300, 300), QPoint(4799, 2549))) << spacing;
        EXPECT_EQ(far.FirstCommentY, INT_MAX) << spacing;
    }
}

TEST(StripChartLayoutLimits, PrintsWithWildMarginsAndSpacing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The setters refuse what a file cannot hold (an infinity); the largest values they take
    // must still print.
    for (const double wild : {1e308, -1e308, kLargestStorableFloat, -kLargestStorableFloat}) {
        TiStripChart chart;
        ShowEverything(chart);
        chart.SetPrinterMarginLeft(wild);
        chart.SetPrinterMarginTop(wild);
        chart.SetPrinterCommentLineSpacing(wild);
        chart.PrinterAddCommentLine(QStringLiteral("first"));
        chart.PrinterAddCommentLine(QStringLiteral("second"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
        chart.PrintChart(printer);
        EXPECT_TRUE(QFile::exists(printer.outputFileName())) << wild;
    }
}

} // namespace
