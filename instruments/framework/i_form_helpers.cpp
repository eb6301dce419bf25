#include "instruments/framework/i_form_helpers.h"

#include <QTabWidget>
#include <QWidget>

#include <utility>

QWidget* GetCustomFormOwner(QObject* component)
{
    QObject* owner = component ? component->parent() : nullptr;
    QWidget* lastWidget = nullptr;
    for (; owner; owner = owner->parent()) {
        auto* widget = qobject_cast<QWidget*>(owner);
        if (!widget) continue;
        if (widget->isWindow()) return widget;
        lastWidget = widget;
    }
    return lastWidget;
}

namespace {

// A dynamic property: not a published one, so no property text or stored form carries it.
constexpr const char* kDesigningMark = "_iDesigning";

} // namespace

void iSetDesigning(QObject* component)
{
    if (component) component->setProperty(kDesigningMark, true);
}

bool iIsDesigning(const QObject* component)
{
    return component && component->property(kDesigningMark).toBool();
}

void SwapIntegers(int& a, int& b)
{
    std::swap(a, b);
}

void iAlignVCenterControl(const QWidget& reference, QWidget& control)
{
    const int top = reference.y() + reference.height() / 2 - control.height() / 2;
    // An instrument control moves through its published Top, which keeps its own bounds rules.
    if (control.metaObject()->indexOfProperty("Top") >= 0)
        control.setProperty("Top", top);
    else
        control.move(control.x(), top);
}

void iSetFocus(QWidget& control)
{
    control.setFocus(Qt::OtherFocusReason);
}

void SetActivePageIndex(QTabWidget& pages, int index)
{
    if (index >= 0 && index < pages.count()) pages.setCurrentIndex(index);
}

int GetActivePageIndex(const QTabWidget& pages)
{
    return pages.currentIndex();
}
