#pragma once
// Reassembly of received bytes into frames, the one rule both ends of the line follow.
//
// Bytes before 0x10 0x02 are dropped; a frame is complete at LEN + 8 bytes, whatever those bytes
// are (there is no byte stuffing, so the trailer cannot mark the end). A frame start found in
// noise therefore swallows what follows it until LEN + 8 bytes have come; DropStale lets the
// caller give up on a partial frame that the line has left alone for a while.
//
// Pure: no clock is read here; the caller says when each byte came.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class FrameReassembler
{
public:
    using Clock = std::chrono::steady_clock;
    using Frame = std::vector<std::uint8_t>;

    // Takes one byte received at `when`; returns the frame that it completes.
    std::optional<Frame> Push(std::uint8_t byte, Clock::time_point when = {});
    // Takes a chunk of bytes received at `when`; returns the frames it completes, in order.
    std::vector<Frame> Push(std::span<const std::uint8_t> bytes, Clock::time_point when = {});

    // Drops a partial frame whose last byte came `quiet` or longer before `now`. True when one
    // was dropped.
    bool DropStale(Clock::time_point now, Clock::duration quiet);
    // Drops a partial frame, whatever its age.
    void Reset() { buffer_.clear(); }

    // True while a frame has begun and is not complete.
    bool InFrame() const { return !buffer_.empty(); }

private:
    Frame buffer_;
    Clock::time_point lastByte_{};
};

// True when a whole frame ends in its 0x10 0x03 trailer at the place its LEN byte gives. The
// reader takes a frame without it as damaged, so it answers nothing.
bool HasFrameTrailer(std::span<const std::uint8_t> frame);

// True when a whole frame has its trailer, a LEN of at least 1 and a check byte that is the XOR of
// every byte before it.
bool IsSoundFrame(std::span<const std::uint8_t> frame);
