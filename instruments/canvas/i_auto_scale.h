// Automatic axis scaling: a numeric range turned into a labelled axis whose step is a nice
// number.
#pragma once

// A nice axis for [min, max]: first and last tick and the tick count (both ends included),
// the step (last - first) / (ticks - 1) a mantissa of 1, 2, 2.5, 5 or 7.5. Adjustable widens
// the range to cover [min, max]; Fixed finds the widest such axis inside it.
void GetAutoScaleValuesAdjustable(double min, double max, int desiredTicks, int maxTicks, double& first,
                                  double& last, int& ticks);
void GetAutoScaleValuesFixed(double min, double max, int desiredTicks, int maxTicks, double& first,
                             double& last, int& ticks);
