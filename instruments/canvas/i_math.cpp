/*
 * Extended-precision mathematics for the instrument library, where Checked, Div, Ln and Sqrt throw
 * InstrumentError with the library's fixed numeric messages instead of letting NaN or infinity
 * through. The trigonometric, hyperbolic and logarithmic functions, integer powers and decimal
 * rounding are built on these guards. So are cubic spline fitting and evaluation, Neville and
 * diagonal rational interpolation (which share one tableau), and a segment-rectangle intersection
 * test. Arrays are indexed from 1, so each needs n + 1 entries and element 0 is unused.
 */
#include "instruments/canvas/i_math.h"

#include "instruments/canvas/i_exception.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace iMath {

namespace {

Float Checked(Float r)
{
    if (std::isnan(r)) throw InstrumentError(kInvalidFloatingPointOperation);
    if (std::isinf(r)) throw InstrumentError(kFloatingPointOverflow);
    return r;
}

Float Div(Float a, Float b)
{
    // 0 / 0 and NaN / 0 are invalid operations; any other value over zero is a division by zero.
    if (b == 0)
        throw InstrumentError((a == 0 || std::isnan(a)) ? kInvalidFloatingPointOperation
                                                        : kFloatingPointDivisionByZero);
    return Checked(a / b);
}

Float Ln(Float x)
{
    if (std::isnan(x) || x < 0) throw InstrumentError(kInvalidFloatingPointOperation);
    if (x == 0) throw InstrumentError(kFloatingPointDivisionByZero);
    return Checked(std::log(x));
}

Float Sqrt(Float x)
{
    if (std::isnan(x) || x < 0) throw InstrumentError(kInvalidFloatingPointOperation);
    return Checked(std::sqrt(x));
}

Float Exp(Float x)
{
    // The argument is checked as well, so an infinite input throws overflow instead of giving
    // infinity or zero.
    return Checked(std::exp(Checked(x)));
}

Float RoundHalfEvenL(Float v)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is -3 with
    // fraction 0.5, which is odd, so it gives -2.
    const Float floor = std::floor(v);
    const Float fraction = v - floor;
    if (fraction < 0.5L) return floor;
    if (fraction > 0.5L) return floor + 1;
    return std::fmod(floor, 2.0L) == 0 ? floor : floor + 1;
}

// Repeated squaring; 0 to a negative power has no value.
Float IntegerPower(Float x, int n)
{
    if (n == 0) return 1;
    if (x == 0) {
        if (n < 0) throw InstrumentError(kFloatingPointDivisionByZero);
        return 0;
    }
    // The magnitude goes through long long so that negating INT_MIN cannot overflow.
    unsigned long long m = n < 0 ? static_cast<unsigned long long>(-static_cast<long long>(n))
                                 : static_cast<unsigned long long>(n);
    Float result = 1;
    Float base = Checked(x);
    while (m != 0) {
        if (m & 1ULL) result = Checked(result * base);
        m >>= 1;
        // Squaring only while bits remain avoids overflowing on a square that would never be used.
        // For 3^5 (binary 101), 3 and 81 are multiplied in, giving 243.
        if (m != 0) base = Checked(base * base);
    }
    return n < 0 ? Div(1, result) : result;
}

// Whether x is 10^k: exactly (whole powers up to 10^27 are exact in extended precision) or as
// the double nearest to it, which is what a written 1e23 or 0.001 becomes.
bool IsPowerOfTen(Float x, Float k)
{
    if (k < -323 || k > 308) return false;
    const int e = static_cast<int>(k);
    if (e >= 0 && e <= 27 && IntegerPower(10, e) == x) return true;
    // The exponent is written as text such as 1e-3 and parsed with from_chars to get the double
    // nearest to 10^k; eight characters hold the longest case, 1e-323.
    char text[8] = "1e";
    const auto [end, ec] = std::to_chars(text + 2, text + sizeof text, e);
    if (ec != std::errc()) return false;
    double nearest = 0;
    if (std::from_chars(text, end, nearest).ec != std::errc()) return false;
    return static_cast<Float>(nearest) == x;
}

// Arrays indexed 1 .. n need n + 1 entries.
bool Fits(const DoubleDynamicArray& a, int n)
{
    // Widened so that n = INT_MAX cannot overflow n + 1.
    return static_cast<long long>(a.size()) >= static_cast<long long>(n) + 1;
}

using Wide = __int128;

int Orientation(TPoint a, TPoint b, TPoint c)
{
    // Sign of the cross product of b - a and c - a, computed in 128 bits because each difference
    // needs 33 bits and their product up to 66: 1, -1, or 0 when the points are collinear.
    const Wide v =
        static_cast<Wide>(static_cast<long long>(b.X) - a.X) * (static_cast<long long>(c.Y) - a.Y) -
        static_cast<Wide>(static_cast<long long>(b.Y) - a.Y) * (static_cast<long long>(c.X) - a.X);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool WithinBox(TPoint a, TPoint b, TPoint c)
{
    return std::min(a.X, b.X) <= c.X && c.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= c.Y &&
           c.Y <= std::max(a.Y, b.Y);
}

bool SegmentsMeet(TPoint a, TPoint b, TPoint c, TPoint d)
{
    const int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
    const int o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    // Strict sign changes for both segments mean a proper crossing. Otherwise a collinear endpoint
    // that lies within the other segment's box means the segments touch or overlap.
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return (o1 == 0 && WithinBox(a, b, c)) || (o2 == 0 && WithinBox(a, b, d)) ||
           (o3 == 0 && WithinBox(c, d, a)) || (o4 == 0 && WithinBox(c, d, b));
}

bool Inside(TPoint p, const TRect& r)
{
    return p.X >= r.Left && p.X <= r.Right && p.Y >= r.Top && p.Y <= r.Bottom;
}

// The tableau that Neville's scheme and the diagonal rational scheme share: columns c and d
// (indexes 1 .. n) start at the ordinates, the walk starts at the point nearest to x (the first
// of equally near ones), and after each column the correction comes from the upper or the
// lower path, whichever keeps the path centred on x.
struct Tableau
{
    Tableau(const DoubleDynamicArray& xa, const DoubleDynamicArray& ya, int count, double x, Float dOffset)
        : n(static_cast<size_t>(count)), c(this->n + 1), d(this->n + 1)
    {
        // Starting from xa[1] with a strict comparison keeps the first of equally near points, and
        // ns stays 1 when xa[1] is nearest.
        Float nearest = std::fabs(static_cast<Float>(x) - xa[1]);
        for (size_t i = 1; i <= this->n; ++i) {
            const Float distance = std::fabs(static_cast<Float>(x) - xa[i]);
            if (distance < nearest) {
                ns = i;
                nearest = distance;
            }
            c[i] = ya[i];
            d[i] = ya[i] + dOffset;
        }
    }

    // column(m, i) fills c[i] and d[i] of column m from column m - 1.
    template <typename Column>
    void Walk(Column column, double& y, double& dy)
    {
        // With n = 1 the loop does not run, giving y = ya[1] and dy = 0. Otherwise dy is the last
        // correction added, which serves as the error estimate.
        Float result = c[ns];
        size_t path = ns - 1;
        Float correction = 0;
        for (size_t m = 1; m < n; ++m) {
            for (size_t i = 1; i <= n - m; ++i)
                column(m, i);
            // path is the row the walk has reached. While 2 * path is below the n - m rows of the
            // new column the correction comes from c below it; otherwise it comes from d above and
            // path moves up.
            if (2 * path < n - m) {
                correction = c[path + 1];
            } else {
                correction = d[path];
                --path;
            }
            result += correction;
        }
        y = static_cast<double>(Checked(result));
        dy = static_cast<double>(Checked(correction));
    }

    size_t n;
    std::vector<Float> c, d;
    size_t ns = 1;
};

} // namespace

Float Tan(Float x)
{
    return Checked(std::tan(x));
}

Float Cot(Float x)
{
    // Cot and Csc use the cofunction identities, tan(pi/2 - x) and sec(pi/2 - x).
    return Tan(Pi / 2 - x);
}

Float Sec(Float x)
{
    return Div(1, std::cos(x));
}

Float Csc(Float x)
{
    return Sec(Pi / 2 - x);
}

Float arctan2(Float y, Float x)
{
    return Checked(std::atan2(y, x));
}

Float ArcSin(Float x)
{
    // |x| > 1 makes the root's argument negative and throws an invalid operation; x = 1 gives
    // atan2(1, 0) = pi/2.
    return arctan2(x, Sqrt(1 - x * x));
}

Float ArcCos(Float x)
{
    return Pi / 2 - ArcSin(x);
}

Float ArcCot(Float x)
{
    return Pi / 2 - Checked(std::atan(x));
}

Float ArcSec(Float x)
{
    const Float r = ArcCos(Div(1, std::fabs(x)));
    // A negative x adds pi to the angle of |x|, so x = -2 gives pi/3 + pi.
    return x < 0 ? r + Pi : r;
}

Float ArcCsc(Float x)
{
    const Float r = ArcSin(Div(1, std::fabs(x)));
    return x < 0 ? r + Pi : r;
}

Float Sinh(Float x)
{
    // Both exponentials are checked, so a large |x| throws overflow even though the other term is
    // tiny.
    return (Exp(x) - Exp(-x)) / 2;
}

Float Cosh(Float x)
{
    return (Exp(x) + Exp(-x)) / 2;
}

Float Tanh(Float x)
{
    return Div(Sinh(x), Cosh(x));
}

Float Coth(Float x)
{
    return Div(1, Tanh(x));
}

Float Sech(Float x)
{
    return Div(1, Cosh(x));
}

Float Csch(Float x)
{
    return Div(1, Sinh(x));
}

Float ASinh(Float x)
{
    // x * x is checked so that a huge x throws overflow instead of passing infinity to the root.
    return Ln(x + Sqrt(Checked(x * x) + 1));
}

Float ACosh(Float x)
{
    // x below 1 makes the root's argument negative and throws an invalid operation.
    return Ln(x + Sqrt(Checked(x * x) - 1));
}

Float ATanh(Float x)
{
    // x = 1 divides by zero, and x = -1 gives Ln(0), which is also a division by zero; |x| > 1
    // gives a negative ratio and an invalid operation.
    return Ln(Div(x + 1, 1 - x)) / 2;
}

Float ACoth(Float x)
{
    // x = 1 divides by zero, and |x| < 1 gives a negative ratio and an invalid operation.
    return Ln(Div(x + 1, x - 1)) / 2;
}

Float ASech(Float x)
{
    const Float inv = Div(1, x);
    return Ln(inv + Sqrt(Checked(inv * inv) - 1));
}

Float ACsch(Float x)
{
    const Float inv = Div(1, x);
    return Ln(inv + Sqrt(Checked(inv * inv) + 1));
}

Float RadToDeg(Float x)
{
    return Checked(x * 57.295779513082320877L);
}

Float DegToRad(Float x)
{
    return Checked(x * 0.017453292519943295769L);
}

Float Log(Float base, Float x)
{
    // Base 1 has Ln 0, so x = 1 gives an invalid operation and any other x a division by zero.
    return Div(Ln(x), Ln(base));
}

Float Log10(Float x)
{
    // The exact library logarithm: a base-2 logarithm scaled by log10(2) lands just below
    // whole powers of ten (log10(1e23) truncated to 22).
    Ln(x); // the argument checks
    const Float r = Checked(std::log10(x));
    // A whole power of ten gives its exponent exactly, also when it came as the nearest double
    // (1e23 as a double lies a little below 10^23, and its logarithm would truncate to 22).
    const Float k = std::nearbyint(r);
    // The tolerance only preselects and IsPowerOfTen decides, so a logarithm that is merely close
    // to a whole number is kept as computed.
    if (std::fabs(r - k) < 1e-12L && IsPowerOfTen(x, k)) return k;
    return r;
}

Float Power(Float base, Float exponent)
{
    // Negative bases are refused even with whole exponents, and zero is refused even for a
    // positive exponent; Pow and IntPower handle those bases by repeated multiplication.
    if (std::isnan(base) || base < 0 || std::isnan(exponent))
        throw InstrumentError(kInvalidFloatingPointOperation);
    if (base == 0) throw InstrumentError(kFloatingPointDivisionByZero);
    return Checked(std::pow(base, exponent));
}

Float Pow(Float x, int n)
{
    return IntegerPower(x, n);
}

Float IntPower(Float base, int exponent)
{
    return IntegerPower(base, exponent);
}

double RoundTo(double value, int digit)
{
    if (digit < -37 || digit > 37) throw InstrumentError(kRangeCheckError);
    if (!std::isfinite(value)) throw InstrumentError(kInvalidFloatingPointOperation);
    if (value == 0) return 0;
    // Rounds to a multiple of 10^digit, half to even: RoundTo(250, 2) divides by 100, rounds 2.5
    // to 2 and gives 200, while 350 gives 400.
    const Float factor = IntPower(10, digit);
    return static_cast<double>(RoundHalfEvenL(static_cast<Float>(value) / factor) * factor);
}

void SinCos(Float x, Float& s, Float& c)
{
    s = Checked(std::sin(x));
    c = Checked(std::cos(x));
}

void Spline(const DoubleDynamicArray& xa, const DoubleDynamicArray& ya, int n, double yp1, double ypn,
            DoubleDynamicArray& y2)
{
    if (n < 2 || !Fits(xa, n) || !Fits(ya, n)) throw InstrumentError("Spline Error - too few points");
    const auto N = static_cast<size_t>(n);
    y2.assign(N + 1, 0.0);
    std::vector<Float> u(N + 1, 0);
    // A first derivative above 0.99e30 requests a natural end with zero second derivative; any
    // smaller value is imposed as the end's slope.
    if (yp1 > 0.99e30) {
        y2[1] = 0;
        u[1] = 0;
    } else {
        const Float h = static_cast<Float>(xa[2]) - xa[1];
        y2[1] = -0.5;
        u[1] = Div(3, h) * (Div(static_cast<Float>(ya[2]) - ya[1], h) - yp1);
    }
    // Forward sweep of the tridiagonal system: y2[i] holds the elimination factor and u[i] the
    // reduced right-hand side until the back substitution below overwrites y2 with the second
    // derivatives.
    for (size_t i = 2; i + 1 <= N; ++i) {
        const Float sig =
            Div(static_cast<Float>(xa[i]) - xa[i - 1], static_cast<Float>(xa[i + 1]) - xa[i - 1]);
        const Float p = sig * y2[i - 1] + 2;
        y2[i] = static_cast<double>(Div(sig - 1, p));
        const Float slopeRight =
            Div(static_cast<Float>(ya[i + 1]) - ya[i], static_cast<Float>(xa[i + 1]) - xa[i]);
        const Float slopeLeft =
            Div(static_cast<Float>(ya[i]) - ya[i - 1], static_cast<Float>(xa[i]) - xa[i - 1]);
        u[i] = Div(
            Div(6 * (slopeRight - slopeLeft), static_cast<Float>(xa[i + 1]) - xa[i - 1]) - sig * u[i - 1], p);
    }
    Float qn = 0, un = 0;
    if (!(ypn > 0.99e30)) {
        const Float h = static_cast<Float>(xa[N]) - xa[N - 1];
        qn = 0.5;
        un = Div(3, h) * (ypn - Div(static_cast<Float>(ya[N]) - ya[N - 1], h));
    }
    y2[N] = static_cast<double>(Div(un - qn * u[N - 1], qn * y2[N - 1] + 1));
    for (size_t k = N - 1; k >= 1; --k)
        y2[k] = static_cast<double>(Checked(static_cast<Float>(y2[k]) * y2[k + 1] + u[k]));
}

void SplineInterpolation(const DoubleDynamicArray& xa, const DoubleDynamicArray& ya,
                         const DoubleDynamicArray& y2a, int n, double x, double& y)
{
    if (n < 2 || !Fits(xa, n) || !Fits(ya, n) || !Fits(y2a, n))
        throw InstrumentError("Splint Error - too few points");
    size_t klo = 1, khi = static_cast<size_t>(n);
    // Bisection needs xa in ascending order. It leaves klo and khi adjacent, with xa[klo] <= x <=
    // xa[khi] for x inside the table, and an x outside the table uses the first or last interval.
    // For example, xa 0, 1, 2, 3 with x 1.5 ends at klo 2 and khi 3.
    while (khi - klo > 1) {
        const size_t k = (khi + klo) >> 1;
        if (xa[k] > x)
            khi = k;
        else
            klo = k;
    }
    const Float h = static_cast<Float>(xa[khi]) - xa[klo];
    if (h == 0) throw InstrumentError("Splint Error - xa's must be distinct");
    // a and b weight the two ends, 0.5 each in that example, and the cubic terms add the curvature
    // taken from y2a.
    const Float a = (xa[khi] - static_cast<Float>(x)) / h;
    const Float b = (static_cast<Float>(x) - xa[klo]) / h;
    y = static_cast<double>(Checked(a * ya[klo] + b * ya[khi] +
                                    ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * (h * h) / 6));
}

void PolynomialInterpolation(const DoubleDynamicArray& xa, const DoubleDynamicArray& ya, int n, double x,
                             double& y, double& dy)
{
    if (n < 1 || !Fits(xa, n) || !Fits(ya, n))
        throw InstrumentError("Polynomial Interpolation Error - too few points");
    Tableau t(xa, ya, n, x, 0);
    t.Walk(
        [&](size_t m, size_t i) {
            const Float ho = xa[i] - static_cast<Float>(x);
            const Float hp = xa[i + m] - static_cast<Float>(x);
            const Float w = t.c[i + 1] - t.d[i];
            // den is xa[i] - xa[i + m], so two equal abscissas stop the scheme.
            Float den = ho - hp;
            if (den == 0) throw InstrumentError("Polynomial Interpolation Error - Pause in Routine Data");
            den = w / den;
            t.d[i] = hp * den;
            t.c[i] = ho * den;
        },
        y, dy);
}

void RationalInterpolation(const DoubleDynamicArray& xa, const DoubleDynamicArray& ya, int n, double x,
                           double& y, double& dy)
{
    if (n < 1 || !Fits(xa, n) || !Fits(ya, n))
        throw InstrumentError("Rational Interpolation Error - too few points");
    // The small constant keeps the first division of a zero ordinate from being 0 / 0.
    Tableau t(xa, ya, n, x, 1.0e-25L);
    // When x is a node, that node is the nearest one and h below would be zero for it, so its
    // ordinate is returned exactly.
    if (xa[t.ns] == x) {
        y = ya[t.ns];
        dy = 0;
        return;
    }
    t.Walk(
        [&](size_t m, size_t i) {
            const Float w = t.c[i + 1] - t.d[i];
            const Float h = xa[i + m] - static_cast<Float>(x);
            const Float e = (xa[i] - static_cast<Float>(x)) * t.d[i] / h;
            Float dd = e - t.c[i + 1];
            if (dd == 0) throw InstrumentError("Rational Interpolation Error - Pause in Routine Data");
            dd = w / dd;
            t.d[i] = t.c[i + 1] * dd;
            t.c[i] = e * dd;
        },
        y, dy);
}

bool LineIntersectsRect(TPoint p1, TPoint p2, const TRect& rect)
{
    const TPoint lt{rect.Left, rect.Top}, rt{rect.Right, rect.Top};
    const TPoint rb{rect.Right, rect.Bottom}, lb{rect.Left, rect.Bottom};
    // Crossing any of the four edges counts, and the inside test catches a segment that lies
    // wholly within the rectangle.
    if (SegmentsMeet(p1, p2, lt, lb) || SegmentsMeet(p1, p2, lt, rt) || SegmentsMeet(p1, p2, rt, rb) ||
        SegmentsMeet(p1, p2, rb, lb))
        return true;
    return Inside(p1, rect) || Inside(p2, rect);
}

} // namespace iMath
