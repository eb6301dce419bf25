// The main window's layout and start state, and the dialogs' own rules, without a unit.

#include "tests/editor/editor_test_support.h"

#include "editor/password_edit.h"
#include "editor/tfm_about.h"
#include "editor/tfm_id_select.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_main.h"
#include "editor/tfm_network.h"
#include "editor/tfm_process.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(MainWindow, StartsOfflineOnTheGainPageWithDeviceIdOne)
{
    EditorUnderTest editor(PortList{});
    TfmMain& main = editor.Main();
    EXPECT_EQ(main.windowTitle(), "3x6 DSP Processor Editor V1.71");
    EXPECT_EQ(Inside(main).StatusPanelText(0), QString(kLegalNotice));
    EXPECT_EQ(Inside(main).StatusPanelText(1), "Status: ");
    EXPECT_EQ(Inside(main).StatusPanelText(2), "OffLine");
    EXPECT_EQ(main.GetDeviceId(), 1);
    EXPECT_EQ(Inside(main).LastScanId(), 1);
    EXPECT_EQ(Inside(main).PageArea()->currentWidget()->objectName(), "ipPanelGain");
    // Four shared pages and one equaliser page per channel.
    EXPECT_EQ(Inside(main).PageArea()->count(), 4 + 3 + 6);
    // No show() has been called yet, so these are the width and height the window is built with.
    EXPECT_EQ(main.width(), 827);
    EXPECT_EQ(main.height(), 725);
    EXPECT_FALSE(main.HasLink());
}

// The top-level captions are compared in order and with their ampersands, which mark the letter
// Alt opens each menu with.
TEST(MainWindow, MenuCaptionsAndHiddenItems)
{
    EditorUnderTest editor(PortList{});
    TfmMain& main = editor.Main();
    QStringList menus;
    for (QAction* a : main.menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Tools", "&Help"}));

    struct Item
    {
        const char* name;
        const char* caption;
        bool visible;
    };
    // Each item is found by object name; a false visible marks an item that exists but is hidden,
    // such as Factory Default, its separator with an empty caption, COM Setup and Change ID.
    const Item items[] = {
        {"Open1", "&Open", true},
        {"Save1", "&Save", true},
        {"Upload1", "&Upload", true},
        {"Download1", "&Download", true},
        {"FactoryDefault1", "Factory Default", false},
        {"FactorySeparator", "", false},
        {"Exit1", "&Exit", true},
        {"StatusBar1", "&Status Bar", true},
        {"ToolBar1", "&Tool Bar", true},
        {"LevelDisplay1", "Level Display", true},
        {"COMSetup1", "&COM Setup", false},
        {"SettingID1", "Setting ID", true},
        {"ChangeID1", "Change ID", false},
        {"TestTone1", "Test Tone", true},
        {"Copy1", "Copy", true},
        {"LockSetup1", "Lock Setup", true},
        {"About1", "About", true},
    };
    for (const Item& item : items) {
        SCOPED_TRACE(item.name);
        QAction* action = main.MenuAction(item.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), item.caption);
        EXPECT_EQ(action->isVisible(), item.visible);
    }
    // Only the three View toggles are tested for their check state, and each must start checked.
    for (const char* checked : {"StatusBar1", "ToolBar1", "LevelDisplay1"})
        EXPECT_TRUE(main.MenuAction(checked)->isChecked()) << checked;
}

TEST(MainWindow, TheStatusBarToggleShrinksTheWindowByTheBarAndBack)
{
    EditorUnderTest editor(PortList{});
    TfmMain& main = editor.Main();
    main.show();
    // The height is read after show(), with the status bar in place, so hiding the bar must take
    // away exactly its size hint height and showing it must give back the same height.
    const int full = main.height();
    const int bar = main.statusBar()->sizeHint().height();
    QAction* toggle = main.MenuAction("StatusBar1");

    toggle->trigger();
    EXPECT_FALSE(main.statusBar()->isVisibleTo(&main));
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(main.height(), full - bar);

    toggle->trigger();
    EXPECT_TRUE(main.statusBar()->isVisibleTo(&main));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(main.height(), full);
}

TEST(MainWindow, TheToolBarToggleHidesAndShowsTheToolBar)
{
    EditorUnderTest editor(PortList{});
    TfmMain& main = editor.Main();
    main.show();
    QAction* toggle = main.MenuAction("ToolBar1");
    // The tool bar is reached as the parent of the Connect button, the one control of it the
    // window exposes here.
    QWidget* bar = Inside(main).bnConnect()->parentWidget();
    toggle->trigger();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(toggle->isChecked());
}

TEST(MainWindow, IsDigits)
{
    // An empty string passes; only ASCII 0 to 9 count, so spaces, signs, a decimal point and the
    // non-ASCII text in the last case all fail.
    EXPECT_TRUE(IsDigits(""));
    EXPECT_TRUE(IsDigits("0123456789"));
    for (const char* text : {"12a", " 1", "1 ", "-1", "+1", "1.5", "\xd9\xa3"})
        EXPECT_FALSE(IsDigits(QString::fromUtf8(text))) << text;
}

TEST(PortScan, PortsAreTriedInAscendingOrderOfTheirNumber)
{
    // Ports sort by number, not by text, so COM10 comes after COM3 though it sorts before it as a
    // string.
    EXPECT_EQ(TfmNetwork::OrderedPorts({"COM10", "COM3", "COM1"}), (QStringList{"COM1", "COM3", "COM10"}));
    // Names the link cannot open are left out instead of stopping the scan.
    EXPECT_EQ(TfmNetwork::OrderedPorts({"COM99", "COMX", "COM2", "COM100", "COM0", "COM98", "LPT1"}),
              (QStringList{"COM2", "COM98"}));
}

// PortNumber takes upper-case COM followed by 1 to 98 written with no leading zero and nothing
// after it; every other name gives no value.
TEST(PortScan, PortNumbers)
{
    const struct
    {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {"COM1", 1},
        {"COM9", 9},
        {"COM10", 10},
        {"COM98", 98},
        {"COM99", std::nullopt},
        {"COM0", std::nullopt},
        {"COM07", std::nullopt},
        {"COM100", std::nullopt},
        {"COM", std::nullopt},
        {"COM1A", std::nullopt},
        {"com3", std::nullopt},
        {"COM-1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfmNetwork::PortNumber(c.name), c.number) << c.name;
}

TEST(PortScan, ListsThePortsInOrderBeforeTryingThem)
{
    // Three ports whose paths do not exist are given out of order; WaitFor runs the event loop
    // until the scan gives up, so each port has been tried by then.
    EditorUnderTest editor(PortList{{10, "/nonexistent/a"}, {3, "/nonexistent/b"}, {1, "/nonexistent/c"}});
    TfmNetwork& network = *editor.forms->fmNetwork;
    ASSERT_TRUE(WaitFor([&] { return network.lblScan()->text() == "No Device found."; }));
    QStringList tried;
    // The port box holds the names in the order they were tried, here COM1, COM3, COM10.
    for (int i = 0; i < network.cbCOM()->count(); ++i)
        tried << network.cbCOM()->itemText(i);
    EXPECT_EQ(tried, (QStringList{"COM1", "COM3", "COM10"}));
    // Every port that could not be opened was reported once.
    EXPECT_EQ(editor.notifier->Count("COM Port Error!!"), 3);
}

// ParseId trims outer spaces, allows leading zeros and turns any value above 254 into 254, even
// one too long for an int; zero, signs, decimals, hex and trailing letters give no value.
TEST(IdSelect, TakesWholeNumbersFromOneAndMakesLargerOnes254)
{
    const struct
    {
        const char* text;
        std::optional<int> id;
    } cases[] = {
        {"1", 1},
        {"5", 5},
        {"254", 254},
        {" 17 ", 17},
        {"007", 7},
        {"255", 254},
        {"999", 254},
        {"1000", 254},
        {"99999999999999999999", 254},
        {"0", std::nullopt},
        {"000", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"-3", std::nullopt},
        {"+3", std::nullopt},
        {"0x10", std::nullopt},
        {"25a", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfmIdSelect::ParseId(c.text), c.id) << c.text;
}

// Ok follows the text as it is typed, disabled while it gives no id; clicking it with 42 closes
// the dialog and sets both the device id and the last scanned id.
TEST(IdSelect, OkSetsTheIdTheNextConnectProbes)
{
    EditorUnderTest editor(PortList{});
    TfmIdSelect& dialog = *editor.forms->fmIdSelect;
    dialog.open();
    dialog.edId()->setText("abc");
    EXPECT_FALSE(dialog.bOk()->isEnabled());
    dialog.edId()->setText("0");
    EXPECT_FALSE(dialog.bOk()->isEnabled());
    dialog.edId()->setText("42");
    ASSERT_TRUE(dialog.bOk()->isEnabled());
    dialog.bOk()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(editor.Main().GetDeviceId(), 42);
    EXPECT_EQ(Inside(editor.Main()).LastScanId(), 42);
}

// A password is exactly four printable ASCII characters with no space: three or five characters, a
// space, a tab or a non-ASCII character each make it incomplete.
TEST(LockDialogs, OnlyFourPrintableCharactersMakeAPassword)
{
    const struct
    {
        const char* text;
        bool complete;
    } cases[] = {
        {"7315", true},  {"AB!~", true},  {"731", false}, {"73155", false},
        {"73 5", false}, {"    ", false}, {"", false},    {"73\t5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordEdit::IsCompletePassword(c.text), c.complete) << c.text;
    EXPECT_FALSE(PasswordEdit::IsCompletePassword(QString::fromUtf8("73\u00e45")));
}

TEST(LockDialogs, OkIsEnabledOnlyWithACompletePassword)
{
    EditorUnderTest editor(PortList{});
    TfmLockSetup& setup = *editor.forms->fmLockSetup;
    // The setup dialog opens holding 7315, a complete password, so Ok starts enabled; shortening
    // the text disables it.
    setup.open();
    EXPECT_EQ(setup.edName()->text(), "7315");
    EXPECT_TRUE(setup.btnOK()->isEnabled());
    setup.edName()->setText("73");
    EXPECT_FALSE(setup.btnOK()->isEnabled());

    TfmLockPassWord& unlock = *editor.forms->fmLockPassWord;
    // The unlock dialog opens showing four asterisks, and its Ok follows each edit of the text.
    unlock.open();
    EXPECT_EQ(unlock.edName()->text(), "****");
    unlock.edName()->setText("12");
    EXPECT_FALSE(unlock.btnOK()->isEnabled());
    unlock.edName()->setText("1234");
    EXPECT_TRUE(unlock.btnOK()->isEnabled());
}

// A result of 7 is neither accepted nor refused outright, yet it must be handled as a refusal: one
// error notice, the dialog stays open with its text reset and nothing left pending.
TEST(LockDialogs, AnUnknownResultCountsAsAWrongPassword)
{
    EditorUnderTest editor(PortList{});
    TfmLockPassWord& unlock = *editor.forms->fmLockPassWord;
    unlock.open();
    unlock.edName()->setText("1234");
    unlock.btnOK()->click();
    ASSERT_TRUE(unlock.CheckPending());
    unlock.SetResult(7);
    // The answer is handled after SetResult returns, so the test waits up to ten seconds for the
    // notice.
    ASSERT_TRUE(WaitFor([&] { return editor.notifier->Count("Password Error!!") == 1; }, 10s));
    EXPECT_TRUE(unlock.isVisible());
    EXPECT_EQ(unlock.edName()->text(), "****");
    EXPECT_FALSE(unlock.CheckPending());
}

// The first SetResult comes before any password is sent, and the test expects it to be ignored, so
// the click that follows must still run into the time out.
TEST(LockDialogs, NoAnswerTimesOutAndALateAnswerChangesNothing)
{
    EditorUnderTest editor(PortList{});
    TfmLockPassWord& unlock = *editor.forms->fmLockPassWord;
    // An answer before any password was sent is nobody's.
    unlock.SetResult(1);
    unlock.open();
    unlock.edName()->setText("1234");
    unlock.btnOK()->click();
    ASSERT_TRUE(WaitFor([&] { return editor.notifier->Count("Check Time Out!") == 1; }, 10s));
    // The time-out notice is a plain one, and the dialog closes when it is shown.
    EXPECT_TRUE(editor.notifier->messages.back().plain);
    EXPECT_FALSE(unlock.isVisible());

    // An answer after the time out must start neither the check timer nor the command timer, keep
    // the dialog closed and add no second notice.
    unlock.SetResult(1);
    // Nobody waits for it: no look at it is owed, and no read-back.
    EXPECT_FALSE(unlock.CheckPending());
    EXPECT_FALSE(unlock.findChild<QTimer*>("tmCheck")->isActive());
    EXPECT_FALSE(unlock.findChild<QTimer*>("tmCmd")->isActive());
    EXPECT_FALSE(unlock.isVisible());
    EXPECT_EQ(editor.notifier->messages.size(), 1u);
}

// The About texts are matched whole, so the product name needs its trailing space and the version
// its V prefix.
TEST(Dialogs, CaptionsAndFixedTexts)
{
    EditorUnderTest editor(PortList{});
    EXPECT_EQ(editor.forms->fmAbout->windowTitle(), "About");
    QStringList labels;
    for (QLabel* l : editor.forms->fmAbout->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("Product Name : 3x6 DSP Processor "));
    EXPECT_TRUE(labels.contains("Version : V1.71"));
    EXPECT_TRUE(labels.contains(kLegalNotice));
    EXPECT_EQ(editor.forms->fmProcess->windowTitle(), "Process");
    EXPECT_EQ(editor.forms->fmProcess->StatusText(), "download now");
    EXPECT_EQ(editor.forms->fmLockSetup->windowTitle(), "Lock Setup");
    EXPECT_EQ(editor.forms->fmLockPassWord->windowTitle(), "UnLock");
    EXPECT_EQ(editor.forms->fmIdSelect->windowTitle(), "Scan ID Select");
    EXPECT_EQ(editor.forms->fmNetwork->windowTitle(), "Device Connecting");
}

} // namespace
