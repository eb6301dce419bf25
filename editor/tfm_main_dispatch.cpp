#include "editor/tfm_main.h"

#include "editor/editor_forms.h"
#include "editor/notifier.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_network.h"
#include "link/commands.h"
#include "link/lcomm.h"
#include "unit/unit_control.h"

#include <QComboBox>
#include <QProgressBar>
#include <QTimer>

namespace {

// Bytes the handlers below read; a shorter reply is dropped whole.
constexpr size_t kPassReplyBytes = 2;

} // namespace

void TfmMain::OnCommFrame(std::span<const uint8_t> frame, uint32_t /*roundTripMs*/)
{
    const LCmd reply(frame, LCmd::kModeFrame);
    // A frame that lost its markers on the way is no reply of anyone's; it has still released
    // the next request.
    if (!reply.IsValid() || reply.IsDamaged()) return;
    const std::vector<uint8_t>& payload = reply.GetData();
    const uint8_t unitId = reply.GetId();
    switch (reply.GetCommand()) {
    case mcs::kReplyProbe: OnScanReply(unitId, payload); break;
    case mcs::kReplyIdentify:
        forms.fmNetwork->SetResult(true);
        OnVersionReply(unitId, payload);
        break;
    case mcs::kReplyLockStatus: OnStatusReply(unitId, payload); break;
    case mcs::kReplyPassSubmit: OnPassReply(unitId, payload); break;
    case mcs::kReplyLevels: OnLevelReply(unitId, payload); break;
    // The acknowledge, the preset flags, number and names and the transfer blocks drive the
    // preset chains; every other code is ignored there.
    default: transfer->OnReply(reply.GetCommand(), unitId, payload); break;
    }
}

void TfmMain::OnCommError(int code, int value)
{
    if (scanning && (code == CE_WAIT_EVENT || code == CE_WAIT_RESULT)) {
        // The port died under the probe: nothing can answer on it; the scan goes on with the next.
        CloseLink();
        forms.fmNetwork->SetResult(false);
        return;
    }
    if (code == CE_NO_REPLY && scanning) ScanSilence(value);
    if (port && online) {
        SetStateOnline(false);
        Disconnect();
    }
}

void TfmMain::OnScanReply(uint8_t unitId, const std::vector<uint8_t>& /*payload*/)
{
    if (unitId == 0) {
        setEnabled(true);
        return;
    }
    if (!port) return;
    port->SetTimeOut(model.WAIT_PROBE);
    port->SetPollId(unitId);
    SetDeviceId(unitId);
    forms.fmNetwork->pbScan()->setValue(unitId);
    if (foundCount < kScanIdCount) {
        idNumberBox->addItem(QString::number(unitId));
        idNumberBox->setCurrentIndex(foundCount);
        unitControl->SetScanIdAt(foundCount, unitId);
        ++foundCount;
    }
    if (unitId < lastScanId) {
        SendCommand(CM_MCS_CMD(static_cast<uint8_t>(unitId + 1), mcs::kProbe), 1);
        return;
    }
    scanning = false;
    SendCommand(CM_MCS_CMD(GetDeviceId(), mcs::kIdentify), 1);
    port->SetPollPause(false);
    port->SetRetryCount(LComm::kDefaultRetryCount);
    port->SetTimeOut(model.WAIT_SCAN_END);
}

void TfmMain::OnVersionReply(uint8_t /*unitId*/, const std::vector<uint8_t>& payload)
{
    const std::string text(payload.begin(), payload.end());
    QString message;
    if (!text.starts_with(model.UNIT_TYPE_TEXT))
        message = "The Control Unit's Type is UnMatched!!";
    else if (!text.starts_with(model.UNIT_VERSION_TEXT))
        message = "The Control Unit's Version is UnMatched!!";

    if (message.isEmpty()) {
        SetStateOnline(true);
        SendCommand(CM_MCS_CMD(GetDeviceId(), mcs::kLockStatus), 1);
        return;
    }
    SendCommand(CM_MCS_CMD(mcs::kBroadcastId, mcs::kRelease), 1);
    if (port) port->SetPollPause(true);
    // The box does not block; the link closes a second later from the timer, never from
    // inside this delivery.
    Notify().Inform(this, message);
    tmDisconnect->start();
}

void TfmMain::OnStatusReply(uint8_t /*unitId*/, const std::vector<uint8_t>& payload)
{
    if (payload.size() < mcs::kLockStatusSize) return;
    if (payload[5] != 0) {
        unlockPromptOwed = true;
        tmUnlockPrompt->start();
        return;
    }
    ReadUnitBack(0);
}

void TfmMain::OnPassReply(uint8_t /*unitId*/, const std::vector<uint8_t>& payload)
{
    if (payload.size() < kPassReplyBytes) return;
    if (payload[0] == 0) forms.fmLockPassWord->SetResult(payload[1]);
}
