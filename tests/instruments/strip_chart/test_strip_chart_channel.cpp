// Channel objects of the strip chart: colour following, the two sample stores, the label row
// and the per-column extremes.
#include "instruments/strip_chart/strip_chart_channel.h"

#include <gtest/gtest.h>

namespace {

// A new continuous channel has no sample yet (LastDataIndex -1). It starts visible, shown in the
// legend, and with its limit colours following its colour. Setting black leaves following on.
// After red and then blue, all four limit colours hold red while Color holds blue and following is
// off, so the limits took one colour and no more.
TEST(TiStripChartChannelObject, LimitColorsFollowOnce)
{
    TiStripChartContinuousDataChannelObject c;
    EXPECT_EQ(c.LastDataIndex, -1);
    EXPECT_TRUE(c.Visible && c.VisibleInLegend && c.LimitColorsFollowColor);
    c.SetColor(clBlack);
    EXPECT_TRUE(c.LimitColorsFollowColor);
    c.SetColor(clRed);
    c.SetColor(clBlue);
    for (TColor limit : {c.ControlLimitUpperColor, c.ControlLimitLowerColor, c.WarningLimitUpperColor,
                         c.WarningLimitLowerColor})
        EXPECT_EQ(limit, clRed);
    EXPECT_EQ(c.Color, clBlue);
    EXPECT_FALSE(c.LimitColorsFollowColor);
}

TEST(TiStripChartChannelObject, NullsPerKind)
{
    TiStripChartContinuousDataChannelObject cont;
    TiStripChartDiscontinuousDataChannelObject disc;
    // The casts give the braced list a single element type, so DataAdd is reached through the base
    // class for both kinds.
    for (TiStripChartChannelObject* c :
         {static_cast<TiStripChartChannelObject*>(&cont), static_cast<TiStripChartChannelObject*>(&disc)})
        for (int i = 0; i < 4; ++i)
            c->DataAdd(0);
    cont.SetDataItem(3, 9.5, icdsNull);
    disc.SetDataItem(3, 9.5, icdsNull);
    // The same null at index 3 is kept differently by kind. The continuous channel keeps no newest
    // index (-1) and reads back 0 with isNull false, yet reports status icdsNull. The
    // discontinuous one stores 9.5, flags it null and moves LastDataIndex to 3.
    EXPECT_EQ(cont.LastDataIndex, -1);
    EXPECT_EQ(disc.LastDataIndex, 3);
    bool isNull = false;
    EXPECT_EQ(cont.GetDataItem(3, isNull), 0);
    EXPECT_FALSE(isNull);
    EXPECT_EQ(cont.GetDataStatus(3), icdsNull);
    EXPECT_EQ(disc.GetDataItem(3, isNull), 9.5);
    EXPECT_TRUE(isNull);
}

TEST(TiStripChartChannelObject, FullRingMovesLastDataIndex)
{
    TiStripChartContinuousDataChannelObject cont;
    TiStripChartDiscontinuousDataChannelObject disc, empty;
    for (TiStripChartChannelObject* c :
         {static_cast<TiStripChartChannelObject*>(&cont), static_cast<TiStripChartChannelObject*>(&disc),
          static_cast<TiStripChartChannelObject*>(&empty)}) {
        // Each channel gets a ring of three and then four appends, so the ring has already turned
        // once before any sample is written.
        c->SetRingBufferSize(3);
        for (int i = 0; i < 3; ++i)
            c->DataAdd(0);
        c->DataAdd(0);
    }
    for (int i = 0; i < 3; ++i) {
        cont.SetDataItem(i, i, icdsActual);
        disc.SetDataItem(i, i, icdsActual);
    }
    // The full ring turns again while samples sit at 0, 1 and 2. The discontinuous channel's
    // newest sample slides down to index 1, while the continuous channel still reports 2.
    cont.DataAdd(0);
    disc.DataAdd(0);
    EXPECT_EQ(cont.LastDataIndex, 2);
    EXPECT_EQ(disc.LastDataIndex, 1);
    // A channel that never got a sample stays at -1 however often the ring turns.
    EXPECT_EQ(empty.LastDataIndex, -1);
    // The first write into the turned ring sets LastDataIndex straight to the written index.
    empty.SetDataItem(2, 1, icdsActual);
    EXPECT_EQ(empty.LastDataIndex, 2);
}

TEST(TiStripChartChannelObject, AnOlderSampleLeavesLastDataIndexOnTheNewest)
{
    TiStripChartDiscontinuousDataChannelObject c;
    for (int i = 0; i < 3; ++i)
        c.DataAdd(0);
    // Writing index 0 after index 2 leaves the newest index at 2; only a later index raises it.
    c.SetDataItem(2, 9, icdsActual);
    c.SetDataItem(0, 1, icdsActual);
    EXPECT_EQ(c.LastDataIndex, 2);
}

// Cutting the store keeps LastDataIndex on the same sample or below the new count.
TEST(TiStripChartChannelObject, CutsKeepLastDataIndexInRange)
{
    struct Row
    {
        const char* what;
        void (*cut)(TiStripChartChannelObject&);
        int count, last;
    } rows[] = {
        {"ring shrink drops oldest", [](TiStripChartChannelObject& c) { c.SetRingBufferSize(4); }, 4, 1},
        {"plain shrink drops tail", [](TiStripChartChannelObject& c) { c.SetBufferSize(4); }, 4, 3},
        {"delete range", [](TiStripChartChannelObject& c) { c.DataDeleteRange(8); }, 2, -1},
        {"delete less", [](TiStripChartChannelObject& c) { c.DataDeleteRange(2); }, 8, 5},
    };
    for (const Row& row : rows) {
        // Ten appends with one sample at index 7, then each cut traced from there. A ring shrink
        // to four drops the six oldest (7 - 6 = 1). A plain shrink to four drops indexes 4 to 9
        // along with the sample, leaving the top index, 3. Deleting eight from the front removes
        // the sample (-1). Deleting two moves it to 7 - 2 = 5.
        TiStripChartDiscontinuousDataChannelObject c;
        for (int i = 0; i < 10; ++i)
            c.DataAdd(0);
        c.SetDataItem(7, 1, icdsActual);
        row.cut(c);
        EXPECT_EQ(c.GetDataCount(), row.count) << row.what;
        EXPECT_EQ(c.LastDataIndex, row.last) << row.what;
    }
}

TEST(TiLabelChannelObject, Defaults)
{
    // A label channel defaults to YPosition 50, a white bold font and visible.
    TiLabelChannelObject l;
    EXPECT_EQ(l.YPosition, 50.0);
    EXPECT_EQ(l.Font.Color(), clWhite);
    EXPECT_EQ(l.Font.Style(), static_cast<TFontStyles>(fsBold));
    EXPECT_TRUE(l.Visible);
}

TEST(TiMinMaxPoint, GathersNonNullSamples)
{
    TiMinMaxPoint p;
    p.X = 99;
    // AddData takes a value, a null flag and an X. A null sample clears Empty but leaves NoData
    // set and X untouched.
    p.AddData(5, true, 10);
    EXPECT_TRUE(p.NoData);
    EXPECT_FALSE(p.Empty);
    EXPECT_EQ(p.X, 99);
    p.AddData(5, false, 10);
    // Among non-null samples X keeps the first one's 10 rather than 11. First and Last follow
    // arrival order (5, then 2); Max and Min take the extremes.
    p.AddData(2, false, 11);
    EXPECT_EQ(p.X, 10);
    EXPECT_EQ(p.First, 5);
    EXPECT_EQ(p.Last, 2);
    EXPECT_EQ(p.Max, 5);
    EXPECT_EQ(p.Min, 2);
    TiMinMaxPoint q;
    q.AssignDown(p);
    EXPECT_EQ(q.Min, 2);
    // Clear sets Empty and NoData again and resets Max to -1e301, but Last keeps 2.
    p.Clear();
    EXPECT_TRUE(p.Empty && p.NoData);
    EXPECT_EQ(p.Max, -1e301);
    EXPECT_EQ(p.Last, 2);
}

TEST(TiPlotMinMaxPoint, FirstSampleSetsIndex)
{
    TiPlotMinMaxPoint p;
    // Index and XValue come from the first sample only (7 and 1.5). The second sample, at index 8,
    // changes just the extremes and Last.
    p.AddData(1.5, 4, 7);
    p.AddData(2.5, -1, 8);
    EXPECT_EQ(p.Index, 7);
    EXPECT_EQ(p.XValue, 1.5);
    EXPECT_EQ(p.Max, 4);
    EXPECT_EQ(p.Min, -1);
    EXPECT_EQ(p.Last, -1);
}

} // namespace
