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

// Reads the first SettingsTextSize bytes of `text` into a copy of `base` (which supplies the
// lead byte), every value as it stands; what the model takes of it passes the range rule
// (unit/settings_ranges.h). A threshold becomes its byte: the high byte, which neither a text
// nor the line carries, would otherwise make one text load to different values. No value when
// the text is too short.
std::optional<UnitSettings> ParseSettingsText(std::string_view text, const UnitSettings& base,
                                              const ModelParams& model);

// A ".prs" file: the settings text followed by CR LF.
std::string PresetFileBytes(std::string_view settingsText);
