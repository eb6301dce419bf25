#include "editor/tfm_main_link_owner.h"

#include "editor/notifier.h"
#include "link/lcomm.h"

#include <QMetaObject>
#include <QTimer>

#include <exception>

namespace {

class QtCommTimer final : public CommTimer
{
public:
    QtCommTimer(QObject* context, std::function<void()> onTick)
    {
        timer.setSingleShot(false);
        QObject::connect(&timer, &QTimer::timeout, context, [tick = std::move(onTick)] { tick(); });
    }

    void Start(int intervalMs) override { timer.start(intervalMs); }
    void Stop() override { timer.stop(); }

private:
    QTimer timer;
};

} // namespace

TfmMain::LinkOwner::LinkOwner(TfmMain& main) : main(main) {}

TfmMain::LinkOwner::~LinkOwner() = default;

std::unique_ptr<LCommProc> TfmMain::LinkOwner::MakeLink()
{
    return std::make_unique<LCommProc>(*this, [this](int number) { return Resolve(number); });
}

std::optional<std::string> TfmMain::LinkOwner::Resolve(int number) const
{
    if (!main.environment.listPorts) return std::nullopt;
    const PortList ports = main.environment.listPorts();
    if (const PortEntry* entry = FindPort(ports, number)) return entry->device;
    return std::nullopt;
}

void TfmMain::LinkOwner::PostToOwner(std::function<void()> task)
{
    QMetaObject::invokeMethod(&context, std::move(task), Qt::QueuedConnection);
}

std::unique_ptr<CommTimer> TfmMain::LinkOwner::MakeTimer(std::function<void()> onTick)
{
    return std::make_unique<QtCommTimer>(&context, std::move(onTick));
}

void TfmMain::LinkOwner::OnCommFrame(const std::vector<std::uint8_t>& frame, std::uint32_t roundTripMs)
{
    try {
        main.OnCommFrame(frame, roundTripMs);
    } catch (const std::exception& error) {
        Report(error.what());
    } catch (...) {
        Report("");
    }
}

void TfmMain::LinkOwner::OnCommError(int code, int value)
{
    try {
        main.OnCommError(code, value);
    } catch (const std::exception& error) {
        Report(error.what());
    } catch (...) {
        Report("");
    }
}

void TfmMain::LinkOwner::Report(const char* what)
{
    main.Notify().Inform(&main, QString::fromLocal8Bit(what));
}
