#pragma once
// The strip chart control: the data model of TiStripChartData shown in a window, with the
// fonts its drawing uses. It paints its background until the plot drawing is built.

#include "instruments/strip_chart_data.h"
#include "instruments/ti_vcl_component.h"

class TiStripChart : public TiCustomComponent, public TiStripChartData, private IiStripChartHost
{
    Q_OBJECT

public:
    explicit TiStripChart(QWidget* parent = nullptr);
    ~TiStripChart() override;

    // Closing the bracket also finds the visible indexes and sends a held-back OnDataUpdate.
    void EndUpdate() override;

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

private:
    // IiStripChartHost
    void ChartInvalidateChange() override { InvalidateChange(); }
    void ChartBackGroundChange() override { BackGroundChange(); }
    bool ChartUpdateActive() const override { return GetUpdateActive(); }
    bool ChartLoading() const override { return GetLoading(); }
    QObject* ChartSender() override { return this; }
    void ChartPlotColumns(int& left, int& right) const override;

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
