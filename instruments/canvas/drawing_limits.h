// What a screen can hold, as the one rule for every value that decides how much gets drawn:
// sizes, margins and offsets, counts of things drawn side by side, texts drawn on one line
// and font heights. A value set from outside (a property file, a theme, process data, code)
// beyond it is refused before anything changes, so the writer never saves what the loader
// refuses; a value a control works out by itself stops at it. So no value allocates more
// than a screen's picture or overflows the arithmetic of the drawing.
#pragma once

#include <QString>

#include <cstdint>

// The largest size of a control in pixels, and the largest margin or offset either way.
inline constexpr int kMaxScreenExtent = 32767;

// value when it lies in 0 ... kMaxScreenExtent; otherwise InstrumentError with the conversion
// error "'<value>' is not a valid integer value".
int CheckedSize(int value);
// value when it lies in -kMaxScreenExtent ... kMaxScreenExtent; otherwise the conversion
// error.
int CheckedMargin(int value);
// How many of a count of things, each drawn on pixels of its own (a meter's segments), are
// made: a count from outside may be any int and is kept as given, but none below zero and no
// more than a screen has pixels are ever made, so a count costs no more than a screen shows.
int DrawnCount(int count);
// A title or caption drawn on one line: one character needs a pixel at the least, so a text
// longer than a screen is wide never shows and only costs time and memory on every paint.
// text when it has at most kMaxScreenExtent characters; otherwise InstrumentError
// "String Exceeds 32767 Characters".
const QString& CheckedText(const QString& text);
// A font's height in pixels (negative: the character height without the internal leading) is
// a margin: a glyph taller than a screen never shows. height when it lies within
// CheckedMargin's range; otherwise the conversion error naming shown, the value as the caller
// was given it (a point size stands for its height).
int CheckedFontHeight(std::int64_t height, std::int64_t shown);
