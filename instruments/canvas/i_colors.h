// Colour arithmetic of the instrument library. Channels are clamped to 0 .. 255; system
// colours are translated through the classic table before their bytes are taken apart.
#pragma once

#include "instruments/canvas/canvas_types.h"

#include <cstdint>

// Marker of a palette-relative RGB value that some functions add to their result.
constexpr TColor kPaletteRGBFlag = 0x02000000;

TColor DimColor(TColor color, std::int32_t factor);
TColor ColorOffset(TColor color, std::uint8_t amount, bool lighter);
TColor ColorMouseDownBright(TColor color);
TColor ColorMouseDownBright2(TColor color);
TColor ColorGradientBright(TColor color);
TColor ColorGradientDim(TColor color);
TColor ColorLighten1(TColor color);
TColor ColorLighten2(TColor color);
TColor ColorLighten3(TColor color);
TColor ColorLighten4(TColor color);
TColor ColorDarken1(TColor color);
TColor ColorDarken2(TColor color);
TColor ColorDarken3(TColor color);
TColor ColorDarken4(TColor color);
TColor ChangeColorIntensity(TColor color, std::int32_t delta);
std::uint8_t iGetRValue(std::int32_t value);
std::uint8_t iGetGValue(std::int32_t value);
std::uint8_t iGetBValue(std::int32_t value);
