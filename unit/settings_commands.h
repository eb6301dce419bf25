#pragma once

// The commands that send a whole setting to the unit, in the order the unit expects them.

#include <cstdint>
#include <vector>

#include "link/lcmd.h"
#include "unit/settings_types.h"

struct ModelParams;

// Preset name; per input gate, gain, polarity, high pass, low pass, the bands, delay; per
// output matrix, high pass, low pass, the bands, gain, polarity, limiter, delay; then the mute
// of every input and every output. 1 + 14 N_IN + 12 N_OUT + N_IN + N_OUT commands.
std::vector<LCmd> BuildWholeSettingCommands(const UnitSettings& settings, const ModelParams& model,
                                            uint8_t deviceId);
