// Printer paper sizes in inches, from the platform's DMPAPER_ codes or from the current
// printer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

double MMToInches(double millimetres);
// Width and height in inches of a DMPAPER_ paper code; unknown codes give Letter.
void GetPaperTypePaperSize(std::int16_t paperCode, double& width, double& height);

// What the current printer says about its paper; nullopt when it has no settings.
struct TPrinterPaper
{
    std::int16_t PaperCode = 0;
    bool Landscape = false;
};
using TPrinterPaperSource = std::function<std::optional<TPrinterPaper>()>;
// Replaces the default printer as the source (tests); an empty function restores it.
void SetPrinterPaperSource(TPrinterPaperSource source);
// The current printer's paper in inches, turned when landscape. Raises "Could not
// initialize printer DeviceMode Structure" when the printer has no settings.
void GetPrinterPaperSize(double& width, double& height);
