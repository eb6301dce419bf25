/*
 * Checks that loading a settings text makes LUnitControl send the whole setting as one fixed
 * command sequence, through a recording window. DefaultSequence builds the expected sequence by
 * hand. Each test loads the unit's own default text, sometimes with a few bytes changed, and
 * compares the sent commands with that sequence. The last test checks that
 * BuildWholeSettingCommands gives the same commands and payloads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model_3x6.h"
#include "editor/model_4x8.h"
#include "link/settings_commands.h"
#include "link/unit_control.h"
#include "test_unit_window_recorder.h"

namespace {

using Bytes = std::vector<uint8_t>;

SentCommand Cmd(uint8_t command, Bytes payload)
{
    // Device id 7, the same id the last test passes to BuildWholeSettingCommands.
    return {7, command, std::move(payload), 1};
}

// The whole default setting as the unit must receive it, written from the command order and
// the payload layouts (16-bit values low byte first on the wire).
std::vector<SentCommand> DefaultSequence(int inputs, int outputs)
{
    // The name comes first, then 14 commands per input, 12 per output, and finally one mute per
    // channel. That gives 1+42+72+9 = 124 for three inputs and six outputs, and 1+56+96+12 = 165
    // for four and eight.
    std::vector<SentCommand> seq;
    seq.push_back(Cmd(0x26, {'D', 'e', 'f', 'a', 'u', 'l', 't', ' ', 'P', 'r', 'e', 's', 'e', 't'}));
    // Each pair is low byte then high byte, so the last band's value is 0x010E = 270, not 14.
    const uint8_t inBands[8][2] = {{41, 0},  {71, 0},  {101, 0}, {140, 0},
                                   {170, 0}, {200, 0}, {240, 0}, {0x0E, 1}};
    for (uint8_t i = 0; i < inputs; ++i) {
        seq.push_back(Cmd(0x30, {i, 29, 99, 0, 60}));
        seq.push_back(Cmd(0x34, {0, i, 0}));
        seq.push_back(Cmd(0x36, {0, i, 0x00}));
        seq.push_back(Cmd(0x32, {0, i, 0x00, 0x00, 0}));
        seq.push_back(Cmd(0x31, {0, i, 0x2C, 0x01, 0}));
        for (uint8_t b = 0; b < 8; ++b)
            seq.push_back(Cmd(0x33, {0, i, b, 24, inBands[b][0], inBands[b][1], 40, 0, 0}));
        seq.push_back(Cmd(0x38, {0, i, 0, 0}));
    }
    const uint8_t outBands[5] = {49, 101, 148, 200, 248};
    for (uint8_t o = 0; o < outputs; ++o) {
        // Each output gets the bit of input o mod inputs. For example, output 4 of a 3x6 unit gets
        // 1 << 1 = 0x02.
        seq.push_back(Cmd(0x3A, {o, static_cast<uint8_t>(1 << (o % inputs))}));
        seq.push_back(Cmd(0x32, {1, o, 0x00, 0x00, 0}));
        seq.push_back(Cmd(0x31, {1, o, 0x2C, 0x01, 0}));
        for (uint8_t b = 0; b < 5; ++b)
            seq.push_back(Cmd(0x33, {1, o, b, 24, outBands[b], 0, 40, 0, 0}));
        seq.push_back(Cmd(0x34, {1, o, 120}));
        seq.push_back(Cmd(0x36, {1, o, 0x00}));
        seq.push_back(Cmd(0x37, {o, 0, 49, 0xF3, 0x01, 204}));
        seq.push_back(Cmd(0x38, {1, o, 0, 0}));
    }
    // Mutes come only after every channel is set, inputs before outputs.
    for (uint8_t i = 0; i < inputs; ++i)
        seq.push_back(Cmd(0x35, {0, i, 0}));
    for (uint8_t o = 0; o < outputs; ++o)
        seq.push_back(Cmd(0x35, {1, o, 0}));
    return seq;
}

TEST(WholeSetting, DefaultTextSendsTheWholeSequenceQueued)
{
    struct Build
    {
        const ModelParams* model;
        std::size_t count;
    };
    for (const Build& b : {Build{&kModel3x6, 124}, Build{&kModel4x8, 165}}) {
        RecordingWindow window;
        window.updating = true; // a loaded file goes out whatever the controls are doing
        LUnitControl unit(*b.model, window);
        ASSERT_TRUE(unit.LoadSettingsText(unit.GetSettingsText() + "\r\n"));
        ASSERT_EQ(window.sent.size(), b.count);
        const std::vector<SentCommand> want = DefaultSequence(b.model->N_IN, b.model->N_OUT);
        ASSERT_EQ(want.size(), b.count);
        for (std::size_t n = 0; n < want.size(); ++n)
            EXPECT_EQ(window.sent[n], want[n]) << "command " << n;
    }
}

TEST(WholeSetting, BypassMaskGivesEachBandItsFlag)
{
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    std::string text = unit.GetSettingsText();
    // Byte 425 holds input B's bypass mask. 0x05 sets bits 0 and 2, so only bands 0 and 2 should
    // carry the flag in payload byte 8.
    text[422 + 2 + 1] = 0x05; // input B bypass mask
    ASSERT_TRUE(unit.LoadSettingsText(text));
    // Input B's bands follow the name (1) and input A (14), after gate, gain, polarity, high
    // and low pass.
    for (int b = 0; b < 8; ++b) {
        // Skips the name, input A's 14 commands, and input B's five commands before its bands.
        const SentCommand& c = window.sent[1 + 14 + 5 + b];
        ASSERT_EQ(c.command, 0x33);
        ASSERT_EQ(c.payload[1], 1);
        ASSERT_EQ(c.payload[2], b);
        EXPECT_EQ(c.payload[8], (b == 0 || b == 2) ? 1 : 0) << "band " << b;
    }
    EXPECT_TRUE(unit.GetPeqBypass(0, 1, 0));
    EXPECT_FALSE(unit.GetPeqBypass(0, 1, 1));
    EXPECT_EQ(unit.Settings().inputBypass[1], 0x05);
}

TEST(WholeSetting, MuteByteIsTheMaskBitOfTheChannel)
{
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    std::string text = unit.GetSettingsText();
    // Byte 422 is the input mute mask and byte 423 the output mute mask. 0x24 sets bits 2 and 5.
    text[422] = 0x02; // input B muted
    text[423] = 0x24; // outputs 3 and 6 muted
    ASSERT_TRUE(unit.LoadSettingsText(text));
    // The last nine commands are the mutes of three inputs and six outputs. Each mute carries only
    // its own channel's bit from the mask, so output index 5 gets 0x20.
    const std::vector<SentCommand> mutes(window.sent.end() - 9, window.sent.end());
    const Bytes want = {0, 0x02, 0, 0, 0, 0x04, 0, 0, 0x20};
    for (std::size_t n = 0; n < mutes.size(); ++n) {
        EXPECT_EQ(mutes[n].command, 0x35);
        EXPECT_EQ(mutes[n].payload[0], n < 3 ? 0 : 1);
        EXPECT_EQ(mutes[n].payload[2], want[n]) << n;
    }
    EXPECT_TRUE(unit.GetMute(1, 5));
    EXPECT_FALSE(unit.GetMute(1, 4));
}

TEST(WholeSetting, PolarityAndWordsOfALoadedText)
{
    RecordingWindow window;
    window.deviceId = 200;
    LUnitControl unit(kModel3x6, window);
    std::string text = unit.GetSettingsText();
    // Input A's block starts at offset 14.
    text[14 + 5] = 0x40;  // input A polarity: any non-zero byte is inverted
    text[14 + 52] = 0x7F; // input A delay 0x7FFF
    // The text holds the delay high byte first, while the command at index 14 carries it low byte
    // first.
    text[14 + 53] = static_cast<char>(0xFF);
    ASSERT_TRUE(unit.LoadSettingsText(text));
    for (const SentCommand& c : window.sent)
        ASSERT_EQ(c.id, 200);
    // Index 3 is input A's 0x36, after the name, 0x30 and 0x34. Polarity 0x40 goes out as 0xFF.
    EXPECT_EQ(window.sent[3], (SentCommand{200, 0x36, {0, 0, 0xFF}, 1}));
    EXPECT_EQ(window.sent[14], (SentCommand{200, 0x38, {0, 0, 0xFF, 0x7F}, 1}));
}

TEST(WholeSetting, FreeFunctionMatchesTheModelsSequence)
{
    // Only the command and payload are compared here.
    const std::vector<LCmd> cmds = BuildWholeSettingCommands(DefaultSettings(kModel4x8), kModel4x8, 7);
    const std::vector<SentCommand> want = DefaultSequence(4, 8);
    ASSERT_EQ(cmds.size(), want.size());
    for (std::size_t n = 0; n < cmds.size(); ++n) {
        EXPECT_EQ(cmds[n].GetCommand(), want[n].command) << n;
        EXPECT_EQ(cmds[n].GetData(), want[n].payload) << n;
    }
}

} // namespace
