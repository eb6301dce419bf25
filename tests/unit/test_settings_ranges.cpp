// What the editor writes it reads again: every field of every channel of both builds, at and past
// each end of its range and at the ends of its stored type, comes in from the unit at a
// read-back, is saved as a preset file and opened again. The field table (settings_fields.h) is
// checked here to cover every byte of each block, so that no field can be left out of the sweep.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "link/commands.h"
#include "tests/unit/settings_fields.h"
#include "tests/unit/test_transfer_bench.h"
#include "tests/unit/test_unit_window_recorder.h"
#include "tests/unit/text_bytes.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/settings_ranges.h"
#include "unit/settings_text.h"
#include "unit/unit_control.h"

namespace {

// The values a field is tried with: both ends of its range, one past the top, and the ends of
// what its bytes can hold.
std::vector<int> TriedValues(const FieldRow& row)
{
    const int rawTop = row.size == 2 ? 0xFFFF : 0xFF;
    if (row.largest == kAnyByte) return {0, 0x0A, 0x0D, rawTop};
    std::vector<int> values = {0, row.largest, row.largest + 1, rawTop};
    if (row.size == 2) values.push_back(0x0100 + row.largest % 256); // a high byte the range lacks
    return values;
}

// The unit's current settings, record by record as reply 36 carries them: block number, then
// 40 bytes of the record (status byte and text), the last block the rest.
std::optional<RangeAdjustments> ReadBack(LUnitControl& unit, const std::string& text)
{
    const std::string record = std::string(1, '\xFF') + text;
    const int blocks = static_cast<int>((record.size() + 39) / 40);
    std::optional<RangeAdjustments> last;
    for (int k = 0; k < blocks; ++k) {
        std::vector<uint8_t> payload = {static_cast<uint8_t>(k)};
        for (char c : record.substr(static_cast<std::size_t>(40 * k), 40))
            payload.push_back(static_cast<uint8_t>(c));
        last = unit.ReceiveSettingsBlock(payload);
        if (k + 1 < blocks && last) ADD_FAILURE() << "the record was taken at block " << k;
    }
    return last;
}

class SettingsRanges : public ::testing::TestWithParam<const ModelParams*>
{
};

TEST(SettingsRangesTable, CoversEveryByteOfEachBlockOnce)
{
    for (const auto& [rows, size] :
         {std::pair{InputRows(), kInputBlockSize}, std::pair{OutputRows(), kOutputBlockSize}}) {
        std::vector<int> cover(static_cast<std::size_t>(size), 0);
        for (const FieldRow& row : rows)
            for (int b = 0; b < row.size; ++b)
                ++cover.at(static_cast<std::size_t>(row.offset + b));
        EXPECT_EQ(cover, std::vector<int>(static_cast<std::size_t>(size), 1)) << "block of " << size;
    }
}

// Every field at every tried value: the read-back takes it (brought to the top of its range when
// beyond it, and says so), the preset file saved from that state has the build's size, and opens
// again, in the same editor and in a fresh one, to the same text with nothing more to change.
TEST_P(SettingsRanges, EveryFieldReadBackSavesAndOpensAgain)
{
    const ModelParams& model = *GetParam();
    const std::string defaults = BuildSettingsText(DefaultSettings(model), model);
    int cases = 0;
    for (const FieldAt& f : EveryField(model)) {
        for (int value : TriedValues(f.row)) {
            SCOPED_TRACE(f.field + " at offset " + std::to_string(f.offset) + " = " + std::to_string(value));
            std::string sent = defaults;
            Poke(sent, f.offset, f.row.size, value);
            const bool beyond = f.row.largest != kAnyByte && value > f.row.largest;
            std::string held = sent;
            if (beyond) Poke(held, f.offset, f.row.size, f.row.largest);

            RecordingWindow window;
            LUnitControl editor(model, window);
            const std::optional<RangeAdjustments> adjusted = ReadBack(editor, sent);
            ASSERT_TRUE(adjusted.has_value());
            const RangeAdjustments expected = beyond
                                                  ? RangeAdjustments{{f.field, static_cast<unsigned>(value),
                                                                      static_cast<unsigned>(f.row.largest)}}
                                                  : RangeAdjustments{};
            EXPECT_EQ(*adjusted, expected);
            ASSERT_EQ(editor.GetSettingsText(), held);
            EXPECT_TRUE(window.sent.empty());

            const std::string file = PresetFileBytes(editor.GetSettingsText());
            ASSERT_EQ(file.size(), static_cast<std::size_t>(model.PRESET_FILE_SIZE));
            EXPECT_EQ(file.substr(file.size() - 2), "\r\n");

            for (bool fresh : {false, true}) {
                RecordingWindow freshWindow;
                LUnitControl other(model, freshWindow);
                LUnitControl& opener = fresh ? other : editor;
                const std::optional<RangeAdjustments> reopened = opener.LoadSettingsText(file);
                ASSERT_TRUE(reopened.has_value()) << (fresh ? "fresh editor" : "same editor");
                EXPECT_TRUE(reopened->empty());
                EXPECT_EQ(opener.GetSettingsText(), held);
            }
            ++cases;
        }
    }
    // Both ends and past the top of every ranged field of every channel, and the ends of every
    // other byte, were tried.
    EXPECT_GT(cases, 4 * (41 * model.N_IN + 30 * model.N_OUT));
}

// A threshold is a 16-bit field of the image of which only the low byte is saved or sent; a
// setter may leave any value in it. The file opens to that byte, within its range.
TEST_P(SettingsRanges, ThresholdsASetterLeftOpenAtTheirByteWithinRange)
{
    const ModelParams& model = *GetParam();
    for (int value : {0, 180, 181, 204, 205, 255, 256, 0x01B4, 0xFFFF}) {
        SCOPED_TRACE(value);
        RecordingWindow window;
        LUnitControl editor(model, window);
        for (int i = 0; i < model.N_IN; ++i) {
            GateSettings gate = editor.GetGate(i);
            gate.threshold = static_cast<uint16_t>(value);
            editor.SetGate(i, gate);
        }
        for (int o = 0; o < model.N_OUT; ++o) {
            LimiterSettings limiter = editor.GetLimit(o);
            limiter.threshold = static_cast<uint16_t>(value);
            editor.SetLimit(o, limiter);
        }
        const std::string file = PresetFileBytes(editor.GetSettingsText());
        ASSERT_EQ(file.size(), static_cast<std::size_t>(model.PRESET_FILE_SIZE));
        const int byte = value & 0xFF;
        RangeAdjustments expected;
        for (int i = 0; i < model.N_IN; ++i)
            if (byte > 180)
                expected.push_back({std::string("In") + static_cast<char>('A' + i) + " gate threshold",
                                    static_cast<unsigned>(byte), 180u});
        for (int o = 0; o < model.N_OUT; ++o)
            if (byte > 204)
                expected.push_back({"Out" + std::to_string(o + 1) + " limiter threshold",
                                    static_cast<unsigned>(byte), 204u});
        for (bool fresh : {false, true}) {
            LUnitControl other(model, window);
            LUnitControl& opener = fresh ? other : editor;
            const std::optional<RangeAdjustments> reopened = opener.LoadSettingsText(file);
            ASSERT_TRUE(reopened.has_value());
            EXPECT_EQ(*reopened, expected);
            for (int i = 0; i < model.N_IN; ++i)
                EXPECT_EQ(opener.GetGate(i).threshold, std::min(byte, 180));
            for (int o = 0; o < model.N_OUT; ++o)
                EXPECT_EQ(opener.GetLimit(o).threshold, std::min(byte, 204));
        }
    }
}

// A unit whose every byte is 0xFF: every ranged field comes in at the top of its range, and the
// message names the first ten and counts the rest.
TEST_P(SettingsRanges, EveryFieldBeyondItsRangeAtOnce)
{
    const ModelParams& model = *GetParam();
    const std::string sent(static_cast<std::size_t>(model.SETTINGS_TEXT_SIZE), '\xFF');
    LUnitControl editor(model);
    const std::optional<RangeAdjustments> adjusted = ReadBack(editor, sent);
    ASSERT_TRUE(adjusted.has_value());
    const std::size_t ranged = static_cast<std::size_t>(41 * model.N_IN + 30 * model.N_OUT);
    ASSERT_EQ(adjusted->size(), ranged);
    EXPECT_EQ(adjusted->front(), (RangeAdjustment{"InA gate attack", 255, 199}));
    EXPECT_EQ(adjusted->back(),
              (RangeAdjustment{"Out" + std::to_string(model.N_OUT) + " delay", 65535, 32767}));
    const std::string message = ReadBackAdjustedMessage(*adjusted);
    EXPECT_NE(message.find("\nInA band 1 gain: 255, now 48\nInA band 1 frequency: 65535, now 300\nand " +
                           std::to_string(ranged - 10) + " more"),
              std::string::npos)
        << message;

    LUnitControl other(model);
    const auto reopened = other.LoadSettingsText(PresetFileBytes(editor.GetSettingsText()));
    ASSERT_TRUE(reopened.has_value());
    EXPECT_TRUE(reopened->empty());
    EXPECT_EQ(other.GetSettingsText(), editor.GetSettingsText());
}

std::string BuildName(const ::testing::TestParamInfo<const ModelParams*>& build)
{
    return build.param->N_IN == 3 ? "Model3x6" : "Model4x8";
}

INSTANTIATE_TEST_SUITE_P(Builds, SettingsRanges, ::testing::Values(&kModel3x6, &kModel4x8), BuildName);

TEST(SettingsRangesMessages, SayWhatWasChangedOneToALine)
{
    const RangeAdjustments two = {{"InA gain", 200, 144}, {"InA delay", 40000, 32767}};
    EXPECT_EQ(ReadBackAdjustedMessage(two),
              "The unit holds settings beyond the editor's range. The editor shows and saves the top of "
              "the range instead; the unit keeps its own value until that setting is sent to it again.\n"
              "InA gain: 200, now 144\n"
              "InA delay: 40000, now 32767");
    EXPECT_EQ(PresetFileAdjustedMessage(two),
              "The file holds settings beyond the editor's range. The top of the range was taken instead.\n"
              "InA gain: 200, now 144\n"
              "InA delay: 40000, now 32767");
}

// The read-back against the simulated unit: a unit holding values beyond range is read, the
// model holds them at the top of their range, the user is told once, and nothing is sent to
// change the unit.
TEST(SettingsRangesReadBack, TellsWhatItBroughtIntoRangeAndLeavesTheUnit)
{
    SimUnitOptions options;
    options.portName.clear();
    TransferBench bench(kModel3x6, options);
    ASSERT_TRUE(bench.sim->Receive(CM_MCS_GAIN(1, 0, 0, 200).GetFrame(LCmd::kModeFrame)).has_value());
    ASSERT_TRUE(bench.sim->Receive(CM_MCS_DELAY(1, 0, 0, 40000 & 0xFF, 40000 >> 8).GetFrame(LCmd::kModeFrame))
                    .has_value());
    const std::string held = bench.sim->SettingsText();

    ASSERT_TRUE(bench.transfer.StartReadBack());
    bench.Pump();
    EXPECT_FALSE(bench.transfer.Busy());
    EXPECT_EQ(bench.shown, 1);
    EXPECT_EQ(bench.unit.GetGain(0, 0), 144);
    EXPECT_EQ(bench.unit.GetDelay(0, 0), 32767);
    EXPECT_EQ(bench.messages, std::vector<std::string>{ReadBackAdjustedMessage(
                                  {{"InA gain", 200, 144}, {"InA delay", 40000, 32767}})});
    EXPECT_EQ(bench.sim->SettingsText(), held);
    for (const auto& request : bench.sent)
        EXPECT_NE(request.command, mcs::kGain);

    // A read-back with every value in range says nothing.
    bench.messages.clear();
    ASSERT_TRUE(bench.sim->Receive(CM_MCS_GAIN(1, 0, 0, 144).GetFrame(LCmd::kModeFrame)).has_value());
    ASSERT_TRUE(bench.sim->Receive(CM_MCS_DELAY(1, 0, 0, 0xFF, 0x7F).GetFrame(LCmd::kModeFrame)).has_value());
    ASSERT_TRUE(bench.transfer.StartReadBack());
    bench.Pump();
    EXPECT_TRUE(bench.messages.empty());
    EXPECT_EQ(bench.unit.GetSettingsText(), bench.sim->SettingsText());
}

} // namespace
