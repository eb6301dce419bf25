#include "response/curves/curve_kernels.h"

#include "response/curves/plot_curve.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr std::size_t kPoints = kGridPoints;

// log2 of a positive normal double, written with integer and arithmetic steps only (no branch,
// no table, no floating-point comparison) so that the compiler evaluates several points at once:
// x = m * 2^e with m in [sqrt(1/2), sqrt(2)), log(m) = 2 atanh(s) with s = (m - 1) / (m + 1),
// |s| < 0.172, by its series to s^23 (truncation below 1e-17 relative). Zero, subnormal,
// infinite and NaN inputs are left to the caller.
[[gnu::always_inline]] inline double Log2Normal(double x)
{
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t mantissa = bits & 0x000FFFFFFFFFFFFFull;
    // 1 when the mantissa is above that of sqrt(2), else 0: the carry out of an addition.
    const std::uint64_t high = (mantissa + (0x0010000000000000ull - 0x6A09E667F3BCDull - 1)) >> 52;
    // The exponent as a double, exactly: the bits of 2^52 + n, minus 2^52.
    const double biased =
        std::bit_cast<double>(0x4330000000000000ull | ((bits >> 52) + high)) - 4503599627370496.0;
    const double m = std::bit_cast<double>(mantissa | ((0x3FFull - high) << 52));
    const double s = (m - 1.0) / (m + 1.0);
    const double s2 = s * s;
    double p = 1.0 / 23.0;
    p = p * s2 + 1.0 / 21.0;
    p = p * s2 + 1.0 / 19.0;
    p = p * s2 + 1.0 / 17.0;
    p = p * s2 + 1.0 / 15.0;
    p = p * s2 + 1.0 / 13.0;
    p = p * s2 + 1.0 / 11.0;
    p = p * s2 + 1.0 / 9.0;
    p = p * s2 + 1.0 / 7.0;
    p = p * s2 + 1.0 / 5.0;
    p = p * s2 + 1.0 / 3.0;
    p = p * s2 + 1.0;
    return (biased - 1023.0) + (2.0 * std::numbers::log2e) * s * p;
}

// Non-zero unless x is a positive normal double: its exponent field is 0 (zero, subnormal) or
// 0x7FF and above (infinite, NaN, negative).
[[gnu::always_inline]] inline std::uint64_t NotPositiveNormal(double x)
{
    const std::uint64_t e = std::bit_cast<std::uint64_t>(x) >> 52;
    return ((e + 1) >> 11) | ((e - 1) >> 63);
}

// The squared magnitudes are divided first so that one logarithm serves each point.
[[gnu::always_inline]] inline void EvaluateBody(const BiquadCoefficients& c, const double* cos1,
                                                const double* sin1, const double* cos2, const double* sin2,
                                                double* __restrict out)
{
    constexpr double kDbPerOctaveOfPower = 10.0 * std::numbers::ln2 / std::numbers::ln10;
    const double b0 = c.b0, b1 = c.b1, b2 = c.b2, a1 = c.a1, a2 = c.a2; // not re-read through `out`
    for (std::size_t i = 0; i < kPoints; ++i) {
        const double reB = b0 + b1 * cos1[i] + b2 * cos2[i];
        const double imB = b1 * sin1[i] + b2 * sin2[i];
        const double reA = 1.0 + a1 * cos1[i] + a2 * cos2[i];
        const double imA = a1 * sin1[i] + a2 * sin2[i];
        out[i] = (reB * reB + imB * imB) / (reA * reA + imA * imA);
    }
    std::uint64_t unusual = 0;
    for (std::size_t i = 0; i < kPoints; ++i)
        unusual |= NotPositiveNormal(out[i]);
    if (unusual == 0) {
        for (std::size_t i = 0; i < kPoints; ++i)
            out[i] = kDbPerOctaveOfPower * Log2Normal(out[i]);
        return;
    }
    // A zero or a pole on the grid itself: the library logarithm handles 0 and infinity.
    for (std::size_t i = 0; i < kPoints; ++i)
        out[i] = kDbPerOctaveOfPower * std::log2(out[i]);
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
    EvaluateBody(c, cos1, sin1, cos2, sin2, out);
}

void SumGeneric(const double* const* slots, int slotCount, double* total)
{
    SumBody(slots, slotCount, total);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define DSP_CURVES_AVX2 1
[[gnu::target("avx2")]] void EvaluateAvx2(const BiquadCoefficients& c, const double* cos1, const double* sin1,
                                          const double* cos2, const double* sin2, double* out)
{
    EvaluateBody(c, cos1, sin1, cos2, sin2, out);
}

[[gnu::target("avx2")]] void SumAvx2(const double* const* slots, int slotCount, double* total)
{
    SumBody(slots, slotCount, total);
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

} // namespace

void EvaluateSection(const BiquadCoefficients& c, const double* cos1, const double* sin1, const double* cos2,
                     const double* sin2, double* out)
{
#ifdef DSP_CURVES_AVX2
    if (HasAvx2()) return EvaluateAvx2(c, cos1, sin1, cos2, sin2, out);
#endif
    EvaluateGeneric(c, cos1, sin1, cos2, sin2, out);
}

void SumSlots(const double* const* slots, int slotCount, double* total)
{
#ifdef DSP_CURVES_AVX2
    if (HasAvx2()) return SumAvx2(slots, slotCount, total);
#endif
    SumGeneric(slots, slotCount, total);
}
