// Appending to the strip chart: one time and a sample for each of 8 channels, through a shown
// chart (offscreen), in update brackets of 1,000 times, as a recorder feeding it would, with the
// repaint that follows each 1,000 times. Modes: growing, a ring of 1e6 times, and trimming at
// 1e6 down to 5e5; each starting empty and with 1e7 times already held. The storing alone is
// timed too, without the repaints (which then wait until the run ends). Beside it the same
// appends into 8 std::vectors and, when QCustomPlot is installed, into 8 of its graph data
// containers (which keep the data only: no index search, scaling or events). Also: the heap
// each time costs, and the longest single append while one channel grows to 5e7 samples; and
// saving and loading a data file.

#include "bench/bench_qt.h"
#include "instruments/strip_chart/ti_strip_chart.h"
#include "platform/memory/large_block.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <vector>

#include <unistd.h>

#ifdef DSP_HAVE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

namespace {

constexpr int kChannels = 8;
constexpr int kBracket = 1000;

enum Mode
{
    kGrowing,
    kRing,
    kTrimming
};

// What malloc holds, and the big list blocks that the chart maps itself.
double HeapBytes()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd + MappedLargeBlockBytes());
}

// A slow sine from a table, so that the runs measure the stores and not libm.
const std::vector<double>& SampleTable()
{
    static const std::vector<double> table = [] {
        std::vector<double> v(4096);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = 50 + 40 * std::sin(static_cast<double>(i) * 2 * M_PI / static_cast<double>(v.size()));
        return v;
    }();
    return table;
}

double Sample(long long i, int channel)
{
    return SampleTable()[static_cast<std::size_t>(i * 3 + channel * 512) & 4095];
}

// A shown chart of 8 channels in the given buffer mode.
std::unique_ptr<TiStripChart> MakeChart(Mode mode, int channels = kChannels)
{
    auto chart = std::make_unique<TiStripChart>();
    chart->RemoveAllChannels();
    for (int c = 0; c < channels; ++c)
        chart->AddChannel(QStringLiteral("Channel %1").arg(c), chart->GetNextChannelColor(), iclsSolid, 1);
    if (mode == kRing) chart->SetRingBufferSize(1'000'000);
    if (mode == kTrimming) {
        chart->SetMaxBufferSize(1'000'000);
        chart->SetMinBufferSize(500'000);
    }
    chart->show();
    QApplication::processEvents();
    return chart;
}

void Append(TiStripChart& chart, long long& t, int count, bool bracket, int channels = kChannels)
{
    if (bracket) chart.BeginUpdate();
    for (int k = 0; k < count; ++k, ++t) {
        chart.AddIndexTime(static_cast<double>(t));
        for (int c = 0; c < channels; ++c)
            chart.SetChannelData(c, -1, Sample(t, c));
    }
    if (bracket) chart.EndUpdate();
}

// The longest single append (a time and one sample, no bracket) while one channel grows to
// 5e7 samples: growth must never stop the recorder for long. On a busy machine the wall time
// also counts the time slices others took, so the appends that grew the lists are timed on
// this thread's own CPU clock as well. It runs first: once big blocks have been freed, the
// allocator serves blocks up to 32 MB from the heap, and growing those copies them.
double ThreadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void BM_StripChartLongestAppend(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto chart = MakeChart(kGrowing, 1);
        const TiDoubleList& times = chart->GetTimeIndexes();
        double longest = 0;
        double longestGrowthCpu = 0;
        long long over5ms = 0;
        long long t = 0;
        while (t < 50'000'000) {
            const bool grows = times.GetCount() == times.GetCapacity();
            const double cpuStart = grows ? ThreadCpuMs() : 0;
            const auto start = Clock::now();
            Append(*chart, t, 1, false, 1);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (grows) longestGrowthCpu = std::max(longestGrowthCpu, ThreadCpuMs() - cpuStart);
            longest = std::max(longest, ms);
            over5ms += ms > 5;
        }
        state.counters["longest_ms"] = longest;
        state.counters["appends_over_5ms"] = static_cast<double>(over5ms);
        state.counters["longest_growth_cpu_ms"] = longestGrowthCpu;
    }
}
BENCHMARK(BM_StripChartLongestAppend)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StripChartAppend(benchmark::State& state)
{
    const auto mode = static_cast<Mode>(state.range(0));
    const long long held = state.range(1);
    const bool bracket = state.range(2) != 0;
    const bool repaint = state.range(3) != 0;
    auto chart = MakeChart(mode);
    long long t = 0;
    while (t < held)
        Append(*chart, t, kBracket, true);
    QApplication::processEvents();
    for (auto _ : state) {
        Append(*chart, t, kBracket, bracket);
        if (repaint) QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations() * kBracket * kChannels);
    state.counters["times_held"] = chart->GetIndexCount();
}
BENCHMARK(BM_StripChartAppend)
    ->ArgNames({"mode", "held", "bracket", "repaint"})
    ->Args({kGrowing, 0, 1, 1})
    ->Args({kGrowing, 10'000'000, 1, 1})
    ->Args({kRing, 0, 1, 1})
    ->Args({kRing, 10'000'000, 1, 1})
    ->Args({kTrimming, 0, 1, 1})
    ->Args({kTrimming, 10'000'000, 1, 1})
    ->Args({kGrowing, 0, 0, 1})
    ->Args({kGrowing, 0, 1, 0})
    ->Args({kGrowing, 10'000'000, 1, 0})
    ->Args({kRing, 10'000'000, 1, 0})
    ->Args({kGrowing, 0, 0, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_VectorAppend(benchmark::State& state)
{
    std::vector<double> times;
    std::vector<std::vector<double>> channels(kChannels);
    long long t = 0;
    for (auto _ : state) {
        for (int k = 0; k < kBracket; ++k, ++t) {
            times.push_back(static_cast<double>(t));
            for (int c = 0; c < kChannels; ++c)
                channels[static_cast<std::size_t>(c)].push_back(Sample(t, c));
        }
        benchmark::DoNotOptimize(channels.back().data());
    }
    state.SetItemsProcessed(state.iterations() * kBracket * kChannels);
}
BENCHMARK(BM_VectorAppend)->Unit(benchmark::kMicrosecond);

#ifdef DSP_HAVE_QCUSTOMPLOT
void BM_QCustomPlotAppend(benchmark::State& state)
{
    std::vector<QSharedPointer<QCPGraphDataContainer>> channels;
    for (int c = 0; c < kChannels; ++c)
        channels.push_back(QSharedPointer<QCPGraphDataContainer>::create());
    long long t = 0;
    for (auto _ : state) {
        for (int k = 0; k < kBracket; ++k, ++t)
            for (int c = 0; c < kChannels; ++c)
                channels[static_cast<std::size_t>(c)]->add(
                    QCPGraphData(static_cast<double>(t), Sample(t, c)));
    }
    state.SetItemsProcessed(state.iterations() * kBracket * kChannels);
}
BENCHMARK(BM_QCustomPlotAppend)->Unit(benchmark::kMicrosecond);
#endif

// Heap per time index: 1e6 times into a growing chart, 2e6 into a ring of 1e6 (full, turned).
void BM_StripChartHeapPerTime(benchmark::State& state)
{
    const auto mode = static_cast<Mode>(state.range(0));
    for (auto _ : state) {
        // The chart's own set-up is not part of what a time costs; the ring's block is.
        auto chart = MakeChart(kGrowing);
        const double before = HeapBytes();
        if (mode == kRing) chart->SetRingBufferSize(1'000'000);
        long long t = 0;
        const long long count = mode == kRing ? 2'000'000 : 1'000'000;
        while (t < count)
            Append(*chart, t, kBracket, true);
        state.counters["heap_bytes_per_time"] = (HeapBytes() - before) / chart->GetIndexCount();
    }
}
BENCHMARK(BM_StripChartHeapPerTime)
    ->ArgNames({"mode"})
    ->Arg(kGrowing)
    ->Arg(kRing)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_VectorHeapPerTime(benchmark::State& state)
{
    for (auto _ : state) {
        const double before = HeapBytes();
        std::vector<double> times;
        std::vector<std::vector<double>> channels(kChannels);
        for (long long t = 0; t < 1'000'000; ++t) {
            times.push_back(static_cast<double>(t));
            for (int c = 0; c < kChannels; ++c)
                channels[static_cast<std::size_t>(c)].push_back(Sample(t, c));
        }
        state.counters["heap_bytes_per_time"] = (HeapBytes() - before) / 1e6;
    }
}
BENCHMARK(BM_VectorHeapPerTime)->Iterations(1)->Unit(benchmark::kMillisecond);

#ifdef DSP_HAVE_QCUSTOMPLOT
void BM_QCustomPlotHeapPerTime(benchmark::State& state)
{
    for (auto _ : state) {
        const double before = HeapBytes();
        std::vector<QSharedPointer<QCPGraphDataContainer>> channels;
        for (int c = 0; c < kChannels; ++c)
            channels.push_back(QSharedPointer<QCPGraphDataContainer>::create());
        for (long long t = 0; t < 1'000'000; ++t)
            for (int c = 0; c < kChannels; ++c)
                channels[static_cast<std::size_t>(c)]->add(
                    QCPGraphData(static_cast<double>(t), Sample(t, c)));
        state.counters["heap_bytes_per_time"] = (HeapBytes() - before) / 1e6;
    }
}
BENCHMARK(BM_QCustomPlotHeapPerTime)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

// Saving and loading a data file of 1e5 times of 8 channels.
void BM_StripChartSaveLoad(benchmark::State& state)
{
    const bool load = state.range(0) != 0;
    auto chart = MakeChart(kGrowing);
    long long t = 0;
    while (t < 100'000)
        Append(*chart, t, kBracket, true);
    const QString path = QDir::temp().filePath(QStringLiteral("bench_strip_chart_%1.xml").arg(getpid()));
    chart->SaveToXMLFile(path);
    for (auto _ : state) {
        if (load)
            chart->LoadFromXMLFile(path);
        else
            chart->SaveToXMLFile(path);
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    QFile::remove(path);
}
BENCHMARK(BM_StripChartSaveLoad)->ArgNames({"load"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
