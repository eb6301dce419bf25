#include "instruments/canvas/canvas_wide_line_stamps.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace canvas_detail {

namespace {

// A vertical line is its two caps and, between them, one band of rows, each the row above: Qt's
// stroke of it depends on its length only through how far apart the caps lie. Lines longer than
// this are stamped from the line of this length, its middle band stretched; every plot height
// then needs one stamp per pen width and direction instead of one per length.
constexpr int kStretchedFrom = 2 * (kWideLineStampWidth + 2) + 8;

std::uint64_t KeyOf(int width, int dx, int dy)
{
    return static_cast<std::uint64_t>(width) << 32 |
           static_cast<std::uint64_t>(dx + kWideLineStampLength) << 16 |
           static_cast<std::uint64_t>(dy + kWideLineStampLength);
}
int DxOf(std::uint64_t key)
{
    return static_cast<int>(key >> 16 & 0xFFFF) - kWideLineStampLength;
}
int DyOf(std::uint64_t key)
{
    return static_cast<int>(key & 0xFFFF) - kWideLineStampLength;
}

// The vector whose stamp a line of vector (dx, dy) is put down from.
std::pair<int, int> MadeFrom(int dx, int dy)
{
    if (dx == 0 && std::abs(dy) > kStretchedFrom) return {0, dy > 0 ? kStretchedFrom : -kStretchedFrom};
    return {dx, dy};
}

// The thread's stamps: their bands one after another in one array, found by an open-addressed
// table of their keys. Both have fixed upper sizes; together they stay within
// kWideLineStampBytes. When a new stamp finds no room, the stamps no drawing has used since the
// last time the store was full go, so that a chart painted again and again keeps what it uses
// and one that changed gives way.
class Store
{
public:
    struct Entry
    {
        std::uint64_t key = 0; // 0: an empty slot (a key holds a pen width of 2 or more)
        std::uint32_t first = 0;
        std::uint16_t count = 0;
        bool used = false;
    };
    static constexpr std::size_t kSlots = std::size_t{1} << 15;
    static constexpr std::size_t kMostEntries = kSlots / 4 * 3;
    static constexpr std::size_t kMostBands =
        (kWideLineStampBytes - kSlots * sizeof(Entry)) / sizeof(WideLineBand);

    Entry* Find(std::uint64_t key)
    {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Slot(key);; i = (i + 1) % kSlots) {
            if (slots_[i].key == key) return &slots_[i];
            if (slots_[i].key == 0) return nullptr;
        }
    }
    std::span<const WideLineBand> Bands(const Entry& e) const { return {bands_.data() + e.first, e.count}; }

    // Keeps the bands as the stamp of key; false, with nothing kept, when there is no room. The
    // unused stamps go at most once a drawing call (mayEvict), so that none it has asked for
    // goes before it is put down.
    bool Keep(std::uint64_t key, std::span<const WideLineBand> bands, bool& mayEvict)
    {
        if (!HasRoom(bands.size()) && mayEvict) {
            Evict();
            mayEvict = false;
        }
        if (!HasRoom(bands.size())) return false;
        if (slots_.empty()) slots_.resize(kSlots);
        if (bands_.capacity() < bands_.size() + bands.size())
            bands_.reserve(
                std::min(kMostBands, std::max(2 * bands_.capacity(), bands_.size() + bands.size())));
        Insert(Entry{key, static_cast<std::uint32_t>(bands_.size()), static_cast<std::uint16_t>(bands.size()),
                     true});
        bands_.insert(bands_.end(), bands.begin(), bands.end());
        return true;
    }
    std::size_t Count() const { return entries_; }
    std::size_t Bytes() const
    {
        return slots_.capacity() * sizeof(Entry) + bands_.capacity() * sizeof(WideLineBand);
    }
    void Clear()
    {
        std::vector<Entry>().swap(slots_);
        std::vector<WideLineBand>().swap(bands_);
        entries_ = 0;
    }

private:
    static std::size_t Slot(std::uint64_t key) { return (key * 0x9E3779B97F4A7C15ULL >> 40) % kSlots; }
    bool HasRoom(std::size_t bands) const
    {
        return entries_ < kMostEntries && bands_.size() + bands <= kMostBands;
    }
    void Insert(const Entry& e)
    {
        std::size_t i = Slot(e.key);
        while (slots_[i].key != 0)
            i = (i + 1) % kSlots;
        slots_[i] = e;
        ++entries_;
    }
    void Evict()
    {
        std::vector<Entry> kept;
        for (const Entry& e : slots_)
            if (e.key != 0 && e.used) kept.push_back(e);
        std::vector<WideLineBand> bands;
        bands.reserve(bands_.capacity());
        std::fill(slots_.begin(), slots_.end(), Entry{});
        entries_ = 0;
        for (Entry e : kept) {
            const auto from = bands_.begin() + e.first;
            e.first = static_cast<std::uint32_t>(bands.size());
            e.used = false;
            bands.insert(bands.end(), from, from + e.count);
            Insert(e);
        }
        bands_.swap(bands);
    }

    std::vector<Entry> slots_;
    std::vector<WideLineBand> bands_;
    std::size_t entries_ = 0;
};

Store& ThreadStore()
{
    thread_local Store store;
    return store;
}

struct UnsettledPieceHash
{
    std::size_t operator()(const UnsettledPieceKey& k) const
    {
        std::uint64_t h = static_cast<std::uint64_t>(k.x) * 0x9E3779B97F4A7C15ULL;
        for (const long long v : {k.y, k.shiftX, k.shiftY, static_cast<long long>(k.kind)})
            h = (h ^ static_cast<std::uint64_t>(v)) * 0x100000001B3ULL + (h >> 29);
        return static_cast<std::size_t>(h);
    }
};
// Room for the line ends of the charts of a few screens; beyond it the decisions are learnt
// afresh.
constexpr std::size_t kKeptDecisions = std::size_t{1} << 15;

std::unordered_map<UnsettledPieceKey, bool, UnsettledPieceHash>& Decisions()
{
    thread_local std::unordered_map<UnsettledPieceKey, bool, UnsettledPieceHash> kept;
    return kept;
}

// The bands of the rows of a line's stroke, from their runs, row after row.
class BandMaker
{
public:
    BandMaker(int x0, int y0) : x0_(x0), y0_(y0) {}
    void Row(int y, const std::vector<std::pair<int, int>>& runs, bool sameAsAbove)
    {
        if (sameAsAbove && !runs.empty() && lastRuns_ == runs.size()) {
            for (std::size_t i = bands_.size() - runs.size(); i < bands_.size(); ++i)
                ++bands_[i].rows;
            return;
        }
        for (const auto& [from, length] : runs)
            bands_.push_back(WideLineBand{static_cast<std::int16_t>(y - y0_),
                                          static_cast<std::int16_t>(from - x0_),
                                          static_cast<std::int16_t>(length), 1});
        lastRuns_ = runs.size();
    }
    const std::vector<WideLineBand>& Bands() const { return bands_; }

private:
    int x0_, y0_;
    std::vector<WideLineBand> bands_;
    std::size_t lastRuns_ = 0;
};

} // namespace

bool HasWideLineStamp(int width, int dx, int dy)
{
    const int across = std::min(std::abs(dx), std::abs(dy)), along = std::max(std::abs(dx), std::abs(dy));
    return width >= 2 && width <= kWideLineStampWidth && across <= kWideLineStampReach &&
           along <= kWideLineStampLength;
}

// With a pen two pixels wide, the round cap of a horizontal or vertical line has its far point
// on a pixel centre, and whether Qt fills that pixel turns on the last bits of its arithmetic at
// the line's own position: the pixel below the lower end of a vertical line, below the left end
// of a horizontal one.
std::optional<std::pair<TPoint, bool>> UnsettledWideLinePixel(int width, int dx, int dy)
{
    if (width != 2 || (dx != 0) == (dy != 0)) return std::nullopt;
    if (dx == 0) return std::pair{TPoint{0, std::max(0, dy) + 1}, dy < 0};
    return std::pair{TPoint{std::min(0, dx), 1}, dx > 0};
}

void WideLineStamps::Want(int dx, int dy)
{
    const auto [mx, my] = MadeFrom(dx, dy);
    const std::uint64_t key = KeyOf(width_, mx, my);
    if (Store::Entry* e = ThreadStore().Find(key)) {
        e->used = true;
        return;
    }
    wanted_.insert(key);
}

void WideLineStamps::Make()
{
    if (wanted_.empty()) return;
    const int margin = width_ + 2;
    int widest = 0, tallest = 0;
    for (const std::uint64_t key : wanted_) {
        widest = std::max(widest, std::abs(DxOf(key)));
        tallest = std::max(tallest, std::abs(DyOf(key)));
    }
    // One image and one painter for all of them: each stroke is read, then wiped off again.
    QImage image(widest + 2 * margin + 1, tallest + 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    auto* bits = reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constBits()));
    const qsizetype stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    Store& store = ThreadStore();
    bool mayEvict = true;
    for (const std::uint64_t key : wanted_) {
        const int dx = DxOf(key), dy = DyOf(key);
        const int x0 = margin + std::max(0, -dx), y0 = margin + std::max(0, -dy);
        const QLineF line(x0 + 0.5, y0 + 0.5, x0 + dx + 0.5, y0 + dy + 0.5);
        p.drawLines(&line, 1);
        if (const auto unsettled = UnsettledWideLinePixel(width_, dx, dy))
            bits[(y0 + unsettled->first.Y) * stride + x0 + unsettled->first.X] = 0;
        BandMaker maker(x0, y0);
        ForEachRowOfRuns(
            image, QRect(0, 0, std::abs(dx) + 2 * margin + 1, std::abs(dy) + 2 * margin + 1),
            [](QRgb pixel) { return qAlpha(pixel) != 0; },
            [&](int y, const std::vector<std::pair<int, int>>& runs, bool same) {
                maker.Row(y, runs, same);
            });
        for (const WideLineBand& b : maker.Bands())
            for (int r = 0; r < b.rows; ++r)
                std::fill_n(bits + (y0 + b.dy + r) * stride + x0 + b.dx, b.length, QRgb{0});
        if (!store.Keep(key, maker.Bands(), mayEvict)) {
            spareIndex_[key] = {static_cast<std::uint32_t>(spare_.size()),
                                static_cast<std::uint32_t>(maker.Bands().size())};
            spare_.insert(spare_.end(), maker.Bands().begin(), maker.Bands().end());
        }
    }
    wanted_.clear();
}

std::optional<WideLineStamp> WideLineStamps::Of(int dx, int dy) const
{
    const auto [mx, my] = MadeFrom(dx, dy);
    const std::uint64_t key = KeyOf(width_, mx, my);
    WideLineStamp stamp;
    if (const Store::Entry* e = ThreadStore().Find(key)) {
        stamp.bands = ThreadStore().Bands(*e);
    } else if (const auto at = spareIndex_.find(key); at != spareIndex_.end()) {
        stamp.bands = std::span(spare_.data() + at->second.first, at->second.second);
    } else {
        return std::nullopt;
    }
    if (my != dy) {
        // The middle row of the line made is in the band that stretches.
        const int middle = my / 2;
        for (std::size_t i = 0; i < stamp.bands.size(); ++i) {
            const WideLineBand& b = stamp.bands[i];
            if (b.dy <= middle && middle < b.dy + b.rows) {
                stamp.stretch = static_cast<int>(i);
                break;
            }
        }
        stamp.extra = std::abs(dy) - std::abs(my);
        stamp.upwards = dy < 0;
    }
    return stamp;
}

std::size_t WideLineStampsKept()
{
    return ThreadStore().Count();
}

std::size_t WideLineStampBytesKept()
{
    return ThreadStore().Bytes();
}

void ForgetWideLineStamps()
{
    ThreadStore().Clear();
    std::unordered_map<UnsettledPieceKey, bool, UnsettledPieceHash>().swap(Decisions());
}

std::optional<bool> KeptUnsettledDecision(const UnsettledPieceKey& key)
{
    const auto& kept = Decisions();
    if (const auto at = kept.find(key); at != kept.end()) return at->second;
    return std::nullopt;
}

void KeepUnsettledDecision(const UnsettledPieceKey& key, bool filled)
{
    auto& kept = Decisions();
    if (kept.size() >= kKeptDecisions) kept.clear();
    kept.emplace(key, filled);
}

void PutWideLineStamp(const DirectImage& image, const WideLineStamp& stamp, long long x, long long y,
                      quint32 value)
{
    if (stamp.stretch < 0) {
        for (const WideLineBand& b : stamp.bands)
            image.Fill(x + b.dx, y + b.dy, b.length, b.rows, value);
        return;
    }
    const auto s = static_cast<std::size_t>(stamp.stretch);
    for (std::size_t i = 0; i < stamp.bands.size(); ++i) {
        const WideLineBand& b = stamp.bands[i];
        // Upwards the first end is the lowest: the bands above the middle move up.
        const long long shift = stamp.upwards ? (i <= s ? -stamp.extra : 0) : (i > s ? stamp.extra : 0);
        image.Fill(x + b.dx, y + b.dy + shift, b.length, b.rows + (i == s ? stamp.extra : 0), value);
    }
}

} // namespace canvas_detail
