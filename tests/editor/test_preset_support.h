#pragma once

// The editor with scripted file dialogs around a bench of simulated units, for the preset and
// file tests of the main window.

#include "editor/file_dialogs.h"
#include "link/lcmd.h"
#include "tests/editor/editor_test_support.h"
#include "tests/support/preset_test_cases.h"
#include "tools/sim_unit/sim_unit.h"
#include "unit/model_4x8.h"
#include "unit/preset_transfer.h"
#include "unit/unit_control.h"
#include "unit/unit_window.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// File dialogs answered from lists given beforehand.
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

// Key presses as the user types them, through the widget's own key handling.
void TypeInto(QWidget* widget, const QString& text);
void PressKey(QWidget* widget, int key);

// The whole editor with scripted file dialogs, on the ports of a bench of simulated units.
struct PresetEditor
{
    // Without units the editor stays offline.
    explicit PresetEditor(const PortList& ports, const ModelParams& model = kModel3x6);
    ~PresetEditor();

    TfmMain& Main() const { return *forms->fmMain; }
    // Waits until the editor is online and has read the unit's presets and settings.
    bool WaitForReadBack(const SimUnitRunner& unit);

    ModelParams model;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::unique_ptr<EditorForms> forms;
};

// Options of a simulated unit of the model with these stored presets, reached by device path.
SimUnitOptions PresetUnit(const ModelParams& model, std::vector<int> presets);
