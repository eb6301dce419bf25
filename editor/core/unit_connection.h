#pragma once

// Finding the unit and keeping the connection to it, as one state machine that the main window
// tells each reply, link error and timer: the device-id scan on the port being tried, the
// identification of the unit's type and firmware, its lock state with the unlock prompt, and
// going offline.
//
// Replies arrive inside the link's frame delivery, where the link must not be closed and nothing
// may wait on the user; what a reply leads to that does either (the disconnect after a wrong unit,
// the unlock prompt) runs from a one-shot timer that the host arms and hands back.

#include <cstdint>
#include <span>
#include <string>

#include "unit/model_params.h"

class LCmd;
class LUnitControl;

// The one-shot timers of the connection.
enum class ConnectionTimer
{
    Disconnect,   // the link goes a second after a wrong unit was told so
    UnlockPrompt, // the unlock dialog opens, outside the reply that asked for it
};

// What the connection needs of the window.
class UnitConnectionHost
{
public:
    struct LinkOpening
    {
        bool open = false;
        std::string reason; // what the system said when it would not open; may be empty
    };

    virtual ~UnitConnectionHost() = default;

    // ---- The link ----------------------------------------------------------------------------------
    virtual bool HasLink() const = 0;
    // Opens a new link on the port that the scan tries now.
    virtual LinkOpening OpenLink() = 0;
    // Closes the link, if any, releasing the units on the bus first when asked; whatever ran
    // with the unit ends with it.
    virtual void CloseLink(bool releaseUnits) = 0;
    // Queues the command behind the others.
    virtual void Send(const LCmd& command) = 0;
    virtual void SetReplyWait(int ms) = 0;
    virtual void SetRetryCount(int count) = 0;
    virtual void SetPollId(uint8_t id) = 0;
    virtual void SetPollPause(bool paused) = 0;
    // The frame in flight gets no more rewrites and releases the next one.
    virtual void AbandonFrameInFlight() = 0;

    // ---- What the connection leads to -----------------------------------------------------------
    // Asks the unit for its presets and settings (0x22) with the given append.
    virtual void ReadUnitBack(int append) = 0;
    virtual void StopLevelPolling() = 0;
    // A message to the user, with what the system said beside it (empty: nothing).
    virtual void Inform(const std::string& text, const std::string& reason) = 0;
    // The port scan goes on with the next port (false) or ends with the unit found (true).
    virtual void PortScanResult(bool found) = 0;
    // The id being probed, and the text "probed/last" beside it.
    virtual void ShowScanPosition(int id) = 0;
    virtual void ShowScanCount(const std::string& text) = 0;
    // The device-id box: emptied, and a unit found as entry index, which becomes the chosen one.
    virtual void ClearFoundUnits() = 0;
    virtual void AddFoundUnit(int index, uint8_t id) = 0;
    virtual void ShowOnline(bool online) = 0;
    // Everything the window shows of a unit it is no longer connected to.
    virtual void ShowDisconnected() = 0;
    virtual void SetFormEnabled(bool enabled) = 0;
    virtual void ShowUnlockPrompt() = 0;
    // The unit's answer to the unlock password, for the unlock dialog.
    virtual void SetPasswordResult(uint8_t result) = 0;

    // ---- One-shot timers: OnTimer(which) is due after ms unless stopped first ---------------------
    virtual void StartTimer(ConnectionTimer which, int ms) = 0;
    virtual void StopTimer(ConnectionTimer which) = 0;
};

class UnitConnection
{
public:
    static constexpr int kDisconnectDelayMs = 1000;
    static constexpr int kUnlockPromptDelayMs = 100;
    static constexpr const char* kPortErrorMessage = "COM Port Error!!";
    static constexpr const char* kTypeMismatchMessage = "The Control Unit's Type is UnMatched!!";
    static constexpr const char* kVersionMismatchMessage = "The Control Unit's Version is UnMatched!!";

    // The model, the settings model (its scan-id table) and the host must outlive the connection.
    UnitConnection(const ModelParams& model, LUnitControl& unit, UnitConnectionHost& host);

    // The unit every command goes to; its low byte is the wire id.
    int DeviceId() const { return deviceId; }
    void SetDeviceId(int id) { deviceId = id; }
    // The last id the scan probes, from DeviceId() on.
    int LastScanId() const { return lastScanId; }
    void SetLastScanId(int id) { lastScanId = id; }
    bool Scanning() const { return scanning; }
    bool Online() const { return online; }
    int FoundCount() const { return foundCount; }
    bool UnlockPromptOwed() const { return unlockPromptOwed; }

    // Opens a link on the port the scan tries now and probes the device id. False when the port
    // would not open: the user is told why, and the scan goes on with the next port.
    bool Connect();
    // Releases the units and closes the link; nothing while no link exists.
    void Disconnect();
    // The link goes without the rest of a disconnect (the window closes): nothing owed to the
    // unit is carried out later.
    void DropLink(bool releaseUnits);

    // ---- Replies, each with the replying unit's id and the payload ------------------------------
    void OnScanReply(uint8_t unitId, std::span<const uint8_t> payload);    // 16
    void OnVersionReply(uint8_t unitId, std::span<const uint8_t> payload); // 19
    void OnStatusReply(uint8_t unitId, std::span<const uint8_t> payload);  // 44
    void OnPassReply(uint8_t unitId, std::span<const uint8_t> payload);    // 45
    // A link error with its value (CommError codes).
    void OnCommError(int code, int value);
    void OnTimer(ConnectionTimer which);

    // ---- The device id ----------------------------------------------------------------------------
    // Entry index of the device-id box chosen: that unit's presets and settings are read.
    void SelectUnit(int index);
    // Gives the unit id 1, and everything that remembers its id follows.
    void ChangeId();

private:
    void ScanSilence(int probedId);
    void SetOnline(bool isOnline);

    ModelParams model;
    LUnitControl& unit;
    UnitConnectionHost& host;

    int deviceId = 0;
    int lastScanId = 1;
    int foundCount = 0;
    bool scanning = false;
    bool online = false;
    // A locked unit's unlock prompt is owed: set by its lock status, cleared when the prompt
    // opens and when the link goes, so that no later timer opens a prompt for a unit gone.
    bool unlockPromptOwed = false;
};
