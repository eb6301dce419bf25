// The arithmetic of the value converter: one floating-point value seen as an interval (weeks,
// days, time of day), as a date and time (days since 30 December 1899) and as a price in whole
// units, 32nds and 256ths. Standard library only, so it is checked headless.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Whole-number fields hold what a double carries exactly.
inline constexpr std::int64_t kConverterWholeLimit = std::int64_t{1} << 53;
// Above this magnitude only the fraction is shown on the interval and date pages.
inline constexpr double kConverterWholeDaysLimit = 1e14;
inline constexpr std::int64_t kMilliSecondsPerDay = 86400000;
// The days the date picker can show: 0100-01-01 and 9999-12-31.
inline constexpr std::int64_t kFirstPickerDay = -657434;
inline constexpr std::int64_t kLastPickerDay = 2958465;

inline constexpr const char* kInvalidTimeMessage =
    "Invalid time: hours 0-23, minutes 0-59, seconds 0-59, milliseconds 0-999.";

struct TiValueConverterFields
{
    double Value = 0; // what the value field shows; a non-finite value shows as 0
    std::int64_t Days = 0;
    std::int64_t Weeks = 0;
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;
    int MilliSeconds = 0;
    std::int64_t PickerDay = 0;    // day number for the date picker
    bool PickersEnabled = true;    // false when PickerDay lies outside the picker's calendar
    std::int64_t PriceInteger = 0; // 0 when the whole part does not fit kConverterWholeLimit
    std::int64_t Price32nds = 0;
    std::int64_t Price256ths = 0;
};

// Every field for value.
TiValueConverterFields iConvertValue(double value);

// Time of day of a date-time value: |fraction| to the nearest millisecond, at most one
// millisecond before midnight.
std::int64_t iTimeOfDayMilliSeconds(double value);

// Whole days and a time of day as one date-time value. The time counts away from day 0, so
// that day -1 at 06:00 is -1.25, the value whose whole days and time of day read back as
// -1 and 06:00.
double iComposeDateTime(std::int64_t day, std::int64_t milliSecondsOfDay);

// The time of day of its parts; nullopt when one lies outside 0-23, 0-59, 0-59, 0-999.
std::optional<std::int64_t> iEncodeTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                                        std::int64_t milliSeconds);

// Days and a time of day; nullopt for a time out of range.
std::optional<double> iIntervalValue(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                     std::int64_t seconds, std::int64_t milliSeconds);
double iPriceValue(std::int64_t integer, std::int64_t n32nds, std::int64_t n256ths);

// Calendar date of a day number and back (proleptic Gregorian, day 0 = 1899-12-30). Day numbers
// count within kConverterWholeLimit either way; one beyond it gives the date at that end.
void iDayToCivil(std::int64_t day, std::int64_t& year, int& month, int& dayOfMonth);
std::int64_t iCivilToDay(std::int64_t year, int month, int dayOfMonth);

// The editors' value texts, without surrounding blanks (the caller trims). Integers: an
// optional sign, then decimal digits or "$" and hexadecimal digits, within 32 bits (hexadecimal
// up to FFFFFFFF, read as the signed value of those bits). Floats: an optional sign, digits
// with an optional "." and exponent, finite only. Date-times: "yyyy-MM-dd" with optional
// " HH:mm", ":ss" and ".zzz", years 1 to 9999. Anything else gives nullopt.
std::optional<std::int32_t> iParseEditInteger(std::string_view text);
std::optional<double> iParseEditFloat(std::string_view text);
std::optional<double> iParseEditDateTime(std::string_view text);
