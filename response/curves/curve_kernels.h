// The loops that every recompute runs over the 4096 grid points: a section's response, the sum
// of a plot's slots, and both at once for the sections of a plot not yet evaluated. They are
// chosen at run time for the widest vectors the processor has; every variant does the same IEEE
// operations, so the results are the same to the bit.
#pragma once

#include <cstddef>

struct BiquadCoefficients;

// out[i] = 20 log10 |H(e^jw_i)| from the grid's cos w, sin w, cos 2w and sin 2w.
void EvaluateSection(const BiquadCoefficients& c, const double* cos1, const double* sin1, const double* cos2,
                     const double* sin2, double* out);

// total[i] = slots[0][i] + slots[1][i] + ... in slot order.
void SumSlots(const double* const* slots, int slotCount, double* total);

// One term of a sum: the values of a slot, or, when `section` is set, a section whose response
// is evaluated into `values` (as EvaluateSection) on the way.
struct SumTerm
{
    const BiquadCoefficients* section;
    double* values;
};
inline constexpr int kMaxSumTerms = 32;

// SumSlots of the terms' values, the sections among them evaluated in the same pass over the
// grid: the same values and total, to the bit, as EvaluateSection for each and SumSlots after.
// At most kMaxSumTerms terms.
void EvaluateAndSum(const SumTerm* terms, int termCount, const double* cos1, const double* sin1,
                    const double* cos2, const double* sin2, double* total);
