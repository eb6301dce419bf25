#pragma once

#include <QString>

#include <optional>

class QWidget;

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

// File-name filter of one extension that matches it in any case ("*.[pP][rR][sS]").
QString ExtensionFilter(const QString& extension);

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
