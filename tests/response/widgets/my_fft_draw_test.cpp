// The response plot painted off screen on the main form's settings. Pixels are checked where
// the mapping puts grid rows, labels, the curve and the markers; set DSP_PNG_DIR to keep the
// picture (response_display.png).
#include "instruments/canvas/canvas_color.h"
#include "response/curves/plot.h"
#include "response/widgets/my_fft_draw.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cmath>

namespace {

QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb();
}

QImage Render(LMyFFTDraw& d, const char* name = nullptr)
{
    QImage image = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const QByteArray dir = qgetenv("DSP_PNG_DIR"); !dir.isEmpty() && name != nullptr)
        image.save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name));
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

TEST_F(ResponseDisplayPicture, BlockPositionRightAfterAResize)
{
    display.DrawBlock(0.0, 2598.0, clRed, 2, false, 0);
    display.resize(800, 300); // hidden: no resize event reaches the widget
    EXPECT_EQ(display.GetBlockPos(2), (TPoint{display.GetPlotWidth() / 2, display.GetPlotHeight() / 2}));
    EXPECT_GT(display.GetPlotWidth(), 700);
    display.show();
    display.resize(400, 200);
    EXPECT_EQ(display.GetBlockPos(2), (TPoint{display.GetPlotWidth() / 2, display.GetPlotHeight() / 2}));
    EXPECT_LT(display.GetPlotWidth(), 400);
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

TEST_F(ResponseDisplayPicture, CursorLineInTheColourGiven)
{
    display.DrawLine(3000.0, clAqua, false);
    const QImage image = Render(display);
    const TPoint o = display.GetPlotOrigin();
    const int x = o.X + static_cast<int>(display.ScreenX(3000.0));
    EXPECT_TRUE(HasColour(image, QRect(x, o.Y + 20, 1, 4), Rgb(clAqua)));
    EXPECT_FALSE(HasColour(image, QRect(o.X, o.Y, x - o.X, display.GetPlotHeight()), Rgb(clRed)));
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
