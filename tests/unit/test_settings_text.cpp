// The independent check of the formats: every expected byte here is written by hand from the
// format, never produced by the code under test. The simulated unit shares the settings
// model with the editor, so agreement between the two proves nothing about the format.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "test_unit_window_recorder.h"
#include "tests/unit/settings_fields.h"
#include "tests/unit/text_bytes.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/settings_text.h"
#include "unit/unit_control.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::string Str(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

// The default input block, byte by byte from the field table: gate attack 29, release 99 (high
// byte first), threshold 60, gain 0, polarity 0, high pass slope 0 at index 0, low pass slope 0
// at index 300, eight bands (gain 24, frequency, Q 40, peak), delay 0.
const Bytes kDefaultInputBlock = {
    29,   0x00, 0x63, 60,    // gate
    0,                       // gain
    0,                       // polarity
    0,    0x00, 0x00,        // high pass
    0,    0x01, 0x2C,        // low pass
    24,   0x00, 0x29, 40, 0, // band 0: 41
    24,   0x00, 0x47, 40, 0, // band 1: 71
    24,   0x00, 0x65, 40, 0, // band 2: 101
    24,   0x00, 0x8C, 40, 0, // band 3: 140
    24,   0x00, 0xAA, 40, 0, // band 4: 170
    24,   0x00, 0xC8, 40, 0, // band 5: 200
    24,   0x00, 0xF0, 40, 0, // band 6: 240
    24,   0x01, 0x0E, 40, 0, // band 7: 270
    0x00, 0x00,              // delay
};

// The default output block with its routing byte: high pass slope 0 at 0, low pass slope 0 at
// 300, five bands, gain 120, polarity 0, limiter ratio 0, attack 49, release 499, threshold
// 204, delay 0.
Bytes DefaultOutputBlock(uint8_t routing)
{
    return {
        routing, 0,    0x00, 0x00,      // high pass
        0,       0x01, 0x2C,            // low pass
        24,      0x00, 0x31, 40,   0,   // band 0: 49
        24,      0x00, 0x65, 40,   0,   // band 1: 101
        24,      0x00, 0x94, 40,   0,   // band 2: 148
        24,      0x00, 0xC8, 40,   0,   // band 3: 200
        24,      0x00, 0xF8, 40,   0,   // band 4: 248
        120,                            // gain
        0,                              // polarity
        0,       49,   0x01, 0xF3, 204, // limiter
        0x00,    0x00,                  // delay
    };
}

Bytes GoldenDefaultText(int inputs, const std::vector<uint8_t>& routings)
{
    Bytes text = {'D', 'e', 'f', 'a', 'u', 'l', 't', ' ', 'P', 'r', 'e', 's', 'e', 't'};
    for (int i = 0; i < inputs; ++i)
        text.insert(text.end(), kDefaultInputBlock.begin(), kDefaultInputBlock.end());
    for (uint8_t r : routings) {
        const Bytes block = DefaultOutputBlock(r);
        text.insert(text.end(), block.begin(), block.end());
    }
    text.push_back(0);                                    // input mute mask
    text.push_back(0);                                    // output mute mask
    text.insert(text.end(), inputs + routings.size(), 0); // bypass masks
    return text;
}

TEST(SettingsText, BlocksOfTheHandTableHaveTheirSizes)
{
    EXPECT_EQ(kDefaultInputBlock.size(), 54u);
    EXPECT_EQ(DefaultOutputBlock(1).size(), 41u);
}

TEST(SettingsText, DefaultTextOf3x6IsTheGolden)
{
    const Bytes golden = GoldenDefaultText(3, {1, 2, 4, 1, 2, 4});
    ASSERT_EQ(golden.size(), 433u);
    LUnitControl model(kModel3x6);
    EXPECT_EQ(model.GetSettingsText(), Str(golden));
    // Mute masks at 422 and 423, the outputs from 176.
    EXPECT_EQ(static_cast<uint8_t>(model.GetSettingsText()[176]), 1);
    EXPECT_EQ(static_cast<uint8_t>(model.GetSettingsText()[176 + 41 * 2]), 4);
}

TEST(SettingsText, DefaultTextOf4x8IsTheGolden)
{
    const Bytes golden = GoldenDefaultText(4, {1, 2, 4, 8, 1, 2, 4, 8});
    ASSERT_EQ(golden.size(), 572u);
    LUnitControl model(kModel4x8);
    EXPECT_EQ(model.GetSettingsText(), Str(golden));
}

TEST(SettingsText, DefaultPresetFilesAreTheGoldenWithLineEnd)
{
    Bytes golden3 = GoldenDefaultText(3, {1, 2, 4, 1, 2, 4});
    golden3.push_back(0x0D);
    golden3.push_back(0x0A);
    ASSERT_EQ(golden3.size(), 435u);
    EXPECT_EQ(PresetFileBytes(LUnitControl(kModel3x6).GetSettingsText()), Str(golden3));

    Bytes golden4 = GoldenDefaultText(4, {1, 2, 4, 8, 1, 2, 4, 8});
    golden4.push_back(0x0D);
    golden4.push_back(0x0A);
    ASSERT_EQ(golden4.size(), 574u);
    EXPECT_EQ(PresetFileBytes(LUnitControl(kModel4x8).GetSettingsText()), Str(golden4));
}

// One distinctive value in one field changes exactly the text bytes where the layout puts it,
// 16-bit values high byte first.
struct FieldCase
{
    const char* name;
    std::function<void(UnitSettings&)> change;
    std::vector<std::pair<int, uint8_t>> bytes3x6; // offset, value
    std::vector<std::pair<int, uint8_t>> bytes4x8;
};

void CheckFieldCase(const FieldCase& c, const ModelParams& model,
                    const std::vector<std::pair<int, uint8_t>>& want)
{
    SCOPED_TRACE(c.name);
    const UnitSettings base = DefaultSettings(model);
    UnitSettings changed = base;
    c.change(changed);
    const std::string a = BuildSettingsText(base, model);
    const std::string b = BuildSettingsText(changed, model);
    ASSERT_EQ(b.size(), a.size());
    std::vector<std::pair<int, uint8_t>> diff;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) diff.emplace_back(static_cast<int>(i), static_cast<uint8_t>(b[i]));
    EXPECT_EQ(diff, want);
}

TEST(SettingsText, EachFieldLandsOnItsOffsets)
{
    // Inputs start at 14 (54 bytes each); outputs at 176 (3x6) or 230 (4x8), 41 bytes each;
    // the masks at 422 (3x6) or 558 (4x8).
    const std::vector<FieldCase> cases = {
        {"input B band 5 frequency 299",
         [](UnitSettings& s) { s.inputs[1].bands[5].frequency = 299; },
         {{14 + 54 + 13 + 25, 0x01}, {14 + 54 + 14 + 25, 0x2B}},
         {{14 + 54 + 13 + 25, 0x01}, {14 + 54 + 14 + 25, 0x2B}}},
        {"input C gate release 0x0304",
         [](UnitSettings& s) { s.inputs[2].gate.release = 0x0304; },
         {{14 + 108 + 1, 0x03}, {14 + 108 + 2, 0x04}},
         {{14 + 108 + 1, 0x03}, {14 + 108 + 2, 0x04}}},
        {"input A gate threshold low byte only",
         [](UnitSettings& s) { s.inputs[0].gate.threshold = 0x01B3; },
         {{14 + 3, 0xB3}},
         {{14 + 3, 0xB3}}},
        {"input A delay 0x1234",
         [](UnitSettings& s) { s.inputs[0].delay = 0x1234; },
         {{14 + 52, 0x12}, {14 + 53, 0x34}},
         {{14 + 52, 0x12}, {14 + 53, 0x34}}},
        {"output 4 limiter release 999",
         [](UnitSettings& s) { s.outputs[3].limiter.release = 999; },
         {{176 + 123 + 36, 0x03}, {176 + 123 + 37, 0xE7}},
         {{230 + 123 + 36, 0x03}, {230 + 123 + 37, 0xE7}}},
        {"output 2 band 4 Q 99 and type 2",
         [](UnitSettings& s) {
             s.outputs[1].bands[4].q = 99;
             s.outputs[1].bands[4].type = 2;
         },
         {{176 + 41 + 10 + 20, 99}, {176 + 41 + 11 + 20, 2}},
         {{230 + 41 + 10 + 20, 99}, {230 + 41 + 11 + 20, 2}}},
        {"output 6 low pass slope 7 at 0x0203",
         [](UnitSettings& s) { s.outputs[5].lowPass = {.slope = 7, .frequency = 0x0203}; },
         {{176 + 205 + 4, 7}, {176 + 205 + 5, 0x02}, {176 + 205 + 6, 0x03}},
         {{230 + 205 + 4, 7}, {230 + 205 + 5, 0x02}, {230 + 205 + 6, 0x03}}},
        {"output 1 delay 0x7FFF, gain 3, polarity 0x80",
         [](UnitSettings& s) {
             s.outputs[0].delay = 0x7FFF;
             s.outputs[0].gain = 3;
             s.outputs[0].polarity = 0x80;
         },
         {{176 + 32, 3}, {176 + 33, 0x80}, {176 + 39, 0x7F}, {176 + 40, 0xFF}},
         {{230 + 32, 3}, {230 + 33, 0x80}, {230 + 39, 0x7F}, {230 + 40, 0xFF}}},
        {"masks",
         [](UnitSettings& s) {
             s.inputMute = 0x05;
             s.outputMute = 0x21;
             s.inputBypass[1] = 0x81;
             s.outputBypass.back() = 0x1F;
         },
         {{422, 0x05}, {423, 0x21}, {425, 0x81}, {432, 0x1F}},
         {{558, 0x05}, {559, 0x21}, {561, 0x81}, {571, 0x1F}}},
        {"name", [](UnitSettings& s) { s.name[13] = '\r'; }, {{13, 0x0D}}, {{13, 0x0D}}},
    };
    for (const FieldCase& c : cases) {
        CheckFieldCase(c, kModel3x6, c.bytes3x6);
        CheckFieldCase(c, kModel4x8, c.bytes4x8);
    }
}

// Random settings inside every range, with name bytes of any value.
UnitSettings RandomValidSettings(const ModelParams& model, std::mt19937& rng)
{
    auto pick = [&](int max) { return std::uniform_int_distribution<int>(0, max)(rng); };
    UnitSettings s = DefaultSettings(model);
    for (char& c : s.name)
        c = static_cast<char>(pick(255));
    auto filter = [&] {
        return FilterSettings{static_cast<uint8_t>(pick(20)), static_cast<uint16_t>(pick(300))};
    };
    auto band = [&] {
        return PeqBand{static_cast<uint8_t>(pick(48)), static_cast<uint16_t>(pick(300)),
                       static_cast<uint8_t>(pick(100)), static_cast<uint8_t>(pick(2))};
    };
    for (InputSettings& in : s.inputs) {
        in.gate = {static_cast<uint8_t>(pick(199)), static_cast<uint16_t>(pick(999)),
                   static_cast<uint16_t>(pick(180))};
        in.gain = static_cast<uint8_t>(pick(144));
        in.polarity = static_cast<uint8_t>(pick(255));
        in.highPass = filter();
        in.lowPass = filter();
        for (PeqBand& b : in.bands)
            b = band();
        in.delay = static_cast<uint16_t>(pick(32767));
    }
    for (OutputSettings& out : s.outputs) {
        out.routing = static_cast<uint8_t>(pick(255));
        out.highPass = filter();
        out.lowPass = filter();
        for (PeqBand& b : out.bands)
            b = band();
        out.gain = static_cast<uint8_t>(pick(144));
        out.polarity = static_cast<uint8_t>(pick(255));
        out.limiter = {static_cast<uint8_t>(pick(15)), static_cast<uint8_t>(pick(199)),
                       static_cast<uint16_t>(pick(999)), static_cast<uint16_t>(pick(204))};
        out.delay = static_cast<uint16_t>(pick(32767));
    }
    s.inputMute = static_cast<uint8_t>(pick(255));
    s.outputMute = static_cast<uint8_t>(pick(255));
    for (uint8_t& m : s.inputBypass)
        m = static_cast<uint8_t>(pick(255));
    for (uint8_t& m : s.outputBypass)
        m = static_cast<uint8_t>(pick(255));
    return s;
}

TEST(SettingsText, ValidSettingsSurviveTextAndBack)
{
    for (const ModelParams* model : {&kModel3x6, &kModel4x8}) {
        std::mt19937 rng(20240611u + static_cast<unsigned>(model->N_IN));
        for (int round = 0; round < 200; ++round) {
            const UnitSettings s = RandomValidSettings(*model, rng);
            const std::string text = BuildSettingsText(s, *model);
            ASSERT_EQ(text.size(), static_cast<std::size_t>(model->SETTINGS_TEXT_SIZE));
            const auto back = ParseSettingsText(text, DefaultSettings(*model), *model);
            ASSERT_TRUE(back.has_value()) << "round " << round;
            EXPECT_EQ(*back, s) << "round " << round;

            RecordingWindow window;
            LUnitControl unit(*model, window);
            ASSERT_TRUE(unit.LoadSettingsText(text + "\r\n"));
            EXPECT_EQ(unit.GetSettingsText(), text);
        }
    }
}

TEST(SettingsText, AnyTextFromTheUnitSurvivesImageAndBack)
{
    for (const ModelParams* model : {&kModel3x6, &kModel4x8}) {
        std::mt19937 rng(77u + static_cast<unsigned>(model->N_OUT));
        for (int round = 0; round < 200; ++round) {
            std::string text(static_cast<std::size_t>(model->SETTINGS_TEXT_SIZE), '\0');
            for (char& c : text)
                c = static_cast<char>(rng() & 0xFF);
            const auto image = ParseSettingsText(text, DefaultSettings(*model), *model);
            ASSERT_TRUE(image.has_value());
            EXPECT_EQ(BuildSettingsText(*image, *model), text);
        }
    }
}

// Each ranged field at its largest value is taken as it stands; one more is taken at the
// largest, and the load says so.
TEST(SettingsText, ValueBeyondItsRangeIsTakenAtTheTopOfItsRange)
{
    for (const FieldAt& f : EveryField(kModel3x6)) {
        if (f.row.largest == kAnyByte) continue;
        SCOPED_TRACE(f.field);
        RecordingWindow window;
        LUnitControl unit(kModel3x6, window);
        std::string text = unit.GetSettingsText();

        Poke(text, f.offset, f.row.size, f.row.largest);
        const auto inRange = unit.LoadSettingsText(text);
        ASSERT_TRUE(inRange.has_value());
        EXPECT_TRUE(inRange->empty());
        EXPECT_EQ(unit.GetSettingsText(), text);
        EXPECT_EQ(window.sent.size(), 124u);

        window.sent.clear();
        std::string beyond = text;
        beyond[0] = 'X'; // the rest of the text is taken as it stands
        Poke(beyond, f.offset, f.row.size, f.row.largest + 1);
        const auto adjusted = unit.LoadSettingsText(beyond);
        ASSERT_TRUE(adjusted.has_value());
        const RangeAdjustments expected = {
            {f.field, static_cast<unsigned>(f.row.largest + 1), static_cast<unsigned>(f.row.largest)}};
        EXPECT_EQ(*adjusted, expected);
        std::string kept = text;
        kept[0] = 'X';
        EXPECT_EQ(unit.GetSettingsText(), kept);
        EXPECT_EQ(window.sent.size(), 124u);
    }
}

TEST(SettingsText, MasksRoutingAndPolarityTakeAnyByte)
{
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    std::string text = unit.GetSettingsText();
    for (int offset : {14 + 5, 176 + 0, 176 + 33, 422, 423, 424, 432})
        text[offset] = '\xFF';
    ASSERT_TRUE(unit.LoadSettingsText(text));
    EXPECT_EQ(unit.GetSettingsText(), text);
    EXPECT_EQ(unit.GetMatrix(0), 0xFF);
    EXPECT_TRUE(unit.GetPolarity(0, 0));
}

TEST(SettingsText, ShortTextIsRefused)
{
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    const std::string text = unit.GetSettingsText();
    EXPECT_FALSE(unit.LoadSettingsText(std::string_view(text).substr(0, 432)));
    EXPECT_TRUE(window.sent.empty());
    EXPECT_FALSE(
        ParseSettingsText(std::string(571, '\0'), DefaultSettings(kModel4x8), kModel4x8).has_value());
}

// A table whose text size is smaller than its channels' fields is refused by the table check;
// the reader still stops at the end of the text it was given.
TEST(SettingsText, TableClaimingAShortTextIsNotReadPastTheText)
{
    ModelParams wrong = kModel3x6;
    wrong.SETTINGS_TEXT_SIZE = 100;
    const std::string whole = BuildSettingsText(DefaultSettings(kModel3x6), kModel3x6);
    EXPECT_FALSE(ParseSettingsText(std::string_view(whole).substr(0, 100), DefaultSettings(kModel3x6), wrong)
                     .has_value());
}

// Only a threshold's low byte is in a text or on the line; a high byte that a setter left in the
// image must not make one text load to another value.
TEST(SettingsText, ThresholdIsItsByte)
{
    UnitSettings base = DefaultSettings(kModel3x6);
    base.inputs[0].gate.threshold = 0x0100;
    base.outputs[0].limiter.threshold = 0x0200;
    std::string text = BuildSettingsText(DefaultSettings(kModel3x6), kModel3x6);
    text[14 + 3] = 17;
    text[176 + 38] = 18;
    const auto s = ParseSettingsText(text, base, kModel3x6);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->inputs[0].gate.threshold, 17);
    EXPECT_EQ(s->outputs[0].limiter.threshold, 18);
}

} // namespace
