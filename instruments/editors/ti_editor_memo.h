// A multi-line editor control.
#pragma once

#include "instruments/editors/ti_editor_form.h"

#include <QPlainTextEdit>

class TiComponentEditorMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TiComponentEditorMemo(QWidget* parent = nullptr);
    QString GetAsString() const { return toPlainText(); }
    void SetAsString(const QString& value);
    void DoUpdate();
    void Disable();
    void Enable();
    // Return ends an entry (DoUpdate) unless the memo takes returns as text.
    bool WantReturns = true;
    TNotifyEvent OnUpdate;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString LastValue;
    bool ChangingFromCode = false;
};
