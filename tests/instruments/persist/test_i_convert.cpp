// Number, text and date conversions, paper sizes, axis scaling and the form helpers.
#include "instruments/canvas/i_exception.h"
#include "instruments/persist/i_convert.h"
#include "tests/instruments/instrument_files.h"

#include <QLocale>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>

namespace {

// Sets a default locale for one test and puts the C locale back.
class LocaleScope
{
public:
    explicit LocaleScope(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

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

    LocaleScope german(QLocale::German);
    EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1,5"));
    EXPECT_EQ(StrToFloat(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(MessageOf([] { StrToFloat(QStringLiteral("1.5")); }),
              "'1.5' is not a valid floating point value");
    EXPECT_EQ(iFormatPrecisionStyle(1.25, 5, 3, ipsSignificantDigits), QStringLiteral("1,25"));
}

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

TEST(Convert, PaperSizes)
{
    struct Case
    {
        int code;
        double w, h; // inches, or millimetres when metric
        bool metric;
    };
    // Every code, written out from the platform's paper list.
    const Case cases[] = {
        {3, 11, 17, 0},        {4, 17, 11, 0},      {5, 8.5, 14, 0},      {6, 5.5, 8.5, 0},
        {7, 7.25, 10.5, 0},    {8, 297, 420, 1},    {9, 210, 297, 1},     {10, 210, 297, 1},
        {11, 148, 210, 1},     {12, 250, 354, 1},   {13, 182, 257, 1},    {14, 8.5, 13, 0},
        {15, 215, 275, 1},     {16, 10, 14, 0},     {17, 11, 17, 0},      {18, 8.5, 11, 0},
        {19, 3.875, 8.875, 0}, {20, 4.125, 9.5, 0}, {21, 4.5, 10.375, 0}, {22, 4.75, 11, 0},
        {23, 5, 11.5, 0},      {24, 17, 22, 0},     {25, 22, 34, 0},      {26, 34, 44, 0},
        {27, 110, 220, 1},     {28, 162, 229, 1},   {29, 324, 458, 1},    {30, 229, 324, 1},
        {31, 114, 162, 1},     {32, 114, 229, 1},   {33, 250, 353, 1},    {34, 176, 250, 1},
        {35, 176, 125, 1},     {36, 110, 230, 1},   {37, 3.875, 7.5, 0},  {38, 3.625, 6.5, 0},
        {39, 14.875, 11, 0},   {40, 8.5, 12, 0},    {41, 8.5, 13, 0},     {42, 250, 353, 1},
        {43, 100, 148, 1},     {44, 9, 11, 0},      {45, 10, 11, 0},      {46, 15, 11, 0},
        {47, 220, 220, 1},     {50, 9.5, 12, 0},    {51, 9.5, 15, 0},     {52, 11.69, 18, 0},
        {53, 9.27, 12.69, 0},  {54, 8.5, 11, 0},    {55, 210, 297, 1},    {56, 9.5, 12, 0},
        {57, 227, 356, 1},     {58, 305, 487, 1},   {59, 8.5, 12.69, 0},  {60, 210, 330, 1},
        {61, 148, 210, 1},     {62, 182, 257, 1},   {63, 322, 445, 1},    {64, 174, 235, 1},
        {65, 201, 276, 1},     {66, 420, 594, 1},   {67, 297, 420, 1},    {68, 322, 445, 1},
        {1, 8.5, 11, 0},       {2, 8.5, 11, 0},     {48, 8.5, 11, 0},     {49, 8.5, 11, 0},
        {0, 8.5, 11, 0},       {-5, 8.5, 11, 0},    {69, 8.5, 11, 0},     {32767, 8.5, 11, 0},
    };
    for (const Case& c : cases) {
        double w = 0, h = 0;
        GetPaperTypePaperSize(static_cast<std::int16_t>(c.code), w, h);
        const double scale = c.metric ? 1 / 25.4 : 1;
        EXPECT_DOUBLE_EQ(w, c.w * scale) << c.code;
        EXPECT_DOUBLE_EQ(h, c.h * scale) << c.code;
    }
    double w = 0, h = 0;
    GetPaperTypePaperSize(9, w, h);
    EXPECT_NEAR(w, 8.2677, 1e-4);
    EXPECT_NEAR(h, 11.6929, 1e-4);
    EXPECT_DOUBLE_EQ(MMToInches(25.4), 1.0);
}

TEST(Convert, PrinterPaperThroughTheSeam)
{
    int asked = 0;
    std::optional<TPrinterPaper> answer;
    SetPrinterPaperSource([&] {
        ++asked;
        return answer;
    });
    double w = 0, h = 0;
    EXPECT_EQ(MessageOf([&] { GetPrinterPaperSize(w, h); }),
              "Could not initialize printer DeviceMode Structure");
    EXPECT_EQ(asked, 2);

    answer = TPrinterPaper{9, true};
    GetPrinterPaperSize(w, h);
    EXPECT_NEAR(w, 11.6929, 1e-4);
    EXPECT_NEAR(h, 8.2677, 1e-4);
    answer = TPrinterPaper{5, false};
    GetPrinterPaperSize(w, h);
    EXPECT_EQ(w, 8.5);
    EXPECT_EQ(h, 14);
    SetPrinterPaperSource({});
}

struct ScaleCase
{
    double min, max;
    int desired, maximum;
    double first, last;
    int ticks;
};

TEST(Convert, AutoScaleAdjustable)
{
    const ScaleCase cases[] = {
        {0, 9.3, 6, 11, 0, 10, 6},
        {-3.2, 7.9, 5, 11, -5, 10, 4},
        {-9.3, 0, 6, 11, -10, 0, 6},
        {4, 4, 6, 11, 4, 4, 2},
    };
    for (const ScaleCase& c : cases) {
        double first = 0, last = 0;
        int ticks = 0;
        GetAutoScaleValuesAdjustable(c.min, c.max, c.desired, c.maximum, first, last, ticks);
        EXPECT_DOUBLE_EQ(first, c.first) << c.min << " " << c.max;
        EXPECT_DOUBLE_EQ(last, c.last) << c.min << " " << c.max;
        EXPECT_EQ(ticks, c.ticks) << c.min << " " << c.max;
    }
}

TEST(Convert, AutoScaleFixed)
{
    const ScaleCase cases[] = {
        {0, 9.3, 6, 11, 0, 9, 10},
        {-3.2, 7.9, 5, 11, -2.5, 7.5, 5},
        {-9.3, -0.5, 6, 11, -8, -1, 8},
    };
    for (const ScaleCase& c : cases) {
        double first = 0, last = 0;
        int ticks = 0;
        GetAutoScaleValuesFixed(c.min, c.max, c.desired, c.maximum, first, last, ticks);
        EXPECT_DOUBLE_EQ(first, c.first) << c.min << " " << c.max;
        EXPECT_DOUBLE_EQ(last, c.last) << c.min << " " << c.max;
        EXPECT_EQ(ticks, c.ticks) << c.min << " " << c.max;
    }
}

TEST(Convert, AutoScaleFarFromZeroFinishes)
{
    // Stepping from zero to 1e12 in steps of 0.2 would never end.
    double first = 0, last = 0;
    int ticks = 0;
    GetAutoScaleValuesAdjustable(1e12, 1e12 + 1, 6, 11, first, last, ticks);
    EXPECT_LE(first, 1e12);
    EXPECT_GE(last, 1e12 + 1);
    EXPECT_LE(ticks, 11);
    GetAutoScaleValuesFixed(1e12, 1e12 + 1, 6, 11, first, last, ticks);
    EXPECT_GE(first, 1e12);
    EXPECT_LE(last, 1e12 + 1);
    GetAutoScaleValuesAdjustable(-1e12 - 1, -1e12, 6, 11, first, last, ticks);
    EXPECT_LE(first, -1e12 - 1);
    EXPECT_GE(last, -1e12);
    GetAutoScaleValuesAdjustable(std::nan(""), 1, 6, 11, first, last, ticks);
    EXPECT_EQ(ticks, 2);
}

TEST(Convert, FormOwnerAndPages)
{
    QWidget window;
    QWidget panel(&window);
    QWidget inner(&panel);
    QObject plain(&inner);
    EXPECT_EQ(GetCustomFormOwner(&plain), &window);
    EXPECT_EQ(GetCustomFormOwner(&inner), &window);
    EXPECT_EQ(GetCustomFormOwner(&window), nullptr);

    QTabWidget pages;
    EXPECT_EQ(GetActivePageIndex(pages), -1);
    pages.addTab(new QWidget, QStringLiteral("a"));
    pages.addTab(new QWidget, QStringLiteral("b"));
    SetActivePageIndex(pages, 1);
    EXPECT_EQ(GetActivePageIndex(pages), 1);
    SetActivePageIndex(pages, 2);
    EXPECT_EQ(GetActivePageIndex(pages), 1);

    QWidget reference(&window), control(&window);
    reference.setGeometry(0, 10, 20, 31);
    control.setGeometry(5, 0, 20, 10);
    iAlignVCenterControl(reference, control);
    EXPECT_EQ(control.y(), 10 + 15 - 5);

    int a = 1, b = 2;
    SwapIntegers(a, b);
    EXPECT_EQ(a * 10 + b, 21);
}

} // namespace
