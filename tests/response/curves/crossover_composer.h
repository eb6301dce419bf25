// Builds one crossover filter into six slots of a Plot the way the main form does: the sections
// in the first five slots, the last section moved into the marker slot at the crossover
// frequency, and the marker on the 0 dB line. Written here from the slot rules so the tests can
// check the section tables and the summing against an independent reference.
#pragma once

#include "response/curves/crossover_sections.h"
#include "response/curves/plot.h"

inline void ComposeCrossover(Plot& plot, bool highPass, int code, double frequency, int first)
{
    const int firstOrderType = highPass ? ftHighPassFirstOrder : ftLowPassFirstOrder;
    const int secondOrderType = highPass ? ftHighPassSecondOrder : ftLowPassSecondOrder;
    const int generalType = highPass ? ftHighPassGeneral : ftLowPassGeneral;
    for (int s = first; s < first + 5; ++s)
        plot.Curve(s).SetFilterEx(0.0, 1000.0, 0.05, ftFlat, 0.0f, 0.0f);
    if (code > 20) return;
    const int marker = first + 5;
    int last = -1; // highest slot written below
    auto design = [&](int slot, int type, float a, float b) {
        plot.Curve(slot).SetFilterEx(0.0, frequency, 0.05, type, a, b);
        last = slot;
    };
    if (code == 0) {
        design(marker, ftFlat, 0.0f, 0.0f);
    } else if (code == 1) {
        design(marker, firstOrderType, 1.0f, 0.0f);
    } else if (code <= 8) {
        const auto& row = ButterworthSections[static_cast<std::size_t>(code)];
        if (row[0] == 1.0f) design(first, firstOrderType, 1.0f, 0.0f);
        for (int k = 1; k < kSectionPlaces; ++k)
            if (row[static_cast<std::size_t>(k)] != 0.0f)
                design(first + k, secondOrderType, row[static_cast<std::size_t>(k)], 0.0f);
    } else if (code <= 16) {
        const auto& row = BesselSections[static_cast<std::size_t>(code - 8)];
        if (row[0].a != 0.0f) design(first, firstOrderType, row[0].a, 0.0f);
        for (int k = 1; k < kSectionPlaces; ++k) {
            const BesselPlace p = row[static_cast<std::size_t>(k)];
            if (p.a != 0.0f) design(first + k, generalType, p.a, p.b);
        }
    } else {
        const auto& row = LinkwitzRileySections[static_cast<std::size_t>(code - 16)];
        for (int k = 0; k < 4; ++k) {
            const CascadePlace p = row[static_cast<std::size_t>(k)];
            if (p.order == 1) design(first + k, firstOrderType, p.a, 0.0f);
            if (p.order == 2) design(first + k, secondOrderType, p.a, 0.0f);
        }
    }
    if (code >= 2 && code <= 18) {
        const PlotCurve& moved = plot.Curve(last);
        plot.Curve(marker).SetFilterEx(0.0, frequency, 0.05, moved.Type(), moved.P2(), moved.P3());
        plot.Curve(last).SetFlat();
    } else if (code >= 19) {
        const PlotCurve& source = plot.Curve(first + 3);
        plot.Curve(marker).SetFilterEx(0.0, frequency, 0.05, source.Type(), source.P2(), source.P3());
        plot.Curve(marker).CopyValues(plot.Curve(first + 4));
    }
    plot.DrawMarker(marker, 0.0f, 1);
}
