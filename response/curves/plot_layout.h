// The regions of the response plot around its plot area, from the control's size, the axes'
// labels and titles and the text metrics of the four fonts.
#pragma once

#include "platform/tgeometry.h"
#include "response/curves/plot_axis.h"

#include <functional>
#include <optional>
#include <string>

// Truncation toward zero for pixel values; a value an int cannot hold stops at the int range.
int TruncPixel(double v);

// How many of a grid's `count` evenly spaced lines across `pixels` rows (or columns) are drawn:
// past one a pixel every pixel holds a line already, so more lines only cost time and none
// below zero are drawn.
int DrawnGridLines(int count, int pixels);

enum class PlotFont
{
    PlotTitle,
    AxisTitle,
    AxisLabel,
    MouseCoord
};

struct PlotTextSize
{
    int width = 0;
    int height = 0;
};

// The regions of the control, in control pixels.
struct PlotLayout
{
    TRect plot;        // the plot area: plots, grid, ticks, axis lines, blocks, cursor, text
    TRect xLabels;     // frequency labels under the plot area
    TRect xTitle;      // under the X labels
    TRect yLabels;     // left of the plot area
    TRect yTitle;      // left of the Y labels
    TRect plotTitle;   // above the plot area
    TRect rightMargin; // the strip at the right edge
    TRect coordinates; // the mouse readout, top right inside the plot area
    // The width of the plot page's own picture when SetPlotWidth changed it; the page is then
    // stretched into the plot area. Every new layout gives the page the area's width again.
    std::optional<int> plotPageWidth;
    // What the control's size leaves room for; the settings themselves stay as they were set.
    bool showXLabel = false;
    bool showYLabel = false;
    bool showXTitle = false;
    bool showYTitle = false;
    bool showPlotTitle = false;
};

// What the layout goes by besides the size.
struct PlotLayoutSettings
{
    const PlotAxis& x;
    const PlotAxis& y;
    const std::string& plotTitle;
    bool showPlotTitle;
    bool showCoordinates;
    int rightMargin;
};

using PlotTextMeasure = std::function<PlotTextSize(PlotFont, const std::string&)>;

// A control too short or too narrow for its labels and titles loses them for this size only;
// when even the bare plot area does not fit, it is laid out empty.
PlotLayout LayOutPlot(const PlotLayoutSettings& settings, int width, int height,
                      const PlotTextMeasure& measure);
