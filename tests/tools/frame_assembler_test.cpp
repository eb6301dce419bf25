/*
 * Checks the simulated unit's frame assembler and its port-name test. FrameAssembler::Push takes
 * one byte and its arrival time and returns a frame once one is complete. The tests feed it
 * through PushAll and check what it drops before a frame starts, how it cuts by length across
 * calls, and that a pause past its limit discards a partial frame. IsSoundFrame and
 * PortLink::IsPortName are checked on accepted and rejected samples.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "tools/sim_unit/frame_assembler.h"
#include "tools/sim_unit/port_link.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// Pushes every byte at the same time point (the clock's epoch by default) and collects each frame
// Push hands back, so a frame spanning two calls appears in the later call's result.
std::vector<Bytes> PushAll(FrameAssembler& assembler, const Bytes& bytes,
                           FrameAssembler::Clock::time_point at = FrameAssembler::Clock::time_point{})
{
    std::vector<Bytes> frames;
    for (uint8_t b : bytes)
        if (auto f = assembler.Push(b, at)) frames.push_back(*f);
    return frames;
}

TEST(FrameAssembler, DropsBytesBeforeTheStartAndCutsByLength)
{
    FrameAssembler assembler;
    // the leading 00 and the second 10 are dropped; LEN 2 makes a frame of 10 bytes
    const Bytes bytes = {0x00, 0x10, 0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x03, 0x10, 0x03, 0x7F};
    auto frames = PushAll(assembler, bytes);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], (Bytes{0x10, 0x02, 0x05, 0x00, 0x02, 0x14, 0x03, 0x10, 0x03, 0x7F}));
    EXPECT_FALSE(assembler.InFrame());
    // a frame cut short is completed by the bytes that follow, whatever they are
    EXPECT_TRUE(PushAll(assembler, {0x10, 0x02, 0x00, 0x01, 0x02, 0x27}).empty());
    frames = PushAll(assembler, {0x10, 0x02, 0x00, 0x01});
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], (Bytes{0x10, 0x02, 0x00, 0x01, 0x02, 0x27, 0x10, 0x02, 0x00, 0x01}));
}

TEST(FrameAssembler, ForgetsAFrameLeftUnfinished)
{
    // The second burst comes 600 ms after the first, past the 500 ms limit, so the five-byte start
    // is forgotten and the nine bytes that follow form the frame alone, their doubled 10 kept as
    // received.
    FrameAssembler assembler(500ms);
    const FrameAssembler::Clock::time_point t0{};
    PushAll(assembler, {0x10, 0x02, 0x00, 0x01, 0x01}, t0);
    auto frames = PushAll(assembler, {0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11}, t0 + 600ms);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], (Bytes{0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11}));
}

TEST(FrameAssembler, SoundFrameNeedsTrailerAndCheckByte)
{
    EXPECT_TRUE(IsSoundFrame(Bytes{0x10, 0x02, 0x00, 0x01, 0x01, 0x22, 0x10, 0x03, 0x23}));
    EXPECT_FALSE(IsSoundFrame(Bytes{0x10, 0x02, 0x00, 0x01, 0x01, 0x22, 0x10, 0x03, 0x24}));
    EXPECT_FALSE(IsSoundFrame(Bytes{0x10, 0x02, 0x00, 0x01, 0x01, 0x22, 0x10, 0x04, 0x24}));
    EXPECT_FALSE(IsSoundFrame(Bytes{0x10, 0x02, 0x00, 0x01, 0x02, 0x22, 0x10, 0x03, 0x23}));
}

TEST(PortLink, PortNamesAreThoseTheLinkCanOpen)
{
    for (const char* good : {"COM1", "COM9", "COM10", "COM98"})
        EXPECT_TRUE(PortLink::IsPortName(good)) << good;
    for (const char* bad : {"COM0", "COM01", "COM99", "COM100", "com1", "COM", "COMA", "XCOM1", ""})
        EXPECT_FALSE(PortLink::IsPortName(bad)) << bad;
}

} // namespace
