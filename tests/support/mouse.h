#pragma once

// A mouse event sent straight to a widget, as the window system would deliver it: a move names
// no button, and the button is held from its press until its release. A hover, a move with no
// button held, passes Qt::NoButton.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWheelEvent>
#include <QWidget>

inline void Mouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), w.mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, held, keys);
    QCoreApplication::sendEvent(&w, &event);
}

// Notches of the wheel (negative: towards the user) over the middle of the control, sent to it;
// true when the control took them.
inline bool Wheel(QWidget* control, int notches)
{
    const QPointF at(control->width() / 2.0, control->height() / 2.0);
    QWheelEvent event(at, control->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(control, &event);
    return event.isAccepted();
}
