// A line that misbehaves: more replies than requests, damaged replies, stray frame starts. The
// link must neither lose a request nor stall on one.
#include <gtest/gtest.h>

#include "link/lcomm.h"
#include "tests/link/test_comm_support.h"

using namespace commtest;

namespace {

const Bytes kInFlight = MakeFrame(1, 0x22);
const Bytes kReply = MakeFrame(0, 0x01, {}, 1);

Bytes Gain(std::uint8_t channel, std::uint8_t step)
{
    return MakeFrame(1, 0x34, {0, channel, step});
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

class HostileLine : public ::testing::Test
{
protected:
    // The frames the link writes from now until `quiet` passes with nothing more.
    std::vector<Bytes> FramesWritten(std::chrono::milliseconds quiet = 300ms)
    {
        std::vector<Bytes> frames;
        while (auto f = peer.ReadFrame(quiet))
            frames.push_back(*f);
        return frames;
    }

    PtyPeer peer;
    LoopOwner owner;
    LCommProc link{owner, ResolverFor(peer.Ports(5))};
};

TEST_F(HostileLine, TwoRepliesInOneReadReleaseTwoRequestsAndBothReachTheLineInOrder)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetTimeOut(10000); // no rewrites while the test looks
    link.SendFrame(kInFlight, 1);
    ASSERT_EQ(peer.ReadFrame(), kInFlight);
    link.SendFrame(Gain(0, 10), 0);
    link.SendFrame(Gain(1, 20), 0);
    link.SendFrame(Gain(2, 30), 0);

    // A unit that answers twice, both answers in one read.
    peer.Write(Cat({kReply, kReply}));
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 2; }));
    EXPECT_EQ(FramesWritten(), (std::vector<Bytes>{Gain(0, 10), Gain(1, 20)}));

    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 3; }));
    EXPECT_EQ(FramesWritten(), std::vector<Bytes>{Gain(2, 30)});
    EXPECT_TRUE(owner.errors.empty());
}

} // namespace
