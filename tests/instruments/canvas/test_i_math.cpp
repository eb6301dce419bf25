// Numeric functions: worked values, domain faults with their messages, interpolation and the
// segment-rectangle test.
#include "instruments/canvas/i_exception.h"
#include "instruments/canvas/i_math.h"
#include "instruments/canvas/i_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace iMath;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Passes only when f throws an InstrumentError whose what() text equals message exactly. If f
// returns normally, a failure is added. Any other exception type is not caught here, so it escapes
// to the test framework, which reports it as a failure of the test.
void ExpectRaises(const std::function<void()>& f, const std::string& message)
{
    try {
        f();
        // Reached only when f returned without throwing.
        ADD_FAILURE() << "no exception, expected \"" << message << "\"";
    } catch (const InstrumentError& e) {
        // what() is a C string compared with a std::string, so the comparison is by content, not
        // by pointer.
        EXPECT_EQ(e.what(), message);
    }
}

} // namespace

// Each case pairs a call with a known value. The inverse hyperbolic functions are checked through
// the identities ACoth(x) = atanh(1/x), ASech(x) = acosh(1/x) and ACsch(x) = asinh(1/x), so
// ACoth(2) is compared with atanh(0.5).
TEST(IMath, WorkedValues)
{
    struct Case
    {
        const char* name;
        // Kept as long double so the library's extended result is narrowed only once, in the check
        // below.
        long double got;
        double want;
    };
    // The table shows the argument orders. Log takes the base first, since Log(2, 8) is 3. arctan2
    // takes y before x, since the point x = -1, y = 1 lies in the second quadrant at 3π/4.
    const Case cases[] = {
        {"ArcSin(0.5)", ArcSin(0.5L), kPi / 6},
        {"ArcCos(0.5)", ArcCos(0.5L), kPi / 3},
        {"ArcSec(-2)", ArcSec(-2.0L), kPi + kPi / 3},
        {"ArcCsc(2)", ArcCsc(2.0L), kPi / 6},
        {"ArcCot(1)", ArcCot(1.0L), kPi / 4},
        {"Log(2, 8)", Log(2, 8), 3},
        {"Log10(1000)", Log10(1000), 3},
        {"Log10(1e23)", Log10(1e23L), 23},
        {"Power(2, 10)", Power(2, 10), 1024},
        {"Power(10, -2)", Power(10, -2), 0.01},
        {"Pow(2, -2)", Pow(2, -2), 0.25},
        {"Pow(0, 0)", Pow(0, 0), 1},
        {"Pow(0, 3)", Pow(0, 3), 0},
        {"Pow(-3, 3)", Pow(-3, 3), -27},
        {"IntPower(0, 0)", IntPower(0, 0), 1},
        {"IntPower(10, 5)", IntPower(10, 5), 100000},
        {"IntPower(2, -3)", IntPower(2, -3), 0.125},
        {"Tan(pi/4)", Tan(Pi / 4), 1},
        {"Cot(pi/4)", Cot(Pi / 4), 1},
        {"Sec(0)", Sec(0), 1},
        {"Csc(pi/2)", Csc(Pi / 2), 1},
        {"Sinh(1)", Sinh(1), std::sinh(1.0)},
        {"Cosh(1)", Cosh(1), std::cosh(1.0)},
        {"Tanh(0.5)", Tanh(0.5L), std::tanh(0.5)},
        {"Coth(2)", Coth(2), 1 / std::tanh(2.0)},
        {"Sech(1)", Sech(1), 1 / std::cosh(1.0)},
        {"Csch(1)", Csch(1), 1 / std::sinh(1.0)},
        {"ASinh(1)", ASinh(1), std::asinh(1.0)},
        {"ACosh(2)", ACosh(2), std::acosh(2.0)},
        {"ATanh(0.5)", ATanh(0.5L), std::atanh(0.5)},
        {"ACoth(2)", ACoth(2), std::atanh(0.5)},
        {"ASech(0.5)", ASech(0.5L), std::acosh(2.0)},
        {"ACsch(2)", ACsch(2), std::asinh(0.5)},
        {"RadToDeg(pi)", RadToDeg(Pi), 180},
        {"DegToRad(180)", DegToRad(180), kPi},
        {"arctan2(1, -1)", arctan2(1, -1), 3 * kPi / 4},
    };
    // The tolerance is 1e-12 absolute for expected values up to 1 in size and 1e-12 relative above
    // that. So Power(2, 10) may be off by about 1e-9, but ArcCot(1) only by 1e-12.
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(c.got), c.want, 1e-12 * std::max(1.0, std::fabs(c.want))) << c.name;
}

// EXPECT_EQ compares each logarithm with an int exactly, so these powers must come out as whole
// numbers, not merely close to them.
TEST(IMath, Log10OfWholePowersOfTenIsExact)
{
    // The base-2 form lands just below 23 and a truncation then gives 22.
    for (int e = 0; e <= 27; ++e)
        EXPECT_EQ(Log10(IntPower(10, e)), e) << e;
    // Truncating Log10(1e23L) must give exactly 23, the decade of the argument.
    EXPECT_EQ(std::trunc(Log10(1e23L)), 23);
    // Written as doubles the powers of ten are only the nearest doubles; their exponents still
    // come out whole, so a truncation or floor gives the decade.
    struct Case
    {
        double x;
        int exponent;
    };
    // The list reaches both ends of the double range, from 1e-300 up to 1e308, and includes values
    // below 1 whose exponents are negative.
    for (const Case& c : {Case{1e23, 23}, Case{1e300, 300}, Case{1e-3, -3}, Case{1e-5, -5}, Case{0.1, -1},
                          Case{1e-300, -300}, Case{1e308, 308}})
        EXPECT_EQ(Log10(c.x), c.exponent) << c.x;
    // Values beside a power of ten keep their own logarithm.
    EXPECT_LT(Log10(std::nextafter(1e23, 0.0)), 23);
    // nextafter toward 1.0 gives the next double above 1e-3. Its logarithm must stay strictly
    // above -3 rather than snap to it, just as the double just below 1e23 must stay below 23.
    EXPECT_GT(Log10(std::nextafter(1e-3, 1.0)), -3);
    // log10(2) is checked to 1e-15, a value that lies nowhere near a whole number.
    EXPECT_NEAR(static_cast<double>(Log10(2)), 0.30102999566398119521, 1e-15);
}

TEST(IMath, RoundToGoesToTheEvenNeighbour)
{
    EXPECT_DOUBLE_EQ(RoundTo(2468.1357, 2), 2500);
    EXPECT_DOUBLE_EQ(RoundTo(2468.1357, -2), 2468.14);
    EXPECT_DOUBLE_EQ(RoundTo(0, 2), 0);
    EXPECT_DOUBLE_EQ(RoundTo(2500, 3), 2000); // 2.5 thousands: the even 2
    // 3.5 thousands rounds to the even 4, that is 4000.
    EXPECT_DOUBLE_EQ(RoundTo(3500, 3), 4000);
    // Negative halves also go to the even neighbour: -2.5 thousands gives -2000, not -3000.
    EXPECT_DOUBLE_EQ(RoundTo(-2500, 3), -2000);
    EXPECT_DOUBLE_EQ(RoundTo(1e300, 2), 1e300); // large values need no integer conversion
    // A digit count of 38 raises a range error in either direction.
    ExpectRaises([] { RoundTo(1, 38); }, "Range check error");
    ExpectRaises([] { RoundTo(1, -38); }, "Range check error");
    // A NaN value raises the invalid-operation message, not a range error.
    ExpectRaises([] { RoundTo(std::nan(""), 0); }, "Invalid floating point operation");
}

// Three library messages are in use. "Invalid" is for an argument outside the domain, "division by
// zero" for an argument at a pole, and "overflow" for a result too large to hold.
TEST(IMath, DomainFaultsRaiseWithTheLibraryMessages)
{
    const std::string invalid = "Invalid floating point operation";
    const std::string zero = "Floating point division by zero";
    const std::string overflow = "Floating point overflow";
    struct Case
    {
        const char* name;
        std::function<void()> f;
        std::string message;
    };
    // The boundary value picks the message. ArcSec(0) and ATanh(1) sit at poles and raise division
    // by zero, while ArcSec(0.5) and ATanh(2) lie outside the domain and raise invalid. Power
    // raises for a zero base and for a negative one, even though Pow(0, 3) and Pow(-3, 3) return
    // values in the worked table.
    const Case cases[] = {
        {"ArcSin(2)", [] { ArcSin(2); }, invalid},
        {"ArcCos(-1.5)", [] { ArcCos(-1.5L); }, invalid},
        {"ArcSec(0)", [] { ArcSec(0); }, zero},
        {"ArcSec(0.5)", [] { ArcSec(0.5L); }, invalid},
        {"ArcCsc(0)", [] { ArcCsc(0); }, zero},
        {"Coth(0)", [] { Coth(0); }, zero},
        {"Csch(0)", [] { Csch(0); }, zero},
        {"ACosh(0.5)", [] { ACosh(0.5L); }, invalid},
        {"ATanh(1)", [] { ATanh(1); }, zero},
        {"ATanh(2)", [] { ATanh(2); }, invalid},
        {"ACoth(1)", [] { ACoth(1); }, zero},
        {"ACoth(0.5)", [] { ACoth(0.5L); }, invalid},
        {"ASech(0)", [] { ASech(0); }, zero},
        {"ASech(2)", [] { ASech(2); }, invalid},
        {"ACsch(0)", [] { ACsch(0); }, zero},
        {"Log(1, 5)", [] { Log(1, 5); }, zero},
        {"Log(2, 0)", [] { Log(2, 0); }, zero},
        {"Log(2, -1)", [] { Log(2, -1); }, invalid},
        {"Log10(0)", [] { Log10(0); }, zero},
        {"Log10(-1)", [] { Log10(-1); }, invalid},
        {"Power(0, 2)", [] { Power(0, 2); }, zero},
        {"Power(-2, 2)", [] { Power(-2, 2); }, invalid},
        {"Pow(0, -1)", [] { Pow(0, -1); }, zero},
        {"IntPower(0, -2)", [] { IntPower(0, -2); }, zero},
        {"Sinh(1e6)", [] { Sinh(1e6L); }, overflow},
        {"IntPower(10, 100000)", [] { IntPower(10, 100000); }, overflow},
        {"Tan(NaN)", [] { Tan(std::numeric_limits<long double>::quiet_NaN()); }, invalid},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE attaches the case name to any failure raised inside ExpectRaises, which
        // itself only knows the message.
        SCOPED_TRACE(c.name);
        ExpectRaises(c.f, c.message);
    }
}

// std::numeric_limits<int>::min() has no positive counterpart in int, so these calls exercise the
// exponent at that edge. The minimum is even, so (-1) raised to it is 1.
TEST(IMath, PowHandlesTheMostNegativeExponent)
{
    EXPECT_EQ(Pow(1, std::numeric_limits<int>::min()), 1);
    EXPECT_EQ(IntPower(-1, std::numeric_limits<int>::min()), 1);
}

// The arrays are indexed from 1. Element 0 is a placeholder, and n = 5 uses elements 1 to 5.
TEST(IMath, SplineThroughPointsOfAParabola)
{
    // y = x^2 with clamped ends of the true slopes: the cubic spline reproduces it exactly.
    const DoubleDynamicArray xa{0, 0, 1, 2, 3, 4};
    const DoubleDynamicArray ya{0, 0, 1, 4, 9, 16};
    DoubleDynamicArray y2;
    // The end slopes 0 at x = 0 and 8 at x = 4 are the derivative 2x of the parabola at the two
    // ends.
    Spline(xa, ya, 5, 0.0, 8.0, y2);
    // The output holds n + 1 entries, keeping the same placeholder at index 0.
    ASSERT_EQ(y2.size(), 6u);
    // The second derivative of x^2 is 2 everywhere, so every filled entry from 1 to 5 must be 2.
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(y2[static_cast<size_t>(i)], 2.0, 1e-12) << i;
    double y = 0;
    // 2.5 lies between table points 2 and 3, where the parabola gives 2.5^2 = 6.25.
    SplineInterpolation(xa, ya, y2, 5, 2.5, y);
    EXPECT_NEAR(y, 6.25, 1e-12);
    // At an abscissa of the table the ordinate comes back.
    SplineInterpolation(xa, ya, y2, 5, 3.0, y);
    EXPECT_NEAR(y, 9.0, 1e-12);
}

// The same three points (0, 0), (1, 1) and (2, 0) are used with end slopes 0 and 0 in one case and
// 5 and -5 in the other.
TEST(IMath, SplineHonoursTheCallersEndSlopes)
{
    const DoubleDynamicArray xa{0, 0, 1, 2};
    const DoubleDynamicArray ya{0, 0, 1, 0};
    DoubleDynamicArray flat, steep;
    Spline(xa, ya, 3, 0.0, 0.0, flat);
    Spline(xa, ya, 3, 5.0, -5.0, steep);
    double yFlat = 0, ySteep = 0;
    SplineInterpolation(xa, ya, flat, 3, 0.25, yFlat);
    SplineInterpolation(xa, ya, steep, 3, 0.25, ySteep);
    EXPECT_GT(ySteep, yFlat); // a steeper start lifts the curve near the first point
    // Natural ends: second derivative 0 there.
    DoubleDynamicArray natural;
    // Passing 1e31 for both slopes selects the natural ends. The test checks this as exact zeros
    // at entries 1 and n = 3.
    Spline(xa, ya, 3, 1e31, 1e31, natural);
    EXPECT_EQ(natural[1], 0.0);
    EXPECT_EQ(natural[3], 0.0);
}

// xa[1] to xa[3] are all 1, so any count of 2 or more starts with repeated abscissas.
TEST(IMath, SplineInterpolationFaults)
{
    const DoubleDynamicArray xa{0, 1, 1, 1, 2};
    const DoubleDynamicArray ya{0, 0, 1, 2, 3};
    const DoubleDynamicArray y2(5, 0.0);
    double y = 0;
    // With n = 2 the points xa[1] = xa[2] = 1 coincide, which raises the distinct-abscissas
    // message.
    ExpectRaises([&] { SplineInterpolation(xa, ya, y2, 2, 1.0, y); }, "Splint Error - xa's must be distinct");
    ExpectRaises([&] { SplineInterpolation(xa, ya, y2, 1, 1.0, y); }, "Splint Error - too few points");
    // n = 9 is more than the 5-element arrays hold, and it brings the same too-few-points message
    // as n = 1.
    ExpectRaises([&] { SplineInterpolation(xa, ya, y2, 9, 1.0, y); }, "Splint Error - too few points");
    DoubleDynamicArray out;
    // Spline rejects a single point with its own "Spline" prefix, distinct from the "Splint"
    // messages above.
    ExpectRaises([&] { Spline(xa, ya, 1, 0, 0, out); }, "Spline Error - too few points");
    ExpectRaises(
        [&] {
            // Two-element arrays hold only one point after the placeholder, so n = 2 is more than
            // they hold and is rejected as too few points.
            Spline(DoubleDynamicArray{0, 1}, DoubleDynamicArray{0, 1}, 2, 0, 0, out);
        },
        "Spline Error - too few points");
}

TEST(IMath, PolynomialInterpolationOfACubic)
{
    // Four points fix a cubic: y = x^3 - 2x.
    const DoubleDynamicArray xa{0, -1, 0, 1, 3};
    // ya[0] stays 0 as the unused placeholder.
    DoubleDynamicArray ya(5);
    for (size_t i = 1; i < 5; ++i)
        ya[i] = xa[i] * xa[i] * xa[i] - 2 * xa[i];
    double y = 0, dy = 0;
    // At x = 2 the cubic gives 8 - 4 = 4. That point lies outside the table's abscissas -1, 0, 1
    // and 3.
    PolynomialInterpolation(xa, ya, 4, 2.0, y, dy);
    EXPECT_NEAR(y, 4.0, 1e-12);
    // x = 0 is the table abscissa xa[2], so its ordinate 0 comes back.
    PolynomialInterpolation(xa, ya, 4, 0.0, y, dy);
    EXPECT_NEAR(y, 0.0, 1e-12);
    // With n = 1 the only point's ordinate is returned for any x, and the error estimate is 0.
    PolynomialInterpolation(xa, ya, 1, 5.0, y, dy);
    EXPECT_EQ(y, ya[1]);
    EXPECT_EQ(dy, 0.0);

    // xa[1] and xa[2] are both 1, a repeated abscissa that raises the routine-data message.
    const DoubleDynamicArray same{0, 1, 1, 2};
    ExpectRaises(
        [&] {
            PolynomialInterpolation(same, DoubleDynamicArray{0, 1, 2, 3}, 3, 1.5, y, dy);
        },
        "Polynomial Interpolation Error - Pause in Routine Data");
    // n = 0 and n = 5 both raise too few points. For n = 5 the 5-element arrays hold only four
    // points after the placeholder.
    ExpectRaises([&] { PolynomialInterpolation(xa, ya, 0, 1.0, y, dy); },
                 "Polynomial Interpolation Error - too few points");
    ExpectRaises([&] { PolynomialInterpolation(xa, ya, 5, 1.0, y, dy); },
                 "Polynomial Interpolation Error - too few points");
}

TEST(IMath, PolynomialErrorEstimateFollowsTheTableauPath)
{
    // Worked by hand through Neville's tableau: (0, 1), (1, 2), (2, 4) at x = 1.2 starts at the
    // middle point, takes the lower correction 0.2 and then the upper one 0.12.
    const DoubleDynamicArray xa{0, 0, 1, 2};
    const DoubleDynamicArray ya{0, 1, 2, 4};
    double y = 0, dy = 0;
    PolynomialInterpolation(xa, ya, 3, 1.2, y, dy);
    // The parabola through the three points is 1 + x/2 + x^2/2, giving 1 + 0.6 + 0.72 = 2.32 at x
    // = 1.2.
    EXPECT_NEAR(y, 2.32, 1e-12);
    // dy is the last correction added in the tableau, so its sign follows the path: 0.12 here and
    // -0.12 at x = 0.4.
    EXPECT_NEAR(dy, 0.12, 1e-12);
    // At x = 0.4 the walk starts at the first point and takes the upper path twice.
    PolynomialInterpolation(xa, ya, 3, 0.4, y, dy);
    // At x = 0.4 the same parabola gives 1 + 0.2 + 0.08 = 1.28.
    EXPECT_NEAR(y, 1.28, 1e-12);
    EXPECT_NEAR(dy, -0.12, 1e-12);
}

TEST(IMath, RationalInterpolation)
{
    // y = 1 / (1 + x) is itself a rational function: a few points reproduce it.
    const DoubleDynamicArray xa{0, 0, 1, 2, 4, 5};
    // ya[0] stays 0 as the placeholder, and ya[1..5] are 1, 1/2, 1/3, 1/5 and 1/6.
    DoubleDynamicArray ya(6);
    for (size_t i = 1; i < 6; ++i)
        ya[i] = 1 / (1 + xa[i]);
    // dy starts at 1 so that the check after the exact hit shows the call wrote 0 into it.
    double y = 0, dy = 1;
    // x equals xa[3] = 2, so ya[3] = 1/3 is returned unchanged with a zero error estimate.
    RationalInterpolation(xa, ya, 5, xa[3], y, dy);
    EXPECT_EQ(y, ya[3]);
    EXPECT_EQ(dy, 0.0);
    // 1/(1 + 3) = 0.25 lies between the table points 2 and 4. The looser 1e-9 bound allows for the
    // rounding in the rational scheme.
    RationalInterpolation(xa, ya, 5, 3.0, y, dy);
    EXPECT_NEAR(y, 0.25, 1e-9);
    // n = 0 and n = 6 both raise too few points. For n = 6 the arrays hold only five points after
    // the placeholder.
    ExpectRaises([&] { RationalInterpolation(xa, ya, 0, 3.0, y, dy); },
                 "Rational Interpolation Error - too few points");
    ExpectRaises([&] { RationalInterpolation(xa, ya, 6, 3.0, y, dy); },
                 "Rational Interpolation Error - too few points");
    // Equal abscissas make the diagonal scheme divide by zero.
    const DoubleDynamicArray flat{0, 1, 2, 3};
    // The abscissas 1, 2 and 3 differ while every ordinate is 5. Interpolating at 1.5 over this
    // data raises the routine-data message.
    const DoubleDynamicArray same{0, 5, 5, 5};
    ExpectRaises([&] { RationalInterpolation(flat, same, 3, 1.5, y, dy); },
                 "Rational Interpolation Error - Pause in Routine Data");
}

TEST(IMath, LineIntersectsRect)
{
    // The corners are given as left, top, right, bottom, so the rectangle spans 10 to 20 on both
    // axes. The point case at (25, 25) is expected outside.
    const TRect r{10, 10, 20, 20};
    struct Case
    {
        TPoint p1, p2;
        bool want;
        const char* name;
    };
    // A segment ending exactly on x = 10 counts, so the edges belong to the rectangle. The segment
    // from (5, 10) to (10, 5) lies on x + y = 15, short of the corner (10, 10) where x + y = 20.
    // Zero-length segments are tested as points.
    const Case cases[] = {
        {{12, 12}, {18, 18}, true, "wholly inside"},
        {{0, 12}, {5, 18}, false, "wholly to the left"},
        {{0, 15}, {30, 15}, true, "straight through"},
        {{15, 0}, {15, 30}, true, "top to bottom"},
        {{0, 0}, {30, 30}, true, "diagonal through the corners"},
        {{5, 10}, {10, 5}, false, "passing the corner outside"},
        {{5, 15}, {10, 15}, true, "touching the left edge"},
        {{12, 15}, {40, 15}, true, "one end inside"},
        {{0, -100}, {30, -90}, false, "far above, crossing the edge lines"},
        {{10, -100}, {10, -50}, false, "on the left edge's line, far above"},
        {{-1000000000, -2000000000}, {2000000000, -1900000000}, false, "huge coordinates above"},
        {{15, 15}, {15, 15}, true, "a point inside"},
        {{25, 25}, {25, 25}, false, "a point outside"},
    };
    // The "far above" cases span the x range of the rectangle, or lie on an edge's line, but at y
    // below 0. The huge case has an x difference of 3e9, more than an int holds.
    for (const Case& c : cases)
        EXPECT_EQ(LineIntersectsRect(c.p1, c.p2, r), c.want) << c.name;
}

// Exact halves go to even in both signs (0.5 to 0, 1.5 to 2, -2.5 to -2). Other values go to the
// nearest integer (2.4999 to 2, -2.6 to -3).
TEST(INumbers, RoundsHalvesToEvenAndGuardsConversions)
{
    struct Case
    {
        double in;
        int out;
    };
    const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {-0.5, 0},
                          {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {-2.6, -3}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
    // TruncToInt drops the fraction toward zero, so -2.9 gives -2.
    EXPECT_EQ(TruncToInt(-2.9), -2);
    // Both int limits convert exactly. One past either limit raises, as do NaN, both infinities
    // and 1e300, for RoundToInt and TruncToInt alike.
    EXPECT_EQ(RoundToInt(2147483647.0), 2147483647);
    // -2147483647 - 1 writes the int minimum without a literal that would not fit in int.
    EXPECT_EQ(RoundToInt(-2147483648.0), -2147483647 - 1);
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), 2147483648.0, -2147483649.0, 1e300}) {
        ExpectRaises([bad] { RoundToInt(bad); }, "Invalid floating point operation");
        ExpectRaises([bad] { TruncToInt(bad); }, "Invalid floating point operation");
    }
    // 9.3e18 is beyond the largest 64-bit signed value, about 9.22e18, so the 64-bit form raises
    // too.
    ExpectRaises([] { RoundToInt64(9.3e18); }, "Invalid floating point operation");
    // The clamped form does not raise for these inputs. NaN gives 0, and values beyond the range
    // saturate at the int limits.
    EXPECT_EQ(RoundToIntClamped(std::nan("")), 0);
    EXPECT_EQ(RoundToIntClamped(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToIntClamped(-1e300), std::numeric_limits<int>::min());
    // The sum of the two arguments, 4294967292, does not fit in int, yet the midpoint 2147483646
    // comes out.
    EXPECT_EQ(MidPoint(2147483647, 2147483645), 2147483646);
    // 1LL << 40 is 1099511627776, far beyond int, so the checked narrowing raises an overflow.
    ExpectRaises([] { CheckedInt(1LL << 40); }, "Arithmetic overflow");
}
