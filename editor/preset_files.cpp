/*
 * Moves presets between the user's files and the editor. The file dialogs choose the name, the
 * unit readers and writers check and produce the bytes, and the notifier reports a mismatch or a
 * failed write. A preset save goes round SaveLoop until a write succeeds or the user cancels. For
 * a unit file, the settings model does the write itself and reports back through UnitFileSaved or
 * UnitFileNotSaved. Both keep lastUnitFile for the next AskUnitFileName.
 */
#include "editor/preset_files.h"

#include "editor/file_dialogs.h"
#include "editor/notifier.h"
#include "platform/qt/latin1.h"
#include "unit/settings_text.h"
#include "unit/unit_file.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kPresetExtension = "prs";
const QString kUnitExtension = "unt";

std::string LocalPath(const QString& path)
{
    // Converts to the file system's local encoding, which the std::string readers and writers
    // take; QFile::decodeName turns it back.
    return QFile::encodeName(path).toStdString();
}

} // namespace

PresetFiles::PresetFiles(const ModelParams& modelParams, FileDialogs& fileDialogs, Notifier& messages,
                         QWidget* parentWidget)
    : model(modelParams), dialogs(fileDialogs), notifier(messages), parent(parentWidget)
{
}

std::optional<std::string> PresetFiles::OpenPresetFile()
{
    const auto chosen = dialogs.OpenFileName(parent, kOpenDialogCaption, ExtensionFilter(kPresetExtension));
    if (!chosen) return std::nullopt;
    const auto bytes = ReadPresetFile(model, LocalPath(*chosen));
    // An unreadable file and a file of the wrong size both end here and get the unit-type message.
    if (!bytes) {
        notifier.Inform(parent, kPresetFileUnmatchedMessage);
        return std::nullopt;
    }
    return bytes;
}

bool PresetFiles::SavePresetFile(std::string_view settingsText)
{
    // Every preset-file save starts from an empty name.
    return SaveLoop(ExtensionFilter(kPresetExtension), "." + kPresetExtension, QString(),
                    PresetFileBytes(settingsText));
}

std::optional<std::string> PresetFiles::AskUnitFileName()
{
    const auto chosen =
        dialogs.SaveFileName(parent, kSaveDialogCaption, ExtensionFilter(kUnitExtension), lastUnitFile);
    if (!chosen) return std::nullopt;
    return LocalPath(*chosen);
}

void PresetFiles::UnitFileSaved(const std::string& path)
{
    lastUnitFile = QFile::decodeName(path.c_str());
}

void PresetFiles::UnitFileNotSaved(const std::string& path, const std::string& error)
{
    // The failed name is kept, so the next dialog offers it for another try.
    lastUnitFile = QFile::decodeName(path.c_str());
    ReportFailedWrite(lastUnitFile, error);
}

void PresetFiles::ReportFailedWrite(const QString& target, const std::string& error)
{
    notifier.Inform(parent, "Could not save " + target + ": " + QString::fromLocal8Bit(error));
}

bool PresetFiles::SaveLoop(const QString& filter, const QString& extension, QString offered,
                           std::string_view bytes)
{
    for (;;) {
        const auto chosen = dialogs.SaveFileName(parent, kSaveDialogCaption, filter, offered);
        // An empty name is treated like a cancel.
        if (!chosen || chosen->isEmpty()) return false;
        const QString target =
            QString::fromStdString(WithExtension(chosen->toStdString(), extension.toStdString()));
        const FileWriteResult written = WriteFileWhole(LocalPath(target), bytes);
        if (written.ok) return true;
        ReportFailedWrite(target, written.error);
        // The next dialog offers the name that just failed, with its extension added.
        offered = target;
    }
}

std::optional<std::array<std::string, kPresetCount>> PresetFiles::LoadUnitFile()
{
    const auto chosen = dialogs.OpenFileName(parent, kOpenDialogCaption, ExtensionFilter(kUnitExtension));
    if (!chosen) return std::nullopt;
    const auto bytes = ReadUnitFileBytes(model, LocalPath(*chosen));
    // A file that cannot be read at all is reported as too short.
    const UnitFileContent content =
        bytes ? ReadUnitFile(model, *bytes) : UnitFileContent{UnitFileCheck::TooShort, {}};
    switch (content.check) {
    case UnitFileCheck::Ok: return content.lines;
    case UnitFileCheck::TooShort: notifier.Inform(parent, Latin1(model.UNIT_FILE_TOO_SHORT_MESSAGE)); break;
    case UnitFileCheck::WrongMagic:
        notifier.Inform(parent, Latin1(model.UNIT_FILE_WRONG_MAGIC_MESSAGE));
        break;
    }
    return std::nullopt;
}
