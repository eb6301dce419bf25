#include "editor/focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace {

bool UserPlacedFocus(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: return true;
    default: return false;
    }
}

class FocusReturn : public QObject
{
public:
    explicit FocusReturn(QWidget& owner) : QObject(&owner), window(owner)
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, &FocusReturn::FocusChanged);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Qt sends this event first, then focusChanged, which alone names the control the
            // focus left.
            reason = static_cast<const QFocusEvent*>(event)->reason();
            break;
        case QEvent::EnabledChange:
            if (watched->isWidgetType() && InWindow(static_cast<QWidget*>(watched))) EnabledChanged();
            break;
        default: break;
        }
        return false;
    }

private:
    bool InWindow(const QWidget* w) const { return w && w->window() == &window; }

    void FocusChanged(QWidget* old, QWidget* now)
    {
        const bool disabling = InWindow(old) && old != &window && !old->isEnabled();
        // The first control the user had keeps its claim while the window and the control are
        // disabled one after the other.
        if (disabling && !held) held = old;
        if (!InWindow(now) || now == &window) return;
        // Qt moves the focus on by itself from a control it disables, and from the window itself
        // when it disables the window, before its controls: to the next control, for Tab.
        const bool usersChoice = UserPlacedFocus(reason) && !disabling && window.isEnabled();
        if (held && now != held && !usersChoice) {
            Park();
            return;
        }
        // Back where it was, or a place the user chose meanwhile.
        held = nullptr;
        last = now;
    }

    // Qt moves the focus of a window that is not active without a word (a dialog is open above
    // it): the control it last had tells that the focus was taken from it.
    void EnabledChanged()
    {
        if (!held && last && !last->isEnabled()) held = last;
        if (!held) return;
        if (Usable(*held))
            GiveBack();
        else if (window.isEnabled() && window.focusWidget() != &window)
            window.setFocus(Qt::OtherFocusReason);
    }

    static bool Usable(const QWidget& control) { return control.isEnabled() && control.isVisible(); }

    void Park()
    {
        if (Usable(*held))
            GiveBack();
        else
            window.setFocus(Qt::OtherFocusReason);
    }

    void GiveBack()
    {
        QWidget* control = held;
        held = nullptr;
        last = control;
        control->setFocus(Qt::OtherFocusReason);
    }

    QWidget& window;
    // The control the focus goes back to.
    QPointer<QWidget> held;
    // The control of the window that had the focus last.
    QPointer<QWidget> last;
    Qt::FocusReason reason = Qt::OtherFocusReason;
};

} // namespace

void ReturnFocusAfterDisabling(QWidget& window)
{
    new FocusReturn(window);
}
