// File dialogs: the filter conversion and the final save name as tables, then the dialogs run
// through the modal runner: no owner, the overwrite question about the appended name, Cancel
// and a multi-selection.
#include "instruments/editors/ti_file_dialogs.h"

#include "instruments/framework/ti_modal_runner.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A single description|pattern pair, so filter index 1 is "Text files" and .txt is the extension
// the save dialog appends and reports.
const QString kText = QStringLiteral("Text files|*.txt");

TEST(FileDialogFilter, PairsBecomeQtNameFilters)
{
    // The filter string is read as description|pattern pairs, and each pair becomes "description
    // (patterns)". The pattern "*.*" is expected to come out as Qt's "*", so "All|*.*" reads "All
    // (*)".
    EXPECT_EQ(iFilterToNameFilters(QStringLiteral("Text|*.txt|All|*.*")),
              (QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("All (*)")}));
    // Patterns joined by ";" come out space-separated inside one pair of brackets. The trailing
    // "|" with nothing after it adds no empty filter.
    EXPECT_EQ(iFilterToNameFilters(QStringLiteral("Pictures|*.jpg;*.jpeg|")),
              (QStringList{QStringLiteral("Pictures (*.jpg *.jpeg)")}));
    // An empty filter string gives no name filters at all, not one empty entry.
    EXPECT_TRUE(iFilterToNameFilters(QString()).isEmpty());
}

TEST(FileDialogFilter, FinalSaveName)
{
    // Each case holds the typed name, the filter string, the 1-based chosen filter index, the name
    // Execute would save under, and the extension iSaveReturnExt reports for that filter and
    // index.
    struct Case
    {
        const char* typed;
        const char* filter;
        int index;
        const char* expected;
        const char* returnExt;
    };
    // A name already ending in one of the chosen filter's patterns is kept, with case ignored
    // ("report.TXT", "photo.JPEG"). Any other ending gets the filter's first extension appended,
    // so "report.dat" becomes "report.dat.txt". "*.*" appends nothing but still reports ".*". An
    // index past the last filter (2 of 1) appends nothing and reports an empty extension.
    const Case cases[] = {
        {"report", "Text files|*.txt", 1, "report.txt", ".txt"},
        {"report.TXT", "Text files|*.txt", 1, "report.TXT", ".txt"},
        {"report.dat", "Text files|*.txt", 1, "report.dat.txt", ".txt"},
        {"report", "All|*.*", 1, "report", ".*"},
        {"report", "Text files|*.txt", 2, "report", ""},
        // A description led by "*" is no pattern, so index 2 is "All".
        {"report", "*.txt files|*.txt|All|*.*", 2, "report", ".*"},
        {"photo", "Pictures|*.jpg;*.jpeg", 1, "photo.jpg", ".jpg"},
        {"photo.JPEG", "Pictures|*.jpg;*.jpeg", 1, "photo.JPEG", ".jpg"},
        // The same pattern in two filters: the chosen one decides.
        {"notes.txt", "Log|*.log|Notes|*.log;*.txt", 2, "notes.txt", ".log"},
        {"notes.txt", "Log|*.log|Notes|*.log;*.txt", 1, "notes.txt.log", ".log"},
    };
    for (const Case& c : cases) {
        const QString filter = QString::fromLatin1(c.filter);
        // All rows share one test name, so the streamed text names the row that failed.
        EXPECT_EQ(iFinalSaveName(QString::fromLatin1(c.typed), filter, c.index),
                  QString::fromLatin1(c.expected))
            << c.typed << " under " << c.filter << " #" << c.index;
        // The reported extension depends only on the filter and the index, never on the typed
        // name.
        EXPECT_EQ(iSaveReturnExt(filter, c.index), QString::fromLatin1(c.returnExt)) << c.filter;
    }
}

// Answers file dialogs with a name and message boxes with the next of the given buttons.
struct ScriptedUser
{
    // Names typed into successive file dialogs, in order. An empty entry cancels that dialog, and
    // once the list is empty every further file dialog is rejected.
    QStringList names;
    // Buttons given to successive message boxes. Once the list is used up, every box is answered
    // No.
    QList<int> answers;
    // The text of each message box that came up, in order, so a test can check what was asked.
    QStringList questions;
    // The first selected file each file dialog held when it came up, which shows what name a
    // reopened dialog starts from.
    QStringList startNames;
    // Counts file dialogs that took an entry from the name list, the empty cancelling entry
    // included.
    int dialogs = 0;

    // Used as the modal runner's callback: it gets the dialog instead of a user and returns the
    // code that becomes the dialog's result.
    int operator()(QDialog& dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            questions << box->text();
            return answers.isEmpty() ? QMessageBox::No : answers.takeFirst();
        }
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        // Any other kind of dialog, or a file dialog after the names have run out, is rejected.
        if (!files || names.isEmpty()) return QDialog::Rejected;
        ++dialogs;
        startNames << files->selectedFiles().value(0);
        const QString next = names.takeFirst();
        if (next.isEmpty()) return QDialog::Rejected;
        // Puts the scripted name into the dialog as its chosen file before accepting it.
        files->selectFile(next);
        return QDialog::Accepted;
    }
};

// Each test gets a fresh temporary directory and an owner widget. The dialogs are given the owner
// because without one nothing is shown (see WithoutOwnerNothingIsShown).
class FileDialogRun : public ::testing::Test
{
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    void Touch(const char* name) const
    {
        QFile f(Path(name));
        // An ASSERT inside this void helper ends only Touch, not the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QWidget form;
};

TEST_F(FileDialogRun, WithoutOwnerNothingIsShown)
{
    // The one scripted name stays unused, which the zero dialog count below confirms.
    ScriptedUser user{{QStringLiteral("x")}, {}, {}, {}};
    TiModalRunnerScope scope([&](QDialog& d) { return user(d); });
    TiSaveDialog save;
    TiOpenDialog open;
    EXPECT_FALSE(save.Execute());
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(user.dialogs, 0);
}

TEST_F(FileDialogRun, OverwriteQuestionIsAboutTheAppendedName)
{
    Touch("report.txt");
    TiSaveDialog save(&form);
    save.Filter = kText;
    save.DefaultDir = dir.path();
    // The first round types the bare name and answers No to the replace question, which brings the
    // dialog back. The second round types the same name and answers Yes.
    ScriptedUser user{{Path("report"), Path("report")}, {QMessageBox::No, QMessageBox::Yes}, {}, {}};
    TiModalRunnerScope scope([&](QDialog& d) { return user(d); });
    ASSERT_TRUE(save.Execute());
    // The filter's extension is appended before the existing-file check, which is why both
    // questions name report.txt and not report.
    EXPECT_EQ(save.FileName, Path("report.txt"));
    EXPECT_EQ(save.GetReturnExt(), QStringLiteral(".txt"));
    EXPECT_EQ(user.questions,
              (QStringList{QStringLiteral("report.txt already exists. Do you want to replace it?"),
                           QStringLiteral("report.txt already exists. Do you want to replace it?")}));
    ASSERT_EQ(user.startNames.size(), 2);
    EXPECT_EQ(user.startNames.at(1), Path("report.txt")) << "No reopens the dialog on the final name";
}

TEST_F(FileDialogRun, CancelChangesNothing)
{
    TiSaveDialog save(&form);
    save.FileName = QStringLiteral("keep");
    // No filter is set here, so index 3 points at nothing. It only shows that Cancel leaves the
    // index as it was.
    save.FilterIndex = 3;
    // One empty name: the first and only file dialog is cancelled.
    ScriptedUser user{{QString()}, {}, {}, {}};
    TiModalRunnerScope scope([&](QDialog& d) { return user(d); });
    EXPECT_FALSE(save.Execute());
    EXPECT_EQ(save.FileName, QStringLiteral("keep"));
    EXPECT_EQ(save.FilterIndex, 3);
}

TEST_F(FileDialogRun, OpenMultiSelectionListsFullPaths)
{
    Touch("a.txt");
    Touch("b.txt");
    TiOpenDialog open(&form);
    open.AllowMultiSelect = true;
    open.DefaultDir = dir.path();
    TiModalRunnerScope scope([&](QDialog& d) {
        // Only the file dialog runs in this test, so the dialog is cast without a check.
        auto& files = static_cast<QFileDialog&>(d);
        EXPECT_EQ(files.fileMode(), QFileDialog::ExistingFiles);
        // Two quoted names in one string, given as the selection for a multiple choice. The
        // expectations show each one resolved against DefaultDir into a full path.
        files.selectFile(QStringLiteral("\"a.txt\" \"b.txt\""));
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.GetFileNames(), (QStringList{Path("a.txt"), Path("b.txt")}));
    // FileName holds the first of the selected files.
    EXPECT_EQ(open.FileName, Path("a.txt"));
}

} // namespace
