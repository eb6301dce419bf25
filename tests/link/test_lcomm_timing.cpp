// Rewrites of an unanswered frame and the no-reply report, with the reply wait scaled down.
// Only lower bounds are tight (a wait never ends early); upper bounds leave room for a loaded
// machine.
#include <gtest/gtest.h>

#include "link/lcomm.h"
#include "tests/link/test_comm_support.h"

using namespace commtest;

namespace {

using Ms = std::chrono::milliseconds;

Ms Since(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration_cast<Ms>(to - from);
}

class TimingTest : public ::testing::Test
{
protected:
    // Runs the loop until n errors arrived, noting when each copy of a frame reaches the unit.
    void RunUntilErrors(std::size_t n, Ms limit = 5000ms)
    {
        ASSERT_TRUE(owner.RunUntil(
            [&] {
                Bytes b = peer.Read(64, 0ms);
                for (std::size_t i = 0; i < b.size(); ++i)
                    arrivals.push_back(Clock::now());
                received.insert(received.end(), b.begin(), b.end());
                return owner.errors.size() >= n;
            },
            limit));
    }
    std::size_t CopiesOf(const Bytes& frame) const
    {
        if (received.size() % frame.size() != 0) return 0;
        for (std::size_t i = 0; i < received.size(); ++i)
            if (received[i] != frame[i % frame.size()]) return 0;
        return received.size() / frame.size();
    }
    // When copy k (0-based) had fully arrived.
    Clock::time_point CopyTime(const Bytes& frame, std::size_t k) const
    {
        return arrivals[(k + 1) * frame.size() - 1];
    }

    PtyPeer peer;
    LoopOwner owner;
    LCommProc link{owner, ResolverFor(peer.Ports(12))};
    Bytes received;
    std::vector<Clock::time_point> arrivals;
};

TEST_F(TimingTest, RetryZeroReportsAfterFiveWaitsThenAfterEachWait)
{
    const Ms wait{40};
    ASSERT_TRUE(link.Open(12, 9600, 8, 0, 0));
    link.SetTimeOut(static_cast<int>(wait.count()));
    link.SetRetryCount(0);
    const Bytes probe = MakeFrame(9, 0x10);
    const auto sent = Clock::now();
    link.SendFrame(probe, 1);
    RunUntilErrors(4);

    EXPECT_EQ(CopiesOf(probe), 1u) << "retry count 0 rewrites nothing";
    for (const auto& e : owner.errors) {
        EXPECT_EQ(e.code, CE_NO_REPLY);
        EXPECT_EQ(e.value, 9) << "the addressed device id";
    }
    EXPECT_GE(Since(sent, owner.errors[0].at), 5 * wait - 5ms);
    EXPECT_LT(Since(sent, owner.errors[0].at), 5 * wait + 1500ms);
    for (std::size_t i = 1; i < owner.errors.size(); ++i) {
        EXPECT_GE(Since(owner.errors[i - 1].at, owner.errors[i].at), wait - 15ms) << i;
        // Far less than five waits: the silent-wait count is not reset by the report.
        EXPECT_LT(Since(owner.errors[i - 1].at, owner.errors[i].at), 4 * wait + 1000ms) << i;
    }
}

TEST_F(TimingTest, RetryTwoRewritesTwiceAndReportsAfterSevenWaits)
{
    const Ms wait{50};
    ASSERT_TRUE(link.Open(12, 9600, 8, 0, 0));
    link.SetTimeOut(static_cast<int>(wait.count()));
    link.SetRetryCount(2);
    const Bytes request = MakeFrame(4, 0x22);
    const auto sent = Clock::now();
    link.SendFrame(request, 1);
    RunUntilErrors(1);
    ASSERT_EQ(CopiesOf(request), 3u) << "first write and two rewrites";
    // Copies are seen when the test reads them, which is never early: timed from the send.
    EXPECT_GE(Since(sent, CopyTime(request, 1)), wait - 5ms);
    EXPECT_GE(Since(sent, CopyTime(request, 2)), 2 * wait - 5ms);
    EXPECT_GE(Since(sent, owner.errors[0].at), 7 * wait - 5ms);
    EXPECT_EQ(owner.errors[0].code, CE_NO_REPLY);
    EXPECT_EQ(owner.errors[0].value, 4);

    // A reported frame is not written again; the report repeats after seven more waits.
    RunUntilErrors(2);
    EXPECT_EQ(CopiesOf(request), 3u);
    EXPECT_GE(Since(owner.errors[0].at, owner.errors[1].at), 7 * wait - 15ms);
}

TEST_F(TimingTest, ReportComesNeitherAWaitEarlyNorAWaitLate)
{
    // Two rewrites and five silent waits: seven waits from the first write to the report, and
    // not an eighth. The wait is long enough that the slack below (a whole wait) absorbs a
    // loaded machine.
    const Ms wait{400};
    ASSERT_TRUE(link.Open(12, 9600, 8, 0, 0));
    link.SetTimeOut(static_cast<int>(wait.count()));
    link.SetRetryCount(2);
    const Bytes request = MakeFrame(6, 0x14);
    const auto sent = Clock::now();
    link.SendFrame(request, 1);
    RunUntilErrors(1, 10000ms);
    ASSERT_EQ(CopiesOf(request), 3u);
    EXPECT_GE(Since(sent, owner.errors[0].at), 7 * wait - 5ms);
    EXPECT_LT(Since(sent, owner.errors[0].at), 8 * wait);
}

TEST_F(TimingTest, NegativeReplyWaitNeverTimesOut)
{
    ASSERT_TRUE(link.Open(12, 9600, 8, 0, 0));
    link.SetRetryCount(0);
    link.SetTimeOut(-1);
    const Bytes request = MakeFrame(2, 0x10);
    link.SendFrame(request, 1);
    EXPECT_EQ(peer.ReadFrame(), request);
    owner.RunFor(300ms);
    EXPECT_TRUE(owner.errors.empty()) << "no reply wait ends, so nothing goes unanswered";
    EXPECT_TRUE(peer.Read(1, 0ms).empty());
}

TEST_F(TimingTest, NewReplyWaitAppliesFromTheNextWait)
{
    ASSERT_TRUE(link.Open(12, 9600, 8, 0, 0));
    link.SetRetryCount(0);
    link.SetTimeOut(3000);
    EXPECT_EQ(link.GetTimeOut(), 3000);
    // The write request ends the wait in progress, so the new wait governs at once.
    link.SetTimeOut(30);
    const auto sent = Clock::now();
    link.SendFrame(MakeFrame(2, 0x10), 1);
    RunUntilErrors(1);
    EXPECT_LT(Since(sent, owner.errors[0].at), 2500ms);
}

} // namespace
