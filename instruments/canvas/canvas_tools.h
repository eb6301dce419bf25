// The drawing tools of a canvas: font, pen and brush. Plain values that a canvas reads at each
// drawing call; controls that own one hang their repaint on OnChange.
#pragma once

#include "instruments/canvas/canvas_types.h"

#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>

enum TFontStyle : unsigned
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};
using TFontStyles = unsigned; // bit set of TFontStyle

enum class TFontPitch
{
    fpDefault,
    fpVariable,
    fpFixed
};

constexpr int DEFAULT_CHARSET = 1;
// Size in points and Height in pixels convert at this resolution, as on the original desktop.
constexpr int kFontPixelsPerInch = 96;

// A font as the forms store it: Charset, Color, Height, Name, Pitch, Style. A negative Height
// is the character height in pixels, a positive one the cell height (character + internal
// leading); Size is derived from Height. Copying copies these fields and fires the target's
// OnChange; the handler itself stays with its object.
class TFont
{
public:
    TFont() = default;
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);

    int Charset() const { return charset_; }
    TColor Color() const { return color_; }
    int Height() const { return height_; }
    const QString& Name() const { return name_; }
    TFontPitch Pitch() const { return pitch_; }
    TFontStyles Style() const { return style_; }
    int Size() const;

    void SetCharset(int value);
    void SetColor(TColor value);
    // A height, or a size standing for one, taller than a screen is refused with the
    // conversion error (CheckedFontHeight), as the property text refuses it.
    void SetHeight(int value);
    void SetName(const QString& value);
    void SetPitch(TFontPitch value);
    void SetStyle(TFontStyles value);
    void SetSize(int points);
    // The Height that a Size in points stands for, for every int.
    static std::int64_t HeightOfSize(int points);

    bool SameAs(const TFont& other) const;

    std::function<void()> OnChange;

private:
    // Stores a changed value and notifies; an unchanged one does nothing.
    template <typename T>
    void Store(T& field, const T& value);
    void Changed();

    int charset_ = DEFAULT_CHARSET;
    TColor color_ = clWindowText;
    int height_ = -11; // 8 points
    QString name_ = QStringLiteral("MS Sans Serif");
    TFontPitch pitch_ = TFontPitch::fpDefault;
    TFontStyles style_ = 0;
};

// The Qt font for a TFont: the family resolved through the canvas layer's substitutions
// ("Arial" and "MS Sans Serif" become Liberation Sans), pixel-exact (no antialiasing).
// escapement is in tenths of a degree and is carried by the canvas, not the QFont.
QFont ToQFont(const TFont& font);
// Whether ToQFont gives the same QFont for both: it reads the name, height, style and pitch,
// not the colour or the character set.
bool SameQFont(const TFont& a, const TFont& b);

// The family that draws a stored face name on this system.
QString ResolveFontFamily(const QString& faceName);

// Makes the face names of the forms resolve to the installed metric-compatible fonts also for
// plain Qt widgets. Idempotent; ToQFont calls it.
void InstallFontSubstitutions();

enum class TPenStyle
{
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame
};

// How pen and brush output combines with what is already there (raster targets).
enum class TPenMode
{
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

struct TPen
{
    TColor Color = clBlack;
    int Width = 1; // 0 counts as 1
    TPenStyle Style = TPenStyle::psSolid;
    TPenMode Mode = TPenMode::pmCopy;
    friend bool operator==(const TPen&, const TPen&) = default;
};

enum class TBrushStyle
{
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};

struct TBrush
{
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

// Everything a font description carries when a text is drawn with a font made from it,
// including the turn of the text (escapement, tenths of a degree counter-clockwise).
struct TLogFont
{
    int Height = 0;
    int Width = 0;
    int Escapement = 0;
    int Orientation = 0;
    int Weight = 400;
    int Italic = 0;
    int Underline = 0;
    int StrikeOut = 0;
    int CharSet = DEFAULT_CHARSET;
    int OutPrecision = 0;
    int ClipPrecision = 0;
    int Quality = 0;
    int PitchAndFamily = 0;
    QString FaceName;
    friend bool operator==(const TLogFont&, const TLogFont&) = default;
};
