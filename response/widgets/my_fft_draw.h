// The response plot: data series over a logarithmic frequency axis with its grid, labels and
// titles, up to 50 markers, a cursor line and a text overlay. What it shows lives in
// ResponsePlotModel; this widget paints it and passes the mouse on. Its own zoom, pan and
// rubber band work only with MouseControl on; the editor's displays turn it off and drag markers
// through the mouse signals instead.
#pragma once

#include "instruments/canvas/canvas_tools.h"
#include "response/curves/response_plot_model.h"

#include <QWidget>

#include <memory>

class QRubberBand;
class TBitmap;
class TCanvas;

class LMyFFTDraw : public QWidget, public ResponsePlotModel
{
    Q_OBJECT
public:
    explicit LMyFFTDraw(QWidget* owner = nullptr);
    // A new display beside `other` (same owner) showing the same plots with the same settings.
    explicit LMyFFTDraw(const LMyFFTDraw& other);
    ~LMyFFTDraw() override;

    // The four fonts: lime, 11 pixels, the forms' default face unless set.
    const TFont& GetPlotTitleFont() const { return FontOf(PlotFont::PlotTitle); }
    void SetPlotTitleFont(const TFont& font) { SetFont(PlotFont::PlotTitle, font); }
    const TFont& GetAxisTitleFont() const { return FontOf(PlotFont::AxisTitle); }
    void SetAxisTitleFont(const TFont& font) { SetFont(PlotFont::AxisTitle, font); }
    const TFont& GetAxisLabelFont() const { return FontOf(PlotFont::AxisLabel); }
    void SetAxisLabelFont(const TFont& font) { SetFont(PlotFont::AxisLabel, font); }
    const TFont& GetMouseCoordFont() const { return FontOf(PlotFont::MouseCoord); }
    void SetMouseCoordFont(const TFont& font) { SetFont(PlotFont::MouseCoord, font); }

    // The control's background (the class library's Color).
    void SetColor(TColor color) { SetBackgroundColor(color); }

    // Raises OnChange; nothing in the control calls it.
    virtual void Change();

    // Paints the whole picture onto a canvas whose origin is the control's top left corner.
    void PaintTo(TCanvas& canvas) const;

    // The picture is composed in off-screen pages (the plot page, and the labels, titles and
    // margin around it) and copied to the screen. ClearPlot fills every shown page with the
    // background and leaves the screen as it is; RedrawScreen copies every shown page to the
    // screen as it stands. Any change that redraws composes the pages anew.
    void ClearPlot();
    void RedrawScreen();

signals:
    void OnChange(LMyFFTDraw* sender);
    // The mouse over the control, in control pixels, whatever MouseControl says.
    void MouseDown(LMyFFTDraw* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(LMyFFTDraw* sender, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x,
                   int y);
    void MouseUp(LMyFFTDraw* sender, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    // The control's own zoom, pan and rubber band (MouseControl).
    virtual void MouseDown1(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    virtual void MouseMove1(Qt::KeyboardModifiers modifiers, int x, int y);
    virtual void MouseUp1(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    virtual void DblClick1();

    void RepaintNeeded() override;
    void CheckText(const std::string& text) const override;
    void CheckTextOverlay(const PlotTextOverlay& overlay) const override;
    void AssignFonts(const ResponsePlotModel& other) override;
    std::optional<TPoint> ActualControlSize() const override;

private:
    // Draws every page anew, then copies them all (or the shown ones) to a canvas.
    void ComposePages() const;
    void CopyAllPages(TCanvas& c) const;
    void CopyShownPages(TCanvas& c) const;
    void CopyPlotPage(TCanvas& c) const;
    void EnsurePages() const;
    class Fonts;
    const TFont& FontOf(PlotFont font) const;
    void SetFont(PlotFont which, const TFont& font);
    void DrawPlotArea(TCanvas& c) const;
    void DrawGrid(TCanvas& c) const;
    void DrawTicks(TCanvas& c) const;
    void DrawAxis(TCanvas& c) const;
    void DrawOnePlot(TCanvas& c, const PlotSeries& series) const;
    void BlockPaint(TCanvas& c) const;
    void LinePaint(TCanvas& c) const;
    void TextPaint(TCanvas& c) const;
    void DrawXAxisLabels(TCanvas& c) const;
    void DrawYAxisLabels(TCanvas& c) const;
    void DrawTitles(TCanvas& c) const;
    void DrawMouseCoord(TCanvas& c) const;

    // The four fonts, shared with the model as its text metrics.
    std::shared_ptr<const Fonts> fonts_;

    // Own mouse operations.
    bool pan_ = false;
    bool zoom_ = false;
    bool rubberBanding_ = false;
    bool coordinatesShown_ = false;
    QPoint lastMouse_;
    QPoint anchor_;
    QRubberBand* rubberBand_ = nullptr;
    // What the screen shows; composed anew at the next paint when a change asked for it.
    std::unique_ptr<TBitmap> picture_;
    bool composeDue_ = true;
    // Every page but the plot page, each in its place on a control-sized picture, and the plot
    // page's own picture.
    mutable std::unique_ptr<TBitmap> pages_;
    mutable std::unique_ptr<TBitmap> plotPage_;
};

// The main form's display settings (ApplyMainFormPlotSettings) with its size and its four fonts,
// lime and 11 pixels high.
void ApplyMainFormDisplaySettings(LMyFFTDraw& display);
