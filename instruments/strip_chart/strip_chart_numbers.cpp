/*
 * Converts doubles to and from the text of the strip chart's data file. Formatting takes the
 * shortest round-trip digits that std::to_chars gives in scientific form, then rewrites them as a
 * plain decimal or as mantissa "E" exponent. Parsing maps "," to "." and passes the ASCII text to
 * std::from_chars, and every rejection raises the same InstrumentError.
 */
#include "instruments/strip_chart/strip_chart_numbers.h"

#include "instruments/canvas/i_exception.h"
#include "instruments/persist/i_convert.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

QString StripChartFormatNumber(double value)
{
    // -0.0 also compares equal to 0, so it is written as "0" and never as "-0".
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    // Shortest round-trip digits as "-d.ddde-xx".
    const std::string s(buf, result.ptr);
    const std::size_t e = s.find('e');
    const bool negative = s[0] == '-';
    const std::string mantissa = s.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string out = negative ? "-" : "";
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-5 && magnitude < 1e15) {
        std::string digits = mantissa;
        // For 1234.5 the scientific text is "1.2345e+03": mantissa "1.2345", digits "12345" and
        // exponent 3.
        if (digits.size() > 1) digits.erase(1, 1); // the point after the first digit
        if (exponent < 0) {
            // For 0.00012 the text is "1.2e-04", so exponent -4 gives "0." + "000" + "12", which
            // is "0.00012".
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            // whole is the count of digits before the point: for exponent 3 it is 4, so "12345"
            // becomes "1234.5" and "15" (from 1500) is padded to "1500".
            const auto whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole) + "." + digits.substr(whole);
            }
        }
    } else {
        // 1e-7 comes out as "1E-7": std::to_string drops the "+" and the leading zero that the
        // scientific exponent carried.
        out += mantissa + "E" + std::to_string(exponent);
    }
    return QString::fromLatin1(out);
}

double StripChartParseNumber(const QString& text)
{
    auto invalid = [&] { throw InstrumentError(InvalidFloatMessage(text).toStdString()); };
    const QString trimmed = text.trimmed();
    std::string s;
    s.reserve(static_cast<std::size_t>(trimmed.size()));
    for (QChar c : trimmed) {
        // Non-ASCII characters are rejected before narrowing, so the cast to char below never
        // meets one.
        if (c.unicode() > 0x7F) invalid();
        s += c == QLatin1Char(',') ? '.' : static_cast<char>(c.unicode());
    }
    std::size_t start = 0;
    // from_chars takes a "-" but no "+"; a "+" must be followed by the number itself.
    if (!s.empty() && s[0] == '+') {
        start = 1;
        // A lone "+" is rejected, and so are "+-5" and "++5".
        if (s.size() < 2 || s[1] == '-' || s[1] == '+') invalid();
    }
    double value = 0;
    const char* first = s.data() + start;
    const char* last = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // ptr != last rejects trailing text such as "1.5x", and first == last rejects empty or
    // all-blank input.
    if (ec != std::errc() || ptr != last || first == last) invalid();
    return value;
}
