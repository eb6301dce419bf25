#pragma once

// The unit file (".unt"): the 32 slots of a bank behind the build's 16-byte magic, each slot
// followed by CR LF. Lines are found by position only; a slot may hold CR and LF bytes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/plain_file.h" // WriteFileWhole, for the preset and unit files
#include "unit/preset_records.h"

struct ModelParams;

inline constexpr char kUnusedSlotByte = 'd';
inline constexpr std::string_view kUnitFileExtension = ".unt";

// Slots with no value are written as a line of 'd'.
using UnitFileSlots = std::array<std::optional<PresetSlot>, kPresetCount>;

std::size_t UnitFileLineSize(const ModelParams& model);
// Size of a whole file, and the smallest file whose 32 slots are all whole (the last CR LF
// may be missing).
std::size_t UnitFileSize(const ModelParams& model);
std::size_t UnitFileSmallestSize(const ModelParams& model);

std::string BuildUnitFile(const ModelParams& model, const UnitFileSlots& slots);

enum class UnitFileCheck
{
    Ok,
    TooShort,
    WrongMagic,
};

struct UnitFileContent
{
    UnitFileCheck check = UnitFileCheck::TooShort;
    // Each PresetSlotSize bytes as they stand in the file: slot number, status byte, text.
    // The slot a line belongs to is its position (line k is wire number k + 1), whatever its
    // first byte says.
    std::array<std::string, kPresetCount> lines;
};

UnitFileContent ReadUnitFile(const ModelParams& model, std::string_view bytes);

// A line holds a stored preset when its status byte (line byte 1) says so; 'd' lines do not.
bool IsUnitFileLinePresent(std::string_view line);

// The chosen name, with `extension` appended unless it already ends in it (any case). Nothing
// else of the name changes: a dot in a folder or in the file's own name stays where it is.
std::string WithExtension(std::string_view name, std::string_view extension);

// The bytes of a preset file (".prs") of this build: a plain file of exactly PRESET_FILE_SIZE
// bytes. Its size is looked at before a byte is read, so a file of any other size, a folder, a
// device or a pipe gives nothing, as does a file that cannot be read.
std::optional<std::string> ReadPresetFile(const ModelParams& model, const std::string& path);

// What ReadUnitFile needs of a unit file (".unt"): at most UNIT_FILE_SIZE bytes from the start
// of a plain file. A folder, a device, a pipe or a file that cannot be read gives nothing.
std::optional<std::string> ReadUnitFileBytes(const ModelParams& model, const std::string& path);

// Preset and unit files are written with WriteFileWhole (platform/files/plain_file.h).
