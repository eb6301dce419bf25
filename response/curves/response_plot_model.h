// What a response plot holds and computes, apart from painting: its settings, the plots keyed by
// plot index, the limits with their rules, the mapping between values and pixels of the plot
// area, the 50 markers (blocks), the cursor line, the text overlay, the layout of the regions
// around the plot area and the copy operations. The widget `LMyFFTDraw` paints from it; tests
// drive it without a screen.
#pragma once

#include "platform/tcolor.h"
#include "platform/tgeometry.h"
#include "response/curves/plot_layout.h"
#include "response/curves/response_display.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class TMyAxisStyle
{
    Box,
    Centered,
    CenteredBox,
    LB,
    None
};

// 0 line, 1 filled squares, 2 hollow squares, 3 line and filled squares, 4 line and hollow squares.
enum TMyPlotStyle : int
{
    psLine = 0,
    psFilledSquares = 1,
    psHollowSquares = 2,
    psLineFilledSquares = 3,
    psLineHollowSquares = 4
};

// The X grid has 256 * 2^value points.
enum class TFFTNumber
{
    n256,
    n512,
    n1024,
    n2048,
    n4096
};

// The X grid ends at (value + 1) * 24000 Hz.
enum class TSampleRate
{
    n48000,
    n96000,
    n192000
};

// Values to pixels of the plot area for one size and one set of limits, taken once for a run of
// points.
struct PlotMapping
{
    double width = 0.0;
    double height = 0.0;
    bool xLog = false;
    bool yLog = false;
    double xMin = 0.0, xMax = 1.0; // the log10 of the limits on a log axis
    double yMin = 0.0, yMax = 1.0;
    double xLogFloor = 0.0; // log10(0.1 x XMin): where values at or below 0 go
    double yLogFloor = 0.0;

    double ScreenX(double v) const;
    double ScreenY(double v) const;
};

struct PlotSeries
{
    std::vector<double> x;
    std::vector<double> y;
    CurveColor color = 0;
    int style = psLine;
    int index = 0;
};

// The text metrics of the plot's four fonts; the widget answers from its fonts, the model alone
// measures every text as nothing. Never changed once made: new fonts are new metrics.
class PlotTextMetrics
{
public:
    virtual ~PlotTextMetrics() = default;
    virtual PlotTextSize Measure(PlotFont font, const std::string& text) const = 0;
};

// Everything the mapping between values and pixels follows: the control's size, the settings
// and text metrics the regions around the plot area are laid out by, and the axes' limits and
// scales. It is shared and never changed while shared, so a marker drawn keeps the state it was
// drawn under and its point is worked out from that, whatever changed since.
struct PlotMappingState
{
    PlotAxis xAxis{150.0, 800.0, 0.1, 10, "Frequency "};
    PlotAxis yAxis{-15.0, 15.0, 0.01, 5, "dB"};
    std::string plotTitle = "Frequency Response";
    bool showPlotTitle = false;
    bool showCoordinates = true;
    int controlWidth = 0;
    int controlHeight = 0;
    std::shared_ptr<const PlotTextMetrics> metrics;
    // What the above give, laid out when first read: a form sets size, fonts and texts one by
    // one while it builds, and each layout measures hundreds of texts. SetPlotWidth's page
    // width lives here, so it holds until the next layout.
    mutable std::optional<PlotLayout> layout;
};

struct PlotBlock
{
    double value = 0.0;    // Y units
    double position = 0.0; // X units
    CurveColor color = clBlack;
    bool hidden = false;
    int shape = 0;       // 0 square, 1 cross-hatched circle
    bool placed = false; // drawn at least once with finite coordinates
    // The screen point of the last DrawBlock, or one SetBlockPosition gave since, in plot-page
    // pixels. The editor picks markers by it, so it stands until the block is drawn again,
    // whatever size the control takes meanwhile.
    bool pinned = false;
    // DrawBlock's point is worked out when first read, not when drawn: a form draws every
    // marker while it builds, long before its layout is needed. Until then the block holds the
    // state it was drawn under.
    mutable std::shared_ptr<const PlotMappingState> drawnUnder;
    mutable double screenX = 0.0;
    mutable double screenY = 0.0;
};

struct PlotCursorLine
{
    double x = 0.0;
    CurveColor color = clRed;
    bool marker = false;
    bool shown = false;
};

struct PlotTextOverlay
{
    std::string text;
    int x = 0;
    int y = 0;
    int size = 8; // points
    std::string fontName = "MS Sans Serif";
    CurveColor color = clBlack;
};

// A label of an axis, in pixels of its region.
struct PlotLabel
{
    std::string text;
    int x = 0;
    int y = 0;
};

class ResponsePlotModel : public ResponseDisplay
{
public:
    static constexpr int kBlockCount = 50;
    static constexpr int kRightMargin = 10;

    ResponsePlotModel();
    ~ResponsePlotModel() override = default;
    ResponsePlotModel(const ResponsePlotModel&) = delete;
    ResponsePlotModel& operator=(const ResponsePlotModel&) = delete;

    // ---- settings ----
    // The two axes; each setting below reads or writes one of them.
    const PlotAxis& XAxis() const { return S().xAxis; }
    const PlotAxis& YAxis() const { return S().yAxis; }
    bool GetAutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on);
    TColor GetAxisColor() const { return axisColor_; }
    void SetAxisColor(TColor color);
    TMyAxisStyle GetAxisStyle() const { return axisStyle_; }
    void SetAxisStyle(TMyAxisStyle style);
    TMyAxisFormat GetXAxisFormat() const { return S().xAxis.format; }
    void SetXAxisFormat(TMyAxisFormat format);
    TMyAxisFormat GetYAxisFormat() const { return S().yAxis.format; }
    void SetYAxisFormat(TMyAxisFormat format);
    bool GetShowXLabel() const { return S().xAxis.showLabel; }
    void SetShowXLabel(bool on);
    bool GetShowYLabel() const { return S().yAxis.showLabel; }
    void SetShowYLabel(bool on);
    TStringFloatFormat GetXLabelFormat() const { return S().xAxis.labelFormat; }
    void SetXLabelFormat(TStringFloatFormat format);
    TStringFloatFormat GetYLabelFormat() const { return S().yAxis.labelFormat; }
    void SetYLabelFormat(TStringFloatFormat format);
    int GetXLabelPrecision() const { return S().xAxis.labelPrecision; }
    void SetXLabelPrecision(int precision);
    int GetYLabelPrecision() const { return S().yAxis.labelPrecision; }
    void SetYLabelPrecision(int precision);
    int GetXLabelDigits() const { return S().xAxis.labelDigits; }
    void SetXLabelDigits(int digits);
    int GetYLabelDigits() const { return S().yAxis.labelDigits; }
    void SetYLabelDigits(int digits);
    bool GetShowCoordinates() const { return S().showCoordinates; }
    void SetShowCoordinates(bool on);
    bool GetXAutoScale() const { return S().xAxis.autoScale; }
    void SetXAutoScale(bool on);
    bool GetYAutoScale() const { return S().yAxis.autoScale; }
    void SetYAutoScale(bool on);
    // A limit that is not finite is refused; equal limits and the log rules apply.
    double GetXMax() const { return S().xAxis.max; }
    void SetXMax(double v);
    double GetXMin() const { return S().xAxis.min; }
    void SetXMin(double v);
    double GetYMax() const { return S().yAxis.max; }
    void SetYMax(double v);
    double GetYMin() const { return S().yAxis.min; }
    void SetYMin(double v);
    void SetXYMinMax(double xMin, double xMax, double yMin, double yMax);
    int GetPointSize() const { return pointSize_; }
    void SetPointSize(int size); // 1..10
    bool GetMouseControl() const { return mouseControl_; }
    void SetMouseControl(bool on) { mouseControl_ = on; }
    bool GetShowHorzGrid() const { return S().yAxis.showGrid; }
    void SetShowHorzGrid(bool on);
    bool GetShowVertGrid() const { return S().xAxis.showGrid; }
    void SetShowVertGrid(bool on);
    bool GetShowHorzTicks() const { return S().yAxis.showTicks; }
    void SetShowHorzTicks(bool on);
    bool GetShowVertTicks() const { return S().xAxis.showTicks; }
    void SetShowVertTicks(bool on);
    int GetHorzTickLength() const { return S().yAxis.tickLength; }
    void SetHorzTickLength(int length); // 0 .. control width
    int GetVertTickLength() const { return S().xAxis.tickLength; }
    void SetVertTickLength(int length); // 0 .. control height
    int GetNumHorzGrid() const { return S().yAxis.gridLines; }
    // 0 or more, kept as given; no more lines are drawn than the plot has rows (or columns).
    void SetNumHorzGrid(int n);
    int GetNumVertGrid() const { return S().xAxis.gridLines; }
    void SetNumVertGrid(int n);
    TColor GetGridColor() const { return gridColor_; }
    void SetGridColor(TColor color);
    bool GetShowXTitle() const { return S().xAxis.showTitle; }
    void SetShowXTitle(bool on);
    bool GetShowYTitle() const { return S().yAxis.showTitle; }
    void SetShowYTitle(bool on);
    bool GetShowPlotTitle() const { return S().showPlotTitle; }
    void SetShowPlotTitle(bool on);
    // A title the owner cannot draw (CheckText) is refused by a throw, nothing changed.
    const std::string& GetXTitle() const { return S().xAxis.title; }
    void SetXTitle(const std::string& text);
    const std::string& GetYTitle() const { return S().yAxis.title; }
    void SetYTitle(const std::string& text);
    const std::string& GetPlotTitle() const { return S().plotTitle; }
    void SetPlotTitle(const std::string& text);
    TFFTNumber GetFFTNuimber() const { return fftNumber_; }
    // A value outside the enumeration is refused: the grid stays as it was.
    void SetFFTNuimber(TFFTNumber n);
    TSampleRate GetSampleRate() const { return sampleRate_; }
    void SetSampleRate(TSampleRate rate);
    // Value coordinates under the mouse, set by the mouse readout.
    double GetMouseX() const { return mouseX_; }
    double GetMouseY() const { return mouseY_; }
    void SetMousePosition(double x, double y);
    TColor GetBackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor color);

    // Points of the X grid (256 * 2^FFTNuimber) and its last frequency in Hz.
    int GridPointCount() const;
    double GridTopFrequency() const;

    // ---- plots ----
    // Y values at X = 0 .. count - 1; true when the index was already drawn (its data replaced,
    // its colour and style kept).
    bool FFTDraw(const double* y, int count, int plotIndex, CurveColor color, int style) override;
    bool FFTDraw(const double* x, const double* y, int count, int plotIndex, CurveColor color, int style);
    // X evenly spaced from firstX to lastX.
    bool FFTDraw(const double* y, int count, double firstX, double lastX, int plotIndex, CurveColor color,
                 int style);
    bool RemovePlot(int plotIndex);
    bool SetPlotColor(CurveColor color, int plotIndex);
    bool SetPlotStyle(int style, int plotIndex);
    bool GetPlotStyle(int& style, int plotIndex) const;
    bool GetPlotColor(CurveColor& color, int plotIndex) const;
    bool GetPlotNumPoints(int& count, int plotIndex) const;
    // Copy into a caller's vector (resized to the point count).
    bool GetPlotX(std::vector<double>& x, int plotIndex) const;
    bool GetPlotY(std::vector<double>& y, int plotIndex) const;
    // Newest first, the order they are drawn in.
    const std::vector<PlotSeries>& Plots() const { return plots_; }

    // ---- blocks (markers) 0..49 ----
    // A block number outside 0..49 is refused; a value or position that is not finite leaves the
    // block unplaced.
    void DrawBlock(double value, double position, CurveColor color, int block, bool hidden,
                   int shape) override;
    // The block's point in pixels of the plot area: where the last DrawBlock put it, or the
    // point SetBlockPosition gave it since; nullopt for a block never placed or out of range.
    std::optional<TPoint> GetBlockPos(int block) const;
    // Where the block is painted: always its value and position with the current mapping.
    std::optional<TPoint> GetBlockPaintPos(int block) const;
    // Gives the block a screen point (truncated for GetBlockPos); a block number outside 0..49
    // or a point that is not finite is refused.
    void SetBlockPosition(double x, double y, int block);
    bool IsBlockPlaced(int block) const;
    const PlotBlock& Block(int block) const; // block clamped to 0..49

    // ---- cursor line and text overlay ----
    void DrawLine(double x, CurveColor color, bool withMarker);
    const PlotCursorLine& CursorLine() const { return cursor_; }
    // An overlay the owner cannot draw (CheckTextOverlay) is refused by a throw, the one shown
    // kept.
    void DrawTextA(int x, int y, int fontSize, CurveColor color, const std::string& fontName,
                   const std::string& text);
    const PlotTextOverlay& TextOverlay() const { return text_; }
    void SetLineSize(int size) { lineSize_ = size; }
    int GetLineSize() const { return lineSize_; }

    // ---- geometry ----
    // The control's size; the regions are laid out again when it changes.
    void SetControlSize(int width, int height);
    int ControlWidth() const { return Fresh().S().controlWidth; }
    int ControlHeight() const { return Fresh().S().controlHeight; }
    const PlotLayout& Layout() const { return LayoutOf(Fresh().S()); }
    int GetPlotWidth() const { return Layout().plotPageWidth.value_or(Layout().plot.Width()); }
    // Sets the width of the plot page's picture only: the page keeps its place and size on the
    // control, and the mapping follows the new width until the next layout. The width stops at
    // 0 and at the control's width. Always true.
    bool SetPlotWidth(int width);
    int GetPlotHeight() const { return Layout().plot.Height(); }
    // The plot area's top left corner in control pixels.
    TPoint GetPlotOrigin() const { return TPoint{Layout().plot.Left, Layout().plot.Top}; }
    // Lays the regions out again (after a font or text-metric change).
    void Relayout();

    // Value to plot-area pixel, and control pixel to value. A zero-sized plot area maps every
    // pixel to the minimum.
    double ScreenX(double v) const { return Mapping().ScreenX(v); }
    double ScreenY(double v) const { return Mapping().ScreenY(v); }
    PlotMapping Mapping() const;
    double PlotX(int controlX) const;
    double PlotY(int controlY) const;

    // What the frame draws, in plot-area pixels: grid rows and columns (the tick positions as
    // well, drawn or not), and the labels in pixels of their regions.
    std::vector<int> HorizontalGridRows() const;
    std::vector<int> VerticalGridColumns() const;
    std::vector<PlotLabel> XAxisLabels() const;
    std::vector<PlotLabel> YAxisLabels() const;

    // ---- own zoom and pan, in control pixels of mouse movement ----
    void PanBy(int dx, int dy);
    void ZoomBy(int dx, int dy);
    // The limits to the given control rectangle (a rubber band).
    void ZoomTo(const TRect& controlRect);
    // Both axes scaled to the data.
    void AutoScaleBoth();

    // ---- copying ----
    void AssignPlot(const ResponsePlotModel& other);
    void AssignPlotData(const ResponsePlotModel& other);
    void AppendPlotData(const ResponsePlotModel& other);
    void AssignPlotProperties(const ResponsePlotModel& other);

protected:
    // The fonts' text metrics from now on.
    void SetTextMetrics(std::shared_ptr<const PlotTextMetrics> metrics);
    const PlotTextMetrics& TextMetrics() const { return *S().metrics; }
    // The picture changed: plots, labels or layout. The widget repaints.
    virtual void RepaintNeeded() {}
    // The control's size as it stands, when the owner knows it better than the last
    // SetControlSize (a widget resized while hidden gets no resize event); nullopt otherwise.
    virtual std::optional<TPoint> ActualControlSize() const { return std::nullopt; }
    // Copies the fonts along with AssignPlotProperties (the widget holds them).
    virtual void AssignFonts(const ResponsePlotModel& other) { (void)other; }
    // What the owner cannot draw of a text or a text size set from outside, refused by a throw
    // before anything changes: the owner's own text and font rules. The model alone draws
    // nothing and takes any.
    virtual void CheckText(const std::string& text) const { (void)text; }
    virtual void CheckTextOverlay(const PlotTextOverlay& overlay) const { (void)overlay; }

private:
    // A mouse movement in axis units: q is the shift (decades on a log axis), f its factor.
    struct DragSteps
    {
        bool xLog;
        bool yLog;
        double qx;
        double qy;
        double fx;
        double fy;
    };
    // None while the plot has no area.
    std::optional<DragSteps> DragStep(int dx, int dy) const;

    bool AddPlot(std::vector<double> x, std::vector<double> y, int plotIndex, CurveColor color, int style);
    PlotSeries* Find(int plotIndex);
    const PlotSeries* Find(int plotIndex) const;
    void AutoScaleX();
    void AutoScaleY();
    void ApplyLimitRules();
    void SetAxisFormat(PlotAxis PlotMappingState::*axis, std::vector<double> PlotSeries::*values,
                       TMyAxisFormat format);
    void AutoScale(PlotAxis PlotMappingState::*axis, std::vector<double> PlotSeries::*values);
    void AfterDataChange();
    void Redraw();     // when AutoRedraw
    void Invalidate(); // always
    // The model with its layout matching the control's actual size and settings.
    const ResponsePlotModel& Fresh() const;
    // Takes the control's actual size.
    void SyncControlSize() const;
    const PlotMappingState& S() const { return *state_; }
    // The one way to change what the mapping follows: a state that markers still hold is
    // copied first, so they keep theirs. `relayout`: the change moves the regions, and the
    // layout (with SetPlotWidth's page width) is worked out anew.
    PlotMappingState& Edit(bool relayout) const;
    static const PlotLayout& LayoutOf(const PlotMappingState& state);
    static PlotMapping MappingOf(const PlotMappingState& state);
    PlotTextSize Measure(PlotFont font, const std::string& text) const;

    // Settings apart from the mapping.
    bool autoRedraw_ = true;
    TColor axisColor_ = clLime;
    TMyAxisStyle axisStyle_ = TMyAxisStyle::CenteredBox;
    int pointSize_ = 2;
    bool mouseControl_ = true;
    TColor gridColor_ = clGreen;
    TFFTNumber fftNumber_ = TFFTNumber::n1024;
    TSampleRate sampleRate_ = TSampleRate::n48000;
    TColor backgroundColor_ = clBlack;
    double mouseX_ = 0.0;
    double mouseY_ = 0.0;

    std::vector<PlotSeries> plots_; // newest first
    PlotBlock blocks_[kBlockCount];
    PlotCursorLine cursor_;
    PlotTextOverlay text_;
    int lineSize_ = 0;

    // Held const so that no change reaches it but through Edit.
    mutable std::shared_ptr<const PlotMappingState> state_;
};

// The response displays of the main form: 649 x 193 pixels, black, lime axis, green grid with
// five rows, grid points 1100 (about 15 Hz) to 4096 of the 4096-point grid, -18 to 18 dB, no
// auto-scale, titles hidden, no own mouse operations. (The size is the widget's to take.)
inline constexpr int kMainFormDisplayWidth = 649;
inline constexpr int kMainFormDisplayHeight = 193;
void ApplyMainFormPlotSettings(ResponsePlotModel& model);
