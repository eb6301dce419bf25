// Rounding and guarded conversions of the instrument library. Round sends halves to the even
// neighbour; Trunc goes towards zero. NaN, infinities and values outside the target range
// never reach an integer cast: they raise InstrumentError("Invalid floating point operation").
#pragma once

#include <algorithm>
#include <cstdint>

// Nearest integer value, halves to even, as a double (no range limit).
double RoundHalfEven(double value);

int RoundToInt(double value);
std::int64_t RoundToInt64(double value);
int TruncToInt(double value);
std::int64_t TruncToInt64(double value);

// For pixel coordinates computed from data: out-of-range values stop at the int range, NaN
// gives 0, so a wild value draws far away instead of failing the whole paint.
int RoundToIntClamped(double value);

// Integer halving with truncation towards zero that cannot overflow ((a + b) div 2).
inline int MidPoint(int a, int b)
{
    return static_cast<int>((static_cast<std::int64_t>(a) + b) / 2);
}

// Narrows a 64-bit intermediate to int, raising InstrumentError("Arithmetic overflow").
int CheckedInt(std::int64_t value);

// Narrows a 64-bit intermediate to int, stopping at the int range: for pixel positions worked
// out from sizes and margins, where a wild sum draws far away instead of failing the paint.
inline int SaturatedInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}
