/*
 * Checks the channel copy table and the copy it drives. BuildChannelCopyTable lists one row per
 * copy button, each holding a kind (input or output), a source and a target. Inputs come first,
 * then outputs, with sources in order and each source's targets in order, skipping the source
 * itself. LUnitControl::CopyChannel takes a row index and copies the source's settings into the
 * target in the local model, returning false for an index past the table. The tests check what a
 * copy carries over and what the target keeps.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_unit_window_recorder.h"
#include "unit/channel_copy_table.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"

namespace {

// The kind codes a table row starts with: 0 for an input row, 1 for an output row.
constexpr int In = 0;
constexpr int Out = 1;

// The 3x6 copy buttons, index by index: InA => InB is (input, 0, 1), Out2 => Out1 is
// (output, 1, 0).
const ChannelCopyTable k3x6Table = {
    {In, 0, 1},  {In, 0, 2},  {In, 1, 0},  {In, 1, 2},  {In, 2, 0},  {In, 2, 1}, // 0-5
    {Out, 0, 1}, {Out, 0, 2}, {Out, 0, 3}, {Out, 0, 4}, {Out, 0, 5},             // 6-10
    {Out, 1, 0}, {Out, 1, 2}, {Out, 1, 3}, {Out, 1, 4}, {Out, 1, 5},             // 11-15
    {Out, 2, 0}, {Out, 2, 1}, {Out, 2, 3}, {Out, 2, 4}, {Out, 2, 5},             // 16-20
    {Out, 3, 0}, {Out, 3, 1}, {Out, 3, 2}, {Out, 3, 4}, {Out, 3, 5},             // 21-25
    {Out, 4, 0}, {Out, 4, 1}, {Out, 4, 2}, {Out, 4, 3}, {Out, 4, 5},             // 26-30
    {Out, 5, 0}, {Out, 5, 1}, {Out, 5, 2}, {Out, 5, 3}, {Out, 5, 4},             // 31-35
};

TEST(ChannelCopy, TableOf3x6IsTheButtonsTable)
{
    EXPECT_EQ(BuildChannelCopyTable(kModel3x6), k3x6Table);
}

TEST(ChannelCopy, RowsOf4x8)
{
    const ChannelCopyTable t = BuildChannelCopyTable(kModel4x8);
    // 4x8 has 4 inputs with 3 targets each (rows 0 to 11) and 8 outputs with 7 targets each (56
    // rows from 12 on): 12 + 56 = 68. Row 40 is output row 40 - 12 = 28 = 4 * 7, the first row of
    // source 4, whose first target is 0.
    ASSERT_EQ(t.size(), 68u);
    EXPECT_EQ(t[0], (ChannelCopyEntry{In, 0, 1}));
    EXPECT_EQ(t[2], (ChannelCopyEntry{In, 0, 3}));
    EXPECT_EQ(t[3], (ChannelCopyEntry{In, 1, 0}));
    EXPECT_EQ(t[11], (ChannelCopyEntry{In, 3, 2}));
    EXPECT_EQ(t[12], (ChannelCopyEntry{Out, 0, 1}));
    EXPECT_EQ(t[19], (ChannelCopyEntry{Out, 1, 0}));
    EXPECT_EQ(t[40], (ChannelCopyEntry{Out, 4, 0}));
    EXPECT_EQ(t[67], (ChannelCopyEntry{Out, 7, 6}));
}

// Output 2 with a setting unlike the defaults in every field, muted, two bands bypassed.
void MakeOutput2Distinct(LUnitControl& unit)
{
    // Index 1 is Out2, the source of row 11. Each band gets its own gain and frequency, and b % 2
    // bypasses bands 2 and 4, which are bits 1 and 3 of the band bypass mask: 0x0A.
    unit.SetCrossover(1, 1, {7, 33}, {9, 280}, 1);
    for (int b = 0; b < 5; ++b)
        unit.SetPeq(1, 1, b, {static_cast<uint8_t>(10 + b), static_cast<uint16_t>(60 + b), 77, 1}, b % 2);
    unit.SetGain(1, 1, 99);
    unit.SetPolarity(1, 1, true);
    unit.SetLimit(1, {12, 150, 800, 190});
    unit.SetDelay(1, 1, 4800);
    unit.SetMute(1, 1, 1);
    // Out2's routing, which the copy must not carry to the target.
    unit.SetMatrix(1, 0x07);
}

TEST(ChannelCopy, OutputCopyKeepsTheTargetsRouting)
{
    RecordingWindow window;
    // The setup runs with updating set, and the check after the copy expects window.sent to be
    // empty, so the copy itself puts no frame there.
    window.updating = true;
    LUnitControl unit(kModel3x6, window);
    MakeOutput2Distinct(unit);
    window.updating = false;

    ASSERT_TRUE(unit.CopyChannel(11)); // Out2 => Out1
    EXPECT_TRUE(window.sent.empty());
    const OutputSettings& src = unit.Settings().outputs[1];
    const OutputSettings& dst = unit.Settings().outputs[0];
    // The target keeps its own routing of 1 rather than the source's 0x07; every other field comes
    // across.
    EXPECT_EQ(dst.routing, 1);
    EXPECT_EQ(dst.highPass, src.highPass);
    EXPECT_EQ(dst.lowPass, src.lowPass);
    EXPECT_EQ(dst.bands, src.bands);
    EXPECT_EQ(dst.gain, 99);
    EXPECT_EQ(dst.limiter, (LimiterSettings{12, 150, 800, 190}));
    EXPECT_EQ(dst.delay, 4800);
    EXPECT_TRUE(unit.GetPolarity(1, 0));
    EXPECT_TRUE(unit.GetMute(1, 0));
    // Out1 takes Out2's band bypass mask, 0x0A, and its mute bit, so the output mute mask holds
    // bits 0 and 1: 0x03.
    EXPECT_EQ(unit.Settings().outputBypass[0], 0x0A);
    // Nothing else moved.
    EXPECT_EQ(unit.Settings().outputs[2], DefaultSettings(kModel3x6).outputs[2]);
    EXPECT_EQ(unit.Settings().outputMute, 0x03);
}

TEST(ChannelCopy, InputCopyCarriesMuteBitBothWays)
{
    LUnitControl unit(kModel3x6);
    unit.SetGate(2, {100, 500, 150});
    unit.SetGain(0, 2, 130);
    // Bypassing band 7 (index 6) sets bit 6 of InC's bypass mask, 0x40, which row 5 carries to
    // InB.
    unit.SetPeq(0, 2, 6, {40, 222, 5, 2}, 1);
    unit.SetMute(0, 2, 1);
    ASSERT_TRUE(unit.CopyChannel(5)); // InC => InB
    EXPECT_EQ(unit.Settings().inputs[1], unit.Settings().inputs[2]);
    EXPECT_EQ(unit.Settings().inputBypass[1], 0x40);
    // InC was muted (bit 2), and the copy mutes InB too (bit 1): 0x06.
    EXPECT_EQ(unit.Settings().inputMute, 0x06);

    unit.SetMute(0, 0, 0);
    unit.SetMute(0, 1, 1);
    // With InA unmuted and InB muted, row 2 copies InB's mute bit to InA, making the mask 0x07.
    ASSERT_TRUE(unit.CopyChannel(2)); // InB => InA: muted
    EXPECT_TRUE(unit.GetMute(0, 0));
    unit.SetMute(0, 2, 0);
    ASSERT_TRUE(unit.CopyChannel(5)); // InC, now unmuted, => InB
    EXPECT_FALSE(unit.GetMute(0, 1));
    // Unmuting InC clears bit 2, and copying it over InB clears bit 1, leaving only InA's bit:
    // 0x01.
    EXPECT_EQ(unit.Settings().inputMute, 0x01);
}

TEST(ChannelCopy, LastRowsOf4x8)
{
    LUnitControl unit(kModel4x8);
    unit.SetDelay(1, 7, 1234);
    unit.SetMatrix(6, 0x0F);
    // SetMatrix(6) set the target Out7's own routing, which the copy keeps, while Out8's delay
    // comes across.
    ASSERT_TRUE(unit.CopyChannel(67)); // Out8 => Out7
    EXPECT_EQ(unit.GetDelay(1, 6), 1234);
    EXPECT_EQ(unit.GetMatrix(6), 0x0F);
    unit.SetGain(0, 3, 7);
    ASSERT_TRUE(unit.CopyChannel(11)); // InD => InC
    EXPECT_EQ(unit.GetGain(0, 2), 7);
    // 68 is the table's size, one past its last row, and is refused.
    EXPECT_FALSE(unit.CopyChannel(68));
}

} // namespace
