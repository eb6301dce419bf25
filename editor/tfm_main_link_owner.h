#pragma once

#include "editor/tfm_main.h"
#include "link/qt/qt_comm_owner.h"

class LCommProc;

// The main window as owner of its serial link: its frames and errors reach the window's
// handlers on the GUI thread, and no exception of theirs escapes into the event loop.
class TfmMain::LinkOwner final : public QtCommOwner
{
public:
    explicit LinkOwner(TfmMain& main);
    ~LinkOwner() override;

    // A new, closed link whose port numbers resolve through the window's port list.
    std::unique_ptr<LCommProc> MakeLink();
    // The device behind a port number, from the same list.
    std::optional<std::string> Resolve(int number) const;

    void OnCommFrame(const std::vector<std::uint8_t>& frame, std::uint32_t roundTripMs) override;
    void OnCommError(int code, int value) override;

private:
    void Report(const char* what);

    TfmMain& main;
};
