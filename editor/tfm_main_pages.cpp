#include "editor/tfm_main.h"

#include "editor/channel_pages.h"

#include <QStackedWidget>

void TfmMain::BuildPages()
{
    pages = std::make_unique<ChannelPages>(model, *unitControl, pageArea, blockArea);
}

void TfmMain::ShowUnit()
{
    updating = true;
    ShowPresetStrip();
    pages->ShowUnit();
    updating = false;
    // The response displays are redrawn here, after the controls, from the band editors.
}

void TfmMain::BringPageToFront(const QString& pageName)
{
    pages->BringPageToFront(pageName);
}
