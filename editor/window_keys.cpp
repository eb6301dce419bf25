#include "editor/window_keys.h"

#include "platform/qt/press_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool IsNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: return true;
    default: return false;
    }
}

// A key that the focused control left travels on to its parents; one that passes its focus on to
// the control (a spin box to its edit) still takes it as its own.
bool CameUpFromFocusedControl(const QWidget& receiver)
{
    const QWidget* focus = QApplication::focusWidget();
    // isAncestorOf counts a widget as its own ancestor: the focused control's own key is its own.
    if (!focus || focus == &receiver || !receiver.isAncestorOf(focus)) return false;
    for (const QWidget* w = receiver.focusProxy(); w; w = w->focusProxy())
        if (w == focus) return false;
    return true;
}

bool UsesNavigationKey(const QWidget& receiver)
{
    if (receiver.isWindow() || CameUpFromFocusedControl(receiver)) return false;
    auto* button = qobject_cast<const QAbstractButton*>(&receiver);
    return !button || button->autoExclusive() || button->group();
}

// Watches the key presses of the whole application and acts on the arrows that reach a widget
// of its window: a key travels from the focused control up through its parents, and each of them, a
// button or a panel of the instrument library, could move the focus on it.
class FocusedControlKeys : public QObject
{
public:
    static constexpr const char* kName = "focusedControlKeys";

    explicit FocusedControlKeys(QWidget& owner) : QObject(&owner), window(owner)
    {
        setObjectName(kName);
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != &window) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        return IsNavigationKey(key.key()) && !UsesNavigationKey(*widget);
    }

private:
    QWidget& window;
};

} // namespace

void KeepKeysOnFocusedControl(QWidget& window)
{
    if (window.findChild<QObject*>(FocusedControlKeys::kName, Qt::FindDirectChildrenOnly)) return;
    new FocusedControlKeys(window);
    TakePressKeys(window);
}
