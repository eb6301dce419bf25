#pragma once
// The wall clock the strip chart stamps its "now" times with, settable so that tests can
// step it, also backwards.

#include <functional>

// The local date and time as a TDateTime: days since 1899-12-30, the fraction the time of day,
// to the millisecond.
double StripChartLocalNow();

// Replaces the clock (tests); an empty function restores the system's local time.
void StripChartSetWallClock(std::function<double()> clock);
