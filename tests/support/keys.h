#pragma once

// Keys as the window system delivers them: every test presses keys through HoldKey.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Qt's own way in for the window's shortcuts, which the test library uses; QtGui exports it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

// How the window system reports a held key's repeats: each repeat a press flagged as one, or a
// release and a press that carry the same time stamp and no flag (as X does for a busy program).
enum class Repeats
{
    Flagged,
    Paired
};

// Where the keyboard is: the open popup, else the focused control, else the active window.
inline QWidget* KeyboardTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return QApplication::activeWindow();
}

// A later time stamp for each event, as the keyboard's clock gives them.
inline ulong NextKeyStamp()
{
    static ulong stamp = 1000;
    return stamp += 25;
}

// A key pressed, held while it repeats `repeats` times, and released. Each event goes to `to`,
// or, when `to` is null, to where the keyboard is at that moment, after what the events before it
// set off has been handled: a window that the press opened gets the rest of the key, as it would
// from the window system. A press goes to the window's shortcuts first.
inline void HoldKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int repeats = 0,
                    Repeats how = Repeats::Flagged)
{
    auto send = [&](QEvent::Type type, bool repeat, ulong stamp) {
        if (!to) QCoreApplication::processEvents();
        QWidget* target = to ? to : KeyboardTarget();
        if (!target) return;
        if (type == QEvent::KeyPress &&
            qt_sendShortcutOverrideEvent(target, stamp, key, modifiers, QString(), repeat, 1))
            return;
        QKeyEvent event(type, key, modifiers, QString(), repeat);
        event.setTimestamp(stamp);
        QApplication::sendEvent(target, &event);
    };
    send(QEvent::KeyPress, false, NextKeyStamp());
    for (int n = 0; n < repeats; ++n) {
        const ulong stamp = NextKeyStamp();
        const bool flagged = how == Repeats::Flagged;
        send(QEvent::KeyRelease, flagged, stamp);
        send(QEvent::KeyPress, flagged, stamp);
    }
    send(QEvent::KeyRelease, false, NextKeyStamp());
    if (!to) QCoreApplication::processEvents();
}
