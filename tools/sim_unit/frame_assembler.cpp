/*
 * Rebuilds whole frames from single received bytes and checks a finished frame. Push keeps the
 * partial frame between calls, restarting when bytes stop arriving for the stale time;
 * IsSoundFrame then checks the trailer and the XOR check byte of what Push returned.
 */
#include "tools/sim_unit/frame_assembler.h"

namespace {
constexpr uint8_t kDle = 0x10;
constexpr uint8_t kStx = 0x02;
constexpr uint8_t kEtx = 0x03;
} // namespace

std::optional<std::vector<uint8_t>> FrameAssembler::Push(uint8_t byte, Clock::time_point when)
{
    if (!buffer_.empty() && when - lastByte_ > staleAfter_) buffer_.clear();
    lastByte_ = when;

    if (buffer_.empty()) {
        if (byte == kDle) buffer_.push_back(byte);
        return std::nullopt;
    }
    // A second byte other than 0x02 is dropped and the lone 0x10 is kept, so 0x10 0x10 0x02 still
    // starts a frame.
    if (buffer_.size() == 1 && byte != kStx) return std::nullopt; // the 0x10 stays
    buffer_.push_back(byte);
    // Byte 4 is LEN; with LEN 3 the frame ends at its eleventh byte, and the swap leaves the
    // buffer empty for the next frame.
    if (buffer_.size() >= 5 && buffer_.size() == static_cast<size_t>(buffer_[4]) + 8) {
        std::vector<uint8_t> frame;
        frame.swap(buffer_);
        return frame;
    }
    return std::nullopt;
}

bool IsSoundFrame(std::span<const uint8_t> frame)
{
    const size_t n = frame.size();
    if (n < 9 || frame[0] != kDle || frame[1] != kStx || frame[4] == 0 || n != size_t{frame[4]} + 8)
        return false;
    if (frame[n - 3] != kDle || frame[n - 2] != kEtx) return false;
    uint8_t check = 0;
    for (size_t i = 0; i + 1 < n; ++i)
        check ^= frame[i];
    return check == frame[n - 1];
}
