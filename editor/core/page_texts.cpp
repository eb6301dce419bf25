/*
 * Turns unit values into the texts the channel pages show, and typed texts back into up-down
 * positions. Formatting goes through std::to_chars, so the output does not depend on the locale.
 * Each parser cuts a unit suffix, checks which characters were typed, and then reads the rest with
 * ReadWhole. DecodeLevelReply turns a level reply into meter segments and limiter lamps.
 */
#include "editor/core/page_texts.h"

#include "link/commands.h"
#include "response/curves/value_scales.h"

#include <algorithm>
#include <charconv>
#include <cmath>

// Built from a list of its own length, so that a slope range that grows without a text for every
// new code does not compile.
const std::array<const char*, kSlopeCodes> SlopeTexts = std::to_array<const char*>({
    "BYPASS",
    "Butterworth -6dB/oct",
    "Butterworth -12dB/oct",
    "Butterworth -18dB/oct",
    "Butterworth -24dB/oct",
    "Butterworth -30dB/oct",
    "Butterworth -36dB/oct",
    "Butterworth -42dB/oct",
    "Butterworth -48dB/oct",
    "Bessel -6dB/oct",
    "Bessel -12dB/oct",
    "Bessel -18dB/oct",
    "Bessel -24dB/oct",
    "Bessel -30dB/oct",
    "Bessel -36dB/oct",
    "Bessel -42dB/oct",
    "Bessel -48dB/oct",
    "Link/Riley -12dB/oct",
    "Link/Riley -24dB/oct",
    "Link/Riley -36dB/oct",
    "Link/Riley -48dB/oct",
});

namespace {

// Parses the whole text as a number; partial reads ("1-2", "4.0dB") are refused.
template <typename T>
std::optional<T> ReadWhole(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end-pointer check is what refuses a text with trailing characters after a valid number.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// The typed text without its unit: each listed suffix found anywhere cuts the last two
// characters, as the unit's own editor does.
std::string CutUnits(std::string_view text, std::span<const char* const> units)
{
    std::string s(text);
    // The suffix may be found anywhere, but the last two characters are always the ones cut:
    // "-3.7dB" becomes "-3.7".
    for (const char* unit : units)
        if (s.find(unit) != std::string::npos) s.resize(s.size() >= 2 ? s.size() - 2 : 0);
    return s;
}

bool OnlyChars(std::string_view text, std::string_view allowed)
{
    // Digits always pass. An empty text passes too, so every caller refuses empty text first.
    return std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= '0' && c <= '9') || allowed.find(c) != std::string_view::npos;
    });
}

std::string ShortestNumber(double value)
{
    char buffer[64];
    // Adding 0.0 turns -0.0 into +0.0, so GainText(0) gives "+0dB" and not "+-0dB".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0);
    return std::string(buffer, result.ec == std::errc() ? result.ptr : buffer);
}

} // namespace

std::string FormatFixed(std::string_view format, double value)
{
    int width = 0;
    int precision = 3;
    // "%.3f" has body ".3", so width reads as 0 and precision as 3. "%4.1f" gives width 4 and
    // precision 1. A format with no point keeps 0 and 3.
    if (format.size() >= 4 && format.front() == '%' && format.back() == 'f') {
        const std::string_view body = format.substr(1, format.size() - 2);
        const std::size_t point = body.find('.');
        if (point != std::string_view::npos) {
            width = ReadWhole<int>(body.substr(0, point)).value_or(0);
            precision = ReadWhole<int>(body.substr(point + 1)).value_or(3);
        }
    }
    char buffer[128];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                      std::clamp(precision, 0, 20));
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    // Pads on the left to the width: ThresholdText(0) formats "0.0" and pads it to " 0.0".
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

int GainPosition(int modelGain)
{
    // Model gain 100 gives position 20, which GainText shows as "-10dB". Model gain 120 gives
    // position 0, which is 0 dB.
    return std::clamp(kGainOfPositionZero - modelGain, kGainPositionMin, kGainPositionMax);
}

int PositionGain(int position)
{
    return kGainOfPositionZero - position;
}

std::string GainText(int position)
{
    const double db = -position * 0.5;
    return (-position >= 0 ? "+" : "") + ShortestNumber(db) + "dB";
}

TColor GainThumbColor(int position)
{
    // Only the exact 0 dB position is blue.
    return position == 0 ? clBlue : clRed;
}

std::string DelayText(const ModelParams& model, int samples, DelayUnit unit)
{
    const double s = samples;
    switch (unit) {
    case DelayUnit::Ms: {
        // 48 samples make a millisecond.
        const char* format = samples <= 4760 ? model.DELAY_MS_FORMAT_SHORT : model.DELAY_MS_FORMAT_LONG;
        return FormatFixed(format, s / 48.0) + "ms";
    }
    case DelayUnit::M: return FormatFixed(model.DELAY_DISTANCE_FORMAT, s * kSoundSpeed / 48.0 * 0.001) + "m";
    case DelayUnit::Ft:
        return FormatFixed(model.DELAY_DISTANCE_FORMAT, s * kSoundSpeed / 48.0 * 0.001 * 3.2808) + "ft";
    }
    // Reached only for a DelayUnit value outside the three named ones.
    return {};
}

std::string TimeText(int position)
{
    // Position 0 shows as "1ms".
    return std::to_string(position + 1) + "ms";
}

std::string ThresholdText(int position)
{
    // Position -180 gives -90.0, shown as "-90.0dB".
    return FormatFixed("%4.1f", position * 0.5) + "dB";
}

std::string RatioText(int position)
{
    // Positions beyond the range are clamped. Position 7 gives "1:3.0".
    const int p = std::clamp(position, 0, kRatioMax);
    if (p == kRatioMax) return "Limit";
    return std::string("1:") + RatioTexts[static_cast<std::size_t>(p)];
}

std::optional<int> ParseTimeText(std::string_view text, int minimum, int maximum)
{
    const std::string s = CutUnits(text, TimeUnitTexts);
    if (s.empty() || !OnlyChars(s, "")) return std::nullopt;
    // Digits only: a value too long for an int is simply very large. Leading zeros add no
    // magnitude, so they do not count towards that length.
    const std::size_t first = std::min(s.find_first_not_of('0'), s.size() - 1);
    const std::string_view digits = std::string_view(s).substr(first);
    const long long v = digits.size() > 12 ? 1'000'000'000'000LL : ReadWhole<long long>(digits).value_or(0);
    // "150ms" gives 149. "0" gives -1, which is then clamped to minimum.
    return static_cast<int>(std::clamp<long long>(v - 1, minimum, maximum));
}

std::optional<int> ParseThresholdText(std::string_view text, int minimum, int maximum)
{
    std::string s = CutUnits(text, GainUnitTexts);
    if (s.empty() || s == "-" || s == "." || !OnlyChars(s, ".-")) return std::nullopt;
    if (std::count(s.begin(), s.end(), '.') > 1 || std::count(s.begin(), s.end(), '-') > 1)
        return std::nullopt;
    const std::size_t point = s.find('.');
    if (point != std::string::npos) {
        if (point + 1 >= s.size()) return std::nullopt;
        const char d = s[point + 1];
        // The first decimal decides the rounding. Above 5 it keeps one decimal: "-3.7" stays
        // "-3.7", and -7.4 truncates to position -7. Below 5 it keeps the integer part: "-3.4"
        // becomes "-3", position -6. Exactly 5 leaves the text as typed.
        if (d > '5') {
            s.resize(point + 2);
        } else if (d < '5') {
            // Toward zero to the whole dB: the integer part alone.
            const auto whole = ReadWhole<int>(std::string_view(s).substr(0, point));
            if (!whole) return std::nullopt;
            s = std::to_string(*whole);
        }
    }
    const auto v = ReadWhole<double>(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    // The dB value is held to -90 .. +12 first, and only then doubled and held to the up-down's
    // range.
    const double db = std::clamp(*v, -90.0, 12.0);
    return std::clamp(static_cast<int>(std::trunc(db * 2.0)), minimum, maximum);
}

std::optional<int> ParseRatioText(std::string_view text)
{
    std::string s = CutUnits(text, GainUnitTexts);
    if (s.empty() || s == ":" || s == "." || !OnlyChars(s, ":.")) return std::nullopt;
    if (std::count(s.begin(), s.end(), '.') > 1 || std::count(s.begin(), s.end(), ':') > 1)
        return std::nullopt;
    if (s.find(':') != std::string::npos) {
        // With a colon, the text must start with '1'. For "1:4.0" the value read is "4.0".
        if (s.front() != '1') return std::nullopt;
        // What follows "1:", taken from the text as typed (with any unit it had).
        s = std::string(text.size() > 2 ? text.substr(2) : std::string_view());
    }
    const std::size_t point = s.find('.');
    // A trailing point ("4.") or an empty value is refused.
    if (point != std::string::npos ? point + 1 >= s.size() : s.empty()) return std::nullopt;
    const auto v = ReadWhole<double>(s);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    int m = 0;
    // The scan picks the first value at or above the typed one: "3.2" lands on index 8 (3.5). Any
    // value above the last entry runs one past the table, and std::min brings it back to kRatioMax
    // ("Limit").
    while (m <= kRatioMax && RatioValues[static_cast<std::size_t>(m)] < *v)
        ++m;
    return std::min(m, kRatioMax);
}

std::string SlopeItemText(int code)
{
    if (code < 0 || code >= kSlopeCodes) return {};
    // Two leading spaces pad the item text. A code outside the slope range gives an empty text.
    return std::string("  ") + SlopeTexts[static_cast<std::size_t>(code)];
}

int LevelSegments(uint32_t level, bool output)
{
    const std::span<const uint32_t> thresholds = output ? std::span<const uint32_t>(OutputLevelThresholds)
                                                        : std::span<const uint32_t>(InputLevelThresholds);
    int count = 0;
    // Only thresholds strictly below the level count. An input level of 2000000 lights 2 segments.
    while (count < static_cast<int>(thresholds.size()) && thresholds[static_cast<std::size_t>(count)] < level)
        ++count;
    return count;
}

std::optional<LevelReading> DecodeLevelReply(const ModelParams& model, std::span<const uint8_t> payload)
{
    // The payload must be at least the model's reply size and also 4 bytes per channel, so that
    // word() never reads past the end.
    if (static_cast<int>(payload.size()) < model.LEVEL_REPLY_SIZE ||
        static_cast<int>(payload.size()) < 4 * (model.N_IN + model.N_OUT))
        return std::nullopt;
    auto word = [&](int c) {
        const std::size_t at = 4 * static_cast<std::size_t>(c);
        // Each channel is a little-endian 32-bit word, inputs first, then outputs.
        return uint32_t{payload[at]} | uint32_t{payload[at + 1]} << 8 | uint32_t{payload[at + 2]} << 16 |
               uint32_t{payload[at + 3]} << 24;
    };
    LevelReading reading;
    for (int i = 0; i < model.N_IN; ++i)
        reading.inputSegments.push_back(LevelSegments(word(i), false));
    for (int o = 0; o < model.N_OUT; ++o) {
        const uint32_t raw = word(model.N_IN + o);
        reading.limiterLamps.push_back((raw & mcs::kLevelLimiterFlag) != 0);
        // The limiter flag is masked off before counting segments, so a set flag does not read as
        // a high level.
        reading.outputSegments.push_back(LevelSegments(raw & ~mcs::kLevelLimiterFlag, true));
    }
    return reading;
}
