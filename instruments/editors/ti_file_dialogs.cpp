/*
 * Save and open dialogs built on QFileDialog, driven by a "description|patterns" filter string.
 * The helpers turn the filter into Qt name filters and into pattern lists. Both skip the same
 * empty pairs, so a 1-based filter index names the same pair in each. The save dialog adds the
 * filter's extension itself and asks about overwriting the final name. When the user declines, it
 * reopens with that name and filter.
 */
#include "instruments/editors/ti_file_dialogs.h"

#include "instruments/framework/i_form_helpers.h"
#include "instruments/framework/ti_modal_runner.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

QStringList SplitPatterns(const QString& piece)
{
    QStringList patterns;
    for (const QString& p : piece.split(u';')) {
        const QString pattern = p.trimmed();
        // Empty patterns drop out: "*.txt;;" gives just "*.txt".
        if (!pattern.isEmpty()) patterns << pattern;
    }
    return patterns;
}

// The parts a file dialog of either kind shares.
void SetUpFileDialog(QFileDialog& dialog, const QString& filter, int filterIndex, const QString& defaultExt,
                     const QString& defaultDir, const QString& fileName)
{
    const QStringList nameFilters = iFilterToNameFilters(filter);
    // A filter with no usable pair leaves Qt's default filter.
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // An index outside 1 to the count keeps Qt's first filter.
        if (filterIndex >= 1 && filterIndex <= nameFilters.size())
            dialog.selectNameFilter(nameFilters.at(filterIndex - 1));
    }
    dialog.setDirectory(defaultDir.isEmpty() ? QDir::currentPath() : defaultDir);
    QString suffix = defaultExt;
    // Qt wants the suffix without its dot: ".txt" becomes "txt".
    if (suffix.startsWith(u'.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
}

int ChosenFilterIndex(const QFileDialog& dialog)
{
    const int index = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    // Converts back to a 1-based index; a filter Qt cannot match counts as the first.
    return index < 0 ? 1 : index + 1;
}

} // namespace

QStringList iFilterToNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList pieces = filter.split(u'|');
    // Pieces pair up as description then patterns; an odd last piece is ignored.
    // "Text|*.txt|All|*.*" gives "Text (*.txt)" and "All (*)".
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        QStringList patterns = SplitPatterns(pieces.at(i + 1));
        if (patterns.isEmpty()) continue;
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        result << QStringLiteral("%1 (%2)").arg(pieces.at(i), patterns.join(u' '));
    }
    return result;
}

QList<QStringList> iFilterPatternLists(const QString& filter)
{
    QList<QStringList> lists;
    const QStringList pieces = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        const QStringList patterns = SplitPatterns(pieces.at(i + 1));
        if (!patterns.isEmpty()) lists << patterns;
    }
    return lists;
}

QString iSaveReturnExt(const QString& filter, int filterIndex)
{
    const QList<QStringList> lists = iFilterPatternLists(filter);
    if (filterIndex < 1 || filterIndex > lists.size()) return {};
    const QString& first = lists.at(filterIndex - 1).front();
    // "*.jpg" gives ".jpg" and "*" gives an empty extension.
    return first.startsWith(u'*') ? first.mid(1) : QString();
}

QString iFinalSaveName(const QString& typedName, const QString& filter, int filterIndex)
{
    const QString ext = iSaveReturnExt(filter, filterIndex);
    // A non-empty extension implies a valid index, so the lists.at below stays in range.
    if (ext.isEmpty() || ext == QLatin1String(".*")) return typedName;
    const QList<QStringList> lists = iFilterPatternLists(filter);
    for (const QString& pattern : lists.at(filterIndex - 1)) {
        const QString tail = pattern.startsWith(u'*') ? pattern.mid(1) : pattern;
        // "photo.JPEG" under "*.jpg;*.jpeg" is kept, while "photo" becomes "photo.jpg". The bare
        // "*" tail is empty and matches nothing.
        if (!tail.isEmpty() && typedName.endsWith(tail, Qt::CaseInsensitive)) return typedName;
    }
    return typedName + ext;
}

bool TiSaveDialog::Execute()
{
    QWidget* owner = GetCustomFormOwner(this);
    if (!owner) return false;
    QString name = FileName;
    int index = FilterIndex;
    // Each pass builds a fresh dialog that starts on the last final name and the filter chosen in
    // the previous pass.
    for (;;) {
        QFileDialog dialog(owner);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The question is asked below about the name that is actually written.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        SetUpFileDialog(dialog, Filter, index, DefaultExt, DefaultDir, name);
        if (iRunModal(dialog) != QDialog::Accepted) return false;
        const QStringList chosen = dialog.selectedFiles();
        // An accepted dialog with no name counts as a cancel.
        if (chosen.isEmpty() || chosen.front().isEmpty()) return false;
        index = ChosenFilterIndex(dialog);
        const QString finalName = iFinalSaveName(chosen.front(), Filter, index);
        // The check runs on the final name because the extension may only be added here, after
        // Qt's dialog closed.
        if (QFileInfo::exists(finalName)) {
            QMessageBox question(QMessageBox::Warning, QStringLiteral("Confirm Save As"),
                                 QStringLiteral("%1 already exists. Do you want to replace it?")
                                     .arg(QFileInfo(finalName).fileName()),
                                 QMessageBox::Yes | QMessageBox::No, owner);
            // No is the default answer, so a stray Return does not replace the file.
            question.setDefaultButton(QMessageBox::No);
            if (iRunModal(question) != QMessageBox::Yes) {
                name = finalName;
                continue;
            }
        }
        FileName = finalName;
        FilterIndex = index;
        ReturnExt = iSaveReturnExt(Filter, index);
        return true;
    }
}

bool TiOpenDialog::Execute()
{
    // FileNames is cleared first, so a cancel leaves it empty while FileName keeps its old value.
    FileNames.clear();
    QWidget* owner = GetCustomFormOwner(this);
    if (!owner) return false;
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Multi-select always asks for existing files, whatever FileMustExist says.
    if (AllowMultiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    SetUpFileDialog(dialog, Filter, 1, DefaultExt, DefaultDir, FileName);
    if (iRunModal(dialog) != QDialog::Accepted) return false;
    QStringList chosen = dialog.selectedFiles();
    // Empty entries are dropped before the first name becomes FileName.
    chosen.removeAll(QString());
    if (chosen.isEmpty()) return false;
    FileNames = chosen;
    FileName = chosen.front();
    return true;
}
