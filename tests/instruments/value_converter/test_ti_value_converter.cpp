// The converter's arithmetic and the editors' value texts, as tables written from the
// calendar and the price notation by hand.
#include "instruments/value_converter/ti_value_converter.h"

#include "instruments/canvas/i_exception.h"
#include "instruments/editors/ti_editor_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Each row is one value with every field iConvertValue derives from it. For 1.5: day 1, 12:00 from
// the half day, price 1 and 16 32nds (0.5 × 32). For 15.25 there are 2 whole weeks (15 / 7) and 8
// 32nds. The 256ths come from what is left after the 32nds: for 3.9999999999, 31 32nds leave about
// 0.03125, and 0.03125 × 256 ≈ 7.99 is cut to 7.
TEST(ValueConverter, FieldsOfAValue)
{
    struct Case
    {
        double value;
        std::int64_t days, weeks;
        int h, m, s, ms;
        std::int64_t integer, n32, n256;
        bool pickers;
        double shown;
    };
    // NaN must not reach any cast. Every field is 0, and the value shown back is 0 too.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1.5, 1, 0, 12, 0, 0, 0, 1, 16, 0, true, 1.5},
        // 0.1 is 3 32nds (0.09375) and 1.6 256ths, cut to 1.
        {2.1, 2, 0, 2, 24, 0, 0, 2, 3, 1, true, 2.1},
        {15.25, 15, 2, 6, 0, 0, 0, 15, 8, 0, true, 15.25},
        // Only the fraction counts on the interval and date pages above 1e14.
        {1e15, 0, 0, 0, 0, 0, 0, 1000000000000000, 0, 0, true, 1e15},
        // Time of day from the fraction's magnitude; the price keeps the sign.
        {-1.25, -1, 0, 6, 0, 0, 0, -1, -8, 0, true, -1.25},
        // A whole part beyond 2^53 is not cast.
        {-1e20, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, -1e20},
        {nan, 0, 0, 0, 0, 0, 0, 0, 0, 0, true, 0},
        // A fraction that rounds to a whole day stays on its day.
        {3.9999999999, 3, 0, 23, 59, 59, 999, 3, 31, 7, true, 3.9999999999},
        {-700000.5, -700000, -100000, 12, 0, 0, 0, -700000, -16, 0, false, -700000.5},
    };
    for (const Case& c : cases) {
        const TiValueConverterFields f = iConvertValue(c.value);
        // The row's value is printed with each failure so a failing row can be found in the table.
        const auto ctx = ::testing::Message() << "value " << c.value;
        EXPECT_EQ(f.Days, c.days) << ctx;
        EXPECT_EQ(f.Weeks, c.weeks) << ctx;
        EXPECT_EQ(f.Hours, c.h) << ctx;
        EXPECT_EQ(f.Minutes, c.m) << ctx;
        EXPECT_EQ(f.Seconds, c.s) << ctx;
        EXPECT_EQ(f.MilliSeconds, c.ms) << ctx;
        EXPECT_EQ(f.PriceInteger, c.integer) << ctx;
        EXPECT_EQ(f.Price32nds, c.n32) << ctx;
        EXPECT_EQ(f.Price256ths, c.n256) << ctx;
        // -700000.5 is the one row expecting the pickers off, while 1e15 and -1e20 still expect
        // them on.
        EXPECT_EQ(f.PickersEnabled, c.pickers) << ctx;
        EXPECT_EQ(f.Value, c.shown) << ctx;
    }
}

// iIntervalValue adds the time of day to the day as a fraction. For example, 14 days and 6 hours
// is 14 + 6/24 = 14.25.
TEST(ValueConverter, ComposedValues)
{
    EXPECT_EQ(iIntervalValue(14, 6, 0, 0, 0), 14.25);
    EXPECT_EQ(iIntervalValue(7, 0, 0, 0, 0), 7.0);
    // Day -1 at 06:00 reads back as day -1 at 06:00.
    EXPECT_EQ(iIntervalValue(-1, 6, 0, 0, 0), -1.25);
    // A field past its range (hour 24, minute 60, a negative second, millisecond 1000) gives a
    // result that tests false.
    EXPECT_FALSE(iIntervalValue(1, 24, 0, 0, 0));
    EXPECT_FALSE(iIntervalValue(1, 0, 60, 0, 0));
    EXPECT_FALSE(iIntervalValue(1, 0, 0, -1, 0));
    EXPECT_FALSE(iIntervalValue(1, 0, 0, 0, 1000));
    // Whole part plus 32nds plus 256ths: 2 + 0.09375 + 0.00390625 = 2.09765625.
    EXPECT_EQ(iPriceValue(2, 3, 1), 2.0 + 3.0 / 32 + 1.0 / 256);
}

// Both parsers give 0 for text they refuse, and blanks around the number are allowed. "$1F" is
// read as hexadecimal 31 by the integer parser only, while "0x10", a comma decimal, "inf", "nan"
// and the overflowing "1e999" are refused. 2147483648 is one past the int32 range, so it is
// refused as an integer but read as a float.
TEST(EditorText, IntegersAndFloats)
{
    struct Case
    {
        const char* text;
        std::int32_t integer;
        double number;
    };
    const Case cases[] = {
        {" 12 ", 12, 12},
        {"abc", 0, 0},
        {"", 0, 0},
        {"$1F", 31, 0},
        {"1,5", 0, 0},
        {"inf", 0, 0},
        {"nan", 0, 0},
        {"1e999", 0, 0},
        {"-7", -7, -7},
        {"2.5e3", 0, 2500},
        {"2147483648", 0, 2147483648.0},
        {"0x10", 0, 0},
        {"-2147483648", -2147483647 - 1, -2147483648.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(iEditTextToInteger(QString::fromLatin1(c.text)), c.integer) << c.text;
        EXPECT_EQ(iEditTextToFloat(QString::fromLatin1(c.text)), c.number) << c.text;
    }
    // The text is the shortest form that reads back to the same double, with an exponent for 1e15.
    // Infinity is written as "0".
    EXPECT_EQ(iFloatToEditText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(iFloatToEditText(2.1), QStringLiteral("2.1"));
    EXPECT_EQ(iFloatToEditText(1e15), QStringLiteral("1e+15"));
    EXPECT_EQ(iFloatToEditText(std::numeric_limits<double>::infinity()), QStringLiteral("0"));
    // Each round trip through text must give back the exact same double, not just a close one.
    for (double v : {0.1 + 0.2, 1.0 / 3, -1e-300, 123456789.123})
        EXPECT_EQ(iEditTextToFloat(iFloatToEditText(v)), v) << v;
}

// A day number past kConverterWholeLimit on either side gives the date at that limit, even at the
// int64 extremes.
TEST(ValueConverter, DayNumbersBeyondTheRangeGiveTheDateAtItsEnd)
{
    struct Date
    {
        std::int64_t year = 0;
        int month = 0, day = 0;
        bool operator==(const Date&) const = default;
    };
    auto civil = [](std::int64_t dayNumber) {
        Date d;
        iDayToCivil(dayNumber, d.year, d.month, d.day);
        return d;
    };
    // Each limit first has to convert both ways exactly, so the date at the limit can serve as the
    // expected answer.
    const std::int64_t inRange[] = {kConverterWholeLimit, -kConverterWholeLimit};
    for (const std::int64_t end : inRange) {
        const Date atEnd = civil(end);
        EXPECT_EQ(iCivilToDay(atEnd.year, atEnd.month, atEnd.day), end);
        // One step past the limit, plus the int64 extreme on the same side, where any arithmetic
        // on the day number could overflow.
        const std::int64_t beyond[] = {end + (end > 0 ? 1 : -1),
                                       end > 0 ? std::numeric_limits<std::int64_t>::max()
                                               : std::numeric_limits<std::int64_t>::min()};
        for (const std::int64_t dayNumber : beyond)
            EXPECT_EQ(civil(dayNumber), atEnd) << dayNumber;
    }
}

TEST(EditorText, DateTimes)
{
    // Day 0 is 1899-12-30 at midnight. -1.25 is day -1 with the time taken from the fraction's
    // magnitude, giving 1899-12-29 06:00.
    EXPECT_EQ(iDateTimeToEditText(0), QStringLiteral("1899-12-30 00:00:00.000"));
    EXPECT_EQ(iDateTimeToEditText(1.5), QStringLiteral("1899-12-31 12:00:00.000"));
    EXPECT_EQ(iDateTimeToEditText(-1.25), QStringLiteral("1899-12-29 06:00:00.000"));
    // 2000-03-01 is 36586 days after 1899-12-30.
    EXPECT_EQ(iDateTimeToEditText(36586.0 + 1.0 / 86400000), QStringLiteral("2000-03-01 00:00:00.001"));
    EXPECT_EQ(iEditTextToDateTime(QStringLiteral("2000-03-01")), 36586.0);
    EXPECT_EQ(iEditTextToDateTime(QStringLiteral("1899-12-29 06:00")), -1.25);
    EXPECT_EQ(iEditTextToDateTime(QStringLiteral(" 1899-12-31 12:00:00.000 ")), 1.5);
    // Years 0100 to 9999 are the picker range, and its end days come back as kFirstPickerDay and
    // kLastPickerDay.
    EXPECT_EQ(iEditTextToDateTime(QStringLiteral("0100-01-01")), double(kFirstPickerDay));
    EXPECT_EQ(iEditTextToDateTime(QStringLiteral("9999-12-31")), double(kLastPickerDay));
    // The refused texts are: no date, February 29 in 2001 (not a leap year), month 13, hour 24,
    // year 0 and unpadded fields. Each throws InstrumentError with the text quoted in the message.
    for (const char* bad : {"x", "2001-02-29", "2000-13-01", "2000-01-01 24:00", "0000-01-01", "2000-1-1"}) {
        try {
            iEditTextToDateTime(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const InstrumentError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("'%1' is not a valid date and time").arg(QLatin1String(bad)));
        }
    }
}

} // namespace
