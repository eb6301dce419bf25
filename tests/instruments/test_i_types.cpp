// Stored ordinals of the shared enumerations and the 16-bit text flag set.
#include "instruments/canvas.h"
#include "instruments/i_text.h"
#include "instruments/i_types.h"

#include <gtest/gtest.h>

// Each expected number is the enumerator's zero-based position in its declaration, so inserting,
// removing or moving an enumerator changes it and fails here.
TEST(ITypes, OrdinalsFollowTheDeclarationOrder)
{
    EXPECT_EQ(ibsLowered, 2);
    EXPECT_EQ(iahRight, 2);
    EXPECT_EQ(irtNone, 2);
    EXPECT_EQ(itfModifyString, 15);
    EXPECT_EQ(itfShowPrefix, 10);
    EXPECT_EQ(idesFlat, 2);
    EXPECT_EQ(ioHorizontal, 1);
    EXPECT_EQ(iosTopLeft, 1);
    EXPECT_EQ(iqdBottom, 3);
    EXPECT_EQ(idLeft, 3);
    EXPECT_EQ(ira270, 3);
    EXPECT_EQ(ifdCircleIn, 11);
    EXPECT_EQ(ifdRectangleOut, 8);
    EXPECT_EQ(iifsOctal, 3);
    EXPECT_EQ(ipsFixedDecimalPoints, 1);
    EXPECT_EQ(iclsDashDotDot, 4);
    EXPECT_EQ(icdsInterpolated, 2);
    EXPECT_EQ(ibtFlat, 2);
}

TEST(ITypes, TextFlagSetIsSixteenBits)
{
    // The set holds flags at bit positions 0, 4 and 15. itfModifyString, ordinal 15, is the
    // highest flag, which is why two bytes are enough.
    const TiTextFlags flags{itfHLeft, itfVCenter, itfModifyString};
    // The bit for each flag is its ordinal: itfHLeft is 0, itfVCenter is 4 and itfModifyString is
    // 15.
    EXPECT_EQ(flags.Bits(), (1u << 0) | (1u << 4) | (1u << 15));
    EXPECT_TRUE(flags.Contains(itfVCenter));
    EXPECT_FALSE(flags.Contains(itfHCenter));
    EXPECT_EQ(TiTextFlags::FromBits(flags.Bits()), flags);
    // Removing itfVCenter clears bit 4, and adding itfSingleLine sets bit 7, its ordinal. Bits 0
    // and 15 stay.
    EXPECT_EQ((flags - itfVCenter + itfSingleLine).Bits(), (1u << 0) | (1u << 7) | (1u << 15));
    static_assert(sizeof(TiTextFlags) == 2);
}

TEST(ITypes, TextFlagsMapToTheFormatBits)
{
    struct Case
    {
        TiTextFlag flag;
        unsigned bits;
    };
    const Case cases[] = {
        {itfHLeft, 0x0},
        {itfHCenter, 0x1},
        {itfHRight, 0x2},
        {itfVTop, 0x0},
        {itfVCenter, 0x4},
        {itfVBottom, 0x8},
        {itfWordBreak, 0x10},
        {itfSingleLine, 0x20},
        {itfExpandTabs, 0x40},
        {itfNoClip, 0x100},
        {itfCalcRect, 0x400},
        {itfEndEllipsis, 0x8000},
        {itfPathEllipsis, 0x4000},
        {itfWordEllipsis, 0x40000},
        {itfModifyString, 0x10000},
    };
    // itfShowPrefix is added to every case so the format value for drawing ampersands as they are
    // (0x800) stays off, and only the flag's own format bit is left. That is why itfHLeft and
    // itfVTop give 0.
    for (const Case& c : cases)
        EXPECT_EQ(TextFlagsToFormat(TiTextFlags{c.flag, itfShowPrefix}), c.bits) << int(c.flag);
    // Without itfShowPrefix ampersands are drawn as they are.
    EXPECT_EQ(TextFlagsToFormat(TiTextFlags{}), 0x800u);
    // itfShowPrefix on its own gives no bits at all.
    EXPECT_EQ(TextFlagsToFormat(TiTextFlags{itfShowPrefix}), 0u);
}
