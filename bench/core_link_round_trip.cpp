// The serial link against the simulated unit on a pseudo-terminal, answering at once.
//
// Reports: round trip of one request (median and 99th percentile, in microseconds), request/
// reply pairs per second, the frames that reach the unit for 1,000 edits of one control handed
// over while a frame is in flight (goal: at most 2), and the CPU the process uses while the line
// is quiet for a second (goal: none to speak of; the I/O thread sleeps in poll()).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "bench/bench_link_owner.h"
#include "link/commands.h"
#include "link/lcmd.h"
#include "link/lcomm.h"
#include "tools/sim_unit/sim_unit_runner.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// A unit that answers at once is given up on after a second without a reply.
constexpr std::chrono::seconds kPatience{1};

struct Rig
{
    Rig() : unit(Options())
    {
        unit.Start();
        link = OpenBenchLink(owner, unit.DevicePath());
        ok = link != nullptr;
    }
    ~Rig()
    {
        if (link) link->Close();
        unit.Stop();
    }
    static SimUnitOptions Options()
    {
        SimUnitOptions o;
        o.portName.clear(); // reached by its device path; no link in the user's port folder
        return o;
    }

    SimUnitRunner unit;
    BenchLinkOwner owner;
    std::unique_ptr<LCommProc> link;
    bool ok = false;
};

const Bytes kRequest = LCmd(1, 0x14).GetFrame(LCmd::kModeFrame);

void BM_LinkRoundTrip(benchmark::State& state)
{
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("cannot open the simulated unit's port");
        return;
    }
    std::vector<double> micros;
    micros.reserve(100000);
    for (auto _ : state) {
        const auto start = Clock::now();
        rig.link->SendFrame(kRequest, 1);
        if (!rig.owner.RunUntilFrames(rig.owner.frames + 1, kPatience)) {
            state.SkipWithError("no reply");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["pairs_per_s"] =
        benchmark::Counter(static_cast<double>(micros.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LinkRoundTrip)->UseRealTime()->MinTime(2.0);

void BM_LinkCoalescedEdits(benchmark::State& state)
{
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("cannot open the simulated unit's port");
        return;
    }
    double written = 0;
    for (auto _ : state) {
        // The I/O thread ends the busy state just after the last handler returned.
        while (rig.link->IsBusy())
            std::this_thread::yield();
        const std::size_t before = rig.unit.ReceivedCount();
        const std::uint64_t framesBefore = rig.owner.frames;
        // 1,000 positions of input A's gain fader; the first goes out, the rest wait behind it.
        for (int i = 0; i < 1000; ++i) {
            const auto gain = static_cast<std::uint8_t>(i % 145);
            rig.link->SendFrame(CM_MCS_GAIN(1, 0, 0, gain).GetFrame(LCmd::kModeFrame), 0);
        }
        const std::size_t queued = rig.link->QueuedCount();
        if (!rig.owner.RunUntilFrames(framesBefore + 1 + queued, kPatience)) {
            state.SkipWithError("no reply");
            break;
        }
        written = static_cast<double>(rig.unit.ReceivedCount() - before);
    }
    state.counters["frames_per_1000_edits"] = written;
}
BENCHMARK(BM_LinkCoalescedEdits)->UseRealTime()->Iterations(20);

void BM_LinkQuietCpu(benchmark::State& state)
{
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("cannot open the simulated unit's port");
        return;
    }
    // One exchange first, so the thread has something behind it, then a quiet second.
    rig.link->SendFrame(kRequest, 1);
    rig.owner.RunUntilFrames(1, kPatience);
    double cpuMs = 0;
    for (auto _ : state) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        getrusage(RUSAGE_SELF, &after);
        auto ms = [](const rusage& r) {
            return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 +
                   (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
        };
        cpuMs = ms(after) - ms(before);
    }
    state.counters["process_cpu_ms_per_quiet_s"] = cpuMs;
    std::printf("CPU of the whole process (link and simulated unit) over a quiet second: %.3f ms\n", cpuMs);
}
BENCHMARK(BM_LinkQuietCpu)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();
