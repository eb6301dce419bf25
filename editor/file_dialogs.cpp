#include "editor/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString ExtensionFilter(const QString& extension)
{
    QString pattern = "*.";
    for (QChar c : extension) {
        const QChar lower = c.toLower();
        const QChar upper = c.toUpper();
        if (lower == upper)
            pattern += c;
        else
            pattern += QString("[") + lower + upper + "]";
    }
    return pattern;
}

QtFileDialogs::QtFileDialogs() : lastFolder(QDir::homePath()) {}

std::optional<QString> QtFileDialogs::OpenFileName(QWidget* parent, const QString& caption,
                                                   const QString& filter)
{
    QFileDialog dialog(parent, caption, lastFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString name = dialog.selectedFiles().first();
    lastFolder = QFileInfo(name).absolutePath();
    return name;
}

std::optional<QString> QtFileDialogs::SaveFileName(QWidget* parent, const QString& caption,
                                                   const QString& filter, const QString& offeredName)
{
    QFileDialog dialog(parent, caption, lastFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!offeredName.isEmpty()) dialog.selectFile(offeredName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString name = dialog.selectedFiles().first();
    lastFolder = QFileInfo(name).absolutePath();
    return name;
}
