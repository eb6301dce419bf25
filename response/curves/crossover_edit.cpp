/*
 * Turns typed crossover text into a frequency index. It strips leading spaces, a unit suffix and a
 * kilo mark, accepts only digits with at most one point, and parses the rest with from_chars. It
 * then maps the value with FreqToIndex and keeps the index on its own side of the other filter's
 * index.
 */
#include "response/curves/crossover_edit.h"

#include "response/curves/value_scales.h"

#include <algorithm>
#include <charconv>

std::optional<int> ParseCrossoverFrequency(const std::string& typed, bool highPass, int otherIndex)
{
    std::string text = typed;
    text.erase(0, text.find_first_not_of(' '));
    for (const char* unit : {"HZ", "Hz", "hZ", "hz"})
        if (text.find(unit) != std::string::npos && text.size() >= 2) text.resize(text.size() - 2);
    bool kilohertz = false;
    // The kilo mark is taken off the end, so "2.52KHz" reaches this point as "2.52K" and gives
    // 2520 Hz.
    for (const char* kilo : {"k", "K"}) {
        if (text.find(kilo) != std::string::npos && !text.empty()) {
            text.pop_back();
            kilohertz = true;
        }
    }
    // Only digits and one point: a sign or a second point is refused, and so is a zero, which
    // has no place on the frequency scale.
    if (text.empty() || text == ".") return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return std::nullopt;
    if (std::count(text.begin(), text.end(), '.') > 1) return std::nullopt;
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !(v > 0.0)) return std::nullopt;
    if (kilohertz) v *= 1000.0;

    int index = FreqToIndex(v);
    // The high pass never goes above the low pass's index, and the low pass never goes below the
    // high pass's, so the two filters cannot cross.
    if (highPass && index > otherIndex) index = otherIndex;
    if (!highPass && index < otherIndex) index = otherIndex;
    return std::clamp(index, kFreqIndexMin, kFreqIndexMax);
}
