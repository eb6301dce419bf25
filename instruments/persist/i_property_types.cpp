// The gadgets' meta-objects are generated from the header and compiled with this file.
#include "instruments/persist/i_property_types.h"

#include "instruments/canvas/i_exception.h"

void TiFontProperty::SetSize(int value)
{
    const std::int64_t height = TFont::HeightOfSize(value);
    if (height < -kMaxScreenExtent || height > kMaxScreenExtent)
        throw InstrumentError(InvalidIntegerMessage(QString::number(value)).toStdString());
    Font.SetHeight(static_cast<int>(height));
}
