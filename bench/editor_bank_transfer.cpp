// Bank upload and download of all 32 presets against the simulated unit, which paces both
// directions at 9600 baud, in two ways:
//
// BM_BankUploadAndDownload runs the preset chains alone, as in the editor (one request, one
// reply, each reply handled on the owner's thread before the next request is released), with a
// host that polls no levels: what the chains and the link lose by themselves. It reports, for
// each direction, the elapsed time and the wire time of every byte exchanged in that time
// (bytes x 10 / 9600 s), and their ratio as the efficiency (goal: at least 97%). What is lost is
// the turnaround between a reply's last byte and the next request's first; the bare exchanges
// show how much of it the link and the simulated line lose by themselves. Each exchange is timed
// too, from its request to the next: the median tells the link's own turnaround, and the
// exchanges held up far longer than that tell how much a busy machine took (a thread woken tens
// of milliseconds late now and then; the chain itself has nothing that waits that long).
//
// BM_EditorUpload runs the upload as a user has it: the real main window, offscreen, online with
// the simulated unit over a pseudo-terminal, "Level Display" on. The window keeps asking for
// levels every 300 ms while it uploads, so the level exchanges share the line with the bank's;
// it reports the bank's bytes against the elapsed time, and the line's use by both.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_editor.h"
#include "bench/bench_link_owner.h"
#include "bench/bench_qt.h"
#include "editor/editor_environment.h"
#include "editor/editor_forms.h"
#include "editor/file_dialogs.h"
#include "editor/tfm_main.h"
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

// A paced unit holding all 32 presets.
SimUnitOptions BankUnitOptions()
{
    SimUnitOptions o = BenchUnitOptions();
    o.pace = true;
    o.presets.clear();
    for (int p = 1; p <= 32; ++p)
        o.presets.push_back(p);
    return o;
}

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
    static SimUnitOptions Options() { return BankUnitOptions(); }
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
        std::printf("goal: at least 97%% for the bank both ways (the chains alone: no level requests "
                    "share the line)\n");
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

// The bytes on the simulated unit's line by what they carry, told by the unit's log of every
// frame in and out (on the unit's thread).
class LineTally
{
public:
    struct Counts
    {
        std::uint64_t bank = 0;   // the upload's requests, acknowledges and blocks
        std::uint64_t levels = 0; // level requests and replies
        std::uint64_t other = 0;
        int levelRequests = 0;
    };

    // A log line: "<- " or "-> ", then the frame's bytes in hex, blank-separated.
    void Tell(const std::string& line)
    {
        const bool request = line.rfind("<- ", 0) == 0;
        std::size_t bytes = 0;
        unsigned command = 0;
        for (std::size_t at = 3; at + 1 < line.size() && line[at] != ' '; at += 3) {
            if (bytes == kCommandAt)
                command = static_cast<unsigned>(std::stoul(line.substr(at, 2), nullptr, 16));
            ++bytes;
        }
        std::lock_guard lock(mutex_);
        const bool level = command == (request ? mcs::kLevels : mcs::kReplyLevels);
        const bool bank = request ? command == mcs::kSelectPreset || command == mcs::kReadPresetBlock
                                  : command == mcs::kReplyAck || command == mcs::kReplyPresetBlock;
        (level ? counts_.levels : bank ? counts_.bank : counts_.other) += bytes;
        if (level && request) ++counts_.levelRequests;
    }
    Counts TakeCounts()
    {
        std::lock_guard lock(mutex_);
        return std::exchange(counts_, Counts{});
    }

private:
    static constexpr std::size_t kCommandAt = 5; // 10 02 00, id, length, command
    std::mutex mutex_;
    Counts counts_;
};

// The unit file's save dialog after the upload, cancelled: the benchmark keeps no file.
class CancellingFileDialogs : public FileDialogs
{
public:
    std::optional<QString> OpenFileName(QWidget*, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> SaveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++asked;
        return std::nullopt;
    }
    int asked = 0;
};

void BM_EditorUpload(benchmark::State& state)
{
    LineTally tally;
    SimUnitOptions options = BankUnitOptions();
    options.log = [&tally](const std::string& line) { tally.Tell(line); };
    SimUnitRunner unit(options);
    unit.Start();
    const PortList ports{{1, unit.DevicePath()}};

    for (auto _ : state) {
        auto dialogs = std::make_shared<CancellingFileDialogs>();
        EditorEnvironment environment;
        environment.listPorts = [ports] { return ports; };
        environment.notifier = std::make_shared<SilentNotifier>(true);
        environment.fileDialogs = dialogs;
        EditorForms forms(kModel3x6, std::move(environment));
        TfmMain& main = *forms.fmMain;
        main.show();
        // Online, read back, and asking for levels, as after a connect with "Level Display" on.
        unit.ClearReceived();
        const auto polling = [&] {
            const auto commands = unit.ReceivedCommands();
            return std::find(commands.begin(), commands.end(), mcs::kLevels) != commands.end();
        };
        if (!SpinUntil([&] { return main.IsOnline() && !main.Transfer().Busy() && polling(); }, 60000)) {
            state.SkipWithError("not online and polling levels");
            return;
        }

        // The upload ends where the actions that start an operation come back.
        QAction* upload = main.MenuAction("Upload1");
        QEventLoop loop;
        QTimer patience;
        patience.setSingleShot(true);
        QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
        Clock::time_point end{};
        QObject::connect(upload, &QAction::enabledChanged, &loop, [&](bool enabled) {
            if (!enabled) return;
            end = Clock::now();
            loop.quit();
        });
        tally.TakeCounts();
        const auto begin = Clock::now();
        main.UploadClick();
        if (!main.Transfer().Transferring()) {
            state.SkipWithError("the upload did not start");
            return;
        }
        patience.start(std::chrono::seconds(120));
        loop.exec();
        if (end == Clock::time_point{}) {
            state.SkipWithError("the upload did not finish");
            return;
        }
        const LineTally::Counts line = tally.TakeCounts();
        // The save dialog follows 300 ms later; it is answered before the window goes.
        SpinUntil([&] { return dialogs->asked > 0; }, 5000);
        main.close();

        const double seconds = std::chrono::duration<double>(end - begin).count();
        const double bank = WireSeconds(line.bank), levels = WireSeconds(line.levels);
        const double other = WireSeconds(line.other);
        const double bankPct = 100.0 * bank / seconds;
        const double busyPct = 100.0 * (bank + levels + other) / seconds;
        state.counters["editor_upload_s"] = seconds;
        state.counters["bank_efficiency_pct"] = bankPct;
        state.counters["line_busy_pct"] = busyPct;
        state.counters["level_requests"] = line.levelRequests;
        std::printf("%-14s %6.2f s elapsed, bank %6llu bytes = %6.2f s on the wire: efficiency %5.1f%%\n",
                    "editor upload", seconds, static_cast<unsigned long long>(line.bank), bank, bankPct);
        std::printf("%-14s %d level requests, %llu bytes = %.2f s on the wire; %.2f s of other frames; "
                    "the line busy %.1f%% of the time\n",
                    "", line.levelRequests, static_cast<unsigned long long>(line.levels), levels, other,
                    busyPct);
    }
}
BENCHMARK(BM_EditorUpload)->UseRealTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
