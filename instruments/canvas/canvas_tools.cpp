/*
 * Keeps a font as the forms store it and turns it into a Qt font for drawing. Each setter goes
 * through Store, which writes only a changed value and then calls OnChange, so a control repaints
 * only on real changes. Points and pixels convert through MulDiv at kFontPixelsPerInch. ToQFont
 * resolves the face through the substitution table, installs the same substitutions once for plain
 * Qt widgets, and sets a pixel size from Height.
 */
#include "instruments/canvas/canvas_tools.h"
#include "instruments/canvas/drawing_limits.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// The face names the forms use, and the installed fonts with the same metrics.
struct Substitute
{
    const char* face;
    const char* family;
};
// ResolveFontFamily and InstallFontSubstitutions both read this table, so faces resolve alike on a
// canvas and in widgets.
constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", "Liberation Sans"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

// Rounds halves away from zero, as the conversion between points and pixels always did.
std::int64_t MulDiv(int value, int numerator, int denominator)
{
    // Example: MulDiv(-11, 72, 96) is -8.25 exactly, which rounds to -8.
    const double exact = static_cast<double>(value) * numerator / denominator;
    return static_cast<std::int64_t>(exact < 0 ? -std::floor(-exact + 0.5) : std::floor(exact + 0.5));
}

} // namespace

TFont::TFont(const TFont& other)
    : charset_(other.charset_), color_(other.color_), height_(other.height_), name_(other.name_),
      pitch_(other.pitch_), style_(other.style_)
{
}

TFont& TFont::operator=(const TFont& other)
{
    // Self-assignment changes nothing and fires no OnChange; OnChange itself is never copied.
    if (this != &other) {
        charset_ = other.charset_;
        color_ = other.color_;
        height_ = other.height_;
        name_ = other.name_;
        pitch_ = other.pitch_;
        style_ = other.style_;
        Changed();
    }
    return *this;
}

int TFont::Size() const
{
    // The default height of -11 gives -MulDiv(-11, 72, 96) = 8 points.
    return static_cast<int>(-MulDiv(height_, 72, kFontPixelsPerInch));
}

template <typename T>
void TFont::Store(T& field, const T& value)
{
    // Comparing first keeps a repeated set from firing OnChange.
    if (value == field) return;
    field = value;
    Changed();
}

void TFont::SetCharset(int value)
{
    Store(charset_, value);
}

void TFont::SetColor(TColor value)
{
    Store(color_, value);
}

void TFont::SetHeight(int value)
{
    Store(height_, CheckedFontHeight(value, value));
}

void TFont::SetName(const QString& value)
{
    // A font always has a face.
    if (!value.isEmpty()) Store(name_, value);
}

void TFont::SetPitch(TFontPitch value)
{
    Store(pitch_, value);
}

void TFont::SetStyle(TFontStyles value)
{
    // Bits other than the four styles are dropped before the comparison, so they never count as a
    // change.
    Store(style_, value & (fsBold | fsItalic | fsUnderline | fsStrikeOut));
}

void TFont::SetSize(int points)
{
    // The size is kept as the height it stands for: refused as that height would be.
    SetHeight(CheckedFontHeight(HeightOfSize(points), points));
}

std::int64_t TFont::HeightOfSize(int points)
{
    // Example: 8 points is 768 / 72 = 10.67, which rounds to 11 and gives a height of -11.
    return -MulDiv(points, kFontPixelsPerInch, 72);
}

bool TFont::SameAs(const TFont& other) const
{
    return charset_ == other.charset_ && color_ == other.color_ && height_ == other.height_ &&
           name_ == other.name_ && pitch_ == other.pitch_ && style_ == other.style_;
}

void TFont::Changed()
{
    if (OnChange) OnChange();
}

QString ResolveFontFamily(const QString& faceName)
{
    // The match ignores case; an unknown face is returned unchanged.
    for (const auto& s : kSubstitutes)
        if (faceName.compare(QLatin1String(s.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.family);
    return faceName;
}

void InstallFontSubstitutions()
{
    // call_once makes concurrent first calls insert the substitutions only once.
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& s : kSubstitutes)
            QFont::insertSubstitution(QString::fromLatin1(s.face), QString::fromLatin1(s.family));
    });
}

bool SameQFont(const TFont& a, const TFont& b)
{
    return a.Height() == b.Height() && a.Style() == b.Style() && a.Pitch() == b.Pitch() &&
           a.Name() == b.Name();
}

QFont ToQFont(const TFont& font)
{
    InstallFontSubstitutions();
    QFont f(ResolveFontFamily(font.Name()));
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    f.setBold((font.Style() & fsBold) != 0);
    f.setItalic((font.Style() & fsItalic) != 0);
    f.setUnderline((font.Style() & fsUnderline) != 0);
    f.setStrikeOut((font.Style() & fsStrikeOut) != 0);
    if (font.Pitch() == TFontPitch::fpFixed) f.setFixedPitch(true);

    // A negative height is the character height; a positive one is the whole cell, of which
    // the character is the larger part. Heights beyond any screen are capped, not trusted.
    const int height = font.Height();
    if (height < 0) {
        // Widening before negating lets the most negative int negate without overflow.
        const long long pixels = -static_cast<long long>(height);
        f.setPixelSize(static_cast<int>(std::min(pixels, 4096LL)));
    } else if (height > 0) {
        const int cell = std::min(height, 4096);
        f.setPixelSize(cell);
        // The cell size is scaled by cell / measured so the font's full height comes near the
        // cell. Example: cell 16 measured as 19 gives 256 / 19 = 13.47, so 13 px; at least 1 px.
        const int measured = QFontMetrics(f).height();
        if (measured > 0)
            f.setPixelSize(static_cast<int>(std::max<std::int64_t>(1, MulDiv(cell, cell, measured))));
    } else {
        // A height of 0 falls back to 11 px, the default character height.
        f.setPixelSize(11);
    }
    return f;
}
