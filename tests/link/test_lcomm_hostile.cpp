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

    // The next `size` bytes the link writes, the loop taking what the link delivers meanwhile:
    // however late a loaded machine lets a rewrite come, the test waits for it, not for a guess.
    Bytes NextWritten(std::size_t size)
    {
        Bytes written;
        EXPECT_TRUE(owner.RunUntil([&] {
            const Bytes b = peer.Read(size - written.size(), 0ms);
            written.insert(written.end(), b.begin(), b.end());
            return written.size() == size;
        }));
        return written;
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

// Replies that are complete by their LEN byte but have lost their trailer on the way.
struct DamagedCase
{
    const char* name;
    Bytes reply;
};

const DamagedCase kDamaged[] = {
    // 10 02 01 00 01 01 10 03 00 with the trailer's 03 hit
    {"TrailerHit", {0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x04, 0x00}},
    // LEN 0: eight bytes, the command byte where the trailer should be; the check byte is left over
    {"LenZero", {0x10, 0x02, 0x01, 0x00, 0x00, 0x01, 0x10, 0x03, 0x00}},
    // 10 02 01 00 05 24 01 02 03 04 10 03 chk with LEN two short: the trailer falls in the payload
    {"LenTwoShort", {0x10, 0x02, 0x01, 0x00, 0x03, 0x24, 0x01, 0x02, 0x03, 0x04, 0x10, 0x03, 0x25}},
};

void PrintTo(const DamagedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DamagedReply : public HostileLine, public ::testing::WithParamInterface<DamagedCase>
{
};

// The reply is lost as far as the request is concerned: it is written again after the reply
// wait, and the idle poll, however soon it is due, does not take its place.
TEST_P(DamagedReply, RequestIsWrittenAgainAfterTheReplyWaitAndThePollWaits)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetRetryCount(2);
    link.SetPollTimeOut(400);
    link.SetTimeOut(400);
    link.SetPollInterval(50);
    link.SendFrame(kInFlight, 1);
    ASSERT_EQ(peer.ReadFrame(), kInFlight);

    peer.Write(GetParam().reply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));
    EXPECT_TRUE(link.IsBusy());
    // The poll is due twelve times over before the rewrite; none of it is written.
    EXPECT_EQ(NextWritten(kInFlight.size()), kInFlight);
    EXPECT_EQ(FramesWritten(50ms), std::vector<Bytes>{});

    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 2; }));
    EXPECT_EQ(owner.frames[1].frame, kReply);
    EXPECT_TRUE(owner.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Replies, DamagedReply, ::testing::ValuesIn(kDamaged),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HostileLine, DamagedReplyReleasesNoWaitingRequest)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetRetryCount(2);
    link.SetTimeOut(400);
    link.SendFrame(kInFlight, 1);
    ASSERT_EQ(peer.ReadFrame(), kInFlight);
    link.SendFrame(Gain(0, 10), 1);

    peer.Write(kDamaged[0].reply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));
    EXPECT_EQ(NextWritten(kInFlight.size()), kInFlight);
    EXPECT_EQ(FramesWritten(50ms), std::vector<Bytes>{});
    EXPECT_EQ(link.QueuedCount(), 1u);

    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 2; }));
    EXPECT_EQ(FramesWritten(), std::vector<Bytes>{Gain(0, 10)});
}

// Frame starts that leave a partial frame behind, each followed at once by the real reply.
struct StrayCase
{
    const char* name;
    Bytes stray;
};

const StrayCase kStray[] = {
    {"LoneStartInNoise", {0x33, 0x10, 0x02, 0x44, 0x60, 0x71}},
    {"Len255", {0x00, 0x10, 0x02, 0x00, 0x00, 0xFF}},
    // a reply with a LEN two too long: it takes the first two bytes of what follows
    {"LenTwoLong", {0x10, 0x02, 0x01, 0x00, 0x03, 0x01, 0x10, 0x03, 0x00}},
    // a reply cut short by three bytes
    {"CutShort", {0x10, 0x02, 0x01, 0x00, 0x01, 0x01}},
};

void PrintTo(const StrayCase& c, std::ostream* os)
{
    *os << c.name;
}

class StrayStart : public HostileLine, public ::testing::WithParamInterface<StrayCase>
{
};

// The partial frame swallows the reply; after a reply wait in silence the request is written
// again, and its answer is read.
TEST_P(StrayStart, IsDroppedAfterAReplyWaitAndTheNextReplyIsRead)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetRetryCount(2);
    link.SetTimeOut(300);
    link.SendFrame(kInFlight, 1);
    ASSERT_EQ(peer.ReadFrame(), kInFlight);

    peer.Write(Cat({GetParam().stray, kReply}));
    ASSERT_EQ(NextWritten(kInFlight.size()), kInFlight);
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil(
        [&] { return !owner.frames.empty() && owner.frames.back().frame == kReply && !link.IsBusy(); },
        1000ms));
    EXPECT_TRUE(owner.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Noise, StrayStart, ::testing::ValuesIn(kStray),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
