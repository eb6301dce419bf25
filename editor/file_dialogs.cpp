#include "editor/file_dialogs.h"

#include "editor/dialog_placement.h"
#include "platform/qt/press_keys.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

namespace {

enum Column
{
    kName,
    kSize,
    kType,
    kDate,
    kColumns
};

// Room around a column's text: the cell's margins and the header's sort arrow.
constexpr int kColumnPadding = 24;
// The dialog's sidebar of places, its frames and margins beside the list.
constexpr int kBesideTheList = 220;

// Widths at which the list's columns show their longest usual text whole. The date is the
// longest the system's short format makes, the type a common description; file names get
// room for about 30 characters.
int ColumnWidth(const QFontMetrics& metrics, int column)
{
    switch (column) {
    case kName: return metrics.horizontalAdvance(QString(30, QChar('n'))) + kColumnPadding;
    case kSize: return metrics.horizontalAdvance("1023.99 KiB") + kColumnPadding;
    case kType: return metrics.horizontalAdvance("plain text document") + kColumnPadding;
    default: {
        const QDateTime latest(QDate(2028, 12, 28), QTime(23, 58));
        return metrics.horizontalAdvance(QLocale::system().toString(latest, QLocale::ShortFormat)) +
               kColumnPadding;
    }
    }
}

} // namespace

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
    return "*." + extension + " (" + pattern + ")";
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                                            const QString& filter, bool forSaving)
{
    auto dialog = std::make_unique<QFileDialog>(WindowAbove(parent), caption, folder, filter);
    // Qt's own dialog: the desktop's may show the filter's pattern, or ignore the sizes below.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setViewMode(QFileDialog::Detail);
    dialog->setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A Return still held from the button that opened it saves or opens nothing.
    TakePressKeys(*dialog);

    int listWidth = 0;
    if (auto* list = dialog->findChild<QTreeView*>("treeView")) {
        const QFontMetrics metrics(list->font());
        QHeaderView* header = list->header();
        for (int column = kName; column < kColumns; ++column) {
            const int width = ColumnWidth(metrics, column);
            header->resizeSection(column, width);
            listWidth += width;
        }
        listWidth += list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth();
    }
    dialog->resize(std::max(dialog->sizeHint().width(), listWidth + kBesideTheList),
                   std::max(dialog->sizeHint().height(), 420));
    return dialog;
}

QtFileDialogs::QtFileDialogs() : lastFolder(QDir::homePath()) {}

std::optional<QString> QtFileDialogs::OpenFileName(QWidget* parent, const QString& caption,
                                                   const QString& filter)
{
    const auto dialog = MakeFileDialog(parent, caption, lastFolder, filter, false);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    const QString name = dialog->selectedFiles().first();
    lastFolder = QFileInfo(name).absolutePath();
    return name;
}

std::optional<QString> QtFileDialogs::SaveFileName(QWidget* parent, const QString& caption,
                                                   const QString& filter, const QString& offeredName)
{
    const auto dialog = MakeFileDialog(parent, caption, lastFolder, filter, true);
    if (!offeredName.isEmpty()) dialog->selectFile(offeredName);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    const QString name = dialog->selectedFiles().first();
    lastFolder = QFileInfo(name).absolutePath();
    return name;
}
