#include "link/qt/qt_comm_owner.h"

#include <QMetaObject>
#include <QObject>
#include <QTimer>

namespace {

class QtCommTimer final : public CommTimer
{
public:
    explicit QtCommTimer(std::function<void()> onTick)
    {
        timer_.setTimerType(Qt::CoarseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [tick = std::move(onTick)] { tick(); });
    }
    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace

QtCommOwner::QtCommOwner() : context_(std::make_unique<QObject>()) {}

QtCommOwner::~QtCommOwner() = default;

void QtCommOwner::PostToOwner(std::function<void()> task)
{
    // Exceptions must not cross the event loop; what the link posts does not throw, and a
    // handler that might has to catch at its own boundary.
    QMetaObject::invokeMethod(context_.get(), std::move(task), Qt::QueuedConnection);
}

std::unique_ptr<CommTimer> QtCommOwner::MakeTimer(std::function<void()> onTick)
{
    return std::make_unique<QtCommTimer>(std::move(onTick));
}
