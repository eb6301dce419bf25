#pragma once
// What the strip chart keeps per channel: the presentation of a data channel with its sample
// store, a row of text labels, and the extremes gathered for one pixel column while drawing.
// None of them knows the chart or paints.

#include "instruments/canvas/canvas_tools.h"
#include "instruments/canvas/i_types.h"
#include "instruments/strip_chart/i_data_lists.h"

#include <QString>
#include <QStringList>

#include <algorithm>

class TiStripChartChannelObject
{
public:
    virtual ~TiStripChartChannelObject() = default;
    TiStripChartChannelObject(const TiStripChartChannelObject&) = delete;
    TiStripChartChannelObject& operator=(const TiStripChartChannelObject&) = delete;

    // A changed colour is carried into the four limit colours while they still follow it.
    void SetColor(TColor c);
    // Setting a limit colour of its own ends the following.
    void SetControlLimitUpperColor(TColor c);
    void SetControlLimitLowerColor(TColor c);
    void SetWarningLimitUpperColor(TColor c);
    void SetWarningLimitLowerColor(TColor c);

    // The sample store, one slot per time index of the chart. The buffer setters keep
    // LastDataIndex pointing at the same sample when they cut the store.
    virtual void DataClear() = 0;
    virtual void SetBufferSize(int n) = 0;
    virtual void SetRingBufferSize(int n) = 0;
    virtual void DataDeleteRange(int n) = 0;
    virtual void DataAdd(double value) = 0;
    virtual double GetDataItem(int i, bool& isNull) const = 0;
    virtual TiChannelDataSatus GetDataStatus(int i) const = 0;
    virtual void SetDataItem(int i, double value, TiChannelDataSatus status) = 0;
    virtual int GetDataCount() const = 0;

    // The same store without virtual calls, for loops over every sample or every channel: both
    // kinds keep their samples here and differ only in how they treat nulls, which these follow.
    // A discontinuous channel's nulls are gaps; a continuous one reads every slot as a value and
    // ignores nulls written to it.
    bool GetNullsAreGaps() const { return NullsAreGaps; }
    const TiDataNullList& GetData() const { return Data; }
    // DataAdd: a new slot holding the value with status icdsNull, for a sample still to come.
    void AddSlot(double value)
    {
        // The oldest sample left a full ring, so every index moved down by one; a channel that
        // never received a sample stays at -1. A continuous channel keeps its index as it was.
        if (Data.Add({value, icdsNull}) && NullsAreGaps) LastDataIndex = std::max(-1, LastDataIndex - 1);
    }
    double GetSample(int i, bool& isNull) const
    {
        const TDataNull item = Data.GetItem(i);
        isNull = NullsAreGaps && item.Status == icdsNull;
        return item.Value;
    }
    void SetSample(int i, double value, TiChannelDataSatus status)
    {
        if (status == icdsNull && !NullsAreGaps) return;
        Data.SetItem(i, {value, status});
        if (i > LastDataIndex) LastDataIndex = i;
    }

    bool LimitColorsFollowColor = true;
    TColor Color = clBlack;
    TColor ControlLimitUpperColor = clBlack;
    TColor ControlLimitLowerColor = clBlack;
    TColor WarningLimitUpperColor = clBlack;
    TColor WarningLimitLowerColor = clBlack;
    QString Title;
    TiChannelLineStyle LineStyle = iclsSolid;
    int LineWidth = 0;
    int LastDataIndex = -1;
    bool Visible = true;
    bool VisibleInLegend = true;
    double ControlLimitUpperValue = 0;
    double ControlLimitLowerValue = 0;
    double WarningLimitUpperValue = 0;
    double WarningLimitLowerValue = 0;
    bool ControlLimitUpperShow = false;
    bool ControlLimitLowerShow = false;
    bool WarningLimitUpperShow = false;
    bool WarningLimitLowerShow = false;
    TiChannelLineStyle ControlLimitUpperLineStyle = iclsSolid;
    TiChannelLineStyle ControlLimitLowerLineStyle = iclsSolid;
    TiChannelLineStyle WarningLimitUpperLineStyle = iclsSolid;
    TiChannelLineStyle WarningLimitLowerLineStyle = iclsSolid;
    int ControlLimitUpperLineWidth = 0;
    int ControlLimitLowerLineWidth = 0;
    int WarningLimitUpperLineWidth = 0;
    int WarningLimitLowerLineWidth = 0;
    bool UseFixedAxis = false;

protected:
    explicit TiStripChartChannelObject(bool nullsAreGaps) : NullsAreGaps(nullsAreGaps) {}
    TiDataNullList Data;

private:
    void SetLimitColor(TColor& field, TColor c);
    bool NullsAreGaps;
};

// The store's operations, shared by the two kinds.
class TiStripChartSampleChannelObject : public TiStripChartChannelObject
{
public:
    void DataClear() final { Data.Clear(); }
    void SetBufferSize(int n) final;
    void SetRingBufferSize(int n) final;
    void DataDeleteRange(int n) final;
    void DataAdd(double value) final { AddSlot(value); }
    double GetDataItem(int i, bool& isNull) const final { return GetSample(i, isNull); }
    TiChannelDataSatus GetDataStatus(int i) const final { return Data.GetStatus(i); }
    void SetDataItem(int i, double value, TiChannelDataSatus status) final { SetSample(i, value, status); }
    int GetDataCount() const final { return Data.GetCount(); }

protected:
    using TiStripChartChannelObject::TiStripChartChannelObject;

private:
    void Resize(bool ring, int n);
};

// Every slot counts as a value: a null written later is ignored, and reads never report one.
class TiStripChartContinuousDataChannelObject : public TiStripChartSampleChannelObject
{
public:
    TiStripChartContinuousDataChannelObject() : TiStripChartSampleChannelObject(false) {}
};

// Nulls are gaps in the line.
class TiStripChartDiscontinuousDataChannelObject : public TiStripChartSampleChannelObject
{
public:
    TiStripChartDiscontinuousDataChannelObject() : TiStripChartSampleChannelObject(true) {}
};

class TiLabelChannelObject
{
public:
    TiLabelChannelObject();

    double YPosition = 50.0;
    TFont Font;
    QStringList Texts;
    bool Visible = true;
};

// The samples that fall on one pixel column.
class TiMinMaxPoint
{
public:
    TiMinMaxPoint() { Clear(); }
    void Clear();
    void AddData(double value, bool isNull, int xPixel);
    void AssignDown(const TiMinMaxPoint& source) { *this = source; }

    bool Empty = true;
    bool NoData = true;
    int X = 0;
    double Max = -1e301;
    double Min = 1e301;
    double First = 0;
    double Last = 0;
};

// The same for x/y data.
class TiPlotMinMaxPoint
{
public:
    TiPlotMinMaxPoint() { Clear(); }
    void Clear();
    void AddData(double x, double y, int index);
    void AssignDown(const TiPlotMinMaxPoint& source) { *this = source; }

    bool Empty = true;
    int Index = 0;
    double XValue = 0;
    double Max = -1e301;
    double Min = 1e301;
    double First = 0;
    double Last = 0;
};
