// One frame in flight, the request queue and the replacement of waiting settings changes.
#include <gtest/gtest.h>

#include "link/lcomm.h"
#include "tests/link/test_comm_support.h"

using namespace commtest;

namespace {

struct Handed
{
    Bytes frame;
    int append;
};

Bytes Gain(std::uint8_t io, std::uint8_t ch, std::uint8_t step)
{
    return MakeFrame(1, 0x34, {io, ch, step});
}
Bytes Peq(std::uint8_t io, std::uint8_t ch, std::uint8_t band, std::uint8_t gain)
{
    return MakeFrame(1, 0x33, {io, ch, band, gain, 0xAA, 0x00, 0x32, 0x00, 0x00});
}
Bytes Gate(std::uint8_t input, std::uint8_t attack)
{
    return MakeFrame(1, 0x30, {input, attack, 0x10, 0x00, 0x40});
}
Bytes Matrix(std::uint8_t output, std::uint8_t routing)
{
    return MakeFrame(1, 0x3A, {output, routing});
}
Bytes WorkMode(std::uint8_t mode)
{
    return MakeFrame(1, 0x39, {mode, 0x05});
}
const Bytes kLevels = MakeFrame(1, 0x40);
const Bytes kKeepAlive = MakeFrame(1, 0x12);
constexpr int kOnce = LCommProc::kAppendUnlessPending;
const Bytes kInFlight = MakeFrame(1, 0x22);
const Bytes kReply = MakeFrame(0, 0x01, {}, 1);

struct QueueCase
{
    const char* name;
    std::vector<Handed> handed; // while kInFlight waits for its reply
    std::vector<Bytes> written; // what follows kInFlight on the line, in order
};

const QueueCase kCases[] = {
    {"ThreeChangesOfOneGainLeaveTheLast",
     {{Gain(0, 0, 100), 0}, {Gain(0, 0, 101), 0}, {Gain(0, 0, 102), 0}},
     {Gain(0, 0, 102)}},
    {"LevelRequestBetweenKeepsBothGainChanges",
     {{Gain(0, 0, 100), 0}, {kLevels, 1}, {Gain(0, 0, 101), 0}},
     {Gain(0, 0, 100), kLevels, Gain(0, 0, 101)}},
    {"QueuedFrameOfSameControlDoesNotBlockReplacementOfTarget",
     {{Gain(0, 1, 100), 0}, {Gain(0, 1, 101), 1}, {Gain(0, 1, 102), 0}},
     {Gain(0, 1, 102), Gain(0, 1, 101)}},
    {"GainOfAnotherChannelSurvives",
     {{Gain(0, 0, 100), 0}, {Gain(0, 1, 90), 0}},
     {Gain(0, 0, 100), Gain(0, 1, 90)}},
    {"GainOfOutputWithSameIndexSurvives",
     {{Gain(0, 2, 100), 0}, {Gain(1, 2, 90), 0}},
     {Gain(0, 2, 100), Gain(1, 2, 90)}},
    {"ReturnToFirstChannelDoesNotReplaceAcrossAnother",
     {{Gain(0, 0, 100), 0}, {Gain(0, 1, 90), 0}, {Gain(0, 0, 101), 0}},
     {Gain(0, 0, 100), Gain(0, 1, 90), Gain(0, 0, 101)}},
    {"DraggingSecondChannelReplacesOnlyItsOwn",
     {{Gain(0, 0, 100), 0}, {Gain(0, 1, 90), 0}, {Gain(0, 1, 91), 0}, {Gain(0, 1, 92), 0}},
     {Gain(0, 0, 100), Gain(0, 1, 92)}},
    {"BandOfOneChannelReplacesItself", {{Peq(1, 3, 4, 10), 0}, {Peq(1, 3, 4, 11), 0}}, {Peq(1, 3, 4, 11)}},
    {"OtherBandOfOneChannelSurvives",
     {{Peq(1, 3, 4, 10), 0}, {Peq(1, 3, 5, 11), 0}},
     {Peq(1, 3, 4, 10), Peq(1, 3, 5, 11)}},
    {"GateOfAnotherInputSurvives", {{Gate(0, 5), 0}, {Gate(1, 6), 0}}, {Gate(0, 5), Gate(1, 6)}},
    {"RoutingOfOneOutputReplacesItself", {{Matrix(4, 1), 0}, {Matrix(4, 3), 0}}, {Matrix(4, 3)}},
    {"RoutingOfAnotherOutputSurvives", {{Matrix(4, 1), 0}, {Matrix(5, 3), 0}}, {Matrix(4, 1), Matrix(5, 3)}},
    {"CommandWithoutAddressComparesByCommand", {{WorkMode(1), 0}, {WorkMode(3), 0}}, {WorkMode(3)}},
    {"AppendOneNeverReplaces",
     {{Gain(0, 0, 100), 1}, {Gain(0, 0, 101), 1}},
     {Gain(0, 0, 100), Gain(0, 0, 101)}},
    // Level ticks of a timer faster than the unit: one request waits, the others are skipped.
    {"LevelTicksWhileOneWaitsAreSkipped", {{kLevels, kOnce}, {kLevels, kOnce}, {kLevels, kOnce}}, {kLevels}},
    {"EditAfterWaitingLevelRequestIsNotHeldBackByLaterTicks",
     {{kLevels, kOnce}, {Gain(0, 0, 100), 0}, {kLevels, kOnce}, {kLevels, kOnce}},
     {kLevels, Gain(0, 0, 100)}},
    // A skipped tick is not handed over: a drag around it still leaves only its newest value.
    {"SkippedTickDoesNotBreakReplacement",
     {{kLevels, kOnce}, {Gain(0, 0, 100), 0}, {kLevels, kOnce}, {Gain(0, 0, 101), 0}},
     {kLevels, Gain(0, 0, 101)}},
    {"OnceOnlyLooksAtItsOwnCommand",
     {{Gain(0, 0, 100), 1}, {kLevels, kOnce}, {kKeepAlive, kOnce}},
     {Gain(0, 0, 100), kLevels, kKeepAlive}},
    // Appended without the rule, a level request still counts as waiting for one with it.
    {"PlainAppendedLevelRequestCountsAsWaiting", {{kLevels, 1}, {kLevels, kOnce}}, {kLevels}},
};

// Test names say enough; gtest would otherwise print the case's bytes.
void PrintTo(const QueueCase& c, std::ostream* os)
{
    *os << c.name;
}

class QueueTest : public ::testing::TestWithParam<QueueCase>
{
protected:
    PtyPeer peer;
    LoopOwner owner;
    LCommProc link{owner, ResolverFor(peer.Ports(5))};
};

TEST_P(QueueTest, WritesWhatTheRuleLeaves)
{
    const QueueCase& c = GetParam();
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    // A timeout far beyond the test's waits keeps the in-flight frame from being written again, so
    // the line carries only what the queue releases.
    link.SetTimeOut(10000); // no rewrites while the test looks
    // kInFlight goes out at once and then waits for its reply, so every frame handed after it
    // lands in the queue, where the replacement and skip rules apply.
    link.SendFrame(kInFlight, 1);
    auto first = peer.ReadFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, kInFlight);
    for (const Handed& h : c.handed)
        link.SendFrame(h.frame, h.append);
    // The queue already reflects replacement and skipping before any reply arrives, so its length
    // must equal the number of frames expected on the line.
    EXPECT_EQ(link.QueuedCount(), c.written.size());

    // Each reply releases exactly one queued frame. The loop waits until the owner has the reply
    // before reading the line, because the next frame is written only after the frame handler
    // returns.
    for (std::size_t i = 0; i < c.written.size(); ++i) {
        peer.Write(kReply);
        ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == i + 1; })) << "reply " << i;
        auto next = peer.ReadFrame();
        ASSERT_TRUE(next) << "frame " << i;
        EXPECT_EQ(*next, c.written[i]) << "frame " << i;
    }
    // The last reply empties the queue and ends the busy state; nothing else goes out.
    peer.Write(kReply);
    // The extra one counts the reply to the last written frame, which finds the queue empty.
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == c.written.size() + 1; }));
    // The busy state clears on the I/O side after delivery, so the test waits for it with a bound
    // instead of checking at once.
    ASSERT_TRUE(owner.RunUntil([&] { return !link.IsBusy(); }, 1000ms));
    EXPECT_TRUE(peer.Read(1, 150ms).empty());
}

INSTANTIATE_TEST_SUITE_P(Replacement, QueueTest, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// The same port-5 link as QueueTest, for single scenarios that need no parameter.
class LinkTest : public ::testing::Test
{
protected:
    PtyPeer peer;
    LoopOwner owner;
    LCommProc link{owner, ResolverFor(peer.Ports(5))};
};

TEST_F(LinkTest, NotBusyFrameGoesOutAtOnceAndReplyReleasesNext)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetTimeOut(10000);
    link.SendFrame(kLevels, 1);
    EXPECT_EQ(peer.ReadFrame(), kLevels);
    EXPECT_TRUE(link.IsBusy());
    link.SendFrame(kInFlight, 1);
    // A second frame handed while the first awaits its reply must not reach the line; 100 ms of
    // silence is taken as proof.
    EXPECT_TRUE(peer.Read(1, 100ms).empty()) << "second frame must wait for a reply";
    // Any complete frame releases the next request; replies are not matched to requests.
    peer.Write(MakeFrame(0, 0x77, {1, 2, 3}, 9));
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));
    EXPECT_EQ(peer.ReadFrame(), kInFlight);
}

// The handler itself listens on the line for 150 ms. Any bytes seen there would mean the I/O
// thread wrote the next request before delivery had finished.
TEST_F(LinkTest, NextRequestWaitsUntilTheFrameHandlerHasReturned)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetTimeOut(10000);
    link.SendFrame(kLevels, 1);
    ASSERT_EQ(peer.ReadFrame(), kLevels);
    link.SendFrame(kInFlight, 1);
    bool lineQuietInHandler = false;
    owner.onFrame = [&](const Bytes&) { lineQuietInHandler = peer.Read(1, 150ms).empty(); };
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));
    EXPECT_TRUE(lineQuietInHandler) << "the I/O thread must wait for the handler";
    EXPECT_EQ(peer.ReadFrame(), kInFlight);
}

// A kOnce tick is skipped while a frame of its command is in flight, not only while one waits in
// the queue.
TEST_F(LinkTest, LevelRequestInFlightKeepsTheNextOneOutUntilItsReply)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetTimeOut(10000);
    link.SendFrame(kLevels, kOnce);
    ASSERT_EQ(peer.ReadFrame(), kLevels);
    EXPECT_TRUE(link.IsPending(0x40));
    link.SendFrame(kLevels, kOnce);
    link.SendFrame(kLevels, kOnce);
    // Both ticks were skipped, so the queue stays empty until the gain edit arrives.
    EXPECT_EQ(link.QueuedCount(), 0u);
    link.SendFrame(Gain(0, 0, 100), 0);
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));
    EXPECT_EQ(peer.ReadFrame(), Gain(0, 0, 100));
    // The edit is in flight now, not a level request: the next tick goes into the queue.
    EXPECT_FALSE(link.IsPending(0x40));
    link.SendFrame(kLevels, kOnce);
    EXPECT_EQ(link.QueuedCount(), 1u);
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 2; }));
    EXPECT_EQ(peer.ReadFrame(), kLevels);
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return !link.IsBusy(); }));
    EXPECT_FALSE(link.IsPending(0x40));
    // Idle again: a tick goes out at once.
    link.SendFrame(kLevels, kOnce);
    EXPECT_EQ(peer.ReadFrame(), kLevels);
}

// DropWaiting removes only queued frames of one command and returns how many it removed; the frame
// in flight is left alone.
TEST_F(LinkTest, DroppingWaitingFramesOfOneCommandKeepsTheRestAndTheirReplacement)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetTimeOut(10000);
    link.SendFrame(kLevels, 1);
    ASSERT_EQ(peer.ReadFrame(), kLevels);
    link.SendFrame(kLevels, 1);
    link.SendFrame(Gain(0, 0, 100), 1);
    link.SendFrame(kLevels, 1);
    // Handed with append 0, this frame becomes the target that a later change of the same gain
    // replaces.
    link.SendFrame(Gain(0, 1, 90), 0); // the replacement target, fourth in the queue
    // Two queued level requests go, leaving Gain(0,0,100) and Gain(0,1,90), so the count drops
    // from four to two.
    EXPECT_EQ(link.DropWaiting(0x40), 2u);
    EXPECT_EQ(link.QueuedCount(), 2u);
    // The level request in flight goes on; the target moved with the queue and is still found.
    EXPECT_TRUE(link.IsPending(0x40));
    // The target is still found after the queue shrank: 91 replaces 90 in place and the count
    // stays at two.
    link.SendFrame(Gain(0, 1, 91), 0);
    EXPECT_EQ(link.QueuedCount(), 2u);
    for (const Bytes& expected : {Gain(0, 0, 100), Gain(0, 1, 91)}) {
        const std::size_t before = owner.frames.size();
        peer.Write(kReply);
        ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == before + 1; }));
        EXPECT_EQ(peer.ReadFrame(), expected);
    }
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return !link.IsBusy(); }));
    EXPECT_TRUE(peer.Read(1, 150ms).empty());
}

TEST_F(LinkTest, DeliveredFrameCarriesRoundTripTime)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    // The unit answers only the rewrite, which comes after a whole reply wait: the round trip
    // counts from the first write.
    link.SetTimeOut(60);
    // With a 60 ms reply wait and retries left, the unanswered frame is written a second time. The
    // two reads below take the original and then the rewrite, and only then does the peer answer.
    link.SendFrame(kLevels, 1);
    ASSERT_EQ(peer.ReadFrame(), kLevels);
    ASSERT_EQ(peer.ReadFrame(), kLevels);
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));
    EXPECT_EQ(owner.frames[0].frame, kReply);
    EXPECT_FALSE(owner.frames[0].raw);
    // The round trip is counted from the first write, so it spans at least one whole 60 ms wait;
    // 55 leaves 5 ms of slack for timing.
    EXPECT_GE(owner.frames[0].roundTripMs, 55u);
    EXPECT_LT(owner.frames[0].roundTripMs, 5000u);
}

TEST_F(LinkTest, NothingIsSentWhileClosed)
{
    // Frames handed to a link that is not open are dropped, not queued, so the link never becomes
    // busy.
    link.SendFrame(kLevels, 1);
    EXPECT_FALSE(link.IsBusy());
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.Close();
    link.SendFrame(kLevels, 1);
    EXPECT_FALSE(link.IsBusy());
    EXPECT_TRUE(peer.Read(1, 100ms).empty());
}

TEST_F(LinkTest, OpenRefusesUnknownPortsAndOutOfRangeArguments)
{
    // The resolver lists only port 5. Ports 0 and 99, and rates of 600 and 256000, are refused,
    // and the link stays closed.
    EXPECT_FALSE(link.Open(6, 9600, 8, 0, 0)); // not in the list
    EXPECT_FALSE(link.Open(0, 9600, 8, 0, 0));
    EXPECT_FALSE(link.Open(99, 9600, 8, 0, 0));
    EXPECT_FALSE(link.Open(5, 600, 8, 0, 0));
    EXPECT_FALSE(link.Open(5, 256000, 8, 0, 0));
    EXPECT_FALSE(link.IsOpen());
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    // A second Open on a link already open fails and leaves the first open intact.
    EXPECT_FALSE(link.Open(5, 9600, 8, 0, 0)) << "open already";
}

TEST_F(LinkTest, SecondLinkCannotOpenAPortInUse)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    // Both links resolve the same port; the second can open it only once the first has closed and
    // let it go.
    LCommProc other(owner, ResolverFor(peer.Ports(5)));
    EXPECT_FALSE(other.Open(5, 9600, 8, 0, 0));
    link.Close();
    EXPECT_TRUE(other.Open(5, 9600, 8, 0, 0));
}

TEST_F(LinkTest, ProtocolControlBytesPassBothWaysUnchanged)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetTimeOut(10000);
    // These bytes include values a serial line could treat as flow control, line ends or end of
    // file. The test checks that none of them is altered or dropped in either direction.
    const Bytes controls{0x03, 0x0D, 0x11, 0x13, 0x1A, 0x0A, 0x04, 0x7F, 0x00, 0xFF, 0x1C, 0x15};
    const Bytes out = MakeFrame(1, 0x25, controls);
    link.SendFrame(out, 1);
    EXPECT_EQ(peer.ReadFrame(), out);
    const Bytes in = MakeFrame(0, 0x24, controls, 1);
    peer.Write(in);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));
    EXPECT_EQ(owner.frames[0].frame, in);
}

// An error handler on the owner's thread drives the scan. Each no-reply report for the current id
// hands over the probe for the next id and abandons the unanswered one, up to id 3.
TEST_F(LinkTest, DeviceIdScanReleasesNextProbeFromOwnerThread)
{
    // As the port scan does: on each no-reply report, queue the next probe behind the unanswered
    // one and give that one up.
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    // With no retries and a 20 ms wait, each probe brings one CE_NO_REPLY after a single wait.
    link.SetTimeOut(20);
    link.SetRetryCount(0);
    std::uint8_t id = 1;
    owner.onError = [&](int code, int value) {
        // The report's value carries the probed id. Other codes, stale ids and the last id are
        // ignored, so the scan ends at 3.
        if (code != CE_NO_REPLY || value != id || id == 3) return;
        ++id;
        link.SendFrame(MakeFrame(id, 0x10), 1);
        // The next probe is queued before the unanswered frame is abandoned, so it becomes the
        // next frame written.
        link.AbandonFrameInFlight();
    };
    link.SendFrame(MakeFrame(1, 0x10), 1);
    EXPECT_EQ(peer.ReadFrame(), MakeFrame(1, 0x10));
    ASSERT_TRUE(owner.RunUntil([&] { return id == 2; }));
    EXPECT_EQ(peer.ReadFrame(), MakeFrame(2, 0x10));
    ASSERT_TRUE(owner.RunUntil([&] { return id == 3; }));
    EXPECT_EQ(peer.ReadFrame(), MakeFrame(3, 0x10));
    link.Close();
}

// Two retries with 150 ms waits would rewrite the frame within 500 ms. The silence shows that
// abandoning it also cancels its rewrites.
TEST_F(LinkTest, AnAbandonedFrameIsNotWrittenAgain)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetRetryCount(2);
    link.SetTimeOut(150);
    link.SendFrame(kLevels, 1);
    EXPECT_EQ(peer.ReadFrame(), kLevels);
    link.AbandonFrameInFlight();
    EXPECT_FALSE(link.IsBusy());
    EXPECT_TRUE(peer.Read(1, 500ms).empty()) << "the abandoned frame was written again";
    // The link is idle: the next frame goes out at once.
    link.SendFrame(kInFlight, 1);
    EXPECT_EQ(peer.ReadFrame(), kInFlight);
}

TEST_F(LinkTest, IdlePollFollowsQuietAndStaysOffWhilePaused)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetPollId(7);
    link.SetPollPause(true);
    link.SetTimeOut(10000);
    link.SendFrame(kLevels, 1);
    ASSERT_TRUE(peer.ReadFrame());
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));
    // 2600 ms of quiet is longer than the 2500 ms bound allowed for the poll below, so a poll
    // would have come here had pausing not held it back.
    owner.RunFor(2600ms);
    EXPECT_TRUE(peer.Read(1, 10ms).empty()) << "paused poll sent something";

    const auto unpaused = Clock::now();
    link.SetPollPause(false);
    Bytes got;
    // The nine-byte poll may arrive in pieces, so bytes are gathered across iterations until it is
    // whole.
    ASSERT_TRUE(owner.RunUntil(
        [&] {
            if (got.empty())
                got = peer.Read(9, 1ms);
            else if (got.size() < 9) {
                Bytes more = peer.Read(9 - got.size(), 1ms);
                got.insert(got.end(), more.begin(), more.end());
            }
            return got.size() == 9;
        },
        4000ms));
    // The poll timer runs on from the last request, so the poll comes within one interval.
    EXPECT_LT(Clock::now() - unpaused, 2500ms);
    EXPECT_EQ(got, (Bytes{0x10, 0x02, 0x00, 0x07, 0x01, 0x12, 0x10, 0x03, 0x15}));
    // Once a poll has gone out, GetTimeOut reports the poll reply wait: 2000 when none was set,
    // against 700 in the next test.
    EXPECT_EQ(link.GetTimeOut(), 2000);
}

TEST_F(LinkTest, PollIntervalAndPollReplyWaitCanBeSet)
{
    ASSERT_TRUE(link.Open(5, 9600, 8, 0, 0));
    link.SetPollId(3);
    link.SetPollTimeOut(700);
    link.SetPollInterval(150);
    // An interval of zero is ignored, so 150 ms stays in force.
    link.SetPollInterval(0); // ignored
    link.SetTimeOut(10000);
    const auto sent = Clock::now();
    link.SendFrame(kLevels, 1);
    ASSERT_EQ(peer.ReadFrame(), kLevels);
    peer.Write(kReply);
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 1; }));

    // Two polls in a row, each one interval after the request before it.
    const Bytes poll = {0x10, 0x02, 0x00, 0x03, 0x01, 0x12, 0x10, 0x03, 0x11};
    std::vector<Clock::time_point> polls;
    Bytes got;
    ASSERT_TRUE(owner.RunUntil(
        [&] {
            Bytes more = peer.Read(poll.size() - got.size(), 0ms);
            got.insert(got.end(), more.begin(), more.end());
            if (got.size() == poll.size()) {
                EXPECT_EQ(got, poll);
                got.clear();
                polls.push_back(Clock::now());
                // Only the first poll is answered, which lets the second follow one interval
                // later.
                if (polls.size() == 1) peer.Write(kReply);
            }
            return polls.size() == 2;
        },
        1800ms))
        << "no poll well within the default interval";
    // Seen from here a poll can only be late, never early: each bound counts from the request.
    EXPECT_GE(polls[0] - sent, 145ms);
    EXPECT_GE(polls[1] - sent, 2 * 145ms);
    EXPECT_EQ(link.GetTimeOut(), 700);
}

TEST_F(LinkTest, ByteWiseRateDeliversEachByteAsRawFrame)
{
    // At 115200 every byte received is delivered alone as a raw frame, even the frame-start pair
    // 10 02, so three bytes make three deliveries.
    ASSERT_TRUE(link.Open(5, 115200, 8, 0, 0));
    peer.Write({0x10, 0x02, 0x55});
    ASSERT_TRUE(owner.RunUntil([&] { return owner.frames.size() == 3; }));
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(owner.frames[i].raw);
        ASSERT_EQ(owner.frames[i].frame.size(), 1u);
    }
    EXPECT_EQ(owner.frames[2].frame[0], 0x55);
}

} // namespace
