/*
 * Declares the adapter through which UnitConnection acts on the main window without depending on
 * it. Each override forwards to the window's link, dialogs, ID box, status bar or timers. The
 * adapter holds only a reference to the window, so the window must outlive it.
 */
#pragma once

#include "editor/core/unit_connection.h"
#include "editor/tfm_main.h"

class QTimer;

// The main window as the connection sees it: its link, the port-scan dialog, the device-id box,
// the status bar, the unlock prompt and the two one-shot timers.
class TfmMain::ConnectionHost final : public UnitConnectionHost
{
public:
    // Being nested in TfmMain, the adapter reaches the window's private members through this
    // reference.
    explicit ConnectionHost(TfmMain& owner) : main(owner) {}

    bool HasLink() const override;
    LinkOpening OpenLink() override;
    void CloseLink(bool releaseUnits) override;
    void Send(const LCmd& command) override;
    void SetReplyWait(int ms) override;
    void SetRetryCount(int count) override;
    void SetPollId(uint8_t id) override;
    void SetPollPause(bool paused) override;
    void AbandonFrameInFlight() override;
    void ReadUnitBack(int append) override;
    void StopLevelPolling() override;
    void Inform(const std::string& text, const std::string& reason) override;
    void PortScanResult(bool found) override;
    void ShowScanPosition(int id) override;
    void ShowScanCount(const std::string& text) override;
    void ClearFoundUnits() override;
    void AddFoundUnit(int index, uint8_t id) override;
    void ShowOnline(bool online) override;
    void ShowDisconnected() override;
    void SetFormEnabled(bool enabled) override;
    void ShowUnlockPrompt() override;
    void SetPasswordResult(uint8_t result) override;
    void StartTimer(ConnectionTimer which, int ms) override;
    void StopTimer(ConnectionTimer which) override;

private:
    // Maps the connection's timer names onto the window's disconnect and unlock-prompt timers.
    QTimer* Timer(ConnectionTimer which) const;

    TfmMain& main;
};
