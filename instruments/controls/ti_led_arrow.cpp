#include "instruments/controls/ti_led_arrow.h"
#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/flag_scope.h"
#include "instruments/canvas/i_draw.h"
#include "instruments/persist/i_convert.h"

#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace {

// Sizes computed from head and body: computed wide and held to what a screen can hold, so no
// value overflows or asks for a huge picture.
int WidgetSize(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, kMaxScreenExtent));
}

} // namespace

std::vector<TiPointRecord> iLedArrowOutline(TiLedArrowStyle style, int width, int height, int head, int body)
{
    // Wide arithmetic: with AutoSize off, head and body need not fit the control.
    const std::int64_t W = width, T = height, H = head, B = body;
    const std::int64_t h2 = H / 2;
    const std::int64_t h4 = H / 4;
    auto v = [](std::int64_t x, std::int64_t y, bool lit) {
        auto clamp = [](std::int64_t c) {
            return static_cast<int>(std::clamp<std::int64_t>(c, INT32_MIN, INT32_MAX));
        };
        return TiPointRecord{Point(clamp(x), clamp(y)), lit};
    };
    switch (style) {
    case ilasRight:
        return {
            v(W, h2, false),        v(W - H, H, true),  v(W - H, H - h4, false), v(W - H - B, H - h4, true),
            v(W - H - B, h4, true), v(W - H, h4, true), v(W - H, 0, true)};
    case ilasLeft:
        return {v(0, h2, false),    v(H, H, false),  v(H, H - h4, false), v(H + B, H - h4, false),
                v(H + B, h4, true), v(H, h4, false), v(H, 0, true)};
    case ilasUp:
        return {v(h2, 0, true),     v(H, H, false),  v(H - h4, H, false), v(H - h4, H + B, false),
                v(h4, H + B, true), v(h4, H, false), v(0, H, true)};
    case ilasDown:
        return {
            v(h2, T, false),        v(H, T - H, true),  v(H - h4, T - H, false), v(H - h4, T - H - B, true),
            v(h4, T - H - B, true), v(h4, T - H, true), v(0, T - H, true)};
    case ilasLeftRight:
        return {v(W, h2, false),
                v(W - H, H, true),
                v(W - H, H - h4, false),
                v(W - H - 2 * B, H - h4, false),
                v(W - H - 2 * B, H, false),
                v(W - 2 * H - 2 * B, h2, true),
                v(W - H - 2 * B, 0, false),
                v(W - H - 2 * B, h4, true),
                v(W - H, h4, true),
                v(W - H, 0, true)};
    case ilasUpDown:
        return {v(h2, 0, true),         v(H, H, false),
                v(H - h4, H, false),    v(H - h4, H + 2 * B, true),
                v(H, H + 2 * B, false), v(h2, 2 * H + 2 * B, true),
                v(0, H + 2 * B, true),  v(h4, H + 2 * B, true),
                v(h4, H, false),        v(0, H, true)};
    }
    return {};
}

TiLedArrow::TiLedArrow(QWidget* parent) : TiLed(parent)
{
    SetBounds(GetLeft(), GetTop(), 40, 20);
    iSetAutoSize(true);
}

TiLedArrow::~TiLedArrow() = default;

template <typename T>
void TiLedArrow::SetShapeProperty(T value, T& field)
{
    if (field == value) return;
    field = value;
    BackGroundChange();
    DoAutoSize();
}

void TiLedArrow::SetStyle(TiLedArrowStyle value)
{
    SetShapeProperty(value, Style);
}

void TiLedArrow::SetArrowBodyLength(int value)
{
    // A body shorter than nothing is what a control narrower than its two heads gives.
    SetShapeProperty(CheckedMargin(value), ArrowBodyLength);
}

void TiLedArrow::SetArrowHeadSize(int value)
{
    SetShapeProperty(CheckedSize(value), ArrowHeadSize);
}

void TiLedArrow::iSetAutoSize(bool value)
{
    if (AutoSize == value) return;
    AutoSize = value;
    DoAutoSize();
}

void TiLedArrow::DoAutoSize()
{
    // The lines of a file set shape and size in the file's order; the shape decides once,
    // after the last (Loaded).
    if (!AutoSize || GetReadingProperties()) return;
    const std::int64_t H = ArrowHeadSize;
    const std::int64_t B = ArrowBodyLength;
    std::int64_t w = H;
    std::int64_t h = H;
    switch (Style) {
    case ilasRight:
    case ilasLeft: w = B + H; break;
    case ilasUp:
    case ilasDown: h = B + H; break;
    case ilasLeftRight: w = 2 * B + 2 * H; break;
    case ilasUpDown: h = 2 * B + 2 * H; break;
    }
    // One SetBounds for both sizes: the size then follows from the shape alone, not from the
    // size the control had before.
    const FlagScope sizing(InAutoSize);
    SetBounds(GetLeft(), GetTop(), WidgetSize(w), WidgetSize(h));
    if (OnAfterAutoSize) OnAfterAutoSize(this);
}

void TiLedArrow::Loaded()
{
    if (AutoSize)
        DoAutoSize();
    else
        SetBounds(GetLeft(), GetTop(), width(), height()); // the proportions of the final style
}

void TiLedArrow::SetBounds(int left, int top, int width, int height)
{
    // A negative size is an empty control, as the framework makes it; no size goes beyond
    // what a screen can hold.
    width = WidgetSize(width);
    height = WidgetSize(height);
    // While a file's lines apply, the style may still change: proportions and shape wait for
    // Loaded.
    if (GetReadingProperties()) {
        TiCustomComponent::SetBounds(left, top, width, height);
        return;
    }
    switch (Style) {
    case ilasRight:
    case ilasLeft: width = std::max(width, height); break;
    case ilasUp:
    case ilasDown: height = std::max(height, width); break;
    case ilasLeftRight: width = std::max(width, WidgetSize(2 * std::int64_t{height})); break;
    case ilasUpDown: height = std::max(height, WidgetSize(2 * std::int64_t{width})); break;
    }
    TiCustomComponent::SetBounds(left, top, width, height);
    if (!AutoSize || InAutoSize) return;
    // The arrow follows the size the control was given; the fields are stored directly, the
    // size change itself has already asked for the repaint.
    switch (Style) {
    case ilasRight:
    case ilasLeft:
        ArrowHeadSize = height;
        ArrowBodyLength = width - height;
        break;
    case ilasUp:
    case ilasDown:
        ArrowHeadSize = width;
        ArrowBodyLength = height - width;
        break;
    case ilasLeftRight:
        ArrowHeadSize = height;
        ArrowBodyLength = static_cast<int>((std::int64_t{width} - 2 * std::int64_t{height}) / 2);
        break;
    case ilasUpDown:
        ArrowHeadSize = width;
        ArrowBodyLength = static_cast<int>((std::int64_t{height} - 2 * std::int64_t{width}) / 2);
        break;
    }
}

void TiLedArrow::iPaintTo(TCanvas& Canvas)
{
    DrawBackGround(Canvas, GetBackGroundColor());

    const TColor lamp = LampColor();
    Canvas.Brush.Color = lamp;
    Canvas.Brush.Style = TBrushStyle::bsSolid;
    Canvas.Pen.Color = lamp;

    const bool raised = GetBevelStyle() == ibsRaised;
    const TColor lit = raised ? clBtnHighlight : clBtnShadow;
    const TColor shaded = raised ? clBtnShadow : clBtnHighlight;

    const std::vector<TiPointRecord> outline =
        iLedArrowOutline(Style, width(), height(), ArrowHeadSize, ArrowBodyLength);
    std::vector<TPoint> points;
    points.reserve(outline.size());
    for (const TiPointRecord& r : outline)
        points.push_back(r.Point);
    Canvas.Polygon(points);

    if (GetBevelStyle() == ibsNone) return;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const TPoint& to = outline[(i + 1) % outline.size()].Point;
        Canvas.Pen.Color = outline[i].Lit ? lit : shaded;
        Line(Canvas, outline[i].Point.X, outline[i].Point.Y, to.X, to.Y);
    }
}
