// Reply dispatch of the main window, fed with hand-written frames while it is connected to a
// simulated unit that shows what the window sends in answer.

#include "tests/editor/editor_test_support.h"

#include "editor/tfm_lock_password.h"
#include "editor/tfm_main.h"
#include "link/commands.h"

#include <QComboBox>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

// Frames as the unit sends them: 10 02 <unit id> 00 <LEN> <code> <payload> 10 03 <check>. The
// check byte is never verified, so these carry 00 there.
const Bytes kAckFromUnit1{0x10, 0x02, 0x01, 0x00, 0x01, 0x01, 0x10, 0x03, 0x00};
const Bytes kProbeReplyFromNoOne{0x10, 0x02, 0x00, 0x00, 0x01, 0x10, 0x10, 0x03, 0x00};
// The same length and code, but the trailer was hit on the line.
const Bytes kDamagedProbeReply{0x10, 0x02, 0x00, 0x00, 0x01, 0x10, 0x55, 0x03, 0x00};
const Bytes kLockedStatus{0x10, 0x02, 0x01, 0x00, 0x07, 0x2C, 0, 0, 0, 0, 0, 1, 0x10, 0x03, 0x00};
const Bytes kShortLockedStatus{0x10, 0x02, 0x01, 0x00, 0x06, 0x2C, 0, 0, 0, 0, 1, 0x10, 0x03, 0x00};
const Bytes kShortPassReply{0x10, 0x02, 0x01, 0x00, 0x02, 0x2D, 0x00, 0x10, 0x03, 0x00};

struct Connected
{
    Connected()
    {
        editor = std::make_unique<EditorUnderTest>(UnitOptions(1));
        unit = &editor->Unit();
        EXPECT_TRUE(WaitFor([&] { return Inside(Main()).StatusPanelText(2) == "OnLine"; }));
        // The connect goes on with the read-back of presets and settings, which ends with the
        // keep-alive after the last settings block; what follows here must not meet its tail.
        EXPECT_TRUE(WaitFor([&] { return ReadBackOver(); }));
        // Written only once the keep-alive has had its answer.
        EXPECT_TRUE(SendMarker(Main(), *unit));
        unit->ClearReceived();
    }

    bool ReadBackOver() const
    {
        const uint8_t lastBlock = static_cast<uint8_t>(kModel3x6.TRANSFER_BLOCKS - 1);
        bool lastBlockAsked = false;
        for (const Bytes& f : unit->ReceivedFrames()) {
            if (f.size() < 9) continue;
            if (f[5] == mcs::kReadSettingsBlock && f[4] == 2 && f[6] == lastBlock) lastBlockAsked = true;
            if (lastBlockAsked && f[5] == mcs::kKeepAlive) return true;
        }
        return false;
    }

    TfmMain& Main() { return editor->Main(); }
    void Feed(const Bytes& frame) { Main().OnCommFrame(frame, 5); }
    // Commands other than the idle poll and the level requests that reached the unit.
    std::vector<Bytes> Sent() const
    {
        std::vector<Bytes> sent;
        for (const Bytes& f : unit->ReceivedFrames())
            if (f.size() > 5 && f[5] != mcs::kKeepAlive && f[5] != mcs::kLevels) sent.push_back(f);
        return sent;
    }

    std::unique_ptr<EditorUnderTest> editor;
    SimUnitRunner* unit = nullptr;
};

struct FollowUp
{
    TPendingOp op;
    uint8_t command;
    Bytes payload;
};

void PrintTo(const FollowUp& f, std::ostream* os)
{
    *os << "pending " << int(f.op) << " -> 0x" << std::hex << int(f.command);
}

std::string FollowUpName(const ::testing::TestParamInfo<FollowUp>& info)
{
    static const char* const names[] = {"None",   "Recall",   "Store",      "FactoryDefault",
                                        "Upload", "Download", "CopyChannel"};
    return names[info.param.op];
}

class AcknowledgeFollowUp : public ::testing::TestWithParam<FollowUp>
{
};

TEST_P(AcknowledgeFollowUp, RunsOnceForThePendingOperation)
{
    const FollowUp& f = GetParam();
    Connected c;
    Inside(c.Main()).SetPendingOp(f.op);
    c.Feed(kAckFromUnit1);
    EXPECT_EQ(Inside(c.Main()).PendingOp(), pdNone);
    ASSERT_TRUE(WaitFor([&] { return !c.Sent().empty(); }, 10s));
    const Bytes frame = c.Sent().front();
    EXPECT_EQ(frame[3], 1);
    EXPECT_EQ(frame[5], f.command);
    EXPECT_EQ(Bytes(frame.begin() + 6, frame.end() - 3), f.payload);

    // A second acknowledge finds nothing pending. The chain the follow-up began goes on with
    // other requests; the follow-up itself is not sent again.
    c.Feed(kAckFromUnit1);
    ASSERT_TRUE(SendMarker(c.Main(), *c.unit));
    int followUps = 0;
    for (const Bytes& sent : c.Sent())
        if (sent[5] == f.command && Bytes(sent.begin() + 6, sent.end() - 3) == f.payload) ++followUps;
    EXPECT_EQ(followUps, 1);
}

INSTANTIATE_TEST_SUITE_P(Dispatch, AcknowledgeFollowUp,
                         ::testing::Values(FollowUp{pdRecall, 0x27, {0x00}}, FollowUp{pdStore, 0x21, {0x00}},
                                           FollowUp{pdFactoryDefault, 0x22, {}},
                                           FollowUp{pdUpload, 0x28, {0x00}},
                                           FollowUp{pdCopyChannel, 0x22, {}}),
                         FollowUpName);

TEST(Dispatch, AnAcknowledgeWithNothingPendingDoesNothing)
{
    Connected c;
    ASSERT_EQ(Inside(c.Main()).PendingOp(), pdNone);
    c.Feed(kAckFromUnit1);
    ASSERT_TRUE(SendMarker(c.Main(), *c.unit));
    EXPECT_TRUE(c.Sent().empty());
    EXPECT_EQ(Inside(c.Main()).StatusPanelText(2), "OnLine");
}

TEST(Dispatch, CodesOutsideTheTableChangeNothing)
{
    Connected c;
    TfmMain& main = c.Main();
    Inside(main).SetPendingOp(pdRecall);
    const int ids = Inside(main).cbIdNumber()->count();
    for (const uint8_t code : {0x00, 0x02, 0x11, 0x12, 0x15, 0x2E, 0x3F, 0x41, 0x7F, 0xFF}) {
        SCOPED_TRACE(int(code));
        c.Feed({0x10, 0x02, 0x01, 0x00, 0x02, code, 0x01, 0x10, 0x03, 0x00});
    }
    ASSERT_TRUE(SendMarker(main, *c.unit));
    EXPECT_TRUE(c.Sent().empty());
    EXPECT_FALSE(main.findChild<QTimer*>("tmUnlockPrompt")->isActive());
    EXPECT_EQ(Inside(main).PendingOp(), pdRecall);
    EXPECT_EQ(Inside(main).StatusPanelText(2), "OnLine");
    EXPECT_EQ(Inside(main).cbIdNumber()->count(), ids);
    EXPECT_EQ(main.GetDeviceId(), 1);
    EXPECT_TRUE(c.editor->notifier->messages.empty());
    EXPECT_FALSE(c.editor->forms->fmLockPassWord->isVisible());
}

TEST(Dispatch, ADamagedFrameIsNoProbeReply)
{
    Connected c;
    TfmMain& main = c.Main();
    main.setEnabled(false);
    c.Feed(kDamagedProbeReply);
    EXPECT_FALSE(main.isEnabled());
    // The undamaged frame is the "no unit" probe reply, which enables the window again.
    c.Feed(kProbeReplyFromNoOne);
    EXPECT_TRUE(main.isEnabled());
}

TEST(Dispatch, AShortLockStatusIsIgnoredWhole)
{
    Connected c;
    c.Feed(kShortLockedStatus);
    c.Feed(kShortPassReply);
    ASSERT_TRUE(SendMarker(c.Main(), *c.unit));
    // No prompt is owed either.
    EXPECT_FALSE(c.Main().findChild<QTimer*>("tmUnlockPrompt")->isActive());
    EXPECT_FALSE(c.editor->forms->fmLockPassWord->isVisible());
    EXPECT_TRUE(c.Sent().empty());

    c.Feed(kLockedStatus);
    EXPECT_TRUE(WaitFor([&] { return c.editor->forms->fmLockPassWord->isVisible(); }, 10s));
}

TEST(Dispatch, AnUnlockPromptOwedToAUnitGoneIsNotShown)
{
    Connected c;
    TfmMain& main = c.Main();
    auto* promptTimer = main.findChild<QTimer*>("tmUnlockPrompt");
    ASSERT_NE(promptTimer, nullptr);
    TfmLockPassWord& prompt = *c.editor->forms->fmLockPassWord;

    c.Feed(kLockedStatus);
    ASSERT_TRUE(promptTimer->isActive());
    main.Disconnect();
    ASSERT_TRUE(WaitFor([&] { return !promptTimer->isActive(); }, 10s));
    EXPECT_FALSE(prompt.isVisible()) << "the unit that was owed it has gone";

    // The next locked unit is owed a prompt of its own.
    Inside(main).bnConnect()->click();
    ASSERT_TRUE(WaitFor([&] { return main.IsOnline(); }));
    c.Feed(kLockedStatus);
    EXPECT_TRUE(WaitFor([&] { return prompt.isVisible(); }, 10s));
}

TEST(Dispatch, ChoosingTheCurrentUnitAgainSendsNothing)
{
    Connected c;
    TfmMain& main = c.Main();
    ASSERT_EQ(Inside(main).cbIdNumber()->count(), 1);
    Inside(main).cbIdNumber()->activated(0);
    ASSERT_TRUE(SendMarker(main, *c.unit));
    EXPECT_TRUE(c.Sent().empty());
}

} // namespace
