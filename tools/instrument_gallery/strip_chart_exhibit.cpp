// The strip chart of the gallery: too large for a cell, so it gets a picture and a printed page
// of its own, both made by the chart itself.
#include "strip_chart_exhibit.h"

#include "instruments/strip_chart/ti_strip_chart.h"

#include <QPrinter>

#include <cmath>
#include <random>

void RenderStripChartExhibit(const QString& pngFile, const QString& pdfFile)
{
    TiStripChart chart;
    chart.SetBounds(0, 0, 900, 420);
    chart.SetAutoScaleEnabled(false);
    chart.RemoveAllChannels();
    chart.SetRingBufferSize(100000);
    chart.SetDiscontinuousDataEnabled(true);
    const TColor colors[8] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x0080FF, 0xFFFFFF};
    const TiChannelLineStyle styles[8] = {iclsSolid, iclsSolid, iclsDash,  iclsSolid,
                                          iclsDot,   iclsSolid, iclsSolid, iclsDashDot};
    for (int c = 0; c < 8; ++c)
        chart.AddChannel(QStringLiteral("Ch %1").arg(c + 1), colors[c], styles[c], c == 0 ? 2 : 0);
    chart.SetChannelControlLimits(0, true, 85, iclsDash, true, 15, iclsDash);
    chart.SetChannelWarningLimits(0, true, 75, iclsDot, true, 25, iclsDot);
    chart.AddLabelChannel(95);
    chart.SetTitleText(QStringLiteral("Strip chart: 8 channels, 100000 samples each"));
    chart.SetYAxisTitle(QStringLiteral("Level"));
    chart.SetXAxisTitle(QStringLiteral("Time of day"));
    chart.SetXAxisDateTimeEnabled(true);
    chart.SetXAxisDateTimeFormatString(QStringLiteral("hh:nn:ss"));
    chart.SetXAxisTickMajorCount(6);

    // 120000 samples a tenth of a second apart on 15 March 2023 from noon; the ring keeps the
    // newest 100000 and the window shows the last minute.
    const double start = 45000.5, step = 0.1 / 86400;
    std::mt19937 random(19);
    std::normal_distribution<double> noise(0, 1);
    double walk[8] = {50, 40, 60, 30, 70, 20, 80, 55};
    chart.BeginUpdate();
    for (int i = 0; i < 120000; ++i) {
        const int k = chart.AddIndexTime(start + i * step);
        for (int c = 0; c < 8; ++c) {
            walk[c] = std::clamp(walk[c] + noise(random) * (c == 7 ? 3.0 : 0.4), 2.0, 98.0);
            // A gap in channel 4 shows how nulls break its line.
            if (c == 3 && i % 200 < 20)
                chart.SetChannelDataNull(c, k);
            else
                chart.SetChannelData(c, k, c == 2 ? 50 + 30 * std::sin(i / 40.0) : walk[c]);
        }
        if (i % 150 == 0) chart.SetLabelChannelText(0, k, QStringLiteral("E%1").arg(i / 150 % 100));
    }
    chart.EndUpdate();
    const double last = start + 119999 * step;
    chart.SetXAxisMinMax(last - 60.0 / 86400, last);
    chart.AddVerticalLine(last - 45.0 / 86400, 0x00FFFF, 1, iclsDash);
    chart.AddVerticalLine(last - 15.0 / 86400, 0xFF80FF, 2, iclsSolid);
    chart.SetCursorChannel(0);
    chart.SetToolBarMode(iscmCursor);
    chart.SetCursorIndex(chart.GetIndexCount() - 300);

    chart.Snapshot().save(pngFile, "PNG");
    chart.PrinterAddCommentLine(QStringLiteral("Printed by the instrument gallery."));
    chart.PrinterAddCommentLine(QStringLiteral("Cursor mode on channel 1, limits and marker lines shown."));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFile);
    chart.SetPrinterOrientation(poLandscape);
    chart.PrintChart(printer);
}
