// The channel pages of the 4x8 editor, offscreen: building the main form with all its pages,
// filling every control from a full setting and drawing every response display (ShowUnit, goal
// under 30 ms; also with the setting already shown), and one fader step from the user's key to the frame
// handed to the link.

#include "bench/bench_editor.h"
#include "bench/bench_qt.h"
#include "editor/channel_pages.h"
#include "editor/editor_environment.h"
#include "editor/editor_forms.h"
#include "editor/file_dialogs.h"
#include "editor/notifier.h"
#include "editor/tfm_main.h"
#include "link/lcmd.h"
#include "response/widgets/my_track_bar.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"
#include "unit/unit_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStackedWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

EditorEnvironment OfflineEnvironment()
{
    EditorEnvironment environment;
    environment.listPorts = [] { return PortList{}; };
    environment.notifier = std::make_shared<SilentNotifier>();
    environment.fileDialogs = std::make_shared<QtFileDialogs>();
    return environment;
}

// A setting with every field away from its default, so that every control changes.
UnitSettings FullSetting(const ModelParams& model, int variant)
{
    UnitSettings s = DefaultSettings(model);
    for (int i = 0; i < model.N_IN; ++i) {
        InputSettings& in = s.inputs[static_cast<std::size_t>(i)];
        in.gain = static_cast<uint8_t>(10 + 7 * i + variant);
        in.gate = {.attack = static_cast<uint8_t>(5 + i + variant),
                   .release = static_cast<uint16_t>(300 + i),
                   .threshold = static_cast<uint16_t>(100 + i)};
        in.highPass = {.slope = static_cast<uint8_t>(1 + i),
                       .frequency = static_cast<uint16_t>(40 + variant)};
        in.lowPass = {.slope = static_cast<uint8_t>(3 + i),
                      .frequency = static_cast<uint16_t>(250 - variant)};
        for (std::size_t b = 0; b < in.bands.size(); ++b)
            in.bands[b] = {.gain = static_cast<uint8_t>(10 + b + variant),
                           .frequency = static_cast<uint16_t>(30 + 30 * b),
                           .q = static_cast<uint8_t>(20 + b),
                           .type = static_cast<uint8_t>(b % 3)};
        in.delay = static_cast<uint16_t>(1000 * i + variant);
        in.polarity = static_cast<uint8_t>((i + variant) & 1);
    }
    for (int o = 0; o < model.N_OUT; ++o) {
        OutputSettings& out = s.outputs[static_cast<std::size_t>(o)];
        out.gain = static_cast<uint8_t>(60 + 5 * o + variant);
        out.routing = static_cast<uint8_t>((o + variant) % 16);
        out.limiter = {.ratio = static_cast<uint8_t>((o + variant) % 16),
                       .attack = static_cast<uint8_t>(20 + o),
                       .release = static_cast<uint16_t>(600 + o),
                       .threshold = static_cast<uint16_t>(150 + o)};
        out.highPass = {.slope = static_cast<uint8_t>(o % 21), .frequency = static_cast<uint16_t>(60 + o)};
        out.lowPass = {.slope = static_cast<uint8_t>((o + 5) % 21),
                       .frequency = static_cast<uint16_t>(200 + o)};
        for (std::size_t b = 0; b < out.bands.size(); ++b)
            out.bands[b] = {.gain = static_cast<uint8_t>(30 + b),
                            .frequency = static_cast<uint16_t>(50 + 40 * b),
                            .q = static_cast<uint8_t>(50 + b + variant),
                            .type = static_cast<uint8_t>((b + 1) % 3)};
        out.delay = static_cast<uint16_t>(20000 + 100 * o + variant);
        out.polarity = static_cast<uint8_t>((o + variant + 1) & 1);
    }
    s.inputMute = static_cast<uint8_t>(0x05 ^ variant);
    s.outputMute = static_cast<uint8_t>(0xA3 ^ variant);
    return s;
}

// The build alone is timed. Tearing down a form that never reached the event loop is not part
// of starting the editor, and it is slower than a real close: every widget still has events
// posted, and Qt searches the whole queue for each. It is reported beside, as teardown_ms.
void BM_BuildMainForm4x8(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration teardown{};
    for (auto _ : state) {
        auto forms = std::make_unique<EditorForms>(kModel4x8, OfflineEnvironment());
        benchmark::DoNotOptimize(forms->fmMain);
        state.PauseTiming();
        const auto start = Clock::now();
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        teardown += Clock::now() - start;
        state.ResumeTiming();
    }
    state.counters["teardown_ms"] =
        std::chrono::duration<double, std::milli>(teardown).count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildMainForm4x8)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ShowUnit4x8(benchmark::State& state)
{
    EditorForms forms(kModel4x8, OfflineEnvironment());
    TfmMain& main = *forms.fmMain;
    const UnitSettings settings[2] = {FullSetting(kModel4x8, 0), FullSetting(kModel4x8, 1)};
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!main.UnitControl().SetSettings(settings[k ^= 1])) state.SkipWithError("setting refused");
        state.ResumeTiming();
        main.ShowUnit();
    }
}
BENCHMARK(BM_ShowUnit4x8)->Unit(benchmark::kMillisecond)->Iterations(50);

// The setting already shown, shown again: every control refilled and every display redrawn, with
// no curve section changed.
void BM_ShowUnitUnchanged4x8(benchmark::State& state)
{
    EditorForms forms(kModel4x8, OfflineEnvironment());
    TfmMain& main = *forms.fmMain;
    if (!main.UnitControl().SetSettings(FullSetting(kModel4x8, 0))) state.SkipWithError("setting refused");
    main.ShowUnit();
    for (auto _ : state)
        main.ShowUnit();
}
BENCHMARK(BM_ShowUnitUnchanged4x8)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_FaderStepToFrame(benchmark::State& state)
{
    FramingWindow window;
    LUnitControl unit(kModel4x8, window);
    QStackedWidget pageArea;
    QWidget blockArea;
    ChannelPages pages(kModel4x8, unit, &pageArea, &blockArea);
    pages.ShowUnit();
    auto* fader = pages.Find<LMyTrackBar>("tbOut5Gain");
    bool up = true;
    for (auto _ : state) {
        // Up and down in turn, so that every step is a change.
        QKeyEvent key(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(fader, &key);
        up = !up;
    }
    if (window.frames != static_cast<int>(state.iterations())) state.SkipWithError("a step sent no frame");
}
BENCHMARK(BM_FaderStepToFrame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
