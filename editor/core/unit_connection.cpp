#include "editor/core/unit_connection.h"

#include "link/commands.h"
#include "link/lcomm.h"
#include "unit/unit_control.h"

#include <string_view>
#include <utility>

namespace {

// Bytes of the unlock reply that the dialog's result is read from; a shorter reply is dropped.
constexpr size_t kPassReplyBytes = 2;

} // namespace

UnitConnection::UnitConnection(const ModelParams& modelParams, LUnitControl& unitControl,
                               UnitConnectionHost& connectionHost)
    : model(modelParams), unit(unitControl), host(connectionHost)
{
}

bool UnitConnection::Connect()
{
    // What was deferred for the previous link is over with it.
    host.StopTimer(ConnectionTimer::Disconnect);
    host.StopTimer(ConnectionTimer::UnlockPrompt);
    DropLink(false);
    const UnitConnectionHost::LinkOpening opening = host.OpenLink();
    if (!opening.open) {
        host.Inform(kPortErrorMessage, opening.reason);
        // One busy or dead port must not hide the units behind it: the scan goes on.
        host.PortScanResult(false);
        return false;
    }
    host.ClearFoundUnits();
    host.StopLevelPolling();
    foundCount = 0;
    host.SetReplyWait(model.WAIT_PROBE);
    host.SetRetryCount(0);
    scanning = true;
    host.Send(CM_MCS_CMD(static_cast<uint8_t>(deviceId), mcs::kProbe));
    return true;
}

void UnitConnection::Disconnect()
{
    if (!host.HasLink()) return;
    DropLink(true);
    SetOnline(false);
    host.ShowDisconnected();
}

void UnitConnection::DropLink(bool releaseUnits)
{
    scanning = false;
    unlockPromptOwed = false;
    host.CloseLink(releaseUnits);
}

void UnitConnection::SetOnline(bool isOnline)
{
    online = isOnline;
    host.ShowOnline(isOnline);
}

void UnitConnection::ScanSilence(int probedId)
{
    if (!host.HasLink()) return;
    host.ShowScanCount(std::to_string(probedId) + "/" + std::to_string(lastScanId));
    host.ShowScanPosition(probedId);
    if (probedId < lastScanId) {
        host.Send(CM_MCS_CMD(static_cast<uint8_t>(probedId + 1), mcs::kProbe));
        // The new probe waits behind the unanswered one, which is given up.
        host.AbandonFrameInFlight();
        return;
    }
    DropLink(false);
    host.PortScanResult(false);
}

void UnitConnection::OnCommError(int code, int value)
{
    if (scanning && (code == CE_WAIT_EVENT || code == CE_WAIT_RESULT)) {
        // The port died under the probe: nothing can answer on it; the scan goes on with the next.
        DropLink(false);
        host.PortScanResult(false);
        return;
    }
    if (code == CE_NO_REPLY && scanning) ScanSilence(value);
    if (host.HasLink() && online) Disconnect();
}

void UnitConnection::OnScanReply(uint8_t unitId, std::span<const uint8_t> /*payload*/)
{
    if (unitId == 0) {
        host.SetFormEnabled(true);
        return;
    }
    if (!host.HasLink()) return;
    host.SetReplyWait(model.WAIT_PROBE);
    host.SetPollId(unitId);
    deviceId = unitId;
    host.ShowScanPosition(unitId);
    if (foundCount < kScanIdCount) {
        host.AddFoundUnit(foundCount, unitId);
        unit.SetScanIdAt(foundCount, unitId);
        ++foundCount;
    }
    if (unitId < lastScanId) {
        host.Send(CM_MCS_CMD(static_cast<uint8_t>(unitId + 1), mcs::kProbe));
        return;
    }
    scanning = false;
    host.Send(CM_MCS_CMD(static_cast<uint8_t>(deviceId), mcs::kIdentify));
    host.SetPollPause(false);
    host.SetRetryCount(LComm::kDefaultRetryCount);
    host.SetReplyWait(model.WAIT_SCAN_END);
}

void UnitConnection::OnVersionReply(uint8_t /*unitId*/, std::span<const uint8_t> payload)
{
    // Whatever the unit is, the port scan has found it and ends.
    host.PortScanResult(true);
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    const char* message = nullptr;
    if (!text.starts_with(model.UNIT_TYPE_TEXT))
        message = kTypeMismatchMessage;
    else if (!text.starts_with(model.UNIT_VERSION_TEXT))
        message = kVersionMismatchMessage;

    if (!message) {
        SetOnline(true);
        host.Send(CM_MCS_CMD(static_cast<uint8_t>(deviceId), mcs::kLockStatus));
        return;
    }
    host.Send(CM_MCS_CMD(mcs::kBroadcastId, mcs::kRelease));
    if (host.HasLink()) host.SetPollPause(true);
    // The box does not block; the link closes a second later from the timer, never from
    // inside this delivery.
    host.Inform(message, {});
    host.StartTimer(ConnectionTimer::Disconnect, kDisconnectDelayMs);
}

void UnitConnection::OnStatusReply(uint8_t /*unitId*/, std::span<const uint8_t> payload)
{
    if (payload.size() < mcs::kLockStatusSize) return;
    if (payload[5] != 0) {
        unlockPromptOwed = true;
        host.StartTimer(ConnectionTimer::UnlockPrompt, kUnlockPromptDelayMs);
        return;
    }
    host.ReadUnitBack(0);
}

void UnitConnection::OnPassReply(uint8_t /*unitId*/, std::span<const uint8_t> payload)
{
    if (payload.size() < kPassReplyBytes) return;
    if (payload[0] == 0) host.SetPasswordResult(payload[1]);
}

void UnitConnection::OnTimer(ConnectionTimer which)
{
    switch (which) {
    case ConnectionTimer::Disconnect:
        if (host.HasLink()) Disconnect();
        break;
    case ConnectionTimer::UnlockPrompt:
        if (std::exchange(unlockPromptOwed, false)) host.ShowUnlockPrompt();
        break;
    }
}

void UnitConnection::SelectUnit(int index)
{
    if (host.HasLink() && model.WAIT_DEVICE_ID_CHANGE) host.SetReplyWait(*model.WAIT_DEVICE_ID_CHANGE);
    if (index < 0 || index >= kScanIdCount) return;
    const int id = unit.GetScanIdAt(index);
    if (id == deviceId) return;
    deviceId = id;
    host.ReadUnitBack(1);
}

void UnitConnection::ChangeId()
{
    host.Send(CM_MCS_CMD(static_cast<uint8_t>(deviceId), mcs::kChangeDeviceId, 1));
    deviceId = 1;
    host.ClearFoundUnits();
    host.AddFoundUnit(0, 1);
    // Everything that remembers the unit's id follows it, or the box, the next scan and the idle
    // poll would go on addressing an id that no longer answers.
    lastScanId = 1;
    unit.SetScanIdAt(0, 1);
    foundCount = 1;
    if (host.HasLink()) host.SetPollId(1);
}
