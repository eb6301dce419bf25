/*
 * The value converter's arithmetic, together with strict parsers for the text of its edit fields.
 * The splitting, composing and calendar functions work on day-based values whose day 0 is
 * 1899-12-30, and iDayToCivil clamps its day first. The three edit parsers take the whole text or
 * nothing. They return nullopt rather than throwing and accept no surrounding spaces. The
 * date-time parser reads fixed-width fields and checks the date by turning it into a day number
 * and back, then adds the time through iEncodeTime.
 */
#include "instruments/value_converter/ti_value_converter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Whole part of a finite value within the whole-number limit, else 0.
std::int64_t WholeOrZero(double value)
{
    const double whole = std::trunc(value);
    // NaN, or a whole part beyond kConverterWholeLimit, gives 0, which keeps the cast to 64 bits
    // in range.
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
    return era * 146097 + doe - 719468;
}

constexpr std::int64_t kEpochTo1970 = 25569; // 1899-12-30 to 1970-01-01

} // namespace

std::int64_t iTimeOfDayMilliSeconds(double value)
{
    if (!std::isfinite(value)) return 0;
    // Negative values take the time from the fraction's magnitude, so -1.25 gives 6 hours.
    const double fraction = std::fabs(value - std::trunc(value));
    const auto ms =
        static_cast<std::int64_t>(std::llround(fraction * static_cast<double>(kMilliSecondsPerDay)));
    // A fraction that rounds up to a full day is held at the last millisecond, never 24:00.
    return ms < kMilliSecondsPerDay ? ms : kMilliSecondsPerDay - 1;
}

double iComposeDateTime(std::int64_t day, std::int64_t milliSecondsOfDay)
{
    const double time = static_cast<double>(milliSecondsOfDay) / static_cast<double>(kMilliSecondsPerDay);
    // The time goes away from zero, so day -1 with 6 hours is -1.25.
    return day < 0 ? static_cast<double>(day) - time : static_cast<double>(day) + time;
}

std::optional<std::int64_t> iEncodeTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                                        std::int64_t milliSeconds)
{
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 ||
        milliSeconds < 0 || milliSeconds > 999)
        return std::nullopt;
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
    // Past kConverterWholeDaysLimit only the fraction is split: Days becomes 0 and the time of day
    // stays.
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
    // Parts truncate toward zero: 2.16796875 gives 5 thirty-seconds and 3
    // two-hundred-fifty-sixths, and -2.16796875 gives -5 and -3.
    f.Price32nds = static_cast<std::int64_t>(std::trunc(fraction / 0.03125));
    f.Price256ths = static_cast<std::int64_t>(
        std::trunc((fraction - static_cast<double>(f.Price32nds) / 32.0) / 0.00390625));
    return f;
}

void iDayToCivil(std::int64_t day, std::int64_t& year, int& month, int& dayOfMonth)
{
    // H. Hinnant's civil_from_days, whose sums would overflow near the ends of 64 bits.
    day = std::clamp(day, -kConverterWholeLimit, kConverterWholeLimit);
    // Days beyond the limit come out as the limit's date.
    const std::int64_t z = day - kEpochTo1970 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    dayOfMonth = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months count from March: mp 10 and 11 are January and February, which belong to the next
    // civil year.
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

std::int64_t iCivilToDay(std::int64_t year, int month, int dayOfMonth)
{
    return DaysFromEpoch(year, month, dayOfMonth) + kEpochTo1970;
}

namespace {

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// A field of fixed width holding decimal digits only.
std::optional<int> FixedDigits(std::string_view text, std::size_t at, std::size_t width)
{
    // A non-digit, sign or space in the field, or a field running past the end, gives nullopt.
    if (at + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (!IsDigitChar(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::optional<std::int32_t> iParseEditInteger(std::string_view text)
{
    bool negative = false;
    // At most one sign is taken. A second one reaches from_chars, which rejects it for an unsigned
    // result.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A '$' after the sign marks hexadecimal, as in "-$1F". A 0x prefix parses as 0 and then stops
    // at 'x', which the end check rejects.
    const bool hex = !text.empty() && text.front() == '$';
    if (hex) text.remove_prefix(1);
    // A lone sign or '$' leaves nothing and fails here.
    if (text.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, hex ? 16 : 10);
    // Trailing characters and magnitudes past 64 bits both fail.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (hex) {
        // Hexadecimal takes any 32-bit pattern: "$FFFFFFFF" is -1, "$80000000" is -2147483648, and
        // "-$1" is also -1.
        if (magnitude > 0xFFFFFFFFu) return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(magnitude)
                                                              : static_cast<std::uint32_t>(magnitude));
        return static_cast<std::int32_t>(bits);
    }
    // The decimal bounds are asymmetric, so "-2147483648" passes while "2147483648" fails.
    if (magnitude > (negative ? std::uint64_t{2147483648u} : std::uint64_t{2147483647u})) return std::nullopt;
    const auto value = static_cast<std::int64_t>(magnitude);
    // Negating in 64 bits keeps 2147483648 from overflowing before the narrowing cast.
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::optional<double> iParseEditFloat(std::string_view text)
{
    // Only what a decimal number is made of: no "inf", "nan" or hexadecimal forms.
    for (char c : text)
        if (!IsDigitChar(c) && c != '.' && c != '+' && c != '-' && c != 'e' && c != 'E') return std::nullopt;
    // from_chars takes a leading '-' but not '+', so one '+' is dropped here. Without the next
    // check, "+-1" would then pass as -1.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    double value = 0;
    // The default general format accepts fixed and exponent forms. "1e" stops after "1" and fails
    // the end check, and "1e400" is out of range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> iParseEditDateTime(std::string_view text)
{
    // Accepted lengths: date only (10), with hh:mm (16), with :ss (19), and with .zzz (23).
    if (text.size() != 10 && text.size() != 16 && text.size() != 19 && text.size() != 23) return std::nullopt;
    const auto year = FixedDigits(text, 0, 4);
    const auto month = FixedDigits(text, 5, 2);
    const auto day = FixedDigits(text, 8, 2);
    if (!year || !month || !day || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Coarse bounds come first; the round trip below then catches days a month lacks.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
    const std::int64_t number = iCivilToDay(*year, *month, *day);
    std::int64_t y = 0;
    int m = 0;
    int d = 0;
    iDayToCivil(number, y, m, d);
    if (y != *year || m != *month || d != *day) return std::nullopt; // 31 April and the like
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliSeconds = 0;
    if (text.size() >= 16) {
        const auto h = FixedDigits(text, 11, 2);
        const auto mi = FixedDigits(text, 14, 2);
        if (text[10] != ' ' || text[13] != ':' || !h || !mi) return std::nullopt;
        hours = *h;
        minutes = *mi;
    }
    if (text.size() >= 19) {
        const auto s = FixedDigits(text, 17, 2);
        if (text[16] != ':' || !s) return std::nullopt;
        seconds = *s;
    }
    if (text.size() == 23) {
        const auto z = FixedDigits(text, 20, 3);
        if (text[19] != '.' || !z) return std::nullopt;
        milliSeconds = *z;
    }
    // The fields hold any two digits, so hours over 23, and minutes or seconds over 59, are caught
    // only here.
    const auto time = iEncodeTime(hours, minutes, seconds, milliSeconds);
    if (!time) return std::nullopt;
    // Example: "1899-12-31 12:00" gives day 1 and 43200000 ms, so 1.5.
    return iComposeDateTime(number, *time);
}
