// Response-curve recompute speed: one channel, one band and the sum, all channels of the 4x8
// build; then the sections the editor sums for one channel through scipy.signal.sosfreqz, side by
// side. scipy times its evaluation and returns the curve of every call it timed; each is held to
// the editor's first, and no ratio is given (status 1) when one differs or the script fails.
#include "response/curves/crossover_composer.h"
#include "response/curves/plot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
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

// Repetitions of the one-channel recompute, and of scipy's evaluation beside it: the two are
// compared median with median, in CPU time of the process on both sides.
constexpr int kRepetitions = 7;
// scipy's timed calls in each repetition.
constexpr int kScipyCalls = 50;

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
BENCHMARK(BM_ChannelRecompute)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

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

// Keeps the median CPU time per iteration of the one-channel benchmark for the comparison.
class CapturingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_name.function_name == "BM_ChannelRecompute" && run.run_type == Run::RT_Aggregate &&
                run.aggregate_name == "median" && run.repetitions == kRepetitions && !run.error_occurred)
                channelMicroseconds = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double channelMicroseconds = 0.0;
};

// A temporary file below TMPDIR (or /tmp); empty when none could be made.
std::string TemporaryFile(const char* stem)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string path = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" + stem + "XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0) return {};
    close(fd);
    return path;
}

// The sections the editor sums for one channel, one "b0 b1 b2 1 a1 a2" line each, for scipy to
// evaluate; the curves scipy's timed calls returned, as little-endian doubles.
struct ChannelFiles
{
    std::string sections;
    std::string curves;
    std::size_t count = 0; // sections
    ~ChannelFiles()
    {
        if (!sections.empty()) std::remove(sections.c_str());
        if (!curves.empty()) std::remove(curves.c_str());
    }
};

// Writes the channel's sections and returns the editor's total curve of them; nothing on failure.
std::optional<std::vector<double>> WriteChannel(ChannelFiles& files)
{
    Plot plot(nullptr);
    FillChannel(plot, 0);
    const auto sections = plot.SummedSections();
    if (!sections) return std::nullopt;
    files.sections = TemporaryFile("core_plot_sos");
    files.curves = TemporaryFile("core_plot_curves");
    if (files.sections.empty() || files.curves.empty()) return std::nullopt;
    files.count = sections->size();
    std::ofstream out(files.sections);
    out.precision(17);
    for (const BiquadCoefficients& c : *sections)
        out << c.b0 << ' ' << c.b1 << ' ' << c.b2 << " 1 " << c.a1 << ' ' << c.a2 << '\n';
    out.close();
    if (out.fail()) return std::nullopt;
    const auto& total = plot.Curve(Plot::kTotalSlot).Values();
    return std::vector<double>(total.begin(), total.end());
}

// The bytes of a file; empty when it cannot be read.
std::vector<char> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The whole doubles the bytes hold; a partial one at the end is left out.
std::vector<double> Doubles(const std::vector<char>& bytes)
{
    static_assert(std::endian::native == std::endian::little, "the curves file holds little-endian doubles");
    std::vector<double> values(bytes.size() / sizeof(double));
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
}

// How the scipy script ended, and the number it printed after `key`.
struct ScipyRun
{
    int status = -1;
    std::optional<double> value;
};

// Runs the scipy script with `arguments` and echoes what it prints, but for the line that
// begins with `key`.
ScipyRun RunScipy(const std::string& script, const std::string& arguments, const char* key)
{
    // numpy is slowed by these two where they are set; they are unset for this command alone.
    const std::string command =
        "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 " + script + " " + arguments + " 2>&1";
    ScipyRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    const std::string prefix = std::string(key) + " ";
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        if (std::strncmp(line, prefix.c_str(), prefix.size()) == 0) {
            run.value = std::strtod(line + prefix.size(), nullptr);
            continue;
        }
        std::fputs(line, stdout);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : (status == 0 ? -1 : status);
    return run;
}

// Why scipy's time cannot stand beside the editor's: its script, its time or any curve one of
// its timed calls returned, each refused by one check of its own; empty when they can. `worst`
// gets the largest difference of a point.
std::string Refusal(const ScipyRun& run, const std::vector<char>& curveBytes,
                    const std::vector<double>& editor, std::size_t calls, double& worst)
{
    if (run.status != 0)
        return "the scipy script ended with status " + std::to_string(run.status) +
               " (is there a /usr/bin/python3 with scipy?)";
    if (!(run.value.value_or(0.0) > 0.0)) return "the scipy script printed no time";
    const std::size_t expected = calls * editor.size() * sizeof(double);
    if (curveBytes.size() != expected)
        return "scipy returned " + std::to_string(curveBytes.size()) + " bytes of curves, where " +
               std::to_string(calls) + " timed calls of " + std::to_string(editor.size()) + " points give " +
               std::to_string(expected);
    const std::vector<double> values = Doubles(curveBytes);
    if (!std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); }))
        return "a curve scipy returned holds a point that is not a finite number";
    // Whole curves only: the lengths were checked above.
    worst = 0.0;
    std::size_t worstCall = 0;
    for (std::size_t call = 0; call < values.size() / editor.size(); ++call)
        for (std::size_t i = 0; i < editor.size(); ++i) {
            const double difference = std::fabs(values[call * editor.size() + i] - editor[i]);
            if (difference > worst) {
                worst = difference;
                worstCall = call;
            }
        }
    if (!(worst <= kAgreementDb)) {
        char text[200];
        std::snprintf(
            text, sizeof text,
            "timed call %zu of scipy's returned a curve %.3g dB off the editor's, more than %.0e dB: "
            "it evaluated other sections",
            worstCall + 1, worst, kAgreementDb);
        return text;
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // The script lies beside this source file, unless DSP_BENCH_DIR names another folder.
    const char* dir = std::getenv("DSP_BENCH_DIR");
    const std::string script = std::string(dir != nullptr ? dir : DSP_BENCH_SOURCE_DIR) + "/plot_scipy.py";

    ChannelFiles files;
    const std::optional<std::vector<double>> editorCurve = WriteChannel(files);
    if (!editorCurve) {
        std::printf("cannot write the channel's sections for scipy\n");
        return 1;
    }
    // scipy times its evaluation of the editor's own sections and returns the curve of every
    // call it timed; each must be the editor's, or the two times are of different work.
    const std::size_t calls = std::size_t{kRepetitions} * kScipyCalls;
    const ScipyRun scipy = RunScipy(script,
                                    files.sections + " " + files.curves + " " + std::to_string(kRepetitions) +
                                        " " + std::to_string(kScipyCalls),
                                    "scipy_cpu_us_per_channel");
    double worst = 0.0;
    if (const std::string why = Refusal(scipy, ReadBytes(files.curves), *editorCurve, calls, worst);
        !why.empty()) {
        std::printf("%s: no comparison\n", why.c_str());
        return 1;
    }
    const double scipyMicroseconds = scipy.value.value_or(0.0);

    CapturingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.channelMicroseconds <= 0.0) {
        std::printf("BM_ChannelRecompute was not run: no ratio\n");
        return 0;
    }
    std::printf("one channel, the same %zu sections, each curve scipy's timed calls returned within %.0e dB "
                "of the editor's "
                "(%.2g dB); median CPU time of %d repetitions: %.1f us here, %.1f us "
                "scipy.signal.sosfreqz: %.1f times faster\n",
                files.count, kAgreementDb, worst, kRepetitions, reporter.channelMicroseconds,
                scipyMicroseconds, scipyMicroseconds / reporter.channelMicroseconds);
    return 0;
}
