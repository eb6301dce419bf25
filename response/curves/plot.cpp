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
    const double* slots[kSummedSlots];
    for (int s = 0; s < kSummedSlots; ++s)
        slots[s] = curves_[static_cast<std::size_t>(s)].response_.data();
    SumSlots(slots, kSummedSlots, curves_[kTotalSlot].response_.data());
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
