#pragma once

// What the editor holds of a unit's settings: every field within the range that the unit
// documents and the pages show (link/wire_ranges.h). A settings text taken into the model, the
// unit's own at a read-back or a preset file's, passes this rule once: a value beyond its range
// is held at the top of the range, and what was changed is told. So the pages show what the
// model holds, a preset file saves it, and the file opens again to the same values.
//
// Routing bytes, polarity bytes, mute and bypass masks and the name take any byte.

#include <string>
#include <vector>

#include "unit/settings_types.h"

struct RangeAdjustment
{
    std::string field; // "InA gain", "Out3 band 2 Q": channel as the pages name it, bands from 1
    unsigned held = 0; // as it came
    unsigned kept = 0; // what the image holds instead
    bool operator==(const RangeAdjustment&) const = default;
};
using RangeAdjustments = std::vector<RangeAdjustment>;

// Brings every field of the image into its range; answers what it changed, in text order.
RangeAdjustments BringIntoRange(UnitSettings& settings);

// The user's messages when a read-back or a preset file brought values beyond range: the first
// kMaxAdjustmentLines changes one to a line, then how many more there were.
inline constexpr int kMaxAdjustmentLines = 10;
std::string ReadBackAdjustedMessage(const RangeAdjustments& adjusted);
std::string PresetFileAdjustedMessage(const RangeAdjustments& adjusted);
