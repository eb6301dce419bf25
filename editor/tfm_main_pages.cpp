#include "editor/tfm_main.h"

#include "editor/channel_pages.h"
#include "editor/response_pages.h"

#include <QStackedWidget>

void TfmMain::BuildPages()
{
    pages = std::make_unique<ChannelPages>(model, *unitControl, pageArea, blockArea);
    responsePages = std::make_unique<ResponsePages>(model, *unitControl, *pages, [this] { return updating; });
}

void TfmMain::ShowUnit()
{
    updating = true;
    ShowPresetStrip();
    pages->ShowUnit();
    updating = false;
    // The curves come from the band editors and the model once every control is filled.
    responsePages->DrawAllResponses();
}

void TfmMain::BringPageToFront(const QString& pageName)
{
    pages->BringPageToFront(pageName);
}
