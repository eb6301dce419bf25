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

// The smallest shape of a control that a style allows: a one-headed arrow at least as long as
// it is wide, a two-headed one at least twice. A side given less room than that makes the
// other give way.
QSize Proportioned(TiLedArrowStyle style, int width, int height, bool grow)
{
    switch (style) {
    case ilasRight:
    case ilasLeft:
        if (grow) return {std::max(width, height), height};
        return {width, std::min(height, width)};
    case ilasUp:
    case ilasDown:
        if (grow) return {width, std::max(height, width)};
        return {std::min(width, height), height};
    case ilasLeftRight:
        if (grow) return {std::max(width, WidgetSize(2 * std::int64_t{height})), height};
        return {width, std::min(height, width / 2)};
    case ilasUpDown:
        if (grow) return {width, std::max(height, WidgetSize(2 * std::int64_t{width}))};
        return {std::min(width, height / 2), height};
    }
    return {width, height};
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
    if (AutoSize)
        DoAutoSize();
    else
        KeepProportions(); // a new style may want another shape of the control
}

void TiLedArrow::SetStyle(TiLedArrowStyle value)
{
    SetShapeProperty(value, Style);
}

void TiLedArrow::SetArrowBodyLength(int value)
{
    // A body may be as short as a margin may be negative; the size it asks for stops at none.
    value = CheckedMargin(value);
    if (GetReadingProperties()) ShapeRead = true;
    SetShapeProperty(value, ArrowBodyLength);
}

void TiLedArrow::SetArrowHeadSize(int value)
{
    value = CheckedSize(value);
    if (GetReadingProperties()) ShapeRead = true;
    SetShapeProperty(value, ArrowHeadSize);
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
    {
        // One SetBounds for both sizes: the size then follows from the shape alone, not from
        // the size the control had before.
        const FlagScope sizing(InAutoSize);
        SetBounds(GetLeft(), GetTop(), WidgetSize(w), WidgetSize(h));
    }
    // The screen or the constraints gave less room than the arrow needs: it takes the room it
    // got, rather than run off the control.
    if (width() < w || height() < h) FollowSize();
    if (OnAfterAutoSize) OnAfterAutoSize(this);
}

void TiLedArrow::Loaded()
{
    // Lines that sized an autosized arrow and left its head and body alone shape it from the
    // size they gave, as the same sizes set in code do; lines that gave a head or a body size
    // it from them.
    const bool sizedOnly = SizeRead && !ShapeRead;
    SizeRead = false;
    ShapeRead = false;
    if (AutoSize && !sizedOnly)
        DoAutoSize();
    else
        KeepProportions();
}

void TiLedArrow::KeepProportions()
{
    SetBounds(GetLeft(), GetTop(), width(), height());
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
        if (QSize(width, height) != size()) SizeRead = true;
        TiCustomComponent::SetBounds(left, top, width, height);
        return;
    }
    const QSize asked = Proportioned(Style, width, height, true);
    TiCustomComponent::SetBounds(left, top, asked.width(), asked.height());
    // A limit (the constraints, the area) may give a side less than the proportions need.
    const QSize fitted = Proportioned(Style, this->width(), this->height(), false);
    if (fitted != size()) TiCustomComponent::SetBounds(left, top, fitted.width(), fitted.height());
    if (AutoSize && !InAutoSize) FollowSize();
}

void TiLedArrow::FollowSize()
{
    // The arrow fills the size the control has, whatever was asked for; the fields are stored
    // directly, the size change itself has already asked for the repaint. Even where no
    // proportion could be kept (a minimum on one side, a maximum on the other) the head fits.
    const int W = width();
    const int T = height();
    switch (Style) {
    case ilasRight:
    case ilasLeft:
        ArrowHeadSize = std::min(T, W);
        ArrowBodyLength = W - ArrowHeadSize;
        break;
    case ilasUp:
    case ilasDown:
        ArrowHeadSize = std::min(W, T);
        ArrowBodyLength = T - ArrowHeadSize;
        break;
    case ilasLeftRight:
        ArrowHeadSize = std::min(T, W / 2);
        ArrowBodyLength = (W - 2 * ArrowHeadSize) / 2;
        break;
    case ilasUpDown:
        ArrowHeadSize = std::min(W, T / 2);
        ArrowBodyLength = (T - 2 * ArrowHeadSize) / 2;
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
