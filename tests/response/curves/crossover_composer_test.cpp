// The slot tables of one crossover filter: which section lands in which slot, which slots are
// flat, and where the marker stands.
#include "link/wire_ranges.h"
#include "response/curves/crossover_composer.h"
#include "response/curves/plot.h"
#include "tests/response/curves/recording_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A curve counts as flat when every response value is exactly 0 dB. This looks at the computed
// response, not the stored type, so a moved section can keep its parameters and still be flat.
bool Flat(const PlotCurve& c)
{
    for (double v : c.Values())
        if (v != 0.0) return false;
    return true;
}

// One slot's expected state. p2 and p3 are compared only when the type is not ftFlat.
struct SlotExpectation
{
    int offset; // from the filter's first slot
    int type;
    float p2;
    float p3;
    bool flat; // response all 0 dB
};

struct Case
{
    const char* name;
    bool highPass;
    int code;
    double frequency;
    int first;
    // Only the listed slots are checked, so a case may list fewer than six.
    std::vector<SlotExpectation> slots; // the six slots, offsets 0..5
};

TEST(ComposeCrossover, SlotTables)
{
    // Trace of the first case: code 4 puts sections at offsets 1 (0.7654) and 2 (1.8478), so the
    // last slot written is 13. Slot 13's section is copied to marker slot 16, and slot 13 is then
    // set flat while keeping its type and parameters. For the Link/Riley -36 case, code 19 gives
    // the marker offset 3's type and parameters but copies offset 4's flat values, so the marker
    // reads as second order yet flat.
    const Case cases[] = {
        {"Butterworth -24 on output 2's low pass at index 200",
         false,
         4,
         2000.0,
         11,
         {{0, ftFlat, 0, 0, true},
          {1, ftLowPassSecondOrder, 0.7654f, 0, false},
          {2, ftLowPassSecondOrder, 1.8478f, 0, true}, // moved: parameters kept, response flat
          {3, ftFlat, 0, 0, true},
          {4, ftFlat, 0, 0, true},
          {5, ftLowPassSecondOrder, 1.8478f, 0, false}}},
        {"Bessel -6 on an input's high pass",
         true,
         9,
         100.0,
         8,
         {{0, ftHighPassFirstOrder, 1.0f, 0, true},
          {1, ftFlat, 0, 0, true},
          {2, ftFlat, 0, 0, true},
          {3, ftFlat, 0, 0, true},
          {4, ftFlat, 0, 0, true},
          {5, ftHighPassFirstOrder, 1.0f, 0, false}}},
        {"Butterworth -6, the first-order section straight into the marker slot",
         true,
         1,
         80.0,
         5,
         {{0, ftFlat, 0, 0, true}, {5, ftHighPassFirstOrder, 1.0f, 0, false}}},
        {"Bessel -24 low pass",
         false,
         12,
         5000.0,
         11,
         {{0, ftFlat, 0, 0, true},
          {1, ftLowPassGeneral, 1.3397f, 0.4889f, false},
          {2, ftLowPassGeneral, 0.7743f, 0.3890f, true},
          {5, ftLowPassGeneral, 0.7743f, 0.3890f, false}}},
        {"Link/Riley -36 keeps four sections",
         true,
         19,
         300.0,
         8,
         {{0, ftHighPassFirstOrder, 1.0f, 0, false},
          {1, ftHighPassFirstOrder, 1.0f, 0, false},
          {2, ftHighPassSecondOrder, 1.0f, 0, false},
          {3, ftHighPassSecondOrder, 1.0f, 0, false},
          {4, ftFlat, 0, 0, true},
          {5, ftHighPassSecondOrder, 1.0f, 0, true}}},
        {"Link/Riley -24",
         false,
         18,
         3000.0,
         11,
         {{0, ftLowPassSecondOrder, 1.4142f, 0, false},
          {1, ftLowPassSecondOrder, 1.4142f, 0, true},
          {5, ftLowPassSecondOrder, 1.4142f, 0, false}}},
        {"BYPASS",
         true,
         0,
         40.0,
         5,
         {{0, ftFlat, 0, 0, true},
          {1, ftFlat, 0, 0, true},
          {2, ftFlat, 0, 0, true},
          {3, ftFlat, 0, 0, true},
          {4, ftFlat, 0, 0, true},
          {5, ftFlat, 0, 0, true}}},
        {"a code above 20 is bypass",
         false,
         21,
         40.0,
         11,
         {{0, ftFlat, 0, 0, true}, {4, ftFlat, 0, 0, true}, {5, ftFlat, 0, 0, true}}},
    };
    for (const Case& c : cases) {
        RecordingDisplay display;
        Plot plot(&display);
        // What an earlier filter left in the slots must go.
        ComposeCrossover(plot, c.highPass, 16, 1000.0, c.first);
        display.blocks.clear();
        ComposeCrossover(plot, c.highPass, c.code, c.frequency, c.first);
        for (const SlotExpectation& e : c.slots) {
            const PlotCurve& curve = plot.Curve(c.first + e.offset);
            const std::string where = std::string(c.name) + ", slot " + std::to_string(c.first + e.offset);
            EXPECT_EQ(curve.Type(), e.type) << where;
            // Frequency is checked only for slots holding a section, because the reset writes 1000
            // Hz into flat slots, not the filter's frequency.
            if (e.type != ftFlat) {
                EXPECT_FLOAT_EQ(curve.P2(), e.p2) << where;
                EXPECT_FLOAT_EQ(curve.P3(), e.p3) << where;
                EXPECT_EQ(curve.Frequency(), c.frequency) << where;
            }
            EXPECT_EQ(Flat(curve), e.flat) << where;
        }
        // The marker slot carries the filter's frequency in every case that draws it, including
        // bypass, where the marker is designed flat at that frequency.
        EXPECT_EQ(plot.Curve(c.first + 5).Frequency(), c.frequency) << c.name;
        // Each compose draws exactly one marker, at the marker slot, at 0 dB with shape 1.
        ASSERT_EQ(display.blocks.size(), 1u) << c.name;
        const RecordingDisplay::Block& marker = display.blocks[0];
        EXPECT_EQ(marker.block, c.first + 5) << c.name;
        EXPECT_EQ(marker.value, 0.0) << c.name;
        EXPECT_EQ(marker.shape, 1) << c.name;
        EXPECT_NEAR(marker.position, Plot::GridPosition(c.frequency), 1e-9) << c.name;
    }
}

// The six slots summed are the filter: a Butterworth low pass of order 4 is 3 dB down at its
// corner, 24 dB an octave further per octave, whichever slot holds which section.
TEST(ComposeCrossover, SixSlotsSumToTheFilter)
{
    // A null display: nothing is recorded, only the curves are computed.
    Plot plot(nullptr);
    ComposeCrossover(plot, false, 4, 2000.0, 11);
    plot.Sum();
    const auto& total = plot.Curve(Plot::kTotalSlot).Values();
    // Rounds the frequency's grid position to the nearest index into the summed values.
    const auto at = [&](double f) {
        return total[static_cast<std::size_t>(std::lround(Plot::GridPosition(f)))];
    };
    // A fourth-order Butterworth is 3 dB down at its corner. At 8000 Hz, two octaves up, its 24 dB
    // per octave gives about -48 dB, so -45 leaves margin. At 100 Hz, far below the corner, it
    // stays at 0 dB.
    EXPECT_NEAR(at(2000.0), -3.0, 0.1);
    EXPECT_NEAR(at(100.0), 0.0, 0.01);
    EXPECT_LT(at(8000.0), -45.0);
}

// A filter composed over any earlier one holds exactly what it holds when composed fresh: the
// parameters of all six slots, every response value to the bit, and the sum.
TEST(ComposeCrossover, OverAnyEarlierFilterTheSameAsFresh)
{
    // The second filter's frequency follows the parity of before+after. Half of the pairs
    // therefore change frequency between the two composes, and half keep it.
    const double frequencies[2] = {250.0, 2000.0};
    for (bool highPass : {true, false})
        for (int before = 0; before <= settings_limits::kMaxSlope; ++before)
            for (int after = 0; after <= settings_limits::kMaxSlope; ++after) {
                const double f = frequencies[(before + after) % 2];
                Plot reused(nullptr);
                // The first slot is 6, so the filter fills slots 6 to 11, with the marker at 11.
                ComposeCrossover(reused, highPass, before, frequencies[before % 2], 6);
                reused.Sum();
                ComposeCrossover(reused, highPass, after, f, 6);
                reused.Sum();
                Plot fresh(nullptr);
                ComposeCrossover(fresh, highPass, after, f, 6);
                fresh.Sum();
                const std::string where = std::to_string(before) + " then " + std::to_string(after) +
                                          (highPass ? " high pass" : " low pass");
                for (int slot = 6; slot <= 11; ++slot) {
                    const PlotCurve& a = reused.Curve(slot);
                    const PlotCurve& b = fresh.Curve(slot);
                    ASSERT_EQ(a.Type(), b.Type()) << where << " slot " << slot;
                    ASSERT_EQ(a.Frequency(), b.Frequency()) << where << " slot " << slot;
                    ASSERT_EQ(a.P2(), b.P2()) << where << " slot " << slot;
                    ASSERT_EQ(a.P3(), b.P3()) << where << " slot " << slot;
                    // Values are compared with == to the bit, and ASSERT stops at the first
                    // difference instead of flooding the output over all pairs.
                    ASSERT_TRUE(a.Values() == b.Values()) << where << " slot " << slot;
                }
                ASSERT_TRUE(reused.Curve(Plot::kTotalSlot).Values() == fresh.Curve(Plot::kTotalSlot).Values())
                    << where;
            }
}

} // namespace
