/*
 * Keeps one axis's limits usable and maps pixel offsets back to values, either linearly or along
 * log10. On a log axis, ValueAt and ScaleMin/ScaleMax read logMin and logMax, so ApplyLimitRules
 * must run after the limits change.
 */
#include "response/curves/plot_axis.h"

#include <cmath>
#include <utility>

PlotAxis::PlotAxis(double minimum, double maximum, double lowFraction, int lines, std::string axisTitle)
    : min(minimum), max(maximum), logLowFraction(lowFraction), gridLines(lines), title(std::move(axisTitle))
{
}

void PlotAxis::ApplyLimitRules()
{
    // Equal limits of 2 become 2..20 on a log axis and 2..3 on a linear one.
    if (max == min) max = IsLog() ? 10.0 * min : min + 1.0;
    if (!IsLog()) return;
    if (!(max > 0.0)) max = 10.0;
    if (!(min > 0.0)) min = logLowFraction * max;
    logMin = std::log10(min);
    logMax = std::log10(max);
    // Limits that meet again after the log rules (a limit of 0 against a fraction of the other).
    if (logMax == logMin) {
        max = 10.0 * min;
        logMax = logMin + 1.0;
    }
}

void PlotAxis::MakeRangeLogReady()
{
    if (max > 0.0 && !(min > 0.0)) min = 0.1 * max;
    if (!(max > 0.0)) {
        max = 10.0;
        min = 1.0;
    }
}

double PlotAxis::LogFloor() const
{
    return std::log10(0.1 * min);
}

double PlotAxis::ValueAt(double offset, double length) const
{
    if (IsLog()) return std::pow(10.0, logMin + offset * (logMax - logMin) / length);
    return min + offset * (max - min) / length;
}
