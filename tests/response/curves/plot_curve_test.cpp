/*
 * Tests the response of one filter section on the shared frequency grid: peaks, shelves, crossover
 * and band-pass sections at known points, and degenerate inputs that must give an exactly flat,
 * finite curve. It checks which type codes DesignBiquad accepts and when a curve recomputes. It
 * also checks that curves designed or evaluated side by side, even on separate threads, give what
 * each gives alone, and it tests the complex helpers.
 */
#include "response/curves/curve_kernels.h"
#include "response/curves/plot_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

// Point i stands at 24000^(i/4096) Hz, so 2805 is the point nearest 1 kHz and 4022 the point
// nearest 20 kHz.
constexpr int kPointNear1kHz = 2805; // 999.15 Hz
constexpr int kPointNear20kHz = 4022;

// Largest magnitude in dB over the curve; under 1e-9 counts as flat.
double MaxAbs(const PlotCurve::Response& r)
{
    double m = 0.0;
    for (double v : r)
        m = std::max(m, std::abs(v));
    return m;
}

bool AllFinite(const PlotCurve::Response& r)
{
    for (double v : r)
        if (!std::isfinite(v)) return false;
    return true;
}

TEST(PlotCurve, PeakIsCentredAndMirrored)
{
    PlotCurve boost;
    boost.SetFilter(6.0, 1000.0, 1.41, ftPeak);
    PlotCurve cut;
    cut.SetFilter(-6.0, 1000.0, 1.41, ftPeak);
    // The centre reaches the gain, and both ends of the grid, near 1 Hz and 24 kHz, return to 0
    // dB.
    EXPECT_NEAR(boost.Values()[kPointNear1kHz], 6.0, 0.05);
    EXPECT_NEAR(boost.Values()[0], 0.0, 0.05);
    EXPECT_NEAR(boost.Values()[4095], 0.0, 0.05);
    // A cut of equal gain mirrors the boost to within 1e-9 dB at every point, not just near the
    // centre.
    for (std::size_t i = 0; i < boost.Values().size(); ++i)
        ASSERT_NEAR(boost.Values()[i], -cut.Values()[i], 1e-9) << "point " << i;
}

TEST(PlotCurve, ShelvesReachTheirGainAtTheEnds)
{
    PlotCurve low;
    low.SetFilter(6.0, 100.0, 1.26, ftLowShelf);
    // A low shelf holds its full gain at the bottom of the grid and nothing by 20 kHz; a high
    // shelf does the reverse.
    EXPECT_NEAR(low.Values()[0], 6.0, 0.05);
    EXPECT_NEAR(low.Values()[kPointNear20kHz], 0.0, 0.05);
    PlotCurve high;
    high.SetFilter(-6.0, 10000.0, 1.26, ftHighShelf);
    EXPECT_NEAR(high.Values()[0], 0.0, 0.05);
    EXPECT_NEAR(high.Values()[4095], -6.0, 0.05);
}

TEST(PlotCurve, KnownPointsOfCrossoverAndBandPassSections)
{
    PlotCurve lp;
    // A first-order low pass with p2 = 1 is 3 dB down at its corner frequency, and a band pass of
    // gain 0 and Q 1 reads +6 dB at its centre.
    lp.SetFilterEx(0.0, 1000.0, 0.05, ftLowPassFirstOrder, 1.0f, 0.0f);
    EXPECT_NEAR(lp.Values()[kPointNear1kHz], -3.0, 0.05);
    PlotCurve bp;
    bp.SetFilter(0.0, 1000.0, 1.0, ftBandPass);
    EXPECT_NEAR(bp.Values()[kPointNear1kHz], 6.0, 0.05);
}

TEST(PlotCurve, FlatCases)
{
    struct Case
    {
        const char* what;
        double gain, frequency, q;
        int type;
        float p2, p3;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero gain, the flat type, codes outside the table, a frequency or Q at or below zero, NaN,
    // and p2 or p3 at or below zero must all give 0 dB everywhere with no NaN.
    const Case cases[] = {
        {"peak with gain 0", 0.0, 1000.0, 1.41, ftPeak, 0, 0},
        {"low shelf with gain 0", 0.0, 100.0, 1.0, ftLowShelf, 0, 0},
        {"high shelf with gain 0", 0.0, 8000.0, 1.0, ftHighShelf, 0, 0},
        {"type 10", 0.0, 1000.0, 0.05, ftFlat, 0, 0},
        {"type 10 at frequency 0", 0.0, 0.0, 0.05, ftFlat, 0, 0},
        {"unknown code 0", 6.0, 1000.0, 1.0, 0, 0, 0},
        {"unknown code 7", 6.0, 1000.0, 1.0, 7, 0, 0},
        {"unknown code 17", 6.0, 1000.0, 1.0, 17, 0, 0},
        {"unknown code -1", 6.0, 1000.0, 1.0, -1, 0, 0},
        {"peak at 0 Hz", 6.0, 0.0, 1.0, ftPeak, 0, 0},
        {"peak at -100 Hz", 6.0, -100.0, 1.0, ftPeak, 0, 0},
        {"peak with Q 0", 6.0, 1000.0, 0.0, ftPeak, 0, 0},
        {"peak with Q -1", 6.0, 1000.0, -1.0, ftPeak, 0, 0},
        {"peak with NaN gain", nan, 1000.0, 1.0, ftPeak, 0, 0},
        {"peak at NaN Hz", 6.0, nan, 1.0, ftPeak, 0, 0},
        {"band pass with Q 0", 0.0, 1000.0, 0.0, ftBandPass, 0, 0},
        {"low pass with p2 0", 0.0, 1000.0, 0.05, ftLowPassFirstOrder, 0.0f, 0},
        {"low pass with p2 -1", 0.0, 1000.0, 0.05, ftLowPassSecondOrder, -1.0f, 0},
        {"low pass with p3 0", 0.0, 1000.0, 0.05, ftLowPassGeneral, 1.0f, 0.0f},
        {"high pass with p2 0", 0.0, 1000.0, 0.05, ftHighPassFirstOrder, 0.0f, 0},
        {"high pass with p2 0, second order", 0.0, 1000.0, 0.05, ftHighPassSecondOrder, 0.0f, 0},
        {"high pass with p3 -0.5", 0.0, 1000.0, 0.05, ftHighPassGeneral, 1.0f, -0.5f},
    };
    for (const Case& c : cases) {
        PlotCurve curve;
        // A steep section first: a flat result must not keep any of it.
        curve.SetFilterEx(0.0, 500.0, 0.05, ftHighPassGeneral, 1.3617f, 0.618f);
        curve.SetFilterEx(c.gain, c.frequency, c.q, c.type, c.p2, c.p3);
        EXPECT_LT(MaxAbs(curve.Values()), 1e-9) << c.what;
        EXPECT_TRUE(AllFinite(curve.Values())) << c.what;
    }
}

TEST(PlotCurve, DesignBiquadKnowsTheTableOnly)
{
    // Codes 1 to 16 except 7 design a section; anything else is refused.
    const int known[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const int unknown[] = {0, 7, 17, 18, -3, 1000};
    for (int type : known) {
        PlotCurve curve;
        curve.SetFilterEx(3.0, 1000.0, 1.0, type, 1.0f, 1.0f);
        BiquadCoefficients c;
        EXPECT_TRUE(curve.DesignBiquad(c)) << type;
        EXPECT_TRUE(curve.IsUsable()) << type;
    }
    for (int type : unknown) {
        PlotCurve curve;
        curve.SetFilterEx(3.0, 1000.0, 1.0, type, 1.0f, 1.0f);
        // Seeded with 9s, so the test sees that a refused design writes nothing into the caller's
        // coefficients.
        BiquadCoefficients c{9, 9, 9, 9, 9};
        EXPECT_FALSE(curve.DesignBiquad(c)) << type;
        EXPECT_EQ(c.b0, 9.0) << "coefficients left as they were";
        EXPECT_FALSE(curve.IsUsable()) << type;
    }
}

TEST(PlotCurve, CurvesDesignedSideBySideDoNotDisturbEachOther)
{
    PlotCurve a;
    a.SetFilter(6.0, 1000.0, 1.41, ftPeak);
    const PlotCurve::Response before = a.Values();
    PlotCurve b;
    b.SetFilter(-12.0, 50.0, 0.4, ftLowShelf);
    BiquadCoefficients ca;
    BiquadCoefficients cb;
    ASSERT_TRUE(a.DesignBiquad(ca));
    ASSERT_TRUE(b.DesignBiquad(cb));
    // Different coefficients show that each curve designs its own, and recomputing a after b's
    // design gives exactly its old values.
    EXPECT_NE(ca.b0, cb.b0);
    a.Calculate();
    EXPECT_EQ(a.Values(), before);
}

// The grid is shared and the coefficients are per design, so curves may be computed on several
// threads at once, and each gets what it gets alone.
TEST(PlotCurve, CurvesComputedOnSeveralThreadsAtOnce)
{
    constexpr int kThreads = 4;
    std::vector<PlotCurve> curves(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&curves, t] {
            for (int round = 0; round < 20; ++round) {
                PlotCurve& curve = curves[static_cast<std::size_t>(t)];
                curve.SetFilter(2.0 * (t + 1), 250.0 * (t + 1), 1.41, ftPeak);
                (void)curve.Values(); // evaluated here, on this thread
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t) {
        PlotCurve alone;
        alone.SetFilter(2.0 * (t + 1), 250.0 * (t + 1), 1.41, ftPeak);
        EXPECT_EQ(curves[static_cast<std::size_t>(t)].Values(), alone.Values()) << t;
    }
}

// Setting a section again with its own parameters keeps its response; after the response was
// blanked or overwritten by another slot's, the same parameters compute it again.
TEST(PlotCurve, SameParametersAgainAfterBlankingOrCopyingComputeAgain)
{
    PlotCurve reference;
    reference.SetFilterEx(0.0, 2000.0, 0.05, ftLowPassGeneral, 1.3397f, 0.4889f);
    const PlotCurve::Response expected = reference.Values();
    ASSERT_NE(expected[3000], 0.0);

    PlotCurve curve;
    curve.SetFilterEx(0.0, 2000.0, 0.05, ftLowPassGeneral, 1.3397f, 0.4889f);
    curve.SetFilterEx(0.0, 2000.0, 0.05, ftLowPassGeneral, 1.3397f, 0.4889f);
    EXPECT_TRUE(curve.Values() == expected);
    EXPECT_FALSE(curve.IsFlat());

    // After blanking, after copying another slot's values, and after a flat set, the same
    // parameters must compute again instead of being taken as unchanged.
    curve.SetFlat();
    EXPECT_TRUE(curve.IsFlat());
    curve.SetFilterEx(0.0, 2000.0, 0.05, ftLowPassGeneral, 1.3397f, 0.4889f);
    EXPECT_TRUE(curve.Values() == expected);

    PlotCurve other;
    other.SetFilter(6.0, 500.0, 1.0, ftPeak);
    curve.CopyValues(other);
    curve.SetFilterEx(0.0, 2000.0, 0.05, ftLowPassGeneral, 1.3397f, 0.4889f);
    EXPECT_TRUE(curve.Values() == expected);

    curve.SetFilterExFlat(0.0, 2000.0, 0.05, ftLowPassGeneral, 1.3397f, 0.4889f);
    EXPECT_TRUE(curve.IsFlat());
    // A flat set keeps the section's type even though its values are zero.
    EXPECT_EQ(curve.Type(), ftLowPassGeneral);
    curve.SetFilterEx(0.0, 2000.0, 0.05, ftLowPassGeneral, 1.3397f, 0.4889f);
    EXPECT_TRUE(curve.Values() == expected);

    // Any one parameter changed is a new section.
    curve.SetFilterEx(0.0, 2000.0, 0.05, ftLowPassGeneral, 1.3397f, 0.5f);
    // Only p3 differs, 0.4889 against 0.5, and that is enough for a new response.
    EXPECT_FALSE(curve.Values() == expected);
}

// The flat type is 0 dB to the bit, as the section maths gives it, without a pass over the grid.
TEST(PlotCurve, FlatTypeIsExactlyZero)
{
    PlotCurve curve;
    curve.SetFilter(5.0, 1000.0, 1.0, ftPeak);
    curve.SetFilterEx(0.0, 1000.0, 0.05, ftFlat, 0.0f, 0.0f);
    EXPECT_TRUE(curve.IsFlat());
    // Every value must be +0.0; signbit rules out -0.0, which compares equal to zero.
    for (double v : curve.Values())
        ASSERT_TRUE(v == 0.0 && !std::signbit(v));
    // What the section maths gives for the flat type's coefficients, on a grid of its own.
    BiquadCoefficients c;
    ASSERT_TRUE(curve.DesignBiquad(c));
    // A grid of its own, with a shortened pi and half-step offsets, shows the flat coefficients
    // give exact zeros whatever the frequencies.
    std::vector<double> cos1(kGridPoints), sin1(kGridPoints), cos2(kGridPoints), sin2(kGridPoints);
    for (int i = 0; i < kGridPoints; ++i) {
        const double w = 3.14159 * (i + 0.5) / kGridPoints;
        const auto k = static_cast<std::size_t>(i);
        cos1[k] = std::cos(w);
        sin1[k] = std::sin(w);
        cos2[k] = std::cos(2.0 * w);
        sin2[k] = std::sin(2.0 * w);
    }
    // Filled with 1.0, so any point EvaluateSection leaves unwritten fails the check.
    std::vector<double> out(kGridPoints, 1.0);
    EvaluateSection(c, cos1.data(), sin1.data(), cos2.data(), sin2.data(), out.data());
    for (double v : out)
        ASSERT_TRUE(v == 0.0 && !std::signbit(v));
}

TEST(ComplexHelpers, AddAndMagnitude)
{
    ComplexValue r;
    // (1.5, -2) + (0.5, 5) is (2, 3), and |3 - 4i| is 5.
    ComplexAdd(r, {1.5, -2.0}, {0.5, 5.0});
    EXPECT_EQ(r.re, 2.0);
    EXPECT_EQ(r.im, 3.0);
    EXPECT_DOUBLE_EQ(ComplexAbs(3.0, -4.0), 5.0);
}

} // namespace
