// What the window manager's close does to the dialogs that show no button in their title bar.
// Openbox keeps a close box on them all the same, and its close key and a pager's close come the
// same way: as _NET_CLOSE_WINDOW, which it turns into WM_DELETE_WINDOW for the program. The
// progress window of a transfer stays; the others end as their Cancel does, as the simulated
// unit on the line sees it. This program runs under under_openbox.sh.
#include "editor/tfm_lock_password.h"
#include "editor/tfm_lock_setup.h"
#include "editor/tfm_main.h"
#include "editor/tfm_process.h"
#include "editor/tfm_store_name.h"
#include "editor/tfm_store_recall.h"
#include "link/commands.h"
#include "tests/editor/editor_test_support.h"
#include "tests/x11/x11_server.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kEveryUnit = 255;
// _NET_CLOSE_WINDOW's source indication: a pager or other tool acting for the user.
constexpr uint32_t kSourcePager = 2;

// Counts the close events that reach a window, so that a test knows when the program has dealt
// with one, whatever it made of it.
class CloseCounter : public QObject
{
public:
    explicit CloseCounter(QWidget& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Close) ++count;
        return false;
    }
};

class WindowManagerClose : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this program runs under an X server only";
        ASSERT_EQ(xcb_connection_has_error(own.get()), 0);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(own.get())).data->root;
        ASSERT_FALSE(Words(own.get(), root, "_NET_SUPPORTING_WM_CHECK").empty())
            << "no window manager runs: this program runs under under_openbox.sh";
    }

    // The window is mapped and managed: openbox holds it in its normal state.
    bool Managed(QWidget& window)
    {
        const auto id = static_cast<xcb_window_t>(window.winId());
        return WaitFor(own.get(), id, [&] { return WmState(own.get(), id) == kNormalState; });
    }

    // Asks openbox to close the window as its close box does, and waits until the program has
    // handled the close that openbox sends it.
    bool CloseFromTheWindowManager(QWidget& window)
    {
        CloseCounter closes(window);
        const auto id = static_cast<xcb_window_t>(window.winId());
        AskWindowManager(own.get(), id, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, kSourcePager, 0, 0, 0});
        return WaitFor(own.get(), id, [&] { return closes.count > 0; });
    }

    Connection own{xcb_connect(nullptr, nullptr), &xcb_disconnect};
};

// Ways to end a dialog that the user has: its Cancel button, and the window manager's close.
enum class Way
{
    Cancel,
    WindowManager,
};

const char* Name(Way way)
{
    return way == Way::Cancel ? "Cancel" : "window manager";
}

constexpr Way kWays[] = {Way::Cancel, Way::WindowManager};

// An editor on screen, online with a simulated unit and done with its read-back, with what the
// unit took in so far forgotten.
struct OnlineEditor
{
    OnlineEditor() : editor(UnitOptions(1)), unit(editor.Unit()), main(editor.Main())
    {
        main.show();
        // The read-back ends with the keep-alive after the last settings block; what a test
        // does must not meet its tail.
        EXPECT_TRUE(::WaitFor([&] { return ReadBackOver(); }));
        EXPECT_TRUE(SendMarker(main, unit));
        unit.ClearReceived();
    }

    bool ReadBackOver() const
    {
        const auto lastBlock = static_cast<uint8_t>(kModel3x6.TRANSFER_BLOCKS - 1);
        bool lastBlockAsked = false;
        for (const Bytes& f : unit.ReceivedFrames()) {
            if (f.size() < 9) continue;
            if (f[5] == mcs::kReadSettingsBlock && f[4] == 2 && f[6] == lastBlock) lastBlockAsked = true;
            if (lastBlockAsked && f[5] == mcs::kKeepAlive) return true;
        }
        return false;
    }

    // Commands that reached the unit, leaving out the idle poll, the level requests and the
    // test's markers.
    std::vector<Bytes> Sent() const
    {
        std::vector<Bytes> sent;
        for (const Bytes& f : unit.ReceivedFrames())
            if (f.size() > 5 && f[5] != mcs::kKeepAlive && f[5] != mcs::kLevels) sent.push_back(f);
        return sent;
    }

    EditorUnderTest editor;
    SimUnitRunner& unit;
    TfmMain& main;
};

TEST_F(WindowManagerClose, LeavesTheProgressWindowOfATransferShown)
{
    EditorUnderTest editor(PortList{});
    editor.Main().show();
    TfmProcess& process = *editor.forms->fmProcess;
    // As a transfer shows it.
    process.show();
    process.raise();
    ASSERT_TRUE(Managed(process));

    // Asked twice: the second request finds the window as the first left it.
    for (int request = 1; request <= 2; ++request) {
        SCOPED_TRACE(request);
        ASSERT_TRUE(CloseFromTheWindowManager(process));
        ASSERT_TRUE(process.isVisible());
        EXPECT_EQ(WmState(own.get(), static_cast<xcb_window_t>(process.winId())), kNormalState);
    }

    // The program's own closing still puts it away: at the program's exit Qt closes every window
    // through its QWindow, and a widget's close() is the other way in.
    EXPECT_TRUE(process.windowHandle()->close());
    EXPECT_FALSE(process.isVisible());
    process.show();
    ASSERT_TRUE(Managed(process));
    EXPECT_TRUE(process.close());
    EXPECT_FALSE(process.isVisible());

    // And the program ends with the window up: its quit asks every window to close first, and
    // one that refuses would keep it running. Should that happen, the loop is ended after a
    // while all the same, and the test says so.
    process.show();
    ASSERT_TRUE(Managed(process));
    bool refused = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        refused = true;
        process.hide();
        QCoreApplication::quit();
    });
    guard.start(10s);
    QTimer::singleShot(0, [] { QCoreApplication::quit(); });
    QApplication::exec();
    EXPECT_FALSE(refused);
    EXPECT_FALSE(process.isVisible());
}

TEST_F(WindowManagerClose, EndsLockSetupAsItsCancelDoesAndSendsNothing)
{
    for (const Way way : kWays) {
        SCOPED_TRACE(Name(way));
        OnlineEditor online;
        TfmLockSetup& setup = *online.editor.forms->fmLockSetup;
        setup.open();
        ASSERT_TRUE(Managed(setup));

        if (way == Way::Cancel)
            setup.bnCancel()->click();
        else
            ASSERT_TRUE(CloseFromTheWindowManager(setup));
        EXPECT_FALSE(setup.isVisible());
        EXPECT_EQ(setup.result(), QDialog::Rejected);
        // Nothing is owed that would end the connection later, and nothing went out.
        EXPECT_FALSE(setup.findChild<QTimer*>("tmClose")->isActive());
        ASSERT_TRUE(SendMarker(online.main, online.unit));
        EXPECT_TRUE(online.Sent().empty());
        EXPECT_TRUE(online.main.HasLink());
        EXPECT_TRUE(online.editor.notifier->messages.empty());
    }
}

TEST_F(WindowManagerClose, EndsTheUnlockPromptAsItsCancelDoesAndDisconnects)
{
    for (const Way way : kWays) {
        SCOPED_TRACE(Name(way));
        SimUnitOptions options = UnitOptions(1);
        options.lockPassword = "7315";
        EditorUnderTest editor(options);
        SimUnitRunner& unit = editor.Unit();
        TfmMain& main = editor.Main();
        main.show();
        TfmLockPassWord& unlock = *editor.forms->fmLockPassWord;
        ASSERT_TRUE(::WaitFor([&] { return unlock.isVisible(); }));
        ASSERT_TRUE(Managed(unlock));

        if (way == Way::Cancel)
            unlock.bnCancel()->click();
        else
            ASSERT_TRUE(CloseFromTheWindowManager(unlock));
        EXPECT_FALSE(unlock.isVisible());
        EXPECT_FALSE(main.HasLink());
        EXPECT_EQ(Inside(main).StatusPanelText(2), "OffLine");
        // The unit is let go, and nothing of it is read.
        EXPECT_TRUE(::WaitFor([&] { return HasReceived(unit, kEveryUnit, mcs::kRelease); }, 5s));
        EXPECT_FALSE(HasReceived(unit, 1, mcs::kPresetStatus));
        EXPECT_TRUE(editor.notifier->messages.empty());
    }
}

TEST_F(WindowManagerClose, EndsThePresetListAsItsCancelDoesAndSendsNothing)
{
    for (const Way way : kWays) {
        for (const bool store : {true, false}) {
            SCOPED_TRACE(std::string(Name(way)) + (store ? ", store" : ", recall"));
            OnlineEditor online;
            TfmStoreRecall& list = *online.editor.forms->fmStoreRecall;
            TfmStoreName& name = *online.editor.forms->fmStoreName;
            const QString listBefore = list.ListText();
            (store ? Inside(online.main).bStore() : Inside(online.main).bRecall())->click();
            ASSERT_TRUE(Managed(list));
            // A line chosen: the name dialog is up above the list.
            list.vledPresetNameSelectCell(1, 2);
            ASSERT_TRUE(name.isVisible());

            if (way == Way::Cancel)
                list.bnCancel()->click();
            else
                ASSERT_TRUE(CloseFromTheWindowManager(list));
            EXPECT_FALSE(list.isVisible());
            EXPECT_FALSE(name.isVisible());
            EXPECT_EQ(list.result(), QDialog::Rejected);
            // Back in its normal form, the F00 line first, every name as it was.
            EXPECT_FALSE(list.StoreMode());
            EXPECT_EQ(list.ListText(), listBefore);
            ASSERT_TRUE(SendMarker(online.main, online.unit));
            EXPECT_TRUE(online.Sent().empty());
            EXPECT_EQ(Inside(online.main).PendingOp(), pdNone);
            EXPECT_TRUE(online.main.HasLink());
        }
    }
}

} // namespace
