#include "response/curves/crossover_composer.h"

#include "response/curves/crossover_sections.h"
#include "response/curves/plot.h"

#include "link/wire_ranges.h"

namespace {

constexpr double kSectionQ = 0.05; // the crossover types do not read it

} // namespace

void ComposeCrossover(Plot& plot, bool highPass, int code, double frequency, int first)
{
    const int firstOrderType = highPass ? ftHighPassFirstOrder : ftLowPassFirstOrder;
    const int secondOrderType = highPass ? ftHighPassSecondOrder : ftLowPassSecondOrder;
    const int generalType = highPass ? ftHighPassGeneral : ftLowPassGeneral;
    const int marker = first + kCrossoverMarkerPlace;
    for (int s = first; s < marker; ++s)
        plot.Curve(s).SetFilterEx(0.0, 1000.0, kSectionQ, ftFlat, 0.0f, 0.0f);
    if (code < 0 || code > settings_limits::kMaxSlope) code = 0;

    int last = -1; // the highest slot written below
    auto design = [&](int slot, int type, float a, float b) {
        plot.Curve(slot).SetFilterEx(0.0, frequency, kSectionQ, type, a, b);
        last = slot;
    };
    if (code == 0) {
        design(marker, ftFlat, 0.0f, 0.0f);
    } else if (code == 1) {
        design(marker, firstOrderType, ButterworthSections[1][0], 0.0f);
    } else if (code <= kMaxCrossoverOrder) {
        const auto& row = ButterworthSections[static_cast<std::size_t>(code)];
        if (row[0] != 0.0f) design(first, firstOrderType, row[0], 0.0f);
        for (int k = 1; k < kSectionPlaces; ++k)
            if (row[static_cast<std::size_t>(k)] != 0.0f)
                design(first + k, secondOrderType, row[static_cast<std::size_t>(k)], 0.0f);
    } else if (code <= 2 * kMaxCrossoverOrder) {
        const auto& row = BesselSections[static_cast<std::size_t>(code - kMaxCrossoverOrder)];
        if (row[0].a != 0.0f) design(first, firstOrderType, row[0].a, 0.0f);
        for (int k = 1; k < kSectionPlaces; ++k) {
            const BesselPlace p = row[static_cast<std::size_t>(k)];
            if (p.a != 0.0f) design(first + k, generalType, p.a, p.b);
        }
    } else {
        const auto& row = LinkwitzRileySections[static_cast<std::size_t>(code - 2 * kMaxCrossoverOrder)];
        for (int k = 0; k < 4; ++k) {
            const CascadePlace p = row[static_cast<std::size_t>(k)];
            if (p.order == 1) design(first + k, firstOrderType, p.a, 0.0f);
            if (p.order == 2) design(first + k, secondOrderType, p.a, 0.0f);
        }
    }

    // The marker slot carries the crossover frequency: the last section moves into it and the
    // slot it came from keeps its parameters with a flat response. The fourth-order cascades of
    // codes 19 and 20 keep their four sections; their marker slot is designed like the fourth and
    // made flat.
    if (code >= 2 && code <= 18) {
        const PlotCurve& moved = plot.Curve(last);
        const std::int32_t type = moved.Type();
        plot.Curve(marker).SetFilterEx(0.0, frequency, kSectionQ, type, moved.P2(), moved.P3());
        plot.Curve(last).SetFlat();
    } else if (code >= 19) {
        const PlotCurve& source = plot.Curve(first + 3);
        plot.Curve(marker).SetFilterEx(0.0, frequency, kSectionQ, source.Type(), source.P2(), source.P3());
        plot.Curve(marker).CopyValues(plot.Curve(first + 4));
    }
    plot.DrawMarker(marker, 0.0f, 1);
}
