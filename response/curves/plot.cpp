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

void Plot::Sum()
{
    // The sum starts from +0 and a flat slot adds +0, so leaving flat slots out changes no bit.
    PlotCurve* slots[kSummedSlots];
    int count = 0;
    for (int s = 0; s < kSummedSlots; ++s) {
        PlotCurve& curve = curves_[static_cast<std::size_t>(s)];
        if (!curve.IsFlat()) slots[count++] = &curve;
    }
    static_assert(kSummedSlots <= kMaxSumTerms);
    PlotCurve& total = curves_[kTotalSlot];
    PlotCurve::SumInto(slots, count, total);
    total.pending_ = false; // whatever was designed into it, it holds the sum now
    total.flat_ = count == 0;
    total.evaluated_ = false; // a sum, not a section
}

void Plot::DrawResponse(int channel)
{
    Sum();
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
    return std::log10(frequency) / std::log10(kSampleRate / 2.0) * kGridPoints;
}
