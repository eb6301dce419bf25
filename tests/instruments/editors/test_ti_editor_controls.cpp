// The property-editor controls: silent sets against user edits with their reports to the
// form, the edit's own keys, the up-down's hold and limits, and the list box's colour boxes,
// moves and deletions.
#include "instruments/editors/ti_editor_choices.h"
#include "instruments/editors/ti_editor_combo_box.h"
#include "instruments/editors/ti_editor_containers.h"
#include "instruments/editors/ti_editor_edit.h"
#include "instruments/editors/ti_editor_list_box.h"
#include "instruments/editors/ti_editor_memo.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/persist/i_persist.h"
#include "tests/instruments/instrument_files.h"
#include "tests/support/mouse.h"

#include <QApplication>

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class CountingForm : public TiCustomEditorForm
{
public:
    void UserChange() override { ++userChanges; }
    int userChanges = 0;
};

// Sends only a KeyPress, delivered at once through sendEvent, with no matching release. The text
// argument is what a typed character inserts; it is left empty for keys such as Return or Escape
// that insert nothing.
void Key(QWidget& w, int key, const QString& text = QString(), Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&w, &press);
}

// The form also holds a default OK button, and the fixture counts that button's clicks and the
// dialog's finished signal. A test can then show that Return in the edit is taken by the edit
// itself, instead of pressing the default button or closing the dialog.
struct EditFixture : ::testing::Test
{
    // form is declared before edit, so it is constructed first and can be the edit's parent here;
    // the form then owns the edit and the button.
    EditFixture() : edit(new TiComponentEditorEdit(&form))
    {
        auto* defaultButton = new QPushButton(QStringLiteral("OK"), &form);
        defaultButton->setDefault(true);
        QObject::connect(defaultButton, &QPushButton::clicked, [this] { ++defaultClicks; });
        QObject::connect(&form, &QDialog::finished, [this] { ++finished; });
        edit->OnChange = [this](QObject*) { ++changes; };
        edit->OnUpdate = [this](QObject*) { ++updates; };
    }
    CountingForm form;
    TiComponentEditorEdit* edit;
    int changes = 0, updates = 0, defaultClicks = 0, finished = 0;
};

// Every SetAs* call and Disable are programmatic sets, so OnChange, OnUpdate and the form's
// UserChange must all stay at zero. Disable also empties the text and paints the base with
// clBtnFace.
TEST_F(EditFixture, SilentSetsReportNothing)
{
    edit->SetAsInteger(5);
    edit->SetAsFloat(2.5);
    edit->SetAsString(QStringLiteral("x"));
    edit->SetAsDateTime(1.5);
    edit->Disable();
    EXPECT_EQ(changes + updates + form.userChanges, 0);
    EXPECT_TRUE(edit->text().isEmpty()) << "Disable empties";
    EXPECT_EQ(edit->palette().color(QPalette::Base), ToQColor(clBtnFace));
}

// Typing 6 over the selected 5 and then pressing Return and keypad Enter in turn gives the text
// "6". The two keys together yield one update and one user change, and neither reaches the default
// button or closes the dialog.
TEST_F(EditFixture, EnterUpdatesOnceAndTheDialogStays)
{
    edit->SetAsInteger(5);
    edit->selectAll();
    Key(*edit, Qt::Key_6, QStringLiteral("6"));
    Key(*edit, Qt::Key_Return);
    Key(*edit, Qt::Key_Enter);
    EXPECT_EQ(edit->text(), QStringLiteral("6"));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(form.userChanges, 1);
    EXPECT_EQ(defaultClicks + finished, 0);
}

// Escape brings back "12", the text last set, not "123" typed after it. It fires no update and
// leaves the dialog open.
TEST_F(EditFixture, EscapeRestoresTheLastUpdateAndStaysInTheEdit)
{
    edit->SetAsString(QStringLiteral("12"));
    Key(*edit, Qt::Key_3, QStringLiteral("3"));
    ASSERT_EQ(edit->text(), QStringLiteral("123"));
    Key(*edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(finished, 0);
}

// a, b and c are created in that order and form the tab order. Tab on the last one, c, wraps to a;
// Backtab on a wraps back to c, and Backtab on c goes to b.
TEST(EditorFocus, TabAndBacktabWrapRoundTheForm)
{
    TiCustomEditorForm form;
    auto* a = new TiComponentEditorEdit(&form);
    auto* b = new TiComponentEditorEdit(&form);
    auto* c = new TiComponentEditorButton(QStringLiteral("c"), &form);
    b->move(0, 30);
    c->move(0, 60);
    c->setFocusPolicy(Qt::StrongFocus);
    form.show();
    QApplication::setActiveWindow(&form);
    c->setFocus();
    QApplication::processEvents();
    // The test skips rather than fails when the window system grants no focus, since the wrap
    // checks depend on real focus.
    if (!c->hasFocus()) GTEST_SKIP() << "this platform gives no focus";
    Key(*c, Qt::Key_Tab);
    EXPECT_TRUE(a->hasFocus());
    Key(*a, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_TRUE(c->hasFocus());
    Key(*c, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_TRUE(b->hasFocus());
}

// The edit sits at x 10 and is 41 wide, so its right edge is 51. SetAssociate places the up-down
// there, 15 wide and as tall as the edit, as the first test checks.
struct UpDownFixture : ::testing::Test
{
    UpDownFixture() : edit(new TiComponentEditorEdit(&form)), upDown(new TiUpDown(&form))
    {
        edit->setGeometry(10, 10, 41, 21);
        upDown->SetAssociate(edit);
        edit->OnUpdate = [this](QObject*) { ++updates; };
    }
    // Both points are in the up-down's own coordinates: y 3 lies in the top half and y 17 in the
    // bottom half of its 21-pixel height.
    QPoint UpButton() const { return {7, 3}; }
    QPoint DownButton() const { return {7, 17}; }
    CountingForm form;
    TiComponentEditorEdit* edit;
    TiUpDown* upDown;
    int updates = 0;
};

// The press steps at once, from 7 to 8, and starts the repeat timer at 500 ms. One tick steps to 9
// and drops the interval to 50. Each step counts as both an update and a user change, hence 2 and
// 2. Release stops the timer.
TEST_F(UpDownFixture, HoldStepsAtOnceThenAfter500ThenEvery50)
{
    EXPECT_EQ(upDown->geometry(), QRect(51, 10, 15, 21)) << "beside its edit";
    edit->SetAsInteger(7);
    Mouse(*upDown, QEvent::MouseButtonPress, UpButton());
    EXPECT_EQ(edit->GetAsInteger(), 8);
    EXPECT_TRUE(upDown->GetRepeatTimer().isActive());
    EXPECT_EQ(upDown->GetRepeatTimer().interval(), 500);
    // TimerTick is called directly, so the test needs no real waiting.
    upDown->TimerTick();
    EXPECT_EQ(upDown->GetRepeatTimer().interval(), 50);
    EXPECT_EQ(edit->GetAsInteger(), 9);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(form.userChanges, 2);
    Mouse(*upDown, QEvent::MouseButtonRelease, UpButton());
    EXPECT_FALSE(upDown->GetRepeatTimer().isActive());
}

// While the button is held, the pointer moves off both buttons to x 100, and the next tick makes
// no step, so the value stays 8. Moving onto the down button makes the next tick step down to 7;
// the hold follows the button under the pointer.
TEST_F(UpDownFixture, OffTheButtonsTheHoldPauses)
{
    edit->SetAsInteger(7);
    Mouse(*upDown, QEvent::MouseButtonPress, UpButton());
    Mouse(*upDown, QEvent::MouseMove, QPoint(100, 3));
    upDown->TimerTick();
    EXPECT_EQ(edit->GetAsInteger(), 8);
    Mouse(*upDown, QEvent::MouseMove, DownButton());
    upDown->TimerTick();
    EXPECT_EQ(edit->GetAsInteger(), 7);
}

// With Max 23 and the value already 23, a click on up leaves 23.
TEST_F(UpDownFixture, LimitsAndDisable)
{
    upDown->Max = 23;
    edit->SetAsInteger(23);
    Mouse(*upDown, QEvent::MouseButtonPress, UpButton());
    Mouse(*upDown, QEvent::MouseButtonRelease, UpButton());
    EXPECT_EQ(edit->GetAsInteger(), 23);

    upDown->Max = 0; // both 0: no limit, but the position stays a 32-bit value
    // 2147483647 is the largest 32-bit int, so up cannot go past it and the value stays. With no
    // limits, negatives are allowed: down from -5 gives -6.
    edit->SetAsInteger(2147483647);
    Mouse(*upDown, QEvent::MouseButtonPress, UpButton());
    Mouse(*upDown, QEvent::MouseButtonRelease, UpButton());
    EXPECT_EQ(edit->GetAsInteger(), 2147483647);
    edit->SetAsInteger(-5);
    Mouse(*upDown, QEvent::MouseButtonPress, DownButton());
    Mouse(*upDown, QEvent::MouseButtonRelease, DownButton());
    EXPECT_EQ(edit->GetAsInteger(), -6);

    // Disabling the up-down also disables its associated edit and empties the edit's text.
    upDown->Disable();
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(edit->text().isEmpty());
}

// Adds three items, a, b and c. Each carries a new parentless QObject whose destroyed signal
// counts into freed, so a test can see whether the list deleted an item's object. The form here is
// a plain QWidget.
struct ListFixture : ::testing::Test
{
    ListFixture() : list(new TiComponentEditorListBox(&form))
    {
        list->setGeometry(0, 0, 120, 100);
        for (const char* name : {"a", "b", "c"}) {
            auto* object = new QObject;
            QObject::connect(object, &QObject::destroyed, [this] { ++freed; });
            list->AddItem(QString::fromLatin1(name), object);
        }
        list->OnItemMove = [this](QObject*) { ++moves; };
    }
    QStringList Texts() const
    {
        QStringList t;
        for (int i = 0; i < list->count(); ++i)
            t << list->item(i)->text();
        return t;
    }
    // Gives the centre y of a row in viewport coordinates, which the drag test uses as the drop
    // position for DropAt.
    int RowY(int row) const { return list->visualItemRect(list->item(row)).center().y(); }
    QWidget form;
    TiComponentEditorListBox* list;
    int freed = 0, moves = 0;
};

// With no OnGetData, an item shows a red box with a black outline: 10 pixels in from the item's
// left is red, and 2 pixels in is the outline. Once OnGetData sets box and clBlue, the next grab
// shows blue.
TEST_F(ListFixture, DrawsARedColourBoxUnlessTold)
{
    form.show();
    const QRect r = list->visualItemRect(list->item(0));
    QImage image = list->viewport()->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(r.left() + 10, r.center().y())), ToQColor(clRed));
    EXPECT_EQ(QColor(image.pixel(r.left() + 2, r.center().y())), ToQColor(clBlack)) << "outline";

    list->OnGetData = [](int, bool& box, TColor& color, QString&) {
        box = true;
        color = clBlue;
    };
    image = list->viewport()->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(r.left() + 10, r.center().y())), ToQColor(clBlue));
}

// OnDrawItem takes over the item drawing, and OnGetData is never asked. Each call records the rect
// and the colours the list prepared before the handler runs; the handler then fills only the left
// half lime.
TEST_F(ListFixture, OwnerDrawingReplacesTheColourBox)
{
    struct Call
    {
        int index;
        TRect rect;
        TOwnerDrawState state;
        TColor brush;
        TColor font;
    };
    std::vector<Call> calls;
    int asked = 0;
    list->OnGetData = [&](int, bool&, TColor&, QString&) { ++asked; };
    list->OnDrawItem = [&](QObject* control, TCanvas& canvas, int index, const TRect& rect,
                           TOwnerDrawState state) {
        EXPECT_EQ(control, list);
        calls.push_back({index, rect, state, canvas.Brush.Color, canvas.Font.Color()});
        // Left half green, right half left to the list's background.
        canvas.Brush.Color = clLime;
        canvas.FillRect(TRect{rect.Left, rect.Top, rect.Left + rect.Width() / 2, rect.Bottom});
    };
    list->setCurrentRow(1);
    // The colours are checked with the list unfocused: the selected row must still get clHighlight
    // and clHighlightText.
    list->clearFocus();
    form.show();
    const QImage image = list->viewport()->grab().toImage();
    const QColor background = list->viewport()->palette().color(list->viewport()->backgroundRole());
    // This makes sure the right-half check can tell the list's background apart from a highlight
    // fill.
    ASSERT_NE(background, ToQColor(clHighlight));
    EXPECT_EQ(asked, 0);

    ASSERT_GE(calls.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        const QRect r = list->visualItemRect(list->item(row));
        // The search starts from the end because the view may paint a row more than once, and the
        // last call is the one the grabbed image shows. The rect's right and bottom are one past
        // visualItemRect's, hence the +1.
        const auto it =
            std::find_if(calls.rbegin(), calls.rend(), [&](const Call& c) { return c.index == row; });
        ASSERT_NE(it, calls.rend()) << row;
        EXPECT_EQ(it->rect, (TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1})) << row;
        EXPECT_EQ(it->state.Selected, row == 1) << row;
        EXPECT_EQ(it->brush, row == 1 ? clHighlight : clWindow) << row;
        EXPECT_EQ(it->font, row == 1 ? clHighlightText : list->Font.Color()) << row;
        EXPECT_EQ(QColor(image.pixel(r.left() + 3, r.center().y())), ToQColor(clLime)) << row;
        // The list prepares the colours but fills nothing: not even the selected item.
        EXPECT_EQ(QColor(image.pixel(r.right() - 3, r.center().y())), background) << row;
    }
}

// In lbStandard there is no OnGetData call, no red box and no OnDrawItem call. Each of the three
// owner-draw styles draws at least all 3 items, and lbVirtual draws none.
TEST_F(ListFixture, OnlyTheOwnerDrawStylesDrawTheirItems)
{
    int drawn = 0;
    int asked = 0;
    list->OnGetData = [&](int, bool&, TColor&, QString&) { ++asked; };
    list->SetStyle(lbStandard);
    form.show();
    const QRect r = list->visualItemRect(list->item(0));
    QImage image = list->viewport()->grab().toImage();
    EXPECT_EQ(asked, 0);
    EXPECT_NE(QColor(image.pixel(r.left() + 10, r.center().y())), ToQColor(clRed)) << "no colour box";
    list->OnDrawItem = [&](QObject*, TCanvas&, int, const TRect&, TOwnerDrawState) { ++drawn; };
    list->viewport()->grab();
    EXPECT_EQ(drawn, 0);

    for (TListBoxStyle style : {lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtualOwnerDraw}) {
        list->SetStyle(style);
        drawn = 0;
        list->viewport()->grab();
        EXPECT_GE(drawn, 3) << style;
    }
    list->SetStyle(lbVirtual);
    drawn = 0;
    list->viewport()->grab();
    EXPECT_EQ(drawn, 0);
}

// Written by hand: Style lbOwnerDrawFixed (1), Sorted false, DragMode dmAutomatic (1).
TEST_F(ListFixture, PublishesStyleSortedAndDragModeWithTheirDefaults)
{
    // The saved lines are joined with CRLF, and a final CRLF is added, so the text matches the
    // golden file byte for byte.
    QStringList lines;
    SaveObjectToStringList(list, QString(), lines);
    EXPECT_EQ(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n", Golden("ti_editor_list_box_default.txt"));

    // These load non-default values: Style 0 reads as lbStandard, Sorted 1 as true, and DragMode 0
    // as dmManual, which also turns off the view's own dragging.
    QStringList changed{QStringLiteral("Style = 0"), QStringLiteral("Sorted = 1"),
                        QStringLiteral("DragMode = 0")};
    LoadObjectFromStringList(list, QString(), changed);
    EXPECT_EQ(list->GetStyle(), lbStandard);
    EXPECT_TRUE(list->GetSorted());
    EXPECT_EQ(list->GetDragMode(), dmManual);
    EXPECT_FALSE(list->dragEnabled());
}

// While unsorted, "0" is appended last. SetSorted(true) reorders at once, putting "0" before the
// letters, and a later AddItem inserts in order, so "ab" lands between "a" and "b".
TEST_F(ListFixture, SortedKeepsTheItemsInTheOrderOfTheirTexts)
{
    list->AddItem(QStringLiteral("0"), nullptr);
    EXPECT_EQ(Texts(), (QStringList{"a", "b", "c", "0"}));
    list->SetSorted(true);
    EXPECT_EQ(Texts(), (QStringList{"0", "a", "b", "c"}));
    list->AddItem(QStringLiteral("ab"), nullptr);
    EXPECT_EQ(Texts(), (QStringList{"0", "a", "ab", "b", "c"}));
}

// Dropping a row on itself reports no move. A drop 200 pixels below the last row's centre moves
// the selected "a" to the end, keeps it selected at row 2 and reports one move. With nothing
// selected, a drop moves nothing.
TEST_F(ListFixture, DragMovesTheSelectedItem)
{
    list->setCurrentRow(0);
    list->DropAt(RowY(0));
    EXPECT_EQ(moves, 0) << "dropped on itself";
    list->DropAt(RowY(2) + 200);
    EXPECT_EQ(Texts(), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(moves, 1);
    list->setCurrentRow(-1);
    list->DropAt(RowY(0));
    EXPECT_EQ(moves, 1) << "nothing selected, nothing moves";
}

// SelectLast and DeleteSelectedObject remove "c", delete its object (freed becomes 1) and select
// the new last row, 1. DeleteObjectIndex removes the item holding the given object without
// deleting it, so freed stays 1 and the test deletes it.
TEST_F(ListFixture, Deletions)
{
    list->setCurrentRow(-1);
    list->DeleteSelectedObject();
    EXPECT_EQ(list->count(), 3) << "no selection deletes nothing";
    list->SelectLast();
    list->DeleteSelectedObject();
    EXPECT_EQ(Texts(), (QStringList{"a", "b"}));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(freed, 1);

    QObject* kept = list->ObjectAt(0);
    list->DeleteObjectIndex(kept);
    EXPECT_EQ(Texts(), (QStringList{"b"}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(freed, 1) << "the caller keeps the object";
    delete kept;
}

// None of these programmatic sets may report. SetAsString("x") after SetAsInteger(1) leaves the
// combo at index 0. The check box counts both OnClick and OnChange into clicks.
TEST(EditorChoiceControls, SilentSetsAgainstUserChanges)
{
    CountingForm form;
    auto* combo = new TiComponentEditorComboBox(&form);
    combo->addItems({QStringLiteral("x"), QStringLiteral("y")});
    auto* check = new TiComponentEditorCheckBox(&form);
    int clicks = 0;
    check->OnClick = [&](QObject*) { ++clicks; };
    check->OnChange = [&](QObject*) { ++clicks; };
    auto* radio = new TiComponentEditorRadioGroup(&form);
    radio->SetItems({QStringLiteral("a"), QStringLiteral("b")});
    radio->OnChange = [&](QObject*) { ++clicks; };
    auto* memo = new TiComponentEditorMemo(&form);
    combo->SetAsInteger(1);
    combo->SetAsString(QStringLiteral("x"));
    check->SetAsBoolean(true);
    memo->SetAsString(QStringLiteral("text"));
    memo->DoUpdate();
    radio->SetAsInteger(1);
    radio->Disable();
    EXPECT_EQ(form.userChanges + clicks, 0);
    EXPECT_EQ(combo->GetAsInteger(), 0);
    EXPECT_TRUE(check->GetAsBoolean());

    combo->setCurrentIndex(1);
    // setCurrentIndex alone is silent; the activated signal is what makes the pick count as a user
    // change. SetChecked(false) also counts, firing both check handlers, hence userChanges 2 and
    // clicks 2.
    Q_EMIT combo->activated(1); // what the user's choice adds
    check->SetChecked(false);
    EXPECT_EQ(form.userChanges, 2);
    EXPECT_EQ(clicks, 2) << "the check box's OnChange and OnClick";
    // Disable reports nothing. It clears the combo to index -1, as the earlier Disable did to the
    // radio group.
    check->Disable();
    combo->Disable();
    EXPECT_EQ(form.userChanges, 2);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(radio->GetAsInteger(), -1);
    EXPECT_EQ(clicks, 2);
}

} // namespace
