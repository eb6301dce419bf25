// Bank upload and download of all 32 presets against the simulated unit, which paces both
// directions at 9600 baud. The preset chains run as in the editor: one request, one reply, each
// reply handled on the owner's thread before the next request is released.
//
// Reports, for each direction, the elapsed time and the wire time of every byte exchanged in
// that time (bytes x 10 / 9600 s), and their ratio as the efficiency (goal: at least 97%). What
// is lost is the turnaround between a reply's last byte and the next request's first; the bare
// exchanges below show how much of it the link and the simulated line lose by themselves.
//
// Each exchange is timed too, from its request to the next: the median tells the link's own
// turnaround, and the exchanges held up far longer than that tell how much a busy machine took
// (a thread woken tens of milliseconds late now and then; the chain itself has nothing that
// waits that long).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/bench_link_owner.h"
#include "link/commands.h"
#include "link/lcmd.h"
#include "link/lcomm.h"
#include "platform/port_list.h"
#include "tools/sim_unit/sim_unit_runner.h"
#include "unit/model_3x6.h"
#include "unit/preset_transfer.h"
#include "unit/unit_control.h"
#include "unit/unit_file.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// The paced unit takes a while over a block; ten seconds without any reply is a lost unit.
constexpr std::chrono::seconds kPatience{10};
// An exchange that loses more than this beyond its wire time was held up by the machine.
constexpr double kHeldUpSeconds = 0.005;

double WireSeconds(std::uint64_t bytes)
{
    return static_cast<double>(bytes) * 10.0 / 9600.0;
}

// Every request and reply with its size, requests with the time they went out.
class ExchangeTimes
{
public:
    void Sent(std::size_t bytes) { sent_.push_back({Clock::now(), bytes}); }
    void Answered(std::size_t bytes) { answers_.push_back(bytes); }
    std::size_t Count() const { return sent_.size(); }

    // Time lost by each exchange from number `from` on: from its request to the next request
    // (the last one to `end`), less the wire time of the request and its reply.
    std::vector<double> Lost(std::size_t from, Clock::time_point end) const
    {
        std::vector<double> lost;
        for (std::size_t i = from; i < sent_.size() && i < answers_.size(); ++i) {
            const Clock::time_point next = i + 1 < sent_.size() ? sent_[i + 1].when : end;
            lost.push_back(std::chrono::duration<double>(next - sent_[i].when).count() -
                           WireSeconds(sent_[i].bytes + answers_[i]));
        }
        return lost;
    }

private:
    struct Request
    {
        Clock::time_point when;
        std::size_t bytes;
    };
    std::vector<Request> sent_;
    std::vector<std::size_t> answers_;
};

class Host : public PresetTransferHost
{
public:
    explicit Host(LCommProc& openLink) : link(openLink) {}
    bool HasLink() const override { return true; }
    uint8_t DeviceId() const override { return 1; }
    void Send(const LCmd& command) override
    {
        const Bytes frame = command.GetFrame(LCmd::kModeFrame);
        sent += frame.size();
        times.Sent(frame.size());
        link.SendFrame(frame, 1);
    }
    int ReplyWait() const override { return link.GetTimeOut(); }
    void SetReplyWait(int ms) override { link.SetTimeOut(ms); }
    void Inform(const std::string& text) override { std::fprintf(stderr, "message: %s\n", text.c_str()); }
    void ShowUnit() override {}
    void SetLevelPolling(bool) override {}
    void ShowProgress(const std::string&, int) override {}
    void SetProgress(int) override {}
    void HideProgress() override {}
    void SetFormEnabled(bool) override {}
    void ScheduleUnitFileSave() override { ++saves; }
    void ArmWatchdog(int) override {}
    void StopWatchdog() override {}
    void OperationChanged() override {}

    LCommProc& link;
    ExchangeTimes times;
    std::uint64_t sent = 0;
    int saves = 0;
};

struct Rig
{
    Rig() : unit(Options())
    {
        unit.Start();
        link = OpenBenchLink(owner, unit.DevicePath());
        ok = link != nullptr;
        if (!ok) return;
        host = std::make_unique<Host>(*link);
        model = std::make_unique<LUnitControl>(kModel3x6);
        transfer = std::make_unique<PresetTransfer>(kModel3x6, *model, *host);
        owner.onFrame = [this](const Bytes& frame) { Dispatch(frame); };
    }
    ~Rig()
    {
        if (link) link->Close();
        unit.Stop();
    }
    static SimUnitOptions Options()
    {
        SimUnitOptions o;
        o.portName.clear();
        o.pace = true;
        for (int p = 1; p <= 32; ++p)
            o.presets.push_back(p);
        return o;
    }
    void Dispatch(const Bytes& frame)
    {
        host->times.Answered(frame.size());
        const LCmd reply(frame, LCmd::kModeFrame);
        if (!reply.IsValid() || reply.IsDamaged()) return;
        transfer->OnReply(reply.GetCommand(), reply.GetId(), reply.GetData());
    }
    // Runs one operation; elapsed seconds, the bytes both ways and the exchanges' losses while
    // it ran.
    bool Measure(const std::function<bool()>& start, double& seconds, std::uint64_t& bytes,
                 std::vector<double>& lost)
    {
        const std::uint64_t sentBefore = host->sent;
        const std::uint64_t receivedBefore = owner.received;
        const std::size_t exchangesBefore = host->times.Count();
        const auto begin = Clock::now();
        if (!start()) return false;
        const bool done = owner.RunUntil([&] { return !transfer->Transferring(); }, kPatience);
        const auto end = Clock::now();
        seconds = std::chrono::duration<double>(end - begin).count();
        bytes = host->sent - sentBefore + owner.received - receivedBefore;
        lost = host->times.Lost(exchangesBefore, end);
        return done;
    }

    SimUnitRunner unit;
    BenchLinkOwner owner;
    std::unique_ptr<LCommProc> link;
    std::unique_ptr<Host> host;
    std::unique_ptr<LUnitControl> model;
    std::unique_ptr<PresetTransfer> transfer;
    bool ok = false;
};

struct Losses
{
    double medianSeconds = 0;
    int heldUp = 0;
    double heldUpSeconds = 0;
};

Losses Summarize(std::vector<double> lost)
{
    Losses result;
    if (lost.empty()) return result;
    for (double seconds : lost) {
        if (seconds <= kHeldUpSeconds) continue;
        ++result.heldUp;
        result.heldUpSeconds += seconds;
    }
    const auto middle = lost.begin() + static_cast<std::ptrdiff_t>(lost.size() / 2);
    std::nth_element(lost.begin(), middle, lost.end());
    result.medianSeconds = *middle;
    return result;
}

void Report(benchmark::State& state, const std::string& what, double seconds, std::uint64_t bytes,
            int exchanges, const std::vector<double>& lost)
{
    const Losses losses = Summarize(lost);
    const double wire = WireSeconds(bytes);
    const double efficiency = 100.0 * wire / seconds;
    std::string key = what;
    std::replace(key.begin(), key.end(), ' ', '_');
    state.counters[key + "_s"] = seconds;
    state.counters[key + "_efficiency_pct"] = efficiency;
    state.counters[key + "_median_lost_ms"] = 1000.0 * losses.medianSeconds;
    state.counters[key + "_held_up_s"] = losses.heldUpSeconds;
    std::printf("%-14s %6.2f s elapsed, %6llu bytes = %6.2f s on the wire, efficiency %5.1f%%, "
                "%.2f ms lost per exchange\n",
                what.c_str(), seconds, static_cast<unsigned long long>(bytes), wire, efficiency,
                1000.0 * (seconds - wire) / exchanges);
    std::printf("%-14s median exchange loses %.2f ms; %d of %d exchanges held up by more than "
                "%.0f ms lost %.2f s of it\n",
                "", 1000.0 * losses.medianSeconds, losses.heldUp, exchanges, 1000.0 * kHeldUpSeconds,
                losses.heldUpSeconds);
}

void BM_BankUploadAndDownload(benchmark::State& state)
{
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("cannot open the simulated unit's port");
        return;
    }
    // The preset flags first, as after a connect.
    rig.transfer->StartReadBack();
    if (!rig.owner.RunUntil([&] { return !rig.transfer->Busy(); }, kPatience)) {
        state.SkipWithError("no read-back");
        return;
    }
    for (auto _ : state) {
        double upSeconds = 0, downSeconds = 0;
        std::uint64_t upBytes = 0, downBytes = 0;
        std::vector<double> upLost, downLost;
        if (!rig.Measure([&] { return rig.transfer->Upload(); }, upSeconds, upBytes, upLost)) {
            state.SkipWithError("upload did not finish");
            return;
        }
        const UnitFileContent file = ReadUnitFile(kModel3x6, rig.model->GetUnitFileBytes());
        if (!rig.Measure([&] { return rig.transfer->Download(file.lines); }, downSeconds, downBytes,
                         downLost)) {
            state.SkipWithError("download did not finish");
            return;
        }
        rig.owner.RunUntil([&] { return !rig.transfer->Busy(); }, kPatience);
        // One select and its acknowledge, then one exchange per block, for each preset; the
        // download begins with the factory reset.
        const int upExchanges = 32 * (1 + kModel3x6.TRANSFER_BLOCKS);
        const int downExchanges = 1 + 32 * kModel3x6.TRANSFER_BLOCKS;
        Report(state, "upload", upSeconds, upBytes, upExchanges, upLost);
        Report(state, "download", downSeconds, downBytes, downExchanges, downLost);
        std::vector<double> bothLost = upLost;
        bothLost.insert(bothLost.end(), downLost.begin(), downLost.end());
        Report(state, "bank both ways", upSeconds + downSeconds, upBytes + downBytes,
               upExchanges + downExchanges, bothLost);
        std::printf("goal: at least 97%% for the bank both ways\n");
    }
}
// The same two shapes of exchange without the chains: a request answered by a block (as in the
// upload) and a block answered by an acknowledge (as in the download), sent back to back from the
// reply handler. What these lose is the link's and the simulated line's own turnaround, the
// floor under the chains' efficiency.
void BM_BareExchanges(benchmark::State& state)
{
    Rig rig;
    if (!rig.ok) {
        state.SkipWithError("cannot open the simulated unit's port");
        return;
    }
    constexpr int kExchanges = 50;
    const Bytes readBlock = CM_MCS_CMD(1, mcs::kReadPresetBlock, 0).GetFrame(LCmd::kModeFrame);
    const std::vector<uint8_t> data(40, 0x41);
    const Bytes writeBlock = CM_MCS_DOWNLOAD(1, 3, 0, data).GetFrame(LCmd::kModeFrame);
    for (auto _ : state) {
        for (const auto& [what, frame] :
             {std::pair{"read block", readBlock}, std::pair{"write block", writeBlock}}) {
            int answered = 0;
            std::uint64_t sent = frame.size();
            const std::uint64_t receivedBefore = rig.owner.received;
            ExchangeTimes times;
            rig.owner.onFrame = [&, f = frame](const Bytes& reply) {
                times.Answered(reply.size());
                if (++answered >= kExchanges) return;
                sent += f.size();
                times.Sent(f.size());
                rig.link->SendFrame(f, 1);
            };
            const auto begin = Clock::now();
            times.Sent(frame.size());
            rig.link->SendFrame(frame, 1);
            if (!rig.owner.RunUntil([&] { return answered >= kExchanges; }, kPatience)) {
                state.SkipWithError("no reply");
                return;
            }
            const auto end = Clock::now();
            const double seconds = std::chrono::duration<double>(end - begin).count();
            Report(state, what, seconds, sent + rig.owner.received - receivedBefore, kExchanges,
                   times.Lost(0, end));
        }
    }
}
BENCHMARK(BM_BareExchanges)->UseRealTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_BankUploadAndDownload)->UseRealTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
