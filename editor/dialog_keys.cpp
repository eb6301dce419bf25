#include "editor/dialog_keys.h"

#include "editor/window_keys.h"

#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QPushButton>

namespace {

class FocusedButtonTakesEnter : public QObject
{
public:
    static constexpr const char* kName = "focusedButtonTakesEnter";

    explicit FocusedButtonTakesEnter(QDialog& owner) : QObject(&owner), dialog(owner)
    {
        setObjectName(kName);
        for (QPushButton* button : Buttons())
            if (button->isDefault()) ownDefault = button;
        TakeButtons();
        dialog.installEventFilter(this);
        // The focused button's Enter, and the arrows a control leaves, by the rule of every window.
        KeepKeysOnFocusedControl(dialog);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog) {
            if (event->type() == QEvent::Show) {
                TakeButtons();
                // Whatever had the focus when the dialog last went away, its own default comes
                // back; a button that takes the focus now is told so.
                ShowAsDefault(nullptr);
            }
            return false;
        }
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || button->window() != &dialog) return false;
        switch (event->type()) {
        case QEvent::FocusIn: ShowAsDefault(button); return false;
        case QEvent::FocusOut: ShowAsDefault(nullptr); return false;
        default: return false;
        }
    }

private:
    // The dialog's own buttons; those of a dialog opened above it are that dialog's.
    QList<QPushButton*> Buttons() const
    {
        QList<QPushButton*> own;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->window() == &dialog) own << button;
        return own;
    }

    void TakeButtons()
    {
        for (QPushButton* button : Buttons()) {
            // Qt moves the default among auto-default buttons by rules of its own, and gives Enter
            // on a button that is not auto-default to the default; the filter decides instead.
            button->setAutoDefault(false);
            button->installEventFilter(this);
        }
    }

    // The button that Enter presses is the one drawn as the default: the focused button, or
    // else the dialog's own default.
    void ShowAsDefault(QPushButton* focused)
    {
        QPushButton* shown = focused ? focused : ownDefault.data();
        for (QPushButton* button : Buttons())
            if (button != shown) button->setDefault(false);
        if (shown) shown->setDefault(true);
    }

    QDialog& dialog;
    QPointer<QPushButton> ownDefault;
};

} // namespace

void EnterPressesFocusedButton(QDialog& dialog)
{
    if (dialog.findChild<QObject*>(FocusedButtonTakesEnter::kName, Qt::FindDirectChildrenOnly)) return;
    new FocusedButtonTakesEnter(dialog);
}
