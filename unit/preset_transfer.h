#pragma once

// Everything that moves presets between the editor and the unit, as one state machine that the
// main window tells each reply: the read-back of the preset list and the current settings,
// store, recall, factory reset, channel copy, and the bank upload and download.
//
// Each operation is a chain of one request and one reply at a time. Only one runs at a time;
// a chain only moves on for the reply it asked for, so a stray or repeated reply cannot push
// it off its track, and a chain that stops getting its replies is abandoned after as long as
// the link would take to report a silent unit. Going offline ends whatever runs.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "unit/model_params.h"

class LCmd;

// What the user is told when a preset operation needs a unit and none is connected.
inline constexpr char kConnectFirstMessage[] = "You Must Connect First !!";
class LUnitControl;

// The follow-up owed when the unit next acknowledges (reply 1).
enum TPendingOp : int
{
    pdNone = 0,
    pdRecall = 1,
    pdStore = 2,
    pdFactoryDefault = 3,
    pdUpload = 4,
    pdDownload = 5,
    pdCopyChannel = 6,
};

enum class PresetOperation
{
    None,
    ReadBack,
    Store,
    Recall,
    FactoryReset,
    Copy,
    Upload,
    Download,
};

// What a preset operation needs of the window.
class PresetTransferHost
{
public:
    virtual ~PresetTransferHost() = default;

    virtual bool HasLink() const = 0;
    virtual uint8_t DeviceId() const = 0;
    // Queues the command behind the others; it is never replaced by a later one.
    virtual void Send(const LCmd& command) = 0;
    // The link's reply wait, and a new one for the next requests.
    virtual int ReplyWait() const = 0;
    virtual void SetReplyWait(int ms) = 0;
    virtual void Inform(const std::string& text) = 0;
    // The model and the current preset onto the pages.
    virtual void ShowUnit() = 0;
    // Level requests back on (when the user wants levels), or off.
    virtual void SetLevelPolling(bool on) = 0;
    virtual void ShowProgress(const std::string& text, int maximum) = 0;
    virtual void SetProgress(int position) = 0;
    // Hides the progress window and clears its text.
    virtual void HideProgress() = 0;
    virtual void SetFormEnabled(bool enabled) = 0;
    // The unit-file save dialog, run a little later: never from inside a reply.
    virtual void ScheduleUnitFileSave() = 0;
    // One-shot watchdog: OnStall is due after ms unless it is re-armed or stopped first.
    virtual void ArmWatchdog(int ms) = 0;
    virtual void StopWatchdog() = 0;
    // An operation began or ended; the actions that start one follow Busy().
    virtual void OperationChanged() = 0;
};

class PresetTransfer
{
public:
    static constexpr const char* kStalledMessage = "The unit stopped answering; the operation was abandoned.";
    // An upload or a download that stops before its end, however that happens, leaves the user
    // something to do: these say what is left of the file or of the unit.
    static constexpr const char* kUploadCutMessage =
        "The upload did not finish: no unit file was written. Upload the presets again.";
    static constexpr const char* kDownloadCutMessage =
        "The download did not finish: the unit's presets were reset to the factory presets and the "
        "file reached the unit only in part. Download the file again.";
    static constexpr const char* kDownloadCutAtResetMessage =
        "The download did not finish: the unit may have reset its presets to the factory presets. "
        "Download the file again.";

    // The model and the host must outlive the transfer.
    PresetTransfer(const ModelParams& model, LUnitControl& unit, PresetTransferHost& host);

    PresetOperation Operation() const { return operation; }
    bool Busy() const { return operation != PresetOperation::None; }
    // Upload and download: closing the window would lose or half-write a bank.
    bool Transferring() const;
    TPendingOp PendingOp() const { return pendingOp; }
    // Wire number of the current preset: 0 factory, 1 to 32 stored.
    int CurrentPreset() const { return currentPreset; }
    int UploadSlot() const { return uploadSlot; }
    int DownloadSlot() const { return downloadSlot; }

    // ---- Replies, each with the replying unit's id and the payload -------------------------------
    // Hands a reply of the preset chains (acknowledge, preset flags, number and names, and the
    // blocks of every transfer) to its handler below; false for any other reply code.
    bool OnReply(uint8_t code, uint8_t unitId, std::span<const uint8_t> payload);
    void OnAcknowledge();
    void OnPresetStatusReply(uint8_t unitId, std::span<const uint8_t> payload); // 34
    void OnPresetNumberReply(uint8_t unitId, std::span<const uint8_t> payload); // 20
    void OnPresetNameReply(uint8_t unitId, std::span<const uint8_t> payload);   // 41
    void OnSettingsPacket(uint8_t unitId, std::span<const uint8_t> payload);    // 36
    void OnUploadPacket(uint8_t unitId, std::span<const uint8_t> payload);      // 40
    void OnDownloadAck(uint8_t unitId, std::span<const uint8_t> payload);       // 37

    // ---- Operations. Each is refused (false) while another runs; those that need the unit tell
    // the user and refuse while no link is open. -------------------------------------------------
    // Asks the unit for its presets and settings (0x22).
    bool StartReadBack();
    // The window has asked for them itself (the connect, the unlock): from now on the read-back
    // is under way, so nothing else starts before the unit's flags arrive and it runs from them.
    bool ReadBackAsked();
    // index 0..31 (U00..U31); the name is cut or blank-filled to 14 characters.
    bool StorePreset(int index, std::string_view name);
    // Wire number 0..32.
    bool RecallPreset(int preset);
    // The question has been answered with OK.
    bool FactoryDefault();
    // The unit copies the channel; the read-back brings the result.
    bool CopyChannel(int copyIndex);
    bool Upload();
    // The lines of a checked unit file, each a slot as it stands in the file.
    bool Download(const std::array<std::string, kPresetCount>& lines);

    // Owes the follow-up of op on the next acknowledge, as the operation that sets it does.
    void SetPendingOp(TPendingOp op);

    // ---- Events --------------------------------------------------------------------------------------
    // The chain got no reply for too long: it is abandoned, the user told, and the unit read back.
    void OnStall();
    // The link is gone: whatever ran is over and nothing of it resumes; an upload or a download
    // cut short is reported.
    void OnOffline();
    // The user ends whatever runs, knowing what it cuts off (the window closes): nothing is said.
    void Abandon();

private:
    enum class Awaiting
    {
        Nothing,
        PresetStatus,
        PresetNumber,
        PresetName,
        SettingsBlock,
        Acknowledge,
        PresetBlock,
        DownloadBlock,
    };

    bool MayStart(bool needsLink);
    void Begin(PresetOperation op);
    void Finish();
    void Expect(Awaiting what, int number = 0);
    // Sends a request whose acknowledge owes the follow-up op.
    void SendOwing(TPendingOp op, const LCmd& command);
    void SendReadBack();
    void StartUpload(uint8_t target, int preset);
    void DownloadNextPreset();
    void SendDownloadBlock(int block);
    void EndDownload();
    // What the user is told when the operation running stops here; null when nothing is left
    // for the user to do.
    const char* CutShortMessage() const;
    // Ends the operation that runs; the message, when there is one, goes to the user.
    void EndCutShort(const char* message);
    int LastBlock() const { return model.TRANSFER_BLOCKS - 1; }

    ModelParams model;
    LUnitControl& unit;
    PresetTransferHost& host;

    PresetOperation operation = PresetOperation::None;
    TPendingOp pendingOp = pdNone;
    Awaiting awaiting = Awaiting::Nothing;
    int awaitingNumber = 0; // preset-name index or block number asked for
    int currentPreset = 0;
    int uploadSlot = 0;
    int downloadSlot = 0;
    std::array<std::string, kPresetCount> fileSlots;
    std::string stagingBlock;
};
