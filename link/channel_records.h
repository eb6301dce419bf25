#pragma once

// The per-channel records that the command classes carry: gate, limiter, filter and equaliser
// band. The unit's settings image is built from them, and a command's payload from one of them.

#include <cstdint>

// Preset names travel and are stored as exactly this many bytes.
inline constexpr int kPresetNameSize = 14;

struct GateSettings
{
    uint8_t attack = 0;
    uint16_t release = 0;
    uint16_t threshold = 0; // only the low byte travels
    bool operator==(const GateSettings&) const = default;
};

struct LimiterSettings
{
    uint8_t ratio = 0;
    uint8_t attack = 0;
    uint16_t release = 0;
    uint16_t threshold = 0; // only the low byte travels
    bool operator==(const LimiterSettings&) const = default;
};

struct FilterSettings
{
    uint8_t slope = 0; // 0 = bypass
    uint16_t frequency = 0;
    bool operator==(const FilterSettings&) const = default;
};

struct PeqBand
{
    uint8_t gain = 0; // 24 = 0 dB
    uint16_t frequency = 0;
    uint8_t q = 0;
    uint8_t type = 0; // 0 peak, 1 low shelf, 2 high shelf
    bool operator==(const PeqBand&) const = default;
};
