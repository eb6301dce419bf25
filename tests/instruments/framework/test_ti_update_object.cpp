// The shared update timer on its own, with stand-in controls and a hand-driven clock.
#include "instruments/framework/ti_update_object.h"
#include "tests/instruments/ti_manual_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

struct FakeControl : IiUpdateControl
{
    // Set to true to mark the control as in a bracketed update; NeedsUpdate then answers false
    // however overdue the control is.
    bool updateActive = false;
    bool needsRepaint = false;
    int rate = 60;
    TiClockTime lastUpdate{};
    int repaints = 0;
    std::function<void()> onRepaint;

    bool GetUpdateActive() const override { return updateActive; }
    bool GetNeedsRepaint() const override { return needsRepaint; }
    int GetUpdateFrameRate() const override { return rate; }
    TiClockTime GetLastUpdate() const override { return lastUpdate; }
    // Counts the call, clears the pending flag and stamps the clock's current time, so a control
    // repaints once per due period; onRepaint lets a test act in the middle of a tick.
    void DoRepaint() override
    {
        ++repaints;
        needsRepaint = false;
        lastUpdate = TiClockNow();
        if (onRepaint) onRepaint();
    }
};

TEST(TiFramePeriodElapsed, Table)
{
    // Starting ten hours past the zero time point keeps t0 plus the negative offsets below, down
    // to minus one hour, a valid later time.
    const TiClockTime t0 = TiClockTime{} + 10h;
    struct Row
    {
        std::chrono::nanoseconds since;
        int rate;
        bool elapsed;
    };
    // At 60 per second the period is about 16.7 ms, so 16 ms is early and 17 ms is due. A rate of
    // zero or below is always due. At 100000 per second the period is 10 us, so 1 us is early and
    // 11 us is due. Any negative gap is due.
    const Row rows[] = {
        {5ms, 60, false},
        {16ms, 60, false},
        {17ms, 60, true},
        {0ms, 0, true},
        {5ms, 0, true},
        {1ms, -5, true},
        {0ms, 1, false},
        {1001ms, 1, true},
        {999ms, 1, false},
        {1us, 100'000, false},
        {11us, 100'000, true}, // 100000 x 86400 overflowed 32 bits
        {1ns, 2'147'483'647, true},
        {-1s, 60, true}, // clock stepped back: never frozen
        {-1h, 1, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TiFramePeriodElapsed(t0 + r.since, t0, r.rate), r.elapsed)
            << "since " << r.since.count() << " ns, rate " << r.rate;
    }
}

TEST(TiUpdateObject, NeedsUpdateTable)
{
    ManualClock clock;
    TiUpdateObject object;
    FakeControl c;
    c.lastUpdate = clock.now;
    struct Row
    {
        bool active, needs;
        int rate;
        std::chrono::milliseconds since;
        bool expect;
    };
    // In order: bracketed, so never due; nothing pending; pending but 5 ms is under the 60 Hz
    // period; pending and 20 ms is past it; rate zero, so due with no wait.
    const Row rows[] = {
        {true, true, 60, 1000ms, false}, {false, false, 60, 1000ms, false}, {false, true, 60, 5ms, false},
        {false, true, 60, 20ms, true},   {false, true, 0, 0ms, true},
    };
    for (const Row& r : rows) {
        c.updateActive = r.active;
        c.needsRepaint = r.needs;
        c.rate = r.rate;
        // The clock is placed relative to the control's last update, so since is exactly the gap
        // the object measures.
        clock.now = c.lastUpdate + r.since;
        EXPECT_EQ(object.NeedsUpdate(c), r.expect) << r.active << r.needs << r.rate << " " << r.since.count();
    }
}

TEST(TiUpdateObject, TickRepaintsOnlyWhatIsDue)
{
    ManualClock clock;
    TiUpdateObject object;
    FakeControl due, early, idle, bracketed;
    for (FakeControl* c : {&due, &early, &idle, &bracketed}) {
        c->lastUpdate = clock.now;
        c->needsRepaint = true;
        object.AddUpdateControl(c);
    }
    // Only due and bracketed are past their period after the 5 ms advance. Idle has nothing
    // pending, and bracketed is held back by its active update.
    due.lastUpdate -= 100ms;
    idle.needsRepaint = false;
    bracketed.updateActive = true;
    bracketed.lastUpdate -= 100ms;
    clock.Advance(5ms);

    object.UpdateTimerEvent();
    EXPECT_EQ(due.repaints, 1);
    EXPECT_EQ(early.repaints, 0);
    EXPECT_EQ(idle.repaints, 0);
    EXPECT_EQ(bracketed.repaints, 0);

    // A second later early is due. Due was stamped and cleared by its repaint, so it has nothing
    // pending and is skipped.
    clock.Advance(1s);
    object.UpdateTimerEvent();
    EXPECT_EQ(due.repaints, 1); // nothing pending any more
    EXPECT_EQ(early.repaints, 1);
}

TEST(TiUpdateObject, ClockSteppingBackFreezesNothing)
{
    ManualClock clock;
    TiUpdateObject object;
    FakeControl c;
    c.lastUpdate = clock.now;
    c.needsRepaint = true;
    c.rate = 1;
    object.AddUpdateControl(&c);
    // With rate 1 a forward gap under one second would hold the repaint back; a negative gap
    // counts as elapsed, so the repaint happens.
    clock.now -= 1h; // e.g. an injected wall clock set back by an hour
    object.UpdateTimerEvent();
    EXPECT_EQ(c.repaints, 1);
}

TEST(TiUpdateObject, ControlDestroyedDuringTickIsNotCalled)
{
    ManualClock clock;
    TiUpdateObject object;
    auto first = std::make_unique<FakeControl>();
    auto second = std::make_unique<FakeControl>();
    auto third = std::make_unique<FakeControl>();
    for (FakeControl* c : {first.get(), second.get(), third.get()}) {
        c->needsRepaint = true;
        c->rate = 0;
        object.AddUpdateControl(c);
    }
    // The first repaint destroys the second control (as a handler closing a page might).
    first->onRepaint = [&] {
        // Removal comes before reset, so the list never holds the freed pointer. The third
        // control's repaint shows the walk goes on past the removed entry.
        object.RemoveUpdateControl(second.get());
        second.reset();
    };
    object.UpdateTimerEvent();
    EXPECT_EQ(first->repaints, 1);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(third->repaints, 1);
}

TEST(TiUpdateObject, NewControlAtADeadOnesAddressIsNotTakenForIt)
{
    ManualClock clock;
    TiUpdateObject object;
    FakeControl a, b;
    for (FakeControl* c : {&a, &b}) {
        c->needsRepaint = true;
        c->rate = 0;
        object.AddUpdateControl(c);
    }
    // b leaves and comes back during the tick: it registered after the walk began, so this
    // walk does not reach it.
    a.onRepaint = [&] {
        object.RemoveUpdateControl(&b);
        object.AddUpdateControl(&b);
    };
    object.UpdateTimerEvent();
    EXPECT_EQ(a.repaints, 1);
    EXPECT_EQ(b.repaints, 0);
    // On the next tick b is registered again and due, so it is reached.
    object.UpdateTimerEvent();
    EXPECT_EQ(b.repaints, 1);
}

TEST(TiUpdateObject, TimerRunsExactlyWhileAControlIsRegistered)
{
    TiUpdateObject object;
    FakeControl a, b;
    EXPECT_FALSE(object.TimerRunning());
    object.AddUpdateControl(&a);
    EXPECT_TRUE(object.TimerRunning());
    object.AddUpdateControl(&b);
    // The second add of b is ignored, which the count of two confirms.
    object.AddUpdateControl(&b); // twice is once
    EXPECT_EQ(object.ControlCount(), 2);
    object.RemoveUpdateControl(&a);
    EXPECT_TRUE(object.TimerRunning());
    object.RemoveUpdateControl(&b);
    EXPECT_FALSE(object.TimerRunning());
    object.RemoveUpdateControl(&b); // not listed: harmless
    EXPECT_EQ(object.ControlCount(), 0);
    object.AddUpdateControl(&a);
    EXPECT_TRUE(object.TimerRunning());
    // The controls are declared after the object and so are destroyed first; removing a leaves the
    // object with nothing registered by then.
    object.RemoveUpdateControl(&a);
}

} // namespace
