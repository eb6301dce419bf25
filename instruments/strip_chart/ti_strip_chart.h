#pragma once
// The strip chart control: the data model of TiStripChartData shown in a window, with the
// fonts its drawing uses. It paints its background until the plot drawing is built.

#include "instruments/framework/ti_vcl_component.h"
#include "instruments/strip_chart/strip_chart_data.h"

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

public:
    explicit TiStripChart(QWidget* parent = nullptr);
    ~TiStripChart() override;

    // Closing the bracket also finds the visible indexes and sends a held-back OnDataUpdate.
    void EndUpdate() override;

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
    const TFont& GetXAxisLabelFont() const { return XAxisLabelFont; }
    void SetXAxisLabelFont(const TFont& font) { XAxisLabelFont = font; }
    const TFont& GetXAxisTitleFont() const { return XAxisTitleFont; }
    void SetXAxisTitleFont(const TFont& font) { XAxisTitleFont = font; }
    const TFont& GetYAxisLabelFont() const { return YAxisLabelFont; }
    void SetYAxisLabelFont(const TFont& font) { YAxisLabelFont = font; }
    const TFont& GetYAxisTitleFont() const { return YAxisTitleFont; }
    void SetYAxisTitleFont(const TFont& font) { YAxisTitleFont = font; }
    const TFont& GetLegendFont() const { return LegendFont; }
    void SetLegendFont(const TFont& font) { LegendFont = font; }
    const TFont& GetToolBarActiveModeFont() const { return ToolBarActiveModeFont; }
    void SetToolBarActiveModeFont(const TFont& font) { ToolBarActiveModeFont = font; }
    const TFont& GetToolBarInactiveModeFont() const { return ToolBarInactiveModeFont; }
    void SetToolBarInactiveModeFont(const TFont& font) { ToolBarInactiveModeFont = font; }
    const TFont& GetPrinterCommentLinesFont() const { return PrinterCommentLinesFont; }
    void SetPrinterCommentLinesFont(const TFont& font) { PrinterCommentLinesFont = font; }

protected:
    void iPaintTo(TCanvas& Canvas) override;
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
    bool ChannelShown(int index) const;
    void DrawGrid(TCanvas& Canvas);
    void DrawLimits(TCanvas& Canvas);
    void DrawVertLines(TCanvas& Canvas);
    void DrawData(TCanvas& Canvas);
    void DrawLabels(TCanvas& Canvas);
    void DrawTitle(TCanvas& Canvas);
    void DrawYTicks(TCanvas& Canvas);
    void DrawXTicks(TCanvas& Canvas);
    void DrawXAxisLabels(TCanvas& Canvas);
    void DrawLegend(TCanvas& Canvas);
    void DrawModeLabels(TCanvas& Canvas);
    void PlotLine(TCanvas& Canvas, double x1, double y1, double x2, double y2) const;
    void PrintDocument(QPrinter& printer);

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
