#include "editor/tfm_main.h"

#include "editor/notifier.h"
#include "editor/preset_files.h"
#include "unit/unit_control.h"
#include "unit/unit_file.h"

void TfmMain::bnSaveClick()
{
    presetFiles->SavePresetFile(unitControl->GetSettingsText());
}

void TfmMain::bnOpenClick()
{
    const auto bytes = presetFiles->OpenPresetFile();
    if (!bytes) return;
    // A file of the right size whose values the unit cannot take is no preset of this build.
    if (!unitControl->LoadSettingsText(*bytes)) {
        Notify().Inform(this, kPresetFileUnmatchedMessage);
        return;
    }
    ShowUnit();
}

std::optional<std::string> TfmMain::AskUnitFileName()
{
    return presetFiles->AskUnitFileName();
}
