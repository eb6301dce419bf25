/*
 * Turns the library's text flags into TCanvas::DrawText format bits and draws text three ways:
 * plainly, embossed in two shades when disabled, or turned by 90, 180 or 270 degrees through a
 * temporarily selected rotated font. The rotated drawing and the height measures all go through
 * iDrawText, which goes through TextFlagsToFormat. Width comes from TextWidth line by line, height
 * from a calc-rect pass or from a wrapped draw placed off screen.
 */
#include "instruments/canvas/i_text.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/i_colors.h"
#include "instruments/canvas/i_numbers.h"

#include <QStringList>
#include <algorithm>

unsigned TextFlagsToFormat(TiTextFlags flags)
{
    struct Map
    {
        TiTextFlag flag;
        unsigned bits;
    };
    // itfHLeft and itfVTop have no entry and add no bits, so left and top come from the absence of
    // the centre, right and bottom bits.
    static constexpr Map kMap[] = {
        {itfHCenter, dtCenter},
        {itfHRight, dtRight},
        {itfVCenter, dtVCenter},
        {itfVBottom, dtBottom},
        {itfWordBreak, dtWordBreak},
        {itfSingleLine, dtSingleLine},
        {itfExpandTabs, dtExpandTabs},
        {itfNoClip, dtNoClip},
        {itfCalcRect, dtCalcRect},
        {itfEndEllipsis, dtEndEllipsis},
        {itfPathEllipsis, dtPathEllipsis},
        {itfWordEllipsis, dtWordEllipsis},
        {itfModifyString, dtModifyString},
    };
    unsigned format = 0;
    for (const Map& m : kMap)
        if (flags.Contains(m.flag)) format |= m.bits;
    if (!flags.Contains(itfShowPrefix)) format |= dtNoPrefix;
    return format;
}

int iDrawText(TCanvas& canvas, const QString& text, TRect& rect, TiTextFlags flags, bool enabled,
              TColor background)
{
    const unsigned format = TextFlagsToFormat(flags);
    // Measuring and black backgrounds always take the plain path, so an itfCalcRect result is
    // written back into rect. The embossed path never writes to rect.
    if (enabled || flags.Contains(itfCalcRect) || (ColorToRGB(background) & 0xFFFFFF) == 0)
        return canvas.DrawText(text, rect, format);

    // Embossed: a light copy one pixel down and right, the darker text on top of it.
    const TColor keep = canvas.Font.Color();
    // Puts the font colour back on every exit from here, also when DrawText throws.
    struct Restore
    {
        TCanvas& canvas;
        TColor color;
        ~Restore() { canvas.Font.SetColor(color); }
    } restore{canvas, keep};
    // Each copy of its own: a rectangle at the end of the int range, moved down and back up,
    // would not come back to where it was.
    TRect light = rect;
    canvas.Font.SetColor(ColorOffset(clBtnFace, 64, true));
    OffsetRect(light, 1, 1);
    canvas.DrawText(text, light, format);
    canvas.Font.SetColor(ColorOffset(clBtnFace, 32, false));
    TRect dark = rect;
    return canvas.DrawText(text, dark, format);
}

TRect iDrawRotatedText(TCanvas& canvas, const QString& text, const TRect& rect, TiRotationAngle angle,
                       TiAlignmentHorizontal alignment, bool enabled, TColor background)
{
    // MidPoint keeps Left + Right from overflowing. For example, rect 10..31 gives cx 20.
    const int cx = MidPoint(rect.Left, rect.Right);
    const int cy = MidPoint(rect.Top, rect.Bottom);
    const int w = canvas.TextWidth(text);
    const int h = canvas.TextHeight(text);

    if (angle == ira000) {
        TiTextFlags flags;
        switch (alignment) {
        case iahLeft: flags = {itfHLeft, itfVCenter, itfNoClip}; break;
        case iahRight: flags = {itfHRight, itfVCenter, itfNoClip}; break;
        default: flags = {itfHCenter, itfVCenter, itfNoClip}; break;
        }
        if (!text.contains(QLatin1Char('\r'))) flags.Include(itfSingleLine);
        TRect copy = rect;
        iDrawText(canvas, text, copy, flags, enabled, background);
        // The box is built from halves of the measured size. For example, width 21 at cx 20 gives
        // Left 10 and Right 30.
        return TRect{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    }

    // Escapement is in tenths of a degree. The start point is where the text's unturned top-left
    // corner lands: at 90 degrees it lies w/2 below the centre and h/2 to the left of it.
    int escapement = 900;
    TPoint start{cx - h / 2, cy + w / 2};
    if (angle == ira180) {
        escapement = 1800;
        start = TPoint{cx + w / 2, cy + h / 2};
    } else if (angle == ira270) {
        escapement = 2700;
        // h - h/2 is the larger half of an odd height. For example, h 15 gives a start 8 pixels
        // right of cx.
        start = TPoint{cx + (h - h / 2), cy - w / 2};
    }
    {
        // The turned font is selected only for this one call, also when drawing fails.
        struct Reselect
        {
            TCanvas& canvas;
            std::optional<TLogFont> previous;
            ~Reselect() { canvas.SelectLogFont(previous); }
        } reselect{canvas, canvas.SelectedLogFont()};
        canvas.SelectLogFont(FillFontInfo(canvas.Font, escapement));
        // A zero-size rectangle at the start point; itfNoClip lets the text extend beyond it.
        TRect at{start.X, start.Y, start.X, start.Y};
        iDrawText(canvas, text, at, {itfHLeft, itfVTop, itfSingleLine, itfNoClip}, enabled, background);
    }
    // A half turn keeps the unturned box; quarter turns swap width and height around the centre.
    if (angle == ira180) return TRect{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    return TRect{cx - h / 2, cy - w / 2, cx + h / 2, cy + w / 2};
}

int iTextWidth(TCanvas& canvas, const QString& text)
{
    if (text.isEmpty()) return 0;
    QString normalised = text;
    // CR LF is folded first, so it counts as one break and not two.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one trailing break is dropped.
    if (normalised.endsWith(QLatin1Char('\n'))) normalised.chop(1);
    int widest = 0;
    for (const QString& line : normalised.split(QLatin1Char('\n')))
        widest = std::max(widest, canvas.TextWidth(line));
    return widest;
}

int iTextHeight(TCanvas& canvas, const QString& text)
{
    TRect r{0, 0, 0, 0};
    // The height is read from the rectangle that the calc-rect pass writes back, not from the
    // return value. enabled is true, so the plain path is taken.
    iDrawText(canvas, text, r, {itfNoClip, itfCalcRect}, true, clBtnFace);
    return r.Bottom - r.Top;
}

int iTextHeightFixedWidth(TCanvas& canvas, const QString& text, int width)
{
    // Drawn for real, word-wrapped at the width, above any visible area.
    TRect r{0, -800, width, -100};
    // The height here is iDrawText's return value, for the text wrapped at width.
    return iDrawText(canvas, text, r, {itfHLeft, itfVTop, itfWordBreak}, true, clBtnFace);
}

TLogFont FillFontInfo(const TFont& font, int angle)
{
    TLogFont lf;
    lf.Height = font.Height();
    lf.Width = 0;
    // Escapement and Orientation get the same angle, so the glyphs turn with the baseline.
    lf.Escapement = angle;
    lf.Orientation = angle;
    lf.Weight = (font.Style() & fsBold) ? 700 : 400;
    lf.Italic = (font.Style() & fsItalic) ? 1 : 0;
    lf.Underline = (font.Style() & fsUnderline) ? 1 : 0;
    lf.StrikeOut = (font.Style() & fsStrikeOut) ? 1 : 0;
    lf.CharSet = DEFAULT_CHARSET;
    lf.OutPrecision = 0;
    lf.ClipPrecision = 0;
    lf.Quality = 0;
    lf.PitchAndFamily = 2;
    lf.FaceName = font.Name();
    return lf;
}
