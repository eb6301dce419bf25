#pragma once

// Typing and simulated units with stored presets, for the preset and file tests of the main
// window, which know the editor under test as PresetEditor.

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
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Text as the user types it, through the widget's own key handling.
void TypeInto(QWidget* widget, const QString& text);

// Writes bytes as the file name in dir, for the open dialogs to answer with; a short write fails
// the test. Returns the file's path.
QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const std::string& bytes);

// The preset and file tests' name for the editor under test.
using PresetEditor = EditorUnderTest;

// Options of a simulated unit of the model with these stored presets, reached by device path.
SimUnitOptions PresetUnit(const ModelParams& model, std::vector<int> presets);

// The main window against a simulated unit of these presets on COM1: where the keyboard tests
// of the main window start, once it is shown, online and at the front (Start).
struct OnlineMainWindow
{
    explicit OnlineMainWindow(const ModelParams& model, std::vector<int> presets = {2, 7});
    bool Start();

    UnitBench bench;
    SimUnitRunner& unit;
    PresetEditor editor;
    TfmMain& main;
};
