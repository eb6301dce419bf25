/*
 * Paints the panel's background, then a one-line title inside the left and top margins, then, if
 * enabled, a two-tone engraved line under the title. The setters store the title text, alignment,
 * margins and bevel flag and ask for a repaint. A new title font reaches the screen through the
 * OnChange hook that the constructor sets on TitleFont, so SetTitleFont only assigns the font.
 * Margins pass through CheckedMargin before they are stored. The paint adds them up in 64 bits and
 * converts each coordinate with SaturatedInt.
 */
#include "instruments/controls/ti_panel.h"
#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/i_numbers.h"
#include "instruments/canvas/i_text.h"
#include "instruments/persist/i_convert.h"

#include <cstdint>

namespace {

// Every alignment yields a single line centred vertically. iahLeft, and any value outside the
// three cases, falls through to left alignment.
TiTextFlags AlignmentFlags(TiAlignmentHorizontal alignment)
{
    switch (alignment) {
    case iahCenter: return TiTextFlags{itfHCenter, itfVCenter, itfSingleLine};
    case iahRight: return TiTextFlags{itfHRight, itfVCenter, itfSingleLine};
    case iahLeft: break;
    }
    return TiTextFlags{itfHLeft, itfVCenter, itfSingleLine};
}

} // namespace

TiPanel::TiPanel(QWidget* parent) : TiCustomComponent(parent)
{
    TitleFont.SetStyle(fsBold);
    TitleFont.SetColor(clTeal);
    TitleFont.OnChange = [this] { BackGroundChange(); };
    SetBounds(GetLeft(), GetTop(), 150, 150);
    SetBorderStyle(ibsRaised);
}

TiPanel::~TiPanel() = default;

void TiPanel::SetTitleText(const QString& value)
{
    if (value == TitleText) return;
    CheckedText(value);
    // If the edit is refused, the title stays as it was, and no repaint or property notice
    // follows.
    if (!RequestEdit(QStringLiteral("TitleText"))) return;
    TitleText = value;
    InvalidateChange();
    ChangeProperty(QStringLiteral("TitleText"));
}

void TiPanel::SetTitleFont(const TFont& font)
{
    if (!TitleFont.SameAs(font)) TitleFont = font; // its notification repaints
}

void TiPanel::SetTitleAlignment(TiAlignmentHorizontal value)
{
    if (TitleAlignment == value) return;
    TitleAlignment = value;
    InvalidateChange();
}

void TiPanel::SetTitleMarginLeft(int value)
{
    SetIntegerProperty(CheckedMargin(value), TitleMarginLeft, irtInvalidate);
}

void TiPanel::SetTitleMarginTop(int value)
{
    SetIntegerProperty(CheckedMargin(value), TitleMarginTop, irtInvalidate);
}

void TiPanel::SetTitleBevelMarginTop(int value)
{
    SetIntegerProperty(CheckedMargin(value), TitleBevelMarginTop, irtInvalidate);
}

void TiPanel::SetTitleBevelMarginEnds(int value)
{
    SetIntegerProperty(CheckedMargin(value), TitleBevelMarginEnds, irtInvalidate);
}

void TiPanel::SetShowTitleBevel(bool value)
{
    SetBooleanProperty(value, ShowTitleBevel, irtInvalidate);
}

void TiPanel::iPaintTo(TCanvas& Canvas)
{
    DrawBackGround(Canvas, GetBackGroundColor());

    Canvas.Font = TitleFont;
    Canvas.Brush.Style = TBrushStyle::bsClear;
    // Wide sums: the margins are bounded where they are set, the arithmetic holds whatever
    // they are.
    const std::int64_t h = Canvas.TextHeight(QStringLiteral("A"));
    const std::int64_t w = width();
    // The left margin is mirrored on the right, and the box is one text line high. Example: width
    // 150, margins 5, text height 13 gives the box (5, 5, 145, 18).
    TRect title = Rect(TitleMarginLeft, TitleMarginTop, SaturatedInt(w - TitleMarginLeft),
                       SaturatedInt(TitleMarginTop + h));
    iDrawText(Canvas, TitleText.trimmed(), title, AlignmentFlags(TitleAlignment), true, GetBackGroundColor());

    if (ShowTitleBevel) {
        // The line sits TitleBevelMarginTop below the title box, at 5 + 13 + 1 = 19 in the
        // example. It is inset by TitleBevelMarginEnds at both ends.
        const std::int64_t y = TitleMarginTop + h + TitleBevelMarginTop;
        const int right = SaturatedInt(w - TitleBevelMarginEnds);
        // A shadow line with a highlight line one pixel under it makes the engraved look.
        Canvas.Pen.Color = clBtnShadow;
        Canvas.Polyline({Point(TitleBevelMarginEnds, SaturatedInt(y)), Point(right, SaturatedInt(y))});
        Canvas.Pen.Color = clBtnHighlight;
        Canvas.Polyline(
            {Point(TitleBevelMarginEnds, SaturatedInt(y + 1)), Point(right, SaturatedInt(y + 1))});
    }
}
