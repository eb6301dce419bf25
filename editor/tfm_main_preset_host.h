#pragma once

#include "editor/tfm_main.h"
#include "unit/preset_transfer.h"

// The main window as the preset operations see it: the link, the progress window, the level
// timer and the watchdog.
class TfmMain::PresetHost final : public PresetTransferHost
{
public:
    explicit PresetHost(TfmMain& owner) : main(owner) {}

    bool HasLink() const override;
    uint8_t DeviceId() const override;
    void Send(const LCmd& command) override;
    int ReplyWait() const override;
    void SetReplyWait(int ms) override;
    void Inform(const std::string& text) override;
    void ShowUnit() override;
    void SetLevelPolling(bool on) override;
    void ShowProgress(const std::string& text, int maximum) override;
    void SetProgress(int position) override;
    void HideProgress() override;
    void SetFormEnabled(bool enabled) override;
    void ScheduleUnitFileSave() override;
    void ArmWatchdog(int ms) override;
    void StopWatchdog() override;
    void OperationChanged() override;

private:
    TfmMain& main;
};
