/*
 * Gives the check box and radio group silent code sets and user-change reporting. Each set runs
 * with signals blocked, the flag raised and OnChange detached, so DoChange reports to the form
 * only what the user did.
 */
#include "instruments/editors/ti_editor_choices.h"

void TiComponentEditorCheckBox::SetAsBoolean(bool value)
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    TiEventDetach detach(OnChange);
    SetChecked(value);
}

void TiComponentEditorCheckBox::Disable()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    TiEventDetach detach(OnChange);
    setEnabled(false);
    SetChecked(false);
}

void TiComponentEditorCheckBox::DoChange()
{
    TiCheckBox::DoChange();
    // A code set stops here, after the base handler has run, so only a user click reaches the form
    // and OnClick.
    if (ChangingFromCode) return;
    iEditorUserChange(this);
    if (OnClick) OnClick(this);
}

void TiComponentEditorRadioGroup::SetAsInteger(int value)
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    TiEventDetach detach(OnChange);
    SetItemIndex(value);
}

void TiComponentEditorRadioGroup::Disable()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    TiEventDetach detach(OnChange);
    setEnabled(false);
    SetItemIndex(-1);
}

void TiComponentEditorRadioGroup::DoChange()
{
    TiRadioGroup::DoChange();
    if (!ChangingFromCode) iEditorUserChange(this);
}
