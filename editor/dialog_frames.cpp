#include "editor/dialog_frames.h"

#include "editor/dialog_show_hook.h"

#include <QDialog>

namespace {

constexpr Qt::WindowFlags kTitleBarHints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                           Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
                                           Qt::WindowFullscreenButtonHint;

} // namespace

void KeepDesignedFrame(QDialog& dialog, TitleButtons buttons)
{
    // Stays-on-top and the window's kind are kept; of the title bar only the caption and the
    // buttons given.
    Qt::WindowFlags flags =
        (dialog.windowFlags() & ~kTitleBarHints) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons == TitleButtons::CloseBox) flags |= Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    OnEveryShow(dialog, [](QDialog& shown) {
        // The size it is first shown at is the one its layout (or its form) gave it.
        if (shown.minimumSize() != shown.maximumSize()) shown.setFixedSize(shown.size());
    });
}
