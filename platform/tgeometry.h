// Integer points and rectangles as the class library has them, with exclusive right and
// bottom: standard library only, shared by the instrument library's canvas and the response
// plot's model, which may use nothing else of each other.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

struct TPoint
{
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left and Top are inside, Right and Bottom are the first pixel outside, as for every drawing
// call of the canvas.
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int x, int y)
{
    return TPoint{x, y};
}

constexpr TRect Rect(int left, int top, int right, int bottom)
{
    return TRect{left, top, right, bottom};
}

constexpr TRect Bounds(int left, int top, int width, int height)
{
    return TRect{left, top, left + width, top + height};
}

namespace tgeometry_detail {
// A side moved by any amount: a rectangle may span the whole int range, and moved or grown
// its sides stop at the ends of the range instead of wrapping round.
inline int Moved(int side, std::int64_t by)
{
    return static_cast<int>(std::clamp<std::int64_t>(side + by, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
} // namespace tgeometry_detail

inline void OffsetRect(TRect& r, int dx, int dy)
{
    r.Left = tgeometry_detail::Moved(r.Left, dx);
    r.Right = tgeometry_detail::Moved(r.Right, dx);
    r.Top = tgeometry_detail::Moved(r.Top, dy);
    r.Bottom = tgeometry_detail::Moved(r.Bottom, dy);
}

inline void InflateRect(TRect& r, int dx, int dy)
{
    r.Left = tgeometry_detail::Moved(r.Left, -std::int64_t{dx});
    r.Right = tgeometry_detail::Moved(r.Right, dx);
    r.Top = tgeometry_detail::Moved(r.Top, -std::int64_t{dy});
    r.Bottom = tgeometry_detail::Moved(r.Bottom, dy);
}

// The overlap of two rectangles; an empty rectangle (all zero) when they do not overlap.
inline TRect IntersectRect(const TRect& a, const TRect& b)
{
    const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                  std::min(a.Bottom, b.Bottom)};
    return r.IsEmpty() ? TRect{} : r;
}
