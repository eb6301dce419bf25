// Painting the strip chart: the whole picture (grid, axes, legend, tool bar and the channel
// lines reduced to pixel columns) into a QImage, beside QCustomPlot's own way to the same
// picture (adaptive sampling, no antialiasing, the same graphs, pens, data and plot area, so
// that both reduce the samples to the same number of pixel columns).
//
// One-pixel pens, 500 x 250 and 1600 x 600, 1e3 ... 1e6 visible times, 1 and 8 channels, a
// random walk and white noise (every column a full-height stroke):
//   kept    a repaint of unchanged samples: the channels' column summaries kept from the paint
//           before are drawn again and no sample is read (counted: channel columns drawn);
//           beside QCustomPlot's repaint, which draws the buffers its last replot left onto the
//           widget (rendered into a same-size QImage). Also with pens 2 and 3 on noise and on a
//           sine, where a 2-pixel pen must cost no more than a 3-pixel one.
//   full    the paint after a change of samples: one sample per channel written at the oldest
//           time, so that no column can be kept and every sample on show is read again
//           (counted: samples read); beside its whole plot drawn anew through toPainter.
//           Without a peer: the paint after a change at the newest time, as a recorder writes.
// Goals: the full paint at 500 x 250, 1e5 x 8 noise in 8 ms or less and in at most half
// QCustomPlot's time, and 1e6 x 8 within 16 ms; the full paint in at most QCustomPlot's time at
// every size. The kept repaint has no goal against the peer: copying buffers is not drawing.
//
// Wide pens, 8 channels: BM_Wide/<data>/<size>/pen:<width>/<paint> beside BM_WidePeer/<same>,
// for data noise, walk, sine, steps (1e5 times), sparse (1e3 times of noise) and dense (1e6
// times of noise); pens 2, 3, 5, 8 and a mix (2, 3, 5, 7, 9, 11, 13, 15, one a channel); sizes
// 500x250, 1600x600 and 4000x2000; paints
//   first   the first paint after the pens are set anew, with nothing learnt of them (the
//           canvas's stamps forgotten), beside QCustomPlot's replot after setPen;
//   warm    a paint again with the same pens;
// both after one sample per channel was written at the oldest time, so that every sample is
// read again, beside QCustomPlot's replot (queued refresh: the buffers drawn, the widget's
// repaint left to the event loop) with phFastPolylines, each graph stroked as one polyline.
// Goals: warm in at most half the peer's time, first never slower than the peer. Names filter
// well: --benchmark_filter='BM_Wide(Peer)?/noise/4000x2000/'.
//
// Each ratio is the median of the chart's repetitions over the median of the peer's, printed
// only where both sides drew the same number of graphs, samples, pen widths and data (a sum of
// every value) over the same plot area.

#include "bench/bench_qt.h"
#include "instruments/strip_chart/ti_strip_chart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "instruments/canvas/canvas_wide_line_stamps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#ifdef DSP_HAVE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

namespace {

const int kSizes[3][2] = {{500, 250}, {1600, 600}, {4000, 2000}};

// The shapes of data: a random walk, white noise, a sine (smooth, a few pixels a column) and
// steps (flat runs with jumps between).
enum Shape
{
    kWalk = 0,
    kNoise = 1,
    kSine = 2,
    kSteps = 3
};

// Rows are channels; the same numbers feed both plots.
const std::vector<std::vector<double>>& Samples(int n, int channels, int shape)
{
    static std::map<std::tuple<int, int, int>, std::vector<std::vector<double>>> cache;
    auto& rows = cache[{n, channels, shape}];
    if (rows.empty()) {
        std::mt19937 random(static_cast<unsigned>(n * 16 + channels * 2 + shape));
        std::uniform_real_distribution<double> uniform(0, 100);
        std::normal_distribution<double> step(0, 1);
        rows.assign(static_cast<std::size_t>(channels), std::vector<double>(static_cast<std::size_t>(n)));
        const std::size_t stepLength = std::max(1, n / 40);
        for (std::size_t c = 0; c < rows.size(); ++c) {
            double walk = 50, level = 50;
            for (std::size_t i = 0; i < rows[c].size(); ++i) {
                walk = std::clamp(walk + step(random), 0.0, 100.0);
                if (i % stepLength == 0) level = uniform(random);
                const double turns = 5.0 * static_cast<double>(i) / n + static_cast<double>(c) / 8;
                rows[c][i] = shape == kWalk    ? walk
                             : shape == kNoise ? uniform(random)
                             : shape == kSine  ? 50 + 45 * std::sin(2 * M_PI * turns)
                                               : level;
            }
        }
    }
    return rows;
}

// The sum of every value, channel after channel: what both sides hold, compared.
double SumOf(int n, int channels, const std::function<double(int, int)>& value)
{
    double sum = 0;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < n; ++i)
            sum += value(c, i);
    return sum;
}

// A row's pen argument for the mix of widths, and the mix, one a channel.
constexpr int kMix = -1;
constexpr int kMixedPens[8] = {2, 3, 5, 7, 9, 11, 13, 15};

// The width of channel c's pen in a row of pen `pen`.
int PenOf(int pen, int c)
{
    return pen == kMix ? kMixedPens[c % 8] : pen;
}

// One chart per data set, kept between runs: filling 8e6 samples takes longer than painting.
// They are widgets, so main lets them go before the application object.
std::map<std::tuple<int, int, int>, std::unique_ptr<TiStripChart>>& Charts()
{
    static std::map<std::tuple<int, int, int>, std::unique_ptr<TiStripChart>> charts;
    return charts;
}

TiStripChart& Chart(int n, int channels, int shape)
{
    auto& chart = Charts()[{n, channels, shape}];
    if (!chart) {
        chart = std::make_unique<TiStripChart>();
        chart->SetAutoScaleEnabled(false);
        chart->SetAutoScrollEnabled(false);
        chart->RemoveAllChannels();
        for (int c = 0; c < channels; ++c)
            chart->AddChannel(QStringLiteral("Ch %1").arg(c + 1), chart->GetNextChannelColor(), iclsSolid, 0);
        chart->BeginUpdate();
        chart->AddIndexTime(0);
        const auto& rows = Samples(n, channels, shape);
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
TiStripChart& ShownChart(int size, int n, int channels, int shape, int pen)
{
    TiStripChart& chart = Chart(n, channels, shape);
    chart.SetBounds(0, 0, kSizes[size][0], kSizes[size][1]);
    for (int c = 0; c < channels; ++c)
        chart.SetChannelLineWidth(c, PenOf(pen, c));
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

// What both sides drew, set as counters so that a ratio is printed only where they agree.
void CountWork(benchmark::State& state, int graphs, int samples, int pens, int plotWidth, int plotHeight,
               double sum = -1)
{
    state.counters["graphs"] = graphs;
    state.counters["samples"] = samples;
    state.counters["pen"] = pens;
    state.counters["sum"] = sum;
    state.counters["plot_w"] = plotWidth;
    state.counters["plot_h"] = plotHeight;
}

void CountChartWork(benchmark::State& state, const TiStripChart& chart, bool withSum = false)
{
    const TiStripChartLayout& area = chart.GetLayout();
    int pens = 0;
    for (int c = 0; c < chart.GetChannelCount(); ++c)
        pens += chart.GetChannelLineWidth(c);
    const double sum =
        !withSum ? -1 : SumOf(chart.GetIndexCount(), chart.GetChannelCount(), [&](int c, int i) {
            bool isNull = false;
            return chart.GetChannel(c)->GetDataItem(i, isNull);
        });
    CountWork(state, chart.GetChannelCount(), chart.GetIndexCount(), pens, area.PlotWidth, area.PlotHeight,
              sum);
}

// A repaint of unchanged samples.
void BM_StripChartPaintKept(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const int channels = static_cast<int>(state.range(2));
    TiStripChart& chart =
        ShownChart(size, n, channels, static_cast<int>(state.range(3)), static_cast<int>(state.range(4)));
    QImage image(kSizes[size][0], kSizes[size][1], QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        PaintChart(chart, image);
    // What a kept repaint reads: one summary per channel and pixel column, not the samples.
    const int columns = std::min(n, chart.GetLayout().PlotWidth);
    state.counters["columns/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * columns * channels, benchmark::Counter::kIsRate);
    CountChartWork(state, chart);
}

// The paint after a change of one sample per channel, written anew with its own value before
// each paint. Written at the oldest time (at:0), no column of the paint before can be kept and
// every sample on show is read again; written at the newest (at:1), as a recorder does, only
// the last column's samples are, and no count of samples is given.
void BM_StripChartPaintAfterChange(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const int channels = static_cast<int>(state.range(2));
    const int shape = static_cast<int>(state.range(3));
    const bool newest = state.range(4) != 0;
    const int at = newest ? n - 1 : 0;
    TiStripChart& chart = ShownChart(size, n, channels, shape, static_cast<int>(state.range(5)));
    const auto& rows = Samples(n, channels, shape);
    QImage image(kSizes[size][0], kSizes[size][1], QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int c = 0; c < channels; ++c)
            chart.GetChannel(c)->SetDataItem(
                at, rows[static_cast<std::size_t>(c)][static_cast<std::size_t>(at)], icdsActual);
        PaintChart(chart, image);
    }
    if (!newest) state.SetItemsProcessed(state.iterations() * n * channels);
    CountChartWork(state, chart);
}

// The sizes both paints are set beside QCustomPlot at, with one-pixel pens.
void ForEachPeerSize(const std::function<void(int, int, int, int)>& f)
{
    for (int size : {0, 1})
        for (int n : {1000, 10000, 100000, 1000000})
            for (int ch : {1, 8})
                for (int noise : {0, 1})
                    f(size, n, ch, noise);
}

// And kept repaints with wide pens: 1e5 x 8 noise, every column a stroke nearly the plot's
// height, and a sine, where most columns are short vertical strokes.
void ForEachKeptWidePen(const std::function<void(int, int, int)>& f)
{
    for (int shape : {kNoise, kSine})
        for (int size : {0, 1})
            for (int pen : {2, 3})
                f(size, shape, pen);
}

void PenArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "n", "ch", "data", "pen"});
    ForEachPeerSize([b](int size, int n, int ch, int noise) { b->Args({size, n, ch, noise, 0}); });
    ForEachKeptWidePen([b](int size, int shape, int pen) { b->Args({size, 100000, 8, shape, pen}); });
}

void AfterChangeArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "n", "ch", "data", "at", "pen"});
    ForEachPeerSize([b](int size, int n, int ch, int noise) { b->Args({size, n, ch, noise, 0, 0}); });
    for (const auto& [size, n] : {std::pair{0, 100000}, std::pair{0, 1000000}, std::pair{1, 1000000}})
        b->Args({size, n, 8, 1, 1, 0});
}

BENCHMARK(BM_StripChartPaintKept)->Apply(PenArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripChartPaintAfterChange)->Apply(AfterChangeArgs)->Unit(benchmark::kMillisecond);

#ifdef DSP_HAVE_QCUSTOMPLOT
// QCustomPlot with the graphs, pens, data and plot area of the chart of the same arguments,
// replotted once; the run is skipped when its plot area is not the chart's.
class PeerPlot
{
public:
    explicit PeerPlot(benchmark::State& state)
        : PeerPlot(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                   static_cast<int>(state.range(2)), static_cast<int>(state.range(3)),
                   static_cast<int>(state.range(4)), false)
    {
    }
    PeerPlot(benchmark::State& state, int size, int n, int channels, int shape, int pen, bool withSum)
        : pen_(pen)
    {
        const int width = kSizes[size][0], height = kSizes[size][1];
        plot_.resize(width, height);
        // Hidden, the widget gets no resize event to set its viewport from.
        plot_.setViewport(QRect(0, 0, width, height));
        plot_.setNotAntialiasedElements(QCP::aeAll);
        plot_.setPlottingHint(QCP::phFastPolylines, pen > 1 || pen == kMix);
        plot_.setBackground(Qt::black);
        QVector<double> keys(n);
        for (int i = 0; i < n; ++i)
            keys[i] = i;
        const auto& rows = Samples(n, channels, shape);
        for (int c = 0; c < channels; ++c) {
            QCPGraph* graph = plot_.addGraph();
            graph->setAdaptiveSampling(true);
            const auto& row = rows[static_cast<std::size_t>(c)];
            graph->setData(keys, QVector<double>(row.begin(), row.end()), true);
        }
        SetPens();
        plot_.xAxis->setRange(0, n - 1);
        plot_.yAxis->setRange(0, 100);
        plot_.legend->setVisible(true);
        // The chart's plot area, so that both lay the samples out over as many pixel columns.
        const TiStripChartLayout& area = ShownChart(size, n, channels, shape, pen).GetLayout();
        plot_.axisRect()->setAutoMargins(QCP::msNone);
        plot_.axisRect()->setMargins(
            QMargins(area.PlotLeft, area.PlotTop, width - 1 - area.PlotRight, height - 1 - area.PlotBottom));
        plot_.replot(QCustomPlot::rpQueuedRefresh);
        int samples = plot_.graphCount() > 0 ? plot_.graph(0)->dataCount() : 0, pens = 0;
        for (int g = 0; g < plot_.graphCount(); ++g) {
            if (plot_.graph(g)->dataCount() != samples) samples = -1;
            pens += plot_.graph(g)->pen().width();
        }
        const double sum = !withSum ? -1 : SumOf(samples, plot_.graphCount(), [&](int c, int i) {
            return (plot_.graph(c)->data()->constBegin() + i)->value;
        });
        CountWork(state, plot_.graphCount(), samples, pens, plot_.axisRect()->width(),
                  plot_.axisRect()->height(), sum);
        if (plot_.axisRect()->width() != area.PlotWidth || plot_.axisRect()->height() != area.PlotHeight)
            state.SkipWithError("QCustomPlot's plot area differs from the chart's");
    }
    // The pens set anew, each graph's in its colour.
    void SetPens()
    {
        for (int c = 0; c < plot_.graphCount(); ++c)
            plot_.graph(c)->setPen(QPen(QColor::fromHsv(c * 40, 255, 255), PenOf(pen_, c)));
    }
    QCustomPlot& Plot() { return plot_; }
    QImage Image() const { return QImage(plot_.size(), QImage::Format_ARGB32_Premultiplied); }

private:
    QCustomPlot plot_;
    int pen_;
};

// Its whole plot drawn anew with one-pixel pens: through toPainter into a same-size image.
void BM_QCustomPlotPaint(benchmark::State& state)
{
    PeerPlot peer(state);
    QImage image = peer.Image();
    for (auto _ : state) {
        QCPPainter painter(&image);
        peer.Plot().toPainter(&painter, image.width(), image.height());
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Adaptive sampling reduces the visible points anew at every paint, reading each of them.
    state.SetItemsProcessed(state.iterations() * state.range(1) * state.range(2));
}

// Its repaint of unchanged data: the buffers of the last replot drawn onto the widget, here
// rendered into a same-size image.
void BM_QCustomPlotRepaint(benchmark::State& state)
{
    PeerPlot peer(state);
    QImage image = peer.Image();
    for (auto _ : state) {
        peer.Plot().render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void PeerFullArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "n", "ch", "data", "pen"});
    ForEachPeerSize([b](int size, int n, int ch, int noise) { b->Args({size, n, ch, noise, 0}); });
}

BENCHMARK(BM_QCustomPlotPaint)->Apply(PeerFullArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCustomPlotRepaint)->Apply(PenArgs)->Unit(benchmark::kMillisecond);
#endif

// The rows of wide pens: data, pens, sizes and paints, named to be filtered.
struct WideData
{
    const char* name;
    int shape;
    int n;
};
constexpr WideData kWideData[] = {{"noise", kNoise, 100000}, {"walk", kWalk, 100000},
                                  {"sine", kSine, 100000},   {"steps", kSteps, 100000},
                                  {"sparse", kNoise, 1000},  {"dense", kNoise, 1000000}};
constexpr int kWidePens[] = {2, 3, 5, 8, kMix};
constexpr int kWideChannels = 8;

// The chart's paint with wide pens. First: the pens set anew and what the canvas learnt of
// them forgotten before each paint. Before each, one sample per channel is written anew at the
// oldest time, so that every sample is read again, as the peer's replot reads them.
void WideChart(benchmark::State& state, WideData data, int size, int pen, bool first)
{
    TiStripChart& chart = ShownChart(size, data.n, kWideChannels, data.shape, pen);
    const auto& rows = Samples(data.n, kWideChannels, data.shape);
    QImage image(kSizes[size][0], kSizes[size][1], QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (first) {
            for (int c = 0; c < kWideChannels; ++c)
                chart.SetChannelLineWidth(c, PenOf(pen, c));
            canvas_detail::ForgetWideLineStamps();
        }
        for (int c = 0; c < kWideChannels; ++c)
            chart.GetChannel(c)->SetDataItem(0, rows[static_cast<std::size_t>(c)][0], icdsActual);
        PaintChart(chart, image);
    }
    state.SetItemsProcessed(state.iterations() * data.n * kWideChannels);
    CountChartWork(state, chart, true);
}

#ifdef DSP_HAVE_QCUSTOMPLOT
// The peer's replot with the same pens; first: its pens set anew before each.
void WidePeer(benchmark::State& state, WideData data, int size, int pen, bool first)
{
    PeerPlot peer(state, size, data.n, kWideChannels, data.shape, pen, true);
    for (auto _ : state) {
        if (first) peer.SetPens();
        peer.Plot().replot(QCustomPlot::rpQueuedRefresh);
    }
    state.SetItemsProcessed(state.iterations() * data.n * kWideChannels);
}
#endif

void RegisterWideRows()
{
    for (const WideData& data : kWideData)
        for (int size : {0, 1, 2})
            for (int pen : kWidePens)
                for (bool first : {true, false}) {
                    const std::string args =
                        std::string("/") + data.name + "/" + std::to_string(kSizes[size][0]) + "x" +
                        std::to_string(kSizes[size][1]) +
                        "/pen:" + (pen == kMix ? std::string("mix") : std::to_string(pen)) +
                        (first ? "/first" : "/warm");
                    // The peer's paint at 4000 x 2000 takes about a second: one or two of them,
                    // so that the whole table runs in minutes.
                    const double seconds = size == 2 ? 0.5 : 0.3;
                    benchmark::RegisterBenchmark(("BM_Wide" + args).c_str(), WideChart, data, size, pen,
                                                 first)
                        ->Unit(benchmark::kMillisecond)
                        ->MinTime(seconds);
#ifdef DSP_HAVE_QCUSTOMPLOT
                    benchmark::RegisterBenchmark(("BM_WidePeer" + args).c_str(), WidePeer, data, size, pen,
                                                 first)
                        ->Unit(benchmark::kMillisecond)
                        ->MinTime(seconds);
#endif
                }
}

// The console table, then per argument set the medians of the chart's two paints over those of
// the peer's matching work.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            Result& r = results_[name.substr(0, slash)][slash == std::string::npos ? "" : name.substr(slash)];
            r.ms.push_back(run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3);
            r.cpu.push_back(run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3);
            for (const char* key : {"graphs", "samples", "pen", "plot_w", "plot_h", "sum"}) {
                const auto c = run.counters.find(key);
                r.work[key] = c == run.counters.end() ? -1 : c->second.value;
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nms a paint, medians of the repetitions; a ratio only where both drew the same graphs, "
                    "samples, pen and plot area\n");
        Table("kept: a repaint of unchanged samples, beside QCustomPlot's repaint from its buffers",
              "BM_StripChartPaintKept", [](const std::string& args) {
                  return Peer{"BM_QCustomPlotRepaint", args};
              });
        Table("full: the paint after a change, reading every sample, beside QCustomPlot's toPainter",
              "BM_StripChartPaintAfterChange", [](const std::string& args) -> std::optional<Peer> {
                  // "/size:0/n:1000/ch:1/data:0/at:0/pen:0": the peer has no "at".
                  const auto at = args.find("/at:");
                  if (at == std::string::npos || args.compare(at, 6, "/at:0/") != 0) return std::nullopt;
                  return Peer{"BM_QCustomPlotPaint", args.substr(0, at) + args.substr(at + 5)};
              });
        Table("wide pens, 8 channels: the paint after a change beside QCustomPlot's replot with "
              "phFastPolylines (goals: warm at most 0.5, first at most 1)",
              "BM_Wide", [](const std::string& args) {
                  return std::optional<Peer>(Peer{"BM_WidePeer", args});
              });
    }

private:
    struct Result
    {
        std::vector<double> ms;
        std::vector<double> cpu;
        std::map<std::string, double> work;
        static double Median(std::vector<double> v)
        {
            std::sort(v.begin(), v.end());
            const std::size_t m = v.size() / 2;
            return v.size() % 2 == 1 ? v[m] : (v[m - 1] + v[m]) / 2;
        }
    };
    struct Peer
    {
        std::string name;
        std::string args;
    };
    const Result* Find(const std::string& name, const std::string& args) const
    {
        const auto rows = results_.find(name);
        if (rows == results_.end()) return nullptr;
        const auto row = rows->second.find(args);
        return row == rows->second.end() || row->second.ms.empty() ? nullptr : &row->second;
    }
    template <typename PeerOf>
    void Table(const char* title, const std::string& ours, PeerOf peerOf) const
    {
        const auto rows = results_.find(ours);
        if (rows == results_.end()) return;
        // Wall time, and beside it CPU time, which a machine busy with other work disturbs less.
        std::printf("\n%s\n%-44s %9s %12s %9s %9s %12s %9s\n", title, "arguments", "chart", "QCustomPlot",
                    "ratio", "chart cpu", "peer cpu", "cpu ratio");
        for (const auto& [args, mine] : rows->second) {
            const std::optional<Peer> peer = peerOf(args);
            if (!peer) continue;
            const Result* theirs = Find(peer->name, peer->args);
            if (!theirs) continue;
            const double m = Result::Median(mine.ms), t = Result::Median(theirs->ms);
            const double mc = Result::Median(mine.cpu), tc = Result::Median(theirs->cpu);
            char ratio[32] = "differs", cpuRatio[32] = "differs";
            if (mine.work == theirs->work) {
                std::snprintf(ratio, sizeof ratio, "%.3f", m / t);
                std::snprintf(cpuRatio, sizeof cpuRatio, "%.3f", mc / tc);
            }
            std::printf("%-44s %9.3f %12.3f %9s %9.3f %12.3f %9s\n", args.c_str(), m, t, ratio, mc, tc,
                        cpuRatio);
        }
    }
    std::map<std::string, std::map<std::string, Result>> results_;
};

} // namespace

int main(int argc, char** argv)
{
    RegisterWideRows();
    RatioReporter reporter;
    // The charts are widgets: they go while the application object still exists.
    return RunOffscreenBenchmarks(argc, argv, &reporter, [] { Charts().clear(); });
}
