// One drag step of a band on a page of the 4x8 editor, from the mouse event to the framed
// command, with the repaint (goal under 3 ms, so a drag keeps up with a 60 Hz mouse). ShowUnit
// with every display drawn is BM_ShowUnit4x8 of editor_pages.
#include "bench/bench_editor.h"
#include "bench/bench_qt.h"
#include "editor/channel_pages.h"
#include "editor/response_pages.h"
#include "link/lcmd.h"
#include "response/curves/plot.h"
#include "response/widgets/my_fft_draw.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"
#include "unit/unit_window.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QStackedWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Editor
{
    Editor() : unit(kModel4x8, window)
    {
        pageArea.resize(815, 440);
        blockArea.resize(815, 170);
        pages = std::make_unique<ChannelPages>(kModel4x8, unit, &pageArea, &blockArea);
        response = std::make_unique<ResponsePages>(kModel4x8, unit, *pages, window.fill);
        // A full setting: every band and both filters of every channel in use, stored only.
        ControlFill::Scope storing(window.fill);
        for (int io = 0; io < 2; ++io) {
            const int channels = io == 0 ? kModel4x8.N_IN : kModel4x8.N_OUT;
            const int bands = io == 0 ? 8 : 5;
            for (int ch = 0; ch < channels; ++ch) {
                for (int b = 0; b < bands; ++b) {
                    PeqBand band;
                    band.gain = static_cast<uint8_t>(12 + 3 * b);
                    band.frequency = static_cast<uint16_t>(30 + 30 * b + ch);
                    band.q = static_cast<uint8_t>(20 + 5 * b);
                    band.type = static_cast<uint8_t>(b == 0 ? 1 : (b == bands - 1 ? 2 : 0));
                    unit.SetPeq(io, ch, b, band, 0);
                }
                unit.SetCrossover(io, ch, FilterSettings{static_cast<uint8_t>(16 + ch % 4), 40},
                                  FilterSettings{static_cast<uint8_t>(4 + ch), 280}, 0);
            }
        }
    }

    FramingWindow window;
    LUnitControl unit;
    QStackedWidget pageArea;
    QWidget blockArea;
    std::unique_ptr<ChannelPages> pages;
    std::unique_ptr<ResponsePages> response;
};

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Band 3 of output 1 held and moved back and forth: each step redesigns the band, sums, repaints
// the display and frames the equaliser command.
void BM_DragStepOnAPage(benchmark::State& state)
{
    Editor editor;
    editor.response->ShowUnit();
    LMyFFTDraw* display = editor.response->Display(kModel4x8.N_IN);
    QImage image(display->size(), QImage::Format_RGB32);
    const TPoint o = display->GetPlotOrigin();
    const TPoint marker = *display->GetBlockPos(3);
    Send(display, QEvent::MouseButtonPress, QPoint(o.X + marker.X, o.Y + marker.Y), Qt::LeftButton,
         Qt::LeftButton);
    if (editor.response->DragHandle() != 3) state.SkipWithError("band 3 not grabbed");
    const int w = display->GetPlotWidth();
    const int h = display->GetPlotHeight();
    int step = 0;
    for (auto _ : state) {
        const QPoint at(o.X + (step * 7) % w, o.Y + (step * 3) % h);
        ++step;
        Send(display, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        display->render(&image);
    }
}
BENCHMARK(BM_DragStepOnAPage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
