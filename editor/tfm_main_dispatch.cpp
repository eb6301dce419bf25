#include "editor/tfm_main.h"

#include "editor/core/unit_connection.h"
#include "link/commands.h"
#include "link/lcmd.h"

void TfmMain::OnCommFrame(std::span<const uint8_t> frame, uint32_t /*roundTripMs*/)
{
    const LCmd reply(frame, LCmd::kModeFrame);
    // A frame that lost its markers on the way is no reply of anyone's; it has still released
    // the next request.
    if (!reply.IsValid() || reply.IsDamaged()) return;
    const std::vector<uint8_t>& payload = reply.GetData();
    const uint8_t unitId = reply.GetId();
    switch (reply.GetCommand()) {
    case mcs::kReplyProbe: connection->OnScanReply(unitId, payload); break;
    case mcs::kReplyIdentify: connection->OnVersionReply(unitId, payload); break;
    case mcs::kReplyLockStatus: connection->OnStatusReply(unitId, payload); break;
    case mcs::kReplyPassSubmit: connection->OnPassReply(unitId, payload); break;
    case mcs::kReplyLevels: OnLevelReply(unitId, payload); break;
    // The acknowledge, the preset flags, number and names and the transfer blocks drive the
    // preset chains; every other code is ignored there.
    default: transfer->OnReply(reply.GetCommand(), unitId, payload); break;
    }
}

void TfmMain::OnCommError(int code, int value)
{
    connection->OnCommError(code, value);
}
