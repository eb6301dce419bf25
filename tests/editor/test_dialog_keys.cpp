// The keyboard in the dialogs, as the user presses it, against a simulated unit: Enter presses
// the focused button (Cancel cancels and nothing reaches the unit; Exit and the copy buttons
// act), Enter in the edit acts as OK, and the preset list is reached and chosen by keyboard.

#include "tests/editor/test_preset_support.h"

#include "editor/dialog_keys.h"
#include "editor/notifier.h"
#include "editor/password_edit.h"
#include "editor/tfm_copy.h"
#include "editor/tfm_id_select.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_main.h"
#include "editor/tfm_network.h"
#include "editor/tfm_store_name.h"
#include "editor/tfm_store_recall.h"
#include "editor/tfm_test.h"
#include "link/commands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// The window comes to the front with a control of it focused.
bool Activate(QWidget* window)
{
    return ActivateWindow(window) && WaitFor([] { return QApplication::focusWidget() != nullptr; }, 5s);
}

// Tab until the focus reaches target; false when it never does.
bool TabTo(QWidget* target)
{
    for (int presses = 0; presses < 8 && QApplication::focusWidget() != target; ++presses)
        HoldKey(nullptr, Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

// Opens the preset list with the main window's button, moves down `lines` lines and chooses the
// line with Enter; the name dialog comes up.
TfmStoreName* ChooseByKeyboard(PresetEditor& editor, QPushButton* button, int lines, const QString& title)
{
    TfmStoreRecall& list = *editor.forms->fmStoreRecall;
    TfmStoreName& name = *editor.forms->fmStoreName;
    button->click();
    EXPECT_TRUE(list.isVisible());
    EXPECT_TRUE(Activate(&list));
    EXPECT_EQ(QApplication::focusWidget(), list.vledPresetName());
    for (int line = 0; line < lines; ++line)
        HoldKey(nullptr, Qt::Key_Down);
    HoldKey(nullptr, Qt::Key_Return);
    EXPECT_TRUE(name.isVisible());
    EXPECT_EQ(name.lTitle()->text(), title);
    return &name;
}

struct DialogCase
{
    const char* name;
    bool locked; // the unit is locked: the unlock prompt opens by itself
    // Opens the dialog the user's way (menu, button, or the prompt that opened itself).
    QDialog* (*open)(PresetEditor& editor);
    // Where the dialog puts the focus when it opens: the edit, or OK where the edit is disabled.
    QWidget* (*entry)(QDialog* dialog);
    QPushButton* (*cancel)(QDialog* dialog);
    // How often OK has done its work so far: the frames it sends, or the id it sets.
    int (*okCount)(PresetEditor& editor, const SimUnitRunner& unit);
    // Cancel ends the connection (the unlock prompt), so OK is tried first.
    bool cancelDisconnects;
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

TfmLockPassWord* UnlockPrompt(PresetEditor& editor)
{
    TfmLockPassWord* prompt = editor.forms->fmLockPassWord;
    // A wrong password's message and fresh edit come from the dialog's timer.
    EXPECT_TRUE(WaitFor([&] { return prompt->isVisible() && !prompt->CheckPending(); }));
    return prompt;
}

const DialogCase kDialogs[] = {
    {"LockSetup", false,
     [](PresetEditor& e) -> QDialog* {
         e.Main().MenuAction("LockSetup1")->trigger();
         return e.forms->fmLockSetup;
     },
     [](QDialog* d) -> QWidget* { return static_cast<TfmLockSetup*>(d)->edName(); },
     [](QDialog* d) { return static_cast<TfmLockSetup*>(d)->bnCancel(); },
     [](PresetEditor&, const SimUnitRunner& unit) { return CountReceived(unit, mcs::kSetLock); }, false},
    {"UnLock", true, [](PresetEditor& e) -> QDialog* { return UnlockPrompt(e); },
     [](QDialog* d) -> QWidget* { return static_cast<TfmLockPassWord*>(d)->edName(); },
     [](QDialog* d) { return static_cast<TfmLockPassWord*>(d)->bnCancel(); },
     [](PresetEditor&, const SimUnitRunner& unit) { return CountReceived(unit, mcs::kPassSubmit); }, true},
    {"Store", false,
     [](PresetEditor& e) -> QDialog* { return ChooseByKeyboard(e, Inside(e.Main()).bStore(), 6, "U06 : "); },
     [](QDialog* d) -> QWidget* { return static_cast<TfmStoreName*>(d)->edName(); },
     [](QDialog* d) { return static_cast<TfmStoreName*>(d)->bnCancel(); },
     [](PresetEditor&, const SimUnitRunner& unit) { return CountReceived(unit, mcs::kPresetName); }, false},
    {"Recall", false,
     [](PresetEditor& e) -> QDialog* { return ChooseByKeyboard(e, Inside(e.Main()).bRecall(), 2, "U01 : "); },
     [](QDialog* d) -> QWidget* { return static_cast<TfmStoreName*>(d)->btnOK(); },
     [](QDialog* d) { return static_cast<TfmStoreName*>(d)->bnCancel(); },
     [](PresetEditor&, const SimUnitRunner& unit) { return CountReceived(unit, mcs::kRecallPreset); }, false},
    {"ScanId", false,
     [](PresetEditor& e) -> QDialog* {
         e.Main().MenuAction("SettingID1")->trigger();
         e.forms->fmIdSelect->edId()->setText("9");
         return e.forms->fmIdSelect;
     },
     [](QDialog* d) -> QWidget* { return static_cast<TfmIdSelect*>(d)->edId(); },
     [](QDialog* d) { return static_cast<TfmIdSelect*>(d)->bCancel(); },
     [](PresetEditor& e, const SimUnitRunner&) { return e.Main().GetDeviceId() == 9 ? 1 : 0; }, false},
};

class DialogKeys : public ::testing::TestWithParam<DialogCase>
{
};

TEST_P(DialogKeys, EnterOnCancelCancelsAndEnterInTheEditActsAsOk)
{
    const DialogCase& c = GetParam();
    UnitBench bench;
    SimUnitOptions options = PresetUnit(kModel3x6, {2, 7});
    if (c.locked) options.lockPassword = "1234";
    SimUnitRunner& unit = bench.AddUnit(1, options);
    PresetEditor editor(bench.Ports());
    TfmMain& main = editor.Main();
    main.show();
    if (c.locked)
        // The scan window closes by itself; until then it could take the keyboard.
        ASSERT_TRUE(WaitFor([&] {
            return editor.forms->fmLockPassWord->isVisible() && !editor.forms->fmNetwork->isVisible();
        }));
    else
        ASSERT_TRUE(editor.WaitForReadBack(unit));

    auto enterOnCancel = [&] {
        SCOPED_TRACE("Enter on Cancel");
        QDialog* dialog = c.open(editor);
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_TRUE(Activate(dialog));
        ASSERT_TRUE(TabTo(c.cancel(dialog)));
        // The button Enter presses shows as the default.
        EXPECT_TRUE(c.cancel(dialog)->isDefault());
        const int before = c.okCount(editor, unit);
        HoldKey(nullptr, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
        // Whatever OK would have sent is written before a frame sent after it.
        if (main.HasLink()) {
            main.SendCommand(CM_MCS_CMD(1, mcs::kCurrentPreset), 1);
            ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, 1, mcs::kCurrentPreset); }));
        } else {
            ASSERT_TRUE(WaitFor([&] { return HasReceived(unit, 255, mcs::kRelease); }));
        }
        EXPECT_EQ(c.okCount(editor, unit), before);
        // A store's list stays open when its name dialog is cancelled; the user closes it.
        if (editor.forms->fmStoreRecall->isVisible()) editor.forms->fmStoreRecall->bnCancel()->click();
    };
    auto enterInTheEdit = [&] {
        SCOPED_TRACE("Enter in the edit");
        QDialog* dialog = c.open(editor);
        ASSERT_TRUE(dialog->isVisible());
        ASSERT_TRUE(Activate(dialog));
        ASSERT_EQ(QApplication::focusWidget(), c.entry(dialog));
        const int before = c.okCount(editor, unit);
        HoldKey(nullptr, Qt::Key_Return);
        EXPECT_TRUE(WaitFor([&] { return c.okCount(editor, unit) == before + 1; }));
    };

    if (c.cancelDisconnects) {
        enterInTheEdit();
        enterOnCancel();
    } else {
        enterOnCancel();
        unit.ClearReceived();
        enterInTheEdit();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogKeys, ::testing::ValuesIn(kDialogs), CaseName);

TEST(DialogKeys, EnterOnTheTestSignalsExitSwitchesItOffAndNowhereElse)
{
    UnitBench bench;
    SimUnitRunner& unit = bench.AddUnit(1, PresetUnit(kModel3x6, {}));
    PresetEditor editor(bench.Ports());
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    TfmMain& main = editor.Main();
    main.show();
    TfmTest& test = *editor.forms->fmTest;
    auto mode = [&] {
        std::pair<int, int> m;
        unit.WithUnit([&](SimUnit& u) { m = {u.WorkMode(), u.SineIndex()}; });
        return m;
    };
    main.MenuAction("TestTone1")->trigger();
    ASSERT_TRUE(Activate(&test));
    test.SignalButton(2)->click(); // white noise
    ASSERT_TRUE(WaitFor([&] { return mode() == std::pair<int, int>{2, 0}; }));

    ASSERT_TRUE(TabTo(test.bnExit()));
    // Back on the frequency list, Enter is not Exit's: the dialog has no default button.
    HoldKey(nullptr, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), test.cbSineFreq());
    HoldKey(nullptr, Qt::Key_Return);
    EXPECT_TRUE(test.isVisible());

    ASSERT_TRUE(TabTo(test.bnExit()));
    EXPECT_TRUE(test.bnExit()->isDefault());
    HoldKey(nullptr, Qt::Key_Return);
    EXPECT_FALSE(test.isVisible());
    EXPECT_TRUE(WaitFor([&] { return mode() == std::pair<int, int>{0, 0}; }));
}

TEST(DialogKeys, EnterOnACopyButtonCopies)
{
    PresetEditor editor(PortList{});
    TfmMain& main = editor.Main();
    // Offline from the start: no scan window comes up to take the keyboard.
    main.findChild<QTimer*>("tmStartConnect")->stop();
    main.show();
    LUnitControl& model = main.UnitControl();
    model.SetGain(0, 2, 50);
    TfmCopy& copy = *editor.forms->fmCopy;
    main.MenuAction("Copy1")->trigger();
    ASSERT_TRUE(Activate(&copy));
    QPushButton* inCToInB = copy.Buttons()[5];
    ASSERT_EQ(inCToInB->text(), "InC => InB");
    ASSERT_TRUE(TabTo(inCToInB));
    HoldKey(nullptr, Qt::Key_Return);
    EXPECT_FALSE(copy.isVisible());
    EXPECT_EQ(model.GetGain(0, 1), 50);
}

// The main window's rule holds in its dialogs: an arrow on a copy button leaves the focus on it,
// where the button would hand it on to its neighbour, and the next Enter would copy another pair.
TEST(DialogKeys, AnArrowOnACopyButtonLeavesTheFocusOnIt)
{
    PresetEditor editor(PortList{});
    TfmMain& main = editor.Main();
    main.findChild<QTimer*>("tmStartConnect")->stop();
    main.show();
    TfmCopy& copy = *editor.forms->fmCopy;
    main.MenuAction("Copy1")->trigger();
    ASSERT_TRUE(Activate(&copy));
    QPushButton* inCToInB = copy.Buttons()[5];
    ASSERT_TRUE(TabTo(inCToInB));
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        HoldKey(nullptr, key);
        EXPECT_EQ(QApplication::focusWidget(), inCToInB) << QKeySequence(key).toString().toStdString();
    }
    EXPECT_TRUE(copy.isVisible());
    copy.reject();
}

// A message box keeps its keys by the same rule: an arrow on Yes leaves the focus there, and a
// held Return on No answers No once.
TEST(DialogKeys, AMessageBoxKeepsTheFocusOnItsButtonAndAnswersOnce)
{
    QWidget owner;
    std::unique_ptr<QMessageBox> box(MakeMessageBox(&owner, QMessageBox::Question, "Factory Default?",
                                                    QMessageBox::Yes | QMessageBox::No));
    int clicks = 0;
    QObject::connect(box.get(), &QMessageBox::buttonClicked, [&] { ++clicks; });
    box->show();
    ASSERT_TRUE(Activate(box.get()));
    QAbstractButton* yes = box->button(QMessageBox::Yes);
    QAbstractButton* no = box->button(QMessageBox::No);
    yes->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
        HoldKey(nullptr, key);
        EXPECT_EQ(QApplication::focusWidget(), yes) << QKeySequence(key).toString().toStdString();
    }
    EXPECT_EQ(clicks, 0);
    no->setFocus(Qt::TabFocusReason);
    HoldKey(no, Qt::Key_Return, Qt::NoModifier, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box->clickedButton(), no);
}

// A dialog of the window laid out as the editor's are: an edit first, then OK and Cancel, or a
// button that leaves the dialog open ("Apply"), with or without a default button of its own.
struct SmallDialog
{
    explicit SmallDialog(bool okIsDefault)
    {
        edit = new QLineEdit(&dialog);
        ok = new QPushButton("OK", &dialog);
        ok->setDefault(okIsDefault);
        cancel = new QPushButton("Cancel", &dialog);
        apply = new QPushButton("Apply", &dialog);
        QObject::connect(ok, &QPushButton::clicked, [this] {
            ++oks;
            dialog.accept();
        });
        QObject::connect(cancel, &QPushButton::clicked, [this] {
            ++cancels;
            dialog.reject();
        });
        QObject::connect(apply, &QPushButton::clicked, [this] { ++applies; });
        EnterPressesFocusedButton(dialog);
        dialog.show();
        Activate(&dialog);
    }
    QDialog dialog;
    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* apply;
    int oks = 0, cancels = 0, applies = 0;
};

struct EnterCase
{
    const char* name;
    bool okIsDefault;
    QWidget* (*focused)(SmallDialog& d);
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int repeats; // presses the held key repeats
    // OK, Cancel, Apply clicked; and whether the dialog is still open.
    int oks, cancels, applies;
    bool open;
};

void PrintTo(const EnterCase& c, std::ostream* os)
{
    *os << c.name;
}

const EnterCase kEnterCases[] = {
    // Qt would make the first button the default of a dialog that has none, and Enter in the
    // edit would press it.
    {"ReturnInTheEditOfADialogWithoutDefaultPressesNothing", false,
     [](SmallDialog& d) -> QWidget* { return d.edit; }, Qt::Key_Return, Qt::NoModifier, 0, 0, 0, 0, true},
    {"ReturnInTheEditPressesTheDefault", true, [](SmallDialog& d) -> QWidget* { return d.edit; },
     Qt::Key_Return, Qt::NoModifier, 0, 1, 0, 0, false},
    {"KeypadEnterOnCancelCancels", true, [](SmallDialog& d) -> QWidget* { return d.cancel; }, Qt::Key_Enter,
     Qt::KeypadModifier, 0, 0, 1, 0, false},
    {"ReturnOnCancelCancels", true, [](SmallDialog& d) -> QWidget* { return d.cancel; }, Qt::Key_Return,
     Qt::NoModifier, 0, 0, 1, 0, false},
    {"HeldReturnOnApplyAppliesOnce", true, [](SmallDialog& d) -> QWidget* { return d.apply; }, Qt::Key_Return,
     Qt::NoModifier, 3, 0, 0, 1, true},
    {"HeldKeypadEnterOnApplyAppliesOnce", false, [](SmallDialog& d) -> QWidget* { return d.apply; },
     Qt::Key_Enter, Qt::KeypadModifier, 3, 0, 0, 1, true},
};

class EnterInADialog : public ::testing::TestWithParam<EnterCase>
{
};

TEST_P(EnterInADialog, PressesTheFocusedButtonOnceOrTheDialogsOwnDefault)
{
    const EnterCase& c = GetParam();
    SmallDialog d(c.okIsDefault);
    QWidget* focused = c.focused(d);
    focused->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), focused);
    HoldKey(focused, c.key, c.modifiers, c.repeats);
    EXPECT_EQ(d.oks, c.oks);
    EXPECT_EQ(d.cancels, c.cancels);
    EXPECT_EQ(d.applies, c.applies);
    EXPECT_EQ(d.dialog.isVisible(), c.open);
}

INSTANTIATE_TEST_SUITE_P(SmallDialog, EnterInADialog, ::testing::ValuesIn(kEnterCases), CaseName);

} // namespace
