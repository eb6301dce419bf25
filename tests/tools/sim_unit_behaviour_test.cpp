// The simulated unit as a unit: what the commands change, seen through later replies.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "link/commands.h"
#include "link/lcmd.h"
#include "tools/sim_unit/sim_unit.h"
#include "unit/model_3x6.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint8_t kId = 1;

// Options for a 3x6 unit at kId; by default slots 1, 2 and 5 hold presets, which is why later
// reads find "User Preset 02" and "User Preset 05". Tests pass {} for an empty unit or add slot
// 32.
SimUnitOptions Unit3x6(std::vector<int> presets = {1, 2, 5})
{
    SimUnitOptions o;
    o.model = kModel3x6;
    o.deviceId = kId;
    o.presets = std::move(presets);
    return o;
}

// Sends one command as the editor frames it and reads the answer as the editor reads it.
std::optional<LCmd> Ask(SimUnit& unit, const LCmd& command)
{
    // Receive yields no frame when the unit stays silent, for example for another device id or a
    // broadcast release, and Ask then returns nullopt.
    auto reply = unit.Receive(command.GetFrame(LCmd::kModeFrame));
    if (!reply) return std::nullopt;
    return LCmd(*reply, LCmd::kModeFrame);
}

// Fails the test on a missing reply or a wrong reply code, and returns an empty payload then.
// Rejected commands are checked here with expectedCode 0, since the unit answers them with code 0
// and no data.
Bytes Payload(SimUnit& unit, const LCmd& command, uint8_t expectedCode)
{
    auto reply = Ask(unit, command);
    EXPECT_TRUE(reply.has_value());
    if (!reply) return {};
    EXPECT_EQ(reply->GetCommand(), expectedCode);
    return reply->GetData();
}

// A whole record read block by block: 0x27 for the current settings, 0x28 for the selected
// preset. 3x6: 11 blocks, 434 bytes.
std::string ReadRecord(SimUnit& unit, uint8_t command = mcs::kReadSettingsBlock, uint8_t id = kId)
{
    // Settings block reads are answered with code 36, preset block reads with code 40.
    const uint8_t replyCode = command == mcs::kReadSettingsBlock ? 36 : 40;
    std::string record;
    for (uint8_t block = 0; block < 11; ++block) {
        Bytes p = Payload(unit, CM_MCS_CMD(id, command, block), replyCode);
        // Each payload starts with the block number it answers. A missing or out-of-order block
        // stops the read early, and the short record then also fails the size check.
        if (p.empty() || p[0] != block) {
            ADD_FAILURE() << "block " << int(block);
            return record;
        }
        // The echoed block number is dropped, so the blocks join up: 10 blocks of 40 bytes and a
        // last one of 34 make 434.
        record.append(p.begin() + 1, p.end());
    }
    EXPECT_EQ(record.size(), 434u);
    return record;
}

// Bytes of the settings text at `offset` (the record holds the status byte in front of it).
Bytes TextBytes(const std::string& record, size_t offset, size_t count)
{
    Bytes bytes;
    // The +1 skips the status byte, so offset 14 reads record[15]. Bytes past the record's end are
    // left out, not read.
    for (size_t i = 0; i < count && offset + 1 + i < record.size(); ++i)
        bytes.push_back(static_cast<uint8_t>(record[offset + 1 + i]));
    return bytes;
}

uint8_t InputGainInText(SimUnit& unit, int input)
{
    // Input i's gain sits 4 bytes into its 54-byte part, so input B (i = 1) reads text offset 72.
    return TextBytes(ReadRecord(unit), 14 + 54 * input + 4, 1)[0];
}

// One parameter command, the text offset where a read-back must show it, and the bytes expected
// there.
struct ParameterRow
{
    const char* what;
    LCmd command;
    size_t textOffset; // 3x6 layout: input i at 14 + 54 i, output o at 176 + 41 o, masks at 422
    Bytes expected;
};

TEST(SimUnitSettings, ParameterCommandsShowInALaterReadBack)
{
    // Worked offsets: output 6 gain is 176 + 41*5 + 32 = 413. Mute bits go to 422 for inputs and
    // 423 for outputs, with bit n for channel n+1, so output 6 gives 0x20. The delay arguments
    // 0xFF, 0x7F come back as 0x7F, 0xFF. Band 4 of output 3 starts 7 + 5*3 bytes into the output,
    // and its bypass flag shows as 0x08 at 429. The crossover, gate and limiter commands put their
    // 16-bit values high byte first, e.g. 999 as 0x03, 0xE7.
    const std::vector<ParameterRow> rows = {
        {"input C gain", CM_MCS_GAIN(kId, 0, 2, 100), 14 + 108 + 4, {100}},
        {"output 6 gain", CM_MCS_GAIN(kId, 1, 5, 7), 176 + 205 + 32, {7}},
        {"output 6 mute", CM_MCS_MUTE(kId, 1, 5, 1), 423, {0x20}},
        {"input B mute", CM_MCS_MUTE(kId, 0, 1, 1), 422, {0x02}},
        {"input C polarity", CM_MCS_POLARITY(kId, 0, 2, 1), 14 + 108 + 5, {0x04}},
        {"output 1 delay", CM_MCS_DELAY(kId, 1, 0, 0xFF, 0x7F), 176 + 39, {0x7F, 0xFF}},
        {"output 3 band 4",
         CM_MCS_PEQ(kId, 1, 2, 3, 30, 0x00AA, 50, 2, 1),
         176 + 82 + 7 + 15,
         {30, 0x00, 0xAA, 50, 2}},
        {"output 3 bypass mask", CM_MCS_PEQ(kId, 1, 2, 3, 30, 0x00AA, 50, 2, 1), 422 + 2 + 3 + 2, {0x08}},
        {"input B high pass", CM_MCS_HIGH_PASS(kId, 0, 1, 0x0114, 9), 68 + 6, {9, 0x01, 0x14}},
        {"output 4 low pass", CM_MCS_LOW_PASS(kId, 1, 3, 0x0050, 4), 176 + 123 + 4, {4, 0x00, 0x50}},
        {"input A gate", CM_MCS_GATE(kId, 0, 10, 999, 90), 14, {10, 0x03, 0xE7, 90}},
        {"output 5 limiter",
         CM_MCS_LIMIT(kId, 4, 15, 199, 499, 150),
         176 + 164 + 34,
         {15, 199, 0x01, 0xF3, 150}},
        {"output 2 routing", CM_MCS_MATRIX(kId, 1, 5), 176 + 41, {5}},
    };
    // A fresh unit for each row keeps one row's change out of the next row's bytes.
    for (const auto& row : rows) {
        SimUnit unit(Unit3x6());
        auto answer = Ask(unit, row.command);
        ASSERT_TRUE(answer) << row.what;
        // The acknowledgement repeats the command's own code and carries no data.
        EXPECT_EQ(answer->GetCommand(), row.command.GetCommand()) << row.what;
        EXPECT_TRUE(answer->GetData().empty()) << row.what;
        EXPECT_EQ(TextBytes(ReadRecord(unit), row.textOffset, row.expected.size()), row.expected) << row.what;
    }
}

TEST(SimUnitSettings, CrossoverCommandKeepsTheOtherFilter)
{
    SimUnit unit(Unit3x6());
    Ask(unit, CM_MCS_HIGH_PASS(kId, 0, 0, 0x0020, 3));
    Ask(unit, CM_MCS_LOW_PASS(kId, 0, 0, 0x0100, 5));
    // Input A's high pass (3, 0x0020) at text offset 20 still stands after the low pass (5,
    // 0x0100) is written into the three bytes after it.
    EXPECT_EQ(TextBytes(ReadRecord(unit), 14 + 6, 6), (Bytes{3, 0x00, 0x20, 5, 0x01, 0x00}));
}

TEST(SimUnitPresets, StoreSavesTheCurrentSettingsUnderTheNameLastSent)
{
    SimUnit unit(Unit3x6());
    Ask(unit, CM_MCS_GAIN(kId, 0, 0, 77));
    // The name command is acknowledged with code 1, and the name is held until the store that
    // follows.
    EXPECT_EQ(Payload(unit, CM_MCS_PRESETNAME(kId, "Live Show"), 1), Bytes{});
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kStorePreset, 3), mcs::kStorePreset), Bytes{});

    EXPECT_TRUE(unit.PresetUsed(3));
    // The 9-character name is padded with spaces to the 14-byte name field.
    EXPECT_EQ(unit.PresetName(3), "Live Show     ");
    // The current-preset reply (code 20) carries the stored slot number.
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kCurrentPreset), 20), Bytes{3});
    // One status byte per slot, with slot n at index n-1: slot 3 is 0xFF, while slot 4, not among
    // the default presets, is 0x00.
    Bytes status = Payload(unit, CM_MCS_CMD(kId, mcs::kPresetStatus), 34);
    ASSERT_EQ(status.size(), 32u);
    EXPECT_EQ(status[2], 0xFF);
    EXPECT_EQ(status[3], 0x00);
    // The argument 2 addresses slot 3 here, the same zero-based index the status bytes use; the
    // payload's first byte comes before the name.
    Bytes name = Payload(unit, CM_MCS_CMD(kId, mcs::kReadPresetName, 2), 41);
    EXPECT_EQ(std::string(name.begin() + 1, name.end()), "Live Show     ");

    // The stored record reads back through select and 0x28, status byte first.
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kSelectPreset, 3), 1), Bytes{});
    // Selecting slot 3 makes the 0x28 reads return its stored record: status 0xFF, then the name,
    // then the gain of 77 set before the store.
    const std::string stored = ReadRecord(unit, mcs::kReadPresetBlock);
    EXPECT_EQ(static_cast<uint8_t>(stored[0]), 0xFF);
    EXPECT_EQ(stored.substr(1, 14), "Live Show     ");
    EXPECT_EQ(TextBytes(stored, 14 + 4, 1), Bytes{77});
}

TEST(SimUnitPresets, RecallLoadsAPresetAndZeroTheDefaults)
{
    SimUnit unit(Unit3x6());
    // This gain of 33 on input B must be replaced by preset 2's own value when the preset is
    // recalled.
    Ask(unit, CM_MCS_GAIN(kId, 0, 1, 33));
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kRecallPreset, 2), 1), Bytes{});
    std::string record = ReadRecord(unit);
    EXPECT_EQ(record.substr(1, 14), "User Preset 02");
    EXPECT_EQ(TextBytes(record, 14 + 54 + 4, 1), Bytes{118}); // the stored preset's own gain
    EXPECT_EQ(unit.CurrentPreset(), 2);

    // Slot 0 is no stored preset: recalling it loads the defaults and sets the current preset to
    // 0.
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kRecallPreset, 0), 1), Bytes{});
    record = ReadRecord(unit);
    EXPECT_EQ(record.substr(1, 14), "Default Preset");
    EXPECT_EQ(TextBytes(record, 14, 5), (Bytes{29, 0x00, 0x63, 60, 0})); // default input A gate and gain
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kCurrentPreset), 20), Bytes{0});
}

TEST(SimUnitPresets, FactoryResetClearsEveryPresetAndLoadsTheDefaults)
{
    // Slot 32 is added so the reset must clear the last status byte as well.
    SimUnit unit(Unit3x6({1, 2, 5, 32}));
    Ask(unit, CM_MCS_CMD(kId, mcs::kRecallPreset, 5));
    Ask(unit, CM_MCS_GAIN(kId, 1, 0, 3));
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kFactoryReset), 1), Bytes{});
    // Every one of the 32 status bytes is 0x00 after the reset.
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kPresetStatus), 34), Bytes(32, 0x00));
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kCurrentPreset), 20), Bytes{0});
    const std::string record = ReadRecord(unit);
    EXPECT_EQ(record.substr(1, 14), "Default Preset");
    // Output 1's gain, set to 3 above, is back at 120, its value in the defaults.
    EXPECT_EQ(TextBytes(record, 176 + 32, 1), Bytes{120});
}

TEST(SimUnitPresets, DownloadWritesTheBlocksIntoTheSlotsRecord)
{
    // With no presets at all, slot 7 can only hold what the download writes.
    SimUnit unit(Unit3x6({}));
    // A record of 434 bytes: present, named "Downloaded 07 ", input A gain 55, the rest defaults
    // as read from a fresh unit.
    std::string record = ReadRecord(unit);
    record[0] = static_cast<char>(0xFF);
    record.replace(1, 14, "Downloaded 07 ");
    // Record index 19 is text offset 18, the gain of input A.
    record[1 + 14 + 4] = 55;
    for (uint8_t block = 0; block < 11; ++block) {
        // Blocks 0 to 9 carry 40 bytes and block 10 the last 34, which is 434 in all.
        const size_t size = block < 10 ? 40 : 34;
        const auto* data = reinterpret_cast<const uint8_t*>(record.data()) + 40 * block;
        // The slot argument 6 is zero-based and fills slot 7. Each block is acknowledged with code
        // 37 and its block number.
        EXPECT_EQ(Payload(unit, CM_MCS_DOWNLOAD(kId, 6, block, std::span(data, size)), 37), Bytes{block});
    }
    // The download stores the record byte for byte, status byte and name included.
    EXPECT_EQ(unit.PresetRecord(7), record);
    EXPECT_TRUE(unit.PresetUsed(7));
    Bytes status = Payload(unit, CM_MCS_CMD(kId, mcs::kPresetStatus), 34);
    // Index 6 is slot 7 in the status reply.
    EXPECT_EQ(status[6], 0xFF);

    Ask(unit, CM_MCS_CMD(kId, mcs::kRecallPreset, 7));
    // Recalling the downloaded slot puts its gain of 55 into the current settings.
    EXPECT_EQ(InputGainInText(unit, 0), 55);
}

TEST(SimUnitPresets, SelectChoosesThePresetThatBlockReadsReturn)
{
    SimUnit unit(Unit3x6());
    Ask(unit, CM_MCS_CMD(kId, mcs::kSelectPreset, 5));
    EXPECT_EQ(ReadRecord(unit, mcs::kReadPresetBlock).substr(1, 14), "User Preset 05");
    // Slot 33 lies past the 32 slots the status reports: it is rejected with code 0, and slot 5
    // stays selected.
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kSelectPreset, 33), 0), Bytes{});
    EXPECT_EQ(unit.SelectedPreset(), 5);
}

TEST(SimUnitCopy, CopiesAChannelByTheCopyTable)
{
    SimUnit unit(Unit3x6());
    // index 11: Out2 => Out1; output 1 keeps its routing (1)
    Ask(unit, CM_MCS_GAIN(kId, 1, 1, 7));
    Ask(unit, CM_MCS_MUTE(kId, 1, 1, 1));
    Ask(unit, CM_MCS_MATRIX(kId, 1, 6));
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kCopyChannel, 11), 1), Bytes{});
    std::string record = ReadRecord(unit);
    // Output 1 takes output 2's gain of 7.
    EXPECT_EQ(TextBytes(record, 176 + 32, 1), Bytes{7});
    // Output 1's routing byte keeps its own 1 and does not take output 2's 6.
    EXPECT_EQ(TextBytes(record, 176, 1), Bytes{1});
    // 0x03 holds output 2's own mute bit and the mute bit copied to output 1.
    EXPECT_EQ(TextBytes(record, 423, 1), Bytes{0x03});

    // index 5: InC => InB, with input C's mute
    Ask(unit, CM_MCS_GAIN(kId, 0, 2, 99));
    Ask(unit, CM_MCS_MUTE(kId, 0, 2, 1));
    Ask(unit, CM_MCS_CMD(kId, mcs::kCopyChannel, 5));
    record = ReadRecord(unit);
    // Input B now has input C's gain of 99.
    EXPECT_EQ(TextBytes(record, 14 + 54 + 4, 1), Bytes{99});
    // 0x06 holds input C's mute bit and the copy on input B.
    EXPECT_EQ(TextBytes(record, 422, 1), Bytes{0x06});

    // 36 rows in the 3x6 table
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kCopyChannel, 36), 0), Bytes{});
}

TEST(SimUnitLock, PasswordUnlocksAndTheEditorsReleaseLocksAgain)
{
    SimUnitOptions o = Unit3x6();
    o.lockPassword = "7315";
    SimUnit unit(o);
    // The last byte of the six-byte lock status is 1 while a password lock is on.
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kLockStatus), 44), (Bytes{0, 0, 0, 0, 0, 1}));
    // The second byte of the reply to code 45 is 1 only for a matching password; a wrong one
    // leaves the unit locked.
    EXPECT_EQ(Payload(unit, CM_MCS_PASS_SUBMIT(kId, 0, "7316"), 45), (Bytes{0, 0}));
    EXPECT_TRUE(unit.Locked());
    EXPECT_EQ(Payload(unit, CM_MCS_PASS_SUBMIT(kId, 0, "7315"), 45), (Bytes{0, 1}));
    EXPECT_EQ(Payload(unit, CM_MCS_CMD(kId, mcs::kLockStatus), 44), (Bytes{0, 0, 0, 0, 0, 0}));

    // A release sent to id 255 draws no reply but puts the lock back on.
    EXPECT_FALSE(Ask(unit, CM_MCS_CMD(255, mcs::kRelease)).has_value());
    EXPECT_TRUE(unit.Locked());
}

TEST(SimUnitLock, SetLockChangesThePasswordAndLocks)
{
    SimUnit unit(Unit3x6());
    EXPECT_FALSE(unit.Locked());
    // SET_LOCK is acknowledged with its own code and locks with the new password "12" at once.
    EXPECT_EQ(Payload(unit, CM_MCS_SET_LOCK(kId, "12"), mcs::kSetLock), Bytes{});
    EXPECT_TRUE(unit.Locked());
    // The earlier password is refused now that the lock has changed it.
    EXPECT_EQ(Payload(unit, CM_MCS_PASS_SUBMIT(kId, 0, "7315"), 45), (Bytes{0, 0}));
    // the editor fills a short password with zero bytes both times
    EXPECT_EQ(Payload(unit, CM_MCS_PASS_SUBMIT(kId, 0, "12"), 45), (Bytes{0, 1}));
    EXPECT_FALSE(unit.Locked());
}

TEST(SimUnitId, ChangeIdMovesTheUnitToItsNewAddress)
{
    SimUnit unit(Unit3x6());
    // The change is acknowledged with the change-id code.
    auto answer = Ask(unit, CM_MCS_CMD(kId, mcs::kChangeDeviceId, 7));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->GetCommand(), mcs::kChangeDeviceId);
    EXPECT_EQ(unit.DeviceId(), 7);
    // After the change, frames for the old id 1 get no answer.
    EXPECT_FALSE(Ask(unit, CM_MCS_CMD(1, mcs::kProbe)).has_value());
    auto probe = Ask(unit, CM_MCS_CMD(7, mcs::kProbe));
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->GetId(), 7); // the answering unit's id travels in byte 2

    // Ids 0 and 255 are refused with code 0 and leave the id at 7.
    for (uint8_t bad : {0, 255}) {
        EXPECT_EQ(Payload(unit, CM_MCS_CMD(7, mcs::kChangeDeviceId, bad), 0), Bytes{});
        EXPECT_EQ(unit.DeviceId(), 7);
    }
}

TEST(SimUnitIdentify, TypeAndVersionTextsCanBeWrong)
{
    struct Row
    {
        std::optional<std::string> type, version;
        std::string expected;
    };
    // The reply is the type text followed by the version text, with "3x6 " and "V017" unless
    // overridden. An empty type with a full text as the version gives that text alone.
    const std::vector<Row> rows = {
        {std::nullopt, std::nullopt, "3x6 V017"},
        {"4x8 ", std::nullopt, "4x8 V017"},
        {std::nullopt, "V016", "3x6 V016"},
        {"", "3x6 V017 build 2", "3x6 V017 build 2"},
    };
    for (const auto& row : rows) {
        SimUnitOptions o = Unit3x6();
        o.typeText = row.type;
        o.versionText = row.version;
        SimUnit unit(o);
        Bytes text = Payload(unit, CM_MCS_CMD(kId, mcs::kIdentify), 19);
        EXPECT_EQ(std::string(text.begin(), text.end()), row.expected);
    }
}

TEST(SimUnitLevels, LevelsMoveAndEveryLampLightsNowAndThen)
{
    SimUnit unit(Unit3x6());
    // The test's own upper threshold, which each channel's value must exceed at least once.
    constexpr uint32_t kTopInputThreshold = 9389877;
    constexpr uint32_t kLimiterFlag = 1u << 24;
    std::vector<bool> high(9), low(9), limiter(9);
    Bytes previous;
    // The levels reply (code 64) holds 9 values of 4 bytes: inputs at 0 to 2, outputs at 3 to 8.
    // Over 48 requests each value must change from one reply to the next and pass both thresholds
    // at some point.
    for (int request = 0; request < 48; ++request) {
        Bytes p = Payload(unit, CM_MCS_CMD(kId, mcs::kLevels), 64);
        ASSERT_EQ(p.size(), 36u);
        EXPECT_NE(p, previous);
        previous = p;
        for (int c = 0; c < 9; ++c) {
            // The values are little-endian. The top byte is widened to uint32_t first so the shift
            // by 24 is done unsigned and not on int.
            uint32_t v = p[4 * c] | p[4 * c + 1] << 8 | p[4 * c + 2] << 16 | uint32_t{p[4 * c + 3]} << 24;
            // Bit 24 is counted as the limiter lamp only on outputs; with it cleared, each value
            // must lie below 2^24.
            if (c >= 3 && (v & kLimiterFlag)) limiter[c] = true;
            v &= ~kLimiterFlag;
            EXPECT_LT(v, kLimiterFlag);
            if (v > kTopInputThreshold) high[c] = true;
            if (v <= 187352) low[c] = true;
        }
    }
    for (int c = 0; c < 9; ++c) {
        EXPECT_TRUE(high[c]) << c;
        EXPECT_TRUE(low[c]) << c;
        if (c >= 3) {
            EXPECT_TRUE(limiter[c]) << c;
        }
    }
}

TEST(SimUnitTestSignal, WorkModeIsKept)
{
    SimUnit unit(Unit3x6());
    // The work-mode command is acknowledged with its own code, and the unit keeps the mode (3) and
    // the sine index (17).
    EXPECT_EQ(Payload(unit, CM_MCS_WORK_MODE(kId, 3, 17), mcs::kWorkMode), Bytes{});
    EXPECT_EQ(unit.WorkMode(), 3);
    EXPECT_EQ(unit.SineIndex(), 17);
}

} // namespace
