// One second-order filter section designed for a 48 kHz sample rate, and its magnitude response
// on the fixed logarithmic grid of the response displays.
#pragma once

#include <array>
#include <cstdint>

// The response grid: point i stands for 24000^(i / 4096) Hz, from 1 Hz to just under 24 kHz.
inline constexpr int kGridPoints = 4096;
inline constexpr double kSampleRate = 48000.0;

// Filter type codes. The equaliser bands use 1 to 3 (band type + 1), the crossover sections 10 to
// 16; 4, 5, 6, 8 and 9 are designed alike but nothing passes them.
enum FilterType : std::int32_t
{
    ftPeak = 1,
    ftLowShelf = 2,
    ftHighShelf = 3,
    ftButterworthLowPass2 = 4,
    ftButterworthHighPass2 = 5,
    ftBandPass = 6,
    ftLowPass1 = 8,
    ftHighPass1 = 9,
    ftFlat = 10,
    ftLowPassFirstOrder = 11,   // 1 / (1 + p2 s)
    ftLowPassSecondOrder = 12,  // 1 / (1 + p2 s + s^2)
    ftLowPassGeneral = 13,      // 1 / (1 + p2 s + p3 s^2)
    ftHighPassFirstOrder = 14,  // 1 / (1 + p2 / s)
    ftHighPassSecondOrder = 15, // 1 / (1 + p2 / s + 1 / s^2)
    ftHighPassGeneral = 16,     // 1 / (1 + p2 / s + p3 / s^2)
};

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2). Kept per design, so that any number
// of sections can be designed and evaluated side by side.
struct BiquadCoefficients
{
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
};

struct ComplexValue
{
    double re = 0.0;
    double im = 0.0;
};

void ComplexAdd(ComplexValue& result, const ComplexValue& a, const ComplexValue& b);
double ComplexAbs(double re, double im);

class PlotCurve
{
public:
    using Response = std::array<double, kGridPoints>;

    // Stores the parameters and recomputes the response; the same parameters again leave the
    // response as it is computed.
    void SetFilter(double gain, double frequency, double q, std::int32_t type);
    void SetFilterEx(double gain, double frequency, double q, std::int32_t type, float p2, float p3);
    // Stores the parameters with a flat response: a section whose response another slot carries.
    void SetFilterExFlat(double gain, double frequency, double q, std::int32_t type, float p2, float p3);

    // Designs the section and fills the response, the filling deferred until the response is
    // next read or summed so that the sections of a channel share one pass over the grid. A type
    // code outside the table, or a frequency, Q or shape coefficient the type needs that is not
    // positive, gives a flat 0 dB response.
    void Calculate();

    // The coefficients for the stored type code; false, with `c` untouched, for a code outside
    // the table. The parameters are not checked here (see Calculate).
    bool DesignBiquad(BiquadCoefficients& c) const;

    // True when the stored parameters describe a section: a known type code, a positive
    // frequency and the positive Q or shape coefficients the type needs. A curve that is not
    // usable is flat and has no marker.
    bool IsUsable() const;

    double Gain() const { return gain_; }
    double Q() const { return q_; }
    float P2() const { return p2_; }
    float P3() const { return p3_; }
    std::int32_t Type() const { return type_; }
    double Frequency() const { return frequency_; }

    // The response; a section designed but not yet evaluated is evaluated first.
    const Response& Values() const;
    // True while every value is +0 dB: a bypassed section, or one moved away. Sums pass over it.
    bool IsFlat() const { return flat_; }
    // The section whose response the curve holds; null while it is flat or holds values copied
    // from another curve.
    const BiquadCoefficients* Section() const { return !flat_ && evaluated_ ? &coefficients_ : nullptr; }
    // Composite filters move sections between slots and blank the one they came from.
    void SetFlat();
    void CopyValues(const PlotCurve& other);

private:
    friend class Plot; // writes the total in place

    double gain_ = 0.0;
    double q_ = 0.0;
    float p2_ = 0.0f;
    float p3_ = 0.0f;
    std::int32_t type_ = 0;
    double frequency_ = 0.0;
    void Store(double gain, double frequency, double q, std::int32_t type, float p2, float p3);
    bool Holds(double gain, double frequency, double q, std::int32_t type, float p2, float p3) const;
    void FillZero();
    // Slot 21 of a Plot: the sum of `curves` in order, the pending sections among them
    // evaluated in the same pass.
    static void SumInto(PlotCurve* const* curves, int count, PlotCurve& total);

    // dB, zero-filled: a slot never set adds nothing to a sum. On a cache line of its own start,
    // so that the widest vectors of the kernels never straddle two lines.
    alignas(64) mutable Response response_{};
    bool flat_ = true;       // response_ is all +0.0
    bool evaluated_ = false; // response_ is (or, while pending, will be) what Calculate gives
    // Designed and not yet evaluated: a channel's sections are evaluated together when the
    // channel is summed, or one alone when its values are asked for first. Values() is const
    // and evaluates, so these two are mutable; like the rest of a curve they belong to one thread.
    mutable bool pending_ = false;
    BiquadCoefficients coefficients_;
};
