#include "instruments/canvas/canvas_glyph_stamps.h"

#include "instruments/canvas/recent_first.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// Glyphs beyond this many pixels a side are left to Qt: learning one would cost an image of
// that size, and a glyph that big is drawn seldom.
constexpr double kLargestSide = 256;
// Blank pixels around the glyph's outline, so that a bitmap larger than the outline still shows
// whole; ink in the outermost of them means it may not, and the glyph is left to Qt.
constexpr int kMargin = 3;

} // namespace

const canvas_detail::Stamp* TGlyphStamps::Font::Find(quint32 index)
{
    const auto [at, added] = glyphs_.try_emplace(index);
    std::optional<canvas_detail::Stamp>& stamp = at->second;
    if (!added) return stamp ? &*stamp : nullptr;

    const QRectF outline = font_.boundingRect(index);
    if (!(outline.width() <= kLargestSide && outline.height() <= kLargestSide)) return nullptr;
    const int left = static_cast<int>(std::floor(outline.left()));
    const int top = static_cast<int>(std::floor(outline.top()));
    const int right = static_cast<int>(std::ceil(outline.right()));
    const int bottom = static_cast<int>(std::ceil(outline.bottom()));
    const int x0 = kMargin - left, y0 = kMargin - top;
    QImage image(right - left + 2 * kMargin, bottom - top + 2 * kMargin, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setPen(QColor(Qt::white));
        QGlyphRun run;
        run.setRawFont(font_);
        run.setGlyphIndexes({index});
        run.setPositions({QPointF(0, 0)});
        p.drawGlyphRun(QPointF(x0, y0), run);
    }
    const QRgb ink = qRgb(255, 255, 255);
    bool unsmoothed = true;
    canvas_detail::Stamp learnt = canvas_detail::StampOf(image, x0, y0, [&](QRgb pixel) {
        if (pixel != ink && pixel != 0) unsmoothed = false;
        return pixel == ink;
    });
    const bool inside =
        learnt.runs.empty() || (learnt.top + y0 > 0 && learnt.bottom + y0 < image.height() - 1 &&
                                learnt.left + x0 > 0 && learnt.right + x0 < image.width() - 1);
    if (!unsmoothed || !inside) return nullptr;
    stamp = std::move(learnt);
    return &*stamp;
}

TGlyphStamps::Font& TGlyphStamps::Of(const QRawFont& font)
{
    return RecentFirst(
        fonts_, kKeptFonts, [&](const Font& f) { return f.RawFont() == font; },
        [&] { return std::make_unique<Font>(font); });
}

TGlyphStamps& TGlyphStamps::Shared()
{
    // Never destroyed, like the shape cache: the fonts must not outlive the application.
    static auto* shared = new TGlyphStamps();
    return *shared;
}
