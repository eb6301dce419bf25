#pragma once

// Helpers of the editor tests: a notifier that records, simulated units on pseudo-terminals
// handed to the window as its port list, and waiting on conditions with generous deadlines.

#include "editor/editor_environment.h"
#include "editor/editor_forms.h"
#include "editor/file_dialogs.h"
#include "editor/notifier.h"
#include "tests/support/keys.h"
#include "tools/sim_unit/sim_unit_runner.h"
#include "unit/model_3x6.h"
#include "unit/preset_transfer.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TfmMain;

// What the tests look at inside the main window beyond what the program itself uses: its status
// bar, the widgets of its tool bar and preset strip, the scan's last id and the follow-up owed.
class TfmMainTestAccess
{
public:
    explicit TfmMainTestAccess(const TfmMain& window) : main(window) {}

    // Panels 0 to 2 of the status bar; empty for any other.
    QString StatusPanelText(int panel) const;
    QColor StatusBarColour() const;
    QComboBox* cbIdNumber() const;
    QToolButton* bnConnect() const;
    QStackedWidget* PageArea() const;
    QLineEdit* edPreset() const;
    QLineEdit* edPresetNum() const;
    QPushButton* bStore() const;
    QPushButton* bRecall() const;
    int LastScanId() const;
    TPendingOp PendingOp() const;
    // Owes the follow-up of op on the next acknowledge, as the operation that sets it does.
    void SetPendingOp(TPendingOp op) const;

private:
    const TfmMain& main;
};

inline TfmMainTestAccess Inside(const TfmMain& main)
{
    return TfmMainTestAccess(main);
}

class RecordingNotifier : public Notifier
{
public:
    struct Message
    {
        bool plain = false;
        QString text;
        QString reason; // what the system said beside the text
    };

    void Inform(QWidget*, const QString& text) override { messages.push_back({false, text, {}}); }
    void InformWithReason(QWidget*, const QString& text, const QString& reason) override
    {
        messages.push_back({false, text, reason});
    }
    void Plain(QWidget*, const QString& text) override { messages.push_back({true, text, {}}); }
    // Answered from `answers` in turn; a question with no answer left is cancelled.
    bool Ask(QWidget*, const QString& text) override;

    int Count(const QString& text) const;
    QStringList Texts() const;

    std::vector<Message> messages;
    QStringList questions;
    std::deque<bool> answers;
};

// File dialogs answered from lists given beforehand; with none given, every dialog is cancelled.
class ScriptedDialogs : public FileDialogs
{
public:
    std::optional<QString> OpenFileName(QWidget*, const QString&, const QString& filter) override
    {
        openFilters << filter;
        return Next(openAnswers);
    }
    std::optional<QString> SaveFileName(QWidget*, const QString&, const QString& filter,
                                        const QString& offeredName) override
    {
        saveFilters << filter;
        offered << offeredName;
        return Next(saveAnswers);
    }

    // An empty name cancels, as does running out of names.
    std::deque<QString> openAnswers;
    std::deque<QString> saveAnswers;
    QStringList openFilters;
    QStringList saveFilters;
    QStringList offered;

private:
    static std::optional<QString> Next(std::deque<QString>& answers)
    {
        if (answers.empty()) return std::nullopt;
        const QString answer = answers.front();
        answers.pop_front();
        if (answer.isEmpty()) return std::nullopt;
        return answer;
    }
};

// Runs the event loop until pred holds or the time is up; returns pred's last value.
bool WaitFor(const std::function<bool()>& pred, std::chrono::milliseconds timeout = std::chrono::seconds(20));

// The window comes to the front, as it does under the user's hand, and the keyboard goes to it;
// false when it is not the active window within 5 s.
bool ActivateWindow(QWidget* window);

// A left click in the middle of the widget: press and release, sent straight to it.
void ClickOn(QWidget* w);

// The 3x6 table with reply waits short enough for tests that wait for silence. Other tests keep
// the program's waits: with short ones a loaded machine makes the link write frames twice.
ModelParams FastModel();

// Options of a simulated 3x6 unit that shows up under no port link (the test hands the window
// its device path instead).
SimUnitOptions UnitOptions(uint8_t deviceId);

// The command frames a unit took in, with the id each was addressed to.
struct Received
{
    uint8_t target;
    uint8_t command;
};
std::vector<Received> ReceivedFrames(const SimUnitRunner& unit);
bool HasReceived(const SimUnitRunner& unit, uint8_t target, uint8_t command);
int CountReceived(const SimUnitRunner& unit, uint8_t command);

// "Nothing was sent" made a condition to wait for. The marker is a frame that nothing in the
// editor sends (a keep-alive with a payload of its own, which the unit answers and the window
// ignores). The link writes frames in the order it was handed them, so once the unit has taken
// in a marker handed over after an action, it has taken in whatever the action handed over.
bool IsMarker(const std::vector<uint8_t>& frame);
// Hands the window's link a marker and waits until the unit has taken it in.
bool SendMarker(TfmMain& main, const SimUnitRunner& unit);
// The same for a window without a link: the test writes the marker to the unit's port itself.
bool WriteMarker(const SimUnitRunner& unit);
// The commands the unit took in since the last call, but for those that come by themselves
// (level requests, the keep-alive of the poll): a marker handed over last is written after
// whatever the window sent before it; offline, the test writes the marker itself. Forgets what
// it read, so each call starts afresh.
std::vector<int> SentSinceLastLook(TfmMain& main, SimUnitRunner& unit);

// Starts units and builds the port list COM1.. in the order given; a null entry is a port whose
// device cannot be opened.
class UnitBench
{
public:
    // Adds a running unit as port COM<number>.
    SimUnitRunner& AddUnit(int number, SimUnitOptions options);
    // Adds a port whose device does not exist.
    void AddDeadPort(int number);
    const PortList& Ports() const { return ports; }

private:
    std::vector<std::unique_ptr<SimUnitRunner>> units;
    PortList ports;
};

// A window with every form and scripted file dialogs, talking to the ports given. The automatic
// connect starts once the event loop runs.
struct EditorUnderTest
{
    // Without ports the editor stays offline.
    explicit EditorUnderTest(PortList ports, const ModelParams& model = kModel3x6);
    // Started against a simulated unit of these options on COM1, which it owns.
    explicit EditorUnderTest(SimUnitOptions unitOptions, const ModelParams& model = kModel3x6);
    ~EditorUnderTest();

    TfmMain& Main() const { return *forms->fmMain; }
    // The unit it owns.
    SimUnitRunner& Unit() const { return *ownUnit; }
    // Waits until the editor is online and has read the unit's presets and settings.
    bool WaitForReadBack(const SimUnitRunner& unit,
                         std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

    ModelParams model;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();

private:
    void Build(PortList ports);

    // Before the forms, which go first.
    UnitBench bench;
    SimUnitRunner* ownUnit = nullptr;

public:
    std::unique_ptr<EditorForms> forms;
};
