#include "instruments/canvas/canvas.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/canvas_scope.h"
#include "instruments/canvas/canvas_wide_line_stamps.h"
#include "instruments/canvas/i_numbers.h"
#include "instruments/canvas/line_steps.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace {

using canvas_detail::Scope;
using canvas_detail::SpanBatch;

// Dash patterns of one-pixel pens, in pixels: on, off, on, off ...
struct DashPattern
{
    std::array<int, 6> runs{};
    int count = 0;
    int period = 0;
};

DashPattern PatternOf(TPenStyle style)
{
    DashPattern p;
    switch (style) {
    case TPenStyle::psDash:
        p.runs = {18, 6};
        p.count = 2;
        break;
    case TPenStyle::psDot:
        p.runs = {3, 3};
        p.count = 2;
        break;
    case TPenStyle::psDashDot:
        p.runs = {9, 6, 3, 6};
        p.count = 4;
        break;
    case TPenStyle::psDashDotDot:
        p.runs = {9, 3, 3, 3, 3, 3};
        p.count = 6;
        break;
    default: return p;
    }
    for (int i = 0; i < p.count; ++i)
        p.period += p.runs[static_cast<size_t>(i)];
    return p;
}

// Whether position phase of a pattern is an "on" pixel.
bool PatternOn(const DashPattern& p, int phase)
{
    int at = phase % p.period;
    for (int i = 0; i < p.count; ++i) {
        const int run = p.runs[static_cast<size_t>(i)];
        if (at < run) return (i % 2) == 0;
        at -= run;
    }
    return true;
}

struct ModeColor
{
    bool draws = true;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    std::optional<QColor> forced;
};

ModeColor PenModeOf(TPenMode m)
{
    ModeColor r;
    switch (m) {
    case TPenMode::pmBlack: r.forced = QColor(Qt::black); break;
    case TPenMode::pmWhite: r.forced = QColor(Qt::white); break;
    case TPenMode::pmNop: r.draws = false; break;
    case TPenMode::pmNot: r.mode = QPainter::RasterOp_NotDestination; break;
    case TPenMode::pmCopy: break;
    case TPenMode::pmNotCopy: r.mode = QPainter::RasterOp_NotSource; break;
    case TPenMode::pmMergePenNot: r.mode = QPainter::RasterOp_SourceOrNotDestination; break;
    case TPenMode::pmMaskPenNot: r.mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case TPenMode::pmMergeNotPen: r.mode = QPainter::RasterOp_NotSourceOrDestination; break;
    case TPenMode::pmMaskNotPen: r.mode = QPainter::RasterOp_NotSourceAndDestination; break;
    case TPenMode::pmMerge: r.mode = QPainter::RasterOp_SourceOrDestination; break;
    case TPenMode::pmNotMerge: r.mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case TPenMode::pmMask: r.mode = QPainter::RasterOp_SourceAndDestination; break;
    case TPenMode::pmNotMask: r.mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case TPenMode::pmXor: r.mode = QPainter::RasterOp_SourceXorDestination; break;
    case TPenMode::pmNotXor: r.mode = QPainter::RasterOp_NotSourceXorDestination; break;
    }
    return r;
}

Qt::BrushStyle QtBrushStyle(TBrushStyle s)
{
    switch (s) {
    case TBrushStyle::bsSolid: return Qt::SolidPattern;
    case TBrushStyle::bsClear: return Qt::NoBrush;
    case TBrushStyle::bsHorizontal: return Qt::HorPattern;
    case TBrushStyle::bsVertical: return Qt::VerPattern;
    case TBrushStyle::bsFDiagonal: return Qt::BDiagPattern;
    case TBrushStyle::bsBDiagonal: return Qt::FDiagPattern;
    case TBrushStyle::bsCross: return Qt::CrossPattern;
    case TBrushStyle::bsDiagCross: return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

TRect Normalised(int l, int t, int r, int b)
{
    return TRect{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

// Clips a polygon against an axis-aligned box (Sutherland-Hodgman), so that coordinates far
// outside the target never reach the rasteriser's fixed-point arithmetic.
std::vector<QPointF> ClipPolygon(std::vector<QPointF> poly, const QRectF& box)
{
    auto clipEdge = [](const std::vector<QPointF>& in, auto inside, auto cross) {
        std::vector<QPointF> out;
        const size_t n = in.size();
        for (size_t i = 0; i < n; ++i) {
            const QPointF& a = in[i];
            const QPointF& b = in[(i + 1) % n];
            const bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) out.push_back(cross(a, b));
        }
        return out;
    };
    const double l = box.left(), r = box.right(), t = box.top(), bo = box.bottom();
    auto atX = [](const QPointF& a, const QPointF& b, double x) {
        const double k = (x - a.x()) / (b.x() - a.x());
        return QPointF(x, a.y() + k * (b.y() - a.y()));
    };
    auto atY = [](const QPointF& a, const QPointF& b, double y) {
        const double k = (y - a.y()) / (b.y() - a.y());
        return QPointF(a.x() + k * (b.x() - a.x()), y);
    };
    poly = clipEdge(
        poly, [&](const QPointF& p) { return p.x() >= l; }, [&](auto a, auto b) { return atX(a, b, l); });
    poly = clipEdge(
        poly, [&](const QPointF& p) { return p.x() <= r; }, [&](auto a, auto b) { return atX(a, b, r); });
    poly = clipEdge(
        poly, [&](const QPointF& p) { return p.y() >= t; }, [&](auto a, auto b) { return atY(a, b, t); });
    poly = clipEdge(
        poly, [&](const QPointF& p) { return p.y() <= bo; }, [&](auto a, auto b) { return atY(a, b, bo); });
    return poly;
}

// Any coordinate this far out is clipped before it reaches Qt.
constexpr int kSafeCoordinate = 1 << 22;

bool IsSafe(long long v)
{
    return v > -kSafeCoordinate && v < kSafeCoordinate;
}

// The lines Qt strokes and fills together in one drawLines.
constexpr int kQtLineGroup = 16;

} // namespace

// What a one-pixel pen puts down, worked out once per drawing call: a call draws hundreds of
// lines with one pen.
struct canvas_detail::ThinInk
{
    ModeColor mode;
    DashPattern pattern;
    QColor on;
    QColor off;
    bool gapsFilled = false;
    // on as the pixel value a direct write puts down, and whether it may (an opaque colour).
    quint32 onValue = 0;
    bool onOpaque = false;
};

std::optional<canvas_detail::DirectImage> canvas_detail::DirectImageOf(QPainter& p)
{
    if (p.opacity() != 1.0) return std::nullopt;
    QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image || p.paintEngine()->type() != QPaintEngine::Raster)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    // The clip is known in logical coordinates; a device scale (a high-density image) or any
    // transform beyond a whole-pixel shift is left to the painter.
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t != p.combinedTransform() || t.dx() != std::trunc(t.dx()) ||
        t.dy() != std::trunc(t.dy()))
        return std::nullopt;
    const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
    QRect bounds = image->rect();
    if (p.hasClipping()) {
        // A clip of fractional coordinates: the painter rounds it otherwise for its own fills
        // than for the region it reports.
        const QRectF exact = p.clipBoundingRect();
        if (exact != QRectF(exact.toAlignedRect())) return std::nullopt;
        const QRegion clip = p.clipRegion();
        if (clip.rectCount() > 1) return std::nullopt;
        bounds &= clip.boundingRect().translated(dx, dy);
    }
    DirectImage d;
    // The painter writes into the image's present pixels; so does this, without detaching them.
    d.bits = const_cast<uchar*>(image->constBits());
    d.stride = image->bytesPerLine();
    d.left = bounds.left();
    d.top = bounds.top();
    d.right = bounds.right();
    d.bottom = bounds.bottom();
    d.dx = dx;
    d.dy = dy;
    return d;
}

bool canvas_detail::FillRectsDirect(QPainter& p, const QRect* rects, std::size_t count, const QColor& color,
                                    QPainter::CompositionMode mode)
{
    if (!WritesDirect(color, mode)) return false;
    const std::optional<DirectImage> direct = DirectImageOf(p);
    if (!direct) return false;
    const quint32 value = color.rgba();
    for (const QRect& r : std::span(rects, count))
        direct->Fill(r.x(), r.y(), r.width(), r.height(), value);
    return true;
}

namespace {

// Fills box, already cut to the canvas's clip, shifted by the canvas origin, straight into the
// painter's image: the painter's own fills cost more than a border line's few pixels or a
// plot's background take to write. False, with nothing drawn, where that would not give the
// painter's pixels.
bool FillBoxDirect(QPainter& p, const TRect& box, TPoint origin, const QColor& color,
                   QPainter::CompositionMode mode)
{
    if (box.IsEmpty()) return true;
    const QRect target(box.Left + origin.X, box.Top + origin.Y, box.Width(), box.Height());
    return canvas_detail::FillRectsDirect(p, &target, 1, color, mode);
}

} // namespace

TCanvas::TCanvas() = default;

TCanvas::TCanvas(QPaintDevice* device) : device_(device) {}

TCanvas::TCanvas(QPainter* painter) : external_(painter) {}

TCanvas::~TCanvas()
{
    Release();
}

bool TCanvas::CanDraw() const
{
    return external_ != nullptr || device_ != nullptr;
}

QPainter* TCanvas::ActivePainter()
{
    if (external_) return external_->isActive() ? external_ : nullptr;
    if (!device_) return nullptr;
    if (!own_) {
        if (device_->width() <= 0 || device_->height() <= 0) return nullptr;
        own_ = std::make_unique<QPainter>();
        if (!own_->begin(device_)) {
            own_.reset();
            return nullptr;
        }
    }
    return own_.get();
}

QPainter* TCanvas::Painter()
{
    return ActivePainter();
}

void TCanvas::Release()
{
    if (own_) {
        own_->end();
        own_.reset();
    }
}

void TCanvas::Retarget(QPaintDevice* device)
{
    Release();
    device_ = device;
}

QPaintDevice* TCanvas::Device() const
{
    if (external_) return external_->device();
    return device_;
}

TRect TCanvas::DeviceBounds() const
{
    // The target's pixels in this canvas's coordinates.
    QPaintDevice* dev = Device();
    if (!dev) return TRect{};
    QRect area(0, 0, dev->width(), dev->height());
    if (external_ && external_->isActive()) {
        bool invertible = false;
        // The painter's own transform, not the device transform: a widget's painter carries
        // the widget's offset in its window's backing store, which the widget's size does not.
        const QTransform inv = external_->combinedTransform().inverted(&invertible);
        if (!invertible) return TRect{};
        area = inv.mapRect(area).adjusted(-1, -1, 1, 1);
        if (external_->hasClipping()) area &= external_->clipBoundingRect().toAlignedRect();
    }
    // Any origin can be set: the sides are moved wide, and a side beyond int stops at its end,
    // where nothing an int can address lies past it.
    const auto side = [](std::int64_t device, int origin) { return SaturatedInt(device - origin); };
    return TRect{side(area.left(), origin_.X), side(area.top(), origin_.Y),
                 side(std::int64_t{area.left()} + area.width(), origin_.X),
                 side(std::int64_t{area.top()} + area.height(), origin_.Y)};
}

std::optional<QRect> TCanvas::DeviceRect(const TRect& r) const
{
    const std::int64_t left = std::int64_t{r.Left} + origin_.X, top = std::int64_t{r.Top} + origin_.Y;
    const std::int64_t right = std::int64_t{r.Right} + origin_.X, bottom = std::int64_t{r.Bottom} + origin_.Y;
    if (!IsSafe(left) || !IsSafe(top) || !IsSafe(right) || !IsSafe(bottom)) return std::nullopt;
    return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                 static_cast<int>(bottom - top));
}

TRect TCanvas::ClipRect() const
{
    TRect r = DeviceBounds();
    if (userClip_) r = IntersectRect(r, *userClip_);
    return r;
}

void TCanvas::SetClipRect(const TRect& r)
{
    userClip_ = r;
}

void TCanvas::ResetClipRect()
{
    userClip_.reset();
}

void TCanvas::SetOrigin(int dx, int dy)
{
    origin_ = TPoint{dx, dy};
}

QBrush TCanvas::QtBrush() const
{
    return QBrush(ToQColor(Brush.Color), QtBrushStyle(Brush.Style));
}

// ----- lines -----

canvas_detail::ThinInk TCanvas::ThinInkOf() const
{
    canvas_detail::ThinInk ink;
    ink.mode = PenModeOf(Pen.Mode);
    ink.pattern = PatternOf(Pen.Style);
    ink.on = ink.mode.forced ? *ink.mode.forced : ToQColor(Pen.Color);
    ink.gapsFilled = ink.pattern.count > 0 && Brush.Style == TBrushStyle::bsSolid;
    ink.off = ink.mode.forced ? *ink.mode.forced : ToQColor(Brush.Color);
    ink.onValue = ink.on.rgba();
    ink.onOpaque = ink.on.alpha() == 255;
    return ink;
}

void TCanvas::ThinLine(const TRect& clip, canvas_detail::SpanBatch& spans, const canvas_detail::ThinInk& ink,
                       int x1, int y1, int x2, int y2, int& patternPhase)
{
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const long long adx = std::llabs(dx), ady = std::llabs(dy);
    const long long n = std::max(adx, ady); // pixels drawn: the end point is left out
    if (n == 0) return;

    if (!ink.mode.draws) return;
    const DashPattern& pattern = ink.pattern;
    const QColor& on = ink.on;
    const bool gapsFilled = ink.gapsFilled;
    const QColor& off = ink.off;
    spans.SetCompositionMode(ink.mode.mode);

    const bool xMajor = adx >= ady;
    const int sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long aMajor = xMajor ? adx : ady;
    const long long aMinor = xMajor ? ady : adx;
    const long long major0 = xMajor ? x1 : y1;
    const long long minor0 = xMajor ? y1 : x1;

    // Only the steps whose pixels can be visible are walked.
    if (clip.IsEmpty()) {
        patternPhase = static_cast<int>((patternPhase + n) % std::max(1, pattern.period));
        return;
    }
    const long long lo = xMajor ? clip.Left : clip.Top;
    const long long hi = xMajor ? clip.Right - 1 : clip.Bottom - 1;
    const long long minLo = xMajor ? clip.Top : clip.Left;
    const long long minHi = xMajor ? clip.Bottom - 1 : clip.Right - 1;
    long long first = sMajor > 0 ? lo - major0 : major0 - hi;
    long long last = sMajor > 0 ? hi - major0 : major0 - lo;
    first = std::max(first, 0LL);
    last = std::min(last, n - 1);

    auto kindAt = [&](long long i) {
        if (pattern.count == 0) return 1;
        const int phase = static_cast<int>((patternPhase + i) % pattern.period);
        return PatternOn(pattern, phase) ? 1 : (gapsFilled ? 2 : 0);
    };

    // The first step along the major axis of a run of `length` steps from step i.
    auto runStart = [&](long long i, long long length) {
        return sMajor > 0 ? major0 + i : major0 - i - length + 1;
    };
    long long spanStart = 0, spanMinor = 0;
    int spanKind = 0;
    long long spanLength = 0;
    auto flush = [&]() {
        if (spanLength > 0 && spanKind != 0) {
            const QColor& c = spanKind == 1 ? on : off;
            const int major = static_cast<int>(runStart(spanStart, spanLength)),
                      minor = static_cast<int>(spanMinor);
            const int length = static_cast<int>(spanLength);
            spans.Add(xMajor ? QRect(major + origin_.X, minor + origin_.Y, length, 1)
                             : QRect(minor + origin_.X, major + origin_.Y, 1, length),
                      c);
        }
        spanLength = 0;
    };
    if (first <= last && pattern.count == 0) {
        // A solid pen: whole runs of one minor offset at a time, written into the image as they
        // are found where it takes direct writes, else handed to the batch.
        const canvas_detail::DirectImage* direct = ink.onOpaque ? spans.Direct() : nullptr;
        TLineSteps steps(aMajor, aMinor, first);
        const long long ox = origin_.X, oy = origin_.Y;
        for (long long i = first; i <= last;) {
            // With one step left, the run is that step: most chart lines are a step or two long,
            // and working out a run's length costs a division.
            const long long left = last - i + 1;
            const long long run = left == 1 ? 1 : std::min(steps.RunLength(), left);
            const long long m = minor0 + sMinor * steps.Minor();
            if (m >= minLo && m <= minHi) {
                if (!direct) {
                    spanStart = i;
                    spanMinor = m;
                    spanKind = 1;
                    spanLength = run;
                    flush();
                } else if (xMajor) {
                    direct->Fill(runStart(i, run) + ox, m + oy, run, 1, ink.onValue);
                } else {
                    direct->Fill(m + ox, runStart(i, run) + oy, 1, run, ink.onValue);
                }
            }
            steps.Skip(run);
            i += run;
        }
    } else if (first <= last) {
        TLineSteps steps(aMajor, aMinor, first);
        for (long long i = first; i <= last; ++i, steps.Next()) {
            const long long m = minor0 + sMinor * steps.Minor();
            const int kind = (m < minLo || m > minHi) ? 0 : kindAt(i);
            if (spanLength > 0 && (m != spanMinor || kind != spanKind)) flush();
            if (spanLength == 0) {
                spanStart = i;
                spanMinor = m;
                spanKind = kind;
            }
            ++spanLength;
        }
    }
    flush();
    if (pattern.period > 0) patternPhase = static_cast<int>((patternPhase + n) % pattern.period);
}

void TCanvas::WideLine(QPainter& p, int x1, int y1, int x2, int y2)
{
    const ModeColor mode = PenModeOf(Pen.Mode);
    if (!mode.draws) return;
    if (!IsSafe(x1) || !IsSafe(y1) || !IsSafe(x2) || !IsSafe(y2)) {
        // Far-away ends: the visible piece is found on the line's own clip.
        const TRect c = ClipRect();
        const double pad = Pen.Width + 2.0;
        const QRectF box(c.Left - pad, c.Top - pad, c.Width() + 2 * pad, c.Height() + 2 * pad);
        QLineF line(x1, y1, x2, y2);
        // Parametric clip (Liang-Barsky) of the segment to the box.
        double t0 = 0, t1 = 1;
        const double ddx = line.dx(), ddy = line.dy();
        const double pq[4][2] = {{-ddx, x1 - box.left()},
                                 {ddx, box.right() - x1},
                                 {-ddy, y1 - box.top()},
                                 {ddy, box.bottom() - y1}};
        for (const auto& e : pq) {
            if (e[0] == 0) {
                if (e[1] < 0) return;
                continue;
            }
            const double t = e[1] / e[0];
            if (e[0] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1) return;
        }
        const QPointF a(x1 + t0 * ddx, y1 + t0 * ddy), b(x1 + t1 * ddx, y1 + t1 * ddy);
        p.setCompositionMode(mode.mode);
        p.setPen(QPen(mode.forced ? *mode.forced : ToQColor(Pen.Color), Pen.Width, Qt::SolidLine,
                      Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(a + QPointF(origin_.X + 0.5, origin_.Y + 0.5),
                   b + QPointF(origin_.X + 0.5, origin_.Y + 0.5));
        return;
    }
    p.setCompositionMode(mode.mode);
    p.setPen(QPen(mode.forced ? *mode.forced : ToQColor(Pen.Color), Pen.Width, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    const QPointF o(origin_.X + 0.5, origin_.Y + 0.5);
    p.drawLine(QPointF(x1, y1) + o, QPointF(x2, y2) + o);
}

namespace {

// A pixel a stamp left to Qt (canvas_detail::UnsettledWideLinePixel), below the end (x, y) of its
// line, painter coordinates, with the one-pixel piece of that line that decides it: from the
// end a step along the line, or a step back to the end.
struct UnsettledPiece : canvas_detail::UnsettledEnd
{
    long long PixelX() const { return x; }
    long long PixelY() const { return y + 1; }
    QLineF Piece() const
    {
        const QPointF end(x + 0.5, y + 0.5);
        switch (kind) {
        case canvas_detail::UnsettledKind::Rightwards: return QLineF(end, end + QPointF(1, 0));
        case canvas_detail::UnsettledKind::Leftwards: return QLineF(end + QPointF(1, 0), end);
        case canvas_detail::UnsettledKind::Downwards: return QLineF(end - QPointF(0, 1), end);
        case canvas_detail::UnsettledKind::Upwards: break;
        }
        return QLineF(end, end - QPointF(0, 1));
    }
};

// The pieces Qt strokes together: each is a pixel or two, so that many of them cost Qt about
// what a few long lines do.
constexpr std::size_t kPiecesAtOnce = 256;

// The unsettled pixels of one drawing call that lie inside the image's bounds: put down as soon
// as met where Qt decided their class of ends before, else owed until the stamps are down and
// then settled by Qt's stroke of a piece of each class not met yet, whose outcome is kept.
class UnsettledPixels
{
public:
    // The ends whose pixels are inside the bounds: their pixel is a row below the end.
    UnsettledPixels(const canvas_detail::DirectImage& target, quint32 value)
        : target_(target), value_(value),
          cells_(canvas_detail::UnsettledDecisionCells::For(
              target.left - target.dx, target.right - target.dx, target.top - target.dy - 1,
              target.bottom - target.dy - 1, target.dx, target.dy))
    {
    }

    void Add(const UnsettledPiece& u)
    {
        if (!cells_.Holds(u.x, u.y)) return;
        std::int8_t& decision = cells_.Decision(u.x, u.y, u.kind);
        if (decision < 0) {
            const std::uint64_t pieceClass = cells_.ClassOf(u.x, u.y, u.kind);
            const std::optional<bool> filled = canvas_detail::KeptUnsettledDecision(pieceClass);
            if (!filled) {
                owed_.push_back(Owed{u, pieceClass});
                return;
            }
            decision = *filled ? 1 : 0;
        }
        if (decision != 0) Fill(u);
    }

    // Asks Qt for the classes owed, once all else of the drawing call is in the image.
    void Settle(QPainter& p, const QPen& pen)
    {
        if (owed_.empty()) return;
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(pen);
        // One piece of each class asks, in groups of pieces that share no pixel: the end of a
        // vertical line and that of the horizontal one leaving it often decide the same pixel,
        // and a group's stroke says only whether one of them filled it. The other pieces of a
        // class then take its decision; one whose pixel is in the ink needs none.
        std::vector<QLineF> lines;
        std::vector<Owed> group, later;
        std::unordered_set<std::uint64_t> asking;
        while (!owed_.empty()) {
            group.clear();
            later.clear();
            lines.clear();
            asking.clear();
            std::optional<std::uint64_t> lastLeft;
            for (const Owed& o : owed_) {
                const std::optional<bool> known = canvas_detail::KeptUnsettledDecision(o.pieceClass);
                if (Pixel(o.piece) == value_) {
                    // In the ink already, by this call or one before it, which a later drawing
                    // of the same call cannot count on.
                    if (!known)
                        outcome_.undecided.push_back(o.piece);
                    else if (*known)
                        outcome_.filled.push_back(Offset(o.piece));
                    continue;
                }
                if (known) {
                    if (*known) Fill(o.piece);
                    continue;
                }
                // Its class is asked already or waits: the class left last is most often it.
                if (o.pieceClass == lastLeft || group.size() == kPiecesAtOnce ||
                    asking.contains(o.pieceClass) ||
                    std::any_of(group.begin(), group.end(), [&](const Owed& g) {
                        return g.piece.x == o.piece.x && g.piece.y == o.piece.y;
                    })) {
                    later.push_back(o);
                    lastLeft = o.pieceClass;
                    continue;
                }
                asking.insert(o.pieceClass);
                group.push_back(o);
                lines.push_back(o.piece.Piece());
            }
            if (!lines.empty()) p.drawLines(lines.data(), static_cast<int>(lines.size()));
            // A piece fills no pixel of the ink but its own unsettled one: what changed is its
            // doing.
            for (const Owed& g : group) {
                const bool filled = Pixel(g.piece) == value_;
                canvas_detail::KeepUnsettledDecision(g.pieceClass, filled);
                if (filled) outcome_.filled.push_back(Offset(g.piece));
            }
            owed_.swap(later);
        }
    }

    // The byte offset of an end's pixel, which lies inside the bounds, and the pixel.
    static long long Offset(const canvas_detail::DirectImage& target, const UnsettledPiece& u)
    {
        return (u.PixelY() + target.dy) * target.stride +
               (u.PixelX() + target.dx) * static_cast<long long>(sizeof(quint32));
    }
    static quint32& Pixel(const canvas_detail::DirectImage& target, const UnsettledPiece& u)
    {
        return *reinterpret_cast<quint32*>(target.bits + Offset(target, u));
    }

    // What was done with the pixels, once settled: what the same call does again.
    canvas_detail::UnsettledOutcome TakeOutcome() { return std::move(outcome_); }

private:
    struct Owed
    {
        UnsettledPiece piece;
        std::uint64_t pieceClass;
    };
    long long Offset(const UnsettledPiece& u) const { return Offset(target_, u); }
    quint32& Pixel(const UnsettledPiece& u) const { return Pixel(target_, u); }
    void Fill(const UnsettledPiece& u)
    {
        Pixel(u) = value_;
        outcome_.filled.push_back(Offset(u));
    }

    const canvas_detail::DirectImage& target_;
    quint32 value_;
    canvas_detail::UnsettledDecisionCells& cells_;
    std::vector<Owed> owed_;
    canvas_detail::UnsettledOutcome outcome_;
};

} // namespace

void TCanvas::WideLines(QPainter& p, const TPoint* ends, int pairs)
{
    const ModeColor mode = PenModeOf(Pen.Mode);
    if (!mode.draws) return;
    const QColor ink = mode.forced ? *mode.forced : ToQColor(Pen.Color);
    // Lines stroked together fill the union of their outlines, which is what lines stroked one
    // after another leave only where a pixel drawn twice looks as drawn once: an opaque copy.
    if (mode.mode != QPainter::CompositionMode_SourceOver || ink.alpha() != 255) {
        for (int i = 0; i < pairs; ++i)
            WideLine(p, ends[2 * i].X, ends[2 * i].Y, ends[2 * i + 1].X, ends[2 * i + 1].Y);
        return;
    }
    std::vector<QLineF> lines;
    lines.reserve(static_cast<std::size_t>(pairs));
    const QPointF o(origin_.X + 0.5, origin_.Y + 0.5);
    // Lines on an image are stamped with the pixels Qt gives them; an opaque copy of one colour
    // leaves the union of the lines' pixels, whichever way each is put down.
    const std::optional<canvas_detail::DirectImage> direct =
        Pen.Width <= canvas_detail::kWideLineStampWidth && !p.testRenderHint(QPainter::Antialiasing)
            ? canvas_detail::DirectImageOf(p)
            : std::nullopt;
    const canvas_detail::DirectImage* target = direct ? &*direct : nullptr;
    const quint32 value = ink.rgba();
    const QPen pen(ink, Pen.Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    auto stroke = [&] {
        if (lines.empty()) return;
        p.setCompositionMode(mode.mode);
        p.setPen(pen);
        p.drawLines(lines.data(), static_cast<int>(lines.size()));
        lines.clear();
    };
    auto safe = [](TPoint a, TPoint b) { return IsSafe(a.X) && IsSafe(a.Y) && IsSafe(b.X) && IsSafe(b.Y); };
    // The stamps the lines lack are made together, before any is put down; which lines have
    // one is worked out once.
    std::optional<canvas_detail::WideLineStamps> stamps;
    std::vector<bool> stamped;
    if (target) {
        stamps.emplace(Pen.Width);
        stamped.resize(static_cast<std::size_t>(pairs));
        for (int i = 0; i < pairs; ++i) {
            const TPoint a = ends[2 * i], b = ends[2 * i + 1];
            if (!safe(a, b) || !canvas_detail::HasWideLineStamp(Pen.Width, b.X - a.X, b.Y - a.Y)) continue;
            stamped[static_cast<std::size_t>(i)] = true;
            stamps->Want(b.X - a.X, b.Y - a.Y);
        }
        stamps->Make();
    }
    std::optional<canvas_detail::WideLineStampPutter> putter;
    if (target) putter.emplace(*target, value);
    // A 2-pixel call that comes back as it was fills the unsettled pixels it filled before, and
    // sees only to those it left undecided.
    std::optional<canvas_detail::UnsettledCall> call;
    const canvas_detail::UnsettledOutcome* before = nullptr;
    std::optional<UnsettledPixels> unsettled;
    if (target && Pen.Width == 2) {
        call.emplace(canvas_detail::UnsettledCall{
            std::span(ends, 2 * static_cast<std::size_t>(std::max(0, pairs))), origin_, *target});
        before = canvas_detail::OutcomeOfSameCall(*call);
        if (!before) unsettled.emplace(*target, value);
    }
    int drawn = 0;
    for (int i = 0; i < pairs; ++i) {
        const TPoint a = ends[2 * i], b = ends[2 * i + 1];
        if (!safe(a, b)) {
            WideLine(p, a.X, a.Y, b.X, b.Y);
            continue;
        }
        const int dx = b.X - a.X, dy = b.Y - a.Y;
        const std::optional<canvas_detail::WideLineStamp> stamp =
            stamps && stamped[static_cast<std::size_t>(i)] ? stamps->Of(dx, dy) : std::nullopt;
        if (stamp) {
            const long long x = static_cast<long long>(a.X) + origin_.X,
                            y = static_cast<long long>(a.Y) + origin_.Y;
            putter->Add(*stamp, x, y);
            if (const auto u = unsettled ? canvas_detail::UnsettledEndOf(Pen.Width, dx, dy) : std::nullopt)
                unsettled->Add(UnsettledPiece{{x + u->at.X, y + u->at.Y, u->kind}});
        } else {
            lines.emplace_back(QPointF(a.X, a.Y) + o, QPointF(b.X, b.Y) + o);
        }
        // Qt fills the strokes of 16 lines at a time, at a cost that grows faster than the
        // number of lines crossing a row: the lines left to it go in the groups they would
        // have gone in without the stamped ones, never more crowded.
        if (++drawn % kQtLineGroup == 0) stroke();
    }
    stroke();
    if (putter) putter->Put();
    if (before) {
        for (const long long offset : before->filled)
            *reinterpret_cast<quint32*>(target->bits + offset) = value;
        // An end left undecided needs no decision while its pixel lies in the ink again.
        for (const canvas_detail::UnsettledEnd& e : before->undecided) {
            const UnsettledPiece u{e};
            if (UnsettledPixels::Pixel(*target, u) == value) continue;
            if (!unsettled) unsettled.emplace(*target, value);
            unsettled->Add(u);
        }
    }
    if (unsettled) {
        unsettled->Settle(p, pen);
        if (!before) canvas_detail::KeepOutcomeOfCall(*call, unsettled->TakeOutcome());
    }
}

void TCanvas::MoveTo(int x, int y)
{
    PenPos = TPoint{x, y};
}

void TCanvas::LineTo(int x, int y)
{
    const TPoint from = PenPos;
    PenPos = TPoint{x, y};
    if (Pen.Style == TPenStyle::psClear) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    if (Pen.Width > 1) {
        Scope scope(*p, userClip_, origin_);
        WideLine(*p, from.X, from.Y, x, y);
    } else {
        // Thin lines put down only the pixels inside ClipRect(), so the painter needs no clip.
        Scope scope(*p, std::nullopt, origin_);
        SpanBatch spans(*p);
        int phase = 0;
        ThinLine(ClipRect(), spans, ThinInkOf(), from.X, from.Y, x, y, phase);
    }
}

void TCanvas::Lines(const TPoint* ends, int count)
{
    if (!ends || count < 2) return;
    const int pairs = count / 2;
    PenPos = ends[2 * pairs - 1];
    if (Pen.Style == TPenStyle::psClear) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    if (Pen.Width > 1) {
        Scope scope(*p, userClip_, origin_);
        WideLines(*p, ends, pairs);
        return;
    }
    Scope scope(*p, std::nullopt, origin_);
    const TRect clip = ClipRect();
    const canvas_detail::ThinInk ink = ThinInkOf();
    SpanBatch spans(*p);
    for (int i = 0; i < pairs; ++i) {
        int phase = 0; // each line starts its pattern afresh, as after MoveTo
        ThinLine(clip, spans, ink, ends[2 * i].X, ends[2 * i].Y, ends[2 * i + 1].X, ends[2 * i + 1].Y, phase);
    }
}

void TCanvas::Polyline(const TPoint* points, int count)
{
    if (!points || count <= 0) return;
    PenPos = points[count - 1];
    if (count < 2 || Pen.Style == TPenStyle::psClear) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    if (Pen.Width > 1) {
        // Each segment is a line of its own, with its own round ends.
        std::vector<TPoint> ends;
        ends.reserve(2 * static_cast<std::size_t>(count - 1));
        for (int i = 1; i < count; ++i) {
            ends.push_back(points[i - 1]);
            ends.push_back(points[i]);
        }
        Scope scope(*p, userClip_, origin_);
        WideLines(*p, ends.data(), count - 1);
        return;
    }
    Scope scope(*p, std::nullopt, origin_);
    const TRect clip = ClipRect();
    const canvas_detail::ThinInk ink = ThinInkOf();
    SpanBatch spans(*p);
    int phase = 0;
    for (int i = 1; i < count; ++i)
        ThinLine(clip, spans, ink, points[i - 1].X, points[i - 1].Y, points[i].X, points[i].Y, phase);
}

// ----- shapes -----

void TCanvas::FillPolygon(QPainter& p, const std::vector<QPointF>& points)
{
    if (Brush.Style == TBrushStyle::bsClear || points.size() < 3) return;
    const ModeColor mode = PenModeOf(Pen.Mode);
    if (!mode.draws) return;
    std::vector<QPointF> poly = points;
    // Safe on the device, where the origin has moved the points.
    const bool safe = std::all_of(poly.begin(), poly.end(), [this](const QPointF& q) {
        return IsSafe(static_cast<long long>(q.x()) + origin_.X) &&
               IsSafe(static_cast<long long>(q.y()) + origin_.Y);
    });
    if (!safe) {
        const TRect c = ClipRect();
        if (c.IsEmpty()) return;
        poly = ClipPolygon(std::move(poly),
                           QRectF(c.Left - 4.0, c.Top - 4.0, c.Width() + 8.0, c.Height() + 8.0));
        if (poly.size() < 3) return;
    }
    for (auto& q : poly)
        q += QPointF(origin_.X, origin_.Y);
    QBrush b = QtBrush();
    if (mode.forced) b.setColor(*mode.forced);
    p.setCompositionMode(mode.mode);
    p.setPen(Qt::NoPen);
    p.setBrush(b);
    p.setBrushOrigin(0, 0);
    p.drawPolygon(poly.data(), static_cast<int>(poly.size()), Qt::OddEvenFill);
    p.setBrush(Qt::NoBrush);
}

void TCanvas::Polygon(const TPoint* points, int count)
{
    if (!points || count < 2) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    Scope scope(*p, userClip_, origin_);
    std::vector<QPointF> poly;
    poly.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        poly.emplace_back(points[i].X, points[i].Y);
    FillPolygon(*p, poly);
    if (Pen.Style == TPenStyle::psClear) return;
    if (Pen.Width > 1) {
        const ModeColor mode = PenModeOf(Pen.Mode);
        if (!mode.draws) return;
        QPolygonF outline;
        for (int i = 0; i < count; ++i) {
            const std::optional<QRect> at =
                DeviceRect(TRect{points[i].X, points[i].Y, points[i].X, points[i].Y});
            if (!at) break;
            outline << QPointF(at->left() + 0.5, at->top() + 0.5);
        }
        if (outline.size() < count) {
            for (int i = 0; i < count; ++i)
                WideLine(*p, points[i].X, points[i].Y, points[(i + 1) % count].X, points[(i + 1) % count].Y);
            return;
        }
        p->setCompositionMode(mode.mode);
        p->setPen(QPen(mode.forced ? *mode.forced : ToQColor(Pen.Color), Pen.Width, Qt::SolidLine,
                       Qt::RoundCap, Qt::RoundJoin));
        p->setBrush(Qt::NoBrush);
        p->drawPolygon(outline);
        return;
    }
    const TRect clip = ClipRect();
    const canvas_detail::ThinInk ink = ThinInkOf();
    SpanBatch spans(*p);
    int phase = 0;
    for (int i = 0; i < count; ++i)
        ThinLine(clip, spans, ink, points[i].X, points[i].Y, points[(i + 1) % count].X,
                 points[(i + 1) % count].Y, phase);
}

void TCanvas::Rectangle(int left, int top, int right, int bottom)
{
    const TRect r = Normalised(left, top, right, bottom);
    if (r.IsEmpty()) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    Scope scope(*p, userClip_, origin_);
    const bool outline = Pen.Style != TPenStyle::psClear;
    const int in = outline ? 1 : 0;
    // Interior by the brush.
    if (Brush.Style != TBrushStyle::bsClear) {
        const long long l = static_cast<long long>(r.Left) + in, t = static_cast<long long>(r.Top) + in;
        const long long rr = static_cast<long long>(r.Right) - in, b = static_cast<long long>(r.Bottom) - in;
        if (rr > l && b > t) {
            // A filled box covers the pixels whose centres lie inside it: a box of whole pixels,
            // each bound an int within r.
            const TRect box{static_cast<int>(l), static_cast<int>(t), static_cast<int>(rr),
                            static_cast<int>(b)};
            const ModeColor mode = PenModeOf(Pen.Mode);
            const bool direct = Brush.Style == TBrushStyle::bsSolid && mode.draws &&
                                FillBoxDirect(*p, IntersectRect(box, ClipRect()), origin_,
                                              mode.forced ? *mode.forced : ToQColor(Brush.Color), mode.mode);
            if (!direct) {
                std::vector<QPointF> poly{QPointF(l, t), QPointF(rr, t), QPointF(rr, b), QPointF(l, b)};
                FillPolygon(*p, poly);
            }
        }
    }
    if (!outline) return;
    if (Pen.Width > 1) {
        const TPoint pts[4] = {
            {r.Left, r.Top}, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1}};
        for (int i = 0; i < 4; ++i)
            WideLine(*p, pts[i].X, pts[i].Y, pts[(i + 1) % 4].X, pts[(i + 1) % 4].Y);
        return;
    }
    const TRect clip = ClipRect();
    const canvas_detail::ThinInk ink = ThinInkOf();
    SpanBatch spans(*p);
    // Compared by their sides: a rectangle across the whole int range has no int width.
    const bool oneWide = r.Right - 1 == r.Left;
    if (oneWide || r.Bottom - 1 == r.Top) {
        // A one-pixel-wide outline would meet itself; draw it as one stroke.
        int phase = 0;
        if (oneWide)
            ThinLine(clip, spans, ink, r.Left, r.Top, r.Left, r.Bottom, phase);
        else
            ThinLine(clip, spans, ink, r.Left, r.Top, r.Right, r.Top, phase);
        return;
    }
    int phase = 0;
    ThinLine(clip, spans, ink, r.Left, r.Top, r.Right - 1, r.Top, phase);
    ThinLine(clip, spans, ink, r.Right - 1, r.Top, r.Right - 1, r.Bottom - 1, phase);
    ThinLine(clip, spans, ink, r.Right - 1, r.Bottom - 1, r.Left, r.Bottom - 1, phase);
    ThinLine(clip, spans, ink, r.Left, r.Bottom - 1, r.Left, r.Top, phase);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom)
{
    const TRect r = Normalised(left, top, right, bottom);
    if (r.IsEmpty()) return;
    const std::optional<QRect> d = DeviceRect(r);
    if (!d) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    const ModeColor mode = PenModeOf(Pen.Mode);
    if (!mode.draws) return;
    Scope scope(*p, userClip_, origin_);
    p->setCompositionMode(mode.mode);
    QBrush b = QtBrush();
    if (mode.forced && b.style() != Qt::NoBrush) b.setColor(*mode.forced);
    p->setBrush(b);
    p->setBrushOrigin(0, 0);
    if (Pen.Style == TPenStyle::psClear) {
        p->setPen(Qt::NoPen);
        p->drawEllipse(*d);
    } else {
        Qt::PenStyle style = Qt::SolidLine;
        if (Pen.Width <= 1) {
            switch (Pen.Style) {
            case TPenStyle::psDash: style = Qt::DashLine; break;
            case TPenStyle::psDot: style = Qt::DotLine; break;
            case TPenStyle::psDashDot: style = Qt::DashDotLine; break;
            case TPenStyle::psDashDotDot: style = Qt::DashDotDotLine; break;
            default: break;
            }
        }
        const QColor ink = mode.forced ? *mode.forced : ToQColor(Pen.Color);
        if (Pen.Width <= 1) {
            p->setPen(QPen(ink, 0, style));
            p->drawEllipse(d->adjusted(0, 0, -1, -1));
        } else {
            // A wide outline covers everything within half the pen width of the ellipse, also
            // the middle of an ellipse smaller than the pen (Qt's stroker leaves a hole there).
            p->setPen(Qt::NoPen);
            p->drawEllipse(*d);
            const double half = Pen.Width / 2.0;
            const QRectF middle = QRectF(*d).adjusted(0.5, 0.5, -0.5, -0.5);
            QPainterPath ring;
            ring.setFillRule(Qt::OddEvenFill);
            ring.addEllipse(middle.adjusted(-half, -half, half, half));
            const QRectF inner = middle.adjusted(half, half, -half, -half);
            if (inner.width() > 0 && inner.height() > 0) ring.addEllipse(inner);
            p->fillPath(ring, ink);
        }
    }
    p->setBrush(Qt::NoBrush);
}

void TCanvas::FillRect(const TRect& rect)
{
    const TRect r = Normalised(rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (r.IsEmpty() || Brush.Style == TBrushStyle::bsClear) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    // The rectangle is cut to ClipRect() here, so the painter needs no clip of its own.
    Scope scope(*p, std::nullopt, origin_);
    const TRect c = IntersectRect(r, ClipRect());
    if (c.IsEmpty()) return;
    if (Brush.Style == TBrushStyle::bsSolid &&
        FillBoxDirect(*p, c, origin_, ToQColor(Brush.Color), QPainter::CompositionMode_SourceOver))
        return;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setBrushOrigin(0, 0);
    p->fillRect(QRect(c.Left + origin_.X, c.Top + origin_.Y, c.Width(), c.Height()), QtBrush());
}

void TCanvas::FrameRect(const TRect& rect)
{
    const TRect r = Normalised(rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (r.IsEmpty()) return;
    const TBrush keep = Brush;
    Brush.Style = TBrushStyle::bsSolid;
    FillRect(TRect{r.Left, r.Top, r.Right, r.Top + 1});
    FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
    FillRect(TRect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
    FillRect(TRect{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
    Brush = keep;
}

void TCanvas::DrawFocusRect(const TRect& rect)
{
    const TRect r = Normalised(rect.Left, rect.Top, rect.Right, rect.Bottom);
    if (r.IsEmpty()) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    Scope scope(*p, userClip_, origin_);
    const TRect clip = ClipRect();
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    auto invert = [&](int x, int y) {
        // The dots follow the target's pixel grid, so overlapping focus rectangles cancel.
        if (!clip.Contains(x, y)) return;
        const std::optional<QRect> at = DeviceRect(TRect{x, y, x + 1, y + 1});
        if (!at || ((std::int64_t{at->left()} + at->top()) & 1) != 0) return;
        p->fillRect(*at, Qt::black);
    };
    const int x0 = std::max(r.Left, clip.Left), x1 = std::min(r.Right, clip.Right);
    for (int x = x0; x < x1; ++x) {
        invert(x, r.Top);
        if (r.Bottom - 1 != r.Top) invert(x, r.Bottom - 1);
    }
    const int y0 = std::max(r.Top + 1, clip.Top), y1 = std::min(r.Bottom - 1, clip.Bottom);
    for (int y = y0; y < y1; ++y) {
        invert(r.Left, y);
        if (r.Right - 1 != r.Left) invert(r.Right - 1, y);
    }
}

// ----- pixels and pictures -----

TColor TCanvas::Pixel(int x, int y) const
{
    QPaintDevice* dev = Device();
    if (!dev || dev->devType() != QInternal::Image) return clBlack;
    const auto* image = static_cast<const QImage*>(dev);
    const long long px = static_cast<long long>(x) + origin_.X, py = static_cast<long long>(y) + origin_.Y;
    if (px < 0 || py < 0 || px >= image->width() || py >= image->height()) return clBlack;
    return FromQColor(QColor(image->pixel(static_cast<int>(px), static_cast<int>(py))));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    QPainter* p = ActivePainter();
    if (!p) return;
    if (!ClipRect().Contains(x, y)) return;
    Scope scope(*p, userClip_, origin_);
    p->setCompositionMode(QPainter::CompositionMode_Source);
    if (const std::optional<QRect> at = DeviceRect(TRect{x, y, x + 1, y + 1}))
        p->fillRect(*at, ToQColor(color));
}

void TCanvas::Draw(int x, int y, const QImage& image)
{
    if (image.isNull()) return;
    const std::optional<QRect> at = DeviceRect(TRect{x, y, x, y});
    if (!at) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    Scope scope(*p, userClip_, origin_);
    p->drawImage(at->topLeft(), image);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap)
{
    const QImage image = bitmap.Image();
    Draw(x, y, image);
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& bitmap)
{
    const QImage image = bitmap.Image();
    if (image.isNull() || dest.IsEmpty()) return;
    const std::optional<QRect> d = DeviceRect(dest);
    if (!d) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    Scope scope(*p, userClip_, origin_);
    p->drawImage(*d, image);
}

void TCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& sourceRect)
{
    const QImage image = source.Image();
    if (image.isNull() || dest.IsEmpty() || sourceRect.IsEmpty()) return;
    const std::optional<QRect> d = DeviceRect(dest);
    if (!d) return;
    QPainter* p = ActivePainter();
    if (!p) return;
    Scope scope(*p, userClip_, origin_);
    p->drawImage(*d, image, QRect(sourceRect.Left, sourceRect.Top, sourceRect.Width(), sourceRect.Height()));
}

// ----- bitmap -----

namespace {
QImage BlankImage(int width, int height)
{
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
} // namespace

TBitmap::TBitmap() : image_(std::make_unique<QImage>()), canvas_(std::make_unique<TCanvas>(image_.get())) {}

TBitmap::TBitmap(int width, int height)
    : image_(std::make_unique<QImage>(BlankImage(width, height))),
      canvas_(std::make_unique<TCanvas>(image_.get()))
{
}

TBitmap::~TBitmap()
{
    canvas_.reset();
}

TBitmap::TBitmap(const TBitmap& other)
    : image_(std::make_unique<QImage>(other.Image())), canvas_(std::make_unique<TCanvas>(image_.get()))
{
    canvas_->Font = other.canvas_->Font;
    canvas_->Pen = other.canvas_->Pen;
    canvas_->Brush = other.canvas_->Brush;
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    if (this != &other) Assign(other.Image());
    return *this;
}

int TBitmap::Width() const
{
    return image_->width();
}

int TBitmap::Height() const
{
    return image_->height();
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height()) return;
    canvas_->Release();
    QImage resized = BlankImage(width, height);
    if (!image_->isNull() && width > 0 && height > 0) {
        QPainter p(&resized);
        p.drawImage(QPoint(0, 0), *image_);
    }
    *image_ = resized;
    if (OnChange) OnChange();
}

TCanvas& TBitmap::Canvas()
{
    return *canvas_;
}

const QImage& TBitmap::Image() const
{
    canvas_->Release();
    return *image_;
}

void TBitmap::Assign(const QImage& image)
{
    canvas_->Release();
    *image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    if (OnChange) OnChange();
}
