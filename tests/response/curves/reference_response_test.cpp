// The curves against responses computed by an independent route (make_reference.py: analogue
// prototypes, scipy.signal.bilinear prewarped at f0, scipy.signal.freqz).
#include "response/curves/crossover_composer.h"
#include "response/curves/plot.h"
#include "tests/response/curves/recording_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Largest difference, in dB, allowed between a computed curve point and its reference value.
constexpr double kToleranceDb = 0.01;

// One filter section: the parameters passed to SetFilterEx and the expected dB at each of the 130
// reference points.
struct ReferenceSection
{
    const char* name;
    int type;
    double gain;
    double frequency;
    double q;
    float p2;
    float p3;
    double db[130];
};

// code is the slope code passed to ComposeCrossover, and highPass picks the direction.
struct ReferenceCrossover
{
    int code;
    bool highPass;
    double frequency;
    double db[130];
};

struct ReferenceBand
{
    double gain;
    double frequency;
    float q;
    int type;
};

// One output channel: five bands set with SetFilter, a high-pass and a low-pass crossover, and the
// expected dB of their total.
struct ReferenceChannel
{
    ReferenceBand bands[5];
    int highPassCode;
    double highPassFrequency;
    int lowPassCode;
    double lowPassFrequency;
    double db[130];
};

#include "tests/response/curves/reference_responses.inc"

// Every db array holds 130 values, so the included point table must have exactly that many
// entries.
static_assert(kReferencePointCount == 130);

// Entry k of db is compared with values at grid point kReferencePoints[k], not at k. The loop
// stops after five mismatches, so a curve that is wrong everywhere reports five failures rather
// than 130.
void ExpectMatches(const PlotCurve::Response& values, const double (&db)[130], const std::string& what)
{
    int failures = 0;
    for (int k = 0; k < kReferencePointCount && failures < 5; ++k) {
        const auto point = static_cast<std::size_t>(kReferencePoints[k]);
        if (std::abs(values[point] - db[k]) > kToleranceDb) {
            ++failures;
            ADD_FAILURE() << what << ": point " << point << " is " << values[point] << " dB, reference "
                          << db[k] << " dB";
        }
    }
}

TEST(ReferenceResponse, SingleSections)
{
    for (const ReferenceSection& r : kReferenceSections) {
        PlotCurve curve;
        curve.SetFilterEx(r.gain, r.frequency, r.q, r.type, r.p2, r.p3);
        ExpectMatches(curve.Values(), r.db, r.name);
    }
}

TEST(ReferenceResponse, EveryCrossoverSlopeBothDirections)
{
    for (const ReferenceCrossover& r : kReferenceCrossovers) {
        // No display is attached; only the total curve's values are checked.
        Plot plot(nullptr);
        const int first = 5; // an output's high-pass slots
        ComposeCrossover(plot, r.highPass, r.code, r.frequency, first);
        plot.Sum();
        ExpectMatches(plot.Curve(Plot::kTotalSlot).Values(), r.db,
                      "slope code " + std::to_string(r.code) + (r.highPass ? " high pass" : " low pass"));
    }
}

TEST(ReferenceResponse, OutputChannelComposedSlotBySlot)
{
    RecordingDisplay display;
    Plot plot(&display);
    const ReferenceChannel& r = kReferenceChannel;
    constexpr int kBands = 5;
    for (int b = 0; b < kBands; ++b) {
        const ReferenceBand& band = r.bands[b];
        plot.Curve(b).SetFilter(band.gain, band.frequency, band.q, band.type);
        plot.DrawMarker(b, static_cast<float>(band.gain), 0);
    }
    ComposeCrossover(plot, true, r.highPassCode, r.highPassFrequency, kBands);
    // The low-pass slots start six after the high-pass slots, at slot 11.
    ComposeCrossover(plot, false, r.lowPassCode, r.lowPassFrequency, kBands + 6);
    // Slot 20 is never summed: whatever it holds must not show.
    plot.Curve(20).SetFilter(12.0, 1000.0, 1.0, ftPeak);
    // The assertions below expect this to hand the display exactly one series, slot 21 with 4096
    // points, and seven markers.
    plot.DrawResponse(4);

    ExpectMatches(plot.Curve(Plot::kTotalSlot).Values(), r.db, "output channel");
    ASSERT_EQ(display.series.size(), 1u);
    EXPECT_EQ(display.series[0].plotIndex, 21);
    EXPECT_EQ(display.series[0].color, 0xFFFF00u); // aqua, the 3x6 build's output 1
    ASSERT_EQ(display.series[0].y.size(), 4096u);
    EXPECT_EQ(display.series[0].y,
              std::vector<double>(plot.Curve(21).Values().begin(), plot.Curve(21).Values().end()));

    // Five band markers (squares), then the high-pass marker in slot 10 and the low-pass marker
    // in slot 16, circles on the 0 dB line at the crossover frequencies.
    ASSERT_EQ(display.blocks.size(), 7u);
    for (int b = 0; b < kBands; ++b) {
        EXPECT_EQ(display.blocks[static_cast<std::size_t>(b)].block, b);
        EXPECT_EQ(display.blocks[static_cast<std::size_t>(b)].shape, 0);
        EXPECT_FLOAT_EQ(static_cast<float>(display.blocks[static_cast<std::size_t>(b)].value),
                        static_cast<float>(r.bands[b].gain));
    }
    const auto& hp = display.blocks[5];
    EXPECT_EQ(hp.block, 10);
    EXPECT_EQ(hp.shape, 1);
    EXPECT_EQ(hp.value, 0.0);
    EXPECT_EQ(hp.color, 0xF0FBFFu); // cream
    // The position is log10(f) / log10(24000) scaled to 4096 points; for example, 1000 Hz gives 3
    // / 4.3802 × 4096 ≈ 2805.4.
    EXPECT_NEAR(hp.position, std::log10(r.highPassFrequency) / std::log10(24000.0) * 4096.0, 1e-9);
    const auto& lp = display.blocks[6];
    EXPECT_EQ(lp.block, 16);
    EXPECT_EQ(lp.color, 0x000080u); // maroon
    EXPECT_NEAR(lp.position, std::log10(r.lowPassFrequency) / std::log10(24000.0) * 4096.0, 1e-9);
}

} // namespace
