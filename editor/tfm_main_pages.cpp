/*
 * Builds the response pages on top of the channel pages, and routes showing the unit and bringing
 * a page forward to them, so BuildPages must run first.
 */
#include "editor/tfm_main.h"

#include "editor/channel_pages.h"
#include "editor/response_pages.h"

#include <QStackedWidget>

void TfmMain::BuildPages()
{
    pages = std::make_unique<ChannelPages>(model, *unitControl, pageArea, blockArea);
    responsePages = std::make_unique<ResponsePages>(model, *unitControl, *pages, fill);
}

void TfmMain::ShowUnit()
{
    responsePages->ShowUnit([this] { ShowPresetStrip(); });
}

void TfmMain::BringPageToFront(const QString& pageName)
{
    pages->BringPageToFront(pageName);
}
