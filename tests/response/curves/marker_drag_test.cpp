// Picking and dragging markers on a display with the main form's settings: an output channel
// (five bands) with its markers placed by its Plot.
#include "response/curves/crossover_composer.h"
#include "response/curves/marker_drag.h"
#include "response/curves/plot.h"
#include "response/curves/value_scales.h"
#include "tests/response/curves/test_plot_model.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

constexpr int kBands = 5;

class MarkerDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Gives the model the main form's plot settings, which every pixel conversion below
        // depends on.
        MainFormSettings(display);
        // Bands 1 and 2 share a place; band 3 lower down; the filters at 100 Hz and 10 kHz.
        const double frequencies[kBands] = {200.0, 1000.0, 1000.0, 4000.0, 8000.0};
        for (int b = 0; b < kBands; ++b) {
            // Each band is a peak of Q 1, and its marker is drawn at the band's own gain, the
            // level a press must land on.
            plot.Curve(b).SetFilter(gains[static_cast<std::size_t>(b)], frequencies[b], 1.0, ftPeak);
            plot.DrawMarker(b, static_cast<float>(gains[static_cast<std::size_t>(b)]), 0);
        }
        // The high pass's sections start at slot kBands and the low pass's at kBands + 6. Each
        // marker lands five slots after its first slot, at kBands + 5 and kBands + 11.
        ComposeCrossover(plot, true, 4, 100.0, kBands);
        ComposeCrossover(plot, false, 4, 10000.0, kBands + 6);
    }

    // Control pixels of a frequency and a level.
    int X(double hz) const
    {
        return display.GetPlotOrigin().X + static_cast<int>(display.ScreenX(Plot::GridPosition(hz)));
    }
    int Y(double db) const { return display.GetPlotOrigin().Y + static_cast<int>(display.ScreenY(db)); }
    int Press(int x, int y, bool left = true) const { return MarkerAt(display, x, y, left, kBands, gains); }

    TestModel display;
    Plot plot{&display};
    // Bands 1 and 2 both stand at 6 dB and 1000 Hz, so one press covers two markers.
    std::array<double, kBands> gains{-6.0, 6.0, 6.0, -9.0, 0.0};
};

TEST_F(MarkerDrag, PressGrabsTheLowestMarkerWithinFourColumnsAndOneLevelStep)
{
    struct Case
    {
        const char* what;
        int dx;    // columns from the 4 kHz marker of band 3
        double db; // level pressed
        bool left;
        // The marker number grabbed, or -1 for none.
        int marker;
    };
    const Case cases[] = {
        {"on the marker", 0, -9.0, true, 3},   {"4 columns right", 4, -9.0, true, 3},
        {"4 columns left", -4, -9.0, true, 3}, {"5 columns right", 5, -9.0, true, -1},
        {"right button", 0, -9.0, false, -1},  {"one dB above", 0, -8.0, true, 3},
        {"three dB above", 0, -6.0, true, -1}, {"three dB below", 0, -12.0, true, -1},
    };
    // Band 3 sits at 4 kHz and -9 dB. Four columns either side or one dB off still grab it; five
    // columns or three dB miss it; the right button grabs nothing.
    const int x = X(4000.0);
    for (const Case& c : cases)
        EXPECT_EQ(Press(x + c.dx, Y(c.db), c.left), c.marker) << c.what;
    // Two markers under the mouse: the lower number.
    EXPECT_EQ(Press(X(1000.0), Y(6.0)), 1);
}

TEST_F(MarkerDrag, CrossoverMarkersAtAnyLevelOfTheirColumn)
{
    // A crossover marker is grabbed at any level in its column, such as 0 dB or 15 dB. The
    // low-pass one here is grabbed three columns right and 17 dB down.
    EXPECT_EQ(Press(X(100.0), Y(0.0)), kBands + 5);
    EXPECT_EQ(Press(X(100.0), Y(15.0)), kBands + 5);
    EXPECT_EQ(Press(X(10000.0) + 3, Y(-17.0)), kBands + 11);
    EXPECT_EQ(KindOfMarker(kBands + 5, kBands), MarkerKind::HighPass);
    EXPECT_EQ(KindOfMarker(kBands + 11, kBands), MarkerKind::LowPass);
    EXPECT_EQ(KindOfMarker(kBands + 1, kBands), MarkerKind::None);
}

TEST_F(MarkerDrag, HoverShowsTheCrossOverACrossoverMarkerOnlyNearTheZeroDecibelLine)
{
    struct Case
    {
        const char* what;
        int x;
        double db;
        int marker;
    };
    // Hovering is stricter than pressing for crossover markers: 0 and -1 dB hit, while +1 dB and
    // -3 dB already miss. Band markers keep the press rules.
    const int hp = X(100.0);
    const int lp = X(10000.0);
    const Case cases[] = {
        {"high pass at 0 dB", hp, 0.0, kBands + 5},
        {"high pass one dB down", hp, -1.0, kBands + 5},
        {"high pass one dB up", hp, 1.0, -1},
        {"high pass two dB up", hp, 2.0, -1},
        {"high pass six dB up", hp, 6.0, -1},
        {"high pass fifteen dB up", hp, 15.0, -1},
        {"high pass three dB down", hp, -3.0, -1},
        {"low pass at 0 dB, 4 columns right", lp + 4, 0.0, kBands + 11},
        {"low pass at 0 dB, 5 columns right", lp + 5, 0.0, -1},
        {"low pass six dB down", lp, -6.0, -1},
        {"low pass seventeen dB down", lp, -17.0, -1},
        // Band markers as for a press.
        {"band 3 on its gain", X(4000.0), -9.0, 3},
        {"band 3 three dB above", X(4000.0), -6.0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerUnderCursor(display, c.x, Y(c.db), kBands, gains), c.marker) << c.what;
}

TEST_F(MarkerDrag, UnplacedMarkersAreNeverGrabbed)
{
    // Nothing stands at the plot's left edge: markers never placed do not lie in wait at (0, 0).
    const TPoint o = display.GetPlotOrigin();
    // No level at the left edge hits, so a marker that was never drawn does not count as standing
    // at the origin.
    for (double db : {0.0, 6.0, -6.0, 18.0})
        EXPECT_EQ(Press(o.X, Y(db)), -1) << db;
    TestModel empty;
    MainFormSettings(empty);
    EXPECT_EQ(MarkerAt(empty, o.X, Y(0.0), true, 8, std::array<double, 8>{}), -1);
}

TEST_F(MarkerDrag, BandGainStopsAtTwelveDecibels)
{
    const int x = X(1000.0);
    // Thirty pixels above or below the plot, the gain is held at +12 or -12 dB.
    EXPECT_EQ(BandDragTo(display, x, display.GetPlotOrigin().Y - 30, 6.0).gain, 12.0);
    EXPECT_EQ(BandDragTo(display, x, display.GetPlotOrigin().Y + display.GetPlotHeight() + 30, 6.0).gain,
              -12.0);
    const BandDragTarget t = BandDragTo(display, x, Y(3.0), 6.0);
    EXPECT_NEAR(t.gain, 3.0, 1.0);
    // The gain is whole decibels, within one dB of the level pressed.
    EXPECT_EQ(t.gain, std::trunc(t.gain)); // whole dB
}

TEST_F(MarkerDrag, FrequenciesSnapToTheGridWithinItsEnds)
{
    for (int index : {20, 95, 170, 200, 260, 290}) {
        // Dragging to the pixel of a scale index gives back that index within one, so the pixel
        // mapping and the snapping agree across the scale.
        const BandDragTarget t = BandDragTo(display, X(IndexToFreq(index)), Y(0.0), 0.0);
        EXPECT_NEAR(t.frequencyIndex, index, 1) << index;
    }
    // Forty pixels beyond either end clamps the index to 0 or 300.
    EXPECT_EQ(BandDragTo(display, display.GetPlotOrigin().X - 40, Y(0.0), 0.0).frequencyIndex, 0);
    EXPECT_EQ(BandDragTo(display, display.GetPlotOrigin().X + display.GetPlotWidth() + 40, Y(0.0), 0.0)
                  .frequencyIndex,
              300);
}

TEST_F(MarkerDrag, ACrossoverDragStopsAtTheOtherFilter)
{
    // A high pass dragged up to 10 kHz stops at the low pass's index 200, and a low pass dragged
    // down to 100 Hz stops at the high pass's 150. At 1 kHz, well between them, either lands near
    // index 170.
    EXPECT_EQ(CrossoverDragTo(display, X(10000.0), true, 200), 200);
    EXPECT_EQ(CrossoverDragTo(display, X(100.0), false, 150), 150);
    EXPECT_NEAR(CrossoverDragTo(display, X(1000.0), true, 300), 170, 1);
    EXPECT_NEAR(CrossoverDragTo(display, X(1000.0), false, 0), 170, 1);
}

} // namespace
