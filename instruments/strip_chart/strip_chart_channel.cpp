/*
 * Implements the colour setters that carry the main colour into the limit colours, the resizing
 * and trimming of the sample store with LastDataIndex adjusted, and the accumulators of one pixel
 * column's extremes.
 */
#include "instruments/strip_chart/strip_chart_channel.h"

#include <algorithm>

void TiStripChartChannelObject::SetColor(TColor c)
{
    if (c == Color) return;
    Color = c;
    if (!LimitColorsFollowColor) return;
    SetControlLimitUpperColor(c);
    SetControlLimitLowerColor(c);
    SetWarningLimitUpperColor(c);
    SetWarningLimitLowerColor(c);
}

void TiStripChartChannelObject::SetLimitColor(TColor& field, TColor c)
{
    if (c == field) return;
    field = c;
    // A real change to any limit colour stops the following; setting the colour a limit already
    // has leaves the following as it is.
    LimitColorsFollowColor = false;
}

void TiStripChartChannelObject::SetControlLimitUpperColor(TColor c)
{
    SetLimitColor(ControlLimitUpperColor, c);
}
void TiStripChartChannelObject::SetControlLimitLowerColor(TColor c)
{
    SetLimitColor(ControlLimitLowerColor, c);
}
void TiStripChartChannelObject::SetWarningLimitUpperColor(TColor c)
{
    SetLimitColor(WarningLimitUpperColor, c);
}
void TiStripChartChannelObject::SetWarningLimitLowerColor(TColor c)
{
    SetLimitColor(WarningLimitLowerColor, c);
}

void TiStripChartSampleChannelObject::Resize(bool ring, int n)
{
    // Example: a ring of 10 with LastDataIndex 9, cut to 6, gives 9 - 4 = 5. A plain list cut the
    // same way gives min(9, 5) = 5.
    const int before = Data.GetCount();
    Data.SetRingBuffer(ring);
    Data.SetCapacity(n);
    // A cut ring lost its oldest samples, so the newest moved down; any other list lost its tail.
    if (ring && Data.GetCount() < before)
        LastDataIndex = std::max(-1, LastDataIndex - (before - Data.GetCount()));
    else
        LastDataIndex = std::min(LastDataIndex, Data.GetCount() - 1);
}

void TiStripChartSampleChannelObject::SetBufferSize(int n)
{
    Resize(false, n);
}

void TiStripChartSampleChannelObject::SetRingBufferSize(int n)
{
    Resize(true, n);
}

void TiStripChartSampleChannelObject::DataDeleteRange(int n)
{
    Data.DeleteRange(n);
    // An index that lay inside the deleted front range ends at -1, the value for no sample.
    LastDataIndex = std::max(-1, LastDataIndex - n);
}

TiLabelChannelObject::TiLabelChannelObject()
{
    Font.SetColor(clWhite);
    Font.SetStyle(fsBold);
}

void TiMinMaxPoint::Clear()
{
    Empty = true;
    NoData = true;
    // Sentinels: any first value between -1e301 and 1e301 replaces both.
    Max = -1e301;
    Min = 1e301;
}

void TiMinMaxPoint::AddData(double value, bool isNull, int xPixel)
{
    // A null still clears Empty, but NoData stays set until a value arrives, and First and X come
    // from that value.
    Empty = false;
    if (isNull) return;
    if (NoData) {
        NoData = false;
        First = value;
        X = xPixel;
    }
    if (value > Max) Max = value;
    if (value < Min) Min = value;
    Last = value;
}

void TiPlotMinMaxPoint::Clear()
{
    Empty = true;
    Max = -1e301;
    Min = 1e301;
}

void TiPlotMinMaxPoint::AddData(double x, double y, int index)
{
    // Every call here is a value, so the first call sets Index, XValue and First.
    if (Empty) {
        Empty = false;
        Index = index;
        XValue = x;
        First = y;
    }
    if (y > Max) Max = y;
    if (y < Min) Min = y;
    Last = y;
}
