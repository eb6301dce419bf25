// Arbitrary received bytes through the reassembler, in arbitrary chunks, and every frame it puts
// together through the frame reader: nothing reads out of bounds, the chunking changes nothing,
// and every frame read holds exactly the payload its LEN byte announced.
#include "link/frame_reassembler.h"
#include "link/lcmd.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

void CheckMessage(std::span<const std::uint8_t> bytes)
{
    const LCmd message(bytes, LCmd::kModeFrame);
    if (!message.IsValid()) {
        if (message.GetId() != 0 || message.GetCommand() != 0 || !message.GetData().empty()) std::abort();
        if (!message.GetFrame(LCmd::kModeFrame).empty()) std::abort();
        return;
    }
    if (bytes.size() < 5 || message.GetData().size() != std::size_t{bytes[4]} - 1) std::abort();
    if (message.IsDamaged() && message.GetId() != 0) std::abort();
    const auto frame = message.GetFrame(LCmd::kModeFrame);
    if (frame.size() != message.GetData().size() + 1 + CommandFrame::kOverhead) std::abort();
    // Written again and read back, a message keeps its command and payload.
    const LCmd again(frame, LCmd::kModeFrame);
    if (!again.IsValid() || again.IsDamaged() || again.GetCommand() != message.GetCommand() ||
        again.GetData() != message.GetData())
        std::abort();
    const LCmd raw(bytes, LCmd::kModePayload);
    if (raw.GetData().size() != bytes.size()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> all(data, size);
    CheckMessage(all);
    if (size == 0) return 0;

    // The first byte seeds the chunk sizes; the rest is what the line brought.
    unsigned seed = data[0];
    const std::span<const std::uint8_t> line = all.subspan(1);
    FrameReassembler chunked;
    std::vector<std::vector<std::uint8_t>> frames;
    for (std::size_t at = 0; at < line.size();) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t n = std::min<std::size_t>(1 + (seed >> 16) % 300, line.size() - at);
        for (auto& f : chunked.Push(line.subspan(at, n)))
            frames.push_back(std::move(f));
        at += n;
    }
    FrameReassembler single;
    std::size_t next = 0;
    for (std::uint8_t b : line) {
        auto f = single.Push(b);
        if (!f) continue;
        if (next >= frames.size() || *f != frames[next]) std::abort();
        ++next;
    }
    if (next != frames.size() || single.InFrame() != chunked.InFrame()) std::abort();
    for (const auto& f : frames) {
        if (f.size() < CommandFrame::kOverhead || f[0] != CommandFrame::kDle || f[1] != CommandFrame::kStx ||
            f.size() != CommandFrame::SizeForLen(f[CommandFrame::kLenOffset]))
            std::abort();
        if (IsSoundFrame(f) && !HasFrameTrailer(f)) std::abort();
        CheckMessage(f);
    }
    return 0;
}
