// The link's owner services over Qt's event loop, with a real link on a pseudo-terminal.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

#include "link/lcomm.h"
#include "link/qt/qt_comm_owner.h"
#include "tests/link/test_comm_support.h"

using namespace commtest;

namespace {

bool SpinUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms)
{
    const auto end = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop until a timer of the interval given has fired. Qt fires due timers in the
// order of their deadlines, so a timer of a shorter interval that still ran would have ticked
// first: a check that something does not tick needs no sleep of a guessed length.
void RunPastTimerOf(int intervalMs)
{
    QEventLoop loop;
    QTimer::singleShot(intervalMs, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

class RecordingOwner : public QtCommOwner
{
public:
    void OnCommFrame(const Bytes& frame, std::uint32_t) override
    {
        frames.push_back(frame);
        onGuiThread = onGuiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (onFrame) onFrame();
    }
    void OnCommError(int code, int) override { errors.push_back(code); }

    std::vector<Bytes> frames;
    std::vector<int> errors;
    bool onGuiThread = true;
    std::function<void()> onFrame;
};

TEST(QtCommOwner, PostedWorkRunsOnTheGuiThreadInOrder)
{
    RecordingOwner owner;
    std::vector<int> seen;
    bool allOnGui = true;
    QThread* gui = QCoreApplication::instance()->thread();
    std::thread poster([&] {
        for (int i = 0; i < 200; ++i)
            owner.PostToOwner([&, i] {
                seen.push_back(i);
                allOnGui = allOnGui && QThread::currentThread() == gui;
            });
    });
    poster.join();
    ASSERT_TRUE(SpinUntil([&] { return seen.size() == 200; }));
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(seen[i], i);
    EXPECT_TRUE(allOnGui);
}

TEST(QtCommOwner, PostedWorkIsDroppedWithTheOwner)
{
    auto ran = std::make_shared<bool>(false);
    {
        RecordingOwner owner;
        owner.PostToOwner([ran] { *ran = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(*ran);
}

TEST(QtCommOwner, TimerRestartsAndStops)
{
    RecordingOwner owner;
    int ticks = 0;
    auto timer = owner.MakeTimer([&] { ++ticks; });
    RunPastTimerOf(60);
    EXPECT_EQ(ticks, 0) << "stopped until started";
    timer->Start(20);
    ASSERT_TRUE(SpinUntil([&] { return ticks >= 3; }));
    timer->Stop();
    const int stoppedAt = ticks;
    RunPastTimerOf(80);
    EXPECT_EQ(ticks, stoppedAt);
    timer->Start(20);
    ASSERT_TRUE(SpinUntil([&] { return ticks > stoppedAt; }));
    timer.reset();
    const int deletedAt = ticks;
    RunPastTimerOf(80);
    EXPECT_EQ(ticks, deletedAt);
}

TEST(QtCommOwner, LinkDeliversFramesOnTheGuiThread)
{
    PtyPeer peer;
    RecordingOwner owner;
    LCommProc link(owner, ResolverFor(peer.Ports(4)));
    ASSERT_TRUE(link.Open(4, 9600, 8, 0, 0));
    link.SetTimeOut(10000);
    const Bytes request = MakeFrame(1, 0x13);
    link.SendFrame(request, 1);
    ASSERT_EQ(peer.ReadFrame(), request);
    const Bytes reply = MakeFrame(0, 0x13, {'3', 'x', '6', ' ', 'V', '0', '1', '7'}, 1);
    peer.Write(reply);
    ASSERT_TRUE(SpinUntil([&] { return owner.frames.size() == 1; }));
    EXPECT_EQ(owner.frames[0], reply);
    EXPECT_TRUE(owner.onGuiThread);
    ASSERT_TRUE(SpinUntil([&] { return !link.IsBusy(); }));
    link.Close();
}

TEST(QtCommOwner, DeferredCloseDuringModalLoopInsideHandler)
{
    // A reply that shows a message box keeps its delivery open in a nested loop; the deferred
    // disconnect fires inside that loop and must not wait on the I/O thread forever.
    PtyPeer peer;
    RecordingOwner owner;
    LCommProc link(owner, ResolverFor(peer.Ports(4)));
    ASSERT_TRUE(link.Open(4, 9600, 8, 0, 0));
    link.SetTimeOut(10000);
    link.SendFrame(MakeFrame(1, 0x13), 1);
    ASSERT_TRUE(peer.ReadFrame());
    bool closed = false;
    owner.onFrame = [&] {
        QEventLoop modal;
        QTimer::singleShot(50, [&] {
            link.Close();
            closed = true;
            modal.quit();
        });
        modal.exec();
    };
    const auto start = Clock::now();
    peer.Write(MakeFrame(0, 0x13, {'4', 'x', '8'}, 1));
    ASSERT_TRUE(SpinUntil([&] { return closed; }));
    EXPECT_LT(Clock::now() - start, 3000ms);
    EXPECT_FALSE(link.IsOpen());
    // Close has ended the I/O thread, so any error it reported is already posted.
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner.errors.empty());
}

TEST(QtCommOwner, IdlePollGoesOutFromTheQtTimer)
{
    PtyPeer peer;
    RecordingOwner owner;
    LCommProc link(owner, ResolverFor(peer.Ports(4)));
    ASSERT_TRUE(link.Open(4, 9600, 8, 0, 0));
    link.SetPollId(3);
    Bytes got;
    ASSERT_TRUE(SpinUntil(
        [&] {
            Bytes more = peer.Read(9 - got.size(), 0ms);
            got.insert(got.end(), more.begin(), more.end());
            return got.size() == 9;
        },
        4000ms));
    EXPECT_EQ(got, (Bytes{0x10, 0x02, 0x00, 0x03, 0x01, 0x12, 0x10, 0x03, 0x11}));
    link.Close();
}

} // namespace
