// Shapes and origins at the ends of int: what an int can address is drawn, nothing else, and
// no coordinate wraps round onto the picture (the sanitizer build watches the arithmetic).
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_color.h"

#include <gtest/gtest.h>

#include <QImage>

#include <climits>

namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

QImage White()
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

int CountOf(const QImage& image, TColor color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == ToQColor(color).rgba() ? 1 : 0;
    return n;
}

TEST(CanvasIntLimits, ARectangleOverTheWholeIntRangeFillsThePicture)
{
    for (const bool outline : {true, false}) {
        QImage image = White();
        {
            TCanvas canvas(&image);
            canvas.Brush.Style = TBrushStyle::bsSolid;
            canvas.Brush.Color = kRed;
            canvas.Pen = TPen{kBlue, 1, outline ? TPenStyle::psSolid : TPenStyle::psClear, TPenMode::pmCopy};
            canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        }
        // The outline runs far outside; the inside covers every pixel.
        EXPECT_EQ(CountOf(image, kRed), 400) << outline;
    }
}

TEST(CanvasIntLimits, AnOriginBeyondWhatAnIntReachesDrawsNothing)
{
    // Canvas row y is picture row y + INT_MIN: picture row 0 would be canvas row 2^31.
    QImage image = White();
    {
        TCanvas canvas(&image);
        canvas.SetOrigin(INT_MAX, INT_MIN);
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = kRed;
        canvas.FillRect(TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
        canvas.Pen = TPen{kRed, 1, TPenStyle::psSolid, TPenMode::pmCopy};
        canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    }
    EXPECT_EQ(CountOf(image, kRed), 0);
}

TEST(CanvasIntLimits, AnOriginNearTheEndsStillReachesThePicture)
{
    // Canvas column x is picture column x + INT_MAX, canvas row y picture row y + INT_MIN + 10:
    // columns 0 .. 19 are canvas columns -INT_MAX .. 19 - INT_MAX, rows 0 .. 9 canvas rows
    // INT_MAX - 9 .. INT_MAX, rows 10 and on beyond int.
    QImage image = White();
    {
        TCanvas canvas(&image);
        canvas.SetOrigin(INT_MAX, INT_MIN + 10);
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = kRed;
        canvas.FillRect(TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    }
    // The last canvas row, INT_MAX, is outside a rectangle that ends there.
    EXPECT_EQ(CountOf(image, kRed), 20 * 9);
    EXPECT_EQ(image.pixel(0, 8), ToQColor(kRed).rgba());
    EXPECT_EQ(image.pixel(19, 9), QColor(Qt::white).rgba());
}

} // namespace
