// Colour functions and plane geometry: the worked examples as tables.
#include "instruments/canvas/i_colors.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/canvas/i_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Each call runs while the table is built, before any comparison. A failure prints the case name
// and the result in hex.
TEST(IColors, WorkedExamples)
{
    struct Case
    {
        const char* name;
        TColor got;
        TColor want;
    };
    const Case cases[] = {
        {"DimColor by 3", DimColor(0x00FF8040, 3), 0x00552A15},
        {"DimColor by 0", DimColor(0x00FF8040, 0), 0x00000000},
        {"DimColor by -2", DimColor(0x00FF8040, -2), 0x00FFFF80},
        {"DimColor of lime by 3", DimColor(clLime, 3), 21760},
        {"DimColor most negative factor", DimColor(0x00010101, std::numeric_limits<std::int32_t>::min()),
         0x00FFFFFF},
        {"ColorOffset btnface 64 lighter", ColorOffset(clBtnFace, 64, true), 0x00FFFFFF},
        {"ColorOffset btnface 32 darker", ColorOffset(clBtnFace, 32, false), 0x00A8B0B4},
        {"ColorMouseDownBright", ColorMouseDownBright(0x00101010), 0x00202020},
        {"ColorMouseDownBright2", ColorMouseDownBright2(0x00101010), 0x00404040},
        {"ColorGradientBright", ColorGradientBright(0x00F0F0F0), 0x00FFFFFF},
        {"ColorGradientDim", ColorGradientDim(0x00304050), 0x00000010},
        {"ColorLighten1 black", ColorLighten1(clBlack), 0x00262626},
        {"ColorLighten2 black", ColorLighten2(clBlack), 0x003F3F3F},
        {"ColorLighten3 black", ColorLighten3(clBlack), 0x007F7F7F},
        {"ColorLighten4 black", ColorLighten4(clBlack), 0x00BFBFBF},
        {"ColorDarken1 white", ColorDarken1(clWhite), 0x00D8D8D8},
        {"ColorDarken2 white", ColorDarken2(clWhite), 0x00BFBFBF},
        {"ColorDarken3 white", ColorDarken3(clWhite), 0x007F7F7F},
        {"ColorDarken4 white", ColorDarken4(clWhite), 0x003F3F3F},
        {"ChangeColorIntensity up", ChangeColorIntensity(0x00F01020, 32), 0x02FF3040},
        {"ChangeColorIntensity down", ChangeColorIntensity(0x00F01020, -32), 0x02D00000},
        {"ChangeColorIntensity of a system colour", ChangeColorIntensity(clBtnShadow, 0), 0x02808080},
        // A system colour is translated before its bytes are taken apart.
        {"DimColor of btnface", DimColor(clBtnFace, 2), 0x0064686A},
        {"ColorLighten1 of btnshadow", ColorLighten1(clBtnShadow), 0x00939393},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.name << std::hex << " got 0x" << c.got;
    // Red is the lowest byte and blue the third.
    EXPECT_EQ(iGetRValue(0x00332211), 0x11);
    EXPECT_EQ(iGetGValue(0x00332211), 0x22);
    EXPECT_EQ(iGetBValue(0x00332211), 0x33);
}

TEST(IGeometry, WorkedExamples)
{
    // One point with size 6 gives a square three pixels each way. For the two points, x keeps the
    // span 0..20 and y becomes -2..4: six high around y 1. No points give an empty rectangle.
    EXPECT_EQ(GetClickRect({{10, 10}}, 6), (TRect{7, 7, 13, 13}));
    EXPECT_EQ(GetClickRect({{0, 0}, {20, 2}}, 6), (TRect{0, -2, 20, 4}));
    EXPECT_EQ(GetClickRect({}, 6), (TRect{}));
    // The left or top edge is the centre minus half the size, using integer division: 10 - 5 / 2 =
    // 8, and 10 - 6 / 2 = 7 for the height 6.
    EXPECT_EQ(GetCenterPointRect(10, 10, 5, 5), (TRect{8, 8, 13, 13}));
    EXPECT_EQ(GetCenterPointRect(10, 10, 4, 6), (TRect{8, 7, 12, 13}));
    EXPECT_EQ(RectOrientation(1, 2, 3, 4, ioHorizontal), (TRect{2, 3, 4, 1}));
    EXPECT_EQ(RectOrientation(1, 2, 3, 4, ioVertical), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(PointOrientation(1, 2, ioHorizontal), (TPoint{2, 1}));
    EXPECT_EQ(PointOrientation(1, 2, ioVertical), (TPoint{1, 2}));
    // Halves truncate toward zero: 11 / 2 = 5 and -5 / 2 = -2.
    EXPECT_EQ(GetRectCenterPoint(TRect{0, 0, 11, -5}), (TPoint{5, -2}));
    // Corners given in either order come back with Left ≤ Right and Top ≤ Bottom. iXYReverseRect
    // with false shows the same ordering.
    EXPECT_EQ(iRect(8, 9, 2, 3), (TRect{2, 3, 8, 9}));
    EXPECT_EQ(iXYReverseRect(true, 1, 2, 3, 4), (TRect{2, 1, 4, 3}));
    EXPECT_EQ(iXYReverseRect(false, 3, 4, 1, 2), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(iXYReversePoint(true, 1, 2), (TPoint{2, 1}));
    EXPECT_EQ(iPointReverse(false, 1, 2), (TPoint{1, 2}));
    EXPECT_EQ(GetXYRadPoint(0, 10, {50, 50}), (TPoint{60, 50}));
    // Screen y grows downward, so sine is subtracted: 90 degrees moves the point up. At 45 degrees
    // and radius 10, 7.07 becomes 7 and -7.07 becomes -7.
    EXPECT_EQ(GetXYRadPoint(90, 10, {50, 50}), (TPoint{50, 40})); // up on the screen
    EXPECT_EQ(GetXYRadPoint(180, 10, {50, 50}), (TPoint{40, 50}));
    EXPECT_EQ(GetXYRadPoint(45, 10, {0, 0}), (TPoint{7, -7}));
    const TPointDouble d = GetXYRadPointDouble(90, 2.5, {1, 1});
    EXPECT_NEAR(d.X, 1.0, 1e-12);
    EXPECT_NEAR(d.Y, -1.5, 1e-12);
    EXPECT_EQ(PointDoubleToPoint(PointDouble(2.5, -3.5)), (TPoint{2, -4}));
    // Zero counts as positive.
    EXPECT_EQ(GetSign(0), 1);
    EXPECT_EQ(GetSign(-0.1), -1);

    struct Half
    {
        double in;
        int out;
    };
    for (const Half& h : {Half{2.5, 3}, Half{-0.7, 0}, Half{-1.5, -1}, Half{-1.7, -1}, Half{0.49, 0}})
        EXPECT_EQ(TruncHalf(h.in), h.out) << h.in;
    // 1e12 cannot become an int, and the call must throw InstrumentError for it.
    EXPECT_THROW(TruncHalf(1e12), InstrumentError);
    EXPECT_THROW(GetXYRadPoint(0, 1e12, {0, 0}), InstrumentError);
}

TEST(IGeometry, AngleNormalisation)
{
    struct Case
    {
        double in, out;
    };
    // Non-negative inputs land in [0, 360). Negative inputs land in (0, 360], so -360 gives 360
    // while 360 gives 0.
    const Case cases[] = {{725, 5}, {-30, 330},  {-360, 360},  {359.9, 359.9}, {0, 0},
                          {360, 0}, {-725, 355}, {720.5, 0.5}, {-0.5, 359.5}};
    for (const Case& c : cases)
        EXPECT_NEAR(GetAngleNormalized(c.in), c.out, 1e-9) << c.in;
    // Angles far beyond any integer stay in range instead of overflowing a conversion.
    const double big = GetAngleNormalized(1e20);
    EXPECT_GE(big, 0);
    EXPECT_LT(big, 360);
    const double small = GetAngleNormalized(-1e20);
    EXPECT_GT(small, 0);
    EXPECT_LE(small, 360);
}

TEST(IGeometry, AllSixteenQuadDirections)
{
    struct Case
    {
        TiOrientation orientation;
        TiOrientationSide side;
        bool flipOrientation, flipSide;
        TiDirection want;
    };
    // All sixteen input combinations appear once. In every row, setting flipOrientation gives the
    // direction opposite to the same row without it.
    const Case cases[] = {
        {ioVertical, iosBottomRight, false, false, idRight},
        {ioVertical, iosTopLeft, false, false, idUp},
        {ioHorizontal, iosBottomRight, false, false, idLeft},
        {ioHorizontal, iosTopLeft, false, false, idDown},
        {ioVertical, iosBottomRight, true, false, idLeft},
        {ioVertical, iosTopLeft, true, false, idDown},
        {ioHorizontal, iosBottomRight, true, false, idRight},
        {ioHorizontal, iosTopLeft, true, false, idUp},
        {ioVertical, iosBottomRight, false, true, idUp},
        {ioVertical, iosTopLeft, false, true, idRight},
        {ioHorizontal, iosBottomRight, false, true, idDown},
        {ioHorizontal, iosTopLeft, false, true, idLeft},
        {ioVertical, iosBottomRight, true, true, idDown},
        {ioVertical, iosTopLeft, true, true, idLeft},
        {ioHorizontal, iosBottomRight, true, true, idUp},
        {ioHorizontal, iosTopLeft, true, true, idRight},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetQuadDirection(c.orientation, c.side, c.flipOrientation, c.flipSide), c.want)
            << int(c.orientation) << int(c.side) << c.flipOrientation << c.flipSide;
}
