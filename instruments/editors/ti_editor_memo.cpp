/*
 * A multi-line editor that reports an entry only when its text differs from the last text it
 * reported or was given by code. Return without WantReturns and focus loss both end an entry
 * through DoUpdate. Code changes run with ChangingFromCode held, so they reach OnUpdate but never
 * reach the form as user changes.
 */
#include "instruments/editors/ti_editor_memo.h"

#include "platform/qt/enter_key.h"

#include <QKeyEvent>

TiComponentEditorMemo::TiComponentEditorMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TiComponentEditorMemo::SetAsString(const QString& value)
{
    // LastValue takes the new text as well, so a later DoUpdate sees nothing to report for it.
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setPlainText(value);
    LastValue = value;
}

void TiComponentEditorMemo::DoUpdate()
{
    const QString now = toPlainText();
    if (now == LastValue) return;
    LastValue = now;
    if (OnUpdate) OnUpdate(this);
    if (!ChangingFromCode) iEditorUserChange(this);
}

void TiComponentEditorMemo::Disable()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setEnabled(false);
    iEditorSetBaseColor(*this, clBtnFace);
    clear();
    LastValue.clear();
}

void TiComponentEditorMemo::Enable()
{
    setEnabled(true);
    iEditorSetBaseColor(*this, clWindow);
}

bool TiComponentEditorMemo::event(QEvent* e)
{
    if (iEditorHandleTabKey(this, e)) return true;
    // Accepting the override makes Qt deliver Return as a key press to keyPressEvent instead of
    // using it as a shortcut.
    if (e->type() == QEvent::ShortcutOverride && IsReturnOrEnter(static_cast<QKeyEvent*>(e)->key())) {
        e->accept();
        return true;
    }
    return QPlainTextEdit::event(e);
}

void TiComponentEditorMemo::keyPressEvent(QKeyEvent* e)
{
    if (IsReturnOrEnter(e->key()) && !WantReturns) {
        DoUpdate();
        selectAll();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
    if (IsReturnOrEnter(e->key())) e->accept();
}

void TiComponentEditorMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    DoUpdate();
}
