/*
 * Builds received bytes into frames and checks finished ones. Push holds bytes from a 10 02 start
 * until the count reaches LEN + 8, then hands the frame out; the chunk overload runs each byte
 * through it. DropStale clears a stalled partial frame by the time of its last byte.
 */
#include "link/frame_reassembler.h"

#include "link/lcmd.h"

std::optional<FrameReassembler::Frame> FrameReassembler::Push(std::uint8_t byte, Clock::time_point when)
{
    lastByte_ = when;
    if (buffer_.empty()) {
        if (byte == CommandFrame::kDle) buffer_.push_back(byte);
        return std::nullopt;
    }
    // A repeated 0x10 keeps the one already held: 10 10 02 still starts a frame.
    if (buffer_.size() == 1 && byte != CommandFrame::kStx) return std::nullopt;
    buffer_.push_back(byte);
    // The size test makes sure the LEN byte has arrived before it is read; a LEN of 3, for
    // example, completes at 11 bytes.
    if (buffer_.size() > CommandFrame::kLenOffset &&
        buffer_.size() == CommandFrame::SizeForLen(buffer_[CommandFrame::kLenOffset])) {
        Frame frame;
        // Swapping leaves buffer_ empty, so the next byte must again be a 0x10 to start a frame.
        frame.swap(buffer_);
        return frame;
    }
    return std::nullopt;
}

std::vector<FrameReassembler::Frame> FrameReassembler::Push(std::span<const std::uint8_t> bytes,
                                                            Clock::time_point when)
{
    std::vector<Frame> frames;
    for (std::uint8_t b : bytes)
        if (auto frame = Push(b, when)) frames.push_back(std::move(*frame));
    return frames;
}

bool FrameReassembler::DropStale(Clock::time_point now, Clock::duration quiet)
{
    if (buffer_.empty() || now - lastByte_ < quiet) return false;
    buffer_.clear();
    return true;
}

bool HasFrameTrailer(std::span<const std::uint8_t> frame)
{
    const std::size_t n = frame.size();
    if (n < CommandFrame::kOverhead || frame[0] != CommandFrame::kDle || frame[1] != CommandFrame::kStx ||
        n != CommandFrame::SizeForLen(frame[CommandFrame::kLenOffset]))
        return false;
    // The trailer sits just before the check byte: in a 9-byte frame with LEN 1, it is at indices
    // 6 and 7.
    return frame[n - 3] == CommandFrame::kDle && frame[n - 2] == CommandFrame::kEtx;
}

bool IsSoundFrame(std::span<const std::uint8_t> frame)
{
    if (!HasFrameTrailer(frame) || frame[CommandFrame::kLenOffset] == 0) return false;
    std::uint8_t check = 0;
    // The XOR covers every byte but the last, the markers included, the same bytes GetFrame folds
    // in.
    for (std::size_t i = 0; i + 1 < frame.size(); ++i)
        check ^= frame[i];
    return check == frame.back();
}
