// The strip chart's data model, headless behind a host that records what the model asks of it.
#include "instruments/canvas/i_exception.h"
#include "instruments/strip_chart/strip_chart_clock.h"
#include "instruments/strip_chart/strip_chart_data.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "tests/instruments/instrument_files.h"
#include "tests/instruments/ti_manual_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Log = std::vector<std::string>;

// The host logs the model's repaint requests and reports update state, loading state and plot
// columns from plain fields, which each test sets directly.
class RecordingHost : public IiStripChartHost
{
public:
    void ChartInvalidateChange() override { log.push_back("invalidate"); }
    void ChartBackGroundChange() override { log.push_back("background"); }
    // While this reports true, the model holds back its data event and the visible index search
    // until UpdateBracketClosed, as the bracket tests show.
    bool ChartUpdateActive() const override { return updateActive; }
    bool ChartLoading() const override { return loading; }
    // The handlers in Chart ignore their sender, so a null one is enough here.
    QObject* ChartSender() override { return nullptr; }
    // Gives the plot's pixel columns; the cursor mode test sets them to 100 and 300 to place the
    // cursor.
    void ChartPlotColumns(int& left, int& right) const override
    {
        left = plotLeft;
        right = plotRight;
    }

    Log log;
    bool updateActive = false;
    bool loading = false;
    int plotLeft = 0;
    int plotRight = 0;
};

// A chart on a recording host whose events are logged by name.
struct Chart
{
    Chart()
    {
        // The host is attached before any handler, so everything the model asks for from here on
        // lands in the log.
        data.SetHost(&host);
        // Each handler pushes its own name into the same log as the repaint requests, so their
        // relative order is kept. The names are string literals and outlive the handlers.
        auto record = [this](const char* name) {
            return [this, name](QObject*) { host.log.push_back(name); };
        };
        data.OnDataUpdate = record("data");
        data.OnXAxisMinChange = record("xmin");
        data.OnXAxisMaxChange = record("xmax");
        data.OnYAxisMinChange = record("ymin");
        data.OnYAxisMaxChange = record("ymax");
        data.OnCursorChange = record("cursor");
        data.OnCursorIndexChange = record("cursorindex");
        data.OnModeChange = record("mode");
    }
    // The events alone, without the repaint requests.
    Log Events() const
    {
        Log out;
        for (const std::string& s : host.log)
            if (s != "invalidate" && s != "background") out.push_back(s);
        return out;
    }
    // With the defaults this adds times 0, 1, ..., count - 1, which keeps times ascending as
    // AddIndexTime requires.
    void Times(int count, double first = 0, double step = 1)
    {
        for (int i = 0; i < count; ++i)
            data.AddIndexTime(first + i * step);
    }

    RecordingHost host;
    TiStripChartData data;
};

// Reads one channel through GetChannelData an index at a time; the bulk span test compares against
// this.
std::vector<double> Column(const TiStripChartData& d, int channel)
{
    std::vector<double> out;
    for (int i = 0; i < d.GetIndexCount(); ++i)
        out.push_back(d.GetChannelData(channel, i));
    return out;
}

TEST(TiStripChartData, NewChartHasOneRedChannel)
{
    Chart c;
    EXPECT_EQ(c.data.GetChannelCount(), 1);
    EXPECT_EQ(c.data.GetChannelTitle(0), QStringLiteral("Untitled"));
    EXPECT_EQ(c.data.GetChannelColor(0), 0x0000FF);
    EXPECT_EQ(c.data.GetChannelLineStyle(0), iclsSolid);
    EXPECT_EQ(c.data.GetChannelLineWidth(0), 1);
    EXPECT_EQ(c.data.GetIndexCount(), 0);
    // The cursor starts on the only channel; -1 appears only once no channel is left.
    EXPECT_EQ(c.data.GetCursorChannel(), 0);
    EXPECT_EQ(c.data.GetNextChannelColor(), 0x00FFFF);
}

TEST(TiStripChartData, TimesAscendAndAreFinite)
{
    Chart c;
    c.data.AddIndexTime(5);
    // An equal time is accepted and returns its index, 1; only a smaller time is refused.
    EXPECT_EQ(c.data.AddIndexTime(5), 1);
    ExpectError("Time indexes must be incremental", [&] { c.data.AddIndexTime(4); });
    ExpectError("Invalid floating point operation",
                [&] { c.data.AddIndexTime(std::numeric_limits<double>::quiet_NaN()); });
    // Index -1 stands for the newest index, as the 7 read back at index 1 shows. Infinities are
    // refused just like NaN.
    ExpectError("Invalid floating point operation", [&] { c.data.SetChannelData(0, -1, INFINITY); });
    // None of the refused calls added a time.
    EXPECT_EQ(c.data.GetIndexCount(), 2);
    ExpectError("Time Index out of Bounds", [&] { c.data.GetIndexTime(2); });
    ExpectError("Channel Index out of Bounds", [&] { c.data.SetChannelData(5, 0, 1); });
    c.data.SetChannelData(0, -1, 7);
    EXPECT_EQ(c.data.GetChannelData(0, 1), 7);
}

TEST(TiStripChartData, InterpolationFillsGapsAfterRealSamples)
{
    struct Row
    {
        const char* what;
        bool discontinuous;
        bool nullFirst;
        std::vector<double> values;
        std::vector<TiChannelDataSatus> status;
    } rows[] = {
        {"gap after a sample",
         false,
         false,
         {1, 2, 3, 4},
         {icdsActual, icdsInterpolated, icdsInterpolated, icdsActual}},
        {"gap after a null", true, true, {0, 0, 0, 4}, {icdsNull, icdsNull, icdsNull, icdsActual}},
    };
    for (const Row& r : rows) {
        Chart c;
        c.data.SetDiscontinuousDataEnabled(r.discontinuous);
        // Four times, a first value at index 0 and a last at 3. In continuous mode, 1 and 4 bound
        // the gap, and indexes 1 and 2 are filled on the straight line between them (1 + 3 × 1/3 =
        // 2, 1 + 3 × 2/3 = 3) and marked icdsInterpolated. In discontinuous mode after a null, the
        // gap stays null with value 0.
        c.Times(4);
        if (r.nullFirst)
            c.data.SetChannelDataNull(0, 0);
        else
            c.data.SetChannelData(0, 0, 1);
        c.data.SetChannelData(0, 3, 4);
        EXPECT_EQ(Column(c.data, 0), r.values) << r.what;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.data.GetChannelDataStatus(0, i), r.status[i]) << r.what << " " << i;
    }
}

TEST(TiStripChartData, StatisticsSkipNulls)
{
    Chart c;
    // An empty channel reports -1e300 as its maximum, 1e300 as its minimum and a mean of 0.
    EXPECT_EQ(c.data.GetChannelMax(0), -1e300);
    EXPECT_EQ(c.data.GetChannelMin(0), 1e300);
    EXPECT_EQ(c.data.GetChannelMean(0), 0);
    c.data.SetDiscontinuousDataEnabled(true);
    c.Times(3);
    c.data.SetChannelData(0, 0, -5);
    c.data.SetChannelDataNull(0, 1);
    // The null at index 1 counts in neither extreme nor mean: (-5 + -3) / 2 = -4, not a mean over
    // three indexes.
    c.data.SetChannelData(0, 2, -3);
    EXPECT_EQ(c.data.GetChannelMax(0), -3);
    EXPECT_EQ(c.data.GetChannelMin(0), -5);
    EXPECT_EQ(c.data.GetChannelMean(0), -4);
}

// A sample written behind the newest leaves the newest where it was: the statistics still reach
// it.
TEST(TiStripChartData, StatisticsReachTheNewestAfterAnOlderSampleIsWritten)
{
    Chart c;
    c.data.SetDiscontinuousDataEnabled(true);
    c.Times(3);
    // Writing 9 at 2 and then 1 at 0 leaves the newest index at 2. The mean is (9 + 1) / 2 = 5,
    // with the unwritten index 1 left out as null.
    c.data.SetChannelData(0, 2, 9);
    c.data.SetChannelData(0, 0, 1);
    EXPECT_EQ(c.data.GetChannelMax(0), 9);
    EXPECT_EQ(c.data.GetChannelMin(0), 1);
    EXPECT_EQ(c.data.GetChannelMean(0), 5);
}

// With 6 major and 4 minor ticks, the axis 0 to 100 splits into 5 × 5 = 25 divisions of 4. A
// sample of 97 raises the maximum to 97 + 4 = 101 and fires ymax before data. A sample of 96
// leaves the axis alone and fires only data. With a hysteresis of 10, the same 97 gives 107.
TEST(TiStripChartData, AutoScaleWidensByOneMinorDivision)
{
    struct Row
    {
        double sample, hysteresis, yMax;
        Log events;
    } rows[] = {
        {97, 0, 101, {"ymax", "data"}},
        {96, 0, 100, {"data"}},
        {97, 10, 107, {"ymax", "data"}},
    };
    for (const Row& r : rows) {
        Chart c;
        c.data.SetAutoScaleHysterisis(r.hysteresis);
        c.data.AddIndexTime(0);
        // The log is cleared after the time is added, so only the sample's own events are
        // compared.
        c.host.log.clear();
        c.data.SetChannelData(0, 0, r.sample);
        EXPECT_EQ(c.data.GetYAxisMax(), r.yMax) << r.sample;
        EXPECT_EQ(c.data.GetYAxisMin(), 0) << r.sample;
        EXPECT_EQ(c.Events(), r.events) << r.sample;
    }
}

// The division follows every change of the axis between two samples. After 97 the axis runs
// 0-101 with 6 major and 4 minor ticks; the next sample, 90, widens it again by one minor
// division as the axis then stands, above the largest sample so far (97).
TEST(TiStripChartData, AutoScaleDivisionFollowsTheAxis)
{
    // Each change falls between the samples 97 and 90, and the new maximum is 97 plus one division
    // of the changed axis. No minor ticks gives 5 divisions of 101. Two major ticks give one
    // interval of 5 minor divisions. A minimum of -99 gives a span of 200 over 25. A maximum of
    // 100.5 gives 100.5 over 25, so 97 + 4.02 = 101.02.
    struct Row
    {
        const char* change;
        std::function<void(TiStripChartData&)> apply;
        double yMax;
    } rows[] = {
        {"no minor ticks", [](TiStripChartData& d) { d.SetYAxisTickMinorCount(0); }, 97 + 101.0 / 5},
        {"two major ticks", [](TiStripChartData& d) { d.SetYAxisTickMajorCount(2); }, 97 + 101.0 / 5},
        {"lower minimum", [](TiStripChartData& d) { d.SetYAxisMin(-99); }, 97 + 200.0 / 25},
        {"lower maximum", [](TiStripChartData& d) { d.SetYAxisMax(100.5); }, 97 + 100.5 / 25},
    };
    for (const Row& r : rows) {
        Chart c;
        c.data.AddIndexTime(0);
        c.data.SetChannelData(0, 0, 97);
        ASSERT_EQ(c.data.GetYAxisMax(), 101) << r.change;
        r.apply(c.data);
        c.data.AddIndexTime(1);
        c.data.SetChannelData(0, 1, 90);
        // Divisions such as 101 / 5 are not exact in binary, hence the tolerant comparison.
        EXPECT_DOUBLE_EQ(c.data.GetYAxisMax(), r.yMax) << r.change;
    }
}

// Bulk reading gives the same samples, statuses and times as reading one index at a time, in
// two spans once a full ring has turned.
TEST(TiStripChartData, SampleSpansCoverEveryIndexInOrder)
{
    // Values, Status and the time spans each come in two parts, each with FirstIndex, Count and
    // Items; the second part stays empty until a ring has turned. With six appends, a ring of six
    // is just full and stays one span, while a ring of four keeps the last four in two spans of
    // two.
    struct Row
    {
        const char* what;
        bool discontinuous;
        int ring; // 0: a growing list
        int firstCount, secondCount;
    } rows[] = {
        {"growing, continuous", false, 0, 6, 0},
        {"growing, discontinuous", true, 0, 6, 0},
        {"ring just full", true, 6, 6, 0},
        {"turned ring", false, 4, 2, 2},
        {"turned ring, discontinuous", true, 4, 2, 2},
    };
    for (const Row& r : rows) {
        Chart c;
        c.data.SetDiscontinuousDataEnabled(r.discontinuous);
        if (r.ring > 0) c.data.SetRingBufferSize(r.ring);
        for (int i = 0; i < 6; ++i) {
            c.data.AddIndexTime(i * 0.5);
            // Whatever the model reports for the unwritten index 4, the spans must report the same
            // as the one-by-one reads.
            if (i != 4) c.data.SetChannelData(0, -1, 10 * i); // index 4 stays unwritten
        }
        const auto spans = c.data.GetChannelSampleSpans(0);
        const auto times = c.data.GetTimeIndexSpans();
        EXPECT_EQ(spans.NullsAreGaps, r.discontinuous) << r.what;
        EXPECT_EQ(spans.Values[0].Count, r.firstCount) << r.what;
        EXPECT_EQ(spans.Values[1].Count, r.secondCount) << r.what;
        std::vector<double> values, bulkTimes, oneTimes;
        std::vector<TiChannelDataSatus> status, oneStatus;
        for (int s = 0; s < 2; ++s) {
            // FirstIndex is the logical index where a span starts, so the second span begins right
            // after the first. The status and time spans share the value spans' bounds.
            EXPECT_EQ(spans.Values[s].FirstIndex, values.size()) << r.what;
            EXPECT_EQ(spans.Status[s].FirstIndex, spans.Values[s].FirstIndex) << r.what;
            EXPECT_EQ(spans.Status[s].Count, spans.Values[s].Count) << r.what;
            EXPECT_EQ(times[s].FirstIndex, spans.Values[s].FirstIndex) << r.what;
            EXPECT_EQ(times[s].Count, spans.Values[s].Count) << r.what;
            values.insert(values.end(), spans.Values[s].Items, spans.Values[s].Items + spans.Values[s].Count);
            status.insert(status.end(), spans.Status[s].Items, spans.Status[s].Items + spans.Status[s].Count);
            bulkTimes.insert(bulkTimes.end(), times[s].Items, times[s].Items + times[s].Count);
        }
        for (int i = 0; i < c.data.GetIndexCount(); ++i) {
            oneStatus.push_back(c.data.GetChannelDataStatus(0, i));
            oneTimes.push_back(c.data.GetIndexTime(i));
        }
        EXPECT_EQ(values, Column(c.data, 0)) << r.what;
        EXPECT_EQ(status, oneStatus) << r.what;
        EXPECT_EQ(bulkTimes, oneTimes) << r.what;
        // The total equals the index count, so the spans skip nothing and repeat nothing.
        EXPECT_EQ(status.size(), static_cast<std::size_t>(r.firstCount + r.secondCount)) << r.what;
    }
}

// Maximum 100, minimum 50: the 102nd time sets off the cut. The 50 oldest indexes go, leaving 52
// with time 50 first. Every index moves down by 50: the cursor from 80 to 30, channel 1's sample
// from 60 to 10 with its value 6, and label "50" to index 0. The newest index never got a label
// and reads empty.
TEST(TiStripChartData, TrimmingCutsEverythingInStep)
{
    Chart c;
    c.data.AddChannel(QStringLiteral("lagging"), clLime, iclsDash, 1);
    c.data.AddLabelChannel(20);
    c.data.SetMaxBufferSize(100);
    c.data.SetMinBufferSize(50);
    c.Times(101);
    c.data.SetChannelData(1, 60, 6); // lags 40 indexes behind the newest time
    for (int i = 0; i < 101; ++i)
        c.data.SetLabelChannelText(0, i, QString::number(i));
    c.data.SetCursorIndex(80);
    c.data.AddIndexTime(101);
    EXPECT_EQ(c.data.GetIndexCount(), 52);
    EXPECT_EQ(c.data.GetIndexTime(0), 50);
    EXPECT_EQ(c.data.GetCursorIndex(), 30);
    EXPECT_EQ(c.data.GetChannel(1)->LastDataIndex, 10);
    EXPECT_EQ(c.data.GetChannelData(1, 10), 6);
    EXPECT_EQ(c.data.GetLabelChannelText(0, 0), QStringLiteral("50"));
    EXPECT_EQ(c.data.GetLabelChannelText(0, -1), QString());
}

TEST(TiStripChartData, RingTurnsTimesSamplesAndLabelsTogether)
{
    Chart c;
    c.data.AddLabelChannel(50);
    c.data.SetRingBufferSize(5);
    // Eight rounds turn the ring of five three times. Times, samples and labels all keep the last
    // five rounds, 3 to 7.
    for (int i = 0; i < 8; ++i) {
        c.data.AddIndexTime(i);
        c.data.SetChannelData(0, -1, i * 10);
        c.data.SetLabelChannelText(0, -1, QString::number(i));
    }
    EXPECT_EQ(c.data.GetIndexCount(), 5);
    EXPECT_EQ(c.data.GetIndexTime(0), 3);
    EXPECT_EQ(Column(c.data, 0), (std::vector<double>{30, 40, 50, 60, 70}));
    EXPECT_EQ(c.data.GetLabelChannelText(0, 0), QStringLiteral("3"));
    EXPECT_EQ(c.data.GetLabelChannelText(0, 4), QStringLiteral("7"));
}

TEST(TiStripChartData, LateChannelsFollowTheRing)
{
    for (bool discontinuous : {false, true}) {
        Chart c;
        c.data.SetDiscontinuousDataEnabled(discontinuous);
        // Twenty times fill a ring of five. Adding a channel then clears the indexes in continuous
        // mode but keeps all five in discontinuous mode.
        c.data.SetRingBufferSize(5);
        c.Times(20);
        c.data.AddChannel(QStringLiteral("late"), clLime, iclsSolid, 1);
        EXPECT_EQ(c.data.GetIndexCount(), discontinuous ? 5 : 0) << discontinuous;
        c.Times(7, 100);
        // After seven more times the new channel holds a full ring of five, with its newest sample
        // at 4. Index 0 was never written: discontinuous mode reads it as null, continuous mode
        // does not.
        c.data.SetChannelData(1, -1, 3);
        EXPECT_EQ(c.data.GetChannel(1)->GetDataCount(), 5) << discontinuous;
        EXPECT_EQ(c.data.GetChannel(1)->LastDataIndex, 4) << discontinuous;
        double value = 0;
        EXPECT_EQ(c.data.GetChannelDataIsNull(1, 0, value), discontinuous);
    }
}

TEST(TiStripChartData, ShrinkingBufferKeepsIndexesInRange)
{
    struct Row
    {
        const char* what;
        bool ring;
        std::vector<double> times;
        int last;
    } rows[] = {
        {"plain keeps oldest", false, {0, 1, 2, 3}, 3},
        {"ring keeps newest", true, {6, 7, 8, 9}, 1},
    };
    for (const Row& r : rows) {
        Chart c;
        // Ten times, a sample at 7 and the cursor on 9. A plain shrink to four keeps times 0 to 3
        // and loses the sample, leaving LastDataIndex at 3. A ring shrink keeps times 6 to 9 and
        // moves the sample to 7 - 6 = 1. Either way the cursor falls to 3 and the stop index to 3
        // or below.
        c.Times(10);
        c.data.SetChannelData(0, 7, 1);
        c.data.SetCursorIndex(9);
        if (r.ring)
            c.data.SetRingBufferSize(4);
        else
            c.data.SetBufferSize(4);
        std::vector<double> times;
        for (int i = 0; i < c.data.GetIndexCount(); ++i)
            times.push_back(c.data.GetIndexTime(i));
        EXPECT_EQ(times, r.times) << r.what;
        EXPECT_EQ(c.data.GetChannel(0)->LastDataIndex, r.last) << r.what;
        EXPECT_EQ(c.data.GetCursorIndex(), 3) << r.what;
        EXPECT_LE(c.data.GetStopXIndex(), 3) << r.what;
        // After the shrink the newest index is 3, so a write to -1 lands there.
        c.data.SetChannelData(0, -1, 2);
        EXPECT_EQ(c.data.GetChannelData(0, 3), 2) << r.what;
    }
}

TEST(TiStripChartData, VisibleIndexSearch)
{
    struct Row
    {
        std::vector<double> times;
        double min, max;
        int start, stop;
    } rows[] = {
        {{}, 4.5, 9.5, -1, -1},
        {{27, 39, 60}, 0, 36, 0, 1},
    };
    // An empty chart has no visible range (-1, -1). For times 27, 39, 60 and the window 0 to 36,
    // no time lies at or before 0, so start is the first index; 39, at index 1, is the first time
    // at or after 36.
    for (const Row& r : rows) {
        Chart c;
        c.data.SetAutoScrollEnabled(false);
        for (double t : r.times)
            c.data.AddIndexTime(t);
        c.data.SetXAxisMinMax(r.min, r.max);
        EXPECT_EQ(c.data.GetStartXIndex(), r.start) << r.min;
        EXPECT_EQ(c.data.GetStopXIndex(), r.stop) << r.min;
    }
    struct Range
    {
        double min, max;
        int start, stop;
    } ranges[] = {{4.5, 9.5, 4, 10}, {4, 9, 4, 9}, {30, 40, -1, 20}, {-10, -5, 0, -1}};
    // Times 0 to 20. The window 4.5 to 9.5 gives 4 and 10, the last index at or before the minimum
    // and the first at or after the maximum. The window 30 to 40 has no time up to 30 (start -1)
    // and none from 40 (stop 20, the last). The window -10 to -5 lies before every time: start 0,
    // stop -1.
    Chart c;
    c.data.SetAutoScrollEnabled(false);
    c.Times(21);
    for (const Range& r : ranges) {
        c.data.SetXAxisMinMax(r.min, r.max);
        EXPECT_EQ(c.data.GetStartXIndex(), r.start) << r.min;
        EXPECT_EQ(c.data.GetStopXIndex(), r.stop) << r.min;
    }
    // These pairs fit the first index whose time is at or after the given time, held within the
    // ends: 4.5 gives 5, 0.1 gives 1 rather than the nearer 0, and 99 gives the last index, 20.
    const std::pair<double, int> nearest[] = {{4.5, 5}, {-1, 0}, {99, 20}, {7, 7}, {0.1, 1}};
    for (auto [time, index] : nearest)
        EXPECT_EQ(c.data.CalcIndex(time), index) << time;
}

// The visible indexes do not depend on where the window was before: a window moved a little
// and one that jumped from far away give the same answer, also where an edge falls on a time
// held more than once (there the search's own path decides) and in a ring that has turned.
TEST(TiStripChartData, VisibleIndexesWhereverTheWindowCameFrom)
{
    // Each row is searched twice, first from a nearby window and then from one far to the right,
    // 1000 to 1010, and both searches must give the same indexes.
    struct Row
    {
        const char* what;
        std::vector<double> times;
        int ring; // 0: a growing list
        double nearMin, nearMax, min, max;
        int start, stop;
    } rows[] = {
        {"edges on times", {}, 0, 4, 9, 5, 10, 5, 10},
        {"edges between times", {}, 0, 4, 9, 4.5, 9.5, 4, 10},
        {"left edge on a repeated time", {0, 2, 2, 2, 3, 4, 5, 6, 7}, 0, 1, 5, 2, 6, 2, 7},
        {"right edge on a repeated time", {0, 2, 2, 2, 3, 4, 5, 6, 7}, 0, 0, 3, -1, 2, 0, 2},
        {"turned ring", {0, 1, 2, 3, 4, 5, 6, 7}, 5, 4, 6, 4.5, 6.5, 1, 4},
    };
    // With times 0, 2, 2, 2, 3, ..., a window from 2 to 6 starts at index 2, and one ending at 2
    // stops at index 2, the middle of the three repeats. In the turned ring of five only times 3
    // to 7 remain, so the window 4.5 to 6.5 spans index 1 (time 4) to index 4 (time 7).
    for (const Row& r : rows)
        for (const auto& [fromMin, fromMax] : {std::pair{r.nearMin, r.nearMax}, std::pair{1000.0, 1010.0}}) {
            Chart c;
            c.data.SetAutoScrollEnabled(false);
            if (r.ring > 0) c.data.SetRingBufferSize(r.ring);
            if (r.times.empty())
                c.Times(21);
            else
                for (double t : r.times)
                    c.data.AddIndexTime(t);
            c.data.SetXAxisMinMax(fromMin, fromMax);
            c.data.SetXAxisMinMax(r.min, r.max);
            EXPECT_EQ(c.data.GetStartXIndex(), r.start) << r.what << " from " << fromMin;
            EXPECT_EQ(c.data.GetStopXIndex(), r.stop) << r.what << " from " << fromMin;
        }
}

TEST(TiStripChartData, AutoScroll)
{
    struct Row
    {
        const char* what;
        TiAutoScroll type;
        double step;
        double time;
        double min, max;
    } rows[] = {
        {"smooth", iasSmooth, 0, 12, 2, 12},
        {"page", iasPage, 0, 12, 10, 20},
        {"step", iasStep, 1, 12, 1, 11},
        {"step of 0 scrolls smoothly", iasStep, 0, 12, 2, 12},
        {"smooth offset", iasSmoothOffset, 2, 9, 1, 11},
        {"inside", iasSmooth, 0, 7, 0, 10},
        {"left of the window", iasSmooth, 0, -3, -3, 7},
    };
    for (const Row& r : rows) {
        Chart c;
        // From the window 0 to 10: smooth puts 12 on the right edge (2 to 12), and a step of 0
        // does the same. Page moves a whole width (10 to 20). Smooth offset with step 2 leaves 2
        // to spare right of time 9 (1 to 11). A time inside the window moves nothing, and a time
        // left of it becomes the new minimum (-3 to 7).
        c.data.SetAutoScrollType(r.type);
        c.data.SetAutoScrollStepSize(r.step);
        c.data.AddIndexTime(-5); // inside no window yet: only the first time may move it
        c.data.SetXAxisMinMax(0, 10);
        c.host.log.clear();
        if (r.time < 0) {
            // Times only ascend, so a time left of the window needs the window moved first.
            c.data.SetXAxisMinMax(5, 15);
            c.data.DoAutoScroll(r.time);
        } else {
            c.data.AddIndexTime(r.time);
        }
        EXPECT_EQ(c.data.GetXAxisMin(), r.min) << r.what;
        EXPECT_EQ(c.data.GetXAxisMax(), r.max) << r.what;
    }
}

TEST(TiStripChartData, FirstTimePlacesTheWindow)
{
    struct Row
    {
        TiAutoScrollFirstStyle style;
        double time, min, max;
    } rows[] = {
        {iasfsAuto, 50, 50, 60},
        {iasfsAuto, 5, 0, 10},
        {iasfsLeftJustify, 5, 5, 15},
        {iasfsRightJustify, 50, 40, 50},
    };
    for (const Row& r : rows) {
        // The window before the first time is 0 to 10. Auto leaves it alone when the time lies
        // inside (5) and otherwise starts it at the time (50 to 60). Left and right justify put
        // the time on that edge, keeping the width of 10.
        Chart c;
        c.data.SetAutoScrollFirstStyle(r.style);
        c.data.AddIndexTime(r.time);
        EXPECT_EQ(c.data.GetXAxisMin(), r.min) << r.time;
        EXPECT_EQ(c.data.GetXAxisMax(), r.max) << r.time;
    }
}

TEST(TiStripChartData, AxisEventsInOrder)
{
    Chart c;
    // ScrollXAxis fires xmin, then xmax. ZoomYAxis(2) widens 0 to 100 about its centre to -50 to
    // 150, so setting that same range fires nothing. A scroll by 0 fires nothing either.
    c.data.ScrollXAxis(1);
    c.data.ZoomYAxis(2);
    c.data.SetYAxisMinMax(-50, 150); // unchanged: no events
    c.data.ScrollYAxis(0);
    EXPECT_EQ(c.Events(), (Log{"xmin", "xmax", "ymin", "ymax"}));
}

// The visible index range after appends, by its definition: the last index at or before the X
// axis's minimum (the first when none is) and the first at or after its maximum (the last when
// none is); -1 for either when no time falls in range.
std::pair<int, int> VisibleRangeByDefinition(const TiStripChartData& d)
{
    const int n = d.GetIndexCount();
    const double min = d.GetXAxisMin(), max = d.GetXAxisMax();
    if (n == 0) return {-1, -1};
    int start = -1, stop = -1;
    // With the newest time below the minimum, the window lies right of every time and start stays
    // -1.
    if (d.GetIndexTime(n - 1) >= min) {
        start = 0;
        for (int i = 0; i < n; ++i)
            if (d.GetIndexTime(i) <= min) start = i;
    }
    // With the oldest time above the maximum, the window lies left of every time and stop stays
    // -1.
    if (d.GetIndexTime(0) <= max) {
        stop = n - 1;
        for (int i = n - 1; i >= 0; --i)
            if (d.GetIndexTime(i) >= max) stop = i;
    }
    return {start, stop};
}

// A recorder appends in update brackets while the X axis scrolls with each time: the search
// for the visible indexes waits for the bracket's end, and then finds what appending without
// a bracket finds. Generated over buffer modes, scroll kinds, time steps and bracket sizes.
TEST(TiStripChartData, VisibleIndexesAfterABracketAreThoseWithoutOne)
{
    // Growing, a ring of 50, or a cut between 40 and 25. With up to 60 appends per bracket over
    // eight rounds, the larger brackets turn the ring and set off the cut inside a bracket.
    enum class Buffer
    {
        Growing,
        Ring,
        Trimming
    };
    for (const Buffer buffer : {Buffer::Growing, Buffer::Ring, Buffer::Trimming})
        for (const TiAutoScroll scroll : {iasSmooth, iasStep, iasPage, iasSmoothOffset})
            for (const double step : {0.25, 1.0, 3.5})
                for (const int bracket : {1, 7, 60}) {
                    SCOPED_TRACE(testing::Message() << "buffer " << static_cast<int>(buffer) << " scroll "
                                                    << scroll << " step " << step << " bracket " << bracket);
                    Chart bracketed, plain;
                    for (Chart* c : {&bracketed, &plain}) {
                        c->data.SetAutoScrollType(scroll);
                        c->data.SetAutoScrollStepSize(2);
                        if (buffer == Buffer::Ring) c->data.SetRingBufferSize(50);
                        if (buffer == Buffer::Trimming) {
                            c->data.SetMaxBufferSize(40);
                            c->data.SetMinBufferSize(25);
                        }
                    }
                    double t = 0;
                    for (int round = 0; round < 8; ++round) {
                        // Only the bracketed chart reports an active update during the appends.
                        // Both charts get the same times and samples, with fmod keeping the values
                        // below 30.
                        bracketed.host.updateActive = true;
                        for (int k = 0; k < bracket; ++k, t += step)
                            for (Chart* c : {&bracketed, &plain}) {
                                if (c == &plain) c->host.updateActive = false;
                                c->data.AddIndexTime(t);
                                c->data.SetChannelData(0, -1, std::fmod(t, 30));
                            }
                        bracketed.host.updateActive = false;
                        // Clearing the flag and then calling UpdateBracketClosed ends the bracket;
                        // the held-back search runs there.
                        bracketed.data.UpdateBracketClosed();
                        // After every round the plain chart must match the definition, and the
                        // bracketed one must match both that and the plain chart's X axis.
                        const std::pair<int, int> expected = VisibleRangeByDefinition(plain.data);
                        ASSERT_EQ(std::make_pair(plain.data.GetStartXIndex(), plain.data.GetStopXIndex()),
                                  expected)
                            << "round " << round;
                        ASSERT_EQ(
                            std::make_pair(bracketed.data.GetStartXIndex(), bracketed.data.GetStopXIndex()),
                            expected)
                            << "round " << round;
                        ASSERT_EQ(bracketed.data.GetXAxisMin(), plain.data.GetXAxisMin());
                    }
                }
}

TEST(TiStripChartData, BracketHoldsDataUpdateBack)
{
    Chart c;
    // Autoscale is off, so the samples 0 to 9 raise no Y axis events. Ten writes inside the
    // bracket fire nothing, and closing it fires a single data event.
    c.data.SetAutoScaleEnabled(false);
    c.data.AddIndexTime(0);
    c.host.log.clear();
    c.host.updateActive = true;
    for (int i = 0; i < 10; ++i)
        c.data.SetChannelData(0, 0, i);
    EXPECT_EQ(c.Events(), Log{});
    c.host.updateActive = false;
    c.data.UpdateBracketClosed();
    EXPECT_EQ(c.Events(), Log{"data"});
}

// The shown control: ten writes inside a bracket cost one repaint and one notification.
class CountingChart : public TiStripChart
{
public:
    void DoRepaint() override
    {
        ++repaints;
        TiStripChart::DoRepaint();
    }
    int repaints = 0;
};

TEST(TiStripChart, TenWritesInABracketGiveOneRepaint)
{
    // The clock is moved on a second before EndUpdate, and repaints are counted only from that
    // point.
    ManualClock clock;
    CountingChart chart;
    int updates = 0;
    chart.OnDataUpdate = [&](QObject* sender) {
        // The control raises OnDataUpdate with itself as the sender.
        EXPECT_EQ(sender, &chart);
        ++updates;
    };
    chart.SetAutoScaleEnabled(false);
    chart.BeginUpdate();
    for (int i = 0; i < 10; ++i) {
        chart.AddIndexTime(i);
        chart.SetChannelData(0, -1, i);
    }
    EXPECT_EQ(updates, 0);
    // Inside the bracket the visible range is not searched yet (-1). EndUpdate then gives one
    // repaint, one data event and the range 0 to 9.
    EXPECT_EQ(chart.GetStartXIndex(), -1);
    clock.Advance(1s);
    chart.repaints = 0;
    chart.EndUpdate();
    EXPECT_EQ(chart.repaints, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(chart.GetStartXIndex(), 0);
    EXPECT_EQ(chart.GetStopXIndex(), 9);
}

// A paint inside the bracket (one asked for outright) shows the samples before it; those after
// it still get the repaint at the bracket's end.
TEST(TiStripChart, SamplesAfterAPaintInsideABracketAreRepaintedAtItsEnd)
{
    ManualClock clock;
    CountingChart chart;
    chart.SetAutoScaleEnabled(false);
    chart.BeginUpdate();
    chart.AddIndexTime(0);
    chart.SetChannelData(0, -1, 1);
    // InvalidateNow paints inside the bracket. The second sample comes after it and must still be
    // painted, once, at EndUpdate.
    chart.InvalidateNow();
    chart.AddIndexTime(1);
    chart.SetChannelData(0, -1, 2);
    clock.Advance(1s);
    chart.repaints = 0;
    chart.EndUpdate();
    EXPECT_EQ(chart.repaints, 1);
}

TEST(TiStripChart, Defaults)
{
    TiStripChart chart;
    // The control defaults to 500 by 250, a lowered border, an X axis ending at 10 and a Y axis
    // ending at 100.
    EXPECT_EQ(chart.width(), 500);
    EXPECT_EQ(chart.height(), 250);
    EXPECT_EQ(chart.GetBorderStyle(), ibsLowered);
    EXPECT_EQ(chart.GetXAxisTitleFont().Name(), QStringLiteral("Arial"));
    EXPECT_EQ(chart.GetToolBarActiveModeFont().Color(), 0x00FFFF);
    EXPECT_EQ(chart.GetToolBarInactiveModeFont().Color(), 0xFFFF00);
    EXPECT_EQ(chart.GetXAxisMax(), 10);
    EXPECT_EQ(chart.GetYAxisMax(), 100);
}

TEST(TiStripChartData, WallClockSteppingBackRepeatsTheLastTime)
{
    // The wall clock value counts days, so subtracting 1/24 steps back one hour.
    double now = 46000.5;
    StripChartSetWallClock([&] { return now; });
    Chart c;
    c.data.AddIndexTimeNow();
    now -= 1.0 / 24; // summer time ends
    // A wall-clock time below the newest is not refused; the new index repeats the previous time.
    EXPECT_NO_THROW(c.data.AddIndexTimeNow());
    EXPECT_EQ(c.data.GetIndexTime(1), 46000.5);
    // Restores the default clock. The checks above are EXPECTs, which do not return early, so this
    // line runs even when they fail.
    StripChartSetWallClock({});
}

TEST(TiStripChartData, ElapsedTimeIsMonotonic)
{
    ManualClock clock;
    Chart c;
    // Elapsed time counts from ResetElapsedStartTime, in seconds: 1.5 after 1500 ms. With a
    // date-time X axis it counts in days: 1500 ms + 86400 s - 1500 ms = 86400 s gives 1.0.
    c.data.ResetElapsedStartTime();
    clock.Advance(1500ms);
    c.data.AddIndexTimeElapsedNow();
    EXPECT_DOUBLE_EQ(c.data.GetIndexTime(0), 1.5);
    c.data.ClearData();
    c.data.SetXAxisDateTimeEnabled(true);
    clock.Advance(86400s - 1500ms);
    c.data.AddIndexTimeElapsedNow();
    EXPECT_DOUBLE_EQ(c.data.GetIndexTime(0), 1.0);
}

TEST(TiStripChartData, ArraysRefusedWholeBeforeAnyWrite)
{
    Chart c;
    c.data.AddChannel(QStringLiteral("b"), clLime, iclsSolid, 1);
    c.data.AddIndexTime(0);
    // With two channels, the outer list is per channel and the inner per new index. Ragged rows,
    // three channels' worth, three values for two channels and a NaN are all refused. The index
    // count and channel 0's LastDataIndex show nothing was written, not even the valid entries
    // before the bad one.
    ExpectError("Array must be 2 dimensional", [&] { c.data.AddData(1, {{1, 2}, {3}}); });
    ExpectError("Channel Index out of Bounds", [&] { c.data.AddData(1, {{1}, {2}, {3}}); });
    ExpectError("Number of data points exceed the number of Channels", [&] {
        c.data.SetChannelsData(0, {1, 2, 3});
    });
    ExpectError("Invalid floating point operation", [&] { c.data.SetChannelsData(0, {1, NAN}); });
    EXPECT_EQ(c.data.GetIndexCount(), 1);
    EXPECT_EQ(c.data.GetChannel(0)->LastDataIndex, -1);

    // The first argument is the time step: two new indexes after time 0 get 0.5 and 1.0, and
    // channel 1 gets 3 and 4.
    c.data.AddData(0.5, {{1, 2}, {3, 4}});
    EXPECT_EQ(c.data.GetIndexCount(), 3);
    EXPECT_EQ(c.data.GetIndexTime(2), 1.0);
    EXPECT_EQ(c.data.GetChannelData(1, 2), 4);
    // Index -1 writes each channel's newest sample, replacing channel 1's 4 with 9. Channel 1's
    // index 0 was never written and reads 0.
    c.data.SetChannelsData(-1, {8, 9});
    EXPECT_EQ(Column(c.data, 1), (std::vector<double>{0, 3, 9}));
}

TEST(TiStripChartData, SwitchingKindKeepsLookOnlyAndFollowsBuffer)
{
    Chart c;
    c.data.SetRingBufferSize(3);
    c.data.SetChannelColor(0, clLime);
    c.data.SetChannelVisible(0, false);
    c.data.SetChannelControlLimitUpperValue(0, 9);
    // Switching to discontinuous replaces the channel object with the other kind. The colour
    // carries over, while visibility and the limit value go back to their defaults.
    c.data.SetDiscontinuousDataEnabled(true);
    const TiStripChartChannelObject* ch = c.data.GetChannel(0);
    EXPECT_NE(dynamic_cast<const TiStripChartDiscontinuousDataChannelObject*>(ch), nullptr);
    EXPECT_EQ(ch->Color, clLime);
    EXPECT_TRUE(ch->Visible);
    EXPECT_EQ(ch->ControlLimitUpperValue, 0);
    // The new object follows the ring of three that was set before the switch.
    c.Times(5);
    EXPECT_EQ(ch->GetDataCount(), 3);
}

TEST(TiStripChartData, CursorChannelStaysAChannel)
{
    Chart c;
    c.data.AddChannel(QStringLiteral("b"), clLime, iclsSolid, 1);
    c.data.AddChannel(QStringLiteral("c"), clAqua, iclsSolid, 1);
    // The cursor channel is clamped into 0 to 2. Removing the channel under it moves it to the new
    // last; removing all channels gives -1; the first new channel brings it back to 0.
    c.data.SetCursorChannel(7);
    EXPECT_EQ(c.data.GetCursorChannel(), 2);
    c.data.SetCursorChannel(-4);
    EXPECT_EQ(c.data.GetCursorChannel(), 0);
    c.data.SetCursorChannel(2);
    c.data.RemoveChannel(2);
    EXPECT_EQ(c.data.GetCursorChannel(), 1);
    c.data.RemoveAllChannels();
    EXPECT_EQ(c.data.GetCursorChannel(), -1);
    c.data.AddChannel(QStringLiteral("d"), clLime, iclsSolid, 1);
    EXPECT_EQ(c.data.GetCursorChannel(), 0);
}

TEST(TiStripChartData, CursorKeysStopAtTheEnds)
{
    Chart c;
    c.data.SetAutoScrollEnabled(false);
    c.Times(21);
    c.data.SetCursorIndex(20);
    c.host.log.clear();
    // Index 21 is past the last index, 20, so the cursor stays where it is and, being unchanged,
    // fires no event.
    c.data.SetCursorIndex(21);
    EXPECT_EQ(c.data.GetCursorIndex(), 20);
    EXPECT_EQ(c.Events(), Log{});
    // Brought into view, but off the window's edge.
    EXPECT_LT(c.data.GetIndexTime(20), c.data.GetXAxisMax());
    EXPECT_GT(c.data.GetIndexTime(20), c.data.GetXAxisMin());
}

TEST(TiStripChartData, CursorScrollEndsOnAnyWindow)
{
    struct Row
    {
        const char* what;
        double min, max;
    } rows[] = {{"empty window", 5, 5}, {"far right of the data", 1e9, 1e9 + 10}};
    for (const Row& r : rows) {
        Chart c;
        c.data.SetAutoScrollEnabled(false);
        c.Times(11);
        c.data.SetXAxisMinMax(r.min, r.max);
        // From an empty window or one far right of the data, SetCursorIndex still returns, with
        // the cursor at 3 and the window's minimum at 3 or below.
        c.data.SetCursorIndex(3);
        EXPECT_EQ(c.data.GetCursorIndex(), 3) << r.what;
        EXPECT_LE(c.data.GetXAxisMin(), 3) << r.what;
    }
}

TEST(TiStripChartData, PlotModeRestoresAxes)
{
    for (bool restore : {true, false}) {
        Chart c;
        c.data.SetRestoreXYAxisOnPlotMode(restore);
        // The scroll happens in scroll mode. Going back to plot mode restores the earlier minimum,
        // 0, only when the restore option is on, and fires mode last.
        c.data.SetToolBarMode(iscmScrollX);
        c.data.ScrollXAxis(3);
        c.data.SetToolBarMode(iscmPlot);
        EXPECT_EQ(c.data.GetXAxisMin(), restore ? 0 : 3) << restore;
        EXPECT_EQ(c.Events().back(), "mode");
    }
}

} // namespace

namespace {

TEST(TiStripChartData, LimitSettersRepaintAndEndColorFollowing)
{
    Chart c;
    c.host.log.clear();
    // For each limit the arguments are show, value and line style, the upper limit first.
    c.data.SetChannelControlLimits(0, true, 90, iclsDash, true, 10, iclsDot);
    c.data.SetChannelWarningLimitUpperColor(0, clYellow);
    // Setting a limit colour ended colour following, so the new channel colour leaves the control
    // limit at the first colour, 0x0000FF. The limits and the warning colour each ask for an
    // invalidate; the channel colour asks for a background repaint.
    c.data.SetChannelColor(0, clLime);
    const TiStripChartChannelObject* ch = c.data.GetChannel(0);
    EXPECT_TRUE(ch->ControlLimitUpperShow);
    EXPECT_EQ(c.data.GetChannelControlLimitLowerValue(0), 10);
    EXPECT_EQ(c.data.GetChannelControlLimitLowerLineStyle(0), iclsDot);
    EXPECT_EQ(c.data.GetChannelWarningLimitUpperColor(0), clYellow);
    EXPECT_EQ(c.data.GetChannelControlLimitUpperColor(0), 0x0000FF); // no longer follows
    EXPECT_EQ(c.host.log, (Log{"invalidate", "invalidate", "background"}));
    // Only channel 0 exists, so index 1 is refused.
    ExpectError("Channel Index out of Bounds", [&] { c.data.GetChannelWarningLimitLowerShow(1); });
}

TEST(TiStripChartData, LabelChannelsLinesAndComments)
{
    Chart c;
    c.Times(3);
    c.data.AddLabelChannel(30);
    // Adding a label channel dropped the three times. Two new times follow, and -1 labels the
    // newer one, index 1.
    EXPECT_EQ(c.data.GetIndexCount(), 0); // a label channel starts from empty data
    c.Times(2);
    c.data.SetLabelChannelText(0, -1, QStringLiteral("peak"));
    EXPECT_EQ(c.data.GetLabelChannelText(0, 1), QStringLiteral("peak"));
    EXPECT_EQ(c.data.GetLabelYPosition(0), 30);
    // Bold and italic are set independently on the same font, and bold starts on.
    c.data.SetLabelChannelFontItalic(0, true);
    EXPECT_TRUE(c.data.GetLabelChannelFontBold(0));
    EXPECT_TRUE(c.data.GetLabelChannelFontItalic(0));
    c.data.SetLabelChannelFontBold(0, false);
    EXPECT_FALSE(c.data.GetLabelChannelFontBold(0));
    EXPECT_TRUE(c.data.GetLabelChannelFontItalic(0));
    ExpectError("Label Channel Index out of Bounds", [&] { c.data.GetLabelChannelText(1, 0); });
    // Only two indexes exist, so index 2 is out of bounds.
    ExpectError("Time Index out of Bounds", [&] { c.data.GetLabelChannelText(0, 2); });

    c.data.AddVerticalLine(1.5, clRed, 2, iclsDash);
    EXPECT_EQ(c.data.GetVerticalLine(0).Position, 1.5);
    c.data.RemoveAllVerticalLines();
    EXPECT_EQ(c.data.GetVerticalLineCount(), 0);

    c.data.AddXMLComment(QStringLiteral("Operator"), QStringLiteral("Ann"));
    // A comment is stored as an element with the name as its tag and the value as its text.
    EXPECT_EQ(c.data.GetXMLComments(), QStringList{QStringLiteral("<Operator>Ann</Operator>")});
}

TEST(TiStripChartData, CursorModeStartsInTheMiddleOfThePlot)
{
    Chart c;
    c.Times(11);
    c.host.plotLeft = 100;
    c.host.plotRight = 300;
    c.host.log.clear();
    // Times 0 to 10 over plot columns 100 to 300: cursor mode puts the cursor at index 5, time 5,
    // in the middle of the plot, firing cursor, cursorindex and mode.
    c.data.SetToolBarMode(iscmCursor);
    EXPECT_EQ(c.data.GetCursorIndex(), 5);
    EXPECT_EQ(c.Events(), (Log{"cursor", "cursorindex", "mode"}));
    c.host.loading = true;
    c.host.log.clear();
    // While the host reports loading, mode changes fire no events.
    c.data.SetToolBarMode(iscmZoomX);
    EXPECT_EQ(c.Events(), Log{}); // no mode events while a form is read
}

} // namespace

TEST(TiStripChartData, ASampleThatIsNoNumberAddsNoTime)
{
    using L = std::numeric_limits<double>;
    Chart c;
    c.data.AddChannel(QStringLiteral("a"), clLime, iclsSolid, 1);
    // One good value adds a time. Each non-number then throws InstrumentError, adding no time and
    // firing no event.
    c.data.SetAddYChannel1Now(1.0);
    c.host.log.clear();
    for (const double bad : {L::quiet_NaN(), L::infinity(), -L::infinity()}) {
        EXPECT_THROW(c.data.SetAddYChannel1Now(bad), InstrumentError) << bad;
        EXPECT_EQ(c.data.GetIndexCount(), 1) << bad;
    }
    EXPECT_EQ(c.Events(), Log{});
}
