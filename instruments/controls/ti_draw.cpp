/*
 * Draws bevelled triangles and pointers, a bevel border and a shaded tube straight onto a caller's
 * canvas. Triangle and Pointer pick vertices from a Frame of the rectangle's edges and centre and
 * pair each side with a light or dark colour. They hand both to FillBevelled, which fills, bevels
 * and returns the shape as a region. GradientTube strokes one line per colour step outwards from
 * the middle line. Each call sets the brush and pen it needs and leaves them changed on the
 * canvas.
 */
#include "instruments/controls/ti_draw.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/i_colors.h"
#include "instruments/canvas/i_draw.h"
#include "instruments/canvas/i_numbers.h"

#include <QPolygon>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// A tube draws one line per colour step; beyond this many steps it is wider than any surface
// and is not drawn at all, as with the other gradients.
constexpr std::int64_t kMaxTubeSteps = 1 << 16;

// One bevel line, from vertex index from to vertex index to in the polygon's point array, drawn in
// color.
struct Side
{
    int from;
    int to;
    TColor color;
};

// The edges the vertex tables name: L, T, R, B and the integer centre.
struct Frame
{
    int L, T, R, B, MX, MY;
    explicit Frame(const TRect& r)
        : L(r.Left), T(r.Top), R(r.Right), B(r.Bottom), MX(MidPoint(r.Left, r.Right)),
          MY(MidPoint(r.Top, r.Bottom))
    {
    }
};

// Fills the polygon with the pen cleared so no outline is drawn, then draws the bevel lines over
// its edges. The pen colour is copied from the brush first, so it still holds the fill colour when
// a caller turns the pen back on.
template <std::size_t N>
QRegion FillBevelled(TCanvas& canvas, const std::array<TPoint, N>& points, TiBevelStyle style, TColor color,
                     const std::array<Side, N>& sides)
{
    canvas.Brush.Color = color;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Pen.Color = canvas.Brush.Color;
    canvas.Pen.Style = TPenStyle::psClear;
    canvas.Polygon(points.data(), static_cast<int>(N));
    canvas.Pen.Style = TPenStyle::psSolid;
    // Only ibsRaised draws bevel lines; any other style leaves the shape flat.
    if (style == ibsRaised) {
        for (const Side& s : sides) {
            canvas.Pen.Color = s.color;
            canvas.MoveTo(points[static_cast<std::size_t>(s.from)].X,
                          points[static_cast<std::size_t>(s.from)].Y);
            canvas.LineTo(points[static_cast<std::size_t>(s.to)].X, points[static_cast<std::size_t>(s.to)].Y);
        }
    }
    QPolygon polygon;
    for (const TPoint& p : points)
        polygon << QPoint(p.X, p.Y);
    // The region is built from the same vertices as the fill, so a hit test matches the painted
    // area.
    return QRegion(polygon, Qt::OddEvenFill);
}

} // namespace

// The trailing bool is unnamed and never read.
QRegion TiDraw::Triangle(TCanvas& Canvas, const TRect& Rect, TiQuadDirection Direction,
                         TiBevelStyle BevelStyle, TColor Color, bool)
{
    const Frame f(Rect);
    std::array<TPoint, 3> p;
    switch (Direction) {
    case iqdLeft: p = {TPoint{f.R, f.T}, TPoint{f.L, f.MY}, TPoint{f.R, f.B}}; break;
    case iqdTop: p = {TPoint{f.L, f.B}, TPoint{f.MX, f.T}, TPoint{f.R, f.B}}; break;
    case iqdRight: p = {TPoint{f.L, f.T}, TPoint{f.R, f.MY}, TPoint{f.L, f.B}}; break;
    case iqdBottom:
    // Any direction value not listed above is drawn pointing down.
    default: p = {TPoint{f.L, f.T}, TPoint{f.MX, f.B}, TPoint{f.R, f.T}}; break;
    }
    // Light falls from the top left: the sides facing it are white.
    const bool leftOrTop = Direction == iqdLeft || Direction == iqdTop;
    // For iqdTop the points run bottom-left, tip, bottom-right. Side 0–1 is then the left slope
    // (white), 1–2 the right slope and 0–2 the base (both black).
    const std::array<Side, 3> sides =
        leftOrTop ? std::array<Side, 3>{Side{0, 1, clWhite}, Side{1, 2, clBlack}, Side{0, 2, clBlack}}
                  : std::array<Side, 3>{Side{1, 2, clBlack}, Side{0, 1, clWhite}, Side{0, 2, clWhite}};
    return FillBevelled(Canvas, p, BevelStyle, Color, sides);
}

QRegion TiDraw::Pointer(TCanvas& Canvas, const TRect& Rect, TiQuadDirection Direction,
                        TiBevelStyle BevelStyle, TColor Color, bool)
{
    const Frame f(Rect);
    std::array<TPoint, 5> p;
    std::array<Side, 5> sides;
    switch (Direction) {
    case iqdLeft:
        p = {TPoint{f.L, f.MY}, TPoint{f.MX, f.B}, TPoint{f.R, f.B}, TPoint{f.R, f.T}, TPoint{f.MX, f.T}};
        sides = {Side{3, 2, clBlack}, Side{2, 1, clBlack}, Side{1, 0, clBlack}, Side{0, 4, clWhite},
                 Side{4, 3, clWhite}};
        break;
    case iqdRight:
        p = {TPoint{f.R, f.MY}, TPoint{f.MX, f.B}, TPoint{f.L, f.B}, TPoint{f.L, f.T}, TPoint{f.MX, f.T}};
        sides = {Side{0, 1, clBlack}, Side{1, 2, clBlack}, Side{2, 3, clWhite}, Side{3, 4, clWhite},
                 Side{4, 0, clWhite}};
        break;
    case iqdTop:
        p = {TPoint{f.MX, f.T}, TPoint{f.R, f.MY}, TPoint{f.R, f.B}, TPoint{f.L, f.B}, TPoint{f.L, f.MY}};
        sides = {Side{0, 1, clBlack}, Side{1, 2, clBlack}, Side{2, 3, clBlack}, Side{3, 4, clWhite},
                 Side{4, 0, clWhite}};
        break;
    case iqdBottom:
    default:
        p = {TPoint{f.MX, f.B}, TPoint{f.R, f.MY}, TPoint{f.R, f.T}, TPoint{f.L, f.T}, TPoint{f.L, f.MY}};
        sides = {Side{2, 1, clBlack}, Side{1, 0, clBlack}, Side{0, 4, clWhite}, Side{4, 3, clWhite},
                 Side{3, 2, clWhite}};
        break;
    }
    return FillBevelled(Canvas, p, BevelStyle, Color, sides);
}

// Works on a copy, so the caller's rectangle is unchanged. ibsNone draws nothing.
void TiDraw::Border(TCanvas& Canvas, const TRect& Rect, int Inflate, TiBevelStyle BevelStyle)
{
    TRect r = Rect;
    InflateRect(r, Inflate, Inflate);
    switch (BevelStyle) {
    case ibsRaised: iDrawEdge(Canvas, r, idesRaised); break;
    case ibsLowered: iDrawEdge(Canvas, r, idesSunken); break;
    case ibsNone: break;
    }
}

void TiDraw::GradientTube(TCanvas& Canvas, const TRect& Rect, TColor Color, TiOrientation Orientation)
{
    // The differences are taken in 64 bits so they cannot overflow. An empty or inverted rectangle
    // draws nothing.
    if (static_cast<std::int64_t>(Rect.Right) - Rect.Left < 1 ||
        static_cast<std::int64_t>(Rect.Bottom) - Rect.Top < 1)
        return;
    const TColor centre = ColorToRGB(Color);
    const TColor edge = ColorOffset(Color, 128, false);
    Canvas.Brush.Style = TBrushStyle::bsClear;
    Canvas.Pen.Style = TPenStyle::psSolid;

    const bool vertical = Orientation == ioVertical;
    const int low = vertical ? Rect.Left : Rect.Top;
    const int high = vertical ? Rect.Right : Rect.Bottom;
    const int M = MidPoint(low, high);
    const std::int64_t steps = static_cast<std::int64_t>(M) - low + 1;
    if (steps > kMaxTubeSteps) return;
    const int H = static_cast<int>(steps);
    // Linear blend per channel: t = 0 gives the centre value c, t = 1 gives the edge value e. With
    // e 0, c 200 and t 0.5 the result is 100.
    const auto channel = [](int e, int c, double t) {
        return static_cast<int>(RoundHalfEven(e * t + c * (1 - t)));
    };
    const auto stroke = [&](int at) {
        if (vertical) {
            Canvas.MoveTo(at, Rect.Top);
            Canvas.LineTo(at, Rect.Bottom);
        } else {
            Canvas.MoveTo(Rect.Left, at);
            Canvas.LineTo(Rect.Right, at);
        }
    };
    for (int i = 0; i <= H; ++i) {
        const double t = static_cast<double>(i) / H;
        Canvas.Pen.Color = RGBColor(channel(iGetRValue(edge), iGetRValue(centre), t),
                                    channel(iGetGValue(edge), iGetGValue(centre), t),
                                    channel(iGetBValue(edge), iGetBValue(centre), t)) |
                           kPaletteRGBFlag;
        // Compared in 64 bits so M − i and M + i cannot wrap near the int limits. Lines outside
        // low..high are skipped.
        if (static_cast<std::int64_t>(M) - i >= low) stroke(M - i);
        if (static_cast<std::int64_t>(M) + i <= high) stroke(M + i);
    }
}
