#include "editor/tfm_main.h"

#include "editor/core/release_writer.h"
#include "editor/editor_forms.h"
#include "editor/notifier.h"
#include "editor/tfm_about.h"
#include "editor/tfm_id_select.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_main_link_owner.h"
#include "editor/tfm_network.h"
#include "link/commands.h"
#include "link/lcomm.h"
#include "platform/serial_port.h"
#include "unit/unit_control.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <utility>

namespace {

constexpr std::chrono::milliseconds kReleaseDrain{100};

} // namespace

void TfmMain::SendCommand(const LCmd& command, int append)
{
    if (!port) return;
    const std::vector<uint8_t> frame = command.GetFrame(LCmd::kModeFrame);
    if (frame.empty()) return;
    port->SendFrame(frame, append);
}

void TfmMain::tmStartConnectTimer()
{
    tmStartConnect->stop();
    bnConnectClick();
}

void TfmMain::bnConnectClick()
{
    if (!online) {
        forms.fmNetwork->show();
        forms.fmNetwork->StartScan();
    } else {
        Disconnect();
    }
}

bool TfmMain::Connect()
{
    // What was deferred for the previous link is over with it.
    tmDisconnect->stop();
    tmUnlockPrompt->stop();
    CloseLink();
    const auto number = TfmNetwork::PortNumber(portName);
    auto link = linkOwner->MakeLink();
    if (!number || !link->Open(*number, 9600, 8, 0, 0)) {
        Notify().InformWithReason(this, "COM Port Error!!", PortFailure(number, link->OpenError()));
        // One busy or dead port must not hide the units behind it: the scan goes on.
        forms.fmNetwork->SetResult(false);
        return false;
    }
    port = std::move(link);
    port->SetPollTimeOut(model.WAIT_IDLE_POLL);
    idNumberBox->clear();
    tmLevel->stop();
    foundCount = 0;
    port->SetTimeOut(model.WAIT_PROBE);
    port->SetRetryCount(0);
    scanning = true;
    SendCommand(CM_MCS_CMD(GetDeviceId(), mcs::kProbe), 1);
    return true;
}

QString TfmMain::PortFailure(std::optional<int> number, int error) const
{
    // A name that is no port number never reached the system: it has nothing to add.
    if (!number || error == 0) return {};
    QString where = portName;
    if (const auto device = linkOwner->Resolve(*number))
        where += " (" + QString::fromStdString(*device) + ")";
    return where + ": " + QString::fromStdString(OpenFailureReason(error));
}

void TfmMain::ScanSilence(int probedId)
{
    if (!port) return;
    forms.fmNetwork->lblDeviceID()->setText(QString::number(probedId) + "/" + QString::number(lastScanId));
    forms.fmNetwork->pbScan()->setValue(probedId);
    if (probedId < lastScanId) {
        SendCommand(CM_MCS_CMD(static_cast<uint8_t>(probedId + 1), mcs::kProbe), 1);
        // The new probe waits behind the unanswered one, which is given up.
        port->AbandonFrameInFlight();
        return;
    }
    CloseLink();
    forms.fmNetwork->SetResult(false);
}

void TfmMain::CloseLink()
{
    scanning = false;
    unlockPromptOwed = false;
    // Whatever ran with the unit is over; nothing of it resumes on the next link.
    if (transfer) transfer->OnOffline();
    if (!port) return;
    port->Close();
    port.reset();
}

void TfmMain::CloseLinkReleasingUnits()
{
    scanning = false;
    unlockPromptOwed = false;
    if (transfer) transfer->OnOffline();
    if (!port) return;
    ReleaseUnitsAndClose(*port, kReleaseDrain);
    port.reset();
}

void TfmMain::Disconnect()
{
    if (!port) return;
    CloseLinkReleasingUnits();
    forms.fmNetwork->btnOK()->setEnabled(false);
    SetStateOnline(false);
    statusPanels[0]->setText(kLegalNotice);
    setEnabled(true);
    ClearMeters();
}

void TfmMain::tmDisconnectTimer()
{
    tmDisconnect->stop();
    if (port) Disconnect();
}

void TfmMain::tmUnlockPromptTimer()
{
    tmUnlockPrompt->stop();
    if (!std::exchange(unlockPromptOwed, false)) return;
    if (!forms.fmLockPassWord->isVisible()) forms.fmLockPassWord->open();
}

void TfmMain::cbIdNumberSelect(int index)
{
    if (transfer->Busy()) {
        // The box is disabled meanwhile; a choice that slips through still changes nothing.
        idNumberBox->setCurrentIndex(idNumberBox->findText(QString::number(deviceId)));
        return;
    }
    if (port && model.WAIT_DEVICE_ID_CHANGE) port->SetTimeOut(*model.WAIT_DEVICE_ID_CHANGE);
    if (index < 0 || index >= kScanIdCount) return;
    const int id = unitControl->GetScanIdAt(index);
    if (id == deviceId) return;
    deviceId = id;
    ReadUnitBack(1);
}

void TfmMain::SettingIDClick()
{
    forms.fmIdSelect->open();
}

void TfmMain::ChangeIdClick()
{
    if (transfer->Busy()) return;
    SendCommand(CM_MCS_CMD(GetDeviceId(), mcs::kChangeDeviceId, 1), 1);
    deviceId = 1;
    idNumberBox->clear();
    idNumberBox->addItem("1");
    idNumberBox->setCurrentIndex(0);
    // Everything that remembers the unit's id follows it, or the box, the next scan and the idle
    // poll would go on addressing an id that no longer answers.
    SetLastScanId(1);
    unitControl->SetScanIdAt(0, 1);
    foundCount = 1;
    if (port) port->SetPollId(1);
}
