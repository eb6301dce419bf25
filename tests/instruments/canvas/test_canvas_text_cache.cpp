// The shaped-text cache: what makes a text be shaped anew, how many texts it keeps, and that
// its glyph runs draw the pixels drawText draws.
#include "instruments/canvas/canvas_text_cache.h"

#include "instruments/canvas/canvas_tools.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <functional>

namespace {

// The default TFont as a QFont, which every test starts from or changes.
QFont BaseFont()
{
    return ToQFont(TFont{});
}

struct FontChange
{
    const char* name;
    std::function<void(QFont&)> change;
};

// Each entry changes one property that shaping depends on. Family switches between Monospace and
// Serif, so the font differs whatever the base family is. Pixel size adds 3, or sets 20 when the
// font is sized in points, where pixelSize() returns -1.
const FontChange kFontChanges[] = {
    {"family",
     [](QFont& f) {
         f.setFamily(f.family() == QStringLiteral("Monospace") ? QStringLiteral("Serif")
                                                               : QStringLiteral("Monospace"));
     }},
    {"pixel size", [](QFont& f) { f.setPixelSize(f.pixelSize() > 0 ? f.pixelSize() + 3 : 20); }},
    {"bold", [](QFont& f) { f.setBold(!f.bold()); }},
    {"italic", [](QFont& f) { f.setItalic(!f.italic()); }},
    {"hinting", [](QFont& f) { f.setHintingPreference(QFont::PreferNoHinting); }},
    {"kerning", [](QFont& f) { f.setKerning(!f.kerning()); }},
    {"antialiasing", [](QFont& f) { f.setStyleStrategy(QFont::PreferAntialias); }},
    {"letter spacing", [](QFont& f) { f.setLetterSpacing(QFont::AbsoluteSpacing, 2); }},
};

// For each font change, a text already shaped in the base font is shaped again in the changed
// font, and afterwards both fonts are answered without further shaping.
TEST(TextShapeCache, SameTextInAnotherFontIsShapedAnew)
{
    const QString text = QStringLiteral("Gain 12 dB");
    for (const FontChange& c : kFontChanges) {
        SCOPED_TRACE(c.name);
        TTextShapeCache cache;
        const QFont base = BaseFont();
        QFont other = base;
        c.change(other);
        ASSERT_FALSE(other == base);

        // The count after the base font's advance and runs is the baseline, whatever those first
        // two calls cost.
        cache.Advance(base, text);
        cache.GlyphRuns(base, text, nullptr);
        const std::size_t shaped = cache.Shapings();
        cache.Advance(other, text);
        EXPECT_EQ(cache.Shapings(), shaped + 1);
        // Runs are shaped apart from the advance, so they cost a second shaping even for a font
        // whose advance is already known.
        cache.GlyphRuns(other, text, nullptr);
        EXPECT_EQ(cache.Shapings(), shaped + 2);
        EXPECT_EQ(cache.Advance(other, text), QFontMetrics(other).horizontalAdvance(text));
        EXPECT_EQ(cache.Advance(base, text), QFontMetrics(base).horizontalAdvance(text));
        EXPECT_EQ(cache.Shapings(), shaped + 2); // both kept side by side
    }
}

// Two separately built but equal QFonts share one entry: "-40 dB" is shaped once, "-4 dB" once
// more, giving 2 shapings and 2 entries.
TEST(TextShapeCache, AnEqualFontBuiltAgainFindsTheKeptText)
{
    TTextShapeCache cache;
    const QString text = QStringLiteral("-40 dB");
    cache.Advance(BaseFont(), text);
    cache.Advance(BaseFont(), text);
    cache.Advance(BaseFont(), QStringLiteral("-4 dB"));
    EXPECT_EQ(cache.Shapings(), 2u);
    EXPECT_EQ(cache.Size(), 2u);
}

// With a capacity of 4, the ten texts "Ch 0" to "Ch 9" never hold more than 4 entries and leave
// "Ch 6" to "Ch 9" kept.
TEST(TextShapeCache, KeepsAtMostItsCapacityAndDropsTheLeastRecentlyUsed)
{
    TTextShapeCache cache(4);
    const QFont font = BaseFont();
    for (int i = 0; i < 10; ++i) {
        cache.Advance(font, QStringLiteral("Ch %1").arg(i));
        EXPECT_LE(cache.Size(), 4u);
    }
    EXPECT_EQ(cache.Size(), 4u);
    const std::size_t shaped = cache.Shapings();
    // After the loop "Ch 6" is the oldest entry; using it here makes "Ch 7" the oldest, and that
    // is why the next miss drops "Ch 7".
    cache.Advance(font, QStringLiteral("Ch 6")); // kept: one of the last four
    EXPECT_EQ(cache.Shapings(), shaped);
    cache.Advance(font, QStringLiteral("Ch 0")); // dropped long ago; drops "Ch 7" now
    EXPECT_EQ(cache.Shapings(), shaped + 1);
    cache.Advance(font, QStringLiteral("Ch 6")); // used just before, so still kept
    EXPECT_EQ(cache.Shapings(), shaped + 1);
    // "Ch 7" was the one dropped, so it is shaped again.
    cache.Advance(font, QStringLiteral("Ch 7"));
    EXPECT_EQ(cache.Shapings(), shaped + 2);
    EXPECT_EQ(cache.Size(), 4u);
}

// Numbers from QString::number get their advance and runs without a shaping and take no entry, yet
// match QFontMetrics.
TEST(TextShapeCache, NumbersAreComposedAndNotKept)
{
    TTextShapeCache cache(4);
    const QFont font = BaseFont();
    QImage device(10, 10, QImage::Format_RGB32);
    const QString kept = QStringLiteral("Level");
    cache.Advance(font, kept);
    // Ten numbers would overflow a capacity of 4 if they were kept and push "Level" out.
    for (int i = 0; i < 10; ++i) {
        // For example, i = 3 gives "-3.75".
        const QString number = QString::number(-1.25 * i);
        QList<QGlyphRun> runs;
        EXPECT_EQ(cache.AdvanceAndRuns(font, number, &device, runs),
                  QFontMetrics(font).horizontalAdvance(number));
        // A composed number comes back as a single run.
        EXPECT_EQ(runs.size(), 1);
        EXPECT_EQ(cache.Advance(font, number), QFontMetrics(font).horizontalAdvance(number));
    }
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Shapings(), 1u); // "Level" alone was shaped, and it is still kept
    cache.Advance(font, kept);
    EXPECT_EQ(cache.Shapings(), 1u);
}

// Runs from the cache, drawn with the same font, pen and baseline, must give the image drawText
// gives, in regular and bold.
TEST(TextShapeCache, GlyphRunsDrawThePixelsOfDrawText)
{
    const QString texts[] = {QStringLiteral("Time (s)"), QStringLiteral("-120.5"),
                             QStringLiteral("Ch 1 WAVy")};
    for (bool bold : {false, true}) {
        QFont font = BaseFont();
        font.setBold(bold);
        for (const QString& text : texts) {
            SCOPED_TRACE(text.toStdString());
            QImage expected(120, 30, QImage::Format_RGB32);
            expected.fill(Qt::white);
            QImage actual = expected;
            const int ascent = QFontMetrics(font).ascent();
            {
                QPainter p(&expected);
                p.setFont(font);
                p.setPen(Qt::black);
                p.drawText(QPoint(3, 2 + ascent), text);
            }
            TTextShapeCache cache;
            {
                QPainter p(&actual);
                p.setFont(font);
                p.setPen(Qt::black);
                // The runs are asked for with the target image as the device, so they are laid out
                // for its resolution; each run is drawn at drawText's baseline point.
                for (const QGlyphRun& run : cache.GlyphRuns(font, text, &actual))
                    p.drawGlyphRun(QPointF(3, 2 + ascent), run);
            }
            EXPECT_EQ(actual, expected);
            QImage blank(120, 30, QImage::Format_RGB32);
            blank.fill(Qt::white);
            EXPECT_NE(actual, blank); // something was drawn
        }
    }
}

} // namespace

// A text longer than kMaxKeptLength is shaped on every call and never stored, while one of exactly
// that length is stored.
TEST(TextShapeCache, TextsBeyondTheKeptLengthAreMeasuredButNotKept)
{
    const QFont font = BaseFont();
    TTextShapeCache cache;
    const QString atLimit(TTextShapeCache::kMaxKeptLength, QLatin1Char('W'));
    const QString beyond = atLimit + QLatin1Char('W');
    EXPECT_EQ(cache.Advance(font, beyond), QFontMetrics(font).horizontalAdvance(beyond));
    EXPECT_FALSE(cache.GlyphRuns(font, beyond, nullptr).isEmpty());
    EXPECT_EQ(cache.Size(), 0u);
    // The long text's advance and runs cost one shaping each and leave no entry; the text at the
    // limit then costs a single shaping for its two advances, which makes 3.
    EXPECT_EQ(cache.Shapings(), 2u);
    EXPECT_EQ(cache.Advance(font, atLimit), QFontMetrics(font).horizontalAdvance(atLimit));
    EXPECT_EQ(cache.Advance(font, atLimit), QFontMetrics(font).horizontalAdvance(atLimit));
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Shapings(), 3u);
}

// AdvanceAndRuns fills one entry with the advance and the device's runs for 2 shapings; later
// Advance and GlyphRuns for that device cost nothing.
TEST(TextShapeCache, OneLookUpGivesTheAdvanceAndTheRunsOfTheDevice)
{
    const QFont font = BaseFont();
    const QString text = QStringLiteral("Time (s)");
    QImage screen(10, 10, QImage::Format_RGB32);
    QImage print = screen;
    // Tripling the dots per metre gives the print image a different logical dpi, so its text needs
    // its own layout.
    print.setDotsPerMeterX(screen.dotsPerMeterX() * 3);
    print.setDotsPerMeterY(screen.dotsPerMeterY() * 3);
    ASSERT_NE(screen.logicalDpiY(), print.logicalDpiY());

    TTextShapeCache cache;
    QList<QGlyphRun> runs;
    EXPECT_EQ(cache.AdvanceAndRuns(font, text, &screen, runs), QFontMetrics(font).horizontalAdvance(text));
    EXPECT_EQ(cache.Shapings(), 2u);
    EXPECT_EQ(cache.Size(), 1u); // advance and runs share one entry
    const QList<QGlyphRun> onScreen = runs;
    EXPECT_EQ(cache.Advance(font, text), QFontMetrics(font).horizontalAdvance(text));
    EXPECT_EQ(cache.GlyphRuns(font, text, &screen), onScreen);
    EXPECT_EQ(cache.Shapings(), 2u);

    // Another resolution lays the text out again, for that device.
    TTextShapeCache fresh;
    cache.AdvanceAndRuns(font, text, &print, runs);
    EXPECT_EQ(cache.Shapings(), 3u);
    // A new cache shapes for print from nothing, so matching it shows the runs were laid out for
    // print, not reused from the screen.
    EXPECT_EQ(runs, fresh.GlyphRuns(font, text, &print));
    EXPECT_EQ(cache.GlyphRuns(font, text, &screen), onScreen);
    // The print layout replaced the screen one, so asking for the screen again costs another
    // shaping.
    EXPECT_EQ(cache.Shapings(), 4u);
}
