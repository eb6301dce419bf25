#include "unit/unit_file.h"

#include "unit/model_params.h"

// The sizes come from the model table, whose values are checked against their rules when a
// program is built.
std::size_t UnitFileLineSize(const ModelParams& model)
{
    return static_cast<std::size_t>(model.UNIT_FILE_LINE_LENGTH);
}

std::size_t UnitFileSize(const ModelParams& model)
{
    return static_cast<std::size_t>(model.UNIT_FILE_SIZE);
}

std::size_t UnitFileSmallestSize(const ModelParams& model)
{
    return static_cast<std::size_t>(model.UNIT_FILE_MIN_SIZE);
}

std::string BuildUnitFile(const ModelParams& model, const UnitFileSlots& slots)
{
    const std::size_t slotSize = PresetSlotSize(model);
    std::string out;
    out.reserve(UnitFileSize(model));
    out.append(model.UNIT_FILE_MAGIC.substr(0, kUnitFileMagicSize));
    out.resize(kUnitFileMagicSize, '\0');
    for (const std::optional<PresetSlot>& slot : slots) {
        std::string line = slot ? slot->Bytes() : std::string();
        if (!slot) line.assign(slotSize, kUnusedSlotByte);
        line.resize(slotSize, '\0');
        out += line;
        out += "\r\n";
    }
    return out;
}

UnitFileContent ReadUnitFile(const ModelParams& model, std::string_view bytes)
{
    UnitFileContent content;
    if (bytes.size() < UnitFileSmallestSize(model)) {
        content.check = UnitFileCheck::TooShort;
        return content;
    }
    if (bytes.substr(0, kUnitFileMagicSize) != model.UNIT_FILE_MAGIC.substr(0, kUnitFileMagicSize)) {
        content.check = UnitFileCheck::WrongMagic;
        return content;
    }
    const std::size_t slotSize = PresetSlotSize(model);
    const std::size_t lineSize = UnitFileLineSize(model);
    for (int k = 0; k < kPresetCount; ++k)
        content.lines[k] = std::string(bytes.substr(kUnitFileMagicSize + lineSize * k, slotSize));
    content.check = UnitFileCheck::Ok;
    return content;
}

bool IsUnitFileLinePresent(std::string_view line)
{
    return line.size() > 1 && static_cast<uint8_t>(line[1]) == kPresetPresent;
}

std::string WithExtension(std::string_view name, std::string_view extension)
{
    std::string out(name);
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    bool ends = name.size() >= extension.size();
    for (std::size_t i = 0; ends && i < extension.size(); ++i)
        ends = lower(name[name.size() - extension.size() + i]) == lower(extension[i]);
    if (!ends) out += extension;
    return out;
}

std::optional<std::string> ReadPresetFile(const ModelParams& model, const std::string& path)
{
    const auto size = static_cast<std::size_t>(model.PRESET_FILE_SIZE);
    // One byte more than the file should hold: a file that grew since it was looked at is
    // refused as well.
    PlainFileBytes file = ReadPlainFileHead(path, size + 1);
    if (!file.bytes || file.fileSize != size || file.bytes->size() != size) return std::nullopt;
    return std::move(file.bytes);
}

std::optional<std::string> ReadUnitFileBytes(const ModelParams& model, const std::string& path)
{
    // The records stand at fixed places within the file's size; whatever follows is never
    // read, so a huge file costs no more than a good one.
    return ReadPlainFileHead(path, static_cast<std::size_t>(model.UNIT_FILE_SIZE)).bytes;
}
