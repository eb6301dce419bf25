// Numeric functions of the instrument library: trigonometric and hyperbolic functions and
// their inverses, logarithms and powers, rounding, interpolation and a segment-rectangle test.
// Arguments and results are extended precision; angles are radians unless the name says
// degrees. Faults (division by zero, logarithm or root of an invalid argument, overflow) raise
// InstrumentError with the run-time library's message instead of returning NaN or infinity.
#pragma once

#include "instruments/canvas/canvas_types.h"

#include <cstdint>
#include <vector>

namespace iMath {

using Float = long double;
// Interpolation arrays are used from index 1 to N; index 0 is not used.
using DoubleDynamicArray = std::vector<double>;
using PointDynamicArray = std::vector<TPoint>;
using TRoundToRange = std::int8_t; // -37 .. 37

inline constexpr Float Pi = 3.14159265358979323846264338327950288L;

Float Tan(Float x);
Float Cot(Float x);
Float Sec(Float x);
Float Csc(Float x);
Float arctan2(Float y, Float x);
Float ArcSin(Float x);
Float ArcCos(Float x);
Float ArcCot(Float x);
Float ArcSec(Float x);
Float ArcCsc(Float x);
Float Sinh(Float x);
Float Cosh(Float x);
Float Tanh(Float x);
Float Coth(Float x);
Float Sech(Float x);
Float Csch(Float x);
Float ASinh(Float x);
Float ACosh(Float x);
Float ATanh(Float x);
Float ACoth(Float x);
Float ASech(Float x);
Float ACsch(Float x);
Float RadToDeg(Float x);
Float DegToRad(Float x);
Float Log(Float base, Float x);
Float Log10(Float x);
Float Power(Float base, Float exponent);
Float Pow(Float x, int n);
Float IntPower(Float base, int exponent);
double RoundTo(double value, int digit); // digit outside -37 .. 37 raises "Range check error"
void SinCos(Float x, Float& s, Float& c);

// Second derivatives y2[1..n] of the cubic spline through (xa[i], ya[i]); an end slope above
// 0.99e30 makes that end natural.
void Spline(const DoubleDynamicArray& xa, const DoubleDynamicArray& ya, int n, double yp1, double ypn,
            DoubleDynamicArray& y2);
void SplineInterpolation(const DoubleDynamicArray& xa, const DoubleDynamicArray& ya,
                         const DoubleDynamicArray& y2a, int n, double x, double& y);
void PolynomialInterpolation(const DoubleDynamicArray& xa, const DoubleDynamicArray& ya, int n, double x,
                             double& y, double& dy);
void RationalInterpolation(const DoubleDynamicArray& xa, const DoubleDynamicArray& ya, int n, double x,
                           double& y, double& dy);

// Whether the segment p1-p2 touches or crosses an edge of rect (edges from Left to Right and
// Top to Bottom, bounds included), or lies inside it.
bool LineIntersectsRect(TPoint p1, TPoint p2, const TRect& rect);

} // namespace iMath
