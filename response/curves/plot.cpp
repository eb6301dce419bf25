#include "response/curves/plot.h"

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
    // Eight points at a time across all summed slots keeps the partial sums in registers: one
    // pass over the slots and one store per point. The slots are added in order for every point.
    constexpr std::size_t kBlock = 8;
    static_assert(kGridPoints % kBlock == 0);
    const double* slots[kSummedSlots];
    for (int s = 0; s < kSummedSlots; ++s)
        slots[s] = curves_[static_cast<std::size_t>(s)].Values().data();
    double* total = curves_[kTotalSlot].response_.data();
    for (std::size_t i = 0; i < static_cast<std::size_t>(kGridPoints); i += kBlock) {
        double acc[kBlock] = {};
        for (const double* values : slots) {
            for (std::size_t j = 0; j < kBlock; ++j)
                acc[j] += values[i + j];
        }
        for (std::size_t j = 0; j < kBlock; ++j)
            total[i + j] = acc[j];
    }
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
