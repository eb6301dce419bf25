// The editor window against simulated units: the user's ways in and out of a connection (lock
// setup, the Connect button, a second scan with another id) and the deferred steps' timing.

#include "tests/editor/editor_test_support.h"

#include "editor/password_edit.h"
#include "editor/tfm_about.h"
#include "editor/tfm_id_select.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_main.h"
#include "editor/tfm_network.h"
#include "link/commands.h"
#include "link/lcomm.h"
#include "unit/model_4x8.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr uint8_t kEveryUnit = 255;
const QColor kRed(0xFF, 0, 0);
// The classic button face of the offline status bar.
const QColor kButtonFace(0xD4, 0xD0, 0xC8);

bool Online(const TfmMain& main)
{
    return Inside(main).StatusPanelText(2) == "OnLine";
}

std::vector<uint8_t> PayloadOf(const SimUnitRunner& unit, uint8_t command)
{
    for (const auto& frame : unit.ReceivedFrames())
        if (frame.size() >= 9 && frame[5] == command) return {frame.begin() + 6, frame.end() - 3};
    return {};
}

TEST(ConnectionFlow, TheAutomaticConnectWaitsForTheStartTimer)
{
    EditorUnderTest editor(UnitOptions(1));
    SimUnitRunner& unit = editor.Unit();
    // The start timer runs 300 ms from the window's creation; nothing is opened before it
    // ticks. Watched tick by tick rather than by the clock, which a loaded machine stretches.
    auto* start = editor.Main().findChild<QTimer*>(QStringLiteral("tmStartConnect"));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->isActive());
    EXPECT_TRUE(start->isSingleShot());
    EXPECT_EQ(start->interval(), 300);
    bool ticked = false;
    QObject::connect(start, &QTimer::timeout, [&] { ticked = true; });
    EXPECT_TRUE(WaitFor([&] {
        if (!ticked) {
            EXPECT_FALSE(editor.Main().HasLink());
            EXPECT_EQ(unit.ReceivedCount(), 0u);
            EXPECT_FALSE(editor.forms->fmNetwork->isVisible());
        }
        return HasReceived(unit, 1, mcs::kProbe);
    }));
    EXPECT_TRUE(ticked);
}

TEST(ConnectionFlow, LockSetupSendsThePasswordAndEndsTheConnection)
{
    EditorUnderTest editor(UnitOptions(1));
    SimUnitRunner& unit = editor.Unit();
    TfmMain& main = editor.Main();
    ASSERT_TRUE(WaitFor([&] { return Online(main); }));
    // The read-back ends with a keep-alive; a password queued behind it could still be waiting
    // when the dialog ends the connection.
    ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, 1, mcs::kKeepAlive); }));

    TfmLockSetup& setup = *editor.forms->fmLockSetup;
    main.MenuAction("LockSetup1")->trigger();
    ASSERT_TRUE(setup.isVisible());
    ASSERT_EQ(setup.edName()->text(), "7315");
    setup.btnOK()->click();
    // The connection ends from the dialog's timer, not at once.
    EXPECT_TRUE(main.HasLink());

    ASSERT_TRUE(WaitFor([&] { return !main.HasLink(); }, 10s));
    EXPECT_FALSE(setup.isVisible());
    EXPECT_EQ(Inside(main).StatusPanelText(2), "OffLine");
    EXPECT_EQ(Inside(main).StatusBarColour(), kButtonFace);
    ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, kEveryUnit, mcs::kRelease); }, 5s));
    EXPECT_EQ(PayloadOf(unit, mcs::kSetLock), (std::vector<uint8_t>{'7', '3', '1', '5'}));
    EXPECT_TRUE(unit.Locked());
    EXPECT_TRUE(editor.notifier->messages.empty());
}

TEST(ConnectionFlow, TheConnectButtonWhileOnlineDisconnects)
{
    EditorUnderTest editor(UnitOptions(1));
    SimUnitRunner& unit = editor.Unit();
    TfmMain& main = editor.Main();
    ASSERT_TRUE(WaitFor([&] { return Online(main); }));
    ASSERT_EQ(Inside(main).StatusBarColour(), kRed);

    Inside(main).bnConnect()->click();
    EXPECT_FALSE(main.HasLink());
    EXPECT_EQ(Inside(main).StatusPanelText(2), "OffLine");
    EXPECT_EQ(Inside(main).StatusBarColour(), kButtonFace);
    EXPECT_EQ(Inside(main).StatusPanelText(0), QString(kLegalNotice));
    EXPECT_FALSE(editor.forms->fmNetwork->btnOK()->isEnabled());
    EXPECT_TRUE(WaitFor([&] { return HasReceived(unit, kEveryUnit, mcs::kRelease); }, 5s));
    EXPECT_TRUE(editor.notifier->messages.empty());
}

TEST(ConnectionFlow, AfterNoDeviceFoundAnotherIdIsFoundByTheNextScan)
{
    UnitBench bench;
    SimUnitRunner& first = bench.AddUnit(1, UnitOptions(7));
    SimUnitRunner& second = bench.AddUnit(2, UnitOptions(9));
    EditorUnderTest editor(bench.Ports());
    TfmMain& main = editor.Main();
    TfmNetwork& network = *editor.forms->fmNetwork;
    ASSERT_TRUE(WaitFor([&] { return network.lblScan()->text() == "No Device found."; }));

    network.btnSetId()->click();
    TfmIdSelect& idSelect = *editor.forms->fmIdSelect;
    ASSERT_TRUE(idSelect.isVisible());
    idSelect.edId()->setText("9");
    idSelect.bOk()->click();
    EXPECT_FALSE(idSelect.isVisible());
    first.ClearReceived();

    network.btnOK()->click();
    ASSERT_TRUE(WaitFor([&] { return Online(main); }));
    EXPECT_EQ(main.GetDeviceId(), 9);
    ASSERT_EQ(Inside(main).cbIdNumber()->count(), 1);
    EXPECT_EQ(Inside(main).cbIdNumber()->currentText(), "9");
    EXPECT_TRUE(HasReceived(first, 9, mcs::kProbe));
    EXPECT_TRUE(HasReceived(second, 9, mcs::kIdentify));
    EXPECT_TRUE(WaitFor([&] { return !network.isVisible(); }));
    EXPECT_TRUE(editor.notifier->messages.empty());
}

TEST(ConnectionFlow, AMismatchDisconnectsOnlyASecondAfterTheMessage)
{
    SimUnitOptions options = UnitOptions(1);
    options.versionText = "V016";
    EditorUnderTest editor(options);
    TfmMain& main = editor.Main();
    auto* disconnect = main.findChild<QTimer*>("tmDisconnect");
    ASSERT_NE(disconnect, nullptr);
    ASSERT_TRUE(
        WaitFor([&] { return editor.notifier->Count("The Control Unit's Version is UnMatched!!") == 1; }));
    // The link stays while the user reads the message; its end is owed to the one-second timer.
    EXPECT_TRUE(main.HasLink());
    EXPECT_TRUE(disconnect->isActive());
    EXPECT_EQ(disconnect->interval(), 1000);
    // It goes when that timer has run out, not before.
    EXPECT_TRUE(WaitFor([&] { return !main.HasLink() || !disconnect->isActive(); }, 10s));
    EXPECT_FALSE(main.HasLink());
    EXPECT_FALSE(disconnect->isActive());
}

TEST(ConnectionFlow, AUnitThatNeverIdentifiesLeavesTheScanWaiting)
{
    SimUnitOptions options = UnitOptions(1);
    options.silentAfterFrames = 1; // answers the probe, nothing after it
    // Short reply waits, so that the link gives up rewriting the identify soon.
    EditorUnderTest editor(options, FastModel());
    SimUnitRunner& unit = editor.Unit();
    TfmMain& main = editor.Main();
    TfmNetwork& network = *editor.forms->fmNetwork;
    // Written and rewritten twice: what follows from the link is only its report of no reply,
    // which the window is handed here as the link hands it over, as often as it repeats it.
    ASSERT_TRUE(WaitFor([&] { return CountReceived(unit, mcs::kIdentify) >= 3; }));
    for (int report = 0; report < 3; ++report)
        main.OnCommError(CE_NO_REPLY, 1);
    EXPECT_TRUE(main.HasLink());
    EXPECT_FALSE(Online(main));
    EXPECT_TRUE(network.isVisible());
    EXPECT_FALSE(network.btnOK()->isEnabled());
    EXPECT_NE(network.lblScan()->text(), "No Device found.");
    EXPECT_TRUE(editor.notifier->messages.empty());
}

struct ModelPair
{
    const char* name;
    const ModelParams* editor;
    const ModelParams* unit;
    bool matches;
};

void PrintTo(const ModelPair& p, std::ostream* os)
{
    *os << p.name;
}

class EditorAndUnitModels : public ::testing::TestWithParam<ModelPair>
{
};

TEST_P(EditorAndUnitModels, EachEditorTakesItsOwnModelAndRefusesTheOther)
{
    const ModelPair& p = GetParam();
    SimUnitOptions options = UnitOptions(1);
    options.model = *p.unit;
    EditorUnderTest editor(options, *p.editor);
    SimUnitRunner& unit = editor.Unit();
    TfmMain& main = editor.Main();
    if (p.matches) {
        ASSERT_TRUE(WaitFor([&] { return Online(main); }));
        EXPECT_TRUE(WaitFor([&] { return HasReceived(unit, 1, mcs::kLockStatus); }));
        EXPECT_TRUE(editor.notifier->messages.empty());
    } else {
        ASSERT_TRUE(
            WaitFor([&] { return editor.notifier->Count("The Control Unit's Type is UnMatched!!") == 1; }));
        EXPECT_TRUE(WaitFor([&] { return !main.HasLink(); }, 10s));
        EXPECT_FALSE(HasReceived(unit, 1, mcs::kLockStatus));
    }
}

INSTANTIATE_TEST_SUITE_P(ConnectionFlow, EditorAndUnitModels,
                         ::testing::Values(ModelPair{"Editor3x6Unit3x6", &kModel3x6, &kModel3x6, true},
                                           ModelPair{"Editor4x8Unit4x8", &kModel4x8, &kModel4x8, true},
                                           ModelPair{"Editor3x6Unit4x8", &kModel3x6, &kModel4x8, false},
                                           ModelPair{"Editor4x8Unit3x6", &kModel4x8, &kModel3x6, false}),
                         [](const ::testing::TestParamInfo<ModelPair>& row) { return row.param.name; });

} // namespace
