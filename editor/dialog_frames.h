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
// stretch it. Its title bar shows only `buttons`: Qt's window flags say it, and on X11, where Qt
// tells the window manager only the functions a dialog without buttons allows (so that the
// window manager draws all of its buttons), the dialog tells it the decorations as well. Openbox
// takes neither into account for the minimise and close boxes: there the dialog is a toolbar as
// well, which leaves the caption and the close box, so a dialog without buttons keeps its close
// box there.
void KeepDesignedFrame(QDialog& dialog, TitleButtons buttons);
