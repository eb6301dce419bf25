#pragma once
// One axis of the strip chart: its range, ticks, margins and labels, with the arithmetic that
// holds whichever axis it is. The chart keeps two, X and Y, and answers a change of range
// itself (the X axis looks for its visible time indexes again, the Y axis moves its labels).

#include "instruments/canvas/canvas_types.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

// The ticks an axis of a given length in pixels shows. A count comes from a file, a theme or
// OPC as any integer, but no more ticks are drawn than the axis has pixels to put them on, so
// a paint costs what the axis is long, not what the count says.
struct TiStripChartTicks
{
    int Major = 2;        // major ticks, the ends included; 2 or more
    int Minor = 0;        // minor ticks between two majors; 0 or more
    double MajorStep = 0; // pixels from one major tick to the next, signed as the axis runs
    double MinorStep = 0;

    int MajorOffset(int i) const { return static_cast<int>(std::nearbyint(i * MajorStep)); }
    int MinorOffset(int j) const { return static_cast<int>(std::nearbyint(j * MinorStep)); }
};

class TiStripChartAxis
{
public:
    TiStripChartAxis(double max, int labelPrecision, int tickMajorCount)
        : Max(max), LabelPrecision(labelPrecision), TickMajorCount(tickMajorCount)
    {
    }

    double Span() const { return Max - Min; }
    // The step between two major ticks; 0 for an empty range.
    double MajorDivision() const { return Span() / (TickMajorCount - 1); }
    // The step between two minor ticks; a negative minor count counts as none. Every sample a
    // recorder writes asks for it while the axis scales itself, and the two divisions cost
    // more than the rest of storing the sample: the answer is kept until an input changes.
    double MinorDivision() const
    {
        const std::uint64_t min = std::bit_cast<std::uint64_t>(Min);
        const std::uint64_t max = std::bit_cast<std::uint64_t>(Max);
        if (min != minorFor_.Min || max != minorFor_.Max || TickMajorCount != minorFor_.TickMajorCount ||
            TickMinorCount != minorFor_.TickMinorCount) {
            minorFor_ = MinorInputs{min, max, TickMajorCount, TickMinorCount};
            minorDivision_ = MajorDivision() / (std::max(TickMinorCount, 0) + 1.0);
        }
        return minorDivision_;
    }
    // One press of an arrow key: a major division cut by the major count plus one (not by the
    // minor count), so that the steps stay fine on an axis without minor ticks.
    double SmallStep() const { return MajorDivision() / (TickMajorCount + 1.0); }
    // Fewer than two major ticks would leave the axis without a division.
    static int ValidTickMajorCount(int value) { return std::max(value, 2); }
    // The ticks drawn on an axis pixels long (signed: the way the values run).
    TiStripChartTicks Ticks(int pixels) const;
    // The value at major tick i of major ticks in all.
    double MajorValue(int i, int major) const { return i * Span() / (major - 1) + Min; }
    // The range scaled by factor about its centre, as a new minimum and span; false when the
    // zoom would turn the axis over or leave it empty or unbounded.
    bool Zoomed(double factor, double& min, double& span) const;
    // The part of the range from one fraction of it to another (0 the minimum, 1 the maximum)
    // as new limits; false when they would not be storable, as on a range too wide for its
    // span to be a number.
    bool Part(double from, double to, double& min, double& max) const;

    bool Show = true;
    double Min = 0;
    double Max;
    int Margin = 5;
    int LabelMargin = 5;
    int LabelPrecision;
    QString Title;
    int TitleMargin = 0;
    int TickMajorCount;
    int TickMajorLength = 7;
    TColor TickMajorColor = 0xFFFFFF;
    int TickMinorCount = 4;
    int TickMinorLength = 3;
    TColor TickMinorColor = 0xFFFFFF;
    // The range as it stood when the chart last left plot mode.
    double SavedMin = 0;
    double SavedMax = 0;

private:
    // The limits by their bits, so that -0 and +0 or two NaNs are told apart as the division
    // would tell them. A major count of 0, which no axis has, stands for none yet.
    struct MinorInputs
    {
        std::uint64_t Min = 0;
        std::uint64_t Max = 0;
        int TickMajorCount = 0;
        int TickMinorCount = 0;
    };
    mutable MinorInputs minorFor_;
    mutable double minorDivision_ = 0;
};
