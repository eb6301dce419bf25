/*
 * Chooses the window a dialog should belong above, and gives a dialog that choice as its native
 * transient parent at every show. StaysOnTop reads a widget's own flag, StaysAbove also follows
 * the native owner chain, WindowAbove combines both to pick an owner, and KeepAboveWhenShown
 * applies it through the show hook.
 */
#include "editor/dialog_placement.h"

#include "editor/dialog_show_hook.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

namespace {

bool StaysOnTop(const QWidget& window)
{
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool StaysAbove(const QWidget& window)
{
    if (StaysOnTop(window)) return true;
    // Starting at the window's own handle and following transient parents, a window opened above a
    // stay-on-top window counts as staying above too.
    for (const QWindow* w = window.windowHandle(); w; w = w->transientParent())
        if (w->flags().testFlag(Qt::WindowStaysOnTopHint)) return true;
    return false;
}

} // namespace

QWidget* WindowAbove(QWidget* owner)
{
    QWidget* own = owner ? owner->window() : nullptr;
    if (own && own->isVisible() && StaysAbove(*own)) return own;
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == own || !window->isVisible() || !StaysOnTop(*window)) continue;
        // An active stay-on-top window is taken at once; otherwise the first visible one found is
        // kept.
        if (window->isActiveWindow()) return window;
        if (!found) found = window;
    }
    return found ? found : own;
}

void KeepAboveWhenShown(QDialog& dialog)
{
    // The window manager reads whom the dialog belongs to when it maps the window.
    OnEveryShow(dialog, [](QDialog& shown) {
        // Only a top-level dialog that is not on top by itself gets an owner.
        if (!shown.isWindow() || StaysOnTop(shown)) return;
        QWidget* above = WindowAbove(shown.parentWidget());
        QWindow* handle = shown.windowHandle();
        if (above && handle && above->windowHandle() && above != &shown)
            handle->setTransientParent(above->windowHandle());
    });
}
