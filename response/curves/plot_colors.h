// Colours of the response curves (TColor values, 0x00BBGGRR).
#pragma once

#include "response/curves/response_display.h"

#include <array>

namespace curve_colors {
inline constexpr CurveColor clRed = 0x0000FF;
inline constexpr CurveColor clYellow = 0x00FFFF;
inline constexpr CurveColor clBlue = 0xFF0000;
inline constexpr CurveColor clSkyBlue = 0xF0CAA6; // #A6CAF0
inline constexpr CurveColor clAqua = 0xFFFF00;
inline constexpr CurveColor clFuchsia = 0xFF00FF;
inline constexpr CurveColor clPurple = 0x800080;
inline constexpr CurveColor clCream = 0xF0FBFF; // #FFFBF0
inline constexpr CurveColor clMaroon = 0x000080;
inline constexpr CurveColor clOlive = 0x008080;
inline constexpr CurveColor clNavy = 0x800000;
inline constexpr CurveColor clSilver = 0xC0C0C0;
inline constexpr CurveColor clLime = 0x00FF00;
inline constexpr CurveColor clTeal = 0x808000;
} // namespace curve_colors

// The total curve's colour per channel, inputs first. The 3x6 build uses the first nine
// entries (CURVE_COLOURS of the model table), the 4x8 build all twelve.
inline constexpr std::array<CurveColor, 12> PlotCurveColors = {
    curve_colors::clRed,    curve_colors::clYellow,  curve_colors::clBlue,   curve_colors::clSkyBlue,
    curve_colors::clAqua,   curve_colors::clFuchsia, curve_colors::clPurple, curve_colors::clCream,
    curve_colors::clMaroon, curve_colors::clOlive,   curve_colors::clNavy,   curve_colors::clSilver};

// Marker colour per slot 0..19: the first eight match the band editor's row numbers; with an
// output's five bands the high-pass marker (slot 10) is cream and the low-pass marker (slot 16)
// maroon, and so for an input's eight (slots 13 and 19).
inline constexpr std::array<CurveColor, 20> PlotMarkerColors = {
    curve_colors::clRed,    curve_colors::clYellow, curve_colors::clFuchsia, curve_colors::clAqua,
    curve_colors::clLime,   curve_colors::clBlue,   curve_colors::clSkyBlue, curve_colors::clPurple,
    curve_colors::clCream,  curve_colors::clCream,  curve_colors::clCream,   curve_colors::clCream,
    curve_colors::clCream,  curve_colors::clCream,  curve_colors::clMaroon,  curve_colors::clMaroon,
    curve_colors::clMaroon, curve_colors::clMaroon, curve_colors::clMaroon,  curve_colors::clMaroon};
