// Numbers put together from glyphs shaped once. Axis labels of a scrolling chart are new texts
// in every frame, and shaping each one (twice: once for its width, once for its glyphs) cost
// more than drawing it. Instruments draw without kerning, and a number's characters then
// rarely interact. So each character is shaped once, each pair of characters once more to
// prove that the font leaves the pair as the two alone, and a text whose every neighbouring
// pair is proven is laid out by adding advances. Anything else, kerned fonts included, is
// shaped in full, as before.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QRawFont>
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

class QPaintDevice;

// The text laid out on one line with the baseline at y 0, as QPainter::drawText lays it out on
// `device` (nullptr: the font's own resolution). `advance`, when given, gets the line's
// unrounded advance.
QList<QGlyphRun> TextLayoutRuns(const QFont& font, const QString& text, const QPaintDevice* device,
                                qreal* advance = nullptr);

class TTextComposer
{
public:
    // The characters a composed text may hold: those of numbers in any notation.
    static constexpr std::u16string_view kCharacters = u"0123456789.,-+eE";

    // `dpi` is the resolution the runs are for; -1 for the font's own, as with a null device.
    TTextComposer(const QFont& font, int dpi);

    const QFont& Font() const { return font_; }
    int Dpi() const { return dpi_; }

    // QFontMetrics(font).horizontalAdvance(text) into `advance`; false when the text is not
    // one this font lets be composed.
    bool Advance(const QString& text, int& advance);
    // TextLayoutRuns(font, text, device) for a device of this resolution into `runs`; false
    // when the text is not one this font lets be composed.
    bool Runs(const QString& text, const QPaintDevice* device, QList<QGlyphRun>& runs);

    // Texts shaped to learn the font: characters and pairs, each at most once.
    std::size_t Shapings() const { return shapings_; }

private:
    static constexpr std::size_t kCount = kCharacters.size();
    enum class Proof : std::uint8_t
    {
        Unknown,
        Holds,
        Fails
    };
    struct Measured
    {
        Proof proof = Proof::Unknown;
        qreal advance = 0;
    };
    struct Glyph
    {
        Proof proof = Proof::Unknown;
        quint32 index = 0;
        qreal advance = 0;
    };

    // Positions of the text's characters in kCharacters; false if one is not there.
    static bool Places(const QString& text, std::array<std::uint8_t, 64>& places);

    bool MeasuredHolds(std::size_t c);
    bool MeasuredPairHolds(std::size_t a, std::size_t b);
    bool GlyphHolds(std::size_t c, const QPaintDevice* device);
    bool GlyphPairHolds(std::size_t a, std::size_t b, const QPaintDevice* device);

    QFont font_;
    int dpi_;
    bool composable_;
    std::array<Measured, kCount> measured_{};
    std::array<std::array<Proof, kCount>, kCount> measuredPairs_{};
    std::array<Glyph, kCount> glyphs_{};
    std::array<std::array<Proof, kCount>, kCount> glyphPairs_{};
    // What every composable character's lone run shares: one font, one baseline, one set of
    // flags. Set by the first character that lays out as a single glyph.
    bool runShapeKnown_ = false;
    QRawFont rawFont_;
    qreal baseline_ = 0;
    QGlyphRun::GlyphRunFlags flags_;
    std::size_t shapings_ = 0;
};
