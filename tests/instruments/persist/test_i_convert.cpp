// Number, text and date conversions.
#include "instruments/canvas/i_exception.h"
#include "instruments/persist/i_convert.h"
#include "tests/instruments/instrument_files.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Sets a default locale for one test and puts the C locale back.
class LocaleScope
{
public:
    // This sets the default QLocale on construction. The destructor always puts back the C locale
    // rather than the locale that was there before, so the other tests assume C is the default.
    explicit LocaleScope(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

// StrToInt trims spaces and reads "$" and "0x" as hex. Hex is taken as 32 bits, so $FFFFFFFF is
// -1. The minimum is written as -2147483647 - 1 to keep the literal an int. A value past 32 bits
// is refused, whether decimal (2147483648) or hex ($1FFFFFFFF), and the message quotes the text as
// given.
TEST(Convert, StrToIntAndItsErrors)
{
    EXPECT_EQ(StrToInt(QStringLiteral("42")), 42);
    EXPECT_EQ(StrToInt(QStringLiteral(" -7 ")), -7);
    EXPECT_EQ(StrToInt(QStringLiteral("$FF")), 255);
    EXPECT_EQ(StrToInt(QStringLiteral("0x10")), 16);
    EXPECT_EQ(StrToInt(QStringLiteral("$FFFFFFFF")), -1);
    EXPECT_EQ(StrToInt(QStringLiteral("-2147483648")), -2147483647 - 1);
    for (const char* bad : {"", "x", "1.5", "2147483648", "$", "$1FFFFFFFF", "--1", "1 2"})
        EXPECT_EQ(MessageOf([&] { StrToInt(QString::fromLatin1(bad)); }),
                  std::string("'") + bad + "' is not a valid integer value");
}

// A lower-case "b" prefix means binary and "o" means octal; "B101" is refused. Thirty-two ones, or
// o37777777777, fill 32 bits and read as -1. In the bad list, "b1" and the run of zeros are
// adjacent literals that join into one entry of 33 binary digits, and o40000000000 is one past 32
// bits.
TEST(Convert, iStrToInt)
{
    EXPECT_EQ(iStrToInt(QStringLiteral("b101")), 5);
    EXPECT_EQ(iStrToInt(QStringLiteral("o17")), 15);
    EXPECT_EQ(iStrToInt(QStringLiteral("42")), 42);
    EXPECT_EQ(iStrToInt(QStringLiteral("b") + QString(32, u'1')), -1);
    EXPECT_EQ(iStrToInt(QStringLiteral("o37777777777")), -1);
    // A digit outside its base, a prefix alone and more than 32 bits are refused.
    for (const char* bad : {"b2", "o8", "b", "o",
                            "b1"
                            "00000000000000000000000000000000",
                            "o40000000000", "B101"})
        EXPECT_EQ(MessageOf([&] { iStrToInt(QString::fromLatin1(bad)); }),
                  std::string("'") + bad + "' is not a valid integer value");
}

// The value is unsigned 32-bit. With pad set, digits is a minimum width filled with leading zeros
// (5 in binary with 8 gives 00000101). The width never cuts a number (ABC stays whole at width 2),
// and without pad it is ignored ("7", not "007"). An unknown style (9) gives "0".
TEST(Convert, iIntToStr)
{
    struct Case
    {
        std::uint32_t value;
        TiIntegerFormatStyle style;
        int digits;
        bool pad;
        const char* text;
    };
    const Case cases[] = {
        {255, iifsHex, 4, true, "00FF"},
        {0, iifsBinary, 0, false, "0"},
        {5, iifsBinary, 8, true, "00000101"},
        {0xFFFFFFFF, iifsInteger, 0, false, "4294967295"},
        {0xFFFFFFFF, iifsOctal, 0, false, "37777777777"}, // all 32 bits, not the low 30
        {0xFFFFFFFF, iifsHex, 0, false, "FFFFFFFF"},
        {0xABC, iifsHex, 2, true, "ABC"},
        {7, iifsOctal, 3, false, "7"},
        {7, static_cast<TiIntegerFormatStyle>(9), 0, false, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iIntToStr(c.value, c.style, c.digits, c.pad), QString::fromLatin1(c.text)) << c.text;
}

// FloatToStr gives the shortest text that reads back (0.1, not a long expansion) and writes the
// exponent as "e+20". StrToFloat trims spaces and takes a leading point. Only the default locale's
// separator is accepted: a comma is refused in C. For the bad list the check asks only that each
// input raises some message.
TEST(Convert, FloatsFollowTheLocaleSeparator)
{
    EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(FloatToStr(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(FloatToStr(1e20), QStringLiteral("1e+20"));
    EXPECT_EQ(StrToFloat(QStringLiteral(" 1.5e3 ")), 1500.0);
    EXPECT_EQ(StrToFloat(QStringLiteral(".5")), 0.5);
    EXPECT_EQ(MessageOf([] { StrToFloat(QStringLiteral("1,5")); }),
              "'1,5' is not a valid floating point value");
    for (const char* bad : {"", "inf", "nan", "1e999", "1.5x", "+-1"})
        EXPECT_NE(MessageOf([&] { StrToFloat(QString::fromLatin1(bad)); }), "no error") << bad;

    // Under German both directions switch to the comma and refuse the point, and
    // iFormatPrecisionStyle follows the same locale.
    LocaleScope german(QLocale::German);
    EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(StrToFloat(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(MessageOf([] { StrToFloat(QStringLiteral("1.5")); }),
              "'1.5' is not a valid floating point value");
    EXPECT_EQ(iFormatPrecisionStyle(1.25, 5, 3, ipsSignificantDigits), QStringLiteral("1,25"));
}

// SeparateStrings splits at the first separator and trims both sides. With no separator it empties
// both outputs, overwriting "x" and "y".
TEST(Convert, SeparateStringsAndPropertyValues)
{
    QString left = QStringLiteral("x"), right = QStringLiteral("y");
    SeparateStrings(QStringLiteral("a = b"), QStringLiteral("="), left, right);
    EXPECT_EQ(left, QStringLiteral("a"));
    EXPECT_EQ(right, QStringLiteral("b"));
    SeparateStrings(QStringLiteral("a = b = c"), QStringLiteral("="), left, right);
    EXPECT_EQ(right, QStringLiteral("b = c"));
    SeparateStrings(QStringLiteral("none"), QStringLiteral("="), left, right);
    EXPECT_TRUE(left.isEmpty());
    EXPECT_TRUE(right.isEmpty());

    // GetPropertyValueString matches the name without regard to case, trims the value and removes
    // the matched line from the list. On a miss it returns false and leaves the list alone, but
    // the value still holds the last line's value ("1" from Tag = 1).
    QStringList lines{QStringLiteral("Width = 5"), QStringLiteral("font.color = 255 "),
                      QStringLiteral("Tag = 1")};
    QString value;
    EXPECT_TRUE(GetPropertyValueString(QStringLiteral("Font.Color"), value, lines));
    EXPECT_EQ(value, QStringLiteral("255"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Width = 5"), QStringLiteral("Tag = 1")}));
    EXPECT_FALSE(GetPropertyValueString(QStringLiteral("Height"), value, lines));
    EXPECT_EQ(value, QStringLiteral("1")); // the last line examined
    EXPECT_EQ(lines.size(), 2);
}

// In significant-digits style, the decimals are three minus the integer digits and never go below
// zero: 50 gives 1, 5000 gives 0, 0.5 gives 3 and 0.05 gives 4. When the first value is 0, 5 as
// the second gives 2 and 0 gives 1. Precision 0 gives 0, fixed style returns the precision as
// given, and an unknown style gives 0. Formatting rounds 2.5 to "3" and -0.125 to "-0.1".
TEST(Convert, GetDecimalPointsAndFormatting)
{
    EXPECT_EQ(GetDecimalPoints(0, 5, 3, ipsSignificantDigits), 2);
    EXPECT_EQ(GetDecimalPoints(50, 0, 3, ipsSignificantDigits), 1);
    EXPECT_EQ(GetDecimalPoints(0.5, 0, 3, ipsSignificantDigits), 3);
    EXPECT_EQ(GetDecimalPoints(0.05, 0, 3, ipsSignificantDigits), 4);
    EXPECT_EQ(GetDecimalPoints(0, 0, 3, ipsSignificantDigits), 1);
    EXPECT_EQ(GetDecimalPoints(5000, 0, 3, ipsSignificantDigits), 0);
    EXPECT_EQ(GetDecimalPoints(0, 5, 0, ipsSignificantDigits), 0);
    EXPECT_EQ(GetDecimalPoints(0, 5, 4, ipsFixedDecimalPoints), 4);
    EXPECT_EQ(GetDecimalPoints(0, 5, 4, static_cast<TiPrecisionStyle>(7)), 0);
    EXPECT_EQ(iFormatPrecisionStyle(3.14159, 5, 3, ipsSignificantDigits), QStringLiteral("3.14"));
    EXPECT_EQ(iFormatPrecisionStyle(2.5, 1, 0, ipsFixedDecimalPoints), QStringLiteral("3"));
    EXPECT_EQ(iFormatPrecisionStyle(-0.125, 1, 1, ipsFixedDecimalPoints), QStringLiteral("-0.1"));
}

// Dates count days, so 1.5 days is 129600 seconds, 2160 minutes and 36 hours. A count past the int
// range, or from NaN, stops at 2147483647 instead of wrapping: 50 days is 4,320,000,000 ms. A
// fraction of 1234 ms comes back as exactly 1234.
TEST(Convert, DateCounts)
{
    EXPECT_EQ(DateToSeconds(1.5), 129600);
    EXPECT_EQ(DateToMilliSeconds(1.5), 129600000);
    EXPECT_EQ(DateToMinutes(1.5), 2160);
    EXPECT_EQ(DateToHours(1.5), 36);
    EXPECT_EQ(DateToMinutes(-1.5), 10000);
    EXPECT_EQ(DateToSeconds(-1.5), 2147483647);
    EXPECT_EQ(DateToMilliSeconds(50), 2147483647); // beyond 32 bits, not wrapped
    EXPECT_EQ(DateToSeconds(100000), 2147483647);
    EXPECT_EQ(DateToHours(std::nan("")), 2147483647);
    EXPECT_EQ(DateToMilliSeconds(1.0 / 86400000 * 1234), 1234);

    // iDecodeDate puts day 0 at 1899-12-30 and ignores the fraction of the day, so -1.5 falls on
    // the 29th. A value far out of range (1e300) gives 0 for the year, month and day.
    int y = 0, m = 0, d = 0;
    iDecodeDate(0, y, m, d);
    EXPECT_EQ((std::array{y, m, d}), (std::array{1899, 12, 30}));
    iDecodeDate(45000.75, y, m, d);
    EXPECT_EQ((std::array{y, m, d}), (std::array{2023, 3, 15}));
    iDecodeDate(-1.5, y, m, d);
    EXPECT_EQ((std::array{y, m, d}), (std::array{1899, 12, 29}));
    iDecodeDate(1e300, y, m, d);
    EXPECT_EQ((std::array{y, m, d}), (std::array{0, 0, 0}));
}

} // namespace
