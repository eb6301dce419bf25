#include "instruments/strip_chart/strip_chart_format.h"

#include "instruments/canvas/i_numbers.h"

#include <QDate>
#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The most decimals a label shows: the smallest doubles start near the 324th decimal place, and
// the few digits a double holds end soon after; more places would only add zeros.
constexpr int kMaxDecimals = 340;

// The decimal digits of the whole part of a non-negative finite value.
int WholeDigits(double v)
{
    if (v < 1) return 1;
    const double whole = std::trunc(v);
    // Powers of ten are exact doubles this far, so counting them needs no text.
    if (whole < 1e15) {
        int digits = 1;
        for (double power = 10; power <= whole; power *= 10)
            ++digits;
        return digits;
    }
    return static_cast<int>(QString::number(whole, 'f', 0).size());
}

const std::array<const char*, 7> kShortDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const std::array<const char*, 7> kLongDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
const std::array<const char*, 12> kShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<const char*, 12> kLongMonths{"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};

struct Parts
{
    int Year = 1899, Month = 12, Day = 30, DayOfWeek = 0; // 0 = Sunday
    int Hour = 0, Minute = 0, Second = 0, Milli = 0;
};

Parts Split(double dateTime)
{
    Parts p;
    if (!std::isfinite(dateTime) || std::fabs(dateTime) > 3e6) return p; // beyond year 9999
    double days = std::trunc(dateTime);
    long long ms = std::llround(std::fabs(dateTime - days) * 86400000.0);
    if (ms >= 86400000) {
        ms -= 86400000;
        days += dateTime < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    p.Year = date.year();
    p.Month = date.month();
    p.Day = date.day();
    p.DayOfWeek = date.dayOfWeek() % 7;
    p.Hour = static_cast<int>(ms / 3600000);
    p.Minute = static_cast<int>(ms / 60000 % 60);
    p.Second = static_cast<int>(ms / 1000 % 60);
    p.Milli = static_cast<int>(ms % 1000);
    return p;
}

QString Two(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Looks at the code's length only, never copying the rest of the format: it is asked at every
// character of a format that may be long.
bool StartsWith(const QString& f, int i, const char* code)
{
    return QStringView(f).mid(i).startsWith(QLatin1String(code), Qt::CaseInsensitive);
}

// Whether a 12-hour marker follows, which makes the hours 12-hour ones.
bool HasAmPm(const QString& f)
{
    return f.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
           f.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
           f.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

QString Format(const QString& f, const Parts& p, int depth);

QString Format(const QString& f, const Parts& p, int depth)
{
    if (depth > 2) return {};
    const bool twelve = HasAmPm(f);
    QString out;
    bool lastWasHour = false;
    int i = 0;
    const int n = static_cast<int>(f.size());
    // A run of one letter is taken a few letters at a time; its end is found once, so that a
    // long run costs its length and not its length squared.
    QChar runLetter;
    int runEnd = 0;
    auto run = [&](QChar c) {
        if (i >= runEnd || c != runLetter) {
            runLetter = c;
            runEnd = i;
            while (runEnd < n && f[runEnd].toLower() == c)
                ++runEnd;
        }
        return runEnd - i;
    };
    while (i < n) {
        const QChar c = f[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int end = static_cast<int>(f.indexOf(c, i + 1));
            const int stop = end < 0 ? n : end;
            out += f.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (StartsWith(f, i, "am/pm")) {
            const bool upper = f[i].isUpper();
            const QString s = p.Hour < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            out += upper ? s.toUpper() : s;
            i += 5;
            continue;
        }
        if (StartsWith(f, i, "a/p")) {
            const QString s = p.Hour < 12 ? QStringLiteral("a") : QStringLiteral("p");
            out += f[i].isUpper() ? s.toUpper() : s;
            i += 3;
            continue;
        }
        if (StartsWith(f, i, "ampm")) {
            out += p.Hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
            continue;
        }
        const int hour = twelve ? (p.Hour % 12 == 0 ? 12 : p.Hour % 12) : p.Hour;
        if (lc == QLatin1Char('c')) {
            out += Format(QStringLiteral("m/d/yyyy"), p, depth + 1);
            if (p.Hour || p.Minute || p.Second || p.Milli)
                out += QLatin1Char(' ') + Format(QStringLiteral("h:nn:ss AMPM"), p, depth + 1);
            ++i;
            lastWasHour = false;
            continue;
        }
        const int len = run(lc);
        if (lc == QLatin1Char('d')) {
            const int k = std::min(len, 6);
            if (k == 1) out += QString::number(p.Day);
            if (k == 2) out += Two(p.Day);
            if (k == 3) out += QLatin1String(kShortDays[p.DayOfWeek]);
            if (k == 4) out += QLatin1String(kLongDays[p.DayOfWeek]);
            if (k == 5) out += Format(QStringLiteral("m/d/yyyy"), p, depth + 1);
            if (k == 6) out += Format(QStringLiteral("dddd, mmmm d, yyyy"), p, depth + 1);
            i += k;
        } else if (lc == QLatin1Char('m')) {
            const int k = std::min(len, 4);
            if (lastWasHour && k <= 2)
                out += k == 1 ? QString::number(p.Minute) : Two(p.Minute);
            else if (k == 1)
                out += QString::number(p.Month);
            else if (k == 2)
                out += Two(p.Month);
            else if (k == 3)
                out += QLatin1String(kShortMonths[p.Month - 1]);
            else
                out += QLatin1String(kLongMonths[p.Month - 1]);
            i += k;
        } else if (lc == QLatin1Char('y')) {
            if (len >= 3) {
                out += QStringLiteral("%1").arg(p.Year, 4, 10, QLatin1Char('0'));
                i += std::min(len, 4);
            } else {
                out += Two(p.Year % 100);
                i += len;
            }
        } else if (lc == QLatin1Char('h')) {
            const int k = std::min(len, 2);
            out += k == 1 ? QString::number(hour) : Two(hour);
            i += k;
            lastWasHour = true;
            continue;
        } else if (lc == QLatin1Char('n')) {
            const int k = std::min(len, 2);
            out += k == 1 ? QString::number(p.Minute) : Two(p.Minute);
            i += k;
        } else if (lc == QLatin1Char('s')) {
            const int k = std::min(len, 2);
            out += k == 1 ? QString::number(p.Second) : Two(p.Second);
            i += k;
        } else if (lc == QLatin1Char('z')) {
            const int k = len >= 3 ? 3 : 1;
            out += k == 1 ? QString::number(p.Milli)
                          : QStringLiteral("%1").arg(p.Milli, 3, 10, QLatin1Char('0'));
            i += k;
        } else if (lc == QLatin1Char('t')) {
            const int k = std::min(len, 2);
            out +=
                Format(k == 1 ? QStringLiteral("h:nn AMPM") : QStringLiteral("h:nn:ss AMPM"), p, depth + 1);
            i += k;
        } else {
            out += c;
            ++i;
            // Separators between hours and minutes keep "m" meaning minutes.
            if (c.isLetterOrNumber()) lastWasHour = false;
            continue;
        }
        lastWasHour = false;
    }
    return out;
}

} // namespace

bool StripChartSpanUsable(double min, double max)
{
    return std::isfinite(min) && std::isfinite(max) && std::isfinite(max - min) && max != min;
}

double StripChartPixelOffset(double v, double min, double max, int span)
{
    return TiStripChartPixelScale(min, max, span).Offset(v);
}

int StripChartDecimals(double min, double max, TiPrecisionStyle style, int precision)
{
    // Any precision a file gives counts, but no more decimals than a double has: the sums
    // below run wide, and the result stops where the text would only add zeros.
    const auto decimals = [](std::int64_t d) {
        return static_cast<int>(std::clamp<std::int64_t>(d, 0, kMaxDecimals));
    };
    if (style == ipsFixedDecimalPoints) return decimals(precision);
    if (precision <= 0) return 0;
    const double r = std::fabs(max - min);
    if (!std::isfinite(r)) return 0;
    if (r == 0) return decimals(std::int64_t{precision} - 1);
    // The first power of ten at which the span has a non-zero whole part; doubles never need
    // more than some 330 steps.
    int n = 0;
    while (n < 400 && std::trunc(std::pow(10.0, n) * r) == 0)
        ++n;
    return decimals(std::int64_t{n} + precision - WholeDigits(std::pow(10.0, n) * r));
}

namespace {

// Whether v lies exactly halfway between two numbers of `decimals` decimals: its lowest set bit
// is worth half a unit of the last decimal, 2^-(decimals + 1).
bool HalfwayAt(double v, int decimals)
{
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (field != 0) mantissa |= std::uint64_t{1} << 52;
    if (mantissa == 0) return false;
    const int lowestBit = (field == 0 ? -1074 : field - 1075) + std::countr_zero(mantissa);
    return lowestBit == -(decimals + 1);
}

} // namespace

QString StripChartNumberText(double v, int decimals)
{
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Qt's own formatting works through big numbers digit by digit: an axis of 300-digit labels
    // spent most of its paint there. The standard library gives the same digits some hundred
    // times faster; what it does otherwise is made Qt's way here: halves round away from zero
    // (it rounds them to even), and -0 is written without its sign. Other digits, separators or
    // signs than the C locale's, and the texts of infinities and NaN, are left to Qt.
    if (!std::isfinite(v) || locale.decimalPoint() != QLatin1String(".") ||
        locale.negativeSign() != QLatin1String("-") || locale.zeroDigit() != QLatin1String("0"))
        return locale.toString(v, 'f', decimals).trimmed();
    if (v == 0) v = 0; // -0 too
    // 309 whole digits, a sign, a point and the decimals (one more for a halfway value) at most.
    std::array<char, 320 + kMaxDecimals> text;
    const bool halfway = HalfwayAt(v, decimals);
    // A halfway value has one decimal more exactly, a 5, which is dropped and rounds up.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed,
                                      decimals + (halfway ? 1 : 0));
    if (result.ec != std::errc()) return locale.toString(v, 'f', decimals).trimmed();
    std::string digits(text.data(), result.ptr);
    if (halfway) {
        digits.pop_back();
        if (decimals == 0) digits.pop_back(); // the point
        std::size_t i = digits.size();
        while (i > 0) {
            char& c = digits[--i];
            if (c == '.') continue;
            if (c == '-') {
                ++i;
                break;
            }
            if (c != '9') {
                ++c;
                return QString::fromLatin1(digits);
            }
            c = '0';
        }
        digits.insert(i, 1, '1');
    }
    return QString::fromLatin1(digits);
}

TiStripChartNumberAdvances::TiStripChartNumberAdvances(const QFont& font) : usable_(!font.kerning())
{
    if (!usable_) return;
    const QFontMetricsF metrics(font);
    for (std::size_t i = 0; i < advances_.size(); ++i)
        advances_[i] = metrics.horizontalAdvance(kCharacters[static_cast<qsizetype>(i)]);
}

qreal TiStripChartNumberAdvances::AdvanceOf(QChar c) const
{
    const qsizetype at = kCharacters.indexOf(c);
    return at < 0 ? 0 : advances_[static_cast<std::size_t>(at)];
}

bool TiStripChartNumberAdvances::Advance(QStringView text, int& advance) const
{
    if (!usable_) return false;
    qreal sum = 0;
    for (const QChar c : text) {
        const qsizetype at = kCharacters.indexOf(c);
        if (at < 0) return false;
        sum += advances_[static_cast<std::size_t>(at)];
    }
    advance = qRound(sum);
    return true;
}

TiStripChartNumberAdvances::Piece TiStripChartNumberAdvances::Visible(QStringView text, int x, int from,
                                                                      int to) const
{
    Piece piece;
    qreal left = x;
    qreal firstLeft = x;
    qsizetype first = -1, end = 0;
    for (qsizetype i = 0; i < text.size() && left < to; ++i) {
        const qreal right = left + AdvanceOf(text[i]);
        if (right > from && first < 0) {
            first = i;
            firstLeft = left;
        }
        end = i + 1;
        left = right;
    }
    if (first < 0) return piece;
    // One character more on each side: a glyph's ink may reach past its advance.
    if (first > 0) {
        --first;
        firstLeft -= AdvanceOf(text[first]);
    }
    end = std::min(end + 1, text.size());
    piece.First = first;
    piece.Count = end - first;
    piece.X = qRound(firstLeft);
    return piece;
}

QString TiStripChartNumberTexts::Text(double v, int decimals)
{
    const QLocale now;
    if (!(now == locale_)) {
        locale_ = now;
        entries_.clear();
        next_ = 0;
    }
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (const Entry& e : entries_)
        if (e.Bits == bits && e.Decimals == decimals) return e.Text;
    Entry entry{bits, decimals, StripChartNumberText(v, decimals)};
    if (entries_.size() < kKept) {
        entries_.push_back(entry);
    } else {
        entries_[next_] = entry;
        next_ = (next_ + 1) % kKept;
    }
    return entry.Text;
}

QString StripChartFormatDateTime(const QString& format, double dateTime)
{
    return Format(format, Split(dateTime), 0);
}

QString StripChartDateText(const QString& format, double dateTime, bool blankAfterDays)
{
    if (format.startsWith(QLatin1Char('J'), Qt::CaseInsensitive)) {
        const double days = std::isfinite(dateTime) ? std::trunc(dateTime) : 0;
        const QString rest = StripChartFormatDateTime(format.mid(1), dateTime).trimmed();
        return QString::number(days, 'f', 0) + (blankAfterDays ? QStringLiteral(" ") : QString()) + rest;
    }
    return StripChartFormatDateTime(format, dateTime).trimmed();
}

TiStripChartPrintGeometry StripChartPrintGeometry(const QRect& paper, const QRect& printable, double dpiX,
                                                  double dpiY, double marginLeft, double marginTop,
                                                  double marginRight, double marginBottom, int width,
                                                  int height, int commentHeight, double commentSpacing)
{
    TiStripChartPrintGeometry g;
    if (width <= 0 || height <= 0) return g;
    // Margins run from the paper's edge, but never put the chart where the printer cannot reach.
    const double left = std::max<double>(paper.left() + dpiX * marginLeft, printable.left());
    const double top = std::max<double>(paper.top() + dpiY * marginTop, printable.top());
    const double right = std::min<double>(paper.left() + paper.width() - dpiX * marginRight,
                                          printable.left() + printable.width());
    const double bottom = std::min<double>(paper.top() + paper.height() - dpiY * marginBottom,
                                           printable.top() + printable.height());
    g.Scale = std::max(0.0, std::min((right - left) / width, (bottom - top) / height));
    // Margins and spacings are any doubles a file gives; the page's pixels are ints, and a
    // position beyond them (an infinite margin) stops at their range instead of wrapping.
    const int x0 = RoundToIntClamped(left);
    const int y0 = RoundToIntClamped(top);
    g.Chart = QRect(QPoint(x0, y0),
                    QPoint(SaturatedInt(std::int64_t{RoundToIntClamped(left + width * g.Scale)} - 1),
                           SaturatedInt(std::int64_t{RoundToIntClamped(top + height * g.Scale)} - 1)));
    g.FirstCommentY = SaturatedInt(std::int64_t{y0} + RoundToIntClamped(height * g.Scale) +
                                   RoundToIntClamped(commentHeight * commentSpacing));
    g.CommentStep = commentHeight * commentSpacing + commentHeight;
    return g;
}