/*
 * Colour arithmetic done channel by channel: PerChannel resolves a colour through ColorToRGB,
 * applies a function to each of red, green and blue, clamps each result to 0 .. 255 and rebuilds
 * the colour, so the public helpers differ only in their per-channel function.
 */
#include "instruments/canvas/i_colors.h"

#include "instruments/canvas/canvas_color.h"

#include <algorithm>
#include <cmath>

namespace {

int Clamp(long long channel)
{
    // Channel functions return long long, so a large product in DimColor is clamped rather than
    // wrapped.
    return static_cast<int>(std::clamp(channel, 0LL, 255LL));
}

template <typename F>
TColor PerChannel(TColor color, F f)
{
    const TColor rgb = ColorToRGB(color);
    return RGBColor(Clamp(f(iGetRValue(rgb))), Clamp(f(iGetGValue(rgb))), Clamp(f(iGetBValue(rgb))));
}

TColor Lighten(TColor color, double f)
{
    // Moves a channel toward 255 by the fraction f, truncated: 100 at 0.5 becomes 177.
    return PerChannel(color, [f](int c) { return static_cast<long long>(std::trunc(c + (255 - c) * f)); });
}

TColor Darken(TColor color, double f)
{
    // Moves toward 0: 200 at 0.25 becomes 150.
    return PerChannel(color, [f](int c) { return static_cast<long long>(std::trunc(c - c * f)); });
}

} // namespace

std::uint8_t iGetRValue(std::int32_t value)
{
    // Red is the low byte, green the next and blue the third; the top byte is ignored.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFF);
}

std::uint8_t iGetGValue(std::int32_t value)
{
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> 8) & 0xFF);
}

std::uint8_t iGetBValue(std::int32_t value)
{
    return static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> 16) & 0xFF);
}

TColor DimColor(TColor color, std::int32_t factor)
{
    // A system colour's low bytes are its index, not a colour: translate it first.
    return PerChannel(color, [factor](int c) {
        // A positive factor divides (200 by 2 is 100); zero or a negative factor multiplies by its
        // magnitude, so 0 yields black and -2 doubles.
        return factor > 0 ? static_cast<long long>(c / factor)
                          : static_cast<long long>(c) * -static_cast<long long>(factor);
    });
}

TColor ColorOffset(TColor color, std::uint8_t amount, bool lighter)
{
    return PerChannel(color, [amount, lighter](int c) {
        return static_cast<long long>(lighter ? c + amount : c - amount);
    });
}

TColor ColorMouseDownBright(TColor color)
{
    return ColorOffset(color, 16, true);
}

TColor ColorMouseDownBright2(TColor color)
{
    return ColorOffset(color, 48, true);
}

TColor ColorGradientBright(TColor color)
{
    return ColorOffset(color, 32, true);
}

TColor ColorGradientDim(TColor color)
{
    return ColorOffset(color, 64, false);
}

TColor ColorLighten1(TColor color)
{
    return Lighten(color, 0.15);
}

TColor ColorLighten2(TColor color)
{
    return Lighten(color, 0.25);
}

TColor ColorLighten3(TColor color)
{
    return Lighten(color, 0.5);
}

TColor ColorLighten4(TColor color)
{
    return Lighten(color, 0.75);
}

TColor ColorDarken1(TColor color)
{
    return Darken(color, 0.15);
}

TColor ColorDarken2(TColor color)
{
    return Darken(color, 0.25);
}

TColor ColorDarken3(TColor color)
{
    return Darken(color, 0.5);
}

TColor ColorDarken4(TColor color)
{
    return Darken(color, 0.75);
}

TColor ChangeColorIntensity(TColor color, std::int32_t delta)
{
    // Unlike the other helpers, this one adds kPaletteRGBFlag to the result.
    return PerChannel(color, [delta](int c) { return static_cast<long long>(c) + delta; }) | kPaletteRGBFlag;
}
