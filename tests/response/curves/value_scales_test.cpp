/*
 * Tests the conversions between frequency, Q and gain values and the unit's index scales. On the
 * frequency grid 1 kHz is index 170 and each doubling adds 30, so 2000 Hz is 200 and 31.25 Hz is
 * 20. The tests also check the kilohertz flag and clamping in PeqFrequencyToIndex, the Q table
 * against its documented decimals and the formula used off the table, and the half-decibel gain
 * steps. Inputs without an index map to the int limits or to zero, as each function defines.
 */
#include "response/curves/value_scales.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// Returned by FreqToIndex, QValueToIndex and PeqGainToIndex for inputs that have no index.
constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

// 1011.6 and 1011.7 lie either side of the geometric midpoint √(1000 × 1023.37) ≈ 1011.62 between
// indexes 170 and 171. 10 Hz and 24000 Hz give −29 and 308, so FreqToIndex does not clamp to the
// scale.
TEST(FreqToIndex, EdgeValues)
{
    const struct
    {
        double hz;
        int index;
    } cases[] = {{1000.0, 170}, {2000.0, 200},  {31.25, 20},    {20000.0, 300}, {1011.6, 170},  {1011.7, 171},
                 {10.0, -29},   {24000.0, 308}, {22000.0, 304}, {4000.0, 230},  {16000.0, 290}, {19.686, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(FreqToIndex(c.hz), c.index) << c.hz << " Hz";
}

// t exactly half-way between two indexes: a = ln(f / 1000) equal to half of b = ln(r) in single
// precision gives t = 170.5, which goes to the lower index; so does t = 169.5.
TEST(FreqToIndex, HalfWayGoesToTheLowerIndex)
{
    // The half step is formed in single precision so that the ASSERTs can confirm ln(f / 1000),
    // rounded to float, lands exactly on it; only then is the tie a real one.
    const float halfStep = static_cast<float>(std::log(kFreqStepRatio)) / 2.0f;
    const double up = 1000.0 * std::exp(static_cast<double>(halfStep));
    const double down = 1000.0 * std::exp(-static_cast<double>(halfStep));
    ASSERT_EQ(static_cast<float>(std::log(up * 0.001)), halfStep);
    ASSERT_EQ(static_cast<float>(std::log(down * 0.001)), -halfStep);
    EXPECT_EQ(FreqToIndex(up), 170);
    EXPECT_EQ(FreqToIndex(down), 169);
    // A frequency just above the upper tie goes to 171.
    EXPECT_EQ(FreqToIndex(std::nextafter(up, 2000.0) * (1.0 + 1e-6)), 171);
}

TEST(FreqToIndex, EveryGridFrequencyConvertsBackToItsIndex)
{
    // A round trip from every index through IndexToFreq and back returns the same index.
    for (int i = 0; i <= kFreqIndexMax; ++i)
        EXPECT_EQ(FreqToIndex(IndexToFreq(i)), i) << "index " << i;
}

TEST(FreqToIndex, NoIndexForFrequenciesThatHaveNone)
{
    // Zero, negative, NaN and −∞ inputs give INT_MIN, and so does denorm_min. +∞ gives INT_MAX.
    EXPECT_EQ(FreqToIndex(0.0), kLowest);
    EXPECT_EQ(FreqToIndex(-0.0), kLowest);
    EXPECT_EQ(FreqToIndex(-440.0), kLowest);
    EXPECT_EQ(FreqToIndex(std::nan("")), kLowest);
    EXPECT_EQ(FreqToIndex(-std::numeric_limits<double>::infinity()), kLowest);
    EXPECT_EQ(FreqToIndex(std::numeric_limits<double>::infinity()), kHighest);
    EXPECT_EQ(FreqToIndex(std::numeric_limits<double>::denorm_min()), kLowest);
    // Large but finite values still give an index, far above the scale.
    EXPECT_GT(FreqToIndex(1e300), 29000);
}

TEST(PeqFrequencyToIndex, ClampsToTheScale)
{
    const struct
    {
        double value;
        int kilohertz;
        int index;
    } cases[] = {{22000.0, 0, 300}, {22.0, 1, 300},  {10.0, 0, 0},      {1.0, 1, 170},
                 {1500.0, 0, 188},  {1.5, 7, 188},   {25000.0, 0, 300}, {0.0, 0, 0},
                 {-3.0, 1, 0},      {1e300, 1, 300}, {0.001, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PeqFrequencyToIndex(c.value, c.kilohertz), c.index) << c.value << " flag " << c.kilohertz;
    EXPECT_EQ(PeqFrequencyToIndex(std::nan(""), 0), 0);
    EXPECT_EQ(PeqFrequencyToIndex(std::numeric_limits<double>::infinity(), 0), 300);
}

TEST(IndexToFreq, KnownValues)
{
    EXPECT_FLOAT_EQ(IndexToFreq(0), 19.686266f);
    EXPECT_FLOAT_EQ(IndexToFreq(20), 31.25f);
    EXPECT_FLOAT_EQ(IndexToFreq(170), 1000.0f);
    EXPECT_FLOAT_EQ(IndexToFreq(171), 1023.3739f);
    EXPECT_FLOAT_EQ(IndexToFreq(188), 1515.7166f);
    EXPECT_FLOAT_EQ(IndexToFreq(200), 2000.0f);
    EXPECT_FLOAT_EQ(IndexToFreq(300), 20158.736f);
}

// The table's values written out as decimals, ten to a row, as the unit's documentation gives them.
constexpr const char* kQTableText[] = {
    "0.40",   "0.42",  "0.45",  "0.47",  "0.50",  "0.53",  "0.56",  "0.59",  "0.63",   "0.67",   "0.71",
    "0.75",   "0.79",  "0.84",  "0.89",  "0.94",  "1.00",  "1.06",  "1.12",  "1.19",   "1.26",   "1.30",
    "1.40",   "1.50",  "1.60",  "1.70",  "1.80",  "1.90",  "2.00",  "2.10",  "2.20",   "2.40",   "2.50",
    "2.70",   "2.80",  "3.00",  "3.20",  "3.40",  "3.60",  "3.80",  "4.00",  "4.20",   "4.50",   "4.80",
    "5.00",   "5.30",  "5.70",  "6.00",  "6.30",  "6.70",  "7.10",  "7.60",  "8.00",   "8.50",   "9.00",
    "9.50",   "10.10", "10.70", "11.30", "12.00", "12.70", "13.50", "14.00", "15.00",  "16.00",  "17.00",
    "18.00",  "19.00", "20.00", "21.00", "23.00", "24.00", "25.00", "27.00", "29.00",  "30.00",  "32.00",
    "34.00",  "36.00", "38.00", "40.00", "43.00", "45.00", "48.00", "51.00", "54.00",  "57.00",  "60.00",
    "64.00",  "68.00", "72.00", "76.00", "81.00", "85.00", "91.00", "96.00", "102.00", "108.00", "114.00",
    "121.00", "128.00"};

// from_chars leaves v unchanged when the text does not parse, so unparsable text gives 0.0.
double Parse(const char* text)
{
    double v = 0.0;
    const std::string s(text);
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// Each entry must equal its decimal text rounded to float. QValueToIndex must return the entry's
// own index for both the float and the double form, so the rounding never moves a value onto a
// neighbouring index.
TEST(PeqQTable, HoldsTheDocumentedValuesAndEveryEntryMapsToItsOwnIndex)
{
    static_assert(std::size(kQTableText) == PeqQTable.size());
    for (int i = 0; i <= kQIndexMax; ++i) {
        const double decimal = Parse(kQTableText[i]);
        EXPECT_EQ(PeqQTable[static_cast<std::size_t>(i)], static_cast<float>(decimal)) << "index " << i;
        // Both as the band editor reads it back (single precision) and as typed text.
        EXPECT_EQ(QValueToIndex(PeqQTable[static_cast<std::size_t>(i)]), i) << "index " << i;
        EXPECT_EQ(QValueToIndex(decimal), i) << kQTableText[i];
    }
}

// Values off the table are placed by formula and are not clamped. 150 gives 101, past the last
// entry at 100, and 0.3 gives −5. Between entries, 1.34 and 1.31 give 21 and 0.46 gives 2.
TEST(QValueToIndex, FormulaForValuesOffTheTable)
{
    const struct
    {
        double q;
        int index;
    } cases[] = {{1.26, 20},   {1.34, 21}, {2.0, 28}, {10.0, 56}, {100.0, 96}, {150.0, 101},
                 {128.0, 100}, {0.4, 0},   {0.3, -5}, {1.31, 21}, {0.41, 0},   {0.46, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(QValueToIndex(c.q), c.index) << "Q " << c.q;
}

TEST(QValueToIndex, NonPositiveQGivesIndexZero)
{
    // Zero, negative and NaN Q give index 0, +∞ gives INT_MAX, and a tiny positive Q gives a large
    // negative index.
    EXPECT_EQ(QValueToIndex(0.0), 0);
    EXPECT_EQ(QValueToIndex(-2.0), 0);
    EXPECT_EQ(QValueToIndex(std::nan("")), 0);
    EXPECT_EQ(QValueToIndex(std::numeric_limits<double>::infinity()), kHighest);
    EXPECT_LT(QValueToIndex(1e-300), -10000);
}

TEST(IndexToQValue, FormulaRoundedToTwoDecimals)
{
    EXPECT_DOUBLE_EQ(IndexToQValue(0), 0.40);
    EXPECT_DOUBLE_EQ(IndexToQValue(21), 1.34);
    // The formula, rounded to two decimals, gives 1.27 at index 20 where the table holds 1.26, so
    // this is not a table lookup.
    EXPECT_DOUBLE_EQ(IndexToQValue(20), 1.27); // the table says 1.26
    EXPECT_DOUBLE_EQ(IndexToQValue(100), 128.00);
}

TEST(PeqGainToIndex, HalfDecibelSteps)
{
    // Index is 2 × gain + 24, so −12 dB is 0 and +12 dB is 48.
    for (int g = 0; g <= kGainIndexMax; ++g)
        EXPECT_EQ(PeqGainToIndex(static_cast<float>(g - 24) / 2.0f), g) << "index " << g;
    EXPECT_EQ(PeqGainToIndex(12.0f), 48);
    // Ties go down: 0.25 dB gives 24.5, which becomes 24, and −0.25 dB gives 23.5, which becomes
    // 23. Out-of-range gains are not clamped, so −20 dB gives −16.
    EXPECT_EQ(PeqGainToIndex(0.25f), 24);
    EXPECT_EQ(PeqGainToIndex(-0.25f), 23);
    EXPECT_EQ(PeqGainToIndex(-20.0f), -16);
    EXPECT_EQ(PeqGainToIndex(std::nanf("")), kLowest);
    EXPECT_EQ(PeqGainToIndex(1e30f), kHighest);
    EXPECT_EQ(PeqGainToIndex(-1e30f), kLowest);
}

} // namespace
