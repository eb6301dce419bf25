/*
 * Tests the Plot's 22 curve slots. Slots 0 to 19 are summed into the total slot 21, with slot 20
 * left out. Responses are drawn in per-channel colours and markers at a slot's frequency in its
 * colour. Crossovers are composed into slots with the last section moved into the marker slot, and
 * the cascade of the summed sections must match the total. A RecordingDisplay receives the drawing
 * calls and keeps the series and marker blocks for inspection.
 */
#include "response/curves/crossover_composer.h"
#include "response/curves/plot.h"
#include "response/curves/plot_colors.h"
#include "tests/response/curves/recording_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <vector>

namespace {

TEST(Plot, FreshPlotSumsToZero)
{
    RecordingDisplay display;
    Plot plot(&display);
    EXPECT_EQ(plot.Count(), 22);
    // Drawing channel 0 sums first, so a fresh plot's total is 0 dB at every point.
    plot.DrawResponse(0);
    ASSERT_EQ(display.series.size(), 1u);
    for (double v : display.series[0].y)
        ASSERT_EQ(v, 0.0);
    EXPECT_EQ(display.series[0].color, 0x0000FFu); // red, input A
    EXPECT_EQ(display.series[0].style, 0);
}

TEST(Plot, SumAddsSlotsZeroToNineteenOnly)
{
    Plot plot(nullptr);
    for (int s = 0; s < 20; ++s)
        plot.Curve(s).SetFilter(0.5, 100.0 * (s + 1), 1.0, ftPeak);
    plot.Curve(20).SetFilter(12.0, 1000.0, 1.0, ftPeak);
    // Slot 21 is the total, so its own filter is overwritten by the sum of slots 0 to 19, and slot
    // 20's 12 dB peak must not appear in it.
    plot.Curve(21).SetFilter(-12.0, 3000.0, 1.0, ftPeak); // overwritten by the sum
    plot.Sum();
    for (int i = 0; i < kGridPoints; i += 7) {
        double expected = 0.0;
        for (int s = 0; s < 20; ++s)
            expected += plot.Curve(s).Values()[static_cast<std::size_t>(i)];
        ASSERT_NEAR(plot.Curve(21).Values()[static_cast<std::size_t>(i)], expected, 1e-12) << "point " << i;
    }
}

TEST(Plot, DrawResponseUsesTheChannelColourOfEitherBuild)
{
    RecordingDisplay display;
    Plot plot(&display);
    const CurveColor expected[] = {0x0000FF, 0x00FFFF, 0xFF0000, 0xF0CAA6, 0xFFFF00, 0xFF00FF,
                                   0x800080, 0xF0FBFF, 0x000080, 0x008080, 0x800000, 0xC0C0C0};
    for (int ch = 0; ch < 12; ++ch)
        plot.DrawResponse(ch);
    ASSERT_EQ(display.series.size(), 12u);
    for (std::size_t ch = 0; ch < 12; ++ch)
        EXPECT_EQ(display.series[ch].color, expected[ch]) << ch;
    // A channel with no colour is summed but not drawn.
    plot.Curve(0).SetFilter(6.0, 1000.0, 1.0, ftPeak);
    // Channels 12 and -1 have no colour: the sum still runs, as slot 21's 6 dB at point 2805
    // shows, but nothing is drawn.
    plot.DrawResponse(12);
    plot.DrawResponse(-1);
    EXPECT_EQ(display.series.size(), 12u);
    EXPECT_NEAR(plot.Curve(21).Values()[2805], 6.0, 0.05);
}

TEST(Plot, MarkerAtTheSlotFrequencyInTheSlotColour)
{
    RecordingDisplay display;
    Plot plot(&display);
    plot.Curve(3).SetFilter(-4.5, 1000.0, 2.0, ftPeak);
    plot.DrawMarker(3, -4.5f, 0);
    ASSERT_EQ(display.blocks.size(), 1u);
    const auto& b = display.blocks[0];
    // The position is the grid position of 1000 Hz: log10(1000) / log10(24000) x 4096 = 3 / 4.3802
    // x 4096 = 2805.34.
    EXPECT_NEAR(b.position, 2805.34, 0.005);
    EXPECT_EQ(b.value, -4.5);
    EXPECT_EQ(b.color, 0xFFFF00u); // aqua
    EXPECT_EQ(b.block, 3);
    EXPECT_FALSE(b.hidden);
    EXPECT_EQ(b.shape, 0);
}

TEST(Plot, NoMarkerWithoutAUsableSection)
{
    RecordingDisplay display;
    Plot plot(&display);
    // A marker needs a usable section in a slot from 0 to 19. A slot never set, zero frequency,
    // zero Q, slot 20 and slot -1 all draw nothing.
    plot.DrawMarker(0, 0.0f, 0);                    // never set
    plot.Curve(1).SetFilter(3.0, 0.0, 1.0, ftPeak); // no frequency
    plot.DrawMarker(1, 3.0f, 0);
    plot.Curve(2).SetFilter(3.0, 1000.0, 0.0, ftPeak); // no Q
    plot.DrawMarker(2, 3.0f, 0);
    plot.Curve(20).SetFilter(3.0, 1000.0, 1.0, ftPeak); // slots 20 and 21 have no marker colour
    plot.DrawMarker(20, 3.0f, 0);
    plot.DrawMarker(-1, 3.0f, 0);
    EXPECT_TRUE(display.blocks.empty());
}

TEST(Plot, MarkerColoursPerSlot)
{
    const CurveColor expected[20] = {0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x00FF00, 0xFF0000, 0xF0CAA6,
                                     0x800080, 0xF0FBFF, 0xF0FBFF, 0xF0FBFF, 0xF0FBFF, 0xF0FBFF, 0xF0FBFF,
                                     0x000080, 0x000080, 0x000080, 0x000080, 0x000080, 0x000080};
    for (std::size_t s = 0; s < 20; ++s)
        EXPECT_EQ(PlotMarkerColors[s], expected[s]) << s;
}

// The main form's example: "Butterworth -24dB/oct" low pass of an output at 2000 Hz.
TEST(Plot, ButterworthFourthOrderLowPassMovesItsLastSectionIntoTheMarkerSlot)
{
    RecordingDisplay display;
    Plot plot(&display);
    // Slope code 4 from first slot 11 fills slots 12 and 13. Slot 13's section, a = 1.8478, moves
    // into marker slot 16, five after the first slot, and slot 13 is left flat.
    ComposeCrossover(plot, false, 4, 2000.0, 11);
    EXPECT_EQ(plot.Curve(12).Type(), ftLowPassSecondOrder);
    EXPECT_FLOAT_EQ(plot.Curve(12).P2(), 0.7654f);
    EXPECT_EQ(plot.Curve(16).Type(), ftLowPassSecondOrder);
    EXPECT_FLOAT_EQ(plot.Curve(16).P2(), 1.8478f);
    EXPECT_EQ(plot.Curve(16).Frequency(), 2000.0);
    EXPECT_FLOAT_EQ(plot.Curve(13).P2(), 1.8478f); // keeps the moved section's parameters...
    for (double v : plot.Curve(13).Values())
        ASSERT_EQ(v, 0.0); // ...with a flat response
    for (int s : {11, 14, 15})
        for (double v : plot.Curve(s).Values())
            ASSERT_EQ(v, 0.0);
    ASSERT_EQ(display.blocks.size(), 1u);
    EXPECT_EQ(display.blocks[0].block, 16);
    // One block, at the grid position of 2000 Hz on the same log scale as a band marker.
    EXPECT_NEAR(display.blocks[0].position, std::log10(2000.0) / std::log10(24000.0) * 4096.0, 1e-9);
}

// 20 log10 of the product of the sections' magnitudes at grid point i, evaluated here on its own:
// what any other evaluator (scipy's sosfreqz for one) makes of the same sections. Far down a
// crossover's slope (-180 dB) the two ways of rounding part by a few 1e-7 dB.
double CascadeDb(const std::vector<BiquadCoefficients>& sections, int i)
{
    // Point i stands at 24000^(i/4096) Hz, from 1 Hz at i = 0. The angle pi f / 24000 puts 24 kHz
    // at the Nyquist frequency of a 48 kHz rate.
    const double f = std::pow(24000.0, i / 4096.0);
    const std::complex<double> z1 = std::polar(1.0, -std::numbers::pi * f / 24000.0);
    const std::complex<double> z2 = z1 * z1;
    std::complex<double> h = 1.0;
    for (const BiquadCoefficients& c : sections)
        h *= (c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 + c.a1 * z1 + c.a2 * z2);
    return 20.0 * std::log10(std::abs(h));
}

struct SectionsCase
{
    const char* name;
    // Fills a fresh plot; sections is how many the summed list must hold.
    std::function<void(Plot&)> fill;
    std::size_t sections;
};

TEST(Plot, SummedSectionsAreWhatTheTotalSums)
{
    const SectionsCase cases[] = {
        {"fresh plot", [](Plot&) {}, 0},
        {"a band, and slot 20 that is never summed",
         [](Plot& p) {
             p.Curve(2).SetFilter(-6.0, 900.0, 4.0, ftPeak);
             p.Curve(20).SetFilter(12.0, 100.0, 1.0, ftPeak);
         },
         1},
        {"a bypassed crossover adds nothing",
         [](Plot& p) {
             p.Curve(1).SetFilter(3.0, 500.0, 2.0, ftHighShelf);
             // Slope code 0 bypasses the crossover, leaving only the shelf's one section.
             ComposeCrossover(p, true, 0, 80.0, CrossoverFirstSlot(8, true));
         },
         1},
        // Four sections each; the fourth moved into the marker slot counts once, not twice.
        {"eight bands, Bessel and Butterworth -48 dB/oct",
         [](Plot& p) {
             const double gains[8] = {3.0, -4.5, 2.0, -6.0, 5.5, -3.0, 1.5, -2.5};
             const int types[8] = {ftLowShelf, ftPeak, ftPeak, ftPeak, ftPeak, ftPeak, ftPeak, ftHighShelf};
             for (int b = 0; b < 8; ++b)
                 p.Curve(b).SetFilter(gains[b], 40.0 * (b + 1) * (b + 1), 0.7 + b, types[b]);
             // Eight bands plus four sections from code 16 and four from code 8 make 16 in all.
             ComposeCrossover(p, true, 16, 30.0, CrossoverFirstSlot(8, true));
             ComposeCrossover(p, false, 8, 16000.0, CrossoverFirstSlot(8, false));
         },
         16},
        {"an output's first-order and Linkwitz-Riley filters",
         [](Plot& p) {
             ComposeCrossover(p, true, 1, 60.0, CrossoverFirstSlot(5, true));
             // One first-order section plus four Linkwitz-Riley sections from code 20 make five.
             ComposeCrossover(p, false, 20, 3000.0, CrossoverFirstSlot(5, false));
         },
         5},
    };
    for (const SectionsCase& c : cases) {
        Plot plot(nullptr);
        c.fill(plot);
        plot.Sum();
        const auto sections = plot.SummedSections();
        ASSERT_TRUE(sections.has_value()) << c.name;
        EXPECT_EQ(sections->size(), c.sections) << c.name;
        // Every fifth point must agree with the total within 1e-6 dB.
        for (int i = 0; i < kGridPoints; i += 5)
            ASSERT_NEAR(CascadeDb(*sections, i),
                        plot.Curve(Plot::kTotalSlot).Values()[static_cast<std::size_t>(i)], 1e-6)
                << c.name << ", point " << i;
    }
}

TEST(Plot, NoSummedSectionsWhileASlotHoldsCopiedValues)
{
    Plot plot(nullptr);
    PlotCurve source;
    source.SetFilter(6.0, 1000.0, 1.0, ftPeak);
    plot.Curve(4).CopyValues(source);
    // Copied values have no coefficients behind them, so no section list can reproduce the total,
    // and none is given.
    EXPECT_FALSE(plot.SummedSections().has_value());
}

} // namespace
