// One axis of the response plot: its scale (linear or logarithmic) and limits with the rules
// that keep them usable, auto-scaling, grid and ticks, labels and title. The plot holds two,
// X and Y, alike but for the low limit a log axis falls back to.
#pragma once

#include "response/curves/float_format.h"

#include <string>

enum class TMyAxisFormat
{
    Linear,
    Log
};

struct PlotAxis
{
    // logLowFraction: the low limit a log axis takes, as a fraction of its top, when its own is
    // not positive.
    PlotAxis(double minimum, double maximum, double logLowFraction, int gridLines, std::string axisTitle);

    bool IsLog() const { return format == TMyAxisFormat::Log; }
    // Limits that are equal move apart; a log axis gets positive limits a decade apart at least
    // and keeps their logarithms.
    void ApplyLimitRules();
    // Before switching to log: a low end at or below zero becomes a decade under the top, and a
    // range with no positive top becomes 1 .. 10.
    void MakeRangeLogReady();
    // What the pixel mapping goes by: the limits, or their logarithms on a log axis; and where
    // values at or below zero go on a log axis (a decade under the low limit).
    double ScaleMin() const { return IsLog() ? logMin : min; }
    double ScaleMax() const { return IsLog() ? logMax : max; }
    double ScaleSpan() const { return ScaleMax() - ScaleMin(); }
    double LogFloor() const;
    // The value at pixel offset `offset` of an axis `length` pixels long, counted from the low end.
    double ValueAt(double offset, double length) const;
    std::string LabelText(double v) const { return FormatFloat(v, labelFormat, labelPrecision, labelDigits); }

    TMyAxisFormat format = TMyAxisFormat::Linear;
    double min;
    double max;
    double logMin = 0.0; // kept while the axis is Log
    double logMax = 0.0;
    double logLowFraction;
    bool autoScale = true;
    bool showLabel = true;
    TStringFloatFormat labelFormat = TStringFloatFormat::sffGeneral;
    int labelPrecision = 4;
    int labelDigits = 4;
    bool showGrid = true;
    int gridLines;
    bool showTicks = true;
    int tickLength = 6;
    bool showTitle = false;
    std::string title;
};
