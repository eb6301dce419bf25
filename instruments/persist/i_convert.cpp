/*
 * Parses and prints numbers for property text and turns day-based TDateTime values into counts and
 * calendar dates. Integers go through ParseDigits, which accepts only digits of the chosen base
 * and at most 32 bits, and StrToInt or iStrToInt add signs and prefixes around it; failures raise
 * InstrumentError through RaiseInteger and RaiseFloat. Floats are read and written with the
 * decimal point from LocaleDecimalPoint, and IsStorableFloat decides which doubles survive a round
 * trip through 15-digit text. The date counts share Split, which cuts a value into whole days and
 * time of day, and Fit, which maps the total onto a 32-bit count.
 */
#include "instruments/persist/i_convert.h"
#include "instruments/canvas/i_exception.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

[[noreturn]] void RaiseInteger(const QString& text)
{
    throw InstrumentError(InvalidIntegerMessage(text).toStdString());
}

[[noreturn]] void RaiseFloat(const QString& text)
{
    throw InstrumentError(InvalidFloatMessage(text).toStdString());
}

bool IsDigit(QChar c, int base)
{
    const char16_t u = c.unicode();
    // Hexadecimal accepts either case; every other base takes digits from '0' up to base - 1, so
    // base 2 allows "01" and base 8 "0" to "7".
    if (base == 16) return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
    return u >= '0' && u < '0' + base;
}

// Only meaningful after IsDigit accepted c; any other character would give a value outside the
// base.
int DigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return u - 'A' + 10;
}

// The digits of text in base, up to 32 bits; nullopt for no digits, a foreign character or
// more than 32 bits.
std::optional<std::uint32_t> ParseDigits(QStringView digits, int base)
{
    if (digits.isEmpty()) return std::nullopt;
    // The 64-bit total cannot overflow: it is at most FFFFFFFF before each multiply by at most 16,
    // and the check after each digit stops there. Example: "100000000" in base 16 passes FFFFFFFF
    // at its ninth digit and gives nullopt.
    std::uint64_t value = 0;
    for (QChar c : digits) {
        if (!IsDigit(c, base)) return std::nullopt;
        value = value * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(c));
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

QString iTrim(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Every code unit up to and including U+0020 is dropped, control characters included.
    while (begin < end && text[begin].unicode() <= ' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

std::int32_t StrToInt(const QString& text)
{
    const QString t = iTrim(text);
    QStringView v(t);
    bool negative = false;
    if (!v.isEmpty() && (v.front() == u'-' || v.front() == u'+')) {
        negative = v.front() == u'-';
        v = v.mid(1);
    }
    // The sign is taken first, so "-$10" is read as hexadecimal too.
    if (v.startsWith(u'$') || v.startsWith(u"0x", Qt::CaseInsensitive)) {
        const auto bits = ParseDigits(v.mid(v.front() == u'$' ? 1 : 2), 16);
        if (!bits) RaiseInteger(text);
        const auto value = static_cast<std::int32_t>(*bits);
        // A negative hex value is the two's complement of its bits: "$FFFFFFFF" gives -1, and
        // "-$1" also gives -1.
        return negative ? static_cast<std::int32_t>(0u - *bits) : value;
    }
    const auto magnitude = ParseDigits(v, 10);
    if (!magnitude) RaiseInteger(text);
    // The magnitude is at most FFFFFFFF, so the signed 64-bit value is exact and the range check
    // refuses "2147483648" while "-2147483648" passes.
    const std::int64_t value = negative ? -static_cast<std::int64_t>(*magnitude) : *magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        RaiseInteger(text);
    return static_cast<std::int32_t>(value);
}

QChar LocaleDecimalPoint()
{
    const QString point = QLocale().decimalPoint();
    // An empty separator from the locale falls back to '.'.
    return point.isEmpty() ? QChar(u'.') : point.front();
}

double StrToFloat(const QString& text)
{
    const QString t = iTrim(text);
    const QChar point = LocaleDecimalPoint();
    std::string s;
    s.reserve(static_cast<std::size_t>(t.size()));
    // Each character is either copied into plain ASCII text with '.' as the point or rejects the
    // whole text, so from_chars never sees a locale form. Example: under a ',' locale "1,5"
    // becomes "1.5".
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (c == point)
            s.push_back('.');
        else if ((u >= '0' && u <= '9') || u == '+' || u == '-' || u == 'e' || u == 'E')
            s.push_back(static_cast<char>(u));
        else
            RaiseFloat(text); // no "." under a "," locale, no "inf" or "nan"
    }
    // from_chars takes no leading '+', so it is skipped here; a '-' right after it, as in "+-1",
    // is refused.
    std::size_t start = (!s.empty() && s.front() == '+') ? 1 : 0;
    if (start < s.size() && s[start] == '-' && start == 1) RaiseFloat(text);
    double value = 0;
    const auto [end, error] = std::from_chars(s.data() + start, s.data() + s.size(), value);
    // Empty text, a bare sign, a range error or trailing characters such as the "e" of "1e" all
    // refuse the text.
    if (s.size() == start || error != std::errc() || end != s.data() + s.size()) RaiseFloat(text);
    return value;
}

QString FloatToStr(double value)
{
    // Example: 0.1 + 0.2 prints as "0.3", since 15 significant digits hide its last binary digits.
    QString text = QString::number(value, 'g', 15);
    const QChar point = LocaleDecimalPoint();
    if (point != u'.') text.replace(u'.', point);
    return text;
}

bool IsStorableFloat(double value)
{
    const double magnitude = std::fabs(value);
    // NaN fails this comparison and then isfinite, so it is never storable.
    if (magnitude <= kLargestStorableFloat) return true;
    if (!std::isfinite(value)) return false;
    // Only the last few doubles below the largest one are left to tell: by their 15 digits.
    const std::string digits = QString::number(magnitude, 'g', 15).toStdString();
    double back = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), back);
    return error == std::errc(); // from_chars reports a value past the largest double
}

double CheckedFloat(double value)
{
    // The error text shows the value as FloatToStr writes it.
    if (!IsStorableFloat(value)) RaiseFloat(FloatToStr(value));
    return value;
}

double StorableFloat(double value)
{
    if (IsStorableFloat(value)) return value;
    // An infinity clamps to the edge of its sign.
    return std::clamp(value, -kLargestStorableFloat, kLargestStorableFloat);
}

void SeparateStrings(const QString& text, const QString& separator, QString& left, QString& right)
{
    // An empty separator counts as not found.
    const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (p < 0) {
        left.clear();
        right.clear();
        return;
    }
    left = iTrim(text.left(p));
    right = iTrim(text.mid(p + 1));
}

bool GetPropertyValueString(const QString& name, QString& value, QStringList& list)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString& line = list[i];
        const qsizetype p = line.indexOf(u'=');
        const QString lineName = p < 0 ? line : line.left(p);
        // value is overwritten for each line looked at, whether it matches or not.
        value = p < 0 ? QString() : iTrim(line.mid(p + 1));
        if (iTrim(lineName).compare(name, Qt::CaseInsensitive) == 0) {
            // Only the first matching line is removed; later duplicates stay for a later call.
            list.removeAt(i);
            return true;
        }
    }
    return false;
}

int GetDecimalPoints(double a, double b, int precision, TiPrecisionStyle style)
{
    switch (style) {
    case ipsFixedDecimalPoints: return precision;
    case ipsSignificantDigits: {
        // Example with precision 3: a span of 250 has three integer digits, so n is 0; a span of
        // 0.05 has trunc(log10) of -1, so n is 3, plus 1 below one, giving 4. A zero span gives 1.
        if (precision <= 0) return 0;
        const double s = std::fabs(a - b);
        if (!std::isfinite(s)) return 0;
        long long n = 0;
        if (s != 0) n = precision - (static_cast<long long>(std::trunc(std::log10(s))) + 1);
        if (s < 1) n += 1;
        return static_cast<int>(std::clamp<long long>(n, 0, 400));
    }
    }
    return 0;
}

QString iFormatPrecisionStyle(double value, double span, int precision, TiPrecisionStyle style)
{
    // The span is passed as a with b as 0, and the count is held to 0 to 99 before formatting.
    const int n = std::clamp(GetDecimalPoints(span, 0, precision, style), 0, 99);
    QString text = QString::number(value, 'f', n);
    const QChar point = LocaleDecimalPoint();
    if (point != u'.') text.replace(u'.', point);
    return iTrim(text);
}

std::int32_t iStrToInt(const QString& text)
{
    // The prefixes are lower case only, and the text is neither trimmed nor signed; thirty-two
    // "1"s after "b" read as -1.
    if (text.startsWith(u'b') || text.startsWith(u'o')) {
        const auto value = ParseDigits(QStringView(text).mid(1), text.front() == u'b' ? 2 : 8);
        if (!value) RaiseInteger(text);
        return static_cast<std::int32_t>(*value);
    }
    return StrToInt(text);
}

QString iIntToStr(std::uint32_t value, TiIntegerFormatStyle style, int digits, bool pad)
{
    QString text;
    switch (style) {
    case iifsInteger: text = QString::number(value); break;
    // Each radix form is first written at its full 32-bit width, then its leading zeros are
    // stripped so digits and pad alone decide the width. Example: 255 as iifsHex is "000000FF",
    // then "FF", and "00FF" with pad and 4 digits.
    case iifsHex: text = QStringLiteral("%1").arg(value, 8, 16, QChar(u'0')).toUpper(); break;
    case iifsBinary: text = QStringLiteral("%1").arg(value, 32, 2, QChar(u'0')); break;
    case iifsOctal: text = QStringLiteral("%1").arg(value, 11, 8, QChar(u'0')); break;
    default: break;
    }
    qsizetype zeros = 0;
    while (zeros < text.size() && text[zeros] == u'0')
        ++zeros;
    text.remove(0, zeros);
    if (pad && text.size() < digits) text.prepend(QString(digits - text.size(), u'0'));
    // Zero, or a style no case writes, gives "0" when padding added nothing.
    if (text.isEmpty()) text = QStringLiteral("0");
    return text;
}

namespace {

struct DayAndTime
{
    std::int64_t days = 0;
    std::int64_t h = 0, m = 0, s = 0, ms = 0;
};

std::optional<DayAndTime> Split(TDateTime value)
{
    // Beyond this many days no count fits 32 bits anyway.
    if (!std::isfinite(value) || std::fabs(value) > 1e9) return std::nullopt;
    DayAndTime r;
    // Days truncate toward zero; the time of day comes from the fraction's absolute value, rounded
    // to whole milliseconds. Example: 1.5 gives 1 day and 12 hours, and -1.5 gives -1 day and also
    // 12 hours.
    r.days = static_cast<std::int64_t>(std::trunc(value + 1e-15));
    std::int64_t msOfDay = std::llround(std::fabs(value - std::trunc(value)) * 86400000.0);
    r.h = msOfDay / 3600000;
    msOfDay %= 3600000;
    r.m = msOfDay / 60000;
    msOfDay %= 60000;
    r.s = msOfDay / 1000;
    r.ms = msOfDay % 1000;
    return r;
}

// No count, or one above the 32-bit maximum, gives the maximum; a negative one gives onNegative.
std::int32_t Fit(std::optional<std::int64_t> count, std::int32_t onNegative)
{
    if (!count || *count > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (*count < 0) return onNegative;
    return static_cast<std::int32_t>(*count);
}

constexpr std::int32_t kMaxCount = std::numeric_limits<std::int32_t>::max();

} // namespace

std::int32_t DateToMilliSeconds(TDateTime value)
{
    const auto t = Split(value);
    // Example: 1.5 gives 86400000 + 43200000 = 129600000 ms, while -1.5 totals -43200000 and so
    // gives kMaxCount.
    return Fit(t ? std::optional(t->days * 86400000 + t->h * 3600000 + t->m * 60000 + t->s * 1000 + t->ms)
                 : std::nullopt,
               kMaxCount);
}

std::int32_t DateToSeconds(TDateTime value)
{
    const auto t = Split(value);
    return Fit(t ? std::optional(t->days * 86400 + t->h * 3600 + t->m * 60 + t->s) : std::nullopt, kMaxCount);
}

std::int32_t DateToMinutes(TDateTime value)
{
    const auto t = Split(value);
    // A finite value too far below zero for Split counts as negative and gives 10000, not the
    // maximum.
    if (!t && std::isfinite(value) && value < 0) return 10000;
    return Fit(t ? std::optional(t->days * 1440 + t->h * 60 + t->m) : std::nullopt, 10000);
}

std::int32_t DateToHours(TDateTime value)
{
    const auto t = Split(value);
    return Fit(t ? std::optional(t->days * 24 + t->h) : std::nullopt, kMaxCount);
}

void iDecodeDate(TDateTime date, int& year, int& month, int& day)
{
    year = month = day = 0;
    if (!std::isfinite(date) || std::fabs(date) > 1e9) return;
    // Whole days count from 30 December 1899, so 2.0 is 1 January 1900.
    const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::trunc(date)));
    if (!d.isValid()) return;
    d.getDate(&year, &month, &day);
}
