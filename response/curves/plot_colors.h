// Colours of the response curves (TColor values, 0x00BBGGRR), named as the class library
// names them.
#pragma once

#include "platform/tcolor.h"
#include "response/curves/response_display.h"

#include <array>

// The total curve's colour per channel, inputs first. The 3x6 build uses the first nine
// entries (CURVE_COLOURS of the model table), the 4x8 build all twelve.
inline constexpr std::array<CurveColor, 12> PlotCurveColors = {clRed,    clYellow,  clBlue,   clSkyBlue,
                                                               clAqua,   clFuchsia, clPurple, clCream,
                                                               clMaroon, clOlive,   clNavy,   clSilver};

// Marker colour per slot 0..19: the first eight match the band editor's row numbers; with an
// output's five bands the high-pass marker (slot 10) is cream and the low-pass marker (slot 16)
// maroon, and so for an input's eight (slots 13 and 19).
inline constexpr std::array<CurveColor, 20> PlotMarkerColors = {
    clRed,   clYellow, clFuchsia, clAqua,  clLime,   clBlue,   clSkyBlue, clPurple, clCream,  clCream,
    clCream, clCream,  clCream,   clCream, clMaroon, clMaroon, clMaroon,  clMaroon, clMaroon, clMaroon};
