#pragma once

// Sizes and cuts of the forms a preset takes beside its settings text: the record that the
// unit sends and receives (status byte + text), its 40-byte transfer blocks, and the slot of
// the bank (wire slot number + record) that a unit file holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "unit/model_params.h"

// Status byte of a stored preset that is present.
inline constexpr uint8_t kPresetPresent = 0xFF;

// Status byte + settings text.
std::size_t PresetRecordSize(const ModelParams& model);
// Slot number + record: the size of a slot and of a ".prs" file.
std::size_t PresetSlotSize(const ModelParams& model);

// Data bytes carried by transfer block `block`: 40, the rest of the record for the last block,
// 0 for a block number the model does not have.
std::size_t BlockDataSize(const ModelParams& model, int block);
// The data of block `block` cut from a whole record; empty for a block the model does not have
// or a record too short to hold it.
std::string_view BlockData(const ModelParams& model, std::string_view record, int block);

// One preset of the bank as an upload filled it.
struct PresetSlot
{
    uint8_t number = 0; // wire number 1..32
    std::string record; // PresetRecordSize bytes, status byte first, as the unit sent them
    bool operator==(const PresetSlot&) const = default;

    // The slot as a unit file stores it: number, then record.
    std::string Bytes() const;
};
