/*
 * Checks how typed crossover frequencies become scale indexes. A decimal with an optional k, KHz
 * or khz suffix and leading spaces is read and clamped to the scale's 0 to 300 and to the other
 * filter of the pair. Zero, signed, malformed, exponent or unit-only text gives no index.
 */
#include "response/curves/crossover_edit.h"
#include "response/curves/value_scales.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(CrossoverEdit, TypedFrequencies)
{
    struct Case
    {
        const char* text;
        bool highPass;
        // Scale index of the other filter of the pair: a high pass is held at or below it, and a
        // low pass at or above it.
        int other;
        std::optional<int> index;
    };
    const Case cases[] = {
        {"2.5k", true, 300, 210},
        {"2500", true, 300, 210},
        {"  2.5KHz", true, 300, 210},
        {"1.5khz", false, 0, 188},
        {"30k", true, 300, 300},  // the high pass never passes the low pass...
        {"5k", true, 200, 200},   // ...wherever the low pass stands
        {"10", false, 110, 110},  // the low pass stops at the high pass
        {"22KHz", false, 0, 300}, // above the scale
        {"5", false, 0, 0},       // below it
        {"0", true, 300, std::nullopt},
        {"00", true, 300, std::nullopt},
        {"0.0", true, 300, std::nullopt},
        {"-5", true, 300, std::nullopt},
        {"5-", true, 300, std::nullopt},
        {"1.2.3", true, 300, std::nullopt},
        {"", true, 300, std::nullopt},
        {".", true, 300, std::nullopt},
        {"k", true, 300, std::nullopt},
        {"Hz", true, 300, std::nullopt},
        {"abc", true, 300, std::nullopt},
        {"1e3", true, 300, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseCrossoverFrequency(c.text, c.highPass, c.other), c.index) << '"' << c.text << '"';
    // Clamped to index 300, the top of the scale reads back as 20.16KHz, not the 22KHz typed.
    EXPECT_EQ(FrequencyText(IndexToFreq(*ParseCrossoverFrequency("22KHz", false, 0))), "20.16KHz");
    EXPECT_EQ(FrequencyText(IndexToFreq(*ParseCrossoverFrequency("10", false, 110))), "250.0Hz");
}

} // namespace
