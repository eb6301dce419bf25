#include "instruments/strip_chart/strip_chart_axis.h"

#include <cmath>

bool TiStripChartAxis::Zoomed(double factor, double& min, double& span) const
{
    // A factor of zero or less (one drag across a whole plot) would turn the axis over.
    if (!(factor > 0)) return false;
    span = Span() * factor;
    if (span == 0 || !std::isfinite(span)) return false;
    min = (Max + Min) / 2 - span / 2;
    return true;
}
