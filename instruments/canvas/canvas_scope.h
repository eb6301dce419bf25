// Private to the canvas sources: the per-call painter set-up.
#pragma once

#include "instruments/canvas/canvas_types.h"

#include <QPainter>
#include <algorithm>
#include <optional>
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
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setRenderHint(QPainter::SmoothPixmapTransform, false);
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

// Fills rects in colour straight into the painter's image when that gives the very pixels the
// painter would (an opaque colour copied onto a 32-bit image under a whole-pixel shift and a
// rectangular clip); false, with nothing drawn, otherwise.
bool FillRectsDirect(QPainter& p, const std::vector<QRect>& rects, const QColor& color,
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
    void Add(const QRect& r, const QColor& c)
    {
        if (!rects_.empty() && c != color_) Flush();
        color_ = c;
        rects_.push_back(r);
    }
    void Flush()
    {
        if (rects_.empty()) return;
        if (FillRectsDirect(p_, rects_, color_, mode_)) {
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
};

} // namespace canvas_detail
