#pragma once

class QDialog;
class QWidget;

// The scan window ("Device Connecting") and the progress window ("Process") stay on top of the
// others. A modal box or dialog that opened beneath one of them would refuse every click while
// the user cannot see it, and the program would look frozen.

// The window a box or dialog for `owner` belongs above: owner's window when it already stays
// above the others (on top itself, or opened above such a window); otherwise a stay-on-top
// window that shows, the active one first; otherwise owner's window.
QWidget* WindowAbove(QWidget* owner);

// Every time the dialog is shown, the window manager is told it belongs to WindowAbove of its
// parent, and so keeps it above that window; while that window shows, it is also the window the
// dialog blocks.
void KeepAboveWhenShown(QDialog& dialog);
