// What the window manager of an X server reads of the fixed dialogs: their _MOTIF_WM_HINTS,
// read back from the server over a connection of the test's own. This program runs under a
// virtual X server (xvfb-run), never offscreen, where no window manager would read anything.
#include "editor/notifier.h"
#include "editor/tfm_copy.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_process.h"
#include "editor/tfm_store_name.h"
#include "editor/tfm_store_recall.h"
#include "editor/tfm_test.h"
#include "unit/model_3x6.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Hints = std::array<uint32_t, 5>; // flags, functions, decorations, input mode, status

// Flags: functions (1) and decorations (2) given. Functions: move (4), and close (0x20) where
// the close box is given; never resize (2), minimise (8) or maximise (0x10). Decorations: border
// (2) and title (8); no resize handles (4), menu (0x10), minimise (0x20) or maximise (0x40).
constexpr Hints kNoButtons = {0x3, 0x04, 0x0a, 0, 0};
constexpr Hints kCloseBoxOnly = {0x3, 0x24, 0x0a, 0, 0};

// The hints as the server holds them; empty when the window has none.
std::vector<uint32_t> ServerHints(xcb_window_t window)
{
    // What Qt's connection sent is done once a round trip on it is.
    xcb_connection_t* qt = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> own(xcb_connect(nullptr, nullptr),
                                                                     &xcb_disconnect);
    EXPECT_EQ(xcb_connection_has_error(own.get()), 0);
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(own.get(), xcb_intern_atom(own.get(), 1, std::strlen(kName), kName), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return {};
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            own.get(), xcb_get_property(own.get(), 0, window, atom->atom, XCB_ATOM_ANY, 0, 16), nullptr),
        &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* words = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(words, words + xcb_get_property_value_length(reply.get()) / 4);
}

struct FrameCase
{
    const char* name;
    std::function<QDialog*(QWidget* owner)> make;
    Hints hints;
};

void PrintTo(const FrameCase& c, std::ostream* os)
{
    *os << c.name;
}

MessageBoxNotifier notifier;

const FrameCase kDialogs[] = {
    {"LockSetup", [](QWidget* o) -> QDialog* { return new TfmLockSetup(o); }, kNoButtons},
    {"UnLock", [](QWidget* o) -> QDialog* { return new TfmLockPassWord(notifier, o); }, kNoButtons},
    {"Progress", [](QWidget* o) -> QDialog* { return new TfmProcess(o); }, kNoButtons},
    {"PresetSelect", [](QWidget* o) -> QDialog* { return new TfmStoreRecall(o); }, kNoButtons},
    {"PresetName", [](QWidget* o) -> QDialog* { return new TfmStoreName(o); }, kCloseBoxOnly},
    {"ChannelCopy", [](QWidget* o) -> QDialog* { return new TfmCopy(kModel3x6, o); }, kCloseBoxOnly},
    {"TestSignal", [](QWidget* o) -> QDialog* { return new TfmTest(o); }, kCloseBoxOnly},
    {"MessageBox",
     [](QWidget* o) -> QDialog* {
         return MakeMessageBox(o, QMessageBox::Information, "Text", QMessageBox::Ok);
     },
     kCloseBoxOnly},
};

class FixedFrameOnX11 : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(FixedFrameOnX11, TheWindowManagerIsToldTheFunctionsAndTheDecorations)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this program runs under an X server only";
    QWidget owner;
    owner.show();
    QDialog* dialog = GetParam().make(&owner);
    const std::vector<uint32_t> expected(GetParam().hints.begin(), GetParam().hints.end());
    // At every showing, not only the first.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        dialog->show();
        QApplication::processEvents();
        EXPECT_EQ(ServerHints(static_cast<xcb_window_t>(dialog->winId())), expected);
        dialog->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FixedFrameOnX11, ::testing::ValuesIn(kDialogs),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
