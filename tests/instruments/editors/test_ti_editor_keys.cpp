// The keys that press on a component editor form: Return and keypad Enter press the focused
// button once however long they are held and however the repeats come, with Ctrl or Alt they
// press nothing, Space still presses; a picker opens its dialog once.
#include "instruments/editors/ti_editor_containers.h"
#include "instruments/editors/ti_editor_form.h"
#include "instruments/editors/ti_editor_pickers.h"
#include "instruments/framework/ti_modal_runner.h"

#include "tests/support/keys.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row names a key and its modifiers, the number of auto-repeats after the first press, how
// those repeats are delivered, and the clicks the focused button should get.
struct Press
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int repeats;
    Repeats how;
    int clicks;
};

// Return, keypad Enter and Space press once even when held for 5 repeats. With Ctrl or Alt, Return
// presses nothing.
const Press kPresses[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier, 0, Repeats::Flagged, 1},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0, Repeats::Flagged, 1},
    {"Return held, flagged repeats", Qt::Key_Return, Qt::NoModifier, 5, Repeats::Flagged, 1},
    {"Return held, paired repeats", Qt::Key_Return, Qt::NoModifier, 5, Repeats::Paired, 1},
    {"keypad Enter held, paired repeats", Qt::Key_Enter, Qt::KeypadModifier, 5, Repeats::Paired, 1},
    {"Space held, paired repeats", Qt::Key_Space, Qt::NoModifier, 5, Repeats::Paired, 1},
    {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0, Repeats::Flagged, 0},
    {"Alt+Return", Qt::Key_Return, Qt::AltModifier, 0, Repeats::Flagged, 0},
};

// Each row gets a new form, and the key goes only to the second button. The first button must
// never click, and the second must not have become the default button.
TEST(EditorFormKeys, AFocusedButtonTakesEachPressOnce)
{
    for (const Press& press : kPresses) {
        SCOPED_TRACE(press.name);
        TiCustomEditorForm form;
        auto* first = new TiComponentEditorButton(QStringLiteral("Now"), &form);
        auto* second = new TiComponentEditorButton(QStringLiteral("OK"), &form);
        second->move(0, 30);
        int firstClicks = 0;
        int secondClicks = 0;
        QObject::connect(first, &QPushButton::clicked, [&] { ++firstClicks; });
        QObject::connect(second, &QPushButton::clicked, [&] { ++secondClicks; });
        HoldKey(second, press.key, press.modifiers, press.repeats, press.how);
        EXPECT_EQ(secondClicks, press.clicks);
        EXPECT_EQ(firstClicks, 0);
        EXPECT_FALSE(second->isDefault());
    }
}

TEST(EditorFormKeys, AHeldReturnOnAPickerOpensItsDialogOnce)
{
    for (Repeats how : {Repeats::Flagged, Repeats::Paired}) {
        TiCustomEditorForm form;
        auto* picker = new TiComponentEditorOpenPicker(&form);
        int opened = 0;
        // The runner stands in for showing the dialog: it counts each opening and returns
        // Rejected. Five repeats in either delivery must still open the dialog only once.
        TiModalRunnerScope runner([&](QDialog&) {
            ++opened;
            return int(QDialog::Rejected);
        });
        HoldKey(picker, Qt::Key_Return, Qt::NoModifier, 5, how);
        EXPECT_EQ(opened, 1);
    }
}

} // namespace
