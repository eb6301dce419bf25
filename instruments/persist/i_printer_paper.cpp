/*
 * Gives paper sizes in inches, either for a platform paper code or for the current printer's
 * paper. The current paper comes from a replaceable source, which by default asks Qt's default
 * printer. Table entries are in inches or millimetres, and millimetre entries are converted on
 * lookup. Unknown codes fall back to 8.5 by 11 inches, and landscape swaps width and height.
 */
#include "instruments/persist/i_printer_paper.h"
#include "instruments/canvas/i_exception.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <array>
#include <utility>

double MMToInches(double millimetres)
{
    // Millimetres become centimetres, then 2.54 cm make an inch: 210 mm gives 21 / 2.54 ≈ 8.27 in.
    return millimetres / 10 / 2.54;
}

namespace {

struct PaperSize
{
    std::int16_t code;
    double width, height;
    // When true, width and height are millimetres; otherwise they are inches.
    bool metric;
};

// The platform's paper codes 3 .. 68 (48 and 49 are unused).
constexpr std::array<PaperSize, 64> kPaperSizes{{
    {3, 11, 17, false},        {4, 17, 11, false},      {5, 8.5, 14, false},      {6, 5.5, 8.5, false},
    {7, 7.25, 10.5, false},    {8, 297, 420, true},     {9, 210, 297, true},      {10, 210, 297, true},
    {11, 148, 210, true},      {12, 250, 354, true},    {13, 182, 257, true},     {14, 8.5, 13, false},
    {15, 215, 275, true},      {16, 10, 14, false},     {17, 11, 17, false},      {18, 8.5, 11, false},
    {19, 3.875, 8.875, false}, {20, 4.125, 9.5, false}, {21, 4.5, 10.375, false}, {22, 4.75, 11, false},
    {23, 5, 11.5, false},      {24, 17, 22, false},     {25, 22, 34, false},      {26, 34, 44, false},
    {27, 110, 220, true},      {28, 162, 229, true},    {29, 324, 458, true},     {30, 229, 324, true},
    {31, 114, 162, true},      {32, 114, 229, true},    {33, 250, 353, true},     {34, 176, 250, true},
    {35, 176, 125, true},      {36, 110, 230, true},    {37, 3.875, 7.5, false},  {38, 3.625, 6.5, false},
    {39, 14.875, 11, false},   {40, 8.5, 12, false},    {41, 8.5, 13, false},     {42, 250, 353, true},
    {43, 100, 148, true},      {44, 9, 11, false},      {45, 10, 11, false},      {46, 15, 11, false},
    {47, 220, 220, true},      {50, 9.5, 12, false},    {51, 9.5, 15, false},     {52, 11.69, 18, false},
    {53, 9.27, 12.69, false},  {54, 8.5, 11, false},    {55, 210, 297, true},     {56, 9.5, 12, false},
    {57, 227, 356, true},      {58, 305, 487, true},    {59, 8.5, 12.69, false},  {60, 210, 330, true},
    {61, 148, 210, true},      {62, 182, 257, true},    {63, 322, 445, true},     {64, 174, 235, true},
    {65, 201, 276, true},      {66, 420, 594, true},    {67, 297, 420, true},     {68, 322, 445, true},
}};

std::optional<TPrinterPaper> DefaultPrinterPaper()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return std::nullopt;
    QPrinter printer(info);
    TPrinterPaper paper;
    // The paper code is Qt's Windows paper id of the printer's page size.
    paper.PaperCode = static_cast<std::int16_t>(printer.pageLayout().pageSize().windowsId());
    paper.Landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    return paper;
}

TPrinterPaperSource& PaperSource()
{
    // Empty until SetPrinterPaperSource installs one; while empty, GetPrinterPaperSize asks the
    // default printer instead.
    static TPrinterPaperSource source;
    return source;
}

} // namespace

void GetPaperTypePaperSize(std::int16_t paperCode, double& width, double& height)
{
    // Letter size stays when the code is not in the table, for example 48 or 49.
    width = 8.5;
    height = 11;
    for (const PaperSize& p : kPaperSizes) {
        if (p.code != paperCode) continue;
        // Code 9 is metric 210 by 297, so it yields about 8.27 by 11.69 inches.
        width = p.metric ? MMToInches(p.width) : p.width;
        height = p.metric ? MMToInches(p.height) : p.height;
        return;
    }
}

void SetPrinterPaperSource(TPrinterPaperSource source)
{
    PaperSource() = std::move(source);
}

void GetPrinterPaperSize(double& width, double& height)
{
    const TPrinterPaperSource& source = PaperSource();
    auto ask = [&] { return source ? source() : DefaultPrinterPaper(); };
    std::optional<TPrinterPaper> paper = ask();
    if (!paper) paper = ask(); // a printer selected again may have its settings by now
    // Only two failed attempts in a row end in this error.
    if (!paper) throw InstrumentError("Could not initialize printer DeviceMode Structure");
    GetPaperTypePaperSize(paper->PaperCode, width, height);
    // Landscape turns code 9 into 11.69 wide by 8.27 high.
    if (paper->Landscape) std::swap(width, height);
}
