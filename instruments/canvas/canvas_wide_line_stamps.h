#pragma once

#include "instruments/canvas/canvas_scope.h"

#include <optional>
#include <vector>

namespace canvas_detail {

// The pixels a line of a wide pen with round caps covers between the centres of two pixels, as
// Qt strokes and fills it, counted from the pixel of the line's first end. Rows that repeat the
// row above (the body of a long line) are kept once, as bands: a column of a noisy chart is a
// stroke hundreds of pixels tall that is then a handful of rectangles.
struct WideLineBand
{
    int dy;
    int dx;
    int length;
    int rows;
};
struct WideLineStamp
{
    std::vector<WideLineBand> bands;
    // A pixel of the stroke Qt decides at the line's own position, left out of the bands, and
    // whether it belongs to the cap of the line's first end.
    std::optional<TPoint> unsettled;
    bool unsettledAtFirstEnd = false;
};

// Pens up to this width and lines at most kWideLineStampReach pixels across and
// kWideLineStampLength along are stamped: a chart's column strokes and the lines between
// neighbouring columns, at any plot height a screen has. Wider pens and steeper or longer lines
// make too many stamps to keep.
constexpr int kWideLineStampWidth = 15;
constexpr int kWideLineStampReach = 16;
constexpr int kWideLineStampLength = 4096;

// Whether a line of the pen width and vector has a stamp.
bool HasWideLineStamp(int width, int dx, int dy);

// The stamp of a line of the pen width and vector (one HasWideLineStamp takes), made from Qt's
// own stroke the first time and kept per thread.
const WideLineStamp& WideLineStampOf(int width, int dx, int dy);

// Writes the stamp in value at (x, y), painter coordinates, cut to the image's bounds.
void PutWideLineStamp(const DirectImage& image, const WideLineStamp& stamp, long long x, long long y,
                      quint32 value);

} // namespace canvas_detail
