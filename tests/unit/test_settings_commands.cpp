// The independent check of the formats: every expected byte here is written by hand from the
// format, never produced by the code under test. The simulated unit shares the settings
// model with the editor, so agreement between the two proves nothing about the format.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "test_unit_window_recorder.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/settings_commands.h"
#include "unit/unit_control.h"

namespace {

using Bytes = std::vector<uint8_t>;

SentCommand Cmd(uint8_t command, Bytes payload)
{
    return {7, command, std::move(payload), 1};
}

// The whole default setting as the unit must receive it, written from the command order and
// the payload layouts (16-bit values low byte first on the wire).
std::vector<SentCommand> DefaultSequence(int inputs, int outputs)
{
    std::vector<SentCommand> seq;
    seq.push_back(Cmd(0x26, {'D', 'e', 'f', 'a', 'u', 'l', 't', ' ', 'P', 'r', 'e', 's', 'e', 't'}));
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
    text[422 + 2 + 1] = 0x05; // input B bypass mask
    ASSERT_TRUE(unit.LoadSettingsText(text));
    // Input B's bands follow the name (1) and input A (14), after gate, gain, polarity, high
    // and low pass.
    for (int b = 0; b < 8; ++b) {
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
    text[422] = 0x02; // input B muted
    text[423] = 0x24; // outputs 3 and 6 muted
    ASSERT_TRUE(unit.LoadSettingsText(text));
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
    text[14 + 5] = 0x40;  // input A polarity: any non-zero byte is inverted
    text[14 + 52] = 0x7F; // input A delay 0x7FFF
    text[14 + 53] = static_cast<char>(0xFF);
    ASSERT_TRUE(unit.LoadSettingsText(text));
    for (const SentCommand& c : window.sent)
        ASSERT_EQ(c.id, 200);
    EXPECT_EQ(window.sent[3], (SentCommand{200, 0x36, {0, 0, 0xFF}, 1}));
    EXPECT_EQ(window.sent[14], (SentCommand{200, 0x38, {0, 0, 0xFF, 0x7F}, 1}));
}

// Every field of input B and output 6 unlike the defaults and unlike each other, so that a
// field sent in another field's place, or a 16-bit value in the wrong byte order, shows.
TEST(WholeSetting, DistinctValuesReachTheirPayloadBytes)
{
    RecordingWindow window;
    LUnitControl unit(kModel3x6, window);
    std::string text = unit.GetSettingsText();
    const auto poke = [&text](int offset, Bytes bytes) {
        for (uint8_t b : bytes)
            text[offset++] = static_cast<char>(b);
    };
    const int inB = 14 + 54;                    // input B block
    poke(inB + 0, {150, 0x03, 0x12, 170});      // gate attack 150, release 786, threshold 170
    poke(inB + 4, {130, 0x02});                 // gain 130, polarity: input B's bit
    poke(inB + 6, {7, 0x00, 0x11});             // high pass slope 7 at 17
    poke(inB + 9, {9, 0x01, 0x07});             // low pass slope 9 at 263
    poke(inB + 27, {30, 0x00, 0xD2, 77, 1});    // band 3: gain 30, frequency 210, Q 77, low shelf
    poke(inB + 52, {0x1A, 0x2B});               // delay 6699
    const int out6 = 176 + 41 * 5;              // output 6 block
    poke(out6 + 0, {0x05});                     // routing from A and C
    poke(out6 + 1, {3, 0x00, 0x20});            // high pass slope 3 at 32
    poke(out6 + 4, {11, 0x01, 0x23});           // low pass slope 11 at 291
    poke(out6 + 27, {2, 0x01, 0x2C, 100, 2});   // band 4: gain 2, frequency 300, Q 100, high shelf
    poke(out6 + 32, {100, 0x20});               // gain 100, polarity
    poke(out6 + 34, {9, 180, 0x02, 0xBC, 150}); // limiter ratio 9, attack 180, release 700, threshold 150
    poke(out6 + 39, {0x04, 0x56});              // delay 1110
    poke(422, {0x02, 0x20});                    // input B and output 6 muted
    poke(425, {0x08});                          // input B band 3 bypassed
    poke(432, {0x10});                          // output 6 band 4 bypassed
    ASSERT_TRUE(unit.LoadSettingsText(text));

    std::vector<SentCommand> want = DefaultSequence(3, 6);
    // Input B: commands 15 to 28.
    want[15] = Cmd(0x30, {1, 150, 0x12, 0x03, 170});
    want[16] = Cmd(0x34, {0, 1, 130});
    want[17] = Cmd(0x36, {0, 1, 0xFF});
    want[18] = Cmd(0x32, {0, 1, 0x11, 0x00, 7});
    want[19] = Cmd(0x31, {0, 1, 0x07, 0x01, 9});
    want[20 + 3] = Cmd(0x33, {0, 1, 3, 30, 0xD2, 0x00, 77, 1, 1});
    want[28] = Cmd(0x38, {0, 1, 0x2B, 0x1A});
    // Output 6: commands 103 to 114.
    want[103] = Cmd(0x3A, {5, 0x05});
    want[104] = Cmd(0x32, {1, 5, 0x20, 0x00, 3});
    want[105] = Cmd(0x31, {1, 5, 0x23, 0x01, 11});
    want[106 + 4] = Cmd(0x33, {1, 5, 4, 2, 0x2C, 0x01, 100, 2, 1});
    want[111] = Cmd(0x34, {1, 5, 100});
    want[112] = Cmd(0x36, {1, 5, 0xFF});
    want[113] = Cmd(0x37, {5, 9, 180, 0xBC, 0x02, 150});
    want[114] = Cmd(0x38, {1, 5, 0x56, 0x04});
    // Mutes: inputs 115 to 117, outputs 118 to 123.
    want[116] = Cmd(0x35, {0, 1, 0x02});
    want[123] = Cmd(0x35, {1, 5, 0x20});

    ASSERT_EQ(window.sent.size(), want.size());
    for (std::size_t n = 0; n < want.size(); ++n)
        EXPECT_EQ(window.sent[n], want[n]) << "command " << n;
    EXPECT_EQ(unit.GetSettingsText(), text);
}

TEST(WholeSetting, FreeFunctionMatchesTheModelsSequence)
{
    const std::vector<LCmd> cmds = BuildWholeSettingCommands(DefaultSettings(kModel4x8), kModel4x8, 7);
    const std::vector<SentCommand> want = DefaultSequence(4, 8);
    ASSERT_EQ(cmds.size(), want.size());
    for (std::size_t n = 0; n < cmds.size(); ++n) {
        EXPECT_EQ(cmds[n].GetCommand(), want[n].command) << n;
        EXPECT_EQ(cmds[n].GetData(), want[n].payload) << n;
    }
}

} // namespace
