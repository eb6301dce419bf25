/*
 * Paints the response plot held by ResponsePlotModel into off-screen bitmaps and shows them.
 * ComposePages draws the frame around the plot (labels, titles, margin) into the control-sized
 * pages_ and the plot itself into plotPage_. PaintTo or CopyShownPages then puts them onto
 * picture_, which paintEvent draws whole. RepaintNeeded only marks picture_ for composing, so
 * several model changes cost one compose at the next paint. The fonts live in one immutable Fonts
 * object shared with the model as its text metrics. Mouse events always go out as signals, and
 * drive the widget's own pan, zoom and rubber band only while MouseControl is on.
 */
#include "response/widgets/my_fft_draw.h"

#include "instruments/canvas/canvas.h"
#include "instruments/canvas/drawing_limits.h"
#include "platform/qt/latin1.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace {

// Pixel of a value; values far off the area (or not numbers) never reach an int cast.
int Pixel(double v)
{
    // NaN maps to pixel 0. Any other value is truncated toward zero and held within ±1e9, so 3.7
    // gives 3, -2.5 gives -2 and 1e12 gives 1000000000, each of which fits an int.
    if (std::isnan(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), -1.0e9, 1.0e9));
}

// The areas of the frame around the plot, each with whether the layout shows it.
template <class Visit>
void ForEachFrameArea(const PlotLayout& l, Visit&& visit)
{
    visit(l.showXLabel, l.xLabels);
    visit(l.showXTitle, l.xTitle);
    visit(l.showYLabel, l.yLabels);
    visit(l.showYTitle, l.yTitle);
    visit(l.showPlotTitle, l.plotTitle);
    // The right margin has no show flag, so every visitor treats it as shown.
    visit(true, l.rightMargin);
}

// A default font with only its colour set to lime; each of the four display fonts starts as one.
TFont LimeFont()
{
    TFont f;
    f.SetColor(clLime);
    return f;
}

// One canvas for every text measurement of every display: the fonts' metrics, no painting.
TCanvas& MeasureCanvas()
{
    // A function-local static, made on the first measurement and kept for the program's life; each
    // measurement that misses the cache overwrites its font.
    static TCanvas canvas;
    return canvas;
}

// What a text measures in a font, shared by every display: a layout measures some four hundred
// texts, the same in every display of a form, and shaping each one is costly. The colour does
// not change a text's size and is left out of the key. GUI thread only.
class TextSizeCache
{
public:
    PlotTextSize Measure(const TFont& font, const std::string& text)
    {
        // The key is the font's key, a NUL, then the text, so a font key and a text cannot run
        // together into another pair's key.
        std::string key = FontKey(font);
        key += '\0';
        key += text;
        if (const auto it = sizes_.find(key); it != sizes_.end()) return it->second;
        // On a miss the shared measuring canvas takes this font and keeps it afterwards.
        TCanvas& canvas = MeasureCanvas();
        canvas.Font = font;
        const TSize size = canvas.TextExtent(Latin1(text));
        const PlotTextSize result{size.cx, size.cy};
        // Zooming and panning bring new label texts; the cache starts again rather than grow.
        if (sizes_.size() >= kMaxEntries) sizes_.clear();
        sizes_.emplace(std::move(key), result);
        return result;
    }

private:
    // At this many stored sizes the next miss empties the map before adding its entry, so the map
    // never holds more.
    static constexpr std::size_t kMaxEntries = 8192;

    // Name, height, style, charset and pitch identify a font here; two fonts that differ only in
    // colour share every entry.
    static std::string FontKey(const TFont& font)
    {
        const QByteArray name = font.Name().toUtf8();
        std::string key(name.constData(), static_cast<std::size_t>(name.size()));
        key += '\0';
        key += std::to_string(font.Height());
        key += ',';
        key += std::to_string(static_cast<unsigned>(font.Style()));
        key += ',';
        key += std::to_string(font.Charset());
        key += ',';
        key += std::to_string(static_cast<int>(font.Pitch()));
        return key;
    }

    std::unordered_map<std::string, PlotTextSize> sizes_;
};

TextSizeCache& TextSizes()
{
    // Made on first use and shared by the Fonts objects of every display.
    static TextSizeCache cache;
    return cache;
}

// Builds the overlay's font from its stored face name, size and colour each time it is asked for;
// nothing is kept.
TFont OverlayFont(const PlotTextOverlay& t)
{
    TFont font;
    font.SetName(Latin1(t.fontName));
    font.SetSize(t.size);
    font.SetColor(static_cast<TColor>(t.color));
    return font;
}

} // namespace

// The four fonts by PlotFont, and the metrics of their texts. Never changed once made: markers
// drawn under these fonts keep them.
class LMyFFTDraw::Fonts final : public PlotTextMetrics
{
public:
    // Indexed by PlotFont cast to int, so every PlotFont value must lie in 0 to 3.
    TFont fonts[4] = {LimeFont(), LimeFont(), LimeFont(), LimeFont()};

    PlotTextSize Measure(PlotFont font, const std::string& text) const override
    {
        return TextSizes().Measure(fonts[static_cast<int>(font)], text);
    }
};

// fonts_ is made in the initialiser list so that SetTextMetrics hands the model a live object.
LMyFFTDraw::LMyFFTDraw(QWidget* owner) : QWidget(owner), fonts_(std::make_shared<Fonts>())
{
    SetTextMetrics(fonts_);
    // Opaque painting fits because paintEvent covers every pixel with the widget-sized picture, so
    // Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tracking delivers moves with no button held, which the coordinate readout and the MouseMove
    // signal rely on.
    setMouseTracking(true);
    resize(500, 250);
    SetControlSize(500, 250);
}

// Delegates to the owner constructor with the other display's parent, so the new display gets
// fresh pages, picture and mouse state; AssignPlot then takes over what the plot shows.
LMyFFTDraw::LMyFFTDraw(const LMyFFTDraw& other) : LMyFFTDraw(other.parentWidget())
{
    AssignPlot(other);
}

LMyFFTDraw::~LMyFFTDraw() = default;

void LMyFFTDraw::Change()
{
    emit OnChange(this);
}

std::optional<TPoint> LMyFFTDraw::ActualControlSize() const
{
    return TPoint{width(), height()};
}

void LMyFFTDraw::RepaintNeeded()
{
    // Only marks the picture stale; update() lets Qt merge several requests into one paintEvent,
    // where the compose happens.
    composeDue_ = true;
    update();
}

// ---- fonts and text ----

const TFont& LMyFFTDraw::FontOf(PlotFont font) const
{
    // The reference points into the current Fonts object; SetFont or AssignFonts can replace
    // fonts_, after which the returned reference no longer belongs to this display's fonts.
    return fonts_->fonts[static_cast<int>(font)];
}

void LMyFFTDraw::SetFont(PlotFont which, const TFont& font)
{
    // Copy on write: the current Fonts may be shared with other displays and with markers drawn
    // under it, so the change goes into a fresh copy and the old object stays as it was.
    auto fonts = std::make_shared<Fonts>(*fonts_);
    fonts->fonts[static_cast<int>(which)] = font;
    fonts_ = std::move(fonts);
    // The model is handed the new object, or its measurements would keep using the old fonts.
    SetTextMetrics(fonts_);
}

void LMyFFTDraw::AssignFonts(const ResponsePlotModel& other)
{
    // Fonts are only taken from another LMyFFTDraw; any other model leaves this display's fonts
    // unchanged.
    const auto* display = dynamic_cast<const LMyFFTDraw*>(&other);
    if (display == nullptr) return;
    // The object is shared, not copied; a later SetFont on either display copies before changing,
    // so neither sees the other's change.
    fonts_ = display->fonts_;
    SetTextMetrics(fonts_);
}

// The label's rule for texts drawn on one line.
void LMyFFTDraw::CheckText(const std::string& text) const
{
    CheckedText(Latin1(text));
}

// The overlay is a text at an offset in a font of its own: each part under its rule.
void LMyFFTDraw::CheckTextOverlay(const PlotTextOverlay& overlay) const
{
    CheckedMargin(overlay.x);
    CheckedMargin(overlay.y);
    CheckText(overlay.text);
    CheckText(overlay.fontName);
    OverlayFont(overlay);
}

// ---- painting ----

void LMyFFTDraw::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The model's control size follows the widget's, so the next layout and pages match the new
    // size.
    SetControlSize(width(), height());
}

void LMyFFTDraw::paintEvent(QPaintEvent*)
{
    // Composed off screen and copied whole: the canvas then works in the picture's own pixels,
    // whatever offset the window system paints this widget at.
    if (!picture_) picture_ = std::make_unique<TBitmap>();
    // Recomposes when a change asked for it or when the widget's size no longer matches the
    // picture; otherwise the last picture is drawn again unchanged.
    if (composeDue_ || picture_->Width() != width() || picture_->Height() != height()) {
        picture_->SetSize(width(), height());
        PaintTo(picture_->Canvas());
        composeDue_ = false;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, picture_->Image());
}

void LMyFFTDraw::PaintTo(TCanvas& c) const
{
    // Pages are drawn anew on each call before copying, so PaintTo always shows the model's
    // current state.
    ComposePages();
    CopyAllPages(c);
    // The coordinate box appears only after the mouse has moved over the control without panning
    // or zooming, and only while ShowCoordinates and MouseControl are both on.
    if (coordinatesShown_ && GetShowCoordinates() && GetMouseControl()) {
        const TRect& r = Layout().coordinates;
        // Origin and clip move to the coordinates area so DrawMouseCoord draws from (0,0); both
        // are reset after, since the canvas keeps them.
        c.SetOrigin(r.Left, r.Top);
        c.SetClipRect(Rect(0, 0, std::max(0, r.Width()), std::max(0, r.Height())));
        DrawMouseCoord(c);
        c.SetOrigin(0, 0);
        c.ResetClipRect();
    }
}

void LMyFFTDraw::EnsurePages() const
{
    if (!pages_) pages_ = std::make_unique<TBitmap>();
    if (!plotPage_) plotPage_ = std::make_unique<TBitmap>();
    // Each bitmap is resized only when its size differs: pages_ to the control size, plotPage_ to
    // the plot area's size.
    if (pages_->Width() != ControlWidth() || pages_->Height() != ControlHeight())
        pages_->SetSize(ControlWidth(), ControlHeight());
    if (plotPage_->Width() != GetPlotWidth() || plotPage_->Height() != GetPlotHeight())
        plotPage_->SetSize(GetPlotWidth(), GetPlotHeight());
}

void LMyFFTDraw::ComposePages() const
{
    // Sizes are brought up to date first, since the layout may have changed since the last
    // compose.
    EnsurePages();
    const PlotLayout& l = Layout();
    TCanvas& c = pages_->Canvas();
    c.SetOrigin(0, 0);
    c.ResetClipRect();
    c.Pen = TPen{};
    c.Brush = TBrush{GetBackgroundColor(), TBrushStyle::bsSolid};
    c.FillRect(Rect(0, 0, ControlWidth(), ControlHeight()));
    auto region = [&](const TRect& r) {
        c.SetOrigin(r.Left, r.Top);
        c.SetClipRect(Rect(0, 0, std::max(0, r.Width()), std::max(0, r.Height())));
    };
    // Labels draw in their own area's coordinates and are clipped to it, so a long label cannot
    // spill into a neighbouring area.
    if (l.showXLabel) {
        region(l.xLabels);
        DrawXAxisLabels(c);
    }
    if (l.showYLabel) {
        region(l.yLabels);
        DrawYAxisLabels(c);
    }
    c.SetOrigin(0, 0);
    c.ResetClipRect();
    // DrawTitles sets origin and clip for each title itself and leaves the last ones set, hence
    // the reset after it.
    DrawTitles(c);
    c.SetOrigin(0, 0);
    c.ResetClipRect();

    // The plot page is its own bitmap with (0,0) at the plot's top left, filled with the
    // background and then drawn by DrawPlotArea.
    TCanvas& p = plotPage_->Canvas();
    p.SetOrigin(0, 0);
    p.ResetClipRect();
    p.Pen = TPen{};
    p.Brush = TBrush{GetBackgroundColor(), TBrushStyle::bsSolid};
    p.FillRect(Rect(0, 0, plotPage_->Width(), plotPage_->Height()));
    DrawPlotArea(p);
}

void LMyFFTDraw::CopyPlotPage(TCanvas& c) const
{
    const TRect& area = Layout().plot;
    c.CopyRect(area, *plotPage_, Rect(0, 0, plotPage_->Width(), plotPage_->Height()));
}

void LMyFFTDraw::CopyAllPages(TCanvas& c) const
{
    c.SetOrigin(0, 0);
    c.ResetClipRect();
    // The frame page goes first and the plot page over it, into the layout's plot rectangle.
    c.Draw(0, 0, *pages_);
    CopyPlotPage(c);
}

void LMyFFTDraw::CopyShownPages(TCanvas& c) const
{
    const PlotLayout& l = Layout();
    c.SetOrigin(0, 0);
    c.ResetClipRect();
    // Only areas whose flag is set are copied; hidden areas on the target keep whatever they
    // showed.
    ForEachFrameArea(l, [&](bool shown, const TRect& r) {
        if (shown) c.CopyRect(r, *pages_, r);
    });
    CopyPlotPage(c);
}

void LMyFFTDraw::ClearPlot()
{
    EnsurePages();
    const PlotLayout& l = Layout();
    TCanvas& c = pages_->Canvas();
    c.SetOrigin(0, 0);
    c.ResetClipRect();
    c.Brush = TBrush{GetBackgroundColor(), TBrushStyle::bsSolid};
    // Hidden frame areas are left as they were; the plot page is always cleared whole.
    ForEachFrameArea(l, [&](bool shown, const TRect& r) {
        if (shown) c.FillRect(r);
    });
    TCanvas& p = plotPage_->Canvas();
    p.SetOrigin(0, 0);
    p.ResetClipRect();
    p.Brush = TBrush{GetBackgroundColor(), TBrushStyle::bsSolid};
    p.FillRect(Rect(0, 0, plotPage_->Width(), plotPage_->Height()));
}

void LMyFFTDraw::RedrawScreen()
{
    if (!picture_) picture_ = std::make_unique<TBitmap>();
    // Without pages_ or at a new size there is nothing to copy from, so everything is composed as
    // in paintEvent.
    if (!pages_ || picture_->Width() != width() || picture_->Height() != height()) {
        // Nothing composed for this size yet: the pages are drawn first.
        picture_->SetSize(width(), height());
        PaintTo(picture_->Canvas());
    } else {
        EnsurePages();
        // Otherwise the pages are copied as they stand, without drawing them anew, so what
        // ClearPlot left is what the screen shows.
        CopyShownPages(picture_->Canvas());
    }
    // Cleared so the coming paintEvent draws this picture instead of composing over it.
    composeDue_ = false;
    update();
}

void LMyFFTDraw::DrawPlotArea(TCanvas& c) const
{
    // The call order is the stacking order: grid under ticks under axes, then series in list
    // order, markers, cursor line and the text overlay on top.
    DrawGrid(c);
    DrawTicks(c);
    DrawAxis(c);
    for (const PlotSeries& s : Plots())
        DrawOnePlot(c, s);
    BlockPaint(c);
    if (CursorLine().shown) LinePaint(c);
    TextPaint(c);
}

void LMyFFTDraw::DrawGrid(TCanvas& c) const
{
    const int w = GetPlotWidth();
    const int h = GetPlotHeight();
    c.Pen = TPen{GetGridColor(), 1, TPenStyle::psSolid, TPenMode::pmCopy};
    if (GetShowHorzGrid()) {
        for (int y : HorizontalGridRows()) {
            c.MoveTo(0, y);
            c.LineTo(w, y);
        }
    }
    if (GetShowVertGrid()) {
        for (int x : VerticalGridColumns()) {
            c.MoveTo(x, 0);
            c.LineTo(x, h);
        }
    }
}

void LMyFFTDraw::DrawTicks(TCanvas& c) const
{
    const int h = GetPlotHeight();
    c.Pen = TPen{GetAxisColor(), 1, TPenStyle::psSolid, TPenMode::pmCopy};
    if (GetShowHorzTicks()) {
        for (int y : HorizontalGridRows()) {
            c.MoveTo(0, y);
            c.LineTo(GetHorzTickLength(), y);
        }
    }
    if (GetShowVertTicks()) {
        // On a linear X axis the vertical ticks are two pixels longer; they rise from the bottom
        // edge, while horizontal ticks run in from the left edge.
        const int length = GetVertTickLength() + (GetXAxisFormat() == TMyAxisFormat::Linear ? 2 : 0);
        for (int x : VerticalGridColumns()) {
            c.MoveTo(x, h);
            c.LineTo(x, h - length);
        }
    }
}

void LMyFFTDraw::DrawAxis(TCanvas& c) const
{
    const int w = GetPlotWidth();
    const int h = GetPlotHeight();
    c.Pen = TPen{GetAxisColor(), 1, TPenStyle::psSolid, TPenMode::pmCopy};
    c.Brush = TBrush{GetAxisColor(), TBrushStyle::bsSolid};
    const TMyAxisStyle style = GetAxisStyle();
    // Styles combine: CenteredBox draws both the frame and the lines through zero.
    if (style == TMyAxisStyle::Box || style == TMyAxisStyle::CenteredBox) c.FrameRect(Rect(0, 0, w, h));
    if (style == TMyAxisStyle::Centered || style == TMyAxisStyle::CenteredBox) {
        // The centred axes pass through the pixels of the plot value 0 on each axis.
        const int y = Pixel(ScreenY(0.0));
        c.MoveTo(0, y);
        c.LineTo(w, y);
        const int x = Pixel(ScreenX(0.0));
        c.MoveTo(x, 0);
        c.LineTo(x, h);
    }
    // LB draws only the left and bottom edges, the bottom at h - 1 so it lies inside the page.
    if (style == TMyAxisStyle::LB) {
        c.MoveTo(0, 0);
        c.LineTo(0, h - 1);
        c.LineTo(w, h - 1);
    }
}

void LMyFFTDraw::DrawOnePlot(TCanvas& c, const PlotSeries& s) const
{
    const int w = GetPlotWidth();
    const int h = GetPlotHeight();
    // psLine draws only the line; psLineFilledSquares and psLineHollowSquares draw line and
    // squares; any other style draws squares only. Squares are filled with the series colour for
    // the filled styles and with the background otherwise.
    const bool filled = s.style == psFilledSquares || s.style == psLineFilledSquares;
    const bool line = s.style == psLine || s.style == psLineFilledSquares || s.style == psLineHollowSquares;
    const bool squares = s.style != psLine;
    const int size = GetPointSize();
    c.Pen = TPen{static_cast<TColor>(s.color), 1, TPenStyle::psSolid, TPenMode::pmCopy};
    c.Brush = TBrush{filled ? static_cast<TColor>(s.color) : GetBackgroundColor(), TBrushStyle::bsSolid};

    // A line runs through consecutive drawable points; a point far off the area, or one that is
    // not a number, breaks it.
    std::vector<TPoint> run;
    auto flush = [&] {
        if (run.size() > 1) c.Polyline(run);
        run.clear();
    };
    const PlotMapping map = Mapping();
    // Points beyond the shorter of the two arrays are ignored.
    const std::size_t n = std::min(s.x.size(), s.y.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double sx = map.ScreenX(s.x[i]);
        const double sy = map.ScreenY(s.y[i]);
        if (!std::isfinite(sx) || !std::isfinite(sy)) {
            flush();
            continue;
        }
        const int x = Pixel(sx);
        const int y = Pixel(sy);
        // A point more than two plot sizes outside the page ends the run and is kept only as the
        // start of the next one. Example: w = 400 allows x from -800 to 1199; at x = 1500 the run
        // so far is drawn, and for styles with a line the next drawable point is joined from it.
        // Two such points in a row are never joined, since a one-point run draws nothing.
        if (x < -2 * w || x >= 3 * w || y < -2 * h || y >= 3 * h) {
            flush();
            run.push_back(Point(x, y)); // moved to, not drawn to
            continue;
        }
        if (line) {
            // A point on the same pixel as the last one is not added again, so dense data on one
            // pixel adds no segments.
            if (run.empty() || !(run.back() == Point(x, y))) run.push_back(Point(x, y));
        }
        // With squares the run is drawn up to this point before its square, so the square covers
        // the line's end, and the point then starts the next run. Example, line and squares over A
        // then B: run [A] draws nothing, square A, run [A]; then [A, B] is drawn, square B, run
        // [B].
        if (squares) {
            flush();
            c.Rectangle(x - size, y - size, x + size, y + size);
            run.push_back(Point(x, y));
        }
    }
    // Draws whatever run remains after the last point.
    flush();
}

void LMyFFTDraw::BlockPaint(TCanvas& c) const
{
    for (int k = 0; k < kBlockCount; ++k) {
        const PlotBlock& b = Block(k);
        if (b.hidden) continue;
        const std::optional<TPoint> p = GetBlockPaintPos(k);
        if (!p) continue;
        // A 5-pixel pen outlines the small shapes: shape 0 is a square 4 pixels across with a
        // solid background fill, any other shape a circle 6 pixels across with a diagonal-cross
        // brush.
        c.Pen = TPen{static_cast<TColor>(b.color), 5, TPenStyle::psSolid, TPenMode::pmCopy};
        if (b.shape == 0) {
            c.Brush = TBrush{GetBackgroundColor(), TBrushStyle::bsSolid};
            c.Rectangle(p->X - 2, p->Y - 2, p->X + 2, p->Y + 2);
        } else {
            c.Brush = TBrush{GetBackgroundColor(), TBrushStyle::bsDiagCross};
            c.Ellipse(p->X - 3, p->Y - 3, p->X + 3, p->Y + 3);
        }
    }
    // The pen width goes back to 1 for the drawing that follows on the same canvas.
    c.Pen.Width = 1;
}

void LMyFFTDraw::LinePaint(TCanvas& c) const
{
    // The line is red whatever colour it was given; the colour is only kept.
    const PlotCursorLine& line = CursorLine();
    const int x = Pixel(ScreenX(line.x));
    c.Pen = TPen{clRed, 1, TPenStyle::psDot, TPenMode::pmCopy};
    // A clear brush keeps the yellow marker square hollow.
    c.Brush = TBrush{GetBackgroundColor(), TBrushStyle::bsClear};
    c.MoveTo(x, 0);
    c.LineTo(x, ControlHeight() - 10);
    if (line.marker) {
        const int y = Pixel(ScreenY(-3.0));
        c.Pen = TPen{clYellow, 1, TPenStyle::psSolid, TPenMode::pmCopy};
        c.Rectangle(x - 4, y - 4, x + 4, y + 4);
    }
}

void LMyFFTDraw::TextPaint(TCanvas& c) const
{
    const PlotTextOverlay& t = TextOverlay();
    // With no overlay text nothing is drawn, not even the font made.
    if (t.text.empty()) return;
    c.Font = OverlayFont(t);
    // A clear brush draws the text with no background box, over whatever the plot page shows.
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(t.x, t.y, Latin1(t.text));
}

void LMyFFTDraw::DrawXAxisLabels(TCanvas& c) const
{
    c.Font = GetAxisLabelFont();
    c.Brush.Style = TBrushStyle::bsClear;
    for (const PlotLabel& label : XAxisLabels())
        c.TextOut(label.x, label.y, Latin1(label.text));
}

void LMyFFTDraw::DrawYAxisLabels(TCanvas& c) const
{
    c.Font = GetAxisLabelFont();
    c.Brush.Style = TBrushStyle::bsClear;
    for (const PlotLabel& label : YAxisLabels())
        c.TextOut(label.x, label.y, Latin1(label.text));
}

void LMyFFTDraw::DrawTitles(TCanvas& c) const
{
    const PlotLayout& l = Layout();
    c.Brush.Style = TBrushStyle::bsClear;
    // Each title is drawn with origin and clip on its own page; place gets the page and the text's
    // measured size and returns where the text starts.
    auto title = [&](const TRect& page, const TFont& font, const std::string& text, auto place) {
        c.SetOrigin(page.Left, page.Top);
        c.SetClipRect(Rect(0, 0, std::max(0, page.Width()), std::max(0, page.Height())));
        c.Font = font;
        const QString s = Latin1(text);
        const TSize size = c.TextExtent(s);
        const TPoint at = place(page, size);
        c.TextOut(at.X, at.Y, s);
    };
    if (l.showPlotTitle)
        title(l.plotTitle, GetPlotTitleFont(), GetPlotTitle(), [&](const TRect& page, TSize s) {
            // Centred on the plot's width and shifted by the plot's left edge; vertically one and
            // a half text heights above the page's bottom, so page height 30 and text height 12
            // give y = 12.
            return Point((l.plot.Width() - s.cx) / 2 + l.plot.Left, page.Height() - 3 * s.cy / 2);
        });
    if (l.showXTitle)
        title(l.xTitle, GetAxisTitleFont(), GetXTitle(), [](const TRect& page, TSize s) {
            return Point((page.Width() - s.cx) / 2, page.Height() - 3 * s.cy / 2);
        });
    // The Y title sits half a text height in from the left and is centred along the plot's height
    // by its text width.
    if (l.showYTitle)
        title(l.yTitle, GetAxisTitleFont(), GetYTitle(),
              [&](const TRect&, TSize s) { return Point(s.cy / 2, (l.plot.Height() - s.cx) / 2); });
}

void LMyFFTDraw::DrawMouseCoord(TCanvas& c) const
{
    // The coordinates area is filled with the background first, so the readout stands on a plain
    // box over whatever the pages put there.
    c.Brush = TBrush{GetBackgroundColor(), TBrushStyle::bsSolid};
    c.FillRect(Rect(0, 0, Layout().coordinates.Width(), Layout().coordinates.Height()));
    c.Font = GetMouseCoordFont();
    c.Brush.Style = TBrushStyle::bsClear;
    // Each value is formatted with its own axis's label format, precision and digits.
    const QString x = QStringLiteral("x = ") + Latin1(FormatFloat(GetMouseX(), GetXLabelFormat(),
                                                                  GetXLabelPrecision(), GetXLabelDigits()));
    const QString y = QStringLiteral("y = ") + Latin1(FormatFloat(GetMouseY(), GetYLabelFormat(),
                                                                  GetYLabelPrecision(), GetYLabelDigits()));
    c.TextOut(0, 0, x);
    // The y line sits one text height plus 3 pixels below the x line.
    c.TextOut(0, c.TextHeight(y) + 3, y);
}

// ---- mouse ----

void LMyFFTDraw::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The signal goes out on every press, whatever MouseControl says, so displays with their own
    // control off can still drag markers.
    emit MouseDown(this, event->button(), event->modifiers(), p.x(), p.y());
    if (GetMouseControl()) MouseDown1(event->button(), event->modifiers(), p.x(), p.y());
}

void LMyFFTDraw::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit MouseMove(this, event->buttons(), event->modifiers(), p.x(), p.y());
    if (GetMouseControl()) MouseMove1(event->modifiers(), p.x(), p.y());
}

void LMyFFTDraw::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit MouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
    if (GetMouseControl()) MouseUp1(event->button(), event->modifiers(), p.x(), p.y());
}

void LMyFFTDraw::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (GetMouseControl()) DblClick1();
}

void LMyFFTDraw::MouseDown1(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y)
{
    // Only the left button picks the mode, from Alt, Ctrl and Shift: Alt alone zooms, Ctrl alone
    // starts a rubber band, and any other mix, Shift or none, pans. Other buttons keep the flags
    // that MouseUp1 last cleared.
    if (button == Qt::LeftButton) {
        const Qt::KeyboardModifiers keys =
            modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
        zoom_ = keys == Qt::AltModifier;
        rubberBanding_ = keys == Qt::ControlModifier;
        pan_ = !zoom_ && !rubberBanding_;
    }
    if (rubberBanding_) {
        anchor_ = QPoint(x, y);
        // The rubber band is made once, as a child that Qt deletes with the widget, and reused for
        // every later drag.
        if (rubberBand_ == nullptr) rubberBand_ = new QRubberBand(QRubberBand::Rectangle, this);
        rubberBand_->setGeometry(QRect(x, y, 2, 2));
        rubberBand_->show();
    }
    lastMouse_ = QPoint(x, y);
}

void LMyFFTDraw::MouseMove1(Qt::KeyboardModifiers, int x, int y)
{
    // Pan and zoom take the pixel movement since the last event: last (100, 80) and now (104, 77)
    // give dx = 4, dy = -3.
    const int dx = x - lastMouse_.x();
    const int dy = y - lastMouse_.y();
    lastMouse_ = QPoint(x, y);
    if (pan_) PanBy(dx, dy);
    if (zoom_) ZoomBy(dx, dy);
    // The band runs from the anchor to the mouse in whichever direction: anchor (100, 50) and
    // mouse (60, 80) give a 40 by 30 rectangle at (60, 50).
    if (rubberBanding_ && rubberBand_ != nullptr)
        rubberBand_->setGeometry(QRect(QPoint(std::min(x, anchor_.x()), std::min(y, anchor_.y())),
                                       QSize(std::abs(x - anchor_.x()), std::abs(y - anchor_.y()))));
    // The plot position under the mouse is updated on every move, also while dragging.
    SetMousePosition(PlotX(x), PlotY(y));
    if (!pan_ && !zoom_) {
        coordinatesShown_ = true;
        update();
    }
}

void LMyFFTDraw::MouseUp1(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    // Any button release ends pan and zoom.
    pan_ = false;
    zoom_ = false;
    if (rubberBanding_ && rubberBand_ != nullptr) {
        const QRect r = rubberBand_->geometry();
        rubberBand_->hide();
        // QRect's right() is one short of left + width, so the edges are rebuilt from left, top,
        // width and height.
        ZoomTo(TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    }
    rubberBanding_ = false;
}

void LMyFFTDraw::DblClick1()
{
    AutoScaleBoth();
}

void ApplyMainFormDisplaySettings(LMyFFTDraw& d)
{
    d.resize(kMainFormDisplayWidth, kMainFormDisplayHeight);
    // The fonts are set after the plot settings, each through SetFont, so each call copies the
    // Fonts object.
    ApplyMainFormPlotSettings(d);
    TFont font;
    font.SetColor(clLime);
    font.SetHeight(-11);
    d.SetPlotTitleFont(font);
    d.SetAxisTitleFont(font);
    d.SetAxisLabelFont(font);
    d.SetMouseCoordFont(font);
}
