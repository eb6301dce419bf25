// Glyphs written straight into an image against Qt drawing them: the canvas's texts must be the
// pixels QPainter::drawText puts down, in every font, image format, place and clip, and a
// smoothed glyph must be left to Qt.
#include "instruments/canvas/canvas_glyph_stamps.h"

#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_tools.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <optional>

namespace {

// One font to draw the sample text in; family, height and style are handed to TFont as they stand.
struct TextFontCase
{
    const char* name;
    int height;
    const char* family;
    unsigned style;
};

// Sizes from 6 to 40 with bold, italic and both together, so glyphs of many sizes and slants are
// compared.
const TextFontCase kTextFonts[] = {
    {"plain", -11, "MS Sans Serif", 0}, {"bold", -13, "Arial", fsBold},
    {"italic", -13, "Arial", fsItalic}, {"serif, large", -40, "Times New Roman", 0},
    {"tiny", -6, "Arial", 0},           {"fixed pitch", -12, "Courier New", fsBold | fsItalic},
};

// Where the text goes. at is the canvas point of the top of the text line, clip is set on the
// canvas only when present, and painterShift is a translation put on the QPainter before the
// canvas is made, so the canvas must follow a transform it did not set.
struct Placement
{
    const char* name;
    TPoint at;
    std::optional<TRect> clip; // the canvas's clip
    TPoint painterShift;
};

// The second and third places put the text partly outside the 200 by 60 image, at negative
// coordinates and past column 150, so glyphs must be cut at the image edges; the last one clips
// while the painter is shifted by (9, -3).
const Placement kPlacements[] = {
    {"inside", {6, 5}, std::nullopt, {0, 0}},
    {"over the left and top edges", {-7, -3}, std::nullopt, {0, 0}},
    {"over the right and bottom edges", {150, 40}, std::nullopt, {0, 0}},
    {"cut by a clip", {6, 5}, TRect{20, 9, 70, 18}, {0, 0}},
    {"under a painter shift", {6, 5}, TRect{0, 0, 100, 40}, {9, -3}},
};

// A format without alpha, one with alpha and one premultiplied, since glyphs written into the
// image must match what Qt puts down in each.
constexpr QImage::Format kFormats[] = {QImage::Format_RGB32, QImage::Format_ARGB32,
                                       QImage::Format_ARGB32_Premultiplied};

// A background of many colours, so that a pixel written that Qt leaves alone shows.
QImage Background(QImage::Format format)
{
    // Each pixel's colour comes from its position, with every channel wrapped by & 255; for
    // example, (1, 1) is red 37, green 53, blue 22, opaque.
    QImage image(200, 60, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba((x * 37) & 255, (y * 53) & 255, ((x + y) * 11) & 255, 255));
    return image;
}

// For every font, place and format, the text is drawn once through TCanvas and once with plain
// QPainter calls, each on a fresh background, and the two images must be equal pixel for pixel.
TEST(GlyphStamps, CanvasTextIsThePixelsOfDrawText)
{
    const QString text = QStringLiteral("Gain -12.5 dB Wy|");
    for (const TextFontCase& f : kTextFonts) {
        for (const Placement& at : kPlacements) {
            for (QImage::Format format : kFormats) {
                SCOPED_TRACE(std::string(f.name) + ", " + at.name + ", format " + std::to_string(format));
                TFont font;
                font.SetName(QString::fromLatin1(f.family));
                font.SetHeight(f.height);
                font.SetStyle(f.style);
                font.SetColor(clNavy);
                const QFont qfont = ToQFont(font);

                QImage actual = Background(format);
                {
                    // The canvas draws through this painter with its translation already set, so
                    // whatever the canvas writes must land where the painter's transform puts it.
                    QPainter p(&actual);
                    p.translate(at.painterShift.X, at.painterShift.Y);
                    TCanvas c(&p);
                    c.Font = font;
                    c.Brush.Style = TBrushStyle::bsClear;
                    if (at.clip) c.SetClipRect(*at.clip);
                    c.TextOut(at.at.X, at.at.Y, text);
                }
                QImage expected = Background(format);
                {
                    QPainter p(&expected);
                    p.translate(at.painterShift.X, at.painterShift.Y);
                    // The clip goes to Qt as left, top, width and height after the translation, so
                    // it is in the same shifted coordinates as the canvas clip.
                    if (at.clip)
                        p.setClipRect(
                            QRect(at.clip->Left, at.clip->Top, at.clip->Width(), at.clip->Height()));
                    p.setFont(qfont);
                    // QColor(0, 0, 128) has to be the colour the canvas draws clNavy in, or every
                    // glyph pixel would differ.
                    p.setPen(QColor(0, 0, 128));
                    // TextOut's y is the top of the text line, so Qt's baseline is that y plus the
                    // ascent; at (6, 5) with an ascent of 11, the baseline is row 16.
                    p.drawText(QPoint(at.at.X, at.at.Y + QFontMetrics(qfont).ascent()), text);
                }
                EXPECT_EQ(actual, expected);
                // Equal images alone would also pass if neither side drew anything; the text must
                // change at least one pixel, even under the clip.
                EXPECT_NE(actual, Background(format)) << "something was drawn";
            }
        }
    }
}

// With a device pixel ratio of 2, each logical point covers two image pixels along each axis; the
// canvas must still match QPainter there.
TEST(GlyphStamps, AnImageOfTwoPixelsAPointIsLeftToQt)
{
    // Its pixels are not the painter's: a stamp written there would land at half its place.
    TFont font;
    font.SetHeight(-11);
    font.SetColor(clMaroon);
    const QString text = QStringLiteral("-12.5 dB");
    // Draws the text on a fresh ratio-2 background, either through TCanvas or directly with
    // QPainter, and ends the painter before the image is returned.
    const auto draw = [&](bool byCanvas) {
        QImage image = Background(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        QPainter p(&image);
        if (byCanvas) {
            TCanvas c(&p);
            c.Font = font;
            c.Brush.Style = TBrushStyle::bsClear;
            c.TextOut(4, 3, text);
        } else {
            const QFont qfont = ToQFont(font);
            p.setFont(qfont);
            p.setPen(QColor(128, 0, 0));
            p.drawText(QPoint(4, 3 + QFontMetrics(qfont).ascent()), text);
        }
        p.end();
        return image;
    };
    const QImage byCanvas = draw(true);
    EXPECT_EQ(byCanvas, draw(false));
    QImage background = Background(QImage::Format_ARGB32_Premultiplied);
    background.setDevicePixelRatio(2);
    EXPECT_NE(byCanvas, background);
}

// Lays out a single "W" and takes the raw font of the first glyph run, which is the font Qt
// resolved to draw with; value(0) gives an empty run if there is none.
QRawFont RawFontOf(const QFont& font)
{
    QTextLayout layout(QStringLiteral("W"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns().value(0).rawFont();
}

// The glyph index of one character in the raw font, or 0 when the list comes back empty.
quint32 GlyphOf(const QRawFont& font, QChar c)
{
    return font.glyphIndexesForString(QString(c)).value(0);
}

// The default font gets a stamp for 'W' and a stamp with no runs for a space, and repeated
// look-ups give the same stamp. An antialiased font at 17 pixels gets no stamp at all.
TEST(GlyphStamps, OnlyUnsmoothedGlyphsAreStamped)
{
    QFont sharp = ToQFont(TFont{});
    QFont smooth = sharp;
    smooth.setStyleStrategy(QFont::PreferAntialias);
    smooth.setPixelSize(17);

    TGlyphStamps stamps;
    const QRawFont sharpRaw = RawFontOf(sharp);
    const canvas_detail::Stamp* w = stamps.Of(sharpRaw).Find(GlyphOf(sharpRaw, QLatin1Char('W')));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->runs.empty());
    const canvas_detail::Stamp* space = stamps.Of(sharpRaw).Find(GlyphOf(sharpRaw, QLatin1Char(' ')));
    ASSERT_NE(space, nullptr);
    EXPECT_TRUE(space->runs.empty());
    // The same pointer shows the stamp was kept for this raw font and not built again.
    EXPECT_EQ(stamps.Of(sharpRaw).Find(GlyphOf(sharpRaw, QLatin1Char('W'))), w) << "learnt once";

    const QRawFont smoothRaw = RawFontOf(smooth);
    // A null stamp leaves the glyph to Qt.
    EXPECT_EQ(stamps.Of(smoothRaw).Find(GlyphOf(smoothRaw, QLatin1Char('W'))), nullptr);
}

} // namespace
