// Text functions on off-screen bitmaps: geometry and colours of the drawn text, never the
// shapes of glyphs.
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/i_colors.h"
#include "instruments/canvas/i_text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <set>

namespace {

TColor At(const TBitmap& b, int x, int y)
{
    return FromQColor(QColor(b.Image().pixel(x, y)));
}

// Bounding box of the pixels that differ from the background colour.
QRect InkBox(const TBitmap& b, TColor background)
{
    // A default QRect is empty, and uniting with it yields the first pixel. So a page with no ink
    // returns exactly QRect(), which the tests compare against.
    QRect box;
    const QImage& img = b.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (FromQColor(QColor(img.pixel(x, y))) != ColorToRGB(background)) box |= QRect(x, y, 1, 1);
    return box;
}

// The exact set of distinct colours lets a test prove that no in-between shade appears anywhere on
// the page.
std::set<TColor> Colours(const TBitmap& b)
{
    std::set<TColor> out;
    const QImage& img = b.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            out.insert(FromQColor(QColor(img.pixel(x, y))));
    return out;
}

// Every page shares one font, so expected positions come from TextWidth and TextHeight rather than
// fixed pixel counts. The clear brush stops text from painting a background box.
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
    // A zero-size rectangle at (5, 7): measuring sets Right and Bottom from the text extent and
    // returns the height.
    TRect r{5, 7, 5, 7};
    const int h = iDrawText(c, text, r, {itfSingleLine, itfCalcRect});
    EXPECT_EQ(h, c.TextHeight(text));
    EXPECT_EQ(r, (TRect{5, 7, 5 + c.TextWidth(text), 7 + c.TextHeight(text)}));
    EXPECT_EQ(InkBox(b, clWhite), QRect()) << "measuring draws nothing";

    // Lines end at CR LF, CR or LF.
    EXPECT_EQ(iTextHeight(c, QStringLiteral("A\r\nB\rC\nD")), 4 * c.TextHeight(QStringLiteral("A")));
    EXPECT_EQ(iTextHeight(c, QStringLiteral("A\r\n")), c.TextHeight(QStringLiteral("A")));
    EXPECT_EQ(iTextWidth(c, QStringLiteral("ab\r\nwider line")), c.TextWidth(QStringLiteral("wider line")));
    EXPECT_EQ(iTextWidth(c, QStringLiteral("wide line\nab\n")), c.TextWidth(QStringLiteral("wide line")));
    EXPECT_EQ(iTextWidth(c, QString()), 0);
}

TEST(IDrawText, PrefixProcessingOnlyWithShowPrefix)
{
    TBitmap b = Page(10, 10);
    TCanvas& c = b.Canvas();
    // Both rectangles start empty, so Right after measuring equals the measured width.
    TRect literal{0, 0, 0, 0}, prefixed{0, 0, 0, 0};
    iDrawText(c, QStringLiteral("A&&B"), literal, {itfSingleLine, itfCalcRect});
    iDrawText(c, QStringLiteral("A&&B"), prefixed, {itfSingleLine, itfCalcRect, itfShowPrefix});
    // Without itfShowPrefix, "&&" is measured as two characters. With it, "&&" collapses to one
    // "&".
    EXPECT_EQ(literal.Right, c.TextWidth(QStringLiteral("A&&B")));
    EXPECT_EQ(prefixed.Right, c.TextWidth(QStringLiteral("A&B")));

    // "&Hello" with the prefix flag draws "Hello" and underlines the H; the rest is equal.
    TBitmap plain = Page(80, 30), marked = Page(80, 30), raw = Page(80, 30);
    TRect r{2, 2, 78, 28};
    iDrawText(plain.Canvas(), QStringLiteral("Hello"), r, {itfSingleLine});
    r = TRect{2, 2, 78, 28};
    iDrawText(marked.Canvas(), QStringLiteral("&Hello"), r, {itfSingleLine, itfShowPrefix});
    r = TRect{2, 2, 78, 28};
    iDrawText(raw.Canvas(), QStringLiteral("&Hello"), r, {itfSingleLine});
    const int hWidth = plain.Canvas().TextWidth(QStringLiteral("H"));
    int extra = 0;
    // Every pixel where the marked page differs from the plain one must be black, lie within the
    // width of the H, and lie below the H's middle: that is the underline.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            if (At(plain, x, y) == At(marked, x, y)) continue;
            ++extra;
            EXPECT_EQ(At(marked, x, y), clBlack);
            EXPECT_GE(x, 2);
            EXPECT_LT(x, 2 + hWidth) << "the underline stays under the first letter";
            EXPECT_GT(y, 2 + plain.Canvas().TextHeight(QStringLiteral("H")) / 2);
        }
    // At least one differing pixel is required, so an absent underline fails.
    EXPECT_GT(extra, 0);
    EXPECT_NE(raw.Image(), plain.Image()) << "without the flag the ampersand is drawn";
}

TEST(IDrawText, WordBreakWrapsAtTheWidth)
{
    TBitmap b = Page(10, 10);
    TCanvas& c = b.Canvas();
    const int line = c.TextHeight(QStringLiteral("A"));
    // The wrap width is that of "gain mute". The four words are expected to take two lines, and
    // the measured right edge may not pass the width.
    const int width = c.TextWidth(QStringLiteral("gain mute"));
    TRect r{0, 0, width, 0};
    const int h = iDrawText(c, QStringLiteral("gain mute delay limit"), r, {itfWordBreak, itfCalcRect});
    EXPECT_EQ(h, 2 * line);
    EXPECT_LE(r.Right, width);
    // A single word wider than the width keeps its line (and is clipped when drawn).
    TRect narrow{0, 0, 5, 0};
    EXPECT_EQ(iDrawText(c, QStringLiteral("Crossover"), narrow, {itfWordBreak, itfCalcRect}), line);
    // Drawn for real above the visible area, as the fixed-width measure does.
    EXPECT_EQ(iTextHeightFixedWidth(c, QStringLiteral("gain mute delay limit"), width), 2 * line);
    // Neither measure may leave ink on the page.
    EXPECT_EQ(InkBox(b, clWhite), QRect());
}

TEST(IDrawText, SingleLineVerticalCentring)
{
    TBitmap b = Page(100, 60);
    TCanvas& c = b.Canvas();
    const int line = c.TextHeight(QStringLiteral("X"));
    TRect r{10, 10, 90, 50};
    const int result = iDrawText(c, QStringLiteral("X"), r, {itfHCenter, itfVCenter, itfSingleLine});
    // The line is centred in the 40-pixel rectangle. The return value is the bottom of the text
    // relative to r.Top: with a 16-pixel line, top is 22 and the result 28.
    const int top = 10 + (40 - line) / 2;
    EXPECT_EQ(result, top - 10 + line);
    const QRect ink = InkBox(b, clWhite);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), top);
    EXPECT_LT(ink.bottom(), top + line);
    // Horizontal centring is checked against x 50 with a 2-pixel tolerance for glyph side
    // bearings.
    EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 50, 2.0);
    // Bottom alignment puts the line on the bottom edge.
    TBitmap d = Page(100, 60);
    TRect rb{10, 10, 90, 50};
    // The text bottom sits on y 50, so the returned height equals the full 40.
    EXPECT_EQ(iDrawText(d.Canvas(), QStringLiteral("X"), rb, {itfVBottom, itfSingleLine}), 40);
    EXPECT_LT(InkBox(d, clWhite).bottom(), 50);
    EXPECT_GE(InkBox(d, clWhite).top(), 50 - line);
}

TEST(IDrawText, HorizontalAlignmentPlacesTheLine)
{
    const QString text = QStringLiteral("Gain");
    struct Case
    {
        TiTextFlag flag;
        int origin; // where the text cell starts in the rectangle (10, 10, 90, 50)
    };
    TBitmap probe = Page(10, 10);
    const int w = probe.Canvas().TextWidth(text);
    // Origins in the 80-pixel-wide cell: left at 10, centred at 10 + (80 - w) / 2, right at 90 -
    // w.
    const Case cases[] = {{itfHLeft, 10}, {itfHCenter, 10 + (80 - w) / 2}, {itfHRight, 90 - w}};
    for (const Case& k : cases) {
        TBitmap b = Page(100, 60);
        TRect r{10, 10, 90, 50};
        iDrawText(b.Canvas(), text, r, TiTextFlags{itfSingleLine, itfVCenter} + k.flag);
        const QRect ink = InkBox(b, clWhite);
        ASSERT_FALSE(ink.isEmpty()) << int(k.flag);
        EXPECT_GE(ink.left(), k.origin) << int(k.flag);
        EXPECT_LE(ink.right(), k.origin + w) << int(k.flag);
        // Requiring more than half the width shows that real glyphs were drawn, not a stray pixel.
        EXPECT_GT(ink.width(), w / 2) << int(k.flag);
    }
}

TEST(IDrawText, PathEllipsisKeepsTheEndOfAWordWithoutSeparators)
{
    // Right-aligned, the end of the shortened text stands where the end of the whole text would.
    const QString text = QStringLiteral("Parametricequaliserbandnine");
    TBitmap probe = Page(10, 10);
    // The rectangle is half as wide as the text, so shortening is needed. tail is the width of the
    // last part.
    const int width = probe.Canvas().TextWidth(text) / 2;
    const int tail = probe.Canvas().TextWidth(QStringLiteral("nine"));
    auto draw = [&](TiTextFlags flags) {
        TBitmap b = Page(200, 30);
        TRect r{0, 0, width, 30};
        iDrawText(b.Canvas(), text, r, flags);
        return b;
    };
    const TBitmap whole = draw({itfSingleLine, itfHRight});
    const TBitmap path = draw({itfSingleLine, itfHRight, itfPathEllipsis});
    const TBitmap end = draw({itfSingleLine, itfHRight, itfEndEllipsis});
    // Compares only the last tail columns of the rectangle against the full, clipped right-aligned
    // drawing.
    auto tailMatches = [&](const TBitmap& b) {
        for (int y = 0; y < 30; ++y)
            for (int x = width - tail; x < width; ++x)
                if (At(b, x, y) != At(whole, x, y)) return false;
        return true;
    };
    EXPECT_TRUE(tailMatches(path));
    EXPECT_FALSE(tailMatches(end)) << "an end ellipsis replaces the end";
    EXPECT_LT(InkBox(path, clWhite).left(), width - tail) << "and the start is drawn too";
}

TEST(IDrawText, EllipsisKeepsTheTextInsideTheWidth)
{
    const QString text = QStringLiteral("Parametric equaliser band");
    TBitmap b = Page(200, 30);
    TCanvas& c = b.Canvas();
    // Half the text width forces each ellipsis style to shorten.
    const int width = c.TextWidth(text) / 2;
    for (TiTextFlag ellipsis : {itfEndEllipsis, itfWordEllipsis, itfPathEllipsis}) {
        TBitmap page = Page(200, 30);
        TRect r{0, 0, width, 30};
        // With itfNoClip only the shortening can keep ink inside the width.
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
    // Without itfNoClip the overlong text is clipped at the width.
    iDrawText(clipped.Canvas(), text, cr, {itfSingleLine});
    EXPECT_LT(InkBox(clipped, clWhite).right(), width);
}

TEST(IDrawText, DisabledTextIsEmbossed)
{
    // The background is clBtnFace, and the disabled call passes the same colour, so embossing
    // applies.
    TBitmap b = Page(100, 30, clBtnFace);
    TCanvas& c = b.Canvas();
    c.Font.SetColor(clRed);
    TRect r{2, 2, 98, 28};
    const TRect before = r;
    iDrawText(c, QStringLiteral("Mute"), r, {itfSingleLine}, false, clBtnFace);
    // Drawing must not change the rectangle.
    EXPECT_EQ(r, before);
    EXPECT_EQ(c.Font.Color(), clRed) << "the font colour is restored";
    // Exactly three colours may appear: background, the 64-lighter copy and the 32-darker copy.
    const std::set<TColor> colours = Colours(b);
    EXPECT_EQ(colours, (std::set<TColor>{ColorToRGB(clBtnFace), ColorOffset(clBtnFace, 64, true),
                                         ColorOffset(clBtnFace, 32, false)}));
    // The light copy lies one pixel down and right of the dark one.
    const QRect ink = InkBox(b, clBtnFace);
    // On the rightmost and bottom ink lines only the light copy can show, because it is shifted
    // one pixel right and down. 0x00FFFFFF is clBtnFace lightened by 64, as the colour tests show.
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        if (At(b, ink.right(), y) != ColorToRGB(clBtnFace)) {
            EXPECT_EQ(At(b, ink.right(), y), 0x00FFFFFF);
        }
    for (int x = ink.left(); x <= ink.right(); ++x)
        if (At(b, x, ink.bottom()) != ColorToRGB(clBtnFace)) {
            EXPECT_EQ(At(b, x, ink.bottom()), 0x00FFFFFF);
        }

    // The dark copy stands where the enabled text stands, the light one a pixel down and right.
    TBitmap enabled = Page(100, 30, clBtnFace);
    TRect re{2, 2, 98, 28};
    iDrawText(enabled.Canvas(), QStringLiteral("Mute"), re, {itfSingleLine}, true, clBtnFace);
    const TColor shade = ColorOffset(clBtnFace, 32, false), light = ColorOffset(clBtnFace, 64, true);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            const bool glyph = At(enabled, x, y) != ColorToRGB(clBtnFace);
            const bool shadow = x > 0 && y > 0 && At(enabled, x - 1, y - 1) != ColorToRGB(clBtnFace);
            const TColor want = glyph ? shade : (shadow ? light : ColorToRGB(clBtnFace));
            // ASSERT stops at the first wrong pixel instead of reporting thousands.
            ASSERT_EQ(At(b, x, y), want) << x << "," << y;
        }

    // On black the text is drawn once in the font colour; with calc-rect it never embosses.
    TBitmap dark = Page(100, 30, clBlack);
    dark.Canvas().Font.SetColor(clRed);
    TRect rd{2, 2, 98, 28};
    // A black background gets no embossing: only black and the red font colour may appear.
    iDrawText(dark.Canvas(), QStringLiteral("Mute"), rd, {itfSingleLine}, false, clBlack);
    EXPECT_EQ(Colours(dark), (std::set<TColor>{clBlack, clRed}));
    TBitmap measured = Page(100, 30, clBtnFace);
    TRect rc{0, 0, 0, 0};
    iDrawText(measured.Canvas(), QStringLiteral("Mute"), rc, {itfSingleLine, itfCalcRect}, false, clBtnFace);
    // c belongs to another page, but it has the same font, so the widths agree.
    EXPECT_EQ(rc.Right, c.TextWidth(QStringLiteral("Mute")));
    EXPECT_EQ(InkBox(measured, clBtnFace), QRect()) << "measuring a disabled text draws nothing";
}

TEST(IDrawText, RotatedTextStaysInsideItsRectangle)
{
    const QString text = QStringLiteral("Output 3");
    for (TiRotationAngle angle : {ira000, ira090, ira180, ira270}) {
        TBitmap b = Page(120, 120);
        TCanvas& c = b.Canvas();
        const int w = c.TextWidth(text), h = c.TextHeight(text);
        // Centred in (10, 10, 110, 110) around (60, 60). At 90 and 270 degrees the cell's width
        // and height swap.
        const TRect at = iDrawRotatedText(c, text, TRect{10, 10, 110, 110}, angle, iahCenter);
        const bool upright = angle == ira000 || angle == ira180;
        EXPECT_EQ(at, upright ? (TRect{60 - w / 2, 60 - h / 2, 60 + w / 2, 60 + h / 2})
                              : (TRect{60 - h / 2, 60 - w / 2, 60 + h / 2, 60 + w / 2}))
            << int(angle);
        const QRect ink = InkBox(b, clWhite);
        ASSERT_FALSE(ink.isEmpty()) << int(angle);
        // The ink may start one pixel before Left or Top but must end within Right and Bottom.
        EXPECT_GE(ink.left(), at.Left - 1) << int(angle);
        EXPECT_LE(ink.right(), at.Right) << int(angle);
        EXPECT_GE(ink.top(), at.Top - 1) << int(angle);
        EXPECT_LE(ink.bottom(), at.Bottom) << int(angle);
        // Turned text is taller than wide, upright text wider than tall.
        EXPECT_EQ(ink.width() > ink.height(), upright) << int(angle);
        // After the call no rotated log font may remain selected on the canvas.
        EXPECT_FALSE(c.SelectedLogFont().has_value()) << "the turned font is deselected";
    }
}

TEST(IDrawText, TurnedTextStandsAtItsStartPoint)
{
    // The ink keeps the same margins to the text cell at every angle: the cell's top edge (the
    // ascent side) and its start turn with the text around the start point.
    const QString text = QStringLiteral("Output 3");
    struct Margins
    {
        int top, bottom, start, end;
    };
    // Each case maps the turned cell back to top, bottom, start and end margins. The turned
    // results must match the upright ones within a pixel.
    auto margins = [&](TiRotationAngle angle) {
        TBitmap b = Page(120, 120);
        TCanvas& c = b.Canvas();
        const int w = c.TextWidth(text), h = c.TextHeight(text);
        iDrawRotatedText(c, text, TRect{10, 10, 110, 110}, angle, iahCenter);
        const QRect ink = InkBox(b, clWhite);
        const int cx = 60, cy = 60;
        switch (angle) {
        case ira090: {
            const int x = cx - h / 2, y = cy + w / 2; // runs upwards, ascent to the left
            return Margins{ink.left() - x, x + h - 1 - ink.right(), y - 1 - ink.bottom(),
                           ink.top() - (y - w)};
        }
        case ira180: {
            const int x = cx + w / 2, y = cy + h / 2; // runs leftwards, ascent at the bottom
            return Margins{y - 1 - ink.bottom(), ink.top() - (y - h), x - 1 - ink.right(),
                           ink.left() - (x - w)};
        }
        case ira270: {
            // h - h / 2 is the larger half when h is odd, so the cell spans exactly h columns to
            // the left of x.
            const int x = cx + (h - h / 2), y = cy - w / 2; // runs downwards, ascent to the right
            return Margins{x - 1 - ink.right(), ink.left() - (x - h), ink.top() - y,
                           y + w - 1 - ink.bottom()};
        }
        default: {
            const int x = 10 + (100 - w) / 2, y = 10 + (100 - h) / 2; // centred in the rectangle
            return Margins{ink.top() - y, y + h - 1 - ink.bottom(), ink.left() - x, x + w - 1 - ink.right()};
        }
        }
    };
    const Margins upright = margins(ira000);
    // Upright ink must lie within the cell vertically.
    EXPECT_GE(upright.top, 0);
    EXPECT_GE(upright.bottom, 0);
    for (TiRotationAngle angle : {ira090, ira180, ira270}) {
        const Margins m = margins(angle);
        SCOPED_TRACE(int(angle));
        EXPECT_NEAR(m.top, upright.top, 1);
        EXPECT_NEAR(m.bottom, upright.bottom, 1);
        EXPECT_NEAR(m.start, upright.start, 1);
        EXPECT_NEAR(m.end, upright.end, 1);
    }
}

TEST(IDrawText, FillFontInfo)
{
    TFont f;
    f.SetName(QStringLiteral("Arial"));
    f.SetHeight(-13);
    f.SetStyle(fsBold | fsItalic | fsStrikeOut);
    // The angle given is stored in both Escapement and Orientation. Bold sets Weight 700, and
    // italic and strike-out set their flags to 1.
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
    // SetStyle replaces the whole set: without bold the weight falls to 400, and only Underline is
    // set.
    f.SetStyle(fsUnderline);
    EXPECT_EQ(FillFontInfo(f, 0).Weight, 400);
    EXPECT_EQ(FillFontInfo(f, 0).Underline, 1);
}
