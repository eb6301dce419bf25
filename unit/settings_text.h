#pragma once

// The settings text: the image as one byte string (the body of a ".prs" file and of a preset
// record). 16-bit values go high byte first here, unlike the wire; of each threshold only the
// low byte is written.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "unit/settings_types.h"

struct ModelParams;

std::size_t SettingsTextSize(const ModelParams& model);

std::string BuildSettingsText(const UnitSettings& settings, const ModelParams& model);

enum class TextValues
{
    // A text from a file: any value beyond its field's range refuses the whole text.
    Checked,
    // A text the unit sent: every value is kept as it stands.
    AsSent,
};

// Reads the first SettingsTextSize bytes of `text` into a copy of `base` (which supplies the
// lead byte and the high bytes of the thresholds). No value when the text is too short or,
// with TextValues::Checked, holds a value out of range. Masks, routing and polarity bytes are
// taken as they stand.
std::optional<UnitSettings> ParseSettingsText(std::string_view text, const UnitSettings& base,
                                              const ModelParams& model, TextValues values);

// A ".prs" file: the settings text followed by CR LF.
std::string PresetFileBytes(std::string_view settingsText);
