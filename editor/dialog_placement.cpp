#include "editor/dialog_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QWindow>

namespace {

bool StaysOnTop(const QWidget& window)
{
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool StaysAbove(const QWidget& window)
{
    if (StaysOnTop(window)) return true;
    for (const QWindow* w = window.windowHandle(); w; w = w->transientParent())
        if (w->flags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

// Sets the dialog's transient parent just before the dialog reaches the screen: the show event
// comes after the native window exists and before it is mapped, which is when the window manager
// reads whom the dialog belongs to.
class PlaceAboveOnShow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || StaysOnTop(*dialog)) return false;
        QWidget* above = WindowAbove(dialog->parentWidget());
        QWindow* handle = dialog->windowHandle();
        if (above && handle && above->windowHandle() && above != dialog)
            handle->setTransientParent(above->windowHandle());
        return false;
    }
};

} // namespace

QWidget* WindowAbove(QWidget* owner)
{
    QWidget* own = owner ? owner->window() : nullptr;
    if (own && own->isVisible() && StaysAbove(*own)) return own;
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == own || !window->isVisible() || !StaysOnTop(*window)) continue;
        if (window->isActiveWindow()) return window;
        if (!found) found = window;
    }
    return found ? found : own;
}

void KeepAboveWhenShown(QDialog& dialog)
{
    dialog.installEventFilter(new PlaceAboveOnShow(&dialog));
}
