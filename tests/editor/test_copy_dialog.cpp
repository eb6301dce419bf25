// The channel copy dialog: one button per copy-table row, captions and Tags as the table says.

#include "editor/tfm_copy.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"

#include <QGroupBox>
#include <QPushButton>

#include "tests/editor/test_preset_support.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// The copy indexes and captions of the 3x6 build, by hand.
const char* const k3x6Captions[36] = {
    "InA => InB",   "InA => InC",   "InB => InA",   "InB => InC",   "InC => InA",   "InC => InB",
    "Out1 => Out2", "Out1 => Out3", "Out1 => Out4", "Out1 => Out5", "Out1 => Out6", "Out2 => Out1",
    "Out2 => Out3", "Out2 => Out4", "Out2 => Out5", "Out2 => Out6", "Out3 => Out1", "Out3 => Out2",
    "Out3 => Out4", "Out3 => Out5", "Out3 => Out6", "Out4 => Out1", "Out4 => Out2", "Out4 => Out3",
    "Out4 => Out5", "Out4 => Out6", "Out5 => Out1", "Out5 => Out2", "Out5 => Out3", "Out5 => Out4",
    "Out5 => Out6", "Out6 => Out1", "Out6 => Out2", "Out6 => Out3", "Out6 => Out4", "Out6 => Out5",
};

// Index i must give caption k3x6Captions[i] and Tag i. The first six buttons are the input pairs,
// 3 inputs × 2 targets, and sit in the " In " box. The other 30, 6 outputs × 5 targets, sit in the
// " Out " box.
TEST(CopyDialog, The3x6ButtonsCarryTheTableIndexesAsTags)
{
    TfmCopy dialog(kModel3x6);
    EXPECT_EQ(dialog.windowTitle(), "Channel Copy");
    // Asserted rather than expected, so the loop never indexes past the end of Buttons().
    ASSERT_EQ(dialog.Buttons().size(), 36u);
    for (int i = 0; i < 36; ++i) {
        QPushButton* b = dialog.Buttons()[i];
        EXPECT_EQ(b->text(), k3x6Captions[i]) << i;
        EXPECT_EQ(b->property("Tag").toInt(), i) << i;
        // qobject_cast gives null when the parent is not a QGroupBox, and the ASSERT stops before
        // title() would dereference it.
        auto* group = qobject_cast<QGroupBox*>(b->parentWidget());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), i < 6 ? " In " : " Out ");
    }
}

TEST(CopyDialog, InputsInOneRowOutputsInOneColumnPerSource)
{
    TfmCopy dialog(kModel3x6);
    // Shown so the layout has placed the buttons before x() and y() are read.
    dialog.show();
    const auto& b = dialog.Buttons();
    for (int i = 1; i < 6; ++i)
        EXPECT_EQ(b[i]->y(), b[0]->y()) << i;
    // Out1 => Out2 .. Out1 => Out6 down the first column, Out2 => Out1 heads the second.
    for (int i = 7; i <= 10; ++i) {
        EXPECT_EQ(b[i]->x(), b[6]->x());
        EXPECT_GT(b[i]->y(), b[i - 1]->y());
    }
    // Index 11 is Out2 => Out1. It heads the second column: to the right of index 6 and on its
    // row.
    EXPECT_GT(b[11]->x(), b[6]->x());
    EXPECT_EQ(b[11]->y(), b[6]->y());
    dialog.hide();
}

// The 4x8 table holds 4 × 3 input pairs plus 8 × 7 output pairs, 12 + 56 = 68.
TEST(CopyDialog, The4x8DialogHasEveryPairOnce)
{
    TfmCopy dialog(kModel4x8);
    ASSERT_EQ(dialog.Buttons().size(), 68u);
    std::set<QString> captions;
    for (int i = 0; i < 68; ++i) {
        EXPECT_EQ(dialog.Buttons()[i]->property("Tag").toInt(), i);
        captions.insert(dialog.Buttons()[i]->text());
    }
    // 68 distinct captions in 68 buttons means no pair appears twice.
    EXPECT_EQ(captions.size(), 68u);
    // Index 11 is the last input pair and 12 the first output pair, so all inputs come before any
    // output.
    EXPECT_EQ(dialog.Buttons()[11]->text(), "InD => InC");
    EXPECT_EQ(dialog.Buttons()[12]->text(), "Out1 => Out2");
    EXPECT_EQ(dialog.Buttons()[67]->text(), "Out8 => Out7");
    // Every button is whole inside the dialog.
    dialog.show();
    for (QPushButton* b : dialog.Buttons()) {
        // mapTo gives the button's corner in dialog coordinates, so its rectangle can be compared
        // with dialog.rect().
        const QRect r(b->mapTo(&dialog, QPoint(0, 0)), b->size());
        EXPECT_TRUE(dialog.rect().contains(r)) << b->text().toStdString();
    }
    dialog.hide();
}

TEST(CopyDialog, AButtonCopiesItsIndexAndCloses)
{
    TfmCopy dialog(kModel3x6);
    std::vector<int> copies;
    dialog.SetCopyAction([&](int index) { copies.push_back(index); });
    dialog.open();
    // Button 11, Out2 => Out1, should reach the action with index 11 and close the dialog.
    dialog.Buttons()[11]->click();
    EXPECT_EQ(copies, std::vector<int>{11});
    EXPECT_FALSE(dialog.isVisible());
    // Only buttons are accepted as senders.
    dialog.bnInAToInBClick(&dialog);
    // The handler called with the dialog as sender adds no copy.
    EXPECT_EQ(copies.size(), 1u);
}

} // namespace
