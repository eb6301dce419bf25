// The crossover section tables digit for digit. The reference responses allow 0.01 dB, which a
// wrong last digit of a coefficient stays well inside; the tables below are written out again
// from the unit's documentation, as text, so that a typo on either side fails here.
#include "response/curves/crossover_sections.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace {

float Decimal(const char* text)
{
    float v = 0.0f;
    std::from_chars(text, text + std::strlen(text), v);
    return v;
}

// Per order 1..8: the first-order coefficient ("-" for none), then the second-order a values.
const std::vector<std::vector<const char*>> kButterworthText = {
    {"1.0"},
    {"-", "1.4142"},
    {"1.0", "1.0"},
    {"-", "0.7654", "1.8478"},
    {"1.0", "0.6180", "1.6180"},
    {"-", "0.5176", "1.4142", "1.9319"},
    {"1.0", "0.4450", "1.2470", "1.8019"},
    {"-", "0.3902", "1.1111", "1.6629", "1.9616"},
};

// Per order 1..8: the first-order a ("-" for none), then the (a, b) pairs.
const std::vector<std::vector<const char*>> kBesselText = {
    {"1.0"},
    {"-", "1.3617", "0.6180"},
    {"0.7560", "0.9996", "0.4772"},
    {"-", "1.3397", "0.4889", "0.7743", "0.3890"},
    {"0.6656", "1.1402", "0.4128", "0.6216", "0.3245"},
    {"-", "1.2217", "0.3887", "0.9686", "0.3505", "0.5131", "0.2756"},
    {"0.5937", "1.0944", "0.3395", "0.8304", "0.3011", "0.4332", "0.2381"},
    {"-", "1.1112", "0.3126", "0.9754", "0.2979", "0.7202", "0.2621", "0.3728", "0.2087"},
};

float FirstOrder(const char* text)
{
    return std::strcmp(text, "-") == 0 ? 0.0f : Decimal(text);
}

TEST(CrossoverSections, ButterworthDigitForDigit)
{
    for (int order = 1; order <= kMaxCrossoverOrder; ++order) {
        const auto& text = kButterworthText[static_cast<std::size_t>(order - 1)];
        const auto& row = ButterworthSections[static_cast<std::size_t>(order)];
        EXPECT_EQ(row[0], FirstOrder(text[0])) << "order " << order;
        for (std::size_t k = 1; k < kSectionPlaces; ++k) {
            const float expected = k < text.size() ? Decimal(text[k]) : 0.0f;
            EXPECT_EQ(row[k], expected) << "order " << order << " place " << k;
        }
    }
}

TEST(CrossoverSections, BesselDigitForDigit)
{
    for (int order = 1; order <= kMaxCrossoverOrder; ++order) {
        const auto& text = kBesselText[static_cast<std::size_t>(order - 1)];
        const auto& row = BesselSections[static_cast<std::size_t>(order)];
        EXPECT_EQ(row[0].a, FirstOrder(text[0])) << "order " << order;
        EXPECT_EQ(row[0].b, 0.0f) << "order " << order;
        for (std::size_t k = 1; k < kSectionPlaces; ++k) {
            const std::size_t at = 2 * k - 1;
            const float a = at < text.size() ? Decimal(text[at]) : 0.0f;
            const float b = at + 1 < text.size() ? Decimal(text[at + 1]) : 0.0f;
            EXPECT_EQ(row[k].a, a) << "order " << order << " place " << k;
            EXPECT_EQ(row[k].b, b) << "order " << order << " place " << k;
        }
    }
}

// Linkwitz-Riley of order 2n: the sections of two Butterworth filters of order n, as the slope
// codes 17 to 20 lay them into a filter's first four slots.
TEST(CrossoverSections, LinkwitzRileyIsTwoButterworthFilters)
{
    const CascadePlace expected[4][4] = {
        {{1, 1.0f}, {1, 1.0f}, {0, 0.0f}, {0, 0.0f}},
        {{2, Decimal("1.4142")}, {2, Decimal("1.4142")}, {0, 0.0f}, {0, 0.0f}},
        {{1, 1.0f}, {1, 1.0f}, {2, 1.0f}, {2, 1.0f}},
        {{2, Decimal("1.8478")}, {2, Decimal("1.8478")}, {2, Decimal("0.7654")}, {2, Decimal("0.7654")}},
    };
    for (int n = 1; n <= kMaxLinkwitzRileyHalfOrder; ++n) {
        for (std::size_t k = 0; k < 4; ++k) {
            const CascadePlace& got = LinkwitzRileySections[static_cast<std::size_t>(n)][k];
            const CascadePlace& want = expected[n - 1][k];
            EXPECT_EQ(got.order, want.order) << "half order " << n << " place " << k;
            EXPECT_EQ(got.a, want.a) << "half order " << n << " place " << k;
        }
    }
}

} // namespace
