/*
 * Keeps each font and text's advance and glyph runs in a hash map whose size is bounded by a
 * least-recently-used list, with one mutex guarding it. Every public call first asks a per-font,
 * per-resolution composer to build the answer from proven single-character pieces. Only when the
 * composer declines does the call go to the map. Texts longer than kMaxKeptLength are shaped every
 * time and never kept. Find promotes or inserts an entry and evicts the oldest, while AdvanceOf
 * and RunsOf fill an entry's two answers lazily and count each shaping.
 */
#include "instruments/canvas/canvas_text_cache.h"

#include "instruments/canvas/recent_first.h"

#include <QFontMetrics>
#include <QPaintDevice>

namespace {

// The resolution runs are laid out for: the device's, or -1 for the font's own.
int DpiOf(const QPaintDevice* device)
{
    return device ? device->logicalDpiY() : -1;
}

} // namespace

// A capacity of zero is raised to one; otherwise Find would evict the entry it had just added and
// return a reference to an erased element.
TTextShapeCache::TTextShapeCache(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

TTextShapeCache::Entry& TTextShapeCache::Find(const QFont& font, const QString& text)
{
    // One hashing whether the text is kept or not.
    const auto [it, added] = entries_.try_emplace(Key{font, text});
    Entry& entry = it->second;
    if (!added) {
        // Splicing moves the existing node to the most recent end without invalidating it, so
        // entry.age stays valid.
        ages_.splice(ages_.end(), ages_, entry.age);
        return entry;
    }
    // The list holds the address of the key inside the map node, which stays put through rehashing
    // until that entry is erased.
    ages_.push_back(&it->first);
    entry.age = std::prev(ages_.end());
    // The new entry sits at the back and capacity is at least one, so the front one evicted here
    // is always an older entry.
    if (entries_.size() > capacity_) {
        const Key* oldest = ages_.front();
        ages_.pop_front();
        entries_.erase(*oldest);
    }
    return entry;
}

int TTextShapeCache::AdvanceOf(Entry& entry, const QFont& font, const QString& text)
{
    if (!entry.advanceValid) {
        // Computed once per entry and reused for every device, since QFontMetrics here does not
        // depend on the device.
        entry.advance = QFontMetrics(font).horizontalAdvance(text);
        entry.advanceValid = true;
        ++shapings_;
    }
    return entry.advance;
}

const QList<QGlyphRun>& TTextShapeCache::RunsOf(Entry& entry, const QFont& font, const QString& text,
                                                const QPaintDevice* device)
{
    const int dpi = DpiOf(device);
    // Only one resolution is kept per entry: a text laid out at 96 dpi and then drawn on a 192 dpi
    // device is laid out again, and the 96 dpi runs are replaced.
    if (!entry.runsValid || entry.runsDpi != dpi) {
        entry.runs = TextLayoutRuns(font, text, device);
        entry.runsDpi = dpi;
        entry.runsValid = true;
        ++shapings_;
    }
    return entry.runs;
}

int TTextShapeCache::Advance(const QFont& font, const QString& text)
{
    const std::lock_guard lock(mutex_);
    // Counted before any path is chosen, so composed, kept and overlong texts all add to
    // Characters.
    characters_ += static_cast<std::size_t>(text.size());
    int advance = 0;
    // Resolution -1 matches QFontMetrics, which measures at the font's own resolution rather than
    // the device's.
    if (ComposerFor(font, -1).Advance(text, advance)) return advance;
    // A 300-character caption is shaped directly and is neither kept nor able to push out kept
    // labels.
    if (text.size() > kMaxKeptLength) {
        ++shapings_;
        return QFontMetrics(font).horizontalAdvance(text);
    }
    return AdvanceOf(Find(font, text), font, text);
}

QList<QGlyphRun> TTextShapeCache::GlyphRuns(const QFont& font, const QString& text,
                                            const QPaintDevice* device)
{
    const std::lock_guard lock(mutex_);
    QList<QGlyphRun> composed;
    characters_ += static_cast<std::size_t>(text.size());
    if (ComposerFor(font, DpiOf(device)).Runs(text, device, composed)) return composed;
    if (text.size() > kMaxKeptLength) {
        ++shapings_;
        return TextLayoutRuns(font, text, device);
    }
    return RunsOf(Find(font, text), font, text, device);
}

int TTextShapeCache::AdvanceAndRuns(const QFont& font, const QString& text, const QPaintDevice* device,
                                    QList<QGlyphRun>& runs)
{
    const std::lock_guard lock(mutex_);
    characters_ += static_cast<std::size_t>(text.size());
    int advance = 0;
    // Both must succeed; Runs leaves runs untouched when it fails, so the fallback below fills it.
    if (ComposerFor(font, -1).Advance(text, advance) &&
        ComposerFor(font, DpiOf(device)).Runs(text, device, runs))
        return advance;
    if (text.size() > kMaxKeptLength) {
        // Both the advance and the runs are shaped here, so two shapings are counted.
        shapings_ += 2;
        runs = TextLayoutRuns(font, text, device);
        return QFontMetrics(font).horizontalAdvance(text);
    }
    // One Find serves both answers, so the entry is hashed and promoted once.
    Entry& entry = Find(font, text);
    runs = RunsOf(entry, font, text, device);
    return AdvanceOf(entry, font, text);
}

TTextComposer& TTextShapeCache::ComposerFor(const QFont& font, int dpi)
{
    // Composers are matched on resolution as well as font, so the -1 composer used for advances
    // and a device's composer are separate objects even for one font.
    return RecentFirst(
        composers_, kKeptComposers,
        [&](const TTextComposer& c) { return c.Dpi() == dpi && c.Font() == font; },
        [&] { return std::make_unique<TTextComposer>(font, dpi); });
}

std::size_t TTextShapeCache::Size() const
{
    const std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t TTextShapeCache::Shapings() const
{
    const std::lock_guard lock(mutex_);
    return shapings_;
}

std::size_t TTextShapeCache::Characters() const
{
    const std::lock_guard lock(mutex_);
    return characters_;
}

TTextShapeCache& TTextShapeCache::Shared()
{
    // Never destroyed: the glyph runs hold font engines that must not outlive the application.
    static auto* shared = new TTextShapeCache();
    return *shared;
}
