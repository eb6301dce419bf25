// Closing the link at any moment, and a port that goes away under it.
#include <gtest/gtest.h>

#include "link/lcomm.h"
#include "tests/link/test_comm_support.h"

using namespace commtest;

namespace {

using Ms = std::chrono::milliseconds;

const Bytes kRequest = MakeFrame(1, 0x22);
const Bytes kReply = MakeFrame(0, 0x22, Bytes(32, 0xFF), 1);

Ms Since(Clock::time_point from)
{
    return std::chrono::duration_cast<Ms>(Clock::now() - from);
}

class CloseTest : public ::testing::Test
{
protected:
    void OpenAndSend()
    {
        ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0));
        link->SetTimeOut(10000);
        link->SendFrame(kRequest, 1);
        ASSERT_EQ(peer.ReadFrame(), kRequest);
    }
    bool NoCloseTimeout() const
    {
        for (const auto& e : owner.errors)
            if (e.code == CE_CLOSE_TIMEOUT) return false;
        return true;
    }

    PtyPeer peer;
    LoopOwner owner;
    std::unique_ptr<LCommProc> link = std::make_unique<LCommProc>(owner, ResolverFor(peer.Ports(2)));
};

TEST_F(CloseTest, CloseWhileADeliveryWaitsForTheOwner)
{
    OpenAndSend();
    peer.Write(kReply);
    // The I/O thread has posted the frame and waits; the owner's loop has not run it yet.
    const auto start = Clock::now();
    while (owner.PendingTasks() == 0 && Since(start) < 3000ms)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(owner.PendingTasks(), 1u);
    const auto closing = Clock::now();
    link->Close();
    EXPECT_LT(Since(closing), 2000ms);
    EXPECT_FALSE(link->IsOpen());
    owner.RunFor(100ms);
    EXPECT_TRUE(owner.frames.empty()) << "a closed link delivers nothing";
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(CloseTest, CloseInsideTheFrameHandler)
{
    OpenAndSend();
    owner.onFrame = [&](const Bytes&) { link->Close(); };
    link->SendFrame(kRequest, 1); // queued behind the one in flight
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));
    EXPECT_FALSE(link->IsOpen());
    owner.RunFor(100ms);
    EXPECT_TRUE(peer.Read(1, 50ms).empty()) << "the queued frame died with the link";
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(CloseTest, DeleteInsideTheFrameHandler)
{
    OpenAndSend();
    owner.onFrame = [&](const Bytes&) { link.reset(); };
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));
    EXPECT_EQ(link, nullptr);
    owner.RunFor(50ms);
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(CloseTest, CloseFromDeferredStepWhileHandlerRunsNestedLoop)
{
    // A handler that shows something modal keeps the delivery open while its loop runs a
    // deferred disconnect.
    OpenAndSend();
    bool closed = false;
    owner.onFrame = [&](const Bytes&) {
        owner.After(30ms, [&] {
            link->Close();
            closed = true;
        });
        owner.RunUntil([&] { return closed; }, 3000ms);
    };
    peer.Write(kReply);
    const auto start = Clock::now();
    ASSERT_TRUE(owner.RunUntil([&] { return closed && owner.frames.size() == 1; }));
    EXPECT_LT(Since(start), 2500ms);
    EXPECT_FALSE(link->IsOpen());
    owner.RunFor(50ms);
    EXPECT_TRUE(NoCloseTimeout());
}

TEST_F(CloseTest, ErrorsOfAClosedLinkDoNotReachTheOwner)
{
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0));
    link->SetTimeOut(20);
    link->SetRetryCount(0);
    owner.onError = [&](int, int) { link->Close(); };
    link->SendFrame(kRequest, 1);
    ASSERT_TRUE(owner.RunUntil([&] { return !owner.errors.empty(); }));
    owner.RunFor(200ms);
    EXPECT_EQ(owner.errors.size(), 1u);
}

TEST_F(CloseTest, HangUpMidFrameIsReportedOnceAndEndsTheThread)
{
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0));
    link->SetTimeOut(30);
    link->SetRetryCount(2);
    peer.DropSlave();
    peer.Write(Bytes(kReply.begin(), kReply.begin() + 7));
    owner.RunFor(50ms);
    peer.Hangup();
    ASSERT_TRUE(owner.RunUntil([&] { return !owner.errors.empty(); }));
    ASSERT_TRUE(owner.RunUntil([&] { return !link->IsOpen(); }, 2000ms));
    owner.RunFor(300ms);
    ASSERT_EQ(owner.errors.size(), 1u) << "reported once, no error loop";
    EXPECT_EQ(owner.errors[0].code, CE_WAIT_EVENT);
    EXPECT_EQ(owner.errors[0].value, 0);
    EXPECT_TRUE(owner.frames.empty());
    link->SendFrame(kRequest, 1); // an ended link takes no frames
    EXPECT_FALSE(link->IsBusy());
}

TEST_F(CloseTest, CloseAfterTheThreadEndedByItselfDoesNotWait)
{
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0));
    peer.Hangup();
    ASSERT_TRUE(owner.RunUntil([&] { return !owner.errors.empty(); }));
    ASSERT_TRUE(owner.RunUntil([&] { return !link->IsOpen(); }, 2000ms));
    const auto start = Clock::now();
    link->Close();
    EXPECT_LT(Since(start), 500ms);
    link.reset();
    owner.RunFor(50ms);
    EXPECT_EQ(owner.errors.size(), 1u);
    EXPECT_TRUE(NoCloseTimeout());
}

TEST_F(CloseTest, ReopenAfterCloseStartsAfresh)
{
    OpenAndSend();
    link->Close();
    link->Close(); // twice is harmless
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0));
    EXPECT_FALSE(link->IsBusy());
    link->SetTimeOut(10000);
    const Bytes other = MakeFrame(1, 0x14);
    link->SendFrame(other, 1);
    EXPECT_EQ(peer.ReadFrame(), other);
}

TEST_F(CloseTest, DestroyWhileOpenAndBusy)
{
    OpenAndSend();
    link->SendFrame(kRequest, 1);
    link.reset();
    owner.RunFor(50ms);
    EXPECT_TRUE(owner.frames.empty());
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(CloseTest, CloseWithoutOpenIsHarmless)
{
    link->Close();
    EXPECT_FALSE(link->IsOpen());
}

} // namespace

namespace {

// The owner acts on the numbers, which stay those the window has always been sent.
TEST(CommErrorCodes, KeepTheirNumbers)
{
    const std::pair<int, int> codes[] = {
        {CE_NO_REPLY, 0}, {CE_WAIT_EVENT, 1},    {CE_READ_PENDING, 2},
        {CE_READ, 3},     {CE_CLOSE_TIMEOUT, 5}, {CE_WAIT_RESULT, 6},
    };
    for (const auto& [code, number] : codes)
        EXPECT_EQ(code, number);
}

} // namespace
