// Painting the strip chart: the whole picture (grid, axes, legend, tool bar and the channel
// lines reduced to pixel columns) into a QImage of 500 x 250 and of 1600 x 600, with 1e3 ... 1e6
// visible times, 1 and 8 channels, a random walk and white noise (every column a full-height
// stroke), pen widths 0 and 3. Goals at 500 x 250: 1e5 x 8 noise in 8 ms or less and in at most
// half QCustomPlot's time, at most QCustomPlot's time at every size, 1e6 x 8 within 16 ms.
// A repaint of unchanged samples reads the channels' column summaries kept from the paint
// before; BM_StripChartPaintAfterChange shows the cost of a paint after a change of samples.
// Beside it, when QCustomPlot is installed, its whole plot with the same graphs (adaptive
// sampling, no antialiasing) through toPainter into a same-size QImage; the ratios follow the
// table.

#include "instruments/strip_chart/ti_strip_chart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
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

void BM_StripChartPaint(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const int channels = static_cast<int>(state.range(2));
    const bool noise = state.range(3) != 0;
    const int pen = static_cast<int>(state.range(4));
    TiStripChart& chart = Chart(n, channels, noise);
    chart.SetBounds(0, 0, kSizes[size][0], kSizes[size][1]);
    for (int c = 0; c < channels; ++c)
        chart.SetChannelLineWidth(c, pen);
    QImage image(kSizes[size][0], kSizes[size][1], QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        chart.PaintTo(painter, 0, 0);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * n * channels);
}

// The same paint after a change of one sample per channel, written anew with its own value
// before each paint. Written at the oldest time (at:0), no column of the paint before can be
// kept and every sample on show is read again; written at the newest (at:1), as a recorder
// does, only the last column's samples are.
void BM_StripChartPaintAfterChange(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const int channels = static_cast<int>(state.range(2));
    const bool noise = state.range(3) != 0;
    const int at = state.range(4) != 0 ? n - 1 : 0;
    TiStripChart& chart = Chart(n, channels, noise);
    chart.SetBounds(0, 0, kSizes[size][0], kSizes[size][1]);
    for (int c = 0; c < channels; ++c)
        chart.SetChannelLineWidth(c, 0);
    const auto& rows = Samples(n, channels, noise);
    QImage image(kSizes[size][0], kSizes[size][1], QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (int c = 0; c < channels; ++c)
            chart.GetChannel(c)->SetDataItem(
                at, rows[static_cast<std::size_t>(c)][static_cast<std::size_t>(at)], icdsActual);
        QPainter painter(&image);
        chart.PaintTo(painter, 0, 0);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * n * channels);
}
BENCHMARK(BM_StripChartPaintAfterChange)
    ->ArgNames({"size", "n", "ch", "noise", "at"})
    ->ArgsProduct({{0}, {100000, 1000000}, {8}, {1}, {0, 1}})
    ->Args({1, 1000000, 8, 1, 0})
    ->Args({1, 1000000, 8, 1, 1})
    ->Unit(benchmark::kMillisecond);

void Args(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "n", "ch", "noise", "pen"});
    for (int size : {0, 1})
        for (int n : {1000, 10000, 100000, 1000000})
            for (int ch : {1, 8})
                for (int noise : {0, 1})
                    for (int pen : {0, 3})
                        b->Args({size, n, ch, noise, pen});
}
BENCHMARK(BM_StripChartPaint)->Apply(Args)->Unit(benchmark::kMillisecond);

#ifdef DSP_HAVE_QCUSTOMPLOT
void BM_QCustomPlotPaint(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0)), n = static_cast<int>(state.range(1));
    const int channels = static_cast<int>(state.range(2));
    const bool noise = state.range(3) != 0;
    const int pen = static_cast<int>(state.range(4));
    QCustomPlot plot;
    plot.resize(kSizes[size][0], kSizes[size][1]);
    plot.setNotAntialiasedElements(QCP::aeAll);
    plot.setBackground(Qt::black);
    QVector<double> keys(n);
    for (int i = 0; i < n; ++i)
        keys[i] = i;
    const auto& rows = Samples(n, channels, noise);
    for (int c = 0; c < channels; ++c) {
        QCPGraph* graph = plot.addGraph();
        graph->setAdaptiveSampling(true);
        graph->setPen(QPen(QColor::fromHsv(c * 40, 255, 255), pen));
        const auto& row = rows[static_cast<std::size_t>(c)];
        graph->setData(keys, QVector<double>(row.begin(), row.end()), true);
    }
    plot.xAxis->setRange(0, n - 1);
    plot.yAxis->setRange(0, 100);
    plot.legend->setVisible(true);
    QImage image(kSizes[size][0], kSizes[size][1], QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QCPPainter painter(&image);
        plot.toPainter(&painter, kSizes[size][0], kSizes[size][1]);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * n * channels);
}
BENCHMARK(BM_QCustomPlotPaint)->Apply(Args)->Unit(benchmark::kMillisecond);
#endif

// The console table, then per argument set our time over QCustomPlot's.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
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
        const auto ours = times_.find("BM_StripChartPaint");
        const auto theirs = times_.find("BM_QCustomPlotPaint");
        if (ours == times_.end() || theirs == times_.end()) return;
        std::printf("\n%-48s %10s %12s %7s\n", "arguments", "chart ms", "QCustomPlot", "ratio");
        for (const auto& [args, ms] : ours->second) {
            const auto peer = theirs->second.find(args);
            if (peer == theirs->second.end()) continue;
            std::printf("%-48s %10.3f %12.3f %7.2f\n", args.c_str(), ms, peer->second, ms / peer->second);
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> times_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Charts().clear();
    return 0;
}
