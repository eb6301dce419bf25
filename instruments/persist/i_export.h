// Picture encoders of the instrument library's image export: JPEG through libjpeg and PNG
// through libpng, from 8-bit RGB pixels, with the settings the export offers.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

enum class TJPEGSpeed
{
    BestQuality, // integer DCT, the careful one
    BestSpeed    // fast integer DCT
};

// quality 1 .. 100; progressive writes a progressive scan sequence. Raises InstrumentError
// with the library's message if encoding fails.
QByteArray EncodeJPEG(const QImage& image, int quality, bool progressive, TJPEGSpeed speed);
// level 0 .. 9 of zlib; 8-bit RGB without alpha.
QByteArray EncodePNG(const QImage& image, int level);

// A compressed JPEG picture that the caller owns.
class TJPEGImage
{
public:
    TJPEGImage(QByteArray bytes, int width, int height)
        : bytes_(std::move(bytes)), width_(width), height_(height)
    {
    }

    const QByteArray& Bytes() const { return bytes_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Written whole or not at all.
    void SaveToFile(const QString& fileName) const;
    // The pixels again (RGB); a null image if the bytes do not decode.
    QImage Decode() const;

private:
    QByteArray bytes_;
    int width_ = 0;
    int height_ = 0;
};
