// Text functions of the instrument library, on a TCanvas in its current font.
#pragma once

#include "instruments/canvas/canvas.h"
#include "instruments/canvas/i_types.h"

#include <QString>

// The format bits of TCanvas::DrawText for a flag set (an absent itfShowPrefix means dtNoPrefix).
unsigned TextFlagsToFormat(TiTextFlags flags);

// Draws text into rect (or, with itfCalcRect, measures it into rect) and returns the height
// of the text. Disabled text is embossed in the button-face shades unless the background is
// black; the caller's rectangle is then left as it was.
int iDrawText(TCanvas& canvas, const QString& text, TRect& rect, TiTextFlags flags, bool enabled = true,
              TColor background = clBtnFace);

// One line of text centred on rect's centre and turned by the angle; returns the rectangle
// the text occupies.
TRect iDrawRotatedText(TCanvas& canvas, const QString& text, const TRect& rect, TiRotationAngle angle,
                       TiAlignmentHorizontal alignment, bool enabled = true, TColor background = clBtnFace);

// Width of the widest line (lines end at CR LF, CR or LF; a break at the very end adds none).
int iTextWidth(TCanvas& canvas, const QString& text);
int iTextHeight(TCanvas& canvas, const QString& text);
int iTextHeightFixedWidth(TCanvas& canvas, const QString& text, int width);

// The font description of font turned by angle (tenths of a degree).
TLogFont FillFontInfo(const TFont& font, int angle);
