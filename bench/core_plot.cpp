// Response-curve recompute speed: one channel, one band and the sum, all channels of the 4x8
// build; then the sections the editor sums for one channel through scipy.signal.sosfreqz, side by
// side. scipy's curve is held to the editor's first: no time is taken when they differ.
#include "response/curves/crossover_composer.h"
#include "response/curves/plot.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// scipy's curve and the editor's agree to within this on every grid point, or they do not
// evaluate the same sections.
constexpr double kAgreementDb = 1e-6;

struct Band
{
    double gain, frequency, q;
    int type;
};

// An input channel with every slot in use: eight bands, an 8th-order Bessel high pass and an
// 8th-order Butterworth low pass (four sections each, the last moved into the marker slot).
void FillChannel(Plot& plot, int variant)
{
    const Band bands[8] = {{3.0, 40.0, 0.7, 2},    {-4.5, 120.0, 1.4, 1},  {2.0, 350.0, 2.5, 1},
                           {-6.0, 900.0, 4.0, 1},  {5.5, 2100.0, 1.0, 1},  {-3.0, 4800.0, 8.0, 1},
                           {1.5, 9000.0, 1.26, 1}, {-2.5, 12000.0, 0.7, 3}};
    for (int b = 0; b < 8; ++b) {
        const Band& band = bands[b];
        plot.Curve(b).SetFilter(band.gain + 0.5 * variant, band.frequency, band.q, band.type);
    }
    ComposeCrossover(plot, true, 16, 30.0 + variant, CrossoverFirstSlot(8, true)); // Bessel -48dB/oct
    ComposeCrossover(plot, false, 8, 16000.0 - variant,
                     CrossoverFirstSlot(8, false)); // Butterworth -48dB/oct
    plot.Sum();
}

void BM_ChannelRecompute(benchmark::State& state)
{
    Plot plot(nullptr);
    int variant = 0;
    for (auto _ : state) {
        FillChannel(plot, variant & 7);
        ++variant;
        benchmark::DoNotOptimize(plot.Curve(Plot::kTotalSlot).Values().data());
    }
}
BENCHMARK(BM_ChannelRecompute)->Unit(benchmark::kMicrosecond);

// The channel set again with the sections it already holds, as a redraw of every channel does
// for the channels that did not change.
void BM_ChannelUnchanged(benchmark::State& state)
{
    Plot plot(nullptr);
    FillChannel(plot, 0);
    for (auto _ : state) {
        FillChannel(plot, 0);
        benchmark::DoNotOptimize(plot.Curve(Plot::kTotalSlot).Values().data());
    }
}
BENCHMARK(BM_ChannelUnchanged)->Unit(benchmark::kMicrosecond);

void BM_OneBandAndSum(benchmark::State& state)
{
    Plot plot(nullptr);
    FillChannel(plot, 0);
    double gain = -12.0;
    for (auto _ : state) {
        plot.Curve(3).SetFilter(gain, 900.0, 4.0, ftPeak);
        plot.Sum();
        gain = gain >= 12.0 ? -12.0 : gain + 0.5;
        benchmark::DoNotOptimize(plot.Curve(Plot::kTotalSlot).Values().data());
    }
}
BENCHMARK(BM_OneBandAndSum)->Unit(benchmark::kMicrosecond);

void BM_AllChannels4x8(benchmark::State& state)
{
    constexpr int kChannels = 12; // N_IN + N_OUT of the 4x8 build
    std::vector<std::unique_ptr<Plot>> plots;
    for (int c = 0; c < kChannels; ++c)
        plots.push_back(std::make_unique<Plot>(nullptr));
    int round = 0;
    for (auto _ : state) {
        // Each channel's sections differ from the round before, so that every one is computed.
        for (int c = 0; c < kChannels; ++c)
            FillChannel(*plots[static_cast<std::size_t>(c)], (c + round) & 7);
        ++round;
        benchmark::DoNotOptimize(plots.back()->Curve(Plot::kTotalSlot).Values().data());
    }
}
BENCHMARK(BM_AllChannels4x8)->Unit(benchmark::kMicrosecond);

// Keeps the per-iteration time of the one-channel benchmark for the comparison.
class CapturingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if ((run.benchmark_name() == "BM_ChannelRecompute" ||
                 run.benchmark_name() == "BM_ChannelRecompute_median") &&
                run.iterations > 0)
                channelMicroseconds = run.GetAdjustedRealTime(); // microseconds; the median when repeated
        ConsoleReporter::ReportRuns(runs);
    }
    double channelMicroseconds = 0.0;
};

// A temporary file; empty when none could be made.
std::string TemporaryFile(const char* stem)
{
    std::string path = std::string("/tmp/") + stem + "XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) return {};
    close(fd);
    return path;
}

// The sections the editor sums for one channel, one "b0 b1 b2 1 a1 a2" line each, and its total
// curve, one dB value a line: scipy evaluates the first and is held to the second.
struct ChannelFiles
{
    std::string sections;
    std::string curve;
    std::size_t count = 0; // sections
    ~ChannelFiles()
    {
        if (!sections.empty()) std::remove(sections.c_str());
        if (!curve.empty()) std::remove(curve.c_str());
    }
};

bool WriteChannel(ChannelFiles& files)
{
    Plot plot(nullptr);
    FillChannel(plot, 0);
    const auto sections = plot.SummedSections();
    if (!sections) return false;
    files.sections = TemporaryFile("core_plot_sos");
    files.curve = TemporaryFile("core_plot_curve");
    if (files.sections.empty() || files.curve.empty()) return false;
    files.count = sections->size();
    std::ofstream out(files.sections);
    out.precision(17);
    for (const BiquadCoefficients& c : *sections)
        out << c.b0 << ' ' << c.b1 << ' ' << c.b2 << " 1 " << c.a1 << ' ' << c.a2 << '\n';
    std::ofstream curve(files.curve);
    curve.precision(17);
    for (double v : plot.Curve(Plot::kTotalSlot).Values())
        curve << v << '\n';
    out.close();
    curve.close();
    return !out.fail() && !curve.fail();
}

// Runs the scipy script with `arguments`, echoes what it prints and returns the number that
// follows `key` on a line of its own; nothing when no line carries it.
std::optional<double> RunScipy(const std::string& script, const std::string& arguments, const char* key)
{
    // numpy is slowed by these two where they are set; they are unset for this command alone.
    const std::string command =
        "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 " + script + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::optional<double> value;
    const std::string prefix = std::string(key) + " ";
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        if (std::strncmp(line, prefix.c_str(), prefix.size()) == 0) {
            value = std::strtod(line + prefix.size(), nullptr);
            continue;
        }
        std::fputs(line, stdout);
    }
    pclose(pipe);
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The script lies beside this source file, unless DSP_BENCH_DIR names another folder.
    const char* dir = std::getenv("DSP_BENCH_DIR");
    std::string folder = dir != nullptr ? dir : __FILE__;
    if (dir == nullptr) folder = folder.substr(0, folder.find_last_of('/'));
    const std::string script = folder + "/plot_scipy.py";

    // Before anything is timed: scipy must draw the editor's own curve from the editor's own
    // sections, or a ratio of the two times compares different work.
    ChannelFiles files;
    if (!WriteChannel(files)) {
        std::printf("cannot write the channel's sections for scipy\n");
        return 1;
    }
    const std::optional<double> difference =
        RunScipy(script, "check " + files.sections + " " + files.curve, "max_difference_db");
    if (!difference) {
        std::printf("scipy comparison not run (no /usr/bin/python3 with scipy?)\n");
    } else if (!(*difference <= kAgreementDb)) {
        std::printf("scipy's curve differs from the editor's by %.3g dB, more than %.0e dB: they "
                    "evaluate different sections, so no time is taken and no ratio given\n",
                    *difference, kAgreementDb);
        return 1;
    }

    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!difference || reporter.channelMicroseconds <= 0.0) return 0;

    const std::optional<double> scipy = RunScipy(script, "time " + files.sections, "scipy_us_per_channel");
    if (!scipy || *scipy <= 0.0) {
        std::printf("scipy timing failed\n");
        return 1;
    }
    std::printf("one channel, the same %zu sections and curve (within %.0e dB): %.1f us here, %.1f us "
                "scipy.signal.sosfreqz: %.1f times faster\n",
                files.count, kAgreementDb, reporter.channelMicroseconds, *scipy,
                *scipy / reporter.channelMicroseconds);
    return 0;
}
