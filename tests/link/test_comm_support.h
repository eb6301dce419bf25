#pragma once
// Stand-ins for the link's surroundings in tests: an owner whose event loop runs on the test's
// own thread (the "GUI thread"), and a scripted unit on the master side of a pseudo-terminal.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "link/comm_owner.h"
#include "link/line_wait.h"
#include "platform/event_fd.h"
#include "platform/port_list.h"

namespace commtest {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A frame as the wire carries it, put together here by hand so that the tests do not rely on
// the frame writer: 10 02 00 id LEN cmd payload 10 03 xor.
inline Bytes MakeFrame(std::uint8_t id, std::uint8_t command, const Bytes& payload = {},
                       std::uint8_t source = 0)
{
    Bytes f;
    f.reserve(payload.size() + 9);
    for (std::uint8_t b : {std::uint8_t{0x10}, std::uint8_t{0x02}, source, id,
                           static_cast<std::uint8_t>(payload.size() + 1), command})
        f.push_back(b);
    for (std::uint8_t b : payload)
        f.push_back(b);
    f.push_back(0x10);
    f.push_back(0x03);
    std::uint8_t x = 0;
    for (std::uint8_t b : f)
        x ^= b;
    f.push_back(x);
    return f;
}

class LoopOwner : public CommOwner
{
public:
    // `at` is when the link posted the event, so that a loop running late on a loaded machine
    // does not move it.
    struct FrameEvent
    {
        Bytes frame;
        std::uint32_t roundTripMs;
        bool raw;
        Clock::time_point at;
    };
    struct ErrorEvent
    {
        int code;
        int value;
        Clock::time_point at;
    };

    void PostToOwner(std::function<void()> task) override
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back({Clock::now(), std::move(task)});
        wake_.notify_all();
    }

    std::unique_ptr<CommTimer> MakeTimer(std::function<void()> onTick) override
    {
        auto state = std::make_shared<TimerState>();
        state->tick = std::move(onTick);
        timers_.push_back(state);
        return std::make_unique<Timer>(state);
    }

    void OnCommFrame(const Bytes& frame, std::uint32_t roundTripMs) override
    {
        frames.push_back({frame, roundTripMs, false, postedAt_});
        if (onFrame) onFrame(frame);
    }
    void OnCommRawFrame(const Bytes& frame, std::uint32_t roundTripMs) override
    {
        frames.push_back({frame, roundTripMs, true, postedAt_});
        if (onFrame) onFrame(frame);
    }
    void OnCommError(int code, int value) override
    {
        errors.push_back({code, value, postedAt_});
        if (onError) onError(code, value);
    }

    // Runs posted tasks and due timers on this thread until done() holds or limit has passed.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms)
    {
        const auto end = Clock::now() + limit;
        for (;;) {
            if (done && done()) return true;
            if (Clock::now() >= end) return done ? done() : true;
            RunOnce(std::min(end, Clock::now() + 2ms));
        }
    }
    void RunFor(std::chrono::milliseconds span) { RunUntil(nullptr, span); }

    std::size_t PendingTasks()
    {
        std::lock_guard lock(mutex_);
        return tasks_.size();
    }
    // Waits, running nothing, until a task has been posted or limit has passed.
    bool WaitForPostedTask(std::chrono::milliseconds limit = 3000ms)
    {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, limit, [&] { return !tasks_.empty(); });
    }

    // Ticks every running repeating timer now, as if its interval had just passed.
    void TickTimers()
    {
        const auto now = Clock::now();
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            auto t = timers_[i]; // a tick may add timers
            if (!t->alive || !t->active || t->oneShot) continue;
            t->due = now + t->interval;
            t->tick();
        }
        std::erase_if(timers_, [](const auto& t) { return !t->alive; });
    }

    // A one-shot step on the loop, as a deferred timer of the window would be.
    void After(std::chrono::milliseconds delay, std::function<void()> step)
    {
        auto state = std::make_shared<TimerState>();
        state->tick = std::move(step);
        state->active = true;
        state->oneShot = true;
        state->due = Clock::now() + delay;
        timers_.push_back(state);
    }

    std::vector<FrameEvent> frames;
    std::vector<ErrorEvent> errors;
    std::function<void(const Bytes&)> onFrame;
    std::function<void(int, int)> onError;

private:
    struct TimerState
    {
        std::function<void()> tick;
        bool active = false;
        bool alive = true;
        bool oneShot = false;
        std::chrono::milliseconds interval{0};
        Clock::time_point due{};
    };
    class Timer : public CommTimer
    {
    public:
        explicit Timer(std::shared_ptr<TimerState> s) : s_(std::move(s)) {}
        ~Timer() override { s_->alive = false; }
        void Start(int ms) override
        {
            s_->interval = std::chrono::milliseconds(ms);
            s_->due = Clock::now() + s_->interval;
            s_->active = true;
        }
        void Stop() override { s_->active = false; }

    private:
        std::shared_ptr<TimerState> s_;
    };

    void RunOnce(Clock::time_point until)
    {
        Posted posted;
        {
            std::unique_lock lock(mutex_);
            if (tasks_.empty()) wake_.wait_until(lock, until, [&] { return !tasks_.empty(); });
            if (!tasks_.empty()) {
                posted = std::move(tasks_.front());
                tasks_.pop_front();
            }
        }
        if (posted.task) {
            postedAt_ = posted.at;
            posted.task();
        }
        const auto now = Clock::now();
        for (std::size_t i = 0; i < timers_.size(); ++i) {
            auto t = timers_[i]; // a tick may add timers
            if (!t->alive || !t->active || now < t->due) continue;
            if (t->oneShot) {
                t->active = false;
                t->alive = false;
            } else {
                t->due = now + t->interval;
            }
            t->tick();
        }
        std::erase_if(timers_, [](const auto& t) { return !t->alive; });
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    struct Posted
    {
        Clock::time_point at;
        std::function<void()> task;
    };
    std::deque<Posted> tasks_;
    Clock::time_point postedAt_{};
    std::vector<std::shared_ptr<TimerState>> timers_;
};

// A reply wait that runs out only when the test says so, so that the race between it and the
// idle poll's timer is played in the order the test chooses. Everything else wakes the link's
// I/O thread as it comes.
class ManualLineWait : public LineWait
{
public:
    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override
    {
        std::vector<pollfd> all(fds, fds + count);
        if (timeoutMs >= 0) all.push_back({runOut_.Fd(), POLLIN, 0});
        {
            std::lock_guard lock(mutex_);
            ++waits_;
        }
        const int n = ::poll(all.data(), all.size(), -1);
        if (n < 0) return n;
        for (nfds_t i = 0; i < count; ++i)
            fds[i].revents = all[i].revents;
        const int ranOut = all.size() > count && all[count].revents != 0 ? 1 : 0;
        // Anything else that is ready comes first; the wait then runs out the next time.
        if (n > ranOut) return n - ranOut;
        runOut_.Consume();
        std::lock_guard lock(mutex_);
        ++timeOuts_;
        lastTimeOutWait_ = waits_;
        return 0;
    }

    // The reply wait under way, or else the next one, runs out. The mark is for HasRunOut.
    int RunOut()
    {
        std::lock_guard lock(mutex_);
        runOut_.Signal();
        return timeOuts_;
    }
    // True once the I/O thread has dealt with that time-out and waits again.
    bool HasRunOut(int mark) const
    {
        std::lock_guard lock(mutex_);
        return timeOuts_ > mark && waits_ > lastTimeOutWait_;
    }

private:
    EventFd runOut_;
    mutable std::mutex mutex_;
    int waits_ = 0;
    int timeOuts_ = 0;
    int lastTimeOutWait_ = 0;
};

// The unit's end of a pseudo-terminal. The link opens the slave by its path.
class PtyPeer
{
public:
    PtyPeer()
    {
        if (::openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        char name[256];
        if (::ttyname_r(slave_, name, sizeof name) != 0) throw std::runtime_error("ttyname failed");
        path_ = name;
        termios tio{};
        ::tcgetattr(slave_, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(slave_, TCSANOW, &tio);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PtyPeer()
    {
        Hangup();
        if (slave_ >= 0) ::close(slave_);
    }
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    const std::string& SlavePath() const { return path_; }
    int MasterFd() const { return master_; }
    PortList Ports(int number = 5) const { return {{number, path_}}; }

    // Our own descriptor of the slave keeps the line alive between opens; a test of a hang-up
    // drops it first so that only the link holds the slave.
    void DropSlave()
    {
        if (slave_ >= 0) ::close(slave_);
        slave_ = -1;
    }

    void Write(const Bytes& bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                throw std::runtime_error("peer write failed");
            } else {
                pollfd p{master_, POLLOUT, 0};
                ::poll(&p, 1, 10);
            }
        }
    }

    // Up to count bytes, waiting at most limit for them (a limit of 0 takes what is there).
    Bytes Read(std::size_t count, std::chrono::milliseconds limit)
    {
        Bytes out;
        const auto end = Clock::now() + limit;
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(std::max<long long>(left, 0))) > 0) {
                std::uint8_t b[512];
                ssize_t n = ::read(master_, b, std::min(sizeof b, count - out.size()));
                if (n > 0)
                    out.insert(out.end(), b, b + n);
                else if (n < 0 && errno == EIO)
                    ::poll(nullptr, 0, 5); // no slave open at the moment
            }
            if (out.size() >= count || Clock::now() >= end) break;
        }
        return out;
    }

    // One frame as the link wrote it: five header bytes, then LEN + 3 more.
    std::optional<Bytes> ReadFrame(std::chrono::milliseconds limit = 3000ms)
    {
        const auto end = Clock::now() + limit;
        Bytes head = Read(5, limit);
        if (head.size() < 5) return std::nullopt;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        Bytes rest = Read(head[4] + 3u, std::max(left, 100ms));
        if (rest.size() < head[4] + 3u) return std::nullopt;
        head.insert(head.end(), rest.begin(), rest.end());
        return head;
    }

    void Hangup()
    {
        if (master_ >= 0) ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

} // namespace commtest
