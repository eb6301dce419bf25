/*
 * Encodes pictures as JPEG through libjpeg and as PNG through libpng, both into memory, and
 * decodes the JPEG bytes a TJPEGImage holds. Each encoder first converts the picture to packed
 * 24-bit RGB and feeds it one row at a time. Both libraries report fatal errors by a longjmp back
 * to a setjmp in the worker, which returns false, and the public functions turn false into
 * InstrumentError.
 */
#include "instruments/persist/i_export.h"
#include "instruments/canvas/i_exception.h"
#include "instruments/persist/i_file.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

// libjpeg reports a fatal error by calling error_exit; it returns here through longjmp, so
// no C++ object with a destructor lives between setjmp and the library calls.
struct JpegError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info)
{
    // The cast holds because manager is JpegError's first member and info->err points at it.
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    // Never returns: control resumes at the setjmp in the calling worker, which then sees 1.
    std::longjmp(error->jump, 1);
}

bool CompressJpeg(const QImage& rgb, int quality, bool progressive, J_DCT_METHOD dct, unsigned char** out,
                  unsigned long* size, char* message)
{
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    // Reached a second time after JpegErrorExit; the message is copied out and the half-built
    // object destroyed.
    if (setjmp(error.jump)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", error.message);
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates the output buffer and updates out and size; EncodeJPEG frees it, on
    // failure too.
    jpeg_mem_dest(&info, out, size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    // Three components match the RGB888 rows handed in.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE keeps the quantization tables within baseline JPEG limits.
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = dct;
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is non-const, but compression only reads the row.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool DecompressJpeg(const QByteArray& bytes, QImage& image)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Asks for RGB output, so a greyscale JPEG also arrives as three components.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    // The image was made before setjmp's region could reach it: only its pixels are written.
    if (image.width() != static_cast<int>(info.output_width) ||
        image.height() != static_cast<int>(info.output_height) || info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The size check above guarantees each decoded row fits the image's scanline.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

QImage ToRgb888(const QImage& image)
{
    // Both encoders read rows as packed R, G, B bytes, which this format provides.
    return image.convertToFormat(QImage::Format_RGB888);
}

void PngWrite(png_structp png, png_bytep data, png_size_t length)
{
    // The QByteArray passed to png_set_write_fn comes back as the I/O pointer, so the output grows
    // chunk by chunk.
    auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

// Nothing is buffered outside the array, so flushing has no work.
void PngFlush(png_structp) {}

bool CompressPng(const QImage& rgb, int level, QByteArray* out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng longjmps here on any error; destroy accepts a missing info struct.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, out, PngWrite, PngFlush);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rgb.width()), static_cast<png_uint_32>(rgb.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < rgb.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray EncodeJPEG(const QImage& image, int quality, bool progressive, TJPEGSpeed speed)
{
    const QImage rgb = ToRgb888(image);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    // BestSpeed picks the fast integer DCT, which is less accurate; every other speed picks the
    // slow, accurate one.
    const bool ok =
        CompressJpeg(rgb, quality, progressive, speed == TJPEGSpeed::BestSpeed ? JDCT_IFAST : JDCT_ISLOW,
                     &out, &size, message);
    QByteArray bytes;
    if (ok) bytes = QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    // free of a null pointer does nothing, so this runs whether or not compression allocated.
    std::free(out);
    if (!ok) throw InstrumentError(std::string("JPEG error: ") + message);
    return bytes;
}

QByteArray EncodePNG(const QImage& image, int level)
{
    const QImage rgb = ToRgb888(image);
    QByteArray bytes;
    if (!CompressPng(rgb, level, &bytes))
        throw InstrumentError("PNG error: the picture could not be encoded");
    return bytes;
}

void TJPEGImage::SaveToFile(const QString& fileName) const
{
    // Writes the stored JPEG bytes unchanged, without re-encoding.
    iSaveFileWhole(fileName, bytes_);
}

QImage TJPEGImage::Decode() const
{
    // A zero or negative stored size gives a null image and so an empty result, as does a failed
    // decode.
    QImage image(width_, height_, QImage::Format_RGB888);
    if (image.isNull() || !DecompressJpeg(bytes_, image)) return {};
    return image;
}
