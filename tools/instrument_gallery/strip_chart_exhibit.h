#pragma once
#include <QString>

// A full strip chart rendered to a PNG and printed to a PDF.
void RenderStripChartExhibit(const QString& pngFile, const QString& pdfFile);
