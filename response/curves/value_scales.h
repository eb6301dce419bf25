// Conversions between the small indexes the unit stores for equaliser and crossover settings and
// the physical values the editor shows and accepts.
#pragma once

#include "link/wire_ranges.h"

#include <array>
#include <string>

// r = 2^(1/30): thirty frequency steps make one octave; index 170 is 1000 Hz.
inline constexpr double kFreqStepRatio = 1.023373891996775;
inline constexpr int kFreqIndexMin = 0;
inline constexpr int kFreqIndexMax = settings_limits::kMaxFrequencyIndex;
inline constexpr int kFreqIndexOf1kHz = 170;

inline constexpr int kQIndexMax = settings_limits::kMaxPeqQ;
inline constexpr int kGainIndexMax = settings_limits::kMaxPeqGain;
inline constexpr int kGainIndexOf0dB = 24; // one step is 0.5 dB

// The crossover frequency up-downs count from 1 kHz: position = index - 170.
inline constexpr int kXoverFreqPositionMin = kFreqIndexMin - kFreqIndexOf1kHz;
inline constexpr int kXoverFreqPositionMax = kFreqIndexMax - kFreqIndexOf1kHz;

// What a Q index means. The values are rounded by hand and are the unit's own: the editor shows
// them, and every entry converts back to its own index.
inline constexpr auto PeqQTable = std::to_array<float>(
    {0.40f,  0.42f,  0.45f,  0.47f,  0.50f,  0.53f,  0.56f,   0.59f,   0.63f,   0.67f,   //
     0.71f,  0.75f,  0.79f,  0.84f,  0.89f,  0.94f,  1.00f,   1.06f,   1.12f,   1.19f,   //
     1.26f,  1.30f,  1.40f,  1.50f,  1.60f,  1.70f,  1.80f,   1.90f,   2.00f,   2.10f,   //
     2.20f,  2.40f,  2.50f,  2.70f,  2.80f,  3.00f,  3.20f,   3.40f,   3.60f,   3.80f,   //
     4.00f,  4.20f,  4.50f,  4.80f,  5.00f,  5.30f,  5.70f,   6.00f,   6.30f,   6.70f,   //
     7.10f,  7.60f,  8.00f,  8.50f,  9.00f,  9.50f,  10.10f,  10.70f,  11.30f,  12.00f,  //
     12.70f, 13.50f, 14.00f, 15.00f, 16.00f, 17.00f, 18.00f,  19.00f,  20.00f,  21.00f,  //
     23.00f, 24.00f, 25.00f, 27.00f, 29.00f, 30.00f, 32.00f,  34.00f,  36.00f,  38.00f,  //
     40.00f, 43.00f, 45.00f, 48.00f, 51.00f, 54.00f, 57.00f,  60.00f,  64.00f,  68.00f,  //
     72.00f, 76.00f, 81.00f, 85.00f, 91.00f, 96.00f, 102.00f, 108.00f, 114.00f, 121.00f, //
     128.00f});
static_assert(PeqQTable.size() == kQIndexMax + 1, "one Q for every Q index");

// Frequency in Hz to index, not clamped (below 19.686 Hz negative, above about 20.16 kHz over
// 300). A frequency at or below 0, or NaN, has no index: it gives the lowest int, so callers
// refuse such input before they convert; +infinity gives the highest int.
int FreqToIndex(double frequency);

// A frequency typed into the band editor, in kHz when `kilohertz` is non-zero; clamped to 0..300.
int PeqFrequencyToIndex(double value, int kilohertz);

// Index to frequency in Hz: 1000 * r^(index - 170).
float IndexToFreq(int index);

// Q to index, not clamped (over 128 gives 100 or more, below 0.4 negative). Every entry of
// PeqQTable gives its own index. A Q at or below 0, or NaN, gives 0.
int QValueToIndex(double q);

// The formula Q of an index, 128 / 1.0594^(100 - index), rounded to two decimals. It differs
// from PeqQTable where the table was rounded by hand (index 21: 1.34 against 1.30).
double IndexToQValue(unsigned char index);

// Gain in dB to index, 2 * gain + 24 truncated toward zero, not clamped. Values that do not fit
// an int saturate; NaN gives the lowest int.
int PeqGainToIndex(float gain);

// Index to gain in dB, (index - 24) / 2, in single precision; not clamped.
float IndexToPeqGain(int index);

// A crossover up-down position and its frequency index.
constexpr int XoverPositionToIndex(int position)
{
    return position + kFreqIndexOf1kHz;
}

constexpr int XoverIndexToPosition(int index)
{
    return index - kFreqIndexOf1kHz;
}

// The frequency of a crossover up-down position, 1000 x r^position, in single precision: the
// frequency of its index.
float XoverFrequency(int position);

// A frequency as the pages show it, in the C locale: "%4.1f" Hz below 1 kHz, "%4.2f" kHz from
// there: "19.7Hz", "250.0Hz", "1.00KHz", "20.16KHz".
std::string FrequencyText(float hz);
