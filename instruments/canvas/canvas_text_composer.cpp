/*
 * Builds the advance and glyph runs of short texts made only of the characters in kCharacters by
 * adding up per-character results. It answers only where it has checked against the shaper that
 * the sum matches. Each character and each adjacent pair is shaped once and its verdict cached, so
 * a text costs shaping only for characters and pairs not seen before. Advance checks metrics at
 * the font's own resolution, and Runs checks glyph indexes, positions, raw font and flags on the
 * device. When either returns false, the caller shapes the text itself, with TextLayoutRuns as the
 * shared fallback.
 */
#include "instruments/canvas/canvas_text_composer.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPointF>
#include <QTextLayout>

// Lays the text out as a single line and shifts it so the baseline sits at y 0; advance, when
// given, receives the line's width.
QList<QGlyphRun> TextLayoutRuns(const QFont& font, const QString& text, const QPaintDevice* device,
                                qreal* advance)
{
    // QTextLayout only reads the device for its resolution.
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    // A line that failed to be created gives an advance and ascent of 0 instead of reading from an
    // invalid line.
    if (advance) *advance = line.isValid() ? line.horizontalAdvance() : 0;
    // Kept with the baseline at y 0, where drawText puts it for a point.
    const qreal ascent = line.isValid() ? line.ascent() : 0;
    // For an ascent of 12, a glyph at (0, 12) ends up at (0, 0).
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.ry() -= ascent;
        run.setPositions(positions);
    }
    return runs;
}

// Kerned fonts are left to the shaper: with hinting, a kerned pair lands on whole pixels
// differently depending on what comes before it, so proving each pair on its own proves
// nothing about a longer text.
TTextComposer::TTextComposer(const QFont& font, int dpi)
    : font_(font), dpi_(dpi), composable_(!font.kerning())
{
}

// Maps each character to its index in kCharacters; empty texts, texts over 64 characters and any
// character outside the set reject the whole text.
bool TTextComposer::Places(const QString& text, std::array<std::uint8_t, 64>& places)
{
    if (text.isEmpty() || text.size() > static_cast<qsizetype>(places.size())) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const std::size_t at = kCharacters.find(text[i].unicode());
        if (at == std::u16string_view::npos) return false;
        places[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(at);
    }
    return true;
}

// Advances are multiples of 1/64 of a pixel, so their sums are exact in a double and equal to
// the sums the shaper makes in its fixed point.

bool TTextComposer::MeasuredHolds(std::size_t c)
{
    // A character holds only if the integer metric equals its fractional advance rounded, so
    // rounding a sum of fractional advances can stand in for the integer shaper.
    Measured& m = measured_[c];
    if (m.proof == Proof::Unknown) {
        const QString one = QString(QChar(kCharacters[c]));
        m.advance = QFontMetricsF(font_).horizontalAdvance(one);
        ++shapings_;
        m.proof =
            QFontMetrics(font_).horizontalAdvance(one) == qRound(m.advance) ? Proof::Holds : Proof::Fails;
    }
    return m.proof == Proof::Holds;
}

bool TTextComposer::MeasuredPairHolds(std::size_t a, std::size_t b)
{
    Proof& proof = measuredPairs_[a][b];
    if (proof == Proof::Unknown) {
        const QString pair = QString(QChar(kCharacters[a])) + QChar(kCharacters[b]);
        // Both fractional advances are already filled, because Advance proved each character
        // before reaching its pair.
        const qreal sum = measured_[a].advance + measured_[b].advance;
        ++shapings_;
        // A pair must match in both measures; for advances of 7.25 each, the pair must measure
        // 14.5 and its integer advance must equal qRound(14.5), which is 15.
        proof = QFontMetricsF(font_).horizontalAdvance(pair) == sum &&
                        QFontMetrics(font_).horizontalAdvance(pair) == qRound(sum)
                    ? Proof::Holds
                    : Proof::Fails;
    }
    return proof == Proof::Holds;
}

// For "12", '1' is proved, then '2' and the pair "12", and the fractional advances are summed;
// only adjacent pairs are checked.
bool TTextComposer::Advance(const QString& text, int& advance)
{
    std::array<std::uint8_t, 64> places{};
    if (!composable_ || !Places(text, places)) return false;
    const auto n = static_cast<std::size_t>(text.size());
    qreal sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!MeasuredHolds(places[i])) return false;
        if (i > 0 && !MeasuredPairHolds(places[i - 1], places[i])) return false;
        sum += measured_[places[i]].advance;
    }
    // Rounding once at the end, not per character, is what the pair proofs justify.
    advance = qRound(sum);
    return true;
}

bool TTextComposer::GlyphHolds(std::size_t c, const QPaintDevice* device)
{
    Glyph& g = glyphs_[c];
    if (g.proof != Proof::Unknown) return g.proof == Proof::Holds;
    // Marking the verdict Fails before shaping means any early return below leaves that verdict
    // cached, so each character is shaped at most once.
    g.proof = Proof::Fails;
    const QList<QGlyphRun> runs = TextLayoutRuns(font_, QString(QChar(kCharacters[c])), device, &g.advance);
    ++shapings_;
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1 || runs[0].positions().size() != 1)
        return false;
    const QGlyphRun& run = runs[0];
    const QPointF at = run.positions()[0];
    // The glyph must start at the pen position, since composed runs place each glyph exactly at
    // the running advance.
    if (at.x() != 0) return false;
    // The first proven glyph fixes the raw font, baseline and flags that every composed run
    // carries.
    if (!runShapeKnown_) {
        rawFont_ = run.rawFont();
        baseline_ = at.y();
        flags_ = run.flags();
        runShapeKnown_ = true;
    }
    // A glyph from another raw font, such as a fallback font, cannot share the single composed run
    // and fails.
    if (!(run.rawFont() == rawFont_) || at.y() != baseline_ || run.flags() != flags_) return false;
    g.index = run.glyphIndexes()[0];
    g.proof = Proof::Holds;
    return true;
}

bool TTextComposer::GlyphPairHolds(std::size_t a, std::size_t b, const QPaintDevice* device)
{
    Proof& proof = glyphPairs_[a][b];
    if (proof != Proof::Unknown) return proof == Proof::Holds;
    proof = Proof::Fails;
    qreal advance = 0;
    const QList<QGlyphRun> runs =
        TextLayoutRuns(font_, QString(QChar(kCharacters[a])) + QChar(kCharacters[b]), device, &advance);
    ++shapings_;
    if (runs.size() != 1) return false;
    const QGlyphRun& run = runs[0];
    // The pair must shape into exactly the two single glyphs, with the second placed at the
    // first's advance, so no kerning or substitution took place.
    const QList<quint32> expectedGlyphs{glyphs_[a].index, glyphs_[b].index};
    const QList<QPointF> expectedPositions{QPointF(0, baseline_), QPointF(glyphs_[a].advance, baseline_)};
    if (run.glyphIndexes() != expectedGlyphs || run.positions() != expectedPositions) return false;
    if (!(run.rawFont() == rawFont_) || run.flags() != flags_) return false;
    // The shaped pair's line width must equal the two advances added, so the accumulated x below
    // matches the shaper.
    if (advance != glyphs_[a].advance + glyphs_[b].advance) return false;
    proof = Proof::Holds;
    return true;
}

bool TTextComposer::Runs(const QString& text, const QPaintDevice* device, QList<QGlyphRun>& runs)
{
    std::array<std::uint8_t, 64> places{};
    if (!composable_ || !Places(text, places)) return false;
    const auto n = static_cast<std::size_t>(text.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!GlyphHolds(places[i], device)) return false;
        if (i > 0 && !GlyphPairHolds(places[i - 1], places[i], device)) return false;
    }
    // With advances of 7, 7 and 7, the glyphs land at x 0, 7 and 14, all on the shared baseline.
    QList<quint32> indexes(static_cast<qsizetype>(n));
    QList<QPointF> positions(static_cast<qsizetype>(n));
    qreal x = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Glyph& g = glyphs_[places[i]];
        indexes[static_cast<qsizetype>(i)] = g.index;
        positions[static_cast<qsizetype>(i)] = QPointF(x, baseline_);
        x += g.advance;
    }
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    run.setFlags(flags_);
    // runs is written only here, on success, so a declined text leaves the caller's list as it
    // was.
    runs = QList<QGlyphRun>{run};
    return true;
}
