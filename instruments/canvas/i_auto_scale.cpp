/*
 * Turns a value range into a nice axis by trying candidate spans built from a power-of-ten
 * magnitude: for each span NiceTickCount picks a tick count with a nice step, and PlaceCovering or
 * PlaceInside snaps the span onto whole multiples of that step. The adjustable search grows the
 * span and takes the first placement that covers the range; the fixed search shrinks it and takes
 * the first that lies inside.
 */
#include "instruments/canvas/i_auto_scale.h"
#include "instruments/canvas/i_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// The tick count nearest the desired one whose step is nice; maxTicks + 1 when none is.
int NiceTickCount(int desired, int maxTicks, double span)
{
    int bestDistance = 99999;
    int best = 0;
    for (int n = 2; n <= maxTicks; ++n) {
        const double step = span / (n - 1);
        if (!(step > 0) || !std::isfinite(step)) continue;
        // The mantissa is scaled by 1000 so steps below 1 match too: step 0.25 has k = trunc(-0.6)
        // = 0 and m = 250, step 2.5 gives m = 2500. Ties in distance go to the larger count, as n
        // rises.
        const double k = std::trunc(std::log10(step));
        const double m = RoundHalfEven(step / std::pow(10.0, k) * 1000);
        static constexpr std::array<double, 10> kNice{100, 200, 250, 500, 750, 1000, 2000, 2500, 5000, 7500};
        if (std::find(kNice.begin(), kNice.end(), m) == kNice.end()) continue;
        const int distance = std::abs(desired - n);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = n;
        }
    }
    // 0 means no count had a nice step; callers reject any result above their limit.
    return best != 0 ? best : maxTicks + 1;
}

// The starting magnitude of the candidate spans.
double SpanMagnitude(double span)
{
    double g = std::pow(10.0, std::trunc(std::log10(span)));
    // trunc rounds toward zero, so spans under 1 take one more tenth: 0.3 gives 1 and then 0.1,
    // 0.03 gives 0.1 and then 0.01.
    if (span < 1) g /= 10;
    return g;
}

// Grid points are whole multiples of the step; they are found by floor and ceiling rather
// than by stepping, so a range far from zero costs no more than one near it.
bool PlaceCovering(double min, double max, double span, int ticks, double& first, double& last)
{
    const double step = span / (ticks - 1);
    if (min < 0 && max > 0) {
        first = std::floor(min / step) * step;
        last = first + span;
    } else if (max > 0) {
        last = std::ceil(max / step) * step;
        first = last - span;
        // An all-positive range must not get a negative first tick: shift up by whole steps, and
        // once more if rounding left it below zero.
        if (first < 0) {
            const double k = std::ceil(-first / step);
            first += k * step;
            last += k * step;
            if (first < 0) {
                first += step;
                last += step;
            }
        }
    } else {
        first = std::floor(min / step) * step;
        last = first + span;
        // A range at or below zero is moved down one step when its axis would reach above zero.
        if (last > 0) {
            first -= step;
            last -= step;
        }
    }
    return first <= min && last >= max;
}

bool PlaceInside(double min, double max, double span, int ticks, double& first, double& last)
{
    const double step = span / (ticks - 1);
    if (min >= 0 || max > 0) {
        first = std::ceil(min / step) * step;
        last = first + span;
    } else {
        last = std::floor(max / step) * step;
        first = last - span;
    }
    // The last tick must also lie within one step of max, so the axis is not far shorter than the
    // range.
    return first >= min && last <= max && max < last + step;
}

bool Degenerate(double min, double max, double& first, double& last, int& ticks)
{
    // Equal, non-finite or overflowing bounds get a two-tick axis on the bounds themselves, with
    // no search.
    if (min != max && std::isfinite(min) && std::isfinite(max) && std::isfinite(max - min)) return false;
    first = min;
    last = max;
    ticks = 2;
    return true;
}

} // namespace

void GetAutoScaleValuesAdjustable(double min, double max, int desiredTicks, int maxTicks, double& first,
                                  double& last, int& ticks)
{
    if (Degenerate(min, max, first, last, ticks)) return;
    ticks = desiredTicks;
    const double s = std::fabs(max - min);
    const double g = SpanMagnitude(s);
    // Spans g, 1.5g, ... 20g; for 0 .. 7.3 (g = 1) the first one not skipped is 7.5.
    for (int i = 2; i <= 40; ++i) {
        const double c = g * 0.5 * i;
        if (s > c) continue;
        ticks = NiceTickCount(desiredTicks, maxTicks, c);
        if (ticks <= maxTicks && PlaceCovering(min, max, c, ticks, first, last)) return;
    }
}

void GetAutoScaleValuesFixed(double min, double max, int desiredTicks, int maxTicks, double& first,
                             double& last, int& ticks)
{
    if (Degenerate(min, max, first, last, ticks)) return;
    ticks = desiredTicks;
    const double s = std::fabs(max - min);
    const double g = SpanMagnitude(s);
    for (int j = 100; j >= 2; --j) {
        const double c = g * 0.1 * j;
        if (s < c) continue;
        // Lowering the cap lets NiceTickCount fall back to another nice count when the nearest
        // cannot be placed inside.
        for (int limit = maxTicks; limit >= 2; --limit) {
            ticks = NiceTickCount(desiredTicks, limit, c);
            if (ticks <= limit && PlaceInside(min, max, c, ticks, first, last)) return;
        }
    }
}
