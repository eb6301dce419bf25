/*
 * Enforces the screen-extent limits the header declares: sizes, margins and font heights out of
 * range throw InstrumentError with the integer conversion message, counts are clamped instead, and
 * over-long texts throw a length message.
 */
#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/i_exception.h"

#include <algorithm>
#include <string>

namespace {

[[noreturn]] void RaiseInteger(std::int64_t value)
{
    throw InstrumentError(InvalidIntegerMessage(QString::number(value)).toStdString());
}

} // namespace

int CheckedSize(int value)
{
    if (value < 0 || value > kMaxScreenExtent) RaiseInteger(value);
    return value;
}

int CheckedMargin(int value)
{
    if (value < -kMaxScreenExtent || value > kMaxScreenExtent) RaiseInteger(value);
    return value;
}

int DrawnCount(int count)
{
    return std::clamp(count, 0, kMaxScreenExtent);
}

const QString& CheckedText(const QString& text)
{
    if (text.size() > kMaxScreenExtent)
        throw InstrumentError("String Exceeds " + std::to_string(kMaxScreenExtent) + " Characters");
    return text;
}

int CheckedFontHeight(std::int64_t height, std::int64_t shown)
{
    // The range test uses height but the message names shown; passing the test also keeps the
    // narrowing cast below lossless.
    if (height < -kMaxScreenExtent || height > kMaxScreenExtent) RaiseInteger(shown);
    return static_cast<int>(height);
}
