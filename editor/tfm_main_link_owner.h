#pragma once

#include "editor/tfm_main.h"
#include "link/comm_owner.h"

#include <QObject>

class LCommProc;

// The main window as owner of its serial link: the link's posted work and poll timer run on
// the GUI thread, and its frames and errors reach the window's handlers, which must not let
// an exception escape into the event loop.
class TfmMain::LinkOwner final : public CommOwner
{
public:
    explicit LinkOwner(TfmMain& main);
    ~LinkOwner() override;

    // A new, closed link whose port numbers resolve through the window's port list.
    std::unique_ptr<LCommProc> MakeLink();
    // The device behind a port number, from the same list.
    std::optional<std::string> Resolve(int number) const;

    void PostToOwner(std::function<void()> task) override;
    std::unique_ptr<CommTimer> MakeTimer(std::function<void()> onTick) override;
    void OnCommFrame(const std::vector<std::uint8_t>& frame, std::uint32_t roundTripMs) override;
    void OnCommError(int code, int value) override;

private:
    void Report(const char* what);

    TfmMain& main;
    // Posted work is queued on this object; work still queued when it goes is dropped.
    QObject context;
};
