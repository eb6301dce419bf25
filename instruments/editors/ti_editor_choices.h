// The library's check box and radio group as editor controls: silent sets, user changes
// reported to the form.
#pragma once

#include "instruments/controls/ti_check_box.h"
#include "instruments/controls/ti_radio_group.h"
#include "instruments/editors/ti_editor_form.h"

class TiComponentEditorCheckBox : public TiCheckBox
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TiComponentEditorCheckBox(QWidget* parent = nullptr) : TiCheckBox(parent) {}
    bool GetAsBoolean() const { return GetChecked(); }
    void SetAsBoolean(bool value);
    // Unchecks the box as well as disabling it, silently, so a disabled box never shows a stale
    // value.
    void Disable();
    void Enable() { setEnabled(true); }

protected:
    void DoChange() override;

private:
    // Raised by TiCodeChangeScope while SetAsBoolean or Disable runs; DoChange reads it to keep
    // those sets from the form.
    bool ChangingFromCode = false;
};

class TiComponentEditorRadioGroup : public TiRadioGroup
{
    Q_OBJECT
public:
    Q_INVOKABLE explicit TiComponentEditorRadioGroup(QWidget* parent = nullptr) : TiRadioGroup(parent) {}
    int GetAsInteger() const { return GetItemIndex(); }
    void SetAsInteger(int value);
    // Also clears the selection to index -1, without reporting it.
    void Disable();
    void Enable() { setEnabled(true); }

protected:
    void DoChange() override;

private:
    bool ChangingFromCode = false;
};
