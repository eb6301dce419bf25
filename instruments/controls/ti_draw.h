// Bevelled shapes, a bevel border and a shaded tube that controls paint their parts with.
// Every operation is a class operation; nothing here keeps state between calls.
#pragma once

#include "instruments/canvas/canvas.h"
#include "instruments/canvas/i_types.h"

#include <QRegion>

class TiDraw
{
public:
    // A filled triangle pointing in Direction inside Rect, its sides bevelled when BevelStyle is
    // ibsRaised. Returns the triangle's area (odd-even fill) for the caller's hit tests.
    // Reserved is accepted for callers that pass it and changes nothing.
    static QRegion Triangle(TCanvas& Canvas, const TRect& Rect, TiQuadDirection Direction,
                            TiBevelStyle BevelStyle, TColor Color, bool Reserved);
    // A five-sided pointer: a rectangle with its tip in Direction; otherwise as Triangle.
    static QRegion Pointer(TCanvas& Canvas, const TRect& Rect, TiQuadDirection Direction,
                           TiBevelStyle BevelStyle, TColor Color, bool Reserved);
    // A raised or sunken edge around Rect grown by Inflate pixels on every side (negative
    // values move it inside).
    static void Border(TCanvas& Canvas, const TRect& Rect, int Inflate, TiBevelStyle BevelStyle);
    // Colour along the middle line, darkening towards both long edges.
    static void GradientTube(TCanvas& Canvas, const TRect& Rect, TColor Color, TiOrientation Orientation);
};
