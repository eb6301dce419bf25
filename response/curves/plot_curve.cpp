/*
 * Turns a section's stored parameters into biquad coefficients and, lazily, into its dB response
 * on a 4096-point log-frequency grid shared by every curve. SetFilter and SetFilterEx store the
 * parameters and call Calculate, which designs the coefficients and marks the curve pending. The
 * grid pass itself runs only when Values reads the curve or SumInto folds it into a plot total.
 * flat_ records a response known to be all +0 dB, and evaluated_ that the stored parameters have
 * been designed, so a repeat of the same settings costs nothing.
 */
#include "response/curves/plot_curve.h"

#include "response/curves/curve_kernels.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

// The grid and the trigonometry of its points never change: computed once for every curve of
// every plot.
struct alignas(64) GridTables
{
    std::array<double, kGridPoints> cos1;
    std::array<double, kGridPoints> sin1;
    std::array<double, kGridPoints> cos2;
    std::array<double, kGridPoints> sin2;

    GridTables()
    {
        const double decades = std::log10(kSampleRate / 2.0);
        for (int i = 0; i < kGridPoints; ++i) {
            // Point i lies at 10^(i * log10(24000) / 4096) Hz: i = 0 is 1 Hz and i = 2048 about
            // 155 Hz, with 24000 Hz itself one step past the last point.
            const double f = std::pow(10.0, decades * i / kGridPoints);
            // w is in radians per sample, reaching pi at half the sample rate.
            const double w = f * std::numbers::pi / (kSampleRate / 2.0);
            const auto k = static_cast<std::size_t>(i);
            cos1[k] = std::cos(w);
            sin1[k] = std::sin(w);
            cos2[k] = std::cos(2.0 * w);
            sin2[k] = std::sin(2.0 * w);
        }
    }
};

const GridTables& Grid()
{
    // A function-local static is built on the first call, with its initialisation made thread-safe
    // by the language.
    static const GridTables tables;
    return tables;
}

bool PositiveFinite(double v)
{
    return v > 0.0 && std::isfinite(v);
}

bool FiniteCoefficients(const BiquadCoefficients& c)
{
    return std::isfinite(c.b0) && std::isfinite(c.b1) && std::isfinite(c.b2) && std::isfinite(c.a1) &&
           std::isfinite(c.a2);
}

// The crossover sections, prewarped to f0 (K = tan(pi f0 / fs)). The fixed second-order
// Butterworth types are the same sections with a = sqrt 2 and b = 1, and the first-order types
// the same with a = 1 (the first-order high pass of type 9 with its sign turned).

// 1 / (1 + a s)
BiquadCoefficients FirstOrderLowPass(double k, double a)
{
    // With a = 1 and K = 1 (f0 at a quarter of the sample rate), c = 1 and d = 2, giving b0 = b1 =
    // 0.5 and a1 = 0, which is unity gain at DC.
    const double c = k / a;
    const double d = c + 1.0;
    return {c / d, c / d, 0.0, (c - 1.0) / d, 0.0};
}

// 1 / (1 + a / s)
BiquadCoefficients FirstOrderHighPass(double k, double a)
{
    const double d = 1.0 + a * k;
    // b0 + b1 = 0, so the response has its zero at DC.
    return {1.0 / d, -1.0 / d, 0.0, (a * k - 1.0) / d, 0.0};
}

// 1 / (1 + a s + b s^2)
BiquadCoefficients SecondOrderLowPass(double k, double a, double b)
{
    // With a = sqrt 2 and b = 1 this is the Butterworth section; K = 1 gives c = 1, e = sqrt 2 and
    // d = 2 + sqrt 2.
    const double c = k * k / b;
    const double e = (a / b) * k;
    const double d = 1.0 + e + c;
    return {c / d, 2.0 * c / d, c / d, 2.0 * (c - 1.0) / d, (1.0 - e + c) / d};
}

// 1 / (1 + a / s + b / s^2)
BiquadCoefficients SecondOrderHighPass(double k, double a, double b)
{
    const double e = b * (k * k);
    const double d = 1.0 + a * k + e;
    return {1.0 / d, -2.0 / d, 1.0 / d, 2.0 * (e - 1.0) / d, (1.0 - a * k + e) / d};
}

void Evaluate(const BiquadCoefficients& c, PlotCurve::Response& out)
{
    const GridTables& g = Grid();
    EvaluateSection(c, g.cos1.data(), g.sin1.data(), g.cos2.data(), g.sin2.data(), out.data());
}

} // namespace

void ComplexAdd(ComplexValue& result, const ComplexValue& a, const ComplexValue& b)
{
    result.re = a.re + b.re;
    result.im = a.im + b.im;
}

double ComplexAbs(double re, double im)
{
    return std::sqrt(re * re + im * im);
}

void PlotCurve::Store(double gain, double frequency, double q, std::int32_t type, float p2, float p3)
{
    gain_ = gain;
    frequency_ = frequency;
    q_ = q;
    type_ = type;
    p2_ = p2;
    p3_ = p3;
}

bool PlotCurve::Holds(double gain, double frequency, double q, std::int32_t type, float p2, float p3) const
{
    // The comparison is exact, so a NaN parameter never matches and is always designed again.
    return gain_ == gain && frequency_ == frequency && q_ == q && type_ == type && p2_ == p2 && p3_ == p3;
}

void PlotCurve::SetFilter(double gain, double frequency, double q, std::int32_t type)
{
    // The plain setter keeps whatever p2 and p3 were stored before.
    SetFilterEx(gain, frequency, q, type, p2_, p3_);
}

void PlotCurve::SetFilterEx(double gain, double frequency, double q, std::int32_t type, float p2, float p3)
{
    // Redrawing a channel sets every section again; only the changed ones cost a grid pass.
    if (evaluated_ && Holds(gain, frequency, q, type, p2, p3)) return;
    // The parameters are stored first because Calculate designs from the members, not from
    // arguments.
    Store(gain, frequency, q, type, p2, p3);
    Calculate();
}

void PlotCurve::SetFilterExFlat(double gain, double frequency, double q, std::int32_t type, float p2,
                                float p3)
{
    // Storing without designing leaves evaluated_ cleared, so a later SetFilterEx with these same
    // values still calculates.
    Store(gain, frequency, q, type, p2, p3);
    SetFlat();
}

bool PlotCurve::IsUsable() const
{
    // Every type, flat included, needs a positive finite frequency.
    if (!PositiveFinite(frequency_)) return false;
    switch (type_) {
    case ftPeak: return PositiveFinite(q_) && std::isfinite(gain_);
    case ftLowShelf:
    case ftHighShelf: return std::isfinite(gain_);
    case ftBandPass: return PositiveFinite(q_);
    case ftButterworthLowPass2:
    case ftButterworthHighPass2:
    case ftLowPass1:
    case ftHighPass1:
    case ftFlat: return true;
    case ftLowPassFirstOrder:
    case ftLowPassSecondOrder:
    case ftHighPassFirstOrder:
    case ftHighPassSecondOrder: return PositiveFinite(p2_);
    case ftLowPassGeneral:
    case ftHighPassGeneral: return PositiveFinite(p2_) && PositiveFinite(p3_);
    default: return false;
    }
}

bool PlotCurve::DesignBiquad(BiquadCoefficients& c) const
{
    // K is the prewarped tan(pi f0 / fs), so f0 at fs/4 gives K = 1. v is the linear amplitude of
    // |gain|, about 2 for 6 dB. The boost and cut branches place v in opposite polynomials, so a
    // -g dB section is the exact reciprocal of a +g dB one.
    const double k = std::tan(std::numbers::pi * frequency_ / kSampleRate);
    const double kk = k * k;
    const double v = std::pow(10.0, std::fabs(gain_) / 20.0);
    const bool boost = gain_ >= 0.0;
    const double p2 = p2_;
    const double p3 = p3_;
    const double sqrt2 = std::numbers::sqrt2;
    BiquadCoefficients r;
    double d = 1.0;

    switch (type_) {
    case ftPeak:
        if (boost) {
            d = 1.0 + k / q_ + kk;
            r.b0 = (1.0 + v * k / q_ + kk) / d;
            r.b1 = 2.0 * (kk - 1.0) / d;
            r.b2 = (1.0 - v * k / q_ + kk) / d;
            r.a1 = 2.0 * (kk - 1.0) / d;
            r.a2 = (1.0 - k / q_ + kk) / d;
        } else {
            d = 1.0 + v * k / q_ + kk;
            r.b0 = (1.0 + k / q_ + kk) / d;
            r.b1 = 2.0 * (kk - 1.0) / d;
            r.b2 = (1.0 - k / q_ + kk) / d;
            r.a1 = 2.0 * (kk - 1.0) / d;
            r.a2 = (1.0 - v * k / q_ + kk) / d;
        }
        break;
    case ftLowShelf:
        if (boost) {
            d = 1.0 + sqrt2 * k + kk;
            r.b0 = (1.0 + std::sqrt(2.0 * v) * k + v * kk) / d;
            r.b1 = 2.0 * (v * kk - 1.0) / d;
            r.b2 = (1.0 - std::sqrt(2.0 * v) * k + v * kk) / d;
            r.a1 = 2.0 * (kk - 1.0) / d;
            r.a2 = (1.0 - sqrt2 * k + kk) / d;
        } else {
            d = 1.0 + std::sqrt(2.0 * v) * k + v * kk;
            r.b0 = (1.0 + sqrt2 * k + kk) / d;
            r.b1 = 2.0 * (kk - 1.0) / d;
            r.b2 = (1.0 - sqrt2 * k + kk) / d;
            r.a1 = 2.0 * (v * kk - 1.0) / d;
            r.a2 = (1.0 - std::sqrt(2.0 * v) * k + v * kk) / d;
        }
        break;
    case ftHighShelf:
        if (boost) {
            d = 1.0 + sqrt2 * k + kk;
            r.b0 = (v + std::sqrt(2.0 * v) * k + kk) / d;
            r.b1 = 2.0 * (kk - v) / d;
            r.b2 = (v - std::sqrt(2.0 * v) * k + kk) / d;
            r.a1 = 2.0 * (kk - 1.0) / d;
            r.a2 = (1.0 - sqrt2 * k + kk) / d;
        } else {
            // The numerator and denominator are normalised separately. d2 is d1 / v, and every
            // denominator term is likewise divided by v, so the ratio matches dividing both
            // polynomials by d1.
            const double d1 = v + std::sqrt(2.0 * v) * k + kk;
            r.b0 = (1.0 + sqrt2 * k + kk) / d1;
            r.b1 = 2.0 * (kk - 1.0) / d1;
            r.b2 = (1.0 - sqrt2 * k + kk) / d1;
            const double d2 = 1.0 + std::sqrt(2.0 / v) * k + kk / v;
            r.a1 = 2.0 * (kk / v - 1.0) / d2;
            r.a2 = (1.0 - std::sqrt(2.0 / v) * k + kk / v) / d2;
        }
        break;
    case ftButterworthLowPass2: r = SecondOrderLowPass(k, sqrt2, 1.0); break;
    case ftButterworthHighPass2: r = SecondOrderHighPass(k, sqrt2, 1.0); break;
    case ftBandPass:
        // Here d is q times the normalised denominator, so at f0 the response is exactly 2, about
        // +6 dB, whatever q is.
        d = q_ + k + q_ * kk;
        r.b0 = 2.0 * k / d;
        r.b1 = 0.0;
        r.b2 = -2.0 * k / d;
        r.a1 = 2.0 * q_ * (kk - 1.0) / d;
        r.a2 = (q_ - k + q_ * kk) / d;
        break;
    case ftLowPass1: r = FirstOrderLowPass(k, 1.0); break;
    case ftHighPass1:
        r = FirstOrderHighPass(k, 1.0);
        // Negating both numerator terms flips only the phase, so the dB curve is that of the
        // first-order high pass.
        r.b0 = -r.b0;
        r.b1 = -r.b1;
        break;
    case ftFlat: r = BiquadCoefficients{}; break;
    case ftLowPassFirstOrder: r = FirstOrderLowPass(k, p2); break;
    case ftLowPassSecondOrder: r = SecondOrderLowPass(k, p2, 1.0); break;
    case ftLowPassGeneral: r = SecondOrderLowPass(k, p2, p3); break;
    case ftHighPassFirstOrder: r = FirstOrderHighPass(k, p2); break;
    case ftHighPassSecondOrder: r = SecondOrderHighPass(k, p2, 1.0); break;
    case ftHighPassGeneral: r = SecondOrderHighPass(k, p2, p3); break;
    // An unknown type returns false and leaves c as it was.
    default: return false;
    }
    c = r;
    return true;
}

const PlotCurve::Response& PlotCurve::Values() const
{
    // The first read after Calculate runs the grid pass, and later reads reuse the stored values.
    if (pending_) {
        Evaluate(coefficients_, response_);
        pending_ = false;
    }
    return response_;
}

void PlotCurve::SumInto(PlotCurve* const* curves, int count, PlotCurve& total)
{
    // count must not exceed kMaxSumTerms, the size of this array.
    SumTerm terms[kMaxSumTerms];
    for (int k = 0; k < count; ++k) {
        PlotCurve& curve = *curves[k];
        // Only pending curves pass their section, so each is evaluated into its own response_
        // during the summing pass. Clearing pending_ keeps Values from evaluating it again.
        terms[k] = SumTerm{curve.pending_ ? &curve.coefficients_ : nullptr, curve.response_.data()};
        curve.pending_ = false;
    }
    const GridTables& g = Grid();
    EvaluateAndSum(terms, count, g.cos1.data(), g.sin1.data(), g.cos2.data(), g.sin2.data(),
                   total.response_.data());
}

void PlotCurve::FillZero()
{
    pending_ = false;
    // A curve that is already flat already holds zeros, so the 4096-value fill is skipped.
    if (flat_) return;
    response_.fill(0.0);
    flat_ = true;
}

void PlotCurve::SetFlat()
{
    FillZero();
    // Clearing evaluated_ makes the next SetFilterEx recalculate even when its parameters are
    // unchanged.
    evaluated_ = false;
}

void PlotCurve::CopyValues(const PlotCurve& other)
{
    evaluated_ = false;
    pending_ = false;
    // Two flat curves both hold zeros, so nothing needs copying. Otherwise other.Values() may run
    // other's pending evaluation first.
    if (flat_ && other.flat_) return;
    response_ = other.Values();
    flat_ = other.flat_;
}

void PlotCurve::Calculate()
{
    // A section that cannot be designed shows as flat rather than as another section's response.
    // The flat type evaluates to exactly +0 dB everywhere (|1| / |1|), so it skips the grid too.
    BiquadCoefficients c;
    // The short-circuit order matters: IsUsable rejects, for example, a zero q before DesignBiquad
    // divides by it. FiniteCoefficients keeps non-finite coefficients from reaching the grid.
    if (type_ == ftFlat || !IsUsable() || !DesignBiquad(c) || !FiniteCoefficients(c)) {
        FillZero();
    } else {
        coefficients_ = c;
        pending_ = true;
        flat_ = false;
    }
    // evaluated_ is set even when the curve was filled flat, so repeating the same unusable
    // parameters is skipped too.
    evaluated_ = true;
}
