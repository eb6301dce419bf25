#pragma once

// A stand-in for the main window around PresetTransfer: it records what the transfer does to the
// window and, when given a simulated unit, hands every command to it and the replies back to
// the transfer, one at a time, as the link would. No Qt: the chains run headless.

#include "link/lcmd.h"
#include "tests/support/preset_test_cases.h"
#include "tests/unit/test_unit_window_recorder.h"
#include "tools/sim_unit/sim_unit.h"
#include "unit/preset_transfer.h"
#include "unit/unit_control.h"
#include "unit/unit_window.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The names the model shows in the preset list, by wire number.
class NameRecorder : public UnitWindow
{
public:
    bool GetUpdating() const override { return false; }
    uint8_t GetDeviceId() const override { return 1; }
    void SendCommand(const LCmd&, int) override {}
    void SetPresetName(int preset, const std::string& name) override
    {
        if (preset >= 1 && preset <= 32) names[preset - 1] = name;
        ++updates;
    }
    std::optional<std::string> AskUnitFileName() override { return std::nullopt; }

    std::array<std::string, 32> names;
    int updates = 0;
};

class TransferBench : public PresetTransferHost
{
public:
    explicit TransferBench(const ModelParams& model,
                           std::optional<SimUnitOptions> unitOptions = std::nullopt);

    // ---- PresetTransferHost ----
    bool HasLink() const override { return link; }
    uint8_t DeviceId() const override { return deviceId; }
    void Send(const LCmd& command) override;
    int ReplyWait() const override { return replyWait; }
    void SetReplyWait(int ms) override
    {
        replyWait = ms;
        replyWaits.push_back(ms);
    }
    void Inform(const std::string& text) override { messages.push_back(text); }
    void ShowUnit() override { ++shown; }
    void SetLevelPolling(bool on) override { levelPolling = on; }
    void ShowProgress(const std::string& text, int maximum) override;
    void SetProgress(int position) override { progressPositions.push_back(position); }
    void HideProgress() override { progressShown = false; }
    void SetFormEnabled(bool enabled) override { formEnabled = enabled; }
    void ScheduleUnitFileSave() override { ++saveScheduled; }
    void ArmWatchdog(int ms) override { watchdogMs = ms; }
    void StopWatchdog() override { watchdogMs = 0; }
    void OperationChanged() override { ++operationChanges; }

    // Hands queued commands to the unit and its replies to the transfer until nothing is left.
    // Returns the number of replies delivered.
    int Pump(int limit = 100000);
    // Delivers a reply as if the unit had sent it.
    void Deliver(uint8_t code, std::vector<uint8_t> payload, uint8_t unitId = 1);
    // Commands with this code sent so far.
    int Count(uint8_t command) const;
    // The codes sent, in order, and forgets them.
    std::vector<uint8_t> TakeCodes();

    ModelParams model;
    NameRecorder names;
    LUnitControl unit;
    PresetTransfer transfer;
    std::unique_ptr<SimUnit> sim;
    bool silent = false; // the unit takes frames but answers none

    bool link = true;
    uint8_t deviceId = 1;
    int replyWait = 1000;
    std::vector<int> replyWaits; // every wait set, in order
    std::vector<SentCommand> sent;
    std::deque<std::vector<uint8_t>> outbox;
    std::vector<std::string> messages;
    int shown = 0;
    bool levelPolling = true;
    bool progressShown = false;
    std::string progressText;
    int progressMaximum = 0;
    std::vector<int> progressPositions;
    bool formEnabled = true;
    int saveScheduled = 0;
    int watchdogMs = 0;
    int operationChanges = 0;
};
