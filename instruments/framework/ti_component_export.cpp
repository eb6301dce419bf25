// The controls' image export: bitmap, SVG (the metafile of this system), JPEG and PNG.
#include "instruments/canvas/i_exception.h"
#include "instruments/framework/ti_vcl_component.h"
#include "instruments/persist/i_export.h"
#include "instruments/persist/i_file.h"

#include <QBuffer>
#include <QPainter>
#include <QPicture>
#include <QSvgGenerator>

namespace {

class ControlLock
{
public:
    explicit ControlLock(TiComponent& control) : control_(control) { control_.Lock(); }
    ~ControlLock() { control_.Unlock(); }
    ControlLock(const ControlLock&) = delete;
    ControlLock& operator=(const ControlLock&) = delete;

private:
    TiComponent& control_;
};

void CheckJpegCompression(int compression)
{
    if (compression < 1 || compression > 100)
        throw InstrumentError("Compression must be in the range of 1-100");
}

void CheckPngCompression(int compression)
{
    if (compression < 0 || compression > 9) throw InstrumentError("Compression must be in the range of 0-9");
}

// The control drawn on a fresh white surface of its size; a transparent control shows white
// where the parent would show through.
QImage Picture(TiComponent& control)
{
    control.KeepWithinBounds();
    QImage image(std::max(1, control.width()), std::max(1, control.height()), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(0, 0, control.Snapshot());
    painter.end();
    return image;
}

} // namespace

void TiComponent::SaveImageToBitmap(const QString& FileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Picture(*this).save(&buffer, "BMP"))
        throw InstrumentError("Bitmap error: the picture could not be encoded");
    iSaveFileWhole(FileName, bytes);
}

void TiComponent::PaintToMetaFile(QPainter& painter)
{
    // A picture being recorded is only as large as what it holds so far; the drawing would be
    // clipped to that.
    if (auto* picture = dynamic_cast<QPicture*>(painter.device()))
        picture->setBoundingRect(picture->boundingRect().united(QRect(0, 0, width(), height())));
    PaintTo(painter, 0, 0);
}

void TiVCLComponent::SaveImageToMetaFile(const QString& FileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setTitle(QStringLiteral("Solvar"));
    generator.setDescription(QString());
    // Sizes go out in millimetres: at the web's 96 pixels per inch one pixel stays one pixel.
    generator.setResolution(96);
    generator.setSize(QSize(width(), height()));
    generator.setViewBox(QRect(0, 0, width(), height()));
    {
        QPainter painter(&generator);
        PaintTo(painter, 0, 0);
    }
    iSaveFileWhole(FileName, bytes);
}

void TiVCLComponent::SaveImageToJPEG(const QString& FileName, int Compression, bool Progressive)
{
    CheckJpegCompression(Compression);
    iSaveFileWhole(FileName, EncodeJPEG(Picture(*this), Compression, Progressive, TJPEGSpeed::BestQuality));
}

void TiVCLComponent::SaveImageToPNG(const QString& FileName, int Compression)
{
    CheckPngCompression(Compression);
    iSaveFileWhole(FileName, EncodePNG(Picture(*this), Compression));
}

std::unique_ptr<TJPEGImage> TiVCLComponent::GetJPEG(int Compression, bool Progressive)
{
    CheckJpegCompression(Compression);
    const QImage picture = Picture(*this);
    return std::make_unique<TJPEGImage>(
        EncodeJPEG(picture, Compression, Progressive, TJPEGSpeed::BestQuality), picture.width(),
        picture.height());
}

QByteArray TiVCLComponent::GetBytesJPEG(int Compression, bool Progressive)
{
    const ControlLock lock(*this);
    CheckJpegCompression(Compression);
    return EncodeJPEG(Picture(*this), Compression, Progressive, TJPEGSpeed::BestSpeed);
}

QByteArray TiVCLComponent::GetBytesPNG(int Compression)
{
    const ControlLock lock(*this);
    CheckPngCompression(Compression);
    return EncodePNG(Picture(*this), Compression);
}
