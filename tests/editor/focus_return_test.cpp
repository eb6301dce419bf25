// Where the focus of the main window is while an action with the unit runs, and after: started
// by keyboard against a unit that answers late, a store, a recall, an upload, a download and a
// channel copy leave the focus on no control that a key would change, and give it back to the
// control the user left it on; an arrow changes and sends nothing, meanwhile or afterwards. The
// same holds when the user takes the window offline halfway, and through a lock and the unlock
// that brings the window back online.

#include "tests/editor/test_preset_support.h"
#include "tests/editor/window_values.h"

#include "editor/password_edit.h"
#include "editor/tfm_copy.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_main.h"
#include "editor/tfm_process.h"
#include "editor/tfm_store_name.h"
#include "editor/tfm_store_recall.h"
#include "link/commands.h"
#include "tools/sim_unit/sim_unit.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto kLateReply = 300ms;

// A key pressed and released where the keyboard sends it: the focused control, else the active
// window; with neither, nothing gets it.
void Press(int key)
{
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (to) HoldKey(to, key, Qt::NoModifier, 0);
}

// True when the focus went on from where the user left it to another control of the window,
// where a key could change a setting.
bool FocusMovedOn(const QWidget& window, const QWidget* left)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != left && focus != &window && focus->window() == &window;
}

struct Bench : OnlineMainWindow
{
    using OnlineMainWindow::OnlineMainWindow;

    QWidget* Control(const char* name) const { return main.findChild<QWidget*>(QLatin1String(name)); }

    std::vector<int> SentSinceLastLook() { return ::SentSinceLastLook(main, unit); }

    QTemporaryDir dir;
};

// Chooses a line of the preset list by keyboard and confirms the name dialog with Return.
void ChooseLineAndConfirm(Bench& b, int lines)
{
    TfmStoreRecall& list = *b.editor.forms->fmStoreRecall;
    ASSERT_TRUE(WaitFor([&] { return list.isVisible(); }, 5s));
    ASSERT_TRUE(ActivateWindow(&list));
    for (int line = 0; line < lines; ++line)
        Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    TfmStoreName& name = *b.editor.forms->fmStoreName;
    ASSERT_TRUE(WaitFor([&] { return name.isVisible(); }, 5s));
    ASSERT_TRUE(ActivateWindow(&name));
    Press(Qt::Key_Return);
}

struct ActionCase
{
    const char* name;
    // The control the user leaves the focus on, one that the action disables while it runs.
    const char* leftOn;
    void (*start)(Bench& b);
    // How it ends; without one, the unit answers at once from then on.
    void (*end)(Bench& b) = nullptr;
};

void PrintTo(const ActionCase& c, std::ostream* os)
{
    *os << c.name;
}

const ActionCase kActions[] = {
    {"Store", "bStore",
     [](Bench& b) {
         Press(Qt::Key_Return);
         ChooseLineAndConfirm(b, 4);
     }},
    {"Recall", "bRecall",
     [](Bench& b) {
         Press(Qt::Key_Return);
         ChooseLineAndConfirm(b, 2);
     }},
    {"Upload", "bRecall",
     [](Bench& b) {
         b.editor.dialogs->saveAnswers = {b.dir.filePath("bank")};
         b.main.MenuAction("Upload1")->trigger();
     }},
    {"Download", "bStore",
     [](Bench& b) {
         const SimUnit source(PresetUnit(b.editor.model, {1}));
         const std::string file = ExpectedUnitFile(
             b.editor.model, [&](int p) { return source.PresetUsed(p); },
             [&](int p) { return source.PresetRecord(p); });
         b.editor.dialogs->openAnswers = {WriteTestFile(b.dir, "one.unt", file)};
         b.main.MenuAction("Download1")->trigger();
     }},
    // The user takes the window offline with the mouse while the unit keeps the store waiting:
    // the end comes from the link that closes, not from a reply.
    {"StoreCutByGoingOffline", "bStore",
     [](Bench& b) {
         Press(Qt::Key_Return);
         ChooseLineAndConfirm(b, 4);
     },
     [](Bench& b) {
         b.unit.SetSilent(true);
         ASSERT_TRUE(b.main.Transfer().Busy());
         ClickOn(Inside(b.main).bnConnect());
         ASSERT_FALSE(b.main.IsOnline());
         b.unit.SetSilent(false);
     }},
    {"Copy", "bStore",
     [](Bench& b) {
         TfmCopy& copy = *b.editor.forms->fmCopy;
         b.main.MenuAction("Copy1")->trigger();
         ASSERT_TRUE(WaitFor([&] { return copy.isVisible(); }, 5s));
         ASSERT_TRUE(ActivateWindow(&copy));
         copy.Buttons().front()->setFocus(Qt::TabFocusReason);
         Press(Qt::Key_Return);
     }},
};

class FocusThroughAction : public ::testing::TestWithParam<std::tuple<BuildCase, ActionCase>>
{
};

TEST_P(FocusThroughAction, RestsOnNoLiveControlAndComesBackWhereTheUserLeftIt)
{
    const auto& [build, action] = GetParam();
    Bench b(build.model);
    ASSERT_TRUE(b.dir.isValid());
    ASSERT_TRUE(b.Start());
    QWidget* left = b.Control(action.leftOn);
    ASSERT_NE(left, nullptr);
    left->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), left);

    b.unit.SetReplyDelay(kLateReply);
    action.start(b);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(b.main.Transfer().Busy());

    // Meanwhile: wherever the keyboard goes, an arrow changes nothing.
    EXPECT_FALSE(FocusMovedOn(b.main, left)) << QApplication::focusWidget()->objectName().toStdString();
    const std::vector<int> before = ControlValues(b.main);
    Press(Qt::Key_Down);
    EXPECT_EQ(ControlValues(b.main), before);

    if (action.end) {
        action.end(b);
        if (HasFatalFailure()) return;
    } else {
        b.unit.SetReplyDelay(0ms);
    }
    ASSERT_TRUE(WaitFor(
        [&] {
            return !b.main.Transfer().Busy() && b.main.isEnabled() && !b.editor.forms->fmProcess->isVisible();
        },
        30s));
    EXPECT_TRUE(b.editor.notifier->messages.empty()) << b.editor.notifier->Texts().join('|').toStdString();
    ASSERT_TRUE(ActivateWindow(&b.main));
    EXPECT_EQ(QApplication::focusWidget(), left)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "no control");

    b.SentSinceLastLook();
    Press(Qt::Key_Down);
    EXPECT_EQ(b.SentSinceLastLook(), std::vector<int>{});
    EXPECT_EQ(QApplication::focusWidget(), left);
}

// A unit that falls silent halfway takes the window offline: the focus comes back all the same.
TEST(FocusThroughAction, ComesBackWhenTheUnitFallsSilentHalfway)
{
    Bench b(FastModel());
    ASSERT_TRUE(b.dir.isValid());
    ASSERT_TRUE(b.Start());
    QWidget* left = b.Control("bRecall");
    ASSERT_NE(left, nullptr);
    left->setFocus(Qt::TabFocusReason);
    b.editor.dialogs->saveAnswers = {b.dir.filePath("bank")};
    b.main.MenuAction("Upload1")->trigger();
    ASSERT_TRUE(b.main.Transfer().Transferring());
    b.unit.SetSilent(true);
    ASSERT_TRUE(WaitFor([&] { return !b.main.IsOnline(); }, 30s));
    ASSERT_TRUE(ActivateWindow(&b.main));
    EXPECT_EQ(QApplication::focusWidget(), left);
}

// A lock takes the window offline by design, and the window stays usable offline: the focus is
// where the user left it as soon as Lock Setup has gone. Back online, the unlock reads the unit
// back, which disables Store and Recall meanwhile, with the prompt still above the window.
class FocusThroughLock : public ::testing::TestWithParam<BuildCase>
{
};

TEST_P(FocusThroughLock, StaysWhereTheUserLeftItOfflineAndComesBackAfterTheUnlock)
{
    Bench b(GetParam().model);
    ASSERT_TRUE(b.Start());
    QWidget* left = b.Control("bStore");
    ASSERT_NE(left, nullptr);
    left->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), left);
    auto focusName = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                           : std::string("no control");
    };

    b.unit.SetReplyDelay(kLateReply);
    TfmLockSetup& setup = *b.editor.forms->fmLockSetup;
    b.main.MenuAction("LockSetup1")->trigger();
    ASSERT_TRUE(WaitFor([&] { return setup.isVisible(); }, 5s));
    ASSERT_TRUE(ActivateWindow(&setup));
    // Return takes the password the dialog offers.
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !setup.isVisible() && !b.main.IsOnline(); }, 10s));
    EXPECT_TRUE(b.unit.Locked());
    ASSERT_TRUE(ActivateWindow(&b.main));
    EXPECT_EQ(QApplication::focusWidget(), left) << focusName();
    std::vector<int> before = ControlValues(b.main);
    b.SentSinceLastLook();
    Press(Qt::Key_Down);
    EXPECT_EQ(ControlValues(b.main), before);
    EXPECT_EQ(b.SentSinceLastLook(), std::vector<int>{});

    // Back online with the mouse, which leaves the focus where it is; the unit is locked.
    b.unit.SetReplyDelay(0ms);
    ClickOn(Inside(b.main).bnConnect());
    TfmLockPassWord& unlock = *b.editor.forms->fmLockPassWord;
    ASSERT_TRUE(WaitFor([&] { return unlock.isVisible(); }, 30s));
    ASSERT_TRUE(ActivateWindow(&unlock));
    unlock.edName()->setText(TfmLockSetup::kDefaultPassword);
    b.unit.SetReplyDelay(kLateReply);
    Press(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return !unlock.isVisible(); }, 10s));
    ASSERT_TRUE(b.main.Transfer().Busy());
    ASSERT_TRUE(ActivateWindow(&b.main));
    EXPECT_FALSE(FocusMovedOn(b.main, left)) << focusName();
    before = ControlValues(b.main);
    Press(Qt::Key_Down);
    EXPECT_EQ(ControlValues(b.main), before);

    b.unit.SetReplyDelay(0ms);
    ASSERT_TRUE(b.editor.WaitForReadBack(b.unit, 30s));
    ASSERT_TRUE(WaitFor([&] { return !b.main.Transfer().Busy(); }, 30s));
    EXPECT_FALSE(b.unit.Locked());
    EXPECT_TRUE(b.editor.notifier->messages.empty()) << b.editor.notifier->Texts().join('|').toStdString();
    ASSERT_TRUE(ActivateWindow(&b.main));
    EXPECT_EQ(QApplication::focusWidget(), left) << focusName();
    b.SentSinceLastLook();
    Press(Qt::Key_Down);
    EXPECT_EQ(b.SentSinceLastLook(), std::vector<int>{});
    EXPECT_EQ(QApplication::focusWidget(), left) << focusName();
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, FocusThroughLock, ::testing::ValuesIn(kBuilds),
                         [](const auto& param) { return std::string(param.param.name); });

INSTANTIATE_TEST_SUITE_P(Actions, FocusThroughAction,
                         ::testing::Combine(::testing::ValuesIn(kBuilds), ::testing::ValuesIn(kActions)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    std::get<1>(param.param).name;
                         });

} // namespace
