/*
 * Fills a buffer of one preset record's size from its transfer blocks. Block 0 clears the buffer
 * and opens a record, each block copies its share to offset 40 × block number, and a flag per
 * block counts down the blocks still missing. The block that was last missing returns a copy of
 * the buffer and closes the record.
 */
#include "unit/block_assembler.h"

#include <algorithm>

#include "unit/model_params.h"
#include "unit/preset_records.h"

BlockAssembler::BlockAssembler(const ModelParams& model)
    : blocks_(std::max(model.TRANSFER_BLOCKS, 0)), buffer_(PresetRecordSize(model), '\0'),
      arrived_(static_cast<std::size_t>(blocks_), false)
{
    for (int k = 0; k < blocks_; ++k)
        shares_.push_back(BlockDataSize(model, k));
}

void BlockAssembler::Reset()
{
    inRecord_ = false;
    missing_ = 0;
    std::fill(arrived_.begin(), arrived_.end(), false);
}

std::optional<std::string> BlockAssembler::Add(std::span<const uint8_t> payload)
{
    if (payload.empty()) return std::nullopt;
    const int k = payload[0];
    if (k >= blocks_) return std::nullopt;
    const std::size_t share = shares_[k];
    const std::span<const uint8_t> data = payload.subspan(1);
    // A short block would leave bytes of nobody's record in the buffer.
    if (share == 0 || data.size() < share) return std::nullopt;

    if (k == 0) {
        Reset();
        std::fill(buffer_.begin(), buffer_.end(), '\0');
        inRecord_ = true;
        missing_ = blocks_;
    }
    if (!inRecord_) return std::nullopt;

    std::copy_n(data.begin(), share, buffer_.begin() + static_cast<std::ptrdiff_t>(kBlockDataSize * k));
    // A repeated block overwrites its bytes but is counted only once.
    if (!arrived_[k]) {
        arrived_[k] = true;
        --missing_;
    }
    if (missing_ > 0) return std::nullopt;
    Reset();
    return buffer_;
}
