#include "instruments/canvas/canvas_wide_line_stamps.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <type_traits>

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

// The decisions kept, in an open-addressed table of classes of ends (UnsettledPieceClass). A
// chart's ends fall in a few hundred classes; should the table fill, the decisions are learnt
// afresh.
class Decisions
{
public:
    static constexpr std::size_t kSlots = std::size_t{1} << 14;
    static constexpr std::size_t kMost = kSlots / 2;

    std::optional<bool> Find(std::uint64_t pieceClass) const
    {
        if (slots_.empty()) return std::nullopt;
        const std::uint64_t key = pieceClass | kTaken;
        for (std::size_t i = Slot(key);; i = (i + 1) % kSlots) {
            if (slots_[i] == 0) return std::nullopt;
            if ((slots_[i] & ~kFilled) == key) return (slots_[i] & kFilled) != 0;
        }
    }
    void Keep(std::uint64_t pieceClass, bool filled)
    {
        if (slots_.empty() || count_ >= kMost) {
            slots_.assign(kSlots, 0);
            count_ = 0;
        }
        const std::uint64_t key = pieceClass | kTaken;
        std::size_t i = Slot(key);
        while (slots_[i] != 0 && (slots_[i] & ~kFilled) != key)
            i = (i + 1) % kSlots;
        if (slots_[i] == 0) ++count_;
        slots_[i] = key | (filled ? kFilled : 0);
    }
    void Clear()
    {
        std::vector<std::uint64_t>().swap(slots_);
        count_ = 0;
        ++generation_;
    }
    // Counts the times the decisions were forgotten: what was copied from them goes too.
    std::uint64_t Generation() const { return generation_; }

private:
    // Above the bits of a class.
    static constexpr std::uint64_t kTaken = std::uint64_t{1} << 62;
    static constexpr std::uint64_t kFilled = std::uint64_t{1} << 61;
    static std::size_t Slot(std::uint64_t key) { return (key * 0x9E3779B97F4A7C15ULL >> 40) % kSlots; }

    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;
    std::uint64_t generation_ = 1;
};

// The class of one coordinate of an end in 13 bits: its sign and binade and, near a bound of
// the binade, the distance from it; near zero, the coordinate itself.
std::uint64_t CoordinateClass(long long c)
{
    constexpr std::uint64_t kNearZero = 8;
    static_assert(kNearZero >= 2 * kUnsettledNearBinadeBound + 1 && kNearZero < 16);
    const std::uint64_t sign = c < 0 ? 1 : 0;
    const std::uint64_t a =
        c < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
    // tag (2 bits) | sign (1) | binade (6) | distance (4)
    auto code = [&](std::uint64_t tag, std::uint64_t binade, std::uint64_t distance) {
        return tag << 11 | sign << 10 | binade << 4 | distance;
    };
    if (a <= kNearZero) return code(1, 0, a);
    const auto binade = static_cast<std::uint64_t>(63 - __builtin_clzll(a));
    const std::uint64_t below = a - (std::uint64_t{1} << binade), above = (std::uint64_t{2} << binade) - a;
    const auto near = static_cast<std::uint64_t>(kUnsettledNearBinadeBound);
    if (below <= near) return code(2, binade, below);
    if (above <= near) return code(3, binade + 1, above);
    return code(0, binade, 0);
}

Decisions& ThreadDecisions()
{
    thread_local Decisions decisions;
    return decisions;
}

// A call of 2-pixel lines kept with the unsettled pixels it filled.
struct KeptCall
{
    std::vector<TPoint> ends;
    TPoint origin{};
    std::array<long long, 7> image{};
    UnsettledOutcome outcome;
};
// A screen's charts and their channels: a few windows of eight lines each.
constexpr std::size_t kKeptCalls = 16;

std::vector<std::unique_ptr<KeptCall>>& ThreadCalls()
{
    thread_local std::vector<std::unique_ptr<KeptCall>> calls;
    return calls;
}

std::array<long long, 7> ImageKey(const DirectImage& image)
{
    return {image.left, image.top, image.right, image.bottom, image.dx, image.dy, image.stride};
}

// Whether the ends are those kept, compared as bytes: a point is two whole numbers.
static_assert(std::has_unique_object_representations_v<TPoint>);
bool SameEnds(const std::vector<TPoint>& kept, std::span<const TPoint> ends)
{
    return kept.size() == ends.size() &&
           (ends.empty() || std::memcmp(kept.data(), ends.data(), ends.size_bytes()) == 0);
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
            [](QRgb pixel) { return pixel != 0; },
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
    ThreadDecisions().Clear();
    ThreadCalls().clear();
}

const UnsettledOutcome* OutcomeOfSameCall(const UnsettledCall& call)
{
    if (call.ends.size() > kUnsettledCallMostLines * 2) return nullptr;
    std::vector<std::unique_ptr<KeptCall>>& calls = ThreadCalls();
    const std::array<long long, 7> image = ImageKey(call.image);
    for (auto it = calls.begin(); it != calls.end(); ++it) {
        const KeptCall& kept = **it;
        if (kept.origin != call.origin || kept.image != image || !SameEnds(kept.ends, call.ends)) continue;
        std::rotate(calls.begin(), it, it + 1);
        return &calls.front()->outcome;
    }
    return nullptr;
}

void KeepOutcomeOfCall(const UnsettledCall& call, UnsettledOutcome outcome)
{
    if (call.ends.size() > kUnsettledCallMostLines * 2) return;
    std::vector<std::unique_ptr<KeptCall>>& calls = ThreadCalls();
    if (calls.size() >= kKeptCalls) calls.pop_back();
    auto kept = std::make_unique<KeptCall>();
    kept->ends.assign(call.ends.begin(), call.ends.end());
    kept->origin = call.origin;
    kept->image = ImageKey(call.image);
    kept->outcome = std::move(outcome);
    calls.insert(calls.begin(), std::move(kept));
}

namespace {

// The bits of a class that each part of an end gives.
std::uint64_t KindBits(UnsettledKind kind)
{
    return static_cast<std::uint64_t>(kind) << 52;
}
std::uint64_t XBits(long long x, long long shiftX)
{
    return CoordinateClass(x) << 39 | CoordinateClass(x + shiftX) << 13;
}
std::uint64_t YBits(long long y, long long shiftY)
{
    return CoordinateClass(y) << 26 | CoordinateClass(y + shiftY);
}

// The cell of each coordinate from c0 to c1, and the class bits of each cell: a run of
// coordinates with the same bits is one cell.
void MakeCells(long long c0, long long c1, long long shift, std::uint64_t (*bits)(long long, long long),
               std::vector<std::uint32_t>& cellOf, std::vector<std::uint64_t>& bitsOf)
{
    cellOf.clear();
    bitsOf.clear();
    for (long long c = c0; c <= c1; ++c) {
        const std::uint64_t b = bits(c, shift);
        if (bitsOf.empty() || bitsOf.back() != b) bitsOf.push_back(b);
        cellOf.push_back(static_cast<std::uint32_t>(bitsOf.size() - 1));
    }
}

} // namespace

std::uint64_t UnsettledPieceClass(const UnsettledPieceKey& key)
{
    return KindBits(key.kind) | XBits(key.x, key.shiftX) | YBits(key.y, key.shiftY);
}

UnsettledDecisionCells& UnsettledDecisionCells::For(long long x0, long long x1, long long y0, long long y1,
                                                    long long shiftX, long long shiftY)
{
    thread_local UnsettledDecisionCells cells;
    UnsettledDecisionCells& c = cells;
    const std::uint64_t generation = ThreadDecisions().Generation();
    if (c.x0_ == x0 && c.x1_ == x1 && c.y0_ == y0 && c.y1_ == y1 && c.shiftX_ == shiftX &&
        c.shiftY_ == shiftY && c.generation_ == generation)
        return c;
    c.x0_ = x0;
    c.x1_ = x1;
    c.y0_ = y0;
    c.y1_ = y1;
    c.shiftX_ = shiftX;
    c.shiftY_ = shiftY;
    c.generation_ = generation;
    MakeCells(x0, x1, shiftX, XBits, c.xCell_, c.xBits_);
    MakeCells(y0, y1, shiftY, YBits, c.yCell_, c.yBits_);
    c.decided_.assign(kUnsettledKinds * c.xBits_.size() * c.yBits_.size(), std::int8_t{-1});
    return c;
}

std::uint64_t UnsettledDecisionCells::ClassOf(long long x, long long y, UnsettledKind kind) const
{
    return KindBits(kind) | xBits_[xCell_[static_cast<std::size_t>(x - x0_)]] |
           yBits_[yCell_[static_cast<std::size_t>(y - y0_)]];
}

std::optional<bool> KeptUnsettledDecision(std::uint64_t pieceClass)
{
    return ThreadDecisions().Find(pieceClass);
}

void KeepUnsettledDecision(std::uint64_t pieceClass, bool filled)
{
    ThreadDecisions().Keep(pieceClass, filled);
}

namespace {

// Band i of the stamp put at (x, y), stretched as the stamp says: its left, top, length and
// rows. The bands start from the top row down, stretched or not.
struct PlacedBand
{
    long long x, y, length, rows;
};
PlacedBand PlacedBandOf(const WideLineStamp& stamp, std::size_t i, long long x, long long y)
{
    const WideLineBand& b = stamp.bands[i];
    if (stamp.stretch < 0) return {x + b.dx, y + b.dy, b.length, b.rows};
    const auto s = static_cast<std::size_t>(stamp.stretch);
    // Upwards the first end is the lowest: the bands above the middle move up.
    const long long shift = stamp.upwards ? (i <= s ? -stamp.extra : 0) : (i > s ? stamp.extra : 0);
    return {x + b.dx, y + b.dy + shift, b.length, b.rows + (i == s ? stamp.extra : 0)};
}

} // namespace

void PutWideLineStamp(const DirectImage& image, const WideLineStamp& stamp, long long x, long long y,
                      quint32 value)
{
    for (std::size_t i = 0; i < stamp.bands.size(); ++i) {
        const PlacedBand b = PlacedBandOf(stamp, i, x, y);
        image.Fill(b.x, b.y, b.length, b.rows, value);
    }
}

long long WideLineStampPutter::StripRows(const DirectImage& image)
{
    // Rows of about half a megabyte at a time: they stay in the second-level cache and its pages
    // in the translation buffer while every stamp crossing them is written.
    return std::max<long long>(8, (std::int64_t{1} << 19) / std::max<long long>(1, image.stride));
}

void WideLineStampPutter::Add(const WideLineStamp& stamp, long long x, long long y)
{
    if (stamp.bands.empty()) return;
    // The bands run from the top row down; a stretch moves the first ones up or the last down.
    const WideLineBand &first = stamp.bands.front(), &last = stamp.bands.back();
    const long long extra = stamp.stretch < 0 ? 0 : stamp.extra;
    const long long top = y + first.dy - (stamp.upwards ? extra : 0);
    const long long bottom = y + last.dy + last.rows - 1 + (stamp.upwards ? 0 : extra);
    // A stamp no taller than a strip, or on an image no taller, is in the caches as it is: a
    // chart's short lines come one beside the other.
    if (bottom - top < strip_ || image_.bottom - image_.top < strip_) {
        PutWideLineStamp(image_, stamp, x, y, value_);
        return;
    }
    placed_.push_back(Placed{stamp, x, y, top, bottom, 0});
}

void WideLineStampPutter::Put()
{
    if (placed_.empty()) return;
    long long top = std::numeric_limits<long long>::max(), bottom = std::numeric_limits<long long>::min();
    for (const Placed& p : placed_) {
        top = std::min(top, p.top);
        bottom = std::max(bottom, p.bottom);
    }
    // The image's rows the stamps reach, in painter coordinates.
    top = std::max(top, image_.top - image_.dy);
    bottom = std::min(bottom, image_.bottom - image_.dy);
    const long long strip = strip_;
    if (top > bottom) {
        placed_.clear();
        return;
    }
    // The stamps by the strip they start in (a counting sort), so that a strip looks only at the
    // stamps that reach it: a tall chart has hundreds of strips and tens of thousands of stamps.
    const auto strips = static_cast<std::size_t>((bottom - top) / strip + 1);
    auto stripOf = [&](const Placed& p) {
        return static_cast<std::size_t>((std::max(p.top, top) - top) / strip);
    };
    std::vector<std::uint32_t> starts(strips + 1, 0), order(placed_.size());
    for (const Placed& p : placed_)
        if (p.top <= bottom && p.bottom >= top) ++starts[stripOf(p) + 1];
    for (std::size_t i = 1; i <= strips; ++i)
        starts[i] += starts[i - 1];
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::uint32_t i = 0; i < placed_.size(); ++i)
        if (placed_[i].top <= bottom && placed_[i].bottom >= top) order[next[stripOf(placed_[i])]++] = i;
    // Each stamp's bands are taken from the first one not yet put down whole; one reaching into
    // the next strip, and those after it, are taken again there.
    // Within a strip they go in the order they were drawn: a chart's neighbouring lines share
    // the cache lines of a row, which a shuffled order would fetch again for each.
    std::vector<std::uint32_t> active, merged;
    for (std::size_t s = 0; s < strips; ++s) {
        const long long from = top + static_cast<long long>(s) * strip,
                        to = std::min(bottom, from + strip - 1);
        merged.clear();
        std::merge(active.begin(), active.end(), order.begin() + starts[s], order.begin() + starts[s + 1],
                   std::back_inserter(merged));
        active.swap(merged);
        std::size_t kept = 0;
        for (const std::uint32_t i : active) {
            Placed& p = placed_[i];
            bool whole = true;
            for (std::size_t b = p.next; b < p.stamp.bands.size(); ++b) {
                const PlacedBand band = PlacedBandOf(p.stamp, b, p.x, p.y);
                if (band.y > to) break;
                const long long y0 = std::max(band.y, from), y1 = std::min(band.y + band.rows - 1, to);
                if (y0 <= y1) image_.Fill(band.x, y0, band.length, y1 - y0 + 1, value_);
                whole = whole && band.y + band.rows - 1 <= to;
                if (whole) p.next = b + 1;
            }
            if (p.bottom > to) active[kept++] = i;
        }
        active.resize(kept);
    }
    placed_.clear();
}

} // namespace canvas_detail
