// The strip chart on screen: layout and line reduction headless, pixels off screen, mouse and
// keys through Qt's events, and the pictures and printout it makes.
#include "instruments/canvas/canvas_color.h"
#include "instruments/persist/i_convert.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "tests/support/mouse.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Named colours that the tests compare against pixels after Rgb converts them.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// Converts through ToQColor and drops alpha, so the result compares directly with At.
QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb() & 0xFFFFFF;
}

// Reads one pixel without its alpha byte.
QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// A chart whose axes stay where the test puts them.
void Still(TiStripChart& chart)
{
    chart.RemoveAllChannels(); // a new chart comes with one channel
    // With auto scroll and auto scale off, adding samples never moves the axes the test has set.
    chart.SetAutoScrollEnabled(false);
    chart.SetAutoScaleEnabled(false);
}

void LayOut(TiStripChart& chart)
{
    // A bare TCanvas is enough for CalcPoints to measure text and fill the layout without
    // painting.
    TCanvas measure;
    chart.CalcPoints(measure);
}

// One pixel per unit of time: time t lies on column PlotLeft + t.
void OnePixelPerUnit(TiStripChart& chart)
{
    LayOut(chart);
    const TiStripChartLayout& L = chart.GetLayout();
    // For example, a plot from column 40 to column 400 gives the axis 0 .. 360, and time 7 then
    // falls on column 47.
    chart.SetXAxisMinMax(0, L.PlotRight - L.PlotLeft);
}

void Add(TiStripChart& chart, double time, const std::vector<double>& values)
{
    // AddIndexTime returns the new index, and each listed channel's value goes there. NaN becomes
    // a null sample, and channels past the list's end are not touched.
    const int k = chart.AddIndexTime(time);
    for (int c = 0; c < static_cast<int>(values.size()); ++c) {
        if (std::isnan(values[c]))
            chart.SetChannelDataNull(c, k);
        else
            chart.SetChannelData(c, k, values[c]);
    }
}

// A line sink that records pens and segments instead of drawing, so tests can check exactly what
// DrawConnectPoints emits.
struct Recorder final : IiStripChartLineSink
{
    using Segment = std::tuple<int, int, int, int>;
    void SetPen(TColor color, TiChannelLineStyle, int) override { pens.push_back(color); }
    void Line(int x1, int y1, int x2, int y2) override { lines.emplace_back(x1, y1, x2, y2); }
    std::vector<TColor> pens;
    std::vector<Segment> lines;
    bool Has(const Segment& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
    // Counts segments with both ends on column x, which are the vertical strokes of a column
    // holding several samples.
    int StrokesAt(int x) const
    {
        int n = 0;
        for (const auto& [x1, y1, x2, y2] : lines)
            n += x1 == x && x2 == x;
        return n;
    }
};

TEST(StripChartLayout, DefaultChartLeavesTheLegendItsColumn)
{
    TiStripChart chart;
    LayOut(chart);
    const TiStripChartLayout& L = chart.GetLayout();
    // The default plot ends on column 400, and the legend starts 10 columns to its right.
    EXPECT_EQ(L.PlotRight, 400);
    EXPECT_EQ(L.LegendLeft, 410);
    // PlotWidth counts both end columns.
    EXPECT_EQ(L.PlotWidth, L.PlotRight - L.PlotLeft + 1);
    EXPECT_GT(L.PlotTop, L.ToolBarHeight + 10); // the tool bar sits above the plot

    chart.SetShowLegend(false);
    LayOut(chart);
    TCanvas measure;
    measure.Font = chart.GetXAxisLabelFont();
    // The default X axis ends at 10, and its label is centred on PlotRight. So, without a legend,
    // the plot stops half that label's width plus 10 short of the 500 in the expectation.
    EXPECT_EQ(chart.GetLayout().PlotRight, 500 - measure.TextWidth("10") / 2 - 10);
}

TEST(StripChartLayout, NewestSampleMapsOntoThePlotsLastColumn)
{
    TiStripChart chart;
    LayOut(chart);
    // The default axes run 0 .. 10 in time, with 100 on the plot's top row.
    EXPECT_EQ(chart.GetXPixels(10), chart.GetLayout().PlotRight);
    EXPECT_EQ(chart.GetXPixels(0), chart.GetLayout().PlotLeft);
    EXPECT_EQ(chart.GetYPixels(100), chart.GetLayout().PlotTop);
    chart.SetYAxisReverseScale(true);
    // Reversing the Y scale moves 100 to the bottom row.
    EXPECT_EQ(chart.GetYPixels(100), chart.GetLayout().PlotBottom);
    EXPECT_EQ(chart.GetChannelYPixels(true, 0), chart.GetLayout().PlotTop);
}

// One discontinuous channel on a one-pixel-per-unit axis. X rounds a time to its column, and Y
// asks the chart for a value's row.
class StripChartLines : public testing::Test
{
protected:
    void SetUp() override
    {
        Still(chart);
        chart.SetDiscontinuousDataEnabled(true);
        chart.AddChannel("a", kRed, iclsSolid, 1);
        OnePixelPerUnit(chart);
        // L is copied once, after layout, so X and Y use the same plot edges as the drawing does.
        L = chart.GetLayout();
    }
    int X(double t) const { return L.PlotLeft + static_cast<int>(std::nearbyint(t)); }
    int Y(double v) const { return chart.GetYPixels(v); }

    TiStripChart chart;
    TiStripChartLayout L;
};

// Times 10.0, 10.2 and 10.4 share column X(10), so they make one stroke from their greatest value,
// 5, to their least, 1. A join comes in from 2 at time 9 to the column's first value, 1, and
// another goes out from its last value, 3, to 4 at time 12.
TEST_F(StripChartLines, SamplesOfOneColumnMakeOneStroke)
{
    Add(chart, 9, {2});
    Add(chart, 10.0, {1});
    Add(chart, 10.2, {5});
    Add(chart, 10.4, {3});
    Add(chart, 12, {4});
    Recorder r;
    chart.DrawConnectPoints(r);
    EXPECT_TRUE(r.Has({X(10), Y(5), X(10), Y(1)})); // max to min
    EXPECT_TRUE(r.Has({X(9), Y(2), X(10), Y(1)}));  // in at the first
    EXPECT_TRUE(r.Has({X(10), Y(3), X(12), Y(4)})); // out from the last
    EXPECT_EQ(r.StrokesAt(X(10)), 1);
}

TEST_F(StripChartLines, ColumnOfNullsBreaksTheLine)
{
    Add(chart, 9, {2});
    // A null sample alone in column 10.
    Add(chart, 10, {NAN});
    Add(chart, 11, {4});
    Recorder r;
    chart.DrawConnectPoints(r);
    // Since every segment is vertical, no join crosses the null column.
    for (const auto& [x1, y1, x2, y2] : r.lines)
        EXPECT_EQ(x1, x2) << "no link across the gap";
}

TEST_F(StripChartLines, NullFirstInAColumnIsSkipped)
{
    Add(chart, 9, {2});
    // The null at 10.0 is passed over, so the join enters the column at 5, its first value that is
    // not null.
    Add(chart, 10.0, {NAN});
    Add(chart, 10.2, {5});
    Add(chart, 10.4, {3});
    Recorder r;
    chart.DrawConnectPoints(r);
    EXPECT_TRUE(r.Has({X(9), Y(2), X(10), Y(5)}));
    EXPECT_TRUE(r.Has({X(10), Y(5), X(10), Y(3)}));
    EXPECT_EQ(r.StrokesAt(X(10)), 1);
}

TEST_F(StripChartLines, PenIsSetOnlyWhenItChangesAndCursorModeHidesOthers)
{
    // Channel b shares a's red, so the pen changes only between b and c: three channels need just
    // two SetPen calls.
    chart.AddChannel("b", kRed, iclsSolid, 1);
    chart.AddChannel("c", kBlue, iclsSolid, 1);
    Add(chart, 1, {1, 2, 3});
    Add(chart, 2, {1, 2, 3});
    Recorder all;
    chart.DrawConnectPoints(all);
    EXPECT_EQ(all.pens, (std::vector<TColor>{kRed, kBlue}));

    // In cursor mode with the other channels hidden, only the cursor channel, c at index 2, is
    // drawn.
    chart.SetCursorHideAllOtherChannels(true);
    chart.SetToolBarMode(iscmCursor);
    chart.SetCursorChannel(2);
    Recorder one;
    chart.DrawConnectPoints(one);
    EXPECT_EQ(one.pens, (std::vector<TColor>{kBlue}));
}

TEST_F(StripChartLines, FarOutsideValuesAreCutToThePlot)
{
    // Values of ±1e300 lie far beyond the Y axis of 0 .. 100, yet every end must stay within one
    // pixel of the plot.
    Add(chart, 1, {1e300});
    Add(chart, 2, {-1e300});
    Add(chart, 3, {50});
    Recorder r;
    chart.DrawConnectPoints(r);
    ASSERT_FALSE(r.lines.empty());
    for (const auto& [x1, y1, x2, y2] : r.lines) {
        EXPECT_GE(std::min(y1, y2), L.PlotTop - 1);
        EXPECT_LE(std::max(y1, y2), L.PlotBottom + 1);
    }
}

// A change made both to a chart that has painted and to one built the same way that never
// painted; some cases change twice, with a paint of the first chart in between. The two must
// then draw the same lines and the same picture.
struct KeptCase
{
    using Change = std::function<void(TiStripChart&)>;
    // Names the case in failure output.
    const char* name;
    Change change;
    // Defaults to doing nothing, for cases with a single change.
    Change then = [](TiStripChart&) {};
};

// Paints kept before the change, after it and after then, while fresh paints only at the end; both
// must then give the same segments and the same image.
void ExpectRepaintsMatchAFreshChart(const std::vector<KeptCase>& cases,
                                    const std::function<void(TiStripChart&)>& build)
{
    for (const KeptCase& k : cases) {
        TiStripChart kept, fresh;
        build(kept);
        build(fresh);
        kept.Snapshot(); // what the first paint keeps
        k.change(kept);
        k.change(fresh);
        kept.Snapshot();
        k.then(kept);
        k.then(fresh);
        kept.Snapshot();
        fresh.Snapshot();
        Recorder a, b;
        kept.DrawConnectPoints(a);
        fresh.DrawConnectPoints(b);
        EXPECT_EQ(a.lines, b.lines) << k.name;
        // Snapshot on both charts paints them again, so the images compare the final state of
        // each.
        EXPECT_EQ(kept.Snapshot(), fresh.Snapshot()) << k.name;
    }
}

// The chart keeps each channel's column summary from one paint to the next; after any change
// of samples or columns its lines must be those of a chart that never painted before.
TEST(StripChartLinesKept, RepaintAfterEveryKindOfChangeMatchesAFreshChart)
{
    // The cases cover sample writes through the chart and through the channel object, nulls,
    // appends inside and past the axis, scrolls, zooms, resizes, ring changes, channel changes and
    // clearing.
    const std::vector<KeptCase> cases = {
        {"nothing", [](TiStripChart&) {}},
        {"sample overwritten", [](TiStripChart& c) { c.SetChannelData(0, 30, 99); }},
        {"sample written by the channel itself",
         [](TiStripChart& c) { c.GetChannel(1)->SetDataItem(31, -5, icdsActual); }},
        {"sample made null", [](TiStripChart& c) { c.SetChannelDataNull(1, 40); }},
        {"appended inside the axis",
         [](TiStripChart& c) {
             Add(c, 80.5, {70, 10});
         }},
        {"appended beyond the axis",
         [](TiStripChart& c) {
             // 500 lies far past the axis end of 100.
             Add(c, 500, {70, 10});
         }},
        {"scrolled", [](TiStripChart& c) { c.SetXAxisMinMax(7, 7 + c.GetXAxisMax() - c.GetXAxisMin()); }},
        {"zoomed", [](TiStripChart& c) { c.SetXAxisMinMax(10, 30); }},
        {"resized", [](TiStripChart& c) { c.SetBounds(0, 0, 333, 250); }},
        {"ring cut", [](TiStripChart& c) { c.SetRingBufferSize(40); }},
        {"channel removed", [](TiStripChart& c) { c.RemoveChannel(0); }},
        {"channel added", [](TiStripChart& c) { c.AddChannel("c", kBlue, iclsSolid, 0); }},
        {"data cleared", [](TiStripChart& c) { c.ClearData(); }},
        // Samples 0 .. 299 lie at times 0 .. 74.75, four to a column of the axis 0 .. 100.
        {"appended within the last column",
         [](TiStripChart& c) {
             // 74.8 follows the last sample, 74.75, in the same column.
             Add(c, 74.8, {1, 2});
         }},
        {"appended opening a new column",
         [](TiStripChart& c) {
             Add(c, 76, {99, 2});
         }},
        {"appended in two paints",
         [](TiStripChart& c) {
             Add(c, 75.2, {1, 80});
         },
         [](TiStripChart& c) {
             // The second paint adds a value for a and a null for b.
             Add(c, 75.4, {99, std::nan("")});
         }},
        {"appended and written below",
         [](TiStripChart& c) {
             Add(c, 76, {1, 2});
             c.SetChannelData(0, 10, 99);
         }},
        {"appended, then written below",
         [](TiStripChart& c) {
             Add(c, 76, {1, 2});
         },
         [](TiStripChart& c) { c.SetChannelData(1, 297, -40); }},
        {"appended, then the newest rewritten",
         [](TiStripChart& c) {
             Add(c, 76, {1, 2});
         },
         [](TiStripChart& c) { c.SetChannelData(0, 300, 50); }},
        {"ring turned", [](TiStripChart& c) { c.SetRingBufferSize(300); },
         [](TiStripChart& c) {
             // The ring was set to exactly the 300 samples built, so this append goes into a full
             // ring.
             Add(c, 75.5, {1, 2});
         }},
        {"scrolled by whole columns", [](TiStripChart& c) { c.SetXAxisMinMax(2, 102); }},
        {"scrolled by whole columns after an append",
         [](TiStripChart& c) {
             Add(c, 76, {1, 2});
         },
         [](TiStripChart& c) { c.SetXAxisMinMax(3, 103); }},
        {"scrolled by part of a column", [](TiStripChart& c) { c.SetXAxisMinMax(0.4, 100.4); }},
    };
    auto build = [](TiStripChart& c) {
        // Every chart is 400 by 250, so kept and fresh lay out alike.
        c.SetBounds(0, 0, 400, 250);
        Still(c);
        c.SetDiscontinuousDataEnabled(true);
        c.AddChannel("a", kRed, iclsSolid, 0);
        c.AddChannel("b", kBlue, iclsDash, 0);
        OnePixelPerUnit(c);
        // Replaces the axis that OnePixelPerUnit chose with 0 .. 100.
        c.SetXAxisMinMax(0, 100);
        // Channel a cycles through fmod(37 i, 100). Channel b is null at every 23rd index,
        // starting with index 0, so nulls fall in many columns.
        for (int i = 0; i < 300; ++i)
            Add(c, i * 0.25,
                {std::fmod(i * 37.0, 100.0), i % 23 == 0 ? std::nan("") : std::fmod(i * 11.0, 90.0)});
    };
    ExpectRepaintsMatchAFreshChart(cases, build);
}

// The chart also keeps the pixel columns of the visible times from one paint to the next; after
// a change of the times, the visible indexes, the X axis or the plot's sides its lines must be
// those of a chart that never painted before.
TEST(StripChartColumnsKept, RepaintAfterEveryChangeOfTheColumnsMatchesAFreshChart)
{
    // Clears the chart and refills 300 samples at an even step, keeping the build's sample count
    // while the times change.
    auto refill = [](TiStripChart& c, double step) {
        c.ClearData();
        for (int i = 0; i < 300; ++i)
            Add(c, i * step, {std::fmod(i * 13.0, 100.0), std::fmod(i * 7.0, 90.0)});
    };
    const std::vector<KeptCase> cases = {
        {"nothing", [](TiStripChart&) {}},
        {"scrolled by part of a column", [](TiStripChart& c) { c.SetXAxisMinMax(0.3, 100.3); }},
        {"zoomed in", [](TiStripChart& c) { c.SetXAxisMinMax(10, 30); }},
        {"zoomed out", [](TiStripChart& c) { c.SetXAxisMinMax(-50, 200); }},
        {"made narrower", [](TiStripChart& c) { c.SetBounds(0, 0, 333, 250); }},
        {"made wider", [](TiStripChart& c) { c.SetBounds(0, 0, 520, 250); }},
        {"made taller", [](TiStripChart& c) { c.SetBounds(0, 0, 400, 310); }},
        {"legend hidden, moving the plot's right side", [](TiStripChart& c) { c.SetShowLegend(false); }},
        {"wider Y labels, moving the plot's left side", [](TiStripChart& c) { c.SetYAxisMinMax(0, 123456); }},
        {"Y axis reversed", [](TiStripChart& c) { c.SetYAxisReverseScale(true); }},
        {"time appended inside the axis",
         [](TiStripChart& c) {
             Add(c, 74.9, {3, 4});
         }},
        {"time appended beyond the axis",
         [](TiStripChart& c) {
             Add(c, 300, {3, 4});
         }},
        {"sample overwritten", [](TiStripChart& c) { c.SetChannelData(1, 100, 77); }},
        {"ring cut", [](TiStripChart& c) { c.SetRingBufferSize(40); }},
        {"ring turned",
         [](TiStripChart& c) {
             c.SetRingBufferSize(300);
             Add(c, 75.5, {1, 2});
         }},
        {"data cleared", [](TiStripChart& c) { c.ClearData(); }},
        {"same count at other times", [&](TiStripChart& c) { refill(c, 0.3); }},
        {"same times refilled", [&](TiStripChart& c) { refill(c, 0.25); }},
        {"channel removed", [](TiStripChart& c) { c.RemoveChannel(0); }},
        {"channel added", [](TiStripChart& c) { c.AddChannel("c", kBlue, iclsSolid, 0); }},
    };
    // The first 150 samples lie 0.1 apart, from 0 to 14.9, and the rest 0.4 apart, from 15 to
    // 74.6.
    auto build = [](TiStripChart& c) {
        c.SetBounds(0, 0, 400, 250);
        Still(c);
        c.AddChannel("a", kRed, iclsSolid, 0);
        c.AddChannel("b", kBlue, iclsDash, 0);
        c.SetXAxisMinMax(0, 100);
        // Bunched times: some columns hold many samples, some one, some none.
        for (int i = 0; i < 300; ++i)
            Add(c, i < 150 ? i * 0.1 : 15 + (i - 150) * 0.4,
                {std::fmod(i * 37.0, 100.0), std::fmod(i * 11.0, 90.0)});
    };
    ExpectRepaintsMatchAFreshChart(cases, build);
}

TEST(StripChartReadOut, ShowsTheCursorSample)
{
    TiStripChart chart;
    Still(chart);
    chart.SetDiscontinuousDataEnabled(true);
    chart.AddChannel("a", kRed, iclsSolid, 1);
    Add(chart, 3.5, {42});
    // Index 1 holds a null sample.
    Add(chart, 4, {NAN});
    chart.SetCursorChannel(0);
    chart.SetCursorIndex(1);
    // At the null sample the read-out takes this form, with a single blank before Y.
    EXPECT_EQ(chart.CursorReadOut(), "X = 4 Y = Null");
    chart.SetCursorIndex(0);
    chart.SetXAxisMinMax(0, 10);
    chart.SetXAxisLabelPrecision(3); // one decimal for a span of 10
    // With a span of 10 and precision 3, the time shows one decimal, here 3.5.
    EXPECT_EQ(chart.CursorReadOut(), "X = 3.5  Y = 42");
    chart.SetXAxisDateTimeEnabled(true);
    chart.SetXAxisDateTimeFormatString("hh:nn");
    // Date-time X values count days, so 3.5 is half a day past midnight and shows as 12:00.
    EXPECT_EQ(chart.CursorReadOut(), "X = 12:00  Y = 42");
    chart.SetXAxisDateTimeFormatString("Jhh:nn");
    // The J in the format puts the whole days, here 3, in front of the time, giving 312:00.
    EXPECT_EQ(chart.CursorReadOut(), "X = 312:00  Y = 42");
    EXPECT_EQ(chart.XAxisLabelText(3.5), "3 12:00"); // the axes put a blank after the days
}

// ---- pixels

class StripChartPixels : public testing::Test
{
protected:
    // The X axis runs 0 .. 10, with one red channel.
    void SetUp() override
    {
        Still(chart);
        chart.SetXAxisMinMax(0, 10);
        chart.AddChannel("a", kRed, iclsSolid, 1);
    }
    QImage Paint()
    {
        // Snapshot paints the whole chart, and the layout it used is copied right after.
        QImage image = chart.Snapshot();
        L = chart.GetLayout();
        return image;
    }
    TiStripChart chart;
    TiStripChartLayout L;
};

TEST_F(StripChartPixels, GridLineSitsOnItsTick)
{
    const QImage image = Paint();
    // P is pixels per unit of time, so the grid line for time 3 lies on column PlotLeft +
    // round(3P). It is checked at mid-height, and on the tick below the plot.
    const double P = (L.PlotRight - L.PlotLeft) / 10.0;
    const int x = L.PlotLeft + static_cast<int>(std::nearbyint(3 * P));
    EXPECT_EQ(At(image, x, (L.PlotTop + L.PlotBottom) / 2), Rgb(chart.GetAxisGridColor()));
    // XAxisMargin + 1 rows under the plot reaches the major tick below that grid line.
    EXPECT_EQ(At(image, x, L.PlotBottom + chart.GetXAxisMargin() + 1), Rgb(chart.GetXAxisTickMajorColor()));
}

TEST_F(StripChartPixels, ChannelStrokesReachTheLastColumn)
{
    // 51 samples, each of value 50, at steps of 0.1999 reach time 9.995.
    for (int i = 0; i <= 50; ++i)
        Add(chart, i * 0.1999, {50});
    Add(chart, 10, {60}); // the newest sample shares the last column with 9.995
    const QImage image = Paint();
    EXPECT_EQ(At(image, chart.GetXPixels(5.5), chart.GetYPixels(50)), Rgb(kRed));
    // The stroke from 50 up to 60 on the last column passes 55 at PlotRight.
    EXPECT_EQ(At(image, L.PlotRight, chart.GetYPixels(55)), Rgb(kRed));
}

TEST_F(StripChartPixels, BackgroundPictureAroundThePlotSurvives)
{
    // A blue picture the size of the chart covers every pixel outside the plot.
    TBitmap picture(500, 250);
    picture.Canvas().Brush.Color = kBlue;
    picture.Canvas().FillRect(TRect{0, 0, 500, 250});
    chart.SetBackGroundPicture(picture);
    // Odd indexes are 150 and even ones -50, against the default Y axis 0 .. 100. Times 11 .. 20
    // lie past the X axis end of 10.
    for (int i = 0; i <= 20; ++i)
        Add(chart, i, {i % 2 ? 150.0 : -50.0}); // far above and below, and past the right edge
    const QImage image = Paint();
    // Four columns right of the plot and three rows under it the picture must still show, so no
    // line was drawn there.
    EXPECT_EQ(At(image, L.PlotRight + 4, (L.PlotTop + L.PlotBottom) / 2), Rgb(kBlue));
    EXPECT_EQ(At(image, (L.PlotLeft + L.PlotRight) / 2 + 1, L.PlotBottom + 3), Rgb(kBlue));
}

// The widget's background is not filled under the grid's own background; whatever lay under
// the chart must not show through anywhere, at any size, with any border or margins. So the
// chart's own picture, which is not cleared before the paint, is what the paint over any
// background gives.
TEST(StripChartBackground, NothingUnderTheChartShowsThrough)
{
    using Change = std::function<void(TiStripChart&)>;
    struct Case
    {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"as it comes", [](TiStripChart&) {}},
        {"raised border", [](TiStripChart& c) { c.SetBorderStyle(ibsRaised); }},
        {"lowered border", [](TiStripChart& c) { c.SetBorderStyle(ibsLowered); }},
        {"no margins, no legend, no axes",
         [](TiStripChart& c) {
             c.SetOuterMarginLeft(0);
             c.SetOuterMarginTop(0);
             c.SetOuterMarginRight(0);
             c.SetOuterMarginBottom(0);
             c.SetShowLegend(false);
             c.SetXAxisShow(false);
             c.SetYAxisShow(false);
             c.SetBorderStyle(ibsLowered);
         }},
        {"grid without a background", [](TiStripChart& c) { c.SetGridBackGroundColor(clNone); }},
        {"background picture",
         [](TiStripChart& c) {
             TBitmap picture(7, 5);
             picture.Canvas().Brush.Color = kBlue;
             picture.Canvas().FillRect(TRect{0, 0, 7, 5});
             c.SetBackGroundPicture(picture);
         }},
    };
    // Fills an image with the given colour, then paints the chart over it from its top-left
    // corner.
    auto paintOver = [](TiStripChart& c, Qt::GlobalColor under) {
        QImage image(c.width(), c.height(), QImage::Format_ARGB32_Premultiplied);
        image.fill(under);
        QPainter painter(&image);
        c.PaintTo(painter, 0, 0);
        painter.end();
        return image;
    };
    for (const Case& k : cases) {
        TiStripChart chart;
        Still(chart);
        chart.AddChannel("a", kRed, iclsSolid, 0);
        chart.SetXAxisMinMax(0, 10);
        for (int i = 0; i <= 10; ++i)
            Add(chart, i, {std::fmod(i * 37.0, 100.0)});
        k.change(chart);
        // Widths from 3 to 159 in steps of 3, with four heights, include sizes that leave no room
        // for a plot.
        for (int h : {3, 40, 90, 250})
            for (int w = 3; w <= 160; w += 3) {
                chart.SetBounds(0, 0, w, h);
                const QImage overMagenta = paintOver(chart, Qt::magenta);
                // Equal images over magenta and over green mean no pixel lets the colour beneath
                // through, and the snapshot must give that same image.
                EXPECT_EQ(overMagenta, paintOver(chart, Qt::green)) << k.name << " at " << w << " x " << h;
                EXPECT_EQ(chart.Snapshot(), overMagenta) << k.name << " at " << w << " x " << h;
            }
    }
}

TEST_F(StripChartPixels, LegendSampleFollowsTheLineStyle)
{
    chart.SetChannelLineStyle(0, iclsDashDot); // 0-5, 7-9
    const QImage image = Paint();
    // x0 lies two columns into the legend, and ym is the middle row of the first entry, whose row
    // starts 5 below LegendTop.
    const int x0 = L.LegendLeft + 2, ym = L.LegendTop + 5 + L.LegendLineHeight / 2;
    const QRgb back = Rgb(chart.GetBackGroundColor());
    // Five red pixels, two of background, two red and two of background make the dash-dot sample
    // line in the legend.
    const QRgb expected[] = {Rgb(kRed), Rgb(kRed), Rgb(kRed), Rgb(kRed), Rgb(kRed), back,
                             back,      Rgb(kRed), Rgb(kRed), back,      back};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(At(image, x0 + i, ym), expected[i]) << "offset " << i;
}

// The axis limits, and the size of the samples, which alternate between +value and -value.
struct OddAxes
{
    double xMin, xMax, yMin, yMax, value;
};

class StripChartOddAxes : public testing::TestWithParam<OddAxes>
{
};

TEST_P(StripChartOddAxes, PaintEnds)
{
    const OddAxes& c = GetParam();
    TiStripChart chart;
    Still(chart);
    chart.AddChannel("a", kRed, iclsSolid, 1);
    // Control limits and a vertical line add drawing paths that must also cope with the odd axes.
    chart.SetChannelControlLimits(0, true, 50, iclsDash, true, 10, iclsSolid);
    chart.AddVerticalLine(5, kBlue, 1, iclsSolid);
    for (int i = 0; i <= 20; ++i)
        Add(chart, i, {i % 2 ? c.value : -c.value});
    chart.SetXAxisMinMax(c.xMin, c.xMax);
    chart.SetYAxisMinMax(c.yMin, c.yMax);
    // Cursor mode adds the cursor's own drawing to the paint.
    chart.SetToolBarMode(iscmCursor);
    // The paint must return at all; the size check only follows from that.
    const QImage image = chart.Snapshot();
    EXPECT_EQ(image.size(), chart.size());
    // However far the axes reach, the line is made of the samples' strokes and joins, cut to
    // the plot with its one-pixel border: a bounded count of segments, each inside it.
    const TiStripChartLayout& L = chart.GetLayout();
    Recorder r;
    chart.DrawConnectPoints(r);
    // At most two segments per sample, a stroke and a join, for the 21 samples.
    EXPECT_LE(r.lines.size(), 2u * 21u);
    for (const auto& [x1, y1, x2, y2] : r.lines)
        for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            EXPECT_TRUE(x >= L.PlotLeft - 1 && x <= L.PlotRight + 1) << x;
            EXPECT_TRUE(y >= L.PlotTop - 1 && y <= L.PlotBottom + 1) << y;
        }
}

// The cases are an empty X span, an empty Y span, both axes reversed, samples of 1e300, spans of
// 1e-9 and 1e-300, and an X span whose width, 2e308, exceeds the largest double.
INSTANTIATE_TEST_SUITE_P(Cases, StripChartOddAxes,
                         testing::Values(OddAxes{5, 5, 0, 100, 50}, OddAxes{0, 10, 50, 50, 50},
                                         OddAxes{10, 0, 100, 0, 50}, OddAxes{0, 10, 0, 100, 1e300},
                                         OddAxes{0, 1e-9, 0, 1e-300, 1e300},
                                         OddAxes{-1e308, 1e308, 0, 100, 5}));

TEST(StripChartPixelsNarrow, PlotNarrowerThanAPixelStillPaintsTheRest)
{
    TiStripChart chart;
    // At 60 pixels wide the plot gets no width, as the check on PlotWidth requires.
    chart.SetBounds(0, 0, 60, 250);
    // The samples go to the one channel a new chart has.
    for (int i = 0; i < 5; ++i)
        Add(chart, i, {static_cast<double>(i)});
    const QImage image = chart.Snapshot();
    EXPECT_LE(chart.GetLayout().PlotWidth, 0);
    EXPECT_EQ(image.size(), QSize(60, 250));
    // No column to draw on: no line at all.
    Recorder r;
    chart.DrawConnectPoints(r);
    EXPECT_TRUE(r.lines.empty());
}

// Pixels that follow from the drawing rules alone: a column's samples make one stroke from its
// greatest to its least value, a join runs from a column's last value to the next column's
// first, a line leaves out its end pixel, a one-pixel line takes the nearer column at every
// step (halves to the far one), and a column of nulls breaks the line on both sides.
TEST(StripChartPixelsByRule, StrokesJoinsAndGapsFollowTheDrawingRules)
{
    TiStripChart chart;
    chart.SetBounds(0, 0, 400, 250);
    Still(chart);
    chart.SetDiscontinuousDataEnabled(true);
    chart.SetShowGrid(false);
    // Width 0 gives the one-pixel line that the drawing rules above describe.
    chart.AddChannel("a", kRed, iclsSolid, 0);
    chart.SetYAxisMinMax(0, 100);
    OnePixelPerUnit(chart);
    const double gap = std::nan("");
    Add(chart, 0, {20}); // column 0: a stroke from 80 down to 20, last value 50
    Add(chart, 0.2, {80});
    Add(chart, 0.4, {50});
    Add(chart, 1, {50});  // column 1: joined flat from column 0
    Add(chart, 2, {gap}); // column 2: nothing at all
    Add(chart, 3, {10});  // column 3: no join back over the gap
    Add(chart, 4, {10});  // column 4: joined flat from column 3
    Add(chart, 5, {90});  // column 5: a steep join from column 4
    const QImage image = chart.Snapshot();
    const TiStripChartLayout& L = chart.GetLayout();
    auto x = [&](int t) { return L.PlotLeft + t; };
    auto y = [&](double v) { return chart.GetYPixels(v); };
    auto red = [&](int px, int py) { return At(image, px, py) == Rgb(kRed); };
    // Larger values must sit higher, or the column and step checks below would read the wrong
    // rows.
    ASSERT_LT(y(80), y(50));
    ASSERT_LT(y(50), y(20));

    for (int py = L.PlotTop; py <= L.PlotBottom; ++py) {
        // Column 0 is red from y(80) down to one row above y(20): the stroke's end pixel is left
        // out.
        EXPECT_EQ(red(x(0), py), py >= y(80) && py < y(20)) << "column 0 at " << py;
        EXPECT_FALSE(red(x(2), py)) << "the gap column at " << py;
    }
    EXPECT_FALSE(red(x(1), y(50))) << "the flat join's end pixel";
    EXPECT_FALSE(red(x(1), y(50) - 1));
    EXPECT_FALSE(red(x(1), y(50) + 1));
    EXPECT_TRUE(red(x(3), y(10))) << "the join after the gap starts on column 3";

    // The steep join from (x4, y10) up to (x5, y90): step i is at row y10 - i and column
    // x4 + round(i / n), n steps in all, the end pixel left out.
    const int n = y(10) - y(90);
    ASSERT_GT(n, 4);
    for (int i = 0; i < n; ++i) {
        // (2i + n) / (2n) is i / n rounded with halves going up. With n = 8, steps 0 to 3 stay on
        // x4 and steps 4 to 7 move to x5.
        const int column = x(4) + (2 * i + n) / (2 * n);
        EXPECT_TRUE(red(column, y(10) - i)) << "step " << i;
        // The other column on the same row must stay clear, so each step is one pixel wide.
        EXPECT_FALSE(red(column == x(4) ? x(5) : x(4), y(10) - i)) << "other column at step " << i;
    }
    EXPECT_FALSE(red(x(5), y(90))) << "the steep join's end pixel";
    EXPECT_FALSE(red(x(5), y(10))) << "the flat join's end pixel lies under the steep join's start only";
}

// ---- mouse and keys

class StripChartInput : public testing::Test
{
protected:
    void SetUp() override
    {
        Still(chart);
        chart.SetXAxisMinMax(0, 10);
        chart.AddChannel("a", kRed, iclsSolid, 1);
        chart.AddChannel("b", kBlue, iclsSolid, 1);
        // Over the 21 samples at times 0 .. 20, channel a cycles 0, 10, 20, 30, 40 and channel b
        // stays at 20.
        for (int i = 0; i <= 20; ++i)
            Add(chart, i, {10.0 * (i % 5), 20});
        chart.Snapshot(); // lays the chart out as the screen would
        L = chart.GetLayout();
        QFocusEvent focus(QEvent::FocusIn); // arrows reach a focused chart only
        QApplication::sendEvent(&chart, &focus);
    }
    // Sends a mouse event of the given type at the given point through the shared mouse helper.
    void Mouse(QEvent::Type type, int x, int y) { ::Mouse(chart, type, QPoint(x, y)); }
    // Press, one move and release, so each drag goes in a single step from start to end.
    void Drag(int x0, int y0, int x1, int y1)
    {
        Mouse(QEvent::MouseButtonPress, x0, y0);
        Mouse(QEvent::MouseMove, x1, y1);
        Mouse(QEvent::MouseButtonRelease, x1, y1);
    }
    void Key(int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&chart, &event);
    }
    int MidY() const { return (L.PlotTop + L.PlotBottom) / 2; }

    TiStripChart chart;
    TiStripChartLayout L;
};

TEST_F(StripChartInput, EachToolBarButtonSelectsItsMode)
{
    // Modes 0 .. 4 are on the first tool bar row, just above ToolBarRowSplit, and modes 5 .. 8 on
    // the second. Pressing each button's middle selects its mode.
    for (int mode = 8; mode >= 0; --mode) {
        const int y = mode <= 4 ? L.ToolBarRowSplit - 1 : L.ToolBarRowSplit + 2;
        Mouse(QEvent::MouseButtonPress, (L.ButtonLeft[mode] + L.ButtonRight[mode]) / 2, y);
        // The release lands away from the tool bar.
        Mouse(QEvent::MouseButtonRelease, 0, 0);
        EXPECT_EQ(chart.GetToolBarMode(), mode);
    }
    // Left of the first button, no button is hit.
    EXPECT_EQ(chart.GetToolBarButtonIndex(L.ButtonLeft[0] - 1, 12), -1);
    EXPECT_EQ(chart.GetToolBarButtonIndex(L.ButtonLeft[1] + 1, L.ToolBarRowSplit), 1); // the split is row 1
}

TEST_F(StripChartInput, ScrollDragMovesTheDataWithTheMouse)
{
    chart.SetToolBarMode(iscmScrollX);
    // For example, with w = 360 the drag goes from column 180 to column 90. That moves the axis by
    // 10 × 90 / 360 = 2.5, so X min becomes 2.5.
    const int w = L.PlotRight - L.PlotLeft;
    Drag(L.PlotLeft + w / 2, MidY(), L.PlotLeft + w / 4, MidY());
    EXPECT_NEAR(chart.GetXAxisMin(), 10.0 * (w / 2 - w / 4) / w, 1e-9);
    // The release ended the drag.
    EXPECT_FALSE(chart.GetMouseDragging());
}

TEST_F(StripChartInput, ZoomDragPastThePlotLeavesTheAxesOrdered)
{
    chart.SetToolBarMode(iscmZoomXY);
    const int w = L.PlotRight - L.PlotLeft, h = L.PlotBottom - L.PlotTop;
    // Drags from the plot's bottom-left corner to 5 pixels past its top-right corner.
    Drag(L.PlotLeft + 1, L.PlotBottom - 1, L.PlotLeft + 1 + w + 5, L.PlotBottom - 1 - h - 5);
    EXPECT_LT(chart.GetXAxisMin(), chart.GetXAxisMax());
    EXPECT_LT(chart.GetYAxisMin(), chart.GetYAxisMax());
    // The box's right end lay past the plot, yet X max is still 10.
    EXPECT_EQ(chart.GetXAxisMax(), 10);
}

TEST_F(StripChartInput, ZoomBoxZoomsOnlyDownAndRight)
{
    chart.SetToolBarMode(iscmZoomBox);
    const int w = L.PlotRight - L.PlotLeft, h = L.PlotBottom - L.PlotTop;
    // A box drawn up and to the left leaves the X axis at 0 .. 10.
    Drag(L.PlotRight - 1, L.PlotBottom - 1, L.PlotLeft + 1, L.PlotTop + 1);
    EXPECT_EQ(chart.GetXAxisMin(), 0);
    EXPECT_EQ(chart.GetXAxisMax(), 10);
    Drag(L.PlotLeft + w / 4, L.PlotTop + h / 4, L.PlotLeft + w / 2, L.PlotTop + h / 2);
    EXPECT_NEAR(chart.GetXAxisMin(), 10.0 * (w / 4) / w, 1e-9);
    EXPECT_NEAR(chart.GetXAxisMax(), 10.0 * (w / 2) / w, 1e-9);
    // Rows count down from 100 at the top. With h = 200, the box from row 50 to row 100 gives a Y
    // axis of 50 .. 75.
    EXPECT_NEAR(chart.GetYAxisMax(), 100.0 * (h - h / 4) / h, 1e-9);
    EXPECT_NEAR(chart.GetYAxisMin(), 100.0 * (h - h / 2) / h, 1e-9);
}

// An axis from one end of the storable doubles to the other has a span past the largest
// double: a box on it cannot zoom that axis, but the other axis zooms and the drag ends, so
// that moving the mouse afterwards, unpressed, drags nothing.
TEST_F(StripChartInput, ZoomBoxOnAnAxisWiderThanADoubleEndsTheDrag)
{
    struct Case
    {
        const char* name;
        bool wideX;
    };
    // kEdge is the largest value the chart stores.
    constexpr double kEdge = kLargestStorableFloat;
    chart.SetYAxisLabelWidthFixed(true); // labels of the widest values leave the plot its width
    for (const Case c : {Case{"X from end to end", true}, Case{"Y from end to end", false}}) {
        chart.SetXAxisMinMax(c.wideX ? -kEdge : 0, c.wideX ? kEdge : 10);
        chart.SetYAxisMinMax(c.wideX ? 0 : -kEdge, c.wideX ? 100 : kEdge);
        // Snapshot lays the chart out again for these axes, and L is refreshed from it.
        chart.Snapshot();
        L = chart.GetLayout();
        chart.SetToolBarMode(iscmZoomBox);
        const int w = L.PlotRight - L.PlotLeft, h = L.PlotBottom - L.PlotTop;
        Drag(L.PlotLeft + w / 4, L.PlotTop + h / 4, L.PlotLeft + w / 2, L.PlotTop + h / 2);
        const double xMin = chart.GetXAxisMin(), xMax = chart.GetXAxisMax();
        const double yMin = chart.GetYAxisMin(), yMax = chart.GetYAxisMax();
        EXPECT_EQ(c.wideX ? xMin : yMin, -kEdge) << c.name;
        EXPECT_EQ(c.wideX ? xMax : yMax, kEdge) << c.name;
        // The other axis did zoom, so its span is now under the 100 or 10 it had before.
        EXPECT_LT(c.wideX ? yMax - yMin : xMax - xMin, c.wideX ? 100 : 10) << c.name;

        // In scroll mode, a move with no button pressed must leave all four limits alone. That
        // holds only if the box's release ended the drag.
        chart.SetToolBarMode(iscmScrollXY);
        Mouse(QEvent::MouseMove, L.PlotLeft + w / 8, L.PlotTop + h / 8);
        EXPECT_EQ(chart.GetXAxisMin(), xMin) << c.name;
        EXPECT_EQ(chart.GetXAxisMax(), xMax) << c.name;
        EXPECT_EQ(chart.GetYAxisMin(), yMin) << c.name;
        EXPECT_EQ(chart.GetYAxisMax(), yMax) << c.name;
    }
}

TEST_F(StripChartInput, LowerHalfOfALegendEntrySelectsThatEntry)
{
    // Rows start 5 below LegendTop. A press one row above the second row's top still selects
    // channel 0, and one row above the third's selects channel 1.
    const int second = L.LegendTop + 5 + L.LegendLineHeight; // top of the second drawn row
    Mouse(QEvent::MouseButtonPress, L.LegendLeft + 30, second - 1);
    EXPECT_EQ(chart.GetCursorChannel(), 0);
    Mouse(QEvent::MouseButtonPress, L.LegendLeft + 30, second + L.LegendLineHeight - 1);
    EXPECT_EQ(chart.GetCursorChannel(), 1);
}

// The tool bar mode, the key pressed once, and the X and Y minima expected after it, starting from
// the fixture's axes.
struct KeyCase
{
    TiStripChartMode mode;
    int key;
    double dx, dy;
};

class StripChartKeys : public StripChartInput, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(StripChartKeys, KeyMovesTheAxes)
{
    const KeyCase& c = GetParam();
    chart.SetToolBarMode(c.mode);
    Key(c.key);
    EXPECT_NEAR(chart.GetXAxisMin(), c.dx, 1e-9);
    EXPECT_NEAR(chart.GetYAxisMin(), c.dy, 1e-9);
}

// Arrows move an axis by a small part of its span and page keys by more. Keys for the other axis
// do nothing in a one-axis mode, and a zoom mode ignores arrows.
INSTANTIATE_TEST_SUITE_P(Cases, StripChartKeys,
                         testing::Values(KeyCase{iscmScrollX, Qt::Key_Left, -10.0 / 10 / 12, 0},
                                         KeyCase{iscmScrollX, Qt::Key_Right, 10.0 / 10 / 12, 0},
                                         KeyCase{iscmScrollX, Qt::Key_PageUp, 1, 0},
                                         KeyCase{iscmScrollX, Qt::Key_PageDown, -1, 0},
                                         KeyCase{iscmScrollX, Qt::Key_Up, 0, 0},
                                         KeyCase{iscmScrollY, Qt::Key_Up, 0, 100.0 / 5 / 7},
                                         KeyCase{iscmScrollY, Qt::Key_PageDown, 0, -20},
                                         KeyCase{iscmScrollXY, Qt::Key_Down, 0, -100.0 / 5 / 7},
                                         KeyCase{iscmZoomX, Qt::Key_Left, 0, 0}));

TEST_F(StripChartInput, CursorKeysStopAtTheLastIndex)
{
    chart.SetToolBarMode(iscmCursor);
    // End moves to the last of the 21 indexes.
    Key(Qt::Key_End);
    EXPECT_EQ(chart.GetCursorIndex(), 20);
    int changes = 0;
    chart.OnCursorChange = [&](QObject*) { ++changes; };
    // Right at the last index neither moves the cursor nor raises OnCursorChange.
    Key(Qt::Key_Right);
    EXPECT_EQ(chart.GetCursorIndex(), 20);
    EXPECT_EQ(changes, 0);
    Key(Qt::Key_Left);
    EXPECT_EQ(chart.GetCursorIndex(), 19);
}

// Axes on which a scroll step cannot move: each key must still return.
class StripChartKeyHangs : public StripChartInput,
                           public testing::WithParamInterface<std::pair<double, double>>
{
};

TEST_P(StripChartKeyHangs, KeysEnd)
{
    chart.SetToolBarMode(iscmCursor);
    // Each pair leaves a scroll step nothing to move. The cases are an empty span, a reversed one,
    // a span next to 1e18, where neighbouring doubles lie 128 apart so small steps round away, and
    // a span too wide for a double.
    chart.SetXAxisMinMax(GetParam().first, GetParam().second);
    // A loop that cannot end never returns from a key; the test's time-out reports it.
    for (int key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Left})
        Key(key);
    // Any index from -1 up is accepted; what matters is that every key returned.
    EXPECT_GE(chart.GetCursorIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StripChartKeyHangs,
                         testing::Values(std::pair{5.0, 5.0}, std::pair{10.0, 0.0},
                                         std::pair{1e18, 1e18 + 1000},
                                         // The widest limits a chart takes: their span is infinite.
                                         std::pair{-1.79769313486231e308, 1.79769313486231e308}));

// ---- pictures and printing

TEST(StripChartOutput, BitmapIsTheScreenPicture)
{
    QTemporaryDir dir;
    TiStripChart chart;
    const QString file = dir.filePath("chart.bmp");
    chart.SaveToBitmap(file);
    const QImage saved(file);
    // The saved bitmap carries no alpha, so both sides are compared as RGB32.
    const QImage direct = chart.Snapshot().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(saved.size(), direct.size());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), direct);
}

// What the widget paints on screen is its picture, whether it paints every pixel itself or lets
// what lies below show through.
TEST(StripChartOutput, ScreenPictureIsTheSnapshot)
{
    // With clBtnFace the chart paints every pixel; with clNone the parent's magenta may show.
    // Either way the screen must equal the snapshot drawn over magenta at the chart's position.
    for (const TColor background : {clBtnFace, clNone}) {
        QWidget parent;
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, Qt::magenta);
        parent.setPalette(palette);
        parent.resize(340, 230);
        auto* chart = new TiStripChart();
        chart->setParent(&parent);
        // Places the chart at 13, 7 inside the parent, where the expected image draws the
        // snapshot.
        chart->SetBounds(13, 7, 301, 203);
        chart->SetBackGroundColor(background);
        // grab renders the parent together with its child chart.
        const QImage screen = parent.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage expected(parent.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::magenta);
        QPainter painter(&expected);
        painter.drawImage(13, 7, chart->Snapshot());
        painter.end();
        EXPECT_EQ(screen, expected) << (background == clNone ? "no background" : "background");
    }
}

TEST(StripChartOutput, MetaFileAndSnapshot)
{
    QTemporaryDir dir;
    TiStripChart chart;
    const QString file = dir.filePath("chart.svg");
    chart.SaveToMetaFile(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray svg = f.readAll();
    // The SVG carries a title and a description.
    EXPECT_TRUE(svg.contains("<title>Solvar</title>"));
    EXPECT_TRUE(svg.contains("<desc>Strip Chart</desc>"));
    QPicture* first = chart.GetSnapShotPicture();
    // A second call returns the same picture object.
    EXPECT_EQ(chart.GetSnapShotPicture(), first);
    EXPECT_GT(first->size(), 0u);
}

TEST(StripChartOutput, ClipboardHoldsPngAndSvg)
{
    TiStripChart chart;
    chart.CopyToClipBoard();
    // mimeData is checked for null before it is read.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());
    // Besides a bitmap, the clipboard holds SVG text under image/svg+xml.
    EXPECT_TRUE(data->data("image/svg+xml").contains("<svg"));
}

TEST(StripChartOutput, PrintsOnePdfPage)
{
    QTemporaryDir dir;
    TiStripChart chart;
    // The two comment lines must still fit on the single page.
    chart.PrinterAddCommentLine("first comment");
    chart.PrinterAddCommentLine("second comment");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("chart.pdf"));
    chart.PrintChart(printer);
    QFile f(dir.filePath("chart.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString pdf = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Matching "/Type /Page" not followed by s skips the "/Type /Pages" node, so the count is the
    // number of pages.
    EXPECT_EQ(pdf.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
}

TEST(StripChartOutput, PrintsInTheChartsOrientation)
{
    QTemporaryDir dir;
    TiStripChart chart;
    chart.SetPrinterOrientation(poLandscape);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("chart.pdf"));
    chart.PrintChart(printer);
    QFile f(dir.filePath("chart.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Captures the page's width and height from MediaBox; landscape means the width is the
    // greater.
    const QRegularExpressionMatch box =
        QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)")
            .match(QString::fromLatin1(f.readAll()));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
}

TEST(StripChartOutput, NoPrinterIsReportedBeforeAnyDocument)
{
    // The error can only be reached on a machine without printers.
    if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this machine has a printer";
    TiStripChart chart;
    // No output file is set, so PrintChart needs a real printer and is expected to throw this
    // message.
    QPrinter printer(QPrinter::HighResolution);
    try {
        chart.PrintChart(printer);
        ADD_FAILURE() << "printed without a printer";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Could not initialize printer DeviceMode Structure");
    }
}

} // namespace
