#pragma once
// What the strip chart keeps per channel: the presentation of a data channel with its sample
// store, a row of text labels, and the extremes gathered for one pixel column while drawing.
// None of them knows the chart or paints.

#include "instruments/canvas/canvas_tools.h"
#include "instruments/canvas/i_types.h"
#include "instruments/strip_chart/i_data_lists.h"

#include <QString>
#include <QStringList>

class TiStripChartChannelObject
{
public:
    TiStripChartChannelObject() = default;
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

private:
    void SetLimitColor(TColor& field, TColor c);
};

// Shared sample handling of the two stores; they differ in how they treat nulls.
class TiStripChartSampleChannelObject : public TiStripChartChannelObject
{
public:
    void DataClear() override { Data.Clear(); }
    void SetBufferSize(int n) override;
    void SetRingBufferSize(int n) override;
    void DataDeleteRange(int n) override;
    TiChannelDataSatus GetDataStatus(int i) const override { return Data.GetItem(i).Status; }
    int GetDataCount() const override { return Data.GetCount(); }

    const TiDataNullList& GetData() const { return Data; }

protected:
    void Resize(bool ring, int n);
    TiDataNullList Data;
};

// Every slot counts as a value: a null written later is ignored, and reads never report one.
class TiStripChartContinuousDataChannelObject : public TiStripChartSampleChannelObject
{
public:
    void DataAdd(double value) override { Data.Add({value, icdsNull}); }
    double GetDataItem(int i, bool& isNull) const override;
    void SetDataItem(int i, double value, TiChannelDataSatus status) override;
};

// Nulls are gaps in the line.
class TiStripChartDiscontinuousDataChannelObject : public TiStripChartSampleChannelObject
{
public:
    void DataAdd(double value) override;
    double GetDataItem(int i, bool& isNull) const override;
    void SetDataItem(int i, double value, TiChannelDataSatus status) override;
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
