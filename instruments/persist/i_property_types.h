// Value types that the instruments publish as properties besides numbers, strings and
// enumerations: the font and the size constraints as sub-objects (gadgets written back whole
// through their owner's setter), and the two sets. The property text walks these through
// Qt's meta-object system like any published object.
#pragma once

#include "instruments/canvas/canvas_tools.h"
#include "instruments/canvas/drawing_limits.h"
#include "instruments/persist/i_convert.h"

#include <QMetaType>
#include <QObject>

#include <cstdint>

// Bit sets stored as the integer of their bit mask: bit n is the member with ordinal n.
enum class TFontStyleSet : std::uint32_t // fsBold, fsItalic, fsUnderline, fsStrikeOut
{
};
enum class TAnchors : std::uint32_t // akLeft, akTop, akRight, akBottom
{
};
inline constexpr TAnchors kDefaultAnchors = static_cast<TAnchors>(3);

// A font as a published sub-object: Charset, Color, Height, Name, Pitch, Style; Size follows
// Height and is not stored.
class TiFontProperty
{
    Q_GADGET
    Q_PROPERTY(int Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_PROPERTY(TFontStyleSet Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)

public:
    TiFontProperty() = default;
    explicit TiFontProperty(const TFont& font) : Font(font) {}

    int Charset() const { return Font.Charset(); }
    void SetCharset(int value) { Font.SetCharset(value); }
    int Color() const { return Font.Color(); }
    void SetColor(int value) { Font.SetColor(value); }
    int Height() const { return Font.Height(); }
    // The font refuses a height, or a size standing for one, taller than a screen.
    void SetHeight(int value) { Font.SetHeight(value); }
    void SetSize(int value) { Font.SetSize(value); }
    QString Name() const { return Font.Name(); }
    // A font's name is a published text and keeps the label's rule (CheckedText).
    void SetName(const QString& value) { Font.SetName(CheckedText(value)); }
    TFontPitch Pitch() const { return Font.Pitch(); }
    void SetPitch(TFontPitch value) { Font.SetPitch(value); }
    TFontStyleSet Style() const { return static_cast<TFontStyleSet>(Font.Style()); }
    void SetStyle(TFontStyleSet value) { Font.SetStyle(static_cast<TFontStyles>(value)); }
    int Size() const { return Font.Size(); }

    TFont Font;
};

// The size limits of a control; 0 is no limit.
class TiSizeConstraints
{
    Q_GADGET
    Q_PROPERTY(int MaxHeight MEMBER MaxHeight)
    Q_PROPERTY(int MaxWidth MEMBER MaxWidth)
    Q_PROPERTY(int MinHeight MEMBER MinHeight)
    Q_PROPERTY(int MinWidth MEMBER MinWidth)

public:
    int MaxHeight = 0;
    int MaxWidth = 0;
    int MinHeight = 0;
    int MinWidth = 0;
    friend bool operator==(const TiSizeConstraints&, const TiSizeConstraints&) = default;
};
