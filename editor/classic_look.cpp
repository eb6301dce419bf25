/*
 * Sets the whole application's widget style, palette and font to the classic desktop's. The style
 * is only set when Qt can create the "Windows" style; otherwise the current one stays. The palette
 * maps each Qt role to a classic system colour. Font substitutions are installed before the dialog
 * font is set.
 */
#include "editor/classic_look.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/canvas_tools.h"
#include "instruments/canvas/canvas_types.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

QPalette ClassicPalette()
{
    QPalette p;
    // setColor without a group writes the colour into all three colour groups.
    const auto set = [&p](QPalette::ColorRole role, TColor colour) { p.setColor(role, ToQColor(colour)); };
    set(QPalette::Window, clBtnFace);
    set(QPalette::Button, clBtnFace);
    set(QPalette::Base, clWindow);
    set(QPalette::AlternateBase, clBtnFace);
    set(QPalette::WindowText, clWindowText);
    set(QPalette::Text, clWindowText);
    set(QPalette::ButtonText, clBtnText);
    set(QPalette::Light, clBtnHighlight);
    set(QPalette::Midlight, cl3DLight);
    set(QPalette::Mid, clBtnShadow);
    set(QPalette::Dark, clBtnShadow);
    set(QPalette::Shadow, cl3DDkShadow);
    set(QPalette::Highlight, clHighlight);
    set(QPalette::HighlightedText, clHighlightText);
    set(QPalette::ToolTipBase, clInfoBk);
    set(QPalette::ToolTipText, clInfoText);
    // This must come after the loop of set calls, which had given the disabled group the normal
    // text colours; it greys text in the disabled state only.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, ToQColor(clGrayText));
    return p;
}

} // namespace

void ApplyClassicLook()
{
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(style);
    QApplication::setPalette(ClassicPalette());
    // Liberation Sans has Arial's metrics; the forms name Arial and MS Sans Serif.
    InstallFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}
