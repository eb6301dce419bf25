/*
 * Supplies the growth rule, the errors shared by the list templates, and range-checked access to a
 * polyline's points.
 */
#include "instruments/strip_chart/i_data_lists.h"

int NextListCapacity(int capacity)
{
    // Returning one more than the limit makes SetCapacity raise "Exceed Maximum List Size".
    if (capacity >= kMaxListSize) return kMaxListSize + 1;
    // Steps: 4 gives 8, 10 gives 26, 100 gives 125.
    long long next;
    if (capacity > 64)
        next = capacity + capacity / 4;
    else if (capacity > 8)
        next = capacity + 16;
    else
        next = capacity + 4;
    // Near the top, 120,000,000 would step to 150,000,000 and is clamped to kMaxListSize.
    return static_cast<int>(std::min<long long>(next, kMaxListSize));
}

namespace idata {

void ThrowIndexOutOfBounds()
{
    throw InstrumentError("Index out of Bounds");
}
void ThrowExceedMaximum()
{
    throw InstrumentError("Exceed Maximum List Size");
}
void ThrowNoMemory()
{
    throw InstrumentError("Memory could not be allocated");
}
void ThrowDeleteSize()
{
    throw InstrumentError("Delete size out of Range");
}

} // namespace idata

TPointDouble TiDrawObject::GetPolyPoint(int i) const
{
    if (i < 0 || i >= GetPolyPointCount()) idata::ThrowIndexOutOfBounds();
    return Points[static_cast<std::size_t>(i)];
}

void TiDrawObject::SetPolyPoint(int i, TPointDouble p)
{
    if (i < 0 || i >= GetPolyPointCount()) idata::ThrowIndexOutOfBounds();
    Points[static_cast<std::size_t>(i)] = p;
}
