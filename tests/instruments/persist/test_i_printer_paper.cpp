// Paper sizes by code and the current printer's paper.
#include "instruments/persist/i_printer_paper.h"
#include "tests/instruments/instrument_files.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(PrinterPaper, PaperSizes)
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
    // Code 9 spot-checked in inches: 210 mm / 25.4 ≈ 8.2677 and 297 mm / 25.4 ≈ 11.6929.
    GetPaperTypePaperSize(9, w, h);
    EXPECT_NEAR(w, 8.2677, 1e-4);
    EXPECT_NEAR(h, 11.6929, 1e-4);
    EXPECT_DOUBLE_EQ(MMToInches(25.4), 1.0);
}

// The source is a callback that returns an optional paper. An empty answer raises the DeviceMode
// message, and by then the callback has been asked twice.
TEST(PrinterPaper, PrinterPaperThroughTheSeam)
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

    // With true as the second field the sides come back swapped, so code 9 reads 11.69 by 8.27.
    // Code 5 with false keeps 8.5 by 14.
    answer = TPrinterPaper{9, true};
    GetPrinterPaperSize(w, h);
    EXPECT_NEAR(w, 11.6929, 1e-4);
    EXPECT_NEAR(h, 8.2677, 1e-4);
    answer = TPrinterPaper{5, false};
    GetPrinterPaperSize(w, h);
    EXPECT_EQ(w, 8.5);
    EXPECT_EQ(h, 14);
    // Clears the source, because the installed lambda holds references to this test's locals, and
    // a later call through it would reach objects that no longer exist.
    SetPrinterPaperSource({});
}
} // namespace
