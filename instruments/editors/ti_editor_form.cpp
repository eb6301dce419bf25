#include "instruments/editors/ti_editor_form.h"

#include "instruments/canvas/canvas_color.h"
#include "platform/qt/press_keys.h"

#include <QKeyEvent>
#include <QPalette>

TiCustomEditorForm::TiCustomEditorForm(QWidget* parent) : QDialog(parent)
{
    // The forms were laid out for 8-point MS Sans Serif.
    setFont(ToQFont(TFont()));
    // Return presses the focused button (none of the forms' buttons is a default), once per press.
    TakePressKeys(*this);
}

void TiCustomEditorForm::SelectNextControl(bool forward)
{
    focusNextPrevChild(forward);
}

TiCustomEditorForm* iEditorFormOf(const QWidget* control)
{
    for (QObject* o = control ? control->parent() : nullptr; o; o = o->parent())
        if (auto* form = qobject_cast<TiCustomEditorForm*>(o)) return form;
    return nullptr;
}

void iEditorUserChange(const QWidget* control)
{
    if (TiCustomEditorForm* form = iEditorFormOf(control)) form->UserChange();
}

bool iEditorHandleTabKey(QWidget* control, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    TiCustomEditorForm* form = iEditorFormOf(control);
    if (!form) return false; // Qt's own focus chain outside an editor form
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    form->SelectNextControl(!back);
    e->accept();
    return true;
}

void iEditorSetBaseColor(QWidget& w, TColor color)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Base, ToQColor(color));
    w.setPalette(p);
}
