#pragma once

// What the settings model needs of the window that shows it. The main window implements it;
// tests put a recorder in its place; the simulated unit holds its model with a silent one.

#include <cstdint>
#include <optional>
#include <string>

class LCmd;

class UnitWindow
{
public:
    virtual ~UnitWindow() = default;

    // True while the window fills its controls from the model: setters then only store.
    virtual bool GetUpdating() const = 0;
    // Address of every command the model builds.
    virtual uint8_t GetDeviceId() const = 0;
    // Frames the command and hands it to the link; does nothing while no link is open.
    // append 0 lets the link replace a waiting frame of the same command that addresses the
    // same channel (and band, input or output where the command names one); 1 always queues.
    virtual void SendCommand(const LCmd& command, int append) = 0;
    // Shows the name of a stored preset in the preset list. preset is the wire number 1..32;
    // name is exactly 14 printable characters.
    virtual void SetPresetName(int preset, const std::string& name) = 0;
    // Runs the unit-file save dialog; no value means the user cancelled.
    virtual std::optional<std::string> AskUnitFileName() = 0;
};

// Never sends, shows nothing and cancels every dialog.
class SilentUnitWindow final : public UnitWindow
{
public:
    bool GetUpdating() const override { return false; }
    uint8_t GetDeviceId() const override { return 0; }
    void SendCommand(const LCmd&, int) override {}
    void SetPresetName(int, const std::string&) override {}
    std::optional<std::string> AskUnitFileName() override { return std::nullopt; }
};
