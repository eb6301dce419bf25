// What a response-curve set needs from the plot it draws on: a data series and markers.
// The response plot widget implements it; tests record the calls.
#pragma once

#include <cstdint>

// Colours are the class library's TColor values, 0x00BBGGRR.
using CurveColor = std::uint32_t;

class ResponseDisplay
{
public:
    virtual ~ResponseDisplay() = default;

    // Draws `count` Y values at X = 0 .. count - 1 as plot `plotIndex`, copying them; drawing an
    // index again replaces its data. True when the index was already drawn.
    virtual bool FFTDraw(const double* y, int count, int plotIndex, CurveColor color, int style) = 0;

    // Places marker `block` (0..49) at Y `value` and X `position`; shape 0 square, 1 circle.
    virtual void DrawBlock(double value, double position, CurveColor color, int block, bool hidden,
                           int shape) = 0;
};
