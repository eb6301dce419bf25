// Text functions on off-screen bitmaps: geometry and colours of the drawn text, never the
// shapes of glyphs.
#include "instruments/canvas.h"
#include "instruments/canvas_color.h"
#include "instruments/i_colors.h"
#include "instruments/i_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <set>

namespace {

// Reads one pixel back through QColor and FromQColor so that it can be compared directly with
// TColor values such as clBlack or the result of ColorToRGB.
TColor At(const TBitmap& b, int x, int y)
{
    return FromQColor(QColor(b.Image().pixel(x, y)));
}

// Bounding box of the pixels that differ from the background colour.
QRect InkBox(const TBitmap& b, TColor background)
{
    // Starts as a null QRect, which stays empty when no pixel differs. Each uniting with a 1x1
    // rectangle grows it to the bounding box of the ink. The background goes through ColorToRGB so
    // that it is in the same form as the pixels FromQColor returns.
    QRect box;
    const QImage& img = b.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (FromQColor(QColor(img.pixel(x, y))) != ColorToRGB(background)) box |= QRect(x, y, 1, 1);
    return box;
}

// Collects each distinct pixel colour. The emboss test uses it to demand an exact palette, so any
// stray shade makes it fail.
std::set<TColor> Colours(const TBitmap& b)
{
    std::set<TColor> out;
    const QImage& img = b.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out.insert(FromQColor(QColor(img.pixel(x, y))));
    return out;
}

// Fills the whole bitmap with the background colour, then clears the brush so later text paints no
// cell background. Any pixel that differs from the background is then glyph ink.
TBitmap Page(int w, int h, TColor background = clWhite)
{
    TBitmap b(w, h);
    b.Canvas().Brush.Color = background;
    b.Canvas().FillRect(TRect{0, 0, w, h});
    b.Canvas().Brush.Style = TBrushStyle::bsClear;
    b.Canvas().Font.SetName(QStringLiteral("Arial"));
    b.Canvas().Font.SetHeight(-14);
    b.Canvas().Font.SetColor(clBlack);
    return b;
}

} // namespace

TEST(IDrawText, CalcRectEqualsTheFontMetrics)
{
    TBitmap b = Page(10, 10);
    TCanvas& c = b.Canvas();
    const QString text = QStringLiteral("Level meter");
    // A zero-size rectangle at (5,7): with itfCalcRect it must grow to the text's width and
    // height, keeping its top-left corner. The return value is the height.
    TRect r{5, 7, 5, 7};
    const int h = iDrawText(c, text, r, {itfSingleLine, itfCalcRect});
    EXPECT_EQ(h, c.TextHeight(text));
    EXPECT_EQ(r, (TRect{5, 7, 5 + c.TextWidth(text), 7 + c.TextHeight(text)}));
    // An empty ink box shows that itfCalcRect only measures and draws nothing.
    EXPECT_EQ(InkBox(b, clWhite), QRect()) << "measuring draws nothing";

    // Lines end at CR LF, CR or LF.
    EXPECT_EQ(iTextHeight(c, QStringLiteral("A\r\nB\rC\nD")), 4 * c.TextHeight(QStringLiteral("A")));
    // A trailing line break adds no empty line to the height.
    EXPECT_EQ(iTextHeight(c, QStringLiteral("A\r\n")), c.TextHeight(QStringLiteral("A")));
    EXPECT_EQ(iTextWidth(c, QStringLiteral("ab\r\nwider line")), c.TextWidth(QStringLiteral("wider line")));
    EXPECT_EQ(iTextWidth(c, QStringLiteral("wide line\nab\n")), c.TextWidth(QStringLiteral("wide line")));
    // An empty string measures zero wide.
    EXPECT_EQ(iTextWidth(c, QString()), 0);
}

TEST(IDrawText, PrefixProcessingOnlyWithShowPrefix)
{
    TBitmap b = Page(10, 10);
    TCanvas& c = b.Canvas();
    // Both calls only measure. The "&&" collapses to a single "&" only when itfShowPrefix is
    // given.
    TRect literal{0, 0, 0, 0}, prefixed{0, 0, 0, 0};
    iDrawText(c, QStringLiteral("A&&B"), literal, {itfSingleLine, itfCalcRect});
    iDrawText(c, QStringLiteral("A&&B"), prefixed, {itfSingleLine, itfCalcRect, itfShowPrefix});
    EXPECT_EQ(literal.Right, c.TextWidth(QStringLiteral("A&&B")));
    EXPECT_EQ(prefixed.Right, c.TextWidth(QStringLiteral("A&B")));

    // "&Hello" with the prefix flag draws "Hello" and underlines the H; the rest is equal.
    TBitmap plain = Page(80, 30), marked = Page(80, 30), raw = Page(80, 30);
    // r is reset before each draw because it is passed by reference and may have been changed by
    // the previous call.
    TRect r{2, 2, 78, 28};
    iDrawText(plain.Canvas(), QStringLiteral("Hello"), r, {itfSingleLine});
    r = TRect{2, 2, 78, 28};
    iDrawText(marked.Canvas(), QStringLiteral("&Hello"), r, {itfSingleLine, itfShowPrefix});
    r = TRect{2, 2, 78, 28};
    iDrawText(raw.Canvas(), QStringLiteral("&Hello"), r, {itfSingleLine});
    const int hWidth = plain.Canvas().TextWidth(QStringLiteral("H"));
    int extra = 0;
    // Compares plain and marked pixel by pixel. Each difference must be black and lie under the
    // first letter, in the lower half of the line, which is where the underline sits.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            if (At(plain, x, y) == At(marked, x, y)) continue;
            ++extra;
            EXPECT_EQ(At(marked, x, y), clBlack);
            EXPECT_GE(x, 2);
            EXPECT_LT(x, 2 + hWidth) << "the underline stays under the first letter";
            EXPECT_GT(y, 2 + plain.Canvas().TextHeight(QStringLiteral("H")) / 2);
        }
    // Requires at least one differing pixel, so a missing underline cannot pass silently.
    EXPECT_GT(extra, 0);
    EXPECT_NE(raw.Image(), plain.Image()) << "without the flag the ampersand is drawn";
}

TEST(IDrawText, WordBreakWrapsAtTheWidth)
{
    TBitmap b = Page(10, 10);
    TCanvas& c = b.Canvas();
    const int line = c.TextHeight(QStringLiteral("A"));
    const int width = c.TextWidth(QStringLiteral("gain mute"));
    // Zero height, with the width set to exactly the measured width of "gain mute". The test
    // expects the four words to take two lines at this width.
    TRect r{0, 0, width, 0};
    const int h = iDrawText(c, QStringLiteral("gain mute delay limit"), r, {itfWordBreak, itfCalcRect});
    EXPECT_EQ(h, 2 * line);
    // Wrapping must never report a width larger than the one given.
    EXPECT_LE(r.Right, width);
    // A single word wider than the width keeps its line (and is clipped when drawn).
    TRect narrow{0, 0, 5, 0};
    // Five pixels is narrower than any word. The word is not split, so the result is one line.
    EXPECT_EQ(iDrawText(c, QStringLiteral("Crossover"), narrow, {itfWordBreak, itfCalcRect}), line);
    // Drawn for real above the visible area, as the fixed-width measure does.
    EXPECT_EQ(iTextHeightFixedWidth(c, QStringLiteral("gain mute delay limit"), width), 2 * line);
    // Neither the calc-rect measure nor the fixed-width measure left ink on the visible bitmap.
    EXPECT_EQ(InkBox(b, clWhite), QRect());
}

TEST(IDrawText, SingleLineVerticalCentring)
{
    TBitmap b = Page(100, 60);
    TCanvas& c = b.Canvas();
    const int line = c.TextHeight(QStringLiteral("X"));
    TRect r{10, 10, 90, 50};
    const int result = iDrawText(c, QStringLiteral("X"), r, {itfHCenter, itfVCenter, itfSingleLine});
    // The rectangle is 40 pixels tall. With a 16-pixel line, top = 10 + 12 = 22, and the expected
    // result is 22 - 10 + 16 = 28. The result is the distance from r.Top to the bottom of the
    // text.
    const int top = 10 + (40 - line) / 2;
    EXPECT_EQ(result, top - 10 + line);
    const QRect ink = InkBox(b, clWhite);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), top);
    EXPECT_LT(ink.bottom(), top + line);
    // 50 is the midpoint of 10..90. The 2-pixel tolerance allows for the glyph not filling its
    // advance width evenly.
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 50, 2.0);
    // Bottom alignment puts the line on the bottom edge.
    TBitmap d = Page(100, 60);
    TRect rb{10, 10, 90, 50};
    // With bottom alignment the text ends at r.Bottom, so the result equals the rectangle height,
    // 50 - 10 = 40.
    EXPECT_EQ(iDrawText(d.Canvas(), QStringLiteral("X"), rb, {itfVBottom, itfSingleLine}), 40);
    // QRect::bottom is inclusive, so ink on the last row above the edge has bottom 49.
    EXPECT_LT(InkBox(d, clWhite).bottom(), 50);
    EXPECT_GE(InkBox(d, clWhite).top(), 50 - line);
}

TEST(IDrawText, EllipsisKeepsTheTextInsideTheWidth)
{
    const QString text = QStringLiteral("Parametric equaliser band");
    TBitmap b = Page(200, 30);
    TCanvas& c = b.Canvas();
    // Half the natural width forces every ellipsis style to shorten the text.
    const int width = c.TextWidth(text) / 2;
    for (TiTextFlag ellipsis : {itfEndEllipsis, itfWordEllipsis, itfPathEllipsis}) {
        TBitmap page = Page(200, 30);
        TRect r{0, 0, width, 30};
        // itfNoClip ensures that staying inside the width comes from the ellipsis and not from
        // clipping.
        iDrawText(page.Canvas(), text, r, TiTextFlags{itfSingleLine, itfNoClip} + ellipsis);
        const QRect ink = InkBox(page, clWhite);
        ASSERT_FALSE(ink.isEmpty()) << int(ellipsis);
        EXPECT_LT(ink.right(), width) << int(ellipsis);
    }
    // Without an ellipsis flag the unclipped text runs past the width.
    TRect r{0, 0, width, 30};
    iDrawText(c, text, r, {itfSingleLine, itfNoClip});
    EXPECT_GE(InkBox(b, clWhite).right(), width);
    // With clipping, nothing lands outside the rectangle.
    TBitmap clipped = Page(200, 30);
    TRect cr{0, 0, width, 30};
    // Without itfNoClip the same overlong text is clipped to the rectangle.
    iDrawText(clipped.Canvas(), text, cr, {itfSingleLine});
    EXPECT_LT(InkBox(clipped, clWhite).right(), width);
}

TEST(IDrawText, DisabledTextIsEmbossed)
{
    TBitmap b = Page(100, 30, clBtnFace);
    TCanvas& c = b.Canvas();
    c.Font.SetColor(clRed);
    TRect r{2, 2, 98, 28};
    const TRect before = r;
    // Draws with false and the background colour clBtnFace, the disabled case this test is named
    // for. Drawing must leave r unchanged and restore the red font colour afterwards.
    iDrawText(c, QStringLiteral("Mute"), r, {itfSingleLine}, false, clBtnFace);
    EXPECT_EQ(r, before);
    EXPECT_EQ(c.Font.Color(), clRed) << "the font colour is restored";
    // Exactly three colours are allowed: the background and two ColorOffset shades of it. Neither
    // the red font colour nor any blended edge pixel may appear.
    const std::set<TColor> colours = Colours(b);
    EXPECT_EQ(colours, (std::set<TColor>{ColorToRGB(clBtnFace), ColorOffset(clBtnFace, 64, true),
                                         ColorOffset(clBtnFace, 32, false)}));
    // The light copy lies one pixel down and right of the dark one.
    const QRect ink = InkBox(b, clBtnFace);
    // The right column and bottom row of the ink box can only hold the copy shifted by (+1,+1),
    // and each of their ink pixels must be 0x00FFFFFF.
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        if (At(b, ink.right(), y) != ColorToRGB(clBtnFace)) {
            EXPECT_EQ(At(b, ink.right(), y), 0x00FFFFFF);
        }
    for (int x = ink.left(); x <= ink.right(); ++x)
        if (At(b, x, ink.bottom()) != ColorToRGB(clBtnFace)) {
            EXPECT_EQ(At(b, x, ink.bottom()), 0x00FFFFFF);
        }

    // On black the text is drawn once in the font colour; with calc-rect it never embosses.
    TBitmap dark = Page(100, 30, clBlack);
    dark.Canvas().Font.SetColor(clRed);
    TRect rd{2, 2, 98, 28};
    iDrawText(dark.Canvas(), QStringLiteral("Mute"), rd, {itfSingleLine}, false, clBlack);
    // On black no second copy is drawn: only black and the red font colour appear.
    EXPECT_EQ(Colours(dark), (std::set<TColor>{clBlack, clRed}));
    TRect rc{0, 0, 0, 0};
    iDrawText(c, QStringLiteral("Mute"), rc, {itfSingleLine, itfCalcRect}, false, clBtnFace);
    // Measuring with calc-rect returns the plain text width, unaffected by the embossing
    // arguments.
    EXPECT_EQ(rc.Right, c.TextWidth(QStringLiteral("Mute")));
}

TEST(IDrawText, RotatedTextStaysInsideItsRectangle)
{
    const QString text = QStringLiteral("Output 3");
    for (TiRotationAngle angle : {ira000, ira090, ira180, ira270}) {
        TBitmap b = Page(120, 120);
        TCanvas& c = b.Canvas();
        const int w = c.TextWidth(text), h = c.TextHeight(text);
        // The returned rectangle is centred on (60,60), the middle of 10..110. For 90 and 270
        // degrees the width and height swap. For example, w=50 and h=16 give {35,52,85,68} upright
        // and {52,35,68,85} turned.
        const TRect at = iDrawRotatedText(c, text, TRect{10, 10, 110, 110}, angle, iahCenter);
        const bool upright = angle == ira000 || angle == ira180;
        EXPECT_EQ(at, upright ? (TRect{60 - w / 2, 60 - h / 2, 60 + w / 2, 60 + h / 2})
                              : (TRect{60 - h / 2, 60 - w / 2, 60 + h / 2, 60 + w / 2}))
            << int(angle);
        const QRect ink = InkBox(b, clWhite);
        ASSERT_FALSE(ink.isEmpty()) << int(angle);
        // One pixel of slack is allowed on the left and top edges only.
        EXPECT_GE(ink.left(), at.Left - 1) << int(angle);
        EXPECT_LE(ink.right(), at.Right) << int(angle);
        EXPECT_GE(ink.top(), at.Top - 1) << int(angle);
        EXPECT_LE(ink.bottom(), at.Bottom) << int(angle);
        // Turned text is taller than wide, upright text wider than tall.
        EXPECT_EQ(ink.width() > ink.height(), upright) << int(angle);
        // After drawing, no rotated log font may remain selected in the canvas.
        EXPECT_FALSE(c.SelectedLogFont().has_value()) << "the turned font is deselected";
    }
}

TEST(IDrawText, FillFontInfo)
{
    TFont f;
    f.SetName(QStringLiteral("Arial"));
    f.SetHeight(-13);
    f.SetStyle(fsBold | fsItalic | fsStrikeOut);
    // The angle argument fills both Escapement and Orientation. Bold maps to weight 700, and
    // italic and strike-out become 1.
    const TLogFont lf = FillFontInfo(f, 900);
    EXPECT_EQ(lf.Height, -13);
    EXPECT_EQ(lf.Width, 0);
    EXPECT_EQ(lf.Escapement, 900);
    EXPECT_EQ(lf.Orientation, 900);
    EXPECT_EQ(lf.Weight, 700);
    EXPECT_EQ(lf.Italic, 1);
    EXPECT_EQ(lf.Underline, 0);
    EXPECT_EQ(lf.StrikeOut, 1);
    EXPECT_EQ(lf.CharSet, 1);
    EXPECT_EQ(lf.OutPrecision, 0);
    EXPECT_EQ(lf.ClipPrecision, 0);
    EXPECT_EQ(lf.Quality, 0);
    EXPECT_EQ(lf.PitchAndFamily, 2);
    EXPECT_EQ(lf.FaceName, QStringLiteral("Arial"));
    // Replacing the style with underline alone clears bold, so the weight drops to 400 and
    // Underline becomes 1.
    f.SetStyle(fsUnderline);
    EXPECT_EQ(FillFontInfo(f, 0).Weight, 400);
    EXPECT_EQ(FillFontInfo(f, 0).Underline, 1);
}
