/*
 * A fake UnitWindow for tests: each query returns a field the test sets beforehand, and each
 * action is recorded into a vector, so a test can drive the settings model and then compare
 * `sent`, `names` and `dialogs` with what it expects.
 */
#pragma once

// A window that records what the settings model asks of it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "link/lcmd.h"
#include "unit/unit_window.h"

struct SentCommand
{
    uint8_t id = 0;
    uint8_t command = 0;
    std::vector<uint8_t> payload;
    int append = -1;
    bool operator==(const SentCommand&) const = default;
};

class RecordingWindow : public UnitWindow
{
public:
    bool updating = false;
    uint8_t deviceId = 7;
    std::optional<std::string> fileName;
    int dialogs = 0;
    std::vector<SentCommand> sent;
    std::vector<std::pair<int, std::string>> names;

    bool GetUpdating() const override { return updating; }
    uint8_t GetDeviceId() const override { return deviceId; }
    void SendCommand(const LCmd& command, int append) override
    {
        // Each command is stored as plain values, so whole lists compare with the defaulted `==`.
        sent.push_back({command.GetId(), command.GetCommand(), command.GetData(), append});
    }
    void SetPresetName(int preset, const std::string& name) override { names.emplace_back(preset, name); }
    std::optional<std::string> AskUnitFileName() override
    {
        // Every ask is counted, including one answered with an empty `fileName`.
        ++dialogs;
        return fileName;
    }
};
