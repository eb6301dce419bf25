// Composed numbers against the shaper itself: whatever the composer agrees to put together
// must be the width QFontMetrics gives and the glyph runs QTextLayout gives, in every font.
// A kerned font moves pairs by context ("11" alone and in "E911" differ in Liberation Sans),
// so the composer must decline it whole.
#include "instruments/canvas/canvas_text_composer.h"

#include "instruments/canvas/canvas_tools.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <functional>
#include <random>

namespace {

// One font variant; kerned marks fonts the composer must decline for every text.
struct FontCase
{
    const char* name;
    std::function<void(QFont&)> change;
    bool kerned = false; // left to the shaper whole
};

// Weight, slant, pixel and point sizes, family, hinting, antialiasing, both kinds of letter
// spacing and stretch must all compose exactly; only kerning is expected to be declined.
const FontCase kFonts[] = {
    {"plain", [](QFont&) {}},
    {"bold", [](QFont& f) { f.setBold(true); }},
    {"italic at 19 px",
     [](QFont& f) {
         f.setItalic(true);
         f.setPixelSize(19);
     }},
    {"serif at 7 pt",
     [](QFont& f) {
         f.setFamily(QStringLiteral("Serif"));
         f.setPointSize(7);
     }},
    {"monospace", [](QFont& f) { f.setFamily(QStringLiteral("Monospace")); }},
    {"no hinting", [](QFont& f) { f.setHintingPreference(QFont::PreferNoHinting); }},
    {"kerning", [](QFont& f) { f.setKerning(true); }, true},
    {"antialiased", [](QFont& f) { f.setStyleStrategy(QFont::PreferAntialias); }},
    {"letter spacing", [](QFont& f) { f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5); }},
    {"letter spacing in percent", [](QFont& f) { f.setLetterSpacing(QFont::PercentageSpacing, 130); }},
    {"stretched", [](QFont& f) { f.setStretch(QFont::Condensed); }},
};

// Every text of one and two characters, so every pair the composer can prove is tried, and
// longer ones drawn at random, as labels read.
std::vector<QString> Texts()
{
    // For n characters this makes n single texts and n*n pairs, then 300 random texts of 3 to 14
    // characters and two fixed ones.
    const std::u16string_view chars = TTextComposer::kCharacters;
    std::vector<QString> texts;
    for (char16_t a : chars) {
        texts.emplace_back(QChar(a));
        for (char16_t b : chars)
            texts.push_back(QString(QChar(a)) + QChar(b));
    }
    // The fixed seed gives the same random texts on every run, so a failure repeats.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, chars.size() - 1);
    std::uniform_int_distribution<int> length(3, 14);
    for (int i = 0; i < 300; ++i) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text.append(QChar(chars[pick(random)]));
        texts.push_back(text);
    }
    texts.push_back(QStringLiteral("-1234.56"));
    texts.push_back(QStringLiteral("1.5E+20"));
    return texts;
}

class TextComposerFonts : public testing::TestWithParam<FontCase>
{
};

// For each text, a measuring composer and composers for screen and print dpi either decline it or
// give exactly what QFontMetrics and QTextLayout give.
TEST_P(TextComposerFonts, WhatItComposesIsWhatTheShaperGives)
{
    QFont font = ToQFont(TFont{});
    GetParam().change(font);
    QImage screen(8, 8, QImage::Format_ARGB32_Premultiplied);
    QImage print = screen;
    print.setDotsPerMeterX(screen.dotsPerMeterX() * 3);
    print.setDotsPerMeterY(screen.dotsPerMeterY() * 3);
    const QFontMetrics metrics(font);

    // This composer gets -1 where the others get a device's logical dpi, and only its Advance is
    // used.
    TTextComposer measuring(font, -1);
    TTextComposer onScreen(font, screen.logicalDpiY());
    TTextComposer onPrint(font, print.logicalDpiY());
    int composed = 0;
    const std::vector<QString> texts = Texts();
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        int advance = -1;
        if (measuring.Advance(text, advance)) {
            EXPECT_EQ(advance, metrics.horizontalAdvance(text));
            ++composed;
        }
        // Composed runs must equal the shaper's in glyph indexes, positions, raw font and flags.
        for (auto [composer, device] : {std::pair{&onScreen, &screen}, std::pair{&onPrint, &print}}) {
            QList<QGlyphRun> runs;
            if (!composer->Runs(text, device, runs)) continue;
            ++composed;
            const QList<QGlyphRun> shaped = TextLayoutRuns(font, text, device);
            ASSERT_EQ(runs.size(), shaped.size());
            for (qsizetype r = 0; r < runs.size(); ++r) {
                EXPECT_EQ(runs[r].glyphIndexes(), shaped[r].glyphIndexes());
                EXPECT_EQ(runs[r].positions(), shaped[r].positions());
                EXPECT_EQ(runs[r].rawFont(), shaped[r].rawFont());
                EXPECT_EQ(runs[r].flags(), shaped[r].flags());
            }
        }
    }
    // Learning the font costs a shaping per character and per pair, once.
    const std::size_t chars = TTextComposer::kCharacters.size();
    // Shaping each character and each ordered pair once bounds the count, however many texts there
    // are.
    EXPECT_LE(measuring.Shapings(), chars + chars * chars);
    EXPECT_LE(onScreen.Shapings(), chars + chars * chars);
    // Each text counts once for its advance and once per device, so a font that composes
    // everything reaches 3 per text; a kerned font must reach 0.
    EXPECT_EQ(composed, GetParam().kerned ? 0 : 3 * static_cast<int>(texts.size()));
}

// Test names keep only the letters and digits of the case name, so "italic at 19 px" becomes
// "italicat19px".
INSTANTIATE_TEST_SUITE_P(Fonts, TextComposerFonts, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<FontCase>& font) {
                             std::string name;
                             for (const char* c = font.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// Empty text, text with a space or letters, a colon and 65 ones are all declined, for both advance
// and runs.
TEST(TextComposer, LeavesOtherTextsToTheShaper)
{
    TTextComposer composer(ToQFont(TFont{}), -1);
    QImage device(8, 8, QImage::Format_ARGB32_Premultiplied);
    for (const QString& text : {QString(), QStringLiteral("12 dB"), QStringLiteral("x"),
                                QStringLiteral("1:30"), QString(65, QLatin1Char('1'))}) {
        SCOPED_TRACE(text.toStdString());
        int advance = -1;
        QList<QGlyphRun> runs;
        EXPECT_FALSE(composer.Advance(text, advance));
        EXPECT_FALSE(composer.Runs(text, &device, runs));
    }
}

} // namespace
