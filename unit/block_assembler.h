#pragma once

// Puts one preset record together from its transfer blocks. One assembler per stream (the
// current settings, a stored preset), so the two reads never mix their bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct ModelParams;

class BlockAssembler
{
public:
    explicit BlockAssembler(const ModelParams& model);

    // Takes one block payload: block number, then the block's data. Block 0 starts a record
    // afresh. A block number the model does not have, an empty payload, a block outside a
    // started record or one that carries less than its share is ignored; data beyond the
    // block's share is ignored. Returns the whole record when this block was the last one
    // missing, and then waits for the next block 0.
    std::optional<std::string> Add(std::span<const uint8_t> payload);

    // Forgets a record in progress.
    void Reset();
    bool InRecord() const { return inRecord_; }

private:
    int blocks_ = 0;
    std::vector<std::size_t> shares_;
    std::string buffer_;
    std::vector<bool> arrived_;
    int missing_ = 0;
    bool inRecord_ = false;
};
