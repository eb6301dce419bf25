/*
 * A combo box editor that reports to its form only the items the user activates. SetAsInteger,
 * SetAsString and Disable change the selection inside a code-change scope. Tab and Shift+Tab go to
 * the form's focus chain before QComboBox sees them.
 */
#include "instruments/editors/ti_editor_combo_box.h"

#include <QKeyEvent>

TiComponentEditorComboBox::TiComponentEditorComboBox(QWidget* parent) : QComboBox(parent)
{
    // Only the user's choice is a change; items added or indexes set by code are not.
    connect(this, &QComboBox::activated, this, [this] {
        if (!ChangingFromCode) iEditorUserChange(this);
    });
}

void TiComponentEditorComboBox::SetAsInteger(int value)
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setCurrentIndex(value);
}

void TiComponentEditorComboBox::SetAsString(const QString& value)
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    // An editable box takes any text. Otherwise findText picks the matching item, and an unknown
    // text gives index -1, an empty selection.
    if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(findText(value));
}

void TiComponentEditorComboBox::Disable()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setEnabled(false);
    iEditorSetBaseColor(*this, clBtnFace);
    setCurrentIndex(-1);
    if (isEditable()) clearEditText();
}

void TiComponentEditorComboBox::Enable()
{
    setEnabled(true);
    iEditorSetBaseColor(*this, clWindow);
}

bool TiComponentEditorComboBox::event(QEvent* e)
{
    return iEditorHandleTabKey(this, e) || QComboBox::event(e);
}
