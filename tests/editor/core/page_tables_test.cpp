// Names, Tags, block tables and the routing picture's draw order, for both builds.
#include "editor/core/page_tables.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Tags number the inputs first and the outputs after them: on 3x6, tag 5 is output channel 2 (3 +
// 2); on 4x8, tag 11 is output channel 7 (4 + 7).
TEST(PageTables, NamesAndTagsOfBothBuilds)
{
    struct Case
    {
        const ModelParams* model;
        const char* prefix;
        int tag;
        const char* suffix;
        const char* name;
        int io;
        int channel;
    };
    const Case cases[] = {
        {&kModel3x6, "tb", 1, "Gain", "tbInBGain", 0, 1},
        {&kModel3x6, "ed", 5, "GainBackup", "edOut3GainBackup", 1, 2},
        {&kModel3x6, "ud", 7, "Ratio", "udOut5Ratio", 1, 4},
        {&kModel3x6, "pb", 8, "LimitBackup", "pbOut6LimitBackup", 1, 5},
        {&kModel4x8, "tb", 3, "Delay", "tbInDDelay", 0, 3},
        {&kModel4x8, "ud", 4, "Threshold", "udOut1Threshold", 1, 0},
        {&kModel4x8, "peq", 11, "Peq", "peqOut8Peq", 1, 7},
    };
    // Each case is checked both ways: name and address from the tag, and the tag back from the
    // address.
    for (const Case& c : cases) {
        EXPECT_EQ(ControlName(c.prefix, *c.model, c.tag, c.suffix), c.name);
        const auto address = DecodeTag(*c.model, c.tag);
        ASSERT_TRUE(address) << c.name;
        EXPECT_EQ(*address, (ChannelAddress{c.io, c.channel})) << c.name;
        EXPECT_EQ(ChannelTag(*c.model, c.io, c.channel), c.tag) << c.name;
    }
    // -1 and 9 fall outside the 3 + 6 tags of 3x6, and an invalid tag gives an empty name.
    for (int bad : {-1, 9}) {
        EXPECT_FALSE(DecodeTag(kModel3x6, bad));
        EXPECT_EQ(ControlName("tb", kModel3x6, bad, "Gain"), "");
    }
    // The 4x8 tags run to 11, its 4 + 8 channels.
    EXPECT_TRUE(DecodeTag(kModel4x8, 11));
    EXPECT_FALSE(DecodeTag(kModel4x8, 12));
}

TEST(PageTables, BlockTablesSpotChecks)
{
    // Six blocks per input and seven per output give 3 × 6 + 6 × 7 = 60 entries, inputs first.
    const auto names = BlockLabelNames(kModel3x6);
    const auto panels = BlockPanelNames(kModel3x6);
    ASSERT_EQ(names.size(), 60u);
    ASSERT_EQ(panels.size(), 60u);
    // Looks a label up by name; "missing" makes an absent label fail the comparison with a
    // readable value.
    auto panelOf = [&](const std::string& name) {
        for (std::size_t t = 0; t < names.size(); ++t)
            if (names[t] == name) return panels[t];
        return std::string("missing");
    };
    EXPECT_EQ(names[0], "ilbInAGain");
    EXPECT_EQ(panels[0], "ipPanelGain");
    // Labels share panels: output 2's Comp sits on the gate panel, and input B's Phase on the gain
    // panel.
    EXPECT_EQ(panelOf("ilbOut2Comp"), "ipPanelGate");
    EXPECT_EQ(panelOf("ilbInBPhase"), "ipPanelGain");
    EXPECT_EQ(panelOf("ilbOut6Xover"), "ipPanelPeqOut6");
    EXPECT_EQ(panelOf("ilbOut6Peq"), "ipPanelPeqOut6");
    EXPECT_EQ(panelOf("ilbInCXover"), "ipPanelPeqInC");
    EXPECT_EQ(panelOf("ilbOut1Matrix"), "ipPanelMatrix");
    // Input B's entries start at 6, output 1's after the inputs.
    EXPECT_EQ(names[6], "ilbInBGain");
    EXPECT_EQ(names[18], "ilbOut1Matrix");
    // Output 6 starts at 18 + 7 × 5, and Delay is its seventh block, the last of the 60.
    EXPECT_EQ(names[18 + 7 * 5 + 6], "ilbOut6Delay");

    const auto names4 = BlockLabelNames(kModel4x8);
    // 4 × 6 + 8 × 7 = 80: input D starts at 18, and the outputs at 24.
    ASSERT_EQ(names4.size(), 80u);
    EXPECT_EQ(names4[18], "ilbInDGain");
    EXPECT_EQ(names4[24], "ilbOut1Matrix");
    EXPECT_EQ(BlockPanelNames(kModel4x8)[79], "ipPanelDelay");
    EXPECT_EQ(std::set<std::string>(names4.begin(), names4.end()).size(), 80u);
}

TEST(PageTables, PagesOfBothBuilds)
{
    // Four leading pages, then one PEQ page per input and per output: 4 + 4 + 8 = 16 on 4x8, and 4
    // + 3 + 6 = 13 on 3x6.
    const auto pages = Pages(kModel4x8);
    ASSERT_EQ(pages.size(), 16u);
    EXPECT_EQ(pages[0].title, "Gain & Phase");
    EXPECT_EQ(pages[4].name, "ipPanelPeqInA");
    EXPECT_EQ(pages[4].title, "InA PEQ & Xover");
    EXPECT_EQ(pages[15].title, "Out8 PEQ & Xover");
    EXPECT_EQ(Pages(kModel3x6).size(), 13u);
}

// Tag = input × outputs + output: 2 × 6 + 5 = 17 on 3x6, 3 × 8 + 7 = 31 on 4x8.
TEST(PageTables, RoutingTags)
{
    struct Case
    {
        const ModelParams* model;
        int input;
        int output;
        int tag;
        const char* name;
    };
    const Case cases[] = {
        {&kModel3x6, 0, 0, 0, "cbOut1MatrixInA"},  {&kModel3x6, 0, 5, 5, "cbOut6MatrixInA"},
        {&kModel3x6, 1, 0, 6, "cbOut1MatrixInB"},  {&kModel3x6, 2, 5, 17, "cbOut6MatrixInC"},
        {&kModel4x8, 3, 7, 31, "cbOut8MatrixInD"}, {&kModel4x8, 1, 2, 10, "cbOut3MatrixInB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoutingTag(*c.model, c.input, c.output), c.tag);
        EXPECT_EQ(RoutingBoxName(*c.model, c.input, c.output), c.name);
        EXPECT_EQ(DecodeRoutingTag(*c.model, c.tag), (RoutingAddress{c.input, c.output}));
    }
    // 18 is one past the last 3x6 tag, 3 × 6 − 1.
    EXPECT_FALSE(DecodeRoutingTag(kModel3x6, 18));
    EXPECT_FALSE(DecodeRoutingTag(kModel3x6, -1));
}

TEST(PageTables, MatrixLinesInDrawOrder)
{
    // The default routing: A to 1 and 4, B to 2 and 5, C to 3 and 6.
    const uint8_t routing[] = {1, 2, 4, 1, 2, 4};
    const auto lines = MatrixDrawOrder(kModel3x6, routing);
    // One line for every input and output pair (3 × 6), then one per routed pair (6 here).
    ASSERT_EQ(lines.size(), 18u + 6u);
    // The unrouted grid lines share one colour; routed lines follow, grouped by input, with one
    // colour per input.
    EXPECT_EQ(lines[0], (MatrixLine{0, 0, 14, 0, 0xF0CAA6}));
    EXPECT_EQ(lines[17], (MatrixLine{2, 5, 110, 125, 0xF0CAA6}));
    EXPECT_EQ(lines[18], (MatrixLine{0, 0, 14, 0, 0xFF00FF}));
    EXPECT_EQ(lines[19], (MatrixLine{0, 3, 14, 75, 0xFF00FF}));
    EXPECT_EQ(lines[20], (MatrixLine{1, 1, 62, 25, 0xFF0000}));
    EXPECT_EQ(lines[23], (MatrixLine{2, 5, 110, 125, 0x00FFFF}));

    // Input D of the 4x8 build draws in a colour of its own, last.
    uint8_t routing8[8] = {};
    // 0x08 | 0x01 routes inputs D and A to output 8, adding two lines after the 32.
    routing8[7] = 0x08 | 0x01;
    const auto lines8 = MatrixDrawOrder(kModel4x8, routing8);
    ASSERT_EQ(lines8.size(), 32u + 2u);
    EXPECT_EQ(lines8[32], (MatrixLine{0, 7, 14, 124, 0xFF00FF}));
    EXPECT_EQ(lines8[33], (MatrixLine{3, 7, 110, 124, 0x00FF00}));

    // A short routing list counts its missing outputs as unrouted.
    EXPECT_EQ(MatrixDrawOrder(kModel3x6, std::span<const uint8_t>()).size(), 18u);
}

} // namespace
