// The frames of the dialogs laid out at a fixed size: the lock and progress windows, the preset
// list and name dialogs, the copy and test dialogs and the message boxes.
#pragma once

class QDialog;

// Object name of the program's message boxes, under which they stand among the fixed dialogs.
inline constexpr const char* kMessageBoxName = "msgBox";

// A dialog named in the table of fixed dialogs shows only the title-bar buttons the table gives
// it (none, or the close box alone; never minimise or maximise) and, from its first showing on,
// keeps the size it was laid out at: the window manager is told so (smallest = largest size),
// and offers no way to stretch it. Any other dialog keeps its own frame.
void KeepDesignedFrame(QDialog& dialog);
