// The repaint clock moved by hand in tests; the real clock comes back when the test ends.
#pragma once

#include "instruments/framework/ti_update_object.h"

#include <chrono>

class ManualClock
{
public:
    ManualClock()
    {
        TiSetClock([this] { return now; });
    }
    ~ManualClock() { TiSetClock({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    void Advance(std::chrono::nanoseconds d) { now += d; }

    TiClockTime now = TiClockTime{} + std::chrono::hours(1000);
};
