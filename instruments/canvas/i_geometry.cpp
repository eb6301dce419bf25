/*
 * Integer and floating-point plane helpers for the instrument controls. They cover points on a
 * circle with the screen's Y axis pointing down, rectangles built around a centre or ordered from
 * two corners, and axis swaps for horizontal and vertical layouts. They also give a hit box of at
 * least a minimum size around a set of points, plus rounding and angle normalisation. Integer
 * results are summed in 64 bits and narrowed through CheckedInt.
 */
#include "instruments/canvas/i_geometry.h"

#include "instruments/canvas/i_math.h"
#include "instruments/canvas/i_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

double Radians(double degrees)
{
    return static_cast<double>(iMath::DegToRad(degrees));
}

} // namespace

TPoint GetXYRadPoint(double angle, double radius, TPoint center)
{
    // Y is subtracted because screen Y grows downward, so angle 90 with radius 10 around (50, 50)
    // gives (50, 40); the sums are widened to 64 bits before CheckedInt narrows them.
    const double a = Radians(angle);
    return TPoint{CheckedInt(static_cast<std::int64_t>(center.X) + RoundToInt64(radius * std::cos(a))),
                  CheckedInt(static_cast<std::int64_t>(center.Y) - RoundToInt64(radius * std::sin(a)))};
}

TPointDouble GetXYRadPointDouble(double angle, double radius, TPointDouble center)
{
    const double a = Radians(angle);
    return TPointDouble{center.X + radius * std::cos(a), center.Y - radius * std::sin(a)};
}

TRect GetCenterPointRect(int x, int y, int width, int height)
{
    // Halves truncate toward zero and the odd pixel goes to the right and bottom: x 10 with width
    // 5 gives hw 2, Left 8 and Right 13.
    const std::int64_t hw = width / 2, hh = height / 2;
    return TRect{CheckedInt(x - hw), CheckedInt(y - hh),
                 CheckedInt(static_cast<std::int64_t>(x) + width - hw),
                 CheckedInt(static_cast<std::int64_t>(y) + height - hh)};
}

TPoint GetRectCenterPoint(const TRect& rect)
{
    return TPoint{MidPoint(rect.Left, rect.Right), MidPoint(rect.Top, rect.Bottom)};
}

TRect iRect(int x1, int y1, int x2, int y2)
{
    return TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

TRect iXYReverseRect(bool reverse, int x1, int y1, int x2, int y2)
{
    return reverse ? iRect(y1, x1, y2, x2) : iRect(x1, y1, x2, y2);
}

TPoint iXYReversePoint(bool reverse, int x, int y)
{
    return reverse ? TPoint{y, x} : TPoint{x, y};
}

TPoint iPointReverse(bool reverse, int x, int y)
{
    return iXYReversePoint(reverse, x, y);
}

TPoint PointOrientation(int x, int y, TiOrientation orientation)
{
    return orientation == ioHorizontal ? TPoint{y, x} : TPoint{x, y};
}

TRect RectOrientation(int x1, int y1, int x2, int y2, TiOrientation orientation)
{
    if (orientation == ioHorizontal) return TRect{y1, x2, y2, x1};
    return TRect{x1, y1, x2, y2};
}

TiDirection GetQuadDirection(TiOrientation orientation, TiOrientationSide side, bool flipOrientation,
                             bool flipSide)
{
    // The flips are applied first. Then vertical maps bottom-right to idRight and top-left to
    // idUp, while horizontal maps bottom-right to idLeft and top-left to idDown.
    if (flipOrientation) orientation = orientation == ioVertical ? ioHorizontal : ioVertical;
    if (flipSide) side = side == iosBottomRight ? iosTopLeft : iosBottomRight;
    if (orientation == ioVertical) return side == iosBottomRight ? idRight : idUp;
    return side == iosBottomRight ? idLeft : idDown;
}

TRect GetClickRect(const std::vector<TPoint>& points, int minimumSize)
{
    if (points.empty()) return TRect{};
    int minX = points.front().X, maxX = minX, minY = points.front().Y, maxY = minY;
    for (const TPoint& p : points) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    TRect r{minX, minY, maxX, maxY};
    const std::int64_t half = minimumSize / 2;
    // An extent equal to minimumSize is also recentred. For example, x from 10 to 14 with
    // minimumSize 10 gives Left 12 - 5 = 7 and Right 17.
    if (static_cast<std::int64_t>(maxX) - minX <= minimumSize) {
        r.Left = CheckedInt(MidPoint(minX, maxX) - half);
        r.Right = CheckedInt(static_cast<std::int64_t>(r.Left) + minimumSize);
    }
    if (static_cast<std::int64_t>(maxY) - minY <= minimumSize) {
        r.Top = CheckedInt(MidPoint(minY, maxY) - half);
        r.Bottom = CheckedInt(static_cast<std::int64_t>(r.Top) + minimumSize);
    }
    return r;
}

TPointDouble PointDouble(double x, double y)
{
    return TPointDouble{x, y};
}

TPoint PointDoubleToPoint(const TPointDouble& point)
{
    return TPoint{RoundToInt(point.X), RoundToInt(point.Y)};
}

int TruncHalf(double value)
{
    // Adding 0.5 and then truncating rounds halves up only for positive values: 2.5 gives 3, but
    // -1.2 gives 0.
    return TruncToInt(value + 0.5);
}

double GetSign(double value)
{
    // Zero counts as positive.
    return value >= 0 ? 1.0 : -1.0;
}

double GetAngleNormalized(double angle)
{
    // fmod gives what subtracting whole turns of the integer part gives, without converting a
    // huge angle to an integer first.
    if (angle >= 360) return std::fmod(angle, 360.0);
    // fmod keeps the sign of a negative angle, so 360 is added: -90 gives 270, and -360 gives 360.
    if (angle < 0) return std::fmod(angle, 360.0) + 360.0;
    return angle;
}
