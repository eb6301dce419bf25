#pragma once

// The records of one unit's settings image. Plain values: the byte layouts that reach files
// and the wire are built by the settings text and the command classes, never from memory.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "link/channel_records.h"

struct ModelParams;

// Largest value of each field that the unit and the pages know. A settings text from a file
// with anything beyond these is refused; values read back from the unit are kept as they are,
// so whoever uses one to index a table clamps it with these.
namespace settings_limits {
inline constexpr int kMaxGain = 144;
inline constexpr int kMaxFrequencyIndex = 300;
inline constexpr int kMaxSlope = 20;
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

// The name of the factory preset, of a fresh image and of every list entry before the unit
// reports its names.
inline constexpr char kDefaultPresetName[] = "Default Preset";

inline constexpr int kInputBands = 8;
inline constexpr int kOutputBands = 5;

struct InputSettings
{
    GateSettings gate;
    uint8_t gain = 0;
    uint8_t polarity = 0; // non-zero = inverted; the setter stores the channel's bit
    FilterSettings highPass;
    FilterSettings lowPass;
    std::array<PeqBand, kInputBands> bands{};
    uint16_t delay = 0;
    bool operator==(const InputSettings&) const = default;
};

struct OutputSettings
{
    uint8_t routing = 0; // bit i = input i feeds this output
    FilterSettings highPass;
    FilterSettings lowPass;
    std::array<PeqBand, kOutputBands> bands{};
    uint8_t gain = 0;
    uint8_t polarity = 0;
    LimiterSettings limiter;
    uint16_t delay = 0;
    bool operator==(const OutputSettings&) const = default;
};

// The image. Mute and band bypass live only in the masks.
struct UnitSettings
{
    uint8_t lead = 0;
    std::string name = std::string(kPresetNameSize, ' '); // always kPresetNameSize raw bytes
    std::vector<InputSettings> inputs;
    std::vector<OutputSettings> outputs;
    uint8_t inputMute = 0;
    uint8_t outputMute = 0;
    std::vector<uint8_t> inputBypass;
    std::vector<uint8_t> outputBypass;
    bool operator==(const UnitSettings&) const = default;
};

// The image a fresh model holds; the same values in both builds, sized by the model's channels.
UnitSettings DefaultSettings(const ModelParams& model);
