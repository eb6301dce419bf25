#include "editor/tfm_main.h"

#include "editor/channel_pages.h"
#include "link/commands.h"
#include "link/lcomm.h"

#include <QAction>
#include <QTimer>

void TfmMain::tmLevelTimer()
{
    if (!HasLink()) return;
    // One level request at a time: a unit slower than this timer would otherwise collect them
    // in the link's queue, and every edit would wait behind all of them.
    SendCommand(CM_MCS_CMD(GetDeviceId(), mcs::kLevels), LCommProc::kAppendUnlessPending);
}

void TfmMain::LevelDisplayClick()
{
    // The menu has already toggled the check; it now says whether levels are wanted.
    if (levelDisplayAction->isChecked()) {
        tmLevel->start();
    } else {
        tmLevel->stop();
        // The request in flight is answered and shown nowhere; none goes out after it.
        if (port) port->DropWaiting(mcs::kLevels);
        ClearMeters();
    }
}

void TfmMain::OnLevelReply(uint8_t, const std::vector<uint8_t>& payload)
{
    // A request still queued when the display was switched off must not light the meters again.
    if (!levelDisplayAction->isChecked()) return;
    pages->ShowLevels(payload);
}

void TfmMain::ClearMeters()
{
    if (pages) pages->ClearMeters();
}
