#include "response/curves/marker_drag.h"

#include "response/curves/crossover_composer.h"
#include "response/curves/plot_curve.h"
#include "response/curves/response_plot_model.h"
#include "response/curves/value_scales.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The whole-dB level row under y, counted downward from YMin at the top edge (so it is the
// negated gain), one row further when the reference v lies above 0.
double LevelRow(const ResponsePlotModel& d, int y, double v)
{
    const double h = d.GetPlotHeight();
    const double row = std::trunc((y - d.GetPlotOrigin().Y) / h * (d.GetYMax() - d.GetYMin())) + d.GetYMin();
    return row + (v > 0.0 ? 1.0 : 0.0);
}

// The grid frequency under column x, as an index of the 1/30-octave scale.
int FrequencyIndexAt(const ResponsePlotModel& d, int x)
{
    const double point = d.PlotX(x);
    const double f = std::pow(10.0, std::log10(kSampleRate / 2.0) * point / kGridPoints);
    return std::clamp(FreqToIndex(f), kFreqIndexMin, kFreqIndexMax);
}

} // namespace

MarkerKind KindOfMarker(int marker, int bands)
{
    if (marker < 0) return MarkerKind::None;
    if (marker < bands) return MarkerKind::Band;
    if (marker == CrossoverMarkerSlot(bands, true)) return MarkerKind::HighPass;
    if (marker == CrossoverMarkerSlot(bands, false)) return MarkerKind::LowPass;
    return MarkerKind::None;
}

namespace {

// The lowest-numbered placed marker within 4 columns of x whose level test passes; a band's
// level is its gain, a crossover marker's the 0 dB line unless `crossoverAnyLevel`.
int PickMarker(const ResponsePlotModel& d, int x, int y, int bands, std::span<const double> bandGains,
               bool crossoverAnyLevel)
{
    if (d.GetPlotWidth() <= 0 || d.GetPlotHeight() <= 0) return -1;
    const int column = x - d.GetPlotOrigin().X;
    for (int k = 0; k <= kLastMarker; ++k) {
        const MarkerKind kind = KindOfMarker(k, bands);
        if (kind == MarkerKind::None || !d.IsBlockPlaced(k)) continue;
        if (kind == MarkerKind::Band && static_cast<std::size_t>(k) >= bandGains.size()) continue;
        const int bx = d.GetBlockPos(k)->X;
        if (std::abs(column - bx) >= kGrabColumns) continue;
        if (kind != MarkerKind::Band && crossoverAnyLevel) return k;
        const double v = kind == MarkerKind::Band ? -bandGains[static_cast<std::size_t>(k)] : 0.0;
        const double distance = std::fabs(std::trunc(v - LevelRow(d, y, v)));
        if (!(distance < 2.0)) continue;
        return k;
    }
    return -1;
}

} // namespace

int MarkerAt(const ResponsePlotModel& d, int x, int y, bool leftButton, int bands,
             std::span<const double> bandGains)
{
    if (!leftButton) return -1;
    return PickMarker(d, x, y, bands, bandGains, true);
}

int MarkerUnderCursor(const ResponsePlotModel& d, int x, int y, int bands, std::span<const double> bandGains)
{
    return PickMarker(d, x, y, bands, bandGains, false);
}

BandDragTarget BandDragTo(const ResponsePlotModel& d, int x, int y, double currentGain)
{
    BandDragTarget t{FrequencyIndexAt(d, x), currentGain};
    if (d.GetPlotHeight() > 0) {
        const double m = std::clamp(LevelRow(d, y, -currentGain), -kDragGainLimit, kDragGainLimit);
        t.gain = -m + 0.0; // no "-0"
    }
    return t;
}

int CrossoverDragTo(const ResponsePlotModel& d, int x, bool highPass, int otherIndex)
{
    const int index = FrequencyIndexAt(d, x);
    return highPass ? std::min(index, otherIndex) : std::max(index, otherIndex);
}
