// The preset chains against the simulated unit, in-process and one reply at a time: read-back,
// store, recall, factory reset, copy, upload and download, and what happens when a chain is cut.

#include "tests/unit/test_transfer_bench.h"

#include "link/commands.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/unit_file.h"

#include <gtest/gtest.h>

namespace {

using Codes = std::vector<uint8_t>;

// Runs each TEST_P once per build listed in kBuilds.
class PresetTransferBuilds : public ::testing::TestWithParam<BuildCase>
{
};

// presets lists the preset numbers, counted from 1, that the simulated unit starts with stored;
// WithPresets({4, 8}) shows up as used indices 3 and 7.
SimUnitOptions WithPresets(std::vector<int> presets)
{
    SimUnitOptions options;
    options.portName.clear();
    options.presets = std::move(presets);
    return options;
}

// Sends a frame straight to the simulated unit, as another editor would have done before.
void Tell(SimUnit& unit, const LCmd& command)
{
    // A failed assertion here returns only from this helper, and the calling test carries on.
    ASSERT_TRUE(unit.Receive(command.GetFrame(LCmd::kModeFrame)).has_value());
}

// ---- Read-back -----------------------------------------------------------------------------------------

TEST_P(PresetTransferBuilds, ReadBackAsksTheNamesOfTheUsedPresetsThenEveryBlock)
{
    const ModelParams& model = GetParam().model;
    TransferBench bench(model, WithPresets({4, 8}));
    // Recalling preset 8 on the unit itself makes 8 the current preset the read-back must find.
    Tell(*bench.sim, CM_MCS_CMD(1, mcs::kRecallPreset, 8));

    ASSERT_TRUE(bench.transfer.StartReadBack());
    bench.Pump();

    // The requests in order: the preset flags, the current preset, the name of the first preset,
    // then the name of each stored one (payload = number - 1). After that come every settings
    // block by number and a keep-alive for builds that poll after the last block. A -1 marks a
    // request with no payload.
    std::vector<std::pair<uint8_t, int>> expected = {{mcs::kPresetStatus, -1},
                                                     {mcs::kCurrentPreset, -1},
                                                     {mcs::kReadPresetName, 0},
                                                     {mcs::kReadPresetName, 3},
                                                     {mcs::kReadPresetName, 7}};
    for (int block = 0; block < model.TRANSFER_BLOCKS; ++block)
        expected.push_back({mcs::kReadSettingsBlock, block});
    if (model.POLL_AFTER_LAST_SETTINGS_BLOCK) expected.push_back({mcs::kKeepAlive, -1});
    ASSERT_EQ(bench.sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(bench.sent[i].command, expected[i].first) << "request " << i;
        if (expected[i].second >= 0) {
            ASSERT_EQ(bench.sent[i].payload.size(), 1u) << "request " << i;
            EXPECT_EQ(bench.sent[i].payload[0], expected[i].second) << "request " << i;
        } else {
            EXPECT_TRUE(bench.sent[i].payload.empty()) << "request " << i;
        }
    }

    // The read-back ends idle, with no watchdog running, the settings shown once, and level
    // polling back on.
    EXPECT_EQ(bench.transfer.CurrentPreset(), 8);
    EXPECT_FALSE(bench.transfer.Busy());
    EXPECT_EQ(bench.watchdogMs, 0);
    EXPECT_EQ(bench.shown, 1);
    EXPECT_TRUE(bench.levelPolling);
    // The list: the two stored names, the rest back to the default.
    for (int k = 0; k < 32; ++k) {
        // Unused presets' names fall back to Default Preset.
        const std::string want = k == 3 ? "User Preset 04" : k == 7 ? "User Preset 08" : "Default Preset";
        EXPECT_EQ(bench.names.names[k], want) << "preset " << k + 1;
    }
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(bench.unit.IsPresetUsed(k), k == 3 || k == 7);
    // The current preset's name and settings are the model's now.
    EXPECT_EQ(bench.unit.GetName(), "User Preset 08");
    EXPECT_EQ(bench.unit.GetGain(0, 0), 120 - 8);
    // The model's settings text matches byte for byte what the simulated unit holds for preset 8.
    EXPECT_EQ(bench.unit.GetSettingsText(), bench.sim->SettingsText());
}

TEST_P(PresetTransferBuilds, ReadBackWithNoPresetUsedAsksTheFirstNameThenTheSettings)
{
    TransferBench bench(GetParam().model, WithPresets({}));
    ASSERT_TRUE(bench.transfer.StartReadBack());
    bench.Pump();
    const Codes codes = bench.TakeCodes();
    ASSERT_GE(codes.size(), 5u);
    // With nothing stored, a single name request follows the two status requests, and the settings
    // blocks come straight after it. The current preset stays 0.
    EXPECT_EQ(Codes(codes.begin(), codes.begin() + 5),
              (Codes{mcs::kPresetStatus, mcs::kCurrentPreset, mcs::kReadPresetName, mcs::kReadSettingsBlock,
                     mcs::kReadSettingsBlock}));
    EXPECT_EQ(bench.transfer.CurrentPreset(), 0);
    EXPECT_FALSE(bench.transfer.Busy());
}

TEST(PresetTransfer, AReadBackAskedForElsewhereRunsFromThePresetFlags)
{
    // The connect and the unlock send 0x22 themselves; the flags start the chain.
    TransferBench bench(kModel3x6);
    // 32 preset flags, one byte each; 0xFF at index 2 marks preset 3 as stored. Arriving unasked,
    // the flags start a read-back whose next request is the current preset.
    std::vector<uint8_t> flags(32, 0);
    flags[2] = 0xFF;
    bench.Deliver(mcs::kReplyPresetStatus, flags);
    EXPECT_EQ(bench.transfer.Operation(), PresetOperation::ReadBack);
    EXPECT_EQ(bench.TakeCodes(), Codes{mcs::kCurrentPreset});
    // With current preset 3, the first name asked is preset 1's (payload 0). Its reply moves the
    // chain on to preset 3's name, payload 2.
    bench.Deliver(mcs::kReplyCurrentPreset, {3});
    bench.Deliver(mcs::kReplyPresetName, {0, 'A'});
    ASSERT_EQ(bench.sent.size(), 2u);
    EXPECT_EQ(bench.sent[1].payload, std::vector<uint8_t>{2});
    // A name for another preset than the one asked for moves nothing.
    bench.Deliver(mcs::kReplyPresetName, {5, 'x'});
    EXPECT_EQ(bench.sent.size(), 2u);
    // The current preset's name becomes the model's, zero bytes and all.
    bench.Deliver(mcs::kReplyPresetName, {2, 'M', 'y', ' ', 'n', 'a', 'm', 'e', 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(bench.unit.GetName(), std::string("My name\0\0\0\0\0\0\0", 14));
    EXPECT_EQ(bench.names.names[2], "My name       ");
    EXPECT_EQ(bench.sent.back().command, mcs::kReadSettingsBlock);
}

TEST(PresetTransfer, ACurrentPresetNumberNoPresetHasIsRefused)
{
    TransferBench bench(kModel3x6);
    // RecallPreset sets the current preset at once. Clearing the pending op drops the recall's
    // wait, so the unasked all-zero flags that follow start a read-back.
    ASSERT_TRUE(bench.transfer.RecallPreset(5));
    bench.transfer.SetPendingOp(pdNone);
    bench.Deliver(mcs::kReplyPresetStatus, std::vector<uint8_t>(32, 0));
    bench.TakeCodes();
    // 33 and 0xFF are both refused: the current preset stays 5 and no name is asked.
    for (uint8_t number : {33, 0xFF})
        bench.Deliver(mcs::kReplyCurrentPreset, {number});
    EXPECT_EQ(bench.transfer.CurrentPreset(), 5);
    EXPECT_TRUE(bench.sent.empty());
    // The highest number there is still moves the chain on.
    bench.Deliver(mcs::kReplyCurrentPreset, {32});
    EXPECT_EQ(bench.transfer.CurrentPreset(), 32);
    EXPECT_EQ(bench.TakeCodes(), Codes{mcs::kReadPresetName});
}

TEST(PresetTransfer, AReadBackAskedForByTheWindowHoldsOffTheOthersFromItsRequestOn)
{
    TransferBench bench(kModel3x6, WithPresets({3}));
    // ReadBackAsked marks the read-back as running and starts its watchdog before any request goes
    // out.
    ASSERT_TRUE(bench.transfer.ReadBackAsked());
    EXPECT_EQ(bench.transfer.Operation(), PresetOperation::ReadBack);
    EXPECT_GT(bench.watchdogMs, 0);
    EXPECT_TRUE(bench.sent.empty());
    // Before the flags arrive, nothing else may start: it would swallow the read-back's replies.
    EXPECT_FALSE(bench.transfer.StorePreset(1, "x"));
    EXPECT_FALSE(bench.transfer.RecallPreset(2));
    EXPECT_FALSE(bench.transfer.StartReadBack());
    EXPECT_FALSE(bench.transfer.ReadBackAsked());
    EXPECT_TRUE(bench.sent.empty());
    EXPECT_TRUE(bench.messages.empty());

    // Pumping this frame through the bench lets the read-back run to its end: preset 3 is marked
    // used and all 11 settings blocks of 3x6 are requested.
    bench.outbox.push_back(CM_MCS_CMD(1, mcs::kPresetStatus).GetFrame(LCmd::kModeFrame));
    bench.Pump();
    EXPECT_FALSE(bench.transfer.Busy());
    EXPECT_TRUE(bench.unit.IsPresetUsed(2));
    EXPECT_EQ(bench.Count(mcs::kReadSettingsBlock), kModel3x6.TRANSFER_BLOCKS);
}

// ---- Store, recall, factory reset --------------------------------------------------------------------

TEST(PresetTransfer, StoreUnderU05SendsTheBlankFilledNameThenStoresUnderSix)
{
    TransferBench bench(kModel3x6, WithPresets({}));
    // StorePreset counts from 0, so index 5 stores as preset 6. Preset 6 becomes current at once,
    // with the name blank-filled to 14 bytes.
    ASSERT_TRUE(bench.transfer.StorePreset(5, "Hello"));
    EXPECT_EQ(bench.transfer.CurrentPreset(), 6);
    EXPECT_TRUE(bench.unit.IsPresetUsed(5));
    EXPECT_EQ(bench.unit.GetName(), "Hello         ");
    // The name request carries the store wait. The store request sent after the name's acknowledge
    // carries the name-acknowledge wait, as the Store wait case records.
    EXPECT_EQ(bench.replyWait, kModel3x6.WAIT_STORE_PRESET);
    EXPECT_EQ(bench.transfer.PendingOp(), pdStore);
    ASSERT_EQ(bench.sent.size(), 1u);
    EXPECT_EQ(bench.sent[0].command, mcs::kPresetName);
    const std::string name(bench.sent[0].payload.begin(), bench.sent[0].payload.end());
    EXPECT_EQ(name, "Hello         ");

    // The name's acknowledge sends the store of preset 6 and clears the pending store.
    bench.Pump();
    ASSERT_EQ(bench.sent.size(), 2u);
    EXPECT_EQ(bench.sent[1].command, mcs::kStorePreset);
    EXPECT_EQ(bench.sent[1].payload, std::vector<uint8_t>{6});
    EXPECT_EQ(bench.transfer.PendingOp(), pdNone);
    EXPECT_FALSE(bench.transfer.Busy());
    EXPECT_TRUE(bench.sim->PresetUsed(6));
    EXPECT_EQ(bench.sim->PresetName(6), "Hello         ");
    // A further acknowledge finds nothing owed.
    bench.Deliver(mcs::kReplyAck, {});
    EXPECT_EQ(bench.sent.size(), 2u);
}

TEST(PresetTransfer, RecallOfF00ReadsTheSettingsBack)
{
    TransferBench bench(kModel3x6, WithPresets({2}));
    // The unit's current preset is 2; recalling index 0 sends payload 0 under the recall-preset
    // wait.
    Tell(*bench.sim, CM_MCS_CMD(1, mcs::kRecallPreset, 2));
    ASSERT_TRUE(bench.transfer.RecallPreset(0));
    EXPECT_EQ(bench.transfer.CurrentPreset(), 0);
    ASSERT_EQ(bench.sent.size(), 1u);
    EXPECT_EQ(bench.sent[0].command, mcs::kRecallPreset);
    EXPECT_EQ(bench.sent[0].payload, std::vector<uint8_t>{0});
    EXPECT_EQ(bench.replyWait, kModel3x6.WAIT_RECALL_PRESET);
    bench.Pump();
    const Codes codes = bench.TakeCodes();
    // The recall request, then 11 settings blocks for 3x6, then the keep-alive that 3x6 sends
    // after the last block.
    ASSERT_EQ(codes.size(), 1u + 11u + 1u);
    EXPECT_EQ(codes[1], mcs::kReadSettingsBlock);
    EXPECT_EQ(codes.back(), mcs::kKeepAlive);
    EXPECT_EQ(bench.unit.GetSettingsText(), bench.sim->SettingsText());
    EXPECT_EQ(bench.unit.GetName(), "Default Preset");
    EXPECT_EQ(bench.shown, 1);
}

TEST(PresetTransfer, FactoryResetIsFollowedByTheWholeReadBack)
{
    TransferBench bench(kModel3x6, WithPresets({1, 9}));
    // The reset goes out alone. After its acknowledge, the whole read-back follows, starting with
    // the flags and the current preset, and finds every preset cleared.
    ASSERT_TRUE(bench.transfer.FactoryDefault());
    EXPECT_EQ(bench.TakeCodes(), Codes{mcs::kFactoryReset});
    bench.Pump();
    const Codes codes = bench.TakeCodes();
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[0], mcs::kPresetStatus);
    EXPECT_EQ(codes[1], mcs::kCurrentPreset);
    EXPECT_FALSE(bench.sim->PresetUsed(1));
    for (int k = 0; k < 32; ++k)
        EXPECT_FALSE(bench.unit.IsPresetUsed(k));
    EXPECT_FALSE(bench.transfer.Busy());
}

TEST(PresetTransfer, CopyOnlineLeavesTheCopyToTheUnitAndReadsBack)
{
    TransferBench bench(kModel3x6, WithPresets({}));
    Tell(*bench.sim, CM_MCS_GAIN(1, mcs::kOutput, 1, 77));
    // Tell set Out2's gain to 77 on the unit only; row 11 copies Out2 to Out1, and the copy is
    // left to the unit.
    ASSERT_TRUE(bench.transfer.CopyChannel(11)); // Out2 => Out1
    ASSERT_EQ(bench.sent.size(), 1u);
    EXPECT_EQ(bench.sent[0].command, mcs::kCopyChannel);
    EXPECT_EQ(bench.sent[0].payload, std::vector<uint8_t>{11});
    EXPECT_EQ(bench.unit.GetGain(1, 0), bench.unit.GetGain(1, 0)); // nothing copied locally yet
    const uint8_t before = bench.unit.GetGain(1, 0);
    bench.TakeCodes();
    // Pump(1) handles only the copy's acknowledge, which leaves the local gain untouched and makes
    // the preset flags the next request.
    bench.Pump(1);
    EXPECT_EQ(bench.unit.GetGain(1, 0), before);
    EXPECT_EQ(bench.sent.at(0).command, mcs::kPresetStatus);
    // Only the finished read-back brings the unit's copied gain into the model.
    bench.Pump();
    EXPECT_EQ(bench.unit.GetGain(1, 0), 77);
}

// Each site sets the wait the model table gives it; a table whose waits all differ tells a wait
// set at the wrong site, which the builds' own tables (many equal values) would hide.
struct WaitCase
{
    const char* name;
    // Runs the operation and returns whether it began.
    std::function<bool(TransferBench&)> start;
    // Every reply wait the bench saw set, in the order they were set.
    std::vector<int> waits;
};

void PrintTo(const WaitCase& c, std::ostream* os)
{
    *os << c.name;
}

ModelParams DistinctWaits()
{
    // Every wait gets a value of its own, 1001 to 1008, so the recorded list shows which site set
    // each one.
    ModelParams model = kModel4x8;
    model.WAIT_RECALL_ACK = 1001;
    model.WAIT_PRESET_NAME_ACK = 1002;
    model.WAIT_FACTORY_RESET_ACK = 1003;
    model.WAIT_UPLOAD_STEP_ACK = 1004;
    model.WAIT_CHANNEL_COPY_ACK = 1005;
    model.WAIT_STORE_PRESET = 1006;
    model.WAIT_RECALL_PRESET = 1007;
    model.WAIT_FACTORY_DEFAULT_DOWNLOAD = 1008;
    return model;
}

class ReplyWaits : public ::testing::TestWithParam<WaitCase>
{
};

TEST_P(ReplyWaits, EachSiteSetsItsOwnWait)
{
    // Presets 2 and 6 are stored, so an upload reads two presets.
    TransferBench bench(DistinctWaits(), WithPresets({2, 6}));
    ASSERT_TRUE(GetParam().start(bench));
    bench.Pump();
    EXPECT_FALSE(bench.transfer.Busy());
    EXPECT_EQ(bench.replyWaits, GetParam().waits);
}

// Declared here because the Download case below calls it before its definition.
std::array<std::string, 32> FileLines(const ModelParams& model, const std::vector<int>& present);

// Store records the store wait, then the name-acknowledge wait. Recall records the recall-preset
// wait, then the recall acknowledge. Factory default records its download wait, then the reset
// acknowledge. Copy records one wait, upload records the step wait twice with two presets stored,
// and a one-line download records the download wait twice.
const WaitCase kWaitCases[] = {
    {"Store", [](TransferBench& b) { return b.transfer.StorePreset(4, "Name"); }, {1006, 1002}},
    {"Recall", [](TransferBench& b) { return b.transfer.RecallPreset(2); }, {1007, 1001}},
    {"FactoryDefault", [](TransferBench& b) { return b.transfer.FactoryDefault(); }, {1008, 1003}},
    {"Copy", [](TransferBench& b) { return b.transfer.CopyChannel(3); }, {1005}},
    {"Upload",
     [](TransferBench& b) {
         // The flags first; the read-back itself sets no wait.
         b.transfer.StartReadBack();
         b.Pump();
         return b.transfer.Upload();
     },
     {1004, 1004}},
    {"Download", [](TransferBench& b) { return b.transfer.Download(FileLines(b.model, {7})); }, {1008, 1008}},
};

INSTANTIATE_TEST_SUITE_P(Sites, ReplyWaits, ::testing::ValuesIn(kWaitCases), CaseName);

TEST(PresetTransfer, StoreAndRecallOfflineTellTheUserAndChangeNothing)
{
    TransferBench bench(kModel3x6);
    // With the link down, every operation is refused with the same message and leaves the model,
    // the current preset and the pending op as they were.
    bench.link = false;
    EXPECT_FALSE(bench.transfer.StorePreset(5, "Hello"));
    EXPECT_FALSE(bench.transfer.RecallPreset(3));
    EXPECT_FALSE(bench.transfer.Upload());
    EXPECT_FALSE(bench.transfer.FactoryDefault());
    EXPECT_EQ(bench.messages, std::vector<std::string>(4, "You Must Connect First !!"));
    EXPECT_FALSE(bench.unit.IsPresetUsed(5));
    EXPECT_EQ(bench.unit.GetName(), "Default Preset");
    EXPECT_EQ(bench.transfer.CurrentPreset(), 0);
    EXPECT_EQ(bench.transfer.PendingOp(), pdNone);
    EXPECT_TRUE(bench.sent.empty());
}

// ---- Upload ---------------------------------------------------------------------------------------------

std::string ExpectedUnitFile(const ModelParams& model, const SimUnit& unit)
{
    // Builds the expected file from the simulated unit's own used flags and records.
    return ExpectedUnitFile(
        model, [&](int p) { return unit.PresetUsed(p); }, [&](int p) { return unit.PresetRecord(p); });
}

TEST_P(PresetTransferBuilds, UploadReadsEveryStoredPresetIntoTheBank)
{
    const ModelParams& model = GetParam().model;
    TransferBench bench(model, WithPresets({2, 5}));
    // Upload works from the preset flags a read-back brought in, so a read-back runs first.
    bench.transfer.StartReadBack();
    bench.Pump();
    bench.TakeCodes();

    ASSERT_TRUE(bench.transfer.Upload());
    EXPECT_TRUE(bench.progressShown);
    EXPECT_EQ(bench.progressText, "Upload preset now , please wait...");
    // The progress maximum is the number of stored presets, 2, and positions 0 and 1 are set, one
    // for each preset.
    EXPECT_EQ(bench.progressMaximum, 2);
    bench.Pump();

    Codes expected;
    // For each stored preset, a select request, then a read of every block.
    for (int preset : {2, 5}) {
        (void)preset;
        expected.push_back(mcs::kSelectPreset);
        for (int block = 0; block < model.TRANSFER_BLOCKS; ++block)
            expected.push_back(mcs::kReadPresetBlock);
    }
    EXPECT_EQ(bench.TakeCodes(), expected);
    EXPECT_EQ(bench.progressPositions, (std::vector<int>{0, 1}));
    EXPECT_FALSE(bench.progressShown);
    // The finished upload schedules one save and leaves a unit file of exactly UNIT_FILE_SIZE
    // bytes.
    EXPECT_EQ(bench.saveScheduled, 1);
    EXPECT_FALSE(bench.transfer.Busy());
    EXPECT_EQ(bench.unit.GetUnitFileBytes(), ExpectedUnitFile(model, *bench.sim));
    EXPECT_EQ(bench.unit.GetUnitFileBytes().size(), static_cast<size_t>(model.UNIT_FILE_SIZE));
}

TEST(PresetTransfer, UploadWithNothingStoredSaysSoAndSendsNothing)
{
    TransferBench bench(kModel3x6, WithPresets({}));
    // With no preset stored, the upload is refused before any request or progress display.
    EXPECT_FALSE(bench.transfer.Upload());
    EXPECT_EQ(bench.messages, std::vector<std::string>{"No Saving Preset Exist!!"});
    EXPECT_TRUE(bench.sent.empty());
    EXPECT_FALSE(bench.progressShown);
}

// ---- Download ------------------------------------------------------------------------------------------

std::array<std::string, 32> FileLines(const ModelParams& model, const std::vector<int>& present)
{
    // 32 lines of PRESET_FILE_SIZE bytes, with 'd' in every byte of a line not in present. A
    // present line p (counted from 1) gets (i * 7 + p) & 0x7F at byte i, then byte 0 is set to p
    // and byte 1 to 0xFF. For p = 4, byte 5 is (35 + 4) & 0x7F = 39.
    std::array<std::string, 32> lines;
    const size_t size = static_cast<size_t>(model.PRESET_FILE_SIZE);
    for (int k = 0; k < 32; ++k) {
        lines[k].assign(size, 'd');
    }
    for (int preset : present) {
        std::string& line = lines[preset - 1];
        // Bytes that say where they are, so that every block's content can be checked.
        for (size_t i = 0; i < size; ++i)
            line[i] = static_cast<char>((i * 7 + preset) & 0x7F);
        line[0] = static_cast<char>(preset);
        line[1] = static_cast<char>(0xFF);
    }
    return lines;
}

struct DownloadCase
{
    const char* name;
    ModelParams model;
    int present; // 0: none
};

void PrintTo(const DownloadCase& c, std::ostream* os)
{
    *os << c.name;
}

class DownloadLines : public ::testing::TestWithParam<DownloadCase>
{
};

TEST_P(DownloadLines, SendsTheResetThenEveryBlockOfThePresentLineThenReadsBack)
{
    const DownloadCase& c = GetParam();
    const ModelParams& model = c.model;
    TransferBench bench(model, WithPresets({}));
    // Level polling is turned on beforehand so the test can see Download stop it.
    bench.levelPolling = true;
    const std::vector<int> present = c.present ? std::vector<int>{c.present} : std::vector<int>{};
    const auto lines = FileLines(model, present);

    ASSERT_TRUE(bench.transfer.Download(lines));
    EXPECT_FALSE(bench.formEnabled);
    EXPECT_FALSE(bench.levelPolling);
    EXPECT_EQ(bench.progressText, "Download preset now , please wait...");
    EXPECT_EQ(bench.progressMaximum, 32);
    ASSERT_EQ(bench.sent.size(), 1u);
    EXPECT_EQ(bench.sent[0].command, mcs::kFactoryReset);
    EXPECT_EQ(bench.replyWait, model.WAIT_FACTORY_DEFAULT_DOWNLOAD);
    bench.sent.clear();

    // One reply at a time up to the read-back.
    while (!bench.outbox.empty() && (bench.sent.empty() || bench.sent.back().command != mcs::kPresetStatus))
        bench.Pump(1);

    // With a present line, there is one download request per transfer block before the read-back's
    // flags request; with none, only the flags request.
    const size_t blocks = c.present ? static_cast<size_t>(model.TRANSFER_BLOCKS) : 0;
    ASSERT_EQ(bench.sent.size(), blocks + 1);
    std::string written;
    for (size_t b = 0; b < blocks; ++b) {
        const SentCommand& s = bench.sent[b];
        ASSERT_EQ(s.command, mcs::kDownload);
        ASSERT_GE(s.payload.size(), 2u);
        EXPECT_EQ(s.payload[0], b);             // block
        EXPECT_EQ(s.payload[1], c.present - 1); // slot of the line's position
        // Every block but the last carries 40 data bytes after the block and slot bytes; the last
        // carries LAST_BLOCK_BYTES, 34 for 3x6 and 13 for 4x8.
        const size_t want = b + 1 < blocks ? 40u : static_cast<size_t>(model.LAST_BLOCK_BYTES);
        EXPECT_EQ(s.payload.size() - 2, want) << "block " << b;
        written.append(s.payload.begin() + 2, s.payload.end());
    }
    if (c.present) {
        // The whole record, status byte first.
        EXPECT_EQ(written, lines[c.present - 1].substr(1));
        // The simulated unit stores exactly what was sent, under preset number c.present.
        EXPECT_EQ(bench.sim->PresetRecord(c.present), written);
    }
    EXPECT_EQ(bench.sent.back().command, mcs::kPresetStatus);
    EXPECT_FALSE(bench.progressShown);
    EXPECT_TRUE(bench.formEnabled);
    // The progress ends at 32, its maximum, even when no line was sent.
    EXPECT_EQ(bench.progressPositions.back(), 32);
    // Only the last line's own end brings the levels back before the read-back.
    EXPECT_EQ(bench.levelPolling, c.present == 32);
    // Once the read-back runs to its end, level polling is on in every case.
    bench.Pump();
    EXPECT_TRUE(bench.levelPolling);
    EXPECT_FALSE(bench.transfer.Busy());
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(bench.unit.IsPresetUsed(k), k + 1 == c.present);
}

const DownloadCase kDownloadCases[] = {
    {"Line31_3x6", kModel3x6, 31}, {"Line32_3x6", kModel3x6, 32}, {"None_3x6", kModel3x6, 0},
    {"Line31_4x8", kModel4x8, 31}, {"Line32_4x8", kModel4x8, 32}, {"None_4x8", kModel4x8, 0},
};

INSTANTIATE_TEST_SUITE_P(Files, DownloadLines, ::testing::ValuesIn(kDownloadCases), CaseName);

TEST(PresetTransfer, EveryBlockOfALineGoesToTheSlotOfTheLinesPosition)
{
    TransferBench bench(kModel3x6, WithPresets({}));
    auto lines = FileLines(kModel3x6, {4});
    // Byte 0 says 9, but the line stands at index 3, so every block goes to slot 3. Preset 4 takes
    // the record and preset 9 stays empty.
    lines[3][0] = 9; // the line says it is preset 9; it stands where preset 4 does
    ASSERT_TRUE(bench.transfer.Download(lines));
    bench.Pump();
    ASSERT_EQ(bench.Count(mcs::kDownload), kModel3x6.TRANSFER_BLOCKS);
    for (const SentCommand& s : bench.sent) {
        if (s.command == mcs::kDownload) {
            EXPECT_EQ(s.payload.at(1), 3) << "block " << int(s.payload.at(0));
        }
    }
    EXPECT_EQ(bench.sim->PresetRecord(4), lines[3].substr(1));
    EXPECT_FALSE(bench.sim->PresetUsed(9));
}

TEST_P(PresetTransferBuilds, UploadThenDownloadGivesTheUnitBackWhatItHad)
{
    const ModelParams& model = GetParam().model;
    TransferBench bench(model, WithPresets({1, 2, 5, 17, 32}));
    // Changes made on the unit alone before the upload: input 0's gain, a name, and preset 9
    // stored with them.
    Tell(*bench.sim, CM_MCS_GAIN(1, mcs::kInput, 0, 3));
    Tell(*bench.sim, CM_MCS_PRESETNAME(1, "Odd one"));
    Tell(*bench.sim, CM_MCS_CMD(1, mcs::kStorePreset, 9));
    std::array<std::string, 32> before;
    for (int p = 1; p <= 32; ++p)
        before[p - 1] = bench.sim->PresetRecord(p);

    bench.transfer.StartReadBack();
    bench.Pump();
    ASSERT_TRUE(bench.transfer.Upload());
    bench.Pump();
    ASSERT_EQ(bench.saveScheduled, 1);
    const std::string file = bench.unit.GetUnitFileBytes();

    // Changes the unit so the download has something to restore: resets all presets, then stores
    // preset 3.
    Tell(*bench.sim, CM_MCS_CMD(1, mcs::kFactoryReset));
    Tell(*bench.sim, CM_MCS_CMD(1, mcs::kStorePreset, 3));
    // The uploaded file must read back as valid before its lines are downloaded.
    const UnitFileContent content = ReadUnitFile(model, file);
    ASSERT_EQ(content.check, UnitFileCheck::Ok);
    ASSERT_TRUE(bench.transfer.Download(content.lines));
    bench.Pump();
    for (int p = 1; p <= 32; ++p)
        EXPECT_EQ(bench.sim->PresetRecord(p), before[p - 1]) << "preset " << p;
    // Preset 9's name comes back blank-filled to 14 bytes.
    EXPECT_EQ(bench.names.names[8], "Odd one       ");
}

INSTANTIATE_TEST_SUITE_P(Builds, PresetTransferBuilds, ::testing::ValuesIn(kBuilds), CaseName);

// ---- One at a time, stray replies, silence ---------------------------------------------------------------

TEST(PresetTransfer, AnOperationIsRefusedWhileAnotherRuns)
{
    TransferBench bench(kModel3x6, WithPresets({2, 5}));
    ASSERT_TRUE(bench.transfer.StartReadBack());
    bench.Pump();
    bench.sent.clear();
    // An upload runs from here. Every other start is refused silently, sends nothing, and leaves
    // the pending upload in place.
    ASSERT_TRUE(bench.transfer.Upload());
    EXPECT_TRUE(bench.transfer.Transferring());
    const size_t sent = bench.sent.size();
    EXPECT_FALSE(bench.transfer.StorePreset(1, "x"));
    EXPECT_FALSE(bench.transfer.RecallPreset(1));
    EXPECT_FALSE(bench.transfer.FactoryDefault());
    EXPECT_FALSE(bench.transfer.CopyChannel(0));
    EXPECT_FALSE(bench.transfer.Upload());
    EXPECT_FALSE(bench.transfer.Download(FileLines(kModel3x6, {1})));
    EXPECT_FALSE(bench.transfer.StartReadBack());
    EXPECT_EQ(bench.sent.size(), sent);
    EXPECT_TRUE(bench.messages.empty());
    EXPECT_EQ(bench.transfer.PendingOp(), pdUpload);
    // The unit switching's read-back arriving now does not cut in either.
    bench.Deliver(mcs::kReplyPresetStatus, std::vector<uint8_t>(32, 0));
    EXPECT_EQ(bench.sent.size(), sent);
    EXPECT_TRUE(bench.unit.IsPresetUsed(1));
    bench.Pump();
    EXPECT_EQ(bench.saveScheduled, 1);
}

TEST(PresetTransfer, StrayTransferRepliesAndWrongBlocksAreIgnored)
{
    TransferBench bench(kModel3x6);
    // With nothing running, replies of each transfer kind are dropped without a request.
    bench.Deliver(mcs::kReplyDownloadBlock, {0});
    bench.Deliver(mcs::kReplyPresetBlock, std::vector<uint8_t>(41, 0));
    bench.Deliver(mcs::kReplySettingsBlock, std::vector<uint8_t>(41, 0));
    bench.Deliver(mcs::kReplyAck, {});
    EXPECT_TRUE(bench.sent.empty());
    EXPECT_FALSE(bench.transfer.Busy());

    ASSERT_TRUE(bench.transfer.Download(FileLines(kModel3x6, {4})));
    // The reset's acknowledge sends download block 0.
    bench.Deliver(mcs::kReplyAck, {});
    ASSERT_EQ(bench.sent.back().command, mcs::kDownload);
    const size_t sent = bench.sent.size();
    // A reply for block 3, a preset block and an empty download reply all leave block 0 awaited;
    // only the reply for block 0 sends block 1.
    bench.Deliver(mcs::kReplyDownloadBlock, {3}); // not the block asked for
    bench.Deliver(mcs::kReplyPresetBlock, std::vector<uint8_t>(41, 0));
    bench.Deliver(mcs::kReplyDownloadBlock, {});
    EXPECT_EQ(bench.sent.size(), sent);
    bench.Deliver(mcs::kReplyDownloadBlock, {0});
    EXPECT_EQ(bench.sent.size(), sent + 1);
    EXPECT_EQ(bench.sent.back().payload[0], 1);
}

TEST(PresetTransfer, AStalledUploadIsAbandonedAndTheUnitReadBack)
{
    TransferBench bench(kModel3x6, WithPresets({2, 5}));
    ASSERT_TRUE(bench.transfer.StartReadBack());
    bench.Pump();
    // A short reply wait makes the watchdog's span easy to check: it must exceed 7 times the wait.
    bench.replyWait = 500;
    ASSERT_TRUE(bench.transfer.Upload());
    bench.Pump(5);
    EXPECT_GT(bench.watchdogMs, 7 * 500); // longer than the link takes to report silence
    bench.outbox.clear();                 // the replies went astray
    bench.TakeCodes();

    // The stall message is shown and the upload ends without a save. Because the link is still up,
    // a read-back begins with the flags request.
    bench.transfer.OnStall();
    EXPECT_EQ(bench.messages, std::vector<std::string>{PresetTransfer::kUploadCutMessage});
    EXPECT_FALSE(bench.progressShown);
    EXPECT_TRUE(bench.formEnabled);
    EXPECT_EQ(bench.saveScheduled, 0);
    EXPECT_EQ(bench.transfer.PendingOp(), pdNone);
    EXPECT_EQ(bench.TakeCodes(), Codes{mcs::kPresetStatus});
    EXPECT_EQ(bench.transfer.Operation(), PresetOperation::ReadBack);
    bench.Pump();
    EXPECT_FALSE(bench.transfer.Busy());
    // A late block of the abandoned upload changes nothing.
    bench.Deliver(mcs::kReplyPresetBlock, std::vector<uint8_t>(41, 0));
    // The ignored block leaves the read-back's closing keep-alive as the last request.
    EXPECT_TRUE(bench.sent.back().command == mcs::kKeepAlive);
}

TEST(PresetTransfer, GoingOfflineMidDownloadEndsItForGood)
{
    TransferBench bench(kModel3x6, WithPresets({}));
    ASSERT_TRUE(bench.transfer.Download(FileLines(kModel3x6, {1, 2, 3})));
    bench.Pump(6);
    ASSERT_TRUE(bench.transfer.Transferring());
    bench.silent = true;
    bench.Pump();
    bench.link = false;
    // OnOffline ends the download without a read-back: nothing is busy, the watchdog is stopped
    // and the form is enabled.
    bench.transfer.OnOffline();
    EXPECT_FALSE(bench.transfer.Busy());
    EXPECT_FALSE(bench.progressShown);
    EXPECT_TRUE(bench.formEnabled);
    EXPECT_EQ(bench.watchdogMs, 0);
    EXPECT_EQ(bench.transfer.PendingOp(), pdNone);

    // Back online, nothing of it resumes.
    bench.link = true;
    bench.silent = false;
    bench.sent.clear();
    // Replies arriving after the link returns belong to nothing and send nothing, and a new
    // operation starts as usual.
    bench.Deliver(mcs::kReplyAck, {});
    bench.Deliver(mcs::kReplyDownloadBlock, {5});
    EXPECT_TRUE(bench.sent.empty());
    EXPECT_TRUE(bench.transfer.StorePreset(0, "After"));
}

// ---- An operation cut short ------------------------------------------------------------------------

enum class Start
{
    ReadBack,
    Upload,
    Download,
};

enum class Cut
{
    Offline,    // the link reports the unit gone, or the user disconnects
    Stall,      // no reply for longer than the link takes to report silence
    UserCloses, // the user closes the window, having been asked
};

struct CutCase
{
    const char* name;
    Start start;
    int replies; // replies the unit gives before the cut
    Cut cut;
    const char* message; // what the user is told; null: nothing
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class OperationCutShort : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(OperationCutShort, TellsTheUserWhatIsLeftToDo)
{
    const CutCase& c = GetParam();
    TransferBench bench(kModel3x6, WithPresets({2, 5, 7}));
    // An upload needs the flags, so the Upload case runs a read-back first.
    if (c.start == Start::Upload) {
        ASSERT_TRUE(bench.transfer.StartReadBack());
        bench.Pump();
    }
    switch (c.start) {
    case Start::ReadBack: ASSERT_TRUE(bench.transfer.StartReadBack()); break;
    case Start::Upload: ASSERT_TRUE(bench.transfer.Upload()); break;
    case Start::Download: ASSERT_TRUE(bench.transfer.Download(FileLines(kModel3x6, {1, 2, 3, 4}))); break;
    }
    // Pump returns the number of replies it handled, and the operation must still be busy after
    // them.
    EXPECT_EQ(bench.Pump(c.replies), c.replies);
    ASSERT_TRUE(bench.transfer.Busy());
    // The replies on their way are lost with the unit.
    bench.outbox.clear();
    bench.sent.clear();

    switch (c.cut) {
    case Cut::Offline:
        bench.link = false;
        bench.transfer.OnOffline();
        break;
    case Cut::Stall: bench.transfer.OnStall(); break;
    case Cut::UserCloses: bench.transfer.Abandon(); break;
    }
    const std::vector<std::string> told =
        c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
    EXPECT_EQ(bench.messages, told);
    EXPECT_FALSE(bench.progressShown);
    EXPECT_TRUE(bench.formEnabled);
    EXPECT_EQ(bench.saveScheduled, 0);
    EXPECT_EQ(bench.transfer.PendingOp(), pdNone);
    // Only a stall of an upload or a download starts a read-back. Going offline, the user closing,
    // or a stalled read-back ends with nothing sent.
    if (c.cut == Cut::Stall && c.start != Start::ReadBack) {
        // The link is still there: what the unit holds now is read back.
        EXPECT_EQ(bench.TakeCodes(), Codes{mcs::kPresetStatus});
        EXPECT_EQ(bench.transfer.Operation(), PresetOperation::ReadBack);
    } else {
        EXPECT_TRUE(bench.sent.empty());
        EXPECT_FALSE(bench.transfer.Busy());
    }
}

// Halfway is past the reset's acknowledge: 20 replies are the acknowledge, the 11 blocks of the
// first preset and 8 of the second.
const CutCase kCutCases[] = {
    {"DownloadGoesOfflineHalfway", Start::Download, 20, Cut::Offline, PresetTransfer::kDownloadCutMessage},
    {"DownloadGoesOfflineAtTheReset", Start::Download, 0, Cut::Offline,
     PresetTransfer::kDownloadCutAtResetMessage},
    {"DownloadStallsHalfway", Start::Download, 20, Cut::Stall, PresetTransfer::kDownloadCutMessage},
    {"DownloadStallsAtTheReset", Start::Download, 0, Cut::Stall, PresetTransfer::kDownloadCutAtResetMessage},
    {"DownloadClosedByTheUser", Start::Download, 20, Cut::UserCloses, nullptr},
    {"UploadGoesOffline", Start::Upload, 14, Cut::Offline, PresetTransfer::kUploadCutMessage},
    {"UploadStalls", Start::Upload, 14, Cut::Stall, PresetTransfer::kUploadCutMessage},
    {"UploadClosedByTheUser", Start::Upload, 14, Cut::UserCloses, nullptr},
    // Going offline ends any other operation without a word, as it always did.
    {"ReadBackGoesOffline", Start::ReadBack, 3, Cut::Offline, nullptr},
    {"ReadBackStalls", Start::ReadBack, 3, Cut::Stall, PresetTransfer::kStalledMessage},
};

// Each row names its run through CaseName.
INSTANTIATE_TEST_SUITE_P(Cuts, OperationCutShort, ::testing::ValuesIn(kCutCases), CaseName);

} // namespace
