#pragma once

// What the editor's benchmarks share: a notifier that shows nothing, the simulated unit they go
// online with and a window that frames each command as the main window does.

#include "editor/control_fill.h"
#include "editor/notifier.h"
#include "link/lcmd.h"
#include "tools/sim_unit/sim_unit_options.h"
#include "unit/unit_window.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Shows nothing and gives every question one fixed answer, so that no box waits for a click.
class SilentNotifier : public Notifier
{
public:
    explicit SilentNotifier(bool answer = false) : answer_(answer) {}

    void Inform(QWidget*, const QString&) override {}
    void Plain(QWidget*, const QString&) override {}
    bool Ask(QWidget*, const QString&) override { return answer_; }

private:
    bool answer_;
};

// The unit the online editor benchmarks talk to: a simulated 3x6 holding presets 1, 2 and 5,
// made under no port link (the editor is handed its device path).
inline SimUnitOptions BenchUnitOptions()
{
    SimUnitOptions options;
    options.portName.clear();
    options.linkFolder.clear();
    options.presets = {1, 2, 5};
    return options;
}

// Frames every command as the main window does before the link queues it, and counts them.
class FramingWindow final : public UnitWindow
{
public:
    bool GetUpdating() const override { return fill.Active(); }
    uint8_t GetDeviceId() const override { return 1; }
    void SendCommand(const LCmd& command, int) override
    {
        frame = command.GetFrame(LCmd::kModeFrame);
        benchmark::DoNotOptimize(frame.data());
        ++frames;
    }
    void SetPresetName(int, const std::string&) override {}
    std::optional<std::string> AskUnitFileName() override { return std::nullopt; }

    ControlFill fill;
    std::vector<std::uint8_t> frame;
    int frames = 0;
};
