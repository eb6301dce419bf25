// The computer selector over the stand-in's neighbourhood (a workgroup of three computers, an
// empty container, one whose listing fails at once and one that fails at its second entry, an
// entry of an unknown kind), and without it.
#include "instruments/opc/ti_opc_computer_selector.h"
#include "standin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include "tests/support/keep_picture.h"
#include "tests/support/keys.h"

namespace {

// Lists the column-0 captions of parent's children, or of the tree's top-level items when parent
// is null. A null parent from a failed TopLevel lookup therefore yields the top level, not an
// empty list.
QStringList Captions(const QTreeWidget* tree, const QTreeWidgetItem* parent = nullptr)
{
    QStringList out;
    const int n = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < n; ++i)
        out << (parent ? parent->child(i) : tree->topLevelItem(i))->text(0);
    return out;
}

// findItems without Qt::MatchRecursive searches only top-level items. A caption matching more than
// one row returns the first; no match returns nullptr.
QTreeWidgetItem* TopLevel(const QTreeWidget* tree, const QString& caption)
{
    const auto found = tree->findItems(caption, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

// Sends only the key press, with no release. sendEvent delivers it synchronously, so the form has
// reacted by the time this returns.
void PressEnter(QWidget* w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

class Selector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OPC_REQUIRE_MODE("full");
        lib = StandIn::Get();
        form.Setup();
        tree = form.TreeView();
    }
    StandIn lib{};
    TiOPCComputerSelectorForm form;
    QTreeWidget* tree = nullptr;
};

TEST_F(Selector, TheTopLevelIsSortedAndEachContainerOffersToOpen)
{
    EXPECT_EQ(form.windowTitle(), "Computer");
    EXPECT_EQ(form.size(), QSize(237, 336));
    EXPECT_EQ(Captions(tree), (QStringList{"BROKEN", "EMPTY", "HALF", "WORKGROUP"}));
    for (const QString& name : Captions(tree))
        EXPECT_EQ(Captions(tree, TopLevel(tree, name)), QStringList{"(Unknown)"});
    EXPECT_EQ(form.ComputerName, QString());
    EXPECT_FALSE(form.OKButton()->isEnabled());
    // Five item fetches but only four rows: the entry of unknown kind is fetched and then not
    // listed. Every call is followed by an error-string query, and the level is closed after
    // listing. Containers are not opened here; each gets only a "(Unknown)" placeholder child so
    // that it can be expanded.
    EXPECT_EQ(lib.TakeLog(), "EditorComputerBranchOpen,GetLastCallErrorString,"
                             "EditorComputerBranchGetItemCount,GetLastCallErrorString,"
                             "EditorComputerBranchGetItemData,GetLastCallErrorString,"
                             "EditorComputerBranchGetItemData,GetLastCallErrorString,"
                             "EditorComputerBranchGetItemData,GetLastCallErrorString,"
                             "EditorComputerBranchGetItemData,GetLastCallErrorString,"
                             "EditorComputerBranchGetItemData,GetLastCallErrorString,"
                             "EditorComputerBranchClose,GetLastCallErrorString");
}

TEST_F(Selector, ALevelThatClaimsBillionsOfEntriesListsOnlyTheBound)
{
    // Claims the largest int32_t count. The row count is checked against kOPCMaxBranchItems alone,
    // so this second Setup must replace the four rows from SetUp rather than add to them.
    lib.ClaimItems(2147483647);
    form.Setup();
    ASSERT_EQ(tree->topLevelItemCount(), kOPCMaxBranchItems);
    // Sorted once the level is filled.
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "PC0");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "PC1");
    // "PC10" sorts between "PC1" and "PC2", so names compare as text, not by their numbers.
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "PC10");
}

TEST_F(Selector, AContainerIsListedOnceWithItsOwnDescription)
{
    QTreeWidgetItem* group = TopLevel(tree, "WORKGROUP");
    lib.ClearLog();
    tree->expandItem(group);
    // LastTexts records the texts passed on the latest call. Here the open carries the container's
    // own stored description, not one fetched again.
    EXPECT_STREQ(lib.LastTexts(), "WORKGROUP|2|1|5|2|the office|Network");
    EXPECT_EQ(Captions(tree, group), (QStringList{"ALPHA", "MIDDLE", "ZED"}));
    EXPECT_EQ(form.ComputerName, "Local"); // a computer was listed while none was chosen
    tree->collapseItem(group);
    lib.ClearLog();
    tree->expandItem(group);
    // A second expansion makes no library calls, so the children listed the first time are kept
    // and reused.
    EXPECT_EQ(lib.TakeLog(), "");
    EXPECT_EQ(group->childCount(), 3);
}

TEST_F(Selector, AnEmptyContainerLosesItsPlaceholder)
{
    QTreeWidgetItem* empty = TopLevel(tree, "EMPTY");
    tree->expandItem(empty);
    EXPECT_EQ(empty->childCount(), 0);
}

TEST_F(Selector, OkAndTheNameFollowTheSelection)
{
    QTreeWidgetItem* group = TopLevel(tree, "WORKGROUP");
    tree->expandItem(group);
    tree->setCurrentItem(group->child(0));
    EXPECT_EQ(form.ComputerName, "ALPHA");
    EXPECT_TRUE(form.OKButton()->isEnabled());
    tree->setCurrentItem(group);
    // Choosing a container clears the name and disables OK again; only a computer can be chosen.
    EXPECT_EQ(form.ComputerName, QString());
    EXPECT_FALSE(form.OKButton()->isEnabled());
}

TEST_F(Selector, EnterChoosesAComputerAndDoesNothingOnAContainer)
{
    form.show();
    QTreeWidgetItem* group = TopLevel(tree, "WORKGROUP");
    tree->expandItem(group);
    tree->setCurrentItem(group);
    PressEnter(tree);
    EXPECT_TRUE(form.isVisible());
    // Enter on a container leaves the dialog open. Its result keeps the default Rejected.
    EXPECT_EQ(form.result(), QDialog::Rejected);
    tree->setCurrentItem(group->child(2));
    PressEnter(tree);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.ComputerName, "ZED");
}

// Return or keypad Enter on a focused OK or Cancel presses it, once however it is held; with Ctrl
// or Alt held it presses nothing.
TEST_F(Selector, EnterOnAFocusedButtonPressesItOnce)
{
    // One key sequence sent to a focused button. repeats and how are passed straight to HoldKey.
    // presses says whether exactly one click and one finish are expected.
    struct Case
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int repeats;
        Repeats how;
        bool presses;
    };
    const Case cases[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, 0, Repeats::Flagged, true},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0, Repeats::Flagged, true},
        {"Return held, flagged repeats", Qt::Key_Return, Qt::NoModifier, 5, Repeats::Flagged, true},
        {"Return held, paired repeats", Qt::Key_Return, Qt::NoModifier, 5, Repeats::Paired, true},
        {"keypad Enter held, paired repeats", Qt::Key_Enter, Qt::KeypadModifier, 5, Repeats::Paired, true},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0, Repeats::Flagged, false},
        {"Alt+Return", Qt::Key_Return, Qt::AltModifier, 0, Repeats::Flagged, false},
    };
    QTreeWidgetItem* group = TopLevel(tree, "WORKGROUP");
    tree->expandItem(group);
    for (QPushButton* button : {form.OKButton(), form.CancelButton()}) {
        const bool ok = button == form.OKButton();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ok ? "OK, " : "Cancel, ") + c.name);
            tree->setCurrentItem(group->child(0));
            form.setResult(-1);
            form.show();
            int clicks = 0;
            int finished = 0;
            // Both connections are dropped right after the key is held, so each case counts only
            // its own clicks and finishes.
            const auto counting = QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
            const auto closing = QObject::connect(&form, &QDialog::finished, [&] { ++finished; });
            HoldKey(button, c.key, c.modifiers, c.repeats, c.how);
            QObject::disconnect(counting);
            QObject::disconnect(closing);
            EXPECT_EQ(clicks, c.presses ? 1 : 0);
            EXPECT_EQ(finished, c.presses ? 1 : 0);
            if (c.presses) {
                EXPECT_EQ(form.result(), ok ? QDialog::Accepted : QDialog::Rejected);
            }
            // The dialog closes exactly when the button was pressed. hide() then puts the form
            // back for the next case, which shows it again.
            EXPECT_EQ(form.isVisible(), !c.presses);
            form.hide();
        }
    }
}

// Enter in the tree chooses the computer once, however it is held.
TEST_F(Selector, AHeldEnterInTheTreeChoosesOnce)
{
    QTreeWidgetItem* group = TopLevel(tree, "WORKGROUP");
    tree->expandItem(group);
    // Re-selects the computer on each pass because the previous pass accepted and closed the form.
    for (Repeats how : {Repeats::Flagged, Repeats::Paired}) {
        tree->setCurrentItem(group->child(2));
        form.show();
        int finished = 0;
        const auto closing = QObject::connect(&form, &QDialog::finished, [&] { ++finished; });
        HoldKey(tree, Qt::Key_Return, Qt::NoModifier, 5, how);
        QObject::disconnect(closing);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(form.ComputerName, "ZED");
    }
}

TEST_F(Selector, ADoubleClickOnAComputerAccepts)
{
    form.show();
    QTreeWidgetItem* group = TopLevel(tree, "WORKGROUP");
    tree->expandItem(group);
    tree->setCurrentItem(group->child(1));
    // Emits the signal directly instead of synthesising mouse events, so only the form's handling
    // of the double click is exercised.
    emit tree->itemDoubleClicked(group->child(1), 0);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.ComputerName, "MIDDLE");
}

TEST_F(Selector, AFailingContainerReportsAndCanBeExpandedAgain)
{
    QTreeWidgetItem* broken = TopLevel(tree, "BROKEN");
    lib.ClearLog();
    tree->expandItem(broken);
    // The level is closed even though its listing failed.
    EXPECT_NE(std::string(lib.Log()).find("EditorComputerBranchClose"), std::string::npos);
    auto* box = form.findChild<QMessageBox*>();
    ASSERT_NE(box, nullptr);
    // The message box shows the library's error text.
    EXPECT_EQ(box->text(), "The network path was not found.");
    box->close();
    EXPECT_EQ(Captions(tree, broken), QStringList{"(Unknown)"});
    // After the failure the placeholder remains and the item is collapsed, so the user can try
    // again. No busy cursor is left overridden.
    EXPECT_FALSE(broken->isExpanded());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    lib.ClearLog();
    tree->expandItem(broken);
    // Expanding again opens the level anew, since nothing was cached from the failed attempt.
    EXPECT_NE(std::string(lib.Log()).find("EditorComputerBranchOpen"), std::string::npos);
}

TEST_F(Selector, WhatWasListedBeforeAnErrorStays)
{
    QTreeWidgetItem* half = TopLevel(tree, "HALF");
    tree->expandItem(half);
    ASSERT_NE(form.findChild<QMessageBox*>(), nullptr);
    EXPECT_EQ(form.findChild<QMessageBox*>()->text(), "The connection was lost.");
    // HALF fails at its second entry. The first entry, already added, stays listed after the
    // error.
    EXPECT_EQ(Captions(tree, half), QStringList{"ONE"});
}

// Names sort as the desktop's tree views sort them, without regard to case.
TEST_F(Selector, NamesSortWithoutRegardToCase)
{
    auto* cases = new QTreeWidgetItem(tree);
    TNetObject object;
    object.RemoteName = "CASES";
    // Builds a container by hand: AddBranch reads the entry stored under kNetObjectRole and lists
    // its children under it.
    cases->setData(0, TiOPCComputerSelectorForm::kNetObjectRole, QVariant::fromValue(object));
    form.AddBranch(cases);
    // The expected order puts "beta" before "MIDDLE" and "Workgroup" before "zeta", which holds
    // only when case is ignored.
    EXPECT_EQ(Captions(tree, cases).join(", ").toStdString(), "Alpha, beta, MIDDLE, Workgroup, zeta");
}

// The picture that was looked at: the workgroup open and a computer chosen. The tree fills the
// form above a 41-pixel panel with the two buttons and the 19-pixel status bar; the chosen
// computer's row is highlighted across the tree (DSP_PNG_DIR keeps the picture).
TEST_F(Selector, Picture)
{
    form.show();
    QTreeWidgetItem* group = TopLevel(tree, "WORKGROUP");
    ASSERT_NE(group, nullptr);
    tree->expandItem(group);
    QTreeWidgetItem* chosen = group->child(1);
    tree->setCurrentItem(chosen);
    const QImage picture = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(KeepPicture(picture, QStringLiteral("opc_selector.png")));

    ASSERT_EQ(picture.size(), QSize(237, 336));
    // Tree height is 336 - 41 - 19 = 276, so the button panel spans y 276 to 316 and the status
    // bar y 317 to 335.
    EXPECT_EQ(tree->geometry(), QRect(0, 0, 237, 336 - 41 - 19));
    // Buttons sit 12 pixels into the panel, at y 288. OK spans x 10 to 89 and Cancel x 138 to 217,
    // each 25 pixels high.
    EXPECT_EQ(form.OKButton()->mapTo(&form, QPoint(0, 0)), QPoint(10, 276 + 12));
    EXPECT_EQ(form.OKButton()->size(), QSize(80, 25));
    EXPECT_EQ(form.CancelButton()->mapTo(&form, QPoint(0, 0)), QPoint(138, 276 + 12));
    EXPECT_EQ(form.CancelButton()->size(), QSize(80, 25));
    EXPECT_TRUE(form.OKButton()->isEnabled());

    // The palette differs between active and inactive windows, and a test window may not have
    // focus, so colours are read from the group that applies.
    const QPalette::ColorGroup state = tree->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QRgb highlight = tree->palette().color(state, QPalette::Highlight).rgb();
    const QRgb base = tree->palette().color(state, QPalette::Base).rgb();
    const QRgb face = form.palette().color(state, QPalette::Window).rgb();
    // Item rectangles are in viewport coordinates. They are mapped to the form so that they index
    // the grabbed picture.
    auto inForm = [&](const QTreeWidgetItem* item) {
        const QRect r = tree->visualItemRect(item);
        return QRect(tree->viewport()->mapTo(&form, r.topLeft()), r.size());
    };
    // The chosen row, right of its caption, in the highlight colour; the row above it and the
    // empty tree below the last row on the tree's base colour.
    const QRect row = inForm(chosen);
    ASSERT_FALSE(row.isEmpty());
    // Four pixels inside the row's right edge lies clear of the caption text, so only the row's
    // fill colour is sampled.
    EXPECT_EQ(picture.pixel(row.right() - 4, row.center().y()), highlight);
    const QRect above = inForm(group->child(0));
    EXPECT_EQ(picture.pixel(above.right() - 4, above.center().y()), base);
    const QRect last = inForm(TopLevel(tree, "WORKGROUP")->child(2));
    // 20 pixels below the last child row, still within the 276-pixel tree, where no row is drawn.
    EXPECT_EQ(picture.pixel(120, last.bottom() + 20), base);
    // The panel between and beside the buttons shows the form's face.
    EXPECT_EQ(picture.pixel(114, 300), face);
    // y 280 is in the panel above the buttons (which start at 288). x 4 and x 230 lie left of OK
    // and right of Cancel.
    EXPECT_EQ(picture.pixel(4, 280), face);
    EXPECT_EQ(picture.pixel(230, 280), face);
}

TEST(SelectorNone, WithoutTheLibraryTheTreeIsEmpty)
{
    OPC_REQUIRE_MODE("none");
    TiOPCComputerSelectorForm form;
    form.Setup();
    // With no library, Setup lists nothing and the form still comes up with OK disabled.
    EXPECT_EQ(form.TreeView()->topLevelItemCount(), 0);
    EXPECT_FALSE(form.OKButton()->isEnabled());
}

} // namespace

namespace {

// A library that counts entries but cannot hand them out lists nothing.
TEST(SelectorNoData, EntriesThatCannotBeFetchedAreNotListed)
{
    OPC_REQUIRE_MODE("nodata");
    StandIn lib = StandIn::Get();
    TiOPCComputerSelectorForm form;
    form.Setup();
    EXPECT_EQ(form.TreeView()->topLevelItemCount(), 0);
    EXPECT_EQ(std::string(lib.Log()).find("EditorComputerBranchGetItemCount"), std::string::npos);
}

} // namespace
