// The editor window against simulated units on pseudo-terminals: finding a unit, identifying
// it, the lock prompt, losing it, and closing.

#include "tests/editor/editor_test_support.h"

#include "editor/password_edit.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_main.h"
#include "editor/tfm_network.h"
#include "link/commands.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Address 255 reaches every unit on the line, so the release frames checked below go to it rather
// than to the unit's own id.
constexpr uint8_t kEveryUnit = 255;
// The status bar's colour while the window is online.
const QColor kRed(0xFF, 0, 0);

// Online is read from the window's third status panel, not from HasLink: the link can be open
// while the unit is still being identified and the panel still reads "OffLine".
bool Online(const TfmMain& main)
{
    return Inside(main).StatusPanelText(2) == "OnLine";
}

// A unit on COM1 locked with `password`, and the editor started against it.
struct LockedUnit
{
    // The options must exist before the editor is built, so they come from a static helper that
    // needs no member.
    explicit LockedUnit(const char* password) : editor(Options(password)) {}

    // Declared first because unit, main and dialog below are bound from it in declaration order;
    // moved below them, they would bind to an editor not yet built.
    EditorUnderTest editor;
    SimUnitRunner& unit = editor.Unit();
    TfmMain& main = editor.Main();
    // The tests unpack these four members by structured binding, in this order.
    TfmLockPassWord& dialog = *editor.forms->fmLockPassWord;

private:
    static SimUnitOptions Options(const char* password)
    {
        // The single-unit setup the other tests share, with only the password added.
        SimUnitOptions options = UnitOptions(1);
        options.lockPassword = password;
        return options;
    }
};

// Three ports, with id 5 on both the second and the third, check that the scan stops at the first
// port that answers.
TEST(EditorConnection, FindsTheUnitWithTheChosenIdOnTheSecondOfThreePorts)
{
    UnitBench bench;
    SimUnitRunner& first = bench.AddUnit(1, UnitOptions(1));
    SimUnitRunner& second = bench.AddUnit(2, UnitOptions(5));
    SimUnitRunner& third = bench.AddUnit(3, UnitOptions(5));
    EditorUnderTest editor(bench.Ports());
    TfmMain& main = editor.Main();
    // Both ids are set to 5 before the event loop runs, so the automatic connect already probes
    // for 5.
    main.SetDeviceId(5);
    main.SetLastScanId(5);

    ASSERT_TRUE(WaitFor([&] { return Online(main); }));
    EXPECT_EQ(Inside(main).StatusBarColour(), kRed);
    EXPECT_EQ(main.GetDeviceId(), 5);
    // The id box is refilled with just the found id.
    ASSERT_EQ(Inside(main).cbIdNumber()->count(), 1);
    EXPECT_EQ(Inside(main).cbIdNumber()->currentText(), "5");

    // The first port heard the probe for id 5 and nothing answered it there.
    EXPECT_TRUE(HasReceived(first, 5, mcs::kProbe));
    // The first unit has id 1, so it leaves the probe for 5 unanswered and is never asked to
    // identify.
    EXPECT_FALSE(HasReceived(first, 5, mcs::kIdentify));
    // The second found the unit, identified it and read its lock state.
    ASSERT_TRUE(WaitFor([&] { return HasReceived(second, 5, mcs::kLockStatus); }));
    const auto frames = ReceivedFrames(second);
    // The first three frames follow the connection's sequence: probe, identify, then lock status.
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0].command, mcs::kProbe);
    EXPECT_EQ(frames[1].command, mcs::kIdentify);
    EXPECT_EQ(frames[2].command, mcs::kLockStatus);
    // Not locked: the read-back starts.
    EXPECT_TRUE(WaitFor([&] { return HasReceived(second, 5, mcs::kPresetStatus); }));
    // The third port is never tried.
    EXPECT_EQ(third.ReceivedCount(), 0u);
    // The scan dialog closes on its own once the unit is online.
    EXPECT_TRUE(WaitFor([&] { return !editor.forms->fmNetwork->isVisible(); }));
    // On failure the streamed text lists every message shown, joined by "|".
    EXPECT_TRUE(editor.notifier->messages.empty()) << editor.notifier->Texts().join("|").toStdString();
}

// The type and version texts the unit reports, and the one message the editor must show for that
// pair.
struct MismatchCase
{
    const char* typeText;
    const char* versionText;
    const char* message;
};

// Names a case in gtest's output by its type and version texts, quoted.
void PrintTo(const MismatchCase& c, std::ostream* os)
{
    *os << '"' << c.typeText << c.versionText << '"';
}

// Names each instantiation from its position, so these names must stay in the order of the Values
// list below.
std::string MismatchName(const ::testing::TestParamInfo<MismatchCase>& info)
{
    static const char* const names[] = {"WrongVersion", "WrongType", "ShortType"};
    return names[info.index];
}

class EditorMismatch : public ::testing::TestWithParam<MismatchCase>
{
};

TEST_P(EditorMismatch, ReleasesTheUnitAndGoesOfflineASecondLater)
{
    const MismatchCase& c = GetParam();
    SimUnitOptions options = UnitOptions(1);
    options.typeText = c.typeText;
    options.versionText = c.versionText;
    EditorUnderTest editor(options);
    SimUnitRunner& unit = editor.Unit();
    TfmMain& main = editor.Main();

    // Exactly one message; a second would mean the mismatch was reported twice.
    ASSERT_TRUE(WaitFor([&] { return editor.notifier->Count(c.message) == 1; }));
    // The link is still open when the message appears; only the later disconnect ends it.
    EXPECT_TRUE(main.HasLink());
    EXPECT_FALSE(Online(main));
    ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, kEveryUnit, mcs::kRelease); }));
    // Offline a second after the message: the link goes, the state never showed "OnLine".
    ASSERT_TRUE(WaitFor([&] { return !main.HasLink(); }));
    EXPECT_EQ(Inside(main).StatusPanelText(2), "OffLine");
    // Identification failed, so the lock state is never asked for.
    EXPECT_FALSE(HasReceived(unit, 1, mcs::kLockStatus));
    EXPECT_EQ(editor.notifier->messages.size(), 1u);
}

// The trailing space in "3x6 " is part of the type the editor accepts: the first case gets as far
// as the version check, while "3x6" without the space and "4x8 " are both refused by type.
INSTANTIATE_TEST_SUITE_P(
    Identify, EditorMismatch,
    ::testing::Values(MismatchCase{"3x6 ", "V016", "The Control Unit's Version is UnMatched!!"},
                      MismatchCase{"4x8 ", "V013", "The Control Unit's Type is UnMatched!!"},
                      MismatchCase{"3x6", "V017", "The Control Unit's Type is UnMatched!!"}),
    MismatchName);

TEST(EditorConnection, ALockedUnitIsReadOnlyAfterTheRightPassword)
{
    LockedUnit locked("AB12");
    // Binds the four members by reference, in LockedUnit's declaration order.
    auto& [editor, unit, main, dialog] = locked;

    // The prompt appears while the window already shows online, and the read-back waits behind it.
    ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
    EXPECT_TRUE(Online(main));
    EXPECT_TRUE(HasReceived(unit, 1, mcs::kLockStatus));
    EXPECT_FALSE(HasReceived(unit, 1, mcs::kPresetStatus));

    // A wrong password: told so, the dialog stays for another try, nothing is read.
    dialog.edName()->setText("ZZ99");
    dialog.btnOK()->click();
    ASSERT_TRUE(WaitFor([&] { return editor.notifier->Count("Password Error!!") == 1; }));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(unit.Locked());
    EXPECT_FALSE(HasReceived(unit, 1, mcs::kPresetStatus));

    // The field upper-cases what is typed, so the lower-case entry matches the password "AB12".
    dialog.edName()->setText("ab12"); // typing is upper-cased
    ASSERT_EQ(dialog.edName()->text(), "AB12");
    dialog.btnOK()->click();
    ASSERT_TRUE(WaitFor([&] { return !dialog.isVisible(); }));
    ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, 1, mcs::kPresetStatus); }));
    EXPECT_FALSE(unit.Locked());
    EXPECT_TRUE(Online(main));
    // The read-back came after the accepted password, never before it.
    const auto frames = ReceivedFrames(unit);
    // firstRead starts at frames.size() as the not-found mark and keeps only the first read;
    // lastSubmit keeps the last submit, the accepted one that follows the wrong one.
    size_t lastSubmit = 0, firstRead = frames.size();
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].command == mcs::kPassSubmit) lastSubmit = i;
        if (frames[i].command == mcs::kPresetStatus && firstRead == frames.size()) firstRead = i;
    }
    EXPECT_LT(lastSubmit, firstRead);
    // The single message is the earlier "Password Error!!".
    EXPECT_EQ(editor.notifier->messages.size(), 1u);
}

TEST(EditorConnection, CancelOrEscapeInTheUnlockDialogEndsTheConnection)
{
    // Each way out runs against a fresh unit and editor; reject() is what QDialog runs on Escape.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "cancel");
        LockedUnit locked("7315");
        auto& [editor, unit, main, dialog] = locked;
        ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
        if (escape)
            dialog.reject();
        else
            dialog.bnCancel()->click();
        // The dialog closes and the link drops before the click returns; only the release frame
        // needs waiting for.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(main.HasLink());
        EXPECT_EQ(Inside(main).StatusPanelText(2), "OffLine");
        EXPECT_TRUE(WaitFor([&] { return HasReceived(unit, kEveryUnit, mcs::kRelease); }, 5s));
        EXPECT_FALSE(HasReceived(unit, 1, mcs::kPresetStatus));
    }
}

// Cancelling and then pressing Connect must pass through the lock check again instead of starting
// the read-back.
TEST(EditorConnection, ALockedUnitAfterADisconnectGetsItsUnlockPrompt)
{
    LockedUnit locked("7315");
    auto& [editor, unit, main, dialog] = locked;
    ASSERT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
    dialog.bnCancel()->click();
    ASSERT_FALSE(main.HasLink());
    ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, kEveryUnit, mcs::kRelease); }, 5s));
    // Cleared so that the lock-status check below can only be met by the second connection.
    unit.ClearReceived();

    Inside(main).bnConnect()->click();
    ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, 1, mcs::kLockStatus); }));
    EXPECT_TRUE(WaitFor([&] { return dialog.isVisible(); }));
    EXPECT_TRUE(Online(main));
    EXPECT_FALSE(HasReceived(unit, 1, mcs::kPresetStatus));
}

TEST(EditorConnection, ASilencedUnitTakesTheWindowOffline)
{
    // FastModel shortens the reply waits so the silent unit is given up on sooner; the 60 s below
    // only bounds the wait.
    EditorUnderTest editor(UnitOptions(1), FastModel());
    SimUnitRunner& unit = editor.Unit();
    TfmMain& main = editor.Main();
    ASSERT_TRUE(WaitFor([&] { return Online(main); }));

    unit.SetSilent(true);
    ASSERT_TRUE(WaitFor([&] { return !main.HasLink(); }, 60s));
    EXPECT_EQ(Inside(main).StatusPanelText(2), "OffLine");
    // Checked only as no longer red, not as a particular colour.
    EXPECT_NE(Inside(main).StatusBarColour(), kRed);
    EXPECT_TRUE(editor.notifier->messages.empty());
}

TEST(EditorConnection, APortThatCannotBeOpenedIsPassedOver)
{
    UnitBench bench;
    // Port 1 cannot be opened; the scan reports it once as "COM Port Error!!" and goes on to port
    // 2.
    bench.AddDeadPort(1);
    SimUnitRunner& unit = bench.AddUnit(2, UnitOptions(1));
    EditorUnderTest editor(bench.Ports());
    TfmMain& main = editor.Main();

    ASSERT_TRUE(WaitFor([&] { return Online(main); }));
    EXPECT_EQ(editor.notifier->Count("COM Port Error!!"), 1);
    EXPECT_EQ(editor.notifier->messages.size(), 1u);
    EXPECT_TRUE(HasReceived(unit, 1, mcs::kIdentify));
}

TEST(EditorConnection, NoUnitOnAnyPortLeavesTheScanDialogSayingSo)
{
    UnitBench bench;
    // The units have ids 7 and 9 while the window scans for id 1, so each port hears a probe and
    // nothing answers.
    SimUnitRunner& a = bench.AddUnit(1, UnitOptions(7));
    SimUnitRunner& b = bench.AddUnit(2, UnitOptions(9));
    EditorUnderTest editor(bench.Ports());
    TfmMain& main = editor.Main();
    TfmNetwork& network = *editor.forms->fmNetwork;

    ASSERT_TRUE(WaitFor([&] { return network.lblScan()->text() == "No Device found."; }));
    EXPECT_TRUE(network.isVisible());
    // With ports present, OK stays enabled for another scan; with an empty list it is disabled.
    EXPECT_TRUE(network.btnOK()->isEnabled());
    EXPECT_TRUE(network.btnExit()->isEnabled());
    EXPECT_TRUE(network.btnSetId()->isEnabled());
    EXPECT_TRUE(network.lblDeviceID()->text().isEmpty());
    EXPECT_FALSE(main.HasLink());
    EXPECT_EQ(Inside(main).StatusPanelText(2), "OffLine");
    EXPECT_TRUE(HasReceived(a, 1, mcs::kProbe));
    EXPECT_TRUE(HasReceived(b, 1, mcs::kProbe));
    EXPECT_TRUE(editor.notifier->messages.empty());
}

TEST(EditorConnection, AnEmptyPortListFindsNoDevice)
{
    // No ports at all: the scan still ends with the same text, but OK is left disabled.
    EditorUnderTest editor(PortList{});
    TfmNetwork& network = *editor.forms->fmNetwork;
    ASSERT_TRUE(WaitFor([&] { return network.lblScan()->text() == "No Device found."; }));
    EXPECT_TRUE(network.btnExit()->isEnabled());
    EXPECT_FALSE(network.btnOK()->isEnabled());
    EXPECT_FALSE(editor.Main().HasLink());
}

TEST(EditorConnection, ClosingOnlineReleasesEveryUnitBeforeTheLinkCloses)
{
    EditorUnderTest editor(UnitOptions(1));
    SimUnitRunner& unit = editor.Unit();
    TfmMain& main = editor.Main();
    ASSERT_TRUE(WaitFor([&] { return Online(main); }));
    ASSERT_FALSE(HasReceived(unit, kEveryUnit, mcs::kRelease));

    // close() drops the link before returning, and the release addressed to every unit still
    // reaches the unit.
    main.close();
    EXPECT_FALSE(main.HasLink());
    ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, kEveryUnit, mcs::kRelease); }, 5s));
}

TEST(EditorConnection, ClosingOfflineSendsNothing)
{
    // Id 3 is never found on this single port, so the window closes while offline.
    EditorUnderTest editor(UnitOptions(3));
    SimUnitRunner& unit = editor.Unit();
    TfmMain& main = editor.Main();
    ASSERT_TRUE(WaitFor([&] { return editor.forms->fmNetwork->lblScan()->text() == "No Device found."; }));
    // Frames taken in so far, the scan's probes included.
    const size_t before = unit.ReceivedCount();

    main.close();
    EXPECT_FALSE(main.HasLink());
    // The unit takes in a frame of the test's own next, and nothing of the window before it.
    ASSERT_TRUE(WriteMarker(unit));
    ASSERT_EQ(unit.ReceivedCount(), before + 1);
    EXPECT_TRUE(IsMarker(unit.ReceivedFrames().back()));
}

} // namespace
