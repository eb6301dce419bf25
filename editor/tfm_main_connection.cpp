/*
 * Implements the window's side of the unit connection. The ConnectionHost adapter lets
 * UnitConnection open and close the serial link and set its reply wait, retries, poll id and
 * pause. It also lets the connection drive the scan dialog, the ID box, the status bar, the unlock
 * prompt and two one-shot timers. Every link setter in the host does nothing while no port is
 * open, so the connection may call them in any state. The window's own methods forward the device
 * id, the online state, connecting and disconnecting to the connection. Timer slots stop their
 * timer and then hand the event over, and unit switching is refused while a preset transfer is
 * busy.
 */
#include "editor/tfm_main.h"

#include "editor/core/release_writer.h"
#include "editor/editor_forms.h"
#include "editor/notifier.h"
#include "editor/tfm_about.h"
#include "editor/tfm_id_select.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_main_connection_host.h"
#include "editor/tfm_main_link_owner.h"
#include "editor/tfm_network.h"
#include "link/lcmd.h"
#include "link/lcomm.h"
#include "platform/qt/latin1.h"
#include "platform/serial_port.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

// The drain time passed to ReleaseUnitsAndClose when CloseLink is asked to release the units.
constexpr std::chrono::milliseconds kReleaseDrain{100};

// What the system said about a port that would not open, and where: "COM3 (/dev/ttyS2):
// permission denied"; empty when it said nothing.
std::string PortFailure(const QString& portName, const std::optional<std::string>& device, int error)
{
    // An error of 0 carries no reason, so the caller informs the user without one.
    if (error == 0) return {};
    std::string where = portName.toStdString();
    if (device) where += " (" + *device + ")";
    return where + ": " + OpenFailureReason(error);
}

} // namespace

// ---- The window as host of the connection --------------------------------------------------------

bool TfmMain::ConnectionHost::HasLink() const
{
    return main.port != nullptr;
}

UnitConnectionHost::LinkOpening TfmMain::ConnectionHost::OpenLink()
{
    // A name that is no port number never reaches the system, which then has nothing to add.
    const auto number = TfmNetwork::PortNumber(main.portName);
    if (!number) return {};
    auto link = main.linkOwner->MakeLink();
    // A link that fails to open is discarded. Its failure text names the port and, when linkOwner
    // can resolve the number, the system device behind it.
    if (!link->Open(*number, 9600, 8, 0, 0))
        return {false, PortFailure(main.portName, main.linkOwner->Resolve(*number), link->OpenError())};
    // The link is kept only once it has opened; from here HasLink reports true.
    main.port = std::move(link);
    main.port->SetPollTimeOut(main.model.WAIT_IDLE_POLL);
    return {true, {}};
}

void TfmMain::ConnectionHost::CloseLink(bool releaseUnits)
{
    // Whatever ran with the unit is over; nothing of it resumes on the next link.
    if (main.transfer) main.transfer->OnOffline();
    if (!main.port) return;
    if (releaseUnits)
        ReleaseUnitsAndClose(*main.port, kReleaseDrain);
    else
        main.port->Close();
    main.port.reset();
}

void TfmMain::ConnectionHost::Send(const LCmd& command)
{
    // Connection commands go out with append 1, so none of them replaces a frame that is waiting.
    main.SendCommand(command, 1);
}

void TfmMain::ConnectionHost::SetReplyWait(int ms)
{
    if (main.port) main.port->SetTimeOut(ms);
}

void TfmMain::ConnectionHost::SetRetryCount(int count)
{
    if (main.port) main.port->SetRetryCount(count);
}

void TfmMain::ConnectionHost::SetPollId(uint8_t id)
{
    if (main.port) main.port->SetPollId(id);
}

void TfmMain::ConnectionHost::SetPollPause(bool paused)
{
    if (main.port) main.port->SetPollPause(paused);
}

void TfmMain::ConnectionHost::AbandonFrameInFlight()
{
    if (main.port) main.port->AbandonFrameInFlight();
}

void TfmMain::ConnectionHost::ReadUnitBack(int append)
{
    main.ReadUnitBack(append);
}

void TfmMain::ConnectionHost::StopLevelPolling()
{
    main.tmLevel->stop();
}

void TfmMain::ConnectionHost::Inform(const std::string& text, const std::string& reason)
{
    // PortFailure returns empty for error 0, which selects the plain message.
    if (reason.empty())
        main.Notify().Inform(&main, Latin1(text));
    else
        main.Notify().InformWithReason(&main, Latin1(text), QString::fromStdString(reason));
}

void TfmMain::ConnectionHost::PortScanResult(bool found)
{
    main.forms.fmNetwork->SetResult(found);
}

void TfmMain::ConnectionHost::ShowScanPosition(int id)
{
    main.forms.fmNetwork->pbScan()->setValue(id);
}

void TfmMain::ConnectionHost::ShowScanCount(const std::string& text)
{
    main.forms.fmNetwork->lblDeviceID()->setText(Latin1(text));
}

void TfmMain::ConnectionHost::ClearFoundUnits()
{
    main.idNumberBox->clear();
}

void TfmMain::ConnectionHost::AddFoundUnit(int index, uint8_t id)
{
    // Each found unit becomes current as it is added, so after a scan the box shows the last unit
    // reported.
    main.idNumberBox->addItem(QString::number(id));
    main.idNumberBox->setCurrentIndex(index);
}

void TfmMain::ConnectionHost::ShowOnline(bool online)
{
    main.SetStateOnline(online);
}

// Undoes what a connection may leave behind: disables the network dialog's OK button, restores the
// legal notice, re-enables the window and clears the meters.
void TfmMain::ConnectionHost::ShowDisconnected()
{
    main.forms.fmNetwork->btnOK()->setEnabled(false);
    main.statusPanels[0]->setText(kLegalNotice);
    main.setEnabled(true);
    main.ClearMeters();
}

void TfmMain::ConnectionHost::SetFormEnabled(bool enabled)
{
    main.setEnabled(enabled);
}

void TfmMain::ConnectionHost::ShowUnlockPrompt()
{
    // Opened only when hidden, so a repeated prompt does not reopen a dialog the user is already
    // typing in.
    if (!main.forms.fmLockPassWord->isVisible()) main.forms.fmLockPassWord->open();
}

void TfmMain::ConnectionHost::SetPasswordResult(uint8_t result)
{
    main.forms.fmLockPassWord->SetResult(result);
}

void TfmMain::ConnectionHost::StartTimer(ConnectionTimer which, int ms)
{
    Timer(which)->start(ms);
}

void TfmMain::ConnectionHost::StopTimer(ConnectionTimer which)
{
    Timer(which)->stop();
}

QTimer* TfmMain::ConnectionHost::Timer(ConnectionTimer which) const
{
    // Any value other than Disconnect selects the unlock-prompt timer.
    return which == ConnectionTimer::Disconnect ? main.tmDisconnect : main.tmUnlockPrompt;
}

// ---- The window's side ---------------------------------------------------------------------------

uint8_t TfmMain::GetDeviceId() const
{
    // The connection's id is narrowed to the byte the model writes into commands.
    return static_cast<uint8_t>(connection->DeviceId());
}

void TfmMain::SetDeviceId(int id)
{
    connection->SetDeviceId(id);
}

void TfmMain::SetLastScanId(int id)
{
    connection->SetLastScanId(id);
}

bool TfmMain::IsOnline() const
{
    return connection->Online();
}

void TfmMain::SendCommand(const LCmd& command, int append)
{
    if (!port) return;
    // Nothing is sent when the command yields no frame.
    const std::vector<uint8_t> frame = command.GetFrame(LCmd::kModeFrame);
    if (frame.empty()) return;
    port->SendFrame(frame, append);
}

void TfmMain::tmStartConnectTimer()
{
    // Stopped explicitly before acting, then handled exactly like a press of Connect.
    tmStartConnect->stop();
    bnConnectClick();
}

void TfmMain::bnConnectClick()
{
    // The button toggles. Offline, it shows the network dialog and starts a scan; online, it
    // disconnects.
    if (!IsOnline()) {
        forms.fmNetwork->show();
        forms.fmNetwork->StartScan();
    } else {
        Disconnect();
    }
}

bool TfmMain::Connect()
{
    return connection->Connect();
}

void TfmMain::Disconnect()
{
    connection->Disconnect();
}

void TfmMain::tmDisconnectTimer()
{
    tmDisconnect->stop();
    connection->OnTimer(ConnectionTimer::Disconnect);
}

void TfmMain::tmUnlockPromptTimer()
{
    tmUnlockPrompt->stop();
    connection->OnTimer(ConnectionTimer::UnlockPrompt);
}

void TfmMain::cbIdNumberSelect(int index)
{
    if (transfer->Busy()) {
        // The box is disabled meanwhile; a choice that slips through still changes nothing.
        idNumberBox->setCurrentIndex(idNumberBox->findText(QString::number(connection->DeviceId())));
        return;
    }
    connection->SelectUnit(index);
}

void TfmMain::SettingIDClick()
{
    forms.fmIdSelect->open();
}

void TfmMain::ChangeIdClick()
{
    // Refused silently while a preset transfer is busy.
    if (transfer->Busy()) return;
    connection->ChangeId();
}
