#include "editor/dialog_frames.h"

#include "editor/dialog_show_hook.h"

#include <QDialog>
#include <QLatin1String>

namespace {

enum class TitleButtons
{
    None,
    CloseBox,
};

struct FixedDialog
{
    const char* name;
    TitleButtons buttons;
};

constexpr FixedDialog kFixedDialogs[] = {
    {"fmLockSetup", TitleButtons::None},     {"fmLockPassWord", TitleButtons::None},
    {"fmProcess", TitleButtons::None},       {"fmStoreRecall", TitleButtons::None},
    {"fmStoreName", TitleButtons::CloseBox}, {"fmCopy", TitleButtons::CloseBox},
    {"fmTest", TitleButtons::CloseBox},      {kMessageBoxName, TitleButtons::CloseBox},
};

constexpr Qt::WindowFlags kTitleBarHints = Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                           Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
                                           Qt::WindowFullscreenButtonHint;

} // namespace

void KeepDesignedFrame(QDialog& dialog)
{
    for (const FixedDialog& fixed : kFixedDialogs) {
        if (dialog.objectName() != QLatin1String(fixed.name)) continue;
        // Stays-on-top and the window's kind are kept; of the title bar only what the table says.
        Qt::WindowFlags flags =
            (dialog.windowFlags() & ~kTitleBarHints) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (fixed.buttons == TitleButtons::CloseBox) flags |= Qt::WindowCloseButtonHint;
        dialog.setWindowFlags(flags);
        // The size it is first shown at is the one its layout (or its form) gave it.
        OnEveryShow(dialog, [](QDialog& shown) {
            if (shown.minimumSize() != shown.maximumSize()) shown.setFixedSize(shown.size());
        });
        return;
    }
}
