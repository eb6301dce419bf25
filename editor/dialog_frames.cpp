#include "editor/dialog_frames.h"

#include "editor/dialog_show_hook.h"

#include <QDialog>
#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#endif

namespace {

constexpr Qt::WindowFlags kTitleBarHints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                           Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
                                           Qt::WindowFullscreenButtonHint;

#if QT_CONFIG(xcb)
struct FreeReply
{
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t Intern(xcb_connection_t* connection, std::string_view name)
{
    const ReplyPtr<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.data()),
        nullptr));
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The first word of a 32-bit property, or none.
xcb_window_t WindowProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return XCB_WINDOW_NONE;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// The window manager names itself on the window its root property points to.
std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t window)
{
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry) return {};
    const xcb_window_t check =
        WindowProperty(connection, geometry->root, Intern(connection, "_NET_SUPPORTING_WM_CHECK"));
    if (check == XCB_WINDOW_NONE) return {};
    const ReplyPtr<xcb_get_property_reply_t> name(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, check, Intern(connection, "_NET_WM_NAME"), XCB_ATOM_ANY, 0, 64),
        nullptr));
    if (!name || name->format != 8) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                       static_cast<size_t>(xcb_get_property_value_length(name.get())));
}
#endif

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
    const auto window = static_cast<xcb_window_t>(dialog.winId());
    const xcb_atom_t motif = Intern(connection, "_MOTIF_WM_HINTS");
    if (motif == XCB_ATOM_NONE) return;
    // The Motif window manager's bits (Xm/MwmUtil.h).
    constexpr uint32_t kHintsFunctions = 1u << 0, kHintsDecorations = 1u << 1;
    constexpr uint32_t kFunctionMove = 1u << 2, kFunctionClose = 1u << 5;
    constexpr uint32_t kDecorBorder = 1u << 1, kDecorTitle = 1u << 3;
    // Moved, never resized, minimised or maximised; closed only from a close box. The words are
    // flags, functions, decorations, input mode and status.
    const uint32_t hints[5] = {kHintsFunctions | kHintsDecorations,
                               kFunctionMove | (buttons == TitleButtons::CloseBox ? kFunctionClose : 0),
                               kDecorBorder | kDecorTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, motif, motif, 32, 5, hints);
    // Openbox reads of the Motif functions only moving and resizing, and draws its minimise and
    // close boxes whatever they say; it leaves out the minimise and maximise boxes of a window
    // only by its type. A toolbar keeps its caption, its close box and its focus; minimising a
    // dialog would minimise its owner along with it. Elsewhere a toolbar means a torn-off tool
    // bar, framed and placed as one, so other window managers are told the dialog type alone, as
    // Qt tells it.
    if (WindowManagerName(connection, window) == "Openbox") {
        const xcb_atom_t types[3] = {Intern(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                     Intern(connection, "_NET_WM_WINDOW_TYPE_DIALOG"),
                                     Intern(connection, "_NET_WM_WINDOW_TYPE_NORMAL")};
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window,
                            Intern(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 3, types);
    }
    xcb_flush(connection);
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
