/*
 * Gives the strip chart its current local time as a day count with the time of day as a fraction.
 * It reads the system clock unless a replacement function has been installed.
 */
#include "instruments/strip_chart/strip_chart_clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace {

std::function<double()>& Override()
{
    // A function-local static built on first use; while it is empty, the system clock is read.
    static std::function<double()> clock;
    return clock;
}

// Local civil time of the system clock as a TDateTime.
double SystemLocalDateTime()
{
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const std::time_t secs = system_clock::to_time_t(now);
    const long long ms = (now.time_since_epoch() % seconds(1)).count();
    std::tm local{};
    localtime_r(&secs, &local);
    const year_month_day date{year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday};
    constexpr sys_days kDateTimeZero = year(1899) / December / 30;
    const double days = static_cast<double>((sys_days(date) - kDateTimeZero).count());
    // Example: 12:00:00.000 gives 43200 seconds, which adds 0.5 to the day count.
    const double secondsOfDay = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ms / 1000.0;
    return days + secondsOfDay / 86400.0;
}

} // namespace

double StripChartLocalNow()
{
    return Override() ? Override()() : SystemLocalDateTime();
}

void StripChartSetWallClock(std::function<double()> clock)
{
    Override() = std::move(clock);
}
