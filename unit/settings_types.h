#pragma once

// The records of one unit's settings image. Plain values: the byte layouts that reach files
// and the wire are built by the settings text and the command classes, never from memory.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "link/channel_records.h"
#include "link/wire_ranges.h"

struct ModelParams;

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
