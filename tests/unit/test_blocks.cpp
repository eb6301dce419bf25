/*
 * Checks how a record travels in blocks and is put back together. BlockDataSize and BlockData give
 * each block's share of a record: 40 bytes per block, with the remainder in the last block.
 * BlockAssembler takes packets whose first byte is the block number. It returns the whole record
 * once block 0 and every later block have arrived, in any order, with repeats counting once.
 * LUnitControl keeps one such stream for the settings read-back and one for preset uploads. The
 * later tests check that the two streams do not mix, that an unfinished stream leaves the model
 * alone, and that out-of-range values are clamped and reported.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_random_record.h"
#include "test_unit_window_recorder.h"
#include "unit/block_assembler.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/preset_records.h"
#include "unit/settings_text.h"
#include "unit/unit_control.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Block k of a record as the unit sends it: the block number, then record bytes 40k onward,
// `count` of them.
Bytes Block(const std::string& record, int k, std::size_t count)
{
    // The caller keeps 40 * k + count within the record, since operator[] on the string checks no
    // bounds. A test that needs extra or short data changes the count or appends bytes after the
    // call.
    Bytes p{static_cast<uint8_t>(k)};
    for (std::size_t j = 0; j < count; ++j)
        p.push_back(static_cast<uint8_t>(record[40 * k + j]));
    return p;
}

TEST(Blocks, SharesOfTheBlocks)
{
    // A record is the status byte plus the settings text: 433 + 1 = 434 for 3x6 and 572 + 1 = 573
    // for 4x8, matching the model table's text sizes.
    EXPECT_EQ(PresetRecordSize(kModel3x6), 434u);
    EXPECT_EQ(PresetRecordSize(kModel4x8), 573u);
    EXPECT_EQ(BlockDataSize(kModel3x6, 0), 40u);
    EXPECT_EQ(BlockDataSize(kModel3x6, 9), 40u);
    // 434 bytes make ten full blocks, 0 to 9 (400 bytes), and a last block 10 of 434 - 400 = 34
    // bytes. Block 11 lies past the end and gets no share.
    EXPECT_EQ(BlockDataSize(kModel3x6, 10), 34u);
    EXPECT_EQ(BlockDataSize(kModel3x6, 11), 0u);
    EXPECT_EQ(BlockDataSize(kModel4x8, 13), 40u);
    // 573 = 14 * 40 + 13, so 4x8 runs to block 14 with 13 bytes. A negative block number also gets
    // nothing.
    EXPECT_EQ(BlockDataSize(kModel4x8, 14), 13u);
    EXPECT_EQ(BlockDataSize(kModel4x8, -1), 0u);
    // The download sends the model's last-block count: the whole record.
    EXPECT_EQ(BlockDataSize(kModel3x6, 10), static_cast<std::size_t>(kModel3x6.LAST_BLOCK_BYTES));
    EXPECT_EQ(BlockDataSize(kModel4x8, 14), static_cast<std::size_t>(kModel4x8.LAST_BLOCK_BYTES));

    const std::string record = RandomRecord(573, 1);
    // Block 14 starts at 14 * 40 = 560 and takes the 13 bytes that remain; block 3 starts at 120.
    EXPECT_EQ(BlockData(kModel4x8, record, 14), record.substr(560, 13));
    EXPECT_EQ(BlockData(kModel4x8, record, 3), record.substr(120, 40));
    EXPECT_TRUE(BlockData(kModel4x8, record, 15).empty());
    // A record too short for the requested block gives an empty string, not the part that exists:
    // 100 bytes end before block 3's offset of 120.
    EXPECT_TRUE(BlockData(kModel4x8, record.substr(0, 100), 3).empty());
}

TEST(Blocks, InOrderBlocksMakeTheRecord)
{
    struct Build
    {
        const ModelParams* model;
        int blocks;
        std::size_t last;
    };
    // Each build's block count and last-block size: 11 blocks ending in 34 bytes for 3x6, and 15
    // ending in 13 for 4x8.
    for (const Build& b : {Build{&kModel3x6, 11, 34}, Build{&kModel4x8, 15, 13}}) {
        const std::string record = RandomRecord(PresetRecordSize(*b.model), 5);
        BlockAssembler assembler(*b.model);
        for (int k = 0; k < b.blocks - 1; ++k)
            EXPECT_FALSE(assembler.Add(Block(record, k, 40)).has_value()) << k;
        // Only the last block, sent once all blocks before it are in, makes Add return the record;
        // every earlier call returned no value.
        const auto done = assembler.Add(Block(record, b.blocks - 1, b.last));
        ASSERT_TRUE(done.has_value());
        EXPECT_EQ(*done, record);
        // Finishing a record also leaves the assembler outside any record, so the next block 0
        // starts afresh.
        EXPECT_FALSE(assembler.InRecord());
    }
}

TEST(Blocks, AnyOrderAfterBlockZeroAndRepeatsCountOnce)
{
    const std::string record = RandomRecord(434, 9);
    BlockAssembler assembler(kModel3x6);
    ASSERT_FALSE(assembler.Add(Block(record, 0, 40)));
    // Block 0 has opened the record, so blocks 10 and 3 may come before the lower ones. The second
    // 3 is a repeat and adds nothing, which leaves block 8 as the only gap in this loop.
    for (int k : {10, 3, 3, 9, 1, 2, 4, 5, 6, 7})
        ASSERT_FALSE(assembler.Add(Block(record, k, k == 10 ? 34 : 40))) << k;
    // Block 8 was the one block missing, so it completes the record.
    const auto done = assembler.Add(Block(record, 8, 40));
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(*done, record);
}

TEST(Blocks, RefusedBlocksAreIgnored)
{
    const std::string record = RandomRecord(434, 11);
    BlockAssembler assembler(kModel3x6);
    // An empty packet has no block number and is dropped. A block other than 0 before any block 0
    // has no record to join.
    EXPECT_FALSE(assembler.Add(Bytes{}));              // empty
    EXPECT_FALSE(assembler.Add(Block(record, 3, 40))); // before any block 0
    EXPECT_FALSE(assembler.InRecord());
    // Block 0 must carry its full 40 bytes to open a record; with 39 bytes InRecord stays false.
    EXPECT_FALSE(assembler.Add(Block(record, 0, 39))); // short block 0 starts nothing
    EXPECT_FALSE(assembler.InRecord());

    ASSERT_FALSE(assembler.Add(Block(record, 0, 40)));
    // A full-length packet numbered 11 or 255 lies beyond 3x6's blocks 0 to 10, so it must be
    // dropped without touching the record.
    Bytes beyond(1 + 40, 0xEE);
    beyond[0] = 11; // block number past the last
    EXPECT_FALSE(assembler.Add(beyond));
    beyond[0] = 255;
    EXPECT_FALSE(assembler.Add(beyond));
    for (int k = 1; k < 10; ++k) {
        // Too much data: only the block's own 40 bytes count; the rest must not reach the next block.
        Bytes p = Block(record, k, 40);
        // Twenty bytes are appended past the block's 40. The record compared at the end shows they
        // were dropped.
        p.insert(p.end(), 20, 0xAB);
        ASSERT_FALSE(assembler.Add(p));
    }
    // A last block one byte short of its 34 is refused. The same block with 6 bytes past the
    // record's end finishes it, and those 6 bytes are dropped.
    EXPECT_FALSE(assembler.Add(Block(record, 10, 33))); // short last block
    Bytes last = Block(record, 10, 34);
    last.insert(last.end(), 6, 0xCD); // beyond the record
    const auto done = assembler.Add(last);
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(*done, record);
}

TEST(Blocks, LastBlockAloneNeverFinishesFromAnEarlierRecord)
{
    const std::string first = RandomRecord(434, 21);
    const std::string second = RandomRecord(434, 22);
    BlockAssembler assembler(kModel3x6);
    // Return values go unchecked here; the 11 blocks complete the first record at k = 10.
    for (int k = 0; k < 11; ++k)
        assembler.Add(Block(first, k, k == 10 ? 34 : 40));
    // The same last block again, or a new record with gaps, finishes nothing.
    EXPECT_FALSE(assembler.Add(Block(first, 10, 34)));
    // Block 0 of a second record plus its last block alone, with 1 to 9 missing, leave it
    // unfinished. Only block 9, after blocks 1 to 8, completes it, so nothing of the first record
    // counts toward the second.
    EXPECT_FALSE(assembler.Add(Block(second, 0, 40)));
    EXPECT_FALSE(assembler.Add(Block(second, 10, 34)));
    for (int k = 1; k < 9; ++k)
        EXPECT_FALSE(assembler.Add(Block(second, k, 40)));
    const auto done = assembler.Add(Block(second, 9, 40));
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(*done, second);
}

TEST(Blocks, BlockZeroStartsAfresh)
{
    const std::string first = RandomRecord(434, 31);
    const std::string second = RandomRecord(434, 32);
    BlockAssembler assembler(kModel3x6);
    for (int k = 0; k < 6; ++k)
        assembler.Add(Block(first, k, 40));
    // Block 0 of the second record drops blocks 1 to 5 held from the first, so blocks 6 to 10 of
    // the second cannot finish it.
    ASSERT_FALSE(assembler.Add(Block(second, 0, 40)));
    for (int k = 6; k < 10; ++k)
        ASSERT_FALSE(assembler.Add(Block(second, k, 40)));
    ASSERT_FALSE(assembler.Add(Block(second, 10, 34))); // 1 to 5 of the second are missing
    for (int k = 1; k < 5; ++k)
        ASSERT_FALSE(assembler.Add(Block(second, k, 40)));
    // With blocks 1 to 4 in, block 5 is the last gap.
    const auto done = assembler.Add(Block(second, 5, 40));
    ASSERT_TRUE(done.has_value());
    EXPECT_EQ(*done, second);
}

// A record of the unit: status byte, then a text with values beyond the pages' ranges.
UnitSettings UnitRecordSettings(const ModelParams& model)
{
    // Starts from the model's defaults and sets three fields past the top of their ranges: band Q
    // 255 over 100, output gain 200 over 144, and limiter release 0xFFFF over 999.
    UnitSettings s = DefaultSettings(model);
    s.name = "From the unit ";
    s.inputs[1].bands[2].q = 255;
    s.outputs[0].gain = 200;
    s.outputs.back().limiter.release = 0xFFFF;
    // The bypass masks take any byte, so 0x1F must come through unchanged; this also shows the
    // last block reached the image.
    s.outputBypass.back() = 0x1F; // the record's very last byte
    return s;
}

std::string UnitRecord(const ModelParams& model)
{
    // The unit's record is one status byte, 0xFF here, followed by the settings text, so its size
    // is the text size plus one.
    return std::string(1, '\xFF') + BuildSettingsText(UnitRecordSettings(model), model);
}

// The text the model holds of it: the values beyond range at the top of their ranges.
std::string UnitRecordAsHeld(const ModelParams& model)
{
    // The same settings, with each out-of-range value set to the largest value its field allows;
    // this is what the model is expected to keep.
    UnitSettings s = UnitRecordSettings(model);
    s.inputs[1].bands[2].q = 100;
    s.outputs[0].gain = 144;
    s.outputs.back().limiter.release = 999;
    return BuildSettingsText(s, model);
}

TEST(Blocks, SettingsBlocksFillTheImageAndSendNothing)
{
    for (const ModelParams* model : {&kModel3x6, &kModel4x8}) {
        RecordingWindow window;
        LUnitControl unit(*model, window);
        const std::string record = UnitRecord(*model);
        std::optional<RangeAdjustments> adjusted;
        for (int k = 0; k < model->TRANSFER_BLOCKS; ++k) {
            // Each block carries the share BlockDataSize gives it. Only the last call returns the
            // list of adjustments, and receiving settings sends nothing to the unit.
            adjusted = unit.ReceiveSettingsBlock(Block(record, k, BlockDataSize(*model, k)));
            EXPECT_EQ(adjusted.has_value(), k == model->TRANSFER_BLOCKS - 1);
        }
        EXPECT_TRUE(window.sent.empty());
        EXPECT_EQ(unit.GetSettingsText(), UnitRecordAsHeld(*model));
        // The unit's values beyond range are held at the top of their ranges, and the read-back
        // says which.
        EXPECT_EQ(unit.GetPeqBand(0, 1, 2).q, 100);
        EXPECT_EQ(unit.GetGain(1, 0), 144);
        EXPECT_EQ(unit.GetLimit(model->N_OUT - 1).release, 999);
        EXPECT_EQ(unit.Settings().outputBypass.back(), 0x1F);
        ASSERT_TRUE(adjusted.has_value());
        // Each entry gives the field's name as a load names it, the value the unit sent, and the
        // value held. The entries are listed in the order the fields appear in the text.
        const RangeAdjustments expected = {
            {"InB band 3 Q", 255, 100},
            {"Out1 gain", 200, 144},
            {"Out" + std::to_string(model->N_OUT) + " limiter release", 0xFFFF, 999}};
        EXPECT_EQ(*adjusted, expected);
    }
}

// Blocks 1 to 10 without a block 0 never open a record, so the settings text from before them
// remains.
TEST(Blocks, IncompleteSettingsLeaveTheImage)
{
    LUnitControl unit(kModel3x6);
    const std::string before = unit.GetSettingsText();
    const std::string record = UnitRecord(kModel3x6);
    for (int k = 1; k < 11; ++k)
        EXPECT_FALSE(unit.ReceiveSettingsBlock(Block(record, k, BlockDataSize(kModel3x6, k))));
    EXPECT_EQ(unit.GetSettingsText(), before);
}

TEST(Blocks, SettingsAndPresetStreamsDoNotMix)
{
    LUnitControl unit(kModel3x6);
    const std::string settings = UnitRecord(kModel3x6);
    const std::string preset = RandomRecord(434, 41);
    bool settingsDone = false;
    bool presetDone = false;
    // Blocks of a preset record for slot 5 and of the settings record interleave block by block.
    // Each stream is assembled on its own, and both finish on block 10.
    for (int k = 0; k < 11; ++k) {
        presetDone = unit.ReceivePresetBlock(5, Block(preset, k, BlockDataSize(kModel3x6, k)));
        settingsDone = unit.ReceiveSettingsBlock(Block(settings, k, BlockDataSize(kModel3x6, k))).has_value();
    }
    EXPECT_TRUE(settingsDone);
    EXPECT_TRUE(presetDone);
    EXPECT_EQ(unit.GetSettingsText(), UnitRecordAsHeld(kModel3x6));
    // A record received for slot 5 is held at index 4 of GetPresetSlot. Indices 3 and 32 give no
    // value.
    ASSERT_TRUE(unit.GetPresetSlot(4).has_value());
    EXPECT_EQ(*unit.GetPresetSlot(4), (PresetSlot{5, preset}));
    // Bytes puts the slot number before the record: 0x05 followed by the 434 record bytes.
    EXPECT_EQ(unit.GetPresetSlot(4)->Bytes(), std::string(1, '\x05') + preset);
    EXPECT_FALSE(unit.GetPresetSlot(3).has_value());
    EXPECT_FALSE(unit.GetPresetSlot(32).has_value());
}

TEST(Blocks, PresetBlocksOfAnotherSlotDoNotJoinTheRecord)
{
    LUnitControl unit(kModel4x8);
    const std::string preset = RandomRecord(573, 51);
    // Block 0 for slot 2 opens the record. Block 7 arrives tagged as slot 3 and is not taken, so 7
    // is still missing when block 14 comes.
    unit.ReceivePresetBlock(2, Block(preset, 0, 40));
    for (int k = 1; k < 14; ++k)
        EXPECT_FALSE(unit.ReceivePresetBlock(k == 7 ? 3 : 2, Block(preset, k, 40)));
    EXPECT_FALSE(unit.ReceivePresetBlock(2, Block(preset, 14, 13))); // block 7 is still missing
    // Block 7 sent for slot 0 or slot 33 is not taken into slot 2's record either. Only slot 2's
    // own block 7 completes it, and the result is stored at index 1.
    EXPECT_FALSE(unit.ReceivePresetBlock(0, Block(preset, 7, 40)));
    EXPECT_FALSE(unit.ReceivePresetBlock(33, Block(preset, 7, 40)));
    EXPECT_TRUE(unit.ReceivePresetBlock(2, Block(preset, 7, 40)));
    EXPECT_EQ(*unit.GetPresetSlot(1), (PresetSlot{2, preset}));
}

TEST(Blocks, ShortBlockZeroOfAnotherSlotLeavesTheRecordInProgress)
{
    LUnitControl unit(kModel3x6);
    const std::string preset = RandomRecord(434, 71);
    for (int k = 0; k < 5; ++k)
        unit.ReceivePresetBlock(2, Block(preset, k, 40));
    // A 12-byte block 0 for slot 3 is refused. It neither opens a record for slot 3 nor drops slot
    // 2's blocks 0 to 4.
    EXPECT_FALSE(unit.ReceivePresetBlock(3, Block(preset, 0, 12)));
    for (int k = 5; k < 10; ++k)
        EXPECT_FALSE(unit.ReceivePresetBlock(2, Block(preset, k, 40)));
    EXPECT_TRUE(unit.ReceivePresetBlock(2, Block(preset, 10, 34)));
    EXPECT_EQ(*unit.GetPresetSlot(1), (PresetSlot{2, preset}));
    EXPECT_FALSE(unit.GetPresetSlot(2).has_value());
}

TEST(Blocks, ClearingTheBankForgetsEarlierUploads)
{
    LUnitControl unit(kModel3x6);
    const std::string preset = RandomRecord(434, 61);
    for (int k = 0; k < 11; ++k)
        unit.ReceivePresetBlock(1, Block(preset, k, BlockDataSize(kModel3x6, k)));
    ASSERT_TRUE(unit.GetPresetSlot(0).has_value());
    // Block 0 for slot 2 opens a record, which the clear must drop along with the stored slot 1.
    unit.ReceivePresetBlock(2, Block(preset, 0, 40));
    unit.ClearPresetBank();
    EXPECT_FALSE(unit.GetPresetSlot(0).has_value());
    // A record in progress is gone too.
    for (int k = 1; k < 11; ++k)
        EXPECT_FALSE(unit.ReceivePresetBlock(2, Block(preset, k, BlockDataSize(kModel3x6, k))));
}

} // namespace
