// The two loops that every recompute runs over the 4096 grid points: a section's response and
// the sum of a plot's slots. They are chosen at run time for the widest vectors the processor
// has; every variant does the same IEEE operations, so the results are the same to the bit.
#pragma once

#include <cstddef>

struct BiquadCoefficients;

// out[i] = 20 log10 |H(e^jw_i)| from the grid's cos w, sin w, cos 2w and sin 2w.
void EvaluateSection(const BiquadCoefficients& c, const double* cos1, const double* sin1, const double* cos2,
                     const double* sin2, double* out);

// total[i] = slots[0][i] + slots[1][i] + ... in slot order.
void SumSlots(const double* const* slots, int slotCount, double* total);
