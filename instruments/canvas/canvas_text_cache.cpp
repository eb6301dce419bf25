#include "instruments/canvas/canvas_text_cache.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QTextLayout>

namespace {

QList<QGlyphRun> LayOut(const QFont& font, const QString& text, const QPaintDevice* device)
{
    // QTextLayout only reads the device for its resolution.
    QTextLayout layout(text, font, const_cast<QPaintDevice*>(device));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> runs = layout.glyphRuns();
    // Kept with the baseline at y 0, where drawText puts it for a point.
    const qreal ascent = line.isValid() ? line.ascent() : 0;
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& position : positions)
            position.ry() -= ascent;
        run.setPositions(positions);
    }
    return runs;
}

} // namespace

TTextShapeCache::TTextShapeCache(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

TTextShapeCache::Entry& TTextShapeCache::Find(const QFont& font, const QString& text, int dpi)
{
    Key key{font, dpi, text};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        ages_.splice(ages_.end(), ages_, it->second.age);
        return it->second;
    }
    if (entries_.size() >= capacity_) {
        entries_.erase(ages_.front());
        ages_.pop_front();
    }
    ages_.push_back(key);
    Entry& entry = entries_[std::move(key)];
    entry.age = std::prev(ages_.end());
    return entry;
}

int TTextShapeCache::Advance(const QFont& font, const QString& text)
{
    const std::lock_guard lock(mutex_);
    if (text.size() > kMaxKeptLength) {
        ++shapings_;
        return QFontMetrics(font).horizontalAdvance(text);
    }
    Entry& entry = Find(font, text, 0);
    if (!entry.advanceValid) {
        entry.advance = QFontMetrics(font).horizontalAdvance(text);
        entry.advanceValid = true;
        ++shapings_;
    }
    return entry.advance;
}

QList<QGlyphRun> TTextShapeCache::GlyphRuns(const QFont& font, const QString& text,
                                            const QPaintDevice* device)
{
    const std::lock_guard lock(mutex_);
    if (text.size() > kMaxKeptLength) {
        ++shapings_;
        return LayOut(font, text, device);
    }
    Entry& entry = Find(font, text, device ? device->logicalDpiY() : -1);
    if (!entry.runsValid) {
        entry.runs = LayOut(font, text, device);
        entry.runsValid = true;
        ++shapings_;
    }
    return entry.runs;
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

TTextShapeCache& TTextShapeCache::Shared()
{
    // Never destroyed: the glyph runs hold font engines that must not outlive the application.
    static auto* shared = new TTextShapeCache();
    return *shared;
}
