#pragma once

#include <QString>

#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

// Captions of the two kinds of file dialog, as the system's own dialogs title them.
inline constexpr char kOpenDialogCaption[] = "Open";
inline constexpr char kSaveDialogCaption[] = "Save As";

// Where the editor asks the user for a file. The program's dialogs start in the folder used last
// (the home folder at first) and never change the process's working folder; tests answer with
// choices of their own.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // The chosen file to read; nothing when the user cancelled.
    virtual std::optional<QString> OpenFileName(QWidget* parent, const QString& caption,
                                                const QString& filter) = 0;
    // The chosen file to write, as the user typed it; nothing when the user cancelled.
    virtual std::optional<QString> SaveFileName(QWidget* parent, const QString& caption,
                                                const QString& filter, const QString& offeredName) = 0;
};

// File-name filter of one extension that matches it in any case: "*.prs (*.[pP][rR][sS])". The
// dialogs show only the part before the pattern, "*.prs".
QString ExtensionFilter(const QString& extension);

// The dialog QtFileDialogs runs, not yet shown: the filter shown without its pattern, a list
// with name, size, type and date columns, and a size at which none of them is cut.
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                                            const QString& filter, bool forSaving);

class QtFileDialogs : public FileDialogs
{
public:
    QtFileDialogs();

    std::optional<QString> OpenFileName(QWidget* parent, const QString& caption,
                                        const QString& filter) override;
    std::optional<QString> SaveFileName(QWidget* parent, const QString& caption, const QString& filter,
                                        const QString& offeredName) override;

    const QString& LastFolder() const { return lastFolder; }

private:
    QString lastFolder;
};
