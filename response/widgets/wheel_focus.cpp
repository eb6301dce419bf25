#include "response/widgets/wheel_focus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

class WheelFocusFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Wheel) return false;
        auto* control = qobject_cast<QWidget*>(watched);
        if (!control || control->hasFocus()) return false;
        // Taken here but not accepted: the application hands an unaccepted wheel to the parent,
        // so the page behind the control scrolls.
        event->ignore();
        return true;
    }
};

QObject* SharedFilter()
{
    // Lives with the application, so that no filter outlives it or is left without one.
    static QPointer<QObject> filter;
    if (!filter) filter = new WheelFocusFilter(QCoreApplication::instance());
    return filter;
}

} // namespace

void TakeWheelOnlyWithFocus(QWidget* control)
{
    if (!control) return;
    // A list box takes the focus from the wheel by default, and would then act on it.
    if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(SharedFilter());
}
