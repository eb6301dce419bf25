// Private to the canvas sources: the per-call painter set-up.
#pragma once

#include "instruments/canvas/canvas_types.h"

#include <QPainter>
#include <algorithm>
#include <optional>

namespace canvas_detail {

// Keeps one drawing call's clip and composition from leaking into the next.
class Scope
{
public:
    Scope(QPainter& p, const std::optional<TRect>& clip, TPoint origin) : p_(p)
    {
        if (clip) {
            p_.save();
            saved_ = true;
            p_.setClipRect(QRect(clip->Left + origin.X, clip->Top + origin.Y, std::max(0, clip->Width()),
                                 std::max(0, clip->Height())),
                           Qt::IntersectClip);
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

} // namespace canvas_detail
