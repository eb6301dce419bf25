// What the editor writes it reads again: every field of every channel of both builds, at and past
// each end of its range and at the ends of its stored type, comes in from the unit at a
// read-back, is saved as a preset file and opened again. The field table below is written by
// hand from the format (offset within the channel's block, size, largest value in range), and
// is checked to cover every byte of each block, so that no field can be left out of the sweep.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "link/commands.h"
#include "tests/unit/test_transfer_bench.h"
#include "tests/unit/test_unit_window_recorder.h"
#include "tests/unit/text_bytes.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/settings_ranges.h"
#include "unit/settings_text.h"
#include "unit/unit_control.h"

namespace {

constexpr int kAnyByte = -1; // masks, routing, polarity: every byte is a value

struct FieldRow
{
    int offset; // within the channel's block
    int size;   // 1 or 2 bytes, high byte first
    int largest;
    std::string name; // as the load names it, after the channel
};

std::vector<FieldRow> InputRows()
{
    std::vector<FieldRow> rows = {
        {0, 1, 199, "gate attack"},         {1, 2, 999, "gate release"},
        {3, 1, 180, "gate threshold"},      {4, 1, 144, "gain"},
        {5, 1, kAnyByte, "polarity"},       {6, 1, 20, "high-pass slope"},
        {7, 2, 300, "high-pass frequency"}, {9, 1, 20, "low-pass slope"},
        {10, 2, 300, "low-pass frequency"},
    };
    for (int b = 0; b < 8; ++b) {
        const std::string band = "band " + std::to_string(b + 1) + " ";
        rows.push_back({12 + 5 * b, 1, 48, band + "gain"});
        rows.push_back({13 + 5 * b, 2, 300, band + "frequency"});
        rows.push_back({15 + 5 * b, 1, 100, band + "Q"});
        rows.push_back({16 + 5 * b, 1, 2, band + "type"});
    }
    rows.push_back({52, 2, 32767, "delay"});
    return rows;
}

std::vector<FieldRow> OutputRows()
{
    std::vector<FieldRow> rows = {
        {0, 1, kAnyByte, "routing"},  {1, 1, 20, "high-pass slope"},     {2, 2, 300, "high-pass frequency"},
        {4, 1, 20, "low-pass slope"}, {5, 2, 300, "low-pass frequency"},
    };
    for (int b = 0; b < 5; ++b) {
        const std::string band = "band " + std::to_string(b + 1) + " ";
        rows.push_back({7 + 5 * b, 1, 48, band + "gain"});
        rows.push_back({8 + 5 * b, 2, 300, band + "frequency"});
        rows.push_back({10 + 5 * b, 1, 100, band + "Q"});
        rows.push_back({11 + 5 * b, 1, 2, band + "type"});
    }
    for (const FieldRow& row : std::vector<FieldRow>{{32, 1, 144, "gain"},
                                                     {33, 1, kAnyByte, "polarity"},
                                                     {34, 1, 15, "limiter ratio"},
                                                     {35, 1, 199, "limiter attack"},
                                                     {36, 2, 999, "limiter release"},
                                                     {38, 1, 204, "limiter threshold"},
                                                     {39, 2, 32767, "delay"}})
        rows.push_back(row);
    return rows;
}

constexpr int kInputBlockSize = 54;
constexpr int kOutputBlockSize = 41;
constexpr int kNameSize = 14;

// One field of one channel of one build's text.
struct FieldAt
{
    int offset; // in the text
    FieldRow row;
    std::string field; // "InA gain"
};

std::vector<FieldAt> EveryField(const ModelParams& model)
{
    std::vector<FieldAt> fields;
    for (int i = 0; i < model.N_IN; ++i)
        for (const FieldRow& row : InputRows())
            fields.push_back({kNameSize + kInputBlockSize * i + row.offset, row,
                              std::string("In") + static_cast<char>('A' + i) + " " + row.name});
    const int outputs = kNameSize + kInputBlockSize * model.N_IN;
    for (int o = 0; o < model.N_OUT; ++o)
        for (const FieldRow& row : OutputRows())
            fields.push_back({outputs + kOutputBlockSize * o + row.offset, row,
                              "Out" + std::to_string(o + 1) + " " + row.name});
    // The name and the masks take any byte.
    const int masks = outputs + kOutputBlockSize * model.N_OUT;
    for (int k = 0; k < kNameSize; ++k)
        fields.push_back({k, {k, 1, kAnyByte, "name"}, "name"});
    for (int k = 0; k < 2 + model.N_IN + model.N_OUT; ++k)
        fields.push_back({masks + k, {k, 1, kAnyByte, "mask"}, "mask"});
    return fields;
}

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
