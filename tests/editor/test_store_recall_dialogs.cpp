// The preset list and the name dialog on their own: rows in store and recall mode, what a chosen
// row shows, what OK and Cancel do, and names that arrive while the list is open.

#include "editor/tfm_store_name.h"
#include "editor/tfm_store_recall.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "tests/editor/test_preset_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Fixture that wires a preset list and its name dialog together and records every store and recall
// they ask for instead of reaching a unit.
struct Dialogs
{
    Dialogs()
    {
        // The store callback logs the index and name and answers storeAccepted, so a test can have
        // the store refused; the recall callback logs the preset and always answers true.
        WirePresetDialogs(
            list, name,
            [this](int index, const std::string& n) {
                stores.push_back({index, n});
                return storeAccepted;
            },
            [this](int preset) {
                recalls.push_back(preset);
                return true;
            });
    }

    // The row and column must exist in the table as it stands at the time of the call, because the
    // item is used without a check.
    QString Row(int row, int column) const { return list.vledPresetName()->item(row, column)->text(); }
    void OpenForStore()
    {
        list.SetStoreMode(true);
        list.open();
    }
    void OpenForRecall()
    {
        list.SetStoreMode(false);
        list.open();
    }

    // The list takes the name dialog as its child while it shows it, as in the program.
    QWidget owner;
    // Both dialogs are children of owner, which is declared first so it exists when they are
    // built, and which deletes them when the fixture goes.
    TfmStoreName& name = *new TfmStoreName(&owner);
    TfmStoreRecall& list = *new TfmStoreRecall(&owner);
    std::vector<std::pair<int, std::string>> stores;
    std::vector<int> recalls;
    // True by default, so stores succeed unless a test sets it to false.
    bool storeAccepted = true;
};

TEST(PresetList, RecallShowsF00FirstThenTheThirtyTwoUserPresets)
{
    Dialogs d;
    d.OpenForRecall();
    // In recall mode, F00 is at row 0 and U00 to U31 are at rows 1 to 32.
    ASSERT_EQ(d.list.vledPresetName()->rowCount(), 33);
    EXPECT_EQ(d.list.lPresetSelect()->text(), "Recall Preset");
    EXPECT_EQ(d.Row(0, 0).trimmed(), "F00");
    EXPECT_EQ(d.Row(1, 0).trimmed(), "U00");
    EXPECT_EQ(d.Row(32, 0).trimmed(), "U31");
    EXPECT_EQ(d.Row(32, 1).trimmed(), "Default Preset");
    const QString text = d.list.ListText();
    // 891 = 33 lines × 27 characters: five blanks, "F00=", two blanks and a 14-character name make
    // 25, and \r\n makes 27.
    EXPECT_EQ(text.size(), 891);
    EXPECT_TRUE(text.startsWith("     F00=  Default Preset\r\n     U00=  Default Preset\r\n"));
    EXPECT_TRUE(text.endsWith("     U31=  Default Preset\r\n"));
}

TEST(PresetList, RowsAreAsHighAsTheirTextSoMostLinesShowAtOnce)
{
    Dialogs d;
    d.OpenForRecall();
    QTableWidget& grid = *d.list.vledPresetName();
    const int textHeight = grid.fontMetrics().height();
    for (int row : {0, 16, 32})
        EXPECT_LE(grid.rowHeight(row), textHeight + 1) << row;
    EXPECT_EQ(d.list.size(), QSize(275, 329));
    // Fifteen lines or more without scrolling, where rows of Qt's default height showed eight.
    const int lastShown = grid.rowAt(grid.viewport()->height() - 1);
    // rowAt gives -1 when the viewport's last pixel lies below the last row, which means every row
    // fits; otherwise the row there must be index 14 or later, which is fifteen lines.
    EXPECT_GE(lastShown == -1 ? grid.rowCount() : lastShown, 14);
    d.list.bnCancelClick();
}

TEST(PresetList, StoreLeavesTheFactoryPresetOutAndClosingPutsItBack)
{
    Dialogs d;
    d.OpenForStore();
    // Store mode drops F00, so U00 moves up to row 0; the list text shrinks to 32 × 27 = 864.
    ASSERT_EQ(d.list.vledPresetName()->rowCount(), 32);
    EXPECT_EQ(d.list.lPresetSelect()->text(), "Store Preset");
    EXPECT_EQ(d.Row(0, 0).trimmed(), "U00");
    EXPECT_EQ(d.list.ListText().size(), 864);
    d.list.bnCancelClick();
    EXPECT_FALSE(d.list.isVisible());
    // Cancel restores the recall layout, with F00 back at row 0.
    EXPECT_EQ(d.list.vledPresetName()->rowCount(), 33);
    EXPECT_EQ(d.Row(0, 0).trimmed(), "F00");
}

TEST(PresetList, StoringUnderU05ThroughTheNameDialog)
{
    Dialogs d;
    // Preset numbers run 0 for F00 and 1 to 32 for U00 to U31, so 6 is U05.
    d.list.SetPresetName(6, "Old name      ");
    d.OpenForStore();
    // The second argument counts rows from 1: the sixth row is U05 while store mode leaves F00
    // out. In recall mode, (0, 1) picks F00 and (0, 33) picks U31.
    d.list.vledPresetNameSelectCell(1, 6); // the row of U05
    ASSERT_TRUE(d.name.isVisible());
    EXPECT_EQ(d.name.lTitle()->text(), "U05 : ");
    // The field shows the name without its trailing blanks.
    EXPECT_EQ(d.name.edName()->text(), "Old name");
    EXPECT_TRUE(d.name.edName()->isEnabled());
    EXPECT_EQ(d.name.PresetNumber(), 6);

    d.name.edName()->clear();
    TypeInto(d.name.edName(), "Bar");
    HoldKey(d.name.edName(), Qt::Key_Return);
    ASSERT_EQ(d.stores.size(), 1u);
    // The store callback gets the user-preset index 5 (U05 counted from 0), not the preset number
    // 6, and the name padded with blanks to 14 characters.
    EXPECT_EQ(d.stores[0].first, 5);
    EXPECT_EQ(d.stores[0].second, "Bar           ");
    EXPECT_FALSE(d.name.isVisible());
    EXPECT_FALSE(d.list.isVisible());
    // Back in its normal form, the name on the U05 line.
    EXPECT_EQ(d.Row(6, 0).trimmed(), "U05");
    // The name column puts two blanks before the 14-character name.
    EXPECT_EQ(d.Row(6, 1), "  Bar           ");
    EXPECT_EQ(d.list.PresetName(6), "Bar           ");

    // The next time, the name dialog shows it without the blanks.
    d.OpenForRecall();
    // In recall mode, F00 takes the first row, so the seventh row is U05.
    d.list.vledPresetNameSelectCell(0, 7);
    EXPECT_EQ(d.name.edName()->text(), "Bar");
}

TEST(PresetList, ARefusedStoreLeavesTheListAsItWas)
{
    Dialogs d;
    d.storeAccepted = false;
    d.OpenForStore();
    d.list.vledPresetNameSelectCell(1, 3);
    d.name.edName()->setText("New");
    d.name.btnOKClick();
    // The store is still asked for once; the refusal keeps the old name, and the list still
    // closes.
    EXPECT_EQ(d.stores.size(), 1u);
    EXPECT_EQ(d.list.PresetName(3), "Default Preset");
    EXPECT_FALSE(d.list.isVisible());
}

TEST(PresetList, RecallOfF00AndOfU31)
{
    Dialogs d;
    d.OpenForRecall();
    d.list.vledPresetNameSelectCell(0, 1);
    EXPECT_EQ(d.name.lTitle()->text(), "F00 : ");
    EXPECT_EQ(d.name.edName()->text(), "Default Preset");
    // F00's name cannot be edited, so in recall mode the field is disabled.
    EXPECT_FALSE(d.name.edName()->isEnabled());
    d.name.btnOKClick();
    // Recall passes the preset number: 0 for F00, and later 32 for U31.
    EXPECT_EQ(d.recalls, std::vector<int>{0});
    EXPECT_FALSE(d.list.isVisible());

    d.OpenForRecall();
    d.list.vledPresetNameSelectCell(0, 33);
    EXPECT_EQ(d.name.lTitle()->text(), "U31 : ");
    EXPECT_EQ(d.name.PresetNumber(), 32);
    d.name.btnOKClick();
    EXPECT_EQ(d.recalls, (std::vector<int>{0, 32}));
    EXPECT_TRUE(d.stores.empty());
}

TEST(PresetList, EnterInTheNameDialogActsAsOkOnceInEitherMode)
{
    {
        SCOPED_TRACE("recall");
        Dialogs d;
        d.OpenForRecall();
        d.list.vledPresetNameSelectCell(0, 4);
        // With the field disabled, Return goes to the dialog itself, hence HoldKey on the dialog
        // rather than on the field.
        ASSERT_FALSE(d.name.edName()->isEnabled());
        HoldKey(&d.name, Qt::Key_Return);
        EXPECT_EQ(d.recalls, std::vector<int>{3});
        EXPECT_FALSE(d.list.isVisible());
    }
    {
        SCOPED_TRACE("store");
        Dialogs d;
        d.OpenForStore();
        d.list.vledPresetNameSelectCell(1, 2);
        // Key_Enter is the keypad's Enter key, which is tried here instead of Return.
        HoldKey(d.name.edName(), Qt::Key_Enter);
        EXPECT_EQ(d.stores.size(), 1u);
        EXPECT_FALSE(d.list.isVisible());
        EXPECT_TRUE(d.recalls.empty());
    }
}

TEST(PresetList, CancelInTheNameDialogKeepsTheListOnlyWhenStoring)
{
    // The three ways to dismiss the name dialog; each one is tried in store mode and then in
    // recall mode.
    struct Way
    {
        const char* name;
        void (*cancel)(TfmStoreName&);
    };
    const Way ways[] = {
        {"Cancel", [](TfmStoreName& n) { n.bnCancel()->click(); }},
        {"Escape", [](TfmStoreName& n) { HoldKey(n.edName(), Qt::Key_Escape); }},
        {"close box", [](TfmStoreName& n) { n.close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Dialogs d;
        d.OpenForStore();
        d.list.vledPresetNameSelectCell(1, 1);
        way.cancel(d.name);
        EXPECT_FALSE(d.name.isVisible());
        // When storing, dismissing the name dialog leaves the list open for another choice.
        EXPECT_TRUE(d.list.isVisible());
        d.list.bnCancelClick();

        d.OpenForRecall();
        d.list.vledPresetNameSelectCell(1, 1);
        way.cancel(d.name);
        EXPECT_FALSE(d.name.isVisible());
        // When recalling, dismissing the name dialog closes the list as well, and neither callback
        // runs.
        EXPECT_FALSE(d.list.isVisible());
        EXPECT_TRUE(d.stores.empty());
        EXPECT_TRUE(d.recalls.empty());
    }
}

TEST(PresetList, ANameArrivingWhileTheListIsOpenLandsOnItsPreset)
{
    struct Mode
    {
        const char* name;
        bool store;
        int firstUserRow; // U00's row while the list is open: the store leaves F00 out
    };
    for (const Mode& mode : {Mode{"store", true, 0}, Mode{"recall", false, 1}}) {
        SCOPED_TRACE(mode.name);
        Dialogs d;
        mode.store ? d.OpenForStore() : d.OpenForRecall();
        // These names arrive while the layout is shifted, and they must land on their preset's
        // row, not on the row of the same index.
        d.list.SetPresetName(6, "From the unit ");
        d.list.SetPresetName(32, "Last          ");
        const int u05 = mode.firstUserRow + 5;
        EXPECT_EQ(d.Row(u05, 0).trimmed(), "U05");
        EXPECT_EQ(d.Row(u05, 1), "  From the unit ");
        EXPECT_EQ(d.Row(u05 - 1, 1), "  Default Preset");
        EXPECT_EQ(d.Row(u05 + 1, 1), "  Default Preset");
        // Preset 32 (U31) lands on the last user row, and only that row changes.
        EXPECT_EQ(d.Row(mode.firstUserRow + 31, 1), "  Last          ");
        EXPECT_EQ(d.Row(mode.firstUserRow + 30, 1), "  Default Preset");
        d.list.bnCancelClick();
        // After Cancel, the recall layout puts U05 back at row 6, and the name is kept.
        EXPECT_EQ(d.Row(6, 0).trimmed(), "U05");
        EXPECT_EQ(d.Row(6, 1), "  From the unit ");
        // Every line keeps its 27 characters.
        const QString text = d.list.ListText();
        for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
            EXPECT_EQ(line.size() + 2, 27) << line.toStdString();
    }
}

TEST(PresetList, ANameReplyChangesOnlyItsOwnLine)
{
    Dialogs d;
    // Preset 3 is U02; the short name is padded with blanks to 14 characters in the list text.
    d.list.SetPresetName(3, "abc");
    QString expected = "     F00=  Default Preset\r\n";
    // p is the preset number, and the line's label is U followed by p - 1 in two digits.
    for (int p = 1; p <= 32; ++p)
        expected += QString::asprintf("     U%02d=  ", p - 1) +
                    (p == 3 ? "abc           " : "Default Preset") + "\r\n";
    EXPECT_EQ(d.list.ListText(), expected);
}

TEST(PresetNameDialog, TakesPrintableAsciiUpToFourteenCharacters)
{
    TfmStoreName name;
    name.SetStoreMode(true);
    name.show();
    name.edName()->clear();
    // Seventeen characters are typed, and only the first fourteen are kept.
    TypeInto(name.edName(), "0123456789ABCDEFG");
    EXPECT_EQ(name.edName()->text(), "0123456789ABCD");
    name.edName()->clear();
    TypeInto(name.edName(), QString::fromUtf8("Gr\u00fc\u00dfe %1"));
    // The non-ASCII letters ü and ß are dropped; printable ASCII, including % and digits, stays.
    EXPECT_EQ(name.edName()->text(), "Gre %1");
    name.hide();
}

TEST(PresetNameDialog, SetNameDropsTrailingBlanksAndTheLineEnd)
{
    TfmStoreName name;
    // Trailing blanks and the \r are dropped, and the inner blanks stay.
    name.SetName("ab  c         \r");
    EXPECT_EQ(name.edName()->text(), "ab  c");
    name.SetName("              \r");
    // A name of blanks only leaves the field empty.
    EXPECT_EQ(name.edName()->text(), "");
}

} // namespace
