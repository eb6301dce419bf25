// The response-curve set of one response display: 22 curves of one channel, summed and drawn.
#pragma once

#include "response/curves/plot_curve.h"

#include <memory>
#include <optional>
#include <vector>

class ResponseDisplay;

// Slot roles, with N the channel's equaliser bands (8 for an input, 5 for an output): bands
// 0..N-1; high-pass sections N..N+4 and its marker slot N+5; low-pass sections N+6..N+10 and
// its marker slot N+11; the rest up to 19 unused; 20 never summed; 21 the total.
class Plot
{
public:
    static constexpr int kCurveCount = 22;
    static constexpr int kSummedSlots = 20;
    static constexpr int kTotalSlot = 21;
    static constexpr int kPlotIndex = 21; // the total's plot index on the display

    // `display` is not owned and may be null (nothing is drawn then).
    explicit Plot(ResponseDisplay* display);
    ~Plot();
    Plot(const Plot&) = delete;
    Plot& operator=(const Plot&) = delete;

    int Count() const { return kCurveCount; }
    ResponseDisplay* Display() const { return display_; }

    // Slot 0..21; a slot outside that range is a programming error.
    PlotCurve& Curve(int slot);
    const PlotCurve& Curve(int slot) const;

    // Slot 21 = the sum of slots 0..19.
    void Sum();
    // The sections whose responses Sum adds, in slot order: the slots 0..19 that are not flat.
    // A crossover's section moved into its marker slot is there once, not also in the slot it
    // came from. Nothing when a summed slot holds copied values rather than a section.
    std::optional<std::vector<BiquadCoefficients>> SummedSections() const;
    // Sum, then the total to the display in the channel's colour (PlotCurveColors). A channel
    // outside the colour list is summed but not drawn.
    void DrawResponse(int channel);
    // The slot's marker at its frequency and `gain` dB; shape 0 square (band), 1 circle
    // (crossover). No marker for a slot outside 0..19 or a curve that is not usable.
    void DrawMarker(int slot, float gain, int shape);

    // The fractional grid point of a frequency: log10(f) / log10(24000) * 4096.
    static double GridPosition(double frequency);

private:
    // Whether Sum adds the slot: every slot 0..19 is summed, and a flat one adds +0 dB to any
    // sum, so leaving it out changes no bit.
    bool Summed(int slot) const;

    ResponseDisplay* display_;
    std::unique_ptr<PlotCurve[]> curves_;
};
