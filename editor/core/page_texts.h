// The scales, texts and typed-input rules of the channel pages: gain, delay, gate and limiter
// values, crossover frequencies and slopes, level segments. Texts are always in the C locale
// ("1.52KHz" on any desktop). A parser answers the up-down position of an accepted text, or
// nothing for a text it refuses; it never throws. Standard library only.
#pragma once

#include "link/wire_ranges.h"
#include "platform/tcolor.h"
#include "response/curves/value_scales.h"
#include "unit/model_params.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// "%W.Pf" formats (the model's delay formats) in the C locale; anything else formats as "%.3f".
std::string FormatFixed(std::string_view format, double value);

// ---- Gain: fader position p = 120 - model gain, -24 (+12 dB, top) .. 120 (-60 dB) -------------
inline constexpr int kGainOfPositionZero = 120; // 0 dB
inline constexpr int kGainPositionMin = kGainOfPositionZero - settings_limits::kMaxGain;
inline constexpr int kGainPositionMax = kGainOfPositionZero;
int GainPosition(int modelGain); // clamped to the fader's range
// The model gain of a fader position; not clamped.
int PositionGain(int position);
// "+12dB", "+0dB", "-0.5dB", "-60dB".
std::string GainText(int position);
// Blue at 0 dB, red otherwise.
TColor GainThumbColor(int position);

// ---- Delay: fader position = -samples, -32767 .. 0 ------------------------------------------
inline constexpr int kDelayPositionMin = -settings_limits::kMaxDelay;
enum class DelayUnit
{
    Ms,
    M,
    Ft
};
inline constexpr std::array<const char*, 3> DelayUnitTexts = {"ms", "m", "ft"};
inline constexpr double kSoundSpeed = 343.5; // m/s
// The delay in the unit with the build's formats: "99.167ms", "0.344m"; " 0.3m" in the 4x8.
std::string DelayText(const ModelParams& model, int samples, DelayUnit unit);

// ---- Gate and limiter --------------------------------------------------------------------------
inline constexpr int kAttackMax = settings_limits::kMaxAttack;
inline constexpr int kReleaseMax = settings_limits::kMaxRelease;
inline constexpr int kThresholdOffset = 180; // model threshold = position + 180
inline constexpr int kInputThresholdMin = -kThresholdOffset;
inline constexpr int kInputThresholdMax = settings_limits::kMaxGateThreshold - kThresholdOffset;
inline constexpr int kOutputThresholdMin = -kThresholdOffset;
inline constexpr int kOutputThresholdMax = settings_limits::kMaxLimiterThreshold - kThresholdOffset;
inline constexpr int kRatioMax = settings_limits::kMaxRatio;

inline constexpr auto RatioTexts =
    std::to_array<const char*>({"1.0", "1.1", "1.3", "1.5", "1.7", "2.0", "2.5", "3.0", "3.5", "4.0", "5.0",
                                "6.0", "8.0", "10.0", "20.0", "Limit"});
inline constexpr auto RatioValues =
    std::to_array({1.0, 1.1, 1.3, 1.5, 1.7, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 6.0, 8.0, 10.0, 20.0, 20.1});
static_assert(RatioTexts.size() == kRatioMax + 1 && RatioValues.size() == kRatioMax + 1,
              "one ratio text and value for every ratio the unit knows");
inline constexpr std::array<const char*, 4> TimeUnitTexts = {"ms", "Ms", "mS", "MS"};
inline constexpr std::array<const char*, 4> GainUnitTexts = {"dB", "DB", "db", "Db"};

// Attack and release: position + 1 ms, "50ms".
std::string TimeText(int position);
// position x 0.5 dB as "%4.1fdB": " 0.0dB", "-90.0dB", "12.0dB".
std::string ThresholdText(int position);
// "1:3.0"; "Limit" at the top position.
std::string RatioText(int position);

// A typed attack or release ("150ms", "150"): the position of the value typed (value - 1),
// kept in minimum .. maximum, so that the top value can be typed as well as stepped to.
std::optional<int> ParseTimeText(std::string_view text, int minimum, int maximum);
// A typed threshold in dB ("-3.7dB"), cut toward zero to a 0.5 dB step and kept within
// -90 .. +12 dB and then the up-down's range.
std::optional<int> ParseThresholdText(std::string_view text, int minimum, int maximum);
// A typed ratio ("4", "1:4.0", "3.2"): the first ratio at or above the value.
std::optional<int> ParseRatioText(std::string_view text);

// ---- Crossover -------------------------------------------------------------------------------
// The up-down positions and their frequencies are value scales (XoverFrequency).
inline constexpr int kSlopeCodes = settings_limits::kMaxSlope + 1;
// One text for every slope code: a code clamped to the slope range indexes it.
extern const std::array<const char*, kSlopeCodes> SlopeTexts;
// The combo box's item text of a slope code, padded as the list shows it.
std::string SlopeItemText(int code);

// ---- Level metering --------------------------------------------------------------------------
inline constexpr std::array<uint32_t, 5> InputLevelThresholds = {187352, 1053561, 3331652, 5924611, 9389877};
inline constexpr std::array<uint32_t, 4> OutputLevelThresholds = {187352, 1053561, 3331652, 9389877};
// The segments a level lights: the thresholds, in order, that lie below it.
int LevelSegments(uint32_t level, bool output);

struct LevelReading
{
    std::vector<int> inputSegments;
    std::vector<int> outputSegments;
    std::vector<bool> limiterLamps;
};
// Reply 64's payload; nothing for a payload shorter than the model's level reply.
std::optional<LevelReading> DecodeLevelReply(const ModelParams& model, std::span<const uint8_t> payload);
