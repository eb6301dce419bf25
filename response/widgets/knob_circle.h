// The circle a rotary knob's pointer travels on, and the angle of a point about its centre.
// Angles are in degrees and grow clockwise on the screen from straight down: 0 down, 90 left,
// 180 up, 270 right. Standard library only, so the geometry is tested without a window.
#pragma once

struct KnobPoint
{
    int x = 0;
    int y = 0;
    friend bool operator==(const KnobPoint&, const KnobPoint&) = default;
};

class LCircle
{
public:
    void SetCenter(int x, int y)
    {
        cx_ = x;
        cy_ = y;
    }
    void SetRadius(unsigned int r) { r_ = r; }
    int CenterX() const { return cx_; }
    int CenterY() const { return cy_; }
    unsigned int Radius() const { return r_; }

    // The whole-pixel point on the circle at an angle, taken modulo 360 first; an angle that is
    // not a finite number counts as 0.
    KnobPoint PointAtAngle(double angle) const;
    // The angle of (x, y) about the centre, 0 up to 360; the centre itself is at 0.
    double AngleOfPoint(int x, int y) const;

private:
    int cx_ = 0;
    int cy_ = 0;
    unsigned int r_ = 0;
};
