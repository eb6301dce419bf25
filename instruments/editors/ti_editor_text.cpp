/*
 * Converts the property editors' field texts to and from integers, doubles and date-times. Reading
 * reduces the text to ASCII bytes and hands it to the shared edit parsers. Failed number parses
 * give 0, while a failed date-time parse raises.
 */
#include "instruments/editors/ti_editor_text.h"

#include "instruments/canvas/i_exception.h"
#include "instruments/value_converter/ti_value_converter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr std::int64_t kFirstTextDay = -693593; // 0001-01-01

[[noreturn]] void RaiseDateTime(const QString& text)
{
    throw InstrumentError(QStringLiteral("'%1' is not a valid date and time").arg(text).toStdString());
}

// The trimmed text as ASCII bytes; any other character gives a text no parser accepts.
std::string AsciiOf(const QString& text)
{
    const QString t = text.trimmed();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(t.size()));
    for (QChar c : t)
        bytes.push_back(c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '\x7f');
    return bytes;
}

} // namespace

std::int32_t iEditTextToInteger(const QString& text)
{
    // value_or(0) turns every rejected text into 0 instead of raising.
    return iParseEditInteger(AsciiOf(text)).value_or(0);
}

double iEditTextToFloat(const QString& text)
{
    return iParseEditFloat(AsciiOf(text)).value_or(0);
}

QString iFloatToEditText(double value)
{
    if (!std::isfinite(value)) return QStringLiteral("0");
    std::array<char, 32> buffer{};
    // std::to_chars without a format gives the shortest round-trip form, which fits the 32-byte
    // buffer; ptr marks its end, as no terminator is written.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

QString iDateTimeToEditText(double value)
{
    if (!std::isfinite(value)) return QStringLiteral("0");
    // trunc rounds toward zero, so -1.25 gives day -1.
    const double whole = std::trunc(value);
    if (whole < static_cast<double>(kFirstTextDay) || whole > static_cast<double>(kLastPickerDay))
        return iFloatToEditText(value);
    std::int64_t year = 0;
    int month = 0;
    int day = 0;
    iDayToCivil(static_cast<std::int64_t>(whole), year, month, day);
    const std::int64_t ms = iTimeOfDayMilliSeconds(value);
    // The milliseconds are split by division: 45296789 gives 12:34:56.789.
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", static_cast<int>(year), month, day,
                             static_cast<int>(ms / 3600000), static_cast<int>(ms / 60000 % 60),
                             static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000));
}

double iEditTextToDateTime(const QString& text)
{
    const auto value = iParseEditDateTime(AsciiOf(text));
    // The error quotes the text as given, before trimming.
    if (!value) RaiseDateTime(text);
    return *value;
}
