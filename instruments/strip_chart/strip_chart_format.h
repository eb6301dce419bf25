#pragma once
// The strip chart's numbers as pixels and as text: value-to-pixel mapping, the decimals of the
// axis labels, the date texts of a date axis and the geometry of a printed page. Free of any
// canvas, so each rule is checked on its own.

#include "instruments/canvas/i_types.h"

#include <QFont>
#include <QLocale>
#include <QRect>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// The pixel offset of v within min ... max over span pixels, rounded half to even. Stays a
// double so a zoomed-in value far outside the plot neither overflows nor bends a line; the
// caller cuts lines to the plot before they become integers. NaN when the axis has no usable
// span (zero or not finite) or v is not finite.
double StripChartPixelOffset(double v, double min, double max, int span);
// A usable axis: finite limits that differ.
bool StripChartSpanUsable(double min, double max);

// v rounded half to even, as std::nearbyint rounds in the default rounding mode, but inline:
// a paint rounds every end of every line, and the library call costs more than the line. Below
// 2^52 adding 2^52 leaves no bits for a fraction, so the addition itself rounds; above it every
// double is whole already.
inline double StripChartRound(double v)
{
    constexpr double kNoFraction = 4503599627370496.0; // 2^52
    const double a = std::fabs(v);
    if (!(a < kNoFraction)) return v; // whole already, or not finite
    return std::copysign((a + kNoFraction) - kNoFraction, v);
}

// StripChartPixelOffset for many values of one axis: the span's checks are made once.
class TiStripChartPixelScale
{
public:
    TiStripChartPixelScale(double min, double max, int span)
        : usable_(StripChartSpanUsable(min, max)), min_(min), range_(max - min), span_(span)
    {
    }
    double Offset(double v) const
    {
        if (!usable_ || !std::isfinite(v)) return std::nan("");
        const double offset = StripChartRound((v - min_) / range_ * span_);
        return std::isfinite(offset) ? offset : std::nan("");
    }

private:
    bool usable_;
    double min_;
    double range_;
    double span_;
};

// Decimals of the axis labels for the span min ... max.
int StripChartDecimals(double min, double max, TiPrecisionStyle style, int precision);
// The number as an axis or the read-out shows it: the locale's decimal separator, no group
// separators, trimmed.
QString StripChartNumberText(double v, int decimals);

// Labels up to this long are measured and drawn whole, as any text; a longer one is laid out
// from its characters' advances, so that only what a control shows of it is measured.
inline constexpr qsizetype kStripChartWholeLabelLength = 64;

// The advances of the characters numbers are written with, in one font. Without kerning each
// character keeps its own advance, and a text's is their sum as QFontMetrics adds it: a label
// of hundreds of digits is placed without measuring the digits that fall outside the control.
class TiStripChartNumberAdvances
{
public:
    explicit TiStripChartNumberAdvances(const QFont& font);

    // The text's advance as QFontMetrics(font).horizontalAdvance(text) gives it; false when
    // the font kerns or the text holds a character numbers are not written with.
    bool Advance(QStringView text, int& advance) const;
    // The characters of a text (one Advance takes) whose line starts at x that show on the
    // pixels from ... to - 1, with one more at each end for ink reaching past its advance: the
    // first, how many, and where the first starts.
    struct Piece
    {
        qsizetype First = 0;
        qsizetype Count = 0;
        int X = 0;
    };
    Piece Visible(QStringView text, int x, int from, int to) const;

private:
    qreal AdvanceOf(QChar c) const;

    static constexpr QStringView kCharacters = u"0123456789.,-+eE";
    bool usable_ = false;
    std::array<qreal, 16> advances_{};
};

// StripChartNumberText for a chart that asks for the same numbers paint after paint (its axis
// labels): the last texts are kept while the default locale stays as it was.
class TiStripChartNumberTexts
{
public:
    QString Text(double v, int decimals);

private:
    struct Entry
    {
        std::uint64_t Bits; // of the value, so that -0 and 0 stay apart
        int Decimals;
        QString Text;
    };
    static constexpr std::size_t kKept = 32;
    QLocale locale_;
    std::vector<Entry> entries_;
    std::size_t next_ = 0; // the entry a new text replaces once all are taken
};

// A TDateTime (days since 30 Dec 1899) in the class library's format codes: c, d ... dddddd,
// m ... mmmm, yy, yyyy, h, hh, n, nn, s, ss, z, zzz, t, tt, am/pm, a/p, ampm, '...' and "..."
// quoted text; m right after h (or hh) is minutes. English names, US short date.
QString StripChartFormatDateTime(const QString& format, double dateTime);
// The date text of an axis label or of the read-out: a format starting with "J" (either case)
// writes whole days followed by the rest of the format (with a blank between them on the axes,
// none in the read-out); trimmed.
QString StripChartDateText(const QString& format, double dateTime, bool blankAfterDays);

// Where the chart and its comment lines go on a printed page, in device pixels with (0, 0) at
// the paper's corner. paper is the paper in those pixels, printable the part the printer can
// reach; margins are inches from the paper's edge, never reaching outside the printable area.
struct TiStripChartPrintGeometry
{
    QRect Chart;
    double Scale = 0;
    int FirstCommentY = 0;
    double CommentStep = 0; // from one comment line to the next
};
TiStripChartPrintGeometry StripChartPrintGeometry(const QRect& paper, const QRect& printable, double dpiX,
                                                  double dpiY, double marginLeft, double marginTop,
                                                  double marginRight, double marginBottom, int width,
                                                  int height, int commentHeight, double commentSpacing);
