// Line, edge, shape and gradient drawing of the instrument library. Unless a function says
// otherwise it draws with the canvas's current pen and brush, and a line's last pixel is not
// drawn.
#pragma once

#include "instruments/canvas/canvas.h"
#include "instruments/canvas/i_types.h"

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2);
void LineBevel(TCanvas& canvas, int x1, int y1, int x2, int y2, TiBevelStyle style);
void iDrawEdge(TCanvas& canvas, const TRect& rect, TiDrawEdgeStyle style);
void DrawRaisedBorder(TCanvas& canvas, const TRect& rect);
void DrawSunkenBorder(TCanvas& canvas, const TRect& rect);
void iDrawFocusRect(TCanvas& canvas, const TRect& rect, TColor color);
void iDrawFocusRect2(TCanvas& canvas, const TRect& rect);
void iRectangle(TCanvas& canvas, const TRect& rect);
void iDrawButtonArrowUp(TCanvas& canvas, const TRect& rect, bool pressed);
void iDrawButtonArrowDown(TCanvas& canvas, const TRect& rect, bool pressed);
void iDrawTriangle(TCanvas& canvas, const TRect& rect, TiDirection direction);
// A ring sector between radius1 and radius2 from angle1 to angle2 (degrees), or an arc when
// the radii are equal, in one colour.
void ArcSegment(TCanvas& canvas, double angle1, double angle2, int radius1, int radius2, TPoint center,
                TColor color);

// A shaded ball in the circle inscribed in the rectangle's width, background above and below.
void DrawGradient(TCanvas& canvas, TColor background, TColor color, const TRect& rect, bool reverse);
void DrawGradientDirection(TCanvas& canvas, const TRect& rect, TiFillDirection direction, TColor color1,
                           TColor color2);
void DrawGradientCircle(TCanvas& canvas, TColor color1, TColor color2, TPoint center, int radius,
                        bool sunken);
void DrawGradientCircleRaised(TCanvas& canvas, TColor color, TPoint center, int radius);
void DrawGradientCircleSunken(TCanvas& canvas, TColor color, TPoint center, int radius);
