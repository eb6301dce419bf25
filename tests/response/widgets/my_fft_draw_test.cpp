// The response plot painted off screen on the main form's settings. Pixels are checked where
// the mapping puts grid rows, labels, the curve and the markers; set DSP_PNG_DIR to keep the
// picture (response_display.png).
#include "instruments/canvas/canvas_color.h"
#include "response/curves/plot.h"
#include "response/widgets/my_fft_draw.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include "tests/support/keep_picture.h"

#include <cmath>
#include <functional>

namespace {

QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb();
}

QImage Render(LMyFFTDraw& d, const char* name = nullptr)
{
    QImage image = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (name != nullptr) {
        EXPECT_TRUE(KeepPicture(image, QLatin1String(name)));
    }
    return image;
}

bool HasColour(const QImage& image, const QRect& area, QRgb colour)
{
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
    return false;
}

QRect ToQRect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

class ResponseDisplayPicture : public ::testing::Test
{
protected:
    void SetUp() override { ApplyMainFormDisplaySettings(display); }
    LMyFFTDraw display;
};

TEST_F(ResponseDisplayPicture, GridRowsAndValueLabels)
{
    const QImage image = Render(display);
    ASSERT_EQ(image.size(), QSize(649, 193));
    const TPoint o = display.GetPlotOrigin();
    // A column between the 1 kHz and 2 kHz grid lines.
    const int x = o.X + static_cast<int>(display.ScreenX(4096.0 * std::log10(1400.0) / std::log10(24000.0)));
    // The 0 dB row carries the lime axis line of the centred box over the grid.
    const int zero = static_cast<int>(display.ScreenY(0.0));
    for (int row : display.HorizontalGridRows())
        EXPECT_EQ(image.pixel(x, o.Y + row) & 0xFFFFFF, Rgb(row == zero ? clLime : clGreen) & 0xFFFFFF)
            << row;
    EXPECT_EQ(image.pixel(x, o.Y + zero + 3) & 0xFFFFFF, 0u);
    // Each value label is lime text on black in its row of the label region.
    const QRect labels = ToQRect(display.Layout().yLabels);
    const std::vector<PlotLabel> texts = display.YAxisLabels();
    ASSERT_EQ(texts.size(), 7u);
    for (const PlotLabel& l : texts)
        EXPECT_TRUE(
            HasColour(image, QRect(labels.left(), labels.top() + l.y, labels.width(), 11), Rgb(clLime)))
            << l.text;
    // Nothing in the label region above the top label or between two rows of labels.
    EXPECT_FALSE(HasColour(image, QRect(labels.left(), 0, labels.width(), labels.top()), Rgb(clLime)));
}

TEST_F(ResponseDisplayPicture, FrequencyLabelsInsideTheAxisAndTenHertzClipped)
{
    const QImage image = Render(display, "response_display.png");
    const QRect region = ToQRect(display.Layout().xLabels);
    for (const PlotLabel& l : display.XAxisLabels()) {
        if (l.text != "100Hz" && l.text != "1KHz" && l.text != "10KHz") continue;
        EXPECT_TRUE(
            HasColour(image, QRect(region.left() + l.x, region.top(), 20, region.height()), Rgb(clLime)))
            << l.text;
    }
    // The 10 Hz label lies left of the axis: no text before the 100 Hz label.
    EXPECT_FALSE(HasColour(image, QRect(region.left(), region.top(), 100, region.height()), Rgb(clLime)));
    EXPECT_FALSE(HasColour(image, QRect(0, region.top(), region.left(), region.height()), Rgb(clLime)));
}

TEST_F(ResponseDisplayPicture, BlockPositionStandsUntilTheNextDrawBlockAfterAResize)
{
    display.DrawBlock(0.0, 2598.0, clRed, 2, false, 0);
    const TPoint drawn{display.GetPlotWidth() / 2, display.GetPlotHeight() / 2};
    display.resize(800, 300); // hidden: no resize event reaches the widget
    EXPECT_GT(display.GetPlotWidth(), 700);
    EXPECT_EQ(display.GetBlockPos(2), drawn);
    display.show();
    display.resize(400, 200);
    EXPECT_LT(display.GetPlotWidth(), 400);
    EXPECT_EQ(display.GetBlockPos(2), drawn);
    // Painted where the new size puts it, though.
    const TPoint o = display.GetPlotOrigin();
    const TPoint now{display.GetPlotWidth() / 2, display.GetPlotHeight() / 2};
    EXPECT_TRUE(HasColour(Render(display), QRect(o.X + now.X - 1, o.Y + now.Y - 1, 3, 3), Rgb(clRed)));
    display.DrawBlock(0.0, 2598.0, clRed, 2, false, 0);
    EXPECT_EQ(display.GetBlockPos(2), now);
}

// The point is owed until first read; a hidden resize, a font or a paint in between does not
// change which mapping it comes from.
TEST_F(ResponseDisplayPicture, ABlockDrawnBeforeTheFirstPaintKeepsThePointOfItsDrawBlock)
{
    LMyFFTDraw reference;
    ApplyMainFormDisplaySettings(reference);
    const TPoint drawn{static_cast<int>(reference.ScreenX(3000.0)), static_cast<int>(reference.ScreenY(6.0))};
    const struct
    {
        const char* name;
        std::function<void(LMyFFTDraw&)> change;
    } cases[] = {
        {"hidden resize", [](LMyFFTDraw& d) { d.resize(800, 300); }},
        {"label font",
         [](LMyFFTDraw& d) {
             TFont font = d.GetAxisLabelFont();
             font.SetHeight(-30);
             d.SetAxisLabelFont(font);
         }},
        {"shown resize",
         [](LMyFFTDraw& d) {
             d.show();
             d.resize(400, 200);
         }},
        {"hidden resize, then a paint",
         [](LMyFFTDraw& d) {
             d.resize(800, 300);
             Render(d);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LMyFFTDraw d;
        ApplyMainFormDisplaySettings(d);
        d.DrawBlock(6.0, 3000.0, clRed, 4, false, 0);
        c.change(d);
        EXPECT_EQ(d.GetBlockPos(4), drawn);
        ASSERT_NE(d.GetBlockPaintPos(4), drawn); // the change did move the mapping
    }
}

TEST_F(ResponseDisplayPicture, CurveInTheChannelColourWhereTheMathsPutsIt)
{
    Plot plot(&display);
    plot.Curve(0).SetFilter(6.0, 1000.0, 1.41, ftPeak);
    plot.DrawResponse(3); // light blue
    const QImage image = Render(display, "response_curve.png");
    const double total = plot.Curve(Plot::kTotalSlot).Values()[2805];
    EXPECT_NEAR(total, 6.0, 0.05);
    const TPoint o = display.GetPlotOrigin();
    const int x = o.X + static_cast<int>(display.ScreenX(2805));
    const int y = o.Y + static_cast<int>(display.ScreenY(total));
    EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, Rgb(clSkyBlue) & 0xFFFFFF);
    // Far from the peak the curve runs on the 0 dB line.
    const int x0 = o.X + static_cast<int>(display.ScreenX(4000));
    EXPECT_EQ(image.pixel(x0, o.Y + static_cast<int>(display.ScreenY(plot.Curve(21).Values()[4000]))) &
                  0xFFFFFF,
              Rgb(clSkyBlue) & 0xFFFFFF);
}

TEST_F(ResponseDisplayPicture, HiddenBlocksAreNotDrawn)
{
    display.DrawBlock(6.0, 2000.0, clFuchsia, 1, false, 0);
    display.DrawBlock(6.0, 3000.0, clYellow, 2, true, 0);
    display.DrawBlock(-6.0, 2500.0, clCream, 10, false, 1);
    const QImage image = Render(display, "response_blocks.png");
    const TPoint o = display.GetPlotOrigin();
    auto at = [&](int block) {
        const TPoint p = *display.GetBlockPos(block);
        return QRect(o.X + p.X - 1, o.Y + p.Y - 1, 3, 3);
    };
    EXPECT_TRUE(HasColour(image, at(1), Rgb(clFuchsia)));
    EXPECT_FALSE(HasColour(image, at(2).adjusted(-6, -6, 6, 6), Rgb(clYellow)));
    EXPECT_TRUE(HasColour(image, at(10), Rgb(clCream)));
}

TEST_F(ResponseDisplayPicture, CursorLineIsRedWhateverColourItIsGiven)
{
    display.DrawLine(3000.0, clAqua, false);
    EXPECT_EQ(display.CursorLine().color, static_cast<CurveColor>(clAqua)); // kept only
    const QImage image = Render(display);
    const TPoint o = display.GetPlotOrigin();
    const int x = o.X + static_cast<int>(display.ScreenX(3000.0));
    EXPECT_TRUE(HasColour(image, QRect(x, o.Y + 20, 1, 4), Rgb(clRed)));
    const QRect area(o.X, o.Y, display.GetPlotWidth(), display.GetPlotHeight());
    EXPECT_FALSE(HasColour(image, area, Rgb(clAqua)));
    EXPECT_FALSE(HasColour(image, QRect(o.X, o.Y, x - o.X, display.GetPlotHeight()), Rgb(clRed)));
}

// A column between the 1 kHz and 2 kHz grid lines and a row between the 0 dB line and the next
// grid row: nothing but the frame is drawn there.
struct QuietSpot
{
    int x, y;
};

QuietSpot Quiet(const LMyFFTDraw& d)
{
    const TPoint o = d.GetPlotOrigin();
    return {o.X + static_cast<int>(d.ScreenX(4096.0 * std::log10(1400.0) / std::log10(24000.0))),
            o.Y + static_cast<int>(d.ScreenY(0.0)) + 3};
}

// The middle one of the vertical grid columns that lie well inside the plot page.
int MiddleGridColumn(const LMyFFTDraw& d)
{
    std::vector<int> inside;
    for (int x : d.VerticalGridColumns())
        if (x > 10 && x < d.GetPlotWidth() - 10) inside.push_back(x);
    return inside.empty() ? -1 : inside[inside.size() / 2];
}

TEST_F(ResponseDisplayPicture, TheBoxRunsAlongTheEdgesOfThePlotArea)
{
    const QImage image = Render(display);
    const TPoint o = display.GetPlotOrigin();
    const int w = display.GetPlotWidth();
    const int h = display.GetPlotHeight();
    const QuietSpot q = Quiet(display);
    const QRgb lime = Rgb(clLime) & 0xFFFFFF;
    struct Case
    {
        int x, y;
        QRgb colour;
        const char* what;
    };
    const Case cases[] = {
        {o.X, q.y, lime, "left edge"},          {o.X + w - 1, q.y, lime, "right edge"},
        {q.x, o.Y, lime, "top edge"},           {q.x, o.Y + h - 1, lime, "bottom edge"},
        {o.X + 1, q.y, 0u, "inside the left"},  {o.X + w - 2, q.y, 0u, "inside the right"},
        {q.x, o.Y + 1, 0u, "inside the top"},   {q.x, o.Y + h - 2, 0u, "inside the bottom"},
        {o.X + w, q.y, 0u, "the right margin"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.pixel(c.x, c.y) & 0xFFFFFF, c.colour) << c.what;
}

TEST_F(ResponseDisplayPicture, FrequencyTicksAreTwoPixelsLongerOnTheLinearAxis)
{
    display.SetAxisStyle(TMyAxisStyle::None); // the bottom edge would hide the tick's foot
    const TPoint o = display.GetPlotOrigin();
    const int h = display.GetPlotHeight();
    // A tick of length L is drawn from the row under the page up to L rows above it, end
    // excluded: L - 1 pixels of the page, in the axis colour over the green grid line.
    auto tickRows = [&](const QImage& image, int column) {
        int rows = 0;
        while (rows < h &&
               (image.pixel(o.X + column, o.Y + h - 1 - rows) & 0xFFFFFF) == (Rgb(clLime) & 0xFFFFFF))
            ++rows;
        return rows;
    };
    const int linear = MiddleGridColumn(display);
    ASSERT_GT(linear, 0);
    const QImage image = Render(display);
    EXPECT_EQ(tickRows(image, linear), 6 + 2 - 1);
    EXPECT_EQ(image.pixel(o.X + linear, o.Y + h - 8) & 0xFFFFFF, Rgb(clGreen) & 0xFFFFFF);

    display.SetXAxisFormat(TMyAxisFormat::Log);
    const int log = MiddleGridColumn(display);
    ASSERT_GT(log, 0);
    EXPECT_EQ(tickRows(Render(display), log), 6 - 1);
}

TEST_F(ResponseDisplayPicture, ANarrowerPlotPageIsStretchedOverTheSamePlace)
{
    const TRect area = display.Layout().plot;
    const int w = display.GetPlotWidth();
    EXPECT_TRUE(display.SetPlotWidth(w / 2));
    EXPECT_EQ(display.GetPlotWidth(), w / 2);
    EXPECT_EQ(display.Layout().plot, area);
    EXPECT_DOUBLE_EQ(display.ScreenX(display.GetXMax()), w / 2);
    // A one-pixel grid line of the half-width page shows two pixels wide on the screen.
    const QImage image = Render(display);
    const int column = MiddleGridColumn(display);
    ASSERT_GT(column, 0);
    const int y = Quiet(display).y;
    EXPECT_EQ(image.pixel(area.Left + 2 * column, y) & 0xFFFFFF, Rgb(clGreen) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(area.Left + 2 * column + 1, y) & 0xFFFFFF, Rgb(clGreen) & 0xFFFFFF);
    // The box's right edge stays on the plot area's right edge.
    EXPECT_EQ(image.pixel(area.Right - 1, y) & 0xFFFFFF, Rgb(clLime) & 0xFFFFFF);
    // A new layout gives the page the area's width again.
    display.resize(700, 193);
    EXPECT_EQ(display.GetPlotWidth(), display.Layout().plot.Width());
}

TEST_F(ResponseDisplayPicture, ABlockPositionSetOnTheScreenStandsUntilTheBlockIsDrawnAgain)
{
    display.DrawBlock(0.0, 2598.0, clRed, 2, false, 0);
    const TPoint centre{display.GetPlotWidth() / 2, display.GetPlotHeight() / 2};
    ASSERT_EQ(display.GetBlockPos(2), centre);
    display.SetBlockPosition(10.7, 20.2, 2);
    EXPECT_EQ(display.GetBlockPos(2), (TPoint{10, 20}));
    // It is still painted from its value and position.
    const TPoint o = display.GetPlotOrigin();
    EXPECT_TRUE(HasColour(Render(display), QRect(o.X + centre.X - 1, o.Y + centre.Y - 1, 3, 3), Rgb(clRed)));
    display.DrawBlock(0.0, 2598.0, clRed, 2, false, 0);
    EXPECT_EQ(display.GetBlockPos(2), centre);
    // A block never drawn gets a place, and a number outside 0..49 nothing.
    EXPECT_FALSE(display.IsBlockPlaced(30));
    display.SetBlockPosition(40.0, 50.0, 30);
    EXPECT_EQ(display.GetBlockPos(30), (TPoint{40, 50}));
    display.SetBlockPosition(1.0, 1.0, 50);
    EXPECT_FALSE(display.GetBlockPos(50).has_value());
}

TEST_F(ResponseDisplayPicture, ClearedPagesShowOnlyWhenCopiedToTheScreen)
{
    const QuietSpot q = Quiet(display);
    const TPoint o = display.GetPlotOrigin();
    const int gridRow = o.Y + display.HorizontalGridRows().front();
    const QRect labels = ToQRect(display.Layout().yLabels);
    const QRgb green = Rgb(clGreen) & 0xFFFFFF;
    QImage image = Render(display);
    ASSERT_EQ(image.pixel(q.x, gridRow) & 0xFFFFFF, green);

    display.ClearPlot();
    image = Render(display);
    EXPECT_EQ(image.pixel(q.x, gridRow) & 0xFFFFFF, green) << "the screen keeps its picture";
    EXPECT_TRUE(HasColour(image, labels, Rgb(clLime)));

    display.RedrawScreen();
    image = Render(display);
    EXPECT_EQ(image.pixel(q.x, gridRow) & 0xFFFFFF, 0u);
    EXPECT_FALSE(HasColour(image, labels, Rgb(clLime)));
    EXPECT_FALSE(HasColour(image, image.rect(), Rgb(clLime)));

    // Any change that redraws composes every page again.
    display.SetGridColor(clBlue);
    image = Render(display);
    EXPECT_EQ(image.pixel(q.x, gridRow) & 0xFFFFFF, Rgb(clBlue) & 0xFFFFFF);
    EXPECT_TRUE(HasColour(image, labels, Rgb(clLime)));
}

// Painted inside a window at an offset, as on a page: the whole plot area shows, up to its
// right edge.
TEST(ResponseDisplayInAWindow, TheWholePlotShowsAtAnyOffset)
{
    QWidget page;
    page.resize(800, 260);
    auto* display = new LMyFFTDraw(&page);
    ApplyMainFormDisplaySettings(*display);
    display->move(104, 24);
    const QImage image = page.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const TRect plot = display->Layout().plot;
    const int row = 24 + plot.Top + display->HorizontalGridRows().front();
    for (int x : {104 + plot.Left + 10, 104 + plot.Right - 2}) // clear of the ticks
        EXPECT_EQ(image.pixel(x, row) & 0xFFFFFF, Rgb(clGreen) & 0xFFFFFF) << x;
}

} // namespace

namespace {

// Texts measured in one font are not taken for another: two displays side by side, one with
// labels twice as high, lay out in their own fonts; a font changed after a layout is laid out
// again in the new font.
TEST(ResponseDisplayLayout, EachFontMeasuresItsOwnTexts)
{
    LMyFFTDraw small;
    LMyFFTDraw large;
    ApplyMainFormDisplaySettings(small);
    ApplyMainFormDisplaySettings(large);
    const int smallLeft = small.Layout().plot.Left;
    const int smallBottom = small.Layout().plot.Bottom;
    TFont font = large.GetAxisLabelFont();
    font.SetHeight(-22);
    large.SetAxisLabelFont(font);
    EXPECT_GT(large.Layout().plot.Left, smallLeft);
    EXPECT_LT(large.Layout().plot.Bottom, smallBottom);

    large.SetAxisLabelFont(small.GetAxisLabelFont());
    EXPECT_EQ(large.Layout().plot.Left, smallLeft);
    EXPECT_EQ(large.Layout().plot.Bottom, smallBottom);
}

} // namespace
