// Closing the link at any moment, plainly or with a last frame, and a port that goes away
// under it.
#include <gtest/gtest.h>

#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "link/lcomm.h"
#include "tests/link/test_comm_support.h"

using namespace commtest;

namespace {

using Ms = std::chrono::milliseconds;

const Bytes kRequest = MakeFrame(1, 0x22);
const Bytes kReply = MakeFrame(0, 0x22, Bytes(32, 0xFF), 1);
const Bytes kRelease = {0x10, 0x02, 0x00, 0xFF, 0x01, 0x11, 0x10, 0x03, 0xEE};

Ms Since(Clock::time_point from)
{
    return std::chrono::duration_cast<Ms>(Clock::now() - from);
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Fills the line towards the unit through a descriptor of our own, so that what the link
// writes next has to wait for the unit to read. Returns the bytes written.
std::size_t FillLine(int fd)
{
    const Bytes chunk(4096, 0xEE);
    std::size_t total = 0;
    for (;;) {
        ssize_t n = ::write(fd, chunk.data(), chunk.size());
        if (n <= 0) break;
        total += static_cast<std::size_t>(n);
    }
    return total;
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

// Every moment at which the window may close, once plainly and once with the release as the
// last frame.
struct ClosingCase
{
    const char* name;
    bool release;
};

class ClosingTest : public CloseTest, public ::testing::WithParamInterface<ClosingCase>
{
protected:
    void CloseLink()
    {
        if (GetParam().release)
            link->CloseAfter(kRelease);
        else
            link->Close();
    }
    // After the close: the release when one was asked for, and nothing else.
    void ExpectLineAfterClose()
    {
        if (GetParam().release) {
            EXPECT_EQ(peer.ReadFrame(), kRelease);
        }
        EXPECT_TRUE(peer.Read(1, 100ms).empty()) << "the queued frame died with the link";
    }
};

TEST_P(ClosingTest, WhileADeliveryWaitsForTheOwner)
{
    OpenAndSend();
    peer.Write(kReply);
    // The I/O thread has posted the frame and waits; the owner's loop has not run it yet.
    ASSERT_TRUE(owner.WaitForPostedTask());
    ASSERT_EQ(owner.PendingTasks(), 1u);
    const auto closing = Clock::now();
    CloseLink();
    EXPECT_LT(Since(closing), 2000ms);
    EXPECT_FALSE(link->IsOpen());
    ExpectLineAfterClose();
    owner.RunFor(100ms);
    EXPECT_TRUE(owner.frames.empty()) << "a closed link delivers nothing";
    EXPECT_TRUE(owner.errors.empty());
}

TEST_P(ClosingTest, InsideTheFrameHandler)
{
    OpenAndSend();
    bool closedInHandler = false;
    owner.onFrame = [&](const Bytes&) {
        CloseLink();
        closedInHandler = true;
    };
    link->SendFrame(kRequest, 1); // queued behind the one in flight
    peer.Write(kReply);
    const auto start = Clock::now();
    ASSERT_TRUE(owner.RunUntil([&] { return closedInHandler && owner.frames.size() == 1; }));
    EXPECT_LT(Since(start), 3000ms);
    EXPECT_FALSE(link->IsOpen());
    ExpectLineAfterClose();
    owner.RunFor(50ms);
    EXPECT_EQ(owner.frames.size(), 1u);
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

TEST_P(ClosingTest, FromADeferredStepWhileTheHandlerRunsANestedLoop)
{
    // A handler that shows something modal keeps the delivery open while its loop runs a
    // deferred disconnect.
    OpenAndSend();
    bool closed = false;
    owner.onFrame = [&](const Bytes&) {
        owner.After(30ms, [&] {
            CloseLink();
            closed = true;
        });
        owner.RunUntil([&] { return closed; }, 3000ms);
    };
    peer.Write(kReply);
    const auto start = Clock::now();
    ASSERT_TRUE(owner.RunUntil([&] { return closed && owner.frames.size() == 1; }));
    EXPECT_LT(Since(start), 2500ms);
    EXPECT_FALSE(link->IsOpen());
    ExpectLineAfterClose();
    owner.RunFor(50ms);
    EXPECT_TRUE(NoCloseTimeout());
}

TEST_P(ClosingTest, AfterTheThreadEndedByItselfDoesNotWait)
{
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0));
    peer.Hangup();
    ASSERT_TRUE(owner.RunUntil([&] { return !owner.errors.empty(); }));
    ASSERT_TRUE(owner.RunUntil([&] { return !link->IsOpen(); }, 2000ms));
    const auto start = Clock::now();
    CloseLink();
    EXPECT_LT(Since(start), 500ms);
    link.reset();
    owner.RunFor(50ms);
    EXPECT_EQ(owner.errors.size(), 1u);
    EXPECT_TRUE(NoCloseTimeout());
}

TEST_P(ClosingTest, PortGoneBeforeTheThreadNoticed)
{
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0));
    link->SetTimeOut(10000);
    link->SendFrame(kRequest, 1);
    peer.DropSlave();
    peer.Hangup();
    const auto start = Clock::now();
    CloseLink();
    EXPECT_LT(Since(start), 2000ms);
    EXPECT_FALSE(link->IsOpen());
    link.reset();
    owner.RunFor(50ms);
    EXPECT_LE(owner.errors.size(), 1u);
    EXPECT_TRUE(NoCloseTimeout());
}

const ClosingCase kClosingCases[] = {{"Plain", false}, {"WithRelease", true}};

INSTANTIATE_TEST_SUITE_P(Close, ClosingTest, ::testing::ValuesIn(kClosingCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CloseTest, ReleaseFollowsTheWholeFrameInFlightOnABusyLine)
{
    // Opened before the link holds the port exclusively; filled after its opening purge.
    const int filler = ::open(peer.SlavePath().c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0));
    const std::size_t queued = FillLine(filler);
    ::close(filler);
    ASSERT_GT(queued, 0u);
    link->SetTimeOut(10000);
    Bytes payload(200);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i);
    const Bytes inFlight = MakeFrame(1, 0x25, payload);
    link->SendFrame(inFlight, 1);
    link->SendFrame(MakeFrame(1, 0x40), 1); // waiting behind it: dropped by the close

    // The unit starts reading only once the close is under way (the link reads as closed from
    // its first step), so the close has to wait for the line. Whether the I/O thread had taken
    // the frame up by then or not, it goes out whole before the release.
    Bytes got;
    std::thread unit([&] {
        const auto giveUp = Clock::now() + 8000ms;
        while (link->IsOpen() && Clock::now() < giveUp)
            std::this_thread::yield();
        got = peer.Read(queued + inFlight.size() + kRelease.size(), 8000ms);
    });
    link->CloseAfter(kRelease, 4000);
    EXPECT_FALSE(link->IsOpen());
    unit.join();

    const Bytes expected = Cat({Bytes(queued, 0xEE), inFlight, kRelease});
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(got == expected) << "the frame in flight must end before the release begins";
    EXPECT_TRUE(peer.Read(1, 100ms).empty()) << "the queued frame died with the link";
    owner.RunFor(50ms);
    EXPECT_TRUE(owner.errors.empty());
}

TEST_F(CloseTest, ReleaseDrainIsBoundedWhenNobodyReadsTheLine)
{
    const int filler = ::open(peer.SlavePath().c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0));
    ASSERT_GT(FillLine(filler), 0u);
    ::close(filler);
    link->SendFrame(kRequest, 1);
    const auto start = Clock::now();
    link->CloseAfter(kRelease, 100);
    EXPECT_LT(Since(start), 2000ms);
    EXPECT_FALSE(link->IsOpen());
    owner.RunFor(50ms);
    EXPECT_TRUE(NoCloseTimeout());
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0)) << "the port was let go";
}

TEST_F(CloseTest, ReleaseFromAnIdleLinkIsTheOnlyFrame)
{
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0));
    link->CloseAfter(kRelease);
    EXPECT_EQ(peer.ReadFrame(), kRelease);
    EXPECT_TRUE(peer.Read(1, 100ms).empty());
}

TEST_F(CloseTest, ReleaseWithoutOpenOrTwiceIsHarmless)
{
    link->CloseAfter(kRelease);
    EXPECT_FALSE(link->IsOpen());
    OpenAndSend();
    link->CloseAfter(kRelease);
    link->CloseAfter(kRelease);
    link->Close();
    EXPECT_EQ(peer.ReadFrame(), kRelease);
    EXPECT_TRUE(peer.Read(1, 100ms).empty()) << "released once";
    ASSERT_TRUE(link->Open(2, 9600, 8, 0, 0)) << "the port was let go";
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
