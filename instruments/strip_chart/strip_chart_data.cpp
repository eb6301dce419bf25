#include "instruments/strip_chart/strip_chart_data.h"

#include "instruments/canvas/i_exception.h"
#include "instruments/canvas/i_numbers.h"
#include "instruments/framework/ti_update_object.h"
#include "instruments/strip_chart/strip_chart_clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

[[noreturn]] void Fail(const char* message)
{
    throw InstrumentError(message);
}

void RequireFinite(double value)
{
    if (!std::isfinite(value)) Fail(kInvalidFloatingPointOperation);
}

// (lo + hi) / 2 rounded half to even, in integers: the searches run on every new time.
int MidIndex(int lo, int hi)
{
    const long long sum = static_cast<long long>(lo) + hi;
    const long long down = sum >> 1; // floor, also below zero
    if ((sum & 1) == 0 || (down & 1) == 0) return static_cast<int>(down);
    return static_cast<int>(down + 1);
}

// How far the visible index searches walk from their last answer before they search afresh:
// scrolling with the newest time moves each by one index.
constexpr int kIndexWalk = 8;

// The index the start search below settles on for the left edge `min`, found by a short walk
// from `hint`, or -1 when the walk would be long or `min` is a time held more than once (where
// the search's answer depends on its path, so only the search itself can give it). Times
// ascend, the last one is at or after `min`, and with `min` held at most once the search
// answers the last index at or before `min`, or 0 when every time lies after it.
int WalkToStartIndex(const TiDoubleList& times, int n, double min, int hint)
{
    if (std::isnan(min)) return -1;
    int k = std::clamp(hint, 0, n - 1);
    for (int step = 0; step < kIndexWalk; ++step) {
        if (times.ItemAt(k) > min) {
            if (k == 0) return 0;
            --k;
        } else if (k + 1 < n && times.ItemAt(k + 1) <= min) {
            ++k;
        } else {
            return times.ItemAt(k) == min && k > 0 && times.ItemAt(k - 1) == min ? -1 : k;
        }
    }
    return -1;
}

// The same for the stop search and the right edge `max`: the first index at or after `max`,
// or the last index when every time lies before it; the first time is at or before `max`.
int WalkToStopIndex(const TiDoubleList& times, int n, double max, int hint)
{
    if (std::isnan(max)) return -1;
    int k = std::clamp(hint, 0, n - 1);
    for (int step = 0; step < kIndexWalk; ++step) {
        if (times.ItemAt(k) < max) {
            if (k == n - 1) return k;
            ++k;
        } else if (k > 0 && times.ItemAt(k - 1) >= max) {
            --k;
        } else {
            return times.ItemAt(k) == max && k + 1 < n && times.ItemAt(k + 1) == max ? -1 : k;
        }
    }
    return -1;
}

constexpr TColor kChannelColors[] = {
    0x0000FF, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0x00FF00, 0xFFFFFF, 0x000080, 0x008000, 0x008080,
    0x800000, 0x800080, 0x808000, 0x808080, 0x0000C0, 0x00C000, 0x00C0C0, 0xC00000, 0xC000C0, 0xC0C000,
    0xC0C0C0, 0x0080FF, 0x8000FF, 0x8080FF, 0xFF0080, 0xFF8000, 0xFF8080, 0x00FF80, 0x80FF00, 0x80FF80,
};

} // namespace

TiStripChartData::TiStripChartData(IiStripChartHost* host) : Host(host), ElapsedStart(TiClockNow())
{
    AddChannel(QStringLiteral("Untitled"), 0x0000FF, iclsSolid, 1);
}

TiStripChartData::~TiStripChartData() = default;

// ---- host and events ----------------------------------------------------------------------

void TiStripChartData::ThrowChannelIndex()
{
    Fail("Channel Index out of Bounds");
}

void TiStripChartData::ThrowTimeIndex()
{
    Fail("Time Index out of Bounds");
}

void TiStripChartData::RequestInvalidate()
{
    if (Host) Host->ChartInvalidateChange();
}

void TiStripChartData::RequestBackGround()
{
    if (Host) Host->ChartBackGroundChange();
}

void TiStripChartData::Repaint(TiRepaintType kind)
{
    if (kind == irtBackGround)
        RequestBackGround();
    else if (kind == irtInvalidate)
        RequestInvalidate();
}

bool TiStripChartData::UpdateActive() const
{
    return Host && Host->ChartUpdateActive();
}

void TiStripChartData::Fire(const TNotifyEvent& event)
{
    if (event) event(Host ? Host->ChartSender() : nullptr);
}

void TiStripChartData::DoDataUpdate()
{
    if (UpdateActive())
        DataUpdatePending = true;
    else
        Fire(OnDataUpdate);
}

void TiStripChartData::DoCursorChange()
{
    if (!(Host && Host->ChartLoading())) Fire(OnCursorChange);
}

void TiStripChartData::DoModeChange()
{
    if (!(Host && Host->ChartLoading())) Fire(OnModeChange);
}

void TiStripChartData::UpdateBracketClosing()
{
    // Only the bracket's first sample asked for a repaint, and a paint inside the bracket may
    // have come after it.
    if (DataUpdatePending) RequestInvalidate();
}

void TiStripChartData::UpdateBracketClosed()
{
    CalcNewStartXIndex();
    CalcNewStopXIndex();
    if (DataUpdatePending) {
        DataUpdatePending = false;
        DoDataUpdate();
    }
}

// ---- channels -----------------------------------------------------------------------------

std::unique_ptr<TiStripChartChannelObject> TiStripChartData::NewChannel() const
{
    std::unique_ptr<TiStripChartChannelObject> channel;
    if (DiscontinuousDataEnabled)
        channel = std::make_unique<TiStripChartDiscontinuousDataChannelObject>();
    else
        channel = std::make_unique<TiStripChartContinuousDataChannelObject>();
    ApplyBufferTo(*channel);
    return channel;
}

// A channel made after a buffer setting joins the times' buffer mode, so that its slots turn
// over in step with them.
void TiStripChartData::ApplyBufferTo(TiStripChartChannelObject& channel) const
{
    if (Buffer == BufferMode::Plain)
        channel.SetBufferSize(BufferSize);
    else if (Buffer == BufferMode::Ring)
        channel.SetRingBufferSize(BufferSize);
}

void TiStripChartData::AddChannel(const QString& title, TColor color, TiChannelLineStyle lineStyle,
                                  int lineWidth)
{
    std::unique_ptr<TiStripChartChannelObject> channel = NewChannel();
    channel->SetColor(color);
    channel->Title = title;
    channel->LineStyle = lineStyle;
    channel->LineWidth = lineWidth;
    if (DiscontinuousDataEnabled)
        for (int i = 0; i < GetIndexCount(); ++i)
            channel->AddSlot(0);
    Channels.push_back(std::move(channel));
    if (!DiscontinuousDataEnabled) ClearData();
    if (CursorChannel < 0) CursorChannel = 0;
    RequestBackGround();
}

void TiStripChartData::RemoveChannel(int index)
{
    GetChannel(index);
    Channels.erase(Channels.begin() + index);
    CursorChannel = std::min(CursorChannel, GetChannelCount() - 1);
    RequestBackGround();
}

void TiStripChartData::RemoveAllChannels()
{
    while (GetChannelCount() > 0)
        RemoveChannel(0);
}

void TiStripChartData::SetChannelColor(int index, TColor value)
{
    GetChannel(index)->SetColor(value);
    RequestBackGround();
}

void TiStripChartData::SetChannelControlLimitUpperColor(int index, TColor value)
{
    GetChannel(index)->SetControlLimitUpperColor(value);
    RequestInvalidate();
}
void TiStripChartData::SetChannelControlLimitLowerColor(int index, TColor value)
{
    GetChannel(index)->SetControlLimitLowerColor(value);
    RequestInvalidate();
}
void TiStripChartData::SetChannelWarningLimitUpperColor(int index, TColor value)
{
    GetChannel(index)->SetWarningLimitUpperColor(value);
    RequestInvalidate();
}
void TiStripChartData::SetChannelWarningLimitLowerColor(int index, TColor value)
{
    GetChannel(index)->SetWarningLimitLowerColor(value);
    RequestInvalidate();
}

void TiStripChartData::SetChannelControlLimits(int index, bool upperShow, double upperValue,
                                               TiChannelLineStyle upperStyle, bool lowerShow,
                                               double lowerValue, TiChannelLineStyle lowerStyle)
{
    TiStripChartChannelObject* c = GetChannel(index);
    c->ControlLimitUpperShow = upperShow;
    c->ControlLimitUpperValue = upperValue;
    c->ControlLimitUpperLineStyle = upperStyle;
    c->ControlLimitLowerShow = lowerShow;
    c->ControlLimitLowerValue = lowerValue;
    c->ControlLimitLowerLineStyle = lowerStyle;
    RequestInvalidate();
}

void TiStripChartData::SetChannelWarningLimits(int index, bool upperShow, double upperValue,
                                               TiChannelLineStyle upperStyle, bool lowerShow,
                                               double lowerValue, TiChannelLineStyle lowerStyle)
{
    TiStripChartChannelObject* c = GetChannel(index);
    c->WarningLimitUpperShow = upperShow;
    c->WarningLimitUpperValue = upperValue;
    c->WarningLimitUpperLineStyle = upperStyle;
    c->WarningLimitLowerShow = lowerShow;
    c->WarningLimitLowerValue = lowerValue;
    c->WarningLimitLowerLineStyle = lowerStyle;
    RequestInvalidate();
}

bool TiStripChartData::ChannelColorInUse(TColor color) const
{
    return std::any_of(Channels.begin(), Channels.end(), [&](const auto& c) { return c->Color == color; });
}

TColor TiStripChartData::GetNextChannelColor() const
{
    for (TColor c : kChannelColors)
        if (!ChannelColorInUse(c)) return c;
    return 0x0000FF;
}

void TiStripChartData::SetDiscontinuousDataEnabled(bool value)
{
    if (value == DiscontinuousDataEnabled) return;
    DiscontinuousDataEnabled = value;
    ClearData();
    std::vector<std::unique_ptr<TiStripChartChannelObject>> rebuilt;
    rebuilt.reserve(Channels.size());
    for (const auto& old : Channels) {
        std::unique_ptr<TiStripChartChannelObject> channel = NewChannel();
        channel->SetColor(old->Color);
        channel->Title = old->Title;
        channel->LineStyle = old->LineStyle;
        channel->LineWidth = old->LineWidth;
        rebuilt.push_back(std::move(channel));
    }
    Channels = std::move(rebuilt);
    RequestBackGround();
}

// ---- time index ---------------------------------------------------------------------------

void TiStripChartData::TrimToBuffer()
{
    if (MaxBufferSize == 0 || MinBufferSize == 0 || MinBufferSize >= MaxBufferSize) return;
    if (TimeIndexes.GetRingBuffer() || GetIndexCount() <= MaxBufferSize) return;
    const int n = MaxBufferSize - MinBufferSize;
    TimeIndexes.DeleteRange(n);
    for (const auto& c : Channels)
        c->DataDeleteRange(n);
    for (const auto& l : LabelChannels)
        l->Texts.remove(0, std::min(n, static_cast<int>(l->Texts.size())));
    CursorIndex = std::max(0, CursorIndex - n);
    RequestBackGround();
}

int TiStripChartData::AddIndexTime(double time)
{
    RequireFinite(time);
    const int before = GetIndexCount();
    if (before > 0 && TimeIndexes.ItemAt(before - 1) > time) Fail("Time indexes must be incremental");
    if (MaxBufferSize != 0) TrimToBuffer();

    const int n = GetIndexCount();
    const bool ring = TimeIndexes.GetRingBuffer();
    if (ring && CursorIndex > 0 && CursorIndex < n) {
        // The ring shifts every index down; the cursor stays on its sample.
        const double cursorTime = TimeIndexes.GetItem(CursorIndex);
        TimeIndexes.Add(time);
        CursorIndex = CalcIndex(cursorTime);
    } else {
        TimeIndexes.Add(time);
    }
    const bool dropped = GetIndexCount() == n;
    for (const auto& c : Channels)
        c->AddSlot(0);
    for (const auto& l : LabelChannels) {
        // Texts go with their times: the oldest leaves with the oldest time.
        if (dropped && !l->Texts.isEmpty()) l->Texts.removeFirst();
        l->Texts.append(QString());
    }

    if (!UpdateActive()) {
        CalcNewStartXIndex();
        CalcNewStopXIndex();
    }
    if (AutoScrollEnabled && ToolBarMode == iscmPlot) DoAutoScroll(time);
    return GetIndexCount() - 1;
}

double TiStripChartData::GetNow() const
{
    return StripChartLocalNow();
}

int TiStripChartData::AddIndexTimeNow()
{
    double now = GetNow();
    // A wall clock set back (summer time ending, a time server) repeats the last time instead
    // of refusing every sample until it has caught up.
    const int n = GetIndexCount();
    if (n > 0) now = std::max(now, TimeIndexes.GetItem(n - 1));
    return AddIndexTime(now);
}

int TiStripChartData::AddIndexTimeElapsedNow()
{
    const double seconds = std::chrono::duration<double>(TiClockNow() - ElapsedStart).count();
    return AddIndexTime(XAxisDateTimeEnabled ? seconds / 86400.0 : seconds);
}

void TiStripChartData::ResetElapsedStartTime()
{
    ElapsedStart = TiClockNow();
}

// ---- samples ------------------------------------------------------------------------------

void TiStripChartData::SetChannelData(int channel, int timeIndex, double value)
{
    TiStripChartChannelObject* c = GetChannel(channel);
    const int t = GetActualTimeIndex(timeIndex);
    RequireFinite(value);

    const int last = c->LastDataIndex;
    if (last != -1) {
        // The previous sample matters only across a gap, but its slot must exist all the same.
        if (last < 0 || last >= c->GetData().GetCount()) idata::ThrowIndexOutOfBounds();
        if (InterpolateMissingDataPoints && last + 1 < t) {
            bool previousNull = true;
            const double previous = c->GetSample(last, previousNull);
            if (!previousNull) {
                const double step = (value - previous) / (t - last);
                for (int k = 1; k < t - last; ++k)
                    c->SetSample(last + k, previous + k * step, icdsInterpolated);
            }
        }
    }
    c->SetSample(t, value, icdsActual);

    if (FirstData) {
        DataMin = DataMax = value;
        FirstData = false;
    } else if (value < DataMin) {
        DataMin = value;
    } else if (value > DataMax) {
        DataMax = value;
    }

    if (AutoScaleEnabled && ToolBarMode == iscmPlot) {
        // One minor division of the axis as it stands.
        const double division = YAxis.MinorDivision();
        // Worked out only for a limit that moves: nearly every sample of a recorder leaves both.
        const auto margin = [&] { return AutoScaleHysterisis != 0 ? AutoScaleHysterisis : division; };
        // Data near the largest double would carry the axis past it: the limit stops at the
        // edge of what can be saved.
        if (AutoScaleMaxAdjustEnabled && YAxis.Max - division < DataMax)
            SetAxisMax(YAxis, DataMax + margin());
        if (AutoScaleMinAdjustEnabled && DataMin - division < YAxis.Min)
            SetAxisMin(YAxis, DataMin - margin());
    }
    // Inside a bracket the first sample asks for the repaint and the event, and the bracket's
    // end asks for them again on behalf of all: a recorder stores thousands of samples a bracket.
    if (DataUpdatePending) return;
    RequestInvalidate();
    DoDataUpdate();
}

void TiStripChartData::SetChannelDataNull(int channel, int timeIndex)
{
    TiStripChartChannelObject* c = GetChannel(channel);
    c->SetDataItem(GetActualTimeIndex(timeIndex), 0, icdsNull);
    RequestInvalidate();
}

double TiStripChartData::GetChannelData(int channel, int timeIndex) const
{
    bool isNull = false;
    return GetChannel(channel)->GetSample(GetActualTimeIndex(timeIndex), isNull);
}

bool TiStripChartData::GetChannelDataIsNull(int channel, int timeIndex, double& value) const
{
    bool isNull = false;
    value = GetChannel(channel)->GetSample(GetActualTimeIndex(timeIndex), isNull);
    return isNull;
}

TiChannelDataSatus TiStripChartData::GetChannelDataStatus(int channel, int timeIndex) const
{
    return GetChannel(channel)->GetData().GetStatus(GetActualTimeIndex(timeIndex));
}

void TiStripChartData::SetChannelsData(int timeIndex, const std::vector<double>& data)
{
    if (data.empty()) return;
    if (static_cast<long long>(data.size()) > GetChannelCount())
        Fail("Number of data points exceed the number of Channels");
    GetActualTimeIndex(timeIndex);
    for (double v : data)
        RequireFinite(v);
    for (std::size_t i = 0; i < data.size(); ++i)
        SetChannelData(static_cast<int>(i), timeIndex, data[i]);
}

void TiStripChartData::AddData(double interval, const std::vector<std::vector<double>>& data)
{
    const std::size_t columns = data.empty() ? 0 : data.front().size();
    for (const auto& row : data) {
        if (row.size() != columns) Fail("Array must be 2 dimensional");
        for (double v : row)
            RequireFinite(v);
    }
    RequireFinite(interval);
    // Refused before the first time goes in, so a bad array adds nothing.
    if (static_cast<long long>(data.size()) > GetChannelCount() && columns > 0)
        Fail("Channel Index out of Bounds");
    const double step = XAxisDateTimeEnabled ? interval / 86400.0 : interval;
    const int n = GetIndexCount();
    const double base = n > 0 ? TimeIndexes.GetItem(n - 1) : (XAxisDateTimeEnabled ? GetNow() : 0.0);
    for (std::size_t b = 0; b < columns; ++b) {
        const int t = AddIndexTime(static_cast<double>(b + 1) * step + base);
        for (std::size_t i = 0; i < data.size(); ++i)
            SetChannelData(static_cast<int>(i), t, data[i][b]);
    }
    RequestInvalidate();
}

void TiStripChartData::SetAddYChannel1Now(double value)
{
    if (GetChannelCount() == 0) return;
    // Refused before the time goes in: a sample that is no number must not scroll the axis.
    RequireFinite(value);
    AddIndexTimeNow();
    SetChannelData(0, GetIndexCount() - 1, value);
}

void TiStripChartData::ClearData()
{
    DataMin = DataMax = 0;
    StartXIndex = StopXIndex = -1;
    FirstData = true;
    CursorIndex = 0;
    TimeIndexes.Clear();
    for (const auto& c : Channels) {
        c->DataClear();
        c->LastDataIndex = -1;
    }
    for (const auto& l : LabelChannels)
        l->Texts.clear();
    RequestInvalidate();
    DoDataUpdate();
}

double TiStripChartData::GetChannelMin(int channel) const
{
    const TiStripChartChannelObject* c = GetChannel(channel);
    double result = 1e300;
    for (int i = 0; i <= c->LastDataIndex; ++i) {
        bool isNull = false;
        const double v = c->GetSample(i, isNull);
        if (!isNull && v < result) result = v;
    }
    return result;
}

double TiStripChartData::GetChannelMax(int channel) const
{
    const TiStripChartChannelObject* c = GetChannel(channel);
    double result = -1e300;
    for (int i = 0; i <= c->LastDataIndex; ++i) {
        bool isNull = false;
        const double v = c->GetSample(i, isNull);
        if (!isNull && v > result) result = v;
    }
    return result;
}

double TiStripChartData::GetChannelMean(int channel) const
{
    const TiStripChartChannelObject* c = GetChannel(channel);
    double sum = 0;
    int count = 0;
    for (int i = 0; i <= c->LastDataIndex; ++i) {
        bool isNull = false;
        const double v = c->GetSample(i, isNull);
        if (isNull) continue;
        sum += v;
        ++count;
    }
    return count == 0 ? 0 : sum / count;
}

// ---- buffers ------------------------------------------------------------------------------

void TiStripChartData::SetBufferSize(int size)
{
    if (size < 0) Fail("Index out of Bounds");
    if (size > kMaxListSize) Fail("Exceed Maximum List Size");
    const int before = GetIndexCount();
    TimeIndexes.SetRingBuffer(false);
    TimeIndexes.SetCapacity(size);
    for (const auto& c : Channels)
        c->SetBufferSize(size);
    Buffer = BufferMode::Plain;
    BufferSize = size;
    // A plain list keeps its oldest times.
    for (const auto& l : LabelChannels)
        while (l->Texts.size() > GetIndexCount())
            l->Texts.removeLast();
    if (GetIndexCount() < before) KeepIndexesInRange();
}

void TiStripChartData::SetRingBufferSize(int size)
{
    if (size < 0) Fail("Index out of Bounds");
    if (size > kMaxListSize) Fail("Exceed Maximum List Size");
    const int before = GetIndexCount();
    TimeIndexes.SetRingBuffer(true);
    TimeIndexes.SetCapacity(size);
    for (const auto& c : Channels)
        c->SetRingBufferSize(size);
    Buffer = BufferMode::Ring;
    BufferSize = size;
    // A ring keeps its newest times.
    const int dropped = before - GetIndexCount();
    if (dropped <= 0) return;
    for (const auto& l : LabelChannels)
        l->Texts.remove(0, std::min(dropped, static_cast<int>(l->Texts.size())));
    CursorIndex -= dropped;
    KeepIndexesInRange();
}

void TiStripChartData::KeepIndexesInRange()
{
    CursorIndex = std::clamp(CursorIndex, 0, std::max(0, GetIndexCount() - 1));
    CalcNewStartXIndex();
    CalcNewStopXIndex();
    RequestInvalidate();
}

void TiStripChartData::SetMaxBufferSize(int value)
{
    if (value >= 0) MaxBufferSize = value;
}

void TiStripChartData::SetMinBufferSize(int value)
{
    if (value >= 0) MinBufferSize = value;
}

// ---- label channels, marker lines, comments -----------------------------------------------

void TiStripChartData::AddLabelChannel(double yPosition)
{
    auto label = std::make_unique<TiLabelChannelObject>();
    label->YPosition = yPosition;
    LabelChannels.push_back(std::move(label));
    ClearData();
    RequestInvalidate();
}

void TiStripChartData::RemoveLabelChannel(int index)
{
    GetLabelChannel(index);
    LabelChannels.erase(LabelChannels.begin() + index);
    RequestInvalidate();
}

void TiStripChartData::RemoveAllLabelChannels()
{
    while (GetLabelChannelCount() > 0)
        RemoveLabelChannel(0);
}

TiLabelChannelObject* TiStripChartData::GetLabelChannel(int index) const
{
    if (index < 0 || index >= GetLabelChannelCount()) Fail("Label Channel Index out of Bounds");
    return LabelChannels[static_cast<std::size_t>(index)].get();
}

QString TiStripChartData::GetLabelChannelText(int channel, int timeIndex) const
{
    const TiLabelChannelObject* l = GetLabelChannel(channel);
    return l->Texts.at(GetActualTimeIndex(timeIndex));
}

void TiStripChartData::SetLabelChannelText(int channel, int timeIndex, const QString& text)
{
    TiLabelChannelObject* l = GetLabelChannel(channel);
    l->Texts[GetActualTimeIndex(timeIndex)] = text;
    RequestInvalidate();
}

void TiStripChartData::SetLabelYPosition(int channel, double value)
{
    GetLabelChannel(channel)->YPosition = value;
    RequestInvalidate();
}

void TiStripChartData::SetLabelChannelFontName(int channel, const QString& value)
{
    GetLabelChannel(channel)->Font.SetName(value);
    RequestInvalidate();
}

void TiStripChartData::SetLabelChannelFontSize(int channel, int value)
{
    GetLabelChannel(channel)->Font.SetSize(value);
    RequestInvalidate();
}

void TiStripChartData::SetLabelChannelFontColor(int channel, TColor value)
{
    GetLabelChannel(channel)->Font.SetColor(value);
    RequestInvalidate();
}

bool TiStripChartData::LabelFontStyle(int channel, TFontStyle style) const
{
    return (GetLabelChannel(channel)->Font.Style() & style) != 0;
}

void TiStripChartData::SetLabelFontStyle(int channel, TFontStyle style, bool on)
{
    TFont& font = GetLabelChannel(channel)->Font;
    font.SetStyle(on ? font.Style() | style : font.Style() & ~static_cast<TFontStyles>(style));
    RequestInvalidate();
}

void TiStripChartData::AddVerticalLine(double position, TColor color, int width, TiChannelLineStyle style)
{
    VerticalLines.push_back({position, color, width, style});
    RequestInvalidate();
}

void TiStripChartData::RemoveAllVerticalLines()
{
    VerticalLines.clear();
    RequestInvalidate();
}

const TiStripChartVertLineObject& TiStripChartData::GetVerticalLine(int index) const
{
    if (index < 0 || index >= GetVerticalLineCount()) Fail("Index out of Bounds");
    return VerticalLines[static_cast<std::size_t>(index)];
}

void TiStripChartData::AddXMLComment(const QString& name, const QString& value)
{
    XMLComments.append(QLatin1Char('<') + name + QLatin1Char('>') + value + QStringLiteral("</") + name +
                       QLatin1Char('>'));
}

// ---- axes and scrolling -------------------------------------------------------------------

// What a new limit sets off: the X axis looks for its visible time indexes again, and each
// limit tells its own event.
void TiStripChartData::AxisLimitChanged(const TiStripChartAxis& axis, bool max)
{
    const bool x = &axis == &XAxis;
    // Inside an update bracket the search waits for its end, which makes it once for every
    // change: a recorder scrolls the axis with each of the thousands of times a bracket holds.
    if (x && !UpdateActive()) {
        if (max)
            CalcNewStopXIndex();
        else
            CalcNewStartXIndex();
    }
    Repaint(AxisRangeRepaint(axis));
    if (x)
        Fire(max ? OnXAxisMaxChange : OnXAxisMinChange);
    else
        Fire(max ? OnYAxisMaxChange : OnYAxisMinChange);
}

// The data scroll under a fixed X frame; the Y labels sit on the background.
TiRepaintType TiStripChartData::AxisRangeRepaint(const TiStripChartAxis& axis) const
{
    return &axis == &XAxis ? irtInvalidate : irtBackGround;
}

void TiStripChartData::SetAxisMin(TiStripChartAxis& axis, double value)
{
    value = StorableFloat(value);
    if (value == axis.Min) return;
    axis.Min = value;
    AxisLimitChanged(axis, false);
}

void TiStripChartData::SetAxisMax(TiStripChartAxis& axis, double value)
{
    value = StorableFloat(value);
    if (value == axis.Max) return;
    axis.Max = value;
    AxisLimitChanged(axis, true);
}

void TiStripChartData::ScrollAxis(TiStripChartAxis& axis, double delta)
{
    // Each limit that moves asks for its repaint; one that stays asks for none.
    SetAxisMin(axis, axis.Min + delta);
    SetAxisMax(axis, axis.Max + delta);
}

void TiStripChartData::ZoomAxis(TiStripChartAxis& axis, double factor)
{
    double min = 0, span = 0;
    if (!axis.Zoomed(factor, min, span)) return;
    SetAxisMin(axis, min);
    SetAxisMax(axis, axis.Min + span);
}

void TiStripChartData::MoveAxis(TiStripChartAxis& axis, double min, double max)
{
    SetAxisMin(axis, min);
    SetAxisMax(axis, max);
}

void TiStripChartData::SetXAxisMinMax(double min, double max)
{
    SetXAxisMin(min);
    SetXAxisMax(max);
}

void TiStripChartData::SetYAxisMinMax(double min, double max)
{
    SetYAxisMin(min);
    SetYAxisMax(max);
}

// The last index at or before the left edge, so the line enters the plot from outside.
void TiStripChartData::CalcNewStartXIndex()
{
    const int hint = StartXIndex;
    StartXIndex = -1;
    const int n = GetIndexCount();
    if (n == 0 || TimeIndexes.ItemAt(n - 1) < XAxis.Min) return;
    StartXIndex = WalkToStartIndex(TimeIndexes, n, XAxis.Min, hint);
    if (StartXIndex != -1) return;
    int lo = 0, hi = n - 1;
    while (hi > lo) {
        const int mid = MidIndex(lo, hi);
        const double t = TimeIndexes.GetItem(mid);
        if (t == XAxis.Min) {
            StartXIndex = mid;
            return;
        }
        if (t > XAxis.Min)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (lo <= 0)
        StartXIndex = 0;
    else if (lo >= n)
        StartXIndex = n - 1;
    else
        StartXIndex = TimeIndexes.GetItem(lo) > XAxis.Min ? lo - 1 : lo;
}

// The first index at or after the right edge (the last one when none is).
void TiStripChartData::CalcNewStopXIndex()
{
    const int hint = StopXIndex;
    StopXIndex = -1;
    const int n = GetIndexCount();
    if (n == 0 || TimeIndexes.ItemAt(0) > XAxis.Max) return;
    StopXIndex = WalkToStopIndex(TimeIndexes, n, XAxis.Max, hint);
    if (StopXIndex != -1) return;
    int lo = 0, hi = n - 1;
    while (hi > lo) {
        const int mid = MidIndex(lo, hi);
        const double t = TimeIndexes.GetItem(mid);
        if (t == XAxis.Max) {
            StopXIndex = mid;
            return;
        }
        if (t > XAxis.Max)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (lo >= n - 1)
        StopXIndex = n - 1;
    else
        StopXIndex = TimeIndexes.GetItem(lo) < XAxis.Max ? lo + 1 : lo;
}

int TiStripChartData::CalcIndex(double time) const
{
    const int n = GetIndexCount();
    if (n == 0 || TimeIndexes.GetItem(0) > time) return 0;
    if (TimeIndexes.GetItem(n - 1) < time) return n - 1;
    int lo = 0, hi = n - 1;
    while (hi >= lo) {
        const int mid = MidIndex(lo, hi);
        const double t = TimeIndexes.GetItem(mid);
        if (t == time) return mid;
        if (t > time)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    if (lo >= n - 1) return n - 1;
    if (lo <= 0) return 0;
    return TimeIndexes.GetItem(lo) < time ? lo + 1 : lo;
}

void TiStripChartData::DoAutoScroll(double time)
{
    const double span = XAxis.Span();
    if (GetIndexCount() == 1) {
        switch (AutoScrollFirstStyle) {
        case iasfsAuto:
            if (time < XAxis.Min || time > XAxis.Max) MoveAxis(XAxis, time, time + span);
            break;
        case iasfsLeftJustify: MoveAxis(XAxis, time, time + span); break;
        case iasfsRightJustify: MoveAxis(XAxis, time - span, time); break;
        }
        return;
    }
    // A step of 0 or below would never move the window (or move it away from the data).
    TiAutoScroll type = AutoScrollType;
    if ((type == iasStep || type == iasSmoothOffset) && AutoScrollStepSize <= 0) type = iasSmooth;
    if (time > XAxis.Max || (type == iasSmoothOffset && time > XAxis.Max - AutoScrollStepSize)) {
        switch (type) {
        case iasSmooth: ScrollXAxis(time - XAxis.Max); break;
        case iasStep: ScrollXAxis(AutoScrollStepSize); break;
        case iasPage: ScrollXAxis(span); break;
        case iasSmoothOffset: ScrollXAxis(time - XAxis.Max + AutoScrollStepSize); break;
        }
    } else if (time < XAxis.Min) {
        ScrollXAxis(time - XAxis.Min);
    }
}

// ---- mode and cursor ----------------------------------------------------------------------

void TiStripChartData::SetToolBarMode(TiStripChartMode value)
{
    if (value == ToolBarMode) return;
    if (ToolBarMode == iscmPlot)
        for (TiStripChartAxis* axis : {&XAxis, &YAxis}) {
            axis->SavedMin = axis->Min;
            axis->SavedMax = axis->Max;
        }
    if (value == iscmPlot && RestoreXYAxisOnPlotMode) {
        MoveAxis(XAxis, XAxis.SavedMin, XAxis.SavedMax);
        MoveAxis(YAxis, YAxis.SavedMin, YAxis.SavedMax);
    }
    ToolBarMode = value;
    if (value == iscmCursor) {
        int left = 0, right = 0;
        if (Host) Host->ChartPlotColumns(left, right);
        CalcCursorIndex(MidPoint(left, right));
        Fire(OnCursorIndexChange);
    }
    RequestBackGround();
    DoModeChange();
}

void TiStripChartData::SetCursorChannel(int value)
{
    // Always a channel of the chart, or -1 when it has none.
    value = std::clamp(value, std::min(0, GetChannelCount() - 1), GetChannelCount() - 1);
    if (value == CursorChannel) return;
    CursorChannel = value;
    RequestBackGround();
    DoCursorChange();
    if (ToolBarMode == iscmCursor) Fire(OnCursorIndexChange);
}

void TiStripChartData::SetCursorIndex(int value)
{
    value = std::clamp(value, std::min(0, GetIndexCount() - 1), GetIndexCount() - 1);
    if (value == CursorIndex) return;
    CursorIndex = value;
    ScrollCursorInView();
    RequestBackGround();
    DoCursorChange();
}

void TiStripChartData::CalcCursorIndex(int x)
{
    int left = 0, right = 0;
    if (Host) Host->ChartPlotColumns(left, right);
    if (left == right) return;
    const double span = XAxis.Span();
    CursorIndex = CalcIndex(XAxis.Min + static_cast<double>(x - left) / (right - left) * span);
    const int n = GetIndexCount();
    if (n > 0) {
        if (StartXIndex == -1 || StopXIndex == -1) {
            if (CursorIndex == 0)
                MoveAxis(XAxis, -span / 2, span / 2);
            else
                MoveAxis(XAxis, TimeIndexes.GetItem(n - 1) - span / 2, TimeIndexes.GetItem(n - 1) + span / 2);
        } else {
            const double t = TimeIndexes.GetItem(CursorIndex);
            if (CursorIndex < StartXIndex) ScrollXAxis(t - XAxis.Min);
            if (CursorIndex > StopXIndex) ScrollXAxis(t - XAxis.Max);
            if (CursorIndex == StartXIndex && TimeIndexes.GetItem(0) == XAxis.Min)
                ScrollXAxis(-XAxis.MajorDivision());
            if (CursorIndex == StopXIndex && TimeIndexes.GetItem(n - 1) == XAxis.Max)
                ScrollXAxis(XAxis.MajorDivision());
        }
    }
    RequestBackGround();
    DoCursorChange();
}

void TiStripChartData::ScrollCursorInView()
{
    const int n = GetIndexCount();
    if (CursorIndex < 0 || CursorIndex >= n) return;
    auto t = [&](int i) { return TimeIndexes.GetItem(i); };
    if (CursorIndex < StartXIndex) ScrollXAxis(t(CursorIndex) - XAxis.Min);
    if (CursorIndex > StopXIndex) ScrollXAxis(t(CursorIndex) - XAxis.Max);
    // With every time left of the window there is no start index to compare with; one jump
    // brings the cursor to the edge instead of stepping there a division at a time.
    if (t(CursorIndex) < XAxis.Min) ScrollXAxis(t(CursorIndex) - XAxis.Min);
    // An empty window, or one too narrow for its numbers to move, has no division to step by.
    const double division = XAxis.MajorDivision();
    if (!(division > 0) || !std::isfinite(division)) return;
    auto stepped = [&](double delta) {
        const double before = XAxis.Min;
        ScrollXAxis(delta);
        return XAxis.Min != before;
    };
    if (StartXIndex == CursorIndex && t(StartXIndex) == XAxis.Min) stepped(-division);
    while (t(CursorIndex) <= XAxis.Min)
        if (!stepped(-division)) break;
    if (StopXIndex == CursorIndex && t(StopXIndex) == XAxis.Max) stepped(division);
    while (t(CursorIndex) >= XAxis.Max)
        if (!stepped(division)) break;
}
