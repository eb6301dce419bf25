// The strip chart's number rules without a canvas: pixel mapping, label decimals, date texts
// and where a printout puts the chart.
#include "instruments/canvas/canvas_tools.h"
#include "instruments/strip_chart/strip_chart_format.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLocale>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace {

TEST(StripChartFormat, MappingRoundsHalvesToEven)
{
    // One pixel per unit, so the value is the unrounded offset.
    EXPECT_EQ(StripChartPixelOffset(0.5, 0, 400, 400), 0);
    // 1.5 rounds up to 2 and 2.5 rounds down to 2: halves go to the even neighbour.
    EXPECT_EQ(StripChartPixelOffset(1.5, 0, 400, 400), 2);
    EXPECT_EQ(StripChartPixelOffset(2.5, 0, 400, 400), 2);
    EXPECT_EQ(StripChartPixelOffset(400, 0, 400, 400), 400);
    // Far outside the plot the offset stays exact instead of wrapping an int.
    EXPECT_EQ(StripChartPixelOffset(1e12, 0, 10, 400), 4e13);
}

TEST(StripChartFormat, InlineRoundingIsTheLibrarysHalfToEven)
{
    // Cases include the largest double below 0.5, where floor(v + 0.5) would give 1; 2^52 − 0.5,
    // the largest value with a half fraction; 2^53 + 1, which reads as 2^53; the smallest
    // subnormal; and the infinities.
    const double cases[] = {0.0,
                            -0.0,
                            0.3,
                            -0.3,
                            0.5,
                            -0.5,
                            1.5,
                            -1.5,
                            2.5,
                            -2.5,
                            0.49999999999999994,
                            -0.49999999999999994,
                            1234567.5,
                            4503599627370495.5,
                            -4503599627370495.5,
                            4503599627370496.0,
                            9007199254740993.0,
                            1e300,
                            -1e300,
                            5e-324,
                            INFINITY,
                            -INFINITY};
    for (double v : cases) {
        // std::nearbyint in the default rounding mode rounds halves to even and never raises the
        // inexact flag.
        const double want = std::nearbyint(v);
        const double got = StripChartRound(v);
        EXPECT_EQ(got, want) << v;
        // Also checks the sign, since −0.3 and −0.5 must round to −0.0, not +0.0.
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << v;
    }
    EXPECT_TRUE(std::isnan(StripChartRound(NAN)));
}

TEST(StripChartFormat, UnusableAxesMapToNothing)
{
    EXPECT_TRUE(std::isnan(StripChartPixelOffset(5, 5, 5, 400)));
    EXPECT_TRUE(std::isnan(StripChartPixelOffset(5, 0, INFINITY, 400)));
    EXPECT_TRUE(std::isnan(StripChartPixelOffset(NAN, 0, 10, 400)));
    // max − min here is 2e308, which overflows to infinity, so no finite scale exists.
    EXPECT_TRUE(std::isnan(StripChartPixelOffset(1, -1e308, 1e308, 400))); // span overflows
}

struct DecimalsCase
{
    double min, max;
    TiPrecisionStyle style;
    int precision;
    int decimals;
};

class StripChartDecimalsTable : public testing::TestWithParam<DecimalsCase>
{
};

TEST_P(StripChartDecimalsTable, SpanShowsItsSignificantDigits)
{
    const DecimalsCase& c = GetParam();
    EXPECT_EQ(StripChartDecimals(c.min, c.max, c.style, c.precision), c.decimals);
}

// With a significant-digits style, the decimals are the precision less the span's digits before
// the point. For example, 0..100 at 3 gives 3 − 3 = 0, and 0..0.0123 at 2 gives 3 because the
// first significant digit is in the second decimal place. A fixed style returns the precision as
// given.
INSTANTIATE_TEST_SUITE_P(Cases, StripChartDecimalsTable,
                         testing::Values(DecimalsCase{0, 10, ipsSignificantDigits, 2, 0},
                                         DecimalsCase{0, 0.5, ipsSignificantDigits, 3, 3},
                                         DecimalsCase{0, 100, ipsSignificantDigits, 3, 0},
                                         DecimalsCase{7, 7, ipsSignificantDigits, 3, 2},
                                         DecimalsCase{0, 0.0123, ipsSignificantDigits, 2, 3},
                                         DecimalsCase{0, 100, ipsSignificantDigits, 0, 0},
                                         DecimalsCase{0, 100, ipsFixedDecimalPoints, 3, 3},
                                         DecimalsCase{-1e300, 1e300, ipsSignificantDigits, 3, 0},
                                         DecimalsCase{0, INFINITY, ipsSignificantDigits, 3, 0}));

// Twenty significant digits leave as decimals what the span's whole digits do not take; the
// spans sit on either side of a new digit, below and above 1e15.
TEST(StripChartFormat, DecimalsCountTheWholeDigitsOfWideSpans)
{
    struct Case
    {
        double span;
        int decimals;
    };
    const Case cases[] = {{9.75, 19},
                          {10, 18},
                          {99.5, 18},
                          {100, 17},
                          {999999, 14},
                          {1000000, 13},
                          {999999999999999, 5},
                          {1e15, 4},
                          {9999999999999998, 4},
                          {1e16, 3},
                          {123456789012345678.0, 2},
                          {1e19, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StripChartDecimals(0, c.span, ipsSignificantDigits, 20), c.decimals) << c.span;
}

TEST(StripChartFormat, NumbersKeepEveryWholeDigit)
{
    EXPECT_EQ(StripChartNumberText(100, 3), "100.000");
    EXPECT_EQ(StripChartNumberText(1234567.25, 2), "1234567.25"); // no group separator
    const QString huge = StripChartNumberText(1e300, 0);
    // 1e300 with no decimals is 301 characters. The double is not exactly 10^300, so only the
    // leading digits are checked.
    EXPECT_EQ(huge.size(), 301);
    EXPECT_TRUE(huge.startsWith("1000000000"));
}

// The texts are Qt's own 'f' formatting in the default locale, which the labels used to be made
// with: over a generated table of values (halfway cases, -0, the ends of the double range, and
// random bit patterns) at every count of decimals a label may have.
TEST(StripChartFormat, NumbersAreQtsTexts)
{
    // Qt's 'f' text with the group separator left out is the expected output for every case.
    QLocale qt;
    qt.setNumberOptions(QLocale::OmitGroupSeparator);
    std::vector<std::pair<double, int>> cases;
    for (const double v : {0.0,
                           -0.0,
                           0.125,
                           -0.125,
                           0.375,
                           2.5,
                           -2.5,
                           0.5,
                           1.5,
                           9.995,
                           99.5,
                           -0.0001,
                           0.05,
                           1e300,
                           -1e300,
                           1e-300,
                           5e-324,
                           -5e-324,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           123456789012345678.0,
                           1e21,
                           1e22})
        for (const int d : {0, 1, 2, 3, 5, 17, 20, 30, 300, 340})
            cases.emplace_back(v, d);
    // A fixed seed makes the random cases the same on every run.
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; ++i) {
        double v = 0;
        // Random 64-bit patterns, skipping infinities and NaNs, cover every exponent, and each is
        // paired with 0 to 340 decimals.
        do
            v = std::bit_cast<double>(random());
        while (!std::isfinite(v));
        cases.emplace_back(v, static_cast<int>(random() % 341));
        // Few binary digits, so that many lie halfway between two texts.
        const double coarse =
            std::ldexp(static_cast<double>(random() % 100000), -static_cast<int>(random() % 24));
        cases.emplace_back(random() % 2 ? coarse : -coarse, static_cast<int>(random() % 25));
    }
    for (const auto& [v, d] : cases)
        ASSERT_EQ(StripChartNumberText(v, d), qt.toString(v, 'f', d)) << std::hexfloat << v << " " << d;
}

// A long label is placed by its characters' advances: they add up to what QFontMetrics gives
// the whole text, and the piece drawn holds every character that shows, with one to spare on
// each side, starting where that character starts in the whole line.
TEST(StripChartFormat, LongLabelsArePlacedByTheirCharactersAdvances)
{
    for (const bool bold : {false, true}) {
        TFont label;
        label.SetStyle(bold ? fsBold : 0u);
        const QFont font = ToQFont(label);
        const TiStripChartNumberAdvances advances(font);
        const QFontMetricsF metrics(font);
        for (const QString& text : {StripChartNumberText(1e300, 0), StripChartNumberText(-1e300 / 7, 3),
                                    StripChartNumberText(1e-300, 303), QStringLiteral("1.5")}) {
            int advance = -1;
            ASSERT_TRUE(advances.Advance(text, advance));
            EXPECT_EQ(advance, QFontMetrics(font).horizontalAdvance(text));
            // Windows place the text starting inside the area, starting left of it, lying entirely
            // to its left when short, and crossing its right edge at 290.
            for (const auto& [x, from, to] : {std::tuple{10, 0, 300}, std::tuple{-1500, 0, 300},
                                              std::tuple{-5000, 0, 300}, std::tuple{290, 0, 300}}) {
                const auto piece = advances.Visible(text, x, from, to);
                const qsizetype end = piece.First + piece.Count;
                for (qsizetype i = 0; i < text.size(); ++i) {
                    const qreal left = x + metrics.horizontalAdvance(text.left(i));
                    const qreal right = x + metrics.horizontalAdvance(text.left(i + 1));
                    // Only characters that overlap the range [from, to) must be in the drawn
                    // piece, along with the neighbour on each side that exists.
                    if (right <= from || left >= to) continue;
                    const bool spareBefore = i == 0 || i - 1 >= piece.First;
                    const bool spareAfter = i == text.size() - 1 || i + 1 < end;
                    EXPECT_TRUE(i >= piece.First && i < end && spareBefore && spareAfter)
                        << text.size() << " " << x << " " << i;
                }
                if (piece.Count > 0) {
                    EXPECT_EQ(piece.X, x + QFontMetrics(font).horizontalAdvance(text.left(piece.First)));
                }
            }
        }
        int unused = 0;
        // Text containing characters other than those of a number has no per-character advance, so
        // Advance reports failure.
        EXPECT_FALSE(advances.Advance(QStringLiteral("12 V"), unused));
    }
    QFont kerned = ToQFont(TFont());
    kerned.setKerning(true);
    int advance = 0;
    // With kerning, advances depend on character pairs and cannot be added up one by one, so
    // Advance refuses.
    EXPECT_FALSE(TiStripChartNumberAdvances(kerned).Advance(QStringLiteral("10"), advance));
}

// The kept texts are those StripChartNumberText gives at the time of asking: for the locale
// of the moment, for -0 and 0 apart, and past the number of texts kept.
TEST(StripChartFormat, KeptNumberTextsFollowTheLocale)
{
    struct DefaultLocale
    {
        QLocale saved;
        // Restores the default locale even when an assertion fails, so the other tests do not run
        // in German.
        ~DefaultLocale() { QLocale::setDefault(saved); }
    } restore;
    QLocale::setDefault(QLocale::c());
    TiStripChartNumberTexts texts;
    EXPECT_EQ(texts.Text(1.5, 2), "1.50");
    EXPECT_EQ(texts.Text(1.5, 1), "1.5");
    EXPECT_EQ(texts.Text(1234.5, 1), "1234.5");
    // −0.0 has its own kept text, separate from 0.0, and must match whatever StripChartNumberText
    // gives for it.
    EXPECT_EQ(texts.Text(-0.0, 1), StripChartNumberText(-0.0, 1));
    EXPECT_EQ(texts.Text(0.0, 1), "0.0");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(texts.Text(1.5, 2), "1,50");
    EXPECT_EQ(texts.Text(1234.5, 1), "1234,5"); // still no group separator
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(texts.Text(1.5, 2), "1.50");
    // Three rounds of 100 values ask for texts again after the kept set has filled and turned
    // over, and each must still be right.
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(texts.Text(i * 0.25, 2), QString::number(i * 0.25, 'f', 2)) << i;
}

struct DateCase
{
    const char* format;
    double dateTime;
    const char* text;
};

class StripChartDateTable : public testing::TestWithParam<DateCase>
{
};

TEST_P(StripChartDateTable, FormatsTheClassLibraryCodes)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(StripChartFormatDateTime(QString::fromLatin1(c.format), c.dateTime),
              QString::fromLatin1(c.text));
}

// Day 45000 is Wednesday 15 March 2023.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripChartDateTable,
    testing::Values(DateCase{"yyyy-mm-dd hh:nn:ss", 45000.5, "2023-03-15 12:00:00"},
                    DateCase{"d/m/yy", 45000, "15/3/23"}, DateCase{"ddd dddd", 45000, "Wed Wednesday"},
                    DateCase{"mmm mmmm", 45000, "Mar March"}, DateCase{"ddddd", 45000, "3/15/2023"},
                    DateCase{"dddddd", 45000, "Wednesday, March 15, 2023"},
                    DateCase{"hh:mm", 45000 + 12.0 / 24 + 5.0 / 1440, "12:05"},
                    DateCase{"h:nn am/pm", 0.75, "6:00 pm"}, DateCase{"h:nn AM/PM", 0.25, "6:00 AM"},
                    DateCase{"h a/p", 0.75, "6 p"}, DateCase{"hh ampm", 0.5, "12 PM"},
                    DateCase{"hh:nn:ss.zzz", 0.5 + 1.123 / 86400, "12:00:01.123"},
                    DateCase{"'day' d \"of\" mmmm", 45000, "day 15 of March"}, DateCase{"t", 0.75, "6:00 PM"},
                    DateCase{"tt", 0.75 + 7.0 / 86400, "6:00:07 PM"}, DateCase{"c", 2.0, "1/1/1900"},
                    DateCase{"c", 2.25, "1/1/1900 6:00:00 AM"}, DateCase{"hh:nn", NAN, "00:00"}));

TEST(StripChartFormat, DayCountFormLeadsWithWholeDays)
{
    // 3.5 days puts the whole days, 3, before the clock time 12:00; the third case shows
    // surrounding spaces trimmed away.
    EXPECT_EQ(StripChartDateText("Jhh:nn", 3.5, true), "3 12:00");
    EXPECT_EQ(StripChartDateText("jhh:nn", 3.5, false), "312:00");
    EXPECT_EQ(StripChartDateText(" hh:nn ", 0.5, true), "12:00");
}

struct PrintCase
{
    int paperW, paperH;
    int left, top, right, bottom; // the chart, right and bottom exclusive
    int firstComment;
};

class StripChartPrintTable : public testing::TestWithParam<PrintCase>
{
};

TEST_P(StripChartPrintTable, ChartFillsThePageInsideItsMargins)
{
    const PrintCase& c = GetParam();
    const QRect paper(0, 0, c.paperW, c.paperH);
    // Paper and printable area are the same here, 600 pixels per inch, with half-inch margins (300
    // pixels). Letter portrait gives a width of 5100 − 600 = 4500, which is 9 times 500, so the
    // height is 250 × 9 = 2250 and the bottom is 300 + 2250 = 2550.
    const TiStripChartPrintGeometry g =
        StripChartPrintGeometry(paper, paper, 600, 600, 0.5, 0.5, 0.5, 0.5, 500, 250, 100, 0);
    EXPECT_EQ(g.Chart.left(), c.left);
    EXPECT_EQ(g.Chart.top(), c.top);
    EXPECT_EQ(g.Chart.right() + 1, c.right);
    // A4's 4361 / 500 gives a height of 2180.5, so the bottom lands within a pixel of 2480.
    EXPECT_NEAR(g.Chart.bottom() + 1, c.bottom, 1);
    EXPECT_NEAR(g.FirstCommentY, c.firstComment, 1);
}

// Letter portrait and landscape and A4 portrait, all at 600 pixels per inch.
INSTANTIATE_TEST_SUITE_P(Cases, StripChartPrintTable,
                         testing::Values(PrintCase{5100, 6600, 300, 300, 4800, 2550, 2550},
                                         PrintCase{6600, 5100, 300, 300, 6300, 3300, 3300},
                                         PrintCase{4961, 7016, 300, 300, 4661, 2480, 2480}));

TEST(StripChartFormat, PrintMarginsStayInsideThePrintableArea)
{
    const TiStripChartPrintGeometry g =
        StripChartPrintGeometry(QRect(0, 0, 5100, 6600), QRect(400, 400, 4300, 5800), 600, 600, 0.5, 0.5, 0.5,
                                0.5, 500, 250, 100, 0.5);
    EXPECT_EQ(g.Chart.left(), 400);
    EXPECT_EQ(g.Chart.right() + 1, 4700); // scale (4700 - 400) / 500
    EXPECT_EQ(g.FirstCommentY, 400 + 2150 + 50);
    EXPECT_DOUBLE_EQ(g.CommentStep, 150);
}

} // namespace
