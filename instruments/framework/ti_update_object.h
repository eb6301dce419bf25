#pragma once
// The one shared update timer of the instrument controls. It delivers the repaints that a
// control's frame-rate limit held back; it talks to the controls only through IiUpdateControl.

#include <QPointer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class QTimer;

// Repaint timing runs on a monotonic clock: a wall clock stepped back by the user or by time
// synchronisation would otherwise hold rate-limited repaints back until it caught up again.
using TiClockTime = std::chrono::steady_clock::time_point;

TiClockTime TiClockNow();

// Replaces the clock (tests); an empty function restores the monotonic clock.
void TiSetClock(std::function<TiClockTime()> clock);

// True when a control limited to `rate` repaints per second and last repainted at `last` may
// repaint at `now`. Rate 0 means no limit, a negative rate never holds anything back, and a
// clock that went backwards counts as "long enough ago".
bool TiFramePeriodElapsed(TiClockTime now, TiClockTime last, int rate);

class IiUpdateControl
{
public:
    virtual bool GetUpdateActive() const = 0;
    virtual bool GetNeedsRepaint() const = 0;
    virtual int GetUpdateFrameRate() const = 0;
    virtual TiClockTime GetLastUpdate() const = 0;
    virtual void DoRepaint() = 0;

protected:
    ~IiUpdateControl() = default;
};

class TiUpdateObject
{
public:
    static constexpr int TimerInterval = 1000;

    TiUpdateObject();
    ~TiUpdateObject();
    TiUpdateObject(const TiUpdateObject&) = delete;
    TiUpdateObject& operator=(const TiUpdateObject&) = delete;

    // The process-wide instance every control registers with.
    static TiUpdateObject& Instance();

    void AddUpdateControl(IiUpdateControl* control);
    void RemoveUpdateControl(IiUpdateControl* control);
    bool NeedsUpdate(const IiUpdateControl& control) const;
    void UpdateTimerEvent();

    int ControlCount() const { return static_cast<int>(Controls.size()); }
    bool IsRegistered(const IiUpdateControl* control) const;
    bool TimerRunning() const;

private:
    struct Entry
    {
        IiUpdateControl* control;
        std::uint64_t serial; // tells a new control apart from a dead one at the same address
    };

    bool StillRegistered(const Entry& entry) const;
    void StartTimer();
    void StopTimer();

    std::vector<Entry> Controls;
    std::uint64_t NextSerial = 1;
    // A Qt timer cannot exist before the application object: it is made on first need and
    // belongs to the application, so it never outlives the event loop it ticks in.
    QPointer<QTimer> Timer;
};
