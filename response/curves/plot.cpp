/*
 * Owns the 22 curves of one plot, makes slot 21 the sum of slots 0..19 and hands that total to the
 * display, and draws each slot's marker at its curve's frequency. Only non-flat slots reach the
 * sum, in slot order. Sections still pending are evaluated in that same pass.
 */
#include "response/curves/plot.h"

#include "response/curves/curve_kernels.h"
#include "response/curves/plot_colors.h"
#include "response/curves/response_display.h"

#include <cassert>
#include <cmath>

Plot::Plot(ResponseDisplay* display) : display_(display), curves_(std::make_unique<PlotCurve[]>(kCurveCount))
{
}

Plot::~Plot() = default;

PlotCurve& Plot::Curve(int slot)
{
    assert(slot >= 0 && slot < kCurveCount);
    return curves_[static_cast<std::size_t>(slot)];
}

const PlotCurve& Plot::Curve(int slot) const
{
    assert(slot >= 0 && slot < kCurveCount);
    return curves_[static_cast<std::size_t>(slot)];
}

bool Plot::Summed(int slot) const
{
    return slot >= 0 && slot < kSummedSlots && !curves_[static_cast<std::size_t>(slot)].IsFlat();
}

void Plot::Sum()
{
    PlotCurve* slots[kSummedSlots];
    int count = 0;
    for (int s = 0; s < kSummedSlots; ++s)
        if (Summed(s)) slots[count++] = &curves_[static_cast<std::size_t>(s)];
    static_assert(kSummedSlots <= kMaxSumTerms);
    PlotCurve& total = curves_[kTotalSlot];
    PlotCurve::SumInto(slots, count, total);
    total.pending_ = false; // whatever was designed into it, it holds the sum now
    total.flat_ = count == 0;
    total.evaluated_ = false; // a sum, not a section
}

std::optional<std::vector<BiquadCoefficients>> Plot::SummedSections() const
{
    std::vector<BiquadCoefficients> sections;
    for (int s = 0; s < kSummedSlots; ++s) {
        if (!Summed(s)) continue;
        const BiquadCoefficients* section = curves_[static_cast<std::size_t>(s)].Section();
        // A single summed slot without a section makes the whole list unavailable, since the
        // sections alone could not reproduce the total.
        if (section == nullptr) return std::nullopt;
        sections.push_back(*section);
    }
    return sections;
}

void Plot::DrawResponse(int channel)
{
    Sum();
    // Sum runs before the checks, so the total is current even when nothing is drawn.
    if (display_ == nullptr || channel < 0 || channel >= static_cast<int>(PlotCurveColors.size())) return;
    display_->FFTDraw(curves_[kTotalSlot].Values().data(), kGridPoints, kPlotIndex,
                      PlotCurveColors[static_cast<std::size_t>(channel)], 0);
}

void Plot::DrawMarker(int slot, float gain, int shape)
{
    if (display_ == nullptr || slot < 0 || slot >= kSummedSlots) return;
    const PlotCurve& curve = curves_[static_cast<std::size_t>(slot)];
    if (!curve.IsUsable()) return;
    display_->DrawBlock(gain, GridPosition(curve.Frequency()),
                        PlotMarkerColors[static_cast<std::size_t>(slot)], slot, false, shape);
}

double Plot::GridPosition(double frequency)
{
    // 1 Hz maps to 0 and 24000 Hz to 4096, and every decade covers the same number of points.
    return std::log10(frequency) / std::log10(kSampleRate / 2.0) * kGridPoints;
}
