/*
 * Turns a double into text in five styles, with its digits produced by std::to_chars, which
 * ignores the locale. NaN and infinities get fixed words. Any other value is first rounded to
 * significant digits with its decimal exponent, then laid out as a mantissa with a padded
 * exponent, as fixed decimals with optional commas and a dollar sign, or in the general style,
 * which picks plain or scientific notation by the exponent.
 */
#include "response/curves/float_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The sign is written only for a negative exponent unless alwaysSign is set; exponent 5 with
// digits 3 and alwaysSign gives "E+005".
std::string PaddedExponent(int exponent, int digits, bool alwaysSign)
{
    std::string s = exponent < 0 ? "-" : (alwaysSign ? "+" : "");
    std::string n = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(n.size()) < digits) n.insert(0, static_cast<std::size_t>(digits) - n.size(), '0');
    return "E" + s + n;
}

// The significant digits of |v| rounded to `precision` digits, and the decimal exponent of the
// first one (v = 0.d1d2d3... * 10^(exponent + 1)).
void Digits(double v, int precision, std::string& digits, int& exponent)
{
    char buffer[64];
    // Asking for precision - 1 decimals after the first digit gives `precision` significant
    // digits: 3.14159 at 4 gives "3.142e+00". Rounding can carry into the next power, as 9.9996
    // gives "1.000e+01", so the exponent is read back from the text rather than computed
    // separately.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific,
                                 precision - 1);
    const std::string s(buffer, r.ptr);
    const std::size_t e = s.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') digits.push_back(s[i]);
    exponent = std::stoi(s.substr(e + 1));
}

std::string StripZeros(std::string digits)
{
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return digits;
}

std::string Fixed(double v, int decimals)
{
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed,
                                 std::clamp(decimals, 0, 18));
    return std::string(buffer, r.ptr);
}

std::string WithThousands(const std::string& fixed)
{
    const bool negative = !fixed.empty() && fixed[0] == '-';
    const std::string body = negative ? fixed.substr(1) : fixed;
    // min turns npos into the end of the string when there is no point, as with 0 decimals.
    const std::size_t point = std::min(body.find('.'), body.size());
    std::string whole = body.substr(0, point);
    // Commas go in from the right: "1234567" becomes "1234,567", then "1,234,567". The minus was
    // split off above so it is never counted as a digit.
    for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(static_cast<std::size_t>(i), ",");
    return (negative ? "-" : "") + whole + body.substr(point);
}

} // namespace

std::string FormatFloat(double value, TStringFloatFormat format, int precision, int digits)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0.0 ? "-INF" : "INF";
    precision = std::clamp(precision, 1, 15);
    digits = std::clamp(digits, 0, 4);
    const std::string sign = value < 0.0 ? "-" : "";
    std::string d;
    int e = 0;
    Digits(value, precision, d, e);
    const bool zero = value == 0.0;
    auto scientific = [&](const std::string& mantissa, bool alwaysSign, int expDigits) {
        std::string s = sign + mantissa.substr(0, 1);
        if (mantissa.size() > 1) s += "." + mantissa.substr(1);
        return s + PaddedExponent(zero ? 0 : e, expDigits, alwaysSign);
    };
    switch (format) {
    case TStringFloatFormat::sffExponent:
        return scientific(
            zero ? std::string(1, '0') + std::string(static_cast<std::size_t>(precision - 1), '0') : d, true,
            digits);
    case TStringFloatFormat::sffFixed:
    case TStringFloatFormat::sffNumber:
    case TStringFloatFormat::sffCurrency: {
        // When the whole part needs more digits than `precision`, the value goes scientific with a
        // signed, unpadded exponent: 123456 at precision 4 gives "1.235E+5".
        if (!zero && e >= precision) return scientific(d, true, 0);
        const std::string fixed = Fixed(value, digits);
        if (format == TStringFloatFormat::sffFixed) return fixed;
        if (format == TStringFloatFormat::sffNumber) return WithThousands(fixed);
        // The sign goes before the dollar: -1234.5 with 2 decimals gives "-$1,234.50".
        const std::string n = WithThousands(Fixed(std::fabs(value), digits));
        return sign + "$" + n;
    }
    case TStringFloatFormat::sffGeneral:
    default: break;
    }
    if (zero) return "0";
    d = StripZeros(d);
    // 0.0000012 has exponent -6, below -5, so at precision 4 and digits 2 it gives "1.2E-06".
    if (e >= precision || e < -5) return scientific(d, false, digits);
    std::string s;
    if (e < 0) {
        // 0.00314159 at precision 4 has digits "3142" and exponent -3, giving "0.003142".
        s = "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + d;
    } else if (static_cast<int>(d.size()) <= e + 1) {
        // Trailing zeros stripped above come back here: 1800 has digits "18" and exponent 3,
        // giving "1800".
        s = d + std::string(static_cast<std::size_t>(e + 1) - d.size(), '0');
    } else {
        s = d.substr(0, static_cast<std::size_t>(e + 1)) + "." + d.substr(static_cast<std::size_t>(e + 1));
    }
    return sign + s;
}
