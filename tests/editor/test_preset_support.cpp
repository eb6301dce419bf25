/*
 * Helpers for the preset and file tests of the main window: typing key by key, options for a
 * simulated unit that holds stored presets, a main window wired to such a unit, and test files
 * written into a temporary directory. OnlineMainWindow's initializers depend on member order: the
 * bench unit is added first, the editor is built on the bench's ports, and only then is the
 * editor's main window taken.
 */
#include "tests/editor/test_preset_support.h"

#include "editor/tfm_main.h"
#include "link/commands.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <utility>

void TypeInto(QWidget* widget, const QString& text)
{
    // Each character goes as a press and a release with key code 0 and the character as the event
    // text, so the widget acts on the text rather than on a key code.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

SimUnitOptions PresetUnit(const ModelParams& model, std::vector<int> presets)
{
    // Starts from the options of unit 1 and replaces only the model and the list of stored
    // presets.
    SimUnitOptions options = UnitOptions(1);
    options.model = model;
    options.presets = std::move(presets);
    return options;
}

OnlineMainWindow::OnlineMainWindow(const ModelParams& model, std::vector<int> presets)
    : unit(bench.AddUnit(1, PresetUnit(model, std::move(presets)))), editor(bench.Ports(), model),
      main(editor.Main())
{
}

bool OnlineMainWindow::Start()
{
    // The window is shown before the read-back wait; the && skips activating it when the read-back
    // never arrives.
    main.show();
    return editor.WaitForReadBack(unit) && ActivateWindow(&main);
}

QString WriteTestFile(const QTemporaryDir& dir, const QString& name, const std::string& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A write that returns fewer bytes than asked, or -1, fails the test, but the path is returned
    // either way so the test can go on and report.
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size)
        ADD_FAILURE() << "could not write " << path.toStdString();
    return path;
}
