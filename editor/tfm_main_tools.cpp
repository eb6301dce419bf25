/*
 * Opens the test and copy dialogs, and copies a channel over the link when one is open, else
 * locally, redrawing the unit only on success.
 */
#include "editor/tfm_main.h"

#include "editor/editor_forms.h"
#include "editor/tfm_copy.h"
#include "editor/tfm_test.h"
#include "unit/unit_control.h"

void TfmMain::TestToneClick()
{
    forms.fmTest->ClearSignalSelection();
    forms.fmTest->open();
}

void TfmMain::CopyClick()
{
    forms.fmCopy->open();
}

void TfmMain::CopyChannel(int copyIndex)
{
    if (port) {
        transfer->CopyChannel(copyIndex);
        return;
    }
    if (!unitControl->CopyChannel(copyIndex)) return;
    ShowUnit();
}
