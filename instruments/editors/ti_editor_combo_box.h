// A drop-down editor control.
#pragma once

#include "instruments/editors/ti_editor_form.h"

#include <QComboBox>

class TiComponentEditorComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TiComponentEditorComboBox(QWidget* parent = nullptr);
    int GetAsInteger() const { return currentIndex(); }
    void SetAsInteger(int value);
    QString GetAsString() const { return currentText(); }
    void SetAsString(const QString& value);
    void Disable();
    void Enable();

protected:
    bool event(QEvent* e) override;

private:
    // Raised during code sets so the activated handler stays quiet; the scope restores the earlier
    // value afterwards, so a nested set keeps it raised.
    bool ChangingFromCode = false;
};
