#pragma once

// Keys as the window system delivers them: every test presses keys through HoldKey, or
// KeyHold where the program runs while the key is down.

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

#include <utility>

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

// A key held down from construction until Release (at the latest when it goes out of scope),
// for a test that lets the program run while the key is down. Each event goes to `to`, or, when
// `to` is null, to where the keyboard is at that moment, after what the events before it set off
// has been handled: a window that the press opened, or the one left when a press closed a window,
// gets the rest of the key, as it would from the window system. A press goes to the window's
// shortcuts first.
class KeyHold
{
public:
    KeyHold(QWidget* target, int code, Qt::KeyboardModifiers held = Qt::NoModifier,
            Repeats reported = Repeats::Flagged)
        : to(target), key(code), modifiers(held), how(reported)
    {
        Send(QEvent::KeyPress, false, NextKeyStamp());
    }
    KeyHold(const KeyHold&) = delete;
    KeyHold& operator=(const KeyHold&) = delete;
    ~KeyHold() { Release(); }

    // The key repeats `times` times, reported as `how` says.
    void Repeat(int times = 1)
    {
        for (int n = 0; n < times && down; ++n) {
            const ulong stamp = NextKeyStamp();
            const bool flagged = how == Repeats::Flagged;
            Send(QEvent::KeyRelease, flagged, stamp);
            Send(QEvent::KeyPress, flagged, stamp);
        }
    }

    void Release()
    {
        if (!std::exchange(down, false)) return;
        Send(QEvent::KeyRelease, false, NextKeyStamp());
        if (!to) QCoreApplication::processEvents();
    }

private:
    void Send(QEvent::Type type, bool repeat, ulong stamp)
    {
        if (!to) QCoreApplication::processEvents();
        QWidget* target = to ? to : KeyboardTarget();
        if (!target) return;
        if (type == QEvent::KeyPress &&
            qt_sendShortcutOverrideEvent(target, stamp, key, modifiers, QString(), repeat, 1))
            return;
        QKeyEvent event(type, key, modifiers, QString(), repeat);
        event.setTimestamp(stamp);
        QApplication::sendEvent(target, &event);
    }

    QWidget* to;
    int key;
    Qt::KeyboardModifiers modifiers;
    Repeats how;
    bool down = true;
};

// A key pressed, held while it repeats `repeats` times, and released, all at once.
inline void HoldKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int repeats = 0,
                    Repeats how = Repeats::Flagged)
{
    KeyHold hold(to, key, modifiers, how);
    hold.Repeat(repeats);
}
