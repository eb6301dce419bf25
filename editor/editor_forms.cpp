/*
 * Builds every form of the editor: the main window first, owned here, then each dialog as a Qt
 * child of it. Each dialog's actions are bound to lambdas that call back into the main window.
 * Last, every direct child dialog gets the placement and key rules.
 */
#include "editor/editor_forms.h"

#include "editor/dialog_keys.h"
#include "editor/dialog_placement.h"
#include "editor/tfm_about.h"
#include "editor/tfm_copy.h"
#include "editor/tfm_id_select.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_main.h"
#include "editor/tfm_network.h"
#include "editor/tfm_process.h"
#include "editor/tfm_store_name.h"
#include "editor/tfm_store_recall.h"
#include "editor/tfm_test.h"
#include "link/commands.h"
#include "platform/qt/latin1.h"

#include <QDialog>
#include <QStringList>

EditorForms::EditorForms(const ModelParams& model, EditorEnvironment environment)
{
    // The port lister is copied before the environment is moved into the main window, because the
    // moved-from environment can no longer be counted on.
    auto listPorts = environment.listPorts;
    main = std::make_unique<TfmMain>(model, *this, std::move(environment));
    // fmMain is only a view: main owns the window, and the dialogs, being its Qt children, are
    // deleted along with it.
    fmMain = main.get();
    fmAbout = new TfmAbout(Latin1(model.ABOUT_PRODUCT_LABEL), Latin1(model.ABOUT_VERSION_LABEL), fmMain);
    // The actions capture the main window's pointer rather than this object; they stay valid as
    // long as their dialog does, since each dialog is the main window's child.
    TfmMain* form = fmMain;
    fmTest = new TfmTest(fmMain);
    fmTest->SetSendAction([form](uint8_t mode, uint8_t frequency) {
        form->SendCommand(CM_MCS_WORK_MODE(form->GetDeviceId(), mode, frequency), 1);
    });
    fmCopy = new TfmCopy(model, fmMain);
    fmCopy->SetCopyAction([form](int copyIndex) { form->CopyChannel(copyIndex); });
    fmIdSelect = new TfmIdSelect(fmMain);
    fmIdSelect->SetIdAction([form](int id) {
        form->SetDeviceId(id);
        form->SetLastScanId(id);
    });
    fmStoreName = new TfmStoreName(fmMain);
    fmStoreRecall = new TfmStoreRecall(fmMain);
    WirePresetDialogs(
        *fmStoreRecall, *fmStoreName,
        [form](int index, const std::string& name) { return form->StorePreset(index, name); },
        [form](int preset) { return form->RecallPreset(preset); });
    // The lister is called anew each time the list is asked for; an empty function gives an empty
    // list.
    fmNetwork = new TfmNetwork(
        [listPorts] {
            QStringList names;
            if (listPorts)
                for (const PortEntry& entry : listPorts())
                    names << QString::fromStdString(entry.Name());
            return names;
        },
        fmMain);
    // The ID dialog's pointer is copied into a local so that the lambda captures the dialog
    // itself, not this object.
    TfmIdSelect* idSelect = fmIdSelect;
    fmNetwork->SetActions(
        [form](const QString& portName) {
            form->SetPortName(portName);
            form->Connect();
        },
        [idSelect] { idSelect->open(); });
    fmProcess = new TfmProcess(fmMain);
    fmLockPassWord = new TfmLockPassWord(fmMain->Notify(), fmMain);
    fmLockPassWord->SetActions(
        [form](const std::string& password) {
            form->SendCommand(CM_MCS_PASS_SUBMIT(form->GetDeviceId(), 0, password), 1);
        },
        [form] { form->ReadUnitBack(0); }, [form] { form->Disconnect(); });
    fmLockSetup = new TfmLockSetup(fmMain);
    fmLockSetup->SetActions(
        [form](const std::string& password) {
            form->SendCommand(CM_MCS_SET_LOCK(form->GetDeviceId(), password), 1);
        },
        [form] { form->Disconnect(); });

    // Every dialog of the window, also one added later, comes up above whatever window the user
    // is looking at, keeps its keys as the main window does (Enter presses the button that has
    // the focus, an arrow a control does not use moves no focus).
    for (QDialog* dialog : fmMain->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        // Both calls install filters on the dialog; a second EnterPressesFocusedButton on the same
        // dialog does nothing, since it finds its named child already there.
        KeepAboveWhenShown(*dialog);
        EnterPressesFocusedButton(*dialog);
    }
}

// Defined here, where TfmMain is a complete type, as unique_ptr's deleter requires.
EditorForms::~EditorForms() = default;
