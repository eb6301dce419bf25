// The strip chart as pictures and on paper; each one is the chart's own painting, so it shows
// what the screen shows.
#include "instruments/canvas/i_exception.h"
#include "instruments/canvas/i_numbers.h"
#include "instruments/persist/i_file.h"
#include "instruments/strip_chart/strip_chart_format.h"
#include "instruments/strip_chart/ti_strip_chart.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgGenerator>

namespace {

// Renders the picture into SVG bytes held in memory. The view box equals the size, so one SVG unit
// is one chart pixel, and the resolution of 96 matches the screen the chart was painted for.
QByteArray SvgOf(const QPicture& picture, int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(QStringLiteral("Solvar"));
    generator.setDescription(QStringLiteral("Strip Chart"));
    generator.setResolution(96);
    generator.setSize(QSize(width, height));
    generator.setViewBox(QRect(0, 0, width, height));
    QPainter painter(&generator);
    painter.drawPicture(0, 0, picture);
    // Ending the painter finishes the SVG document in the buffer; returning before this would
    // yield incomplete bytes.
    painter.end();
    return bytes;
}

// The painter is ended whatever happens while the document is built.
class PrintPainter
{
public:
    // A failed begin throws, so no document is built on a printer that refused it; the destructor
    // ends the painter only while it is active.
    explicit PrintPainter(QPrinter& printer)
    {
        if (!painter_.begin(&printer))
            throw InstrumentError("Printer error: the document could not be begun");
    }
    ~PrintPainter()
    {
        if (painter_.isActive()) painter_.end();
    }
    PrintPainter(const PrintPainter&) = delete;
    PrintPainter& operator=(const PrintPainter&) = delete;
    QPainter& operator*() { return painter_; }

private:
    QPainter painter_;
};

} // namespace

// The one QPicture is reused, but it is emptied first so no earlier painting remains. The returned
// pointer stays owned by the chart and holds only the latest painting.
QPicture* TiStripChart::GetSnapShotPicture()
{
    if (!SnapShot) SnapShot = std::make_unique<QPicture>();
    *SnapShot = QPicture();
    QPainter painter(SnapShot.get());
    PaintToMetaFile(painter);
    painter.end();
    return SnapShot.get();
}

void TiStripChart::SaveToMetaFile(const QString& FileName)
{
    // The SVG is sized to the control, so the file shows the chart at its screen size.
    iSaveFileWhole(FileName, SvgOf(*GetSnapShotPicture(), width(), height()));
}

void TiStripChart::SaveToBitmap(const QString& FileName)
{
    SaveImageToBitmap(FileName);
}

void TiStripChart::CopyToClipBoard()
{
    auto mime = std::make_unique<QMimeData>();
    mime->setImageData(Snapshot());
    // The clipboard gets a raster image and an SVG copy of the same painting, so a target can take
    // whichever format it reads.
    mime->setData(QStringLiteral("image/svg+xml"), SvgOf(*GetSnapShotPicture(), width(), height()));
    // Ownership of the mime data passes to the clipboard, hence release.
    QApplication::clipboard()->setMimeData(mime.release());
}

void TiStripChart::PrintChart()
{
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so the dialog opens with the chart's orientation.
    printer.setPageOrientation(GetPrinterOrientation() == poLandscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    if (GetPrinterShowDialog()) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    // What the user chose in the dialog, orientation included, stands.
    PrintDocument(printer);
}

void TiStripChart::PrintChart(QPrinter& printer)
{
    // Any orientation already on the caller's printer is replaced by the chart's.
    printer.setPageOrientation(GetPrinterOrientation() == poLandscape ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    PrintDocument(printer);
}

void TiStripChart::PrintDocument(QPrinter& printer)
{
    // Fails only when output goes to no file and no printer exists at all.
    if (printer.outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty())
        throw InstrumentError("Could not initialize printer DeviceMode Structure");
    // Full-page coordinates start at the paper's corner, so the geometry applies the margins
    // itself.
    printer.setFullPage(true);
    const double dpi = printer.resolution();
    // Fonts of the comment lines are sized for the screen's 96 pixels per inch.
    const double fontScale = dpi / 96.0;
    int commentHeight = 0;
    {
        TCanvas measure;
        measure.Font = GetPrinterCommentLinesFont();
        commentHeight =
            static_cast<int>(std::nearbyint(measure.TextHeight(QStringLiteral("ABC")) * fontScale));
    }
    const TiStripChartPrintGeometry g = StripChartPrintGeometry(
        printer.paperRect(QPrinter::DevicePixel).toRect(), printer.pageRect(QPrinter::DevicePixel).toRect(),
        dpi, dpi, GetPrinterMarginLeft(), GetPrinterMarginTop(), GetPrinterMarginRight(),
        GetPrinterMarginBottom(), width(), height(), commentHeight, GetPrinterCommentLineSpacing());

    PrintPainter guard(printer);
    QPainter& painter = *guard;
    painter.save();
    // The chart paints in its own pixel units; it is moved onto the chart rectangle and scaled by
    // g.Scale, and the clip keeps it within the control's size.
    painter.translate(g.Chart.left(), g.Chart.top());
    painter.scale(g.Scale, g.Scale);
    painter.setClipRect(QRect(0, 0, width(), height()));
    {
        TCanvas canvas(&painter);
        iPaintTo(canvas);
    }
    painter.restore();

    painter.save();
    // Text is drawn in the scaled system so fonts sized for 96 dpi grow to printer size. Positions
    // are divided by fontScale to land on device pixels: a y of 1250 at 6.25 is given as 200.
    painter.scale(fontScale, fontScale);
    TCanvas canvas(&painter);
    canvas.Font = GetPrinterCommentLinesFont();
    canvas.Brush.Style = TBrushStyle::bsClear;
    const QStringList& lines = PrinterCommentLines();
    for (int i = 0; i < lines.size(); ++i) {
        // Each line's offset is rounded from step times index rather than summed, so rounding
        // errors do not build up down the page.
        const double y = g.FirstCommentY + std::nearbyint(g.CommentStep * i);
        canvas.TextOut(RoundToIntClamped(g.Chart.left() / fontScale), RoundToIntClamped(y / fontScale),
                       lines[i]);
    }
    painter.restore();
}
