/*
 * Shows a modal font dialog made of an embedded, non-native QFontDialog panel above a colour row
 * and OK and Cancel buttons. Execute builds a QFont from the stored TFont to start on and converts
 * the panel's font back into a copy of it on OK. The colour is kept in a local value that the
 * nested colour dialog changes. Only OK copies that value into Font, so Cancel discards a picked
 * colour.
 */
#include "instruments/editors/ti_font_dialog.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/editors/ti_color_dialog.h"
#include "instruments/framework/ti_modal_runner.h"

#include <QDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

void PaintSwatch(QLabel& swatch, TColor color)
{
    QPalette p = swatch.palette();
    // The label shows this colour only because autoFillBackground is switched on for it.
    p.setColor(QPalette::Window, ToQColor(color));
    swatch.setPalette(p);
}

} // namespace

bool TiFontDialog::Execute()
{
    auto* owner = qobject_cast<QWidget*>(parent());
    if (!owner) return false;

    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Font"));
    auto* panel = new QFontDialog(&dialog);
    panel->setObjectName(QStringLiteral("FontPanel"));
    // Qt::Widget embeds the panel in this dialog instead of opening it as a window of its own;
    // NoButtons leaves accepting to the dialog's own OK and Cancel.
    panel->setWindowFlags(Qt::Widget);
    panel->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    QFont start(ResolveFontFamily(Font.Name()));
    // A size of 0 or below starts at 1 point, the smallest size setPointSize takes.
    start.setPointSize(std::max(1, Font.Size()));
    start.setBold(Font.Style() & fsBold);
    start.setItalic(Font.Style() & fsItalic);
    start.setUnderline(Font.Style() & fsUnderline);
    start.setStrikeOut(Font.Style() & fsStrikeOut);
    panel->setCurrentFont(start);

    TColor color = Font.Color();
    auto* swatch = new QLabel(&dialog);
    swatch->setObjectName(QStringLiteral("ColorSwatch"));
    swatch->setAutoFillBackground(true);
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    swatch->setFixedSize(40, 21);
    PaintSwatch(*swatch, color);
    auto* pick = new QPushButton(QStringLiteral("..."), &dialog);
    pick->setObjectName(QStringLiteral("ColorButton"));
    pick->setFixedSize(25, 21);
    pick->setAutoDefault(false);
    // The lambda refers to the local color, which lives while the dialog runs modally inside this
    // call.
    QObject::connect(pick, &QPushButton::clicked, &dialog, [&dialog, swatch, &color] {
        TiColorDialog colors(&dialog);
        colors.Color = color;
        if (!colors.Execute()) return;
        color = colors.Color;
        PaintSwatch(*swatch, color);
    });
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Colour"), &dialog));
    colourRow->addWidget(swatch);
    colourRow->addWidget(pick);
    colourRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(panel);
    layout->addLayout(colourRow);
    layout->addLayout(buttons);

    if (iRunModal(dialog) != QDialog::Accepted) return false;

    const QFont chosen = panel->currentFont();
    // The result starts as a copy, so attributes the panel does not show carry over unchanged.
    TFont result = Font;
    if (chosen.family() != ResolveFontFamily(Font.Name())) {
        result.SetName(chosen.family());
        result.SetCharset(DEFAULT_CHARSET);
    }
    // A pixel-sized font reports no point size, so the stored size is used instead.
    const double points = chosen.pointSizeF() > 0 ? chosen.pointSizeF() : Font.Size();
    // A negative height gives the character height in pixels. At 96 pixels per inch, 10 points
    // gives -13 (13.33 rounded).
    result.SetHeight(-static_cast<int>(std::lround(points * kFontPixelsPerInch / 72.0)));
    TFontStyles style = 0;
    // Any weight above Normal, Medium included, counts as bold.
    if (chosen.weight() > QFont::Normal) style |= fsBold;
    if (chosen.italic()) style |= fsItalic;
    if (chosen.underline()) style |= fsUnderline;
    if (chosen.strikeOut()) style |= fsStrikeOut;
    result.SetStyle(style);
    result.SetColor(color);
    Font = result;
    return true;
}
