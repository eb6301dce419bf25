// Shaped text kept between paints: instruments draw the same labels every paint, and laying
// them out again each time costs more than the drawing. Numbers the composer can put together
// are not kept: composing one costs about what finding it does, and a scrolling axis's labels,
// new in every frame, would only push the kept texts out.
#pragma once

#include "instruments/canvas/canvas_text_composer.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class QPaintDevice;

class TTextShapeCache
{
public:
    static constexpr std::size_t kDefaultCapacity = 1024;
    // Longer texts are shaped every time and not kept: labels are short, while the searches
    // that wrap or shorten a long caption try many long texts once each, which would fill the
    // cache with texts drawn never and hold megabytes for as long as the process runs.
    static constexpr qsizetype kMaxKeptLength = 256;

    explicit TTextShapeCache(std::size_t capacity = kDefaultCapacity);

    // The horizontal advance QFontMetrics(font).horizontalAdvance(text) gives.
    int Advance(const QFont& font, const QString& text);
    // The text laid out on one line at the origin, as QPainter::drawText lays it out on `device`.
    QList<QGlyphRun> GlyphRuns(const QFont& font, const QString& text, const QPaintDevice* device);
    // Advance and GlyphRuns in one look-up, for drawing: returns the advance, runs gets the runs.
    int AdvanceAndRuns(const QFont& font, const QString& text, const QPaintDevice* device,
                       QList<QGlyphRun>& runs);

    std::size_t Size() const;
    std::size_t Capacity() const { return capacity_; }
    // How many times a text was shaped because it was not yet kept.
    std::size_t Shapings() const;
    // The characters of every text measured or laid out, kept or not: what the text of the
    // paints sharing the cache cost, which a paint bounds by its pixels.
    std::size_t Characters() const;

    // The cache text drawing of the canvas shares.
    static TTextShapeCache& Shared();

private:
    // QFont's equality covers every property that changes shaping (family, size, weight,
    // style, hinting, kerning, spacing, style strategy) and is a pointer comparison for copies
    // of one font.
    struct Key
    {
        QFont font;
        QString text;
        bool operator==(const Key& other) const { return text == other.text && font == other.font; }
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& key) const { return qHash(key.text); }
    };
    // One entry per font and text holds both answers, so drawing a text looks it up once. The
    // runs depend on the resolution of the device too; a text drawn on a device of another
    // resolution is laid out again.
    struct Entry
    {
        int advance = 0;
        bool advanceValid = false;
        QList<QGlyphRun> runs;
        int runsDpi = 0;
        bool runsValid = false;
        std::list<const Key*>::iterator age;
    };
    Entry& Find(const QFont& font, const QString& text);
    int AdvanceOf(Entry& entry, const QFont& font, const QString& text);
    const QList<QGlyphRun>& RunsOf(Entry& entry, const QFont& font, const QString& text,
                                   const QPaintDevice* device);

    // The composer of numbers in this font for this resolution (-1: the font's own).
    TTextComposer& ComposerFor(const QFont& font, int dpi);
    // Fonts are few; a handful more than an editor uses, so none is learnt again and again.
    static constexpr std::size_t kKeptComposers = 64;

    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::list<const Key*> ages_; // least recently used first; the keys live in entries_
    std::size_t shapings_ = 0;
    std::size_t characters_ = 0;
    std::vector<std::unique_ptr<TTextComposer>> composers_; // most recently used first
};
