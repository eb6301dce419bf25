/*
 * Runs a non-native QColorDialog modally over the parent widget. It starts from Color and resets
 * every custom colour to white first. Only an accepted dialog writes the pick back into Color.
 */
#include "instruments/editors/ti_color_dialog.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/framework/ti_modal_runner.h"

#include <QColorDialog>

bool TiColorDialog::Execute()
{
    auto* owner = qobject_cast<QWidget*>(parent());
    if (!owner) return false;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    QColorDialog dialog(owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    dialog.setCurrentColor(ToQColor(ColorToRGB(Color)));
    if (iRunModal(dialog) != QDialog::Accepted) return false;
    Color = FromQColor(dialog.currentColor());
    return true;
}
