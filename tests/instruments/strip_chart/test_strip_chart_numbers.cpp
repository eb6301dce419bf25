// Numbers of the strip chart's data file: written in one form on every desktop, read from any.
#include "instruments/strip_chart/strip_chart_numbers.h"

#include "instruments/canvas/i_exception.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(StripChartFormatNumber, Table)
{
    // Each row pairs a double with the exact text it must format to. 0.1 + 0.2 needs 17 digits to
    // read back, 999999999999999 stays plain while 1e15 turns to "1E15", and the smallest
    // subnormal shortens to "5E-324".
    const std::pair<double, const char*> rows[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1e-5, "0.00001"},
        {1e-7, "1E-7"},
        {1e15, "1E15"},
        {999999999999999.0, "999999999999999"},
        {-2.5e-6, "-2.5E-6"},
        {1.5e20, "1.5E20"},
        {0, "0"},
        {-3, "-3"},
        {1.25, "1.25"},
        {123456.5, "123456.5"},
        {4.9406564584124654e-324, "5E-324"},
    };
    for (const auto& [value, text] : rows)
        EXPECT_EQ(StripChartFormatNumber(value), QString::fromLatin1(text)) << text;
}

TEST(StripChartFormatNumber, ReadsBackBitForBit)
{
    // These include the largest double and 1/3, whose texts must parse back to the same bits.
    for (double v :
         {0.1, 1.0 / 3, -2.5e-6, 6.02214076e23, 1e-300, 123456789.123456789, 1.7976931348623157e308})
        EXPECT_EQ(StripChartParseNumber(StripChartFormatNumber(v)), v) << v;
}

TEST(StripChartParseNumber, AcceptsEitherSeparatorAndForm)
{
    // A comma separator, a lower-case exponent with a leading zero, blanks around, a plus sign and
    // a trailing point all read.
    const std::pair<const char*, double> rows[] = {
        {"1,5", 1.5}, {"1e-05", 1e-5}, {" 2.5 ", 2.5}, {"1E-7", 1e-7}, {"+4", 4}, {"-0.25", -0.25}, {"3.", 3},
    };
    for (const auto& [text, value] : rows)
        EXPECT_EQ(StripChartParseNumber(QString::fromLatin1(text)), value) << text;
    // NaN never equals itself, so it is checked with isnan.
    EXPECT_TRUE(std::isnan(StripChartParseNumber(QStringLiteral("NAN"))));
}

TEST(StripChartParseNumber, RefusesWithTheText)
{
    // "1e999" overflows a double; "²" is a digit outside ASCII.
    for (const char* text : {"", "abc", "1.2.3", "1e", "--1", "+-1", "1e999", "0x10", "1 2", "²"}) {
        try {
            StripChartParseNumber(QString::fromUtf8(text));
            // Reached only when nothing was thrown.
            ADD_FAILURE() << text;
        } catch (const InstrumentError& e) {
            // The message quotes the text exactly, even when it is empty.
            EXPECT_EQ(
                e.Message(),
                QStringLiteral("'%1' is not a valid floating point value").arg(QString::fromUtf8(text)));
        }
    }
}

} // namespace
