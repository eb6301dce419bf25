// Boxes and dialogs against a real window manager: openbox on a virtual X server, where a
// stay-on-top window would hide a box that opens beneath it. The test starts the server and the
// window manager, then runs itself once more as their client; it is skipped, saying why, where
// they are not installed or no X server can start.

#include "tests/editor/editor_test_support.h"

#include "editor/tfm_id_select.h"
#include "editor/tfm_main.h"
#include "editor/tfm_network.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Set in the environment of the second run, the window manager's client.
constexpr char kClientVariable[] = "DSP_STACKING_CLIENT";
// Where the client saves a picture of the screen, when set.
constexpr char kScreenshotVariable[] = "DSP_STACKING_SCREENSHOT";

QString Xprop()
{
    return QStandardPaths::findExecutable("xprop");
}

// The client windows as the window manager stacks them, bottom first.
std::vector<WId> ClientStacking()
{
    QProcess xprop;
    xprop.start(Xprop(), {"-root", "_NET_CLIENT_LIST_STACKING"});
    if (!xprop.waitForFinished(5000)) return {};
    const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
    std::vector<WId> windows;
    const qsizetype list = text.indexOf('#');
    if (list < 0) return windows;
    static const QRegularExpression id("0x[0-9a-fA-F]+");
    for (auto it = id.globalMatch(text, list); it.hasNext();)
        windows.push_back(static_cast<WId>(it.next().captured().toULongLong(nullptr, 16)));
    return windows;
}

long Position(const std::vector<WId>& stacking, WId window)
{
    const auto it = std::find(stacking.begin(), stacking.end(), window);
    return it == stacking.end() ? -1 : static_cast<long>(it - stacking.begin());
}

QMessageBox* OpenBoxWithText(const QString& text)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && box->text() == text)
            return box;
    return nullptr;
}

// The program's own notifier; the only port cannot be opened, so the scan window shows
// "Device Connecting" and the editor says "COM Port Error!!".
void RunAsClient()
{
    QCoreApplication::setApplicationName("3x6 DSP Processor Editor");
    EditorEnvironment environment;
    environment.listPorts = [] { return PortList{{1, "/nonexistent/dsp-editor-test/tty1"}}; };
    environment.notifier = std::make_shared<MessageBoxNotifier>();
    environment.fileDialogs = std::make_shared<ScriptedDialogs>();
    EditorForms forms(kModel3x6, std::move(environment));
    forms.fmMain->show();

    QMessageBox* box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = OpenBoxWithText("COM Port Error!!")) != nullptr; }, 20s));
    ASSERT_TRUE(forms.fmNetwork->isVisible());
    const WId scanWindow = forms.fmNetwork->winId();
    const WId mainWindow = forms.fmMain->winId();
    const auto stackedAboveScan = [&](QWidget& window) {
        const WId id = window.winId();
        const auto above = [&] {
            const auto stacking = ClientStacking();
            const long scan = Position(stacking, scanWindow);
            return scan > Position(stacking, mainWindow) && Position(stacking, id) > scan;
        };
        // The window manager maps, raises and restacks in its own time; the order must then hold.
        if (!WaitFor(above, 10s)) return false;
        // It deals with a window mapped after these only once it has dealt with them: when that
        // window is in its list, nothing it still owed them can change their order.
        QWidget later;
        later.setGeometry(0, 0, 40, 20);
        later.show();
        const WId laterId = later.winId();
        if (!WaitFor([&] { return Position(ClientStacking(), laterId) >= 0; }, 10s)) return false;
        later.close();
        return above();
    };
    EXPECT_TRUE(stackedAboveScan(*box)) << "COM Port Error!!";
    const QString shot = qEnvironmentVariable(kScreenshotVariable);
    if (!shot.isEmpty()) QGuiApplication::primaryScreen()->grabWindow(0).save(shot);
    box->close();

    // A dialog of the window, opened from the scan window.
    ASSERT_TRUE(WaitFor([&] { return forms.fmNetwork->btnSetId()->isEnabled(); }, 10s));
    forms.fmNetwork->btnSetId()->click();
    ASSERT_TRUE(forms.fmIdSelect->isVisible());
    EXPECT_TRUE(stackedAboveScan(*forms.fmIdSelect)) << "Scan ID Select";
    forms.fmIdSelect->bCancel()->click();
}

class Background
{
public:
    ~Background()
    {
        for (QProcess* process : {&client, &windowManager, &server}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->terminate();
            if (!process->waitForFinished(5000)) process->kill();
            process->waitForFinished(5000);
        }
    }

    QProcess server;
    QProcess windowManager;
    QProcess client;
};

TEST(WindowStacking, APortErrorOpensAboveTheScanWindowUnderAWindowManager)
{
    if (qEnvironmentVariableIsSet(kClientVariable)) {
        RunAsClient();
        return;
    }
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (xvfb.isEmpty() || openbox.isEmpty() || Xprop().isEmpty())
        GTEST_SKIP() << "Xvfb, openbox or xprop is not installed (scripts/setup.sh installs them); the "
                        "stacking under a window manager is not tried";

    Background background;
    // The server picks a free display and writes its number to its output.
    background.server.start(xvfb, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QString display;
    if (background.server.waitForStarted(5000) && background.server.waitForReadyRead(10000))
        display = ":" + QString::fromLatin1(background.server.readLine()).trimmed();
    if (display.size() < 2)
        GTEST_SKIP() << "no virtual X server could start here; the stacking under a window manager is "
                        "not tried";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    environment.remove("XAUTHORITY");
    background.windowManager.setProcessEnvironment(environment);
    background.windowManager.start(openbox, {"--sm-disable"});
    ASSERT_TRUE(background.windowManager.waitForStarted(5000));
    const auto managing = [&] {
        // A window manager that could not reach the new server yet has ended; start it again.
        if (background.windowManager.state() == QProcess::NotRunning)
            background.windowManager.start(openbox, {"--sm-disable"});
        QProcess xprop;
        xprop.setProcessEnvironment(environment);
        xprop.start(Xprop(), {"-root", "_NET_SUPPORTING_WM_CHECK"});
        return xprop.waitForFinished(5000) && xprop.readAllStandardOutput().contains("window id");
    };
    // A loaded machine can keep the window manager from taking over; that tells nothing of the
    // editor.
    if (!WaitFor(managing, 40s))
        GTEST_SKIP() << "openbox did not take over the virtual display within 40 s; the stacking under a "
                        "window manager is not tried. openbox said: "
                     << QString::fromLocal8Bit(background.windowManager.readAll()).toStdString();

    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert(kClientVariable, "1");
    // What the X libraries keep until the process ends is no finding of this test; the same
    // scenario runs offscreen, leak-checked, in the other editor tests.
    const QString asan = environment.value("ASAN_OPTIONS");
    environment.insert("ASAN_OPTIONS", asan + (asan.isEmpty() ? "" : ":") + "detect_leaks=0");
    background.client.setProcessEnvironment(environment);
    background.client.setProcessChannelMode(QProcess::MergedChannels);
    background.client.start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_filter=WindowStacking.APortErrorOpensAboveTheScanWindowUnderAWindowManager"});
    ASSERT_TRUE(background.client.waitForStarted(5000));
    ASSERT_TRUE(background.client.waitForFinished(120000)) << "the client did not end";
    const QString output = QString::fromLocal8Bit(background.client.readAll());
    EXPECT_EQ(background.client.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace
