#include "editor/tfm_main.h"

#include "editor/file_dialogs.h"
#include "editor/notifier.h"
#include "editor/preset_files.h"
#include "unit/unit_control.h"
#include "unit/unit_file.h"

#include <QFile>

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
    const auto chosen =
        environment.fileDialogs->SaveFileName(this, "Save", ExtensionFilter("unt"), presetFiles->LastSaved());
    if (!chosen) return std::nullopt;
    return QFile::encodeName(*chosen).toStdString();
}
