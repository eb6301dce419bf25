#pragma once

#include <functional>

class QDialog;

// Runs `onShow` on the dialog at every show event: it comes after the native window exists and
// its size is set, and before the window manager maps the window, which is when what the window
// manager reads of the window (whom it belongs to, how it may be sized) still counts.
void OnEveryShow(QDialog& dialog, std::function<void(QDialog&)> onShow);
