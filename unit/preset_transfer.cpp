/*
 * Drives the request/reply chains with the unit for presets: read-back, store, recall, factory
 * reset, channel copy, upload of the stored presets and download of a unit file. Each chain sets
 * operation, sends one command and records in awaiting and awaitingNumber the one reply it will
 * take. OnReply hands reply codes to handlers that drop anything else and then send the next
 * request or call Finish. Commands the unit first acknowledges leave their next step in pendingOp
 * for OnAcknowledge. Each request re-arms the host's watchdog, and OnStall, OnOffline and Abandon
 * end a chain early.
 */
#include "unit/preset_transfer.h"

#include "link/commands.h"
#include "link/lcomm.h"
#include "unit/preset_records.h"
#include "unit/settings_ranges.h"
#include "unit/unit_control.h"
#include "unit/unit_file.h"

#include <algorithm>

namespace {

constexpr const char* kNoStoredPreset = "No Saving Preset Exist!!";
constexpr const char* kUploadText = "Upload preset now , please wait...";
constexpr const char* kDownloadText = "Download preset now , please wait...";

// A chain is given one reply wait more than the link takes to report an unanswered frame (its
// rewrites, then its silent waits), so that a unit that is gone is reported by the link (which
// takes the window offline) before the chain gives up on its own.
constexpr int kStallWaits = LComm::kDefaultRetryCount + LComm::kSilentWaitsToReport + 1;

} // namespace

PresetTransfer::PresetTransfer(const ModelParams& modelParams, LUnitControl& unitControl,
                               PresetTransferHost& transferHost)
    : model(modelParams), unit(unitControl), host(transferHost)
{
}

bool PresetTransfer::Transferring() const
{
    return operation == PresetOperation::Upload || operation == PresetOperation::Download;
}

// ---- Bookkeeping ------------------------------------------------------------------------------------

bool PresetTransfer::MayStart(bool needsLink)
{
    // A transfer that Busy reports refuses a new one without a message; only a missing link is
    // told to the user.
    if (Busy()) return false;
    if (needsLink && !host.HasLink()) {
        host.Inform(kConnectFirstMessage);
        return false;
    }
    return true;
}

// OperationChanged fires only on a real change, so a read-back that calls Begin again at its
// status reply reports only once.
void PresetTransfer::Begin(PresetOperation op)
{
    const bool changed = operation != op;
    operation = op;
    if (changed) host.OperationChanged();
}

void PresetTransfer::Finish()
{
    host.StopWatchdog();
    pendingOp = pdNone;
    awaiting = Awaiting::Nothing;
    Begin(PresetOperation::None);
}

// Every request of a chain re-arms the watchdog: it measures the time without progress.
void PresetTransfer::Expect(Awaiting what, int number)
{
    // The window is kStallWaits reply waits, and the floor of 1 ms keeps a zero reply wait from
    // arming a zero window.
    awaiting = what;
    awaitingNumber = number;
    host.ArmWatchdog(kStallWaits * std::max(host.ReplyWait(), 1));
}

void PresetTransfer::SendOwing(TPendingOp op, const LCmd& command)
{
    pendingOp = op;
    host.Send(command);
    Expect(Awaiting::Acknowledge);
}

// ---- Replies --------------------------------------------------------------------------------------

bool PresetTransfer::OnReply(uint8_t code, uint8_t unitId, std::span<const uint8_t> payload)
{
    switch (code) {
    case mcs::kReplyAck: OnAcknowledge(); return true;
    case mcs::kReplyCurrentPreset: OnPresetNumberReply(unitId, payload); return true;
    case mcs::kReplyPresetStatus: OnPresetStatusReply(unitId, payload); return true;
    case mcs::kReplySettingsBlock: OnSettingsPacket(unitId, payload); return true;
    case mcs::kReplyDownloadBlock: OnDownloadAck(unitId, payload); return true;
    case mcs::kReplyPresetBlock: OnUploadPacket(unitId, payload); return true;
    case mcs::kReplyPresetName: OnPresetNameReply(unitId, payload); return true;
    default: return false;
    }
}

// ---- Acknowledge ------------------------------------------------------------------------------------

void PresetTransfer::OnAcknowledge()
{
    // The pending step is taken off before the checks, so each acknowledge consumes it, even one
    // that comes while the chain awaits something else.
    const TPendingOp op = pendingOp;
    pendingOp = pdNone;
    if (op == pdNone || awaiting != Awaiting::Acknowledge) return;
    const uint8_t id = host.DeviceId();
    switch (op) {
    case pdNone: break;
    // A recall is read back from settings block 0 on, through OnSettingsPacket.
    case pdRecall:
        host.SetReplyWait(model.WAIT_RECALL_ACK);
        host.Send(CM_MCS_CMD(id, mcs::kReadSettingsBlock, 0));
        Expect(Awaiting::SettingsBlock, 0);
        break;
    // StorePreset sent the name; its acknowledge brings the store command with the 1-based slot
    // number.
    case pdStore:
        host.SetReplyWait(model.WAIT_PRESET_NAME_ACK);
        host.Send(CM_MCS_CMD(id, mcs::kStorePreset, static_cast<uint8_t>(currentPreset)));
        // Nothing of the store comes back but the unit's word that it did it.
        Finish();
        break;
    // A reset and a copy both change the unit's settings, so a full read-back follows.
    case pdFactoryDefault:
        host.SetReplyWait(model.WAIT_FACTORY_RESET_ACK);
        SendReadBack();
        break;
    case pdCopyChannel:
        host.SetReplyWait(model.WAIT_CHANNEL_COPY_ACK);
        SendReadBack();
        break;
    // The preset is now selected; its blocks are read one by one from block 0.
    case pdUpload:
        host.SetReplyWait(model.WAIT_UPLOAD_STEP_ACK);
        host.Send(CM_MCS_CMD(id, mcs::kReadPresetBlock, 0));
        Expect(Awaiting::PresetBlock, 0);
        break;
    // The reset that opens a download was acknowledged, so the file's presets follow.
    case pdDownload: DownloadNextPreset(); break;
    }
}

// ---- Read-back of presets and settings --------------------------------------------------------------

void PresetTransfer::SendReadBack()
{
    // A read-back runs the status, the current preset number, the names of the used presets and
    // then every settings block, each asked for when the previous reply arrives.
    Begin(PresetOperation::ReadBack);
    host.Send(CM_MCS_CMD(host.DeviceId(), mcs::kPresetStatus));
    Expect(Awaiting::PresetStatus);
}

bool PresetTransfer::StartReadBack()
{
    if (!MayStart(true)) return false;
    SendReadBack();
    return true;
}

// For a status request sent elsewhere: only the expectation is set, nothing is sent and the link
// is not checked.
bool PresetTransfer::ReadBackAsked()
{
    if (Busy()) return false;
    Begin(PresetOperation::ReadBack);
    Expect(Awaiting::PresetStatus);
    return true;
}

void PresetTransfer::OnPresetStatusReply(uint8_t /*unitId*/, std::span<const uint8_t> payload)
{
    // The read-back is also asked for by the connect, the unlock and the choice of another unit;
    // it must not cut into a chain that has other replies to wait for.
    if (operation != PresetOperation::None && awaiting != Awaiting::PresetStatus) return;
    // Reached when idle or when the status was awaited, so an idle transfer takes an unasked
    // status reply as the start of a read-back.
    Begin(PresetOperation::ReadBack);
    host.Send(CM_MCS_CMD(host.DeviceId(), mcs::kCurrentPreset));
    Expect(Awaiting::PresetNumber);
    unit.SetPresetStatus(payload);
    unit.ResetPresetNames();
}

void PresetTransfer::OnPresetNumberReply(uint8_t /*unitId*/, std::span<const uint8_t> payload)
{
    if (operation != PresetOperation::ReadBack || awaiting != Awaiting::PresetNumber || payload.empty())
        return;
    // A number no preset has is not the unit's answer; the chain waits for one, as for any reply
    // it did not ask for.
    if (payload[0] > kPresetCount) return;
    currentPreset = payload[0];
    // The first name is asked for whether that preset is stored or not.
    host.Send(CM_MCS_CMD(host.DeviceId(), mcs::kReadPresetName, 0));
    Expect(Awaiting::PresetName, 0);
}

void PresetTransfer::OnPresetNameReply(uint8_t /*unitId*/, std::span<const uint8_t> payload)
{
    if (operation != PresetOperation::ReadBack || awaiting != Awaiting::PresetName || payload.empty()) return;
    const int index = payload[0];
    // A name for an index other than the one asked for is dropped.
    if (index != awaitingNumber) return;
    unit.ShowPresetName(index + 1, payload);
    // Names come 0-based on the wire while currentPreset is 1-based; the name is the bytes after
    // the index, at most kPresetNameSize.
    if (currentPreset == index + 1)
        unit.SetPresetName(payload.subspan(1, std::min<size_t>(payload.size() - 1, kPresetNameSize)));

    // Only the used presets after this one are asked for: with presets 0 and 5 used, name 0 leads
    // to a request for 5, and name 5 leads to settings block 0.
    for (int k = index + 1; k < kPresetCount; ++k) {
        if (unit.IsPresetUsed(k)) {
            host.Send(CM_MCS_CMD(host.DeviceId(), mcs::kReadPresetName, static_cast<uint8_t>(k)));
            Expect(Awaiting::PresetName, k);
            return;
        }
    }
    host.Send(CM_MCS_CMD(host.DeviceId(), mcs::kReadSettingsBlock, 0));
    Expect(Awaiting::SettingsBlock, 0);
}

void PresetTransfer::OnSettingsPacket(uint8_t unitId, std::span<const uint8_t> payload)
{
    const bool reading = operation == PresetOperation::ReadBack || operation == PresetOperation::Recall;
    // A recall enters the same block loop after its acknowledge; a block other than the awaited
    // one is dropped.
    if (!reading || awaiting != Awaiting::SettingsBlock || payload.empty() || payload[0] != awaitingNumber)
        return;
    const int block = payload[0];
    const std::optional<RangeAdjustments> adjusted = unit.ReceiveSettingsBlock(payload);
    if (block < LastBlock()) {
        // The next block is asked of the unit that sent this one, by the id in the reply.
        host.Send(CM_MCS_CMD(unitId, mcs::kReadSettingsBlock, static_cast<uint8_t>(block + 1)));
        Expect(Awaiting::SettingsBlock, block + 1);
        return;
    }
    // After the last block the chain ends, the unit is shown and level polling resumes, which a
    // download had turned off.
    Finish();
    host.ShowUnit();
    // Set in the 3x6 table and not in the 4x8 one.
    if (model.POLL_AFTER_LAST_SETTINGS_BLOCK) host.Send(CM_MCS_CMD(unitId, mcs::kKeepAlive));
    host.SetLevelPolling(true);
    // The pages show the model, which now differs from the unit where the unit's values lay
    // beyond range: the user is told where.
    if (adjusted && !adjusted->empty()) host.Inform(ReadBackAdjustedMessage(*adjusted));
}

// ---- Store, recall, factory reset, copy -------------------------------------------------------------

bool PresetTransfer::StorePreset(int index, std::string_view name)
{
    // index is 0-based and currentPreset keeps index + 1. The unit's model is updated and shown
    // before the name goes out.
    if (index < 0 || index >= kPresetCount) return false;
    if (!MayStart(true)) return false;
    Begin(PresetOperation::Store);
    currentPreset = index + 1;
    unit.SetPresetUsed(index);
    unit.SetPresetName(name);
    host.ShowUnit();
    host.SetReplyWait(model.WAIT_STORE_PRESET);
    SendOwing(pdStore, CM_MCS_PRESETNAME(host.DeviceId(), unit.GetName()));
    return true;
}

bool PresetTransfer::RecallPreset(int preset)
{
    if (preset < 0 || preset > kPresetCount) return false;
    if (!MayStart(true)) return false;
    Begin(PresetOperation::Recall);
    host.SetReplyWait(model.WAIT_RECALL_PRESET);
    currentPreset = preset;
    SendOwing(pdRecall, CM_MCS_CMD(host.DeviceId(), mcs::kRecallPreset, static_cast<uint8_t>(preset)));
    return true;
}

bool PresetTransfer::FactoryDefault()
{
    if (!MayStart(true)) return false;
    Begin(PresetOperation::FactoryReset);
    host.SetReplyWait(model.WAIT_FACTORY_DEFAULT_DOWNLOAD);
    SendOwing(pdFactoryDefault, CM_MCS_CMD(host.DeviceId(), mcs::kFactoryReset));
    return true;
}

bool PresetTransfer::CopyChannel(int copyIndex)
{
    // copyIndex is a row of BuildChannelCopyTable, 0 to 35 with the 3x6 table.
    if (copyIndex < 0 || copyIndex >= model.COPY_TABLE_ROWS) return false;
    if (!MayStart(true)) return false;
    Begin(PresetOperation::Copy);
    SendOwing(pdCopyChannel, CM_MCS_CMD(host.DeviceId(), mcs::kCopyChannel, static_cast<uint8_t>(copyIndex)));
    return true;
}

// ---- Upload ------------------------------------------------------------------------------------------

bool PresetTransfer::Upload()
{
    if (!MayStart(true)) return false;
    int count = 0;
    int first = 0;
    // With indexes 2 and 7 used, count ends at 2 and first at wire number 3.
    for (int k = 0; k < kPresetCount; ++k) {
        if (!unit.IsPresetUsed(k)) continue;
        if (count++ == 0) first = k + 1;
    }
    if (count == 0) {
        host.Inform(kNoStoredPreset);
        return false;
    }
    Begin(PresetOperation::Upload);
    // The file is to hold what this upload read, and nothing of an earlier one.
    unit.ClearPresetBank();
    uploadSlot = first;
    host.ShowProgress(kUploadText, count);
    host.SetProgress(0);
    StartUpload(host.DeviceId(), uploadSlot);
    return true;
}

void PresetTransfer::StartUpload(uint8_t target, int preset)
{
    SendOwing(pdUpload, CM_MCS_CMD(target, mcs::kSelectPreset, static_cast<uint8_t>(preset)));
}

void PresetTransfer::OnUploadPacket(uint8_t unitId, std::span<const uint8_t> payload)
{
    if (operation != PresetOperation::Upload || awaiting != Awaiting::PresetBlock || payload.empty() ||
        payload[0] != awaitingNumber)
        return;
    const int block = payload[0];
    unit.ReceivePresetBlock(uploadSlot, payload);
    if (block < LastBlock()) {
        host.Send(CM_MCS_CMD(unitId, mcs::kReadPresetBlock, static_cast<uint8_t>(block + 1)));
        Expect(Awaiting::PresetBlock, block + 1);
        return;
    }
    // done counts the used presets up to and including the one just read (index uploadSlot - 1):
    // with 2 and 7 used, finishing slot 3 gives 1.
    int done = 0;
    for (int k = 0; k < uploadSlot; ++k)
        if (unit.IsPresetUsed(k)) ++done;
    // Steps to the next used wire number: from slot 3 it stops at 8, and from 8 it runs to 33,
    // which ends the upload.
    do {
        ++uploadSlot;
    } while (uploadSlot <= kPresetCount && !unit.IsPresetUsed(uploadSlot - 1));
    if (uploadSlot <= kPresetCount) {
        host.SetProgress(done);
        StartUpload(unitId, uploadSlot);
        return;
    }
    Finish();
    host.HideProgress();
    host.SetFormEnabled(true);
    host.ScheduleUnitFileSave();
}

// ---- Download ----------------------------------------------------------------------------------------

bool PresetTransfer::Download(const std::array<std::string, kPresetCount>& lines)
{
    // lines are indexed by slot, index 0 for wire number 1, while downloadSlot counts from 1; the
    // reset's acknowledge starts the first preset.
    if (!MayStart(true)) return false;
    Begin(PresetOperation::Download);
    fileSlots = lines;
    downloadSlot = 1;
    host.SetLevelPolling(false);
    host.SetReplyWait(model.WAIT_FACTORY_DEFAULT_DOWNLOAD);
    // The factory reset first: presets not in the file are left as the reset makes them.
    SendOwing(pdDownload, CM_MCS_CMD(host.DeviceId(), mcs::kFactoryReset));
    host.SetFormEnabled(false);
    host.ShowProgress(kDownloadText, kPresetCount);
    host.SetProgress(0);
    return true;
}

void PresetTransfer::DownloadNextPreset()
{
    // Lines that IsUnitFileLinePresent rejects are skipped, and the min holds the progress at 32
    // once the slot passes the end. With no line present, the download ends straight after the
    // reset.
    while (downloadSlot <= kPresetCount) {
        if (IsUnitFileLinePresent(fileSlots[downloadSlot - 1])) {
            SendDownloadBlock(0);
            return;
        }
        ++downloadSlot;
        host.SetProgress(std::min(downloadSlot, kPresetCount));
    }
    EndDownload();
}

// Every block of a line goes to the slot of the line's position; the slot number stored in the
// line itself is not trusted to agree with it.
void PresetTransfer::SendDownloadBlock(int block)
{
    // The line's first byte is its slot number and the record follows; a line of 0 or 1 byte gives
    // an empty record, so the block goes out with no data.
    const std::string_view line = fileSlots[downloadSlot - 1];
    const std::string_view record = line.size() > 1 ? line.substr(1) : std::string_view();
    // The block's bytes are copied into the member stagingBlock, and the command's span points
    // into it.
    stagingBlock.assign(BlockData(model, record, block));
    const auto* data = reinterpret_cast<const uint8_t*>(stagingBlock.data());
    host.Send(CM_MCS_DOWNLOAD(host.DeviceId(), static_cast<uint8_t>(downloadSlot - 1),
                              static_cast<uint8_t>(block), std::span(data, stagingBlock.size())));
    Expect(Awaiting::DownloadBlock, block);
}

void PresetTransfer::OnDownloadAck(uint8_t /*unitId*/, std::span<const uint8_t> payload)
{
    if (operation != PresetOperation::Download || awaiting != Awaiting::DownloadBlock || payload.empty() ||
        payload[0] != awaitingNumber)
        return;
    const int block = payload[0];
    // A slot's blocks go out one per acknowledge, and after its last block the next slot starts.
    if (block < LastBlock()) {
        SendDownloadBlock(block + 1);
        return;
    }
    ++downloadSlot;
    host.SetProgress(std::min(downloadSlot, kPresetCount));
    if (downloadSlot > kPresetCount) {
        EndDownload();
        host.SetLevelPolling(true);
        return;
    }
    DownloadNextPreset();
}

// The unit's presets changed, so the names are cleared and a read-back fetches the status, names
// and settings again; its end turns level polling back on.
void PresetTransfer::EndDownload()
{
    host.HideProgress();
    host.SetFormEnabled(true);
    host.SetReplyWait(model.WAIT_FACTORY_DEFAULT_DOWNLOAD);
    unit.ResetPresetNames();
    pendingOp = pdNone;
    SendReadBack();
}

void PresetTransfer::SetPendingOp(TPendingOp op)
{
    // Indexed by the TPendingOp value, so the entries must follow the enum's order from pdNone to
    // pdCopyChannel.
    static constexpr PresetOperation kOperations[] = {PresetOperation::None,   PresetOperation::Recall,
                                                      PresetOperation::Store,  PresetOperation::FactoryReset,
                                                      PresetOperation::Upload, PresetOperation::Download,
                                                      PresetOperation::Copy};
    // Values outside the enum are ignored; pdNone ends the chain, and any other value waits for an
    // acknowledge without sending anything.
    if (op < pdNone || op > pdCopyChannel) return;
    if (op == pdNone) {
        Finish();
        return;
    }
    Begin(kOperations[op]);
    pendingOp = op;
    Expect(Awaiting::Acknowledge);
}

// ---- Ends ------------------------------------------------------------------------------------------

const char* PresetTransfer::CutShortMessage() const
{
    // Only upload and download have their own messages; nullptr lets OnStall use kStalledMessage
    // and OnOffline say nothing.
    switch (operation) {
    case PresetOperation::Upload: return kUploadCutMessage;
    case PresetOperation::Download:
        // Until the unit acknowledges the reset, nothing says that it took it.
        return awaiting == Awaiting::Acknowledge ? kDownloadCutAtResetMessage : kDownloadCutMessage;
    default: return nullptr;
    }
}

void PresetTransfer::EndCutShort(const char* message)
{
    // Read before Finish, which sets the operation to None.
    const bool transferring = Transferring();
    Finish();
    if (transferring) {
        host.HideProgress();
        host.SetFormEnabled(true);
    }
    if (message) host.Inform(message);
}

void PresetTransfer::OnStall()
{
    // A watchdog that fires with nothing under way is only stopped.
    if (!Busy()) {
        host.StopWatchdog();
        return;
    }
    // Both are taken before EndCutShort resets the operation.
    const PresetOperation stalled = operation;
    const char* cutShort = CutShortMessage();
    EndCutShort(cutShort ? cutShort : kStalledMessage);
    // What the unit now holds is unknown; a read-back that stalled itself is not tried again.
    if (stalled != PresetOperation::ReadBack && host.HasLink()) SendReadBack();
}

void PresetTransfer::OnOffline()
{
    // Acts while a chain runs or an acknowledge is still owed; only an upload or a download is
    // reported, and no read-back follows.
    if (!Busy() && pendingOp == pdNone) return;
    EndCutShort(CutShortMessage());
}

void PresetTransfer::Abandon()
{
    // Same condition as OnOffline, but the chain ends without a message.
    if (!Busy() && pendingOp == pdNone) return;
    EndCutShort(nullptr);
}
