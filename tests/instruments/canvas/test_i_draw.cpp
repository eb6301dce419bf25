// Lines, edges, shapes and gradients on off-screen bitmaps.
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/i_colors.h"
#include "instruments/canvas/i_draw.h"

#include <gtest/gtest.h>

#include <QImage>
#include <utility>

namespace {

// Reads one pixel through QColor so it compares directly with TColor constants and with ColorToRGB
// results.
TColor At(const TBitmap& b, int x, int y)
{
    return FromQColor(QColor(b.Image().pixel(x, y)));
}

// Counts exact matches over every pixel. A fresh TBitmap reads as all white in these tests, so a
// white count of width times height shows that a call drew nothing.
int Count(const TBitmap& b, TColor c)
{
    int n = 0;
    const QImage& img = b.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (FromQColor(QColor(img.pixel(x, y))) == c) ++n;
    return n;
}

// Sums the three channels, 0 to 765. It is used only to order two pixels by lightness, never for
// exact values.
int Brightness(TColor c)
{
    return iGetRValue(c) + iGetGValue(c) + iGetBValue(c);
}

} // namespace

// With TRect{2, 2, 18, 14} the right and bottom edges are exclusive: the outer ring runs over x
// 2..17 and y 2..13, and the inner ring one pixel in, over x 3..16 and y 3..12.
TEST(IDraw, EdgeCornersOfBothRings)
{
    struct Case
    {
        TiDrawEdgeStyle style;
        TColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    // Sunken and raised use the same four colours, with the outer and inner pairs swapped between
    // light and dark.
    const Case cases[] = {
        {idesSunken, clBtnShadow, clBtnHighlight, cl3DDkShadow, cl3DLight},
        {idesRaised, cl3DLight, cl3DDkShadow, clBtnHighlight, clBtnShadow},
    };
    for (const Case& c : cases) {
        TBitmap b(20, 16);
        // A red brush makes any fill of the middle visible, and it lets the end of the loop check
        // that the brush comes back unchanged.
        b.Canvas().Brush.Color = clRed;
        iDrawEdge(b.Canvas(), TRect{2, 2, 18, 14}, c.style);
        // Pixels hold plain RGB, so system colours must be translated before comparing.
        const TColor oTL = ColorToRGB(c.outerTopLeft), oBR = ColorToRGB(c.outerBottomRight);
        const TColor iTL = ColorToRGB(c.innerTopLeft), iBR = ColorToRGB(c.innerBottomRight);
        SCOPED_TRACE(int(c.style));
        EXPECT_EQ(At(b, 2, 2), oTL);
        EXPECT_EQ(At(b, 16, 2), oTL);
        EXPECT_EQ(At(b, 17, 2), oBR); // top-right corner belongs to the right edge
        EXPECT_EQ(At(b, 2, 12), oTL);
        EXPECT_EQ(At(b, 2, 13), oBR); // bottom-left corner belongs to the bottom edge
        EXPECT_EQ(At(b, 17, 13), oBR);
        // The inner ring splits its corners the same way as the outer one: (16, 3) on the right
        // edge and (3, 12) on the bottom edge take the bottom-right colour.
        EXPECT_EQ(At(b, 3, 3), iTL);
        EXPECT_EQ(At(b, 15, 3), iTL);
        EXPECT_EQ(At(b, 16, 3), iBR);
        EXPECT_EQ(At(b, 3, 12), iBR);
        EXPECT_EQ(At(b, 16, 12), iBR);
        EXPECT_EQ(At(b, 8, 8), clWhite) << "the middle is left alone";
        // (18, 8) and (8, 14) lie on the exclusive right and bottom coordinates, so no edge pixel
        // may reach them.
        EXPECT_EQ(At(b, 18, 8), clWhite);
        EXPECT_EQ(At(b, 8, 14), clWhite);
        EXPECT_EQ(b.Canvas().Brush.Color, clRed) << "the caller's brush is kept";
    }
    // Flat: a polygon outline in button shadow over the inclusive corners, filled with the brush.
    TBitmap f(20, 16);
    // A yellow brush shows that the flat style fills its interior, unlike the two ring styles.
    f.Canvas().Brush.Color = clYellow;
    iDrawEdge(f.Canvas(), TRect{2, 2, 18, 14}, idesFlat);
    EXPECT_EQ(At(f, 2, 2), 0x808080);
    EXPECT_EQ(At(f, 17, 13), 0x808080);
    // The outline reaches (17, 13) but not (18, 14), so right and bottom stay exclusive here too.
    EXPECT_EQ(At(f, 18, 14), clWhite);
    EXPECT_EQ(At(f, 8, 8), clYellow);
    // Anything else draws nothing.
    TBitmap n(20, 16);
    // Seven is cast to a value outside the named styles.
    iDrawEdge(n.Canvas(), TRect{2, 2, 18, 14}, static_cast<TiDrawEdgeStyle>(7));
    EXPECT_EQ(Count(n, clWhite), 20 * 16);
}

// A raised horizontal line is white on its own row with black one row below. The end point is
// excluded after the ends are ordered.
TEST(IDraw, LineBevel)
{
    TBitmap b(20, 20);
    TCanvas& c = b.Canvas();
    // A grey background keeps both the white and the black stroke distinguishable from untouched
    // pixels.
    c.Brush.Color = clGray;
    c.FillRect(TRect{0, 0, 20, 20});
    LineBevel(c, 15, 5, 2, 5, ibsRaised); // right to left: ordered before drawing
    EXPECT_EQ(At(b, 2, 5), clWhite);
    EXPECT_EQ(At(b, 14, 5), clWhite);
    EXPECT_EQ(At(b, 15, 5), clGray);
    EXPECT_EQ(At(b, 2, 6), clBlack);
    EXPECT_EQ(At(b, 14, 6), clBlack);
    // Lowered and vertical: black on column 10 and white on column 11. After ordering, y 9 is the
    // start and y 15 the excluded end, so (11, 15) stays grey.
    LineBevel(c, 10, 15, 10, 9, ibsLowered);
    EXPECT_EQ(At(b, 10, 9), clBlack);
    EXPECT_EQ(At(b, 11, 9), clWhite);
    EXPECT_EQ(At(b, 11, 14), clWhite);
    EXPECT_EQ(At(b, 11, 15), clGray);
    EXPECT_EQ(c.Pen.Color, clWhite) << "the second pen stays selected";
}

// Unlike iDrawEdge, these borders reach the inclusive corner (12, 12). The raised border is grey
// outside top-left, black outside bottom-right, white inside top-left and grey inside
// bottom-right. The sunken border swaps the light and dark sides.
TEST(IDraw, RaisedAndSunkenBorders)
{
    TBitmap b(20, 20);
    DrawRaisedBorder(b.Canvas(), TRect{2, 2, 12, 12});
    EXPECT_EQ(At(b, 2, 2), 0x808080);
    EXPECT_EQ(At(b, 12, 12), clBlack);
    EXPECT_EQ(At(b, 3, 3), clWhite);
    EXPECT_EQ(At(b, 11, 11), 0x808080);
    TBitmap s(20, 20);
    DrawSunkenBorder(s.Canvas(), TRect{2, 2, 12, 12});
    EXPECT_EQ(At(s, 12, 12), clWhite);
    EXPECT_EQ(At(s, 3, 3), clBlack);
}

// Half the bitmap is navy, so the rectangle crosses two backgrounds. Drawing it a second time must
// restore every pixel, which means each draw is its own exact inverse.
TEST(IDraw, FocusRectangleTwiceRemovesIt)
{
    TBitmap b(24, 24);
    b.Canvas().Brush.Color = clNavy;
    b.Canvas().FillRect(TRect{0, 0, 12, 24});
    // copy() gives a separate image, so the later drawing on b cannot change the reference.
    const QImage before = b.Image().copy();
    iDrawFocusRect(b.Canvas(), TRect{3, 3, 20, 20}, clRed);
    EXPECT_NE(b.Image(), before);
    iDrawFocusRect(b.Canvas(), TRect{3, 3, 20, 20}, clRed);
    EXPECT_EQ(b.Image(), before);
}

TEST(IDraw, ShapesKeepTheirGeometry)
{
    TBitmap a(20, 20), swapped(20, 20);
    a.Canvas().Brush.Color = clRed;
    swapped.Canvas().Brush.Color = clRed;
    // The second rectangle has its corners swapped. Identical images mean iRectangle orders the
    // corners before drawing.
    iRectangle(a.Canvas(), TRect{3, 4, 15, 12});
    iRectangle(swapped.Canvas(), TRect{15, 12, 3, 4});
    EXPECT_EQ(a.Image(), swapped.Image());

    TBitmap t(20, 20);
    t.Canvas().Brush.Color = clBlue;
    t.Canvas().Pen.Color = clBlue;
    // Pen and brush are both blue, so outline and fill cannot be told apart and only coverage is
    // tested.
    iDrawTriangle(t.Canvas(), TRect{2, 2, 18, 18}, idUp);
    EXPECT_EQ(At(t, 10, 2), clBlue);  // apex
    EXPECT_EQ(At(t, 10, 15), clBlue); // inside
    EXPECT_EQ(At(t, 3, 3), clWhite);
    // Nine is outside the named directions. No pixel is checked; the call only has to return.
    iDrawTriangle(t.Canvas(), TRect{2, 2, 18, 18}, static_cast<TiDirection>(9));

    TBitmap up(20, 20);
    iDrawButtonArrowUp(up.Canvas(), TRect{0, 0, 20, 20}, false);
    // Centre (9, 10): base row 11 from x 6 to 12, apex (9, 8).
    EXPECT_EQ(At(up, 6, 11), clBlack);
    EXPECT_EQ(At(up, 12, 11), clBlack);
    EXPECT_EQ(At(up, 9, 8), clBlack);
    EXPECT_EQ(At(up, 9, 7), clWhite);
    EXPECT_EQ(At(up, 9, 12), clWhite);
    // Pressed moves the arrow one pixel right and down, so its old apex (9, 8) is white and (10,
    // 9) is black.
    TBitmap pressed(20, 20);
    iDrawButtonArrowUp(pressed.Canvas(), TRect{0, 0, 20, 20}, true);
    EXPECT_EQ(At(pressed, 10, 9), clBlack);
    EXPECT_EQ(At(pressed, 9, 8), clWhite);
    TBitmap down(20, 20);
    iDrawButtonArrowDown(down.Canvas(), TRect{0, 0, 20, 20}, false);
    // Centre (9, 9): base row 7, apex (9, 10).
    EXPECT_EQ(At(down, 6, 7), clBlack);
    EXPECT_EQ(At(down, 9, 10), clBlack);
    EXPECT_EQ(At(down, 9, 11), clWhite);
}

// Screen y grows downward, so an angle of 45 degrees lands up and to the right of the centre. The
// checked points lie about 29.7, 9.9 and 49.5 pixels from (50, 50), against radii 20 and 40.
TEST(IDraw, ArcSegmentIsARingSector)
{
    TBitmap b(100, 100);
    ArcSegment(b.Canvas(), 90, 0, 20, 40, TPoint{50, 50}, clGreen); // angles given in either order
    EXPECT_EQ(At(b, 50 + 21, 50 - 21), clGreen);                    // 45 degrees, radius ~30: up and right
    EXPECT_EQ(At(b, 50 - 21, 50 - 21), clWhite);                    // 135 degrees: outside the sector
    EXPECT_EQ(At(b, 50 + 7, 50 - 7), clWhite);                      // inside the inner radius
    EXPECT_EQ(At(b, 50 + 35, 50 - 35), clWhite);                    // beyond the outer radius
    TBitmap arc(100, 100);
    // With both radii 30, (80, 50) lies at 0 degrees and (50, 20) at 90 degrees on the circle.
    ArcSegment(arc.Canvas(), 0, 180, 30, 30, TPoint{50, 50}, clGreen);
    EXPECT_EQ(At(arc, 80, 50), clGreen);
    EXPECT_EQ(At(arc, 50, 20), clGreen);
    EXPECT_EQ(At(arc, 50, 40), clWhite) << "equal radii draw the arc only";
}

TEST(IDraw, LinearGradientRunsFromColourToColour)
{
    // Eleven rows give ten steps: row 0 takes the first colour, row 10 the last, and row 5 lies
    // halfway.
    TBitmap b(10, 11);
    DrawGradientDirection(b.Canvas(), TRect{0, 0, 10, 11}, ifdTopBottom, clBlack, clWhite);
    EXPECT_EQ(At(b, 4, 0), clBlack);
    EXPECT_EQ(At(b, 4, 10), clWhite);
    EXPECT_EQ(At(b, 4, 5), 0x00808080); // halfway, 127.5 to the even 128
    // Every stroke is a full row, so both ends of a row match.
    EXPECT_EQ(At(b, 0, 5), At(b, 9, 5));
    TBitmap r(10, 11);
    // Bottom-top puts the first colour on the last row.
    DrawGradientDirection(r.Canvas(), TRect{0, 0, 10, 11}, ifdBottomTop, clRed, clBlue);
    EXPECT_EQ(At(r, 4, 0), clBlue);
    EXPECT_EQ(At(r, 4, 10), clRed);
    TBitmap lr(11, 4);
    DrawGradientDirection(lr.Canvas(), TRect{0, 0, 11, 4}, ifdLeftRight, clBtnFace, clBlack);
    // The left column must hold clBtnFace already translated to RGB.
    EXPECT_EQ(At(lr, 0, 1), 0x00C8D0D4) << "a system colour is translated first";
    EXPECT_EQ(At(lr, 10, 1), clBlack);
}

// A rectangle one row high has zero steps. Only row 1 may change, and it takes the first colour:
// exactly 10 red pixels.
TEST(IDraw, GradientWithZeroStepsDrawsOneStroke)
{
    TBitmap b(10, 4);
    DrawGradientDirection(b.Canvas(), TRect{0, 1, 10, 2}, ifdTopBottom, clRed, clBlue);
    EXPECT_EQ(At(b, 3, 1), clRed);
    EXPECT_EQ(Count(b, clRed), 10);
    TBitmap odd(10, 4);
    // Twenty is not a named direction. Even in a two-row rectangle only one 10-pixel stroke of the
    // first colour appears.
    DrawGradientDirection(odd.Canvas(), TRect{0, 1, 10, 3}, static_cast<TiFillDirection>(20), clRed, clBlue);
    EXPECT_EQ(Count(odd, clRed), 10) << "an unknown direction draws one stroke";
}

// In a 41 by 41 square the gradient starts at the middle, with the first colour at (19, 19) for
// the outward direction and the last colour there for the inward one.
TEST(IDraw, RectangleAndCircleGradientsStartAtTheCentre)
{
    TBitmap out(41, 41), in(41, 41);
    DrawGradientDirection(out.Canvas(), TRect{0, 0, 41, 41}, ifdRectangleOut, clBlack, clWhite);
    DrawGradientDirection(in.Canvas(), TRect{0, 0, 41, 41}, ifdRectangleIn, clBlack, clWhite);
    EXPECT_EQ(At(out, 19, 19), clBlack);
    EXPECT_EQ(At(in, 19, 19), clWhite);
    // For the outward rectangle, (20, 15) is nearer the middle than (20, 2) and so closer to
    // black.
    EXPECT_LT(Brightness(At(out, 20, 15)), Brightness(At(out, 20, 2)));
    TBitmap circle(41, 41);
    DrawGradientDirection(circle.Canvas(), TRect{0, 0, 41, 41}, ifdCircleOut, clBlack, clWhite);
    EXPECT_LT(Brightness(At(circle, 20, 20)), Brightness(At(circle, 2, 2)));
}

TEST(IDraw, ShadedBallAndDiscs)
{
    TBitmap b(41, 41);
    // The first colour fills the corners outside the ball. Inside, the ball shades from the
    // highlight to the given colour.
    DrawGradient(b.Canvas(), clBtnFace, clRed, TRect{0, 0, 41, 41}, false);
    EXPECT_EQ(At(b, 0, 0), 0x00C8D0D4) << "outside the circle: background";
    EXPECT_EQ(At(b, 40, 40), 0x00C8D0D4);
    EXPECT_EQ(At(b, 0, 40), 0x00C8D0D4);
    const TColor centre = At(b, 20, 20);
    // The centre keeps full red with green strictly between 0 and 255, so it is neither pure red
    // nor white.
    EXPECT_EQ(iGetRValue(centre), 255);
    EXPECT_GT(iGetGValue(centre), 0);
    EXPECT_LT(iGetGValue(centre), 255);
    // Not reversed the light falls from the upper left: white there, the colour lower right.
    EXPECT_GT(Brightness(At(b, 10, 10)), Brightness(At(b, 30, 30)));
    TBitmap rev(41, 41);
    // Reversed moves the light to the lower right.
    DrawGradient(rev.Canvas(), clBtnFace, clRed, TRect{0, 0, 41, 41}, true);
    EXPECT_LT(Brightness(At(rev, 10, 10)), Brightness(At(rev, 30, 30)));

    TBitmap raised(41, 41), sunken(41, 41);
    // Both discs have radius 15 about (20, 20). (12, 12) and (27, 27) lie inside, on opposite
    // sides of the centre, so their lightness shows where the light falls.
    DrawGradientCircleRaised(raised.Canvas(), clBtnFace, TPoint{20, 20}, 15);
    DrawGradientCircleSunken(sunken.Canvas(), clBtnFace, TPoint{20, 20}, 15);
    EXPECT_GT(Brightness(At(raised, 12, 12)), Brightness(At(raised, 27, 27)));
    EXPECT_LT(Brightness(At(sunken, 12, 12)), Brightness(At(sunken, 27, 27)));
    EXPECT_EQ(At(raised, 2, 2), clWhite) << "nothing outside the disc";
    TBitmap none(10, 10);
    // Radius zero must leave all 100 pixels white.
    DrawGradientCircle(none.Canvas(), clRed, clBlue, TPoint{5, 5}, 0, false);
    EXPECT_EQ(Count(none, clWhite), 100);
}

// Each call is far too large to draw, and the test requires each to return with the bitmap
// untouched.
TEST(IDraw, HugeShapesAreRefusedNotLooped)
{
    TBitmap b(10, 10);
    DrawGradient(b.Canvas(), clBtnFace, clRed, TRect{0, 0, 2000000000, 10}, false);
    DrawGradientDirection(b.Canvas(), TRect{0, 0, 10, 2000000000}, ifdTopBottom, clRed, clBlue);
    DrawGradientCircle(b.Canvas(), clRed, clBlue, TPoint{5, 5}, 2000000000, false);
    // This rectangle spans the whole int range. Its width, 4294967295, does not fit in an int.
    DrawGradientDirection(b.Canvas(), TRect{-2147483647 - 1, 0, 2147483647, 10}, ifdLeftRight, clRed, clBlue);
    EXPECT_EQ(Count(b, clWhite), 100);
}

TEST(IDraw, SlopedBevelLineKeepsItsEnds)
{
    // Ordering a sloped line from right to left swaps its ends, not just its x values.
    TBitmap b(20, 20);
    TCanvas& c = b.Canvas();
    c.Brush.Color = clGray;
    c.FillRect(TRect{0, 0, 20, 20});
    // The ends (15, 2) and (3, 8) are swapped as pairs, so the line starts at (3, 8) with black
    // one row below. It ends before (15, 2).
    LineBevel(c, 15, 2, 3, 8, ibsRaised);
    EXPECT_EQ(At(b, 3, 8), clWhite);
    EXPECT_EQ(At(b, 3, 9), clBlack);
    EXPECT_EQ(At(b, 3, 2), clGray) << "the mirrored line (3, 2) - (15, 8) is not drawn";
    EXPECT_EQ(At(b, 14, 8), clGray);
}

// Each case checks a pixel at the apex, one at the middle of the base and one beside the apex that
// must stay white.
TEST(IDraw, TrianglesPointTheirWay)
{
    struct Case
    {
        TiDirection direction;
        TPoint apex, base, besideApex;
    };
    // Rectangle (2, 2, 18, 18): middle (10, 10).
    const Case cases[] = {
        {idUp, {10, 2}, {10, 17}, {3, 3}},
        {idDown, {10, 18}, {10, 3}, {3, 17}},
        {idRight, {18, 10}, {3, 10}, {17, 3}},
        {idLeft, {2, 10}, {17, 10}, {3, 3}},
    };
    for (const Case& k : cases) {
        TBitmap t(20, 20);
        t.Canvas().Brush.Color = clBlue;
        t.Canvas().Pen.Color = clBlue;
        iDrawTriangle(t.Canvas(), TRect{2, 2, 18, 18}, k.direction);
        SCOPED_TRACE(int(k.direction));
        EXPECT_EQ(At(t, k.apex.X, k.apex.Y), clBlue);
        EXPECT_EQ(At(t, k.base.X, k.base.Y), clBlue);
        EXPECT_EQ(At(t, k.besideApex.X, k.besideApex.Y), clWhite);
    }
}

TEST(IDraw, ReversedFillDirectionsSwapTheColours)
{
    // Each reversed direction is its partner with the two colours exchanged, pixel for pixel.
    const std::pair<TiFillDirection, TiFillDirection> pairs[] = {
        {ifdTopBottom, ifdBottomTop},
        {ifdLeftRight, ifdRightLeft},
        {ifdTopLeftBottomRight, ifdBottomRightTopLeft},
        {ifdBottomLeftTopRight, ifdTopRightBottomLeft},
        {ifdRectangleOut, ifdRectangleIn},
        {ifdCircleOut, ifdCircleIn},
    };
    for (const auto& [forward, reversed] : pairs) {
        TBitmap a(24, 20), b(24, 20);
        DrawGradientDirection(a.Canvas(), TRect{0, 0, 24, 20}, forward, clNavy, clYellow);
        DrawGradientDirection(b.Canvas(), TRect{0, 0, 24, 20}, reversed, clYellow, clNavy);
        EXPECT_EQ(a.Image(), b.Image()) << int(forward) << " and " << int(reversed);
    }
}

TEST(IDraw, DiagonalGradientsRunAlongTheirDiagonals)
{
    TBitmap tl(20, 20);
    DrawGradientDirection(tl.Canvas(), TRect{0, 0, 20, 20}, ifdTopLeftBottomRight, clBlack, clWhite);
    // Strokes are anti-diagonals: equal colour on x + y = const, light growing to the lower right.
    EXPECT_EQ(At(tl, 15, 2), At(tl, 2, 15));
    EXPECT_LT(Brightness(At(tl, 1, 1)), Brightness(At(tl, 10, 10)));
    EXPECT_LT(Brightness(At(tl, 10, 10)), Brightness(At(tl, 18, 17)));
    TBitmap bl(20, 20);
    DrawGradientDirection(bl.Canvas(), TRect{0, 0, 20, 20}, ifdBottomLeftTopRight, clBlack, clWhite);
    // Strokes are diagonals: equal colour on x - y = const, light growing to the upper right.
    EXPECT_EQ(At(bl, 3, 3), At(bl, 16, 16));
    EXPECT_LT(Brightness(At(bl, 1, 18)), Brightness(At(bl, 10, 10)));
    EXPECT_LT(Brightness(At(bl, 10, 10)), Brightness(At(bl, 18, 1)));
}
