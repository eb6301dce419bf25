#include "instruments/framework/ti_update_object.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace {

std::function<TiClockTime()>& ClockSource()
{
    static std::function<TiClockTime()> source;
    return source;
}

} // namespace

TiClockTime TiClockNow()
{
    const auto& source = ClockSource();
    return source ? source() : std::chrono::steady_clock::now();
}

void TiSetClock(std::function<TiClockTime()> clock)
{
    ClockSource() = std::move(clock);
}

bool TiFramePeriodElapsed(TiClockTime now, TiClockTime last, int rate)
{
    if (rate == 0 || now < last) return true;
    // 64-bit nanoseconds: no rate, however large or negative, overflows the period.
    const std::chrono::nanoseconds period{std::int64_t{1'000'000'000} / rate};
    return now - last > period;
}

TiUpdateObject::TiUpdateObject() = default;

TiUpdateObject::~TiUpdateObject()
{
    delete Timer.data();
}

TiUpdateObject& TiUpdateObject::Instance()
{
    static TiUpdateObject instance;
    return instance;
}

void TiUpdateObject::AddUpdateControl(IiUpdateControl* control)
{
    if (!control || IsRegistered(control)) return;
    Controls.push_back({control, NextSerial++});
    StartTimer();
}

void TiUpdateObject::RemoveUpdateControl(IiUpdateControl* control)
{
    auto it = std::find_if(Controls.begin(), Controls.end(),
                           [control](const Entry& e) { return e.control == control; });
    if (it != Controls.end()) Controls.erase(it);
    if (Controls.empty()) StopTimer();
}

bool TiUpdateObject::IsRegistered(const IiUpdateControl* control) const
{
    return std::any_of(Controls.begin(), Controls.end(),
                       [control](const Entry& e) { return e.control == control; });
}

bool TiUpdateObject::StillRegistered(const Entry& entry) const
{
    return std::any_of(Controls.begin(), Controls.end(), [&entry](const Entry& e) {
        return e.control == entry.control && e.serial == entry.serial;
    });
}

bool TiUpdateObject::NeedsUpdate(const IiUpdateControl& control) const
{
    if (control.GetUpdateActive()) return false;
    if (!control.GetNeedsRepaint()) return false;
    return TiFramePeriodElapsed(TiClockNow(), control.GetLastUpdate(), control.GetUpdateFrameRate());
}

void TiUpdateObject::UpdateTimerEvent()
{
    // Walk a copy: a repaint may create or destroy controls. A control that left the list
    // during the walk is skipped, because it may already be gone.
    const std::vector<Entry> snapshot = Controls;
    for (const Entry& entry : snapshot) {
        if (!StillRegistered(entry)) continue;
        if (NeedsUpdate(*entry.control)) entry.control->DoRepaint();
    }
}

bool TiUpdateObject::TimerRunning() const
{
    return Timer && Timer->isActive();
}

void TiUpdateObject::StartTimer()
{
    if (!Timer) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return; // no event loop to tick in yet; the next registration tries again
        Timer = new QTimer(app);
        Timer->setInterval(TimerInterval);
        QObject::connect(Timer.data(), &QTimer::timeout, Timer.data(), [this] {
            try {
                UpdateTimerEvent();
            } catch (...) {
                // a failing repaint request must not take the event loop down
            }
        });
    }
    if (!Timer->isActive()) Timer->start();
}

void TiUpdateObject::StopTimer()
{
    if (Timer) Timer->stop();
}
