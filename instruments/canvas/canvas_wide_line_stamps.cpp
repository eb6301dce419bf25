#include "instruments/canvas/canvas_wide_line_stamps.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace canvas_detail {

namespace {

// Enough for every vector of a few charts of any size; a cache that outgrows it starts afresh,
// so that no drawing keeps more than some megabytes.
constexpr std::size_t kKeptStamps = std::size_t{1} << 14;

// With a pen two pixels wide, the round cap of a horizontal or vertical line has its far point
// on a pixel centre, and whether Qt fills that pixel turns on the last bits of its arithmetic at
// the line's own position: the pixel below the lower end of a vertical line, below the left end
// of a horizontal one. Counted from the first end, with whether it is the first end's.
std::optional<std::pair<TPoint, bool>> UnsettledPixel(int width, int dx, int dy)
{
    if (width != 2 || (dx != 0) == (dy != 0)) return std::nullopt;
    if (dx == 0) return std::pair{TPoint{0, std::max(0, dy) + 1}, dy < 0};
    return std::pair{TPoint{std::min(0, dx), 1}, dx > 0};
}

WideLineStamp Stroked(int width, int dx, int dy)
{
    const int margin = width + 2;
    const int x0 = margin + std::max(0, -dx), y0 = margin + std::max(0, -dy);
    QImage image(std::abs(dx) + 2 * margin + 1, std::abs(dy) + 2 * margin + 1,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QLineF line(x0 + 0.5, y0 + 0.5, x0 + dx + 0.5, y0 + dy + 0.5);
        p.drawLines(&line, 1);
    }
    WideLineStamp stamp;
    if (const auto unsettled = UnsettledPixel(width, dx, dy)) {
        stamp.unsettled = unsettled->first;
        stamp.unsettledAtFirstEnd = unsettled->second;
        image.setPixel(x0 + unsettled->first.X, y0 + unsettled->first.Y, 0);
    }
    // Runs of the row above, which are the last bands made.
    std::vector<std::pair<int, int>> above, runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        runs.clear();
        for (int x = 0; x < image.width();) {
            if (qAlpha(row[x]) == 0) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < image.width() && qAlpha(row[x]) != 0)
                ++x;
            runs.emplace_back(from - x0, x - from);
        }
        if (!runs.empty() && runs == above) {
            for (std::size_t i = stamp.bands.size() - runs.size(); i < stamp.bands.size(); ++i)
                ++stamp.bands[i].rows;
            continue;
        }
        for (const auto& [from, length] : runs)
            stamp.bands.push_back(WideLineBand{y - y0, from, length, 1});
        std::swap(above, runs);
    }
    return stamp;
}

} // namespace

bool HasWideLineStamp(int width, int dx, int dy)
{
    const int across = std::min(std::abs(dx), std::abs(dy)), along = std::max(std::abs(dx), std::abs(dy));
    return width >= 2 && width <= kWideLineStampWidth && across <= kWideLineStampReach &&
           along <= kWideLineStampLength;
}

const WideLineStamp& WideLineStampOf(int width, int dx, int dy)
{
    // Qt's fill of a stroke works in fixed point on the ends shifted by whole pixels, so its
    // pixels depend on the ends only through their difference: a line stroked once stands for
    // every line of the same pen width and vector, wherever it lies. Kept per thread, as
    // painting on images may run on any.
    thread_local std::unordered_map<std::uint64_t, WideLineStamp> stamps;
    const std::uint64_t key = static_cast<std::uint64_t>(width) << 32 |
                              static_cast<std::uint64_t>(dx + kWideLineStampLength) << 16 |
                              static_cast<std::uint64_t>(dy + kWideLineStampLength);
    if (const auto at = stamps.find(key); at != stamps.end()) return at->second;
    if (stamps.size() >= kKeptStamps) stamps.clear();
    return stamps.emplace(key, Stroked(width, dx, dy)).first->second;
}

void PutWideLineStamp(const DirectImage& image, const WideLineStamp& stamp, long long x, long long y,
                      quint32 value)
{
    for (const WideLineBand& b : stamp.bands)
        image.Fill(x + b.dx, y + b.dy, b.length, b.rows, value);
}

} // namespace canvas_detail
