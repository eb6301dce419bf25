/*
 * Divides the control into the plot area and the regions around it, from the control size, the
 * axis settings and a callback that measures text. TryLayOut makes one attempt: X labels and title
 * raise the bottom edge, Y labels and title push the left edge right, and the plot title sets the
 * top edge; every region is then cut from those four edges. LayOutPlot retries with the X regions,
 * the Y regions or both left out, and finally clamps the plot area to empty when even the bare
 * layout does not fit.
 */
#include "response/curves/plot_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// A NaN gives 0, and anything else is clamped to ±1e9 before the cast, so infinities and huge
// values still convert; for example, -2.7 gives -2.
int TruncPixel(double v)
{
    if (std::isnan(v)) return 0;
    constexpr double kLimit = 1.0e9;
    return static_cast<int>(std::clamp(std::trunc(v), -kLimit, kLimit));
}

// Negative pixel counts count as zero; for example, count 10 over 4 pixels gives 4, and count -3
// gives 0.
int DrawnGridLines(int count, int pixels)
{
    return std::clamp(count, 0, std::max(0, pixels));
}

namespace {

// One attempt, with or without the regions along each axis; false when the plot area does not
// fit.
bool TryLayOut(const PlotLayoutSettings& s, int w, int h, const PlotTextMeasure& measure, bool xRegions,
               bool yRegions, PlotLayout& l)
{
    l = PlotLayout{};
    l.showXLabel = xRegions && s.x.showLabel;
    l.showXTitle = xRegions && s.x.showTitle;
    l.showPlotTitle = xRegions && s.showPlotTitle;
    l.showYLabel = yRegions && s.y.showLabel;
    l.showYTitle = yRegions && s.y.showTitle;

    // The left edge starts 30 pixels left of the control, so without Y labels or a title the plot
    // area's left edge lies outside it.
    int left = -30;
    int bottom = h;
    int xTitleTop = h;
    int top = 0;
    int yTitleWidth = 0;
    // The height is sampled from the label of the axis minimum and scaled by 1.2; the result is
    // truncated toward zero.
    if (l.showXLabel)
        bottom = TruncPixel(bottom - 1.2 * measure(PlotFont::AxisLabel, s.x.LabelText(s.x.min)).height);
    if (l.showXTitle) {
        const int th = measure(PlotFont::AxisTitle, s.x.title).height;
        bottom -= 2 * th;
        xTitleTop -= 2 * th;
    }
    if (l.showYLabel) {
        // Room for the widest number the labels could show.
        const int precision = std::max(s.x.labelPrecision, s.y.labelPrecision);
        const int digits = std::max(s.x.labelDigits, s.y.labelDigits);
        int maxw = 0;
        // Measures π·10^k for every k from -100 to 100 so that every magnitude a label could reach
        // is tried; the widest, plus 4 pixels, becomes the label column.
        for (int k = -100; k <= 100; ++k)
            maxw =
                std::max(maxw, measure(PlotFont::AxisLabel, FormatFloat(std::pow(10.0, k) * std::numbers::pi,
                                                                        s.x.labelFormat, precision, digits))
                                   .width);
        left += maxw + 4;
    }
    if (l.showYTitle) {
        yTitleWidth = 2 * measure(PlotFont::AxisTitle, s.y.title).height;
        left += yTitleWidth;
    }
    // Without a plot title, the top keeps a 10-pixel margin.
    top += l.showPlotTitle ? 2 * measure(PlotFont::PlotTitle, s.plotTitle).height : 10;
    if (s.showCoordinates) {
        int cw = 0;
        int ch = 0;
        for (int k = -100; k <= 100; ++k) {
            const PlotTextSize size =
                measure(PlotFont::MouseCoord, "x = " + s.y.LabelText(std::pow(10.0, k) * std::numbers::pi));
            cw = std::max(cw, size.width);
            ch = size.height;
        }
        // The readout box sits 5 pixels in from the right edge and 4 below the top; its height
        // uses the last size measured.
        l.coordinates = TRect{w - cw - 5, top + 4, w - 5, top + 2 * ch + 12};
    }
    const int right = w - s.rightMargin;
    l.plot = TRect{left, top, right, bottom};
    l.xLabels = TRect{left, bottom, right, xTitleTop};
    l.xTitle = TRect{left, xTitleTop, right, h};
    l.yLabels = TRect{yTitleWidth, top, left, h};
    l.yTitle = TRect{0, top, yTitleWidth, h};
    l.plotTitle = TRect{0, 0, right, top};
    l.rightMargin = TRect{right, 0, w, h};
    // The regions are filled in even on failure, so the caller can see which edge crossed its
    // opposite.
    return top <= bottom && left <= right;
}

} // namespace

PlotLayout LayOutPlot(const PlotLayoutSettings& settings, int width, int height,
                      const PlotTextMeasure& measure)
{
    PlotLayout l;
    bool xRegions = true;
    bool yRegions = true;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (TryLayOut(settings, width, height, measure, xRegions, yRegions, l)) return l;
        // An area with no height drops the X regions and the plot title; a left edge past the
        // control's width drops the Y regions.
        if (l.plot.Bottom < l.plot.Top) xRegions = false;
        if (width < l.plot.Left) yRegions = false;
    }
    // The last try has no regions; an area that still does not fit is clamped to zero width or
    // height.
    TryLayOut(settings, width, height, measure, false, false, l);
    TRect& p = l.plot;
    p.Right = std::max(p.Right, p.Left);
    p.Bottom = std::max(p.Bottom, p.Top);
    return l;
}
