// Values as the property editors' fields show and read them, always in the C locale.
#pragma once

#include <QString>

#include <cstdint>

// The trimmed text as a signed decimal or "$" hexadecimal 32-bit integer; 0 for anything else.
std::int32_t iEditTextToInteger(const QString& text);
// The trimmed text as a decimal with optional exponent; 0 for anything else, infinities, NaN
// and overflow included.
double iEditTextToFloat(const QString& text);
// Shortest text that reads back as the same double; "0" for a non-finite value.
QString iFloatToEditText(double value);

// "yyyy-MM-dd HH:mm:ss.zzz" of a date-time (days since 1899-12-30, the time of day the
// fraction's magnitude); a value outside years 1 to 9999 is written as a number.
QString iDateTimeToEditText(double value);
// Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss" or "yyyy-MM-dd HH:mm:ss.zzz";
// other text raises InstrumentError "'x' is not a valid date and time".
double iEditTextToDateTime(const QString& text);
