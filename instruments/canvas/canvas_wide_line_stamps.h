#pragma once

#include "instruments/canvas/canvas_scope.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace canvas_detail {

// Pens up to this width and lines at most kWideLineStampReach pixels across and
// kWideLineStampLength along are stamped: a chart's column strokes and the lines between
// neighbouring columns, at any plot height a screen has. Wider pens and steeper or longer lines
// make too many stamps to keep.
constexpr int kWideLineStampWidth = 15;
constexpr int kWideLineStampReach = 16;
constexpr int kWideLineStampLength = 4096;

// Every offset and row count of a stamp, its pen's margin included, fits a 16-bit band, and
// each of a vector's two sides fits the 16 bits of its key with the length added.
static_assert(kWideLineStampLength + 2 * (kWideLineStampWidth + 2) + kWideLineStampReach + 1 < (1 << 15));

// The most a thread keeps of stamps, in bytes: enough for every vector of a chart's lines in a
// mix of pen widths on a 4000 x 2000 plot.
constexpr std::size_t kWideLineStampBytes = std::size_t{4} << 20;

// The pixels a line of a wide pen with round caps covers between the centres of two pixels, as
// Qt strokes and fills it, counted from the pixel of the line's first end. Rows that repeat the
// row above (the body of a long line) are kept once, as bands: a column of a noisy chart is a
// stroke hundreds of pixels tall that is then a handful of rectangles.
struct WideLineBand
{
    std::int16_t dy;
    std::int16_t dx;
    std::int16_t length;
    std::int16_t rows;
};
struct WideLineStamp
{
    std::span<const WideLineBand> bands;
    // A vertical line longer than the one its stamp was made of: the band at `stretch` takes
    // `extra` more rows, and the bands on the far side of it from the first end move by as many.
    int stretch = -1;
    int extra = 0;
    bool upwards = false;
};

// Whether a line of the pen width and vector has a stamp.
bool HasWideLineStamp(int width, int dx, int dy);

// With a pen two pixels wide, the round cap of a horizontal or vertical line has its far point
// on a pixel centre, and whether Qt fills that pixel turns on the last bits of its arithmetic at
// the line's own position: the pixel below the lower end of a vertical line, below the left end
// of a horizontal one. That end, counted from the first end, with the way the line leaves or
// reaches it.
enum class UnsettledKind
{
    Rightwards,
    Leftwards,
    Downwards,
    Upwards
};
constexpr std::size_t kUnsettledKinds = static_cast<std::size_t>(UnsettledKind::Upwards) + 1;
struct UnsettledWideLineEnd
{
    TPoint at;
    UnsettledKind kind;
};
inline std::optional<UnsettledWideLineEnd> UnsettledEndOf(int width, int dx, int dy)
{
    if (width != 2 || (dx != 0) == (dy != 0)) return std::nullopt;
    // One of dx and dy is 0: the end and the kind follow from the other without a branch a
    // chart's lines, up and down by turns, would mispredict.
    return UnsettledWideLineEnd{TPoint{std::min(0, dx), std::max(0, dy)},
                                static_cast<UnsettledKind>(2 * (dx == 0) + (dx + dy < 0))};
}
// The pixel itself, counted from the first end, with whether it belongs to that end's cap.
inline std::optional<std::pair<TPoint, bool>> UnsettledWideLinePixel(int width, int dx, int dy)
{
    const std::optional<UnsettledWideLineEnd> end = UnsettledEndOf(width, dx, dy);
    if (!end) return std::nullopt;
    return std::pair{TPoint{end->at.X, end->at.Y + 1}, end->at.X == 0 && end->at.Y == 0};
}

// Whether Qt fills such a pixel turns on the one-pixel piece of line that decides it: its end
// (x, y) in painter coordinates, the painter's whole-pixel shift and which way the piece points
// (its line's kind). Qt's arithmetic there rounds alike at every end whose coordinates, each on
// the painter and on the device, lie in the same binade and more than kUnsettledNearBinadeBound
// pixels from its bounds (and from zero); nearer, the outcome may change from one pixel to the
// next. Over every end of a 4000 x 2000 image, every kind, under nine shifts (none, a widget's
// in its window, past the image's corner), ends 1 pixel from a bound differed from the rest of
// their binade and no end farther did. The decisions are kept per class of ends, so that a
// chart's first paint asks Qt once per class it meets (293 times for 8 channels of a sine at
// 1600 x 600), and a repaint asks nothing.
struct UnsettledPieceKey
{
    long long x, y;
    long long shiftX, shiftY;
    UnsettledKind kind;
    bool operator==(const UnsettledPieceKey&) const = default;
};
// Pixels from a binade's bound within which an end is a class of its own along that axis; the
// farthest that changed an outcome was 1.
constexpr long long kUnsettledNearBinadeBound = 2;
// The class of a piece's end; two ends of one class have the same decision.
std::uint64_t UnsettledPieceClass(const UnsettledPieceKey& key);
// What is known of the decisions for the ends of a drawing whose pixels lie inside an image's
// bounds. Along each axis the coordinates of one class form a cell, and a class of ends is a
// kind and a cell of each axis: an end's decision is then two look-ups in arrays. Kept per
// thread for the last bounds and shift, which a widget painted again and again keeps.
class UnsettledDecisionCells
{
public:
    // The cells of the ends x0..x1, y0..y1 (painter coordinates) under the shift.
    static UnsettledDecisionCells& For(long long x0, long long x1, long long y0, long long y1,
                                       long long shiftX, long long shiftY);
    bool Holds(long long x, long long y) const { return x0_ <= x && x <= x1_ && y0_ <= y && y <= y1_; }
    // -1 while unknown, else whether Qt fills the pixel; for an end the cells hold.
    std::int8_t& Decision(long long x, long long y, UnsettledKind kind)
    {
        const std::size_t cx = xCell_[static_cast<std::size_t>(x - x0_)],
                          cy = yCell_[static_cast<std::size_t>(y - y0_)];
        return decided_[(static_cast<std::size_t>(kind) * yBits_.size() + cy) * xBits_.size() + cx];
    }
    // UnsettledPieceClass of an end the cells hold.
    std::uint64_t ClassOf(long long x, long long y, UnsettledKind kind) const;

private:
    long long x0_ = 1, x1_ = 0, y0_ = 1, y1_ = 0, shiftX_ = 0, shiftY_ = 0;
    std::uint64_t generation_ = 0;
    std::vector<std::uint32_t> xCell_, yCell_;
    std::vector<std::uint64_t> xBits_, yBits_;
    std::vector<std::int8_t> decided_;
};
std::optional<bool> KeptUnsettledDecision(std::uint64_t pieceClass);
void KeepUnsettledDecision(std::uint64_t pieceClass, bool filled);

// The unsettled pixels a drawing call of 2-pixel lines filled, found again when the same call
// comes back: a widget painted again with nothing changed asks for the same pixels, and gets
// them without an end's class being looked up. Kept per thread for the last few calls, each by
// its lines' ends, the canvas origin and the image's bounds, shift and layout; forgotten with
// the stamps.
struct UnsettledCall
{
    std::span<const TPoint> ends;
    TPoint origin;
    const DirectImage& image;
};
// Calls with more lines than this are not kept: a kept call holds a copy of its ends.
constexpr std::size_t kUnsettledCallMostLines = 8192;
// An end whose pixel is unsettled, painter coordinates, with its line's kind.
struct UnsettledEnd
{
    long long x, y;
    UnsettledKind kind;
};
// What a call did with its unsettled pixels: the byte offsets, from the image's first byte, of
// those it filled, and the ends whose pixel lay in the ink already while their class was not
// decided, which the call made again must see to anew.
struct UnsettledOutcome
{
    std::vector<long long> filled;
    std::vector<UnsettledEnd> undecided;
};
// What the same call did; null when it is not kept. Valid until the next call is kept.
const UnsettledOutcome* OutcomeOfSameCall(const UnsettledCall& call);
void KeepOutcomeOfCall(const UnsettledCall& call, UnsettledOutcome outcome);

// The stamps one drawing call of one pen width puts down: those the thread keeps, and those it
// lacks, made from Qt's own strokes in one go. Kept per thread, as painting on images may run on
// any; what the store has no room for lives as long as this.
class WideLineStamps
{
public:
    explicit WideLineStamps(int width) : width_(width) {}
    // Asks for the stamp of a vector (one HasWideLineStamp takes).
    void Want(int dx, int dy);
    // Makes the stamps asked for that are not kept yet.
    void Make();
    // The stamp of a vector asked for, once made.
    std::optional<WideLineStamp> Of(int dx, int dy) const;

private:
    int width_;
    std::unordered_set<std::uint64_t> wanted_;
    std::vector<WideLineBand> spare_;
    std::unordered_map<std::uint64_t, std::pair<std::uint32_t, std::uint32_t>> spareIndex_;
};

// What the thread keeps of stamps: their count and the bytes they hold.
std::size_t WideLineStampsKept();
std::size_t WideLineStampBytesKept();
// Lets the thread's stamps and the decisions it kept go, so that the next drawing makes them anew.
void ForgetWideLineStamps();

// Writes the stamp in value at (x, y), painter coordinates, cut to the image's bounds.
void PutWideLineStamp(const DirectImage& image, const WideLineStamp& stamp, long long x, long long y,
                      quint32 value);

// The stamps of one drawing call, put down together in strips of rows a cache holds. A chart's
// long lines each cross hundreds of rows, and a row of a large image is a page of its own: put
// one after another, every row of every line misses the caches, where Qt's fill of a polyline
// passes each row once. The same pixels in the same value are written either way.
class WideLineStampPutter
{
public:
    WideLineStampPutter(const DirectImage& image, quint32 value)
        : image_(image), value_(value), strip_(StripRows(image))
    {
    }
    void Add(const WideLineStamp& stamp, long long x, long long y);
    // Writes every stamp added, and forgets them.
    void Put();

private:
    struct Placed
    {
        WideLineStamp stamp;
        long long x, y;
        long long top, bottom; // its rows, painter coordinates, inclusive
        std::size_t next;      // the first of its bands not yet put down whole
    };
    static long long StripRows(const DirectImage& image);

    const DirectImage& image_;
    quint32 value_;
    long long strip_;
    std::vector<Placed> placed_;
};

} // namespace canvas_detail
