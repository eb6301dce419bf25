// Arbitrary received bytes through the frame reader: it must refuse or read, never read out of bounds.
#include "link/lcmd.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const LCmd message(bytes, LCmd::kModeFrame);
    if (!message.IsValid()) {
        if (message.GetId() != 0 || message.GetCommand() != 0 || !message.GetData().empty()) std::abort();
        if (!message.GetFrame(LCmd::kModeFrame).empty()) std::abort();
        return 0;
    }
    // A message that was read holds exactly the payload its LEN byte announced.
    if (size < 5 || message.GetData().size() != std::size_t{data[4]} - 1) std::abort();
    if (message.IsDamaged() && message.GetId() != 0) std::abort();
    const auto frame = message.GetFrame(LCmd::kModeFrame);
    if (frame.size() != message.GetData().size() + 1 + CommandFrame::kOverhead) std::abort();
    // Written again and read back, a message keeps its command and payload.
    const LCmd again(frame, LCmd::kModeFrame);
    if (!again.IsValid() || again.IsDamaged() || again.GetCommand() != message.GetCommand() ||
        again.GetData() != message.GetData())
        std::abort();
    const LCmd raw(bytes, LCmd::kModePayload);
    if (raw.GetData().size() != size) std::abort();
    return 0;
}
