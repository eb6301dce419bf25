// Picker buttons run their dialogs through the modal runner: OK takes the choice and reports,
// Cancel changes nothing; the save picker starts in DefaultDir only once; the converter picker
// round-trips its associate. Also a picture of a form holding every control (DSP_PNG_DIR).
#include "instruments/editors/ti_editor_choices.h"
#include "instruments/editors/ti_editor_combo_box.h"
#include "instruments/editors/ti_editor_list_box.h"
#include "instruments/editors/ti_editor_memo.h"
#include "instruments/editors/ti_editor_pickers.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/framework/ti_modal_runner.h"
#include "instruments/opc/ti_opc_computer_selector.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/keep_picture.h"

namespace {

class CountingForm : public TiCustomEditorForm
{
public:
    void UserChange() override { ++userChanges; }
    int userChanges = 0;
};

// The runner sets pure green in the dialog each time. The first Pick is rejected, so the colour
// stays clRed and nothing reports. The accepted one gives clLime, the same green, with one
// OnChange and one user change.
TEST(EditorPickers, ColourPickerOkAndCancel)
{
    CountingForm form;
    auto* picker = new TiComponentEditorColorPicker(&form);
    int changes = 0;
    picker->OnChange = [&](QObject*) { ++changes; };
    bool accept = false;
    TiModalRunnerScope scope([&](QDialog& d) {
        static_cast<QColorDialog&>(d).setCurrentColor(QColor(0, 255, 0));
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    picker->Pick();
    EXPECT_EQ(picker->GetColor(), clRed);
    EXPECT_EQ(changes + form.userChanges, 0);
    accept = true;
    picker->Pick();
    EXPECT_EQ(picker->GetColor(), clLime);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.userChanges, 1);
}

// The first run starts in DefaultDir (first). The answer "out" in second gets ".txt" added, so
// FileName becomes out.txt. The second run starts in second, beside the last chosen file, not in
// DefaultDir again.
TEST(EditorPickers, SavePickerStartsInDefaultDirOnce)
{
    QTemporaryDir first;
    QTemporaryDir second;
    CountingForm form;
    auto* picker = new TiComponentEditorSavePicker(&form);
    picker->DefaultDir = first.path();
    picker->Filter = QStringLiteral("Text|*.txt");
    QStringList startDirs;
    QString answer = second.filePath(QStringLiteral("out"));
    TiModalRunnerScope scope([&](QDialog& d) {
        auto& files = static_cast<QFileDialog&>(d);
        startDirs << files.directory().absolutePath();
        if (answer.isEmpty()) return int(QDialog::Rejected);
        files.selectFile(answer);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(picker->Execute());
    EXPECT_EQ(picker->FileName, second.filePath(QStringLiteral("out.txt")));
    // An empty answer makes the runner reject, so the second Execute returns false, keeps FileName
    // and adds no user change.
    answer.clear();
    EXPECT_FALSE(picker->Execute());
    EXPECT_EQ(picker->FileName, second.filePath(QStringLiteral("out.txt"))) << "Cancel keeps the name";
    EXPECT_EQ(form.userChanges, 1);
    ASSERT_EQ(startDirs.size(), 2);
    EXPECT_EQ(startDirs.at(0), QDir(first.path()).absolutePath());
    EXPECT_EQ(startDirs.at(1), QDir(second.path()).absolutePath());
}

// A path ending in a slash gets Untitled added, while a path naming a file comes back unchanged.
TEST(EditorPickers, UntitledAfterAFolder)
{
    EXPECT_EQ(iPickerStartName(QStringLiteral("/tmp/")), QStringLiteral("/tmp/Untitled"));
    EXPECT_EQ(iPickerStartName(QStringLiteral("/tmp/a")), QStringLiteral("/tmp/a"));
}

// The edit is at x 10 and 60 wide, so the picker sits at x 70 as a 21-pixel square. 1.5 opens on
// page 2 with 16 thirty-seconds, since 1 + 16/32 = 1.5. Setting 8 gives 1 + 8/32 = 1.25.
TEST(EditorPickers, ValueConverterPickerRoundTripsItsAssociate)
{
    CountingForm form;
    auto* edit = new TiComponentEditorEdit(&form);
    edit->setGeometry(10, 10, 60, 21);
    auto* picker = new TiComponentEditorValueConverterPicker(&form);
    picker->SetAssociate(edit);
    picker->DefaultPage = ivcptPrice32nd;
    EXPECT_EQ(picker->geometry(), QRect(70, 10, 21, 21));
    edit->SetAsFloat(1.5);
    int changes = 0;
    picker->OnChange = [&](QObject*) { ++changes; };
    bool accept = false;
    TiModalRunnerScope scope([&](QDialog& d) {
        auto& converter = static_cast<TiValueConverterEditForm&>(d);
        EXPECT_EQ(converter.PageControl->currentIndex(), 2);
        EXPECT_EQ(converter.Price32ndsEdit->text(), QStringLiteral("16"));
        converter.Price32ndsEdit->SetStringWithEvent(QStringLiteral("8"));
        converter.accept();
        // converter.accept() runs both times, but the picker follows the runner's return value. On
        // the rejected first click, the edit keeps 1.5 and nothing reports.
        return accept ? converter.result() : int(QDialog::Rejected);
    });
    picker->click();
    EXPECT_EQ(edit->text(), QStringLiteral("1.5"));
    EXPECT_EQ(changes + form.userChanges, 0);
    accept = true;
    picker->click();
    EXPECT_EQ(edit->text(), QStringLiteral("1.25"));
    EXPECT_EQ(picker->DateTime, 1.25);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.userChanges, 1);
}

// Builds one form with every editor control and grabs it. Only a few colours and sizes are
// checked: the paint box's yellow, the colour picker's red swatch, the selected list item, and the
// colour and font pickers' fixed sizes.
TEST(EditorPickers, PictureOfEveryControl)
{
    TiCustomEditorForm form;
    form.resize(360, 260);
    auto* edit = new TiComponentEditorEdit(&form);
    edit->setGeometry(8, 8, 60, 21);
    edit->SetAsString(QStringLiteral("12"));
    auto* upDown = new TiUpDown(&form);
    upDown->SetAssociate(edit);
    auto* disabled = new TiComponentEditorEdit(&form);
    disabled->setGeometry(100, 8, 60, 21);
    disabled->Disable();
    auto* combo = new TiComponentEditorComboBox(&form);
    combo->addItems({QStringLiteral("First"), QStringLiteral("Second")});
    combo->setGeometry(180, 8, 90, 21);
    auto* memo = new TiComponentEditorMemo(&form);
    memo->setGeometry(8, 40, 120, 50);
    memo->SetAsString(QStringLiteral("memo\ntext"));
    auto* list = new TiComponentEditorListBox(&form);
    list->setGeometry(140, 40, 130, 60);
    list->AddItem(QStringLiteral("Red box"), nullptr);
    list->AddItem(QStringLiteral("Selected"), nullptr);
    list->setCurrentRow(1);
    auto* check = new TiComponentEditorCheckBox(&form);
    check->move(8, 100);
    check->SetAsBoolean(true);
    auto* radio = new TiComponentEditorRadioGroup(&form);
    radio->setGeometry(8, 125, 120, 70);
    radio->SetItems({QStringLiteral("One"), QStringLiteral("Two")});
    radio->SetAsInteger(0);
    auto* colour = new TiComponentEditorColorPicker(&form);
    colour->move(140, 110);
    auto* font = new TiComponentEditorFontPicker(&form);
    font->move(200, 108);
    auto* open = new TiComponentEditorOpenPicker(&form);
    open->move(140, 140);
    auto* save = new TiComponentEditorSavePicker(&form);
    save->move(220, 140);
    auto* pages = new TiComponentEditorPageControl(&form);
    pages->setGeometry(140, 170, 130, 60);
    pages->addTab(new QWidget, QStringLiteral("Page"));
    auto* group = new TiComponentEditorGroupBox(QStringLiteral("Group"), &form);
    group->setGeometry(280, 8, 72, 80);
    auto* panel = new TiComponentEditorPanel(&form);
    panel->setGeometry(280, 100, 72, 40);
    auto* paint = new TiPaintBox(&form);
    paint->setGeometry(280, 150, 72, 40);
    paint->OnPaint = [](QObject*, TCanvas& canvas) {
        canvas.Brush.Color = clYellow;
        canvas.Rectangle(0, 0, 72, 40);
    };
    form.show();
    QApplication::processEvents();
    const QImage image = form.grab().toImage();
    EXPECT_TRUE(KeepPicture(image, QStringLiteral("editor_controls.png")));
    EXPECT_EQ(QColor(image.pixel(300, 170)), ToQColor(clYellow)) << "paint box";
    EXPECT_EQ(QColor(image.pixel(150, 120)), ToQColor(clRed)) << "colour swatch";
    // mapTo turns the item's centre from viewport coordinates into form coordinates, because the
    // image is of the whole form.
    const QPoint selected = list->viewport()->mapTo(&form, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(QColor(image.pixel(selected.x() + 40, selected.y())), ToQColor(clTeal)) << "selected item";
    EXPECT_EQ(colour->size(), QSize(47, 21));
    EXPECT_EQ(font->size(), QSize(75, 25));
}

} // namespace

// The picker is 25 by 25 with the text "...". The selector opens holding the picker's name, and
// the runner changes it to ALPHA. A rejected run keeps Local with no OnChange; an accepted one
// takes ALPHA and fires one OnChange.
TEST(EditorPickers, ComputerPickerTakesTheSelectorsChoiceOnOkOnly)
{
    CountingForm form;
    auto* picker = new TiComponentEditorComputerPicker(&form);
    EXPECT_EQ(picker->size(), QSize(25, 25));
    EXPECT_EQ(picker->text(), QStringLiteral("..."));
    picker->ComputerName = QStringLiteral("Local");
    int changes = 0;
    picker->OnChange = [&](QObject*) { ++changes; };
    bool accept = false;
    TiModalRunnerScope scope([&](QDialog& d) {
        auto& selector = static_cast<TiOPCComputerSelectorForm&>(d);
        EXPECT_EQ(selector.ComputerName, QStringLiteral("Local"));
        selector.ComputerName = QStringLiteral("ALPHA");
        return accept ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    picker->click();
    EXPECT_EQ(picker->ComputerName, QStringLiteral("Local"));
    EXPECT_EQ(changes, 0);
    accept = true;
    picker->click();
    EXPECT_EQ(picker->ComputerName, QStringLiteral("ALPHA"));
    EXPECT_EQ(changes, 1);
}
