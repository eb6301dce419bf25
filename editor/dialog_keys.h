#pragma once

class QDialog;

// Enter and Return press the button that has the keyboard focus, as Space does, and that button
// shows as the default meanwhile; anywhere else in the dialog (an edit, a list) they go to the
// dialog's own default button, when it has one. So Enter on a focused Cancel cancels, where Qt
// would otherwise hand it to OK, and buttons that are not the default (Exit, the copy buttons)
// answer Enter at all.
//
// The focused button's Enter and the arrows are the window rule (KeepKeysOnFocusedControl), which
// this puts on the dialog; what it adds is the default button, shown and pressed from elsewhere.
// The dialog's default button is the one marked default when this is called; buttons added to
// the dialog later come under the rule the next time it is shown.
void EnterPressesFocusedButton(QDialog& dialog);
