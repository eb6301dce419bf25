#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Puts the frames the editor writes together again on the unit's side of the line, by the
// same rules as the editor's own reassembly: bytes before 0x10 0x02 are dropped, and a frame is
// complete at LEN + 8 bytes. A frame left unfinished for longer than the stale time is thrown
// away, so a unit fed a broken frame by hand does not wait for ever.
class FrameAssembler
{
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameAssembler(Clock::duration staleAfter = std::chrono::milliseconds(500))
        : staleAfter_(staleAfter)
    {
    }

    // Takes one byte received at `when`; returns the frame that it completes.
    std::optional<std::vector<uint8_t>> Push(uint8_t byte, Clock::time_point when);

    bool InFrame() const { return !buffer_.empty(); }

private:
    Clock::duration staleAfter_;
    Clock::time_point lastByte_{};
    std::vector<uint8_t> buffer_;
};

// True when a whole frame carries its 0x10 0x03 trailer and a check byte that is the XOR of
// every byte before it.
bool IsSoundFrame(std::span<const uint8_t> frame);
