/*
 * Rounds halves to the even neighbour and narrows doubles to int or 64-bit int, raising
 * InstrumentError for NaN, infinities and values outside the target range. RoundToIntClamped stops
 * at the int range instead, for pixel coordinates, and CheckedInt narrows a 64-bit intermediate or
 * raises an overflow error.
 */
#include "instruments/canvas/i_numbers.h"

#include "instruments/canvas/i_exception.h"

#include <cmath>
#include <limits>

double RoundHalfEven(double value)
{
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction < 0.5) return floor;
    if (fraction > 0.5) return floor + 1.0;
    // An exact half picks the even neighbour: 2.5 has floor 2 and fmod 0, so 2; 3.5 has floor 3,
    // so 4; -2.5 has floor -3 and fmod -1, so -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

namespace {

template <typename Int>
Int Guarded(double integral)
{
    // integral is already a whole number; compare in double against the exact bounds.
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    // For int, lo is -2^31, so 2147483647.0 passes and 2147483648.0 raises.
    constexpr double hiExclusive = -lo; // 2^31 or 2^63, exactly representable
    if (!std::isfinite(integral) || integral < lo || integral >= hiExclusive)
        throw InstrumentError(kInvalidFloatingPointOperation);
    return static_cast<Int>(integral);
}

} // namespace

int RoundToInt(double value)
{
    return Guarded<int>(RoundHalfEven(value));
}

std::int64_t RoundToInt64(double value)
{
    return Guarded<std::int64_t>(RoundHalfEven(value));
}

int TruncToInt(double value)
{
    return Guarded<int>(std::trunc(value));
}

std::int64_t TruncToInt64(double value)
{
    return Guarded<std::int64_t>(std::trunc(value));
}

int RoundToIntClamped(double value)
{
    if (std::isnan(value)) return 0;
    const double r = RoundHalfEven(value);
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(r);
}

int CheckedInt(std::int64_t value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw InstrumentError(kArithmeticOverflow);
    return static_cast<int>(value);
}
