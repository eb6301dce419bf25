// The ranges of the values that the unit's channel records carry, on the line, in files and in
// its memory: every field runs from 0 to the largest value below. A settings text that the
// settings model takes, from a file or from the unit, is brought within these by one rule
// (unit/settings_ranges.h); the model's setters store what they are given, so whoever uses a
// value to index a table still clamps it with these. The scales the pages and the curves show
// are drawn from the same numbers.
#pragma once

namespace settings_limits {
inline constexpr int kMaxGain = 144;
inline constexpr int kMaxFrequencyIndex = 300;
inline constexpr int kMaxSlope = 20; // the slope codes: 0 bypass .. 20
inline constexpr int kMaxPeqGain = 48;
inline constexpr int kMaxPeqQ = 100;
inline constexpr int kMaxPeqType = 2;
inline constexpr int kMaxDelay = 32767;
inline constexpr int kMaxRatio = 15;
inline constexpr int kMaxAttack = 199;
inline constexpr int kMaxRelease = 999;
inline constexpr int kMaxGateThreshold = 180;
inline constexpr int kMaxLimiterThreshold = 204;
} // namespace settings_limits
