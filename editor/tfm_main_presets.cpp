/*
 * Connects the main window to the preset transfer. PresetHost forwards the transfer's requests to
 * the link, the progress window, the level and watchdog timers and the menu. The window's handlers
 * check for a link and for a running operation before handing store, recall, upload, download and
 * factory reset to the transfer. They dereference transfer and presetFiles, so BuildPresetTransfer
 * must have run first. The watchdog and upload timers let the transfer act after a pause, outside
 * the call that started the wait, and each change of operation re-enables the preset actions only
 * when the transfer is idle.
 */
#include "editor/tfm_main.h"

#include "editor/editor_forms.h"
#include "editor/file_dialogs.h"
#include "editor/form_parts.h"
#include "editor/notifier.h"
#include "editor/preset_files.h"
#include "editor/tfm_main_preset_host.h"
#include "editor/tfm_process.h"
#include "editor/tfm_store_recall.h"
#include "link/commands.h"
#include "link/lcomm.h"
#include "platform/qt/latin1.h"
#include "unit/unit_control.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr const char* kFactoryDefaultQuestion = "Are you Sure to Reset Unit to Factory Default?";
constexpr const char* kCloseDuringTransferQuestion = "A transfer with the unit is under way. Close anyway?";
// Pause in milliseconds between the request to save and the save dialog, given to tmUpload.
constexpr int kUploadSaveDelayMs = 300;

} // namespace

// ---- The window as host of the preset operations ------------------------------------------------

bool TfmMain::PresetHost::HasLink() const
{
    return main.port != nullptr;
}

uint8_t TfmMain::PresetHost::DeviceId() const
{
    return main.GetDeviceId();
}

void TfmMain::PresetHost::Send(const LCmd& command)
{
    // Every transfer command goes out with append value 1, unlike the level poll's
    // kAppendUnlessPending.
    main.SendCommand(command, 1);
}

int TfmMain::PresetHost::ReplyWait() const
{
    // Without a link there is no timeout to report, so 0 is returned.
    return main.port ? main.port->GetTimeOut() : 0;
}

void TfmMain::PresetHost::SetReplyWait(int ms)
{
    if (main.port) main.port->SetTimeOut(ms);
}

void TfmMain::PresetHost::Inform(const std::string& text)
{
    main.Notify().Inform(&main, Latin1(text));
}

void TfmMain::PresetHost::ShowUnit()
{
    main.ShowUnit();
}

void TfmMain::PresetHost::SetLevelPolling(bool on)
{
    // Turning polling back on restarts the timer only when level display is checked, so a transfer
    // never switches on meters the user turned off.
    if (!on)
        main.tmLevel->stop();
    else if (main.levelDisplayAction->isChecked())
        main.tmLevel->start();
}

void TfmMain::PresetHost::ShowProgress(const std::string& text, int maximum)
{
    TfmProcess* process = main.forms.fmProcess;
    // A maximum below 1 is raised to 1 so the bar keeps a real range; a 0..0 range would make Qt
    // show a busy indicator.
    process->ProgressBar()->setRange(0, std::max(maximum, 1));
    process->SetStatusText(Latin1(text));
    process->show();
    process->raise();
}

void TfmMain::PresetHost::SetProgress(int position)
{
    QProgressBar* bar = main.forms.fmProcess->ProgressBar();
    // Positions outside the bar's range are clamped: 40 on a 0..32 bar shows 32.
    bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

void TfmMain::PresetHost::HideProgress()
{
    main.forms.fmProcess->hide();
    main.forms.fmProcess->SetStatusText(QString());
}

void TfmMain::PresetHost::SetFormEnabled(bool enabled)
{
    main.setEnabled(enabled);
    if (enabled) {
        // Focus goes back to the main window once the transfer re-enables it.
        main.activateWindow();
        return;
    }
    // The dialogs are the window's children and would grey out with it; the progress window is
    // the one the user watches meanwhile.
    main.forms.fmProcess->setEnabled(true);
}

void TfmMain::PresetHost::ScheduleUnitFileSave()
{
    main.tmUpload->start(kUploadSaveDelayMs);
}

void TfmMain::PresetHost::ArmWatchdog(int ms)
{
    main.tmTransferWatchdog->start(ms);
}

void TfmMain::PresetHost::StopWatchdog()
{
    main.tmTransferWatchdog->stop();
}

void TfmMain::PresetHost::OperationChanged()
{
    main.UpdatePresetActions();
}

// ---- The window's side ----------------------------------------------------------------------------

void TfmMain::BuildPresetTransfer()
{
    presetHost = std::make_unique<PresetHost>(*this);
    transfer = std::make_unique<PresetTransfer>(model, *unitControl, *presetHost);
    presetFiles = std::make_unique<PresetFiles>(model, *environment.fileDialogs, Notify(), this);
    tmTransferWatchdog = MakeFormTimer(this, "tmTransferWatchdog", 0, true);
    connect(tmTransferWatchdog, &QTimer::timeout, this, &TfmMain::tmTransferWatchdogTimer);
}

void TfmMain::UpdatePresetActions()
{
    // The preset commands, the store and recall buttons and the unit chooser are off while any
    // transfer operation is busy, and come back when OperationChanged reports it idle.
    const bool idle = !transfer->Busy();
    for (const char* name : {"Upload1", "Download1", "FactoryDefault1", "Copy1", "ChangeID1"})
        if (QAction* action = MenuAction(name)) action->setEnabled(idle);
    storeButton->setEnabled(idle);
    recallButton->setEnabled(idle);
    // Another unit chosen halfway would take the rest of a chain, or read back over it.
    idNumberBox->setEnabled(idle);
}

bool TfmMain::ReadUnitBack(int append)
{
    // Refused with false while another operation runs; true is returned even without a link, but
    // ReadBackAsked is told only when a port exists.
    if (transfer->Busy()) return false;
    SendCommand(CM_MCS_CMD(GetDeviceId(), mcs::kPresetStatus), append);
    if (port) transfer->ReadBackAsked();
    return true;
}

void TfmMain::ShowPresetStrip()
{
    const int preset = transfer->CurrentPreset();
    // Preset 0 is the factory preset F00 and preset n above 0 is user preset U(n-1): 1 shows U00,
    // 32 shows U31.
    presetNumberEdit->setText(preset > 0 ? QString::asprintf("U%02d", preset - 1)
                                         : QString::asprintf("F%02d", preset));
    const std::string& name = unitControl->GetName();
    // The name may be null-padded: only the text before the first null is shown, and the whole
    // string when it has none.
    presetNameEdit->setText(Latin1(std::string_view(name).substr(0, name.find('\0'))));
}

void TfmMain::SetPresetName(int preset, const std::string& name)
{
    // Ignored while the store and recall list has not been created.
    if (forms.fmStoreRecall) forms.fmStoreRecall->SetPresetName(preset, name);
}

void TfmMain::bStoreClick()
{
    // No list opens while an operation runs.
    if (transfer->Busy()) return;
    // The mode is set before open, since SetStoreMode refills the grid for that mode.
    forms.fmStoreRecall->SetStoreMode(true);
    forms.fmStoreRecall->open();
}

void TfmMain::bRecallClick()
{
    if (transfer->Busy()) return;
    forms.fmStoreRecall->SetStoreMode(false);
    forms.fmStoreRecall->open();
}

bool TfmMain::StorePreset(int index, const std::string& name)
{
    return transfer->StorePreset(index, name);
}

bool TfmMain::RecallPreset(int preset)
{
    return transfer->RecallPreset(preset);
}

void TfmMain::FactoryDefaultClick()
{
    // Without a link the user is told to connect first; the question is asked only once the
    // transfer is idle.
    if (!port) {
        Notify().Inform(this, kConnectFirstMessage);
        return;
    }
    if (transfer->Busy()) return;
    if (!Notify().Ask(this, kFactoryDefaultQuestion)) return;
    transfer->FactoryDefault();
}

void TfmMain::UploadClick()
{
    // Unlike Download, Upload makes no link or busy check here.
    transfer->Upload();
}

void TfmMain::DownloadClick()
{
    if (!port) {
        Notify().Inform(this, kConnectFirstMessage);
        return;
    }
    if (transfer->Busy()) return;
    // An empty result ends the click with nothing sent.
    const auto lines = presetFiles->LoadUnitFile();
    if (!lines) return;
    // The dialog ran its own event loop: the link may have gone meanwhile, which the download
    // reports itself.
    transfer->Download(*lines);
}

// The save dialog runs from this timer, never inside the reply that ended the upload.
void TfmMain::tmUploadTimer()
{
    // Stopped first so it cannot fire again while the save dialog's own event loop runs.
    tmUpload->stop();
    // A failed write is reported and the dialog comes again, until the file is written or the
    // user cancels.
    for (;;) {
        const SaveUnitFileResult result = unitControl->SaveUnitFile();
        switch (result.status) {
        case SaveUnitFileResult::Status::Saved: presetFiles->UnitFileSaved(result.path); return;
        case SaveUnitFileResult::Status::Cancelled: return;
        case SaveUnitFileResult::Status::WriteFailed:
            presetFiles->UnitFileNotSaved(result.path, result.error);
            break;
        }
    }
}

void TfmMain::tmTransferWatchdogTimer()
{
    // The watchdog acts once per arming; what to do about the stall is left to the transfer.
    tmTransferWatchdog->stop();
    transfer->OnStall();
}

bool TfmMain::MayCloseDuringTransfer()
{
    // Closing goes ahead without a question unless a transfer is running; false keeps the window
    // open.
    if (!transfer->Transferring()) return true;
    if (!Notify().Ask(this, kCloseDuringTransferQuestion)) return false;
    // The user chose to cut the transfer off; the closing window says no more about it.
    transfer->Abandon();
    return true;
}
