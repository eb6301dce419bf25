// The keyboard rule of a window, one for every control in it, also a control added later.
#pragma once

#include <QMainWindow>

class QWidget;

// An arrow key, Home, End, Page Up or Page Down that the focused control does not use moves no
// focus and changes nothing: a button (which would move the focus along the chain itself), a
// panel that the key reaches from a control that left it, the window. The user still looks at the
// control that had the focus; with the focus gone on, the next key would change a neighbour's
// value, often another channel's. Controls that use the keys keep them: faders, up-downs, lists,
// edits, the radio buttons of a group (the arrow steps the group's one value).
//
// The keys that press take the rule of every window (TakePressKeys): one press acts once, and
// Return and keypad Enter press the focused push or tool button, never a check box or a radio
// button. A window asked twice takes the rule once.
void KeepKeysOnFocusedControl(QWidget& window);

// The editor's main window, under the rule from the moment it exists: whatever is built into it
// later comes under the rule with it.
class EditorWindow : public QMainWindow
{
public:
    explicit EditorWindow(QWidget* parent = nullptr) : QMainWindow(parent)
    {
        KeepKeysOnFocusedControl(*this);
    }
};
