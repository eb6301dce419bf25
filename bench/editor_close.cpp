// Closing the 3x6 editor while it is online with a simulated unit on a pseudo-terminal, in
// process and offscreen: the time the window's close takes (the release 0x11 to every unit
// written and drained, the link closed), until the unit has read the release, and until every
// form is gone. Closing should end within the release's drain time of 100 ms; the program then
// ends with it.
//   argument 0: closed while idle, the read-back over; 1: closed halfway through the read-back.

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

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr uint8_t kRelease = 0x11;

void BM_EditorClose(benchmark::State& state)
{
    const bool duringReadBack = state.range(0) != 0;
    SimUnitRunner unit(BenchUnitOptions());
    unit.Start();
    const PortList ports{{1, unit.DevicePath()}};

    double closeMs = 0, releaseMs = 0, teardownMs = 0, worstCloseMs = 0;
    for (auto _ : state) {
        EditorEnvironment environment;
        environment.listPorts = [ports] { return ports; };
        environment.notifier = std::make_shared<SilentNotifier>(true);
        environment.fileDialogs = std::make_shared<QtFileDialogs>();
        auto forms = std::make_unique<EditorForms>(kModel3x6, std::move(environment));
        TfmMain& main = *forms->fmMain;
        main.show();
        if (!SpinUntil([&] { return main.IsOnline(); }, 10000)) {
            state.SkipWithError("not online");
            break;
        }
        if (!SpinUntil([&] { return duringReadBack ? unit.ReceivedCount() > 8 : !main.Transfer().Busy(); },
                       20000)) {
            state.SkipWithError("the read-back did not come so far");
            break;
        }
        unit.ClearReceived();

        QElapsedTimer clock;
        clock.start();
        main.close();
        const double closed = clock.nsecsElapsed() / 1e6;
        const auto released = [&] {
            const auto commands = unit.ReceivedCommands();
            return std::find(commands.begin(), commands.end(), kRelease) != commands.end();
        };
        if (!SpinUntil(released, 5000)) state.SkipWithError("the unit got no release");
        const double release = clock.nsecsElapsed() / 1e6;
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const double gone = clock.nsecsElapsed() / 1e6;

        state.SetIterationTime(closed / 1000.0);
        closeMs += closed;
        worstCloseMs = std::max(worstCloseMs, closed);
        releaseMs += release;
        teardownMs += gone - release;
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["close_ms"] = closeMs / n;
    state.counters["close_worst_ms"] = worstCloseMs;
    state.counters["release_read_ms"] = releaseMs / n;
    state.counters["forms_gone_ms"] = teardownMs / n;
}

BENCHMARK(BM_EditorClose)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
