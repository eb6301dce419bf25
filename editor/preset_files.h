#pragma once

// The user's files of presets: the preset file (".prs", the current settings as text) and the
// unit file (".unt", the bank of 32 stored presets). Chooses the file through the dialogs,
// checks what is read, tells the user what is wrong, and writes files whole or not at all.

#include "unit/model_params.h"

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>

class FileDialogs;
class Notifier;
class QWidget;

inline constexpr const char* kPresetFileUnmatchedMessage = " The unit type is unmatched!! ";

class PresetFiles
{
public:
    // Everything given must outlive this object.
    PresetFiles(const ModelParams& model, FileDialogs& dialogs, Notifier& notifier, QWidget* parent);

    // The bytes of a chosen preset file of this build's size. A file of another size, or one
    // that cannot be read, is reported and gives nothing; so does a cancel, silently.
    std::optional<std::string> OpenPresetFile();
    // Writes the settings text and CR LF under the chosen name, ".prs" appended when the name
    // does not end in it. False when cancelled.
    bool SavePresetFile(std::string_view settingsText);
    // The unit-file save dialog: it offers the name of the previous unit-file save, or the
    // name whose write just failed. No value when the user cancels.
    std::optional<std::string> AskUnitFileName();
    // What became of a unit-file write that the settings model made: a written name is offered
    // next time; a failed write is reported, and its name offered when the dialog comes again.
    void UnitFileSaved(const std::string& path);
    void UnitFileNotSaved(const std::string& path, const std::string& error);
    // The 32 lines of a chosen unit file of this build, each a slot as it stands in the file.
    // A file too short or of another build is reported and gives nothing.
    std::optional<std::array<std::string, kPresetCount>> LoadUnitFile();

private:
    bool SaveLoop(const QString& filter, const QString& extension, QString offered, std::string_view bytes);
    void ReportFailedWrite(const QString& target, const std::string& error);

    ModelParams model;
    FileDialogs& dialogs;
    Notifier& notifier;
    QWidget* parent;
    QString lastUnitFile;
};
