/*
 * Derives the record size (settings text plus status byte), the slot size (record plus slot
 * number) and each block's share from the model, and cuts a block's bytes out of a record. With
 * the 3x6 table the record is 434 bytes, so block 10 starts at 400 and carries 34, and block 11
 * gets 0.
 */
#include "unit/preset_records.h"

#include <algorithm>

#include "unit/model_params.h"

std::size_t PresetRecordSize(const ModelParams& model)
{
    return static_cast<std::size_t>(model.SETTINGS_TEXT_SIZE) + 1;
}

std::size_t PresetSlotSize(const ModelParams& model)
{
    return PresetRecordSize(model) + 1;
}

std::size_t BlockDataSize(const ModelParams& model, int block)
{
    if (block < 0 || block >= model.TRANSFER_BLOCKS) return 0;
    const std::size_t start = kBlockDataSize * static_cast<std::size_t>(block);
    const std::size_t size = PresetRecordSize(model);
    if (start >= size) return 0;
    return std::min(kBlockDataSize, size - start);
}

std::string_view BlockData(const ModelParams& model, std::string_view record, int block)
{
    const std::size_t n = BlockDataSize(model, block);
    // A negative block already has n of 0, so the result is empty either way.
    const std::size_t start = kBlockDataSize * static_cast<std::size_t>(block < 0 ? 0 : block);
    if (n == 0 || record.size() < start + n) return {};
    return record.substr(start, n);
}

std::string PresetSlot::Bytes() const
{
    std::string out;
    out.reserve(record.size() + 1);
    out.push_back(static_cast<char>(number));
    out += record;
    return out;
}
