// Unsmoothed glyphs as stamps. The instruments draw their texts without antialiasing, and Qt
// puts such a glyph down as a bitmap: each pixel of it in the pen's colour, the rest untouched.
// Reaching that bitmap through QPainter::drawGlyphRun costs far more than writing its pixels, a
// few dozen per glyph, and a chart draws hundreds of glyphs a frame. So each glyph is drawn by
// Qt once, onto an empty image, and the pixels it set are kept as a stamp; a glyph whose pixels
// are not all the pen's colour (a smoothed one) is marked so and left to Qt.
#pragma once

#include "instruments/canvas/canvas_scope.h"

#include <QRawFont>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class TGlyphStamps
{
public:
    // The stamps of one font's glyphs.
    class Font
    {
    public:
        explicit Font(QRawFont font) : font_(std::move(font)) {}
        // The pixels glyph `index` sets when drawn with its origin on a pixel's corner, counted
        // from that corner; nullptr when Qt smooths it or it cannot be learnt.
        const canvas_detail::Stamp* Find(quint32 index);
        const QRawFont& RawFont() const { return font_; }

    private:
        QRawFont font_;
        // Every glyph looked for; one that Qt smooths has no stamp.
        std::unordered_map<quint32, std::optional<canvas_detail::Stamp>> glyphs_;
    };

    // The stamps of `font`, made empty on its first use.
    Font& Of(const QRawFont& font);

    // The stamps drawing on the application's thread shares; glyph runs and their fonts belong
    // to that thread.
    static TGlyphStamps& Shared();

private:
    // Fonts are few; a handful more than an editor uses, so none is learnt again and again.
    static constexpr std::size_t kKeptFonts = 64;
    std::vector<std::unique_ptr<Font>> fonts_; // most recently used first
};
