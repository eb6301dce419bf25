// The bevelled shapes, the bevel border, the shaded tube and the drawn button: pixels on
// off-screen bitmaps, and the button's mouse and change rules.
#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/i_colors.h"
#include "instruments/controls/ti_button.h"
#include "instruments/controls/ti_draw.h"

#include <QImage>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// Background of every blank bitmap. The tests count pixels of this colour to prove nothing else
// was drawn, so it must differ from kFill and from the white and black of the bevels.
constexpr TColor kBack = clGray;
constexpr TColor kFill = clRed;

// Reads one pixel and turns it back into a TColor, so checks compare against TColor constants. The
// point must lie inside the image.
TColor At(const TBitmap& b, int x, int y)
{
    return FromQColor(QColor(b.Image().pixel(x, y)));
}

// Paints the whole w x h area in kBack first, so any pixel of another colour was painted by the
// code under test.
TBitmap Blank(int w, int h)
{
    TBitmap b(w, h);
    b.Canvas().Brush.Color = kBack;
    b.Canvas().FillRect(Rect(0, 0, w, h));
    return b;
}

// Projects the point onto segment ab and clamps the parameter to [0, 1], so a point past an end is
// measured to that end. For example, a = (0, 0), b = (10, 0) and the point (12, 1) give t = 1.2,
// clamped to 1, and a distance of hypot(2, 1), about 2.24.
double DistanceToSegment(double px, double py, TPoint a, TPoint b)
{
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    double t = ((px - a.X) * dx + (py - a.Y) * dy) / (dx * dx + dy * dy);
    t = std::fmax(0.0, std::fmin(1.0, t));
    return std::hypot(px - (a.X + t * dx), py - (a.Y + t * dy));
}

// One side of a shape, given by its two ends in pixel coordinates.
struct Edge
{
    TPoint a, b;
};

// Every pixel of the colour lies on one of the sides (within a pixel), and every side shows
// at least one pixel of it.
void ExpectSides(const TBitmap& b, TColor color, const std::vector<Edge>& sides)
{
    // seen[i] turns true once side i has at least one pixel of the colour; it is checked after the
    // whole scan.
    std::vector<bool> seen(sides.size(), false);
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            if (At(b, x, y) != color) continue;
            bool onSide = false;
            for (size_t i = 0; i < sides.size(); ++i)
                if (DistanceToSegment(x, y, sides[i].a, sides[i].b) <= 1.0) {
                    onSide = true;
                    seen[i] = true;
                }
            EXPECT_TRUE(onSide) << "stray pixel at " << x << "," << y;
        }
    for (size_t i = 0; i < sides.size(); ++i)
        EXPECT_TRUE(seen[i]) << "side " << i << " missing";
}

// Counts the pixels exactly equal to the colour over the whole bitmap, with no tolerance.
int CountOf(const TBitmap& b, TColor color)
{
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            n += At(b, x, y) == color;
    return n;
}

// One shape on the 10 x 10 rectangle. white and black list the sides a raised bevel must light and
// shade.
struct ShapeCase
{
    bool pointer;
    TiQuadDirection direction;
    TPoint inside; // a pixel well inside the shape
    TPoint beyond; // a pixel inside the rectangle but outside the shape
    std::vector<Edge> white, black;
};

// The shapes on the rectangle (0, 0, 10, 10): L = T = 0, R = B = 10, centre (5, 5).
const std::vector<ShapeCase>& ShapeCases()
{
    // The first four cases are triangles and the last four pointers. For example, the left
    // triangle has its tip at (0, 5) and its base on x = 10, so (7, 5) is inside and (1, 1) is
    // outside. Its lit side runs from (10, 0) to the tip, and its shaded sides run from the tip to
    // (10, 10) and along the base.
    static const std::vector<ShapeCase> cases = {
        {false, iqdLeft, {7, 5}, {1, 1}, {{{10, 0}, {0, 5}}}, {{{0, 5}, {10, 10}}, {{10, 0}, {10, 10}}}},
        {false, iqdTop, {5, 7}, {1, 1}, {{{0, 10}, {5, 0}}}, {{{5, 0}, {10, 10}}, {{0, 10}, {10, 10}}}},
        {false, iqdRight, {2, 5}, {8, 1}, {{{0, 0}, {10, 5}}, {{0, 0}, {0, 10}}}, {{{10, 5}, {0, 10}}}},
        {false, iqdBottom, {5, 2}, {1, 8}, {{{0, 0}, {5, 10}}, {{0, 0}, {10, 0}}}, {{{5, 10}, {10, 0}}}},
        {true,
         iqdLeft,
         {6, 5},
         {1, 1},
         {{{0, 5}, {5, 0}}, {{5, 0}, {10, 0}}},
         {{{10, 0}, {10, 10}}, {{10, 10}, {5, 10}}, {{5, 10}, {0, 5}}}},
        {true,
         iqdRight,
         {4, 5},
         {9, 1},
         {{{0, 10}, {0, 0}}, {{0, 0}, {5, 0}}, {{5, 0}, {10, 5}}},
         {{{10, 5}, {5, 10}}, {{5, 10}, {0, 10}}}},
        {true,
         iqdTop,
         {5, 6},
         {1, 1},
         {{{0, 10}, {0, 5}}, {{0, 5}, {5, 0}}},
         {{{5, 0}, {10, 5}}, {{10, 5}, {10, 10}}, {{10, 10}, {0, 10}}}},
        {true,
         iqdBottom,
         {5, 4},
         {1, 9},
         {{{5, 10}, {0, 5}}, {{0, 5}, {0, 0}}, {{0, 0}, {10, 0}}},
         {{{10, 0}, {10, 5}}, {{10, 5}, {5, 10}}}},
    };
    return cases;
}

} // namespace

TEST(TiDraw, ShapesFillTheirAreaAndBevelOnlyWhenRaised)
{
    for (const ShapeCase& c : ShapeCases())
        for (TiBevelStyle style : {ibsNone, ibsRaised, ibsLowered}) {
            SCOPED_TRACE(testing::Message() << (c.pointer ? "pointer" : "triangle") << " direction "
                                            << int(c.direction) << " bevel " << int(style));
            // A 16 x 16 bitmap leaves room past the 10 x 10 rectangle, so anything drawn outside
            // it shows up as a stray pixel.
            TBitmap b = Blank(16, 16);
            const TRect r = Rect(0, 0, 10, 10);
            // Pointer is called with true and Triangle with false as the last argument. Either
            // way, the returned region must cover the filled shape and nothing beyond it.
            const QRegion region = c.pointer
                                       ? TiDraw::Pointer(b.Canvas(), r, c.direction, style, kFill, true)
                                       : TiDraw::Triangle(b.Canvas(), r, c.direction, style, kFill, false);
            EXPECT_EQ(At(b, c.inside.X, c.inside.Y), kFill);
            EXPECT_EQ(At(b, c.beyond.X, c.beyond.Y), kBack);
            // 256 is 16 x 16, so every pixel must be one of the four colours; any blended edge
            // pixel fails this.
            EXPECT_EQ(CountOf(b, kFill) + CountOf(b, kBack) + CountOf(b, clWhite) + CountOf(b, clBlack), 256);
            EXPECT_TRUE(region.contains(QPoint(c.inside.X, c.inside.Y)));
            EXPECT_FALSE(region.contains(QPoint(c.beyond.X, c.beyond.Y)));
            // Only the raised style draws a bevel; lowered and none must leave no white or black
            // pixel.
            if (style == ibsRaised) {
                ExpectSides(b, clWhite, c.white);
                ExpectSides(b, clBlack, c.black);
            } else {
                EXPECT_EQ(CountOf(b, clWhite), 0);
                EXPECT_EQ(CountOf(b, clBlack), 0);
            }
        }
}

// For a right-pointing triangle on (0, 0, 10, 10), neither the region nor the paint may reach past
// the tip at x = 10 or left of x = 0.
TEST(TiDraw, TriangleRegionEndsAtItsTip)
{
    TBitmap b = Blank(16, 16);
    const QRegion region = TiDraw::Triangle(b.Canvas(), Rect(0, 0, 10, 10), iqdRight, ibsNone, kFill, false);
    EXPECT_TRUE(region.contains(QPoint(2, 5)));
    EXPECT_FALSE(region.contains(QPoint(11, 5)));
    EXPECT_FALSE(region.contains(QPoint(-1, 5)));
    EXPECT_EQ(At(b, 11, 5), kBack);
}

TEST(TiDraw, GradientTubeIsLightestOnItsMiddleLine)
{
    const TColor color = RGBColor(200, 150, 100);
    // 200 - 128 = 72 and 150 - 128 = 22, while 100 - 128 is clamped to 0.
    const TColor edge = RGBColor(72, 22, 0); // 128 darker, clamped at 0
    // Rect (0, 0, 21, 10): M = 10, H = 11; the line at 0 has t = 10/11 and the line at 21
    // (the right edge itself, reached by M + H) the edge colour.
    const TColor nearEdge = RGBColor(84, 34, 9);
    for (TiOrientation o : {ioVertical, ioHorizontal}) {
        SCOPED_TRACE(int(o));
        const bool v = o == ioVertical;
        TBitmap b = Blank(30, 30);
        TiDraw::GradientTube(b.Canvas(), v ? Rect(0, 0, 21, 10) : Rect(0, 0, 10, 21), color, o);
        // Swaps the coordinates for the horizontal tube, so the same checks serve both
        // orientations. across is the position across the tube and along is the position along it.
        const auto at = [&](int across, int along) {
            return v ? At(b, across, along) : At(b, along, across);
        };
        EXPECT_EQ(at(10, 0), color);
        EXPECT_EQ(at(10, 9), color);
        // The rectangle's far side is exclusive, so the line covers rows 0 to 9 only.
        EXPECT_EQ(at(10, 10), kBack); // lines stop short of the far edge
        EXPECT_EQ(at(0, 5), nearEdge);
        EXPECT_EQ(at(20, 5), nearEdge);
        // The line at M + H = 21 lies just outside the exclusive edge of the rectangle and still
        // gets the edge colour; the line at 22 is untouched.
        EXPECT_EQ(at(21, 5), edge);
        EXPECT_EQ(at(22, 5), kBack);
        // Red rises strictly from the edge to the middle line at 10, and the lines at x and 20 - x
        // match, so the tube is symmetric about its middle.
        for (int x = 1; x < 10; ++x) {
            EXPECT_GT(iGetRValue(at(x, 5)), iGetRValue(at(x - 1, 5))) << x;
            EXPECT_EQ(at(x, 5), at(20 - x, 5)) << x;
        }
    }
}

TEST(TiDraw, GradientTubeRoundsHalvesToEven)
{
    // Rect (0, 0, 3, 4): M = 1, H = 2; the lines at 0 and 2 take t = 1/2 between the centre
    // (101, 103, 50) and the edge (0, 0, 0): 50.5 -> 50, 51.5 -> 52, 25.
    TBitmap b = Blank(8, 8);
    TiDraw::GradientTube(b.Canvas(), Rect(0, 0, 3, 4), RGBColor(101, 103, 50), ioVertical);
    // Half of (101, 103, 50) toward black is (50.5, 51.5, 25). These round to even: 50, 52 and 25.
    EXPECT_EQ(At(b, 0, 0), RGBColor(50, 52, 25));
    EXPECT_EQ(At(b, 2, 3), RGBColor(50, 52, 25));
    // The middle line at 1 keeps the full colour. The line at 3 is the edge colour: every channel
    // less 128, clamped to 0, which is black here and stands out against the grey background.
    EXPECT_EQ(At(b, 1, 0), RGBColor(101, 103, 50));
    EXPECT_EQ(At(b, 3, 0), clBlack);
}

TEST(TiDraw, GradientTubeWithoutAreaDrawsNothing)
{
    // A zero-width rectangle, a zero-height one and one whose left lies past its right. None may
    // paint anything in either orientation; 144 is 12 x 12.
    for (const TRect& r : {Rect(5, 0, 5, 10), Rect(0, 5, 10, 5), Rect(6, 0, 5, 10)}) {
        TBitmap b = Blank(12, 12);
        TiDraw::GradientTube(b.Canvas(), r, clYellow, ioVertical);
        TiDraw::GradientTube(b.Canvas(), r, clYellow, ioHorizontal);
        EXPECT_EQ(CountOf(b, kBack), 144);
    }
}

// Inflating by -2 shrinks the rectangle to (2, 2, 18, 18). The outer ring then sits on 2 and 17
// and the inner ring on 3, while 1, 18 and the centre stay background.
TEST(TiDraw, BorderInflatesThenDrawsTheEdge)
{
    struct Case
    {
        TiBevelStyle style;
        TColor outerTopLeft, outerBottomRight, innerTopLeft;
    };
    for (const Case& c : {Case{ibsLowered, clBtnShadow, clBtnHighlight, cl3DDkShadow},
                          Case{ibsRaised, cl3DLight, cl3DDkShadow, clBtnHighlight}}) {
        SCOPED_TRACE(int(c.style));
        TBitmap b = Blank(20, 20);
        TiDraw::Border(b.Canvas(), Rect(0, 0, 20, 20), -2, c.style);
        EXPECT_EQ(At(b, 1, 1), kBack);
        // System colours are resolved to RGB when painted, so the expected values go through
        // ColorToRGB.
        EXPECT_EQ(At(b, 2, 2), ColorToRGB(c.outerTopLeft));
        EXPECT_EQ(At(b, 17, 17), ColorToRGB(c.outerBottomRight));
        EXPECT_EQ(At(b, 3, 3), ColorToRGB(c.innerTopLeft));
        EXPECT_EQ(At(b, 18, 18), kBack);
        EXPECT_EQ(At(b, 10, 10), kBack);
    }
    // With no bevel style the border draws nothing: all 400 pixels of the 20 x 20 bitmap stay
    // background.
    TBitmap b = Blank(20, 20);
    TiDraw::Border(b.Canvas(), Rect(0, 0, 20, 20), -2, ibsNone);
    EXPECT_EQ(CountOf(b, kBack), 400);
}

// ---- drawn button

namespace {

// Puts the button on (10, 10, 50, 30), which is 40 x 20, and counts its change and invalidate
// notifications.
struct ButtonProbe
{
    TiButton button;
    int changes = 0;
    int invalidates = 0;
    ButtonProbe()
    {
        button.SetDrawRect(Rect(10, 10, 50, 30));
        // Both callbacks capture this and check that the sender is the probe's own button, so a
        // probe must not be copied or moved after it is built.
        button.OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, &button);
            ++changes;
        };
        button.OnInvalidate = [this](QObject* sender) {
            EXPECT_EQ(sender, &button);
            ++invalidates;
        };
    }
    // Left button with no shift keys. The same coordinates the control would receive are passed
    // straight to the button's mouse handlers.
    void Press(int x, int y) { button.iMouseDown(Qt::LeftButton, TShiftState{}, x, y); }
    void Release(int x, int y) { button.iMouseUp(Qt::LeftButton, TShiftState{}, x, y); }
};

} // namespace

// The right and bottom sides are exclusive: (49, 29) is inside, while x = 50 and y = 30 are
// outside. A press inside shows the pressed look and invalidates, and the release invalidates
// again. Only a release inside also counts as a change.
TEST(TiButton, ClickCompletesOnlyWithPressAndReleaseOnTheButton)
{
    struct Case
    {
        const char* name;
        TPoint press, release;
        bool pressedLook;
        int changes;
    };
    const Case cases[] = {
        {"inside, inside", {10, 10}, {49, 29}, true, 1},
        {"inside, outside", {20, 20}, {60, 20}, true, 0},
        {"inside, right edge", {20, 20}, {50, 20}, true, 0},
        {"outside, inside", {5, 5}, {20, 20}, false, 0},
        {"bottom edge, inside", {20, 30}, {20, 20}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonProbe p;
        p.Press(c.press.X, c.press.Y);
        EXPECT_EQ(p.button.GetMouseDown(), c.pressedLook);
        p.Release(c.release.X, c.release.Y);
        EXPECT_FALSE(p.button.GetMouseDown());
        EXPECT_EQ(p.changes, c.changes);
        EXPECT_EQ(p.invalidates, c.pressedLook ? 2 : 0);
    }
}

TEST(TiButton, DrawsAcrossTheWholeIntRange)
{
    // A disabled caption is embossed: a light copy one pixel down and right of the text.
    const TRect whole{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    for (const bool pressed : {false, true}) {
        for (const bool enabled : {false, true}) {
            TiButton button;
            button.SetCaption(QStringLiteral("Go"));
            button.SetDrawRect(whole);
            button.SetEnabled(enabled);
            button.SetMouseDown(pressed);
            QImage image(20, 20, QImage::Format_RGB32);
            image.fill(Qt::white);
            TCanvas canvas(&image);
            button.Draw(canvas, true);
            // Ends painting on the image before the rectangle is checked.
            canvas.Release();
            EXPECT_EQ(button.GetDrawRect(), whole);
        }
    }
}

TEST(TiButton, DisabledIgnoresTheMouse)
{
    ButtonProbe p;
    p.button.SetEnabled(false);
    // SetEnabled(false) itself may notify, so the count restarts before the mouse events.
    p.invalidates = 0;
    p.Press(20, 20);
    EXPECT_FALSE(p.button.GetMouseDown());
    p.Release(20, 20);
    EXPECT_EQ(p.changes, 0);
    EXPECT_EQ(p.invalidates, 0);
}

TEST(TiButton, SettersNotifyOnlyOnAChange)
{
    ButtonProbe p;
    // Each setter gets the value the button already has, so none may invalidate.
    p.button.SetCaption(QString());
    p.button.SetDrawRect(Rect(10, 10, 50, 30));
    p.button.SetEnabled(true);
    p.button.SetVisible(true);
    p.button.SetMouseDown(false);
    p.button.SetFont(TFont());
    EXPECT_EQ(p.invalidates, 0);
    p.button.SetCaption(QStringLiteral("Go"));
    p.button.SetVisible(false);
    TFont bold;
    bold.SetStyle(fsBold);
    p.button.SetFont(bold);
    // One invalidate each for caption, visibility and font. The size comes from the draw rectangle
    // (10, 10, 50, 30): 40 x 20.
    EXPECT_EQ(p.invalidates, 3);
    EXPECT_EQ(p.button.GetWidth(), 40);
    EXPECT_EQ(p.button.GetHeight(), 20);
}

TEST(TiButton, PressedLookSwapsTheEdgeCorners)
{
    for (bool pressed : {false, true}) {
        TBitmap b = Blank(60, 40);
        TiButton button;
        button.SetDrawRect(Rect(10, 10, 50, 30));
        button.SetMouseDown(pressed);
        button.Draw(b.Canvas(), true);
        // Pressing swaps the corners: the top-left goes from the light colour to shadow, and the
        // bottom-right from dark shadow to highlight.
        EXPECT_EQ(At(b, 10, 10), ColorToRGB(pressed ? clBtnShadow : cl3DLight)) << pressed;
        EXPECT_EQ(At(b, 49, 29), ColorToRGB(pressed ? clBtnHighlight : cl3DDkShadow)) << pressed;
        // (20, 12) lies inside the edge ring, and the button leaves it as the background.
        EXPECT_EQ(At(b, 20, 12), kBack) << "the face is the owner's";
    }
}
