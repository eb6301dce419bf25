// The frames of the dialogs laid out at a fixed size: the lock and progress windows, the preset
// list and name dialogs, the copy and test dialogs and the message boxes.
#pragma once

class QDialog;

// What the title bar of a fixed dialog offers besides its caption: never minimise or maximise.
enum class TitleButtons
{
    None,
    CloseBox,
};

// Called where the dialog is built. From its first showing on, the dialog keeps the size it was
// laid out at: the window manager is told so (smallest = largest size) and offers no way to
// stretch it. Its title bar shows only `buttons`.
void KeepDesignedFrame(QDialog& dialog, TitleButtons buttons);
