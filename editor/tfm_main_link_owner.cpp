/*
 * Adapts the serial link's callbacks to the main window: MakeLink builds a link that reports to
 * this owner and resolves port numbers through the window's port lister, and every frame or error
 * handler of the window runs inside a catch that turns its exception into a message to the user.
 */
#include "editor/tfm_main_link_owner.h"

#include "editor/error_text.h"
#include "editor/notifier.h"
#include "link/lcomm.h"

#include <exception>

TfmMain::LinkOwner::LinkOwner(TfmMain& owner) : main(owner) {}

TfmMain::LinkOwner::~LinkOwner() = default;

std::unique_ptr<LCommProc> TfmMain::LinkOwner::MakeLink()
{
    // The lambda captures this, so the link must not outlive the owner it reports to.
    return std::make_unique<LCommProc>(*this, [this](int number) { return Resolve(number); });
}

std::optional<std::string> TfmMain::LinkOwner::Resolve(int number) const
{
    if (!main.environment.listPorts) return std::nullopt;
    const PortList ports = main.environment.listPorts();
    if (const PortEntry* entry = FindPort(ports, number)) return entry->device;
    return std::nullopt;
}

void TfmMain::LinkOwner::OnCommFrame(const std::vector<std::uint8_t>& frame, std::uint32_t roundTripMs)
{
    try {
        main.OnCommFrame(frame, roundTripMs);
    } catch (const std::exception& error) {
        Report(error.what());
    } catch (...) {
        // Exceptions of other types carry no text, so ErrorText gets null for them.
        Report(nullptr);
    }
}

void TfmMain::LinkOwner::OnCommError(int code, int value)
{
    try {
        main.OnCommError(code, value);
    } catch (const std::exception& error) {
        Report(error.what());
    } catch (...) {
        Report(nullptr);
    }
}

void TfmMain::LinkOwner::Report(const char* what)
{
    main.Notify().Inform(&main, ErrorText(what));
}
