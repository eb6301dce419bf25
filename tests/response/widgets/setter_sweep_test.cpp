// Every public setter of every response widget, fed the shared hostile values (the ends of its
// type, 0, -1, NaN and infinities, long texts, minimum-above-maximum pairs), and a paint after
// each: the setter takes the value or refuses it, the paint completes with its work bounded by
// the widget's pixels (shapes, characters and pictures counted, not timed), and the sanitizer
// build watches the arithmetic. One row per setter, so a setter left out shows in the table.
#include "instruments/canvas/canvas_text_cache.h"
#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/framework/ti_component.h"
#include "instruments/framework/url_opener.h"
#include "platform/qt/latin1.h"
#include "response/widgets/knob.h"
#include "response/widgets/limited_line_edit.h"
#include "response/widgets/my_fft_draw.h"
#include "response/widgets/my_peq.h"
#include "response/widgets/my_track_bar.h"
#include "response/widgets/process_bar.h"
#include "response/widgets/progress_bar.h"
#include "response/widgets/up_down.h"
#include "response/widgets/url_label.h"
#include "tests/support/counting_paint_device.h"
#include "tests/support/hostile_values.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// A few fixed costs of any paint (frames, bevels, the style's pieces) beside what grows with
// the pixels.
constexpr std::int64_t kFixedWork = 2000;
// A text drawn on one line is at most a screen wide (the labels' text rule); a paint may draw
// and measure a couple of those beside what its pixels show.
constexpr std::int64_t kLongTexts = 2 * std::int64_t{kMaxScreenExtent};

// Each side is clamped to at least 1, so a widget sized to zero or a negative width still counts
// one pixel of area. The product is taken in 64 bits so two large sides cannot overflow. For
// example, 800 by 400 gives 320000, and 0 by 20 gives 1 times 20, which is 20.
std::int64_t Pixels(const QWidget& w)
{
    return std::int64_t{std::max(1, w.width())} * std::max(1, w.height());
}

// What a widget's paint cost, counted.
void ExpectPaintBounded(QWidget& w)
{
    // The text shape cache is shared by the whole process, so only the difference from this
    // snapshot counts the characters shaped by this one render.
    const std::size_t before = TTextShapeCache::Shared().Characters();
    // The counting device gets the same clamped size as Pixels, so the bounds below and the device
    // agree on the area.
    CountingPaintDevice device(std::max(1, w.width()), std::max(1, w.height()));
    w.render(&device);
    const std::int64_t shaped = static_cast<std::int64_t>(TTextShapeCache::Shared().Characters() - before);
    const std::int64_t pixels = Pixels(w);
    // Every shape drawn must fit in the pixel count plus the fixed allowance. For the 800 by 400
    // display that is 320000 plus 2000, or 322000.
    EXPECT_LE(device.work.shapes, pixels + kFixedWork);
    // Characters drawn and characters newly shaped share one budget, which adds two screen-wide
    // texts to the shape bound. A 64 by 64 knob may spend 4096 plus 2000 plus 2 times
    // kMaxScreenExtent.
    EXPECT_LE(device.work.characters + shaped, pixels + kFixedWork + kLongTexts);
    // No picture past the area bound.
    EXPECT_LE(device.work.largestPicture, TiComponent::kMaxControlArea);
}

// The response display composes its picture off screen: what the model hands its paint is
// bounded by the pixels as well.
void ExpectDisplayBounded(LMyFFTDraw& d)
{
    // The plot size comes from the model, not from the paint device, so a setter that inflates the
    // plot is caught even if the paint clips it.
    const int w = d.GetPlotWidth();
    const int h = d.GetPlotHeight();
    // The plot area may not exceed the widget's own area. Both sides are widened to 64 bits before
    // multiplying.
    EXPECT_LE(std::int64_t{w} * h, Pixels(d));
    // Horizontal grid rows are bounded by the plot height plus two.
    EXPECT_LE(static_cast<std::int64_t>(d.HorizontalGridRows().size()), h + 2);
    // The column bound is the larger of width plus two and 140, so a plot only 10 pixels wide may
    // still carry up to 140 columns.
    EXPECT_LE(static_cast<std::int64_t>(d.VerticalGridColumns().size()), std::max(w + 2, 140));
    EXPECT_LE(static_cast<std::int64_t>(d.YAxisLabels().size()), h + 4);
}

// Runs after every setter call. Every widget gets the counted paint, and only an LMyFFTDraw, found
// by dynamic_cast, also gets the model bounds.
void Check(QWidget& w)
{
    ExpectPaintBounded(w);
    if (auto* d = dynamic_cast<LMyFFTDraw*>(&w)) ExpectDisplayBounded(*d);
}

// One table entry. The name becomes the test's printed and generated name, and run sweeps every
// value of one setter.
struct Row
{
    std::string name; // class::setter
    std::function<void()> run;
};

// A refusal is the setter's answer to a value it cannot take; anything else thrown is a fault.
template <class Set>
void Apply(Set&& set)
{
    // Only InstrumentError counts as a refusal and is swallowed. Any other exception leaves run
    // and fails the test.
    try {
        set();
    } catch (const InstrumentError&) {
    }
}

// Builds the starting state of a fresh widget (its size, and for the display its curves) before
// each value is applied.
template <class W>
using Make = std::function<void(W&)>;

// Builds a row that tries each value on its own new widget, so a value that breaks one widget's
// state cannot leak into the next value's check.
template <class W, class V>
Row Values(const char* cls, const char* setter, std::vector<V> values, std::function<void(W&, const V&)> set,
           Make<W> make)
{
    // The lambda keeps its own copies of values, set and make, because the vectors and functions
    // passed in are temporaries gone long before the row runs.
    return {std::string(cls) + "::" + setter, [values, set, make] {
                for (std::size_t i = 0; i < values.size(); ++i) {
                    // The trace names the value by its index in the list, so a failure points at
                    // which hostile value caused it.
                    SCOPED_TRACE("value " + std::to_string(i));
                    W w;
                    make(w);
                    // The setter runs inside Apply, so a refusal still goes on to the paint check.
                    // A widget that refused must still paint within bounds.
                    Apply([&] { set(w, values[i]); });
                    Check(w);
                    // The first value a setter fails on says enough; those after it may not end.
                    if (::testing::Test::HasFailure()) return;
                }
            }};
}

// Set as minimum then maximum, and as maximum then minimum.
template <class W>
Row IntPairs(const char* cls, const char* setter, std::function<void(W&, int, int, bool)> set, Make<W> make)
{
    // Each pair is run twice, with the flag true and then false. Each row's lambda decides what
    // the flag means, and rows that ignore it simply run the same calls twice on fresh widgets.
    return {std::string(cls) + "::" + setter, [set, make] {
                for (const hostile::IntPair p : hostile::IntPairs())
                    for (const bool minFirst : {true, false}) {
                        // The trace gives both ends and the order, for example "0 .. -1 max
                        // first".
                        SCOPED_TRACE(std::to_string(p.min) + " .. " + std::to_string(p.max) +
                                     (minFirst ? " min first" : " max first"));
                        W w;
                        make(w);
                        Apply([&] { set(w, p.min, p.max, minFirst); });
                        Check(w);
                        if (::testing::Test::HasFailure()) return;
                    }
            }};
}

// Same sweep as IntPairs, over the shared double pairs, so NaN or infinite ends and reversed
// ranges reach floating setters.
template <class W>
Row DoublePairs(const char* cls, const char* setter, std::function<void(W&, double, double, bool)> set,
                Make<W> make)
{
    return {std::string(cls) + "::" + setter, [set, make] {
                for (const hostile::DoublePair p : hostile::DoublePairs())
                    for (const bool minFirst : {true, false}) {
                        SCOPED_TRACE(std::to_string(p.min) + " .. " + std::to_string(p.max));
                        W w;
                        make(w);
                        Apply([&] { set(w, p.min, p.max, minFirst); });
                        Check(w);
                        if (::testing::Test::HasFailure()) return;
                    }
            }};
}

std::vector<int> Ints()
{
    return hostile::Ints();
}

// Each hostile int is cast to TColor, so colour setters see the same extremes the int setters do.
std::vector<TColor> Colors()
{
    std::vector<TColor> colors;
    for (int v : hostile::Ints())
        colors.push_back(static_cast<TColor>(v));
    return colors;
}

// Converting negative ints to unsigned wraps modulo the type's range, so -1 arrives as the largest
// unsigned value and the int minimum as a value just past the middle.
std::vector<unsigned> Unsigneds()
{
    std::vector<unsigned> values;
    for (int v : hostile::Ints())
        values.push_back(static_cast<unsigned>(v));
    return values;
}

// The hostile QStrings are converted to UTF-8 std::strings for the display's setters that take
// std::string.
std::vector<std::string> StdTexts()
{
    std::vector<std::string> texts;
    for (const QString& t : hostile::Texts())
        texts.push_back(t.toStdString());
    return texts;
}

// Enum values as ints: a scoped enum takes any int.
template <class E>
std::vector<E> ScopedEnums()
{
    // The list holds every hostile int, so most entries lie outside the enum's named values.
    std::vector<E> values;
    for (int v : hostile::Ints())
        values.push_back(static_cast<E>(v));
    return values;
}

// ---- the widgets, each at a size its forms give it ----

void DisplaySize(LMyFFTDraw& d)
{
    // Builds a populated display: the main form's settings, a fixed size, all three titles, one
    // 256-point curve, one block and one marker line. Each setter therefore meets a plot that
    // already draws something.
    ApplyMainFormDisplaySettings(d);
    d.resize(800, 400);
    d.SetShowPlotTitle(true);
    d.SetShowXTitle(true);
    d.SetShowYTitle(true);
    // The samples cycle through -6 to 6 every 13 points. Index 0 gives -6, index 12 gives 6, and
    // index 13 gives -6 again.
    std::vector<double> y(256);
    for (std::size_t i = 0; i < y.size(); ++i)
        y[i] = static_cast<double>(i % 13) - 6.0;
    d.FFTDraw(y.data(), static_cast<int>(y.size()), 0.0, 4096.0, 0, clRed, psLineFilledSquares);
    d.DrawBlock(3.0, 2000.0, clRed, 0, false, 0);
    d.DrawLine(2500.0, clRed, true);
}
// The fader gets a 0 to 100 range, so the position and selection setters below start from a known
// range.
void FaderSize(LMyTrackBar& f)
{
    f.resize(200, 200);
    f.setRange(0, 100);
}
// The meter is narrow and tall, 14 by 132, so segment arithmetic works on a tall column.
void MeterSize(LProgressBar& m)
{
    m.resize(14, 132);
}
void KnobSize(L_Knob& k)
{
    k.resize(64, 64);
}
void UpDownSize(UpDown& u)
{
    u.resize(16, 24);
}
void EditSize(LimitedLineEdit& e)
{
    e.resize(60, 20);
}
void LabelSize(TUnlURLLabel& l)
{
    l.resize(200, 20);
}
// The PEQ is left at whatever size its constructor gives it.
void PeqSize(TMyPEQ&) {}

using D = LMyFFTDraw;
// Each DISPLAY_ macro builds one Values row named "LMyFFTDraw::" plus the stringized setter. It
// picks the hostile list that matches the setter's argument type and starts every value from
// DisplaySize.
#define DISPLAY_INT(setter)                                                                                  \
    Values<D, int>(                                                                                          \
        "LMyFFTDraw", #setter, Ints(), [](D& d, const int& v) { d.setter(v); }, DisplaySize)
#define DISPLAY_BOOL(setter)                                                                                 \
    Values<D, bool>(                                                                                         \
        "LMyFFTDraw", #setter, hostile::Bools(), [](D& d, const bool& v) { d.setter(v); }, DisplaySize)
#define DISPLAY_DOUBLE(setter)                                                                               \
    Values<D, double>(                                                                                       \
        "LMyFFTDraw", #setter, hostile::Doubles(), [](D& d, const double& v) { d.setter(v); }, DisplaySize)
#define DISPLAY_COLOR(setter)                                                                                \
    Values<D, TColor>(                                                                                       \
        "LMyFFTDraw", #setter, Colors(), [](D& d, const TColor& v) { d.setter(v); }, DisplaySize)
#define DISPLAY_TEXT(setter)                                                                                 \
    Values<D, std::string>(                                                                                  \
        "LMyFFTDraw", #setter, StdTexts(), [](D& d, const std::string& v) { d.setter(v); }, DisplaySize)
#define DISPLAY_ENUM(setter, E)                                                                              \
    Values<D, E>(                                                                                            \
        "LMyFFTDraw", #setter, ScopedEnums<E>(), [](D& d, const E& v) { d.setter(v); }, DisplaySize)

// One row per display setter, plus rows that combine calls where a setter's effect only shows
// alongside another setting.
std::vector<Row> DisplayRows()
{
    return {
        DISPLAY_BOOL(SetAutoRedraw),
        DISPLAY_COLOR(SetAxisColor),
        DISPLAY_ENUM(SetAxisStyle, TMyAxisStyle),
        DISPLAY_ENUM(SetXAxisFormat, TMyAxisFormat),
        DISPLAY_ENUM(SetYAxisFormat, TMyAxisFormat),
        DISPLAY_BOOL(SetShowXLabel),
        DISPLAY_BOOL(SetShowYLabel),
        DISPLAY_ENUM(SetXLabelFormat, TStringFloatFormat),
        DISPLAY_ENUM(SetYLabelFormat, TStringFloatFormat),
        DISPLAY_INT(SetXLabelPrecision),
        DISPLAY_INT(SetYLabelPrecision),
        DISPLAY_INT(SetXLabelDigits),
        DISPLAY_INT(SetYLabelDigits),
        DISPLAY_BOOL(SetShowCoordinates),
        DISPLAY_BOOL(SetXAutoScale),
        DISPLAY_BOOL(SetYAutoScale),
        DISPLAY_DOUBLE(SetXMax),
        DISPLAY_DOUBLE(SetXMin),
        DISPLAY_DOUBLE(SetYMax),
        DISPLAY_DOUBLE(SetYMin),
        DoublePairs<D>(
            "LMyFFTDraw", "SetXYMinMax",
            [](D& d, double lo, double hi, bool minFirst) {
                // In the max-first pass the ends swap for both axes, so the setter receives a
                // minimum above its maximum on X and Y at once.
                if (minFirst)
                    d.SetXYMinMax(lo, hi, lo, hi);
                else
                    d.SetXYMinMax(hi, lo, hi, lo);
            },
            DisplaySize),
        DISPLAY_INT(SetPointSize),
        DISPLAY_BOOL(SetMouseControl),
        DISPLAY_BOOL(SetShowHorzGrid),
        DISPLAY_BOOL(SetShowVertGrid),
        DISPLAY_BOOL(SetShowHorzTicks),
        DISPLAY_BOOL(SetShowVertTicks),
        DISPLAY_INT(SetHorzTickLength),
        DISPLAY_INT(SetVertTickLength),
        DISPLAY_INT(SetNumHorzGrid),
        DISPLAY_INT(SetNumVertGrid),
        IntPairs<D>(
            "LMyFFTDraw", "SetNumHorzGrid and SetYAxisFormat(Log)",
            [](D& d, int lo, int hi, bool) {
                // Y is switched to log before its grid count is set, and X after its count. This
                // way log scaling meets a hostile count in both orders. The pair's max feeds the
                // horizontal count and its min the vertical.
                d.SetYAxisFormat(TMyAxisFormat::Log);
                d.SetNumHorzGrid(hi);
                d.SetNumVertGrid(lo);
                d.SetXAxisFormat(TMyAxisFormat::Log);
            },
            DisplaySize),
        DISPLAY_COLOR(SetGridColor),
        DISPLAY_BOOL(SetShowXTitle),
        DISPLAY_BOOL(SetShowYTitle),
        DISPLAY_BOOL(SetShowPlotTitle),
        DISPLAY_TEXT(SetXTitle),
        DISPLAY_TEXT(SetYTitle),
        DISPLAY_TEXT(SetPlotTitle),
        DISPLAY_ENUM(SetFFTNuimber, TFFTNumber),
        DISPLAY_ENUM(SetSampleRate, TSampleRate),
        DoublePairs<D>(
            "LMyFFTDraw", "SetMousePosition",
            [](D& d, double x, double y, bool) { d.SetMousePosition(x, y); }, DisplaySize),
        DISPLAY_COLOR(SetBackgroundColor),
        DISPLAY_COLOR(SetColor),
        Values<D, double>(
            "LMyFFTDraw", "FFTDraw (values)", hostile::Doubles(),
            [](D& d, const double& v) {
                // The curve gets the value, its negation and the value again, so v equal to
                // infinity gives {inf, -inf, inf}. Auto-scaling is switched on after drawing, so
                // the scale must be derived from those points.
                const double y[3] = {v, -v, v};
                d.FFTDraw(y, 3, 1, clRed, psLineHollowSquares);
                d.SetYAutoScale(true);
                d.SetXAutoScale(true);
            },
            DisplaySize),
        Values<D, int>(
            "LMyFFTDraw", "FFTDraw (count, index, style)", Ints(),
            [](D& d, const int& v) {
                // The count is capped at 3 so the reads stay within the three-element array. The
                // same v goes unchanged into the plot index and the style, so INT_MIN reaches all
                // three.
                const double y[3] = {1.0, 2.0, 3.0};
                d.FFTDraw(y, std::min(v, 3), v, clRed, v);
                // The two-array overload gets the same hostile count, index and style, with y used
                // for both coordinates.
                d.FFTDraw(y, y, std::min(v, 3), v, clRed, v);
            },
            DisplaySize),
        DoublePairs<D>(
            "LMyFFTDraw", "FFTDraw (first and last X)",
            [](D& d, double lo, double hi, bool) {
                const double y[3] = {1.0, 2.0, 3.0};
                // The pair becomes the first and last X of a three-point curve, so reversed,
                // equal, NaN or infinite X extents are drawn.
                d.FFTDraw(y, 3, lo, hi, 2, clRed, psLine);
            },
            DisplaySize),
        DISPLAY_INT(RemovePlot),
        Values<D, int>(
            "LMyFFTDraw", "SetPlotColor and SetPlotStyle", Ints(),
            [](D& d, const int& v) {
                // The int is cast to a curve colour for plot 0. It is then passed to SetPlotStyle
                // as each argument in turn, with 0 in the other.
                d.SetPlotColor(static_cast<CurveColor>(v), 0);
                d.SetPlotStyle(v, 0);
                d.SetPlotStyle(0, v);
            },
            DisplaySize),
        DoublePairs<D>(
            "LMyFFTDraw", "DrawBlock (value, position)",
            [](D& d, double v, double p, bool) { d.DrawBlock(v, p, clRed, 1, false, 0); }, DisplaySize),
        Values<D, int>(
            "LMyFFTDraw", "DrawBlock (block, shape)", Ints(),
            [](D& d, const int& v) { d.DrawBlock(0.0, 2000.0, static_cast<CurveColor>(v), v, false, v); },
            DisplaySize),
        DoublePairs<D>(
            "LMyFFTDraw", "SetBlockPosition",
            [](D& d, double x, double y, bool) {
                // The stored position is read back at once, so the getter also runs on whatever
                // the setter kept from a hostile pair.
                d.SetBlockPosition(x, y, 0);
                (void)d.GetBlockPos(0);
            },
            DisplaySize),
        Values<D, int>(
            "LMyFFTDraw", "SetBlockPosition (block)", Ints(),
            [](D& d, const int& v) { d.SetBlockPosition(1.0, 1.0, v); }, DisplaySize),
        Values<D, double>(
            "LMyFFTDraw", "DrawLine", hostile::Doubles(),
            [](D& d, const double& v) { d.DrawLine(v, clRed, true); }, DisplaySize),
        IntPairs<D>(
            "LMyFFTDraw", "DrawTextA (x, y)",
            [](D& d, int x, int y, bool) { d.DrawTextA(x, y, 8, clRed, "Arial", "text"); }, DisplaySize),
        Values<D, int>(
            "LMyFFTDraw", "DrawTextA (font size)", Ints(),
            [](D& d, const int& v) { d.DrawTextA(0, 0, v, clRed, "Arial", "text"); }, DisplaySize),
        Values<D, std::string>(
            "LMyFFTDraw", "DrawTextA (text)", StdTexts(),
            [](D& d, const std::string& v) { d.DrawTextA(0, 0, 8, clRed, "Arial", v); }, DisplaySize),
        Values<D, std::string>(
            "LMyFFTDraw", "DrawTextA (font name)", StdTexts(),
            [](D& d, const std::string& v) { d.DrawTextA(0, 0, 8, clRed, v, "text"); }, DisplaySize),
        DISPLAY_INT(SetLineSize),
        IntPairs<D>(
            "LMyFFTDraw", "SetControlSize", [](D& d, int w, int h, bool) { d.SetControlSize(w, h); },
            DisplaySize),
        DISPLAY_INT(SetPlotWidth),
        IntPairs<D>(
            "LMyFFTDraw", "PanBy", [](D& d, int x, int y, bool) { d.PanBy(x, y); }, DisplaySize),
        IntPairs<D>(
            "LMyFFTDraw", "ZoomBy", [](D& d, int x, int y, bool) { d.ZoomBy(x, y); }, DisplaySize),
        IntPairs<D>(
            "LMyFFTDraw", "ZoomTo",
            [](D& d, int lo, int hi, bool minFirst) {
                // The max-first pass swaps the rectangle's corners, so ZoomTo receives an inverted
                // rectangle.
                d.ZoomTo(minFirst ? TRect{lo, lo, hi, hi} : TRect{hi, hi, lo, lo});
            },
            DisplaySize),
        IntPairs<D>(
            "LMyFFTDraw", "PlotX and PlotY",
            [](D& d, int x, int y, bool) {
                // Hostile pixel coordinates are converted to plot values, and those values are fed
                // to another setter. Conversion results for ints at their limits therefore reach
                // the model too.
                const double px = d.PlotX(x);
                const double py = d.PlotY(y);
                d.SetMousePosition(px, py);
            },
            DisplaySize),
        Values<D, int>(
            "LMyFFTDraw", "fonts (height)", Ints(),
            [](D& d, const int& v) {
                // One font with the hostile height goes to all four font setters, so every text
                // the display paints uses it together.
                TFont f;
                f.SetHeight(v);
                d.SetPlotTitleFont(f);
                d.SetAxisTitleFont(f);
                d.SetAxisLabelFont(f);
                d.SetMouseCoordFont(f);
            },
            DisplaySize),
    };
}

using F = LMyTrackBar;
// Builds a fader row named "LMyTrackBar::" plus the setter, from the given type and list, starting
// from FaderSize.
#define FADER(setter, type, values)                                                                          \
    Values<F, type>(                                                                                         \
        "LMyTrackBar", #setter, values, [](F& f, const type& v) { f.setter(v); }, FaderSize)

std::vector<Row> FaderRows()
{
    return {
        FADER(SetThumbColor, TColor, Colors()),
        FADER(SetThumbCrossColor, TColor, Colors()),
        FADER(SetEnableRange, bool, hostile::Bools()),
        Values<F, int>(
            "LMyTrackBar", "SetSelStart", Ints(),
            [](F& f, const int& v) {
                // The selection range is enabled before the selection is set, so the hostile start
                // or end belongs to a range the fader uses.
                f.SetEnableRange(true);
                f.SetSelStart(v);
            },
            FaderSize),
        Values<F, int>(
            "LMyTrackBar", "SetSelEnd", Ints(),
            [](F& f, const int& v) {
                f.SetEnableRange(true);
                f.SetSelEnd(v);
            },
            FaderSize),
        IntPairs<F>(
            "LMyTrackBar", "SetSelStart and SetSelEnd",
            [](F& f, int lo, int hi, bool minFirst) {
                f.SetEnableRange(true);
                // Start and end are set in both orders, so a start above the end is met either
                // before or after the end exists.
                if (minFirst) {
                    f.SetSelStart(lo);
                    f.SetSelEnd(hi);
                } else {
                    f.SetSelEnd(hi);
                    f.SetSelStart(lo);
                }
            },
            FaderSize),
        FADER(SetThumbLength, int, Ints()),
        FADER(SetLineLength, int, Ints()),
        FADER(SetPosition, int, Ints()),
        IntPairs<F>(
            "LMyTrackBar", "setRange",
            [](F& f, int lo, int hi, bool) {
                // After the hostile range, the selection is put at both ends and the position at
                // the top. RowOfPosition is then run on the bottom end, with its result dropped,
                // so its arithmetic is checked under the sanitizer.
                f.SetEnableRange(true);
                f.setRange(lo, hi);
                f.SetSelStart(lo);
                f.SetSelEnd(hi);
                f.SetPosition(hi);
                (void)f.RowOfPosition(lo);
            },
            FaderSize),
        IntPairs<F>(
            "LMyTrackBar", "ThumbGeometry",
            [](F&, int lo, int hi, bool minFirst) {
                // ThumbGeometry is static and is called with the pair's corners in both orders.
                // The fader itself is not touched, so this row checks only that arithmetic, plus
                // the paint of an unchanged fader.
                const auto s = minFirst ? LMyTrackBar::ThumbGeometry(lo, lo, hi, hi)
                                        : LMyTrackBar::ThumbGeometry(hi, hi, lo, lo);
                (void)s;
            },
            FaderSize),
    };
}

// One row set serves any meter type M. The setters are taken as pointers to LProgressBar members,
// so M must be LProgressBar or derive from it.
template <class M>
std::vector<Row> MeterRows(const char* cls, void (*size)(M&))
{
    using B = LProgressBar;
    // The plain function pointer is wrapped once into the Make function type that every row needs.
    const Make<M> make = size;
    auto color = [&](const char* name, void (B::*set)(TColor)) {
        return Values<M, TColor>(
            cls, name, Colors(), [set](M& m, const TColor& v) { (m.*set)(v); }, make);
    };
    // After a hostile count is set, the position is moved to the maximum, so the paint lights as
    // many segments as that count allows.
    auto count = [&](const char* name, void (B::*set)(int)) {
        return Values<M, int>(
            cls, name, Ints(),
            [set](M& m, const int& v) {
                (m.*set)(v);
                m.SetPosition(m.GetMax());
            },
            make);
    };
    return {
        color("SetFirstColor", &B::SetFirstColor),
        color("SetSecondColor", &B::SetSecondColor),
        color("SetThirdColor", &B::SetThirdColor),
        color("SetLFirstColor", &B::SetLFirstColor),
        color("SetLSecondColor", &B::SetLSecondColor),
        color("SetLThirdColor", &B::SetLThirdColor),
        count("SetFirstNum", &B::SetFirstNum),
        count("SetSecondNum", &B::SetSecondNum),
        count("SetThirdNum", &B::SetThirdNum),
        Values<M, int>(
            cls, "SetPosition", Ints(), [](M& m, const int& v) { m.SetPosition(v); }, make),
        count("SetMax", &B::SetMax),
        count("SetMin", &B::SetMin),
        IntPairs<M>(
            cls, "SetMin and SetMax",
            [](M& m, int lo, int hi, bool minFirst) {
                if (minFirst) {
                    m.SetMin(lo);
                    m.SetMax(hi);
                } else {
                    m.SetMax(hi);
                    m.SetMin(lo);
                }
                // The position visits both int limits, the pair's ends and 0, and finishes at
                // INT_MAX. The position is clamped or kept, whatever the pair did to the range.
                for (int p : {INT_MIN, lo, hi, 0, INT_MAX})
                    m.SetPosition(p);
                // The position stands at the top of the range, at or above Max: a full bar.
                if (m.GetMax() > 0) {
                    EXPECT_EQ(m.LitCount(), m.SegmentCount());
                }
            },
            make),
    };
}

// The process bar gets every meter row plus one for SetStepNum, a setter the plain progress bar
// lacks. It uses the same 14 by 132 size as MeterSize.
std::vector<Row> ProcessBarRows()
{
    std::vector<Row> rows = MeterRows<LProcessBar>("LProcessBar", [](LProcessBar& m) { m.resize(14, 132); });
    rows.push_back(Values<LProcessBar, int>(
        "LProcessBar", "SetStepNum", Ints(),
        [](LProcessBar& m, const int& v) {
            m.SetStepNum(v);
            // The bar is filled after each step count, so the paint draws as many steps as the
            // hostile count produces.
            m.SetPosition(m.GetMax());
        },
        [](LProcessBar& m) { m.resize(14, 132); }));
    return rows;
}

using K = L_Knob;
// The kind row uses only the two named kinds, passed through int. Every other knob setter gets the
// full hostile list.
std::vector<Row> KnobRows()
{
    return {
        Values<K, int>(
            "L_Knob", "_set_kind", {KIND1, KIND2},
            [](K& k, const int& v) { k._set_kind(static_cast<KIND>(v)); }, KnobSize),
        Values<K, int>(
            "L_Knob", "_set_max", Ints(), [](K& k, const int& v) { k._set_max(v); }, KnobSize),
        Values<K, int>(
            "L_Knob", "_set_min", Ints(), [](K& k, const int& v) { k._set_min(v); }, KnobSize),
        Values<K, int>(
            "L_Knob", "_set_value", Ints(), [](K& k, const int& v) { k._set_value(v); }, KnobSize),
        IntPairs<K>(
            "L_Knob", "_set_min and _set_max",
            [](K& k, int lo, int hi, bool minFirst) {
                // Both kinds run on the same knob, so the second kind starts from the range and
                // value left by the first. Loaded runs after each to act on the state that has
                // been set.
                for (KIND kind : {KIND1, KIND2}) {
                    k._set_kind(kind);
                    if (minFirst) {
                        k._set_min(lo);
                        k._set_max(hi);
                    } else {
                        k._set_max(hi);
                        k._set_min(lo);
                    }
                    k._set_value(hi);
                    k.Loaded();
                }
            },
            KnobSize),
        Values<K, unsigned>(
            "L_Knob", "SetDelay", Unsigneds(), [](K& k, const unsigned& v) { k.SetDelay(v); }, KnobSize),
        Values<K, unsigned>(
            "L_Knob", "SetPageSize", Unsigneds(), [](K& k, const unsigned& v) { k.SetPageSize(v); },
            KnobSize),
        Values<K, unsigned>(
            "L_Knob", "SetInterval", Unsigneds(), [](K& k, const unsigned& v) { k.SetInterval(v); },
            KnobSize),
        Values<K, QImage>(
            "L_Knob", "_set_bgpic", hostile::Images(), [](K& k, const QImage& v) { k._set_bgpic(v); },
            KnobSize),
        Values<K, QImage>(
            "L_Knob", "_set_cppic", hostile::Images(), [](K& k, const QImage& v) { k._set_cppic(v); },
            KnobSize),
        Values<K, QImage>(
            "L_Knob", "_set_cpppic", hostile::Images(), [](K& k, const QImage& v) { k._set_cpppic(v); },
            KnobSize),
    };
}

std::vector<Row> SmallWidgetRows()
{
    return {
        IntPairs<UpDown>(
            "UpDown", "setRange",
            [](UpDown& u, int lo, int hi, bool) {
                // The position is set to the top of the hostile range, so setRange's handling of a
                // reversed or extreme range is used at once.
                u.setRange(lo, hi);
                u.setPosition(hi);
            },
            UpDownSize),
        Values<UpDown, int>(
            "UpDown", "setPosition", Ints(), [](UpDown& u, const int& v) { u.setPosition(v); }, UpDownSize),
        Values<LimitedLineEdit, int>(
            "LimitedLineEdit", "setTypingLimit", Ints(),
            [](LimitedLineEdit& e, const int& v) { e.setTypingLimit(v); }, EditSize),
        Values<LimitedLineEdit, QString>(
            "LimitedLineEdit", "setText", hostile::Texts(),
            [](LimitedLineEdit& e, const QString& v) { e.setText(v); }, EditSize),
        Values<TUnlURLLabel, QString>(
            "TUnlURLLabel", "SetURL", hostile::Texts(),
            [](TUnlURLLabel& l, const QString& v) { l.SetURL(v); }, LabelSize),
    };
}

using P = TMyPEQ;
std::vector<Row> PeqRows()
{
    // Each hostile float is written to six row indexes: the int limits, -1, 0, the last valid row
    // and one past it.
    auto row = [](const char* name, std::function<void(P&, int, float)> set) {
        return Values<P, float>(
            "TMyPEQ", name, hostile::Floats(),
            [set](P& p, const float& v) {
                for (int r : {INT_MIN, -1, 0, TMyPEQ::kMaxRows - 1, TMyPEQ::kMaxRows, INT_MAX})
                    set(p, r, v);
            },
            PeqSize);
    };
    return {
        row("SetFreqValue", [](P& p, int r, float v) { p.SetFreqValue(r, v); }),
        row("SetQValue", [](P& p, int r, float v) { p.SetQValue(r, v); }),
        row("SetGainValue", [](P& p, int r, float v) { p.SetGainValue(r, v); }),
        IntPairs<P>(
            "TMyPEQ", "SetTypeValue", [](P& p, int r, int v, bool) { p.SetTypeValue(r, v); }, PeqSize),
        IntPairs<P>(
            "TMyPEQ", "SetBypassValue",
            [](P& p, int r, int v, bool) {
                // Each row is bypassed and then un-bypassed in turn (or the reverse), so both
                // states are set for every hostile row index.
                p.SetBypassValue(r, v != 0);
                p.SetBypassValue(r, v == 0);
            },
            PeqSize),
        Values<P, int>(
            "TMyPEQ", "SetChannelNumber", Ints(), [](P& p, const int& v) { p.SetChannelNumber(v); }, PeqSize),
        IntPairs<P>(
            "TMyPEQ", "SetColor", [](P& p, int r, int v, bool) { p.SetColor(r, static_cast<TColor>(v)); },
            PeqSize),
        Values<P, bool>(
            "TMyPEQ", "SetChangeHeld", hostile::Bools(), [](P& p, const bool& v) { p.SetChangeHeld(v); },
            PeqSize),
    };
}

// The rows are joined in a fixed order: display, fader, progress bar, process bar, knob, small
// widgets and PEQ. That order gives each row its index in the generated names.
std::vector<Row> AllRows()
{
    std::vector<Row> rows;
    for (auto part : {DisplayRows(), FaderRows(), MeterRows<LProgressBar>("LProgressBar", MeterSize),
                      ProcessBarRows(), KnobRows(), SmallWidgetRows(), PeqRows()})
        rows.insert(rows.end(), part.begin(), part.end());
    return rows;
}

// GoogleTest uses this to print the parameter, so a failure shows the row's name rather than the
// raw bytes of the struct.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

class ResponseWidgetSetterSweep : public ::testing::TestWithParam<Row>
{
};

TEST_P(ResponseWidgetSetterSweep, TakesOrRefusesEveryValueAndPaintsWithinItsPixels)
{
    // Nothing a widget does here opens an address.
    ScopedUrlOpener noBrowser([](const QUrl&) { return false; });
    // Runs the whole sweep of one setter; each value builds, sets and paints its own widget.
    GetParam().run();
}

// Every character that is not a letter or digit becomes an underscore, and the row's index is
// appended. For example, row 20, "LMyFFTDraw::SetXYMinMax", becomes "LMyFFTDraw__SetXYMinMax_20".
// The index keeps names unique, which GoogleTest requires, even when two names clean to the same
// text.
std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    std::string name;
    for (char c : info.param.name)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + std::to_string(info.index);
}

// AllRows is built once, when the suite is registered, and each row becomes one test case.
INSTANTIATE_TEST_SUITE_P(EverySetter, ResponseWidgetSetterSweep, ::testing::ValuesIn(AllRows()), RowName);

} // namespace
