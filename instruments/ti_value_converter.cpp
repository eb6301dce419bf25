/*
 * Arithmetic behind the value converter, on day-based values whose day 0 is 1899-12-30. It splits
 * one value into days, weeks, time of day and a price in 32nds and 256ths, and builds values back
 * from such parts. Calendar dates map to day numbers through Hinnant's proleptic Gregorian
 * algorithms, shifted by kEpochTo1970. The time of a negative value counts away from zero, so
 * iComposeDateTime and iTimeOfDayMilliSeconds undo each other for days of either sign.
 */
#include "instruments/ti_value_converter.h"

#include <cmath>

namespace {

// Whole part of a finite value within the whole-number limit, else 0.
std::int64_t WholeOrZero(double value)
{
    const double whole = std::trunc(value);
    // NaN also lands here as 0. The limit check keeps the cast to 64 bits in range.
    if (!std::isfinite(whole) || std::fabs(whole) > static_cast<double>(kConverterWholeLimit)) return 0;
    return static_cast<std::int64_t>(whole);
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromEpoch(std::int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Worked check: 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 ×
    // 146097 + 135080 − 719468 = 0.
    return era * 146097 + doe - 719468;
}

constexpr std::int64_t kEpochTo1970 = 25569; // 1899-12-30 to 1970-01-01

} // namespace

std::int64_t iTimeOfDayMilliSeconds(double value)
{
    if (!std::isfinite(value)) return 0;
    // The fraction's magnitude is used, so -1.25 and 1.25 both give 6 hours.
    const double fraction = std::fabs(value - std::trunc(value));
    const auto ms =
        static_cast<std::int64_t>(std::llround(fraction * static_cast<double>(kMilliSecondsPerDay)));
    // A fraction within half a millisecond of a whole day would round to 24:00:00.000, so it is
    // held at the day's last millisecond instead.
    return ms < kMilliSecondsPerDay ? ms : kMilliSecondsPerDay - 1;
}

double iComposeDateTime(std::int64_t day, std::int64_t milliSecondsOfDay)
{
    const double time = static_cast<double>(milliSecondsOfDay) / static_cast<double>(kMilliSecondsPerDay);
    // Day -1 with 6 hours gives -1.25, not -0.75, which matches how iTimeOfDayMilliSeconds reads
    // negatives.
    return day < 0 ? static_cast<double>(day) - time : static_cast<double>(day) + time;
}

std::optional<std::int64_t> iEncodeTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                                        std::int64_t milliSeconds)
{
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 ||
        milliSeconds < 0 || milliSeconds > 999)
        return std::nullopt;
    // Example: 01:02:03.004 gives 3723004.
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + milliSeconds;
}

std::optional<double> iIntervalValue(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                     std::int64_t seconds, std::int64_t milliSeconds)
{
    const auto time = iEncodeTime(hours, minutes, seconds, milliSeconds);
    if (!time) return std::nullopt;
    return iComposeDateTime(days, *time);
}

double iPriceValue(std::int64_t integer, std::int64_t n32nds, std::int64_t n256ths)
{
    return static_cast<double>(integer) + static_cast<double>(n32nds) / 32.0 +
           static_cast<double>(n256ths) / 256.0;
}

TiValueConverterFields iConvertValue(double value)
{
    TiValueConverterFields f;
    const double v = std::isfinite(value) ? value : 0.0;
    f.Value = v;
    // Beyond kConverterWholeDaysLimit only the fraction is split, so Days is 0 while the time of
    // day is kept.
    const double p = std::fabs(v) <= kConverterWholeDaysLimit ? v : v - std::trunc(v);
    f.Days = WholeOrZero(p);
    f.Weeks = f.Days / 7;
    const std::int64_t ms = iTimeOfDayMilliSeconds(p);
    f.Hours = static_cast<int>(ms / 3600000);
    f.Minutes = static_cast<int>(ms / 60000 % 60);
    f.Seconds = static_cast<int>(ms / 1000 % 60);
    f.MilliSeconds = static_cast<int>(ms % 1000);
    f.PickerDay = f.Days;
    f.PickersEnabled = f.Days >= kFirstPickerDay && f.Days <= kLastPickerDay;

    f.PriceInteger = WholeOrZero(v);
    const double fraction = v - std::trunc(v);
    // Example: 2.16796875 has fraction 0.16796875, which is 5.375 thirty-seconds, so 5. That
    // leaves 0.01171875, which is 3 two-hundred-fifty-sixths. Negative values give negative parts.
    f.Price32nds = static_cast<std::int64_t>(std::trunc(fraction / 0.03125));
    f.Price256ths = static_cast<std::int64_t>(
        std::trunc((fraction - static_cast<double>(f.Price32nds) / 32.0) / 0.00390625));
    return f;
}

void iDayToCivil(std::int64_t day, std::int64_t& year, int& month, int& dayOfMonth)
{
    // H. Hinnant's civil_from_days.
    const std::int64_t z = day - kEpochTo1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    dayOfMonth = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // mp counts months from March, so mp 10 and 11 are January and February and belong to the next
    // civil year.
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

std::int64_t iCivilToDay(std::int64_t year, int month, int dayOfMonth)
{
    return DaysFromEpoch(year, month, dayOfMonth) + kEpochTo1970;
}
