// The pointer path of the rotary knob: points at angles and angles of points, 0 straight down
// and growing clockwise on the screen.
#include "response/widgets/knob_circle.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

LCircle Circle(int cx, int cy, unsigned r)
{
    LCircle c;
    c.SetCenter(cx, cy);
    c.SetRadius(r);
    return c;
}

TEST(LCircle, PointAtAngle)
{
    const LCircle c = Circle(50, 50, 30);
    struct Case
    {
        double angle;
        KnobPoint expected;
    };
    const Case cases[] = {
        {0, {50, 80}},
        {90, {20, 50}},
        {180, {50, 20}},
        {270, {80, 50}},
        {45, {29, 71}},
        {135, {29, 29}},
        {225, {71, 29}},
        {315, {71, 71}},
        {360, {50, 80}},
        {450, {20, 50}},
        {-90, {80, 50}},
        {-360, {50, 80}},
        {-1e-300, {50, 80}}, // a remainder that rounds up to a whole turn is the start again
        {std::numeric_limits<double>::quiet_NaN(), {50, 80}},
        {std::numeric_limits<double>::infinity(), {50, 80}},
    };
    for (const Case& k : cases) {
        const KnobPoint p = c.PointAtAngle(k.angle);
        EXPECT_EQ(p, k.expected) << k.angle << "° gave (" << p.x << ", " << p.y << ")";
    }
}

TEST(LCircle, AngleOfPoint)
{
    const LCircle c = Circle(50, 50, 30);
    struct Case
    {
        int x, y;
        double expected;
    };
    const Case cases[] = {
        {20, 50, 90}, {50, 80, 0}, {20, 80, 45}, {50, 20, 180}, {80, 50, 270}, {80, 20, 225}, {50, 50, 0},
    };
    for (const Case& k : cases)
        EXPECT_DOUBLE_EQ(c.AngleOfPoint(k.x, k.y), k.expected) << "(" << k.x << ", " << k.y << ")";
}

TEST(LCircle, PointsReadBackAsTheirAngles)
{
    const LCircle c = Circle(0, 0, 10000);
    for (int a = 0; a < 360; ++a) {
        const KnobPoint p = c.PointAtAngle(a);
        EXPECT_NEAR(std::hypot(p.x, p.y), 10000.0, 1.0) << a;
        // Near the axes the angle of a rounded point wraps to the other side of 0.
        const double back = c.AngleOfPoint(p.x, p.y);
        EXPECT_NEAR(std::remainder(back - a, 360.0), 0.0, 0.01) << a;
    }
}

TEST(LCircle, FarPointsSaturateInsteadOfWrapping)
{
    const LCircle c = Circle(INT_MAX, INT_MAX, UINT_MAX);
    EXPECT_EQ(c.PointAtAngle(0), (KnobPoint{INT_MAX, INT_MAX}));
    EXPECT_EQ(c.PointAtAngle(270), (KnobPoint{INT_MAX, INT_MAX}));
    EXPECT_EQ(c.PointAtAngle(90), (KnobPoint{INT_MIN, INT_MAX}));
    EXPECT_EQ(Circle(INT_MIN, INT_MIN, UINT_MAX).PointAtAngle(90), (KnobPoint{INT_MIN, INT_MIN}));
    // Differences of far corners do not overflow.
    EXPECT_DOUBLE_EQ(Circle(INT_MAX, 0, 1).AngleOfPoint(INT_MIN, 0), 90.0);
}

} // namespace
