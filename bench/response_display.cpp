// Response display speed: the paint of one display with its curve, grid, labels and markers
// (goal under 2 ms), and one drag step of a band or a crossover filter from the mouse position
// to the frame handed on for the link: the slot redesigned, the sum, the repaint, the model's
// setter building and framing its command (goal under 3 ms, so a drag keeps up with a 60 Hz
// mouse); and the markers' points across changes of the mapping.
#include "bench/bench_editor.h"
#include "bench/bench_qt.h"
#include "link/lcmd.h"
#include "response/curves/crossover_composer.h"
#include "response/curves/marker_drag.h"
#include "response/curves/plot.h"
#include "response/curves/value_scales.h"
#include "response/widgets/my_fft_draw.h"
#include "unit/model_3x6.h"
#include "unit/unit_control.h"
#include "unit/unit_window.h"

#include <QImage>
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

constexpr int kBands = 8; // an input channel: every slot in use
constexpr int kChannel = 0;

struct Channel
{
    Channel() : plot(&display), control(kModel3x6, window)
    {
        ApplyMainFormDisplaySettings(display);
        const double frequencies[kBands] = {40, 120, 350, 900, 2100, 4800, 9000, 12000};
        for (int b = 0; b < kBands; ++b) {
            gains[static_cast<std::size_t>(b)] = b % 2 == 0 ? 6.0 : -4.5;
            plot.Curve(b).SetFilter(gains[static_cast<std::size_t>(b)], frequencies[b], 1.4, ftPeak);
            plot.DrawMarker(b, static_cast<float>(gains[static_cast<std::size_t>(b)]), 0);
        }
        ComposeCrossover(plot, true, 16, 30.0, CrossoverFirstSlot(kBands, true));
        ComposeCrossover(plot, false, 8, 16000.0, CrossoverFirstSlot(kBands, false));
        plot.DrawResponse(kChannel);
        image = QImage(display.size(), QImage::Format_RGB32);
    }

    // Composed anew each time, as after any change: a paint with nothing changed only copies
    // the picture composed before.
    void Repaint()
    {
        display.SetAxisColor(display.GetAxisColor());
        display.render(&image);
    }

    LMyFFTDraw display;
    Plot plot;
    FramingWindow window;
    LUnitControl control;
    std::array<double, kBands> gains{};
    QImage image;
};

void BM_PaintResponseDisplay(benchmark::State& state)
{
    Channel ch;
    for (auto _ : state) {
        ch.Repaint();
        benchmark::DoNotOptimize(ch.image.constBits());
    }
}
BENCHMARK(BM_PaintResponseDisplay)->Unit(benchmark::kMicrosecond);

// Band 4 dragged back and forth over the plot at varying levels.
void BM_DragStepBand(benchmark::State& state)
{
    Channel ch;
    const TPoint o = ch.display.GetPlotOrigin();
    const int w = ch.display.GetPlotWidth();
    const int h = ch.display.GetPlotHeight();
    constexpr int kBand = 4;
    int step = 0;
    for (auto _ : state) {
        const int x = o.X + (step * 7) % w;
        const int y = o.Y + (step * 3) % h;
        ++step;
        const BandDragTarget t = BandDragTo(ch.display, x, y, ch.gains[kBand]);
        ch.gains[kBand] = t.gain;
        const double f = IndexToFreq(t.frequencyIndex);
        ch.plot.Curve(kBand).SetFilter(t.gain, f, 1.4, ftPeak);
        ch.plot.DrawMarker(kBand, static_cast<float>(t.gain), 0);
        ch.plot.DrawResponse(kChannel);
        ch.Repaint();
        PeqBand band;
        band.gain = static_cast<std::uint8_t>(PeqGainToIndex(static_cast<float>(t.gain)));
        band.frequency = static_cast<std::uint16_t>(t.frequencyIndex);
        band.q = static_cast<std::uint8_t>(QValueToIndex(1.4));
        band.type = 0;
        ch.control.SetPeq(0, kChannel, kBand, band, 0);
    }
}
BENCHMARK(BM_DragStepBand)->Unit(benchmark::kMicrosecond);

// The low pass (an 8th-order Butterworth: four sections and the marker slot) dragged along.
void BM_DragStepCrossover(benchmark::State& state)
{
    Channel ch;
    const TPoint o = ch.display.GetPlotOrigin();
    const int w = ch.display.GetPlotWidth();
    int step = 0;
    for (auto _ : state) {
        const int x = o.X + (step * 7) % w;
        ++step;
        const int index = CrossoverDragTo(ch.display, x, false, 0);
        ComposeCrossover(ch.plot, false, 8, IndexToFreq(index), CrossoverFirstSlot(kBands, false));
        ch.plot.DrawResponse(kChannel);
        ch.Repaint();
        FilterSettings highPass = ch.control.GetXover(0, kChannel).highPass;
        FilterSettings lowPass = ch.control.GetXover(0, kChannel).lowPass;
        lowPass.frequency = static_cast<std::uint16_t>(index);
        ch.control.SetCrossover(0, kChannel, highPass, lowPass, 0);
    }
}
BENCHMARK(BM_DragStepCrossover)->Unit(benchmark::kMicrosecond);

// The form's pattern for markers: all eight drawn, then settings that move the mapping, then
// the editor reading where each was drawn (the hit test). Each marker's point is worked out
// once, from the mapping it was drawn under.
void BM_MarkersAcrossMappingChanges(benchmark::State& state)
{
    LMyFFTDraw display;
    ApplyMainFormDisplaySettings(display);
    TFont small;
    small.SetHeight(-11);
    TFont large;
    large.SetHeight(-13);
    int step = 0;
    for (auto _ : state) {
        for (int b = 0; b < kBands; ++b)
            display.DrawBlock(b % 2 == 0 ? 6.0 : -4.5, 400.0 * (b + 1), clRed, b, false, 0);
        const bool odd = (step++ & 1) != 0;
        display.SetXYMinMax(odd ? 1000.0 : 1100.0, 4096.0, -18.0, 18.0);
        display.SetAxisLabelFont(odd ? large : small);
        int sum = 0;
        for (int b = 0; b < kBands; ++b)
            sum += display.GetBlockPos(b)->X;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MarkersAcrossMappingChanges)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
