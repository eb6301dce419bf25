// Where the focus of the main window is while an action with the unit runs, and after: started
// by keyboard against a unit that answers late, a store, a recall, an upload, a download and a
// channel copy leave the focus on no control that a key would change, and give it back to the
// control the user left it on; an arrow changes and sends nothing, meanwhile or afterwards.

#include "tests/editor/test_preset_support.h"
#include "tests/editor/window_values.h"

#include "editor/tfm_copy.h"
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

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto kLateReply = 300ms;

// The window comes to the front, as it does under the user's hand, and the keyboard goes to it.
bool Activate(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return WaitFor([&] { return QApplication::activeWindow() == window; }, 5s);
}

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

struct Bench
{
    explicit Bench(const ModelParams& model)
        : unit(bench.AddUnit(1, PresetUnit(model, {2, 7}))), editor(bench.Ports(), model), main(editor.Main())
    {
    }

    bool Start()
    {
        main.show();
        return editor.WaitForReadBack(unit) && Activate(&main);
    }

    QWidget* Control(const char* name) const { return main.findChild<QWidget*>(QLatin1String(name)); }

    std::vector<int> SentSinceLastLook() { return ::SentSinceLastLook(main, unit); }

    UnitBench bench;
    SimUnitRunner& unit;
    PresetEditor editor;
    TfmMain& main;
    QTemporaryDir dir;
};

// Chooses a line of the preset list by keyboard and confirms the name dialog with Return.
void ChooseLineAndConfirm(Bench& b, int lines)
{
    TfmStoreRecall& list = *b.editor.forms->fmStoreRecall;
    ASSERT_TRUE(WaitFor([&] { return list.isVisible(); }, 5s));
    ASSERT_TRUE(Activate(&list));
    for (int line = 0; line < lines; ++line)
        Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    TfmStoreName& name = *b.editor.forms->fmStoreName;
    ASSERT_TRUE(WaitFor([&] { return name.isVisible(); }, 5s));
    ASSERT_TRUE(Activate(&name));
    Press(Qt::Key_Return);
}

struct ActionCase
{
    const char* name;
    // The control the user leaves the focus on, one that the action disables while it runs.
    const char* leftOn;
    void (*start)(Bench& b);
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
    {"Copy", "bStore",
     [](Bench& b) {
         TfmCopy& copy = *b.editor.forms->fmCopy;
         b.main.MenuAction("Copy1")->trigger();
         ASSERT_TRUE(WaitFor([&] { return copy.isVisible(); }, 5s));
         ASSERT_TRUE(Activate(&copy));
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

    b.unit.SetReplyDelay(0ms);
    ASSERT_TRUE(WaitFor(
        [&] {
            return !b.main.Transfer().Busy() && b.main.isEnabled() && !b.editor.forms->fmProcess->isVisible();
        },
        30s));
    EXPECT_TRUE(b.editor.notifier->messages.empty()) << b.editor.notifier->Texts().join('|').toStdString();
    ASSERT_TRUE(Activate(&b.main));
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
    ASSERT_TRUE(Activate(&b.main));
    EXPECT_EQ(QApplication::focusWidget(), left);
}

INSTANTIATE_TEST_SUITE_P(Actions, FocusThroughAction,
                         ::testing::Combine(::testing::ValuesIn(kBuilds), ::testing::ValuesIn(kActions)),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    std::get<1>(param.param).name;
                         });

} // namespace
