#include "editor/editor_forms.h"

#include "editor/tfm_about.h"
#include "editor/tfm_id_select.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_main.h"
#include "editor/tfm_network.h"
#include "editor/tfm_process.h"

#include <QStringList>

namespace {

QString Text(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

EditorForms::EditorForms(const ModelParams& model, EditorEnvironment environment)
{
    auto listPorts = environment.listPorts;
    main = std::make_unique<TfmMain>(model, *this, std::move(environment));
    fmMain = main.get();
    // Later forms take their places in this order: fmTest and fmCopy after fmAbout,
    // fmStoreName and fmStoreRecall after fmIdSelect.
    fmAbout = new TfmAbout(Text(model.ABOUT_PRODUCT_LABEL), Text(model.ABOUT_VERSION_LABEL), fmMain);
    fmIdSelect = new TfmIdSelect(*fmMain, fmMain);
    fmNetwork = new TfmNetwork(
        *fmMain,
        [listPorts] {
            QStringList names;
            if (listPorts)
                for (const PortEntry& entry : listPorts())
                    names << QString::fromStdString(entry.Name());
            return names;
        },
        fmMain);
    fmNetwork->SetIdSelect(fmIdSelect);
    fmProcess = new TfmProcess(fmMain);
    fmLockPassWord = new TfmLockPassWord(*fmMain, fmMain);
    fmLockSetup = new TfmLockSetup(*fmMain, fmMain);
}

EditorForms::~EditorForms() = default;
