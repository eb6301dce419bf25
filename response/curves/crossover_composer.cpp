#include "response/curves/crossover_composer.h"

#include "response/curves/crossover_sections.h"
#include "response/curves/plot.h"

#include "link/wire_ranges.h"

#include <array>

namespace {

constexpr double kSectionQ = 0.05; // the crossover types do not read it
constexpr double kIdleFrequency = 1000.0;

// What one slot ends up holding. The whole filter is planned first and the slots are set once,
// so that a slot whose section did not change keeps its computed response.
struct SlotPlan
{
    double frequency = kIdleFrequency;
    std::int32_t type = ftFlat;
    float p2 = 0.0f;
    float p3 = 0.0f;
    bool flatResponse = false; // the parameters of a section whose response another slot carries
};

} // namespace

void ComposeCrossover(Plot& plot, bool highPass, int code, double frequency, int first)
{
    const int firstOrderType = highPass ? ftHighPassFirstOrder : ftLowPassFirstOrder;
    const int secondOrderType = highPass ? ftHighPassSecondOrder : ftLowPassSecondOrder;
    const int generalType = highPass ? ftHighPassGeneral : ftLowPassGeneral;
    if (code < 0 || code > settings_limits::kMaxSlope) code = 0;

    constexpr int kMarker = kCrossoverMarkerPlace;
    std::array<SlotPlan, kMarker + 1> plan{};
    int last = -1; // the highest place designed below
    auto design = [&](int place, int type, float a, float b) {
        plan[static_cast<std::size_t>(place)] = SlotPlan{frequency, type, a, b, false};
        last = place;
    };
    if (code == 0) {
        design(kMarker, ftFlat, 0.0f, 0.0f);
    } else if (code == 1) {
        design(kMarker, firstOrderType, ButterworthSections[1][0], 0.0f);
    } else if (code <= kMaxCrossoverOrder) {
        const auto& row = ButterworthSections[static_cast<std::size_t>(code)];
        if (row[0] != 0.0f) design(0, firstOrderType, row[0], 0.0f);
        for (int k = 1; k < kSectionPlaces; ++k)
            if (row[static_cast<std::size_t>(k)] != 0.0f)
                design(k, secondOrderType, row[static_cast<std::size_t>(k)], 0.0f);
    } else if (code <= 2 * kMaxCrossoverOrder) {
        const auto& row = BesselSections[static_cast<std::size_t>(code - kMaxCrossoverOrder)];
        if (row[0].a != 0.0f) design(0, firstOrderType, row[0].a, 0.0f);
        for (int k = 1; k < kSectionPlaces; ++k) {
            const BesselPlace p = row[static_cast<std::size_t>(k)];
            if (p.a != 0.0f) design(k, generalType, p.a, p.b);
        }
    } else {
        const auto& row = LinkwitzRileySections[static_cast<std::size_t>(code - 2 * kMaxCrossoverOrder)];
        for (int k = 0; k < 4; ++k) {
            const CascadePlace p = row[static_cast<std::size_t>(k)];
            if (p.order == 1) design(k, firstOrderType, p.a, 0.0f);
            if (p.order == 2) design(k, secondOrderType, p.a, 0.0f);
        }
    }

    // The marker slot carries the crossover frequency: the last section moves into it and the
    // slot it came from keeps its parameters with a flat response. The fourth-order cascades of
    // codes 19 and 20 keep their four sections; their marker slot is designed like the fourth and
    // made flat (the fifth slot's response, which is flat).
    if (code >= 2 && code <= 18) {
        SlotPlan& moved = plan[static_cast<std::size_t>(last)];
        plan[kMarker] = moved;
        moved.flatResponse = true;
    } else if (code >= 19) {
        plan[kMarker] = plan[3];
        plan[kMarker].flatResponse = true;
    }

    for (int k = 0; k <= kMarker; ++k) {
        const SlotPlan& p = plan[static_cast<std::size_t>(k)];
        PlotCurve& curve = plot.Curve(first + k);
        if (p.flatResponse)
            curve.SetFilterExFlat(0.0, p.frequency, kSectionQ, p.type, p.p2, p.p3);
        else
            curve.SetFilterEx(0.0, p.frequency, kSectionQ, p.type, p.p2, p.p3);
    }
    plot.DrawMarker(first + kMarker, 0.0f, 1);
}
