#include "response/curves/response_plot_model.h"

#include "response/curves/plot_curve.h"

#include <algorithm>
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
// lines evenly spaced inside it. The count is bounded by the limits' range.
std::vector<double> LogGridValues(double logMin, double logMax, int between)
{
    std::vector<double> values;
    for (double k = std::floor(logMin); k < logMax && values.size() < 10000; k += 1.0) {
        const double lo = std::pow(10.0, k);
        const double hi = std::pow(10.0, k + 1.0);
        values.push_back(lo);
        for (int j = 1; j <= between; ++j)
            values.push_back(lo + j * (hi - lo) / (between + 1));
    }
    return values;
}

} // namespace

// ---- construction and settings ----

ResponsePlotModel::ResponsePlotModel()
{
    ApplyLimitRules();
}

void ResponsePlotModel::Redraw()
{
    if (autoRedraw_) RepaintNeeded();
}

void ResponsePlotModel::Invalidate()
{
    RepaintNeeded();
}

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

void ResponsePlotModel::SetAxisFormat(PlotAxis& axis, std::vector<double> PlotSeries::*values,
                                      TMyAxisFormat format)
{
    SettleBlockPoints();
    axis.format = format;
    AutoScale(axis, values);
    if (axis.IsLog()) axis.MakeRangeLogReady();
    ApplyLimitRules();
    Redraw();
}

void ResponsePlotModel::SetXAxisFormat(TMyAxisFormat format)
{
    SetAxisFormat(xAxis_, &PlotSeries::x, format);
}

void ResponsePlotModel::SetYAxisFormat(TMyAxisFormat format)
{
    SetAxisFormat(yAxis_, &PlotSeries::y, format);
}

void ResponsePlotModel::SetShowXLabel(bool on)
{
    SettleBlockPoints();
    xAxis_.showLabel = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetShowYLabel(bool on)
{
    SettleBlockPoints();
    yAxis_.showLabel = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetXLabelFormat(TStringFloatFormat format)
{
    SettleBlockPoints();
    xAxis_.labelFormat = format;
    SetShowXLabel(xAxis_.showLabel);
}

void ResponsePlotModel::SetYLabelFormat(TStringFloatFormat format)
{
    SettleBlockPoints();
    yAxis_.labelFormat = format;
    SetShowYLabel(yAxis_.showLabel);
}

void ResponsePlotModel::SetXLabelPrecision(int precision)
{
    SettleBlockPoints();
    xAxis_.labelPrecision = precision;
    SetShowXLabel(xAxis_.showLabel);
}

void ResponsePlotModel::SetYLabelPrecision(int precision)
{
    SettleBlockPoints();
    yAxis_.labelPrecision = precision;
    SetShowYLabel(yAxis_.showLabel);
}

void ResponsePlotModel::SetXLabelDigits(int digits)
{
    SettleBlockPoints();
    xAxis_.labelDigits = digits;
    SetShowXLabel(xAxis_.showLabel);
}

void ResponsePlotModel::SetYLabelDigits(int digits)
{
    SettleBlockPoints();
    yAxis_.labelDigits = digits;
    SetShowYLabel(yAxis_.showLabel);
}

void ResponsePlotModel::SetShowCoordinates(bool on)
{
    SettleBlockPoints();
    showCoordinates_ = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetXAutoScale(bool on)
{
    xAxis_.autoScale = on;
    AutoScaleX();
    Redraw();
}

void ResponsePlotModel::SetYAutoScale(bool on)
{
    yAxis_.autoScale = on;
    AutoScaleY();
    Redraw();
}

void ResponsePlotModel::SetXMax(double v)
{
    SetXYMinMax(xAxis_.min, v, yAxis_.min, yAxis_.max);
}

void ResponsePlotModel::SetXMin(double v)
{
    SetXYMinMax(v, xAxis_.max, yAxis_.min, yAxis_.max);
}

void ResponsePlotModel::SetYMax(double v)
{
    SetXYMinMax(xAxis_.min, xAxis_.max, yAxis_.min, v);
}

void ResponsePlotModel::SetYMin(double v)
{
    SetXYMinMax(xAxis_.min, xAxis_.max, v, yAxis_.max);
}

void ResponsePlotModel::SetXYMinMax(double xMin, double xMax, double yMin, double yMax)
{
    SettleBlockPoints();
    // A limit that is not a number would make every pixel undefined.
    if (Finite(xMin)) xAxis_.min = xMin;
    if (Finite(xMax)) xAxis_.max = xMax;
    if (Finite(yMin)) yAxis_.min = yMin;
    if (Finite(yMax)) yAxis_.max = yMax;
    ApplyLimitRules();
    Redraw();
}

void ResponsePlotModel::ApplyLimitRules()
{
    xAxis_.ApplyLimitRules();
    yAxis_.ApplyLimitRules();
}

void ResponsePlotModel::SetPointSize(int size)
{
    pointSize_ = std::clamp(size, 1, 10);
    Redraw();
}

void ResponsePlotModel::SetShowHorzGrid(bool on)
{
    yAxis_.showGrid = on;
    Redraw();
}

void ResponsePlotModel::SetShowVertGrid(bool on)
{
    xAxis_.showGrid = on;
    Redraw();
}

void ResponsePlotModel::SetShowHorzTicks(bool on)
{
    yAxis_.showTicks = on;
    Redraw();
}

void ResponsePlotModel::SetShowVertTicks(bool on)
{
    xAxis_.showTicks = on;
    Redraw();
}

void ResponsePlotModel::SetHorzTickLength(int length)
{
    yAxis_.tickLength = std::clamp(length, 0, std::max(0, ControlWidth()));
    Redraw();
}

void ResponsePlotModel::SetVertTickLength(int length)
{
    xAxis_.tickLength = std::clamp(length, 0, std::max(0, ControlHeight()));
    Redraw();
}

void ResponsePlotModel::SetNumHorzGrid(int n)
{
    yAxis_.gridLines = std::max(0, n);
    Redraw();
}

void ResponsePlotModel::SetNumVertGrid(int n)
{
    xAxis_.gridLines = std::max(0, n);
    Redraw();
}

void ResponsePlotModel::SetGridColor(TColor color)
{
    gridColor_ = color;
    Redraw();
}

void ResponsePlotModel::SetShowXTitle(bool on)
{
    SettleBlockPoints();
    xAxis_.showTitle = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetShowYTitle(bool on)
{
    SettleBlockPoints();
    yAxis_.showTitle = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetShowPlotTitle(bool on)
{
    SettleBlockPoints();
    showPlotTitle_ = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetXTitle(const std::string& text)
{
    SettleBlockPoints();
    xAxis_.title = text;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetYTitle(const std::string& text)
{
    SettleBlockPoints();
    yAxis_.title = text;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetPlotTitle(const std::string& text)
{
    SettleBlockPoints();
    plotTitle_ = text;
    LayOut();
    Redraw();
}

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

int ResponsePlotModel::GridPointCount() const
{
    return 256 << static_cast<int>(fftNumber_);
}

double ResponsePlotModel::GridTopFrequency() const
{
    return (static_cast<int>(sampleRate_) + 1) * 24000.0;
}

// ---- plots ----

PlotSeries* ResponsePlotModel::Find(int plotIndex)
{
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
    if (PlotSeries* s = Find(plotIndex)) {
        s->x = std::move(x);
        s->y = std::move(y);
        return true;
    }
    plots_.insert(plots_.begin(), PlotSeries{std::move(x), std::move(y), color, style, plotIndex});
    return false;
}

void ResponsePlotModel::AfterDataChange()
{
    AutoScaleY();
    AutoScaleX();
    Redraw();
}

bool ResponsePlotModel::FFTDraw(const double* y, int count, int plotIndex, CurveColor color, int style)
{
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

void ResponsePlotModel::AutoScale(PlotAxis& axis, std::vector<double> PlotSeries::*values)
{
    if (!axis.autoScale) return;
    SettleBlockPoints();
    DataRange(plots_, values, axis.min, axis.max);
    ApplyLimitRules();
}

void ResponsePlotModel::AutoScaleY()
{
    AutoScale(yAxis_, &PlotSeries::y);
}

void ResponsePlotModel::AutoScaleX()
{
    AutoScale(xAxis_, &PlotSeries::x);
}

void ResponsePlotModel::AutoScaleBoth()
{
    AutoScaleY();
    AutoScaleX();
    Invalidate();
}

// ---- blocks, cursor line, text ----

void ResponsePlotModel::DrawBlock(double value, double position, CurveColor color, int block, bool hidden,
                                  int shape)
{
    if (block < 0 || block >= kBlockCount) return;
    PlotBlock& b = blocks_[block];
    b.value = value;
    b.position = position;
    b.color = color;
    b.hidden = hidden;
    b.shape = shape != 0 ? 1 : 0;
    b.placed = Finite(value) && Finite(position);
    b.pinned = b.placed;
    // The point is owed to the size the control has now, which a hidden resize may have
    // changed without telling.
    SyncControlSize();
    b.pointOwed = b.placed;
    pointsOwed_ = pointsOwed_ || b.placed;
    Invalidate();
}

std::optional<TPoint> ResponsePlotModel::GetBlockPos(int block) const
{
    if (!IsBlockPlaced(block)) return std::nullopt;
    SyncControlSize();
    SettleBlockPoints();
    const PlotBlock& b = blocks_[block];
    return TPoint{TruncPixel(b.screenX), TruncPixel(b.screenY)};
}

std::optional<TPoint> ResponsePlotModel::GetBlockPaintPos(int block) const
{
    if (block < 0 || block >= kBlockCount || !blocks_[block].placed) return std::nullopt;
    const PlotBlock& b = blocks_[block];
    return TPoint{TruncPixel(ScreenX(b.position)), TruncPixel(ScreenY(b.value))};
}

void ResponsePlotModel::SetBlockPosition(double x, double y, int block)
{
    if (block < 0 || block >= kBlockCount || !Finite(x) || !Finite(y)) return;
    PlotBlock& b = blocks_[block];
    b.screenX = x;
    b.screenY = y;
    b.pointOwed = false;
    b.pinned = true;
}

bool ResponsePlotModel::IsBlockPlaced(int block) const
{
    return block >= 0 && block < kBlockCount && (blocks_[block].placed || blocks_[block].pinned);
}

const PlotBlock& ResponsePlotModel::Block(int block) const
{
    return blocks_[std::clamp(block, 0, kBlockCount - 1)];
}

void ResponsePlotModel::DrawLine(double x, CurveColor color, bool withMarker)
{
    cursor_ = PlotCursorLine{x, color, withMarker, Finite(x)};
    Invalidate();
}

void ResponsePlotModel::DrawTextA(int x, int y, int fontSize, CurveColor color, const std::string& fontName,
                                  const std::string& text)
{
    text_ = PlotTextOverlay{text, x, y, fontSize, fontName, color};
    Invalidate();
}

// ---- mapping ----

double PlotMapping::ScreenX(double v) const
{
    if (xLog) return width * ((v > 0.0 ? std::log10(v) : xLogFloor) - xMin) / (xMax - xMin);
    return width * (v - xMin) / (xMax - xMin);
}

double PlotMapping::ScreenY(double v) const
{
    if (yLog) return height - height * ((v > 0.0 ? std::log10(v) : yLogFloor) - yMin) / (yMax - yMin);
    return height - height * (v - yMin) / (yMax - yMin);
}

PlotMapping ResponsePlotModel::Mapping() const
{
    return MappingOf(Layout());
}

PlotMapping ResponsePlotModel::MappingOf(const PlotLayout& layout) const
{
    PlotMapping m;
    m.width = layout.plotPageWidth.value_or(layout.plot.Width());
    m.height = layout.plot.Height();
    m.xLog = xAxis_.IsLog();
    m.yLog = yAxis_.IsLog();
    m.xMin = xAxis_.ScaleMin();
    m.xMax = xAxis_.ScaleMax();
    m.yMin = yAxis_.ScaleMin();
    m.yMax = yAxis_.ScaleMax();
    if (m.xLog) m.xLogFloor = xAxis_.LogFloor();
    if (m.yLog) m.yLogFloor = yAxis_.LogFloor();
    return m;
}

double ResponsePlotModel::PlotX(int controlX) const
{
    const double w = GetPlotWidth();
    if (w <= 0.0) return xAxis_.min;
    return xAxis_.ValueAt(controlX - Layout().plot.Left, w);
}

double ResponsePlotModel::PlotY(int controlY) const
{
    const double h = GetPlotHeight();
    if (h <= 0.0) return yAxis_.min;
    // Screen rows run down, values up.
    const double dy = controlY - Layout().plot.Top - h;
    return yAxis_.ValueAt(-dy, h);
}

// ---- frame geometry ----

std::vector<int> ResponsePlotModel::HorizontalGridRows() const
{
    std::vector<int> rows;
    if (!yAxis_.IsLog()) {
        for (int i = 1; i <= yAxis_.gridLines; ++i)
            rows.push_back(
                TruncPixel(ScreenY(yAxis_.min + i * (yAxis_.max - yAxis_.min) / (yAxis_.gridLines + 1))));
        return rows;
    }
    for (double v : LogGridValues(yAxis_.logMin, yAxis_.logMax, yAxis_.gridLines))
        rows.push_back(TruncPixel(ScreenY(v)));
    return rows;
}

std::vector<int> ResponsePlotModel::VerticalGridColumns() const
{
    std::vector<int> columns;
    if (!xAxis_.IsLog()) {
        // The frequency grid: 10, 20 .. 100 Hz, 100, 200 .. 1000 Hz and so on.
        const double n = GridPointCount();
        const double decades = std::log10(GridTopFrequency());
        for (int q = 1; q <= 14; ++q)
            for (int j = 1; j <= 10; ++j)
                columns.push_back(TruncPixel(ScreenX(n * std::log10(j * std::pow(10.0, q)) / decades)));
        return columns;
    }
    for (double v : LogGridValues(xAxis_.logMin, xAxis_.logMax, xAxis_.gridLines))
        columns.push_back(TruncPixel(ScreenX(v)));
    return columns;
}

std::vector<PlotLabel> ResponsePlotModel::XAxisLabels() const
{
    std::vector<PlotLabel> labels;
    const double n = GridPointCount();
    const double decades = std::log10(GridTopFrequency());
    for (int q = 1; q <= 14; ++q) {
        const double x = ScreenX(n * q / decades);
        const std::string text = q >= 3 ? xAxis_.LabelText(std::pow(10.0, q - 3)) + "KHz"
                                        : xAxis_.LabelText(std::pow(10.0, q)) + "Hz";
        const int tw = MeasureText(PlotFont::AxisLabel, text).width;
        labels.push_back({text, TruncPixel(x - tw / 2.0), 1});
    }
    return labels;
}

std::vector<PlotLabel> ResponsePlotModel::YAxisLabels() const
{
    std::vector<PlotLabel> labels;
    const int pageWidth = Layout().yLabels.Width();
    auto add = [&](double value, auto yOf) {
        const std::string text = yAxis_.LabelText(value) + "dB";
        const PlotTextSize size = MeasureText(PlotFont::AxisLabel, text);
        labels.push_back({text, pageWidth - size.width - 2, yOf(size.height)});
    };
    if (!yAxis_.IsLog()) {
        add(yAxis_.max, [](int) { return 0; });
        add(yAxis_.min, [&](int th) { return TruncPixel(ScreenY(yAxis_.min) - th); });
        for (int i = 1; i <= yAxis_.gridLines; ++i) {
            const double v = yAxis_.min + i * (yAxis_.max - yAxis_.min) / (yAxis_.gridLines + 1);
            add(v, [&](int th) { return TruncPixel(ScreenY(v) - th / 2); });
        }
        return labels;
    }
    for (double k = std::floor(yAxis_.logMin) + 1.0; k < yAxis_.logMax && labels.size() < 10000; k += 1.0) {
        const double v = std::pow(10.0, k);
        add(v, [&](int th) { return TruncPixel(ScreenY(v) - th / 2); });
    }
    return labels;
}

// ---- layout ----

PlotTextSize ResponsePlotModel::MeasureText(PlotFont, const std::string&) const
{
    return {};
}

void ResponsePlotModel::SetControlSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == controlWidth_ && height == controlHeight_) return;
    SettleBlockPoints();
    controlWidth_ = width;
    controlHeight_ = height;
    LayOut();
    Invalidate();
}

bool ResponsePlotModel::SetPlotWidth(int width)
{
    Fresh();
    SettleBlockPoints();
    layout_.plotPageWidth = std::max(0, width);
    return true;
}

void ResponsePlotModel::Relayout()
{
    SettleBlockPoints();
    LayOut();
    Invalidate();
}

const ResponsePlotModel& ResponsePlotModel::Fresh() const
{
    SyncControlSize();
    EnsureLayout();
    return *this;
}

void ResponsePlotModel::SyncControlSize() const
{
    const std::optional<TPoint> size = ActualControlSize();
    if (!size) return;
    const int w = std::max(0, size->X);
    const int h = std::max(0, size->Y);
    if (w == controlWidth_ && h == controlHeight_) return;
    SettleBlockPoints();
    controlWidth_ = w;
    controlHeight_ = h;
    layoutStale_ = true;
}

void ResponsePlotModel::EnsureLayout() const
{
    if (!layoutStale_) return;
    layout_ = LayOutPlot(
        PlotLayoutSettings{xAxis_, yAxis_, plotTitle_, showPlotTitle_, showCoordinates_, kRightMargin},
        controlWidth_, controlHeight_,
        [this](PlotFont font, const std::string& text) { return MeasureText(font, text); });
    layoutStale_ = false;
}

void ResponsePlotModel::SettleBlockPoints() const
{
    if (!pointsOwed_) return;
    pointsOwed_ = false;
    // The size held, not the actual one: a size change settles here before it is taken.
    EnsureLayout();
    const PlotMapping m = MappingOf(layout_);
    for (const PlotBlock& b : blocks_) {
        if (!b.pointOwed) continue;
        b.screenX = m.ScreenX(b.position);
        b.screenY = m.ScreenY(b.value);
        b.pointOwed = false;
    }
}

void ResponsePlotModel::LayOut() const
{
    // Laid out when next read: a form sets size, fonts and texts one by one while it builds, and
    // each layout measures hundreds of texts.
    layoutStale_ = true;
}

// ---- own zoom and pan ----

std::optional<ResponsePlotModel::DragSteps> ResponsePlotModel::DragStep(int dx, int dy) const
{
    const double w = GetPlotWidth();
    const double h = GetPlotHeight();
    if (w <= 0.0 || h <= 0.0) return std::nullopt;
    DragSteps step{};
    step.xLog = xAxis_.IsLog();
    step.yLog = yAxis_.IsLog();
    step.qx = dx * xAxis_.ScaleSpan() / w;
    step.qy = dy * yAxis_.ScaleSpan() / h;
    step.fx = std::pow(10.0, step.qx);
    step.fy = std::pow(10.0, step.qy);
    return step;
}

void ResponsePlotModel::PanBy(int dx, int dy)
{
    const auto step = DragStep(dx, dy);
    if (!step) return;
    const auto [xLog, yLog, qx, qy, fx, fy] = *step;
    SetXYMinMax(xLog ? xAxis_.min / fx : xAxis_.min - qx, xLog ? xAxis_.max / fx : xAxis_.max - qx,
                yLog ? yAxis_.min * fy : yAxis_.min + qy, yLog ? yAxis_.max * fy : yAxis_.max + qy);
    Invalidate();
}

void ResponsePlotModel::ZoomBy(int dx, int dy)
{
    const auto step = DragStep(dx, dy);
    if (!step) return;
    const auto [xLog, yLog, qx, qy, fx, fy] = *step;
    SetXYMinMax(xLog ? xAxis_.min * fx : xAxis_.min + qx, xLog ? xAxis_.max / fx : xAxis_.max - qx,
                yLog ? yAxis_.min / fy : yAxis_.min - qy, yLog ? yAxis_.max * fy : yAxis_.max + qy);
    Invalidate();
}

void ResponsePlotModel::ZoomTo(const TRect& r)
{
    SetXYMinMax(PlotX(r.Left), PlotX(r.Right), PlotY(r.Bottom), PlotY(r.Top));
    Invalidate();
}

// ---- copying ----

void ResponsePlotModel::AssignPlotProperties(const ResponsePlotModel& o)
{
    SettleBlockPoints();
    autoRedraw_ = o.autoRedraw_;
    axisColor_ = o.axisColor_;
    axisStyle_ = o.axisStyle_;
    xAxis_ = o.xAxis_;
    yAxis_ = o.yAxis_;
    showCoordinates_ = o.showCoordinates_;
    pointSize_ = o.pointSize_;
    gridColor_ = o.gridColor_;
    mouseControl_ = o.mouseControl_;
    showPlotTitle_ = o.showPlotTitle_;
    plotTitle_ = o.plotTitle_;
    fftNumber_ = o.fftNumber_;
    AssignFonts(o);
    ApplyLimitRules();
    LayOut();
    Redraw();
}

void ResponsePlotModel::AssignPlotData(const ResponsePlotModel& other)
{
    SettleBlockPoints();
    // Each copy goes to the head, so the copy holds the plots in the reverse order.
    std::vector<PlotSeries> copy(other.plots_.rbegin(), other.plots_.rend());
    plots_ = std::move(copy);
    AutoScaleY();
    AutoScaleX();
    LayOut();
    Redraw();
}

void ResponsePlotModel::AppendPlotData(const ResponsePlotModel& other)
{
    SettleBlockPoints();
    if (&other == this) return;
    for (const PlotSeries& s : other.plots_)
        AddPlot(s.x, s.y, s.index, s.color, s.style);
    AutoScaleY();
    AutoScaleX();
    LayOut();
    Redraw();
}

void ResponsePlotModel::AssignPlot(const ResponsePlotModel& other)
{
    SettleBlockPoints();
    if (&other == this) return;
    std::vector<PlotSeries> copy(other.plots_.rbegin(), other.plots_.rend());
    plots_ = std::move(copy);
    AssignPlotProperties(other);
    AutoScaleY();
    AutoScaleX();
    LayOut();
    Redraw();
}

void ApplyMainFormPlotSettings(ResponsePlotModel& m)
{
    const bool autoRedraw = m.GetAutoRedraw();
    m.SetAutoRedraw(false);
    m.SetBackgroundColor(clBlack);
    m.SetAxisColor(clLime);
    m.SetYAutoScale(false);
    m.SetXAutoScale(false);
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
