// The program's own file dialog as the user sees it: its title, the filter it names, the files
// it lists, and columns that show their text whole.

#include "tests/editor/editor_test_support.h"

#include "editor/file_dialogs.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

QStringList ListedNames(const QTreeView& list)
{
    QStringList names;
    const QModelIndex root = list.rootIndex();
    for (int row = 0; row < list.model()->rowCount(root); ++row)
        names << list.model()->index(row, 0, root).data().toString();
    names.sort();
    return names;
}

TEST(FileDialog, NamesItsFilterPlainMatchesAnyCaseAndCutsNoColumn)
{
    QTemporaryDir dir;
    for (const char* name : {"a rather long preset file name.prs", "SHOUTED.PRS", "notes.txt", "bank.unt"}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    struct Case
    {
        const char* caption;
        bool forSaving;
    };
    for (const Case& c : {Case{kOpenDialogCaption, false}, Case{kSaveDialogCaption, true}}) {
        SCOPED_TRACE(c.caption);
        const auto dialog =
            MakeFileDialog(nullptr, c.caption, dir.path(), ExtensionFilter("prs"), c.forSaving);
        dialog->show();
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        EXPECT_EQ(types->currentText(), "*.prs");

        auto* list = dialog->findChild<QTreeView*>("treeView");
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(WaitFor([&] { return ListedNames(*list).size() == 2; }, std::chrono::seconds(10)));
        EXPECT_EQ(ListedNames(*list), (QStringList{"SHOUTED.PRS", "a rather long preset file name.prs"}));

        // Name, size and date at least as wide as what they show, and every column inside the
        // list.
        QHeaderView* header = list->header();
        const QAbstractItemView& view = *list;
        for (int column : {0, 1, 3})
            EXPECT_GE(header->sectionSize(column), view.sizeHintForColumn(column)) << column;
        EXPECT_LE(header->length(), list->viewport()->width());
        dialog->hide();
    }
}

} // namespace
