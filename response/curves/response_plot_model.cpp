/*
 * Keeps the response plot's data series, axis settings, markers, cursor line and text overlay, and
 * maps between plot values and control pixels. The axes, the control size, the text metrics and
 * the cached layout live in a shared PlotMappingState. Edit gives a private copy whenever another
 * holder shares it, so a marker that recorded the state it was drawn under keeps that mapping.
 * Setters change the state, then repaint through Redraw, which only repaints while auto-redraw is
 * on, or through Invalidate, which always repaints. Changes the layout depends on drop the cached
 * layout, and LayoutOf rebuilds it on its next use.
 */
#include "response/curves/response_plot_model.h"

#include "response/curves/plot_curve.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool Finite(double v)
{
    return std::isfinite(v);
}

// The range of the finite values of one coordinate over every series; -1 .. 1 when there are
// none.
void DataRange(const std::vector<PlotSeries>& plots, std::vector<double> PlotSeries::*values, double& lo,
               double& hi)
{
    // lo and hi are overwritten by the first finite value and widened after that; NaN and
    // infinities are skipped, so {NaN, 3, -2} gives -2 .. 3.
    bool any = false;
    for (const PlotSeries& s : plots)
        for (double v : s.*values) {
            if (!Finite(v)) continue;
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
    if (!any) {
        lo = -1.0;
        hi = 1.0;
    }
}

// The grid of a log axis: each decade from the one at or below the minimum, and `between`
// lines evenly spaced inside it. The count is bounded by the pixels the lines are drawn over.
std::vector<double> LogGridValues(double logMin, double logMax, int between, int pixels)
{
    std::vector<double> values;
    // DrawnGridLines(INT_MAX, pixels) is the pixel count itself, so there are at most pixels + 2
    // values.
    const std::size_t most = static_cast<std::size_t>(DrawnGridLines(INT_MAX, pixels)) + 2;
    // Example with logMin 0.3, logMax 2.5 and between 1: this gives 1, 5.5, 10, 55, 100, 550, and
    // stops at k = 3.
    for (double k = std::floor(logMin); k < logMax && values.size() < most; k += 1.0) {
        const double lo = std::pow(10.0, k);
        const double hi = std::pow(10.0, k + 1.0);
        values.push_back(lo);
        for (int j = 1; j <= between && values.size() < most; ++j)
            values.push_back(lo + j * (hi - lo) / (between + 1.0));
    }
    return values;
}

// The metrics of a model that draws nothing.
class NoTextMetrics final : public PlotTextMetrics
{
public:
    // Every text measures 0 × 0, so a model without metrics lays out as if it had no text.
    PlotTextSize Measure(PlotFont, const std::string&) const override { return {}; }
};

} // namespace

// ---- construction and settings ----

ResponsePlotModel::ResponsePlotModel()
{
    // Starts with zero-size text metrics and applies the limit rules to the default axes.
    auto state = std::make_shared<PlotMappingState>();
    state->metrics = std::make_shared<NoTextMetrics>();
    state_ = std::move(state);
    ApplyLimitRules();
}

PlotMappingState& ResponsePlotModel::Edit(bool relayout) const
{
    // Copy on write: while a marker's drawnUnder (or any other holder) shares the state, the edit
    // goes to a fresh copy, and the holder keeps what it had.
    if (state_.use_count() != 1) state_ = std::make_shared<PlotMappingState>(*state_);
    // Not shared, and made without const: nothing but this model sees it change.
    auto& state = const_cast<PlotMappingState&>(*state_);
    // Dropping the cached layout makes the next LayoutOf rebuild it from the edited state.
    if (relayout) state.layout.reset();
    return state;
}

void ResponsePlotModel::Redraw()
{
    if (autoRedraw_) RepaintNeeded();
}

void ResponsePlotModel::Invalidate()
{
    RepaintNeeded();
}

// Turning auto-redraw on repaints at once; turning it off repaints nothing.
void ResponsePlotModel::SetAutoRedraw(bool on)
{
    autoRedraw_ = on;
    Redraw();
}

void ResponsePlotModel::SetAxisColor(TColor color)
{
    axisColor_ = color;
    Invalidate();
}

void ResponsePlotModel::SetAxisStyle(TMyAxisStyle style)
{
    axisStyle_ = style;
    Redraw();
}

// Order matters: the new format is stored first, so that autoscaling and the log preparation see
// it; the limit rules then settle the resulting range.
void ResponsePlotModel::SetAxisFormat(PlotAxis PlotMappingState::*axis,
                                      std::vector<double> PlotSeries::*values, TMyAxisFormat format)
{
    (Edit(false).*axis).format = format;
    AutoScale(axis, values);
    PlotAxis& a = Edit(false).*axis;
    if (a.IsLog()) a.MakeRangeLogReady();
    ApplyLimitRules();
    Redraw();
}

void ResponsePlotModel::SetXAxisFormat(TMyAxisFormat format)
{
    SetAxisFormat(&PlotMappingState::xAxis, &PlotSeries::x, format);
}

void ResponsePlotModel::SetYAxisFormat(TMyAxisFormat format)
{
    SetAxisFormat(&PlotMappingState::yAxis, &PlotSeries::y, format);
}

// Label, title and readout settings change the regions, so these setters drop the cached layout
// (Edit(true)); grid and tick settings leave it (Edit(false)).
void ResponsePlotModel::SetShowXLabel(bool on)
{
    Edit(true).xAxis.showLabel = on;
    Redraw();
}

void ResponsePlotModel::SetShowYLabel(bool on)
{
    Edit(true).yAxis.showLabel = on;
    Redraw();
}

void ResponsePlotModel::SetXLabelFormat(TStringFloatFormat format)
{
    Edit(true).xAxis.labelFormat = format;
    Redraw();
}

void ResponsePlotModel::SetYLabelFormat(TStringFloatFormat format)
{
    Edit(true).yAxis.labelFormat = format;
    Redraw();
}

void ResponsePlotModel::SetXLabelPrecision(int precision)
{
    Edit(true).xAxis.labelPrecision = precision;
    Redraw();
}

void ResponsePlotModel::SetYLabelPrecision(int precision)
{
    Edit(true).yAxis.labelPrecision = precision;
    Redraw();
}

void ResponsePlotModel::SetXLabelDigits(int digits)
{
    Edit(true).xAxis.labelDigits = digits;
    Redraw();
}

void ResponsePlotModel::SetYLabelDigits(int digits)
{
    Edit(true).yAxis.labelDigits = digits;
    Redraw();
}

void ResponsePlotModel::SetShowCoordinates(bool on)
{
    Edit(true).showCoordinates = on;
    Redraw();
}

// Turning autoscale on rescales to the current data at once; turning it off keeps the present
// limits, because AutoScale returns early.
void ResponsePlotModel::SetXAutoScale(bool on)
{
    Edit(false).xAxis.autoScale = on;
    AutoScaleX();
    Redraw();
}

void ResponsePlotModel::SetYAutoScale(bool on)
{
    Edit(false).yAxis.autoScale = on;
    AutoScaleY();
    Redraw();
}

// The single-limit setters pass the other three limits unchanged through SetXYMinMax, so the
// finiteness check and the limit rules apply to them too.
void ResponsePlotModel::SetXMax(double v)
{
    SetXYMinMax(S().xAxis.min, v, S().yAxis.min, S().yAxis.max);
}

void ResponsePlotModel::SetXMin(double v)
{
    SetXYMinMax(v, S().xAxis.max, S().yAxis.min, S().yAxis.max);
}

void ResponsePlotModel::SetYMax(double v)
{
    SetXYMinMax(S().xAxis.min, S().xAxis.max, S().yAxis.min, v);
}

void ResponsePlotModel::SetYMin(double v)
{
    SetXYMinMax(S().xAxis.min, S().xAxis.max, v, S().yAxis.max);
}

void ResponsePlotModel::SetXYMinMax(double xMin, double xMax, double yMin, double yMax)
{
    // A limit that is not a number would make every pixel undefined.
    PlotMappingState& s = Edit(false);
    // Each non-finite limit keeps its old value, while the finite ones are still applied.
    if (Finite(xMin)) s.xAxis.min = xMin;
    if (Finite(xMax)) s.xAxis.max = xMax;
    if (Finite(yMin)) s.yAxis.min = yMin;
    if (Finite(yMax)) s.yAxis.max = yMax;
    ApplyLimitRules();
    Redraw();
}

void ResponsePlotModel::ApplyLimitRules()
{
    PlotMappingState& s = Edit(false);
    s.xAxis.ApplyLimitRules();
    s.yAxis.ApplyLimitRules();
}

void ResponsePlotModel::SetPointSize(int size)
{
    // For example, 0 becomes 1 and 15 becomes 10.
    pointSize_ = std::clamp(size, 1, 10);
    Redraw();
}

// Horizontal grid lines and ticks belong to the Y axis, and vertical ones to the X axis.
void ResponsePlotModel::SetShowHorzGrid(bool on)
{
    Edit(false).yAxis.showGrid = on;
    Redraw();
}

void ResponsePlotModel::SetShowVertGrid(bool on)
{
    Edit(false).xAxis.showGrid = on;
    Redraw();
}

void ResponsePlotModel::SetShowHorzTicks(bool on)
{
    Edit(false).yAxis.showTicks = on;
    Redraw();
}

void ResponsePlotModel::SetShowVertTicks(bool on)
{
    Edit(false).xAxis.showTicks = on;
    Redraw();
}

// A horizontal tick is bounded by the control width and a vertical one by its height; negative
// lengths become 0.
void ResponsePlotModel::SetHorzTickLength(int length)
{
    const int most = std::max(0, ControlWidth());
    Edit(false).yAxis.tickLength = std::clamp(length, 0, most);
    Redraw();
}

void ResponsePlotModel::SetVertTickLength(int length)
{
    const int most = std::max(0, ControlHeight());
    Edit(false).xAxis.tickLength = std::clamp(length, 0, most);
    Redraw();
}

void ResponsePlotModel::SetNumHorzGrid(int n)
{
    // Negative counts become 0; the upper bound is applied only when drawing, through
    // DrawnGridLines.
    Edit(false).yAxis.gridLines = std::max(0, n);
    Redraw();
}

void ResponsePlotModel::SetNumVertGrid(int n)
{
    Edit(false).xAxis.gridLines = std::max(0, n);
    Redraw();
}

void ResponsePlotModel::SetGridColor(TColor color)
{
    gridColor_ = color;
    Redraw();
}

void ResponsePlotModel::SetShowXTitle(bool on)
{
    Edit(true).xAxis.showTitle = on;
    Redraw();
}

void ResponsePlotModel::SetShowYTitle(bool on)
{
    Edit(true).yAxis.showTitle = on;
    Redraw();
}

void ResponsePlotModel::SetShowPlotTitle(bool on)
{
    Edit(true).showPlotTitle = on;
    Redraw();
}

void ResponsePlotModel::SetXTitle(const std::string& text)
{
    CheckText(text);
    Edit(true).xAxis.title = text;
    Redraw();
}

void ResponsePlotModel::SetYTitle(const std::string& text)
{
    CheckText(text);
    Edit(true).yAxis.title = text;
    Redraw();
}

void ResponsePlotModel::SetPlotTitle(const std::string& text)
{
    CheckText(text);
    Edit(true).plotTitle = text;
    Redraw();
}

// Only stored; no repaint follows.
void ResponsePlotModel::SetMousePosition(double x, double y)
{
    mouseX_ = x;
    mouseY_ = y;
}

void ResponsePlotModel::SetBackgroundColor(TColor color)
{
    backgroundColor_ = color;
    Invalidate();
}

void ResponsePlotModel::SetFFTNuimber(TFFTNumber n)
{
    // An enumerator outside the range keeps the previous setting.
    if (n < TFFTNumber::n256 || n > TFFTNumber::n4096) return;
    fftNumber_ = n;
}

void ResponsePlotModel::SetSampleRate(TSampleRate rate)
{
    if (rate < TSampleRate::n48000 || rate > TSampleRate::n192000) return;
    sampleRate_ = rate;
}

int ResponsePlotModel::GridPointCount() const
{
    // The enumerator's ordinal k gives 256·2^k points; ordinal 4 gives 4096.
    return 256 << static_cast<int>(fftNumber_);
}

double ResponsePlotModel::GridTopFrequency() const
{
    // Ordinal 0 gives 24000 and ordinal 1 gives 48000.
    return (static_cast<int>(sampleRate_) + 1) * 24000.0;
}

// ---- plots ----

PlotSeries* ResponsePlotModel::Find(int plotIndex)
{
    // Returns the first series carrying the index, or null when there is none.
    for (PlotSeries& s : plots_)
        if (s.index == plotIndex) return &s;
    return nullptr;
}

const PlotSeries* ResponsePlotModel::Find(int plotIndex) const
{
    for (const PlotSeries& s : plots_)
        if (s.index == plotIndex) return &s;
    return nullptr;
}

bool ResponsePlotModel::AddPlot(std::vector<double> x, std::vector<double> y, int plotIndex, CurveColor color,
                                int style)
{
    // An existing series keeps its colour and style; only its data is replaced.
    if (PlotSeries* s = Find(plotIndex)) {
        s->x = std::move(x);
        s->y = std::move(y);
        return true;
    }
    // New series go to the front of plots_.
    plots_.insert(plots_.begin(), PlotSeries{std::move(x), std::move(y), color, style, plotIndex});
    return false;
}

void ResponsePlotModel::AfterDataChange()
{
    // Each axis is rescaled only when its autoScale is on.
    AutoScaleY();
    AutoScaleX();
    Redraw();
}

bool ResponsePlotModel::FFTDraw(const double* y, int count, int plotIndex, CurveColor color, int style)
{
    // A null array or a negative count still adds (or empties) the series, with no points; X is
    // the sample index 0 .. count-1.
    count = y == nullptr ? 0 : std::max(0, count);
    std::vector<double> xs(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        xs[static_cast<std::size_t>(i)] = i;
    const bool existed = AddPlot(std::move(xs), std::vector<double>(y, y + count), plotIndex, color, style);
    AfterDataChange();
    return existed;
}

bool ResponsePlotModel::FFTDraw(const double* x, const double* y, int count, int plotIndex, CurveColor color,
                                int style)
{
    count = x == nullptr || y == nullptr ? 0 : std::max(0, count);
    const bool existed = AddPlot(std::vector<double>(x, x + count), std::vector<double>(y, y + count),
                                 plotIndex, color, style);
    AfterDataChange();
    return existed;
}

bool ResponsePlotModel::FFTDraw(const double* y, int count, double firstX, double lastX, int plotIndex,
                                CurveColor color, int style)
{
    count = y == nullptr ? 0 : std::max(0, count);
    std::vector<double> xs(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        xs[static_cast<std::size_t>(i)] = count == 1 ? firstX : firstX + i * (lastX - firstX) / (count - 1);
    const bool existed = AddPlot(std::move(xs), std::vector<double>(y, y + count), plotIndex, color, style);
    AfterDataChange();
    return existed;
}

bool ResponsePlotModel::RemovePlot(int plotIndex)
{
    const auto it = std::find_if(plots_.begin(), plots_.end(),
                                 [plotIndex](const PlotSeries& s) { return s.index == plotIndex; });
    // An index not present leaves the data and the scale untouched.
    if (it == plots_.end()) return false;
    plots_.erase(it);
    AfterDataChange();
    return true;
}

bool ResponsePlotModel::SetPlotColor(CurveColor color, int plotIndex)
{
    PlotSeries* s = Find(plotIndex);
    if (s == nullptr) return false;
    s->color = color;
    // A colour change repaints even with auto-redraw off; a style change does not.
    Invalidate();
    return true;
}

bool ResponsePlotModel::SetPlotStyle(int style, int plotIndex)
{
    PlotSeries* s = Find(plotIndex);
    if (s == nullptr) return false;
    s->style = style;
    Redraw();
    return true;
}

bool ResponsePlotModel::GetPlotStyle(int& style, int plotIndex) const
{
    const PlotSeries* s = Find(plotIndex);
    if (s == nullptr) return false;
    style = s->style;
    return true;
}

bool ResponsePlotModel::GetPlotColor(CurveColor& color, int plotIndex) const
{
    const PlotSeries* s = Find(plotIndex);
    if (s == nullptr) return false;
    color = s->color;
    return true;
}

bool ResponsePlotModel::GetPlotNumPoints(int& count, int plotIndex) const
{
    const PlotSeries* s = Find(plotIndex);
    if (s == nullptr) return false;
    // The count is the Y array's length.
    count = static_cast<int>(s->y.size());
    return true;
}

bool ResponsePlotModel::GetPlotX(std::vector<double>& x, int plotIndex) const
{
    const PlotSeries* s = Find(plotIndex);
    if (s == nullptr) return false;
    x = s->x;
    return true;
}

bool ResponsePlotModel::GetPlotY(std::vector<double>& y, int plotIndex) const
{
    const PlotSeries* s = Find(plotIndex);
    if (s == nullptr) return false;
    y = s->y;
    return true;
}

void ResponsePlotModel::AutoScale(PlotAxis PlotMappingState::*axis, std::vector<double> PlotSeries::*values)
{
    // Axes with autoScale off keep their limits. Otherwise the limits become the finite range of
    // that coordinate over all series, or -1 .. 1 with no data, and the limit rules then adjust
    // them.
    if (!(S().*axis).autoScale) return;
    PlotAxis& a = Edit(false).*axis;
    DataRange(plots_, values, a.min, a.max);
    ApplyLimitRules();
}

void ResponsePlotModel::AutoScaleY()
{
    AutoScale(&PlotMappingState::yAxis, &PlotSeries::y);
}

void ResponsePlotModel::AutoScaleX()
{
    AutoScale(&PlotMappingState::xAxis, &PlotSeries::x);
}

void ResponsePlotModel::AutoScaleBoth()
{
    AutoScaleY();
    AutoScaleX();
    // Repaints even with auto-redraw off.
    Invalidate();
}

// ---- blocks, cursor line, text ----

void ResponsePlotModel::DrawBlock(double value, double position, CurveColor color, int block, bool hidden,
                                  int shape)
{
    // A block index outside 0 .. kBlockCount-1 is ignored.
    if (block < 0 || block >= kBlockCount) return;
    PlotBlock& b = blocks_[block];
    b.value = value;
    b.position = position;
    b.color = color;
    b.hidden = hidden;
    b.shape = shape != 0 ? 1 : 0;
    // A non-finite value or position unplaces and unpins the block, so IsBlockPlaced turns false.
    b.placed = Finite(value) && Finite(position);
    b.pinned = b.placed;
    // The point is owed to the size the control has now, which a hidden resize may have
    // changed without telling.
    SyncControlSize();
    // Sharing the current state with the block freezes its mapping: the next Edit copies the
    // state, and GetBlockPos still maps through this one.
    b.drawnUnder = b.placed ? state_ : nullptr;
    Invalidate();
}

std::optional<TPoint> ResponsePlotModel::GetBlockPos(int block) const
{
    if (!IsBlockPlaced(block)) return std::nullopt;
    const PlotBlock& b = blocks_[block];
    // The first query maps the point through the recorded state, caches the pixels and releases
    // the state; later queries return those pixels even after the axes change.
    if (b.drawnUnder) {
        const PlotMapping m = MappingOf(*b.drawnUnder);
        b.screenX = m.ScreenX(b.position);
        b.screenY = m.ScreenY(b.value);
        b.drawnUnder.reset();
    }
    // Pinned blocks return the pixels given to SetBlockPosition.
    return TPoint{TruncPixel(b.screenX), TruncPixel(b.screenY)};
}

std::optional<TPoint> ResponsePlotModel::GetBlockPaintPos(int block) const
{
    if (block < 0 || block >= kBlockCount || !blocks_[block].placed) return std::nullopt;
    const PlotBlock& b = blocks_[block];
    // Maps through the current axes; unlike GetBlockPos, it ignores recorded and pinned pixels and
    // needs a placed block.
    return TPoint{TruncPixel(ScreenX(b.position)), TruncPixel(ScreenY(b.value))};
}

void ResponsePlotModel::SetBlockPosition(double x, double y, int block)
{
    if (block < 0 || block >= kBlockCount || !Finite(x) || !Finite(y)) return;
    PlotBlock& b = blocks_[block];
    // Pixels are set directly; the block counts as placed afterwards, even if DrawBlock never
    // placed it.
    b.screenX = x;
    b.screenY = y;
    b.drawnUnder.reset();
    b.pinned = true;
}

bool ResponsePlotModel::IsBlockPlaced(int block) const
{
    return block >= 0 && block < kBlockCount && (blocks_[block].placed || blocks_[block].pinned);
}

const PlotBlock& ResponsePlotModel::Block(int block) const
{
    // An out-of-range index gives the first or the last block.
    return blocks_[std::clamp(block, 0, kBlockCount - 1)];
}

void ResponsePlotModel::DrawLine(double x, CurveColor color, bool withMarker)
{
    // The line is marked visible only when x is finite.
    cursor_ = PlotCursorLine{x, color, withMarker, Finite(x)};
    Invalidate();
}

void ResponsePlotModel::DrawTextA(int x, int y, int fontSize, CurveColor color, const std::string& fontName,
                                  const std::string& text)
{
    // Only one overlay exists; each call replaces it.
    PlotTextOverlay overlay{text, x, y, fontSize, fontName, color};
    CheckTextOverlay(overlay);
    text_ = std::move(overlay);
    Invalidate();
}

// ---- mapping ----

double PlotMapping::ScreenX(double v) const
{
    // On a log axis, log10(v) is compared with xMin .. xMax, and non-positive values take the
    // floor. Linear example: width 400, range 0 .. 100, v 25 gives 100.
    if (xLog) return width * ((v > 0.0 ? std::log10(v) : xLogFloor) - xMin) / (xMax - xMin);
    return width * (v - xMin) / (xMax - xMin);
}

double PlotMapping::ScreenY(double v) const
{
    // Rows run downward: yMin maps to the bottom row (height) and yMax to 0. For example, height
    // 200, range -18 .. 18, v 0 gives 100.
    if (yLog) return height - height * ((v > 0.0 ? std::log10(v) : yLogFloor) - yMin) / (yMax - yMin);
    return height - height * (v - yMin) / (yMax - yMin);
}

PlotMapping ResponsePlotModel::Mapping() const
{
    // The control size is synchronised first, so the mapping fits the size the control has now.
    return MappingOf(Fresh().S());
}

PlotMapping ResponsePlotModel::MappingOf(const PlotMappingState& s)
{
    const PlotLayout& layout = LayoutOf(s);
    const PlotAxis& xa = s.xAxis;
    const PlotAxis& ya = s.yAxis;
    PlotMapping m;
    // A page width set by SetPlotWidth replaces the area's width, because the page is stretched
    // into the area.
    m.width = layout.plotPageWidth.value_or(layout.plot.Width());
    m.height = layout.plot.Height();
    m.xLog = xa.IsLog();
    m.yLog = ya.IsLog();
    m.xMin = xa.ScaleMin();
    m.xMax = xa.ScaleMax();
    m.yMin = ya.ScaleMin();
    m.yMax = ya.ScaleMax();
    if (m.xLog) m.xLogFloor = xa.LogFloor();
    if (m.yLog) m.yLogFloor = ya.LogFloor();
    return m;
}

double ResponsePlotModel::PlotX(int controlX) const
{
    const double w = GetPlotWidth();
    // With no plot area there is nothing to invert, so the axis minimum is returned.
    if (w <= 0.0) return S().xAxis.min;
    return S().xAxis.ValueAt(static_cast<double>(controlX) - Layout().plot.Left, w);
}

double ResponsePlotModel::PlotY(int controlY) const
{
    const double h = GetPlotHeight();
    if (h <= 0.0) return S().yAxis.min;
    // Screen rows run down, values up.
    const double dy = static_cast<double>(controlY) - Layout().plot.Top - h;
    return S().yAxis.ValueAt(-dy, h);
}

// ---- frame geometry ----

std::vector<int> ResponsePlotModel::HorizontalGridRows() const
{
    const PlotAxis& ya = S().yAxis;
    const int lines = DrawnGridLines(ya.gridLines, GetPlotHeight());
    std::vector<int> rows;
    if (!ya.IsLog()) {
        // Lines are spaced evenly between the limits, ends excluded: 5 lines over -18 .. 18 fall
        // at -12, -6, 0, 6, 12.
        for (int i = 1; i <= lines; ++i)
            rows.push_back(TruncPixel(ScreenY(ya.min + i * (ya.max - ya.min) / (lines + 1.0))));
        return rows;
    }
    // On a log axis, lines counts the lines inside each decade.
    for (double v : LogGridValues(ya.logMin, ya.logMax, lines, GetPlotHeight()))
        rows.push_back(TruncPixel(ScreenY(v)));
    return rows;
}

std::vector<int> ResponsePlotModel::VerticalGridColumns() const
{
    std::vector<int> columns;
    if (!S().xAxis.IsLog()) {
        // The frequency grid: 10, 20 .. 100 Hz, 100, 200 .. 1000 Hz and so on.
        const double n = GridPointCount();
        const double decades = std::log10(GridTopFrequency());
        for (int q = 1; q <= 14; ++q)
            for (int j = 1; j <= 10; ++j)
                columns.push_back(TruncPixel(ScreenX(n * std::log10(j * std::pow(10.0, q)) / decades)));
        return columns;
    }
    const PlotAxis& x = S().xAxis;
    const int w = GetPlotWidth();
    // The per-decade count is bounded by the width before LogGridValues also bounds the total.
    for (double v : LogGridValues(x.logMin, x.logMax, DrawnGridLines(x.gridLines, w), w))
        columns.push_back(TruncPixel(ScreenX(v)));
    return columns;
}

std::vector<PlotLabel> ResponsePlotModel::XAxisLabels() const
{
    std::vector<PlotLabel> labels;
    const double n = GridPointCount();
    const double decades = std::log10(GridTopFrequency());
    for (int q = 1; q <= 14; ++q) {
        // n·q/decades is where 10^q Hz falls on the grid, by the same formula as the vertical grid
        // columns.
        const double x = ScreenX(n * q / decades);
        // From q = 3 the value is shown in kilohertz: q = 3 labels 10^0 followed by "KHz".
        const std::string text = q >= 3 ? S().xAxis.LabelText(std::pow(10.0, q - 3)) + "KHz"
                                        : S().xAxis.LabelText(std::pow(10.0, q)) + "Hz";
        const int tw = Measure(PlotFont::AxisLabel, text).width;
        // Centred on its grid position by moving it left by half its measured width.
        labels.push_back({text, TruncPixel(x - tw / 2.0), 1});
    }
    return labels;
}

std::vector<PlotLabel> ResponsePlotModel::YAxisLabels() const
{
    const PlotAxis& ya = S().yAxis;
    std::vector<PlotLabel> labels;
    const int pageWidth = Layout().yLabels.Width();
    auto add = [&](double value, auto yOf) {
        const std::string text = ya.LabelText(value) + "dB";
        const PlotTextSize size = Measure(PlotFont::AxisLabel, text);
        // Labels are right-aligned 2 pixels inside the label column.
        labels.push_back({text, pageWidth - size.width - 2, yOf(size.height)});
    };
    if (!ya.IsLog()) {
        // The maximum's label sits at the top row, and the minimum's label ends at the minimum's
        // row; the labels in between are centred on their grid lines.
        add(ya.max, [](int) { return 0; });
        add(ya.min, [&](int th) { return TruncPixel(ScreenY(ya.min) - th); });
        const int lines = DrawnGridLines(ya.gridLines, GetPlotHeight());
        for (int i = 1; i <= lines; ++i) {
            const double v = ya.min + i * (ya.max - ya.min) / (lines + 1.0);
            add(v, [&](int th) { return TruncPixel(ScreenY(v) - th / 2); });
        }
        return labels;
    }
    // Log labels mark each decade strictly above floor(logMin) and below logMax, capped at the
    // plot height plus 2.
    const std::size_t most = static_cast<std::size_t>(DrawnGridLines(INT_MAX, GetPlotHeight())) + 2;
    for (double k = std::floor(ya.logMin) + 1.0; k < ya.logMax && labels.size() < most; k += 1.0) {
        const double v = std::pow(10.0, k);
        add(v, [&](int th) { return TruncPixel(ScreenY(v) - th / 2); });
    }
    return labels;
}

// ---- layout ----

PlotTextSize ResponsePlotModel::Measure(PlotFont font, const std::string& text) const
{
    return S().metrics->Measure(font, text);
}

void ResponsePlotModel::SetTextMetrics(std::shared_ptr<const PlotTextMetrics> metrics)
{
    // A null metrics object is ignored.
    if (!metrics) return;
    Edit(true).metrics = std::move(metrics);
    Invalidate();
}

void ResponsePlotModel::SetControlSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    // An unchanged size keeps the cached layout and does not repaint.
    if (width == S().controlWidth && height == S().controlHeight) return;
    PlotMappingState& s = Edit(true);
    s.controlWidth = width;
    s.controlHeight = height;
    Invalidate();
}

bool ResponsePlotModel::SetPlotWidth(int width)
{
    // The page's picture is never larger than the control it is stretched into.
    const int most = ControlWidth();
    // The layout is built first, so that the page width is stored on it; the next rebuild, which
    // Edit(true) triggers, drops it again.
    LayoutOf(Edit(false));
    Edit(false).layout->plotPageWidth = std::clamp(width, 0, most);
    // Returns true whatever the width; the width is clamped to 0 .. control width, and no repaint
    // follows.
    return true;
}

void ResponsePlotModel::Relayout()
{
    Edit(true);
    Invalidate();
}

const ResponsePlotModel& ResponsePlotModel::Fresh() const
{
    SyncControlSize();
    return *this;
}

void ResponsePlotModel::SyncControlSize() const
{
    // With no actual size reported, the stored size stays. A changed size drops the layout but
    // does not repaint, unlike SetControlSize.
    const std::optional<TPoint> size = ActualControlSize();
    if (!size) return;
    const int w = std::max(0, size->X);
    const int h = std::max(0, size->Y);
    if (w == S().controlWidth && h == S().controlHeight) return;
    PlotMappingState& s = Edit(true);
    s.controlWidth = w;
    s.controlHeight = h;
}

const PlotLayout& ResponsePlotModel::LayoutOf(const PlotMappingState& s)
{
    // One layout is built per state and reused until an Edit(true) clears it; the measuring lambda
    // borrows the metrics only during this call.
    if (!s.layout) {
        const PlotTextMetrics& metrics = *s.metrics;
        s.layout =
            LayOutPlot(PlotLayoutSettings{s.xAxis, s.yAxis, s.plotTitle, s.showPlotTitle, s.showCoordinates,
                                          kRightMargin},
                       s.controlWidth, s.controlHeight, [&metrics](PlotFont font, const std::string& text) {
                           return metrics.Measure(font, text);
                       });
    }
    return *s.layout;
}

// ---- own zoom and pan ----

std::optional<ResponsePlotModel::DragSteps> ResponsePlotModel::DragStep(int dx, int dy) const
{
    // Converts a pixel drag into axis units: q = pixels·span/extent, and f = 10^q is the same step
    // as a factor on a log axis. Span 36 over 180 rows with dy 10 gives qy = 2; 2 decades over 400
    // columns with dx 100 gives qx = 0.5 and fx ≈ 3.16.
    const double w = GetPlotWidth();
    const double h = GetPlotHeight();
    if (w <= 0.0 || h <= 0.0) return std::nullopt;
    DragSteps step{};
    step.xLog = S().xAxis.IsLog();
    step.yLog = S().yAxis.IsLog();
    step.qx = dx * S().xAxis.ScaleSpan() / w;
    step.qy = dy * S().yAxis.ScaleSpan() / h;
    step.fx = std::pow(10.0, step.qx);
    step.fy = std::pow(10.0, step.qy);
    return step;
}

void ResponsePlotModel::PanBy(int dx, int dy)
{
    const auto step = DragStep(dx, dy);
    if (!step) return;
    const auto [xLog, yLog, qx, qy, fx, fy] = *step;
    const PlotAxis& xa = S().xAxis;
    const PlotAxis& ya = S().yAxis;
    // X limits move against the drag and Y limits with it, because rows run down. Linear 0 .. 100
    // with qx 10 becomes -10 .. 90.
    SetXYMinMax(xLog ? xa.min / fx : xa.min - qx, xLog ? xa.max / fx : xa.max - qx,
                yLog ? ya.min * fy : ya.min + qy, yLog ? ya.max * fy : ya.max + qy);
    // Repaints even when SetXYMinMax did not, with auto-redraw off.
    Invalidate();
}

void ResponsePlotModel::ZoomBy(int dx, int dy)
{
    const auto step = DragStep(dx, dy);
    if (!step) return;
    const auto [xLog, yLog, qx, qy, fx, fy] = *step;
    const PlotAxis& xa = S().xAxis;
    const PlotAxis& ya = S().yAxis;
    // A positive X drag pulls both X limits inward, and a positive Y drag pushes both Y limits
    // outward: 0 .. 100 with qx 10 becomes 10 .. 90, and -18 .. 18 with qy 2 becomes -20 .. 20.
    SetXYMinMax(xLog ? xa.min * fx : xa.min + qx, xLog ? xa.max / fx : xa.max - qx,
                yLog ? ya.min / fy : ya.min - qy, yLog ? ya.max * fy : ya.max + qy);
    Invalidate();
}

void ResponsePlotModel::ZoomTo(const TRect& r)
{
    // The rectangle's bottom edge gives the Y minimum, because rows run down.
    SetXYMinMax(PlotX(r.Left), PlotX(r.Right), PlotY(r.Bottom), PlotY(r.Top));
    Invalidate();
}

// ---- copying ----

void ResponsePlotModel::AssignPlotProperties(const ResponsePlotModel& o)
{
    autoRedraw_ = o.autoRedraw_;
    axisColor_ = o.axisColor_;
    axisStyle_ = o.axisStyle_;
    pointSize_ = o.pointSize_;
    gridColor_ = o.gridColor_;
    mouseControl_ = o.mouseControl_;
    fftNumber_ = o.fftNumber_;
    {
        // Axes and titles change the regions, so the cached layout is dropped.
        PlotMappingState& s = Edit(true);
        s.xAxis = o.S().xAxis;
        s.yAxis = o.S().yAxis;
        s.showCoordinates = o.S().showCoordinates;
        s.showPlotTitle = o.S().showPlotTitle;
        s.plotTitle = o.S().plotTitle;
    }
    AssignFonts(o);
    // The copied axes pass through this model's limit rules.
    ApplyLimitRules();
    Redraw();
}

void ResponsePlotModel::AssignPlotData(const ResponsePlotModel& other)
{
    // Each copy goes to the head, so the copy holds the plots in the reverse order.
    std::vector<PlotSeries> copy(other.plots_.rbegin(), other.plots_.rend());
    plots_ = std::move(copy);
    AutoScaleY();
    AutoScaleX();
    // The rescaled data may change the label widths, so the layout is rebuilt.
    Edit(true);
    Redraw();
}

void ResponsePlotModel::AppendPlotData(const ResponsePlotModel& other)
{
    if (&other == this) return;
    // A series whose index is already here takes the new data but keeps its own colour and style;
    // the others go to the front, so they end up in reverse order.
    for (const PlotSeries& s : other.plots_)
        AddPlot(s.x, s.y, s.index, s.color, s.style);
    AutoScaleY();
    AutoScaleX();
    Edit(true);
    Redraw();
}

void ResponsePlotModel::AssignPlot(const ResponsePlotModel& other)
{
    if (&other == this) return;
    std::vector<PlotSeries> copy(other.plots_.rbegin(), other.plots_.rend());
    plots_ = std::move(copy);
    // Data comes first so that the copied autoscale settings then rescale to it.
    AssignPlotProperties(other);
    AutoScaleY();
    AutoScaleX();
    Edit(true);
    Redraw();
}

void ApplyMainFormPlotSettings(ResponsePlotModel& m)
{
    const bool autoRedraw = m.GetAutoRedraw();
    // Auto-redraw is off while the settings change, so most setters do not repaint one by one;
    // restoring it repaints once if it was on, although the colour setters repaint regardless.
    m.SetAutoRedraw(false);
    m.SetBackgroundColor(clBlack);
    m.SetAxisColor(clLime);
    // Autoscaling goes off before the limits are set, so later data changes keep these limits.
    m.SetYAutoScale(false);
    m.SetXAutoScale(false);
    // X runs in grid-point units, from point 1100 to the last of the kGridPoints points.
    m.SetXYMinMax(1100.0, kGridPoints, -18.0, 18.0);
    m.SetNumVertGrid(10);
    m.SetNumHorzGrid(5);
    m.SetGridColor(clGreen);
    m.SetShowXTitle(false);
    m.SetShowYTitle(false);
    m.SetShowPlotTitle(false);
    m.SetFFTNuimber(TFFTNumber::n4096);
    m.SetSampleRate(TSampleRate::n48000);
    m.SetMouseControl(false);
    m.SetAutoRedraw(autoRedraw);
}
