// The canvas layer's pixel rules, checked on off-screen bitmaps.
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/canvas_wide_line_stamps.h"
#include "tests/instruments/canvas/canvas_ink.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

TColor At(const TBitmap& b, int x, int y)
{
    return FromQColor(QColor(b.Image().pixel(x, y)));
}

TBitmap White(int w, int h)
{
    TBitmap b(w, h);
    return b;
}

} // namespace

TEST(CanvasColor, SystemColoursComeFromTheClassicTable)
{
    struct Case
    {
        TColor system;
        TColor rgb;
    };
    const Case cases[] = {
        {clBtnFace, 0x00C8D0D4},       {cl3DLight, 0x00C8D0D4},      {clBtnShadow, 0x00808080},
        {clGrayText, 0x00808080},      {clBtnHighlight, 0x00FFFFFF}, {clWindow, 0x00FFFFFF},
        {clHighlightText, 0x00FFFFFF}, {cl3DDkShadow, 0x00404040},   {clWindowText, 0x00000000},
        {clWindowFrame, 0x00000000},   {clBtnText, 0x00000000},      {clHighlight, 0x006A240A},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorToRGB(c.system), c.rgb) << std::hex << c.system;
        const QColor q = ToQColor(c.system);
        EXPECT_EQ(RGBColor(q.red(), q.green(), q.blue()), c.rgb);
    }
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
    // Red is the low byte.
    EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0x00123456), QColor(0x56, 0x34, 0x12));
    // The palette flag is no part of the colour.
    EXPECT_EQ(ToQColor(0x02123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(ToQColor(clNone).alpha(), 0);
}

TEST(CanvasFont, FormFacesResolveToLiberationSans)
{
    for (const char* face : {"MS Sans Serif", "Arial"}) {
        TFont f;
        f.SetName(QString::fromLatin1(face));
        EXPECT_EQ(QFontInfo(ToQFont(f)).family(), QStringLiteral("Liberation Sans")) << face;
    }
    // Plain Qt fonts with the form's face name get there too.
    InstallFontSubstitutions();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family(), QStringLiteral("Liberation Sans"));
    TFont f;
    EXPECT_EQ(f.Height(), -11);
    EXPECT_EQ(f.Size(), 8);
    f.SetSize(12);
    EXPECT_EQ(f.Height(), -16);
    EXPECT_EQ(ToQFont(f).pixelSize(), 16);
    EXPECT_EQ(ToQFont(f).styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
}

TEST(CanvasFont, ChangeNotificationAndCopy)
{
    int changes = 0;
    TFont f;
    f.OnChange = [&] { ++changes; };
    f.SetColor(clRed);
    f.SetColor(clRed); // unchanged: no notification
    f.SetStyle(fsBold);
    EXPECT_EQ(changes, 2);
    TFont other;
    other.SetName(QStringLiteral("Arial"));
    f = other; // copying the stored fields notifies the target
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(f.Name(), QStringLiteral("Arial"));
    const TFont copy(f);
    EXPECT_FALSE(copy.OnChange); // the handler stays with its object
}

TEST(Canvas, ALinesLastPixelIsNotDrawn)
{
    struct Case
    {
        int x1, y1, x2, y2;
        const char* name;
    };
    const Case cases[] = {
        {2, 5, 10, 5, "right"}, {10, 5, 2, 5, "left"},      {5, 2, 5, 10, "down"},
        {5, 10, 5, 2, "up"},    {2, 2, 10, 10, "diagonal"}, {10, 2, 2, 6, "shallow back"},
    };
    for (const Case& c : cases) {
        TBitmap b = White(16, 16);
        b.Canvas().Pen.Color = clBlack;
        b.Canvas().MoveTo(c.x1, c.y1);
        b.Canvas().LineTo(c.x2, c.y2);
        EXPECT_EQ(At(b, c.x1, c.y1), clBlack) << c.name;
        EXPECT_EQ(At(b, c.x2, c.y2), clWhite) << c.name;
        const int n = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        EXPECT_EQ(Ink(b).size(), static_cast<size_t>(n)) << c.name;
        EXPECT_EQ(b.Canvas().PenPos, (TPoint{c.x2, c.y2}));
    }
}

TEST(Canvas, RectangleCoversLeftToRightMinusOne)
{
    TBitmap b = White(12, 12);
    TCanvas& c = b.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Color = clRed;
    c.Rectangle(2, 3, 8, 9);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x <= 7 && y >= 3 && y <= 8;
            const bool edge = inside && (x == 2 || x == 7 || y == 3 || y == 8);
            const TColor want = edge ? clBlack : (inside ? clRed : clWhite);
            ASSERT_EQ(At(b, x, y), want) << x << "," << y;
        }
    // FillRect: brush only, same extent.
    TBitmap f = White(12, 12);
    f.Canvas().Brush.Color = clBlue;
    f.Canvas().FillRect(TRect{2, 3, 8, 9});
    EXPECT_EQ(Ink(f).size(), 36u);
    EXPECT_EQ(At(f, 7, 8), clBlue);
    EXPECT_EQ(At(f, 8, 8), clWhite);
    // A clear brush leaves the inside alone; a clear pen leaves a filled block.
    TBitmap o = White(12, 12);
    o.Canvas().Brush.Style = TBrushStyle::bsClear;
    o.Canvas().Rectangle(2, 3, 8, 9);
    EXPECT_EQ(Ink(o).size(), 20u);
    TBitmap p = White(12, 12);
    p.Canvas().Pen.Style = TPenStyle::psClear;
    p.Canvas().Brush.Color = clBlack;
    p.Canvas().Rectangle(2, 3, 8, 9);
    EXPECT_EQ(Ink(p).size(), 36u);
}

// The black and white pen modes draw in their own colour whatever the pen and the brush hold:
// outline and inside alike, by the solid fill and by the hatched one.
TEST(Canvas, BlackAndWhitePenModesFillARectangleInTheirColour)
{
    struct Case
    {
        TPenMode mode;
        TColor ink;
        TBrushStyle brush;
    } cases[] = {
        {TPenMode::pmBlack, clBlack, TBrushStyle::bsSolid},
        {TPenMode::pmWhite, clWhite, TBrushStyle::bsSolid},
        {TPenMode::pmBlack, clBlack, TBrushStyle::bsCross},
        {TPenMode::pmWhite, clWhite, TBrushStyle::bsCross},
    };
    for (const Case& k : cases) {
        TBitmap b = White(12, 12);
        TCanvas& c = b.Canvas();
        c.Brush.Color = clTeal;
        c.FillRect(TRect{0, 0, 12, 12});
        c.Pen.Color = clRed;
        c.Pen.Mode = k.mode;
        c.Brush.Color = clBlue;
        c.Brush.Style = k.brush;
        c.Rectangle(2, 3, 8, 9);
        std::set<TColor> inside;
        for (int y = 3; y <= 8; ++y)
            for (int x = 2; x <= 7; ++x) {
                const bool edge = x == 2 || x == 7 || y == 3 || y == 8;
                if (edge)
                    EXPECT_EQ(At(b, x, y), k.ink) << x << "," << y;
                else
                    inside.insert(At(b, x, y));
            }
        // A hatch leaves the background between its lines.
        const std::set<TColor> want =
            k.brush == TBrushStyle::bsSolid ? std::set<TColor>{k.ink} : std::set<TColor>{k.ink, clTeal};
        EXPECT_EQ(inside, want) << static_cast<int>(k.mode) << " " << static_cast<int>(k.brush);
        EXPECT_EQ(At(b, 1, 3), clTeal);
        EXPECT_EQ(At(b, 8, 8), clTeal);
    }
}
TEST(Canvas, EllipseCoversLeftToRightMinusOne)
{
    TBitmap b = White(16, 14);
    TCanvas& c = b.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Color = clRed;
    c.Ellipse(2, 3, 12, 11);
    const auto ink = Ink(b);
    int left = 99, right = -1, top = 99, bottom = -1;
    for (const auto& [x, y] : ink) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 11);
    EXPECT_EQ(top, 3);
    EXPECT_EQ(bottom, 10);
    EXPECT_EQ(At(b, 7, 7), clRed);
    EXPECT_EQ(At(b, 2, 7), clBlack);
    EXPECT_EQ(At(b, 11, 7), clBlack);
    EXPECT_EQ(At(b, 2, 3), clWhite) << "the corners of the box stay outside";
}

TEST(Canvas, XorAndNotPenModes)
{
    TBitmap b = White(20, 20);
    TCanvas& c = b.Canvas();
    c.Brush.Color = clTeal;
    c.FillRect(TRect{0, 0, 10, 20});
    const QImage before = b.Image().copy();

    // XOR twice restores; a polyline's joints are drawn once, so nothing is left over.
    c.Pen.Mode = TPenMode::pmXor;
    c.Pen.Color = 0x00FF00FF;
    const std::vector<TPoint> path{{1, 1}, {15, 1}, {15, 15}, {3, 12}, {1, 1}};
    c.Polyline(path);
    EXPECT_NE(b.Image(), before);
    EXPECT_EQ(At(b, 15, 1), RGBColor(0xFF, 0xFF, 0xFF) ^ 0x00FF00FF);
    c.Polyline(path);
    EXPECT_EQ(b.Image(), before);

    // NOT inverts whatever is there; rectangles in NOT mode too.
    c.Pen.Mode = TPenMode::pmNot;
    c.Polyline(path);
    EXPECT_EQ(At(b, 12, 1), clBlack);
    EXPECT_EQ(At(b, 5, 1), 0x00FFFFFF ^ clTeal);
    c.Polyline(path);
    EXPECT_EQ(b.Image(), before);
    c.Brush.Style = TBrushStyle::bsClear;
    c.Rectangle(2, 2, 18, 18);
    c.Rectangle(2, 2, 18, 18);
    EXPECT_EQ(b.Image(), before);
}

TEST(Canvas, FocusRectangleDrawnTwiceLeavesThePicture)
{
    TBitmap b = White(20, 20);
    b.Canvas().Brush.Color = clGreen;
    b.Canvas().FillRect(TRect{5, 0, 20, 20});
    const QImage before = b.Image().copy();
    b.Canvas().DrawFocusRect(TRect{2, 3, 15, 12});
    const auto changed = [&] {
        int n = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (b.Image().pixel(x, y) != before.pixel(x, y)) ++n;
        return n;
    }();
    // Every other pixel of the 13 x 9 outline (40 pixels) is inverted.
    EXPECT_EQ(changed, 20);
    EXPECT_EQ(At(b, 3, 3), clBlack); // 3 + 3 even: inverted white
    EXPECT_EQ(At(b, 2, 3), clWhite);
    b.Canvas().DrawFocusRect(TRect{2, 3, 15, 12});
    EXPECT_EQ(b.Image(), before);
}

TEST(Canvas, StyledPenGapsTakeTheSolidBrushColour)
{
    TBitmap b = White(30, 4);
    TCanvas& c = b.Canvas();
    c.Pen.Style = TPenStyle::psDot;
    c.Pen.Color = clBlack;
    c.Brush.Color = clRed;
    c.MoveTo(0, 1);
    c.LineTo(24, 1);
    EXPECT_EQ(At(b, 0, 1), clBlack);
    EXPECT_EQ(At(b, 3, 1), clRed);
    c.Brush.Style = TBrushStyle::bsClear;
    c.MoveTo(0, 2);
    c.LineTo(24, 2);
    EXPECT_EQ(At(b, 0, 2), clBlack);
    EXPECT_EQ(At(b, 3, 2), clWhite);
}

TEST(Canvas, PolygonFillAndOutline)
{
    TBitmap b = White(20, 20);
    TCanvas& c = b.Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Color = clRed;
    const TPoint tri[3] = {{2, 2}, {16, 2}, {2, 16}};
    c.Polygon(tri, 3);
    EXPECT_EQ(At(b, 2, 2), clBlack);
    EXPECT_EQ(At(b, 16, 2), clBlack); // every vertex is on the closed outline
    EXPECT_EQ(At(b, 2, 16), clBlack);
    EXPECT_EQ(At(b, 5, 5), clRed);
    EXPECT_EQ(At(b, 15, 15), clWhite);
}

// Unclipped, these would rasterise billions of pixels: the test run's time-out catches that.
TEST(Canvas, FarAwayCoordinatesAreClipped)
{
    TBitmap b = White(20, 20);
    TCanvas& c = b.Canvas();
    // A triangle whose corners lie far outside covers the whole bitmap.
    const TPoint far[3] = {{-2000000000, -2000000000}, {2000000000, 10}, {-2000000000, 2000000000}};
    c.Brush.Color = clRed;
    c.Polygon(far, 3);
    c.MoveTo(-2000000000, 5);
    c.LineTo(2000000000, 5);
    c.MoveTo(-2147483647 - 1, -2147483647 - 1);
    c.LineTo(2147483647, 2147483647);
    c.Pen.Width = 3;
    c.MoveTo(-2000000000, 15);
    c.LineTo(2000000000, 15);
    EXPECT_EQ(At(b, 0, 5), clBlack);
    EXPECT_EQ(At(b, 19, 5), clBlack);
    EXPECT_EQ(At(b, 10, 15), clBlack);
    EXPECT_EQ(At(b, 5, 10), clRed);
}

TEST(Canvas, ClipRectAndOrigin)
{
    TBitmap b = White(20, 20);
    TCanvas& c = b.Canvas();
    c.SetClipRect(TRect{5, 5, 10, 10});
    c.Brush.Color = clBlack;
    c.FillRect(TRect{0, 0, 20, 20});
    EXPECT_EQ(Ink(b).size(), 25u);
    c.ResetClipRect();
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 20, 20}));
    c.SetOrigin(10, 10);
    c.SetPixel(0, 0, clRed);
    EXPECT_EQ(At(b, 10, 10), clRed);
    EXPECT_EQ(c.Pixel(0, 0), clRed);
    EXPECT_EQ(c.ClipRect(), (TRect{-10, -10, 10, 10}));
}

TEST(Canvas, ALentPaintersClipAndTheCanvasClipBothCut)
{
    // Text, a filled rectangle and a wide-outlined ellipse run over every edge. The oracle is
    // the same drawing with no clip at all, masked by the two clips' overlap: a clip that is
    // wider than the other must change nothing, and a narrower one must cut.
    struct Case
    {
        const char* name;
        std::optional<QRect> painterClip; // in the painter's (shifted) coordinates
        TRect canvasClip;
    };
    const Case cases[] = {
        {"canvas clip inside the image", std::nullopt, TRect{10, 3, 70, 33}},
        {"canvas clip beyond the image", std::nullopt, TRect{-100, -100, 1000, 1000}},
        {"canvas clip inside the painter's", QRect(2, 2, 100, 45), TRect{10, 3, 70, 33}},
        {"painter's clip inside the canvas clip", QRect(20, 10, 30, 20), TRect{0, 0, 160, 60}},
        {"the two overlapping", QRect(20, 10, 30, 20), TRect{25, -4, 160, 60}},
        {"the two equal", QRect(20, 10, 30, 20), TRect{20, 10, 50, 30}},
    };
    const QPoint shift(7, 5);
    const auto draw = [&](const std::optional<QRect>& painterClip, const std::optional<TRect>& canvasClip) {
        QImage image(160, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.translate(shift);
        if (painterClip) p.setClipRect(*painterClip);
        TCanvas c(&p);
        if (canvasClip) c.SetClipRect(*canvasClip);
        c.Font.SetHeight(-13);
        c.Brush.Color = clYellow;
        c.TextOut(-3, 8, QStringLiteral("Gain -12.5 dB"));
        c.Pen.Color = clBlue;
        c.Pen.Width = 3;
        c.Brush.Color = clRed;
        c.Ellipse(40, -5, 100, 40);
        c.Pen.Width = 1;
        c.Rectangle(-2, 30, 150, 70);
        p.end();
        return image;
    };
    const QImage whole = draw(std::nullopt, std::nullopt);
    for (const Case& k : cases) {
        const QRect canvas(k.canvasClip.Left, k.canvasClip.Top, k.canvasClip.Width(), k.canvasClip.Height());
        const QRect kept = (k.painterClip ? *k.painterClip & canvas : canvas).translated(shift);
        QImage expected(whole.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                if (kept.contains(x, y)) expected.setPixel(x, y, whole.pixel(x, y));
        EXPECT_EQ(draw(k.painterClip, k.canvasClip), expected) << k.name;
    }
}

TEST(Canvas, TextUsesTheFontMetricsAndNoAntialiasing)
{
    TBitmap b = White(120, 40);
    TCanvas& c = b.Canvas();
    c.Font.SetName(QStringLiteral("Arial"));
    c.Font.SetHeight(-13);
    c.Font.SetColor(clBlue);
    c.Brush.Style = TBrushStyle::bsClear;
    const QFontMetrics fm(ToQFont(c.Font));
    EXPECT_EQ(c.TextWidth(QStringLiteral("Hello")), fm.horizontalAdvance(QStringLiteral("Hello")));
    EXPECT_EQ(c.TextHeight(QStringLiteral("Hello")), fm.ascent() + fm.descent());
    c.TextOut(4, 4, QStringLiteral("Hello"));
    EXPECT_EQ(c.PenPos, (TPoint{4 + c.TextWidth(QStringLiteral("Hello")), 4}));
    const auto ink = Ink(b);
    ASSERT_FALSE(ink.empty());
    for (const auto& [x, y] : ink) {
        ASSERT_EQ(At(b, x, y), clBlue) << "only the font colour, no blended edge pixels";
        EXPECT_GE(x, 4);
        EXPECT_LT(x, 4 + c.TextWidth(QStringLiteral("Hello")) + 1);
        EXPECT_GE(y, 4);
        EXPECT_LT(y, 4 + c.TextHeight(QStringLiteral("Hello")));
    }
    // With a solid brush the text cell gets the brush colour behind it.
    TBitmap o = White(120, 40);
    o.Canvas().Font = c.Font;
    o.Canvas().Brush.Color = clYellow;
    o.Canvas().TextOut(4, 4, QStringLiteral("Hello"));
    EXPECT_EQ(At(o, 4, 4), clYellow);
    EXPECT_EQ(At(o, 3, 4), clWhite);
}

TEST(Canvas, MeasureOnlyCanvasMeasuresAndIgnoresDrawing)
{
    TCanvas m;
    EXPECT_FALSE(m.CanDraw());
    TBitmap b(10, 10);
    b.Canvas().Font = m.Font;
    EXPECT_EQ(m.TextWidth(QStringLiteral("Width")), b.Canvas().TextWidth(QStringLiteral("Width")));
    EXPECT_GT(m.TextHeight(QStringLiteral("A")), 0);
    m.LineTo(100, 100);
    m.Rectangle(0, 0, 10, 10);
    m.TextOut(0, 0, QStringLiteral("x"));
    TRect r{0, 0, 0, 0};
    EXPECT_EQ(m.DrawText(QStringLiteral("A"), r, dtCalcRect | dtSingleLine),
              m.TextHeight(QStringLiteral("A")));
    EXPECT_EQ(r.Right, m.TextWidth(QStringLiteral("A")));
}

TEST(Bitmap, ResizeKeepsThePictureAndDrawingContinues)
{
    TBitmap b(4, 4);
    b.Canvas().SetPixel(1, 1, clRed);
    b.SetSize(8, 6);
    EXPECT_EQ(b.Width(), 8);
    EXPECT_EQ(b.Height(), 6);
    EXPECT_EQ(At(b, 1, 1), clRed);
    EXPECT_EQ(At(b, 6, 5), clWhite);
    b.Canvas().SetPixel(7, 5, clBlue);
    EXPECT_EQ(At(b, 7, 5), clBlue);
    const TBitmap copy(b);
    EXPECT_EQ(At(copy, 7, 5), clBlue);
    TBitmap target(10, 10);
    target.Canvas().Draw(2, 2, b);
    EXPECT_EQ(At(target, 3, 3), clRed);
    target.Canvas().StretchDraw(TRect{0, 0, 16, 12}, b);
    EXPECT_EQ(At(target, 2, 2), clRed);
    TBitmap empty;
    EXPECT_TRUE(empty.Empty());
    empty.Canvas().LineTo(5, 5); // nothing to draw on, and no failure
}

namespace {

// A widget that paints through a canvas over its own painter and fills all it can reach.
class CanvasFilled : public QWidget
{
public:
    using QWidget::QWidget;
    TRect clip;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TCanvas c(&painter);
        clip = c.ClipRect();
        c.Brush.Color = clRed;
        c.FillRect(TRect{0, 0, width(), height()});
    }
};

} // namespace

TEST(Canvas, AWidgetsOwnPainterReachesTheWholeWidgetWhereverItSits)
{
    QWidget window;
    window.resize(200, 120);
    auto* child = new CanvasFilled(&window);
    child->setGeometry(50, 40, 100, 60);
    window.show();
    const QImage image = window.grab().toImage();
    // The whole widget, with the canvas's one pixel of slack around it.
    EXPECT_EQ(child->clip, (TRect{-1, -1, 101, 61}));
    EXPECT_EQ(image.pixel(50 + 99, 40 + 59) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(50, 40) & 0xFFFFFF, 0xFF0000u);
}

TEST(Canvas, TextMetricsFollowTheFontAndTheSelectedLogFont)
{
    TBitmap b = White(60, 20);
    TCanvas& c = b.Canvas();
    const QString text = QStringLiteral("Wide 42");
    const auto expect = [&](const TFont& font) {
        const QFontMetrics fm(ToQFont(font));
        EXPECT_EQ(c.TextExtent(text), (TSize{fm.horizontalAdvance(text), fm.height()}));
    };
    c.Font.SetHeight(-11);
    c.TextOut(0, 0, text);
    expect(c.Font);
    c.Font.SetHeight(-23);
    expect(c.Font);
    c.Font.SetStyle(fsBold);
    c.TextOut(0, 0, text);
    expect(c.Font);

    TLogFont turned;
    turned.Height = -17;
    turned.Weight = 400;
    turned.FaceName = c.Font.Name();
    c.SelectLogFont(turned);
    TFont same;
    same.SetHeight(-17);
    same.SetName(c.Font.Name());
    expect(same);
    c.SelectLogFont(std::nullopt);
    expect(c.Font);

    // More fonts than a canvas keeps, twice round, each in two colours and a fixed pitch.
    for (int round = 0; round < 2; ++round) {
        for (int height = -8; height > -30; --height) {
            SCOPED_TRACE(height);
            c.Font.SetHeight(height);
            c.Font.SetColor(round == 0 ? clRed : clGreen);
            c.Font.SetPitch(height % 3 == 0 ? TFontPitch::fpFixed : TFontPitch::fpDefault);
            c.Font.SetName(height % 2 == 0 ? QStringLiteral("Arial") : QStringLiteral("Courier New"));
            expect(c.Font);
        }
    }
}

TEST(Canvas, CanvasesOnAnotherThreadMeasureAsOnTheApplicationThread)
{
    // The application's thread shares its fonts between canvases; other threads keep their
    // own, per canvas, and must measure alike.
    const QString text = QStringLiteral("Level -3.5 dB");
    std::vector<TSize> here;
    std::vector<TSize> there;
    const auto measure = [&text](std::vector<TSize>& out) {
        TCanvas c;
        for (int height : {-9, -14, 20}) {
            c.Font.SetHeight(height);
            out.push_back(c.TextExtent(text));
        }
    };
    measure(here);
    std::thread worker([&] { measure(there); });
    worker.join();
    EXPECT_EQ(there, here);
    EXPECT_NE(here[0], here[1]);
}

TEST(Canvas, TextDrawnWithoutTheTranslationMatchesTheTranslatedDrawing)
{
    // A painter whose view transform is on (here the identity) takes the translated way; the
    // plain one draws the runs straight at their place. Both must give the same pixels,
    // background, glyphs and accelerator line alike.
    const auto draw = [](bool viewTransform) {
        QImage image(160, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        if (viewTransform) {
            p.setViewport(image.rect());
            p.setWindow(image.rect());
        }
        const QPen pen(Qt::red, 3, Qt::DashLine);
        p.setPen(pen);
        TCanvas c(&p);
        c.Font.SetHeight(-13);
        c.Font.SetColor(clBlue);
        c.SetOrigin(3, 2);
        c.Brush.Color = clYellow;
        c.TextOut(5, 4, QStringLiteral("Gain -12.5 dB"));
        c.Brush.Style = TBrushStyle::bsClear;
        TRect r{5, 24, 150, 50};
        c.DrawText(QStringLiteral("&Level W"), r, dtSingleLine);
        EXPECT_EQ(p.pen(), pen) << "the painter's pen is left as it was";
        p.end();
        return image;
    };
    const QImage direct = draw(false);
    const QImage translated = draw(true);
    EXPECT_EQ(direct, translated);
    QImage blank(160, 60, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_NE(direct, blank);
}

namespace {

// Lines of a wide pen drawn by the canvas, and the same lines stroked by Qt itself, each on an
// image under a painter shift and clip and a canvas origin.
struct WideLineScene
{
    int width;
    std::vector<TPoint> ends;
};

// The canvas origin both drawings use, and the image they draw on: white, under a painter shift
// and a clip that cuts into every edge.
constexpr TPoint kWideLineOrigin{-2, 3};

template <typename Draw>
QImage OnShiftedClippedImage(const QSize& size, Draw&& draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(7, 5);
    p.setClipRect(QRect(-4, -3, size.width() - 6, size.height() - 5));
    draw(p);
    return image;
}

QImage WideLinesByCanvas(const WideLineScene& s, const QSize& size)
{
    return OnShiftedClippedImage(size, [&](QPainter& p) {
        TCanvas c(&p);
        c.SetOrigin(kWideLineOrigin.X, kWideLineOrigin.Y);
        c.Pen.Color = clBlue;
        c.Pen.Width = s.width;
        c.Lines(s.ends);
    });
}

QImage WideLinesByQt(const WideLineScene& s, const QSize& size)
{
    return OnShiftedClippedImage(size, [&](QPainter& p) {
        p.setPen(QPen(ToQColor(clBlue), s.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Between pixel centres, shifted by the canvas origin.
        const QPointF o(kWideLineOrigin.X + 0.5, kWideLineOrigin.Y + 0.5);
        std::vector<QLineF> lines;
        for (std::size_t i = 0; i + 1 < s.ends.size(); i += 2)
            lines.emplace_back(QPointF(s.ends[i].X, s.ends[i].Y) + o,
                               QPointF(s.ends[i + 1].X, s.ends[i + 1].Y) + o);
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
    });
}

// Whole numbers from `from` on, `count` of them, drawn for random scenes.
class AnyOf
{
public:
    explicit AnyOf(unsigned seed) : random_(seed) {}
    int operator()(int from, int count)
    {
        return from + static_cast<int>(random_() % static_cast<unsigned>(count));
    }

private:
    std::mt19937 random_;
};

} // namespace

// Lines of a wide pen are stamped from a kept copy of the first line of their vector: every
// later one, wherever it lies (inside, over an edge, under a painter's shift and clip and a
// canvas origin), must still get the very pixels Qt's stroke gives it, alone and among others,
// odd widths and even, up to the widest stamped and past it.
TEST(Canvas, WideLinesLandOnTheStrokesPixels)
{
    const QSize size(100, 80);
    const int some[] = {-17, -16, -15, -5, -2, -1, 0, 1, 2, 3, 8, 15, 16, 17};
    for (int width : {2, 3, 4, 5, 6, 15, 16, 17})
        for (int along = -17; along <= 17; ++along)
            for (int across : some)
                for (const TPoint a : {TPoint{40, 30}, TPoint{-3, -6}, TPoint{90, 70}})
                    for (const bool xMajor : {true, false}) {
                        const TPoint b =
                            xMajor ? TPoint{a.X + along, a.Y + across} : TPoint{a.X + across, a.Y + along};
                        const WideLineScene s{width, {a, b}};
                        ASSERT_EQ(WideLinesByCanvas(s, size), WideLinesByQt(s, size))
                            << "width " << width << " from " << a.X << "," << a.Y << " to " << b.X << ","
                            << b.Y;
                    }
}

// A long line close to vertical or horizontal, a chart's column stroke or the link between two
// columns, is stamped as a few bands of rows: its caps, its body and every step of its slant
// must be Qt's, whole or cut by an edge, and so must a line just past the stamps' reach.
TEST(Canvas, LongWideLinesLandOnTheStrokesPixels)
{
    const QSize size(90, 340);
    for (int width : {2, 3, 4, 5, 15})
        for (int along : {-301, -129, -40, -18, 18, 40, 129, 301})
            for (int across : {-17, -16, -2, -1, 0, 1, 2, 16, 17})
                for (const TPoint a : {TPoint{40, 20}, TPoint{43, 318}, TPoint{-1, 150}, TPoint{41, -30}}) {
                    const TPoint b{a.X + across, a.Y + along};
                    const WideLineScene s{width, {a, b}};
                    ASSERT_EQ(WideLinesByCanvas(s, size), WideLinesByQt(s, size))
                        << "width " << width << " from " << a.X << "," << a.Y << " to " << b.X << "," << b.Y;
                    // The same turned on its side.
                    const WideLineScene turned{width, {TPoint{a.Y, a.X}, TPoint{b.Y, b.X}}};
                    ASSERT_EQ(WideLinesByCanvas(turned, size.transposed()),
                              WideLinesByQt(turned, size.transposed()))
                        << "width " << width << " from " << a.Y << "," << a.X << " to " << b.Y << "," << b.X;
                }
    const QSize tall(40, 4130);
    for (int width : {2, 3})
        for (int along : {4096, 4097, -4096, -4097})
            for (int across : {0, 1}) {
                const TPoint a{18, along > 0 ? 10 : 4115};
                const WideLineScene s{width, {a, TPoint{a.X + across, a.Y + along}}};
                ASSERT_EQ(WideLinesByCanvas(s, tall), WideLinesByQt(s, tall))
                    << "width " << width << " along " << along << " across " << across;
            }
}

// A vertical line of any length is put down from the stamp of one length, its body stretched:
// every pen width, up and down, short of that length and far past it, inside, over an edge and
// under a painter's shift and clip and a canvas origin, must still be Qt's stroke.
TEST(Canvas, VerticalWideLinesOfEveryLengthLandOnTheStrokesPixels)
{
    const QSize size(60, 1100);
    AnyOf any(17);
    for (int k = 0; k < 1200; ++k) {
        const int width = 2 + k % (canvas_detail::kWideLineStampWidth - 1);
        const int length = k % 3 == 0 ? any(1, 80) : any(1, 1090);
        const int along = k % 2 == 0 ? length : -length;
        const TPoint a{any(-6, 72), any(-20, 1140)};
        const WideLineScene s{width, {a, TPoint{a.X, a.Y + along}}};
        ASSERT_EQ(WideLinesByCanvas(s, size), WideLinesByQt(s, size))
            << "width " << width << " from " << a.X << "," << a.Y << " along " << along;
    }
}

namespace {

// Blue 2-pixel lines between each pair of `ends`, under a painter shifted by `shift`: drawn by
// the canvas, or stroke by stroke by Qt, whose pixels the canvas must give.
QImage TwoPixelLines(QSize size, const std::vector<TPoint>& ends, QPoint shift, bool byCanvas)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(shift);
    if (byCanvas) {
        TCanvas c(&p);
        c.Pen.Color = clBlue;
        c.Pen.Width = 2;
        c.Lines(ends);
    } else {
        p.setPen(QPen(ToQColor(clBlue), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
            p.drawLine(QPointF(ends[i].X + 0.5, ends[i].Y + 0.5),
                       QPointF(ends[i + 1].X + 0.5, ends[i + 1].Y + 0.5));
    }
    return image;
}

} // namespace

// Whether Qt fills the far pixel of a 2-pixel pen's cap turns on where the line lies on the
// device, and what it decided there is kept: the same lines drawn again, by turns under painter
// shifts that move them across the powers of two where the decisions change, must each time
// be Qt's stroke at that place.
TEST(Canvas, TwoPixelCapsAreQtsUnderEveryShiftByTurns)
{
    const QSize size(300, 300);
    std::vector<TPoint> ends;
    // Apart, so that no line's stroke covers another's uncertain pixel.
    for (int x = 0; x < 150; x += 6)
        for (int y = 0; y < 150; y += 10) {
            const int length = 1 + (x + y) % 3;
            const bool up = (x / 6 + y / 10) % 2 == 0;
            ends.push_back(TPoint{x, up ? y + length : y});
            ends.push_back(TPoint{x, up ? y : y + length});
            ends.push_back(TPoint{up ? x + 2 : x + 2 + length, y + 6});
            ends.push_back(TPoint{up ? x + 2 + length : x + 2, y + 6});
        }
    const auto draw = [&](QPoint shift, bool byCanvas) { return TwoPixelLines(size, ends, shift, byCanvas); };
    for (int turn = 0; turn < 4; ++turn)
        for (const QPoint shift : {QPoint(0, 0), QPoint(72, 90), QPoint(132, 60)})
            ASSERT_EQ(draw(shift, true), draw(shift, false))
                << "turn " << turn << " shift " << shift.x() << "," << shift.y();
}

// The far pixel of a 2-pixel cap is decided once for a class of line ends and then given to
// every end of that class: each end of an image, its coordinates on the painter and on the
// device in every binade the image holds and at every distance from the binades' bounds, under
// painter shifts that part the painter's binades from the device's, must still get Qt's pixel.
// Lines of every direction are drawn in passes whose ends lie 6 pixels apart, so that no line's
// stroke covers another's pixel and every end is tried against what the passes before learnt.
TEST(Canvas, TwoPixelCapsAreQtsAtEveryEndOfTheirClass)
{
    const QSize size(300, 150);
    constexpr int kApart = 6;
    canvas_detail::ForgetWideLineStamps();
    for (const QPoint shift : {QPoint(0, 0), QPoint(37, 21), QPoint(-70, -40)})
        for (int direction = 0; direction < 4; ++direction)
            for (int pass = 0; pass < kApart * kApart; ++pass) {
                std::vector<TPoint> ends;
                // (x, y): the end whose cap holds the pixel, on the device.
                for (int y = pass / kApart; y < size.height() - 1; y += kApart)
                    for (int x = pass % kApart; x < size.width(); x += kApart) {
                        const int length = 1 + (x / kApart + y / kApart) % 3;
                        const TPoint end{x - shift.x(), y - shift.y()};
                        const TPoint right{end.X + length, end.Y}, above{end.X, end.Y - length};
                        const std::array<std::pair<TPoint, TPoint>, 4> lines{
                            std::pair{end, right}, std::pair{right, end}, std::pair{above, end},
                            std::pair{end, above}};
                        ends.push_back(lines[static_cast<std::size_t>(direction)].first);
                        ends.push_back(lines[static_cast<std::size_t>(direction)].second);
                    }
                ASSERT_EQ(TwoPixelLines(size, ends, shift, true), TwoPixelLines(size, ends, shift, false))
                    << "shift " << shift.x() << "," << shift.y() << " direction " << direction << " pass "
                    << pass;
            }
}

// A vertical line ending where a horizontal one starts: the far pixel of the one's cap is that
// of the other's, and Qt may fill it for one and not for the other. Drawn together, then each
// alone, by turns: each drawing must be Qt's, whatever was learnt from the one before.
TEST(Canvas, TwoPixelCapsSharingAPixelAreEachQts)
{
    const QSize size(170, 170);
    std::vector<TPoint> vertical, horizontal, both;
    for (int x = 0; x < 160; x += 5)
        for (int y = 3; y < 160; y += 9) {
            vertical.insert(vertical.end(), {TPoint{x, y - 3}, TPoint{x, y}});
            horizontal.insert(horizontal.end(), {TPoint{x, y}, TPoint{x + 3, y}});
        }
    for (std::size_t i = 0; i < vertical.size(); i += 2)
        both.insert(both.end(), {vertical[i], vertical[i + 1], horizontal[i], horizontal[i + 1]});
    const auto draw = [&](const std::vector<TPoint>& ends, bool byCanvas) {
        return TwoPixelLines(size, ends, QPoint(), byCanvas);
    };
    for (int turn = 0; turn < 2; ++turn)
        for (const auto& [name, ends] : {std::pair{"both", &both}, std::pair{"vertical", &vertical},
                                         std::pair{"horizontal", &horizontal}})
            ASSERT_EQ(draw(*ends, true), draw(*ends, false)) << "turn " << turn << " " << name;
}

namespace {

// One drawing call of 2-pixel lines and where it lands: the image's size, the painter's shift and
// clip, the canvas origin and the colour.
struct TwoPixelCall
{
    const char* name = "";
    std::vector<TPoint> ends;
    QSize size{200, 120};
    QPoint shift;
    QRect clip;
    TPoint origin;
    TColor color = clBlue;
};

QImage TwoPixelCallDrawn(const TwoPixelCall& call, bool byCanvas)
{
    QImage image(call.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(call.shift);
    if (!call.clip.isNull()) p.setClipRect(call.clip);
    if (byCanvas) {
        TCanvas c(&p);
        c.SetOrigin(call.origin.X, call.origin.Y);
        c.Pen.Color = call.color;
        c.Pen.Width = 2;
        c.Lines(call.ends);
    } else {
        p.setPen(QPen(ToQColor(call.color), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF o(call.origin.X + 0.5, call.origin.Y + 0.5);
        for (std::size_t i = 0; i + 1 < call.ends.size(); i += 2)
            p.drawLine(QPointF(call.ends[i].X, call.ends[i].Y) + o,
                       QPointF(call.ends[i + 1].X, call.ends[i + 1].Y) + o);
    }
    return image;
}

} // namespace

// A call of 2-pixel lines made again as it was fills the far pixels of its caps that it filled
// before, without deciding them anew; a call that differs in anything that moves those pixels or
// decides them (an end, the canvas origin, the painter's shift or clip, the image's layout) must
// not take them. Each call is drawn by turns with the others, three times, and each time must be
// Qt's stroke.
TEST(Canvas, TwoPixelCallsMadeAgainAreQtsWhateverChanged)
{
    std::vector<TPoint> ends;
    for (int x = 0; x < 180; x += 5)
        for (int y = 3; y < 110; y += 9) {
            ends.insert(ends.end(), {TPoint{x, y - 3}, TPoint{x, y}});
            ends.insert(ends.end(), {TPoint{x, y}, TPoint{x + 3, y}});
        }
    std::vector<TPoint> moved = ends;
    moved[moved.size() / 2].Y += 1;
    TwoPixelCall base;
    base.name = "as it was";
    base.ends = ends;
    const auto variant = [&](const char* name, auto change) {
        TwoPixelCall call = base;
        call.name = name;
        change(call);
        return call;
    };
    const std::vector<TwoPixelCall> calls{
        base,
        variant("an end moved", [&](TwoPixelCall& c) { c.ends = moved; }),
        variant("canvas origin", [](TwoPixelCall& c) { c.origin = kWideLineOrigin; }),
        variant("painter shift", [](TwoPixelCall& c) { c.shift = QPoint(-61, 2); }),
        variant("clip", [](TwoPixelCall& c) { c.clip = QRect(20, 10, 90, 60); }),
        variant("wider image", [](TwoPixelCall& c) { c.size = QSize(260, 120); }),
        variant("taller image", [](TwoPixelCall& c) { c.size = QSize(200, 300); }),
        variant("other colour", [](TwoPixelCall& c) { c.color = clRed; }),
    };
    canvas_detail::ForgetWideLineStamps();
    for (int turn = 0; turn < 3; ++turn)
        for (const TwoPixelCall& call : calls)
            ASSERT_EQ(TwoPixelCallDrawn(call, true), TwoPixelCallDrawn(call, false))
                << "turn " << turn << ": " << call.name;
}

// A call whose far cap pixel lay in the ink of an earlier call, its class not yet decided, must
// see to that pixel again when it is made again alone: found where Qt fills the pixel, the line
// is drawn under another that inks it, then by itself on a fresh image.
TEST(Canvas, TwoPixelCallMadeAgainDecidesWhatLayInInkBefore)
{
    const QSize size(64, 48);
    const QRgb ink = ToQColor(clBlue).rgb();
    for (int x = 5; x < 59; ++x)
        for (int y = 20; y < 24; ++y) {
            TwoPixelCall line;
            line.size = size;
            line.ends = {TPoint{x, y - 3}, TPoint{x, y}};
            // Qt's stroke fills the pixel below the lower end for this one.
            if (QColor(TwoPixelCallDrawn(line, false).pixel(x, y + 1)).rgb() != ink) continue;
            TwoPixelCall under = line;
            under.ends = {TPoint{x - 4, y + 1}, TPoint{x + 4, y + 1}};
            canvas_detail::ForgetWideLineStamps();
            const auto both = [&](bool byCanvas) {
                QImage image(size, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter p(&image);
                if (byCanvas) {
                    TCanvas c(&p);
                    c.Pen.Color = clBlue;
                    c.Pen.Width = 2;
                    c.Lines(under.ends);
                    c.Lines(line.ends);
                } else {
                    p.setPen(QPen(ToQColor(clBlue), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                    for (const TwoPixelCall* call : {&under, &line})
                        p.drawLine(QPointF(call->ends[0].X + 0.5, call->ends[0].Y + 0.5),
                                   QPointF(call->ends[1].X + 0.5, call->ends[1].Y + 0.5));
                }
                return image;
            };
            ASSERT_EQ(both(true), both(false)) << "end " << x << "," << y;
            ASSERT_EQ(TwoPixelCallDrawn(line, true), TwoPixelCallDrawn(line, false))
                << "end " << x << "," << y;
            return;
        }
    FAIL() << "no end whose pixel below Qt fills";
}

// A chart's channel line: per pixel column a vertical stroke from the column's highest sample to
// its lowest, joined to its neighbours' by the lines from each column's last sample to the next
// one's first, as noise (every column near the full height) and as a slow walk. The ends of each
// stroke and its joins must be the pixels Qt's strokes give, wherever the columns stand.
TEST(Canvas, ChartColumnsAndTheirJoinsLandOnTheStrokesPixels)
{
    const QSize size(100, 80);
    AnyOf any(11);
    for (int k = 0; k < 240; ++k) {
        const bool noise = k % 2 == 0;
        WideLineScene s{2 + k / 2 % 5, {}};
        const int left = any(-6, 10), top = any(-6, 10), bottom = any(70, 14);
        int walk = (top + bottom) / 2;
        std::optional<TPoint> last;
        for (int x = left; x < left + any(60, 50); ++x) {
            std::array<int, 4> samples{};
            for (int& v : samples) {
                walk = std::clamp(walk + any(-2, 5), top, bottom);
                v = noise ? any(top, bottom - top + 1) : walk;
            }
            const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
            s.ends.push_back(TPoint{x, *high});
            s.ends.push_back(TPoint{x, *low});
            if (last) {
                s.ends.push_back(*last);
                s.ends.push_back(TPoint{x, samples.front()});
            }
            last = TPoint{x, samples.back()};
        }
        // Twice: a repaint puts the same lines where they were, from what the first paint learnt.
        for (const char* paint : {"first", "again"})
            ASSERT_EQ(WideLinesByCanvas(s, size), WideLinesByQt(s, size))
                << "scene " << k << " width " << s.width << (noise ? " noise" : " walk") << " " << paint;
    }
}

// Sparse samples on a wide plot: long steep and vertical lines, most of a vector of their own,
// crossing hundreds of rows of an image whose rows are kilobytes long, some of them cut by its
// edges. Every row of every line must be Qt's stroke, on the first paint and on the one after.
TEST(Canvas, LongWideLinesAcrossALargeImageLandOnTheStrokesPixels)
{
    const QSize size(2100, 700);
    AnyOf any(23);
    for (int width : {2, 3, 5, 8, 15}) {
        WideLineScene s{width, {}};
        TPoint at{any(-10, 20), any(-30, 760)};
        while (at.X < size.width() + 10) {
            const TPoint next{at.X + any(0, 8), any(-30, 760)};
            s.ends.push_back(at);
            s.ends.push_back(next);
            at = next;
        }
        for (const char* paint : {"first", "again"})
            ASSERT_EQ(WideLinesByCanvas(s, size), WideLinesByQt(s, size))
                << "width " << width << " " << paint;
    }
}

TEST(Canvas, WideLinesTogetherLandOnTheStrokesPixels)
{
    const QSize size(100, 80);
    AnyOf any(7);
    for (int k = 0; k < 1000; ++k) {
        WideLineScene s{any(2, 8), {}};
        TPoint at{any(-5, 110), any(-5, 90)};
        for (int i = any(1, 40); i > 0; --i) {
            // Mostly short steps, now and then one too long to be stamped.
            const int reach = any(0, 8) == 0 ? 40 : 6;
            const TPoint next{at.X + any(-reach, 2 * reach + 1), at.Y + any(-reach, 2 * reach + 1)};
            s.ends.push_back(at);
            s.ends.push_back(next);
            at = any(0, 2) == 0 ? next : TPoint{any(-5, 110), any(-5, 90)};
        }
        ASSERT_EQ(WideLinesByCanvas(s, size), WideLinesByQt(s, size))
            << "scene " << k << " width " << s.width;
    }
}

// A solid fill is written straight into the image when Qt would put the very same pixels down:
// wherever the rectangle lies (inside, over an edge, far away, cut by a canvas clip), under a
// painter's shift and clip and a canvas origin, it must give fillRect's pixels, and anything
// that is not an opaque solid fill must still come out as Qt draws it. A rectangle without an
// outline fills the same pixels.
TEST(Canvas, FillsAreThePixelsOfFillRect)
{
    struct Case
    {
        const char* name;
        QRect rect; // left, top, width, height
        std::optional<QRect> canvasClip;
        TColor color;
        TBrushStyle style;
        Qt::BrushStyle qtStyle;
    };
    constexpr auto solid = TBrushStyle::bsSolid;
    const Case cases[] = {
        {"inside", QRect(10, 8, 30, 22), std::nullopt, clRed, solid, Qt::SolidPattern},
        {"one pixel", QRect(20, 20, 1, 1), std::nullopt, clRed, solid, Qt::SolidPattern},
        {"one column", QRect(20, 2, 1, 58), std::nullopt, clRed, solid, Qt::SolidPattern},
        {"over the left and top edges", QRect(-30, -20, 42, 29), std::nullopt, clBlue, solid,
         Qt::SolidPattern},
        {"over the right and bottom edges", QRect(70, 50, 130, 150), std::nullopt, clBlue, solid,
         Qt::SolidPattern},
        {"far away", QRect(-2'000'000'000, 10, 1000, 10), std::nullopt, clBlue, solid, Qt::SolidPattern},
        {"cut by the canvas clip", QRect(0, 0, 90, 70), QRect(15, 12, 18, 29), clGreen, solid,
         Qt::SolidPattern},
        {"no colour", QRect(10, 8, 30, 22), std::nullopt, clNone, solid, Qt::SolidPattern},
        {"hatched", QRect(10, 8, 30, 22), std::nullopt, clRed, TBrushStyle::bsDiagCross,
         Qt::DiagCrossPattern},
    };
    const QSize size(90, 70);
    const QPoint origin(kWideLineOrigin.X, kWideLineOrigin.Y);
    for (const Case& k : cases) {
        const QImage byQt = OnShiftedClippedImage(size, [&](QPainter& p) {
            const QRect r = k.canvasClip ? k.rect & *k.canvasClip : k.rect;
            p.fillRect(r.translated(origin), QBrush(ToQColor(k.color), k.qtStyle));
        });
        for (const bool rectangle : {false, true}) {
            const QImage byCanvas = OnShiftedClippedImage(size, [&](QPainter& p) {
                TCanvas c(&p);
                c.SetOrigin(origin.x(), origin.y());
                if (k.canvasClip)
                    c.SetClipRect(TRect{k.canvasClip->left(), k.canvasClip->top(), k.canvasClip->right() + 1,
                                        k.canvasClip->bottom() + 1});
                c.Brush.Color = k.color;
                c.Brush.Style = k.style;
                c.Pen.Style = TPenStyle::psClear;
                const TRect r{k.rect.left(), k.rect.top(), k.rect.right() + 1, k.rect.bottom() + 1};
                if (rectangle)
                    c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
                else
                    c.FillRect(r);
            });
            EXPECT_EQ(byCanvas, byQt) << k.name << (rectangle ? " by Rectangle" : " by FillRect");
        }
    }
}

// A painter clip of fractional coordinates is rounded to pixels by the painter's own fills; the
// canvas, which writes many drawings straight into the image, must keep to the same pixels.
// Random scenes of wide and thin lines, fills and text under random clips (whole, half and
// other fractions, over and inside every edge, under a painter shift and a canvas origin):
// each must be the scene drawn without a clip, kept where Qt's fill of the whole image under
// the same clip reaches.
TEST(Canvas, DrawingKeepsToTheFillsOfAFractionalClip)
{
    const QSize size(100, 80);
    const double fractions[] = {0.0, 0.25, 0.4, 0.5, 0.6, 0.75, 0.999};
    AnyOf any(29);
    for (int k = 0; k < 1500; ++k) {
        const auto fraction = [&] { return fractions[any(0, static_cast<int>(std::size(fractions)))]; };
        const QRectF clip(any(-12, 50) + fraction(), any(-12, 40) + fraction(), any(0, 80) + fraction(),
                          any(0, 70) + fraction());
        const int kind = k % 4;
        std::vector<TPoint> ends;
        for (int i = any(1, 12); i > 0; --i) {
            const TPoint a{any(-8, 116), any(-8, 96)};
            ends.push_back(a);
            ends.push_back(any(0, 3) == 0 ? TPoint{a.X, a.Y + any(-60, 121)}
                                          : TPoint{a.X + any(-20, 41), a.Y + any(-20, 41)});
        }
        const int width = kind == 0 ? any(2, 14) : 1;
        const auto draw = [&](std::optional<QRectF> painterClip) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            p.translate(7, 5);
            if (painterClip) p.setClipRect(*painterClip);
            TCanvas c(&p);
            c.SetOrigin(kWideLineOrigin.X, kWideLineOrigin.Y);
            c.Pen.Color = clBlue;
            c.Pen.Width = width;
            c.Brush.Color = clRed;
            if (kind <= 1) {
                c.Lines(ends);
            } else if (kind == 2) {
                for (std::size_t i = 0; i + 1 < ends.size(); i += 2)
                    c.FillRect(TRect{ends[i].X, ends[i].Y, ends[i + 1].X, ends[i + 1].Y});
            } else {
                c.Font.SetHeight(-13);
                c.TextOut(ends[0].X, ends[0].Y, QStringLiteral("Gain -12.5 dB"));
            }
            p.end();
            return image;
        };
        QImage reach(size, QImage::Format_RGB32);
        reach.fill(Qt::white);
        {
            QPainter p(&reach);
            p.translate(7, 5);
            p.setClipRect(clip);
            p.fillRect(QRect(-100, -100, 400, 400), Qt::black);
        }
        const QImage whole = draw(std::nullopt);
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(Qt::white);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (reach.pixel(x, y) == qRgb(0, 0, 0)) expected.setPixel(x, y, whole.pixel(x, y));
        ASSERT_EQ(draw(clip), expected)
            << "scene " << k << " kind " << kind << " width " << width << " clip " << clip.x() << ","
            << clip.y() << " " << clip.width() << "x" << clip.height();
    }
}
