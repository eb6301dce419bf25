/*
 * Converts between the text of an editor field and the numbers and day-based date-time values
 * behind it. The integer and float readers trim the text and read anything the shared converters
 * reject as 0. The date-time reader raises InstrumentError instead. A date-time is written as
 * "YYYY-MM-DD hh:mm:ss.zzz" inside the day range, and as a plain number outside it.
 */
#include "instruments/ti_editor_text.h"

#include "instruments/i_convert.h"
#include "instruments/i_exception.h"
#include "instruments/ti_value_converter.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr std::int64_t kFirstTextDay = -693593; // 0001-01-01

[[noreturn]] void RaiseDateTime(const QString& text)
{
    throw InstrumentError(QStringLiteral("'%1' is not a valid date and time").arg(text).toStdString());
}

} // namespace

std::int32_t iEditTextToInteger(const QString& text)
{
    const QString t = text.trimmed();
    // Forms with a 0x prefix, signed or not, give 0 and never reach StrToInt.
    if (t.startsWith(u"0x", Qt::CaseInsensitive) || t.startsWith(u"-0x", Qt::CaseInsensitive) ||
        t.startsWith(u"+0x", Qt::CaseInsensitive))
        return 0;
    // Whatever StrToInt rejects reads as 0, the same as a typed 0.
    try {
        return StrToInt(t);
    } catch (const InstrumentError&) {
        return 0;
    }
}

double iEditTextToFloat(const QString& text)
{
    try {
        return StrToFloat(text.trimmed());
    } catch (const InstrumentError&) {
        return 0;
    }
}

QString iFloatToEditText(double value)
{
    if (!std::isfinite(value)) return QStringLiteral("0");
    std::array<char, 32> buffer{};
    // With no format given, to_chars writes the shortest text that reads back to the same double,
    // for example 0.1 as "0.1".
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString iDateTimeToEditText(double value)
{
    if (!std::isfinite(value)) return QStringLiteral("0");
    const double whole = std::trunc(value);
    if (whole < static_cast<double>(kFirstTextDay) || whole > static_cast<double>(kLastPickerDay))
        return iFloatToEditText(value);
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    // Example: 1.5 gives day 1, which is 1899-12-31, and 43200000 ms, so "1899-12-31
    // 12:00:00.000". -1.25 gives 1899-12-29 06:00, because the time comes from the fraction's
    // magnitude.
    iDayToCivil(static_cast<std::int64_t>(whole), year, month, day);
    const std::int64_t ms = iTimeOfDayMilliSeconds(value);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", static_cast<int>(year), month, day,
                             static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                             static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
}

double iEditTextToDateTime(const QString& text)
{
    // The date is required. Hours and minutes may follow together, then seconds, then three-digit
    // milliseconds, each only after the one before.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})(?: ([0-9]{2}):([0-9]{2})(?::([0-9]{2})(?:\.([0-9]{3}))?)?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) RaiseDateTime(text);
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    const std::int64_t number = iCivilToDay(year, month, day);
    std::int64_t y = 0;
    int mo = 0;
    int d = 0;
    iDayToCivil(number, y, mo, d);
    // Rebuilding the date from its day number catches days past a month's end; for example
    // 2023-02-30 comes back as 2023-03-02. Year 0000 is refused as well.
    if (year < 1 || y != year || mo != month || d != day) RaiseDateTime(text);
    // Groups that did not match give empty text, which toInt reads as 0, so a bare date means
    // midnight.
    const auto time = iEncodeTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                                  m.captured(7).toInt());
    if (!time) RaiseDateTime(text);
    return iComposeDateTime(number, *time);
}
