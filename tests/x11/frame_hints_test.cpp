// What the window manager of an X server reads of the fixed dialogs and what it makes of them:
// their _MOTIF_WM_HINTS, and the actions openbox allows on them, read back from the server over
// a connection of the test's own. This program runs under a virtual X server (xvfb-run) with
// openbox managing it (under_openbox.sh), never offscreen, where no window manager would read
// anything.
#include "editor/notifier.h"
#include "editor/tfm_copy.h"
#include "editor/tfm_lock_password.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_process.h"
#include "editor/tfm_store_name.h"
#include "editor/tfm_store_recall.h"
#include "editor/tfm_test.h"
#include "tests/x11/x11_server.h"
#include "unit/model_3x6.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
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

TEST_P(FixedFrameOnX11, TheWindowManagerOffersNoButtonBeyondTheGivenOnes)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this program runs under an X server only";
    const Connection own(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(own.get()), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(own.get())).data->root;
    ASSERT_FALSE(Words(own.get(), root, "_NET_SUPPORTING_WM_CHECK").empty())
        << "no window manager runs: this program runs under under_openbox.sh";

    QWidget owner;
    owner.show();
    const auto ownerWindow = static_cast<xcb_window_t>(owner.winId());
    ASSERT_TRUE(
        WaitFor(own.get(), ownerWindow, [&] { return WmState(own.get(), ownerWindow) == kNormalState; }));
    QDialog* dialog = GetParam().make(&owner);
    dialog->setWindowModality(Qt::ApplicationModal);
    const auto window = static_cast<xcb_window_t>(dialog->winId());
    const char* const forbidden[] = {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                     "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"};
    const uint32_t move = Atom(own.get(), "_NET_WM_ACTION_MOVE"),
                   close = Atom(own.get(), "_NET_WM_ACTION_CLOSE");
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        dialog->show();
        ASSERT_TRUE(WaitFor(own.get(), window, [&] { return WmState(own.get(), window) == kNormalState; }));

        // Openbox's own account of the buttons and keys it offers on the window. (Openbox keeps
        // a close box on every window with a title bar, so a dialog without buttons has one.)
        const std::vector<uint32_t> actions = Words(own.get(), window, "_NET_WM_ALLOWED_ACTIONS");
        for (const char* action : forbidden)
            EXPECT_EQ(std::count(actions.begin(), actions.end(), Atom(own.get(), action)), 0) << action;
        EXPECT_EQ(std::count(actions.begin(), actions.end(), move), 1);
        if (GetParam().hints == kCloseBoxOnly) {
            EXPECT_EQ(std::count(actions.begin(), actions.end(), close), 1);
        }
        // The caption stays: the frame is deeper above the window than below it.
        const std::vector<uint32_t> extents = Words(own.get(), window, "_NET_FRAME_EXTENTS"); // l, r, t, b
        ASSERT_EQ(extents.size(), 4u);
        EXPECT_GT(extents[2], extents[3]);
        // And it takes the focus, as a dialog does.
        EXPECT_TRUE(WaitFor(own.get(), root, [&] {
            const std::vector<uint32_t> active = Words(own.get(), root, "_NET_ACTIVE_WINDOW");
            return active.size() == 1 && active.front() == window;
        }));

        // Asked to minimise the dialog, openbox would minimise its owner with it. A request it
        // answers, sent after, marks when it has dealt with the first.
        AskWindowManager(own.get(), window, "WM_CHANGE_STATE", {kIconicState, 0, 0, 0, 0});
        const uint32_t above = Atom(own.get(), "_NET_WM_STATE_ABOVE");
        AskWindowManager(own.get(), window, "_NET_WM_STATE", {1, above, 0, 1, 0});
        ASSERT_TRUE(WaitFor(own.get(), window, [&] {
            const std::vector<uint32_t> state = Words(own.get(), window, "_NET_WM_STATE");
            return std::count(state.begin(), state.end(), above) == 1;
        }));
        EXPECT_EQ(WmState(own.get(), window), kNormalState);
        EXPECT_EQ(WmState(own.get(), ownerWindow), kNormalState);

        dialog->hide();
        ASSERT_TRUE(WaitFor(own.get(), window, [&] { return WmState(own.get(), window) != kNormalState; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FixedFrameOnX11, ::testing::ValuesIn(kDialogs),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
