#include "response/curves/curve_kernels.h"

#include "response/curves/plot_curve.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>

namespace {

constexpr std::size_t kPoints = kGridPoints;

// The points of one vector register: `L` doubles and their bit patterns as unsigned integers.
template <int L>
struct Lanes;

template <>
struct Lanes<2>
{
    typedef double D __attribute__((vector_size(16)));
    typedef std::uint64_t U __attribute__((vector_size(16)));
};

template <>
struct Lanes<4>
{
    typedef double D __attribute__((vector_size(32)));
    typedef std::uint64_t U __attribute__((vector_size(32)));
};

template <>
struct Lanes<8>
{
    typedef double D __attribute__((vector_size(64)));
    typedef std::uint64_t U __attribute__((vector_size(64)));
};

// |B|^2 / |A|^2 of the section at the points of `c1` (cos w), `s1` (sin w), `c2` (cos 2w) and
// `s2` (sin 2w): the squared magnitudes are divided first, so that one logarithm serves each
// point. One order of operations for every vector width and for the single points of the
// fallback, so that all of them give the same bits.
template <class D>
[[gnu::always_inline]] inline void PowerRatio(const BiquadCoefficients& c, const D& c1, const D& s1,
                                              const D& c2, const D& s2, D& ratio)
{
    const D reB = c.b0 + c.b1 * c1 + c.b2 * c2;
    const D imB = c.b1 * s1 + c.b2 * s2;
    const D reA = 1.0 + c.a1 * c1 + c.a2 * c2;
    const D imA = c.a1 * s1 + c.a2 * s2;
    ratio = (reB * reB + imB * imB) / (reA * reA + imA * imA);
}

// 10 log10 of the ratios (dB of a power ratio) and, in `unusual`, a non-zero lane wherever a
// ratio is not a positive normal double (zero, subnormal, infinite, NaN), for which the value is
// meaningless and the caller takes the library logarithm instead.
//
// log2 with integer and arithmetic steps only (no branch, no table, no floating-point
// comparison), so that every lane runs the same instructions: x = m * 2^e with m in
// [sqrt(1/2), sqrt(2)), log(m) = 2 atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172, by its
// series to s^23 (truncation below 1e-17 relative).
//
// The work is `N` vectors at a time, each step of the series done for all of them before the
// next: the series is one long chain of dependent multiplications and additions per point, and
// independent chains side by side keep the processor's arithmetic units busy.
template <class D, class U, int N>
[[gnu::always_inline]] inline void PowerToDb(const D (&ratio)[N], D (&db)[N], U& unusual)
{
    constexpr double kDbPerOctaveOfPower = 10.0 * std::numbers::ln2 / std::numbers::ln10;
    constexpr std::uint64_t kMantissa = 0x000FFFFFFFFFFFFFull;
    // Adding this carries out of the mantissa exactly when it is above that of sqrt(2).
    constexpr std::uint64_t kAboveSqrt2 = 0x0010000000000000ull - 0x6A09E667F3BCDull - 1;
    // The series' coefficients after the first, 1/23.
    constexpr double kSeries[] = {1.0 / 21.0, 1.0 / 19.0, 1.0 / 17.0, 1.0 / 15.0, 1.0 / 13.0, 1.0 / 11.0,
                                  1.0 / 9.0,  1.0 / 7.0,  1.0 / 5.0,  1.0 / 3.0,  1.0};
    D s[N], s2[N], p[N], log2Exponent[N];
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n) {
        const U bits = __builtin_bit_cast(U, ratio[n]);
        const U e = bits >> 52;
        unusual |= ((e + 1) >> 11) | ((e - 1) >> 63);
        const U mantissa = bits & kMantissa;
        const U high = (mantissa + kAboveSqrt2) >> 52; // 1 above sqrt(2), else 0
        // The unbiased exponent as a double, exactly: the bits of 2^52 + (e + high), minus
        // 2^52 + 1023; both operands and the difference are integers a double holds exactly.
        log2Exponent[n] =
            __builtin_bit_cast(D, 0x4330000000000000ull | (e + high)) - (4503599627370496.0 + 1023.0);
        const D m = __builtin_bit_cast(D, mantissa | ((0x3FFull - high) << 52));
        s[n] = (m - 1.0) / (m + 1.0);
        s2[n] = s[n] * s[n];
        p[n] = s2[n] * (1.0 / 23.0) + kSeries[0];
    }
    for (std::size_t k = 1; k < std::size(kSeries); ++k) {
#pragma GCC unroll 8
        for (int n = 0; n < N; ++n)
            p[n] = p[n] * s2[n] + kSeries[k];
    }
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n)
        db[n] = kDbPerOctaveOfPower * (log2Exponent[n] + (2.0 * std::numbers::log2e) * s[n] * p[n]);
}

// The power ratios of `N` vectors of `L` points each, from point i of the grid on.
template <int L, class D, int N>
[[gnu::always_inline]] inline void PowerRatiosAt(const BiquadCoefficients& c, const double* cos1,
                                                 const double* sin1, const double* cos2, const double* sin2,
                                                 std::size_t i, D (&ratio)[N])
{
#pragma GCC unroll 8
    for (int n = 0; n < N; ++n) {
        const std::size_t at = i + static_cast<std::size_t>(n * L);
        D c1, s1, c2, s2;
        __builtin_memcpy(&c1, cos1 + at, sizeof c1);
        __builtin_memcpy(&s1, sin1 + at, sizeof s1);
        __builtin_memcpy(&c2, cos2 + at, sizeof c2);
        __builtin_memcpy(&s2, sin2 + at, sizeof s2);
        PowerRatio(c, c1, s1, c2, s2, ratio[n]);
    }
}

// out[i] = 20 log10 |H| for the 4096 points, `L` points a vector and `N` vectors a step, in one
// pass over the grid.
template <int L, int N>
[[gnu::always_inline]] inline void EvaluateBody(const BiquadCoefficients& coefficients, const double* cos1,
                                                const double* sin1, const double* cos2, const double* sin2,
                                                double* __restrict out)
{
    using D = typename Lanes<L>::D;
    using U = typename Lanes<L>::U;
    constexpr std::size_t kStep = static_cast<std::size_t>(L * N);
    static_assert(kPoints % kStep == 0);
    const BiquadCoefficients c = coefficients; // not re-read through `out`
    U unusual{};
    for (std::size_t i = 0; i < kPoints; i += kStep) {
        D ratio[N], db[N];
        PowerRatiosAt<L>(c, cos1, sin1, cos2, sin2, i, ratio);
        PowerToDb(ratio, db, unusual);
#pragma GCC unroll 8
        for (int n = 0; n < N; ++n)
            __builtin_memcpy(out + i + static_cast<std::size_t>(n * L), &db[n], sizeof db[n]);
    }
    std::uint64_t any = 0;
    for (int l = 0; l < L; ++l)
        any |= unusual[l];
    if (any == 0) return;
    // A zero or a pole on the grid itself, or a ratio out of range: the library logarithm, which
    // handles 0 and infinity, for every point of the section.
    constexpr double kDbPerOctaveOfPower = 10.0 * std::numbers::ln2 / std::numbers::ln10;
    for (std::size_t i = 0; i < kPoints; ++i) {
        double ratio;
        PowerRatio(c, cos1[i], sin1[i], cos2[i], sin2[i], ratio);
        out[i] = kDbPerOctaveOfPower * std::log2(ratio);
    }
}

// The sum of the terms in their order, from +0 as SumBody adds them; the sections among them
// evaluated into their own values on the way, so that the grid tables and the block of the
// total are read once for all of them. Returns the terms whose section had an unusual ratio
// somewhere, as bits: their values (and so the total) still need the library logarithm.
template <int L, int N>
[[gnu::always_inline]] inline std::uint32_t
EvaluateAndSumBody(const SumTerm* terms, int termCount, const double* cos1, const double* sin1,
                   const double* cos2, const double* sin2, double* __restrict total)
{
    using D = typename Lanes<L>::D;
    using U = typename Lanes<L>::U;
    constexpr std::size_t kStep = static_cast<std::size_t>(L * N);
    static_assert(kPoints % kStep == 0);
    U unusual[kMaxSumTerms] = {};
    for (std::size_t i = 0; i < kPoints; i += kStep) {
        D acc[N] = {};
        for (int t = 0; t < termCount; ++t) {
            const SumTerm& term = terms[t];
            D values[N];
            if (term.section != nullptr) {
                D ratio[N];
                PowerRatiosAt<L>(*term.section, cos1, sin1, cos2, sin2, i, ratio);
                PowerToDb(ratio, values, unusual[t]);
#pragma GCC unroll 8
                for (int n = 0; n < N; ++n)
                    __builtin_memcpy(term.values + i + static_cast<std::size_t>(n * L), &values[n],
                                     sizeof values[n]);
            } else {
#pragma GCC unroll 8
                for (int n = 0; n < N; ++n)
                    __builtin_memcpy(&values[n], term.values + i + static_cast<std::size_t>(n * L),
                                     sizeof values[n]);
            }
#pragma GCC unroll 8
            for (int n = 0; n < N; ++n)
                acc[n] += values[n];
        }
#pragma GCC unroll 8
        for (int n = 0; n < N; ++n)
            __builtin_memcpy(total + i + static_cast<std::size_t>(n * L), &acc[n], sizeof acc[n]);
    }
    std::uint32_t redo = 0;
    for (int t = 0; t < termCount; ++t) {
        std::uint64_t any = 0;
        for (int l = 0; l < L; ++l)
            any |= unusual[t][l];
        if (any != 0) redo |= 1u << t;
    }
    return redo;
}

// Eight points at a time across all slots keeps the partial sums in registers: one pass over
// the slots and one store per point.
[[gnu::always_inline]] inline void SumBody(const double* const* slots, int slotCount, double* total)
{
    constexpr std::size_t kBlock = 8;
    static_assert(kPoints % kBlock == 0);
    for (std::size_t i = 0; i < kPoints; i += kBlock) {
        double acc[kBlock] = {};
        for (int s = 0; s < slotCount; ++s) {
            const double* values = slots[s] + i;
            for (std::size_t j = 0; j < kBlock; ++j)
                acc[j] += values[j];
        }
        for (std::size_t j = 0; j < kBlock; ++j)
            total[i + j] = acc[j];
    }
}

void EvaluateGeneric(const BiquadCoefficients& c, const double* cos1, const double* sin1, const double* cos2,
                     const double* sin2, double* out)
{
    EvaluateBody<2, 8>(c, cos1, sin1, cos2, sin2, out);
}

void SumGeneric(const double* const* slots, int slotCount, double* total)
{
    SumBody(slots, slotCount, total);
}

std::uint32_t EvaluateAndSumGeneric(const SumTerm* terms, int termCount, const double* cos1,
                                    const double* sin1, const double* cos2, const double* sin2, double* total)
{
    return EvaluateAndSumBody<2, 8>(terms, termCount, cos1, sin1, cos2, sin2, total);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DSP_CURVES_X86_VARIANTS 1
[[gnu::target("avx2")]] void EvaluateAvx2(const BiquadCoefficients& c, const double* cos1, const double* sin1,
                                          const double* cos2, const double* sin2, double* out)
{
    EvaluateBody<4, 8>(c, cos1, sin1, cos2, sin2, out);
}

[[gnu::target("avx2")]] void SumAvx2(const double* const* slots, int slotCount, double* total)
{
    SumBody(slots, slotCount, total);
}

[[gnu::target("avx512f")]] void EvaluateAvx512(const BiquadCoefficients& c, const double* cos1,
                                               const double* sin1, const double* cos2, const double* sin2,
                                               double* out)
{
    EvaluateBody<8, 4>(c, cos1, sin1, cos2, sin2, out);
}

[[gnu::target("avx2")]] std::uint32_t EvaluateAndSumAvx2(const SumTerm* terms, int termCount,
                                                         const double* cos1, const double* sin1,
                                                         const double* cos2, const double* sin2,
                                                         double* total)
{
    return EvaluateAndSumBody<4, 8>(terms, termCount, cos1, sin1, cos2, sin2, total);
}

[[gnu::target("avx512f")]] std::uint32_t EvaluateAndSumAvx512(const SumTerm* terms, int termCount,
                                                              const double* cos1, const double* sin1,
                                                              const double* cos2, const double* sin2,
                                                              double* total)
{
    return EvaluateAndSumBody<8, 4>(terms, termCount, cos1, sin1, cos2, sin2, total);
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

bool HasAvx512()
{
    static const bool has = __builtin_cpu_supports("avx512f");
    return has;
}
#endif

} // namespace

void EvaluateSection(const BiquadCoefficients& c, const double* cos1, const double* sin1, const double* cos2,
                     const double* sin2, double* out)
{
#ifdef DSP_CURVES_X86_VARIANTS
    if (HasAvx512()) return EvaluateAvx512(c, cos1, sin1, cos2, sin2, out);
    if (HasAvx2()) return EvaluateAvx2(c, cos1, sin1, cos2, sin2, out);
#endif
    EvaluateGeneric(c, cos1, sin1, cos2, sin2, out);
}

void SumSlots(const double* const* slots, int slotCount, double* total)
{
#ifdef DSP_CURVES_X86_VARIANTS
    if (HasAvx2()) return SumAvx2(slots, slotCount, total);
#endif
    SumGeneric(slots, slotCount, total);
}

void EvaluateAndSum(const SumTerm* terms, int termCount, const double* cos1, const double* sin1,
                    const double* cos2, const double* sin2, double* total)
{
    std::uint32_t redo = 0;
#ifdef DSP_CURVES_X86_VARIANTS
    if (HasAvx512())
        redo = EvaluateAndSumAvx512(terms, termCount, cos1, sin1, cos2, sin2, total);
    else if (HasAvx2())
        redo = EvaluateAndSumAvx2(terms, termCount, cos1, sin1, cos2, sin2, total);
    else
#endif
        redo = EvaluateAndSumGeneric(terms, termCount, cos1, sin1, cos2, sin2, total);
    if (redo == 0) return;
    // A zero or a pole on the grid: those sections again with the library logarithm, then the
    // sum again from the values as they now stand.
    const double* slots[kMaxSumTerms];
    for (int t = 0; t < termCount; ++t) {
        if (redo & (1u << t)) EvaluateSection(*terms[t].section, cos1, sin1, cos2, sin2, terms[t].values);
        slots[t] = terms[t].values;
    }
    SumSlots(slots, termCount, total);
}
