// Number, text and date conversions of the instrument library. Conversion failures raise
// InstrumentError with the class library's messages ("'x' is not a valid integer value").
// Numbers as text use the current locale's decimal separator; the programs run in the C
// locale, so that is "." there.
#pragma once

#include "instruments/canvas/i_exception.h"
#include "instruments/canvas/i_types.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Days since 30 December 1899; the fraction is the time of day.
using TDateTime = double;

// Decimal (optionally signed) or hexadecimal after "$" or "0x", blanks around allowed, within
// 32 bits (hexadecimal up to FFFFFFFF, read as the signed value of those bits).
std::int32_t StrToInt(const QString& text);
// The locale's decimal separator, an optional exponent; no infinities or NaN.
double StrToFloat(const QString& text);
// Shortest general form, 15 significant digits, the locale's decimal separator.
QString FloatToStr(double value);

// What property text can carry of a double: a finite value whose 15-digit form reads back as
// a finite value. Above 1.797693134862315e308, that form rounds past the largest double.
// Every double a control saves keeps to it: a value set from outside that does not is refused
// before anything changes, a value a control works out by itself stops at its edge.
inline constexpr double kLargestStorableFloat = 1.79769313486231e308;
bool IsStorableFloat(double value);
// value when storable; otherwise the conversion error "'<value>' is not a valid floating
// point value".
double CheckedFloat(double value);
// value within -kLargestStorableFloat ... kLargestStorableFloat (an infinity stops at the
// edge); value itself when it is storable.
double StorableFloat(double value);
// The locale's decimal separator as the persistence functions see it.
QChar LocaleDecimalPoint();

// Delphi-style trimming: every character up to and including the blank goes at both ends.
QString iTrim(const QString& text);

// Left and right of the first occurrence of separator, both trimmed; both empty when the
// separator does not occur.
void SeparateStrings(const QString& text, const QString& separator, QString& left, QString& right);
// Finds the first line whose name (before the first "=") equals name ignoring ASCII case;
// value receives the trimmed text after the "=" of each line examined. A match is removed
// from the list.
bool GetPropertyValueString(const QString& name, QString& value, QStringList& list);

// Fraction digits to show for values of the span |a - b|.
int GetDecimalPoints(double a, double b, int precision, TiPrecisionStyle style);
QString iFormatPrecisionStyle(double value, double span, int precision, TiPrecisionStyle style);

// "b101" binary, "o17" octal, else StrToInt. Every digit must belong to its base, the prefix
// needs digits, the value must fit 32 bits (FFFFFFFF reads as -1).
std::int32_t iStrToInt(const QString& text);
QString iIntToStr(std::uint32_t value, TiIntegerFormatStyle style, int digits, bool pad);

// Whole days and time of day as one count; a result that does not fit a positive 32-bit
// value gives 2147483647 (DateToMinutes: a negative one gives 10000).
std::int32_t DateToMilliSeconds(TDateTime value);
std::int32_t DateToSeconds(TDateTime value);
std::int32_t DateToMinutes(TDateTime value);
std::int32_t DateToHours(TDateTime value);
// The calendar date; all three 0 for a value outside the calendar.
void iDecodeDate(TDateTime date, int& year, int& month, int& day);
