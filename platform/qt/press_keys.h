// The keys that press, one rule for every window and dialog of the editor and of the instrument
// library.
#pragma once

class QKeyEvent;
class QWidget;

// Puts `window` under the rule; a window asked twice takes it once.
//
// One press acts once, however long the key is held and however the window system reports the
// repeats: flagged as repeats, or as a release and a press that carry the same time stamp (X
// sends them so, and a busy program gets them unflagged). Return, keypad Enter and Space repeat
// nothing; other keys repeat as the control wants (a fader steps, an edit types), and Space
// types its blanks into an edit. A key that went down in another window, or before this one
// opened, does nothing here until it is released: a press that opened a dialog, or closed one,
// leaves the window it lands on alone.
//
// Return and keypad Enter, with no modifier held, press the focused push or tool button, once
// per press. A check box or a radio button takes Space only; Return there goes on to the window,
// where a dialog's default button may take it.
void TakePressKeys(QWidget& window);

// Whether Return or keypad Enter presses `control`: a push or a tool button.
bool EnterPresses(const QWidget& control);

// Whether the key event, seen by `receiver`, is one the rule lets act: the first press of a key
// and its release, in the window where it went down. The same event asked again, on its way up
// through the parents of the control that got it, gets the same answer.
bool ActsOnce(const QWidget& receiver, const QKeyEvent& key);
