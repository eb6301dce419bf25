/*
 * Drawing helpers for instruments on a TCanvas: bevelled lines, three-dimensional edges and
 * borders, button arrows, triangles, arc bands and gradient fills. Each sets the pen and brush it
 * needs and leaves them changed for the caller, except iDrawEdge, which restores the brush. The
 * gradients blend two colours with Blend, one stroke per step, and skip shapes that would need
 * more than kMaxGradientSteps strokes.
 */
#include "instruments/canvas/i_draw.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/i_colors.h"
#include "instruments/canvas/i_geometry.h"
#include "instruments/canvas/i_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// Gradients draw one stroke per colour step; beyond this many steps the shape is larger than
// any surface and is not drawn at all.
constexpr std::int64_t kMaxGradientSteps = 1 << 16;

int Channel(double value)
{
    // Rounding before the clamp and cast keeps a blend outside 0 .. 255 from wrapping.
    return static_cast<int>(std::clamp(RoundHalfEven(value), 0.0, 255.0));
}

// Round(t * a + (1 - t) * b) per channel.
TColor Blend(double t, TColor a, TColor b)
{
    // t = 1 gives a and t = 0 gives b; half way between 255 and 0 is 127.5, which rounds half-even
    // to 128.
    return RGBColor(Channel(t * iGetRValue(a) + (1 - t) * iGetRValue(b)),
                    Channel(t * iGetGValue(a) + (1 - t) * iGetGValue(b)),
                    Channel(t * iGetBValue(a) + (1 - t) * iGetBValue(b)));
}

void Segment(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// One ring of a three-dimensional edge: the top and left lines in one colour, the right and
// bottom lines (with the top-right and bottom-left corners) in the other.
void EdgeRing(TCanvas& canvas, const TRect& r, TColor topLeft, TColor bottomRight)
{
    if (r.IsEmpty()) return;
    canvas.Brush.Color = topLeft;
    // The first-colour rectangles end one pixel short, leaving the top-right and bottom-left
    // corners to the second colour drawn after them.
    canvas.FillRect(TRect{r.Left, r.Top, r.Right - 1, r.Top + 1});
    canvas.FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom - 1});
    canvas.Brush.Color = bottomRight;
    canvas.FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
    canvas.FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom - 1});
}

void BorderPolylines(TCanvas& canvas, const TRect& r, const std::array<TColor, 4>& pens)
{
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    // Four L-shaped polylines: the outer top-left, the outer bottom-right along Bottom and Right,
    // then both one pixel further in.
    const std::array<std::array<TPoint, 3>, 4> lines = {{
        {TPoint{L, B - 1}, TPoint{L, T}, TPoint{R - 1, T}},
        {TPoint{L, B}, TPoint{R, B}, TPoint{R, T}},
        {TPoint{L + 1, B - 2}, TPoint{L + 1, T + 1}, TPoint{R - 2, T + 1}},
        {TPoint{L + 1, B - 1}, TPoint{R - 1, B - 1}, TPoint{R - 1, T + 1}},
    }};
    for (size_t i = 0; i < lines.size(); ++i) {
        canvas.Pen.Color = pens[i];
        canvas.Polyline(lines[i].data(), 3);
    }
}

} // namespace

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    Segment(canvas, x1, y1, x2, y2);
}

void LineBevel(TCanvas& canvas, int x1, int y1, int x2, int y2, TiBevelStyle style)
{
    // Vertical is judged by equal x alone; every other line is ordered left to right.
    const bool vertical = x1 == x2;
    // Ordering swaps whole end points, so a sloped line stays the same line.
    if (vertical ? y1 > y2 : x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (style == ibsNone) {
        Segment(canvas, x1, y1, x2, y2);
        return;
    }
    TColor first, second;
    if (style == ibsRaised) {
        first = clWhite;
        second = clBlack;
    } else if (style == ibsLowered) {
        first = clBlack;
        second = clWhite;
    } else {
        // Styles other than none, raised and lowered draw nothing.
        return;
    }
    canvas.Pen.Color = first;
    Segment(canvas, x1, y1, x2, y2);
    canvas.Pen.Color = second;
    // The second colour goes one pixel right of a vertical line and one pixel below any other, and
    // stays the pen colour afterwards.
    if (vertical)
        Segment(canvas, x1 + 1, y1, x2 + 1, y2);
    else
        Segment(canvas, x1, y1 + 1, x2, y2 + 1);
}

void iDrawEdge(TCanvas& canvas, const TRect& rect, TiDrawEdgeStyle style)
{
    if (style == idesFlat) {
        canvas.Pen.Color = clBtnShadow;
        canvas.Pen.Style = TPenStyle::psSolid;
        const TPoint pts[4] = {{rect.Left, rect.Top},
                               {rect.Right - 1, rect.Top},
                               {rect.Right - 1, rect.Bottom - 1},
                               {rect.Left, rect.Bottom - 1}};
        canvas.Polygon(pts, 4);
        return;
    }
    if (style != idesSunken && style != idesRaised) return;
    // The edge uses its own colours and leaves the caller's brush as it was.
    const TBrush keep = canvas.Brush;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    TRect inner = rect;
    // The inner ring is inset one pixel on every side; sunken puts the darker colours at the
    // top-left of both rings, raised the lighter ones.
    InflateRect(inner, -1, -1);
    if (style == idesSunken) {
        EdgeRing(canvas, rect, clBtnShadow, clBtnHighlight);
        EdgeRing(canvas, inner, cl3DDkShadow, cl3DLight);
    } else {
        EdgeRing(canvas, rect, cl3DLight, cl3DDkShadow);
        EdgeRing(canvas, inner, clBtnHighlight, clBtnShadow);
    }
    canvas.Brush = keep;
}

void DrawRaisedBorder(TCanvas& canvas, const TRect& rect)
{
    BorderPolylines(canvas, rect, {clBtnShadow, clBlack, clBtnHighlight, clBtnShadow});
}

void DrawSunkenBorder(TCanvas& canvas, const TRect& rect)
{
    // Raised and sunken differ only in the swapped pens of the outer bottom-right and inner
    // top-left lines.
    BorderPolylines(canvas, rect, {clBtnShadow, clBtnHighlight, clBlack, clBtnShadow});
}

void iDrawFocusRect(TCanvas& canvas, const TRect& rect, TColor color)
{
    canvas.Pen.Color = color;
    canvas.Brush.Color = color;
    iDrawFocusRect2(canvas, rect);
}

void iDrawFocusRect2(TCanvas& canvas, const TRect& rect)
{
    canvas.DrawFocusRect(rect);
}

void iRectangle(TCanvas& canvas, const TRect& rect)
{
    canvas.Rectangle(iRect(rect.Left, rect.Top, rect.Right, rect.Bottom));
}

namespace {

void ButtonArrow(TCanvas& canvas, int cx, int cy, bool pressed, bool up)
{
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Brush.Color = clBlack;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    // Pressed moves the arrow one pixel right and down.
    if (pressed) {
        ++cx;
        ++cy;
    }
    if (up) {
        // A filled triangle seven pixels wide over rows cy - 2 .. cy + 1; up has its base on the
        // bottom row, down on the top.
        const TPoint pts[3] = {{cx - 3, cy + 1}, {cx + 3, cy + 1}, {cx, cy - 2}};
        canvas.Polygon(pts, 3);
    } else {
        const TPoint pts[3] = {{cx - 3, cy - 2}, {cx + 3, cy - 2}, {cx, cy + 1}};
        canvas.Polygon(pts, 3);
    }
}

} // namespace

void iDrawButtonArrowUp(TCanvas& canvas, const TRect& rect, bool pressed)
{
    ButtonArrow(canvas, MidPoint(rect.Left, rect.Right) - 1, MidPoint(rect.Top, rect.Bottom), pressed, true);
}

void iDrawButtonArrowDown(TCanvas& canvas, const TRect& rect, bool pressed)
{
    ButtonArrow(canvas, MidPoint(rect.Left, rect.Right) - 1, MidPoint(rect.Top, rect.Bottom) - 1, pressed,
                false);
}

void iDrawTriangle(TCanvas& canvas, const TRect& rect, TiDirection direction)
{
    const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    const int mx = MidPoint(L, R), my = MidPoint(T, B);
    std::array<TPoint, 3> pts;
    // The apex is the middle of the side named by the direction, the base the opposite side's
    // corners; an unknown direction draws nothing.
    switch (direction) {
    case idUp: pts = {TPoint{mx, T}, TPoint{L, B}, TPoint{R, B}}; break;
    case idDown: pts = {TPoint{mx, B}, TPoint{L, T}, TPoint{R, T}}; break;
    case idRight: pts = {TPoint{R, my}, TPoint{L, T}, TPoint{L, B}}; break;
    case idLeft: pts = {TPoint{L, my}, TPoint{R, T}, TPoint{R, B}}; break;
    default: return;
    }
    canvas.Polygon(pts.data(), 3);
}

void ArcSegment(TCanvas& canvas, double angle1, double angle2, int radius1, int radius2, TPoint center,
                TColor color)
{
    canvas.Pen.Color = color;
    canvas.Brush.Color = color;
    if (angle1 > angle2) std::swap(angle1, angle2);
    constexpr int kSteps = 400;
    const double step = (angle2 - angle1) / kSteps;
    // End points use the angles themselves rather than angle1 + i * step, so rounding never moves
    // the last point off angle2.
    auto angleAt = [&](int i) { return i == 0 ? angle1 : (i == kSteps ? angle2 : angle1 + i * step); };

    std::vector<TPoint> pts;
    pts.reserve(2 * (kSteps + 1) + 1);
    for (int i = 0; i <= kSteps; ++i)
        pts.push_back(GetXYRadPoint(angleAt(i), radius1, center));
    // Equal radii give an open arc in the pen colour; otherwise the radius2 arc returns in reverse
    // and the repeated first point closes a band filled in the brush colour.
    if (radius1 == radius2) {
        canvas.Polyline(pts);
        return;
    }
    for (int i = kSteps; i >= 0; --i)
        pts.push_back(GetXYRadPoint(angleAt(i), radius2, center));
    pts.push_back(pts.front());
    canvas.Polygon(pts);
}

void DrawGradient(TCanvas& canvas, TColor background, TColor color, const TRect& rect, bool reverse)
{
    canvas.Pen.Style = TPenStyle::psSolid;
    const TColor rgb = ColorToRGB(color);
    const TColor a = reverse ? clWhite : rgb;
    const TColor b = reverse ? rgb : clWhite;
    // r is half the width rounded up: a rect from 0 to 20 has r = 10 and 40 strokes; the height
    // does not enter.
    const std::int64_t r = (static_cast<std::int64_t>(rect.Right) - rect.Left + 1) / 2;
    const std::int64_t n = 4 * r;
    if (n <= 0 || n > kMaxGradientSteps) return;
    const int L = rect.Left, T = rect.Top, R = rect.Right, B = rect.Bottom;
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        // Stroke 0 is b (white unless reversed) and the colour nears a as i grows.
        canvas.Pen.Color = Blend(t, a, b) | kPaletteRGBFlag;
        if (i < n / 2) {
            // The first half are anti-diagonals growing from the top-left corner; the second half
            // run from the right edge to the bottom edge, shifted one pixel per stroke.
            Segment(canvas, CheckedInt(L + i), T, L, CheckedInt(T + i));
        } else {
            const std::int64_t k = i - n / 2;
            Segment(canvas, R, CheckedInt(T + k), CheckedInt(L + k), B);
        }
    }

    // Everything outside the circle goes back to the background, column by column.
    canvas.Pen.Color = background;
    const int mx = MidPoint(L, R), my = MidPoint(T, B);
    const std::int64_t steps = 8 * r;
    std::int64_t previous = -1;
    // A quarter circle of radius r around the centre in 8r angle steps; each new x gives four
    // background columns, left and right of the centre, from the circle's edge outward above and
    // below.
    for (std::int64_t j = 0; j <= steps; ++j) {
        const double phi =
            static_cast<double>(j) * 90.0 / static_cast<double>(steps) * (std::numbers::pi / 180.0);
        const std::int64_t x = RoundToInt64(static_cast<double>(r) * std::cos(phi));
        const std::int64_t y = RoundToInt64(static_cast<double>(r) * std::sin(phi));
        // Near phi = 0 several angles round to the same x; the first has the smallest y, so its
        // columns reach farthest and cover the rest.
        if (x == previous) continue;
        previous = x;
        const int xr = CheckedInt(mx + x), xl = CheckedInt(mx - x);
        const int yu = CheckedInt(my - y), yd = CheckedInt(my + y);
        Segment(canvas, xr, yu, xr, T - 1);
        Segment(canvas, xl, yu, xl, T - 1);
        Segment(canvas, xr, yd, xr, B);
        Segment(canvas, xl, yd, xl, B);
    }
}

void DrawGradientDirection(TCanvas& canvas, const TRect& rect, TiFillDirection direction, TColor color1,
                           TColor color2)
{
    const TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
    const std::int64_t w = static_cast<std::int64_t>(rect.Right) - rect.Left;
    const std::int64_t h = static_cast<std::int64_t>(rect.Bottom) - rect.Top;
    const std::int64_t M = std::max(rect.Right, rect.Bottom);
    canvas.Brush.Style = TBrushStyle::bsClear;

    // Steps, pen width and whether the blend runs from colour2 to colour1, by direction.
    struct Plan
    {
        std::int64_t steps;
        int penWidth;
        bool reversed;
    };
    const Plan plan = [&]() -> Plan {
        switch (direction) {
        case ifdTopBottom: return {h - 1, 1, false};
        case ifdBottomTop: return {h - 1, 1, true};
        case ifdLeftRight: return {w - 1, 1, false};
        case ifdRightLeft: return {w - 1, 1, true};
        case ifdTopLeftBottomRight:
        case ifdBottomLeftTopRight: return {2 * M - 2, 1, false};
        case ifdBottomRightTopLeft:
        case ifdTopRightBottomLeft: return {2 * M - 2, 1, true};
        case ifdRectangleOut: return {(M - 1) / 3, 2, false};
        case ifdRectangleIn: return {(M - 1) / 3, 2, true};
        case ifdCircleOut: return {(M - 1) / 8, 16, false};
        case ifdCircleIn: return {(M - 1) / 8, 16, true};
        }
        // An unknown direction makes one stroke, drawn by the default case on the top row.
        return {0, 1, false};
    }();
    const std::int64_t s = plan.steps;
    const bool reversed = plan.reversed;
    if (s > kMaxGradientSteps) return;
    canvas.Pen.Width = plan.penWidth;

    // Diagonal, rectangle and circle fills take their step count from the larger of Right and
    // Bottom and are laid out from the origin with W and H, not from Left and Top.
    const double W = static_cast<double>(rect.Right) - 1, H = static_cast<double>(rect.Bottom) - 1;
    // Row and column fills make one stroke per pixel: height 10 gives s = 9 and rows Top .. Top +
    // 9; height 0 gives s = -1 and nothing is drawn.
    for (std::int64_t k = 0; k <= s; ++k) {
        // A fill one step long has nothing to blend over: it is one stroke in the start colour.
        const double t = s == 0 ? 0.0 : static_cast<double>(k) / static_cast<double>(s);
        // Unreversed strokes start in colour1 and end in colour2.
        canvas.Pen.Color = reversed ? Blend(t, c1, c2) : Blend(t, c2, c1);
        switch (direction) {
        case ifdLeftRight:
        case ifdRightLeft:
            Segment(canvas, CheckedInt(rect.Left + k), rect.Top, CheckedInt(rect.Left + k), rect.Bottom);
            break;
        case ifdTopLeftBottomRight:
        case ifdBottomRightTopLeft:
            // Anti-diagonals sweep from the top-left corner until, at t = 1, they join (2W - 1, 0)
            // and (-1, 2H).
            Segment(canvas, RoundToInt(2 * t * W) - 1, 0, -1, RoundToInt(2 * t * H));
            break;
        case ifdBottomLeftTopRight:
        case ifdTopRightBottomLeft:
            Segment(canvas, 0, RoundToInt(H - RoundHalfEven(2 * t * H)), RoundToInt(2 * t * W),
                    RoundToInt(H));
            break;
        case ifdRectangleOut:
        case ifdRectangleIn:
            // Outlines only, as the brush is clear: concentric rectangles growing from the centre
            // to W by H.
            canvas.Rectangle(RoundToInt(W / 2 - t * W / 2), RoundToInt(H / 2 - t * H / 2),
                             RoundToInt(W / 2 + t * W / 2), RoundToInt(H / 2 + t * H / 2));
            break;
        case ifdCircleOut:
        case ifdCircleIn: {
            // 1.414 is about the square root of two, so the last ellipse reaches the corners; the
            // ring spacing stays under 6 pixels, narrower than the 16-pixel pen.
            const double u = t * 1.414;
            canvas.Ellipse(RoundToInt(W / 2 - u * W / 2), RoundToInt(H / 2 - u * H / 2),
                           RoundToInt(W / 2 + u * W / 2), RoundToInt(H / 2 + u * H / 2));
            break;
        }
        default:
            Segment(canvas, rect.Left, CheckedInt(rect.Top + k), rect.Right, CheckedInt(rect.Top + k));
            break;
        }
    }
    const int cx = CheckedInt(rect.Left + w / 2 - 1), cy = CheckedInt(rect.Top + h / 2 - 1);
    // The rectangle fills set the centre pixel in their innermost colour.
    if (direction == ifdRectangleOut)
        canvas.SetPixel(cx, cy, c1);
    else if (direction == ifdRectangleIn)
        canvas.SetPixel(cx, cy, c2);
}

void DrawGradientCircle(TCanvas& canvas, TColor color1, TColor color2, TPoint center, int radius, bool sunken)
{
    const TColor c1 = ColorToRGB(color1), c2 = ColorToRGB(color2);
    canvas.Brush.Style = TBrushStyle::bsClear;
    canvas.Pen.Style = TPenStyle::psSolid;
    if (radius <= 0 || radius > kMaxGradientSteps) return;
    const double rad = radius;
    // Chords are drawn at half-pixel spacing along the anti-diagonal, starting beyond the circle;
    // points outside the radius are skipped.
    const double T = rad / std::sqrt(2.0) + 2;
    double px = -std::trunc(T), py = std::trunc(T);
    while (px < T) {
        const double d = std::hypot(px, py);
        px += 0.5;
        py -= 0.5;
        if (d > rad) continue;
        // Offsetting by v on both axes moves sqrt(rad² - d²), putting (x1, y1) on the circle; its
        // mirror is the chord's other end.
        const double v = std::sqrt(rad * rad - d * d) / std::sqrt(2.0);
        const int x1 = TruncToInt(px + v), y1 = TruncToInt(py + v);
        const int x2 = -y1, y2 = -x1; // the mirror across the anti-diagonal
        // e grows from upper left to lower right, so with the wrappers' bright colour1 a raised
        // circle is bright at the upper left and a sunken one dim there.
        const double e = (rad + px) / rad / 2;
        canvas.Pen.Color = (sunken ? Blend(e, c1, c2) : Blend(e, c2, c1)) | kPaletteRGBFlag;
        Segment(canvas, center.X + x1 - 1, center.Y - y1 - 1, center.X + x2 - 1, center.Y - y2 - 1);
    }
}

void DrawGradientCircleRaised(TCanvas& canvas, TColor color, TPoint center, int radius)
{
    DrawGradientCircle(canvas, ColorGradientBright(color), ColorGradientDim(color), center, radius, false);
}

void DrawGradientCircleSunken(TCanvas& canvas, TColor color, TPoint center, int radius)
{
    DrawGradientCircle(canvas, ColorGradientBright(color), ColorGradientDim(color), center, radius, true);
}
