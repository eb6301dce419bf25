/*
 * Holds a strip chart's whole state apart from any window: channels of samples over one shared,
 * ascending list of times, label channels with text per time, vertical marker lines, the two axes,
 * the cursor and every published setting. Setters change a field and then call Repaint with a
 * TiRepaintType. Channel fields do this through SetChannelField, which writes without comparing,
 * and chart fields through Store, which first skips values already held. Repaint requests, the
 * update bracket, the loading state, the sender for the TNotifyEvent fields and the plot's pixel
 * columns come from the host reached through IiStripChartHost. Painting code reads samples and
 * times in bulk through the span getters instead of the checked per-index accessors.
 */
#pragma once
// The strip chart without its window: channels of samples over one ascending time index,
// label channels, marker lines, buffers, the axis ranges with automatic scroll and scale, and
// the cursor. Repaint requests, the update bracket and the sender of its events come from the
// host that shows it, so the whole model runs and is tested headless.

#include "instruments/canvas/canvas_types.h"
#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/i_types.h"
#include "instruments/persist/i_convert.h"
#include "instruments/strip_chart/i_data_lists.h"
#include "instruments/strip_chart/strip_chart_axis.h"
#include "instruments/strip_chart/strip_chart_channel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

// Only declared here: this header uses these types through pointers and references alone.
class QObject;
class TiStoredFormReader;
class TiStoredFormWriter;

// The settings of one marker line, in the order AddVerticalLine takes them; GetVerticalLine hands
// them back by const reference. A default-constructed line has position 0, black colour, width 0
// and a solid style.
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
    // The two repaint requests. Setters choose between them through the TiRepaintType they pass.
    // Titles, colours, margins, line styles and the other layout settings pass irtBackGround.
    // Channel visibility, fixed-axis use, the limit lines and the two on-top switches pass
    // irtInvalidate.
    virtual void ChartInvalidateChange() = 0;
    virtual void ChartBackGroundChange() = 0;
    // Inside BeginUpdate ... EndUpdate.
    virtual bool ChartUpdateActive() const = 0;
    virtual bool ChartLoading() const = 0;
    virtual QObject* ChartSender() = 0;
    // The plot's pixel columns as last painted; equal before the first paint.
    virtual void ChartPlotColumns(int& left, int& right) const = 0;

protected:
    // Protected and non-virtual, so code that holds only an IiStripChartHost pointer, this model
    // included, cannot delete the host through it.
    ~IiStripChartHost() = default;
};

class TiStripChartData
{
public:
    // The host may be set later; until then repaint requests go nowhere and there is no bracket.
    explicit TiStripChartData(IiStripChartHost* host = nullptr);
    virtual ~TiStripChartData();
    // Not copyable: the channel and label lists own their objects through unique_ptr, and a copy
    // would also share the host pointer.
    TiStripChartData(const TiStripChartData&) = delete;
    TiStripChartData& operator=(const TiStripChartData&) = delete;

    // Only stores the pointer and requests no repaint. Passing nullptr detaches the model again,
    // so later repaint requests go nowhere, as before a host was set.
    void SetHost(IiStripChartHost* host) { Host = host; }

    // Channels. Every per-channel operation raises "Channel Index out of Bounds" for an index
    // outside 0 ... GetChannelCount() - 1.
    void AddChannel(const QString& title, TColor color, TiChannelLineStyle lineStyle, int lineWidth);
    void RemoveChannel(int index);
    void RemoveAllChannels();
    int GetChannelCount() const { return static_cast<int>(Channels.size()); }
    TiStripChartChannelObject* GetChannel(int index) const
    {
        // The cast to size_t turns any negative index into a huge value, so this one comparison
        // rejects both sides. With 3 channels, index 3 and index -1 (the largest size_t after the
        // cast) both throw, while 0 to 2 pass.
        if (static_cast<std::size_t>(index) >= Channels.size()) ThrowChannelIndex();
        // The object stays owned by Channels. Because it lives behind a unique_ptr, its address
        // does not move when the vector reallocates on a later AddChannel.
        return Channels[static_cast<std::size_t>(index)].get();
    }
    // Sets show flag, value and line style of both control limits in one call; colours and widths
    // keep their own setters.
    void SetChannelControlLimits(int index, bool upperShow, double upperValue, TiChannelLineStyle upperStyle,
                                 bool lowerShow, double lowerValue, TiChannelLineStyle lowerStyle);
    void SetChannelWarningLimits(int index, bool upperShow, double upperValue, TiChannelLineStyle upperStyle,
                                 bool lowerShow, double lowerValue, TiChannelLineStyle lowerStyle);
    bool ChannelColorInUse(TColor color) const;
    TColor GetNextChannelColor() const;
    // Every channel getter reaches its object through GetChannel, so reading a bad index raises
    // the same exception as writing one.
    QString GetChannelTitle(int index) const { return GetChannel(index)->Title; }
    void SetChannelTitle(int index, const QString& value)
    {
        // SetChannelField writes without comparing with the old value. Each call therefore asks
        // for a repaint even when the title is unchanged, unlike the chart-level setters that use
        // Store.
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
        // Visibility asks only for irtInvalidate, while title, colour, line style, width and
        // legend visibility ask for irtBackGround.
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
    // Control and warning limits each have an upper and a lower line with value, show flag,
    // colour, line style and width. Each of these setters is inline and asks for irtInvalidate,
    // except the four colour setters, which are defined out of line.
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
    // The index is resolved first, so GetIndexTime(-1) gives the newest time, and on an empty list
    // it throws instead of reading.
    double GetIndexTime(int timeIndex) const { return TimeIndexes.GetItem(GetActualTimeIndex(timeIndex)); }
    // -1 is the newest index.
    int GetActualTimeIndex(int timeIndex) const
    {
        const int n = GetIndexCount();
        // Only -1 is mapped, and only when a time exists. With 5 times it becomes 4; with none, it
        // falls through to the next check and throws.
        if (timeIndex == -1 && n > 0) return n - 1;
        // Every other negative index and every index at or past the count throws. With 5 times, -2
        // and 5 both raise, while 0 to 4 come back unchanged.
        if (timeIndex < 0 || timeIndex >= n) ThrowTimeIndex();
        return timeIndex;
    }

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
    // Reading always answers 0, whatever SetAddYChannel1Now was given.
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
    // The inline label getters reach their object through GetLabelChannel, which is where the
    // label index is checked for them.
    double GetLabelYPosition(int channel) const { return GetLabelChannel(channel)->YPosition; }
    void SetLabelYPosition(int channel, double value);
    // The font getters read the label channel's Font directly; name, size and colour are set
    // through out-of-line setters.
    QString GetLabelChannelFontName(int channel) const { return GetLabelChannel(channel)->Font.Name(); }
    int GetLabelChannelFontSize(int channel) const { return GetLabelChannel(channel)->Font.Size(); }
    TColor GetLabelChannelFontColor(int channel) const { return GetLabelChannel(channel)->Font.Color(); }
    // The four style getters, and the four setters below, differ only in the TFontStyle flag they
    // pass to LabelFontStyle or SetLabelFontStyle.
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
    // The reference points into VerticalLines, a std::vector, so it should not be kept across
    // calls that change the list of lines.
    const TiStripChartVertLineObject& GetVerticalLine(int index) const;

    // The data file: times, and per channel its title, colour, line style and width and its
    // samples (nulls as their value 0). Written whole or not at all; raises on a line over 255
    // bytes or a "<" in a title, keeping the old file.
    void SaveToXMLFile(const QString& fileName) const;
    // Replaces times, channels and title with the file's, or, when the file cannot be read
    // whole, changes nothing at all. Label channels, marker lines, comments and settings stay.
    void LoadFromXMLFile(const QString& fileName);

    // The chart's own values in a stored form: "Channels" (each channel's title, colour, line
    // style and width; written only when there is a channel), "XAxisMax_2" and "YAxisMax_2".
    void WriteStoredValues(TiStoredFormWriter& writer) const;
    // Reads the value of the stored property name and answers whether it was one of the
    // chart's. Channels read replace all channels and data; the axis maxima are taken as they
    // stand, without events. A value that cannot be read changes nothing.
    bool ReadStoredValue(const QString& name, TiStoredFormReader& reader);

    // Extra lines of the data file and of printouts.
    void AddXMLComment(const QString& name, const QString& value);
    // Clears only the data-file comments; the printout lines in PrinterComments stay.
    void ClearAllXMLComments() { XMLComments.clear(); }
    const QStringList& GetXMLComments() const { return XMLComments; }
    // Hands out the list itself for editing. Changes made through it run no chart code, so they
    // request no repaint and fire no event.
    QStringList& PrinterCommentLines() { return PrinterComments; }

    // The visible window. Every double the chart publishes is refused when property text could
    // not carry it; the limits the chart works out by itself (scaling, scrolling, zooming)
    // stop at the edge of what it can carry.
    void SetXAxisMinMax(double min, double max);
    void SetYAxisMinMax(double min, double max);
    // Scrolling and zooming each go through one private helper that takes the axis by reference,
    // so X and Y share the same code.
    void ScrollXAxis(double delta) { ScrollAxis(XAxis, delta); }
    void ScrollYAxis(double delta) { ScrollAxis(YAxis, delta); }
    void ZoomXAxis(double factor) { ZoomAxis(XAxis, factor); }
    void ZoomYAxis(double factor) { ZoomAxis(YAxis, factor); }
    // The axes are exposed read-only. Their limits change only through the setters, scroll, zoom
    // and the chart's own calculations.
    const TiStripChartAxis& GetXAxis() const { return XAxis; }
    const TiStripChartAxis& GetYAxis() const { return YAxis; }
    void CalcNewStartXIndex();
    void CalcNewStopXIndex();
    // The index nearest at or above a time.
    int CalcIndex(double time) const;
    void DoAutoScroll(double time);
    // Both are -1 on a new chart.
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
    // The shared time list itself, read-only; GetTimeIndexSpans reads the same storage as spans.
    const TiDoubleList& GetTimeIndexes() const { return TimeIndexes; }

    // Reading in bulk, without range checks or virtual calls: a channel's samples, and the
    // times, as at most two spans of consecutive time indexes each lying side by side in memory
    // ([0] from index 0, [1] after it; the second is empty unless a full ring has turned).
    // Values and Status of a channel cover the same indexes. A discontinuous channel's nulls
    // (Status icdsNull) are gaps; a continuous channel reads every slot as a value, as
    // GetChannelDataIsNull does. Writing samples keeps the spans valid (they show the new
    // values); adding a time, a buffer setting, ClearData or a change of channels ends them.
    struct TiChannelSampleSpans
    {
        std::array<TiListSpan<double>, 2> Values;
        std::array<TiListSpan<TiChannelDataSatus>, 2> Status;
        // Copied from the channel when the spans are made, so spans already handed out do not see
        // a later change of the discontinuous setting.
        bool NullsAreGaps = false;
    };
    TiChannelSampleSpans GetChannelSampleSpans(int channel) const
    {
        // GetChannel checks the channel index first, so a bad channel throws before any span is
        // built.
        const TiStripChartChannelObject* c = GetChannel(channel);
        // Values and status are both taken from the one data list, as Spans<0> and Spans<1>. This
        // is why the two cover the same indexes.
        return {c->GetData().Spans<0>(), c->GetData().Spans<1>(), c->GetNullsAreGaps()};
    }
    // The time list is read with Spans<0>, the same template member the channel values come from.
    std::array<TiListSpan<double>, 2> GetTimeIndexSpans() const { return TimeIndexes.Spans<0>(); }

    // Called by the host as its EndUpdate begins, while the bracket still holds, so that the
    // repaint the bracket's samples want is the one the bracket's end gives.
    void UpdateBracketClosing();
    // Called by the host once its own EndUpdate closed the bracket.
    void UpdateBracketClosed();
    void DoDataUpdate();

    // Published properties. Margins, lengths and widths of the layout refuse what a screen
    // cannot hold (CheckedMargin), as the label's and the panel's do, so that no sum of the
    // layout leaves int however the values come together; texts refuse more characters than
    // a screen is wide (CheckedText), as every published text does.
    TColor GetAxisGridColor() const { return AxisGridColor; }
    // Store compares before writing, so setting the value already held requests no repaint at all.
    void SetAxisGridColor(TColor value) { Store(value, AxisGridColor, irtBackGround); }
    const QString& GetTitleText() const { return TitleText; }
    // The text is checked before Store runs, so the comparison and the stored field both use the
    // checked text.
    void SetTitleText(const QString& value) { Store(CheckedText(value), TitleText, irtBackGround); }
    int GetTitleMargin() const { return TitleMargin; }
    void SetTitleMargin(int value) { Store(CheckedMargin(value), TitleMargin, irtBackGround); }
    bool GetXAxisShow() const { return XAxis.Show; }
    void SetXAxisShow(bool value) { Store(value, XAxis.Show, irtBackGround); }
    double GetXAxisMin() const { return XAxis.Min; }
    // Axis limits bypass Store and go through SetAxisMin and SetAxisMax, which take the axis by
    // reference; the Y axis uses the same two helpers. CheckedFloat runs first on the published
    // value.
    void SetXAxisMin(double value) { SetAxisMin(XAxis, CheckedFloat(value)); }
    double GetXAxisMax() const { return XAxis.Max; }
    void SetXAxisMax(double value) { SetAxisMax(XAxis, CheckedFloat(value)); }
    bool GetXAxisDateTimeEnabled() const { return XAxisDateTimeEnabled; }
    void SetXAxisDateTimeEnabled(bool value) { Store(value, XAxisDateTimeEnabled, irtBackGround); }
    const QString& GetXAxisDateTimeFormatString() const { return XAxisDateTimeFormatString; }
    void SetXAxisDateTimeFormatString(const QString& value)
    {
        Store(CheckedText(value), XAxisDateTimeFormatString, irtBackGround);
    }
    int GetXAxisMargin() const { return XAxis.Margin; }
    // Margins, label and title margins and tick lengths pass CheckedMargin first, so Store
    // compares against the checked value, not the raw one.
    void SetXAxisMargin(int value) { Store(CheckedMargin(value), XAxis.Margin, irtBackGround); }
    int GetXAxisLabelMargin() const { return XAxis.LabelMargin; }
    void SetXAxisLabelMargin(int value) { Store(CheckedMargin(value), XAxis.LabelMargin, irtBackGround); }
    int GetXAxisLabelPrecision() const { return XAxis.LabelPrecision; }
    // Label precision and the minor tick count are stored as given, unlike margins and lengths
    // (CheckedMargin) and the major tick count (ValidTickMajorCount).
    void SetXAxisLabelPrecision(int value) { Store(value, XAxis.LabelPrecision, irtBackGround); }
    const QString& GetXAxisTitle() const { return XAxis.Title; }
    void SetXAxisTitle(const QString& value) { Store(CheckedText(value), XAxis.Title, irtBackGround); }
    int GetXAxisTitleMargin() const { return XAxis.TitleMargin; }
    void SetXAxisTitleMargin(int value) { Store(CheckedMargin(value), XAxis.TitleMargin, irtBackGround); }
    int GetXAxisTickMajorCount() const { return XAxis.TickMajorCount; }
    void SetXAxisTickMajorCount(int value)
    {
        // The major count is checked by the axis type's own ValidTickMajorCount instead of
        // CheckedMargin, before Store compares.
        Store(TiStripChartAxis::ValidTickMajorCount(value), XAxis.TickMajorCount, irtBackGround);
    }
    int GetXAxisTickMajorLength() const { return XAxis.TickMajorLength; }
    void SetXAxisTickMajorLength(int value)
    {
        Store(CheckedMargin(value), XAxis.TickMajorLength, irtBackGround);
    }
    TColor GetXAxisTickMajorColor() const { return XAxis.TickMajorColor; }
    void SetXAxisTickMajorColor(TColor value) { Store(value, XAxis.TickMajorColor, irtBackGround); }
    int GetXAxisTickMinorCount() const { return XAxis.TickMinorCount; }
    void SetXAxisTickMinorCount(int value) { Store(value, XAxis.TickMinorCount, irtBackGround); }
    int GetXAxisTickMinorLength() const { return XAxis.TickMinorLength; }
    void SetXAxisTickMinorLength(int value)
    {
        Store(CheckedMargin(value), XAxis.TickMinorLength, irtBackGround);
    }
    TColor GetXAxisTickMinorColor() const { return XAxis.TickMinorColor; }
    void SetXAxisTickMinorColor(TColor value) { Store(value, XAxis.TickMinorColor, irtBackGround); }
    bool GetYAxisShow() const { return YAxis.Show; }
    void SetYAxisShow(bool value) { Store(value, YAxis.Show, irtBackGround); }
    double GetYAxisMin() const { return YAxis.Min; }
    void SetYAxisMin(double value) { SetAxisMin(YAxis, CheckedFloat(value)); }
    double GetYAxisMax() const { return YAxis.Max; }
    void SetYAxisMax(double value) { SetAxisMax(YAxis, CheckedFloat(value)); }
    int GetYAxisMargin() const { return YAxis.Margin; }
    void SetYAxisMargin(int value) { Store(CheckedMargin(value), YAxis.Margin, irtBackGround); }
    int GetYAxisLabelMargin() const { return YAxis.LabelMargin; }
    void SetYAxisLabelMargin(int value) { Store(CheckedMargin(value), YAxis.LabelMargin, irtBackGround); }
    int GetYAxisLabelPrecision() const { return YAxis.LabelPrecision; }
    void SetYAxisLabelPrecision(int value) { Store(value, YAxis.LabelPrecision, irtBackGround); }
    const QString& GetYAxisTitle() const { return YAxis.Title; }
    void SetYAxisTitle(const QString& value) { Store(CheckedText(value), YAxis.Title, irtBackGround); }
    int GetYAxisTitleMargin() const { return YAxis.TitleMargin; }
    void SetYAxisTitleMargin(int value) { Store(CheckedMargin(value), YAxis.TitleMargin, irtBackGround); }
    int GetYAxisTickMajorCount() const { return YAxis.TickMajorCount; }
    void SetYAxisTickMajorCount(int value)
    {
        Store(TiStripChartAxis::ValidTickMajorCount(value), YAxis.TickMajorCount, irtBackGround);
    }
    int GetYAxisTickMajorLength() const { return YAxis.TickMajorLength; }
    void SetYAxisTickMajorLength(int value)
    {
        Store(CheckedMargin(value), YAxis.TickMajorLength, irtBackGround);
    }
    TColor GetYAxisTickMajorColor() const { return YAxis.TickMajorColor; }
    void SetYAxisTickMajorColor(TColor value) { Store(value, YAxis.TickMajorColor, irtBackGround); }
    int GetYAxisTickMinorCount() const { return YAxis.TickMinorCount; }
    void SetYAxisTickMinorCount(int value) { Store(value, YAxis.TickMinorCount, irtBackGround); }
    int GetYAxisTickMinorLength() const { return YAxis.TickMinorLength; }
    void SetYAxisTickMinorLength(int value)
    {
        Store(CheckedMargin(value), YAxis.TickMinorLength, irtBackGround);
    }
    TColor GetYAxisTickMinorColor() const { return YAxis.TickMinorColor; }
    void SetYAxisTickMinorColor(TColor value) { Store(value, YAxis.TickMinorColor, irtBackGround); }
    int GetYAxisLabelWidth() const { return YAxisLabelWidth; }
    // The Y label width passes CheckedMargin like the margins, while its fixed flag is stored as
    // given.
    void SetYAxisLabelWidth(int value) { Store(CheckedMargin(value), YAxisLabelWidth, irtBackGround); }
    bool GetYAxisLabelWidthFixed() const { return YAxisLabelWidthFixed; }
    void SetYAxisLabelWidthFixed(bool value) { Store(value, YAxisLabelWidthFixed, irtBackGround); }
    bool GetYAxisReverseScale() const { return YAxisReverseScale; }
    void SetYAxisReverseScale(bool value) { Store(value, YAxisReverseScale, irtBackGround); }
    TiChannelLineStyle GetGridLineStyle() const { return GridLineStyle; }
    void SetGridLineStyle(TiChannelLineStyle value) { Store(value, GridLineStyle, irtBackGround); }
    TColor GetGridBackGroundColor() const { return GridBackGroundColor; }
    void SetGridBackGroundColor(TColor value) { Store(value, GridBackGroundColor, irtBackGround); }
    int GetOuterMarginLeft() const { return OuterMarginLeft; }
    void SetOuterMarginLeft(int value) { Store(CheckedMargin(value), OuterMarginLeft, irtBackGround); }
    int GetOuterMarginTop() const { return OuterMarginTop; }
    void SetOuterMarginTop(int value) { Store(CheckedMargin(value), OuterMarginTop, irtBackGround); }
    int GetOuterMarginRight() const { return OuterMarginRight; }
    void SetOuterMarginRight(int value) { Store(CheckedMargin(value), OuterMarginRight, irtBackGround); }
    int GetOuterMarginBottom() const { return OuterMarginBottom; }
    void SetOuterMarginBottom(int value) { Store(CheckedMargin(value), OuterMarginBottom, irtBackGround); }
    int GetLegendWidth() const { return LegendWidth; }
    void SetLegendWidth(int value) { Store(CheckedMargin(value), LegendWidth, irtBackGround); }
    int GetLegendMargin() const { return LegendMargin; }
    void SetLegendMargin(int value) { Store(CheckedMargin(value), LegendMargin, irtBackGround); }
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
    void SetAutoScrollStepSize(double value)
    {
        // CheckedFloat runs before Store, the same check the axis limit setters use; the
        // hysteresis below does the same.
        Store(CheckedFloat(value), AutoScrollStepSize, irtBackGround);
    }
    TiAutoScrollFirstStyle GetAutoScrollFirstStyle() const { return AutoScrollFirstStyle; }
    // Assigned without Store, so it requests no repaint even when the style changes.
    void SetAutoScrollFirstStyle(TiAutoScrollFirstStyle value) { AutoScrollFirstStyle = value; }
    bool GetAutoScaleEnabled() const { return AutoScaleEnabled; }
    void SetAutoScaleEnabled(bool value) { Store(value, AutoScaleEnabled, irtBackGround); }
    double GetAutoScaleHysterisis() const { return AutoScaleHysterisis; }
    void SetAutoScaleHysterisis(double value)
    {
        Store(CheckedFloat(value), AutoScaleHysterisis, irtBackGround);
    }
    bool GetAutoScaleMinAdjustEnabled() const { return AutoScaleMinAdjustEnabled; }
    void SetAutoScaleMinAdjustEnabled(bool value) { Store(value, AutoScaleMinAdjustEnabled, irtBackGround); }
    bool GetAutoScaleMaxAdjustEnabled() const { return AutoScaleMaxAdjustEnabled; }
    void SetAutoScaleMaxAdjustEnabled(bool value) { Store(value, AutoScaleMaxAdjustEnabled, irtBackGround); }
    TiStripChartMode GetToolBarMode() const { return ToolBarMode; }
    // The mode, cursor channel, buffer sizes and discontinuous switch have out-of-line setters,
    // unlike the plain fields around them.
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
    // Printer settings assign straight to their fields, with no comparison and no repaint; the
    // margins and the comment spacing still pass CheckedFloat.
    void SetPrinterOrientation(TPrinterOrientation value) { PrinterOrientation = value; }
    double GetPrinterMarginLeft() const { return PrinterMarginLeft; }
    void SetPrinterMarginLeft(double value) { PrinterMarginLeft = CheckedFloat(value); }
    double GetPrinterMarginTop() const { return PrinterMarginTop; }
    void SetPrinterMarginTop(double value) { PrinterMarginTop = CheckedFloat(value); }
    double GetPrinterMarginRight() const { return PrinterMarginRight; }
    void SetPrinterMarginRight(double value) { PrinterMarginRight = CheckedFloat(value); }
    double GetPrinterMarginBottom() const { return PrinterMarginBottom; }
    void SetPrinterMarginBottom(double value) { PrinterMarginBottom = CheckedFloat(value); }
    bool GetPrinterShowDialog() const { return PrinterShowDialog; }
    void SetPrinterShowDialog(bool value) { PrinterShowDialog = value; }
    double GetPrinterCommentLineSpacing() const { return PrinterCommentLineSpacing; }
    void SetPrinterCommentLineSpacing(double value) { PrinterCommentLineSpacing = CheckedFloat(value); }
    int GetMaxBufferSize() const { return MaxBufferSize; }
    void SetMaxBufferSize(int value);
    int GetMinBufferSize() const { return MinBufferSize; }
    void SetMinBufferSize(int value);
    bool GetRestoreXYAxisOnPlotMode() const { return RestoreXYAxisOnPlotMode; }
    // Assigned without a repaint, like the printer settings.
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
    // The two on-top switches ask for irtInvalidate, unlike the other display switches, which ask
    // for irtBackGround.
    void SetLimitLinesOnTop(bool value) { Store(value, LimitLinesOnTop, irtInvalidate); }
    bool GetGridLinesOnTop() const { return GridLinesOnTop; }
    void SetGridLinesOnTop(bool value) { Store(value, GridLinesOnTop, irtInvalidate); }

    // Public handler fields, assigned by the code that uses the chart and invoked through the
    // private Fire.
    TNotifyEvent OnModeChange;
    TNotifyEvent OnDataUpdate;
    TNotifyEvent OnCursorChange;
    TNotifyEvent OnCursorIndexChange;
    TNotifyEvent OnXAxisMaxChange;
    TNotifyEvent OnXAxisMinChange;
    TNotifyEvent OnYAxisMaxChange;
    TNotifyEvent OnYAxisMinChange;

private:
    // Marked noreturn so that the inline checks in GetChannel and GetActualTimeIndex can fall
    // through to their return without an else branch.
    [[noreturn]] static void ThrowChannelIndex();
    [[noreturn]] static void ThrowTimeIndex();
    void RequestInvalidate();
    void RequestBackGround();
    // Value and field must have exactly the same type T, because both deduce it. Passing an int
    // where the field is a double fails to compile, so callers convert first, as the checked
    // setters do.
    template <typename T>
    void Store(const T& value, T& field, TiRepaintType kind)
    {
        // An equal value returns here, and neither the field nor a repaint is touched. With
        // TitleMargin at 10, SetTitleMargin(10) stops here, while SetTitleMargin(12) writes 12 and
        // asks for irtBackGround.
        if (field == value) return;
        field = value;
        Repaint(kind);
    }
    // T is the member's type and V the passed one, so any value assignable to the member is
    // accepted. There is no equality test, so SetChannelVisible(0, true) on a visible channel
    // still writes and asks for irtInvalidate.
    template <typename T, typename V>
    void SetChannelField(int index, T TiStripChartChannelObject::*field, const V& value, TiRepaintType kind)
    {
        // GetChannel throws for a bad index before the write, so a failed call changes no field
        // and requests no repaint.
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
    void SetAxisMin(TiStripChartAxis& axis, double value);
    void SetAxisMax(TiStripChartAxis& axis, double value);
    void MoveAxis(TiStripChartAxis& axis, double min, double max);
    void ScrollAxis(TiStripChartAxis& axis, double delta);
    void ZoomAxis(TiStripChartAxis& axis, double factor);
    void AxisLimitChanged(const TiStripChartAxis& axis, bool max);
    TiRepaintType AxisRangeRepaint(const TiStripChartAxis& axis) const;
    bool LabelFontStyle(int channel, TFontStyle style) const;
    void SetLabelFontStyle(int channel, TFontStyle style, bool on);
    // Loading: the settings that shape loaded data, then the loaded data taken over.
    void CopyLoadSettingsFrom(const TiStripChartData& chart);
    void ReadXML(const std::string& bytes);
    void AdoptLoaded(TiStripChartData& loaded);
    void ReadChannels(TiStoredFormReader& reader);

    // Null when constructed without a host or after SetHost(nullptr).
    IiStripChartHost* Host = nullptr;
    // Each channel lives behind a unique_ptr, so the raw pointers GetChannel returns keep their
    // address while the vector grows.
    std::vector<std::unique_ptr<TiStripChartChannelObject>> Channels;
    // Label channels are held the same way, so pointers from GetLabelChannel keep their address
    // while the list grows.
    std::vector<std::unique_ptr<TiLabelChannelObject>> LabelChannels;
    // Held by value; the references GetVerticalLine returns point into this vector.
    std::vector<TiStripChartVertLineObject> VerticalLines;
    // The one time list every channel shares; channel samples and label texts are addressed by its
    // indexes.
    TiDoubleList TimeIndexes;
    // Extra lines of the data file, added by AddXMLComment and cleared by ClearAllXMLComments.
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

    // Both -1 on a new chart, before any visible range has been worked out.
    int StartXIndex = -1;
    int StopXIndex = -1;
    int CursorIndex = 0;
    double DataMin = 0;
    double DataMax = 0;
    bool FirstData = true;
    bool DataUpdatePending = false;
    // steady_clock is monotonic, so elapsed times measured from this start are not moved by
    // changes to the wall clock.
    std::chrono::steady_clock::time_point ElapsedStart;

    TiStripChartAxis XAxis{10, 2, 11};
    TiStripChartAxis YAxis{100, 3, 6};
    TColor AxisGridColor = 0x008000;
    QString TitleText;
    int TitleMargin = 0;
    bool XAxisDateTimeEnabled = false;
    QString XAxisDateTimeFormatString = QStringLiteral("hh:nn:ssam/pm");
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
    // -1 on a new chart, which lies outside every valid channel index.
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
