// The whole editor against a unit whose line misbehaves: what reached the unit is checked, not
// only that the editor lived through it.

#include "tests/editor/test_preset_support.h"

#include "editor/tfm_main.h"
#include "editor/tfm_process.h"
#include "editor/tfm_store_recall.h"
#include "link/commands.h"
#include "link/lcmd.h"
#include "unit/model_4x8.h"
#include "unit/settings_text.h"
#include "unit/unit_control.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// True when the request whose reply went out damaged reached the unit again right after it:
// the link's rewrite of the frame in flight, which nothing else can come between.
bool TheDamagedRequestWasWrittenAgain(const SimUnitRunner& unit)
{
    const auto index = unit.DamagedRequestIndex();
    const auto frames = unit.ReceivedFrames();
    return index && *index + 1 < frames.size() && frames[*index + 1] == frames[*index];
}

// True when a setting or transfer request reached the unit twice in a row. Level requests and
// idle polls are left out: the timers send them again and again, unchanged, by design.
bool SomeSettingOrTransferRequestCameTwice(const SimUnitRunner& unit)
{
    const auto frames = unit.ReceivedFrames();
    auto repeated = [](uint8_t command) { return command == mcs::kLevels || command == mcs::kKeepAlive; };
    for (size_t i = 1; i < frames.size(); ++i)
        if (frames[i] == frames[i - 1] && frames[i].size() > CommandFrame::kCommandOffset &&
            !repeated(frames[i][CommandFrame::kCommandOffset]))
            return true;
    return false;
}

class DamagedReplyBuilds : public ::testing::TestWithParam<BuildCase>
{
};

// The reply wait of a transfer is longer than the idle poll's interval in the 3x6 build and
// equal to it in the 4x8 one; either way the request is written again and the chain goes on.
TEST_P(DamagedReplyBuilds, AReadBackCompletesAfterOneDamagedReply)
{
    const ModelParams& model = GetParam().model;
    SimUnitOptions options = PresetUnit(model, {2, 5});
    options.damageReply = 6; // after the probe, the identification and the lock status
    PresetEditor editor(options, model);
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(WaitFor([&] { return unit.RepliesSent() >= 6; }));
    ASSERT_TRUE(editor.WaitForReadBack(unit, 30s));
    EXPECT_TRUE(TheDamagedRequestWasWrittenAgain(unit));
    EXPECT_EQ(editor.Main().UnitControl().GetSettingsText(), unit.SettingsText());
    EXPECT_EQ(editor.forms->fmStoreRecall->PresetName(5), "User Preset 05");
    EXPECT_TRUE(editor.notifier->messages.empty()) << editor.notifier->Texts().join("|").toStdString();
}

TEST_P(DamagedReplyBuilds, ADownloadCompletesAfterOneDamagedReply)
{
    const ModelParams& model = GetParam().model;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PresetEditor editor(PresetUnit(model, {2, 5}), model);
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    const QString chosen = dir.filePath("bank");
    editor.dialogs->saveAnswers = {chosen};
    main.MenuAction("Upload1")->trigger();
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(chosen + ".unt") && !main.Transfer().Busy(); }));

    std::vector<std::string> before;
    for (int p = 1; p <= 32; ++p)
        before.push_back(unit.PresetRecord(p));
    unit.ClearReceived();
    // Well into the blocks of the first record.
    unit.SetDamageReply(unit.RepliesSent() + 5);
    editor.dialogs->openAnswers = {chosen + ".unt"};
    main.MenuAction("Download1")->trigger();
    ASSERT_TRUE(
        WaitFor([&] { return HasReceived(unit, 1, mcs::kPresetStatus) && !main.Transfer().Busy(); }, 30s));
    EXPECT_TRUE(TheDamagedRequestWasWrittenAgain(unit));
    for (int p = 1; p <= 32; ++p)
        EXPECT_EQ(unit.PresetRecord(p), before[p - 1]) << "preset " << p;
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(editor.forms->fmProcess->isVisible());
    EXPECT_TRUE(main.IsOnline());
    EXPECT_TRUE(editor.notifier->messages.empty()) << editor.notifier->Texts().join("|").toStdString();
}

// A preset file opened online sends the whole setting, 124 commands queued at once; a unit that
// answers every one of them twice must still get every one, and once.
TEST(HostileLine, APresetFileOpenedOnlineReachesAUnitThatRepliesTwice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SimUnitOptions options = PresetUnit(kModel3x6, {});
    options.duplicateReplies = true;
    PresetEditor editor(options);
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));

    // The unit's own settings with every input gain moved, as a file from another unit.
    const std::string text = unit.SettingsText();
    LUnitControl model(kModel3x6);
    ASSERT_TRUE(model.LoadSettingsText(text));
    for (int i = 0; i < kModel3x6.N_IN; ++i)
        model.SetGain(mcs::kInput, i, static_cast<uint8_t>(100 + i));
    const std::string changed = model.GetSettingsText();
    ASSERT_NE(changed, text);
    const QString path = WriteTestFile(dir, "other.prs", PresetFileBytes(changed));
    unit.ClearReceived();
    editor.dialogs->openAnswers = {path};
    editor.Main().bnOpenClick();
    ASSERT_TRUE(WaitFor([&] { return unit.ReceivedCount() >= 124 && !editor.Main().Transfer().Busy(); }));
    ASSERT_TRUE(SendMarker(editor.Main(), unit));
    EXPECT_EQ(unit.SettingsText(), changed);
    const auto frames = unit.ReceivedFrames();
    size_t settings = 0;
    for (const auto& f : frames)
        settings += f.size() > 5 && f[5] != mcs::kKeepAlive && f[5] != mcs::kLevels;
    EXPECT_EQ(settings, 124u);
    EXPECT_FALSE(SomeSettingOrTransferRequestCameTwice(unit));
}

INSTANTIATE_TEST_SUITE_P(Builds, DamagedReplyBuilds, ::testing::ValuesIn(kBuilds), CaseName);

} // namespace
