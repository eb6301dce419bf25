// Stored ordinals of the shared enumerations and the 16-bit text flag set.
#include "instruments/canvas/canvas.h"
#include "instruments/canvas/i_text.h"
#include "instruments/canvas/i_types.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

// Each value is read straight from its enumerator. Reordering or inserting a member shifts the
// stored numbers and fails the test at the first moved member.
TEST(ITypes, OrdinalsFollowTheDeclarationOrder)
{
    // Property text stores these numbers: every member, in the order the library declares it.
    struct Enumeration
    {
        const char* name;
        // The enumerators convert to int implicitly in these initialisers, which only unscoped
        // enumerations allow.
        std::vector<int> ordinals;
    };
    const Enumeration enumerations[] = {
        {"TiBevelStyle", {ibsNone, ibsRaised, ibsLowered}},
        {"TiAlignmentHorizontal", {iahCenter, iahLeft, iahRight}},
        {"TiRepaintType", {irtInvalidate, irtBackGround, irtNone}},
        {"TiTextFlag",
         {itfHLeft, itfHCenter, itfHRight, itfVTop, itfVCenter, itfVBottom, itfWordBreak, itfSingleLine,
          itfExpandTabs, itfNoClip, itfShowPrefix, itfCalcRect, itfEndEllipsis, itfPathEllipsis,
          itfWordEllipsis, itfModifyString}},
        {"TiDrawEdgeStyle", {idesSunken, idesRaised, idesFlat}},
        {"TiOrientation", {ioVertical, ioHorizontal}},
        {"TiOrientationSide", {iosBottomRight, iosTopLeft}},
        {"TiQuadDirection", {iqdLeft, iqdTop, iqdRight, iqdBottom}},
        {"TiDirection", {idUp, idDown, idRight, idLeft}},
        {"TiRotationAngle", {ira000, ira090, ira180, ira270}},
        {"TiFillDirection",
         {ifdTopBottom, ifdBottomTop, ifdLeftRight, ifdRightLeft, ifdTopLeftBottomRight,
          ifdBottomRightTopLeft, ifdBottomLeftTopRight, ifdTopRightBottomLeft, ifdRectangleOut,
          ifdRectangleIn, ifdCircleOut, ifdCircleIn}},
        {"TiIntegerFormatStyle", {iifsInteger, iifsHex, iifsBinary, iifsOctal}},
        {"TiPrecisionStyle", {ipsSignificantDigits, ipsFixedDecimalPoints}},
        {"TiChannelLineStyle", {iclsSolid, iclsDash, iclsDot, iclsDashDot, iclsDashDotDot}},
        {"TiChannelDataSatus", {icdsActual, icdsNull, icdsInterpolated}},
        {"TiBrowseType", {ibtBranch, ibtLeaf, ibtFlat}},
    };
    // Member i must have the value i, so the first member is 0 and no value is skipped or
    // repeated.
    for (const Enumeration& e : enumerations)
        for (size_t i = 0; i < e.ordinals.size(); ++i)
            EXPECT_EQ(e.ordinals[i], static_cast<int>(i)) << e.name << " member " << i;
}

// The offsets show a byte-packed layout. HasParent and NodeKind take one byte each. Scope, Type,
// DisplayType and Usage take four bytes each, starting at the unaligned offset 2. The four
// pointers follow at 18 with no padding.
TEST(ITypes, NetDataIsPackedInTheExchangedOrder)
{
    EXPECT_EQ(offsetof(TiNetData, HasParent), 0u);
    EXPECT_EQ(offsetof(TiNetData, NodeKind), 1u);
    EXPECT_EQ(offsetof(TiNetData, Scope), 2u);
    EXPECT_EQ(offsetof(TiNetData, Type), 6u);
    EXPECT_EQ(offsetof(TiNetData, DisplayType), 10u);
    EXPECT_EQ(offsetof(TiNetData, Usage), 14u);
    // p is the pointer size of the build, so the four string fields sit at 18, 18 + p, 18 + 2p and
    // 18 + 3p.
    const size_t p = sizeof(const char*);
    EXPECT_EQ(offsetof(TiNetData, LocalName), 18u);
    EXPECT_EQ(offsetof(TiNetData, RemoteName), 18u + p);
    EXPECT_EQ(offsetof(TiNetData, Comment), 18u + 2 * p);
    EXPECT_EQ(offsetof(TiNetData, Provider), 18u + 3 * p);
    // There is no trailing padding either. The size ends right after the fourth pointer, which
    // makes 50 bytes with 8-byte pointers.
    EXPECT_EQ(sizeof(TiNetData), 18u + 4 * p);
}

// Bit k of the set stands for the flag with ordinal k. itfHLeft is bit 0, itfVCenter bit 4, and
// itfModifyString bit 15, the last of the sixteen.
TEST(ITypes, TextFlagSetIsSixteenBits)
{
    const TiTextFlags flags{itfHLeft, itfVCenter, itfModifyString};
    EXPECT_EQ(flags.Bits(), (1u << 0) | (1u << 4) | (1u << 15));
    EXPECT_TRUE(flags.Contains(itfVCenter));
    EXPECT_FALSE(flags.Contains(itfHCenter));
    // Rebuilding a set from its own bits gives back an equal set.
    EXPECT_EQ(TiTextFlags::FromBits(flags.Bits()), flags);
    // Subtracting removes a flag and adding inserts one. Bit 4 (itfVCenter) goes and bit 7
    // (itfSingleLine) comes in, while bits 0 and 15 stay.
    EXPECT_EQ((flags - itfVCenter + itfSingleLine).Bits(), (1u << 0) | (1u << 7) | (1u << 15));
    // Sixteen flags fit into one 16-bit word, so the whole set occupies two bytes.
    static_assert(sizeof(TiTextFlags) == 2);
}

// Each case includes itfShowPrefix, which keeps the extra bit for its absence clear, so only the
// flag's own bits remain. itfHLeft and itfVTop map to no bits.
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
    for (const Case& c : cases)
        EXPECT_EQ(TextFlagsToFormat(TiTextFlags{c.flag, itfShowPrefix}), c.bits) << int(c.flag);
    // Without itfShowPrefix ampersands are drawn as they are.
    EXPECT_EQ(TextFlagsToFormat(TiTextFlags{}), 0x800u);
    // With itfShowPrefix alone no bit is set at all.
    EXPECT_EQ(TextFlagsToFormat(TiTextFlags{itfShowPrefix}), 0u);
}
