#include "editor/dialog_frames.h"

#include "editor/dialog_show_hook.h"

#include <QDialog>
#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace {

constexpr Qt::WindowFlags kTitleBarHints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                           Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
                                           Qt::WindowFullscreenButtonHint;

// Writes the hints on the dialog's native window, which exists by its show event; the window
// manager reads them when it maps the window, right after.
void TellWindowManager(QDialog& dialog, TitleButtons buttons)
{
#if QT_CONFIG(xcb)
    // Another window system takes the frame from the window flags. (The offscreen platform
    // answers as an X11 application too, without a connection.)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(kName), kName), nullptr);
    if (!atom) return;
    // The Motif window manager's bits (Xm/MwmUtil.h).
    constexpr uint32_t kHintsFunctions = 1u << 0, kHintsDecorations = 1u << 1;
    constexpr uint32_t kFunctionMove = 1u << 2, kFunctionClose = 1u << 5;
    constexpr uint32_t kDecorBorder = 1u << 1, kDecorTitle = 1u << 3;
    // Moved, never resized, minimised or maximised; closed only from a close box. The words are
    // flags, functions, decorations, input mode and status.
    const uint32_t hints[5] = {kHintsFunctions | kHintsDecorations,
                               kFunctionMove | (buttons == TitleButtons::CloseBox ? kFunctionClose : 0),
                               kDecorBorder | kDecorTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(dialog.winId()),
                        atom->atom, atom->atom, 32, 5, hints);
    xcb_flush(connection);
    std::free(atom);
#else
    (void)dialog;
    (void)buttons;
#endif
}

} // namespace

void KeepDesignedFrame(QDialog& dialog, TitleButtons buttons)
{
    // Stays-on-top and the window's kind are kept; of the title bar only the caption and the
    // buttons given.
    Qt::WindowFlags flags =
        (dialog.windowFlags() & ~kTitleBarHints) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons == TitleButtons::CloseBox) flags |= Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    OnEveryShow(dialog, [buttons](QDialog& shown) {
        // The size it is first shown at is the one its layout (or its form) gave it.
        if (shown.minimumSize() != shown.maximumSize()) shown.setFixedSize(shown.size());
        TellWindowManager(shown, buttons);
    });
}
