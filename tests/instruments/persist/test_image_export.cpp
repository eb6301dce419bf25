// Image export of the controls: range checks, the encoders' settings, and that each format
// gives back the control's picture.
#include "instruments/canvas/i_exception.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_panel.h"
#include "instruments/persist/i_export.h"
#include "tests/instruments/instrument_files.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Compares two images channel by channel and ignores alpha. A size mismatch fails at once, and any
// red, green or blue difference above the tolerance fails, so the default of 0 demands an exact
// match.
bool SamePixels(const QImage& a, const QImage& b, int tolerance = 0)
{
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > tolerance || std::abs(p.green() - q.green()) > tolerance ||
                std::abs(p.blue() - q.blue()) > tolerance)
                return false;
        }
    return true;
}

// The JPEG frame marker: SOF0 for baseline, SOF2 for progressive.
int FrameMarker(const QByteArray& jpeg)
{
    // The scan starts at index 2, past the JPEG start-of-image marker. It returns the byte after
    // the first 0xFF that lies in 0xC0–0xC3, or -1 when there is none, as for bytes that are not a
    // JPEG.
    for (qsizetype i = 2; i + 1 < jpeg.size(); ++i)
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF) {
            const auto m = static_cast<unsigned char>(jpeg[i + 1]);
            if (m >= 0xC0 && m <= 0xC3) return m;
        }
    return -1;
}

// Each test gets a fresh temporary directory and a 60x40 navy panel with a title. The panel's
// snapshot is the reference that decoded files are compared against.
class ImageExport : public testing::Test
{
protected:
    void SetUp() override
    {
        panel.SetTitleText(QStringLiteral("Levels"));
        panel.SetBounds(0, 0, 60, 40);
        panel.SetBackGroundColor(clNavy);
        // The snapshot is converted to RGB32, the same format the decoded PNG and BMP files are
        // converted to before comparing.
        snapshot = panel.Snapshot().convertToFormat(QImage::Format_RGB32);
    }
    // Every file name resolves inside the temporary directory, which is removed with the fixture.
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    TiPanel panel;
    QImage snapshot;
};

// Each out-of-range level, for the file, owned-image and byte variants, must raise InstrumentError
// with the format's exact text. JPEG allows 1–100 and PNG 0–9, so 0 and 101, and -1 and 10, are
// each one step outside.
TEST_F(ImageExport, CompressionOutOfRangeWritesNothing)
{
    const std::string jpeg = "Compression must be in the range of 1-100";
    const std::string png = "Compression must be in the range of 0-9";
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { panel.SaveImageToJPEG(Path("a.jpg"), 0, false); }, jpeg},
        {[&] { panel.SaveImageToJPEG(Path("a.jpg"), 101, true); }, jpeg},
        {[&] { panel.GetJPEG(0, false); }, jpeg},
        {[&] { panel.GetBytesJPEG(101, false); }, jpeg},
        {[&] { panel.SaveImageToPNG(Path("a.png"), 10); }, png},
        {[&] { panel.SaveImageToPNG(Path("a.png"), -1); }, png},
        {[&] { panel.GetBytesPNG(10); }, png},
    };
    for (const auto& [call, message] : cases) {
        try {
            call();
            // A call that returns instead of throwing is reported with the message it should have
            // raised, which tells the failing case apart.
            ADD_FAILURE() << message;
        } catch (const InstrumentError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // The range check must come before any file is opened, so the directory stays empty.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ImageExport, JpegBaselineOrProgressive)
{
    // The quality is the same in both saves and only the progressive flag differs, so the frame
    // marker alone separates the two encodings.
    panel.SaveImageToJPEG(Path("base.jpg"), 90, false);
    panel.SaveImageToJPEG(Path("prog.jpg"), 90, true);
    EXPECT_EQ(FrameMarker(ReadAll(Path("base.jpg"))), 0xC0);
    EXPECT_EQ(FrameMarker(ReadAll(Path("prog.jpg"))), 0xC2);
    EXPECT_EQ(FrameMarker(panel.GetBytesJPEG(50, true)), 0xC2);
    EXPECT_EQ(FrameMarker(panel.GetBytesJPEG(50, false)), 0xC0);

    // GetJPEG returns an owned image that keeps the encoded bytes together with the pixel size.
    const auto image = panel.GetJPEG(100, false);
    EXPECT_EQ(image->Width(), 60);
    EXPECT_EQ(image->Height(), 40);
    const QImage decoded = image->Decode();
    ASSERT_EQ(decoded.size(), QSize(60, 40));
    // Inside a flat area the picture survives the compression.
    const QColor navy = decoded.pixelColor(30, 32);
    EXPECT_NEAR(navy.blue(), 128, 8);
    EXPECT_NEAR(navy.red(), 0, 8);
    // Saving the owned image writes its stored bytes unchanged, not a fresh encoding.
    image->SaveToFile(Path("owned.jpg"));
    EXPECT_EQ(ReadAll(Path("owned.jpg")), image->Bytes());
    // Bytes that are not a JPEG decode to a null image rather than raising, whatever size is
    // claimed.
    EXPECT_TRUE(TJPEGImage(QByteArray("junk"), 2, 2).Decode().isNull());
}

TEST_F(ImageExport, PngDecodesToTheSnapshot)
{
    // Both ends of the PNG level range are tried; PNG is lossless, so each must decode to exactly
    // the snapshot.
    for (int level : {0, 9}) {
        panel.SaveImageToPNG(Path("a.png"), level);
        const QByteArray file = ReadAll(Path("a.png"));
        EXPECT_TRUE(
            SamePixels(QImage::fromData(file, "PNG").convertToFormat(QImage::Format_RGB32), snapshot));
        // The in-memory bytes equal the saved file byte for byte at the same level.
        EXPECT_EQ(panel.GetBytesPNG(level), file);
    }
    // Level 0 stores the data uncompressed, so its output must be larger than level 9's.
    EXPECT_GT(panel.GetBytesPNG(0).size(), panel.GetBytesPNG(9).size());
}

TEST_F(ImageExport, BitmapIsTheSnapshot)
{
    panel.SaveImageToBitmap(Path("a.bmp"));
    const QByteArray file = ReadAll(Path("a.bmp"));
    // "BM" is the BMP file signature.
    EXPECT_TRUE(file.startsWith("BM"));
    EXPECT_TRUE(SamePixels(QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32), snapshot));
}

TEST_F(ImageExport, SvgAndPictureShowTheSnapshot)
{
    // SaveImageToMetaFile writes SVG whatever the file's extension is.
    panel.SaveImageToMetaFile(Path("a.emf")); // the name as given
    const QByteArray svg = ReadAll(Path("a.emf"));
    EXPECT_TRUE(svg.contains("<title>Solvar</title>"));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 60, 40));
    // The physical size is the pixel size at 96 per inch: 60/96*25.4 = 15.875 mm and 40/96*25.4 ≈
    // 10.5833 mm. On failure the first 400 bytes are printed.
    EXPECT_TRUE(svg.contains("width=\"15.875mm\" height=\"10.5833mm\"")) << svg.left(400).toStdString();
    QImage drawn(60, 40, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter p(&drawn);
        renderer.render(&p);
    }
    // Geometry and colours: the background and the title bevel's lines where the snapshot has them.
    for (QPoint at : {QPoint(30, 35), QPoint(2, 2), QPoint(57, 37)})
        EXPECT_EQ(drawn.pixel(at), snapshot.pixel(at)) << at.x() << "," << at.y();

    // PaintToMetaFile records into a QPicture. Its bounds must be the control's 60x40, and
    // replaying it onto white must reproduce the snapshot exactly.
    QPicture picture;
    {
        QPainter p(&picture);
        panel.PaintToMetaFile(p);
    }
    EXPECT_EQ(picture.boundingRect(), QRect(0, 0, 60, 40));
    QImage replayed(60, 40, QImage::Format_RGB32);
    replayed.fill(Qt::white);
    {
        QPainter p(&replayed);
        p.drawPicture(0, 0, picture);
    }
    EXPECT_TRUE(SamePixels(replayed, snapshot));
}

TEST_F(ImageExport, UnwritableTargetRaisesAndLeavesNothing)
{
    // The folder "missing" does not exist, so both writers must raise, and neither may create it.
    EXPECT_THROW(panel.SaveImageToPNG(Path("missing/a.png"), 5), InstrumentError);
    EXPECT_THROW(panel.SaveImageToBitmap(Path("missing/a.bmp")), InstrumentError);
    EXPECT_FALSE(QDir(Path("missing")).exists());
}

} // namespace
