#pragma once

// The copy indexes of the channel copy. The unit receives the same index, so the order (every
// ordered pair of two channels of one kind, inputs first, sources then targets ascending) is
// part of the protocol.

#include <vector>

struct ModelParams;

struct ChannelCopyEntry
{
    int kind = 0; // 0 input, 1 output
    int source = 0;
    int target = 0;
    bool operator==(const ChannelCopyEntry&) const = default;
};

using ChannelCopyTable = std::vector<ChannelCopyEntry>;

ChannelCopyTable BuildChannelCopyTable(const ModelParams& model);
