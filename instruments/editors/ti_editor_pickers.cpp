/*
 * Picker controls that copy their stored value into a modal dialog and copy the dialog's result
 * back only on acceptance. The colour picker is a painted swatch with a bold "..." button fixed at
 * its right edge. The save picker remembers whether it has run before, to choose its start folder.
 * The value converter picker reads and writes its number through an optional associated edit.
 */
#include "instruments/editors/ti_editor_pickers.h"

#include "instruments/canvas/canvas.h"
#include "instruments/editors/ti_color_dialog.h"
#include "instruments/editors/ti_file_dialogs.h"
#include "instruments/editors/ti_font_dialog.h"
#include "instruments/framework/ti_modal_runner.h"
#include "instruments/opc/ti_opc_computer_selector.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

QString iPickerStartName(const QString& fileName)
{
    // Only a name ending in "/" counts as a folder: "data/" gives "data/Untitled", while "a.txt"
    // and an empty name pass unchanged.
    return fileName.endsWith(u'/') ? fileName + QStringLiteral("Untitled") : fileName;
}

// ---- colour ----------------------------------------------------------------------------------

TiComponentEditorColorPicker::TiComponentEditorColorPicker(QWidget* parent)
    : QWidget(parent), Button(new QPushButton(QStringLiteral("..."), this))
{
    // paintEvent fills its whole rectangle itself, so Qt need not erase the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont bold = Button->font();
    bold.setBold(true);
    Button->setFont(bold);
    Button->setAutoDefault(false);
    // Only the default size; resizeEvent places the button for whatever size the widget gets.
    resize(47, 21);
    connect(Button, &QPushButton::clicked, this, &TiComponentEditorColorPicker::Pick);
}

void TiComponentEditorColorPicker::SetColor(TColor value)
{
    // SetColor only repaints; neither OnChange nor a user change follows, as those belong to Pick.
    if (Color == value) return;
    Color = value;
    update();
}

void TiComponentEditorColorPicker::Disable()
{
    setEnabled(false);
    update();
}

void TiComponentEditorColorPicker::Enable()
{
    setEnabled(true);
    update();
}

void TiComponentEditorColorPicker::Pick()
{
    TiColorDialog dialog(this);
    dialog.Color = Color;
    if (!dialog.Execute()) return;
    Color = dialog.Color;
    iEditorUserChange(this);
    update();
    if (OnChange) OnChange(this);
}

void TiComponentEditorColorPicker::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    TCanvas canvas(&painter);
    canvas.Brush.Color = isEnabled() ? Color : clBtnFace;
    canvas.Pen.Color = clBlack;
    // The swatch ends one pixel short of the button: at width 47 the button starts at 26 and the
    // rectangle's right edge is 25.
    canvas.Rectangle(0, 0, width() - Button->width() - 1, height());
}

void TiComponentEditorColorPicker::resizeEvent(QResizeEvent*)
{
    // The button keeps width 21 at the right edge, the width paintEvent subtracts for the swatch.
    Button->setGeometry(width() - 21, 0, 21, height());
}

void TiComponentEditorColorPicker::mouseReleaseEvent(QMouseEvent* e)
{
    // Opening on release, and only inside the widget, lets a press that is dragged off the control
    // open nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Pick();
}

void TiComponentEditorColorPicker::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) Pick();
}

// ---- font ------------------------------------------------------------------------------------

TiComponentEditorFontPicker::TiComponentEditorFontPicker(QWidget* parent)
    : TiComponentEditorButton(QStringLiteral("Font"), parent)
{
    resize(75, 25);
    connect(this, &QPushButton::clicked, this, &TiComponentEditorFontPicker::Pick);
}

void TiComponentEditorFontPicker::Pick()
{
    TiFontDialog dialog(this);
    dialog.SetFont(Font);
    if (!dialog.Execute()) return;
    Font = dialog.GetFont();
    iEditorUserChange(this);
    update();
    if (OnChange) OnChange(this);
}

// ---- open and save ---------------------------------------------------------------------------

TiComponentEditorOpenPicker::TiComponentEditorOpenPicker(QWidget* parent)
    : TiComponentEditorButton(QStringLiteral("Open"), parent)
{
    resize(75, 25);
    connect(this, &QPushButton::clicked, this, &TiComponentEditorOpenPicker::Pick);
}

void TiComponentEditorOpenPicker::Pick()
{
    TiOpenDialog dialog(this);
    dialog.FileMustExist = FileMustExist;
    dialog.AllowMultiSelect = AllowMultiSelect;
    dialog.Filter = Filter;
    dialog.DefaultExt = DefaultExt;
    dialog.DefaultDir = DefaultDir;
    // The open dialog always starts on the first filter.
    dialog.FileName = iPickerStartName(FileName);
    if (!dialog.Execute()) return;
    FileName = dialog.FileName;
    FileNames = dialog.GetFileNames();
    iEditorUserChange(this);
    update();
    if (OnChange) OnChange(this);
}

TiComponentEditorSavePicker::TiComponentEditorSavePicker(QWidget* parent)
    : TiComponentEditorButton(QStringLiteral("Save"), parent)
{
    resize(75, 25);
    // The click discards Execute's result; callers that need it call Execute themselves.
    connect(this, &QPushButton::clicked, this, [this] { Execute(); });
}

bool TiComponentEditorSavePicker::Execute()
{
    TiSaveDialog dialog(this);
    dialog.FileName = iPickerStartName(FileName);
    dialog.Filter = Filter;
    dialog.FilterIndex = FilterIndex;
    dialog.DefaultExt = DefaultExt;
    // After the first run with an empty FileName, DefaultDir stays unset and the dialog starts in
    // the current folder.
    if (!DialogShown)
        dialog.DefaultDir = DefaultDir;
    else if (!FileName.isEmpty())
        dialog.DefaultDir = QFileInfo(FileName).absolutePath();
    // Set before the dialog runs, so a cancelled first run also counts as shown.
    DialogShown = true;
    if (!dialog.Execute()) return false;
    FileName = dialog.FileName;
    FilterIndex = dialog.FilterIndex;
    iEditorUserChange(this);
    update();
    if (OnChange) OnChange(this);
    return true;
}

// ---- value converter -------------------------------------------------------------------------

TiComponentEditorComputerPicker::TiComponentEditorComputerPicker(QWidget* parent)
    : TiComponentEditorButton(QStringLiteral("..."), parent)
{
    resize(25, 25);
    connect(this, &QPushButton::clicked, this, &TiComponentEditorComputerPicker::Pick);
}

void TiComponentEditorComputerPicker::Pick()
{
    TiOPCComputerSelectorForm form(this);
    form.ComputerName = ComputerName;
    try {
        form.Setup();
    } catch (const std::exception& e) {
        // A list cut short would look like the whole network: the user learns why instead.
        ShowListingError(this, form.windowTitle(), e);
        return;
    }
    if (iRunModal(form) != QDialog::Accepted) return;
    ComputerName = form.ComputerName;
    if (OnChange) OnChange(this);
}

TiComponentEditorValueConverterPicker::TiComponentEditorValueConverterPicker(QWidget* parent)
    : TiComponentEditorButton(QStringLiteral("..."), parent)
{
    resize(21, 21);
    connect(this, &QPushButton::clicked, this, &TiComponentEditorValueConverterPicker::Pick);
}

void TiComponentEditorValueConverterPicker::SetAssociate(TiComponentEditorEdit* edit)
{
    Associate = edit;
    // A null edit leaves the geometry as it is.
    if (edit) setGeometry(edit->x() + edit->width(), edit->y(), width(), edit->height());
}

void TiComponentEditorValueConverterPicker::Pick()
{
    TiValueConverterEditForm form(this);
    form.ShowPage(DefaultPage);
    // TranslationMethod sees the form after the page is chosen and before the value is filled in.
    if (TranslationMethod) TranslationMethod(form);
    // Associate is a QPointer, so a destroyed edit reads as null and the picker falls back to
    // DateTime.
    form.SetValue(Associate ? Associate->GetAsFloat() : DateTime);
    if (iRunModal(form) != QDialog::Accepted) return;
    DateTime = form.GetValue();
    // DateTime keeps the chosen value even when it is also written into the edit.
    if (Associate) Associate->SetDoubleWithEvent(DateTime);
    if (OnChange) OnChange(this);
}
