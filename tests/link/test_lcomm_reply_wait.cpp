// The reply wait against the idle poll, played step by step: the test says when the reply wait
// runs out and when the poll timer ticks, so every order of the two is met, not only the one a
// fast machine happens to give. An answered frame stays answered whatever comes first; an
// unanswered one is written again after its reply wait.
#include <gtest/gtest.h>

#include "link/lcomm.h"
#include "tests/link/test_comm_support.h"

using namespace commtest;

namespace {

const Bytes kMute = MakeFrame(1, 0x35, {0x00, 0x01, 0x01});
const Bytes kGain = MakeFrame(1, 0x34, {0x00, 0x00, 0x03});
const Bytes kKeepAlive = MakeFrame(1, 0x12);
const Bytes kAck = MakeFrame(0, 0x01, {}, 1);
const Bytes kKeepAliveReply = MakeFrame(0, 0x12, {}, 1);
// The ack with its trailer's 03 hit: whole by its LEN byte, but it answers nothing.
const Bytes kDamagedAck = {0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x04, 0x00};
// Handed over at the end of every case: the next frame on the line must be this one, so that a
// rewrite left over from the case would show.
const Bytes kLast = MakeFrame(1, 0x34, {0x00, 0x02, 0x50});

// The poll ticks only when a step says so.
constexpr int kPollNeverByItself = 24 * 60 * 60 * 1000;

struct Step
{
    enum Kind
    {
        Hand,         // the owner hands `frame` over as a settings change
        Written,      // the next frame on the line is `frame`
        Answer,       // the unit answers `frame`, `copies` times back to back in one write
        ReplyWaitEnd, // the reply wait runs out in silence
        PollTick,     // the idle poll's timer ticks
    } kind;
    Bytes frame;
    int copies = 1;
};

Step HandOver(const Bytes& f)
{
    return {Step::Hand, f};
}
Step Written(const Bytes& f)
{
    return {Step::Written, f};
}
Step Answer(const Bytes& reply, int copies = 1)
{
    return {Step::Answer, reply, copies};
}
const Step kReplyWaitEnds{Step::ReplyWaitEnd, {}};
const Step kPollTicks{Step::PollTick, {}};

struct RaceCase
{
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const RaceCase& c, std::ostream* os)
{
    *os << c.name;
}

const RaceCase kCases[] = {
    {"ReplyWaitEndsBeforeThePollTicks",
     {HandOver(kMute), Written(kMute), Answer(kAck), kReplyWaitEnds, kReplyWaitEnds, kReplyWaitEnds,
      kPollTicks, Written(kKeepAlive), Answer(kKeepAliveReply)}},
    {"PollTicksBeforeTheReplyWaitEnds",
     {HandOver(kMute), Written(kMute), Answer(kAck), kPollTicks, Written(kKeepAlive), Answer(kKeepAliveReply),
      kReplyWaitEnds, kReplyWaitEnds, kReplyWaitEnds}},
    {"EachPollIsWrittenOnce",
     {kPollTicks, Written(kKeepAlive), Answer(kKeepAliveReply), kReplyWaitEnds, kPollTicks,
      Written(kKeepAlive), Answer(kKeepAliveReply), kPollTicks, Written(kKeepAlive), Answer(kKeepAliveReply),
      kReplyWaitEnds, kReplyWaitEnds}},
    // Rewritten twice and then reported, had it gone unanswered.
    {"SilenceAfterAnAnswerIsNoLostReply",
     {HandOver(kMute), Written(kMute), Answer(kAck), kReplyWaitEnds, kReplyWaitEnds, kReplyWaitEnds,
      kReplyWaitEnds, kReplyWaitEnds, kReplyWaitEnds, kReplyWaitEnds, kReplyWaitEnds}},
    {"UnansweredFrameIsWrittenAgainAfterEachReplyWait",
     {HandOver(kMute), Written(kMute), kReplyWaitEnds, Written(kMute), kReplyWaitEnds, Written(kMute),
      Answer(kAck), kReplyWaitEnds, kReplyWaitEnds}},
    {"PollWaitsWhileAFrameIsUnanswered",
     {HandOver(kMute), Written(kMute), kPollTicks, kReplyWaitEnds, Written(kMute), kPollTicks, Answer(kAck),
      kReplyWaitEnds}},
    {"UnansweredPollIsWrittenAgainAndNotPolledOver",
     {kPollTicks, Written(kKeepAlive), kPollTicks, kReplyWaitEnds, Written(kKeepAlive),
      Answer(kKeepAliveReply), kReplyWaitEnds}},
    // Both copies are read before the frame that the first one released goes out: the second
    // answers nothing, and that frame's lost reply still costs it a rewrite.
    {"DuplicatedReplyDoesNotAnswerTheNextFrame",
     {HandOver(kMute), Written(kMute), HandOver(kGain), Answer(kAck, 2), Written(kGain), kReplyWaitEnds,
      Written(kGain), Answer(kAck), kReplyWaitEnds, kReplyWaitEnds}},
    {"DamagedReplyLeavesTheFrameUnanswered",
     {HandOver(kMute), Written(kMute), Answer(kDamagedAck), kReplyWaitEnds, Written(kMute), Answer(kAck),
      kReplyWaitEnds, kReplyWaitEnds}},
};

class ReplyWaitRace : public ::testing::TestWithParam<RaceCase>
{
protected:
    // The next frame the link writes, the loop running meanwhile.
    Bytes NextFrame()
    {
        Bytes frame;
        auto want = [&] { return frame.size() < 5 ? std::size_t{5} : frame[4] + std::size_t{8}; };
        EXPECT_TRUE(owner.RunUntil([&] {
            const Bytes b = peer.Read(want() - frame.size(), 0ms);
            frame.insert(frame.end(), b.begin(), b.end());
            return frame.size() == want();
        }));
        return frame;
    }

    void Play(const Step& step)
    {
        switch (step.kind) {
        case Step::Hand: link.SendFrame(step.frame, 0); break;
        case Step::Written: EXPECT_EQ(NextFrame(), step.frame); break;
        case Step::Answer: {
            const std::size_t before = owner.frames.size();
            const bool releases = step.frame != kDamagedAck;
            Bytes copies;
            for (int i = 0; i < step.copies; ++i)
                copies.insert(copies.end(), step.frame.begin(), step.frame.end());
            peer.Write(copies);
            // Delivered, and (the last copy answers with nothing queued) the link idle again.
            const std::size_t delivered = before + static_cast<std::size_t>(step.copies);
            ASSERT_TRUE(owner.RunUntil(
                [&] { return owner.frames.size() == delivered && (!releases || !link.IsBusy()); }));
            break;
        }
        case Step::ReplyWaitEnd: {
            const int mark = wait->RunOut();
            ASSERT_TRUE(owner.RunUntil([&] { return wait->HasRunOut(mark); }));
            break;
        }
        case Step::PollTick: owner.TickTimers(); break;
        }
    }

    PtyPeer peer;
    LoopOwner owner;
    std::shared_ptr<ManualLineWait> wait = std::make_shared<ManualLineWait>();
    LCommProc link{owner, ResolverFor(peer.Ports(7)), wait};
};

TEST_P(ReplyWaitRace, WritesEachFrameAsOftenAsItGoesUnanswered)
{
    ASSERT_TRUE(link.Open(7, 9600, 8, 0, 0));
    link.SetRetryCount(2);
    link.SetPollInterval(kPollNeverByItself);
    for (const Step& step : GetParam().steps) {
        Play(step);
        if (HasFatalFailure()) return;
    }
    ASSERT_FALSE(link.IsBusy());
    link.SendFrame(kLast, 1);
    EXPECT_EQ(NextFrame(), kLast) << "nothing was written between the case's frames and this one";
    EXPECT_TRUE(owner.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Orders, ReplyWaitRace, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
