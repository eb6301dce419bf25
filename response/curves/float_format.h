// The class library's number-to-text conversion, as the plot's axis labels and mouse readout use
// it: always the C locale.
#pragma once

#include <string>

enum class TStringFloatFormat
{
    sffGeneral,
    sffExponent,
    sffFixed,
    sffNumber,
    sffCurrency
};

// `precision` significant digits, `digits` the exponent's least digits (general, exponent) or
// the decimals (fixed, number, currency). General with precision 4: 18 -> "18", -6 -> "-6",
// 3.14159 -> "3.142", 3.14159e100 -> "3.142E100".
std::string FormatFloat(double value, TStringFloatFormat format, int precision, int digits);
