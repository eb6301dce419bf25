// Painting the strip chart: the whole picture (grid, axes, legend, tool bar and the channel
// lines reduced to pixel columns) into a QImage of 500 x 250 and of 1600 x 600, with 1e3 ... 1e6
// visible times, 1 and 8 channels, a random walk and white noise (every column a full-height
// stroke), with one-pixel pens and, for 1e5 x 8 noise, pens 2 and 3 pixels wide. Two paints of
// the chart:
//   kept    a repaint of unchanged samples: the channels' column summaries kept from the paint
//           before are drawn again and no sample is read (counted: channel columns drawn);
//   full    the paint after a change of samples: one sample per channel written at the oldest
//           time, so that no column can be kept and every sample on show is read again
//           (counted: samples read).
// Beside each, QCustomPlot's own way to the same picture (adaptive sampling, no antialiasing,
// the same graphs, pens and plot area, so that both reduce the samples to the same number of
// pixel columns):
//   kept    beside QCustomPlot's repaint of unchanged data, which draws the buffers its last
//           replot left onto the widget (rendered into a same-size QImage) and reads no sample;
//   full    beside its whole plot drawn anew: with one-pixel pens through toPainter into a
//           same-size QImage, with wide pens by replot (queued refresh: the buffers drawn, the
//           widget's repaint left to the event loop) with phFastPolylines, which strokes each
//           graph as one polyline.
// Each ratio is the median of the repetitions over the median of the peer's, printed only
// where both sides drew the same number of graphs, samples and pen width over the same plot
// area. Goals: the full paint at 500 x 250, 1e5 x 8 noise in 8 ms or less and in at most half
// QCustomPlot's time, and 1e6 x 8 within 16 ms (at 500 x 250 only: 1600 x 600 has no time
// goal); the full paint in at most QCustomPlot's time at every size; with pens 2 and 3 pixels
// wide, the full paint in at most half QCustomPlot's replot at both sizes. The kept repaint has
// no goal against the peer: copying buffers is not drawing. Beside them, without a peer: the
// paint after a change at the newest time, as a recorder writes, which reads the last column's
// samples again.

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

// What both sides drew, set as counters so that a ratio is printed only where they agree.
void CountWork(benchmark::State& state, int graphs, int samples, int pen, int plotWidth, int plotHeight)
{
    state.counters["graphs"] = graphs;
    state.counters["samples"] = samples;
    state.counters["pen"] = pen;
    state.counters["plot_w"] = plotWidth;
    state.counters["plot_h"] = plotHeight;
}

void CountChartWork(benchmark::State& state, const TiStripChart& chart)
{
    const TiStripChartLayout& area = chart.GetLayout();
    CountWork(state, chart.GetChannelCount(), chart.GetIndexCount(), chart.GetChannelLineWidth(0),
              area.PlotWidth, area.PlotHeight);
}

// A repaint of unchanged samples.
void BM_StripChartPaintKept(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const int channels = static_cast<int>(state.range(2));
    TiStripChart& chart =
        ShownChart(size, n, channels, state.range(3) != 0, static_cast<int>(state.range(4)));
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
    const bool noise = state.range(3) != 0;
    const bool newest = state.range(4) != 0;
    const int at = newest ? n - 1 : 0;
    TiStripChart& chart = ShownChart(size, n, channels, noise, static_cast<int>(state.range(5)));
    const auto& rows = Samples(n, channels, noise);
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

// And with wide pens: 1e5 x 8 noise, every column a stroke nearly the plot's height.
void ForEachWidePen(const std::function<void(int, int)>& f)
{
    for (int size : {0, 1})
        for (int pen : {2, 3})
            f(size, pen);
}

void PenArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "n", "ch", "noise", "pen"});
    ForEachPeerSize([b](int size, int n, int ch, int noise) { b->Args({size, n, ch, noise, 0}); });
    ForEachWidePen([b](int size, int pen) { b->Args({size, 100000, 8, 1, pen}); });
}

void AfterChangeArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "n", "ch", "noise", "at", "pen"});
    ForEachPeerSize([b](int size, int n, int ch, int noise) { b->Args({size, n, ch, noise, 0, 0}); });
    ForEachWidePen([b](int size, int pen) { b->Args({size, 100000, 8, 1, 0, pen}); });
    for (const auto& [size, n] : {std::pair{0, 100000}, std::pair{0, 1000000}, std::pair{1, 1000000}})
        b->Args({size, n, 8, 1, 1, 0});
}

BENCHMARK(BM_StripChartPaintKept)->Apply(PenArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripChartPaintAfterChange)->Apply(AfterChangeArgs)->Unit(benchmark::kMillisecond);

#ifdef DSP_HAVE_QCUSTOMPLOT
// QCustomPlot with the graphs, pens and plot area of the chart of the same arguments (size, n,
// ch, noise, pen), replotted once; nullopt, with the run skipped, when its plot area is not the
// chart's.
class PeerPlot
{
public:
    explicit PeerPlot(benchmark::State& state)
    {
        const int size = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
        const int channels = static_cast<int>(state.range(2));
        const bool noise = state.range(3) != 0;
        const int pen = static_cast<int>(state.range(4));
        const int width = kSizes[size][0], height = kSizes[size][1];
        plot_.resize(width, height);
        // Hidden, the widget gets no resize event to set its viewport from.
        plot_.setViewport(QRect(0, 0, width, height));
        plot_.setNotAntialiasedElements(QCP::aeAll);
        plot_.setPlottingHint(QCP::phFastPolylines, pen > 1);
        plot_.setBackground(Qt::black);
        QVector<double> keys(n);
        for (int i = 0; i < n; ++i)
            keys[i] = i;
        const auto& rows = Samples(n, channels, noise);
        for (int c = 0; c < channels; ++c) {
            QCPGraph* graph = plot_.addGraph();
            graph->setAdaptiveSampling(true);
            graph->setPen(QPen(QColor::fromHsv(c * 40, 255, 255), pen));
            const auto& row = rows[static_cast<std::size_t>(c)];
            graph->setData(keys, QVector<double>(row.begin(), row.end()), true);
        }
        plot_.xAxis->setRange(0, n - 1);
        plot_.yAxis->setRange(0, 100);
        plot_.legend->setVisible(true);
        // The chart's plot area, so that both lay the samples out over as many pixel columns.
        const TiStripChartLayout& area = ShownChart(size, n, channels, noise, pen).GetLayout();
        plot_.axisRect()->setAutoMargins(QCP::msNone);
        plot_.axisRect()->setMargins(
            QMargins(area.PlotLeft, area.PlotTop, width - 1 - area.PlotRight, height - 1 - area.PlotBottom));
        plot_.replot(QCustomPlot::rpQueuedRefresh);
        int samples = plot_.graphCount() > 0 ? plot_.graph(0)->dataCount() : 0;
        for (int g = 0; g < plot_.graphCount(); ++g)
            if (plot_.graph(g)->dataCount() != samples || plot_.graph(g)->pen().width() != pen) samples = -1;
        CountWork(state, plot_.graphCount(), samples, pen, plot_.axisRect()->width(),
                  plot_.axisRect()->height());
        if (plot_.axisRect()->width() != area.PlotWidth || plot_.axisRect()->height() != area.PlotHeight)
            state.SkipWithError("QCustomPlot's plot area differs from the chart's");
    }
    QCustomPlot& Plot() { return plot_; }
    QImage Image() const { return QImage(plot_.size(), QImage::Format_ARGB32_Premultiplied); }

private:
    QCustomPlot plot_;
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

// With wide pens: its replot, each graph stroked as one polyline (phFastPolylines).
void BM_QCustomPlotReplot(benchmark::State& state)
{
    PeerPlot peer(state);
    for (auto _ : state)
        peer.Plot().replot(QCustomPlot::rpQueuedRefresh);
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
    b->ArgNames({"size", "n", "ch", "noise", "pen"});
    ForEachPeerSize([b](int size, int n, int ch, int noise) { b->Args({size, n, ch, noise, 0}); });
}

void PeerReplotArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "n", "ch", "noise", "pen"});
    ForEachWidePen([b](int size, int pen) { b->Args({size, 100000, 8, 1, pen}); });
}

BENCHMARK(BM_QCustomPlotPaint)->Apply(PeerFullArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCustomPlotReplot)->Apply(PeerReplotArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QCustomPlotRepaint)->Apply(PenArgs)->Unit(benchmark::kMillisecond);
#endif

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
            for (const char* key : {"graphs", "samples", "pen", "plot_w", "plot_h"}) {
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
        Table("full: the paint after a change, reading every sample, beside QCustomPlot's toPainter "
              "(pen 0) or replot with phFastPolylines (wide pens)",
              "BM_StripChartPaintAfterChange", [](const std::string& args) -> std::optional<Peer> {
                  // "/size:0/n:1000/ch:1/noise:0/at:0/pen:0": the peer has no "at".
                  const auto at = args.find("/at:");
                  if (at == std::string::npos || args.compare(at, 6, "/at:0/") != 0) return std::nullopt;
                  const std::string peerArgs = args.substr(0, at) + args.substr(at + 5);
                  const bool wide = peerArgs.find("/pen:0") == std::string::npos;
                  return Peer{wide ? "BM_QCustomPlotReplot" : "BM_QCustomPlotPaint", peerArgs};
              });
    }

private:
    struct Result
    {
        std::vector<double> ms;
        std::map<std::string, double> work;
        double Median() const
        {
            std::vector<double> v = ms;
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
        std::printf("\n%s\n%-44s %9s %12s %9s\n", title, "arguments", "chart", "QCustomPlot", "ratio");
        for (const auto& [args, mine] : rows->second) {
            const std::optional<Peer> peer = peerOf(args);
            if (!peer) continue;
            const Result* theirs = Find(peer->name, peer->args);
            if (!theirs) continue;
            const double m = mine.Median(), t = theirs->Median();
            char ratio[32] = "differs";
            if (mine.work == theirs->work) std::snprintf(ratio, sizeof ratio, "%.3f", m / t);
            std::printf("%-44s %9.3f %12.3f %9s\n", args.c_str(), m, t, ratio);
        }
    }
    std::map<std::string, std::map<std::string, Result>> results_;
};

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    // The charts are widgets: they go while the application object still exists.
    return RunOffscreenBenchmarks(argc, argv, &reporter, [] { Charts().clear(); });
}
