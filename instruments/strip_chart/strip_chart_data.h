#pragma once
// The strip chart without its window: channels of samples over one ascending time index,
// label channels, marker lines, buffers, the axis ranges with automatic scroll and scale, and
// the cursor. Repaint requests, the update bracket and the sender of its events come from the
// host that shows it, so the whole model runs and is tested headless.

#include "instruments/canvas/canvas_types.h"
#include "instruments/canvas/i_types.h"
#include "instruments/strip_chart/i_data_lists.h"
#include "instruments/strip_chart/strip_chart_channel.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class QObject;

enum TiAutoScroll : std::uint8_t
{
    iasSmooth,
    iasStep,
    iasPage,
    iasSmoothOffset
};
enum TiAutoScrollFirstStyle : std::uint8_t
{
    iasfsAuto,
    iasfsLeftJustify,
    iasfsRightJustify
};
enum TiStripChartMode : std::uint8_t
{
    iscmPlot,
    iscmScrollX,
    iscmScrollY,
    iscmScrollXY,
    iscmCursor,
    iscmZoomX,
    iscmZoomY,
    iscmZoomXY,
    iscmZoomBox
};
enum TPrinterOrientation : std::uint8_t
{
    poPortrait,
    poLandscape
};

struct TiStripChartVertLineObject
{
    double Position = 0;
    TColor Color = clBlack;
    int Width = 0;
    TiChannelLineStyle Style = iclsSolid;
};

// What the model needs from the control that shows it.
class IiStripChartHost
{
public:
    virtual void ChartInvalidateChange() = 0;
    virtual void ChartBackGroundChange() = 0;
    // Inside BeginUpdate ... EndUpdate.
    virtual bool ChartUpdateActive() const = 0;
    virtual bool ChartLoading() const = 0;
    virtual QObject* ChartSender() = 0;
    // The plot's pixel columns as last painted; equal before the first paint.
    virtual void ChartPlotColumns(int& left, int& right) const = 0;

protected:
    ~IiStripChartHost() = default;
};

class TiStripChartData
{
public:
    // The host may be set later; until then repaint requests go nowhere and there is no bracket.
    explicit TiStripChartData(IiStripChartHost* host = nullptr);
    virtual ~TiStripChartData();
    TiStripChartData(const TiStripChartData&) = delete;
    TiStripChartData& operator=(const TiStripChartData&) = delete;

    void SetHost(IiStripChartHost* host) { Host = host; }

    // Channels. Every per-channel operation raises "Channel Index out of Bounds" for an index
    // outside 0 ... GetChannelCount() - 1.
    void AddChannel(const QString& title, TColor color, TiChannelLineStyle lineStyle, int lineWidth);
    void RemoveChannel(int index);
    void RemoveAllChannels();
    int GetChannelCount() const { return static_cast<int>(Channels.size()); }
    TiStripChartChannelObject* GetChannel(int index) const;
    void SetChannelControlLimits(int index, bool upperShow, double upperValue, TiChannelLineStyle upperStyle,
                                 bool lowerShow, double lowerValue, TiChannelLineStyle lowerStyle);
    void SetChannelWarningLimits(int index, bool upperShow, double upperValue, TiChannelLineStyle upperStyle,
                                 bool lowerShow, double lowerValue, TiChannelLineStyle lowerStyle);
    bool ChannelColorInUse(TColor color) const;
    TColor GetNextChannelColor() const;
    QString GetChannelTitle(int index) const { return GetChannel(index)->Title; }
    void SetChannelTitle(int index, const QString& value)
    {
        SetChannelField(index, &TiStripChartChannelObject::Title, value, irtBackGround);
    }
    TColor GetChannelColor(int index) const { return GetChannel(index)->Color; }
    void SetChannelColor(int index, TColor value);
    TiChannelLineStyle GetChannelLineStyle(int index) const { return GetChannel(index)->LineStyle; }
    void SetChannelLineStyle(int index, TiChannelLineStyle value)
    {
        SetChannelField(index, &TiStripChartChannelObject::LineStyle, value, irtBackGround);
    }
    int GetChannelLineWidth(int index) const { return GetChannel(index)->LineWidth; }
    void SetChannelLineWidth(int index, int value)
    {
        SetChannelField(index, &TiStripChartChannelObject::LineWidth, value, irtBackGround);
    }
    bool GetChannelVisible(int index) const { return GetChannel(index)->Visible; }
    void SetChannelVisible(int index, bool value)
    {
        SetChannelField(index, &TiStripChartChannelObject::Visible, value, irtInvalidate);
    }
    bool GetChannelVisibleInLegend(int index) const { return GetChannel(index)->VisibleInLegend; }
    void SetChannelVisibleInLegend(int index, bool value)
    {
        SetChannelField(index, &TiStripChartChannelObject::VisibleInLegend, value, irtBackGround);
    }
    bool GetChannelUseFixedAxis(int index) const { return GetChannel(index)->UseFixedAxis; }
    void SetChannelUseFixedAxis(int index, bool value)
    {
        SetChannelField(index, &TiStripChartChannelObject::UseFixedAxis, value, irtInvalidate);
    }
    double GetChannelControlLimitUpperValue(int index) const
    {
        return GetChannel(index)->ControlLimitUpperValue;
    }
    void SetChannelControlLimitUpperValue(int index, double value)
    {
        SetChannelField(index, &TiStripChartChannelObject::ControlLimitUpperValue, value, irtInvalidate);
    }
    bool GetChannelControlLimitUpperShow(int index) const { return GetChannel(index)->ControlLimitUpperShow; }
    void SetChannelControlLimitUpperShow(int index, bool value)
    {
        SetChannelField(index, &TiStripChartChannelObject::ControlLimitUpperShow, value, irtInvalidate);
    }
    TColor GetChannelControlLimitUpperColor(int index) const
    {
        return GetChannel(index)->ControlLimitUpperColor;
    }
    void SetChannelControlLimitUpperColor(int index, TColor value);
    TiChannelLineStyle GetChannelControlLimitUpperLineStyle(int index) const
    {
        return GetChannel(index)->ControlLimitUpperLineStyle;
    }
    void SetChannelControlLimitUpperLineStyle(int index, TiChannelLineStyle value)
    {
        SetChannelField(index, &TiStripChartChannelObject::ControlLimitUpperLineStyle, value, irtInvalidate);
    }
    int GetChannelControlLimitUpperLineWidth(int index) const
    {
        return GetChannel(index)->ControlLimitUpperLineWidth;
    }
    void SetChannelControlLimitUpperLineWidth(int index, int value)
    {
        SetChannelField(index, &TiStripChartChannelObject::ControlLimitUpperLineWidth, value, irtInvalidate);
    }
    double GetChannelControlLimitLowerValue(int index) const
    {
        return GetChannel(index)->ControlLimitLowerValue;
    }
    void SetChannelControlLimitLowerValue(int index, double value)
    {
        SetChannelField(index, &TiStripChartChannelObject::ControlLimitLowerValue, value, irtInvalidate);
    }
    bool GetChannelControlLimitLowerShow(int index) const { return GetChannel(index)->ControlLimitLowerShow; }
    void SetChannelControlLimitLowerShow(int index, bool value)
    {
        SetChannelField(index, &TiStripChartChannelObject::ControlLimitLowerShow, value, irtInvalidate);
    }
    TColor GetChannelControlLimitLowerColor(int index) const
    {
        return GetChannel(index)->ControlLimitLowerColor;
    }
    void SetChannelControlLimitLowerColor(int index, TColor value);
    TiChannelLineStyle GetChannelControlLimitLowerLineStyle(int index) const
    {
        return GetChannel(index)->ControlLimitLowerLineStyle;
    }
    void SetChannelControlLimitLowerLineStyle(int index, TiChannelLineStyle value)
    {
        SetChannelField(index, &TiStripChartChannelObject::ControlLimitLowerLineStyle, value, irtInvalidate);
    }
    int GetChannelControlLimitLowerLineWidth(int index) const
    {
        return GetChannel(index)->ControlLimitLowerLineWidth;
    }
    void SetChannelControlLimitLowerLineWidth(int index, int value)
    {
        SetChannelField(index, &TiStripChartChannelObject::ControlLimitLowerLineWidth, value, irtInvalidate);
    }
    double GetChannelWarningLimitUpperValue(int index) const
    {
        return GetChannel(index)->WarningLimitUpperValue;
    }
    void SetChannelWarningLimitUpperValue(int index, double value)
    {
        SetChannelField(index, &TiStripChartChannelObject::WarningLimitUpperValue, value, irtInvalidate);
    }
    bool GetChannelWarningLimitUpperShow(int index) const { return GetChannel(index)->WarningLimitUpperShow; }
    void SetChannelWarningLimitUpperShow(int index, bool value)
    {
        SetChannelField(index, &TiStripChartChannelObject::WarningLimitUpperShow, value, irtInvalidate);
    }
    TColor GetChannelWarningLimitUpperColor(int index) const
    {
        return GetChannel(index)->WarningLimitUpperColor;
    }
    void SetChannelWarningLimitUpperColor(int index, TColor value);
    TiChannelLineStyle GetChannelWarningLimitUpperLineStyle(int index) const
    {
        return GetChannel(index)->WarningLimitUpperLineStyle;
    }
    void SetChannelWarningLimitUpperLineStyle(int index, TiChannelLineStyle value)
    {
        SetChannelField(index, &TiStripChartChannelObject::WarningLimitUpperLineStyle, value, irtInvalidate);
    }
    int GetChannelWarningLimitUpperLineWidth(int index) const
    {
        return GetChannel(index)->WarningLimitUpperLineWidth;
    }
    void SetChannelWarningLimitUpperLineWidth(int index, int value)
    {
        SetChannelField(index, &TiStripChartChannelObject::WarningLimitUpperLineWidth, value, irtInvalidate);
    }
    double GetChannelWarningLimitLowerValue(int index) const
    {
        return GetChannel(index)->WarningLimitLowerValue;
    }
    void SetChannelWarningLimitLowerValue(int index, double value)
    {
        SetChannelField(index, &TiStripChartChannelObject::WarningLimitLowerValue, value, irtInvalidate);
    }
    bool GetChannelWarningLimitLowerShow(int index) const { return GetChannel(index)->WarningLimitLowerShow; }
    void SetChannelWarningLimitLowerShow(int index, bool value)
    {
        SetChannelField(index, &TiStripChartChannelObject::WarningLimitLowerShow, value, irtInvalidate);
    }
    TColor GetChannelWarningLimitLowerColor(int index) const
    {
        return GetChannel(index)->WarningLimitLowerColor;
    }
    void SetChannelWarningLimitLowerColor(int index, TColor value);
    TiChannelLineStyle GetChannelWarningLimitLowerLineStyle(int index) const
    {
        return GetChannel(index)->WarningLimitLowerLineStyle;
    }
    void SetChannelWarningLimitLowerLineStyle(int index, TiChannelLineStyle value)
    {
        SetChannelField(index, &TiStripChartChannelObject::WarningLimitLowerLineStyle, value, irtInvalidate);
    }
    int GetChannelWarningLimitLowerLineWidth(int index) const
    {
        return GetChannel(index)->WarningLimitLowerLineWidth;
    }
    void SetChannelWarningLimitLowerLineWidth(int index, int value)
    {
        SetChannelField(index, &TiStripChartChannelObject::WarningLimitLowerLineWidth, value, irtInvalidate);
    }

    // The time index. A time is a TDateTime in days on a date axis, any unit otherwise.
    int AddIndexTime(double time);
    int AddIndexTimeNow();
    int AddIndexTimeElapsedNow();
    void ResetElapsedStartTime();
    double GetNow() const;
    int GetIndexCount() const { return TimeIndexes.GetCount(); }
    double GetIndexTime(int timeIndex) const { return TimeIndexes.GetItem(GetActualTimeIndex(timeIndex)); }
    // -1 is the newest index.
    int GetActualTimeIndex(int timeIndex) const;

    // Samples; every time index goes through GetActualTimeIndex.
    void SetChannelData(int channel, int timeIndex, double value);
    void SetChannelDataNull(int channel, int timeIndex);
    double GetChannelData(int channel, int timeIndex) const;
    bool GetChannelDataIsNull(int channel, int timeIndex, double& value) const;
    TiChannelDataSatus GetChannelDataStatus(int channel, int timeIndex) const;
    // One sample per channel (element i for channel i) at one time index.
    void SetChannelsData(int timeIndex, const std::vector<double>& data);
    // Rows are channels, columns times `interval` apart after the last time.
    void AddData(double interval, const std::vector<std::vector<double>>& data);
    double GetAddYChannel1Now() const { return 0; }
    void SetAddYChannel1Now(double value);
    void ClearData();
    double GetChannelMin(int channel) const;
    double GetChannelMax(int channel) const;
    double GetChannelMean(int channel) const;

    // Buffers: a plain list of the given capacity, or a ring that drops its oldest time.
    void SetBufferSize(int size);
    void SetRingBufferSize(int size);

    // Label channels; a bad index raises "Label Channel Index out of Bounds".
    void AddLabelChannel(double yPosition);
    void RemoveLabelChannel(int index);
    void RemoveAllLabelChannels();
    int GetLabelChannelCount() const { return static_cast<int>(LabelChannels.size()); }
    TiLabelChannelObject* GetLabelChannel(int index) const;
    QString GetLabelChannelText(int channel, int timeIndex) const;
    void SetLabelChannelText(int channel, int timeIndex, const QString& text);
    double GetLabelYPosition(int channel) const { return GetLabelChannel(channel)->YPosition; }
    void SetLabelYPosition(int channel, double value);
    QString GetLabelChannelFontName(int channel) const { return GetLabelChannel(channel)->Font.Name(); }
    int GetLabelChannelFontSize(int channel) const { return GetLabelChannel(channel)->Font.Size(); }
    TColor GetLabelChannelFontColor(int channel) const { return GetLabelChannel(channel)->Font.Color(); }
    bool GetLabelChannelFontBold(int channel) const { return LabelFontStyle(channel, fsBold); }
    bool GetLabelChannelFontItalic(int channel) const { return LabelFontStyle(channel, fsItalic); }
    bool GetLabelChannelFontUnderLine(int channel) const { return LabelFontStyle(channel, fsUnderline); }
    bool GetLabelChannelFontStrikeOut(int channel) const { return LabelFontStyle(channel, fsStrikeOut); }
    void SetLabelChannelFontName(int channel, const QString& value);
    void SetLabelChannelFontSize(int channel, int value);
    void SetLabelChannelFontColor(int channel, TColor value);
    void SetLabelChannelFontBold(int channel, bool value) { SetLabelFontStyle(channel, fsBold, value); }
    void SetLabelChannelFontItalic(int channel, bool value) { SetLabelFontStyle(channel, fsItalic, value); }
    void SetLabelChannelFontUnderLine(int channel, bool value)
    {
        SetLabelFontStyle(channel, fsUnderline, value);
    }
    void SetLabelChannelFontStrikeOut(int channel, bool value)
    {
        SetLabelFontStyle(channel, fsStrikeOut, value);
    }

    // Marker lines.
    void AddVerticalLine(double position, TColor color, int width, TiChannelLineStyle style);
    void RemoveAllVerticalLines();
    int GetVerticalLineCount() const { return static_cast<int>(VerticalLines.size()); }
    const TiStripChartVertLineObject& GetVerticalLine(int index) const;

    // The data file: times, and per channel its title, colour, line style and width and its
    // samples (nulls as their value 0). Written whole or not at all; raises on a line over 255
    // bytes or a "<" in a title, keeping the old file.
    void SaveToXMLFile(const QString& fileName) const;
    // Replaces times, channels and title with the file's, or, when the file cannot be read
    // whole, changes nothing at all. Label channels, marker lines, comments and settings stay.
    void LoadFromXMLFile(const QString& fileName);

    // Extra lines of the data file and of printouts.
    void AddXMLComment(const QString& name, const QString& value);
    void ClearAllXMLComments() { XMLComments.clear(); }
    const QStringList& GetXMLComments() const { return XMLComments; }
    QStringList& PrinterCommentLines() { return PrinterComments; }

    // The visible window.
    void SetXAxisMinMax(double min, double max);
    void SetYAxisMinMax(double min, double max);
    void ScrollXAxis(double delta);
    void ScrollYAxis(double delta);
    void ZoomXAxis(double factor);
    void ZoomYAxis(double factor);
    void CalcNewStartXIndex();
    void CalcNewStopXIndex();
    // The index nearest at or above a time.
    int CalcIndex(double time) const;
    void DoAutoScroll(double time);
    int GetStartXIndex() const { return StartXIndex; }
    int GetStopXIndex() const { return StopXIndex; }

    // The cursor.
    int GetCursorIndex() const { return CursorIndex; }
    void SetCursorIndex(int value);
    // Places the cursor at a pixel column of the plot.
    void CalcCursorIndex(int x);
    void ScrollCursorInView();

    double GetDataMin() const { return DataMin; }
    double GetDataMax() const { return DataMax; }
    const TiDoubleList& GetTimeIndexes() const { return TimeIndexes; }

    // Called by the host once its own EndUpdate closed the bracket.
    void UpdateBracketClosed();
    void DoDataUpdate();

    // Published properties.
    TColor GetAxisGridColor() const { return AxisGridColor; }
    void SetAxisGridColor(TColor value) { Store(value, AxisGridColor, irtBackGround); }
    const QString& GetTitleText() const { return TitleText; }
    void SetTitleText(const QString& value) { Store(value, TitleText, irtBackGround); }
    int GetTitleMargin() const { return TitleMargin; }
    void SetTitleMargin(int value) { Store(value, TitleMargin, irtBackGround); }
    bool GetXAxisShow() const { return XAxisShow; }
    void SetXAxisShow(bool value) { Store(value, XAxisShow, irtBackGround); }
    double GetXAxisMin() const { return XAxisMin; }
    void SetXAxisMin(double value);
    double GetXAxisMax() const { return XAxisMax; }
    void SetXAxisMax(double value);
    bool GetXAxisDateTimeEnabled() const { return XAxisDateTimeEnabled; }
    void SetXAxisDateTimeEnabled(bool value) { Store(value, XAxisDateTimeEnabled, irtBackGround); }
    const QString& GetXAxisDateTimeFormatString() const { return XAxisDateTimeFormatString; }
    void SetXAxisDateTimeFormatString(const QString& value)
    {
        Store(value, XAxisDateTimeFormatString, irtBackGround);
    }
    int GetXAxisMargin() const { return XAxisMargin; }
    void SetXAxisMargin(int value) { Store(value, XAxisMargin, irtBackGround); }
    int GetXAxisLabelMargin() const { return XAxisLabelMargin; }
    void SetXAxisLabelMargin(int value) { Store(value, XAxisLabelMargin, irtBackGround); }
    int GetXAxisLabelPrecision() const { return XAxisLabelPrecision; }
    void SetXAxisLabelPrecision(int value) { Store(value, XAxisLabelPrecision, irtBackGround); }
    const QString& GetXAxisTitle() const { return XAxisTitle; }
    void SetXAxisTitle(const QString& value) { Store(value, XAxisTitle, irtBackGround); }
    int GetXAxisTitleMargin() const { return XAxisTitleMargin; }
    void SetXAxisTitleMargin(int value) { Store(value, XAxisTitleMargin, irtBackGround); }
    int GetXAxisTickMajorCount() const { return XAxisTickMajorCount; }
    void SetXAxisTickMajorCount(int value);
    int GetXAxisTickMajorLength() const { return XAxisTickMajorLength; }
    void SetXAxisTickMajorLength(int value) { Store(value, XAxisTickMajorLength, irtBackGround); }
    TColor GetXAxisTickMajorColor() const { return XAxisTickMajorColor; }
    void SetXAxisTickMajorColor(TColor value) { Store(value, XAxisTickMajorColor, irtBackGround); }
    int GetXAxisTickMinorCount() const { return XAxisTickMinorCount; }
    void SetXAxisTickMinorCount(int value) { Store(value, XAxisTickMinorCount, irtBackGround); }
    int GetXAxisTickMinorLength() const { return XAxisTickMinorLength; }
    void SetXAxisTickMinorLength(int value) { Store(value, XAxisTickMinorLength, irtBackGround); }
    TColor GetXAxisTickMinorColor() const { return XAxisTickMinorColor; }
    void SetXAxisTickMinorColor(TColor value) { Store(value, XAxisTickMinorColor, irtBackGround); }
    bool GetYAxisShow() const { return YAxisShow; }
    void SetYAxisShow(bool value) { Store(value, YAxisShow, irtBackGround); }
    double GetYAxisMin() const { return YAxisMin; }
    void SetYAxisMin(double value);
    double GetYAxisMax() const { return YAxisMax; }
    void SetYAxisMax(double value);
    int GetYAxisMargin() const { return YAxisMargin; }
    void SetYAxisMargin(int value) { Store(value, YAxisMargin, irtBackGround); }
    int GetYAxisLabelMargin() const { return YAxisLabelMargin; }
    void SetYAxisLabelMargin(int value) { Store(value, YAxisLabelMargin, irtBackGround); }
    int GetYAxisLabelPrecision() const { return YAxisLabelPrecision; }
    void SetYAxisLabelPrecision(int value) { Store(value, YAxisLabelPrecision, irtBackGround); }
    const QString& GetYAxisTitle() const { return YAxisTitle; }
    void SetYAxisTitle(const QString& value) { Store(value, YAxisTitle, irtBackGround); }
    int GetYAxisTitleMargin() const { return YAxisTitleMargin; }
    void SetYAxisTitleMargin(int value) { Store(value, YAxisTitleMargin, irtBackGround); }
    int GetYAxisTickMajorCount() const { return YAxisTickMajorCount; }
    void SetYAxisTickMajorCount(int value);
    int GetYAxisTickMajorLength() const { return YAxisTickMajorLength; }
    void SetYAxisTickMajorLength(int value) { Store(value, YAxisTickMajorLength, irtBackGround); }
    TColor GetYAxisTickMajorColor() const { return YAxisTickMajorColor; }
    void SetYAxisTickMajorColor(TColor value) { Store(value, YAxisTickMajorColor, irtBackGround); }
    int GetYAxisTickMinorCount() const { return YAxisTickMinorCount; }
    void SetYAxisTickMinorCount(int value) { Store(value, YAxisTickMinorCount, irtBackGround); }
    int GetYAxisTickMinorLength() const { return YAxisTickMinorLength; }
    void SetYAxisTickMinorLength(int value) { Store(value, YAxisTickMinorLength, irtBackGround); }
    TColor GetYAxisTickMinorColor() const { return YAxisTickMinorColor; }
    void SetYAxisTickMinorColor(TColor value) { Store(value, YAxisTickMinorColor, irtBackGround); }
    int GetYAxisLabelWidth() const { return YAxisLabelWidth; }
    void SetYAxisLabelWidth(int value) { Store(value, YAxisLabelWidth, irtBackGround); }
    bool GetYAxisLabelWidthFixed() const { return YAxisLabelWidthFixed; }
    void SetYAxisLabelWidthFixed(bool value) { Store(value, YAxisLabelWidthFixed, irtBackGround); }
    bool GetYAxisReverseScale() const { return YAxisReverseScale; }
    void SetYAxisReverseScale(bool value) { Store(value, YAxisReverseScale, irtBackGround); }
    TiChannelLineStyle GetGridLineStyle() const { return GridLineStyle; }
    void SetGridLineStyle(TiChannelLineStyle value) { Store(value, GridLineStyle, irtBackGround); }
    TColor GetGridBackGroundColor() const { return GridBackGroundColor; }
    void SetGridBackGroundColor(TColor value) { Store(value, GridBackGroundColor, irtBackGround); }
    int GetOuterMarginLeft() const { return OuterMarginLeft; }
    void SetOuterMarginLeft(int value) { Store(value, OuterMarginLeft, irtBackGround); }
    int GetOuterMarginTop() const { return OuterMarginTop; }
    void SetOuterMarginTop(int value) { Store(value, OuterMarginTop, irtBackGround); }
    int GetOuterMarginRight() const { return OuterMarginRight; }
    void SetOuterMarginRight(int value) { Store(value, OuterMarginRight, irtBackGround); }
    int GetOuterMarginBottom() const { return OuterMarginBottom; }
    void SetOuterMarginBottom(int value) { Store(value, OuterMarginBottom, irtBackGround); }
    int GetLegendWidth() const { return LegendWidth; }
    void SetLegendWidth(int value) { Store(value, LegendWidth, irtBackGround); }
    int GetLegendMargin() const { return LegendMargin; }
    void SetLegendMargin(int value) { Store(value, LegendMargin, irtBackGround); }
    bool GetShowGrid() const { return ShowGrid; }
    void SetShowGrid(bool value) { Store(value, ShowGrid, irtBackGround); }
    bool GetShowLegend() const { return ShowLegend; }
    void SetShowLegend(bool value) { Store(value, ShowLegend, irtBackGround); }
    bool GetShowToolBar() const { return ShowToolBar; }
    void SetShowToolBar(bool value) { Store(value, ShowToolBar, irtBackGround); }
    bool GetAutoScrollEnabled() const { return AutoScrollEnabled; }
    void SetAutoScrollEnabled(bool value) { Store(value, AutoScrollEnabled, irtBackGround); }
    TiAutoScroll GetAutoScrollType() const { return AutoScrollType; }
    void SetAutoScrollType(TiAutoScroll value) { Store(value, AutoScrollType, irtBackGround); }
    double GetAutoScrollStepSize() const { return AutoScrollStepSize; }
    void SetAutoScrollStepSize(double value) { Store(value, AutoScrollStepSize, irtBackGround); }
    TiAutoScrollFirstStyle GetAutoScrollFirstStyle() const { return AutoScrollFirstStyle; }
    void SetAutoScrollFirstStyle(TiAutoScrollFirstStyle value) { AutoScrollFirstStyle = value; }
    bool GetAutoScaleEnabled() const { return AutoScaleEnabled; }
    void SetAutoScaleEnabled(bool value) { Store(value, AutoScaleEnabled, irtBackGround); }
    double GetAutoScaleHysterisis() const { return AutoScaleHysterisis; }
    void SetAutoScaleHysterisis(double value) { Store(value, AutoScaleHysterisis, irtBackGround); }
    bool GetAutoScaleMinAdjustEnabled() const { return AutoScaleMinAdjustEnabled; }
    void SetAutoScaleMinAdjustEnabled(bool value) { Store(value, AutoScaleMinAdjustEnabled, irtBackGround); }
    bool GetAutoScaleMaxAdjustEnabled() const { return AutoScaleMaxAdjustEnabled; }
    void SetAutoScaleMaxAdjustEnabled(bool value) { Store(value, AutoScaleMaxAdjustEnabled, irtBackGround); }
    TiStripChartMode GetToolBarMode() const { return ToolBarMode; }
    void SetToolBarMode(TiStripChartMode value);
    int GetCursorChannel() const { return CursorChannel; }
    void SetCursorChannel(int value);
    TColor GetCursorColor() const { return CursorColor; }
    void SetCursorColor(TColor value) { Store(value, CursorColor, irtBackGround); }
    TColor GetCursorChannelBackGroundColor() const { return CursorChannelBackGroundColor; }
    void SetCursorChannelBackGroundColor(TColor value)
    {
        Store(value, CursorChannelBackGroundColor, irtBackGround);
    }
    TColor GetCursorChannelFontColor() const { return CursorChannelFontColor; }
    void SetCursorChannelFontColor(TColor value) { Store(value, CursorChannelFontColor, irtBackGround); }
    bool GetCursorHideAllOtherChannels() const { return CursorHideAllOtherChannels; }
    void SetCursorHideAllOtherChannels(bool value)
    {
        Store(value, CursorHideAllOtherChannels, irtBackGround);
    }
    TPrinterOrientation GetPrinterOrientation() const { return PrinterOrientation; }
    void SetPrinterOrientation(TPrinterOrientation value) { PrinterOrientation = value; }
    double GetPrinterMarginLeft() const { return PrinterMarginLeft; }
    void SetPrinterMarginLeft(double value) { PrinterMarginLeft = value; }
    double GetPrinterMarginTop() const { return PrinterMarginTop; }
    void SetPrinterMarginTop(double value) { PrinterMarginTop = value; }
    double GetPrinterMarginRight() const { return PrinterMarginRight; }
    void SetPrinterMarginRight(double value) { PrinterMarginRight = value; }
    double GetPrinterMarginBottom() const { return PrinterMarginBottom; }
    void SetPrinterMarginBottom(double value) { PrinterMarginBottom = value; }
    bool GetPrinterShowDialog() const { return PrinterShowDialog; }
    void SetPrinterShowDialog(bool value) { PrinterShowDialog = value; }
    double GetPrinterCommentLineSpacing() const { return PrinterCommentLineSpacing; }
    void SetPrinterCommentLineSpacing(double value) { PrinterCommentLineSpacing = value; }
    int GetMaxBufferSize() const { return MaxBufferSize; }
    void SetMaxBufferSize(int value);
    int GetMinBufferSize() const { return MinBufferSize; }
    void SetMinBufferSize(int value);
    bool GetRestoreXYAxisOnPlotMode() const { return RestoreXYAxisOnPlotMode; }
    void SetRestoreXYAxisOnPlotMode(bool value) { RestoreXYAxisOnPlotMode = value; }
    bool GetEnableDataDrawMinMax() const { return EnableDataDrawMinMax; }
    void SetEnableDataDrawMinMax(bool value) { Store(value, EnableDataDrawMinMax, irtBackGround); }
    bool GetDiscontinuousDataEnabled() const { return DiscontinuousDataEnabled; }
    void SetDiscontinuousDataEnabled(bool value);
    TiPrecisionStyle GetPrecisionStyle() const { return PrecisionStyle; }
    void SetPrecisionStyle(TiPrecisionStyle value) { Store(value, PrecisionStyle, irtBackGround); }
    bool GetInterpolateMissingDataPoints() const { return InterpolateMissingDataPoints; }
    void SetInterpolateMissingDataPoints(bool value)
    {
        Store(value, InterpolateMissingDataPoints, irtBackGround);
    }
    bool GetLimitLinesOnTop() const { return LimitLinesOnTop; }
    void SetLimitLinesOnTop(bool value) { Store(value, LimitLinesOnTop, irtInvalidate); }
    bool GetGridLinesOnTop() const { return GridLinesOnTop; }
    void SetGridLinesOnTop(bool value) { Store(value, GridLinesOnTop, irtInvalidate); }

    TNotifyEvent OnModeChange;
    TNotifyEvent OnDataUpdate;
    TNotifyEvent OnCursorChange;
    TNotifyEvent OnCursorIndexChange;
    TNotifyEvent OnXAxisMaxChange;
    TNotifyEvent OnXAxisMinChange;
    TNotifyEvent OnYAxisMaxChange;
    TNotifyEvent OnYAxisMinChange;

private:
    void RequestInvalidate();
    void RequestBackGround();
    template <typename T>
    void Store(const T& value, T& field, TiRepaintType kind)
    {
        if (field == value) return;
        field = value;
        Repaint(kind);
    }
    template <typename T, typename V>
    void SetChannelField(int index, T TiStripChartChannelObject::*field, const V& value, TiRepaintType kind)
    {
        GetChannel(index)->*field = value;
        Repaint(kind);
    }
    void Repaint(TiRepaintType kind);
    void Fire(const TNotifyEvent& event);
    void DoCursorChange();
    void DoModeChange();
    bool UpdateActive() const;
    std::unique_ptr<TiStripChartChannelObject> NewChannel() const;
    void ApplyBufferTo(TiStripChartChannelObject& channel) const;
    void TrimToBuffer();
    void CutLabelTexts(int before);
    void KeepIndexesInRange();
    double MajorDivisionX() const;
    bool LabelFontStyle(int channel, TFontStyle style) const;
    void SetLabelFontStyle(int channel, TFontStyle style, bool on);
    // Loading: the settings that shape loaded data, then the loaded data taken over.
    void CopyLoadSettingsFrom(const TiStripChartData& chart);
    void ReadXML(const std::string& bytes);
    void AdoptLoaded(TiStripChartData& loaded);

    IiStripChartHost* Host = nullptr;
    std::vector<std::unique_ptr<TiStripChartChannelObject>> Channels;
    std::vector<std::unique_ptr<TiLabelChannelObject>> LabelChannels;
    std::vector<TiStripChartVertLineObject> VerticalLines;
    TiDoubleList TimeIndexes;
    QStringList XMLComments;
    QStringList PrinterComments;

    // The buffer mode every channel follows, new ones included: 0 grows without limit.
    enum class BufferMode : std::uint8_t
    {
        Growing,
        Plain,
        Ring
    };
    BufferMode Buffer = BufferMode::Growing;
    int BufferSize = 0;

    int StartXIndex = -1;
    int StopXIndex = -1;
    int CursorIndex = 0;
    double DataMin = 0;
    double DataMax = 0;
    bool FirstData = true;
    bool DataUpdatePending = false;
    std::chrono::steady_clock::time_point ElapsedStart;
    double SavedXAxisMin = 0;
    double SavedXAxisMax = 0;
    double SavedYAxisMin = 0;
    double SavedYAxisMax = 0;

    TColor AxisGridColor = 0x008000;
    QString TitleText;
    int TitleMargin = 0;
    bool XAxisShow = true;
    double XAxisMin = 0;
    double XAxisMax = 10;
    bool XAxisDateTimeEnabled = false;
    QString XAxisDateTimeFormatString = QStringLiteral("hh:nn:ssam/pm");
    int XAxisMargin = 5;
    int XAxisLabelMargin = 5;
    int XAxisLabelPrecision = 2;
    QString XAxisTitle;
    int XAxisTitleMargin = 0;
    int XAxisTickMajorCount = 11;
    int XAxisTickMajorLength = 7;
    TColor XAxisTickMajorColor = 0xFFFFFF;
    int XAxisTickMinorCount = 4;
    int XAxisTickMinorLength = 3;
    TColor XAxisTickMinorColor = 0xFFFFFF;
    bool YAxisShow = true;
    double YAxisMin = 0;
    double YAxisMax = 100;
    int YAxisMargin = 5;
    int YAxisLabelMargin = 5;
    int YAxisLabelPrecision = 3;
    QString YAxisTitle;
    int YAxisTitleMargin = 0;
    int YAxisTickMajorCount = 6;
    int YAxisTickMajorLength = 7;
    TColor YAxisTickMajorColor = 0xFFFFFF;
    int YAxisTickMinorCount = 4;
    int YAxisTickMinorLength = 3;
    TColor YAxisTickMinorColor = 0xFFFFFF;
    int YAxisLabelWidth = 20;
    bool YAxisLabelWidthFixed = false;
    bool YAxisReverseScale = false;
    TiChannelLineStyle GridLineStyle = iclsSolid;
    TColor GridBackGroundColor = 0;
    int OuterMarginLeft = 10;
    int OuterMarginTop = 10;
    int OuterMarginRight = 10;
    int OuterMarginBottom = 10;
    int LegendWidth = 80;
    int LegendMargin = 10;
    bool ShowGrid = true;
    bool ShowLegend = true;
    bool ShowToolBar = true;
    bool AutoScrollEnabled = true;
    TiAutoScroll AutoScrollType = iasSmooth;
    double AutoScrollStepSize = 0;
    TiAutoScrollFirstStyle AutoScrollFirstStyle = iasfsAuto;
    bool AutoScaleEnabled = true;
    double AutoScaleHysterisis = 0;
    bool AutoScaleMinAdjustEnabled = true;
    bool AutoScaleMaxAdjustEnabled = true;
    TiStripChartMode ToolBarMode = iscmPlot;
    int CursorChannel = -1;
    TColor CursorColor = 0x00FFFF;
    TColor CursorChannelBackGroundColor = 0x00FFFF;
    TColor CursorChannelFontColor = 0;
    bool CursorHideAllOtherChannels = false;
    TPrinterOrientation PrinterOrientation = poPortrait;
    double PrinterMarginLeft = 0.5;
    double PrinterMarginTop = 0.5;
    double PrinterMarginRight = 0.5;
    double PrinterMarginBottom = 0.5;
    bool PrinterShowDialog = true;
    double PrinterCommentLineSpacing = 0;
    int MaxBufferSize = 0;
    int MinBufferSize = 0;
    bool RestoreXYAxisOnPlotMode = true;
    bool EnableDataDrawMinMax = true;
    bool DiscontinuousDataEnabled = false;
    TiPrecisionStyle PrecisionStyle = ipsSignificantDigits;
    bool InterpolateMissingDataPoints = true;
    bool LimitLinesOnTop = false;
    bool GridLinesOnTop = false;
};
