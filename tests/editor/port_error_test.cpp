// "COM Port Error!!" with what the system said beside it: a user who meets it learns whether
// the port is another program's or not theirs to open.
#include "editor/tfm_main.h"
#include "editor/tfm_network.h"
#include "link/commands.h"
#include "platform/serial_port.h"
#include "tests/editor/editor_test_support.h"
#include "tests/link/test_comm_support.h"
#include "tests/support/unprivileged.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QStringList PortErrorReasons(const RecordingNotifier& notifier)
{
    QStringList reasons;
    for (const RecordingNotifier::Message& m : notifier.messages)
        if (m.text == "COM Port Error!!") reasons << m.reason;
    return reasons;
}

// A port without a device and one that another editor holds are passed over, each with its
// reason, and the unit behind them is found.
TEST(PortError, TheScanSaysWhyEachPortWouldNotOpen)
{
    UnitBench bench;
    bench.AddDeadPort(1);
    SimUnitRunner& held = bench.AddUnit(2, UnitOptions(1));
    SimUnitRunner& unit = bench.AddUnit(3, UnitOptions(1));
    SerialPort otherEditor;
    ASSERT_TRUE(otherEditor.Open(held.DevicePath(), SerialSettings{})) << otherEditor.LastError();

    EditorUnderTest editor(bench.Ports());
    ASSERT_TRUE(WaitFor([&] { return editor.Main().IsOnline(); }));
    EXPECT_TRUE(HasReceived(unit, 1, mcs::kIdentify));
    EXPECT_EQ(
        PortErrorReasons(*editor.notifier),
        (QStringList{"COM1 (/nonexistent/dsp-editor-test/tty1): no such device",
                     QString::fromStdString("COM2 (" + held.DevicePath() + "): in use by another program")}));
}

// A port of a group the user is not in. As root the connect runs under an unprivileged
// effective user, or the device's mode would not keep it out.
TEST(PortError, APortTheUserMayNotOpenSaysPermissionDenied)
{
    commtest::PtyPeer peer;
    ASSERT_EQ(::chmod(peer.SlavePath().c_str(), 0), 0);
    EditorUnderTest editor(peer.Ports(1), FastModel());
    TfmMain& main = editor.Main();
    ASSERT_TRUE(WaitFor([&] { return editor.forms->fmNetwork->lblScan()->text() == "No Device found."; }));
    const size_t before = editor.notifier->messages.size();

    main.SetPortName("COM1");
    {
        Unprivileged user;
        EXPECT_FALSE(main.Connect());
    }
    ASSERT_EQ(editor.notifier->messages.size(), before + 1);
    const RecordingNotifier::Message& message = editor.notifier->messages.back();
    EXPECT_EQ(message.text, "COM Port Error!!");
    EXPECT_EQ(message.reason, QString::fromStdString("COM1 (" + peer.SlavePath() + "): permission denied"));
    EXPECT_FALSE(main.HasLink());
}

} // namespace
