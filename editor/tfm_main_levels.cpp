#include "editor/tfm_main.h"

#include <QAction>
#include <QTimer>

void TfmMain::tmLevelTimer() {}

void TfmMain::LevelDisplayClick()
{
    // The menu has already toggled the check; it now says whether levels are wanted.
    if (levelDisplayAction->isChecked()) {
        tmLevel->start();
    } else {
        tmLevel->stop();
        ClearMeters();
    }
}

void TfmMain::OnLevelReply(uint8_t, const std::vector<uint8_t>&) {}

void TfmMain::ClearMeters() {}
