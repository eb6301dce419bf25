// Shapes and origins at the ends of int: what an int can address is drawn, nothing else, and
// no coordinate wraps round onto the picture (the sanitizer build watches the arithmetic).
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_color.h"

#include <gtest/gtest.h>

#include <QImage>

#include <climits>
#include <functional>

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

int NotWhite(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) != QColor(Qt::white).rgba() ? 1 : 0;
    return n;
}

// Each drawing call puts down a shape 10 pixels square at canvas point (x, y) in red.
struct DrawingCall
{
    const char* name;
    std::function<void(TCanvas&, int x, int y)> draw;
};

std::vector<DrawingCall> DrawingCalls()
{
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    TBitmap bitmap(10, 10);
    bitmap.Assign(red);
    auto ellipse = [](int width, TPenStyle style) {
        return [=](TCanvas& c, int x, int y) {
            c.Pen = TPen{kRed, width, style, TPenMode::pmCopy};
            c.Ellipse(x, y, x + 10, y + 10);
        };
    };
    return std::vector<DrawingCall>{
        {"Ellipse without a pen", ellipse(1, TPenStyle::psClear)},
        {"Ellipse with a thin pen", ellipse(1, TPenStyle::psSolid)},
        {"Ellipse with a wide pen", ellipse(3, TPenStyle::psSolid)},
        {"Polygon with a wide pen",
         [](TCanvas& c, int x, int y) {
             c.Pen = TPen{kRed, 3, TPenStyle::psSolid, TPenMode::pmCopy};
             const TPoint points[3] = {{x, y}, {x + 9, y}, {x, y + 9}};
             c.Polygon(points, 3);
         }},
        {"DrawFocusRect",
         [](TCanvas& c, int x, int y) {
             c.DrawFocusRect(TRect{x, y, x + 10, y + 10});
         }},
        {"SetPixel", [](TCanvas& c, int x, int y) { c.SetPixel(x, y, kRed); }},
        {"Draw an image", [red](TCanvas& c, int x, int y) { c.Draw(x, y, red); }},
        {"Draw a bitmap", [bitmap](TCanvas& c, int x, int y) { c.Draw(x, y, bitmap); }},
        {"StretchDraw",
         [bitmap](TCanvas& c, int x, int y) {
             c.StretchDraw(TRect{x, y, x + 10, y + 10}, bitmap);
         }},
        {"CopyRect",
         [bitmap](TCanvas& c, int x, int y) {
             c.CopyRect(TRect{x, y, x + 10, y + 10}, bitmap, TRect{0, 0, 10, 10});
         }},
        {"TextRect",
         [](TCanvas& c, int x, int y) {
             c.TextRect(TRect{x, y, x + 10, y + 10}, x, y, "W");
         }},
    };
}

// At origin (INT_MAX, 0), canvas column 5 - INT_MAX is picture column 5: every call draws
// there. At origin (INT_MAX, INT_MIN), canvas row INT_MIN + 5 is picture row 5 - 2^31, far
// above the picture; a sum taken in int would wrap round to row 5.
TEST(CanvasIntLimits, EachDrawingCallDrawsWhatItsOriginReachesAndNothingElse)
{
    for (const DrawingCall& call : DrawingCalls()) {
        for (const bool reachable : {true, false}) {
            QImage image = White();
            {
                TCanvas canvas(&image);
                canvas.SetOrigin(INT_MAX, reachable ? 0 : INT_MIN);
                canvas.Brush.Style = TBrushStyle::bsSolid;
                canvas.Brush.Color = kRed;
                call.draw(canvas, 5 - INT_MAX, reachable ? 5 : INT_MIN + 5);
            }
            if (reachable)
                EXPECT_GT(NotWhite(image), 0) << call.name;
            else
                EXPECT_EQ(NotWhite(image), 0) << call.name;
        }
    }
}

} // namespace
