// Colour translation of the canvas layer: the one classic system-colour table (never the
// desktop theme, so the controls look the same everywhere) and the one conversion to QColor.
#pragma once

#include "instruments/canvas/canvas_types.h"

#include <QColor>

// A system colour becomes its value from the classic table (0 for an unknown index); any other
// colour is returned as it stands, flag bits included.
TColor ColorToRGB(TColor color);

// Every colour that reaches Qt goes through here: system colours are translated, the flag
// byte is dropped, clNone becomes fully transparent.
QColor ToQColor(TColor color);

// The opaque RGB of a Qt colour as 0x00BBGGRR.
TColor FromQColor(const QColor& color);
