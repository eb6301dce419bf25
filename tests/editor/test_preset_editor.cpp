// The preset operations of the whole editor against simulated units on pseudo-terminals: the
// read-back after the connect, store and recall through the dialogs, the factory reset, the
// bank upload into a unit file and its download, a unit that falls silent halfway, and what
// may run at the same time.

#include "tests/editor/test_preset_support.h"

#include "editor/preset_files.h"
#include "editor/tfm_copy.h"
#include "editor/tfm_main.h"
#include "editor/tfm_process.h"
#include "editor/tfm_store_name.h"
#include "editor/tfm_store_recall.h"
#include "editor/tfm_test.h"
#include "link/commands.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Returns the whole file as a byte string. A file that cannot be opened gives an empty string
// rather than a failure, so the comparison with the expected bank is what then fails.
std::string FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// Builds the bank file the unit should produce from what the simulated unit holds right now: each
// preset's used flag and its record. Call it before anything changes the unit's presets, or it
// describes the changed bank.
std::string UnitBankFile(const ModelParams& model, const SimUnitRunner& unit)
{
    return ExpectedUnitFile(
        model, [&](int p) { return unit.PresetUsed(p); }, [&](int p) { return unit.PresetRecord(p); });
}

// Hands a command straight to the simulated unit inside WithUnit, past the editor and its link.
// The editor learns of the change only when it reads the unit.
void Tell(SimUnitRunner& unit, const LCmd& command)
{
    unit.WithUnit([&](SimUnit& u) { u.Receive(command.GetFrame(LCmd::kModeFrame)); });
}

TEST(PresetEditor, TheReadBackFillsThePresetStripAndTheList)
{
    PresetEditor editor(PresetUnit(kModel3x6, {4, 8}));
    SimUnitRunner& unit = editor.Unit();
    // Preset 8 is recalled on the unit itself, so the strip can show it only if the read-back
    // picked it up.
    Tell(unit, CM_MCS_CMD(1, mcs::kRecallPreset, 8)); // before the editor's first look at it
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    // The strip shows the eighth user preset as U07, and the sixth as U05 in the store test below.
    // Its number is one less than the preset number the list and the unit use.
    EXPECT_EQ(Inside(main).edPresetNum()->text(), "U07");
    EXPECT_EQ(Inside(main).edPreset()->text(), "User Preset 08");
    EXPECT_EQ(editor.forms->fmStoreRecall->PresetName(4), "User Preset 04");
    EXPECT_EQ(editor.forms->fmStoreRecall->PresetName(8), "User Preset 08");
    // Preset 5 was never stored, so the list shows the unused name.
    EXPECT_EQ(editor.forms->fmStoreRecall->PresetName(5), "Default Preset");
    EXPECT_EQ(main.UnitControl().GetSettingsText(), unit.SettingsText());
    EXPECT_TRUE(Inside(main).bStore()->isEnabled());
    EXPECT_TRUE(editor.notifier->messages.empty());
}

TEST(PresetEditor, TheReadBackThatTheLockStatusStartsHoldsOffTheOthersAtOnce)
{
    PresetEditor editor(PresetUnit(kModel3x6, {2}));
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    unit.ClearReceived();
    // An unlocked unit's lock status, as after the identification: 10 02 01 00 07 2C .. 10 03 xx.
    const std::vector<uint8_t> unlocked{0x10, 0x02, 0x01, 0x00, 0x07, 0x2C, 0,   0,
                                        0,    0,    0,    0,    0x10, 0x03, 0x00};
    // The lock status is fed to the window as if the unit had sent it, so a read-back starts with
    // no request from the editor.
    main.OnCommFrame(unlocked, 5);
    // From the request on, not only from the unit's first answer.
    EXPECT_TRUE(main.Transfer().Busy());
    EXPECT_FALSE(Inside(main).bStore()->isEnabled());
    // Store and recall are refused while that read-back runs. The counts further down confirm that
    // none of their commands reached the unit.
    EXPECT_FALSE(main.StorePreset(4, "Too early     "));
    EXPECT_FALSE(main.RecallPreset(2));
    ASSERT_TRUE(WaitFor([&] { return !main.Transfer().Busy(); }));
    // Exactly one read-back's worth of block requests: the lock status did not start a second one.
    EXPECT_EQ(CountReceived(unit, mcs::kReadSettingsBlock), kModel3x6.TRANSFER_BLOCKS);
    EXPECT_EQ(CountReceived(unit, mcs::kPresetName), 0);
    EXPECT_EQ(CountReceived(unit, mcs::kRecallPreset), 0);
    EXPECT_TRUE(Inside(main).bStore()->isEnabled());
    EXPECT_TRUE(editor.notifier->messages.empty());
}

TEST(PresetEditor, StoreAndRecallThroughTheDialogs)
{
    PresetEditor editor(PresetUnit(kModel3x6, {2}));
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    TfmStoreRecall& list = *editor.forms->fmStoreRecall;
    TfmStoreName& name = *editor.forms->fmStoreName;

    Inside(main).bStore()->click();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.lPresetSelect()->text(), "Store Preset");
    // Cell (1, 6) picks user preset 6 for the store and opens the name dialog.
    list.vledPresetNameSelectCell(1, 6);
    ASSERT_TRUE(name.isVisible());
    name.edName()->setText("Hello");
    name.btnOKClick();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(Inside(main).edPresetNum()->text(), "U05");
    // The name is padded to 14 characters ("Hello" and nine spaces). It shows in the strip before
    // the unit has confirmed anything; the wait that follows is for the unit.
    EXPECT_EQ(Inside(main).edPreset()->text(), "Hello         ");
    ASSERT_TRUE(WaitFor([&] { return unit.PresetUsed(6); }));
    EXPECT_EQ(unit.PresetName(6), "Hello         ");
    EXPECT_EQ(list.PresetName(6), "Hello         ");
    ASSERT_TRUE(WaitFor([&] { return !main.Transfer().Busy(); }));

    // Recall of the factory preset.
    Inside(main).bRecall()->click();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.lPresetSelect()->text(), "Recall Preset");
    // Cell (0, 1) picks factory preset 0. A recall takes no name, so the name edit is disabled.
    list.vledPresetNameSelectCell(0, 1);
    EXPECT_FALSE(name.edName()->isEnabled());
    name.btnOKClick();
    // The window's current preset changes at once, before the recall has reached the unit.
    EXPECT_EQ(main.CurrentPreset(), 0);
    ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, 1, mcs::kRecallPreset) && !main.Transfer().Busy(); }));
    EXPECT_EQ(Inside(main).edPresetNum()->text(), "F00");
    EXPECT_EQ(Inside(main).edPreset()->text(), "Default Preset");
    EXPECT_EQ(unit.CurrentPreset(), 0);
}

TEST(PresetEditor, FactoryDefaultAsksFirst)
{
    PresetEditor editor(PresetUnit(kModel3x6, {3}));
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    // Answers are used in order: the first confirmation is declined, the second accepted.
    editor.notifier->answers = {false, true};

    main.MenuAction("FactoryDefault1")->trigger();
    EXPECT_EQ(editor.notifier->questions, QStringList{"Are you Sure to Reset Unit to Factory Default?"});
    // Checked only after a marker has gone through, so a reset sent by the declined confirmation
    // would have arrived first.
    ASSERT_TRUE(SendMarker(main, unit));
    EXPECT_FALSE(HasReceived(unit, 1, mcs::kFactoryReset));

    unit.ClearReceived();
    main.MenuAction("FactoryDefault1")->trigger();
    ASSERT_TRUE(WaitFor(
        [&] { return CountReceived(unit, mcs::kReadSettingsBlock) >= 11 && !main.Transfer().Busy(); }));
    const auto frames = ReceivedFrames(unit);
    std::vector<uint8_t> codes;
    // Level requests and keep-alives come from timers at any moment. With them left out, the reset
    // must come first, followed by the preset status that starts the read-back.
    for (const Received& r : frames)
        if (r.command != mcs::kLevels && r.command != mcs::kKeepAlive) codes.push_back(r.command);
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[0], mcs::kFactoryReset);
    EXPECT_EQ(codes[1], mcs::kPresetStatus);
    EXPECT_FALSE(unit.PresetUsed(3));
    // The list follows the reset through that read-back: the stored preset 3 is gone.
    EXPECT_EQ(editor.forms->fmStoreRecall->PresetName(3), "Default Preset");
}

class PresetEditorBuilds : public ::testing::TestWithParam<BuildCase>
{
};

TEST_P(PresetEditorBuilds, UploadSavesTheBankAndADownloadGivesItBack)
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
    EXPECT_TRUE(editor.forms->fmProcess->isVisible());
    EXPECT_EQ(editor.forms->fmProcess->StatusText(), "Upload preset now , please wait...");
    EXPECT_FALSE(main.MenuAction("Download1")->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return QFile::exists(chosen + ".unt"); }));
    EXPECT_FALSE(editor.forms->fmProcess->isVisible());
    // The save dialog is offered only unit files.
    EXPECT_EQ(editor.dialogs->saveFilters, QStringList{"*.unt (*.[uU][nN][tT])"});
    const std::string file = FileBytes(chosen + ".unt");
    EXPECT_EQ(file, UnitBankFile(model, unit));
    EXPECT_EQ(file.size(), static_cast<size_t>(model.UNIT_FILE_SIZE));
    EXPECT_TRUE(main.MenuAction("Download1")->isEnabled());
    // Besides the bank itself, nothing is left in the folder, hidden files included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bank.unt"});

    // The unit loses its presets; the file brings them back.
    std::vector<std::string> before;
    for (int p = 1; p <= 32; ++p)
        before.push_back(unit.PresetRecord(p));
    // A reset followed by a store of preset 9 makes the unit differ from the file. The download
    // must restore every record, not only the ones the reset emptied.
    Tell(unit, CM_MCS_CMD(1, mcs::kFactoryReset));
    Tell(unit, CM_MCS_CMD(1, mcs::kStorePreset, 9));
    editor.dialogs->openAnswers = {chosen + ".unt"};
    unit.ClearReceived();
    main.MenuAction("Download1")->trigger();
    // The main window stays disabled for the whole download, with the progress form shown.
    EXPECT_FALSE(main.isEnabled());
    EXPECT_TRUE(editor.forms->fmProcess->isVisible());
    EXPECT_TRUE(editor.forms->fmProcess->ProgressBar()->isEnabled());
    ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, 1, mcs::kPresetStatus) && !main.Transfer().Busy(); }));
    for (int p = 1; p <= 32; ++p)
        EXPECT_EQ(unit.PresetRecord(p), before[p - 1]) << "preset " << p;
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(editor.forms->fmProcess->isVisible());
    EXPECT_EQ(CountReceived(unit, mcs::kDownload), 2 * model.TRANSFER_BLOCKS);
    EXPECT_EQ(editor.forms->fmStoreRecall->PresetName(5), "User Preset 05");
    EXPECT_TRUE(editor.notifier->messages.empty()) << editor.notifier->Texts().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Builds, PresetEditorBuilds, ::testing::ValuesIn(kBuilds), CaseName);

struct SilenceCase
{
    const char* name;
    bool download;
};

void PrintTo(const SilenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class PresetEditorSilence : public ::testing::TestWithParam<SilenceCase>
{
};

// Once the transfer is under way, the unit answers 12 more frames and then nothing. The window
// must end the transfer, go offline and leave nothing pending.
TEST_P(PresetEditorSilence, AUnitThatFallsSilentEndsTheTransferForGood)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ModelParams model = FastModel();
    PresetEditor editor(PresetUnit(kModel3x6, {1, 2, 3, 4, 5, 6}), model);
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();

    if (GetParam().download) {
        const std::string file = UnitBankFile(kModel3x6, unit);
        editor.dialogs->openAnswers = {WriteTestFile(dir, "in.unt", file)};
        main.MenuAction("Download1")->trigger();
    } else {
        editor.dialogs->saveAnswers = {dir.filePath("out")};
        main.MenuAction("Upload1")->trigger();
    }
    ASSERT_TRUE(main.Transfer().Transferring());
    // Set only after the transfer has started, so the read-back and the transfer's first requests
    // are still answered.
    unit.SetSilentAfterFrames(12);

    ASSERT_TRUE(WaitFor([&] { return !main.IsOnline(); }, 30s));
    EXPECT_FALSE(main.Transfer().Busy());
    EXPECT_EQ(Inside(main).PendingOp(), pdNone);
    EXPECT_FALSE(editor.forms->fmProcess->isVisible());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_TRUE(main.MenuAction("Upload1")->isEnabled());
    // No save of the bank is owed.
    EXPECT_FALSE(main.findChild<QTimer*>("tmUpload")->isActive());
    // An upload cut short leaves no partial bank file, and no save dialog is offered.
    EXPECT_FALSE(QFile::exists(dir.filePath("out.unt")));
    EXPECT_TRUE(editor.dialogs->offered.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Transfers, PresetEditorSilence,
                         ::testing::Values(SilenceCase{"Upload", false}, SilenceCase{"Download", true}),
                         CaseName);

TEST(PresetEditor, WhileATransferRunsTheOtherOperationsWaitAndClosingAsks)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SimUnitOptions options = PresetUnit(kModel3x6, {1, 2, 3, 4, 5, 6, 7, 8});
    options.pace = true; // the upload then takes seconds
    PresetEditor editor(options);
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    main.show();
    // An empty answer cancels the save dialog when the upload ends. The false answer declines the
    // close question further down.
    editor.dialogs->saveAnswers = {QString()};
    editor.notifier->answers = {false};

    main.MenuAction("Upload1")->trigger();
    ASSERT_TRUE(main.Transfer().Transferring());
    // Every operation that would talk to the unit is disabled while the upload runs.
    for (const char* action : {"Upload1", "Download1", "FactoryDefault1", "Copy1"})
        EXPECT_FALSE(main.MenuAction(action)->isEnabled()) << action;
    EXPECT_FALSE(Inside(main).bStore()->isEnabled());
    EXPECT_FALSE(Inside(main).bRecall()->isEnabled());
    // The handlers are called directly, past their disabled widgets, and still do nothing. No list
    // opens, no open dialog is asked for, and no copy command reaches the unit.
    main.bStoreClick();
    EXPECT_FALSE(editor.forms->fmStoreRecall->isVisible());
    main.CopyChannel(0);
    main.DownloadClick();
    EXPECT_TRUE(editor.dialogs->openFilters.isEmpty());
    // Nor can another unit be chosen: the rest of the upload would go to it.
    main.UnitControl().SetScanIdAt(1, 7);
    Inside(main).cbIdNumber()->addItem("7");
    EXPECT_FALSE(Inside(main).cbIdNumber()->isEnabled());
    emit Inside(main).cbIdNumber()->activated(1);
    EXPECT_EQ(main.GetDeviceId(), 1);
    EXPECT_EQ(Inside(main).cbIdNumber()->currentText(), "1");
    EXPECT_FALSE(main.MenuAction("ChangeID1")->isEnabled());

    // The close is asked about. The declined answer keeps the window open and the link online.
    main.close();
    EXPECT_EQ(editor.notifier->questions,
              QStringList{"A transfer with the unit is under way. Close anyway?"});
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.IsOnline());

    ASSERT_TRUE(WaitFor([&] { return !main.Transfer().Busy(); }, 60s));
    // The upload ran to its end despite everything tried during it: it sent eight preset
    // selections, and nothing went to ID 7.
    EXPECT_EQ(CountReceived(unit, mcs::kSelectPreset), 8);
    EXPECT_EQ(CountReceived(unit, mcs::kCopyChannel), 0);
    EXPECT_FALSE(HasReceived(unit, 7, mcs::kPresetStatus));
    EXPECT_TRUE(Inside(main).bStore()->isEnabled());
    EXPECT_TRUE(Inside(main).cbIdNumber()->isEnabled());
    // The save was cancelled: nothing written, nothing said.
    ASSERT_TRUE(WaitFor([&] { return editor.dialogs->offered.size() == 1; }));
    EXPECT_TRUE(editor.notifier->messages.empty());
    // With nothing under way, a second close goes through without another question.
    main.close();
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(editor.notifier->questions.size(), 1);
}

TEST(PresetEditor, AStalledUploadIsAbandonedAndTheUnitReadBack)
{
    SimUnitOptions options = PresetUnit(kModel3x6, {1, 2, 3, 4});
    options.pace = true;
    PresetEditor editor(options);
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    auto* watchdog = main.findChild<QTimer*>("tmTransferWatchdog");
    ASSERT_NE(watchdog, nullptr);

    main.UploadClick();
    ASSERT_TRUE(main.Transfer().Transferring());
    // As long as the link takes to report a silent unit (seven reply waits), and a wait more.
    EXPECT_TRUE(watchdog->isActive());
    // The watchdog outlasts the eight idle-poll waits within which the link reports a silent unit.
    EXPECT_GE(watchdog->interval(), 8 * kModel3x6.WAIT_IDLE_POLL);
    // The upload stops getting its replies: the watchdog's time is up.
    watchdog->start(1);
    ASSERT_TRUE(WaitFor([&] { return !editor.notifier->messages.empty(); }));
    EXPECT_EQ(editor.notifier->Texts(), QStringList{PresetTransfer::kUploadCutMessage});
    EXPECT_FALSE(editor.forms->fmProcess->isVisible());
    EXPECT_TRUE(main.isEnabled());
    EXPECT_FALSE(main.Transfer().Transferring());
    // After the upload is abandoned, the editor reads the unit back: a preset status and 11 block
    // requests follow.
    unit.ClearReceived();
    ASSERT_TRUE(WaitFor([&] { return !main.Transfer().Busy(); }, 30s));
    EXPECT_TRUE(HasReceived(unit, 1, mcs::kPresetStatus));
    EXPECT_EQ(CountReceived(unit, mcs::kReadSettingsBlock), 11);
    // No save of the bank is owed.
    EXPECT_FALSE(main.findChild<QTimer*>("tmUpload")->isActive());
    EXPECT_TRUE(editor.dialogs->offered.isEmpty());
    EXPECT_TRUE(main.IsOnline());
}

TEST(PresetEditor, OfflineStoreTellsTheUserAndLeavesTheList)
{
    // An empty port list leaves the editor offline from the start.
    PresetEditor editor(PortList{});
    TfmMain& main = editor.Main();
    TfmStoreRecall& list = *editor.forms->fmStoreRecall;
    Inside(main).bStore()->click();
    list.vledPresetNameSelectCell(1, 2);
    editor.forms->fmStoreName->edName()->setText("Offline");
    editor.forms->fmStoreName->btnOKClick();
    EXPECT_EQ(editor.notifier->Texts(), QStringList{"You Must Connect First !!"});
    // The refused store changes neither the list, nor the model's used flag, nor the strip, and
    // leaves no operation pending.
    EXPECT_EQ(list.PresetName(2), "Default Preset");
    EXPECT_FALSE(main.UnitControl().IsPresetUsed(1));
    EXPECT_EQ(Inside(main).edPresetNum()->text(), "F00");
    EXPECT_EQ(Inside(main).PendingOp(), pdNone);

    main.MenuAction("Upload1")->trigger();
    main.MenuAction("Download1")->trigger();
    main.MenuAction("FactoryDefault1")->trigger();
    // Four messages: the store's, plus one each for upload, download and factory default. Offline,
    // none of them opens a file dialog or asks a question.
    EXPECT_EQ(editor.notifier->Texts().size(), 4);
    EXPECT_TRUE(editor.dialogs->openFilters.isEmpty());
    EXPECT_TRUE(editor.notifier->questions.isEmpty());
}

TEST(PresetEditor, OfflineCopyIsDoneByTheModel)
{
    PresetEditor editor(PortList{});
    TfmMain& main = editor.Main();
    LUnitControl& unit = main.UnitControl();
    unit.SetGain(0, 2, 50);
    unit.SetMute(0, 2, 1);
    // Out2's routing, which the copy from Out1 further down must leave as it is.
    unit.SetMatrix(1, 5);
    main.MenuAction("Copy1")->trigger();
    ASSERT_TRUE(editor.forms->fmCopy->isVisible());
    editor.forms->fmCopy->Buttons()[5]->click(); // InC => InB
    EXPECT_FALSE(editor.forms->fmCopy->isVisible());
    EXPECT_EQ(unit.GetGain(0, 1), 50);
    EXPECT_TRUE(unit.GetMute(0, 1));
    editor.forms->fmCopy->Buttons()[6]->click(); // Out1 => Out2 keeps Out2's routing
    EXPECT_EQ(unit.GetMatrix(1), 5);
}

TEST(PresetEditor, CopyOnlineAsksTheUnitAndReadsBack)
{
    PresetEditor editor(PresetUnit(kModel3x6, {}));
    SimUnitRunner& unit = editor.Unit();
    // The gain of 77 is set on the unit, so the editor knows it only from its read-back.
    Tell(unit, CM_MCS_GAIN(1, mcs::kOutput, 1, 77)); // before the editor's first look at it
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    unit.ClearReceived();
    main.MenuAction("Copy1")->trigger();
    editor.forms->fmCopy->Buttons()[11]->click(); // Out2 => Out1
    ASSERT_TRUE(WaitFor(
        [&] { return CountReceived(unit, mcs::kReadSettingsBlock) >= 11 && !main.Transfer().Busy(); }));
    EXPECT_TRUE(HasReceived(unit, 1, mcs::kCopyChannel));
    EXPECT_TRUE(HasReceived(unit, 1, mcs::kPresetStatus));
    // After the copy from Out2 to Out1, the model shows 77 on Out1. It can only have come from the
    // read-back that follows the copy.
    EXPECT_EQ(main.UnitControl().GetGain(1, 0), 77);
}

TEST(PresetEditor, TheTestToneReachesTheUnitAndEndsOff)
{
    PresetEditor editor(PresetUnit(kModel3x6, {}));
    SimUnitRunner& unit = editor.Unit();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    TfmTest& test = *editor.forms->fmTest;
    main.MenuAction("TestTone1")->trigger();
    ASSERT_TRUE(test.isVisible());
    // No signal is selected when the test window opens.
    EXPECT_EQ(test.SignalItem(), -1);
    test.cbSineFreq()->setCurrentIndex(21);
    // The selection handler is called directly with the same index.
    test.cbSineFreqSelect(21);
    // Reads the unit's work mode and sine index together, inside WithUnit.
    auto mode = [&] {
        std::pair<int, int> m;
        unit.WithUnit([&](SimUnit& u) { m = {u.WorkMode(), u.SineIndex()}; });
        return m;
    };
    ASSERT_TRUE(WaitFor([&] { return mode() == std::pair<int, int>{3, 21}; }));
    test.close();
    // Closing the test window returns the unit to mode 0 and sine index 0.
    ASSERT_TRUE(WaitFor([&] { return mode() == std::pair<int, int>{0, 0}; }));
}

} // namespace
