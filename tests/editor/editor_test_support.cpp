/*
 * Carries out the test helpers: accessors into the main window's widgets and link state, a
 * notifier that records and answers from a queue, an event-loop wait, and a marker frame that
 * shows when the link has written everything handed to it. ReceivedFrames decodes each frame a
 * simulated unit took in into target and command, and HasReceived, CountReceived and
 * SentSinceLastLook filter that list. EditorUnderTest builds the forms against a port list. Given
 * unit options, it first starts a unit on its own bench so that the list holds the unit's device
 * path.
 */
#include "tests/editor/editor_test_support.h"

#include "editor/core/unit_connection.h"
#include "editor/tfm_main.h"
#include "link/commands.h"
#include "link/lcmd.h"
#include "platform/serial_port.h"
#include "tests/support/mouse.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>

#include <gtest/gtest.h>

QString TfmMainTestAccess::StatusPanelText(int panel) const
{
    // Any panel outside 0 to 2 gives an empty string rather than indexing statusPanels out of
    // range.
    if (panel < 0 || panel > 2) return {};
    return main.statusPanels[panel]->text();
}

QColor TfmMainTestAccess::StatusBarColour() const
{
    return main.statusBarWidget->palette().color(QPalette::Window);
}

QComboBox* TfmMainTestAccess::cbIdNumber() const
{
    return main.idNumberBox;
}

QToolButton* TfmMainTestAccess::bnConnect() const
{
    return main.connectButton;
}

QStackedWidget* TfmMainTestAccess::PageArea() const
{
    return main.pageArea;
}

QLineEdit* TfmMainTestAccess::edPreset() const
{
    return main.presetNameEdit;
}

QLineEdit* TfmMainTestAccess::edPresetNum() const
{
    return main.presetNumberEdit;
}

QPushButton* TfmMainTestAccess::bStore() const
{
    return main.storeButton;
}

QPushButton* TfmMainTestAccess::bRecall() const
{
    return main.recallButton;
}

int TfmMainTestAccess::LastScanId() const
{
    return main.connection->LastScanId();
}

TPendingOp TfmMainTestAccess::PendingOp() const
{
    return main.transfer->PendingOp();
}

void TfmMainTestAccess::SetPendingOp(TPendingOp op) const
{
    main.transfer->SetPendingOp(op);
}

int RecordingNotifier::Count(const QString& text) const
{
    int n = 0;
    for (const Message& m : messages)
        if (m.text == text) ++n;
    return n;
}

bool RecordingNotifier::Ask(QWidget*, const QString& text)
{
    questions << text;
    // The question is recorded before the answers are checked; once the answers run out, it counts
    // as cancelled.
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

QStringList RecordingNotifier::Texts() const
{
    QStringList texts;
    for (const Message& m : messages)
        texts << m.text;
    return texts;
}

bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        // On timeout, pred is asked once more, so a condition that became true during the last
        // round of events still counts.
        if (clock.elapsed() > timeout.count()) return pred();
        // Handles events for at most 10 ms per round, then delivers events posted meanwhile before
        // pred is checked again.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

bool ActivateWindow(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // Activation is only requested and may be granted later, hence the wait.
    return WaitFor([&] { return QApplication::activeWindow() == window; }, std::chrono::seconds(5));
}

void ClickOn(QWidget* w)
{
    // For a 100 by 40 widget the press and release land at (50, 20).
    const QPoint centre(w->width() / 2, w->height() / 2);
    Mouse(*w, QEvent::MouseButtonPress, centre);
    Mouse(*w, QEvent::MouseButtonRelease, centre);
}

ModelParams FastModel()
{
    // Starts from kModel3x6 and cuts only the reply waits listed here to 400, keeping every other
    // field.
    ModelParams model = kModel3x6;
    model.WAIT_SCAN_END = 400;
    model.WAIT_RECALL_ACK = 400;
    model.WAIT_PRESET_NAME_ACK = 400;
    model.WAIT_FACTORY_RESET_ACK = 400;
    model.WAIT_UPLOAD_STEP_ACK = 400;
    model.WAIT_CHANNEL_COPY_ACK = 400;
    model.WAIT_STORE_PRESET = 400;
    model.WAIT_RECALL_PRESET = 400;
    model.WAIT_FACTORY_DEFAULT_DOWNLOAD = 400;
    model.WAIT_DEVICE_ID_CHANGE = 400;
    model.WAIT_IDLE_POLL = 400;
    return model;
}

SimUnitOptions UnitOptions(uint8_t deviceId)
{
    SimUnitOptions options;
    options.model = kModel3x6;
    // With no port name or link folder, the unit is reached only through its device path.
    options.portName.clear();
    options.linkFolder.clear();
    options.deviceId = deviceId;
    return options;
}

std::vector<Received> ReceivedFrames(const SimUnitRunner& unit)
{
    std::vector<Received> frames;
    for (const auto& bytes : unit.ReceivedFrames()) {
        const LCmd cmd(bytes, LCmd::kModeFrame);
        // Frames no longer than the command offset are skipped, so reading target and command
        // stays inside the bytes.
        if (bytes.size() > CommandFrame::kCommandOffset)
            frames.push_back({bytes[CommandFrame::kTargetOffset], cmd.GetCommand()});
    }
    return frames;
}

bool HasReceived(const SimUnitRunner& unit, uint8_t target, uint8_t command)
{
    for (const Received& r : ReceivedFrames(unit))
        if (r.target == target && r.command == command) return true;
    return false;
}

int CountReceived(const SimUnitRunner& unit, uint8_t command)
{
    int n = 0;
    for (const Received& r : ReceivedFrames(unit))
        if (r.command == command) ++n;
    return n;
}

namespace {

constexpr uint8_t kMarkerPayload = 0x4D;

size_t CountMarkers(const SimUnitRunner& unit)
{
    size_t n = 0;
    // A bool adds as 0 or 1.
    for (const auto& frame : unit.ReceivedFrames())
        n += IsMarker(frame);
    return n;
}

LCmd Marker(uint8_t unitId)
{
    return CM_MCS_CMD(unitId, mcs::kKeepAlive, kMarkerPayload);
}

} // namespace

bool IsMarker(const std::vector<uint8_t>& frame)
{
    const LCmd cmd(frame, LCmd::kModeFrame);
    // Only a keep-alive whose data is exactly the one marker byte matches; a keep-alive with any
    // other data does not.
    return cmd.GetCommand() == mcs::kKeepAlive && cmd.GetData() == std::vector<uint8_t>{kMarkerPayload};
}

bool SendMarker(TfmMain& main, const SimUnitRunner& unit)
{
    // Markers are counted first, so the wait needs one more than before rather than any marker at
    // all.
    const size_t before = CountMarkers(unit);
    main.SendCommand(Marker(main.GetDeviceId()), 1);
    return WaitFor([&] { return CountMarkers(unit) > before; });
}

std::vector<int> SentSinceLastLook(TfmMain& main, SimUnitRunner& unit)
{
    // Online, the marker goes through the window's link and is written after whatever the window
    // queued before it. A failed marker fails the test, but the frames are still read.
    EXPECT_TRUE(main.IsOnline() ? SendMarker(main, unit) : WriteMarker(unit));
    std::vector<int> commands;
    // Level requests and keep-alives are dropped, markers included.
    for (const Received& frame : ReceivedFrames(unit))
        if (frame.command != mcs::kLevels && frame.command != mcs::kKeepAlive)
            commands.push_back(frame.command);
    // Clearing makes the next call see only frames taken in after this one.
    unit.ClearReceived();
    return commands;
}

bool WriteMarker(const SimUnitRunner& unit)
{
    const size_t before = CountMarkers(unit);
    SerialPort port;
    // Opens the unit's device path directly with default settings; if the open fails, nothing is
    // written.
    if (!port.Open(unit.DevicePath(), SerialSettings{})) return false;
    const std::vector<uint8_t> frame = Marker(unit.DeviceId()).GetFrame(LCmd::kModeFrame);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A short write, or a drain that does not finish before the 5 s deadline, returns false.
    if (port.WriteAll(frame.data(), frame.size(), deadline) != frame.size() || !port.Drain(deadline))
        return false;
    port.Close();
    return WaitFor([&] { return CountMarkers(unit) > before; });
}

EditorUnderTest::EditorUnderTest(PortList ports, const ModelParams& modelParams) : model(modelParams)
{
    Build(std::move(ports));
}

EditorUnderTest::EditorUnderTest(SimUnitOptions unitOptions, const ModelParams& modelParams)
    : model(modelParams)
{
    // The unit goes on the bench as COM1 before Build, so the port list handed to the window
    // already names it.
    ownUnit = &bench.AddUnit(1, std::move(unitOptions));
    Build(bench.Ports());
}

void EditorUnderTest::Build(PortList ports)
{
    EditorEnvironment environment;
    // The lambda holds its own copy of ports, so the list outlives this call.
    environment.listPorts = [ports] { return ports; };
    environment.notifier = notifier;
    environment.fileDialogs = dialogs;
    forms = std::make_unique<EditorForms>(model, std::move(environment));
}

EditorUnderTest::~EditorUnderTest()
{
    // The forms are destroyed first, while the bench and its units still exist.
    forms.reset();
    // Deferred deletions of closed message boxes and dialogs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool EditorUnderTest::WaitForReadBack(const SimUnitRunner& unit, std::chrono::milliseconds timeout) const
{
    return WaitFor(
        [&] {
            // Received frames pile up until cleared, so settings-block reads from an earlier
            // read-back also count towards TRANSFER_BLOCKS.
            return Main().IsOnline() &&
                   CountReceived(unit, mcs::kReadSettingsBlock) >= model.TRANSFER_BLOCKS &&
                   !Main().Transfer().Busy();
        },
        timeout);
}

SimUnitRunner& UnitBench::AddUnit(int number, SimUnitOptions options)
{
    units.push_back(std::make_unique<SimUnitRunner>(std::move(options)));
    // The unit is started before its device path is listed.
    units.back()->Start();
    ports.push_back({number, units.back()->DevicePath()});
    return *units.back();
}

void UnitBench::AddDeadPort(int number)
{
    // For number 3 the path ends in tty3 under a folder that does not exist, so opening that port
    // fails.
    ports.push_back({number, "/nonexistent/dsp-editor-test/tty" + std::to_string(number)});
}
