// Font and colour dialogs run through the modal runner: no owner, white custom colours on
// every run, the start colour, and the font's name and character set after a size-only or a
// family change. DSP_PNG_DIR keeps a picture of the font dialog.
#include "instruments/editors/ti_color_dialog.h"
#include "instruments/editors/ti_font_dialog.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/framework/ti_modal_runner.h"

#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPushButton>
#include <gtest/gtest.h>

#include "tests/support/keep_picture.h"

namespace {

TEST(ColorDialog, WithoutOwnerNothingIsShown)
{
    int shown = 0;
    // The comma operator counts the call and still returns Accepted, so a count of zero shows the
    // runner was never reached.
    TiModalRunnerScope scope([&](QDialog&) { return ++shown, int(QDialog::Accepted); });
    TiColorDialog colors;
    TiFontDialog font;
    EXPECT_FALSE(colors.Execute());
    EXPECT_FALSE(font.Execute());
    EXPECT_EQ(shown, 0);
}

TEST(ColorDialog, CustomColoursStartWhiteEveryRun)
{
    QWidget owner;
    TiColorDialog colors(&owner);
    // A system colour as the start, so the check below compares the dialog's colour with
    // ColorToRGB of it, not with the constant itself.
    colors.Color = clBtnFace;
    int whiteRuns = 0;
    QColor start;
    TiModalRunnerScope scope([&](QDialog& d) {
        auto& dialog = static_cast<QColorDialog&>(d);
        bool allWhite = true;
        // Every custom slot must be white when the dialog comes up. The red left in slot 3 by the
        // first run has to be gone again by the second run, which is why whiteRuns must reach 2.
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            allWhite = allWhite && QColorDialog::customColor(i) == QColor(Qt::white);
        whiteRuns += allWhite ? 1 : 0;
        start = dialog.currentColor();
        QColorDialog::setCustomColor(3, Qt::red); // what the user may leave behind
        // Plain blue accepted in the dialog is expected to come back as the named constant clBlue.
        dialog.setCurrentColor(QColor(0, 0, 255));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(colors.Execute());
    EXPECT_EQ(start, ToQColor(ColorToRGB(clBtnFace)));
    EXPECT_EQ(colors.Color, clBlue);
    ASSERT_TRUE(colors.Execute());
    EXPECT_EQ(whiteRuns, 2);
}

// Height -11 is given as a negative height. The size-only test expects it to show as 8 points and
// expects 12 points to return as -16, which fits 96 pixels per inch: 11 × 72 / 96 ≈ 8 and 12 × 96
// / 72 = 16.
TFont SansFont()
{
    TFont f;
    f.SetName(QStringLiteral("MS Sans Serif"));
    f.SetCharset(0);
    f.SetHeight(-11);
    return f;
}

// Finds the embedded QFontDialog by its object name "FontPanel" and dereferences it, so the tests
// expect that child to exist.
QFontDialog& Panel(QDialog& d)
{
    return *d.findChild<QFontDialog*>(QStringLiteral("FontPanel"));
}

TEST(FontDialog, SizeOnlyChangeKeepsNameAndCharset)
{
    QWidget owner;
    TiFontDialog dialog(&owner);
    dialog.SetFont(SansFont());
    TiModalRunnerScope scope([&](QDialog& d) {
        QFont f = Panel(d).currentFont();
        // The family is compared with what ResolveFontFamily makes of the stored name, not with
        // the name itself. After a size-only change the stored name still comes back unchanged.
        EXPECT_EQ(f.family(), ResolveFontFamily(QStringLiteral("MS Sans Serif")));
        EXPECT_EQ(f.pointSize(), 8);
        f.setPointSize(12);
        Panel(d).setCurrentFont(f);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.GetFont().Name(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(dialog.GetFont().Charset(), 0);
    EXPECT_EQ(dialog.GetFont().Height(), -16);
}

TEST(FontDialog, OtherFamilyStyleAndColour)
{
    const QStringList families = QFontDatabase::families();
    const QString sans = ResolveFontFamily(QStringLiteral("MS Sans Serif"));
    QString other;
    // Takes the first installed family other than the one the start font resolves to.
    for (const QString& f : families)
        if (f != sans && other.isEmpty()) other = f;
    if (other.isEmpty()) GTEST_SKIP() << "only one font family installed";

    QWidget owner;
    TiFontDialog dialog(&owner);
    dialog.SetFont(SansFont());
    QString chosenFamily;
    TiModalRunnerScope scope([&](QDialog& d) {
        if (auto* colors = qobject_cast<QColorDialog*>(&d)) {
            colors->setCurrentColor(QColor(255, 0, 0));
            return int(QDialog::Accepted);
        }
        // Reached for the font dialog only; the colour dialog opened by the button click below
        // comes through the same runner and is answered by the branch above.
        QFont f(other);
        f.setPointSize(10);
        f.setBold(true);
        f.setItalic(true);
        Panel(d).setCurrentFont(f);
        chosenFamily = Panel(d).currentFont().family();
        // Clicking the colour button while inside the runner opens the nested colour dialog before
        // this call returns.
        d.findChild<QPushButton*>(QStringLiteral("ColorButton"))->click();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.GetFont().Name(), chosenFamily);
    // Once the family changes, the charset becomes DEFAULT_CHARSET instead of the start font's 0.
    EXPECT_EQ(dialog.GetFont().Charset(), DEFAULT_CHARSET);
    // 10 points come back as -13: 10 × 96 / 72 ≈ 13.3, rounded down.
    EXPECT_EQ(dialog.GetFont().Height(), -13);
    EXPECT_EQ(dialog.GetFont().Style(), TFontStyles(fsBold | fsItalic));
    EXPECT_EQ(dialog.GetFont().Color(), clRed);
}

TEST(FontDialog, CancelKeepsTheFontAndPicture)
{
    QWidget owner;
    TiFontDialog dialog(&owner);
    dialog.SetFont(SansFont());
    TiModalRunnerScope scope([&](QDialog& d) {
        // Sizes the dialog to its layout before grabbing, so the kept picture shows the whole
        // dialog.
        d.adjustSize();
        const QImage image = d.grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(KeepPicture(image, QStringLiteral("font_dialog.png")));
        // A change made in the panel just before Cancel must not reach the stored font.
        Panel(d).setCurrentFont(QFont(QStringLiteral("Liberation Serif"), 20));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(dialog.Execute());
    // SameAs compares the whole font, so the cancelled size change and the family change must both
    // be absent.
    EXPECT_TRUE(dialog.GetFont().SameAs(SansFont()));
}

} // namespace
