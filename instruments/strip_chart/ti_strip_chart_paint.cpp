// How the strip chart draws itself: layout, mapping, and the drawing steps from grid to tool bar.
#include "instruments/canvas/i_draw.h"
#include "instruments/canvas/i_numbers.h"
#include "instruments/strip_chart/strip_chart_column_summary.h"
#include "instruments/strip_chart/strip_chart_format.h"
#include "instruments/strip_chart/ti_strip_chart.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const char* const kModeNames[9] = {"Plot ",  "Scroll-X", "Scroll-Y", "Scroll-XY", "Cursor",
                                   "Zoom-X", "Zoom-Y",   "Zoom-XY",  "Zoom-Box"};

int Div2(int v)
{
    return v / 2; // truncates toward zero
}

int ToInt(double v)
{
    constexpr double lim = 1e9;
    return static_cast<int>(std::clamp(v, -lim, lim));
}

TPenStyle PenStyleOf(TiChannelLineStyle style)
{
    return static_cast<TPenStyle>(style);
}

// Whether fills on this canvas land on whole pixels of a raster, so that two fills meeting edge
// to edge leave no seam: not on a printer, a PDF or a recorded picture, nor under a scale.
bool OnWholePixels(TCanvas& canvas)
{
    const QPaintDevice* device = canvas.Device();
    const QPainter* painter = canvas.Painter();
    if (!device || !painter) return false;
    const int type = device->devType();
    if (type != QInternal::Image && type != QInternal::Pixmap && type != QInternal::Widget) return false;
    const QTransform t = painter->deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::trunc(t.dx()) &&
           t.dy() == std::trunc(t.dy());
}

// Cuts the segment to the box (Liang-Barsky); false when nothing of it is inside.
bool Cut(double& x1, double& y1, double& x2, double& y2, double left, double top, double right, double bottom)
{
    // A value without a place on the axis (not finite, or an axis without a span) is not drawn.
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return false;
    // Most segments lie inside already, and then the cut below would leave them as they are.
    if (x1 >= left && x1 <= right && x2 >= left && x2 <= right && y1 >= top && y1 <= bottom && y2 >= top &&
        y2 <= bottom)
        return true;
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
    }
    const double ox = x1, oy = y1;
    if (t1 < 1) {
        x2 = ox + t1 * dx;
        y2 = oy + t1 * dy;
    }
    if (t0 > 0) {
        x1 = ox + t0 * dx;
        y1 = oy + t0 * dy;
    }
    // A cut end lies on the box; with ends far outside, its arithmetic can land anywhere.
    x1 = std::clamp(x1, left, right);
    x2 = std::clamp(x2, left, right);
    y1 = std::clamp(y1, top, bottom);
    y2 = std::clamp(y2, top, bottom);
    return true;
}

// The canvas as a line sink for the channel lines: the lines of one pen are gathered and drawn
// in one call, which sets the painter up once instead of once a line.
class CanvasLineSink final : public IiStripChartLineSink
{
public:
    explicit CanvasLineSink(TCanvas& canvas) : canvas_(canvas) {}
    ~CanvasLineSink() { Flush(); }
    CanvasLineSink(const CanvasLineSink&) = delete;
    CanvasLineSink& operator=(const CanvasLineSink&) = delete;
    void SetPen(TColor color, TiChannelLineStyle style, int width) override
    {
        Flush();
        canvas_.Pen.Color = color;
        canvas_.Pen.Style = PenStyleOf(style);
        canvas_.Pen.Width = width;
    }
    void Line(int x1, int y1, int x2, int y2) override
    {
        ends_.push_back(TPoint{x1, y1});
        ends_.push_back(TPoint{x2, y2});
    }
    void Flush()
    {
        if (ends_.empty()) return;
        canvas_.Lines(ends_);
        ends_.clear();
    }

private:
    TCanvas& canvas_;
    std::vector<TPoint> ends_;
};

// Feeds samples first .. first + n - 1 of a channel, given as its sample spans, to its column
// summary, a span at a time.
void SummariseSamples(const TiStripChartData::TiChannelSampleSpans& spans, int first, int n,
                      TiStripChartColumnSummary& summary)
{
    if (first < 0 || n > spans.Values[0].Count + spans.Values[1].Count - first)
        idata::ThrowIndexOutOfBounds();
    for (std::size_t s = 0; s < spans.Values.size(); ++s) {
        const TiListSpan<double>& values = spans.Values[s];
        const int from = std::max(first, values.FirstIndex);
        const int to = std::min(first + n, values.FirstIndex + values.Count);
        if (from >= to) continue;
        const double* v = values.Items + (from - values.FirstIndex);
        if (spans.NullsAreGaps) {
            const TiChannelDataSatus* status = spans.Status[s].Items + (from - spans.Status[s].FirstIndex);
            summary.AddRun(v, to - from, [status](int j) { return status[j] == icdsNull; });
        } else {
            summary.AddRun(v, to - from);
        }
    }
}

} // namespace

// Both axes are drawn by the same steps: "along" runs with the axis's values, "across" is the
// direction the ticks point in.
struct TiStripChart::AxisFrame
{
    const TiStripChartAxis& Axis;
    bool Vertical;
    TiStripChartTicks Ticks;
    int First;   // along: the pixel of the first major tick, the axis's minimum
    int Along;   // +1 or -1: the way the values grow
    int Base;    // across: where the ticks start, the axis's margin away from the plot
    int Outward; // +1 or -1: the way the ticks point
    const TFont& LabelFont;

    TPoint At(int along, int across) const
    {
        return Vertical ? TPoint{across, along} : TPoint{along, across};
    }
};

TiStripChart::AxisFrame TiStripChart::XAxisFrame() const
{
    const TiStripChartLayout& L = Layout;
    return AxisFrame{GetXAxis(),
                     false,
                     GetXAxis().Ticks(L.PlotRight - L.PlotLeft),
                     L.PlotLeft,
                     1,
                     L.PlotBottom + GetXAxisMargin(),
                     1,
                     XAxisLabelFont};
}

TiStripChart::AxisFrame TiStripChart::YAxisFrame() const
{
    const TiStripChartLayout& L = Layout;
    const bool reverse = GetYAxisReverseScale();
    return AxisFrame{GetYAxis(),
                     true,
                     GetYAxis().Ticks(L.PlotBottom - L.PlotTop),
                     reverse ? L.PlotTop : L.PlotBottom,
                     reverse ? 1 : -1,
                     L.PlotLeft - GetYAxisMargin(),
                     -1,
                     YAxisLabelFont};
}

TiStripChart::PixelMap TiStripChart::XPixelMap() const
{
    // Scaled like the ticks and the mouse, so the newest sample lands on PlotRight.
    return PixelMap{TiStripChartPixelScale(GetXAxisMin(), GetXAxisMax(), Layout.PlotRight - Layout.PlotLeft),
                    static_cast<double>(Layout.PlotLeft), false};
}

TiStripChart::PixelMap TiStripChart::YPixelMap(bool FixedAxis) const
{
    const int h = Layout.PlotBottom - Layout.PlotTop;
    const TiStripChartPixelScale scale = FixedAxis ? TiStripChartPixelScale(0, 100, h)
                                                   : TiStripChartPixelScale(GetYAxisMin(), GetYAxisMax(), h);
    return GetYAxisReverseScale() ? PixelMap{scale, static_cast<double>(Layout.PlotTop), false}
                                  : PixelMap{scale, static_cast<double>(Layout.PlotBottom), true};
}

double TiStripChart::XPixel(double X) const
{
    return XPixelMap()(X);
}

double TiStripChart::YPixel(bool FixedAxis, double Y) const
{
    return YPixelMap(FixedAxis)(Y);
}

int TiStripChart::GetXPixels(double X) const
{
    const double x = XPixel(X);
    return std::isnan(x) ? Layout.PlotLeft : ToInt(x);
}

int TiStripChart::GetYPixels(double Y) const
{
    return GetChannelYPixels(false, Y);
}

int TiStripChart::GetChannelYPixels(bool FixedAxis, double Y) const
{
    const double y = YPixel(FixedAxis, Y);
    return std::isnan(y) ? Layout.PlotBottom : ToInt(y);
}

int TiStripChart::GetXAxisDecimalPoints() const
{
    return StripChartDecimals(GetXAxisMin(), GetXAxisMax(), GetPrecisionStyle(), GetXAxisLabelPrecision());
}

int TiStripChart::GetYAxisDecimalPoints() const
{
    return StripChartDecimals(GetYAxisMin(), GetYAxisMax(), GetPrecisionStyle(), GetYAxisLabelPrecision());
}

void TiStripChart::CalcPoints(TCanvas& Canvas)
{
    TiStripChartLayout& L = Layout;
    const QString abc = QStringLiteral("ABC");
    Canvas.Font = ToolBarActiveModeFont;
    const int activeH = Canvas.TextHeight(abc);
    Canvas.Font = ToolBarInactiveModeFont;
    L.ToolBarHeight = 2 * std::max(activeH, Canvas.TextHeight(abc));

    const int yDecimals = GetYAxisDecimalPoints();
    const QString yMax = NumberTexts.Text(GetYAxisMax(), yDecimals);
    int w = GetYAxisLabelWidth();
    if (!GetYAxisLabelWidthFixed()) {
        Canvas.Font = YAxisLabelFont;
        w = std::max(Canvas.TextWidth(yMax), Canvas.TextWidth(NumberTexts.Text(GetYAxisMin(), yDecimals)));
    }
    L.PlotLeft = GetYAxisShow() ? GetOuterMarginLeft() + GetYAxisMargin() + GetYAxisLabelMargin() + w +
                                      GetYAxisTickMajorLength()
                                : GetOuterMarginLeft();
    const int h2 = Div2(Canvas.TextHeight(yMax));
    L.PlotTop = GetOuterMarginTop() + h2;
    if (GetShowToolBar()) L.PlotTop += L.ToolBarHeight + 10;
    if (!GetTitleText().trimmed().isEmpty()) {
        Canvas.Font = TitleFont;
        L.PlotTop += Canvas.TextHeight(GetTitleText()) + GetTitleMargin();
    }
    L.TitleBottom = L.PlotTop - h2 - GetTitleMargin();
    if (!GetYAxisTitle().trimmed().isEmpty()) {
        Canvas.Font = YAxisTitleFont;
        L.PlotLeft += Canvas.TextHeight(GetYAxisTitle()) + GetYAxisTitleMargin();
    }
    L.YLabelRight = L.PlotLeft - GetYAxisMargin() - GetYAxisTickMajorLength() - GetYAxisLabelMargin();
    L.YTitleRight = L.YLabelRight - w - GetYAxisTitleMargin();

    Canvas.Font = XAxisLabelFont;
    const QString xMax = NumberTexts.Text(GetXAxisMax(), GetXAxisDecimalPoints());
    const int hx = Canvas.TextHeight(xMax);
    const int xMaxWidth = Canvas.TextWidth(xMax);
    L.PlotBottom = GetXAxisShow() ? height() - GetOuterMarginBottom() - GetXAxisMargin() -
                                        GetXAxisTickMajorLength() - GetXAxisLabelMargin() - hx
                                  : height() - GetOuterMarginBottom() - GetXAxisMargin();
    if (!GetXAxisTitle().trimmed().isEmpty()) {
        Canvas.Font = XAxisTitleFont;
        L.PlotBottom -= Canvas.TextHeight(GetXAxisTitle()) + GetXAxisTitleMargin();
    }
    L.XLabelTop = L.PlotBottom + GetXAxisMargin() + GetXAxisTickMajorLength() + GetXAxisLabelMargin();
    L.XTitleTop = L.XLabelTop + hx + GetXAxisTitleMargin();

    if (GetShowLegend())
        L.PlotRight = width() - GetLegendWidth() - GetLegendMargin() - GetOuterMarginRight();
    else if (GetXAxisShow())
        L.PlotRight = width() - Div2(xMaxWidth) - GetOuterMarginRight();
    else
        L.PlotRight = width() - GetOuterMarginRight();
    L.PlotWidth = L.PlotRight - L.PlotLeft + 1;
    L.PlotHeight = L.PlotBottom - L.PlotTop + 1;

    Canvas.Font = LegendFont;
    L.LegendLineHeight = Canvas.TextHeight(abc);
    L.LegendLeft = L.PlotRight + GetLegendMargin();
    L.LegendTop = L.PlotTop;
    L.LegendRight = L.LegendLeft + GetLegendWidth();
    L.LegendBottom = SaturatedInt(std::int64_t{GetChannelCount()} * L.LegendLineHeight + L.PlotTop + 10);
}

// The background below is one solid fill of the whole control, or of all of it but the plot
// when the grid's background fills the plot; a picture may be transparent anywhere.
bool TiStripChart::PaintsEveryPixel() const
{
    return GetBackGroundPicture().Width() == 0 && GetBackGroundColor() != clNone;
}

void TiStripChart::iPaintTo(TCanvas& Canvas)
{
    CalcPoints(Canvas);
    const TRect whole{0, 0, width(), height()};
    Canvas.SetClipRect(whole);
    struct ClipReset
    {
        TCanvas& c;
        ~ClipReset() { c.ResetClipRect(); }
    } reset{Canvas};

    const TiStripChartLayout& L = Layout;
    const bool plot = L.PlotWidth > 0 && L.PlotHeight > 0;
    // The grid's background below is drawn in one opaque colour over the whole rectangle, so the
    // widget's background need not be filled under it first where the fills meet exactly.
    SetBackGroundCovered(plot && GetGridBackGroundColor() != clNone && OnWholePixels(Canvas)
                             ? TRect{L.PlotLeft, L.PlotTop, L.PlotRight, L.PlotBottom}
                             : TRect{});
    DrawBackGround(Canvas, GetBackGroundColor());
    SetBackGroundCovered(TRect{});
    if (plot) {
        Canvas.Brush.Style = TBrushStyle::bsSolid;
        Canvas.Brush.Color = GetGridBackGroundColor();
        Canvas.Pen = TPen{GetGridBackGroundColor(), 1, TPenStyle::psSolid, TPenMode::pmCopy};
        Canvas.Rectangle(L.PlotLeft, L.PlotTop, L.PlotRight, L.PlotBottom);

        Canvas.Pen = TPen{GetAxisGridColor(), 1, TPenStyle::psSolid, TPenMode::pmCopy};
        Canvas.MoveTo(L.PlotLeft, L.PlotTop);
        Canvas.LineTo(L.PlotLeft, L.PlotBottom);
        Canvas.MoveTo(L.PlotLeft, L.PlotBottom);
        Canvas.LineTo(L.PlotRight, L.PlotBottom);

        if (!GetGridLinesOnTop()) DrawGrid(Canvas);
        if (!GetLimitLinesOnTop()) DrawLimits(Canvas);
        DrawVertLines(Canvas);
        const int n = GetIndexCount();
        if (n > 0 && GetStartXIndex() >= 0 && GetStopXIndex() >= 0 && GetStopXIndex() <= n - 1) {
            // Lines and labels stay inside the plot; whatever lies around it (a background
            // picture too) is left as it was.
            Canvas.SetClipRect(TRect{L.PlotLeft, L.PlotTop, L.PlotRight + 1, L.PlotBottom + 1});
            DrawData(Canvas);
            DrawLabels(Canvas);
            Canvas.SetClipRect(whole);
        }
        if (GetGridLinesOnTop()) DrawGrid(Canvas);
        if (GetLimitLinesOnTop()) DrawLimits(Canvas);
    }
    DrawTitle(Canvas);
    DrawYAxis(Canvas);
    DrawXAxis(Canvas);
    DrawLegend(Canvas);
    DrawModeLabels(Canvas);
    if (GetToolBarMode() == iscmZoomBox && MouseDragging)
        iDrawFocusRect(Canvas, TRect{ZoomBoxStart.X, ZoomBoxStart.Y, ZoomBoxEnd.X, ZoomBoxEnd.Y},
                       GetBackGroundColor());
}

void TiStripChart::PlotLine(TCanvas& Canvas, double x1, double y1, double x2, double y2) const
{
    const TiStripChartLayout& L = Layout;
    if (!Cut(x1, y1, x2, y2, L.PlotLeft - 1, L.PlotTop - 1, L.PlotRight + 1, L.PlotBottom + 1)) return;
    Canvas.MoveTo(ToInt(std::nearbyint(x1)), ToInt(std::nearbyint(y1)));
    Canvas.LineTo(ToInt(std::nearbyint(x2)), ToInt(std::nearbyint(y2)));
}

void TiStripChart::DrawGrid(TCanvas& Canvas)
{
    if (!GetShowGrid()) return;
    const TiStripChartLayout& L = Layout;
    Canvas.Pen = TPen{GetAxisGridColor(), 0, PenStyleOf(GetGridLineStyle()), TPenMode::pmCopy};
    Canvas.MoveTo(L.PlotRight, L.PlotTop);
    Canvas.LineTo(L.PlotRight, L.PlotBottom);
    Canvas.MoveTo(L.PlotLeft, L.PlotTop);
    Canvas.LineTo(L.PlotRight, L.PlotTop);
    const double xMin = GetXAxisMin(), xMax = GetXAxisMax(), yMin = GetYAxisMin(), yMax = GetYAxisMax();
    const bool xUsable = StripChartSpanUsable(xMin, xMax);
    const bool yUsable = StripChartSpanUsable(yMin, yMax);
    if (!xUsable || !yUsable) return;
    // The lines stand at the ticks' values, so they are as many as the ticks drawn.
    const int yCount = YAxisFrame().Ticks.Major;
    for (int i = 1; i <= yCount - 2; ++i) {
        const double y = YPixel(false, GetYAxis().MajorValue(i, yCount));
        PlotLine(Canvas, XPixel(xMin), y, XPixel(xMax), y);
    }
    const int count = XAxisFrame().Ticks.Major;
    const double step = (xMax - xMin) / (count - 1);
    auto vertical = [&](double v) {
        PlotLine(Canvas, XPixel(v), YPixel(false, yMin), XPixel(v), YPixel(false, yMax));
    };
    if (GetXAxisShow()) {
        for (int i = 1; i <= count - 2; ++i)
            vertical(GetXAxis().MajorValue(i, count));
    } else if (std::isfinite(std::trunc(xMin / step))) {
        for (int g = 0; g <= count; ++g) {
            const double v = g * step + std::trunc(xMin / step) * step;
            if (v >= xMin && v <= xMax) vertical(v);
        }
    }
}

bool TiStripChart::ChannelShown(int index) const
{
    if (!GetChannel(index)->Visible) return false;
    return !(GetToolBarMode() == iscmCursor && GetCursorHideAllOtherChannels() &&
             index != GetCursorChannel());
}

void TiStripChart::DrawLimits(TCanvas& Canvas)
{
    if (!StripChartSpanUsable(GetXAxisMin(), GetXAxisMax()) ||
        !StripChartSpanUsable(GetYAxisMin(), GetYAxisMax()))
        return;
    const TiStripChartLayout& L = Layout;
    for (int c = 0; c < GetChannelCount(); ++c) {
        if (!ChannelShown(c)) continue;
        const TiStripChartChannelObject& ch = *GetChannel(c);
        struct Limit
        {
            bool show;
            double value;
            TiChannelLineStyle style;
            TColor color;
            int width;
        };
        const Limit limits[4] = {
            {ch.ControlLimitUpperShow, ch.ControlLimitUpperValue, ch.ControlLimitUpperLineStyle,
             ch.ControlLimitUpperColor, ch.ControlLimitUpperLineWidth},
            {ch.ControlLimitLowerShow, ch.ControlLimitLowerValue, ch.ControlLimitLowerLineStyle,
             ch.ControlLimitLowerColor, ch.ControlLimitLowerLineWidth},
            {ch.WarningLimitUpperShow, ch.WarningLimitUpperValue, ch.WarningLimitUpperLineStyle,
             ch.WarningLimitUpperColor, ch.WarningLimitUpperLineWidth},
            {ch.WarningLimitLowerShow, ch.WarningLimitLowerValue, ch.WarningLimitLowerLineStyle,
             ch.WarningLimitLowerColor, ch.WarningLimitLowerLineWidth}};
        for (const Limit& l : limits) {
            if (!l.show || l.value < GetYAxisMin() || l.value > GetYAxisMax()) continue;
            Canvas.Pen = TPen{l.color, l.width, PenStyleOf(l.style), TPenMode::pmCopy};
            const double y = YPixel(ch.UseFixedAxis, l.value);
            PlotLine(Canvas, L.PlotLeft, y, L.PlotRight, y);
        }
    }
}

void TiStripChart::DrawVertLines(TCanvas& Canvas)
{
    if (!StripChartSpanUsable(GetXAxisMin(), GetXAxisMax())) return;
    for (int i = 0; i < GetVerticalLineCount(); ++i) {
        const TiStripChartVertLineObject& line = GetVerticalLine(i);
        if (line.Position < GetXAxisMin() || line.Position > GetXAxisMax()) continue;
        Canvas.Pen = TPen{line.Color, line.Width, PenStyleOf(line.Style), TPenMode::pmCopy};
        const double x = XPixel(line.Position);
        PlotLine(Canvas, x, Layout.PlotTop, x, Layout.PlotBottom);
    }
}

void TiStripChart::DrawData(TCanvas& Canvas)
{
    {
        CanvasLineSink sink(Canvas);
        DrawConnectPoints(sink);
    }
    const int cursor = GetCursorIndex();
    if (GetToolBarMode() == iscmCursor && cursor >= 0 && cursor <= GetIndexCount() - 1) {
        const double x = XPixel(GetTimeIndexes().GetItem(cursor));
        if (std::isnan(x)) return;
        Canvas.Pen = TPen{GetCursorColor(), 1, TPenStyle::psSolid, TPenMode::pmCopy};
        PlotLine(Canvas, x - 1, Layout.PlotTop, x - 1, Layout.PlotBottom);
        PlotLine(Canvas, x, Layout.PlotTop, x, Layout.PlotBottom);
    }
}

void TiStripChart::DrawConnectPoints(IiStripChartLineSink& sink) const
{
    const int start = GetStartXIndex(), stop = GetStopXIndex();
    if (start < 0 || stop < start || stop > GetIndexCount() - 1) return;
    if (!StripChartSpanUsable(GetXAxisMin(), GetXAxisMax())) return;
    const PixelColumns& columns = ColumnsOfTimes(start, stop);

    const TiStripChartLayout& L = Layout;
    bool penSet = false;
    TColor penColor = 0;
    TiChannelLineStyle penStyle = iclsSolid;
    int penWidth = 0;
    auto line = [&](double x1, double y1, double x2, double y2) {
        if (!Cut(x1, y1, x2, y2, L.PlotLeft - 1, L.PlotTop - 1, L.PlotRight + 1, L.PlotBottom + 1)) return;
        sink.Line(ToInt(StripChartRound(x1)), ToInt(StripChartRound(y1)), ToInt(StripChartRound(x2)),
                  ToInt(StripChartRound(y2)));
    };
    ColumnCache.resize(static_cast<std::size_t>(GetChannelCount()));
    for (int c = 0; c < GetChannelCount(); ++c) {
        if (!ChannelShown(c)) continue;
        const TiStripChartChannelObject& ch = *GetChannel(c);
        if (!penSet || ch.Color != penColor || ch.LineStyle != penStyle || ch.LineWidth != penWidth) {
            sink.SetPen(ch.Color, ch.LineStyle, ch.LineWidth);
            penSet = true;
            penColor = ch.Color;
            penStyle = ch.LineStyle;
            penWidth = ch.LineWidth;
        }
        const TiStripChartColumnSummary& summary = ColumnsOf(c, columns.Starts);
        const PixelMap y = YPixelMap(ch.UseFixedAxis);
        bool havePrevious = false;
        double previousX = 0, previousLast = 0;
        for (int col = 0; col < summary.ColumnCount(); ++col) {
            const TiColumnExtremes& e = summary.Column(col);
            // A column of nulls breaks the line on both sides.
            if (!e.Any) {
                havePrevious = false;
                continue;
            }
            const double x = columns.X[static_cast<std::size_t>(col)];
            // A one-pixel pen leaves out a line's last pixel, so a column of one value has no
            // line of its own; what a wider pen makes of it is the painter's business.
            if (e.Max != e.Min || ch.LineWidth > 1) line(x, y(e.Max), x, y(e.Min));
            if (havePrevious) line(previousX, y(previousLast), x, y(e.First));
            havePrevious = true;
            previousX = x;
            previousLast = e.Last;
        }
    }
}

const TiStripChart::PixelColumns& TiStripChart::ColumnsOfTimes(int start, int stop) const
{
    PixelColumns& kept = KeptColumns;
    const TiDoubleList& times = GetTimeIndexes();
    const TiListRevision now = times.GetRevision();
    if (kept.Known && kept.Times == now && kept.Start == start && kept.Stop == stop &&
        kept.XMin == GetXAxisMin() && kept.XMax == GetXAxisMax() && kept.Left == Layout.PlotLeft &&
        kept.Right == Layout.PlotRight)
        return kept;
    kept.Known = false;
    kept.X.clear();
    kept.Starts.clear();

    // Each column's first index: the first whose pixel lies right of the column before. With
    // times never falling, the pixels never fall either as long as both ends have one (every
    // step of the mapping keeps the order, and a value between two finite ones is finite), so
    // the search gallops from the column before: a few steps where columns hold few samples.
    // Otherwise (a mapping overflowing at an end) it halves the whole rest, which finds the
    // same index whenever the pixels are ordered.
    const PixelMap xPixel = XPixelMap();
    auto columnOf = [&](int k) {
        const double x = xPixel(times.GetItem(k));
        return std::isnan(x) ? 0.0 : std::clamp(x, -1e9, 1e9);
    };
    const bool ordered =
        !std::isnan(xPixel(times.GetItem(start))) && !std::isnan(xPixel(times.GetItem(stop)));
    for (int k = start; k <= stop;) {
        const double x = columnOf(k);
        kept.X.push_back(x);
        kept.Starts.push_back(k);
        int lo = k + 1, hi = stop + 1; // first index whose column lies right of x
        if (ordered) {
            int step = 1;
            while (lo + step - 1 <= stop && columnOf(lo + step - 1) <= x) {
                lo += step;
                step *= 2;
            }
            hi = std::min(hi, lo + step - 1);
        }
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (columnOf(mid) <= x)
                lo = mid + 1;
            else
                hi = mid;
        }
        k = lo;
    }
    kept.X.push_back(0);
    kept.Starts.push_back(stop + 1);

    kept.Times = now;
    kept.Start = start;
    kept.Stop = stop;
    kept.XMin = GetXAxisMin();
    kept.XMax = GetXAxisMax();
    kept.Left = Layout.PlotLeft;
    kept.Right = Layout.PlotRight;
    kept.Known = true;
    return kept;
}

const TiStripChartColumnSummary& TiStripChart::ColumnsOf(int channel, const std::vector<int>& starts) const
{
    ChannelColumns& kept = ColumnCache[static_cast<std::size_t>(channel)];
    const TiDataNullList& samples = GetChannel(channel)->GetData();
    const TiListRevision now = samples.GetRevision();
    if (kept.Samples == now && kept.Summary.Complete() && kept.Summary.Starts() == starts)
        return kept.Summary;
    // Samples appended or written after the columns on show leave those columns as they were, and
    // so does a scroll by whole columns: only the samples from the first changed column on are
    // read again.
    kept.Summary.Reset(starts, samples.TakeChangedFrom(kept.Samples));
    kept.Samples = TiListRevision{};
    SummariseSamples(GetChannelSampleSpans(channel), kept.Summary.Covered(),
                     starts.back() - kept.Summary.Covered(), kept.Summary);
    kept.Samples = now;
    return kept.Summary;
}

void TiStripChart::DrawLabels(TCanvas& Canvas)
{
    if (!StripChartSpanUsable(GetXAxisMin(), GetXAxisMax())) return;
    Canvas.Brush.Style = TBrushStyle::bsClear;
    for (int c = 0; c < GetLabelChannelCount(); ++c) {
        const TiLabelChannelObject& label = *GetLabelChannel(c);
        Canvas.Font = label.Font;
        if (!label.Visible) continue;
        const double y = YPixel(true, label.YPosition);
        if (std::isnan(y)) continue;
        const int last = std::min<int>(GetStopXIndex(), static_cast<int>(label.Texts.size()) - 1);
        for (int k = GetStartXIndex(); k <= last; ++k) {
            const QString& text = label.Texts[k];
            if (text.trimmed().isEmpty()) continue;
            const double x = XPixel(GetTimeIndexes().GetItem(k));
            if (std::isnan(x) || x < Layout.PlotLeft - 1e5 || x > Layout.PlotRight + 1e5) continue;
            const TSize size = Canvas.TextExtent(text);
            Canvas.TextOut(ToInt(x) - Div2(size.cx), ToInt(y) - Div2(size.cy), text);
        }
    }
}

void TiStripChart::DrawTitle(TCanvas& Canvas)
{
    if (GetTitleText().trimmed().isEmpty()) return;
    Canvas.Font = TitleFont;
    Canvas.Brush.Style = TBrushStyle::bsClear;
    const TSize size = Canvas.TextExtent(GetTitleText());
    Canvas.TextOut(Div2(Layout.PlotLeft + Layout.PlotRight) - Div2(size.cx), Layout.TitleBottom - size.cy,
                   GetTitleText());
}

void TiStripChart::DrawTicks(TCanvas& Canvas, const AxisFrame& f)
{
    const TiStripChartTicks& t = f.Ticks;
    Canvas.Pen = TPen{clBlack, 1, TPenStyle::psSolid, TPenMode::pmCopy};
    auto tick = [&](int along, int length) {
        const TPoint from = f.At(along, f.Base);
        const TPoint to = f.At(along, f.Base + f.Outward * length);
        Canvas.MoveTo(from.X, from.Y);
        Canvas.LineTo(to.X, to.Y);
    };
    for (int i = 0; i < t.Major; ++i) {
        const int major = f.First + f.Along * t.MajorOffset(i);
        Canvas.Pen.Color = f.Axis.TickMajorColor;
        tick(major, f.Axis.TickMajorLength);
        if (i == t.Major - 1) continue;
        Canvas.Pen.Color = f.Axis.TickMinorColor;
        for (int j = 1; j <= t.Minor; ++j)
            tick(major + f.Along * t.MinorOffset(j), f.Axis.TickMinorLength);
    }
}

void TiStripChart::DrawTickLabels(TCanvas& Canvas, const AxisFrame& f)
{
    if (!StripChartSpanUsable(f.Axis.Min, f.Axis.Max)) return;
    const TiStripChartLayout& L = Layout;
    const TiStripChartTicks& t = f.Ticks;
    Canvas.Brush.Style = TBrushStyle::bsClear;
    Canvas.Font = f.LabelFont;
    // Two date labels would run over the ends of the axis: they start and stop at the ends.
    const bool ends = !f.Vertical && t.Major == 2 && GetXAxisDateTimeEnabled();
    const int decimals = f.Vertical ? GetYAxisDecimalPoints() : GetXAxisDecimalPoints();
    const int lineHeight = Canvas.TextHeight(QString());
    // A label is drawn only where it clears the last one drawn. Where labels crowd, each would
    // cover its neighbours, and drawing them all would cost the ticks times the length of a
    // label: up to a tick a pixel, and a label of some 300 digits. So the labels drawn never
    // overlap, and their text is bounded by the pixels of the axis.
    // The pixels a label covers along the axis, counted the way the ticks run: the first and
    // the one past the last.
    struct Span
    {
        std::int64_t First, End;
    };
    auto spanOf = [&](std::int64_t from, std::int64_t extent) {
        return f.Along > 0 ? Span{from, from + extent} : Span{1 - from - extent, 1 - from};
    };
    auto alongOf = [&](std::int64_t i) { return f.First + f.Along * t.MajorOffset(static_cast<int>(i)); };
    // The furthest on a label at a tick can start, known before its text: a label across the
    // axis is a line high whatever it says, and one along it never starts after its tick.
    auto latestStart = [&](int along) -> std::int64_t {
        return f.Vertical ? spanOf(along - Div2(lineHeight), lineHeight).First : along;
    };
    std::optional<TiStripChartNumberAdvances> advances;            // of the label font, once a label is long
    std::int64_t clear = std::numeric_limits<std::int64_t>::min(); // where the next label may start
    std::int64_t step = 1;
    for (std::int64_t i = 0; i < t.Major;) {
        const int along = alongOf(i);
        if (latestStart(along) < clear) {
            ++i;
            continue;
        }
        const double v = f.Axis.MajorValue(static_cast<int>(i), t.Major);
        const QString text = f.Vertical ? NumberTexts.Text(v, decimals) : XAxisLabelText(v, decimals);
        // A line of labels up an axis is as long as the axis is high, and each label as wide as
        // its digits: a long label is placed by its characters' advances and only the part of
        // it the control shows is measured and drawn.
        const bool longLabel = f.Vertical && text.size() > kStripChartWholeLabelLength;
        if (longLabel && !advances) advances.emplace(ToQFont(f.LabelFont));
        int advance = 0;
        const bool cut = longLabel && advances->Advance(text, advance);
        const TSize size = cut ? TSize{advance, lineHeight} : Canvas.TextExtent(text);
        int x = 0, y = 0;
        Span span{};
        if (f.Vertical) {
            x = L.YLabelRight - size.cx;
            y = along - Div2(size.cy);
            span = spanOf(y, size.cy);
        } else {
            x = ends ? (i == 0 ? along : along - size.cx) : along - Div2(size.cx);
            y = L.XLabelTop;
            span = spanOf(x, size.cx);
        }
        if (span.First >= clear) {
            if (!cut) {
                Canvas.TextOut(x, y, text);
            } else if (const auto piece = advances->Visible(text, x, 0, width()); piece.Count > 0) {
                Canvas.TextOut(piece.X, y, text.mid(piece.First, piece.Count));
            }
            clear = span.End;
            step = 1;
            ++i;
            continue;
        }
        // It runs into the label before. The next try is at least as far on as this label would
        // have to move, and twice as many ticks on as the last try: a few tries a label drawn,
        // however much the labels vary.
        const std::int64_t shortBy = clear - span.First;
        std::int64_t next = i + step;
        while (next < t.Major && f.Along * (std::int64_t{alongOf(next)} - along) < shortBy)
            ++next;
        i = next;
        step = std::min<std::int64_t>(step * 2, t.Major);
    }
}

void TiStripChart::DrawYAxis(TCanvas& Canvas)
{
    if (!GetYAxisShow()) return;
    const AxisFrame frame = YAxisFrame();
    DrawTicks(Canvas, frame);
    DrawTickLabels(Canvas, frame);
    if (GetYAxisTitle().trimmed().isEmpty()) return;
    const TiStripChartLayout& L = Layout;
    TLogFont font;
    font.Height = YAxisTitleFont.Height();
    font.Escapement = 900;
    font.Orientation = 900;
    font.Weight = ((YAxisTitleFont.Style() & fsBold) != 0) ? 700 : 400;
    font.Italic = ((YAxisTitleFont.Style() & fsItalic) != 0);
    font.Underline = ((YAxisTitleFont.Style() & fsUnderline) != 0);
    font.StrikeOut = ((YAxisTitleFont.Style() & fsStrikeOut) != 0);
    font.CharSet = 1;
    font.PitchAndFamily = 2;
    font.FaceName = YAxisTitleFont.Name();
    Canvas.Brush.Style = TBrushStyle::bsClear;
    Canvas.Font = YAxisTitleFont;
    Canvas.SelectLogFont(font);
    const TSize size = Canvas.TextExtent(GetYAxisTitle());
    const int m = Div2(L.PlotTop + L.PlotBottom) + Div2(size.cx);
    TRect r{L.YTitleRight - size.cy, m, L.YTitleRight, m};
    Canvas.DrawText(GetYAxisTitle(), r, dtNoClip | dtVCenter);
    Canvas.SelectLogFont(std::nullopt);
}

void TiStripChart::DrawXAxis(TCanvas& Canvas)
{
    if (!GetXAxisShow()) return;
    const AxisFrame frame = XAxisFrame();
    DrawTicks(Canvas, frame);
    if (!GetXAxisTitle().trimmed().isEmpty()) {
        const TiStripChartLayout& L = Layout;
        Canvas.Brush.Style = TBrushStyle::bsClear;
        Canvas.Font = XAxisTitleFont;
        const int w = Canvas.TextWidth(GetXAxisTitle());
        Canvas.TextOut(Div2(L.PlotLeft + L.PlotRight) - Div2(w), L.XTitleTop, GetXAxisTitle());
    }
    DrawTickLabels(Canvas, frame);
}

QString TiStripChart::XAxisLabelText(double v) const
{
    return XAxisLabelText(v, GetXAxisDecimalPoints());
}

QString TiStripChart::XAxisLabelText(double v, int decimals) const
{
    if (!GetXAxisDateTimeEnabled()) return NumberTexts.Text(v, decimals);
    return StripChartDateText(GetXAxisDateTimeFormatString(), v, true);
}

void TiStripChart::DrawLegend(TCanvas& Canvas)
{
    if (!GetShowLegend()) return;
    const TiStripChartLayout& L = Layout;
    Canvas.Font = LegendFont;
    int y = L.LegendTop + 5;
    static const std::vector<std::pair<int, int>> segments[5] = {{{0, 13}},
                                                                 {{0, 5}, {8, 13}},
                                                                 {{0, 2}, {4, 6}, {8, 10}},
                                                                 {{0, 5}, {7, 9}},
                                                                 {{0, 5}, {7, 9}, {11, 13}}};
    for (int c = 0; c < GetChannelCount(); ++c) {
        const TiStripChartChannelObject& ch = *GetChannel(c);
        if (!ch.VisibleInLegend) continue;
        Canvas.Pen = TPen{ch.Color, 0, TPenStyle::psSolid, TPenMode::pmCopy};
        Canvas.Brush.Color = GetBackGroundColor();
        const int ym = y + Div2(L.LegendLineHeight);
        const int x0 = L.LegendLeft + 2;
        for (const auto& [a, b] : segments[std::min<int>(ch.LineStyle, 4)]) {
            Canvas.MoveTo(x0 + a, ym);
            Canvas.LineTo(x0 + b, ym);
        }
        if (GetToolBarMode() == iscmCursor && c == GetCursorChannel()) {
            Canvas.Brush.Style = TBrushStyle::bsSolid;
            Canvas.Brush.Color = GetCursorChannelBackGroundColor();
            Canvas.Font.SetColor(GetCursorChannelFontColor());
        } else {
            Canvas.Brush.Style = TBrushStyle::bsClear;
            Canvas.Font.SetColor(LegendFont.Color());
        }
        Canvas.TextOut(L.LegendLeft + 20, y, ch.Title);
        // Lines below the control are not seen: a chart of many channels stops at its edge.
        if (y >= height()) break;
        y += L.LegendLineHeight;
    }
}

QString TiStripChart::CursorReadOut() const
{
    const int channel = GetCursorChannel(), index = GetCursorIndex();
    if (channel < 0 || channel >= GetChannelCount() || index < 0 || index >= GetIndexCount()) return {};
    const double t = GetTimeIndexes().GetItem(index);
    bool isNull = false;
    const double v = GetChannel(channel)->GetDataItem(index, isNull);
    const int xd = GetXAxisDecimalPoints(), yd = GetYAxisDecimalPoints();
    if (isNull) return QStringLiteral("X = ") + StripChartNumberText(t, xd) + QStringLiteral(" Y = Null");
    if (GetXAxisDateTimeEnabled())
        return QStringLiteral("X = ") + StripChartDateText(GetXAxisDateTimeFormatString(), t, false) +
               QStringLiteral("  Y = ") + StripChartNumberText(v, yd);
    return QStringLiteral("X = ") + StripChartNumberText(t, xd) + QStringLiteral("  Y = ") +
           StripChartNumberText(v, yd);
}

void TiStripChart::DrawModeLabels(TCanvas& Canvas)
{
    if (!GetShowToolBar()) return;
    TiStripChartLayout& L = Layout;
    Canvas.Brush.Style = TBrushStyle::bsClear;
    const QString widest = QStringLiteral("Zoom-Box ");
    Canvas.Font = ToolBarActiveModeFont;
    const TSize active = Canvas.TextExtent(widest);
    Canvas.Font = ToolBarInactiveModeFont;
    const TSize inactive = Canvas.TextExtent(widest);
    const int W = std::max(active.cx, inactive.cx), H = std::max(active.cy, inactive.cy);
    L.ToolBarTop = 10;
    L.ToolBarRowSplit = H + 10;
    L.ToolBarHeight = 2 * H;
    L.ToolBarBottom = 2 * H + 10;
    auto fontFor = [&](int mode) {
        Canvas.Font = mode == GetToolBarMode() ? ToolBarActiveModeFont : ToolBarInactiveModeFont;
    };
    int x = 10;
    Canvas.Font = ToolBarInactiveModeFont;
    Canvas.TextOut(x, 10, QStringLiteral("Mode :  "));
    x += Canvas.TextWidth(QStringLiteral("Mode :  "));
    for (int mode = 0; mode <= 4; ++mode) {
        fontFor(mode);
        const QString text = QLatin1String(kModeNames[mode]);
        const int w = Canvas.TextWidth(text);
        L.ButtonLeft[mode] = x;
        if (mode == 0) {
            Canvas.TextOut(x, 10, text);
            x += w;
        } else {
            Canvas.TextOut(x + Div2(W - w), 10, text);
            x += W;
        }
        L.ButtonRight[mode] = x;
    }
    if (GetToolBarMode() == iscmCursor && GetChannelCount() > 0 && GetIndexCount() > 0) {
        Canvas.Font = ToolBarActiveModeFont;
        Canvas.TextOut(x, 10, CursorReadOut());
    }
    for (int mode = 5; mode <= 8; ++mode) {
        fontFor(mode);
        const QString text = QLatin1String(kModeNames[mode]);
        L.ButtonLeft[mode] = L.ButtonLeft[mode - 4];
        L.ButtonRight[mode] = L.ButtonRight[mode - 4];
        Canvas.TextOut(Div2(L.ButtonLeft[mode] + L.ButtonRight[mode]) - Div2(Canvas.TextWidth(text)), H + 10,
                       text);
    }
}
