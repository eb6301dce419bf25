#include "response/curves/value_scales.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

// Truncation toward zero that never converts a value an int cannot hold.
int SaturatingTrunc(double v)
{
    if (std::isnan(v)) return kLowest;
    if (v <= static_cast<double>(kLowest)) return kLowest;
    if (v >= static_cast<double>(kHighest)) return kHighest;
    return static_cast<int>(v);
}

// The unit's frequency index is computed from single-precision logarithms, and a value exactly
// half-way between two indexes goes to the lower one. The quotient and the offset are one
// expression, rounded to single precision once.
int FrequencyIndexUnclamped(double frequency)
{
    if (!(frequency > 0.0)) return kLowest; // also NaN
    if (std::isinf(frequency)) return kHighest;
    const float a = static_cast<float>(std::log(frequency * 0.001));
    const float b = static_cast<float>(std::log(kFreqStepRatio));
    const float t = static_cast<float>(static_cast<double>(a) / static_cast<double>(b) + 170.0);
    int n = SaturatingTrunc(t);
    if (t - static_cast<float>(n) > 0.5f) ++n;
    return n;
}

} // namespace

int FreqToIndex(double frequency)
{
    return FrequencyIndexUnclamped(frequency);
}

int PeqFrequencyToIndex(double value, int kilohertz)
{
    if (kilohertz != 0) value *= 1000.0;
    const int n = FrequencyIndexUnclamped(value);
    if (n < kFreqIndexMin) return kFreqIndexMin;
    if (n > kFreqIndexMax) return kFreqIndexMax;
    return n;
}

float IndexToFreq(int index)
{
    return static_cast<float>(1000.0 * std::pow(kFreqStepRatio, static_cast<double>(index) - 170.0));
}

int QValueToIndex(double q)
{
    if (!(q > 0.0)) return 0; // also NaN
    // The table was rounded by hand, so the formula alone would move some entries (1.30) to a
    // neighbouring index; a value shown for an index must convert back to that index.
    const float asSingle = static_cast<float>(q);
    for (int i = 0; i <= kQIndexMax; ++i) {
        if (asSingle == PeqQTable[static_cast<std::size_t>(i)]) return i;
    }
    const double t = std::log(128.0 / q) / std::log(1.0594);
    if (std::isinf(t)) return t < 0 ? kHighest : kLowest;
    // The first digit after the point decides, on the magnitude, and a 5 or more adds one
    // (also for a negative t: -2.7 becomes -1).
    double whole = 0.0;
    const double fraction = std::fabs(std::modf(t, &whole));
    int n = SaturatingTrunc(whole);
    if (static_cast<int>(fraction * 10.0) >= 5 && n < kHighest) ++n;
    if (n <= kLowest + 100) return kHighest;
    return 100 - n;
}

double IndexToQValue(unsigned char index)
{
    const double q = 128.0 / std::pow(1.0594, 100.0 - static_cast<double>(index));
    return std::round(q * 100.0) / 100.0;
}

int PeqGainToIndex(float gain)
{
    return SaturatingTrunc(2.0 * static_cast<double>(gain) + kGainIndexOf0dB);
}

float IndexToPeqGain(int index)
{
    return static_cast<float>(index - kGainIndexOf0dB) * 0.5f;
}

float XoverFrequency(int position)
{
    return IndexToFreq(XoverPositionToIndex(position));
}

std::string FrequencyText(float hz)
{
    const bool kilo = hz >= 1000.0f;
    const double value = kilo ? static_cast<double>(hz) / 1000.0 : static_cast<double>(hz);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, kilo ? 2 : 1);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    if (text.size() < 4) text.insert(0, 4 - text.size(), ' ');
    return text + (kilo ? "KHz" : "Hz");
}
