// Painting the strip chart: the whole picture (grid, axes, legend, tool bar and the channel
// lines reduced to pixel columns) into a QImage of 500 x 250 and of 1600 x 600, with 1e3 ... 1e6
// visible times, 1 and 8 channels, a random walk and white noise (every column a full-height
// stroke). Two paints of the chart, each against QCustomPlot, which samples every point again at
// every paint:
//   kept    a repaint of unchanged samples: the channels' column summaries kept from the paint
//           before are drawn again and no sample is read (counted: channel columns drawn);
//   full    the paint after a change of samples: one sample per channel written at the oldest
//           time, so that no column can be kept and every sample on show is read again
//           (counted: samples read).
// QCustomPlot (adaptive sampling, no antialiasing) paints its whole plot with the same graphs
// through toPainter into a same-size QImage, its axis rect set to the chart's plot area, so that
// both reduce the samples to the same number of pixel columns. The table of both ratios follows
// the benchmarks' own table.
// Goals: the full paint at 500 x 250, 1e5 x 8 noise in 8 ms or less and in at most half
// QCustomPlot's time, and 1e6 x 8 within 16 ms (at 500 x 250 only: 1600 x 600 has no time
// goal); the kept and the full paint in at most QCustomPlot's time at every size.
// Beside them, without a peer: the paint after a change at the newest time, as a recorder writes,
// which reads the last column's samples again; and the kept repaint with pens 3 pixels wide,
// where a peer's figure would measure Qt's joined wide polyline rather than the library.

#include "bench/bench_qt.h"
#include "instruments/strip_chart/ti_strip_chart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#ifdef DSP_HAVE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

namespace {

const int kSizes[2][2] = {{500, 250}, {1600, 600}};

// Rows are channels; the same numbers feed both plots.
const std::vector<std::vector<double>>& Samples(int n, int channels, bool noise)
{
    static std::map<std::tuple<int, int, bool>, std::vector<std::vector<double>>> cache;
    auto& rows = cache[{n, channels, noise}];
    if (rows.empty()) {
        std::mt19937 random(static_cast<unsigned>(n * 16 + channels * 2 + noise));
        std::uniform_real_distribution<double> uniform(0, 100);
        std::normal_distribution<double> step(0, 1);
        rows.assign(static_cast<std::size_t>(channels), std::vector<double>(static_cast<std::size_t>(n)));
        for (auto& row : rows) {
            double walk = 50;
            for (double& v : row) {
                walk = std::clamp(walk + step(random), 0.0, 100.0);
                v = noise ? uniform(random) : walk;
            }
        }
    }
    return rows;
}

// One chart per data set, kept between runs: filling 8e6 samples takes longer than painting.
// They are widgets, so main lets them go before the application object.
std::map<std::tuple<int, int, bool>, std::unique_ptr<TiStripChart>>& Charts()
{
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<TiStripChart>> charts;
    return charts;
}

TiStripChart& Chart(int n, int channels, bool noise)
{
    auto& chart = Charts()[{n, channels, noise}];
    if (!chart) {
        chart = std::make_unique<TiStripChart>();
        chart->SetAutoScaleEnabled(false);
        chart->SetAutoScrollEnabled(false);
        chart->RemoveAllChannels();
        for (int c = 0; c < channels; ++c)
            chart->AddChannel(QStringLiteral("Ch %1").arg(c + 1), chart->GetNextChannelColor(), iclsSolid, 0);
        chart->BeginUpdate();
        chart->AddIndexTime(0);
        const auto& rows = Samples(n, channels, noise);
        std::vector<double> first(static_cast<std::size_t>(channels));
        for (int c = 0; c < channels; ++c)
            first[static_cast<std::size_t>(c)] = rows[static_cast<std::size_t>(c)][0];
        chart->SetChannelsData(0, first);
        std::vector<std::vector<double>> rest;
        for (const auto& row : rows)
            rest.emplace_back(row.begin() + 1, row.end());
        chart->AddData(1, rest);
        chart->EndUpdate();
        chart->SetXAxisMinMax(0, n - 1);
        chart->SetYAxisMinMax(0, 100);
    }
    return *chart;
}

// The chart of the data set at the size, painted once so that its layout, and the column
// summaries a kept repaint draws, are those of this size.
TiStripChart& ShownChart(int size, int n, int channels, bool noise, int pen)
{
    TiStripChart& chart = Chart(n, channels, noise);
    chart.SetBounds(0, 0, kSizes[size][0], kSizes[size][1]);
    for (int c = 0; c < channels; ++c)
        chart.SetChannelLineWidth(c, pen);
    QImage image(kSizes[size][0], kSizes[size][1], QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    chart.PaintTo(painter, 0, 0);
    return chart;
}

void PaintChart(TiStripChart& chart, QImage& image)
{
    QPainter painter(&image);
    chart.PaintTo(painter, 0, 0);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

void KeptRepaint(benchmark::State& state, int pen)
{
    const int size = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const int channels = static_cast<int>(state.range(2));
    TiStripChart& chart = ShownChart(size, n, channels, state.range(3) != 0, pen);
    QImage image(kSizes[size][0], kSizes[size][1], QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        PaintChart(chart, image);
    // What a kept repaint reads: one summary per channel and pixel column, not the samples.
    const int columns = std::min(n, chart.GetLayout().PlotWidth);
    state.counters["columns/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * columns * channels, benchmark::Counter::kIsRate);
}

// A repaint of unchanged samples.
void BM_StripChartPaintKept(benchmark::State& state)
{
    KeptRepaint(state, 0);
}

// The same with pens 3 pixels wide; no peer beside it.
void BM_StripChartPaintKeptWidePen(benchmark::State& state)
{
    KeptRepaint(state, 3);
}

// The paint after a change of one sample per channel, written anew with its own value before
// each paint. Written at the oldest time (at:0), no column of the paint before can be kept and
// every sample on show is read again; written at the newest (at:1), as a recorder does, only
// the last column's samples are, and no count of samples is given.
void BM_StripChartPaintAfterChange(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const int channels = static_cast<int>(state.range(2));
    const bool noise = state.range(3) != 0;
    const bool newest = state.range(4) != 0;
    const int at = newest ? n - 1 : 0;
    TiStripChart& chart = ShownChart(size, n, channels, noise, 0);
    const auto& rows = Samples(n, channels, noise);
    QImage image(kSizes[size][0], kSizes[size][1], QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int c = 0; c < channels; ++c)
            chart.GetChannel(c)->SetDataItem(
                at, rows[static_cast<std::size_t>(c)][static_cast<std::size_t>(at)], icdsActual);
        PaintChart(chart, image);
    }
    if (!newest) state.SetItemsProcessed(state.iterations() * n * channels);
}

// The sizes both paints are set beside QCustomPlot at.
void ForEachPeerSize(const std::function<void(int, int, int, int)>& f)
{
    for (int size : {0, 1})
        for (int n : {1000, 10000, 100000, 1000000})
            for (int ch : {1, 8})
                for (int noise : {0, 1})
                    f(size, n, ch, noise);
}

void PeerArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "n", "ch", "noise"});
    ForEachPeerSize([b](int size, int n, int ch, int noise) { b->Args({size, n, ch, noise}); });
}

void AfterChangeArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "n", "ch", "noise", "at"});
    ForEachPeerSize([b](int size, int n, int ch, int noise) { b->Args({size, n, ch, noise, 0}); });
    for (const auto& [size, n] : {std::pair{0, 100000}, std::pair{0, 1000000}, std::pair{1, 1000000}})
        b->Args({size, n, 8, 1, 1});
}

BENCHMARK(BM_StripChartPaintKept)->Apply(PeerArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripChartPaintAfterChange)->Apply(AfterChangeArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripChartPaintKeptWidePen)
    ->ArgNames({"size", "n", "ch", "noise"})
    ->ArgsProduct({{0, 1}, {100000, 1000000}, {8}, {1}})
    ->Unit(benchmark::kMillisecond);

#ifdef DSP_HAVE_QCUSTOMPLOT
void BM_QCustomPlotPaint(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const int channels = static_cast<int>(state.range(2));
    const bool noise = state.range(3) != 0;
    const int width = kSizes[size][0], height = kSizes[size][1];
    QCustomPlot plot;
    plot.resize(width, height);
    plot.setNotAntialiasedElements(QCP::aeAll);
    plot.setBackground(Qt::black);
    QVector<double> keys(n);
    for (int i = 0; i < n; ++i)
        keys[i] = i;
    const auto& rows = Samples(n, channels, noise);
    for (int c = 0; c < channels; ++c) {
        QCPGraph* graph = plot.addGraph();
        graph->setAdaptiveSampling(true);
        graph->setPen(QPen(QColor::fromHsv(c * 40, 255, 255), 0));
        const auto& row = rows[static_cast<std::size_t>(c)];
        graph->setData(keys, QVector<double>(row.begin(), row.end()), true);
    }
    plot.xAxis->setRange(0, n - 1);
    plot.yAxis->setRange(0, 100);
    plot.legend->setVisible(true);
    // The chart's plot area, so that both lay the samples out over as many pixel columns.
    const TiStripChartLayout& area = ShownChart(size, n, channels, noise, 0).GetLayout();
    plot.axisRect()->setAutoMargins(QCP::msNone);
    plot.axisRect()->setMargins(
        QMargins(area.PlotLeft, area.PlotTop, width - 1 - area.PlotRight, height - 1 - area.PlotBottom));
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        QCPPainter painter(&image);
        plot.toPainter(&painter, width, height);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    };
    paint();
    if (plot.axisRect()->width() != area.PlotWidth || plot.axisRect()->height() != area.PlotHeight) {
        state.SkipWithError("QCustomPlot's plot area differs from the chart's");
        return;
    }
    for (auto _ : state)
        paint();
    // Adaptive sampling reduces the visible points anew at every paint, reading each of them.
    state.SetItemsProcessed(state.iterations() * n * channels);
}
BENCHMARK(BM_QCustomPlotPaint)->Apply(PeerArgs)->Unit(benchmark::kMillisecond);
#endif

// The console table, then per argument set the two paints' times over QCustomPlot's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const double ms =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
            const auto slash = name.find('/');
            times_[name.substr(0, slash)][slash == std::string::npos ? "" : name.substr(slash)] = ms;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto kept = times_.find("BM_StripChartPaintKept");
        const auto full = times_.find("BM_StripChartPaintAfterChange");
        const auto peer = times_.find("BM_QCustomPlotPaint");
        if (peer == times_.end()) return;
        std::printf("\nms a paint; kept: a repaint of unchanged samples, full: the paint after a change, "
                    "reading every sample\n");
        std::printf("%-36s %9s %9s %12s %10s %10s\n", "arguments", "kept", "full", "QCustomPlot", "kept/QCP",
                    "full/QCP");
        for (const auto& [args, theirs] : peer->second) {
            const double keptMs = Find(kept, args), fullMs = Find(full, args + "/at:0");
            std::printf("%-36s %9s %9s %12.3f %10s %10s\n", args.c_str(), Cell(keptMs, 1).c_str(),
                        Cell(fullMs, 1).c_str(), theirs, Cell(keptMs, theirs).c_str(),
                        Cell(fullMs, theirs).c_str());
        }
    }

private:
    using Times = std::map<std::string, std::map<std::string, double>>;
    double Find(Times::const_iterator rows, const std::string& args) const
    {
        if (rows == times_.end()) return 0;
        const auto row = rows->second.find(args);
        return row == rows->second.end() ? 0 : row->second;
    }
    // ms / over, or "-" for a row not run.
    static std::string Cell(double ms, double over)
    {
        if (ms <= 0) return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", ms / over);
        return text;
    }
    Times times_;
};

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    // The charts are widgets: they go while the application object still exists.
    return RunOffscreenBenchmarks(argc, argv, &reporter, [] { Charts().clear(); });
}
