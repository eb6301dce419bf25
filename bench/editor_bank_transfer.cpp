// Bank upload and download of all 32 presets against the simulated unit, which paces both
// directions at 9600 baud. The preset chains run as in the editor: one request, one reply, each
// reply handled on the owner's thread before the next request is released.
//
// Reports, for each direction, the elapsed time and the wire time of every byte exchanged in
// that time (bytes x 10 / 9600 s), and their ratio as the efficiency (goal: at least 97%). What
// is lost is the turnaround between a reply's last byte and the next request's first; the bare
// exchanges below show how much of it the link and the simulated line lose by themselves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/bench_link_owner.h"
#include "editor/model_3x6.h"
#include "editor/preset_transfer.h"
#include "link/commands.h"
#include "link/lcmd.h"
#include "link/lcomm.h"
#include "link/unit_control.h"
#include "link/unit_file.h"
#include "platform/port_list.h"
#include "tools/sim_unit/sim_unit_runner.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

// The paced unit takes a while over a block; ten seconds without any reply is a lost unit.
constexpr std::chrono::seconds kPatience{10};

class Host : public PresetTransferHost
{
public:
    explicit Host(LCommProc& link) : link(link) {}
    bool HasLink() const override { return true; }
    uint8_t DeviceId() const override { return 1; }
    void Send(const LCmd& command) override
    {
        const Bytes frame = command.GetFrame(LCmd::kModeFrame);
        sent += frame.size();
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
        const LCmd reply(frame, LCmd::kModeFrame);
        if (!reply.IsValid() || reply.IsDamaged()) return;
        transfer->OnReply(reply.GetCommand(), reply.GetId(), reply.GetData());
    }
    // Runs one operation; elapsed seconds and the bytes both ways while it ran.
    bool Measure(const std::function<bool()>& start, double& seconds, std::uint64_t& bytes)
    {
        const std::uint64_t sentBefore = host->sent;
        const std::uint64_t receivedBefore = owner.received;
        const auto begin = Clock::now();
        if (!start()) return false;
        const bool done = owner.RunUntil([&] { return !transfer->Transferring(); }, kPatience);
        seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        bytes = host->sent - sentBefore + owner.received - receivedBefore;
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

void Report(benchmark::State& state, const std::string& what, double seconds, std::uint64_t bytes,
            int exchanges)
{
    const double wire = static_cast<double>(bytes) * 10.0 / 9600.0;
    const double efficiency = 100.0 * wire / seconds;
    std::string key = what;
    std::replace(key.begin(), key.end(), ' ', '_');
    state.counters[key + "_s"] = seconds;
    state.counters[key + "_efficiency_pct"] = efficiency;
    std::printf("%-12s %6.2f s elapsed, %6llu bytes = %6.2f s on the wire, efficiency %5.1f%%, "
                "%.2f ms lost per exchange\n",
                what.c_str(), seconds, static_cast<unsigned long long>(bytes), wire, efficiency,
                1000.0 * (seconds - wire) / exchanges);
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
        if (!rig.Measure([&] { return rig.transfer->Upload(); }, upSeconds, upBytes)) {
            state.SkipWithError("upload did not finish");
            return;
        }
        const UnitFileContent file = ReadUnitFile(kModel3x6, rig.model->GetUnitFileBytes());
        if (!rig.Measure([&] { return rig.transfer->Download(file.lines); }, downSeconds, downBytes)) {
            state.SkipWithError("download did not finish");
            return;
        }
        rig.owner.RunUntil([&] { return !rig.transfer->Busy(); }, kPatience);
        // One select and its acknowledge, then one exchange per block, for each preset; the
        // download begins with the factory reset.
        const int upExchanges = 32 * (1 + kModel3x6.TRANSFER_BLOCKS);
        const int downExchanges = 1 + 32 * kModel3x6.TRANSFER_BLOCKS;
        Report(state, "upload", upSeconds, upBytes, upExchanges);
        Report(state, "download", downSeconds, downBytes, downExchanges);
        Report(state, "bank both ways", upSeconds + downSeconds, upBytes + downBytes,
               upExchanges + downExchanges);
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
            rig.owner.onFrame = [&, f = frame](const Bytes&) {
                if (++answered >= kExchanges) return;
                sent += f.size();
                rig.link->SendFrame(f, 1);
            };
            const auto begin = Clock::now();
            rig.link->SendFrame(frame, 1);
            if (!rig.owner.RunUntil([&] { return answered >= kExchanges; }, kPatience)) {
                state.SkipWithError("no reply");
                return;
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
            Report(state, what, seconds, sent + rig.owner.received - receivedBefore, kExchanges);
        }
    }
}
BENCHMARK(BM_BareExchanges)->UseRealTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_BankUploadAndDownload)->UseRealTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
