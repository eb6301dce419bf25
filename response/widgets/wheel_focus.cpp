#include "response/widgets/wheel_focus.h"

#include "response/widgets/shared_filter.h"

#include <QEvent>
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

} // namespace

void TakeWheelOnlyWithFocus(QWidget* control)
{
    if (!control) return;
    // A list box takes the focus from the wheel by default, and would then act on it.
    if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(SharedFilter<WheelFocusFilter>());
}
