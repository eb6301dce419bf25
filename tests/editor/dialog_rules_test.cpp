// The small dialogs on their own, without a unit: the About box, the progress window and the
// timing and key rules of the two lock dialogs.

#include "tests/editor/editor_test_support.h"

#include "editor/password_edit.h"
#include "editor/tfm_about.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_main.h"
#include "editor/tfm_process.h"
#include "unit/model_4x8.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

TEST(AboutBox, OkClosesItWithResultOne)
{
    EditorUnderTest editor(PortList{});
    TfmAbout& about = *editor.forms->fmAbout;
    int result = -1;
    // finished carries the result code the dialog closed with.
    QObject::connect(&about, &QDialog::finished, [&](int r) { result = r; });
    about.open();
    ASSERT_TRUE(about.isVisible());
    EXPECT_TRUE(about.OKButton()->isDefault());
    about.OKButton()->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(result, 1);
}

TEST(AboutBox, The4x8EditorNamesItsOwnProductAndVersion)
{
    EditorUnderTest editor(PortList{}, kModel4x8);
    // Title and labels come from the model the editor is built for, here 4x8.
    EXPECT_EQ(editor.Main().windowTitle(), "4x8 DSP Processor Editor V1.3");
    QStringList labels;
    for (QLabel* label : editor.forms->fmAbout->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Product Name : 4x8 DSP Processor "));
    EXPECT_TRUE(labels.contains("Version : V1.3"));
    EXPECT_TRUE(labels.contains(kLegalNotice));
}

TEST(AboutBox, ComesUpInTheMiddleOfTheScreenWhereverTheWindowStands)
{
    EditorUnderTest editor(PortList{});
    TfmMain& main = editor.Main();
    main.show();
    // The window is moved off the middle first, so a box centred on its parent would fail; 4
    // pixels of slack allow for rounding.
    main.move(300, 200);
    TfmAbout& about = *editor.forms->fmAbout;
    about.open();
    ASSERT_TRUE(about.isVisible());
    const QPoint centre = about.screen()->availableGeometry().center();
    const QPoint shown = about.frameGeometry().center();
    EXPECT_LE((shown - centre).manhattanLength(), 4) << shown.x() << "," << shown.y();
    // Closed so the test leaves no dialog open.
    about.OKButton()->click();
}

TEST(ProgressWindow, EscapeDoesNotPutItAway)
{
    EditorUnderTest editor(PortList{});
    TfmProcess& process = *editor.forms->fmProcess;
    process.show();
    // Escape, pressed and released, must leave the window up; only hide() puts it away.
    HoldKey(&process, Qt::Key_Escape);
    EXPECT_TRUE(process.isVisible());
    process.hide();
    EXPECT_FALSE(process.isVisible());
}

TEST(LockSetup, EnterInTheEditActsAsOkOnlyWithACompletePassword)
{
    EditorUnderTest editor(PortList{});
    TfmLockSetup& setup = *editor.forms->fmLockSetup;
    setup.open();
    // tmClose is what would close the dialog later, so its state shows whether anything was set
    // off.
    auto* closing = setup.findChild<QTimer*>("tmClose");
    ASSERT_NE(closing, nullptr);
    // Two digits are not a complete password: Enter neither closes the dialog nor arms the close
    // timer.
    setup.edName()->setText("73");
    HoldKey(setup.edName(), Qt::Key_Return);
    EXPECT_TRUE(setup.isVisible());
    EXPECT_FALSE(closing->isActive()) << "nothing was set off that would close it later";

    setup.edName()->setText("7315");
    // Four digits make Enter act as OK.
    HoldKey(setup.edName(), Qt::Key_Return);
    // The dialog goes once the connection has been ended, a moment after the password went out.
    EXPECT_TRUE(setup.isVisible());
    EXPECT_TRUE(WaitFor([&] { return !setup.isVisible(); }, 5s));
    EXPECT_TRUE(editor.notifier->messages.empty());
}

TEST(LockSetup, CancelClosesAndSetsNothingOff)
{
    EditorUnderTest editor(PortList{});
    TfmLockSetup& setup = *editor.forms->fmLockSetup;
    setup.open();
    // Cancel closes at once, unlike OK, which waits for the connection to end.
    setup.bnCancel()->click();
    EXPECT_FALSE(setup.isVisible());
    // Nothing is owed that would end the connection later.
    EXPECT_FALSE(setup.findChild<QTimer*>("tmClose")->isActive());
    EXPECT_TRUE(editor.notifier->messages.empty());
}

TEST(Unlock, EnterInTheEditActsAsOk)
{
    EditorUnderTest editor(PortList{});
    TfmLockPassWord& unlock = *editor.forms->fmLockPassWord;
    unlock.open();
    unlock.edName()->setText("12");
    HoldKey(unlock.edName(), Qt::Key_Return);
    // Two digits start no check; four do.
    EXPECT_FALSE(unlock.CheckPending());
    unlock.edName()->setText("1234");
    HoldKey(unlock.edName(), Qt::Key_Return);
    EXPECT_TRUE(unlock.CheckPending());
    // Cancelled so nothing stays pending after the test.
    unlock.bnCancel()->click();
}

TEST(Unlock, ThreeWrongTriesAreThreeErrorsAndTheDialogStays)
{
    EditorUnderTest editor(PortList{});
    TfmLockPassWord& unlock = *editor.forms->fmLockPassWord;
    unlock.open();
    // Each wrong result adds exactly one error message, and the dialog stays up with the edit
    // reading four asterisks.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        SCOPED_TRACE(attempt);
        unlock.edName()->setText("9999");
        unlock.btnOK()->click();
        ASSERT_TRUE(unlock.CheckPending());
        unlock.SetResult(TfmLockPassWord::kResultWrong);
        // The count must reach this try's number, not merely grow, so one try can't raise two
        // errors unseen.
        ASSERT_TRUE(WaitFor([&] { return editor.notifier->Count("Password Error!!") == attempt; }, 10s));
        EXPECT_TRUE(unlock.isVisible());
        EXPECT_EQ(unlock.edName()->text(), "****");
    }
    EXPECT_EQ(editor.notifier->messages.size(), 3u);
    EXPECT_FALSE(editor.notifier->messages.front().plain);
}

TEST(Unlock, AnAcceptedPasswordIsSeenAtTheFirstCheckAndClosesTheDialog)
{
    EditorUnderTest editor(PortList{});
    TfmLockPassWord& unlock = *editor.forms->fmLockPassWord;
    unlock.open();
    unlock.edName()->setText("1234");
    unlock.btnOK()->click();
    unlock.SetResult(TfmLockPassWord::kResultAccepted);
    // The first look comes 300 ms after OK, the read-back 100 ms after that.
    auto* check = unlock.findChild<QTimer*>("tmCheck");
    auto* readBack = unlock.findChild<QTimer*>("tmCmd");
    ASSERT_NE(check, nullptr);
    ASSERT_NE(readBack, nullptr);
    EXPECT_TRUE(check->isActive());
    // Once tmCheck has stopped, tmCmd running shows the answer was seen at the first look, not
    // after another wait.
    ASSERT_TRUE(WaitFor([&] { return !check->isActive(); }, 5s));
    EXPECT_TRUE(readBack->isActive()) << "the first look saw the answer";
    EXPECT_TRUE(unlock.isVisible());
    // The read-back timer closes the dialog when it fires, with no message to the user.
    ASSERT_TRUE(WaitFor([&] { return !unlock.isVisible(); }, 5s));
    EXPECT_TRUE(editor.notifier->messages.empty());
}

} // namespace
