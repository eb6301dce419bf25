#pragma once
// The strip chart control: the data model of TiStripChartData shown in a window, with the
// fonts its drawing uses. Each paint lays out title, axes, legend and tool bar from the fonts
// and texts, then draws grid, limit and marker lines, the channel lines reduced to one stroke
// per pixel column, the cursor and the labels; the mouse and keys scroll, zoom and move the
// cursor through the layout of the last paint. It also prints itself and exports pictures.

#include "instruments/framework/ti_vcl_component.h"
#include "instruments/strip_chart/strip_chart_column_summary.h"
#include "instruments/strip_chart/strip_chart_data.h"
#include "instruments/strip_chart/strip_chart_format.h"

#include <array>
#include <memory>

class QPicture;
class QPrinter;

// The plot layout of the last paint; all zero before the first one.
struct TiStripChartLayout
{
    int PlotLeft = 0, PlotTop = 0, PlotRight = 0, PlotBottom = 0;
    int PlotWidth = 0, PlotHeight = 0;
    int YLabelRight = 0, YTitleRight = 0, XLabelTop = 0, XTitleTop = 0, TitleBottom = 0;
    int LegendLeft = 0, LegendTop = 0, LegendRight = 0, LegendBottom = 0, LegendLineHeight = 0;
    int ToolBarTop = 0, ToolBarRowSplit = 0, ToolBarBottom = 0, ToolBarHeight = 0;
    // Left and right edge of each mode button, in the order of TiStripChartMode.
    std::array<int, 9> ButtonLeft{};
    std::array<int, 9> ButtonRight{};
};

// Where the channel lines go: integer lines already cut to the plot.
class IiStripChartLineSink
{
public:
    virtual void SetPen(TColor color, TiChannelLineStyle style, int width) = 0;
    virtual void Line(int x1, int y1, int x2, int y2) = 0;

protected:
    ~IiStripChartLineSink() = default;
};

class TiStripChart : public TiCustomComponent, public TiStripChartData, private IiStripChartHost
{
    Q_OBJECT
    // The published properties, in the order the property text lists them.
    Q_PROPERTY(int AxisGridColor READ GetAxisGridColor WRITE SetAxisGridColor)
    Q_PROPERTY(QString TitleText READ GetTitleText WRITE SetTitleText)
    Q_PROPERTY(int TitleMargin READ GetTitleMargin WRITE SetTitleMargin)
    Q_PROPERTY(TiFontProperty TitleFont READ GetTitleFontProperty WRITE SetTitleFontProperty)
    Q_PROPERTY(bool XAxisShow READ GetXAxisShow WRITE SetXAxisShow)
    Q_PROPERTY(double XAxisMin READ GetXAxisMin WRITE SetXAxisMin)
    Q_PROPERTY(double XAxisMax READ GetXAxisMax WRITE SetXAxisMax)
    Q_PROPERTY(bool XAxisDateTimeEnabled READ GetXAxisDateTimeEnabled WRITE SetXAxisDateTimeEnabled)
    Q_PROPERTY(QString XAxisDateTimeFormatString READ GetXAxisDateTimeFormatString WRITE
                   SetXAxisDateTimeFormatString)
    Q_PROPERTY(int XAxisMargin READ GetXAxisMargin WRITE SetXAxisMargin)
    Q_PROPERTY(int XAxisLabelMargin READ GetXAxisLabelMargin WRITE SetXAxisLabelMargin)
    Q_PROPERTY(TiFontProperty XAxisLabelFont READ GetXAxisLabelFontProperty WRITE SetXAxisLabelFontProperty)
    Q_PROPERTY(int XAxisLabelPrecision READ GetXAxisLabelPrecision WRITE SetXAxisLabelPrecision)
    Q_PROPERTY(QString XAxisTitle READ GetXAxisTitle WRITE SetXAxisTitle)
    Q_PROPERTY(int XAxisTitleMargin READ GetXAxisTitleMargin WRITE SetXAxisTitleMargin)
    Q_PROPERTY(TiFontProperty XAxisTitleFont READ GetXAxisTitleFontProperty WRITE SetXAxisTitleFontProperty)
    Q_PROPERTY(int XAxisTickMajorCount READ GetXAxisTickMajorCount WRITE SetXAxisTickMajorCount)
    Q_PROPERTY(int XAxisTickMajorLength READ GetXAxisTickMajorLength WRITE SetXAxisTickMajorLength)
    Q_PROPERTY(int XAxisTickMajorColor READ GetXAxisTickMajorColor WRITE SetXAxisTickMajorColor)
    Q_PROPERTY(int XAxisTickMinorCount READ GetXAxisTickMinorCount WRITE SetXAxisTickMinorCount)
    Q_PROPERTY(int XAxisTickMinorLength READ GetXAxisTickMinorLength WRITE SetXAxisTickMinorLength)
    Q_PROPERTY(int XAxisTickMinorColor READ GetXAxisTickMinorColor WRITE SetXAxisTickMinorColor)
    Q_PROPERTY(bool YAxisShow READ GetYAxisShow WRITE SetYAxisShow)
    Q_PROPERTY(double YAxisMin READ GetYAxisMin WRITE SetYAxisMin)
    Q_PROPERTY(double YAxisMax READ GetYAxisMax WRITE SetYAxisMax)
    Q_PROPERTY(int YAxisMargin READ GetYAxisMargin WRITE SetYAxisMargin)
    Q_PROPERTY(int YAxisLabelMargin READ GetYAxisLabelMargin WRITE SetYAxisLabelMargin)
    Q_PROPERTY(TiFontProperty YAxisLabelFont READ GetYAxisLabelFontProperty WRITE SetYAxisLabelFontProperty)
    Q_PROPERTY(int YAxisLabelPrecision READ GetYAxisLabelPrecision WRITE SetYAxisLabelPrecision)
    Q_PROPERTY(QString YAxisTitle READ GetYAxisTitle WRITE SetYAxisTitle)
    Q_PROPERTY(int YAxisTitleMargin READ GetYAxisTitleMargin WRITE SetYAxisTitleMargin)
    Q_PROPERTY(TiFontProperty YAxisTitleFont READ GetYAxisTitleFontProperty WRITE SetYAxisTitleFontProperty)
    Q_PROPERTY(int YAxisTickMajorCount READ GetYAxisTickMajorCount WRITE SetYAxisTickMajorCount)
    Q_PROPERTY(int YAxisTickMajorLength READ GetYAxisTickMajorLength WRITE SetYAxisTickMajorLength)
    Q_PROPERTY(int YAxisTickMajorColor READ GetYAxisTickMajorColor WRITE SetYAxisTickMajorColor)
    Q_PROPERTY(int YAxisTickMinorCount READ GetYAxisTickMinorCount WRITE SetYAxisTickMinorCount)
    Q_PROPERTY(int YAxisTickMinorLength READ GetYAxisTickMinorLength WRITE SetYAxisTickMinorLength)
    Q_PROPERTY(int YAxisTickMinorColor READ GetYAxisTickMinorColor WRITE SetYAxisTickMinorColor)
    Q_PROPERTY(int YAxisLabelWidth READ GetYAxisLabelWidth WRITE SetYAxisLabelWidth)
    Q_PROPERTY(bool YAxisLabelWidthFixed READ GetYAxisLabelWidthFixed WRITE SetYAxisLabelWidthFixed)
    Q_PROPERTY(bool YAxisReverseScale READ GetYAxisReverseScale WRITE SetYAxisReverseScale)
    Q_PROPERTY(TiChannelLineStyle GridLineStyle READ GetGridLineStyle WRITE SetGridLineStyle)
    Q_PROPERTY(int GridBackGroundColor READ GetGridBackGroundColor WRITE SetGridBackGroundColor)
    Q_PROPERTY(int OuterMarginLeft READ GetOuterMarginLeft WRITE SetOuterMarginLeft)
    Q_PROPERTY(int OuterMarginTop READ GetOuterMarginTop WRITE SetOuterMarginTop)
    Q_PROPERTY(int OuterMarginRight READ GetOuterMarginRight WRITE SetOuterMarginRight)
    Q_PROPERTY(int OuterMarginBottom READ GetOuterMarginBottom WRITE SetOuterMarginBottom)
    Q_PROPERTY(int LegendWidth READ GetLegendWidth WRITE SetLegendWidth)
    Q_PROPERTY(int LegendMargin READ GetLegendMargin WRITE SetLegendMargin)
    Q_PROPERTY(TiFontProperty LegendFont READ GetLegendFontProperty WRITE SetLegendFontProperty)
    Q_PROPERTY(bool ShowGrid READ GetShowGrid WRITE SetShowGrid)
    Q_PROPERTY(bool ShowLegend READ GetShowLegend WRITE SetShowLegend)
    Q_PROPERTY(bool ShowToolBar READ GetShowToolBar WRITE SetShowToolBar)
    Q_PROPERTY(bool AutoScrollEnabled READ GetAutoScrollEnabled WRITE SetAutoScrollEnabled)
    Q_PROPERTY(TiAutoScroll AutoScrollType READ GetAutoScrollType WRITE SetAutoScrollType)
    Q_PROPERTY(double AutoScrollStepSize READ GetAutoScrollStepSize WRITE SetAutoScrollStepSize)
    Q_PROPERTY(TiAutoScrollFirstStyle AutoScrollFirstStyle READ GetAutoScrollFirstStyle WRITE
                   SetAutoScrollFirstStyle)
    Q_PROPERTY(bool AutoScaleEnabled READ GetAutoScaleEnabled WRITE SetAutoScaleEnabled)
    Q_PROPERTY(double AutoScaleHysterisis READ GetAutoScaleHysterisis WRITE SetAutoScaleHysterisis)
    Q_PROPERTY(
        bool AutoScaleMinAdjustEnabled READ GetAutoScaleMinAdjustEnabled WRITE SetAutoScaleMinAdjustEnabled)
    Q_PROPERTY(
        bool AutoScaleMaxAdjustEnabled READ GetAutoScaleMaxAdjustEnabled WRITE SetAutoScaleMaxAdjustEnabled)
    Q_PROPERTY(TiFontProperty ToolBarActiveModeFont READ GetToolBarActiveModeFontProperty WRITE
                   SetToolBarActiveModeFontProperty)
    Q_PROPERTY(TiFontProperty ToolBarInactiveModeFont READ GetToolBarInactiveModeFontProperty WRITE
                   SetToolBarInactiveModeFontProperty)
    Q_PROPERTY(TiStripChartMode ToolBarMode READ GetToolBarMode WRITE SetToolBarMode)
    Q_PROPERTY(int CursorChannel READ GetCursorChannel WRITE SetCursorChannel)
    Q_PROPERTY(int CursorColor READ GetCursorColor WRITE SetCursorColor)
    Q_PROPERTY(int CursorChannelBackGroundColor READ GetCursorChannelBackGroundColor WRITE
                   SetCursorChannelBackGroundColor)
    Q_PROPERTY(int CursorChannelFontColor READ GetCursorChannelFontColor WRITE SetCursorChannelFontColor)
    Q_PROPERTY(bool CursorHideAllOtherChannels READ GetCursorHideAllOtherChannels WRITE
                   SetCursorHideAllOtherChannels)
    Q_PROPERTY(TPrinterOrientation PrinterOrientation READ GetPrinterOrientation WRITE SetPrinterOrientation)
    Q_PROPERTY(double PrinterMarginLeft READ GetPrinterMarginLeft WRITE SetPrinterMarginLeft)
    Q_PROPERTY(double PrinterMarginTop READ GetPrinterMarginTop WRITE SetPrinterMarginTop)
    Q_PROPERTY(double PrinterMarginRight READ GetPrinterMarginRight WRITE SetPrinterMarginRight)
    Q_PROPERTY(double PrinterMarginBottom READ GetPrinterMarginBottom WRITE SetPrinterMarginBottom)
    Q_PROPERTY(bool PrinterShowDialog READ GetPrinterShowDialog WRITE SetPrinterShowDialog)
    Q_PROPERTY(TiFontProperty PrinterCommentLinesFont READ GetPrinterCommentLinesFontProperty WRITE
                   SetPrinterCommentLinesFontProperty)
    Q_PROPERTY(
        double PrinterCommentLineSpacing READ GetPrinterCommentLineSpacing WRITE SetPrinterCommentLineSpacing)
    Q_PROPERTY(int MaxBufferSize READ GetMaxBufferSize WRITE SetMaxBufferSize)
    Q_PROPERTY(int MinBufferSize READ GetMinBufferSize WRITE SetMinBufferSize)
    Q_PROPERTY(bool RestoreXYAxisOnPlotMode READ GetRestoreXYAxisOnPlotMode WRITE SetRestoreXYAxisOnPlotMode)
    Q_PROPERTY(bool EnableDataDrawMinMax READ GetEnableDataDrawMinMax WRITE SetEnableDataDrawMinMax)
    Q_PROPERTY(
        bool DiscontinuousDataEnabled READ GetDiscontinuousDataEnabled WRITE SetDiscontinuousDataEnabled)
    Q_PROPERTY(TiPrecisionStyle PrecisionStyle READ GetPrecisionStyle WRITE SetPrecisionStyle)
    Q_PROPERTY(bool InterpolateMissingDataPoints READ GetInterpolateMissingDataPoints WRITE
                   SetInterpolateMissingDataPoints)
    Q_PROPERTY(double AddYChannel1Now READ GetAddYChannel1Now WRITE SetAddYChannel1Now STORED false)
    Q_PROPERTY(TiBevelStyle BorderStyle READ GetBorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(int BackGroundColor READ GetBackGroundColor WRITE SetBackGroundColor)

public:
    Q_INVOKABLE explicit TiStripChart(QWidget* parent = nullptr);
    ~TiStripChart() override;

    // Closing the bracket also finds the visible indexes and sends a held-back OnDataUpdate.
    void EndUpdate() override;

    // A stored form carries the channels and the axis maxima after the framework's values.
    void WriteDefinedProperties(TiStoredFormWriter& Writer) const override;
    bool ReadDefinedProperty(const QString& Name, TiStoredFormReader& Reader) override;

    // Layout and mapping, as the last paint (or CalcPoints) left them.
    void CalcPoints(TCanvas& Canvas);
    const TiStripChartLayout& GetLayout() const { return Layout; }
    int GetXPixels(double X) const;
    int GetYPixels(double Y) const;
    int GetChannelYPixels(bool FixedAxis, double Y) const;
    int GetXAxisDecimalPoints() const;
    int GetYAxisDecimalPoints() const;
    void DrawConnectPoints(IiStripChartLineSink& sink) const;
    // The text of the cursor read-out for the cursor channel at the cursor index; empty when
    // there is none.
    QString CursorReadOut() const;
    QString XAxisLabelText(double v) const;
    int GetToolBarButtonIndex(int X, int Y) const;
    bool GetMouseDragging() const { return MouseDragging; }

    // Pictures and printing.
    void SaveToMetaFile(const QString& FileName);
    void SaveToBitmap(const QString& FileName);
    // The chart's own snapshot, recorded anew on each call; the caller must not free it.
    QPicture* GetSnapShotPicture();
    void CopyToClipBoard();
    void PrintChart();
    void PrintChart(QPrinter& printer);
    void PrinterAddCommentLine(const QString& Line) { PrinterCommentLines().append(Line); }
    void PrinterClearCommentLines() { PrinterCommentLines().clear(); }

    const TFont& GetTitleFont() const { return TitleFont; }
    void SetTitleFont(const TFont& font) { TitleFont = font; }
    TiFontProperty GetTitleFontProperty() const { return TiFontProperty(TitleFont); }
    void SetTitleFontProperty(const TiFontProperty& value) { SetTitleFont(value.Font); }
    const TFont& GetXAxisLabelFont() const { return XAxisLabelFont; }
    void SetXAxisLabelFont(const TFont& font) { XAxisLabelFont = font; }
    TiFontProperty GetXAxisLabelFontProperty() const { return TiFontProperty(XAxisLabelFont); }
    void SetXAxisLabelFontProperty(const TiFontProperty& value) { SetXAxisLabelFont(value.Font); }
    const TFont& GetXAxisTitleFont() const { return XAxisTitleFont; }
    void SetXAxisTitleFont(const TFont& font) { XAxisTitleFont = font; }
    TiFontProperty GetXAxisTitleFontProperty() const { return TiFontProperty(XAxisTitleFont); }
    void SetXAxisTitleFontProperty(const TiFontProperty& value) { SetXAxisTitleFont(value.Font); }
    const TFont& GetYAxisLabelFont() const { return YAxisLabelFont; }
    void SetYAxisLabelFont(const TFont& font) { YAxisLabelFont = font; }
    TiFontProperty GetYAxisLabelFontProperty() const { return TiFontProperty(YAxisLabelFont); }
    void SetYAxisLabelFontProperty(const TiFontProperty& value) { SetYAxisLabelFont(value.Font); }
    const TFont& GetYAxisTitleFont() const { return YAxisTitleFont; }
    void SetYAxisTitleFont(const TFont& font) { YAxisTitleFont = font; }
    TiFontProperty GetYAxisTitleFontProperty() const { return TiFontProperty(YAxisTitleFont); }
    void SetYAxisTitleFontProperty(const TiFontProperty& value) { SetYAxisTitleFont(value.Font); }
    const TFont& GetLegendFont() const { return LegendFont; }
    void SetLegendFont(const TFont& font) { LegendFont = font; }
    TiFontProperty GetLegendFontProperty() const { return TiFontProperty(LegendFont); }
    void SetLegendFontProperty(const TiFontProperty& value) { SetLegendFont(value.Font); }
    const TFont& GetToolBarActiveModeFont() const { return ToolBarActiveModeFont; }
    void SetToolBarActiveModeFont(const TFont& font) { ToolBarActiveModeFont = font; }
    TiFontProperty GetToolBarActiveModeFontProperty() const { return TiFontProperty(ToolBarActiveModeFont); }
    void SetToolBarActiveModeFontProperty(const TiFontProperty& value)
    {
        SetToolBarActiveModeFont(value.Font);
    }
    const TFont& GetToolBarInactiveModeFont() const { return ToolBarInactiveModeFont; }
    void SetToolBarInactiveModeFont(const TFont& font) { ToolBarInactiveModeFont = font; }
    TiFontProperty GetToolBarInactiveModeFontProperty() const
    {
        return TiFontProperty(ToolBarInactiveModeFont);
    }
    void SetToolBarInactiveModeFontProperty(const TiFontProperty& value)
    {
        SetToolBarInactiveModeFont(value.Font);
    }
    const TFont& GetPrinterCommentLinesFont() const { return PrinterCommentLinesFont; }
    void SetPrinterCommentLinesFont(const TFont& font) { PrinterCommentLinesFont = font; }
    TiFontProperty GetPrinterCommentLinesFontProperty() const
    {
        return TiFontProperty(PrinterCommentLinesFont);
    }
    void SetPrinterCommentLinesFontProperty(const TiFontProperty& value)
    {
        SetPrinterCommentLinesFont(value.Font);
    }

protected:
    void iPaintTo(TCanvas& Canvas) override;
    bool PaintsEveryPixel() const override;
    void iMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override;
    void iMouseMove(TShiftState Shift, int X, int Y) override;
    void iMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override;
    void iWantSpecialKey(int& CharCode, int& Result) override;
    void iKeyDown(int& Key, Qt::KeyboardModifiers Shift) override;

private:
    // IiStripChartHost
    void ChartInvalidateChange() override { InvalidateChange(); }
    void ChartBackGroundChange() override { BackGroundChange(); }
    bool ChartUpdateActive() const override { return GetUpdateActive(); }
    bool ChartLoading() const override { return GetLoading(); }
    QObject* ChartSender() override { return this; }
    void ChartPlotColumns(int& left, int& right) const override;

    // Pixel positions as doubles (NaN without a usable axis), cut to the plot only when drawn.
    double XPixel(double X) const;
    double YPixel(bool FixedAxis, double Y) const;
    // The same mappings taken once for many values: the plot edge the offset counts from and
    // whether it counts upwards.
    struct PixelMap
    {
        TiStripChartPixelScale Scale;
        double Edge;
        bool Up;
        double operator()(double v) const
        {
            const double offset = Scale.Offset(v);
            return Up ? Edge - offset : Edge + offset;
        }
    };
    PixelMap XPixelMap() const;
    PixelMap YPixelMap(bool FixedAxis) const;
    bool ChannelShown(int index) const;
    // XAxisLabelText with the decimals taken once for all labels.
    QString XAxisLabelText(double v, int decimals) const;
    void DrawGrid(TCanvas& Canvas);
    void DrawLimits(TCanvas& Canvas);
    void DrawVertLines(TCanvas& Canvas);
    void DrawData(TCanvas& Canvas);
    void DrawLabels(TCanvas& Canvas);
    void DrawTitle(TCanvas& Canvas);
    // One axis as the tick and label steps see it; the same steps draw both axes.
    struct AxisFrame;
    AxisFrame XAxisFrame() const;
    AxisFrame YAxisFrame() const;
    void DrawTicks(TCanvas& Canvas, const AxisFrame& frame);
    void DrawTickLabels(TCanvas& Canvas, const AxisFrame& frame);
    // Ticks, labels and title of each axis.
    void DrawYAxis(TCanvas& Canvas);
    void DrawXAxis(TCanvas& Canvas);
    void DrawLegend(TCanvas& Canvas);
    void DrawModeLabels(TCanvas& Canvas);
    void PlotLine(TCanvas& Canvas, double x1, double y1, double x2, double y2) const;
    void PrintDocument(QPrinter& printer);

    // Each channel's samples reduced to the pixel columns of the last paint, kept while neither
    // the columns nor the channel's samples change, so that a repaint reads columns only.
    struct ChannelColumns
    {
        TiListRevision Samples; // of the samples summarised; Id 0 before any
        TiStripChartColumnSummary Summary;
    };
    const TiStripChartColumnSummary& ColumnsOf(int channel, const std::vector<int>& starts) const;
    mutable std::vector<ChannelColumns> ColumnCache;
    // The pixel columns of the samples start .. stop: Starts[c] is column c's first index (and
    // the last entry one past stop), X[c] its pixel. Kept while the times, the visible indexes,
    // the X axis and the plot's sides stay as they were, which a repaint of the same picture
    // does.
    struct PixelColumns
    {
        bool Known = false;
        TiListRevision Times;
        int Start = 0;
        int Stop = 0;
        double XMin = 0;
        double XMax = 0;
        int Left = 0;
        int Right = 0;
        std::vector<double> X;
        std::vector<int> Starts;
    };
    const PixelColumns& ColumnsOfTimes(int start, int stop) const;
    mutable PixelColumns KeptColumns;
    // The axis labels' texts of the last paints.
    mutable TiStripChartNumberTexts NumberTexts;

    TiStripChartLayout Layout;
    bool MouseDragging = false;
    int LastMouseX = 0;
    int LastMouseY = 0;
    TPoint ZoomBoxStart;
    TPoint ZoomBoxEnd;
    std::unique_ptr<QPicture> SnapShot;

    // Each font's own change notification repaints, so setting one (a copy) does too; the
    // printer font only matters when printing.
    TFont TitleFont;
    TFont XAxisLabelFont;
    TFont XAxisTitleFont;
    TFont YAxisLabelFont;
    TFont YAxisTitleFont;
    TFont LegendFont;
    TFont ToolBarActiveModeFont;
    TFont ToolBarInactiveModeFont;
    TFont PrinterCommentLinesFont;
};
