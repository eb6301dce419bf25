// Feeds arbitrary bytes to the property editors' number and date-time parsers and to the
// channel pages' parsers of typed thresholds, times, ratios and crossover frequencies, and the
// first eight bytes as a double to the value converter. A parsed value must be finite and within
// its range, and the converter's fields must stay within theirs for every double.

#include "editor/core/page_texts.h"
#include "instruments/value_converter/ti_value_converter.h"
#include "response/curves/crossover_edit.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void CheckWithin(std::optional<int> position, int minimum, int maximum)
{
    if (position && (*position < minimum || *position > maximum)) std::abort();
}

// Every up-down range the pages give the parsers, and the crossover edits against a neighbour at
// either end of the scale and in the middle.
void CheckPageParsers(std::string_view text)
{
    CheckWithin(ParseTimeText(text, 0, kAttackMax), 0, kAttackMax);
    CheckWithin(ParseTimeText(text, 0, kReleaseMax), 0, kReleaseMax);
    CheckWithin(ParseThresholdText(text, kInputThresholdMin, kInputThresholdMax), kInputThresholdMin,
                kInputThresholdMax);
    CheckWithin(ParseThresholdText(text, kOutputThresholdMin, kOutputThresholdMax), kOutputThresholdMin,
                kOutputThresholdMax);
    CheckWithin(ParseRatioText(text), 0, kRatioMax);
    const std::string typed(text);
    for (const int other : {kFreqIndexMin, kFreqIndexOf1kHz, kFreqIndexMax}) {
        // A high pass never passes the low pass, nor a low pass the high pass.
        CheckWithin(ParseCrossoverFrequency(typed, true, other), kFreqIndexMin, other);
        CheckWithin(ParseCrossoverFrequency(typed, false, other), other, kFreqIndexMax);
    }
}

void CheckFields(double value)
{
    const TiValueConverterFields f = iConvertValue(value);
    if (!std::isfinite(f.Value)) std::abort();
    if (f.Hours < 0 || f.Hours > 23 || f.Minutes < 0 || f.Minutes > 59 || f.Seconds < 0 || f.Seconds > 59 ||
        f.MilliSeconds < 0 || f.MilliSeconds > 999)
        std::abort();
    if (f.Price32nds < -31 || f.Price32nds > 31 || f.Price256ths < -8 || f.Price256ths > 8) std::abort();
    if (std::llabs(f.PriceInteger) > kConverterWholeLimit || std::llabs(f.Days) > kConverterWholeLimit)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckPageParsers(text);
    (void)iParseEditInteger(text);
    if (const auto v = iParseEditFloat(text)) {
        if (!std::isfinite(*v)) std::abort();
        CheckFields(*v);
    }
    if (const auto v = iParseEditDateTime(text)) {
        if (*v < -693594.0 || *v > 2958466.0) std::abort();
        CheckFields(*v);
    }
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        CheckFields(raw);
    }
    return 0;
}
