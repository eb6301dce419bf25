// Scales, texts and typed-input rules of the channel pages; expected texts written from the
// page formats by hand.
#include "editor/core/page_texts.h"
#include "response/curves/value_scales.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"

#include <gtest/gtest.h>

namespace {

// Fader positions run from -24 to 120 in half-dB steps: -24 gives +12 dB and 10 gives -5 dB, and
// the thumb turns blue only at 0.
TEST(PageTexts, GainTextAndThumbColour)
{
    struct Case
    {
        int position;
        const char* text;
        TColor colour;
    };
    const Case cases[] = {
        {-24, "+12dB", clRed}, {0, "+0dB", clBlue},   {1, "-0.5dB", clRed},
        {-1, "+0.5dB", clRed}, {120, "-60dB", clRed}, {10, "-5dB", clRed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GainText(c.position), c.text) << c.position;
        EXPECT_EQ(GainThumbColor(c.position), c.colour) << c.position;
    }
    // A model value beyond the fader (as a unit may send it) still lands on the fader.
    EXPECT_EQ(GainPosition(144), -24);
    EXPECT_EQ(GainPosition(200), -24);
    EXPECT_EQ(GainPosition(0), 120);
}

// 48 samples make one millisecond. 3x6 texts keep three decimals up to 4760 samples (99.167 ms)
// and two from 4761. 4x8 texts keep a fixed width and show no decimals from 4761. Metres come to
// 0.3435 per millisecond: 4800 samples, 100 ms, give 34.350 m.
TEST(PageTexts, DelayTextsPerUnitAndBuild)
{
    struct Case
    {
        const ModelParams* model;
        int samples;
        DelayUnit unit;
        const char* text;
    };
    const Case cases[] = {
        {&kModel3x6, 48, DelayUnit::Ms, "1.000ms"},   {&kModel3x6, 4760, DelayUnit::Ms, "99.167ms"},
        {&kModel3x6, 4761, DelayUnit::Ms, "99.19ms"}, {&kModel3x6, 32767, DelayUnit::Ms, "682.65ms"},
        {&kModel3x6, 0, DelayUnit::Ms, "0.000ms"},    {&kModel3x6, 48, DelayUnit::M, "0.344m"},
        {&kModel3x6, 48, DelayUnit::Ft, "1.127ft"},   {&kModel3x6, 4800, DelayUnit::M, "34.350m"},
        {&kModel4x8, 48, DelayUnit::Ms, " 1.0ms"},    {&kModel4x8, 4760, DelayUnit::Ms, "99.2ms"},
        {&kModel4x8, 4761, DelayUnit::Ms, "  99ms"},  {&kModel4x8, 32767, DelayUnit::Ms, " 683ms"},
        {&kModel4x8, 48, DelayUnit::M, " 0.3m"},      {&kModel4x8, 48, DelayUnit::Ft, " 1.1ft"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DelayText(*c.model, c.samples, c.unit), c.text) << c.samples;
}

TEST(PageTexts, GateAndLimiterTexts)
{
    // Threshold values count half dB, so -7 shows -3.5 dB; the text of 0 carries a leading space.
    EXPECT_EQ(ThresholdText(0), " 0.0dB");
    EXPECT_EQ(ThresholdText(-180), "-90.0dB");
    EXPECT_EQ(ThresholdText(24), "12.0dB");
    EXPECT_EQ(ThresholdText(-7), "-3.5dB");
    // Times show the position plus one, so 49 reads 50 ms.
    EXPECT_EQ(TimeText(49), "50ms");
    EXPECT_EQ(TimeText(999), "1000ms");
    // 14 is the last numeric ratio; every position from 15 up reads "Limit".
    EXPECT_EQ(RatioText(7), "1:3.0");
    EXPECT_EQ(RatioText(0), "1:1.0");
    EXPECT_EQ(RatioText(14), "1:20.0");
    EXPECT_EQ(RatioText(15), "Limit");
    EXPECT_EQ(RatioText(99), "Limit");
}

TEST(PageTexts, TypedAttackAndRelease)
{
    struct Case
    {
        const char* text;
        int maximum;
        std::optional<int> position;
    };
    // The typed time less one is the position, held between 0 and the maximum: "150ms" gives 149,
    // and "2000" gives 999. The ms suffix is taken in any case. A space before it, a sign, a
    // decimal point or a bare suffix rejects the text, while a digit run too long to hold is
    // clamped rather than refused.
    const Case cases[] = {
        {"150ms", 999, 149},  {"150", 999, 149},  {"0", 999, 0},
        {"1", 199, 0},        {"2000", 999, 999}, {"200", 199, 199},
        {"1000MS", 999, 999}, {"51mS", 199, 50},  {"15 ms", 999, {}},
        {"", 999, {}},        {"ms", 999, {}},    {"1.5", 999, {}},
        {"-3", 999, {}},      {"abc", 999, {}},   {"99999999999999999999", 999, 999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTimeText(c.text, 0, c.maximum), c.position) << c.text;
}

// Leading zeros add no magnitude, however many there are: only the digits after them can make
// a typed time too long to be a number.
TEST(PageTexts, TypedTimeWithLeadingZeros)
{
    // 5 ms is position 4; the leading 1 in the last case makes 1000000000000 ms, held at 198.
    EXPECT_EQ(ParseTimeText("0000000000005", 0, 198), 4);
    EXPECT_EQ(ParseTimeText("00000000000000000000150ms", 0, 999), 149);
    EXPECT_EQ(ParseTimeText("0000000000000", 0, 198), 0);
    EXPECT_EQ(ParseTimeText("0001000000000000", 0, 198), 198);
}

TEST(PageTexts, TypedThreshold)
{
    struct Case
    {
        const char* text;
        bool output;
        std::optional<int> position;
    };
    // Typed dB are doubled and cut toward zero: -3.7 gives -7, 3.3 gives 6, and 3.75 gives 7.
    // Results are held between -180 and the maximum, so 20 dB gives 24 on an output but 0 on an
    // input. A decimal point needs digits on both sides, a sign may only lead, and exponents and
    // commas are refused.
    const Case cases[] = {
        {"-3.7dB", true, -7}, {"-100", true, -180}, {"20", true, 24},   {"20", false, 0},
        {"3.3", true, 6},     {"3.5", true, 7},     {"3.75", true, 7},  {"-3.3DB", false, -6},
        {"0", false, 0},      {"-90", false, -180}, {"12.0", true, 24}, {"12.", true, {}},
        {"1.2.3", true, {}},  {"1-2", true, {}},    {".3", true, {}},   {"-", true, {}},
        {".", true, {}},      {"", true, {}},       {"dB", true, {}},   {"--1", true, {}},
        {"1e3", true, {}},    {"3,5", true, {}},
    };
    for (const Case& c : cases) {
        // Inputs and outputs differ only in the top of the range.
        const int maximum = c.output ? kOutputThresholdMax : kInputThresholdMax;
        EXPECT_EQ(ParseThresholdText(c.text, -180, maximum), c.position) << c.text;
    }
}

TEST(PageTexts, TypedRatio)
{
    struct Case
    {
        const char* text;
        std::optional<int> position;
    };
    // A ratio is a bare number or "1:" followed by one, and a dB suffix is taken only on the bare
    // form. 4 gives 9, 3.2 gives 8 and 3.0 gives 7, while 20.05 and 25 both reach Limit at 15.
    const Case cases[] = {
        {"4", 9},      {"1:4.0", 9},  {"3.2", 8},  {"25", 15}, {"4dB", 9},      {"1.1", 1}, {"1", 0},
        {"20.05", 15}, {"1:3.0", 7},  {"2:1", {}}, {"1:", {}}, {"1:4.0dB", {}}, {".", {}},  {":", {}},
        {"1.", {}},    {"1:2:3", {}}, {"", {}},    {"x", {}},  {"1:.", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseRatioText(c.text), c.position) << c.text;
}

TEST(PageTexts, CrossoverTexts)
{
    // Below 1 kHz the text shows hertz with one decimal, and from 1 kHz kilohertz with two.
    // XoverFrequency(0) is 1 kHz, and index 300 of the general scale meets index 130 of the
    // crossover scale at 20.16 kHz.
    EXPECT_EQ(FrequencyText(IndexToFreq(0)), "19.7Hz");
    EXPECT_EQ(FrequencyText(250.0f), "250.0Hz");
    EXPECT_EQ(FrequencyText(XoverFrequency(0)), "1.00KHz");
    EXPECT_EQ(FrequencyText(IndexToFreq(300)), "20.16KHz");
    EXPECT_EQ(FrequencyText(XoverFrequency(130)), "20.16KHz");
    EXPECT_STREQ(SlopeTexts[0], "BYPASS");
    EXPECT_STREQ(SlopeTexts[4], "Butterworth -24dB/oct");
    EXPECT_STREQ(SlopeTexts[9], "Bessel -6dB/oct");
    EXPECT_STREQ(SlopeTexts[20], "Link/Riley -48dB/oct");
}

TEST(PageTexts, LevelSegmentsAtTheThresholds)
{
    // 187353 is the first level that lights a segment. The second argument takes one segment off
    // the same level (5 to 4 at 10000000), and a zero level stays at 0.
    EXPECT_EQ(LevelSegments(187352, false), 0);
    EXPECT_EQ(LevelSegments(187353, false), 1);
    EXPECT_EQ(LevelSegments(5924612, false), 4);
    EXPECT_EQ(LevelSegments(5924612, true), 3);
    EXPECT_EQ(LevelSegments(10000000, false), 5);
    EXPECT_EQ(LevelSegments(10000000, true), 4);
    EXPECT_EQ(LevelSegments(0, true), 0);
}

TEST(PageTexts, LevelReplyWithLimiterFlag)
{
    // 3x6: inputs A..C, then outputs 1..6, four bytes each, low byte first.
    std::vector<uint8_t> payload(36, 0);
    const uint8_t inB[] = {0xD9, 0xDB, 0x02, 0x00}; // 187353
    std::copy(std::begin(inB), std::end(inB), payload.begin() + 4);
    // The low bit of a channel's top byte is its lamp and is no part of the level: output 1 lights
    // its lamp with a level of 0.
    payload[4 * 3 + 3] = 0x01; // output 1: lamp only
    payload[4 * 4 + 2] = 0xA0; // output 2: 10485760 and the lamp
    payload[4 * 4 + 3] = 0x01;
    payload[4 * 8 + 2] = 0xA0; // output 6: the level alone
    const auto reading = DecodeLevelReply(kModel3x6, payload);
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->inputSegments, (std::vector<int>{0, 1, 0}));
    // Outputs count with the true form of LevelSegments: 10485760 gives 4 segments on outputs 2
    // and 6, whatever the lamp bit.
    EXPECT_EQ(reading->outputSegments, (std::vector<int>{0, 4, 0, 0, 0, 4}));
    // The lamp list holds one entry per output.
    EXPECT_EQ(reading->limiterLamps, (std::vector<bool>{true, true, false, false, false, false}));

    // A reply one byte short (35) is refused, and the 36-byte 3x6 length is refused for the 4x8
    // build.
    payload.pop_back();
    EXPECT_FALSE(DecodeLevelReply(kModel3x6, payload));
    EXPECT_FALSE(DecodeLevelReply(kModel4x8, std::vector<uint8_t>(36, 0)));
}

} // namespace
