// Work that follows from several properties (a control's size from its caption, font and
// margins) waits while a file or theme is read, and is done once after its last line: a file
// of many such lines costs one measurement, and a line read early cannot decide what a later
// one does.
#pragma once

#include <utility>

class PutOffWhileReading
{
public:
    // Whether the work must wait: it is then due once the reading ends.
    bool Waits(bool reading)
    {
        due_ = due_ || reading;
        return reading;
    }
    // Whether work waited; it no longer does after this.
    bool TakeDue() { return std::exchange(due_, false); }

private:
    bool due_ = false;
};
