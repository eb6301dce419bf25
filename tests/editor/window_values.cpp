/*
 * Turns a window's controls into integers, read from every descendant widget in the order
 * findChildren returns them, so lists taken before and after an action compare element by element.
 */
#include "tests/editor/window_values.h"

#include "response/widgets/up_down.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QWidget>

std::vector<int> ControlValues(const QWidget& window)
{
    std::vector<int> values;
    // Each cast is tried in turn, so a widget of several of these classes adds one value per
    // class.
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (auto* slider = qobject_cast<const QAbstractSlider*>(w)) values.push_back(slider->value());
        if (auto* list = qobject_cast<const QComboBox*>(w)) values.push_back(list->currentIndex());
        // A text enters as its hash cut to int, so a changed text nearly always changes the list.
        if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) values.push_back(int(qHash(spin->text())));
        if (auto* upDown = qobject_cast<const UpDown*>(w)) values.push_back(upDown->position());
        if (auto* button = qobject_cast<const QAbstractButton*>(w)) values.push_back(button->isChecked());
        if (auto* edit = qobject_cast<const QLineEdit*>(w)) values.push_back(int(qHash(edit->text())));
    }
    return values;
}
