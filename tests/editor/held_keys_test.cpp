// A held key in the whole editor, in both builds, against a simulated unit: on every button of
// the main window's stops, on MUTE, on the Tools menu's dialogs and on every push button of every
// dialog, a key held down with its repeats reported either way does what one click does, no
// more: the same frames on the wire, the same windows open, none of which took the rest of the
// key. Return and keypad Enter with Ctrl or Alt press nothing.
#include "tests/editor/test_preset_support.h"

#include "editor/editor_forms.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_main.h"
#include "link/commands.h"
#include "unit/model_4x8.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct HeldKey
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const HeldKey kPressKeys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                              {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                              {"Space", Qt::Key_Space, Qt::NoModifier}};
const HeldKey kModifiedEnter[] = {
    {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier},
    {"Alt+Return", Qt::Key_Return, Qt::AltModifier},
    {"Ctrl+keypad Enter", Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier}};
const Repeats kRepeats[] = {Repeats::Flagged, Repeats::Paired};
constexpr int kRepeatCount = 4;

const char* Describe(Repeats how)
{
    return how == Repeats::Flagged ? "flagged repeats" : "release and press pairs";
}

// What an action left behind that the user or the unit sees.
struct Outcome
{
    std::vector<std::vector<uint8_t>> frames;
    std::vector<std::string> windows;
    int fileDialogs = 0;
    bool online = true;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o)
{
    out << o.frames.size() << " frames [";
    for (const auto& frame : o.frames) {
        for (uint8_t byte : frame)
            out << ' ' << std::hex << int(byte) << std::dec;
        out << ';';
    }
    out << " ] windows [";
    for (const std::string& w : o.windows)
        out << ' ' << w;
    return out << " ] file dialogs " << o.fileDialogs << (o.online ? " online" : " offline");
}

struct Bench : OnlineMainWindow
{
    using OnlineMainWindow::OnlineMainWindow;

    // What happened since the last look; the marker after it shows the wire has caught up.
    Outcome Look()
    {
        Outcome o;
        // What an action sets off (a copy reads the channel back) belongs to it.
        EXPECT_TRUE(WaitFor([&] { return !main.Transfer().Busy(); }));
        // Going offline says goodbye to the unit from a timer.
        auto* leaving = main.findChild<QTimer*>(QStringLiteral("tmDisconnect"));
        EXPECT_NE(leaving, nullptr);
        EXPECT_TRUE(WaitFor([&] { return !leaving || !leaving->isActive(); }));
        // Offline the window has no link to hand a marker to.
        EXPECT_TRUE(main.IsOnline() ? SendMarker(main, unit) : WriteMarker(unit));
        for (const auto& bytes : unit.ReceivedFrames()) {
            const LCmd cmd(bytes, LCmd::kModeFrame);
            if (IsMarker(bytes) || cmd.GetCommand() == mcs::kLevels || cmd.GetCommand() == mcs::kKeepAlive)
                continue;
            o.frames.push_back(bytes);
        }
        unit.ClearReceived();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &main && w->isVisible()) o.windows.push_back(w->objectName().toStdString());
        std::sort(o.windows.begin(), o.windows.end());
        o.fileDialogs = int(editor.dialogs->saveFilters.size() + editor.dialogs->openFilters.size());
        o.online = main.IsOnline();
        return o;
    }

    // Closes whatever the action opened and brings the window back online, so the next case
    // starts where this one did.
    void PutAway()
    {
        // Closing a dialog may take the window offline (the unlock prompt's Cancel), and going
        // online opens the scan: round after round until neither is left.
        for (int round = 0; round < 8; ++round) {
            bool closed = false;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w == &main || !w->isVisible()) continue;
                if (auto* dialog = qobject_cast<QDialog*>(w))
                    dialog->reject();
                else
                    w->close();
                closed = true;
            }
            QCoreApplication::processEvents();
            if (main.IsOnline() && !closed) break;
            if (!main.IsOnline()) {
                Inside(main).bnConnect()->click();
                EXPECT_TRUE(editor.WaitForReadBack(unit));
            }
        }
        editor.dialogs->saveFilters.clear();
        editor.dialogs->openFilters.clear();
        EXPECT_TRUE(ActivateWindow(&main));
        unit.ClearReceived();
        Look();
    }
};

// One stop of the main window: how it is reached, and what pressing it once with the mouse is.
struct Stop
{
    const char* name;
    // Brings the stop up with the keyboard on it; false when it cannot be.
    bool (*reach)(Bench& b, const char* name);
    // One click, as the mouse gives it.
    void (*click)(Bench& b, const char* name);
    bool takesSpace;
    // A second click undoes the first (MUTE).
    bool toggles = false;
};

QWidget* Named(Bench& b, const char* name)
{
    return b.main.findChild<QWidget*>(QLatin1String(name));
}

bool FocusOn(Bench& b, const char* name)
{
    QWidget* stop = Named(b, name);
    if (!stop) return false;
    QStackedWidget* pages = Inside(b.main).PageArea();
    for (QWidget* page = stop; page; page = page->parentWidget())
        if (page->parentWidget() == pages) pages->setCurrentWidget(page);
    stop->setFocus(Qt::TabFocusReason);
    return QApplication::focusWidget() == stop;
}

void ClickButton(Bench& b, const char* name)
{
    qobject_cast<QAbstractButton*>(Named(b, name))->click();
}

void ClickPanelOf(Bench& b, const char* name)
{
    QMetaObject::invokeMethod(Named(b, name), "clicked");
}

// The Tools menu open, with its item chosen by the arrows: the menu has the keyboard.
bool OpenMenuOn(Bench& b, const char* name)
{
    auto* tools = b.main.findChild<QMenu*>(QStringLiteral("Tools1"));
    QAction* action = b.main.MenuAction(QLatin1String(name));
    if (!tools || !action) return false;
    tools->popup(b.main.mapToGlobal(QPoint(40, 20)));
    if (!WaitFor([&] { return QApplication::activePopupWidget() == tools; }, 5s)) return false;
    tools->setActiveAction(action);
    return tools->activeAction() == action;
}

void TriggerAction(Bench& b, const char* name)
{
    b.main.MenuAction(QLatin1String(name))->trigger();
}

const Stop kStops[] = {
    {"bStore", FocusOn, ClickButton, true},
    {"bRecall", FocusOn, ClickButton, true},
    {"bnHelp", FocusOn, ClickButton, true},
    {"bnSave", FocusOn, ClickButton, true},
    {"bnOpen", FocusOn, ClickButton, true},
    {"plInAMute", FocusOn, ClickPanelOf, true, true},
    {"Copy1", OpenMenuOn, TriggerAction, false},
    {"TestTone1", OpenMenuOn, TriggerAction, false},
    // Offline, then back online for the next case: last.
    {"bnConnect", FocusOn, ClickButton, true},
};

class HeldKeys : public ::testing::TestWithParam<const ModelParams*>
{
};

TEST_P(HeldKeys, AHeldKeyOnAMainWindowStopActsAsOneClick)
{
    Bench b(*GetParam());
    ASSERT_TRUE(b.Start());
    b.PutAway();
    for (const Stop& stop : kStops) {
        SCOPED_TRACE(stop.name);
        ASSERT_TRUE(stop.reach(b, stop.name));
        stop.click(b, stop.name);
        const Outcome once = b.Look();
        auto undo = [&] {
            if (stop.toggles) stop.click(b, stop.name);
            b.PutAway();
        };
        undo();
        EXPECT_NE(once, b.Look()) << "a click does something to see";
        for (const HeldKey& key : kPressKeys) {
            if (key.key == Qt::Key_Space && !stop.takesSpace) continue;
            for (Repeats how : kRepeats) {
                SCOPED_TRACE(std::string(key.name) + " with " + Describe(how));
                ASSERT_TRUE(stop.reach(b, stop.name));
                HoldKey(nullptr, key.key, key.modifiers, kRepeatCount, how);
                EXPECT_EQ(b.Look(), once);
                undo();
            }
        }
        // A menu keeps its own keys; the rule is the buttons'.
        for (const HeldKey& key : stop.takesSpace ? kModifiedEnter : std::span<const HeldKey>{}) {
            SCOPED_TRACE(key.name);
            ASSERT_TRUE(stop.reach(b, stop.name));
            const Outcome before = b.Look();
            HoldKey(nullptr, key.key, key.modifiers, kRepeatCount, Repeats::Paired);
            EXPECT_EQ(b.Look(), before) << "a modified Enter pressed it";
            b.PutAway();
        }
    }
}

// The dialogs of the main window, each opened as its button or menu item opens it.
QList<QDialog*> Dialogs(TfmMain& main)
{
    return main.findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
}

std::vector<QPushButton*> ButtonsOf(QDialog& dialog)
{
    std::vector<QPushButton*> buttons;
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->window() == &dialog && button->isVisibleTo(&dialog) && button->isEnabled())
            buttons.push_back(button);
    return buttons;
}

TEST_P(HeldKeys, AHeldKeyOnADialogButtonActsAsOneClick)
{
    Bench b(*GetParam());
    ASSERT_TRUE(b.Start());
    b.PutAway();
    int heldCases = 0;
    for (QDialog* dialog : Dialogs(b.main)) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        auto open = [&] {
            dialog->open();
            return ActivateWindow(dialog);
        };
        ASSERT_TRUE(open());
        const std::vector<QPushButton*> buttons = ButtonsOf(*dialog);
        b.PutAway();
        for (QPushButton* button : buttons) {
            // Lock Setup's OK locks the unit and then takes the window offline: after it the
            // bench cannot come back online without the password. Each way of pressing it has a
            // bench of its own (AHeldKeyOnLockSetupsOkActsAsOneClick).
            if (dialog->objectName() == "fmLockSetup" && button == dialog->findChild<QPushButton*>("btnOK"))
                continue;
            SCOPED_TRACE(button->objectName().toStdString() + " \"" + button->text().toStdString() + "\"");
            ASSERT_TRUE(open());
            button->click();
            const Outcome once = b.Look();
            b.PutAway();
            for (const HeldKey& key : kPressKeys) {
                for (Repeats how : kRepeats) {
                    SCOPED_TRACE(std::string(key.name) + " with " + Describe(how));
                    ASSERT_TRUE(open());
                    // A button its own click disabled (Lock Setup's OK, until a new password is
                    // typed) has had its one press.
                    if (!button->isEnabled()) {
                        b.PutAway();
                        continue;
                    }
                    button->setFocus(Qt::TabFocusReason);
                    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == button; }, 5s));
                    int clicks = 0;
                    const auto counting = QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
                    HoldKey(nullptr, key.key, key.modifiers, kRepeatCount, how);
                    QObject::disconnect(counting);
                    EXPECT_EQ(clicks, 1);
                    EXPECT_EQ(b.Look(), once);
                    b.PutAway();
                    ++heldCases;
                }
            }
        }
    }
    // Every dialog has at least one button that takes all six ways of holding a key.
    EXPECT_GE(heldCases, 6 * int(Dialogs(b.main).size()));
}

// Lock Setup opened from the Tools menu of a window whose focus the user left on Connect, in a
// bench of its own, with the focus on its OK, which `press` presses; what it left behind once the
// dialog's own close has run its course.
Outcome PressLockSetupsOk(const ModelParams& model, const std::function<void(Bench&, TfmLockSetup&)>& press)
{
    Bench b(model);
    EXPECT_TRUE(b.Start());
    b.PutAway();
    EXPECT_TRUE(FocusOn(b, "bnConnect"));
    TfmLockSetup& setup = *b.editor.forms->fmLockSetup;
    TriggerAction(b, "LockSetup1");
    EXPECT_TRUE(ActivateWindow(&setup));
    setup.btnOK()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == setup.btnOK(); }, 5s));
    press(b, setup);
    EXPECT_TRUE(WaitFor([&] { return !setup.isVisible(); }));
    return b.Look();
}

// The lock's close timer, which takes the window offline and closes the dialog.
QTimer& LockClose(TfmLockSetup& setup)
{
    return *setup.findChild<QTimer*>(QStringLiteral("tmClose"));
}

// The key is still down when the lock has taken the window offline and closed the dialog: the
// rest of it lands on Connect, where it must not take the window back online.
TEST_P(HeldKeys, AHeldKeyOnLockSetupsOkActsAsOneClick)
{
    const Outcome once = PressLockSetupsOk(*GetParam(), [](Bench&, TfmLockSetup& setup) {
        ASSERT_NE(setup.findChild<QTimer*>(QStringLiteral("tmClose")), nullptr);
        setup.btnOK()->click();
    });
    EXPECT_FALSE(once.frames.empty());
    EXPECT_FALSE(once.online);
    EXPECT_EQ(once.windows, std::vector<std::string>{});
    for (const HeldKey& key : kPressKeys) {
        for (Repeats how : kRepeats) {
            SCOPED_TRACE(std::string(key.name) + " with " + Describe(how));
            const Outcome held = PressLockSetupsOk(*GetParam(), [&](Bench& b, TfmLockSetup& setup) {
                int clicks = 0;
                const auto counting =
                    QObject::connect(setup.btnOK(), &QPushButton::clicked, [&] { ++clicks; });
                KeyHold hold(nullptr, key.key, key.modifiers, how);
                hold.Repeat(kRepeatCount / 2);
                // Space presses on its release: the dialog may still be open then.
                EXPECT_TRUE(WaitFor([&] { return !LockClose(setup).isActive(); }));
                if (!setup.isVisible()) {
                    // The window manager gives the keyboard back to the window below.
                    EXPECT_TRUE(ActivateWindow(&b.main));
                    EXPECT_EQ(KeyboardTarget(), Named(b, "bnConnect"));
                }
                hold.Repeat(kRepeatCount - kRepeatCount / 2);
                hold.Release();
                EXPECT_TRUE(WaitFor([&] { return !LockClose(setup).isActive(); }));
                QObject::disconnect(counting);
                EXPECT_EQ(clicks, 1);
            });
            EXPECT_EQ(held, once);
        }
    }
}

// Every check box and radio button of the main window's pages and of the dialogs, found, not
// listed: Return and keypad Enter leave it as it is and send nothing; Space toggles it.
TEST_P(HeldKeys, ReturnAndEnterLeaveEveryCheckBoxAndRadioButtonSpaceTogglesIt)
{
    Bench b(*GetParam());
    ASSERT_TRUE(b.Start());
    b.PutAway();
    QStackedWidget* pages = Inside(b.main).PageArea();
    int swept = 0;
    auto sweep = [&](QWidget& window, const std::function<bool()>& bringUp) {
        QList<QAbstractButton*> boxes;
        for (QAbstractButton* box : window.findChildren<QAbstractButton*>())
            if ((qobject_cast<QCheckBox*>(box) || qobject_cast<QRadioButton*>(box)) &&
                box->window() == &window)
                boxes << box;
        for (QAbstractButton* box : boxes) {
            SCOPED_TRACE(box->objectName().toStdString() + " \"" + box->text().toStdString() + "\"");
            ASSERT_TRUE(bringUp());
            for (QWidget* page = box; page; page = page->parentWidget())
                if (page->parentWidget() == pages) pages->setCurrentWidget(page);
            if (!box->isVisibleTo(&window) || !box->isEnabled()) continue;
            box->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == box; }, 5s));
            const Outcome before = b.Look();
            const bool checked = box->isChecked();
            for (const HeldKey& key : kPressKeys) {
                if (key.key == Qt::Key_Space) continue;
                SCOPED_TRACE(key.name);
                HoldKey(nullptr, key.key, key.modifiers);
                EXPECT_EQ(box->isChecked(), checked);
                EXPECT_EQ(b.Look(), before);
            }
            HoldKey(nullptr, Qt::Key_Space);
            EXPECT_EQ(box->isChecked(), qobject_cast<QCheckBox*>(box) ? !checked : true);
            // Back as it was, where Space can undo it.
            if (qobject_cast<QCheckBox*>(box)) HoldKey(nullptr, Qt::Key_Space);
            b.PutAway();
            ++swept;
        }
    };
    sweep(b.main, [&] { return ActivateWindow(&b.main); });
    for (QDialog* dialog : Dialogs(b.main)) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        sweep(*dialog, [&] {
            dialog->open();
            return ActivateWindow(dialog);
        });
    }
    EXPECT_GE(swept, GetParam()->N_IN * 2);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, HeldKeys, ::testing::Values(&kModel3x6, &kModel4x8),
                         [](const auto& build) { return build.param->N_IN == 3 ? "Build3x6" : "Build4x8"; });

} // namespace
