#pragma once

// The owner of a link in the benchmarks, and a link opened on a simulated unit's device. The
// owner's thread is the benchmark's own: it runs what the link posts, in order, whenever the
// benchmark waits for something. The link's timers (the idle poll) are left out.

#include "link/comm_owner.h"
#include "link/lcomm.h"
#include "platform/port_list.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class BenchLinkOwner : public CommOwner
{
public:
    using Bytes = std::vector<std::uint8_t>;

    void PostToOwner(std::function<void()> task) override
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        wake_.notify_one();
    }
    std::unique_ptr<CommTimer> MakeTimer(std::function<void()>) override
    {
        return std::make_unique<NoTimer>();
    }
    void OnCommFrame(const Bytes& frame, std::uint32_t) override
    {
        ++frames;
        received += frame.size();
        if (onFrame) onFrame(frame);
    }
    void OnCommError(int, int) override { ++errors; }

    // Runs posted work until done() holds; false once `patience` passes without any work.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds patience)
    {
        while (!done()) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                if (!wake_.wait_for(lock, patience, [&] { return !tasks_.empty(); })) return false;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
        return true;
    }
    bool RunUntilFrames(std::uint64_t count, std::chrono::milliseconds patience)
    {
        return RunUntil([&] { return frames >= count; }, patience);
    }

    // Told every frame, after it has been counted.
    std::function<void(const Bytes&)> onFrame;
    std::uint64_t frames = 0;
    std::uint64_t received = 0; // bytes of every frame
    std::uint64_t errors = 0;

private:
    struct NoTimer : CommTimer
    {
        void Start(int) override {}
        void Stop() override {}
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
};

// A link on the device at `devicePath` as port 1, at 9600 baud with the editor's reply wait and
// resends once a unit is found; null when the device cannot be opened.
inline std::unique_ptr<LCommProc> OpenBenchLink(BenchLinkOwner& owner, const std::string& devicePath)
{
    auto link = std::make_unique<LCommProc>(owner, ResolverFor({{1, devicePath}}));
    if (!link->Open(1, 9600, 8, 0, 0)) return nullptr;
    link->SetTimeOut(6000);
    link->SetRetryCount(2);
    return link;
}
