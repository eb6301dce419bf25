// Plane geometry of the instrument library. Angles in degrees, counter-clockwise from the
// positive X axis, with the screen's Y axis pointing down.
#pragma once

#include "instruments/canvas/canvas_types.h"
#include "instruments/canvas/i_types.h"

#include <vector>

TPoint GetXYRadPoint(double angle, double radius, TPoint center);
TPointDouble GetXYRadPointDouble(double angle, double radius, TPointDouble center);
TRect GetCenterPointRect(int x, int y, int width, int height);
TPoint GetRectCenterPoint(const TRect& rect);
TRect iRect(int x1, int y1, int x2, int y2);
TRect iXYReverseRect(bool reverse, int x1, int y1, int x2, int y2);
TPoint iXYReversePoint(bool reverse, int x, int y);
TPoint iPointReverse(bool reverse, int x, int y);
TPoint PointOrientation(int x, int y, TiOrientation orientation);
TRect RectOrientation(int x1, int y1, int x2, int y2, TiOrientation orientation);
TiDirection GetQuadDirection(TiOrientation orientation, TiOrientationSide side, bool flipOrientation,
                             bool flipSide);
// The points' bounding box, widened to at least minimumSize in each axis; an empty list gives
// an empty rectangle.
TRect GetClickRect(const std::vector<TPoint>& points, int minimumSize);
TPointDouble PointDouble(double x, double y);
TPoint PointDoubleToPoint(const TPointDouble& point);
int TruncHalf(double value);
double GetSign(double value);
double GetAngleNormalized(double angle);
