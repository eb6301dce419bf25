#include "response/curves/response_plot_model.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

bool Finite(double v)
{
    return std::isfinite(v);
}

// Truncation toward zero for pixel values; a value an int cannot hold stops at the int range.
int TruncPixel(double v)
{
    if (std::isnan(v)) return 0;
    constexpr double kLimit = 1.0e9;
    return static_cast<int>(std::clamp(std::trunc(v), -kLimit, kLimit));
}

std::string PaddedExponent(int exponent, int digits, bool alwaysSign)
{
    std::string s = exponent < 0 ? "-" : (alwaysSign ? "+" : "");
    std::string n = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(n.size()) < digits) n.insert(0, static_cast<std::size_t>(digits) - n.size(), '0');
    return "E" + s + n;
}

// The significant digits of |v| rounded to `precision` digits, and the decimal exponent of the
// first one (v = 0.d1d2d3... * 10^(exponent + 1)).
void Digits(double v, int precision, std::string& digits, int& exponent)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific,
                                 precision - 1);
    const std::string s(buffer, r.ptr);
    const std::size_t e = s.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits.push_back(s[i]);
    exponent = std::stoi(s.substr(e + 1));
}

std::string StripZeros(std::string digits)
{
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return digits;
}

std::string Fixed(double v, int decimals)
{
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed,
                                 std::clamp(decimals, 0, 18));
    return std::string(buffer, r.ptr);
}

std::string WithThousands(const std::string& fixed)
{
    const bool negative = !fixed.empty() && fixed[0] == '-';
    const std::string body = negative ? fixed.substr(1) : fixed;
    const std::size_t point = std::min(body.find('.'), body.size());
    std::string whole = body.substr(0, point);
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(static_cast<std::size_t>(i), ",");
    return (negative ? "-" : "") + whole + body.substr(point);
}

// A log axis needs a positive range: a low end at or below zero becomes a decade under the top,
// and a range with no positive top becomes 1 .. 10.
void MakeRangeLogReady(double& lo, double& hi)
{
    if (hi > 0.0 && !(lo > 0.0)) lo = 0.1 * hi;
    if (!(hi > 0.0)) {
        hi = 10.0;
        lo = 1.0;
    }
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

std::string FormatFloat(double value, TStringFloatFormat format, int precision, int digits)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0.0 ? "-INF" : "INF";
    precision = std::clamp(precision, 1, 15);
    digits = std::clamp(digits, 0, 4);
    const std::string sign = value < 0.0 ? "-" : "";
    std::string d;
    int e = 0;
    Digits(value, precision, d, e);
    const bool zero = value == 0.0;
    auto scientific = [&](const std::string& mantissa, bool alwaysSign, int expDigits) {
        std::string s = sign + mantissa.substr(0, 1);
        if (mantissa.size() > 1) s += "." + mantissa.substr(1);
        return s + PaddedExponent(zero ? 0 : e, expDigits, alwaysSign);
    };
    switch (format) {
    case TStringFloatFormat::sffExponent:
        return scientific(
            zero ? std::string(1, '0') + std::string(static_cast<std::size_t>(precision - 1), '0') : d, true,
            digits);
    case TStringFloatFormat::sffFixed:
    case TStringFloatFormat::sffNumber:
    case TStringFloatFormat::sffCurrency: {
        if (!zero && e >= precision) return scientific(d, true, 0);
        const std::string fixed = Fixed(value, digits);
        if (format == TStringFloatFormat::sffFixed) return fixed;
        if (format == TStringFloatFormat::sffNumber) return WithThousands(fixed);
        const std::string n = WithThousands(Fixed(std::fabs(value), digits));
        return sign + "$" + n;
    }
    case TStringFloatFormat::sffGeneral:
    default: break;
    }
    if (zero) return "0";
    d = StripZeros(d);
    if (e >= precision || e < -5) return scientific(d, false, digits);
    std::string s;
    if (e < 0) {
        s = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
    } else if (static_cast<int>(d.size()) <= e + 1) {
        s = d + std::string(static_cast<std::size_t>(e + 1) - d.size(), '0');
    } else {
        s = d.substr(0, static_cast<std::size_t>(e + 1)) + "." + d.substr(static_cast<std::size_t>(e + 1));
    }
    return sign + s;
}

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

void ResponsePlotModel::SetXAxisFormat(TMyAxisFormat format)
{
    xAxisFormat_ = format;
    AutoScaleX();
    if (format == TMyAxisFormat::Log) MakeRangeLogReady(xMin_, xMax_);
    ApplyLimitRules();
    Redraw();
}

void ResponsePlotModel::SetYAxisFormat(TMyAxisFormat format)
{
    yAxisFormat_ = format;
    AutoScaleY();
    if (format == TMyAxisFormat::Log) MakeRangeLogReady(yMin_, yMax_);
    ApplyLimitRules();
    Redraw();
}

void ResponsePlotModel::SetShowXLabel(bool on)
{
    showXLabel_ = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetShowYLabel(bool on)
{
    showYLabel_ = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetXLabelFormat(TStringFloatFormat format)
{
    xLabelFormat_ = format;
    SetShowXLabel(showXLabel_);
}

void ResponsePlotModel::SetYLabelFormat(TStringFloatFormat format)
{
    yLabelFormat_ = format;
    SetShowYLabel(showYLabel_);
}

void ResponsePlotModel::SetXLabelPrecision(int precision)
{
    xLabelPrecision_ = precision;
    SetShowXLabel(showXLabel_);
}

void ResponsePlotModel::SetYLabelPrecision(int precision)
{
    yLabelPrecision_ = precision;
    SetShowYLabel(showYLabel_);
}

void ResponsePlotModel::SetXLabelDigits(int digits)
{
    xLabelDigits_ = digits;
    SetShowXLabel(showXLabel_);
}

void ResponsePlotModel::SetYLabelDigits(int digits)
{
    yLabelDigits_ = digits;
    SetShowYLabel(showYLabel_);
}

void ResponsePlotModel::SetShowCoordinates(bool on)
{
    showCoordinates_ = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetXAutoScale(bool on)
{
    xAutoScale_ = on;
    AutoScaleX();
    Redraw();
}

void ResponsePlotModel::SetYAutoScale(bool on)
{
    yAutoScale_ = on;
    AutoScaleY();
    Redraw();
}

void ResponsePlotModel::SetXMax(double v)
{
    SetXYMinMax(xMin_, v, yMin_, yMax_);
}

void ResponsePlotModel::SetXMin(double v)
{
    SetXYMinMax(v, xMax_, yMin_, yMax_);
}

void ResponsePlotModel::SetYMax(double v)
{
    SetXYMinMax(xMin_, xMax_, yMin_, v);
}

void ResponsePlotModel::SetYMin(double v)
{
    SetXYMinMax(xMin_, xMax_, v, yMax_);
}

void ResponsePlotModel::SetXYMinMax(double xMin, double xMax, double yMin, double yMax)
{
    // A limit that is not a number would make every pixel undefined.
    if (Finite(xMin)) xMin_ = xMin;
    if (Finite(xMax)) xMax_ = xMax;
    if (Finite(yMin)) yMin_ = yMin;
    if (Finite(yMax)) yMax_ = yMax;
    ApplyLimitRules();
    Redraw();
}

void ResponsePlotModel::ApplyLimitRules()
{
    if (yMax_ == yMin_) yMax_ = yAxisFormat_ == TMyAxisFormat::Log ? 10.0 * yMin_ : yMin_ + 1.0;
    if (xMax_ == xMin_) xMax_ = xAxisFormat_ == TMyAxisFormat::Log ? 10.0 * xMin_ : xMin_ + 1.0;
    if (xAxisFormat_ == TMyAxisFormat::Log) {
        if (!(xMax_ > 0.0)) xMax_ = 10.0;
        if (!(xMin_ > 0.0)) xMin_ = 0.1 * xMax_;
        logXMin_ = std::log10(xMin_);
        logXMax_ = std::log10(xMax_);
        // Limits that meet again after the log rules (a limit of 0 against 0.1 times the other).
        if (logXMax_ == logXMin_) {
            xMax_ = 10.0 * xMin_;
            logXMax_ = logXMin_ + 1.0;
        }
    }
    if (yAxisFormat_ == TMyAxisFormat::Log) {
        if (!(yMax_ > 0.0)) yMax_ = 10.0;
        if (!(yMin_ > 0.0)) yMin_ = 0.01 * yMax_;
        logYMin_ = std::log10(yMin_);
        logYMax_ = std::log10(yMax_);
        if (logYMax_ == logYMin_) {
            yMax_ = 10.0 * yMin_;
            logYMax_ = logYMin_ + 1.0;
        }
    }
}

void ResponsePlotModel::SetPointSize(int size)
{
    pointSize_ = std::clamp(size, 1, 10);
    Redraw();
}

void ResponsePlotModel::SetShowHorzGrid(bool on)
{
    showHorzGrid_ = on;
    Redraw();
}

void ResponsePlotModel::SetShowVertGrid(bool on)
{
    showVertGrid_ = on;
    Redraw();
}

void ResponsePlotModel::SetShowHorzTicks(bool on)
{
    showHorzTicks_ = on;
    Redraw();
}

void ResponsePlotModel::SetShowVertTicks(bool on)
{
    showVertTicks_ = on;
    Redraw();
}

void ResponsePlotModel::SetHorzTickLength(int length)
{
    horzTickLength_ = std::clamp(length, 0, std::max(0, ControlWidth()));
    Redraw();
}

void ResponsePlotModel::SetVertTickLength(int length)
{
    vertTickLength_ = std::clamp(length, 0, std::max(0, ControlHeight()));
    Redraw();
}

void ResponsePlotModel::SetNumHorzGrid(int n)
{
    numHorzGrid_ = std::max(0, n);
    Redraw();
}

void ResponsePlotModel::SetNumVertGrid(int n)
{
    numVertGrid_ = std::max(0, n);
    Redraw();
}

void ResponsePlotModel::SetGridColor(TColor color)
{
    gridColor_ = color;
    Redraw();
}

void ResponsePlotModel::SetShowXTitle(bool on)
{
    showXTitle_ = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetShowYTitle(bool on)
{
    showYTitle_ = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetShowPlotTitle(bool on)
{
    showPlotTitle_ = on;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetXTitle(const std::string& text)
{
    xTitle_ = text;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetYTitle(const std::string& text)
{
    yTitle_ = text;
    LayOut();
    Redraw();
}

void ResponsePlotModel::SetPlotTitle(const std::string& text)
{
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

void ResponsePlotModel::AutoScaleY()
{
    if (!yAutoScale_) return;
    DataRange(plots_, &PlotSeries::y, yMin_, yMax_);
    ApplyLimitRules();
}

void ResponsePlotModel::AutoScaleX()
{
    if (!xAutoScale_) return;
    DataRange(plots_, &PlotSeries::x, xMin_, xMax_);
    ApplyLimitRules();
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
    Invalidate();
}

std::optional<TPoint> ResponsePlotModel::GetBlockPos(int block) const
{
    if (!IsBlockPlaced(block)) return std::nullopt;
    const PlotBlock& b = blocks_[block];
    return TPoint{TruncPixel(ScreenX(b.position)), TruncPixel(ScreenY(b.value))};
}

bool ResponsePlotModel::IsBlockPlaced(int block) const
{
    return block >= 0 && block < kBlockCount && blocks_[block].placed;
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
    PlotMapping m;
    m.width = GetPlotWidth();
    m.height = GetPlotHeight();
    m.xLog = xAxisFormat_ == TMyAxisFormat::Log;
    m.yLog = yAxisFormat_ == TMyAxisFormat::Log;
    m.xMin = m.xLog ? logXMin_ : xMin_;
    m.xMax = m.xLog ? logXMax_ : xMax_;
    m.yMin = m.yLog ? logYMin_ : yMin_;
    m.yMax = m.yLog ? logYMax_ : yMax_;
    if (m.xLog) m.xLogFloor = std::log10(0.1 * xMin_);
    if (m.yLog) m.yLogFloor = std::log10(0.1 * yMin_);
    return m;
}

double ResponsePlotModel::PlotX(int controlX) const
{
    const double w = GetPlotWidth();
    if (w <= 0.0) return xMin_;
    const double dx = controlX - Layout().plot.Left;
    if (xAxisFormat_ == TMyAxisFormat::Log) return std::pow(10.0, logXMin_ + dx * (logXMax_ - logXMin_) / w);
    return xMin_ + dx * (xMax_ - xMin_) / w;
}

double ResponsePlotModel::PlotY(int controlY) const
{
    const double h = GetPlotHeight();
    if (h <= 0.0) return yMin_;
    const double dy = controlY - Layout().plot.Top - h;
    if (yAxisFormat_ == TMyAxisFormat::Log) return std::pow(10.0, logYMin_ - dy * (logYMax_ - logYMin_) / h);
    return yMin_ - dy * (yMax_ - yMin_) / h;
}

// ---- frame geometry ----

std::vector<int> ResponsePlotModel::HorizontalGridRows() const
{
    std::vector<int> rows;
    if (yAxisFormat_ == TMyAxisFormat::Linear) {
        for (int i = 1; i <= numHorzGrid_; ++i)
            rows.push_back(TruncPixel(ScreenY(yMin_ + i * (yMax_ - yMin_) / (numHorzGrid_ + 1))));
        return rows;
    }
    for (double v : LogGridValues(logYMin_, logYMax_, numHorzGrid_))
        rows.push_back(TruncPixel(ScreenY(v)));
    return rows;
}

std::vector<int> ResponsePlotModel::VerticalGridColumns() const
{
    std::vector<int> columns;
    if (xAxisFormat_ == TMyAxisFormat::Linear) {
        // The frequency grid: 10, 20 .. 100 Hz, 100, 200 .. 1000 Hz and so on.
        const double n = GridPointCount();
        const double decades = std::log10(GridTopFrequency());
        for (int q = 1; q <= 14; ++q)
            for (int j = 1; j <= 10; ++j)
                columns.push_back(TruncPixel(ScreenX(n * std::log10(j * std::pow(10.0, q)) / decades)));
        return columns;
    }
    for (double v : LogGridValues(logXMin_, logXMax_, numVertGrid_))
        columns.push_back(TruncPixel(ScreenX(v)));
    return columns;
}

std::string ResponsePlotModel::XLabelText(double v) const
{
    return FormatFloat(v, xLabelFormat_, xLabelPrecision_, xLabelDigits_);
}

std::string ResponsePlotModel::YLabelText(double v) const
{
    return FormatFloat(v, yLabelFormat_, yLabelPrecision_, yLabelDigits_);
}

std::vector<PlotLabel> ResponsePlotModel::XAxisLabels() const
{
    std::vector<PlotLabel> labels;
    const double n = GridPointCount();
    const double decades = std::log10(GridTopFrequency());
    for (int q = 1; q <= 14; ++q) {
        const double x = ScreenX(n * q / decades);
        const std::string text =
            q >= 3 ? XLabelText(std::pow(10.0, q - 3)) + "KHz" : XLabelText(std::pow(10.0, q)) + "Hz";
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
        const std::string text = YLabelText(value) + "dB";
        const PlotTextSize size = MeasureText(PlotFont::AxisLabel, text);
        labels.push_back({text, pageWidth - size.width - 2, yOf(size.height)});
    };
    if (yAxisFormat_ == TMyAxisFormat::Linear) {
        add(yMax_, [](int) { return 0; });
        add(yMin_, [&](int th) { return TruncPixel(ScreenY(yMin_) - th); });
        for (int i = 1; i <= numHorzGrid_; ++i) {
            const double v = yMin_ + i * (yMax_ - yMin_) / (numHorzGrid_ + 1);
            add(v, [&](int th) { return TruncPixel(ScreenY(v) - th / 2); });
        }
        return labels;
    }
    for (double k = std::floor(logYMin_) + 1.0; k < logYMax_ && labels.size() < 10000; k += 1.0) {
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
    controlWidth_ = width;
    controlHeight_ = height;
    LayOut();
    Invalidate();
}

void ResponsePlotModel::Relayout()
{
    LayOut();
    Invalidate();
}

const ResponsePlotModel& ResponsePlotModel::Fresh() const
{
    if (const std::optional<TPoint> size = ActualControlSize()) {
        const int w = std::max(0, size->X);
        const int h = std::max(0, size->Y);
        if (w != controlWidth_ || h != controlHeight_) {
            controlWidth_ = w;
            controlHeight_ = h;
            LayOut();
        }
    }
    return *this;
}

void ResponsePlotModel::LayOut() const
{
    // A control too short or too narrow for its labels and titles loses them for this size only;
    // when even the bare plot area does not fit, it is laid out empty.
    bool xRegions = true;
    bool yRegions = true;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (TryLayOut(xRegions, yRegions)) return;
        const PlotLayout& l = layout_;
        if (l.plot.Bottom < l.plot.Top) xRegions = false;
        if (controlWidth_ < l.plot.Left) yRegions = false;
    }
    TryLayOut(false, false);
    TRect& p = layout_.plot;
    p.Right = std::max(p.Right, p.Left);
    p.Bottom = std::max(p.Bottom, p.Top);
}

bool ResponsePlotModel::TryLayOut(bool xRegions, bool yRegions) const
{
    const int w = controlWidth_;
    const int h = controlHeight_;
    PlotLayout l;
    l.showXLabel = xRegions && showXLabel_;
    l.showXTitle = xRegions && showXTitle_;
    l.showPlotTitle = xRegions && showPlotTitle_;
    l.showYLabel = yRegions && showYLabel_;
    l.showYTitle = yRegions && showYTitle_;

    int left = -30;
    int bottom = h;
    int xTitleTop = h;
    int top = 0;
    int yTitleWidth = 0;
    if (l.showXLabel)
        bottom = TruncPixel(bottom - 1.2 * MeasureText(PlotFont::AxisLabel, XLabelText(xMin_)).height);
    if (l.showXTitle) {
        const int th = MeasureText(PlotFont::AxisTitle, xTitle_).height;
        bottom -= 2 * th;
        xTitleTop -= 2 * th;
    }
    if (l.showYLabel) {
        // Room for the widest number the labels could show.
        const int precision = std::max(xLabelPrecision_, yLabelPrecision_);
        const int digits = std::max(xLabelDigits_, yLabelDigits_);
        int maxw = 0;
        for (int k = -100; k <= 100; ++k)
            maxw = std::max(maxw,
                            MeasureText(PlotFont::AxisLabel, FormatFloat(std::pow(10.0, k) * std::numbers::pi,
                                                                         xLabelFormat_, precision, digits))
                                .width);
        left += maxw + 4;
    }
    if (l.showYTitle) {
        yTitleWidth = 2 * MeasureText(PlotFont::AxisTitle, yTitle_).height;
        left += yTitleWidth;
    }
    top += l.showPlotTitle ? 2 * MeasureText(PlotFont::PlotTitle, plotTitle_).height : 10;
    if (showCoordinates_) {
        int cw = 0;
        int ch = 0;
        for (int k = -100; k <= 100; ++k) {
            const PlotTextSize s =
                MeasureText(PlotFont::MouseCoord, "x = " + YLabelText(std::pow(10.0, k) * std::numbers::pi));
            cw = std::max(cw, s.width);
            ch = s.height;
        }
        l.coordinates = TRect{w - cw - 5, top + 4, w - 5, top + 2 * ch + 12};
    }
    const int right = w - kRightMargin;
    l.plot = TRect{left, top, right, bottom};
    l.xLabels = TRect{left, bottom, right, xTitleTop};
    l.xTitle = TRect{left, xTitleTop, right, h};
    l.yLabels = TRect{yTitleWidth, top, left, h};
    l.yTitle = TRect{0, top, yTitleWidth, h};
    l.plotTitle = TRect{0, 0, right, top};
    l.rightMargin = TRect{right, 0, w, h};
    layout_ = l;
    return top <= bottom && left <= right;
}

// ---- own zoom and pan ----

std::optional<ResponsePlotModel::DragSteps> ResponsePlotModel::DragStep(int dx, int dy) const
{
    const double w = GetPlotWidth();
    const double h = GetPlotHeight();
    if (w <= 0.0 || h <= 0.0) return std::nullopt;
    DragSteps step{};
    step.xLog = xAxisFormat_ == TMyAxisFormat::Log;
    step.yLog = yAxisFormat_ == TMyAxisFormat::Log;
    step.qx = dx * (step.xLog ? logXMax_ - logXMin_ : xMax_ - xMin_) / w;
    step.qy = dy * (step.yLog ? logYMax_ - logYMin_ : yMax_ - yMin_) / h;
    step.fx = std::pow(10.0, step.qx);
    step.fy = std::pow(10.0, step.qy);
    return step;
}

void ResponsePlotModel::PanBy(int dx, int dy)
{
    const auto step = DragStep(dx, dy);
    if (!step) return;
    const auto [xLog, yLog, qx, qy, fx, fy] = *step;
    SetXYMinMax(xLog ? xMin_ / fx : xMin_ - qx, xLog ? xMax_ / fx : xMax_ - qx,
                yLog ? yMin_ * fy : yMin_ + qy, yLog ? yMax_ * fy : yMax_ + qy);
    Invalidate();
}

void ResponsePlotModel::ZoomBy(int dx, int dy)
{
    const auto step = DragStep(dx, dy);
    if (!step) return;
    const auto [xLog, yLog, qx, qy, fx, fy] = *step;
    SetXYMinMax(xLog ? xMin_ * fx : xMin_ + qx, xLog ? xMax_ / fx : xMax_ - qx,
                yLog ? yMin_ / fy : yMin_ - qy, yLog ? yMax_ * fy : yMax_ + qy);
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
    autoRedraw_ = o.autoRedraw_;
    axisColor_ = o.axisColor_;
    axisStyle_ = o.axisStyle_;
    xAxisFormat_ = o.xAxisFormat_;
    yAxisFormat_ = o.yAxisFormat_;
    showXLabel_ = o.showXLabel_;
    showYLabel_ = o.showYLabel_;
    showCoordinates_ = o.showCoordinates_;
    yAutoScale_ = o.yAutoScale_;
    xAutoScale_ = o.xAutoScale_;
    xMax_ = o.xMax_;
    xMin_ = o.xMin_;
    yMax_ = o.yMax_;
    yMin_ = o.yMin_;
    xLabelPrecision_ = o.xLabelPrecision_;
    yLabelPrecision_ = o.yLabelPrecision_;
    xLabelDigits_ = o.xLabelDigits_;
    yLabelDigits_ = o.yLabelDigits_;
    xLabelFormat_ = o.xLabelFormat_;
    yLabelFormat_ = o.yLabelFormat_;
    pointSize_ = o.pointSize_;
    showHorzGrid_ = o.showHorzGrid_;
    showVertGrid_ = o.showVertGrid_;
    showHorzTicks_ = o.showHorzTicks_;
    showVertTicks_ = o.showVertTicks_;
    horzTickLength_ = o.horzTickLength_;
    vertTickLength_ = o.vertTickLength_;
    numHorzGrid_ = o.numHorzGrid_;
    numVertGrid_ = o.numVertGrid_;
    gridColor_ = o.gridColor_;
    mouseControl_ = o.mouseControl_;
    showXTitle_ = o.showXTitle_;
    showYTitle_ = o.showYTitle_;
    showPlotTitle_ = o.showPlotTitle_;
    xTitle_ = o.xTitle_;
    yTitle_ = o.yTitle_;
    plotTitle_ = o.plotTitle_;
    fftNumber_ = o.fftNumber_;
    AssignFonts(o);
    ApplyLimitRules();
    LayOut();
    Redraw();
}

void ResponsePlotModel::AssignPlotData(const ResponsePlotModel& other)
{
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
    m.SetXYMinMax(1100.0, 4096.0, -18.0, 18.0);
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
