/*
 * Checks LUnitControl, the in-memory preset image of one model: its defaults after construction,
 * that each setter stores its value and sends exactly one command through the window it was built
 * with, and that out-of-range indexes neither change nor send anything. A RecordingWindow stands
 * in for the window and captures sent commands and preset names; with its updating flag set,
 * setters store without sending, and a unit built without a window only stores. One setter table
 * feeds two tests, so the sending and the silent mode check the same cases. Payloads are written
 * out byte by byte, and 16-bit values go low byte first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "test_unit_window_recorder.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(UnitControl, FreshModelHoldsTheDefaults)
{
    LUnitControl unit(kModel3x6);
    EXPECT_EQ(unit.GetName(), "Default Preset");
    // Each output's matrix byte starts as one bit, cycling 1, 2, 4 across the six outputs here and
    // 1, 2, 4, 8 across the eight outputs of the 4x8 model below.
    const uint8_t routing[6] = {1, 2, 4, 1, 2, 4};
    for (int o = 0; o < 6; ++o) {
        EXPECT_EQ(unit.GetMatrix(o), routing[o]);
        // The first index picks inputs (0) or outputs (1): output gain starts at 120 while input
        // gain starts at 0.
        EXPECT_EQ(unit.GetGain(1, o), 120);
        EXPECT_EQ(unit.GetLimit(o), (LimiterSettings{0, 49, 499, 204}));
        EXPECT_EQ(unit.GetXover(1, o), (XoverSettings{{0, 0}, {0, 300}}));
        EXPECT_EQ(unit.GetPeqBand(1, o, 2), (PeqBand{24, 148, 40, 0}));
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(unit.GetGate(i), (GateSettings{29, 99, 60}));
        EXPECT_EQ(unit.GetGain(0, i), 0);
        EXPECT_FALSE(unit.GetPolarity(0, i));
        EXPECT_FALSE(unit.GetMute(0, i));
        EXPECT_EQ(unit.GetPeqBand(0, i, 7), (PeqBand{24, 270, 40, 0}));
        EXPECT_EQ(unit.GetDelay(0, i), 0);
    }
    // No preset is marked used, and 253, the last scan index the model accepts, reads 0.
    for (int k = 0; k < 32; ++k)
        EXPECT_FALSE(unit.IsPresetUsed(k));
    EXPECT_EQ(unit.GetScanIdAt(253), 0);

    LUnitControl unit4(kModel4x8);
    const uint8_t routing4[8] = {1, 2, 4, 8, 1, 2, 4, 8};
    for (int o = 0; o < 8; ++o)
        EXPECT_EQ(unit4.GetMatrix(o), routing4[o]);
}

// Each setter: what it stores, and the one command it sends.
struct SetterCase
{
    const char* name;
    // set changes one value; stored checks it through the getter and, for values kept as bits,
    // also checks the raw byte in Settings().
    std::function<void(LUnitControl&)> set;
    std::function<bool(const LUnitControl&)> stored;
    // The command code and payload expected on the wire; the device id is not part of the case
    // because it comes from the window.
    uint8_t command;
    Bytes payload;
};

const std::vector<SetterCase>& SetterCases()
{
    // A function-local static, built once and shared by both setter tests below.
    static const std::vector<SetterCase> cases = {
        {"gate",
         [](LUnitControl& u) {
             // Payload is channel 1, then 150, then 999 = 0x03E7 as E7 03, then 180.
             u.SetGate(1, {150, 999, 180});
         },
         [](const LUnitControl& u) {
             return u.GetGate(1) == GateSettings{150, 999, 180};
         },
         0x30,
         {1, 150, 0xE7, 0x03, 180}},
        {"limiter",
         [](LUnitControl& u) {
             // 499 = 0x01F3 goes out as F3 01, between 199 and the final 204.
             u.SetLimit(5, {15, 199, 499, 204});
         },
         [](const LUnitControl& u) {
             return u.GetLimit(5) == LimiterSettings{15, 199, 499, 204};
         },
         0x37,
         {5, 15, 199, 0xF3, 0x01, 204}},
        {"band with bypass",
         [](LUnitControl& u) {
             // Band 3 of output 2 with bypass 1: 300 = 0x012C is sent as 2C 01, and bypass sets
             // bit 3 of that output's bypass byte, 0x08, besides the band's own flag.
             u.SetPeq(1, 2, 3, {48, 300, 100, 2}, 1);
         },
         [](const LUnitControl& u) {
             return u.GetPeqBand(1, 2, 3) == PeqBand{48, 300, 100, 2} && u.GetPeqBypass(1, 2, 3) &&
                    u.Settings().outputBypass[2] == 0x08;
         },
         0x33,
         {1, 2, 3, 48, 0x2C, 0x01, 100, 2, 1}},
        {"low pass",
         [](LUnitControl& u) {
             // Last argument 0 picks the low pass: command 0x31 carries only that filter, 250 =
             // 0x00FA as FA 00 and then 5, yet both filters are stored.
             u.SetCrossover(0, 1, {3, 100}, {5, 250}, 0);
         },
         [](const LUnitControl& u) {
             return u.GetXover(0, 1) == XoverSettings{{3, 100}, {5, 250}};
         },
         0x31,
         {0, 1, 0xFA, 0x00, 5}},
        {"high pass",
         [](LUnitControl& u) {
             // Last argument 1 picks the high pass: command 0x32 with 0x0123 as 23 01 and then 20.
             u.SetCrossover(1, 4, {20, 0x0123}, {0, 300}, 1);
         },
         [](const LUnitControl& u) {
             return u.GetXover(1, 4) == XoverSettings{{20, 0x0123}, {0, 300}};
         },
         0x32,
         {1, 4, 0x23, 0x01, 20}},
        {"gain",
         [](LUnitControl& u) { u.SetGain(0, 2, 144); },
         [](const LUnitControl& u) { return u.GetGain(0, 2) == 144; },
         0x34,
         {0, 2, 144}},
        {"delay",
         [](LUnitControl& u) { u.SetDelay(1, 5, 32767); },
         [](const LUnitControl& u) { return u.GetDelay(1, 5) == 32767; },
         0x38,
         {1, 5, 0xFF, 0x7F}},
        {"polarity",
         [](LUnitControl& u) { u.SetPolarity(0, 2, true); },
         [](const LUnitControl& u) { return u.GetPolarity(0, 2) && u.Settings().inputs[2].polarity == 0x04; },
         0x36,
         {0, 2, 0xFF}},
        {"mute",
         [](LUnitControl& u) { u.SetMute(1, 5, 1); },
         [](const LUnitControl& u) { return u.GetMute(1, 5) && u.Settings().outputMute == 0x20; },
         0x35,
         {1, 5, 1}},
        {"matrix",
         [](LUnitControl& u) { u.SetMatrix(3, 0x07); },
         [](const LUnitControl& u) { return u.GetMatrix(3) == 0x07; },
         0x3A,
         {3, 0x07}},
    };
    // In the remaining cases, delay 32767 goes out as FF 7F, a set polarity is sent as 0xFF but
    // stored as the channel's own bit (input 2 gives 0x04), and muting output 5 sets 0x20 in a
    // byte shared by all outputs.
    return cases;
}

TEST(UnitControl, SetterStoresThenSendsOneCommandToReplace)
{
    for (const SetterCase& c : SetterCases()) {
        SCOPED_TRACE(c.name);
        // A fresh window and unit per case, so the sent list holds only this setter's command.
        RecordingWindow window;
        // Device id 9 rather than the default shows that the id in each command comes from the
        // window.
        window.deviceId = 9;
        LUnitControl unit(kModel3x6, window);
        c.set(unit);
        EXPECT_TRUE(c.stored(unit));
        ASSERT_EQ(window.sent.size(), 1u);
        EXPECT_EQ(window.sent[0], (SentCommand{9, c.command, c.payload, 0}));
    }
}

TEST(UnitControl, SetterWhileFillingControlsOnlyStores)
{
    for (const SetterCase& c : SetterCases()) {
        SCOPED_TRACE(c.name);
        RecordingWindow window;
        // With updating set, setters still store but the window receives nothing.
        window.updating = true;
        LUnitControl unit(kModel3x6, window);
        c.set(unit);
        EXPECT_TRUE(c.stored(unit));
        EXPECT_TRUE(window.sent.empty());
    }
}

TEST(UnitControl, SilentModelStoresAndNeverSends)
{
    // No window: setters only store, and the settings text loads back into the same model.
    LUnitControl unit(kModel4x8);
    unit.SetGain(1, 7, 33);
    EXPECT_EQ(unit.GetGain(1, 7), 33);
    EXPECT_TRUE(unit.LoadSettingsText(unit.GetSettingsText()));
}

TEST(UnitControl, ClearingPolarityLeavesTheChannelNotInverted)
{
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    // A read-back can bring any non-zero byte, for instance another channel's bit or 0xFF.
    std::string text = unit.GetSettingsText();
    text[14 + 5] = static_cast<char>(0xFF); // input A
    text[176 + 41 + 33] = 0x01;             // output 2 carries output 1's bit
    // The loaded bytes are not the channel's own bit, yet the getters below read any non-zero byte
    // as inverted.
    ASSERT_TRUE(unit.LoadSettingsText(text));
    ASSERT_TRUE(unit.GetPolarity(0, 0));
    ASSERT_TRUE(unit.GetPolarity(1, 1));

    // Clearing writes 0 to the whole polarity byte, so a foreign bit goes too; the output command
    // carries 1, 1, 0x00.
    unit.SetPolarity(0, 0, false);
    unit.SetPolarity(1, 1, false);
    EXPECT_FALSE(unit.GetPolarity(0, 0));
    EXPECT_FALSE(unit.GetPolarity(1, 1));
    EXPECT_EQ(unit.Settings().inputs[0].polarity, 0);
    EXPECT_EQ(window.sent.back().payload, (Bytes{1, 1, 0x00}));

    // Setting again stores only the channel's own bit: output 1 gives 0x02.
    unit.SetPolarity(1, 1, true);
    EXPECT_EQ(unit.Settings().outputs[1].polarity, 0x02);
}

TEST(UnitControl, MuteAndBypassTouchOnlyTheirBit)
{
    RecordingWindow window;
    LUnitControl unit(kModel4x8, window);
    // Mute 7, mute 2, unmute 7: 0x80 | 0x04, then 0x80 is cleared, leaving 0x04.
    unit.SetMute(1, 7, 1);
    unit.SetMute(1, 2, 1);
    unit.SetMute(1, 7, 0);
    EXPECT_EQ(unit.Settings().outputMute, 0x04);
    // Bypass band 7 then band 0 gives 0x81; clearing band 7 leaves 0x01.
    unit.SetPeq(0, 3, 7, {24, 170, 40, 0}, 1);
    unit.SetPeq(0, 3, 0, {24, 41, 40, 0}, 1);
    unit.SetPeq(0, 3, 7, {24, 170, 40, 0}, 0);
    EXPECT_EQ(unit.Settings().inputBypass[3], 0x01);
}

TEST(UnitControl, CrossoverSendsOnlyTheChosenFilter)
{
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    // Only the low pass is sent: 260 = 0x0104 as 04 01, then 6; the high pass {4, 50} is stored
    // all the same.
    unit.SetCrossover(0, 1, {4, 50}, {6, 260}, 0);
    ASSERT_EQ(window.sent.size(), 1u);
    EXPECT_EQ(window.sent[0].command, 0x31);
    EXPECT_EQ(window.sent[0].payload, (Bytes{0, 1, 0x04, 0x01, 6}));
    EXPECT_EQ(unit.GetXover(0, 1).highPass, (FilterSettings{4, 50}));
}

// Indexes beyond the model neither write nor read out of bounds, and nothing is sent.
TEST(UnitControl, OutOfRangeIndexesAreRefused)
{
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    const UnitSettings before = unit.Settings();
    // Index 3 is the first past the three inputs; negative indexes are refused as well.
    unit.SetGate(3, {1, 1, 1});
    unit.SetGate(-1, {1, 1, 1});
    unit.SetLimit(6, {1, 1, 1, 1});
    unit.SetPeq(0, 0, 8, {1, 1, 1, 1}, 1);
    unit.SetPeq(1, 0, 5, {1, 1, 1, 1}, 1);
    unit.SetPeq(0, 3, 0, {1, 1, 1, 1}, 1);
    unit.SetPeq(2, 0, 0, {1, 1, 1, 1}, 1);
    unit.SetCrossover(1, 6, {1, 1}, {1, 1}, 1);
    unit.SetGain(0, 3, 1);
    unit.SetGain(-1, 0, 1);
    unit.SetDelay(1, 6, 1);
    unit.SetPolarity(0, 3, true);
    unit.SetPolarity(1, 8, true);
    unit.SetMute(1, 6, 1);
    unit.SetMute(0, 9, 1);
    unit.SetMatrix(6, 1);
    unit.SetMatrix(-1, 1);
    EXPECT_EQ(unit.Settings(), before);
    EXPECT_TRUE(window.sent.empty());

    // Getters at such indexes return zero or a default-constructed value instead of reading past
    // the arrays.
    EXPECT_EQ(unit.GetGain(1, 6), 0);
    EXPECT_FALSE(unit.GetMute(0, 3));
    EXPECT_FALSE(unit.GetPolarity(2, 0));
    EXPECT_EQ(unit.GetGate(3), GateSettings{});
    EXPECT_EQ(unit.GetLimit(6), LimiterSettings{});
    EXPECT_EQ(unit.GetXover(0, 3), XoverSettings{});
    EXPECT_EQ(unit.GetPeqBand(1, 0, 5), PeqBand{});
    EXPECT_FALSE(unit.GetPeqBypass(0, 0, 8));
    EXPECT_EQ(unit.GetDelay(0, -1), 0);
    EXPECT_EQ(unit.GetMatrix(6), 0);

    // Preset indexes run 0 to 31 and scan indexes stop at 253; names take presets 1 to 32, so 0
    // and 33 reach no window.
    unit.SetPresetUsed(32);
    unit.SetPresetUsed(-1);
    EXPECT_FALSE(unit.IsPresetUsed(32));
    unit.SetScanIdAt(254, 5);
    EXPECT_EQ(unit.GetScanIdAt(254), 0);
    unit.ShowPresetName(0, Bytes(15, 'a'));
    unit.ShowPresetName(33, Bytes(15, 'a'));
    EXPECT_TRUE(window.names.empty());
    EXPECT_FALSE(unit.CopyChannel(36));
    EXPECT_FALSE(unit.CopyChannel(-1));
    EXPECT_EQ(unit.Settings(), before);
}

TEST(UnitControl, PresetStatusCountsOnly0xFF)
{
    LUnitControl unit(kModel3x6);
    // Only 0xFF marks a preset used: 0x00 and 0xFE both leave it unused.
    Bytes status(32, 0xFF);
    status[1] = 0x00;
    status[2] = 0xFE;
    unit.SetPresetStatus(status);
    EXPECT_TRUE(unit.IsPresetUsed(0));
    EXPECT_FALSE(unit.IsPresetUsed(1));
    EXPECT_FALSE(unit.IsPresetUsed(2));
    EXPECT_TRUE(unit.IsPresetUsed(3));
    EXPECT_TRUE(unit.IsPresetUsed(31));

    // A status shorter than 32 bytes leaves every preset past its end unused, even ones marked by
    // the earlier status.
    unit.SetPresetStatus(Bytes{0xFF, 0xFF});
    EXPECT_TRUE(unit.IsPresetUsed(1));
    EXPECT_FALSE(unit.IsPresetUsed(2));
    EXPECT_FALSE(unit.IsPresetUsed(31));

    // A single preset can be marked on its own, without a status reply.
    unit.SetPresetUsed(20);
    EXPECT_TRUE(unit.IsPresetUsed(20));
}

TEST(UnitControl, PresetNamesGoToTheirPresetAsPrintableText)
{
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    // The reply's first byte is skipped (3 here, yet the name goes to preset 4): the preset number
    // comes from the argument, and the 14 bytes after it are the name, with NULs shown as spaces.
    unit.ShowPresetName(4, Bytes{3, 'A', 'B', 'C', 'D', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    // CR, LF, 0x7F and 0x1F become spaces while 0xE9 is kept, so only control characters are
    // replaced.
    unit.ShowPresetName(32,
                        Bytes{31, 'x', '\r', '\n', 0x7F, 0x1F, 0xE9, 'y', 'z', 'a', 'b', 'c', 'd', 'e', 'f'});
    // A reply shorter than a full name is padded with spaces to 14 characters.
    unit.ShowPresetName(1, Bytes{0, 'Q'}); // short reply
    ASSERT_EQ(window.names.size(), 3u);
    EXPECT_EQ(window.names[0], (std::pair<int, std::string>{4, "ABCD          "}));
    EXPECT_EQ(window.names[1], (std::pair<int, std::string>{32, "x    \xE9yzabcdef"}));
    EXPECT_EQ(window.names[2], (std::pair<int, std::string>{1, "Q             "}));
    // The list shows names; the image is untouched.
    EXPECT_EQ(unit.GetName(), "Default Preset");
}

TEST(UnitControl, ResetNamesEveryPreset)
{
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    // Names go out for wire numbers 1 to 32, one per preset.
    unit.ResetPresetNames();
    ASSERT_EQ(window.names.size(), 32u);
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(window.names[k], (std::pair<int, std::string>{k + 1, "Default Preset"}));
}

TEST(UnitControl, CurrentNameKeepsRawBytes)
{
    LUnitControl unit(kModel3x6);
    // The byte form stores the 14 bytes unchanged, NUL and line breaks included.
    unit.SetPresetName(Bytes{'a', 0, '\r', '\n', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'});
    EXPECT_EQ(unit.GetName(), std::string("a\0\r\nbcdefghijk", 14));
    // The text form pads with spaces or cuts to exactly 14 characters.
    unit.SetPresetName(std::string_view("Hi"));
    EXPECT_EQ(unit.GetName(), "Hi            ");
    unit.SetPresetName(std::string_view("A name far too long"));
    EXPECT_EQ(unit.GetName(), "A name far too");
    // The name is the first 14 bytes of the settings text.
    EXPECT_EQ(unit.GetSettingsText().substr(0, 14), "A name far too");
}

TEST(UnitControl, ScanIdsAreKept)
{
    LUnitControl unit(kModel3x6);
    // Both ends of the valid range, 0 and 253, keep what is stored.
    unit.SetScanIdAt(0, 12);
    unit.SetScanIdAt(253, 254);
    EXPECT_EQ(unit.GetScanIdAt(0), 12);
    EXPECT_EQ(unit.GetScanIdAt(253), 254);
}

TEST(UnitControl, WholeImageReplacedOnlyWhenItFits)
{
    LUnitControl unit(kModel3x6);
    UnitSettings other = DefaultSettings(kModel4x8);
    // An image made for the 4x8 model is refused whole and leaves this one unchanged.
    EXPECT_FALSE(unit.SetSettings(other));
    UnitSettings mine = DefaultSettings(kModel3x6);
    mine.outputs[5].gain = 1;
    EXPECT_TRUE(unit.SetSettings(mine));
    EXPECT_EQ(unit.GetGain(1, 5), 1);
}

} // namespace
