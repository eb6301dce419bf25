#include "editor/tfm_main.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QStringList PageNames(const ModelParams& model)
{
    QStringList names{"ipPanelGain", "ipPanelGate", "ipPanelDelay", "ipPanelMatrix"};
    for (int i = 0; i < model.N_IN; ++i)
        names << QString("ipPanelPeqIn") + QChar('A' + i);
    for (int o = 0; o < model.N_OUT; ++o)
        names << QString("ipPanelPeqOut%1").arg(o + 1);
    return names;
}

} // namespace

// The pages stand empty until the channel controls are built into them.
void TfmMain::BuildPages()
{
    blockArea->setMinimumHeight(16 * (model.N_IN + model.N_OUT));
    for (const QString& name : PageNames(model)) {
        auto* page = new QWidget(pageArea);
        page->setObjectName(name);
        pageArea->addWidget(page);
    }
}

void TfmMain::ShowUnit()
{
    ShowPresetStrip();
}

void TfmMain::BringPageToFront(const QString& pageName)
{
    if (auto* page = pageArea->findChild<QWidget*>(pageName, Qt::FindDirectChildrenOnly))
        pageArea->setCurrentWidget(page);
}
