// The dialogs laid out at a fixed size keep it (the window manager is told the smallest and the
// largest size are the same, so it offers no maximise and no resizing) and show only their
// title-bar buttons: none on the lock, progress and preset list windows, the close box alone on
// the name, copy and test dialogs and on the message boxes.
#include "tests/editor/editor_test_support.h"

#include "editor/notifier.h"
#include "editor/tfm_copy.h"
#include "editor/tfm_main.h"
#include "editor/tfm_store_recall.h"

#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr Qt::WindowFlags kButtons = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                     Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                                     Qt::WindowContextHelpButtonHint | Qt::WindowFullscreenButtonHint;

// Qt gives a window with a close box the system menu as well, which the window manager draws as
// the box's menu, not as a further button.
constexpr Qt::WindowFlags kCloseBox = Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;

struct FixedCase
{
    const char* dialog;
    Qt::WindowFlags buttons;
    bool staysOnTop;
};

const FixedCase kFixed[] = {
    {"fmLockSetup", {}, false},   {"fmLockPassWord", {}, false},     {"fmProcess", {}, true},
    {"fmStoreRecall", {}, false}, {"fmStoreName", kCloseBox, false}, {"fmCopy", kCloseBox, false},
    {"fmTest", kCloseBox, false},
};

void ExpectFixedFrame(QDialog& dialog, Qt::WindowFlags buttons)
{
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(flags & kButtons, buttons);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.size(), dialog.minimumSize());
}

TEST(FixedDialogs, EachKeepsItsSizeAndShowsOnlyItsTitleBarButtons)
{
    EditorUnderTest editor(PortList{});
    TfmMain& main = editor.Main();
    main.findChild<QTimer*>("tmStartConnect")->stop();
    main.show();
    for (const FixedCase& c : kFixed) {
        SCOPED_TRACE(c.dialog);
        auto* dialog = main.findChild<QDialog*>(QLatin1String(c.dialog));
        ASSERT_NE(dialog, nullptr);
        dialog->show();
        const QSize shown = dialog->size();
        ExpectFixedFrame(*dialog, c.buttons);
        EXPECT_EQ(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.staysOnTop);
        // Maximised, it stays as it was laid out.
        dialog->showMaximized();
        EXPECT_EQ(dialog->size(), shown);
        dialog->hide();
    }
}

// The frame is the dialog's own, not the window's that holds it.
TEST(FixedDialogs, ADialogBuiltOnItsOwnHasItsFrame)
{
    TfmStoreRecall list;
    list.show();
    ExpectFixedFrame(list, {});
    TfmCopy copy(kModel3x6);
    copy.show();
    ExpectFixedFrame(copy, kCloseBox);
}

TEST(FixedDialogs, AMessageBoxShowsTheCloseBoxAloneAndKeepsItsSize)
{
    QWidget owner;
    std::unique_ptr<QMessageBox> box(
        MakeMessageBox(&owner, QMessageBox::Information, "Password Error!!", QMessageBox::Ok));
    box->show();
    ExpectFixedFrame(*box, kCloseBox);
}

} // namespace
