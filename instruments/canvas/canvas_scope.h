// Private to the canvas sources: the per-call painter set-up.
#pragma once

#include "instruments/canvas/canvas_types.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace canvas_detail {

// Whether clipping p to r (in p's coordinates) would leave every pixel it can reach as it is: r
// holds the painter's clip, or the whole device when it has none.
inline bool ClipChangesNothing(const QPainter& p, const QRect& r)
{
    if (p.hasClipping()) return QRectF(r).contains(p.clipBoundingRect());
    const QPaintDevice* device = p.device();
    const QTransform t = p.combinedTransform();
    if (!device || t.type() > QTransform::TxTranslate) return false;
    return QRectF(r).contains(QRectF(-t.dx(), -t.dy(), device->width(), device->height()));
}

// Keeps one drawing call's clip and composition from leaking into the next. A clip that would
// change nothing (a control's clip to its own whole area, the usual case) is not set: saving and
// restoring the painter for it cost more than most of the drawing calls it guards.
class Scope
{
public:
    Scope(QPainter& p, const std::optional<TRect>& clip, TPoint origin) : p_(p)
    {
        if (clip) {
            const QRect r(clip->Left + origin.X, clip->Top + origin.Y, std::max(0, clip->Width()),
                          std::max(0, clip->Height()));
            if (!ClipChangesNothing(p_, r)) {
                p_.save();
                saved_ = true;
                p_.setClipRect(r, Qt::IntersectClip);
            }
        }
        // Each change of hints costs a call into the paint engine, and they are nearly always
        // off already.
        constexpr QPainter::RenderHints kOff = QPainter::Antialiasing | QPainter::SmoothPixmapTransform;
        if (p_.renderHints() & kOff) p_.setRenderHints(kOff, false);
    }
    ~Scope()
    {
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (saved_) p_.restore();
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    QPainter& p_;
    bool saved_ = false;
};

// A row of pixels a stamp puts down: `length` pixels from (dx, dy), counted from the point
// the stamp is put at. Stamps are what Qt drew once, learnt so that the same drawing elsewhere
// can be written straight into an image.
struct StampRun
{
    int dy;
    int dx;
    int length;
};
struct Stamp
{
    std::vector<StampRun> runs;
    // The box the runs lie in, inclusive, counted like them; empty without runs.
    int left = 0, top = 0, right = -1, bottom = -1;
};

// The runs of pixels that `inked(pixel)` takes for ink in the rows of `area` of a 32-bit image:
// row(y, runs, sameAsAbove) for each row, with y and the runs' (from, length) counted from the
// area's top left. A row whose pixels are those of the row above is not looked at again: it
// gets the runs found for that row. The one scan for every stamp learnt from Qt's drawing.
template <typename Inked, typename Row>
void ForEachRowOfRuns(const QImage& image, const QRect& area, Inked inked, Row row)
{
    // The image's layout is asked once: its accessors are calls into the library, and the
    // stamps of one drawing scan rows by the hundred thousand.
    const int left = area.left(), width = area.width(), height = area.height();
    const std::size_t rowBytes = static_cast<std::size_t>(std::max(0, width)) * sizeof(QRgb);
    const uchar* bits = image.constBits();
    const qsizetype stride = image.bytesPerLine();
    std::vector<std::pair<int, int>> runs;
    const QRgb* above = nullptr;
    for (int y = 0; y < height; ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(bits + (area.top() + y) * stride) + left;
        const bool same = above && std::memcmp(above, pixels, rowBytes) == 0;
        if (!same) {
            runs.clear();
            for (int x = 0; x < width;) {
                if (!inked(pixels[x])) {
                    ++x;
                    continue;
                }
                const int from = x;
                while (x < width && inked(pixels[x]))
                    ++x;
                runs.emplace_back(from, x - from);
            }
        }
        row(y, std::as_const(runs), same);
        above = pixels;
    }
}

// The rows of pixels of `image` that `inked(pixel)` takes for ink, counted from (x0, y0).
template <typename Inked>
Stamp StampOf(const QImage& image, int x0, int y0, Inked inked)
{
    Stamp stamp;
    ForEachRowOfRuns(image, image.rect(), inked,
                     [&](int y, const std::vector<std::pair<int, int>>& runs, bool) {
                         for (const auto& [from, length] : runs) {
                             const StampRun r{y - y0, from - x0, length};
                             if (stamp.runs.empty()) {
                                 stamp.left = r.dx;
                                 stamp.top = r.dy;
                                 stamp.right = r.dx + r.length - 1;
                             }
                             stamp.left = std::min(stamp.left, r.dx);
                             stamp.right = std::max(stamp.right, r.dx + r.length - 1);
                             stamp.bottom = r.dy;
                             stamp.runs.push_back(r);
                         }
                     });
    return stamp;
}

// Writes value into the n pixels from at. The runs of wide lines and glyphs are a few pixels
// long and come by the million: four pixels a store, the last four overlapping the ones
// before, take a quarter of the stores of one pixel at a time.
inline void FillPixels(quint32* at, long long n, quint32 value)
{
    if (n < 4) {
        for (long long i = 0; i < n; ++i)
            at[i] = value;
        return;
    }
    const quint32 four[4] = {value, value, value, value};
    // A run of a wide pen is a handful of pixels: two stores, with no loop to go round.
    if (n <= 8) {
        std::memcpy(at, four, sizeof four);
        std::memcpy(at + n - 4, four, sizeof four);
        return;
    }
    for (long long i = 0; i + 4 < n; i += 4)
        std::memcpy(at + i, four, sizeof four);
    std::memcpy(at + n - 4, four, sizeof four);
}

// The image a painter's fills can be written straight into, and where: the part of it the
// painter may touch (inclusive bounds, in device pixels) and the whole-pixel shift from the
// painter's coordinates to the device's.
struct DirectImage
{
    uchar* bits = nullptr;
    qsizetype stride = 0;
    long long left = 0, top = 0, right = -1, bottom = -1;
    long long dx = 0, dy = 0;

    // Copies value into the pixels of the w x h rectangle at (x, y) in painter coordinates that
    // lie inside the bounds.
    void Fill(long long x, long long y, long long w, long long h, quint32 value) const
    {
        const long long x0 = std::max(left, x + dx), x1 = std::min(right, x + dx + w - 1);
        const long long y0 = std::max(top, y + dy), y1 = std::min(bottom, y + dy + h - 1);
        if (x0 > x1 || y0 > y1) return;
        uchar* row = bits + y0 * stride;
        if (x0 == x1) {
            for (long long r = y0; r <= y1; ++r, row += stride)
                reinterpret_cast<quint32*>(row)[x0] = value;
            return;
        }
        for (long long r = y0; r <= y1; ++r, row += stride) {
            auto* line = reinterpret_cast<quint32*>(row);
            FillPixels(line + x0, x1 - x0 + 1, value);
        }
    }
    // Puts stamp down in value at (x, y) in painter coordinates, cut to the bounds. A text puts
    // down a stamp for each glyph, most of them far from any edge: those need no cutting.
    void Put(const Stamp& stamp, long long x, long long y, quint32 value) const
    {
        const long long px = x + dx, py = y + dy;
        if (px + stamp.left < left || px + stamp.right > right || py + stamp.top < top ||
            py + stamp.bottom > bottom) {
            for (const StampRun& r : stamp.runs)
                Fill(x + r.dx, y + r.dy, r.length, 1, value);
            return;
        }
        for (const StampRun& r : stamp.runs) {
            quint32* at = reinterpret_cast<quint32*>(bits + (py + r.dy) * stride) + px + r.dx;
            FillPixels(at, r.length, value);
        }
    }
};

// The image p paints on, when an opaque colour copied by p lands on its pixels as a plain write
// would put it (a 32-bit image under a whole-pixel shift and a rectangular clip, full opacity);
// nullopt otherwise.
std::optional<DirectImage> DirectImageOf(QPainter& p);

// Whether filling in an opaque colour under mode writes the colour itself.
inline bool CopiesOpaque(QPainter::CompositionMode mode)
{
    return mode == QPainter::CompositionMode_SourceOver || mode == QPainter::CompositionMode_Source;
}

// Whether filling in color under mode writes the colour itself into a direct image's pixels.
inline bool WritesDirect(const QColor& color, QPainter::CompositionMode mode)
{
    return CopiesOpaque(mode) && color.alpha() == 255;
}

// Fills rects in colour straight into the painter's image when that gives the very pixels the
// painter would (an opaque colour copied onto a 32-bit image under a whole-pixel shift and a
// rectangular clip); false, with nothing drawn, otherwise.
bool FillRectsDirect(QPainter& p, const QRect* rects, std::size_t count, const QColor& color,
                     QPainter::CompositionMode mode);

// The one-pixel runs of thin lines, filled together: each fill call costs far more than a run,
// and a drawing call makes hundreds of runs. Runs are filled in the order they came, so where
// they overlap the later one still wins; a change of colour or composition fills what came
// before it first.
class SpanBatch
{
public:
    explicit SpanBatch(QPainter& p) : p_(p) {}
    ~SpanBatch() { Flush(); }
    SpanBatch(const SpanBatch&) = delete;
    SpanBatch& operator=(const SpanBatch&) = delete;

    void SetCompositionMode(QPainter::CompositionMode mode)
    {
        if (modeSet_ && mode == mode_) return;
        Flush();
        p_.setCompositionMode(mode);
        mode_ = mode;
        modeSet_ = true;
    }
    // The image runs of an opaque colour can be written into at once, in place of Add, when
    // there is one and the composition copies; what was added before is filled first, so the
    // order holds.
    const DirectImage* Direct()
    {
        if (!modeSet_ || !CopiesOpaque(mode_)) return nullptr;
        if (!directKnown_) {
            direct_ = DirectImageOf(p_);
            directKnown_ = true;
        }
        if (!direct_) return nullptr;
        Flush();
        return &*direct_;
    }
    void Add(const QRect& r, const QColor& c)
    {
        if (!rects_.empty() && c != color_) Flush();
        color_ = c;
        rects_.push_back(r);
    }
    void Flush()
    {
        if (rects_.empty()) return;
        if (FillRectsDirect(p_, rects_.data(), rects_.size(), color_, mode_)) {
            rects_.clear();
            return;
        }
        const QPen pen = p_.pen();
        const QBrush brush = p_.brush();
        p_.setPen(Qt::NoPen);
        p_.setBrush(color_);
        p_.drawRects(rects_.data(), static_cast<int>(rects_.size()));
        p_.setPen(pen);
        p_.setBrush(brush);
        rects_.clear();
    }

private:
    QPainter& p_;
    std::vector<QRect> rects_;
    QColor color_;
    QPainter::CompositionMode mode_ = QPainter::CompositionMode_SourceOver;
    bool modeSet_ = false;
    // The painter's target stays the same while a batch lives: it is looked at once.
    std::optional<DirectImage> direct_;
    bool directKnown_ = false;
};

} // namespace canvas_detail
