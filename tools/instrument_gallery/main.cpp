// Renders every drawing function of the instrument library into one PNG, so that a person can
// look at the whole toolbox at once. Usage: instrument-gallery <output.png> [<chart.png> <chart.pdf>]
// (the strip chart, too large for a cell, as a picture and a printed page of its own)
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/i_colors.h"
#include "instruments/canvas/i_draw.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/canvas/i_geometry.h"
#include "instruments/canvas/i_text.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_led_arrow.h"
#include "instruments/persist/i_export.h"
#include "strip_chart_exhibit.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Each exhibit gets a 220 x 150 cell and the page is 6 cells wide, so it is 1320 pixels across; n
// exhibits need ceil(n / 6) rows.
constexpr int kCellWidth = 220;
constexpr int kCellHeight = 150;
constexpr int kColumns = 6;
// The caption strip at the top of each cell; the drawing area starts 2 pixels below it.
constexpr int kCaptionHeight = 18;

// One gallery cell: a bold caption above, and a callback that draws into the area it is handed,
// clipped to the cell below the caption.
struct Exhibit
{
    QString caption;
    std::function<void(TCanvas&, const TRect&)> draw; // rect: the drawing area of the cell
};

// Puts the one shared canvas back to a default pen and brush, an 11-high font in black with no
// style, and std::nullopt passed to SelectLogFont. It runs before each caption and each exhibit,
// so nothing one exhibit sets carries into the next.
void Reset(TCanvas& c)
{
    c.Pen = TPen{};
    c.Brush = TBrush{};
    c.Font.SetName(QStringLiteral("MS Sans Serif"));
    c.Font.SetHeight(-11);
    c.Font.SetColor(clBlack);
    c.Font.SetStyle(0);
    c.SelectLogFont(std::nullopt);
}

// A 24 x 14 filled box drawn with the default pen, then the label 28 pixels to the right of x. The
// brush is left clear when it returns.
void Swatch(TCanvas& c, int x, int y, TColor color, const QString& label)
{
    c.Pen = TPen{};
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = color;
    c.Rectangle(x, y, x + 24, y + 14);
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(x + 28, y + 1, label);
}

// The list is in display order: cells fill left to right, six to a row, so an exhibit's place in
// this list fixes its cell.
std::vector<Exhibit> Exhibits()
{
    std::vector<Exhibit> list;
    // Captions are given as Latin-1 literals.
    auto add = [&](const char* caption, std::function<void(TCanvas&, const TRect&)> f) {
        list.push_back(Exhibit{QString::fromLatin1(caption), std::move(f)});
    };

    // Seven swatches 18 pixels apart: the last spans r.Top + 108 to r.Top + 122. That is just
    // inside the 124-pixel-high area, which is 150 less 20 above and 6 below.
    add("DimColor, ColorOffset", [](TCanvas& c, const TRect& r) {
        Swatch(c, r.Left, r.Top, 0x00FF8040, QStringLiteral("0x00FF8040"));
        Swatch(c, r.Left, r.Top + 18, DimColor(0x00FF8040, 3), QStringLiteral("DimColor 3"));
        Swatch(c, r.Left, r.Top + 36, DimColor(0x00FF8040, -2), QStringLiteral("DimColor -2"));
        Swatch(c, r.Left, r.Top + 54, DimColor(clLime, 3), QStringLiteral("lime dimmed (LED off)"));
        Swatch(c, r.Left, r.Top + 72, ColorOffset(clBtnFace, 64, true), QStringLiteral("face +64"));
        Swatch(c, r.Left, r.Top + 90, ColorOffset(clBtnFace, 32, false), QStringLiteral("face -32"));
        Swatch(c, r.Left, r.Top + 108, ChangeColorIntensity(clTeal, 60),
               QStringLiteral("teal intensity +60"));
    });
    add("Lighten 1-4, Darken 1-4", [](TCanvas& c, const TRect& r) {
        using F = TColor (*)(TColor);
        // Arrays of function pointers let one loop draw matching lighten and darken steps side by
        // side, one row per step.
        const F lighten[] = {ColorLighten1, ColorLighten2, ColorLighten3, ColorLighten4};
        const F darken[] = {ColorDarken1, ColorDarken2, ColorDarken3, ColorDarken4};
        for (int i = 0; i < 4; ++i) {
            Swatch(c, r.Left, r.Top + i * 18, lighten[i](clNavy), QStringLiteral("navy L%1").arg(i + 1));
            Swatch(c, r.Left + 100, r.Top + i * 18, darken[i](clYellow),
                   QStringLiteral("yellow D%1").arg(i + 1));
        }
        // These four sit below the loop's rows, which end at r.Top + 68.
        Swatch(c, r.Left, r.Top + 80, ColorMouseDownBright(clGray), QStringLiteral("MouseDownBright"));
        Swatch(c, r.Left, r.Top + 98, ColorMouseDownBright2(clGray), QStringLiteral("MouseDownBright2"));
        Swatch(c, r.Left + 120, r.Top + 80, ColorGradientBright(clGray), QStringLiteral("Bright"));
        Swatch(c, r.Left + 120, r.Top + 98, ColorGradientDim(clGray), QStringLiteral("Dim"));
    });
    add("Classic system colours", [](TCanvas& c, const TRect& r) {
        const struct
        {
            TColor color;
            const char* name;
        } colours[] = {{clBtnFace, "BtnFace"},           {clBtnShadow, "BtnShadow"},
                       {clBtnHighlight, "BtnHighlight"}, {cl3DDkShadow, "3DDkShadow"},
                       {cl3DLight, "3DLight"},           {clHighlight, "Highlight"},
                       {clWindowFrame, "WindowFrame"},   {clGrayText, "GrayText"}};
        // `i / 4` picks the column (0 or 105 pixels across) and `i % 4` the row, so entries 0 to 3
        // fill the left column and 4 to 7 the right.
        for (int i = 0; i < 8; ++i)
            Swatch(c, r.Left + (i / 4) * 105, r.Top + (i % 4) * 18, colours[i].color,
                   QString::fromLatin1(colours[i].name));
        c.Font.SetColor(clBtnText);
        c.TextOut(r.Left, r.Top + 80, QStringLiteral("clBtnText on clBtnFace"));
    });
    add("iDrawText alignment", [](TCanvas& c, const TRect& r) {
        const TiTextFlags rows[] = {{itfHLeft, itfVCenter, itfSingleLine},
                                    {itfHCenter, itfVCenter, itfSingleLine},
                                    {itfHRight, itfVCenter, itfSingleLine}};
        const char* names[] = {"Left", "Centre", "Right"};
        for (int i = 0; i < 3; ++i) {
            // Rows are 22 high at a 26-pixel pitch, starting at +0, +26 and +52. The bottom box
            // starts at +80 and runs to the area's bottom, to show vertical bottom alignment.
            TRect box{r.Left, r.Top + i * 26, r.Right, r.Top + i * 26 + 22};
            c.Brush.Style = TBrushStyle::bsClear;
            c.Pen.Color = clSilver;
            c.Rectangle(box);
            iDrawText(c, QString::fromLatin1(names[i]), box, rows[i]);
        }
        TRect bottom{r.Left, r.Top + 80, r.Right, r.Bottom};
        c.Pen.Color = clSilver;
        c.Rectangle(bottom);
        iDrawText(c, QStringLiteral("bottom"), bottom, {itfHRight, itfVBottom, itfSingleLine});
    });
    add("Word break, calc-rect", [](TCanvas& c, const TRect& r) {
        // A 110-wide box, narrower than the sentence, so the text has to wrap.
        TRect box{r.Left, r.Top, r.Left + 110, r.Bottom};
        c.Pen.Color = clSilver;
        c.Brush.Style = TBrushStyle::bsClear;
        c.Rectangle(box);
        iDrawText(c, QStringLiteral("Gain, polarity, mute and delay of every input and output channel."), box,
                  {itfWordBreak});
        // The first call passes itfCalcRect with an empty rectangle at (r.Left + 120, r.Top).
        // Whatever size it leaves in `calc` is what the red outline, the second draw and the "w h"
        // line show.
        TRect calc{r.Left + 120, r.Top, r.Left + 120, r.Top};
        iDrawText(c, QStringLiteral("Measured"), calc, {itfSingleLine, itfCalcRect});
        c.Pen.Color = clRed;
        c.Rectangle(calc);
        iDrawText(c, QStringLiteral("Measured"), calc, {itfSingleLine});
        c.TextOut(r.Left + 120, r.Top + 24, QStringLiteral("w %1 h %2").arg(calc.Width()).arg(calc.Height()));
        // The height of a string with a CR LF pair, for comparison with the one-line height above.
        c.TextOut(r.Left + 120, r.Top + 44,
                  QStringLiteral("2 lines: h %1").arg(iTextHeight(c, QStringLiteral("one\r\ntwo"))));
    });
    add("Prefix, ellipsis", [](TCanvas& c, const TRect& r) {
        TRect a{r.Left, r.Top, r.Right, r.Top + 18};
        // The same string drawn with and without itfShowPrefix, one row above the other, so the
        // handling of '&' and '&&' can be compared.
        iDrawText(c, QStringLiteral("&Input && Output (prefix)"), a, {itfSingleLine, itfShowPrefix});
        TRect b{r.Left, r.Top + 20, r.Right, r.Top + 38};
        iDrawText(c, QStringLiteral("&Input && Output (literal)"), b, {itfSingleLine});
        const QString longText = QStringLiteral("Parametric equaliser band nine");
        const TiTextFlag ellipses[] = {itfEndEllipsis, itfWordEllipsis};
        for (int i = 0; i < 2; ++i) {
            // The two ellipsis modes, one per 120-wide row at a 22-pixel pitch, on a string too
            // long for the box.
            TRect e{r.Left, r.Top + 44 + i * 22, r.Left + 120, r.Top + 62 + i * 22};
            c.Pen.Color = clSilver;
            c.Brush.Style = TBrushStyle::bsClear;
            c.Rectangle(e);
            iDrawText(c, longText, e, TiTextFlags{itfSingleLine, itfVCenter} + ellipses[i]);
        }
        // A path in a 120-wide box, for itfPathEllipsis.
        TRect p{r.Left, r.Top + 90, r.Left + 120, r.Top + 108};
        c.Rectangle(p);
        iDrawText(c, QStringLiteral("C:\\Presets\\Studio\\Monitors.prs"), p,
                  {itfSingleLine, itfVCenter, itfPathEllipsis});
    });
    add("Disabled (embossed) text", [](TCanvas& c, const TRect& r) {
        c.Brush.Color = clBtnFace;
        c.FillRect(r);
        c.Brush.Style = TBrushStyle::bsClear;
        c.Font.SetHeight(-16);
        c.Font.SetStyle(fsBold);
        TRect a{r.Left + 4, r.Top + 4, r.Right, r.Top + 30};
        // The two captions differ only in the boolean argument (false for the disabled one), and
        // each is passed the colour filled beneath it.
        iDrawText(c, QStringLiteral("Disabled caption"), a, {itfSingleLine}, false, clBtnFace);
        TRect b{r.Left + 4, r.Top + 34, r.Right, r.Top + 60};
        iDrawText(c, QStringLiteral("Enabled caption"), b, {itfSingleLine}, true, clBtnFace);
        // The lower part of the area is filled black, so the disabled style is also seen on a dark
        // background.
        TRect black{r.Left, r.Top + 66, r.Right, r.Bottom};
        c.Brush.Color = clBlack;
        c.FillRect(black);
        c.Brush.Style = TBrushStyle::bsClear;
        c.Font.SetColor(clLime);
        TRect d{r.Left + 4, r.Top + 72, r.Right, r.Bottom};
        iDrawText(c, QStringLiteral("Disabled on black"), d, {itfSingleLine}, false, clBlack);
    });
    add("iDrawRotatedText 0/90/180/270", [](TCanvas& c, const TRect& r) {
        const TiRotationAngle angles[] = {ira000, ira090, ira180, ira270};
        for (int i = 0; i < 4; ++i) {
            // `i % 2` picks the column (0 or 105 across) and `i / 2` the row (0 or 64 down),
            // giving four 100 x 60 boxes.
            const TRect box{r.Left + (i % 2) * 105, r.Top + (i / 2) * 64, r.Left + (i % 2) * 105 + 100,
                            r.Top + (i / 2) * 64 + 60};
            c.Pen.Color = clSilver;
            c.Brush.Style = TBrushStyle::bsClear;
            c.Rectangle(box);
            c.Font.SetColor(clNavy);
            c.Font.SetHeight(-14);
            const QString text = QStringLiteral("Out %1").arg(i * 90);
            // The rectangle that iDrawRotatedText returns is kept to be outlined below.
            const TRect at = iDrawRotatedText(c, text, box, angles[i], iahCenter);
            // The returned rectangle in red, with the text drawn again over it so both show.
            c.Pen.Color = clRed;
            c.Rectangle(at);
            iDrawRotatedText(c, text, box, angles[i], iahCenter);
        }
    });
    add("Line, LineBevel", [](TCanvas& c, const TRect& r) {
        c.Brush.Color = clBtnFace;
        c.FillRect(r);
        c.Pen.Color = clBlack;
        Line(c, r.Left + 4, r.Top + 4, r.Left + 100, r.Top + 40);
        Line(c, r.Left + 4, r.Top + 40, r.Left + 100, r.Top + 4);
        LineBevel(c, r.Left + 110, r.Top + 10, r.Right - 6, r.Top + 10, ibsRaised);
        LineBevel(c, r.Left + 110, r.Top + 24, r.Right - 6, r.Top + 24, ibsLowered);
        c.Pen.Color = clRed;
        // ibsNone is drawn with the pen set to red, to show which colour the plain bevel takes.
        LineBevel(c, r.Left + 110, r.Top + 38, r.Right - 6, r.Top + 38, ibsNone);
        // Vertical bevels, to show both orientations.
        LineBevel(c, r.Left + 20, r.Top + 50, r.Left + 20, r.Bottom - 6, ibsRaised);
        LineBevel(c, r.Left + 40, r.Top + 50, r.Left + 40, r.Bottom - 6, ibsLowered);
        c.Pen.Color = clBlack;
        // A 5-pixel pen, to show thick line ends.
        c.Pen.Width = 5;
        Line(c, r.Left + 70, r.Top + 60, r.Right - 20, r.Bottom - 20);
    });
    add("iDrawEdge sunken/raised/flat", [](TCanvas& c, const TRect& r) {
        c.Brush.Color = clBtnFace;
        c.FillRect(r);
        iDrawEdge(c, TRect{r.Left + 4, r.Top + 4, r.Left + 64, r.Top + 44}, idesSunken);
        iDrawEdge(c, TRect{r.Left + 74, r.Top + 4, r.Left + 134, r.Top + 44}, idesRaised);
        // The brush is changed to clWindow before the flat edge only.
        c.Brush.Color = clWindow;
        iDrawEdge(c, TRect{r.Left + 144, r.Top + 4, r.Left + 204, r.Top + 44}, idesFlat);
        DrawRaisedBorder(c, TRect{r.Left + 4, r.Top + 60, r.Left + 94, r.Top + 110});
        DrawSunkenBorder(c, TRect{r.Left + 110, r.Top + 60, r.Left + 200, r.Top + 110});
        c.Brush.Style = TBrushStyle::bsClear;
        c.TextOut(r.Left + 14, r.Top + 78, QStringLiteral("Raised"));
        c.TextOut(r.Left + 124, r.Top + 78, QStringLiteral("Sunken"));
    });
    add("Focus rectangles (XOR)", [](TCanvas& c, const TRect& r) {
        c.Brush.Color = clTeal;
        c.FillRect(TRect{r.Left, r.Top, r.Left + 100, r.Bottom});
        // Teal fills only the left 100 pixels, so each XOR rectangle crosses both the teal and the
        // untouched background.
        iDrawFocusRect(c, TRect{r.Left + 10, r.Top + 10, r.Right - 10, r.Top + 50}, clRed);
        iDrawFocusRect2(c, TRect{r.Left + 20, r.Top + 60, r.Right - 20, r.Top + 100});
        iDrawFocusRect2(c, TRect{r.Left + 30, r.Top + 70, r.Right - 30, r.Top + 90});
        iDrawFocusRect2(c, TRect{r.Left + 30, r.Top + 70, r.Right - 30, r.Top + 90}); // drawn twice: gone
        c.Brush.Style = TBrushStyle::bsClear;
        c.TextOut(r.Left + 30, r.Top + 108, QStringLiteral("inner one drawn twice"));
    });
    add("iRectangle, arrows, triangles", [](TCanvas& c, const TRect& r) {
        c.Brush.Color = clYellow;
        // The corners are given swapped (left +60 past right +4, top +40 past bottom +4), so the
        // cell shows what iRectangle makes of a rectangle that is not normalised.
        iRectangle(c, TRect{r.Left + 60, r.Top + 40, r.Left + 4, r.Top + 4});
        c.Brush.Color = clBtnFace;
        c.FillRect(TRect{r.Left + 70, r.Top + 4, r.Left + 210, r.Top + 44});
        const bool pressed[] = {false, true};
        for (int i = 0; i < 2; ++i) {
            // Each column is 70 pixels right of the last; each 30 x 40 column is split into an up
            // half and a down half, 20 high each.
            const TRect up{r.Left + 70 + i * 70, r.Top + 4, r.Left + 100 + i * 70, r.Top + 24};
            const TRect down{r.Left + 70 + i * 70, r.Top + 24, r.Left + 100 + i * 70, r.Top + 44};
            iDrawEdge(c, up, pressed[i] ? idesSunken : idesRaised);
            iDrawEdge(c, down, pressed[i] ? idesSunken : idesRaised);
            iDrawButtonArrowUp(c, up, pressed[i]);
            iDrawButtonArrowDown(c, down, pressed[i]);
        }
        const TiDirection dirs[] = {idUp, idDown, idRight, idLeft};
        const TColor colours[] = {clRed, clGreen, clBlue, clFuchsia};
        for (int i = 0; i < 4; ++i) {
            c.Pen.Color = clBlack;
            c.Brush.Color = colours[i];
            c.Brush.Style = TBrushStyle::bsSolid;
            // 40 x 40 triangles at a 52-pixel pitch; the fourth spans +160 to +200, inside the
            // 206-wide area.
            iDrawTriangle(c, TRect{r.Left + 4 + i * 52, r.Top + 60, r.Left + 44 + i * 52, r.Top + 100},
                          dirs[i]);
        }
    });
    add("ArcSegment ring and arc", [](TCanvas& c, const TRect& r) {
        const TPoint centre{r.Left + 60, r.Top + 70};
        // These two share a centre and radii 30 and 50; their ranges, -30 to 210 and 210 to 330,
        // join end to end over 360 degrees.
        ArcSegment(c, -30, 210, 30, 50, centre, clGreen);
        ArcSegment(c, 210, 330, 30, 50, centre, clRed);
        // Equal radii of 55.
        ArcSegment(c, 0, 270, 55, 55, TPoint{r.Left + 160, r.Top + 70}, clBlue);
        ArcSegment(c, 45, 135, 10, 40, TPoint{r.Left + 160, r.Top + 80}, clOlive);
    });
    add("DrawGradient (ball)", [](TCanvas& c, const TRect& r) {
        c.Brush.Color = clBtnFace;
        c.FillRect(r);
        // The first two squares differ only in the last boolean; the third is a smaller 30 x 30
        // square.
        DrawGradient(c, clBtnFace, clRed, TRect{r.Left + 4, r.Top + 4, r.Left + 64, r.Top + 64}, false);
        DrawGradient(c, clBtnFace, clBlue, TRect{r.Left + 74, r.Top + 4, r.Left + 134, r.Top + 64}, true);
        DrawGradient(c, clBtnFace, clLime, TRect{r.Left + 144, r.Top + 4, r.Left + 174, r.Top + 34}, false);
        DrawGradientCircleRaised(c, clBtnFace, TPoint{r.Left + 40, r.Top + 100}, 25);
        DrawGradientCircleSunken(c, clBtnFace, TPoint{r.Left + 110, r.Top + 100}, 25);
        DrawGradientCircle(c, clYellow, clMaroon, TPoint{r.Left + 180, r.Top + 100}, 25, false);
    });
    // `names[d]` is indexed from 0, so the twelve names have to follow the fill-direction
    // enumerators in order from ifdTopBottom. The caption is built with arg, so push_back is used
    // here instead of `add`, which takes a fixed C string.
    for (int d = ifdTopBottom; d <= ifdCircleIn; ++d) {
        static const char* names[] = {"TopBottom",          "BottomTop",          "LeftRight",
                                      "RightLeft",          "TopLeftBottomRight", "BottomRightTopLeft",
                                      "BottomLeftTopRight", "TopRightBottomLeft", "RectangleOut",
                                      "RectangleIn",        "CircleOut",          "CircleIn"};
        list.push_back(Exhibit{QStringLiteral("DrawGradientDirection %1").arg(QString::fromLatin1(names[d])),
                               [d](TCanvas& c, const TRect& r) {
                                   // The diagonal and round fills are laid out from the origin, so
                                   // the exhibit draws through an origin at the cell's corner.
                                   const TPoint keep = c.Origin();
                                   c.SetOrigin(keep.X + r.Left, keep.Y + r.Top);
                                   // The clip is given in the shifted coordinates, so it covers
                                   // exactly the cell's drawing area.
                                   c.SetClipRect(TRect{0, 0, r.Width(), r.Height()});
                                   DrawGradientDirection(c, TRect{0, 0, r.Width(), r.Height()},
                                                         static_cast<TiFillDirection>(d), clNavy, clAqua);
                                   // The clip and the origin are both put back, because the same
                                   // canvas draws every later cell.
                                   c.ResetClipRect();
                                   c.SetOrigin(keep.X, keep.Y);
                               }});
    }
    add("Pen modes, styles, brushes", [](TCanvas& c, const TRect& r) {
        c.Brush.Color = clSilver;
        c.FillRect(TRect{r.Left, r.Top, r.Left + 100, r.Top + 60});
        // Yellow XOR over the silver block, then an inverting dotted rectangle that runs past the
        // block's right edge.
        c.Pen.Mode = TPenMode::pmXor;
        c.Pen.Color = clYellow;
        c.Brush.Style = TBrushStyle::bsClear;
        c.Rectangle(r.Left + 10, r.Top + 10, r.Left + 90, r.Top + 50);
        c.Pen.Mode = TPenMode::pmNot;
        c.Pen.Style = TPenStyle::psDot;
        c.Rectangle(r.Left + 20, r.Top + 20, r.Left + 130, r.Top + 40); // rubber band
        c.Pen.Mode = TPenMode::pmCopy;
        const TPenStyle styles[] = {TPenStyle::psSolid, TPenStyle::psDash, TPenStyle::psDot,
                                    TPenStyle::psDashDot, TPenStyle::psDashDotDot};
        for (int i = 0; i < 5; ++i) {
            c.Pen.Style = styles[i];
            c.Pen.Color = clBlack;
            // Odd rows (i = 1, 3) get a solid yellow brush and even rows a clear one, while the
            // pen style changes on every row.
            c.Brush.Style = i % 2 ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
            c.Brush.Color = clYellow;
            c.MoveTo(r.Left + 140, r.Top + 4 + i * 10);
            c.LineTo(r.Right, r.Top + 4 + i * 10);
        }
        c.Pen.Style = TPenStyle::psSolid;
        const TBrushStyle hatches[] = {TBrushStyle::bsHorizontal, TBrushStyle::bsVertical,
                                       TBrushStyle::bsFDiagonal,  TBrushStyle::bsBDiagonal,
                                       TBrushStyle::bsCross,      TBrushStyle::bsDiagCross};
        // Six 30 x 30 hatch samples at a 35-pixel pitch; the last spans +175 to +205 of the
        // 206-wide area.
        for (int i = 0; i < 6; ++i) {
            c.Brush.Style = hatches[i];
            c.Brush.Color = clBlue;
            c.Rectangle(r.Left + i * 35, r.Top + 70, r.Left + i * 35 + 30, r.Top + 100);
        }
        c.Brush.Color = clRed;
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Ellipse(r.Left + 4, r.Top + 106, r.Left + 60, r.Bottom);
    });
    add("Plane geometry", [](TCanvas& c, const TRect& r) {
        const TPoint centre{r.Left + 60, r.Top + 60};
        c.Pen.Color = clGray;
        c.Brush.Style = TBrushStyle::bsClear;
        c.Ellipse(centre.X - 40, centre.Y - 40, centre.X + 41, centre.Y + 41);
        // Twelve points, 30 degrees apart on the 40-pixel circle; the one for 90 degrees is red,
        // so the direction of angle 0 and the sense of rotation can be read off.
        for (int a = 0; a < 360; a += 30) {
            const TPoint p = GetXYRadPoint(a, 40, centre);
            c.Brush.Style = TBrushStyle::bsSolid;
            c.Brush.Color = a == 90 ? clRed : clBlack;
            c.FillRect(GetCenterPointRect(p.X, p.Y, 5, 5));
        }
        c.Pen.Color = clRed;
        c.Brush.Style = TBrushStyle::bsClear;
        // A click rectangle around a two-point line with margin 10, and one around a single point
        // with margin 16.
        c.Rectangle(GetClickRect({{r.Left + 140, r.Top + 30}, {r.Left + 190, r.Top + 32}}, 10));
        c.Pen.Color = clBlue;
        c.Rectangle(GetClickRect({{r.Left + 160, r.Top + 80}}, 16));
        // The normalised value of -30 degrees, printed as text.
        c.TextOut(r.Left + 130, r.Top + 110, QStringLiteral("norm(-30) = %1").arg(GetAngleNormalized(-30)));
    });
    add("TiLedArrow styles, lit / unlit", [](TCanvas& c, const TRect& r) {
        const TiLedArrowStyle styles[] = {ilasRight, ilasLeft, ilasUp, ilasDown, ilasLeftRight, ilasUpDown};
        // Lit arrows go on the top row and unlit ones 62 pixels below. The first four styles step
        // 34 pixels each, so ilasDown is drawn at +102 and x then reaches +136. It is reset to
        // +132, so ilasLeftRight is drawn there, and ilasUpDown 56 pixels further, at +188.
        int x = r.Left;
        for (TiLedArrowStyle style : styles) {
            for (bool lit : {true, false}) {
                // A fresh arrow for every style and state, drawn onto the canvas through its
                // Snapshot image.
                TiLedArrow arrow;
                arrow.SetStyle(style);
                arrow.SetArrowBodyLength(8);
                arrow.SetArrowHeadSize(14);
                arrow.SetActive(lit);
                c.Draw(x, lit ? r.Top : r.Top + 62, arrow.Snapshot());
            }
            x += (style == ilasLeftRight ? 52 : 30) + (style == ilasUpDown ? 0 : 4);
            if (style == ilasDown) x = r.Left + 132;
        }
    });
    add("Arrow bevels: none, raised, lowered", [](TCanvas& c, const TRect& r) {
        const TiBevelStyle bevels[] = {ibsNone, ibsRaised, ibsLowered};
        for (int i = 0; i < 3; ++i) {
            TiLedArrow arrow;
            arrow.SetArrowBodyLength(40);
            arrow.SetArrowHeadSize(28);
            // The raised one is red and the others lime, at a 36-pixel pitch.
            arrow.SetActiveColor(i == 1 ? clRed : clLime);
            arrow.SetActive(true);
            arrow.SetBevelStyle(bevels[i]);
            c.Draw(r.Left, r.Top + i * 36, arrow.Snapshot());
        }
    });
    add("TiLabel as BMP, SVG, JPEG, PNG", [](TCanvas& c, const TRect& r) {
        TiLabel label;
        TFont font = label.GetFont();
        font.SetHeight(-16);
        font.SetStyle(fsBold);
        font.SetColor(clNavy);
        label.SetFont(font);
        label.SetCaption(QStringLiteral("Gain 3.5"));
        label.SetBackGroundColor(clYellow);
        // The four files live in a temporary directory that is removed when this lambda returns,
        // after they have been read back below.
        QTemporaryDir dir;
        const QString bmp = dir.filePath(QStringLiteral("label.bmp"));
        const QString svg = dir.filePath(QStringLiteral("label.svg"));
        const QString jpg = dir.filePath(QStringLiteral("label.jpg"));
        const QString png = dir.filePath(QStringLiteral("label.png"));
        label.SaveImageToBitmap(bmp);
        // SaveImageToMetaFile writes the `.svg` path, which QSvgRenderer then reads.
        label.SaveImageToMetaFile(svg);
        label.SaveImageToJPEG(jpg, 60, true);
        label.SaveImageToPNG(png, 9);

        // QImage leaves its pixels uninitialised, so the image is filled white before the SVG is
        // rendered onto it.
        QImage fromSvg(label.width(), label.height(), QImage::Format_RGB32);
        fromSvg.fill(Qt::white);
        QSvgRenderer renderer(svg);
        QPainter painter(&fromSvg);
        renderer.render(&painter);
        painter.end();
        QFile jpgFile(jpg);
        // If the JPEG cannot be opened, empty bytes go to TJPEGImage.
        const QByteArray jpgBytes = jpgFile.open(QIODevice::ReadOnly) ? jpgFile.readAll() : QByteArray();
        const QImage images[] = {QImage(bmp), fromSvg,
                                 TJPEGImage(jpgBytes, label.width(), label.height()).Decode(), QImage(png)};
        const char* names[] = {"BMP", "SVG", "JPEG 60", "PNG 9"};
        // One row per format, 30 pixels apart, with the format's name to the left of its image.
        for (int i = 0; i < 4; ++i) {
            const int y = r.Top + i * 30;
            c.TextOut(r.Left, y + 4, QString::fromLatin1(names[i]));
            c.Draw(r.Left + 60, y, images[i]);
        }
    });
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    // Without a QT_QPA_PLATFORM set by the caller, the gallery renders offscreen and needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the controls shown are widgets
    // The check comes after QApplication is built. With only two or three arguments just the
    // gallery is written; a third argument alone is ignored.
    if (argc < 2) {
        std::fprintf(stderr, "usage: instrument-gallery <output.png>\n");
        return 2;
    }
    const std::vector<Exhibit> exhibits = Exhibits();
    // Rows round up; for example, 31 exhibits give (31 + 5) / 6 = 6 rows, so a 1320 x 900 page.
    const int rows = static_cast<int>((exhibits.size() + kColumns - 1) / kColumns);
    TBitmap page(kColumns * kCellWidth, rows * kCellHeight);
    TCanvas& c = page.Canvas();
    for (size_t i = 0; i < exhibits.size(); ++i) {
        // For example, exhibit 7 lands in column 1, row 1, at (220, 150).
        const int x = static_cast<int>(i % kColumns) * kCellWidth;
        const int y = static_cast<int>(i / kColumns) * kCellHeight;
        Reset(c);
        c.Pen.Color = clSilver;
        // A silver rule along the cell's bottom row and up its right column divides it from its
        // neighbours.
        c.MoveTo(x, y + kCellHeight - 1);
        c.LineTo(x + kCellWidth - 1, y + kCellHeight - 1);
        c.LineTo(x + kCellWidth - 1, y - 1);
        c.Font.SetStyle(fsBold);
        c.Brush.Style = TBrushStyle::bsClear;
        // The caption box is inset 4 pixels each side and ends at the caption strip; a long
        // caption ends in an ellipsis rather than running into the next cell.
        TRect caption{x + 4, y + 2, x + kCellWidth - 4, y + kCaptionHeight};
        iDrawText(c, exhibits[i].caption, caption, {itfSingleLine, itfVCenter, itfEndEllipsis});
        // Reset again, so the caption's bold font does not reach the exhibit.
        Reset(c);
        // The drawing area is inset 6 on the left, 8 on the right, 2 below the caption and 6 above
        // the bottom, so 206 x 124.
        const TRect area{x + 6, y + kCaptionHeight + 2, x + kCellWidth - 8, y + kCellHeight - 6};
        // The clip is wider than the area: an exhibit may overrun its area a little, but it cannot
        // reach the caption, the rules or the neighbouring cells.
        c.SetClipRect(TRect{x, y + kCaptionHeight, x + kCellWidth - 1, y + kCellHeight - 1});
        try {
            exhibits[i].draw(c, area);
        } catch (const InstrumentError& e) {
            c.ResetClipRect();
            TRect r = area;
            c.Font.SetColor(clRed);
            iDrawText(c, e.Message(), r, {itfWordBreak});
        }
        c.ResetClipRect();
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves any existing file as
    // it was.
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || !page.Image().save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "instrument-gallery: cannot write %s\n", argv[1]);
        return 1;
    }
    // The strip chart is made only when both of its paths are given. If it fails, the exit code is
    // 1 even though the gallery PNG is already written.
    if (argc >= 4) {
        try {
            RenderStripChartExhibit(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "instrument-gallery: %s\n", e.what());
            return 1;
        }
    }
    return 0;
}
