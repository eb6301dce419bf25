// Start-up of the 3x6 editor against a simulated unit on a pseudo-terminal, in process and
// offscreen: the time until the main window is shown, until the first probe reaches the port
// (the 300 ms start timer included) and until the window is online, and the resident memory
// once online.

#include "bench/bench_editor.h"
#include "bench/bench_qt.h"
#include "editor/editor_environment.h"
#include "editor/editor_forms.h"
#include "editor/file_dialogs.h"
#include "editor/notifier.h"
#include "editor/tfm_main.h"
#include "tools/sim_unit/sim_unit_runner.h"
#include "unit/model_3x6.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// Milliseconds since the kernel started this process (10 ms resolution): what the loader and
// the libraries' static set-up cost before main.
double MsSinceProcessStart()
{
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), {});
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::stoull(field);
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return (uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

double gMsBeforeApplication = 0;
double gApplicationMs = 0;

void BM_EditorStartup(benchmark::State& state)
{
    SimUnitRunner unit(BenchUnitOptions());
    unit.Start();
    const PortList ports{{1, unit.DevicePath()}};

    double shownMs = 0, probeMs = 0, onlineMs = 0, rss = 0;
    for (auto _ : state) {
        unit.ClearReceived();
        QElapsedTimer clock;
        clock.start();
        EditorEnvironment environment;
        environment.listPorts = [ports] { return ports; };
        environment.notifier = std::make_shared<SilentNotifier>();
        environment.fileDialogs = std::make_shared<QtFileDialogs>();
        EditorForms forms(kModel3x6, std::move(environment));
        forms.fmMain->show();
        SpinUntil([&] { return forms.fmMain->windowHandle() && forms.fmMain->windowHandle()->isExposed(); },
                  5000);
        const double shown = clock.nsecsElapsed() / 1e6;
        if (!SpinUntil([&] { return unit.ReceivedCount() > 0; }, 5000)) state.SkipWithError("no probe");
        const double probe = clock.nsecsElapsed() / 1e6;
        if (!SpinUntil([&] { return forms.fmMain->IsOnline(); }, 10000)) state.SkipWithError("not online");
        const double online = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(online / 1000.0);
        shownMs += shown;
        probeMs += probe;
        onlineMs += online;
        rss = ResidentMegabytes();
        forms.fmMain->close();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["shown_ms"] = shownMs / n;
    state.counters["first_probe_ms"] = probeMs / n;
    state.counters["online_ms"] = onlineMs / n;
    state.counters["rss_online_MB"] = rss;
    // Before the first window: the process up to main, and the application object.
    state.counters["process_to_app_ms"] = gMsBeforeApplication + gApplicationMs;
}

BENCHMARK(BM_EditorStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gMsBeforeApplication = MsSinceProcessStart();
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    gApplicationMs = clock.nsecsElapsed() / 1e6;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
