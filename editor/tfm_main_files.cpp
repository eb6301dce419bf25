#include "editor/tfm_main.h"

#include "editor/notifier.h"
#include "editor/preset_files.h"
#include "platform/qt/latin1.h"
#include "unit/settings_ranges.h"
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
    // A file of this build's size always holds a whole text; its values beyond range are taken
    // at the top of their range, and the user is told which.
    const std::optional<RangeAdjustments> adjusted = unitControl->LoadSettingsText(*bytes);
    if (!adjusted) {
        Notify().Inform(this, kPresetFileUnmatchedMessage);
        return;
    }
    ShowUnit();
    if (!adjusted->empty()) Notify().Inform(this, Latin1(PresetFileAdjustedMessage(*adjusted)));
}

std::optional<std::string> TfmMain::AskUnitFileName()
{
    return presetFiles->AskUnitFileName();
}
