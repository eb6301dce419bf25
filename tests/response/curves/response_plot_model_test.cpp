/*
 * Tests ResponsePlotModel through TestModel, whose text metrics are fixed at 6 pixels a character
 * and 13 high, and which counts its repaints and text measurements. Most tests start from
 * MainFormSettings, which sets the main form's control size and plot settings, so the pixel
 * numbers asserted here follow from that size and those metrics. The tests cover how FFTDraw
 * stores, replaces and orders series by index, and the rules that correct axis limits on linear
 * and log axes. They also cover the mapping between values and pixels, when a marker's point is
 * fixed, label and region layout, copying between models, and pan and zoom.
 */
#include "response/curves/response_plot_model.h"
#include "tests/response/curves/test_plot_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// In general format with precision 4, 0.00001234 still prints in fixed notation, while
// 0.000001234, 31415.9 and 3.14159e100 switch to exponent form with a four-digit exponent. With
// digits 0, 99999 rounds to "1E5".
TEST(FormatFloat, ClassLibraryFormats)
{
    struct Case
    {
        double value;
        TStringFloatFormat format;
        int precision, digits;
        const char* text;
    };
    const Case cases[] = {
        {18, TStringFloatFormat::sffGeneral, 4, 4, "18"},
        {-6, TStringFloatFormat::sffGeneral, 4, 4, "-6"},
        {0, TStringFloatFormat::sffGeneral, 4, 4, "0"},
        {1000, TStringFloatFormat::sffGeneral, 4, 4, "1000"},
        {3.14159, TStringFloatFormat::sffGeneral, 4, 4, "3.142"},
        {0.1, TStringFloatFormat::sffGeneral, 4, 4, "0.1"},
        {0.00001234, TStringFloatFormat::sffGeneral, 4, 4, "0.00001234"},
        {0.000001234, TStringFloatFormat::sffGeneral, 4, 4, "1.234E-0006"},
        {31415.9, TStringFloatFormat::sffGeneral, 4, 4, "3.142E0004"},
        {3.14159e100, TStringFloatFormat::sffGeneral, 4, 4, "3.142E0100"},
        {99999, TStringFloatFormat::sffGeneral, 4, 0, "1E5"},
        {1234.56, TStringFloatFormat::sffExponent, 4, 2, "1.235E+03"},
        {-0.5, TStringFloatFormat::sffExponent, 3, 1, "-5.00E-1"},
        {3.14159, TStringFloatFormat::sffFixed, 4, 2, "3.14"},
        {1234567.891, TStringFloatFormat::sffNumber, 15, 2, "1,234,567.89"},
        {std::numeric_limits<double>::quiet_NaN(), TStringFloatFormat::sffGeneral, 4, 4, "NAN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(c.value, c.format, c.precision, c.digits), c.text) << c.value;
}

// The first FFTDraw for an index returns false and a second one returns true. The second call
// replaces y, and x becomes 0 to count − 1, but the colour and style of the first call are kept.
TEST(ResponsePlotModel, DrawingAnIndexAgainReplacesItsDataAndKeepsColourAndStyle)
{
    TestModel m;
    const double a[] = {1, 2, 3};
    const double b[] = {4, 5};
    EXPECT_FALSE(m.FFTDraw(a, 3, 21, clRed, 0));
    EXPECT_TRUE(m.FFTDraw(b, 2, 21, clBlue, 3));
    ASSERT_EQ(m.Plots().size(), 1u);
    EXPECT_EQ(m.Plots()[0].y, (std::vector<double>{4, 5}));
    EXPECT_EQ(m.Plots()[0].x, (std::vector<double>{0, 1}));
    EXPECT_EQ(m.Plots()[0].color, static_cast<CurveColor>(clRed));
    EXPECT_EQ(m.Plots()[0].style, 0);
    // Newest first.
    m.FFTDraw(a, 3, 5, clLime, 0);
    // A plot drawn for a new index goes to the front of Plots().
    EXPECT_EQ(m.Plots()[0].index, 5);
}

// RemovePlot on an unknown index returns false and calls RepaintNeeded no more times. Once index 1
// is removed, GetPlotNumPoints fails for it.
TEST(ResponsePlotModel, RemovingAnIndexNeverDrawnRedrawsNothing)
{
    TestModel m;
    const double a[] = {1, 2};
    m.FFTDraw(a, 2, 1, clRed, 0);
    const int before = m.repaints;
    EXPECT_FALSE(m.RemovePlot(7));
    EXPECT_EQ(m.repaints, before);
    EXPECT_TRUE(m.RemovePlot(1));
    EXPECT_TRUE(m.Plots().empty());
    int count = 0;
    EXPECT_FALSE(m.GetPlotNumPoints(count, 1));
}

// With auto-redraw off, FFTDraw still stores the series but does not call RepaintNeeded.
TEST(ResponsePlotModel, WithoutAutoRedrawDataIsStoredWithoutARepaint)
{
    TestModel m;
    m.SetAutoRedraw(false);
    const int before = m.repaints;
    const double a[] = {1, 2};
    m.FFTDraw(a, 2, 1, clRed, 0);
    EXPECT_EQ(m.repaints, before);
    EXPECT_EQ(m.Plots().size(), 1u);
}

// Linear equal limits become min and min + 1, so 5 and 5 give a maximum of 6. Log equal limits
// become min and 10 × min, so 20 gives 200, and that decade then spans exactly the plot width.
TEST(ResponsePlotModel, EqualAndLogarithmicLimitRules)
{
    TestModel m;
    m.SetXAutoScale(false);
    m.SetYAutoScale(false);
    m.SetXYMinMax(5, 5, 2, 2); // linear: the maximum one above
    EXPECT_EQ(m.GetXMax(), 6);
    EXPECT_EQ(m.GetYMax(), 3);

    m.SetXAxisFormat(TMyAxisFormat::Log);
    m.SetXYMinMax(20, 20, 2, 3); // log: a decade above
    EXPECT_EQ(m.GetXMin(), 20);
    EXPECT_EQ(m.GetXMax(), 200);
    m.SetControlSize(300, 200);
    EXPECT_NEAR(m.ScreenX(200) - m.ScreenX(20), m.GetPlotWidth(), 1e-9);

    // Worked case: the maximum of 0 is not above 0, so it becomes 10 and the minimum becomes 1, a
    // tenth of it.
    m.SetXYMinMax(-1, 0, 2, 3); // log: maximum not above 0 -> 10, minimum -> 0.1 x maximum
    EXPECT_EQ(m.GetXMax(), 10);
    EXPECT_EQ(m.GetXMin(), 1);
    m.SetYAxisFormat(TMyAxisFormat::Log);
    // On a log Y axis a minimum of 0 becomes 0.01 × 50 = 0.5, a different ratio from the X axis's
    // tenth.
    m.SetXYMinMax(1, 10, 0, 50); // Y log: minimum -> 0.01 x maximum
    EXPECT_EQ(m.GetYMin(), 0.5);
    // A limit that is not a number is refused.
    m.SetYMax(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(m.GetYMax(), 50);
}

// Switching an axis to log corrects limits already set, by the same rules SetXYMinMax applies
// under log. A range already positive, such as 20 to 400, is left alone.
TEST(ResponsePlotModel, SwitchingAnAxisToLogMakesItsRangePositive)
{
    struct Case
    {
        const char* what;
        bool y;
        double min, max;       // linear limits before the switch
        double logMin, logMax; // after it
    };
    const Case cases[] = {
        {"X: minimum not above 0 -> a tenth of the maximum", false, -5, 100, 10, 100},
        {"X: maximum not above 0 -> 1 to 10", false, 5, -3, 1, 10},
        {"X: positive range kept", false, 20, 400, 20, 400},
        {"Y: minimum not above 0 -> a tenth of the maximum", true, -5, 100, 10, 100},
        {"Y: maximum not above 0 -> 1 to 10", true, 5, -3, 1, 10},
    };
    for (const Case& c : cases) {
        TestModel m;
        m.SetXAutoScale(false);
        m.SetYAutoScale(false);
        if (c.y) {
            m.SetXYMinMax(1, 2, c.min, c.max);
            m.SetYAxisFormat(TMyAxisFormat::Log);
            EXPECT_EQ(m.GetYMin(), c.logMin) << c.what;
            EXPECT_EQ(m.GetYMax(), c.logMax) << c.what;
        } else {
            m.SetXYMinMax(c.min, c.max, 1, 2);
            m.SetXAxisFormat(TMyAxisFormat::Log);
            EXPECT_EQ(m.GetXMin(), c.logMin) << c.what;
            EXPECT_EQ(m.GetXMax(), c.logMax) << c.what;
        }
    }
}

// Point size is kept within 1 to 10. Tick lengths are kept between 0 and the control's width (120)
// or height (80). Grid counts are not allowed below 0.
TEST(ResponsePlotModel, SettingsAreClamped)
{
    TestModel m;
    m.SetControlSize(120, 80);
    struct Case
    {
        // Pointers to member functions let one loop drive each setter and getter pair.
        void (ResponsePlotModel::*set)(int);
        int (ResponsePlotModel::*get)() const;
        int in, out;
    };
    const Case cases[] = {
        {&ResponsePlotModel::SetPointSize, &ResponsePlotModel::GetPointSize, 0, 1},
        {&ResponsePlotModel::SetPointSize, &ResponsePlotModel::GetPointSize, 11, 10},
        {&ResponsePlotModel::SetHorzTickLength, &ResponsePlotModel::GetHorzTickLength, -3, 0},
        {&ResponsePlotModel::SetHorzTickLength, &ResponsePlotModel::GetHorzTickLength, 500, 120},
        {&ResponsePlotModel::SetVertTickLength, &ResponsePlotModel::GetVertTickLength, 500, 80},
        {&ResponsePlotModel::SetNumHorzGrid, &ResponsePlotModel::GetNumHorzGrid, -1, 0},
        {&ResponsePlotModel::SetNumVertGrid, &ResponsePlotModel::GetNumVertGrid, -1, 0},
    };
    for (const Case& c : cases) {
        (m.*c.set)(c.in);
        EXPECT_EQ((m.*c.get)(), c.out) << c.in;
    }
}

// Before any data the Y maximum is the default 15. Auto-scale skips NaN and infinity, so the data
// 2, NaN, −3, ∞, 7 gives Y from −3 to 7 and X from 0 to 4, the point indexes. With the last plot
// removed, Y falls back to −1 to 1.
TEST(ResponsePlotModel, AutoScaleFollowsTheDataAndSkipsWhatIsNotANumber)
{
    TestModel m;
    EXPECT_EQ(m.GetYMax(), 15); // the defaults stand until there is data
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double y[] = {2, nan, -3, std::numeric_limits<double>::infinity(), 7};
    m.FFTDraw(y, 5, 1, clRed, 0);
    EXPECT_EQ(m.GetYMax(), 7);
    EXPECT_EQ(m.GetYMin(), -3);
    EXPECT_EQ(m.GetXMax(), 4);
    EXPECT_EQ(m.GetXMin(), 0);
    m.RemovePlot(1);
    EXPECT_EQ(m.GetYMax(), 1);
    EXPECT_EQ(m.GetYMin(), -1);
}

// The main form settings map X from 1100 to 4096 and Y from −18 to 18 dB. 2598 = (1100 + 4096) / 2
// is therefore the centre in X, and 0 dB the centre in Y. ScreenX and ScreenY give pixels within
// the plot area, with Y counted down from the top. PlotX and PlotY take pixels offset by
// GetPlotOrigin.
TEST(ResponsePlotModel, ValuesToPixelsAndBackOnTheMainFormSettings)
{
    TestModel m;
    MainFormSettings(m);
    const int w = m.GetPlotWidth();
    const int h = m.GetPlotHeight();
    ASSERT_GT(w, 500);
    ASSERT_GT(h, 100);
    EXPECT_DOUBLE_EQ(m.ScreenX(2598), w / 2.0);
    EXPECT_DOUBLE_EQ(m.ScreenY(0), h / 2.0);
    EXPECT_DOUBLE_EQ(m.ScreenY(18), 0.0);
    const TPoint origin = m.GetPlotOrigin();
    EXPECT_DOUBLE_EQ(m.PlotX(origin.X), 1100.0);
    EXPECT_DOUBLE_EQ(m.PlotX(origin.X + w), 4096.0);
    EXPECT_DOUBLE_EQ(m.PlotY(origin.Y), 18.0);
    EXPECT_DOUBLE_EQ(m.PlotY(origin.Y + h), -18.0);
}

// The editor picks markers by the point they were drawn at: a resize alone does not move it.
TEST(ResponsePlotModel, ABlockKeepsItsDrawnPointUntilDrawnAgainAfterAResize)
{
    TestModel m;
    MainFormSettings(m);
    EXPECT_FALSE(m.GetBlockPos(3).has_value());
    m.DrawBlock(0.0, 2598.0, clRed, 3, false, 0);
    ASSERT_TRUE(m.IsBlockPlaced(3));
    // The expected point is the plot centre, which 2598 and 0 dB map to, truncated to whole
    // pixels.
    const TPoint drawn{m.GetPlotWidth() / 2, m.GetPlotHeight() / 2};
    EXPECT_EQ(*m.GetBlockPos(3), drawn);
    m.SetControlSize(800, 300);
    ASSERT_NE(m.GetPlotWidth() / 2, drawn.X);
    // After the resize the stored point is unchanged, while GetBlockPaintPos applies the new
    // mapping. Only the next DrawBlock updates the stored point.
    EXPECT_EQ(*m.GetBlockPos(3), drawn);
    // It is painted where the new mapping puts it all the same.
    EXPECT_EQ(*m.GetBlockPaintPos(3), (TPoint{m.GetPlotWidth() / 2, m.GetPlotHeight() / 2}));
    m.DrawBlock(0.0, 2598.0, clRed, 3, false, 0);
    EXPECT_EQ(*m.GetBlockPos(3), (TPoint{m.GetPlotWidth() / 2, m.GetPlotHeight() / 2}));
}

// A marker's point is worked out when it is first read, not when the marker is drawn; whatever
// changes the mapping in between, the point is still the one the mapping of the DrawBlock gave.
TEST(ResponsePlotModel, ABlockDrawnBeforeItsFirstReadingKeepsTheMappingItWasDrawnWith)
{
    // other's limits differ from the main form's, so copying its properties moves the mapping.
    TestModel other;
    other.SetXYMinMax(0.0, 4096.0, -3.0, 3.0);
    const struct
    {
        const char* name;
        std::function<void(ResponsePlotModel&)> change;
    } cases[] = {
        {"resize", [](ResponsePlotModel& m) { m.SetControlSize(800, 300); }},
        {"limits", [](ResponsePlotModel& m) { m.SetXYMinMax(2000.0, 4096.0, -6.0, 12.0); }},
        {"log X axis", [](ResponsePlotModel& m) { m.SetXAxisFormat(TMyAxisFormat::Log); }},
        {"Y auto-scale",
         [](ResponsePlotModel& m) {
             const double y[3] = {-1.0, 0.0, 1.0};
             m.FFTDraw(y, 3, 0, clRed, psLine);
             m.SetYAutoScale(true);
         }},
        {"Y labels hidden", [](ResponsePlotModel& m) { m.SetShowYLabel(false); }},
        {"X labels hidden", [](ResponsePlotModel& m) { m.SetShowXLabel(false); }},
        {"Y label precision", [](ResponsePlotModel& m) { m.SetYLabelPrecision(6); }},
        {"plot title shown", [](ResponsePlotModel& m) { m.SetShowPlotTitle(true); }},
        {"X title",
         [](ResponsePlotModel& m) {
             m.SetShowXTitle(true);
             m.SetXTitle("Frequency in hertz");
         }},
        {"plot width", [](ResponsePlotModel& m) { m.SetPlotWidth(300); }},
        {"properties copied", [&other](ResponsePlotModel& m) { m.AssignPlotProperties(other); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestModel reference;
        MainFormSettings(reference);
        // A model given the same settings and no change gives the point the original mapping
        // assigns to 3000 and 6 dB.
        const TPoint drawn{TruncPixel(reference.ScreenX(3000.0)), TruncPixel(reference.ScreenY(6.0))};

        TestModel m;
        MainFormSettings(m);
        // measured counts text measurements. An unchanged count shows that DrawBlock triggered no
        // layout.
        const int measured = m.measured;
        m.DrawBlock(6.0, 3000.0, clRed, 3, false, 0);
        EXPECT_EQ(m.measured, measured); // drawing a marker lays nothing out
        c.change(m);
        EXPECT_EQ(*m.GetBlockPos(3), drawn);
        // This ensures each case really changes the mapping; otherwise the check above would prove
        // nothing.
        ASSERT_NE(*m.GetBlockPaintPos(3), drawn); // the change did move the mapping
        // The next DrawBlock takes the new mapping.
        m.DrawBlock(6.0, 3000.0, clRed, 3, false, 0);
        EXPECT_EQ(*m.GetBlockPos(3), *m.GetBlockPaintPos(3));
    }
}

// SetBlockPosition overrides the point a DrawBlock still owes.
TEST(ResponsePlotModel, ABlockPositionSetBeforeTheFirstReadingStands)
{
    TestModel m;
    MainFormSettings(m);
    m.DrawBlock(6.0, 3000.0, clRed, 3, false, 0);
    // The coordinates are truncated to 12 and 40, and the resize that follows does not replace
    // them with a point worked out from the DrawBlock.
    m.SetBlockPosition(12.7, 40.2, 3);
    m.SetControlSize(800, 300);
    EXPECT_EQ(*m.GetBlockPos(3), (TPoint{12, 40}));
}

TEST(ResponsePlotModel, BadBlocksAreRefused)
{
    TestModel m;
    MainFormSettings(m);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Block numbers 50 and −1 are refused and leave nothing placed.
    m.DrawBlock(0.0, 2000.0, clRed, 50, false, 0);
    m.DrawBlock(0.0, 2000.0, clRed, -1, false, 0);
    EXPECT_FALSE(m.IsBlockPlaced(50));
    EXPECT_FALSE(m.GetBlockPos(-1).has_value());
    // A value or position that is not finite also leaves the block unplaced.
    m.DrawBlock(nan, 2000.0, clRed, 4, false, 0);
    m.DrawBlock(0.0, std::numeric_limits<double>::infinity(), clRed, 5, false, 0);
    EXPECT_FALSE(m.IsBlockPlaced(4));
    EXPECT_FALSE(m.IsBlockPlaced(5));
    // A shape other than 0 is the circle.
    m.DrawBlock(1.0, 2000.0, clRed, 6, true, 7);
    EXPECT_EQ(m.Block(6).shape, 1);
    EXPECT_TRUE(m.Block(6).hidden);
}

TEST(ResponsePlotModel, YLabelsAndGridRowsOnTheMainFormSettings)
{
    // Under the main form settings there are five grid rows, at −12 to 12 dB in 6 dB steps. Row y
    // is h − h(db + 18)/36, truncated, so 0 dB sits at h/2.
    TestModel m;
    MainFormSettings(m);
    const int h = m.GetPlotHeight();
    const std::vector<int> rows = m.HorizontalGridRows();
    ASSERT_EQ(rows.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const double db = -12.0 + 6.0 * i;
        EXPECT_EQ(rows[static_cast<std::size_t>(i)], static_cast<int>(h - h * (db + 18.0) / 36.0)) << db;
    }
    std::vector<std::string> texts;
    for (const PlotLabel& l : m.YAxisLabels())
        texts.push_back(l.text);
    // The two limits, 18 and −18 dB, come first, followed by the grid values in ascending order.
    EXPECT_EQ(texts, (std::vector<std::string>{"18dB", "-18dB", "-12dB", "-6dB", "0dB", "6dB", "12dB"}));
    const std::vector<PlotLabel> labels = m.YAxisLabels();
    EXPECT_EQ(labels[0].y, 0);
    // Worked numbers: 18 dB has its top at 0, −18 dB has its top at h − 13, and 0 dB is centred at
    // h/2 − 6, half of the 13-pixel height truncated.
    EXPECT_EQ(labels[1].y, h - 13); // its bottom on the plot area's bottom
    EXPECT_EQ(labels[4].y, h / 2 - 6);
    // Right-aligned, two pixels from the region's right edge.
    EXPECT_EQ(labels[1].x + 6 * 5, m.Layout().yLabels.Width() - 2);
}

// Labels at 100 Hz, 1 kHz and 10 kHz fit within the plot width at y 1. "10Hz" ends left of 0 and
// "100KHz" starts beyond w, so labels outside the axis are still listed.
TEST(ResponsePlotModel, FrequencyLabelsInsideTheAxisAndTenHertzOutside)
{
    TestModel m;
    MainFormSettings(m);
    const int w = m.GetPlotWidth();
    const std::vector<PlotLabel> labels = m.XAxisLabels();
    auto find = [&](const std::string& text) {
        for (const PlotLabel& l : labels)
            if (l.text == text) return l;
        ADD_FAILURE() << text;
        return PlotLabel{};
    };
    for (const char* text : {"100Hz", "1KHz", "10KHz"}) {
        const PlotLabel l = find(text);
        EXPECT_GE(l.x, 0) << text;
        EXPECT_LE(l.x + 6 * static_cast<int>(l.text.size()), w) << text;
        EXPECT_EQ(l.y, 1);
    }
    EXPECT_LT(find("10Hz").x + 6 * 4, 0);
    EXPECT_GT(find("100KHz").x, w);
    // 1 kHz lies at grid point 4096 * 3 / log10(24000).
    EXPECT_EQ(find("1KHz").x, static_cast<int>(m.ScreenX(4096.0 * 3 / std::log10(24000.0)) - 12));
}

TEST(ResponsePlotModel, LayoutOfTheRegions)
{
    TestModel m;
    MainFormSettings(m);
    const PlotLayout& l = m.Layout();
    // The widest label number is "3.142E-0100": eleven characters.
    EXPECT_EQ(l.plot.Left, 66 - 26);
    EXPECT_EQ(l.plot.Top, 10);
    EXPECT_EQ(l.plot.Right, 649 - 10);
    EXPECT_EQ(l.plot.Bottom, static_cast<int>(193 - 1.2 * 13));
    EXPECT_EQ(l.xLabels, (TRect{40, l.plot.Bottom, 639, 193}));
    EXPECT_EQ(l.yLabels, (TRect{0, 10, 40, 193}));
    EXPECT_EQ(l.rightMargin, (TRect{639, 0, 649, 193}));

    m.SetShowXLabel(false);
    m.SetShowYLabel(false);
    m.SetShowCoordinates(false);
    // With labels and coordinates hidden, the plot's left edge is −30.
    EXPECT_EQ(m.Layout().plot, (TRect{-30, 10, 639, 193}));
}

// At heights 40, 9 and 0 the layout hides the plot title, the X labels and the X title, but the
// plot height never goes negative. The settings themselves stay on.
TEST(ResponsePlotModel, ATinyControlDropsItsLabelsForNowAndStillLaysOut)
{
    TestModel m;
    m.SetShowPlotTitle(true);
    m.SetShowXTitle(true);
    for (int height : {40, 9, 0}) {
        m.SetControlSize(300, height);
        const PlotLayout& l = m.Layout();
        EXPECT_FALSE(l.showPlotTitle) << height;
        EXPECT_FALSE(l.showXLabel) << height;
        EXPECT_FALSE(l.showXTitle) << height;
        EXPECT_GE(l.plot.Height(), 0) << height;
    }
    // The settings themselves stay on: a larger size shows the labels again.
    EXPECT_TRUE(m.GetShowPlotTitle());
    EXPECT_TRUE(m.GetShowXLabel());
    m.SetControlSize(300, 200);
    EXPECT_TRUE(m.Layout().showPlotTitle);
    EXPECT_TRUE(m.Layout().showXLabel);

    m.SetControlSize(20, 0); // narrower than the Y labels, no height at all
    EXPECT_FALSE(m.Layout().showYLabel);
    EXPECT_EQ(m.GetPlotHeight(), 0);
    // With no plot height, PlotY returns the Y minimum, and DrawBlock still stores a point.
    EXPECT_EQ(m.PlotY(5), m.GetYMin());
    m.DrawBlock(0.0, 0.0, clRed, 1, false, 0);
    EXPECT_TRUE(m.GetBlockPos(1).has_value());
}

TEST(ResponsePlotModel, CopiesReverseThePlotOrderAndAppendReplacesByIndex)
{
    TestModel a;
    TestModel b;
    const double y1[] = {1, 2};
    const double y2[] = {3, 4};
    a.FFTDraw(y1, 2, 1, clRed, 0);
    a.FFTDraw(y2, 2, 2, clBlue, 0); // a: 2, 1
    // a holds 2 then 1, newest first. AssignPlotData reverses that order, giving 1 then 2.
    b.AssignPlotData(a);
    ASSERT_EQ(b.Plots().size(), 2u);
    EXPECT_EQ(b.Plots()[0].index, 1);
    EXPECT_EQ(b.Plots()[1].index, 2);

    TestModel c;
    const double y3[] = {9};
    c.FFTDraw(y3, 1, 2, clLime, 1);
    // Index 2, already in c, takes a's y values but keeps c's lime colour, the same rule FFTDraw
    // uses when it replaces an index.
    c.AppendPlotData(a);
    ASSERT_EQ(c.Plots().size(), 2u);
    std::vector<double> y;
    ASSERT_TRUE(c.GetPlotY(y, 2));
    EXPECT_EQ(y, (std::vector<double>{3, 4}));
    CurveColor color = 0;
    ASSERT_TRUE(c.GetPlotColor(color, 2));
    EXPECT_EQ(color, static_cast<CurveColor>(clLime));

    a.SetYAutoScale(false);
    a.SetYMax(40);
    a.SetSampleRate(TSampleRate::n96000);
    a.SetMouseControl(false);
    TestModel d;
    // Limits and mouse control are copied, but the sample rate stays n48000 although a was set to
    // n96000.
    d.AssignPlotProperties(a);
    EXPECT_EQ(d.GetYMax(), 40);
    EXPECT_FALSE(d.GetMouseControl());
    EXPECT_EQ(d.GetSampleRate(), TSampleRate::n48000);
}

TEST(ResponsePlotModel, PanAndZoomMoveTheLimitsByThePixelsMoved)
{
    TestModel m;
    MainFormSettings(m);
    const double w = m.GetPlotWidth();
    const double h = m.GetPlotHeight();
    // Panning by the full plot width and height shifts X by its whole span of 2996 = 4096 − 1100
    // and Y by 36. X min becomes 1100 − 2996, and Y max becomes 18 + 36 = 54.
    m.PanBy(static_cast<int>(w), static_cast<int>(h));
    EXPECT_NEAR(m.GetXMin(), 1100 - 2996, 1e-9);
    EXPECT_NEAR(m.GetYMax(), 54, 1e-9);
    m.SetXYMinMax(1100, 4096, -18, 18);
    // Each X limit moves inward by ten pixels' worth of X, 10 × 2996 / w.
    m.ZoomBy(10, 0);
    EXPECT_NEAR(m.GetXMin(), 1100 + 10 * 2996 / w, 1e-9);
    EXPECT_NEAR(m.GetXMax(), 4096 - 10 * 2996 / w, 1e-9);
}

TEST(ResponsePlotModel, CursorLineNeedsAFinitePosition)
{
    TestModel m;
    m.DrawLine(100.0, clBlue, true);
    EXPECT_TRUE(m.CursorLine().shown);
    EXPECT_EQ(m.CursorLine().color, static_cast<CurveColor>(clBlue));
    // A NaN position leaves the cursor line not shown.
    m.DrawLine(std::numeric_limits<double>::quiet_NaN(), clBlue, false);
    EXPECT_FALSE(m.CursorLine().shown);
}

} // namespace
