#pragma once

#include <QKeyEvent>

// Return, or Enter on the keypad, whatever else is held.
inline bool IsReturnOrEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// No Shift, Ctrl, Alt or Meta held. Every key of the keypad carries the keypad's own flag, which
// is where the key lies, not a key the user holds.
inline bool HoldsNoModifier(const QKeyEvent& key)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Return or keypad Enter pressed on its own: the key that presses a button.
inline bool IsEnterKey(const QKeyEvent& key)
{
    return IsReturnOrEnter(key.key()) && HoldsNoModifier(key);
}
