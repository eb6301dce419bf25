/*
 * Works out where an axis's ticks fall in pixels, and the new limits for a zoom about the centre
 * or for a cut to a fraction of the range; storing those limits is left to the caller.
 */
#include "instruments/strip_chart/strip_chart_axis.h"

#include "instruments/persist/i_convert.h"

#include <cmath>
#include <cstdlib>

TiStripChartTicks TiStripChartAxis::Ticks(int pixels) const
{
    TiStripChartTicks t;
    const std::int64_t length = std::max<std::int64_t>(std::abs(std::int64_t{pixels}), 1);
    // Major is held to 2..length+1, so each division spans at least one pixel. For example, pixels
    // = 3 and TickMajorCount = 11 give Major 4 and perDivision 1, and that clamps Minor to 0.
    t.Major = static_cast<int>(std::clamp<std::int64_t>(TickMajorCount, 2, length + 1));
    const std::int64_t perDivision = length / (t.Major - 1);
    t.Minor = static_cast<int>(
        std::clamp<std::int64_t>(TickMinorCount, 0, std::max<std::int64_t>(perDivision - 1, 0)));
    t.MajorStep = static_cast<double>(pixels) / (t.Major - 1);
    t.MinorStep = t.MajorStep / (t.Minor + 1);
    return t;
}

bool TiStripChartAxis::Zoomed(double factor, double& min, double& span) const
{
    // A factor of zero or less (one drag across a whole plot) would turn the axis over.
    if (!(factor > 0)) return false;
    span = Span() * factor;
    if (span == 0 || !std::isfinite(span)) return false;
    min = (Max + Min) / 2 - span / 2;
    return true;
}

bool TiStripChartAxis::Part(double from, double to, double& min, double& max) const
{
    min = Min + from * Span();
    max = Min + to * Span();
    return IsStorableFloat(min) && IsStorableFloat(max);
}
