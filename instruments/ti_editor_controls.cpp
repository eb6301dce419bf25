/*
 * Provides the Qt controls placed on component editor dialogs (line edit, spinner, memo, combo
 * box, list box, check box, radio group, tab page control, button, panel and paint box) and ties
 * each to the dialog that holds it. Setters called by code run under a TiCodeChangeScope on
 * ChangingFromCode, so the change notifications they cause are not counted as user edits. Typed
 * text is committed only on Enter or focus loss: DoUpdate compares against LastValue, fires
 * OnUpdate and then iEditorUserChange. iEditorUserChange climbs the parent chain to the enclosing
 * TiCustomEditorForm and calls its UserChange. Tab and Shift+Tab are routed through the form's
 * SelectNextControl, and TiUpDown stores its value only in the text of its associated edit.
 */
#include "instruments/ti_editor_controls.h"

#include "instruments/canvas.h"
#include "instruments/canvas_color.h"
#include "instruments/canvas_tools.h"
#include "instruments/i_draw.h"
#include "instruments/ti_editor_text.h"

#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <limits>

namespace {

// palette() returns a copy, so the Base role, the background of text-entry widgets, is changed on
// that copy and written back; the controls use clBtnFace for disabled and clWindow for enabled.
void SetBaseColor(QWidget& w, TColor color)
{
    QPalette p = w.palette();
    p.setColor(QPalette::Base, ToQColor(color));
    w.setPalette(p);
}

// Tab and Shift+Tab (Backtab) move through the form's controls; true when the key was taken.
bool HandleTabKey(QWidget* control, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(e);
    // Combinations such as Ctrl+Tab are left to Qt's default handling.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    TiCustomEditorForm* form = iEditorFormOf(control);
    if (!form) return false; // Qt's own focus chain outside an editor form
    // Shift+Tab normally arrives as Key_Backtab, often with ShiftModifier still set; either sign
    // means backwards, so SelectNextControl(false) is called.
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    form->SelectNextControl(!back);
    e->accept();
    return true;
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Item data role that holds the QObject attached to each list row; one above UserRole keeps it
// apart from Qt's own roles.
constexpr int kObjectRole = Qt::UserRole + 1;

// Paints each list row as text, optionally preceded by a colour swatch, with the list's TFont
// rather than the view's style.
class ColorBoxDelegate : public QStyledItemDelegate
{
public:
    explicit ColorBoxDelegate(TiComponentEditorListBox* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        bool drawColorBox = true;
        TColor color = clRed;
        QString text = index.data(Qt::DisplayRole).toString();
        // Without an OnGetData handler every row shows a red box beside its display text.
        if (list_->OnGetData) list_->OnGetData(index.row(), drawColorBox, color, text);
        const bool selected = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        if (r.isEmpty()) return;
        // Drawn on an item-sized image: the canvas then works in the item's own coordinates
        // whatever transform and clip the view's painter carries.
        QImage item(r.size(), QImage::Format_RGB32);
        {
            TCanvas canvas(&item);
            const int w = r.width();
            const int h = r.height();
            canvas.Brush.Color = selected ? clTeal : clWindow;
            canvas.FillRect(TRect{0, 0, w, h});
            canvas.Font = list_->Font;
            canvas.Font.SetColor(selected ? clWhite : clBlack);
            canvas.Brush.Style = TBrushStyle::bsClear;
            // With a box the text starts at x=22, clear of the swatch that ends at x=18; without
            // one it starts at x=2.
            canvas.TextOut(drawColorBox ? 22 : 2, 0, text);
            if (drawColorBox) {
                canvas.Brush.Style = TBrushStyle::bsSolid;
                canvas.Brush.Color = color;
                canvas.Pen.Color = clBlack;
                // The swatch spans x 2..18 and leaves one pixel above and below; for a 16-pixel
                // row it covers y 1..15.
                canvas.Rectangle(2, 1, 18, h - 1);
            }
        }
        // The finished row image replaces the row area, so the selection highlight comes only from
        // the teal fill above.
        painter->drawImage(r.topLeft(), item);
    }

private:
    // The delegate is a child of this list, so the pointer never outlives it.
    TiComponentEditorListBox* list_;
};

} // namespace

// ---- form ------------------------------------------------------------------------------------

TiCustomEditorForm::TiCustomEditorForm(QWidget* parent) : QDialog(parent)
{
    // The forms were laid out for 8-point MS Sans Serif.
    setFont(ToQFont(TFont()));
}

void TiCustomEditorForm::SelectNextControl(bool forward)
{
    // Moves focus along Qt's tab order of the form's children, so the order Tab follows is the
    // form's Qt tab order.
    focusNextPrevChild(forward);
}

TiCustomEditorForm* iEditorFormOf(const QWidget* control)
{
    // The search starts at the parent, so a form passed as the control is not itself found; a null
    // control or a control outside any form yields nullptr.
    for (QObject* o = control ? control->parent() : nullptr; o; o = o->parent())
        if (auto* form = qobject_cast<TiCustomEditorForm*>(o)) return form;
    return nullptr;
}

void iEditorUserChange(const QWidget* control)
{
    // Controls outside an editor form report nothing.
    if (TiCustomEditorForm* form = iEditorFormOf(control)) form->UserChange();
}

// ---- edit ------------------------------------------------------------------------------------

TiComponentEditorEdit::TiComponentEditorEdit(QWidget* parent) : QLineEdit(parent)
{
    // Only the height is fixed, at 21 pixels, which TiUpDown copies when attached.
    resize(width(), 21);
    // OnChange follows every textChanged, so it fires per keystroke and also for setText calls
    // made by this class, unlike OnUpdate, which waits for a commit.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
}

std::int32_t TiComponentEditorEdit::GetAsInteger() const
{
    return iEditTextToInteger(text());
}

double TiComponentEditorEdit::GetAsFloat() const
{
    return iEditTextToFloat(text());
}

double TiComponentEditorEdit::GetAsDateTime() const
{
    return iEditTextToDateTime(text());
}

void TiComponentEditorEdit::SetTextSilently(const QString& value)
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setText(value);
    // LastValue is set with the text, so a later Enter or focus-out finds no difference and does
    // not report code-set text as a user edit.
    LastValue = value;
}

void TiComponentEditorEdit::SetAsString(const QString& value)
{
    SetTextSilently(value);
}

void TiComponentEditorEdit::SetAsInteger(std::int64_t value)
{
    SetTextSilently(QString::number(value));
}

void TiComponentEditorEdit::SetAsFloat(double value)
{
    SetTextSilently(iFloatToEditText(value));
}

void TiComponentEditorEdit::SetAsDateTime(double value)
{
    SetTextSilently(iDateTimeToEditText(value));
}

void TiComponentEditorEdit::SetStringWithEvent(const QString& value)
{
    setText(value);
    // Taken before DoUpdate, which overwrites LastValue; for example, with LastValue "5" and value
    // "5", changed is false, DoUpdate returns early and the form is told explicitly.
    const bool changed = text() != LastValue;
    DoUpdate();
    // DoUpdate reports only a changed text; a set with event always reports.
    if (!changed) iEditorUserChange(this);
}

void TiComponentEditorEdit::SetIntegerWithEvent(std::int64_t value)
{
    SetStringWithEvent(QString::number(value));
}

void TiComponentEditorEdit::SetDoubleWithEvent(double value)
{
    SetStringWithEvent(iFloatToEditText(value));
}

// Commit point, reached from Enter, focus loss and SetStringWithEvent; it fires only when the text
// differs from the last committed or code-set value.
void TiComponentEditorEdit::DoUpdate()
{
    if (text() == LastValue) return;
    LastValue = text();
    if (OnUpdate) OnUpdate(this);
    // OnUpdate fires even while ChangingFromCode is set; only the form notification is held back.
    if (!ChangingFromCode) iEditorUserChange(this);
}

void TiComponentEditorEdit::Disable()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setEnabled(false);
    clear();
    // LastValue is cleared with the text, so typing after re-enabling is compared against the
    // empty string.
    LastValue.clear();
    SetBaseColor(*this, clBtnFace);
}

void TiComponentEditorEdit::DisableNoClear()
{
    // Unlike Disable, the text and LastValue stay, so the greyed edit still shows its value.
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setEnabled(false);
    SetBaseColor(*this, clBtnFace);
}

void TiComponentEditorEdit::Enable()
{
    setEnabled(true);
    SetBaseColor(*this, clWindow);
}

void TiComponentEditorEdit::SetEnabled(bool value)
{
    // Neither clears the text nor marks a code change; it only switches enabled state and
    // background.
    setEnabled(value);
    SetBaseColor(*this, value ? clWindow : clBtnFace);
}

bool TiComponentEditorEdit::event(QEvent* e)
{
    if (HandleTabKey(this, e)) return true;
    // Return, Enter and Escape belong to the edit, not to the dialog's default and Cancel.
    if (e->type() == QEvent::ShortcutOverride) {
        // ShortcutOverride events are key events, so the cast is valid here.
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (IsEnterKey(key) || key == Qt::Key_Escape) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TiComponentEditorEdit::keyPressEvent(QKeyEvent* e)
{
    if (IsEnterKey(e->key())) {
        // Enter commits and selects the whole text, so the next keystroke replaces it.
        DoUpdate();
        selectAll();
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        // Escape restores the last committed text; setText raises OnChange, but the text now
        // equals LastValue, so nothing is reported.
        setText(LastValue);
        selectAll();
        e->accept();
        return;
    }
    // A key whose text is a newline is swallowed before it reaches the line edit.
    if (e->text() == QLatin1String("\n")) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
    // Whatever the line edit leaves (arrows at the ends, ...) still stays with the edit.
    e->accept();
}

void TiComponentEditorEdit::focusOutEvent(QFocusEvent* e)
{
    // The base handler runs first so the line edit finishes losing focus before the commit.
    QLineEdit::focusOutEvent(e);
    DoUpdate();
}

// ---- up-down ---------------------------------------------------------------------------------

TiUpDown::TiUpDown(QWidget* parent) : QWidget(parent)
{
    resize(15, 21);
    // The timer drives auto-repeat while a button is held.
    connect(&RepeatTimer, &QTimer::timeout, this, &TiUpDown::TimerTick);
}

void TiUpDown::SetAssociate(TiComponentEditorEdit* edit)
{
    Associate = edit;
    // Places the spinner just right of the edit, at the same top and height, keeping its own
    // width.
    if (edit) setGeometry(edit->x() + edit->width(), edit->y(), width(), edit->height());
}

std::int32_t TiUpDown::GetPosition() const
{
    // The edit's text is the only store of the value; without an associate the position reads as
    // 0.
    return Associate ? Associate->GetAsInteger() : 0;
}

void TiUpDown::SetPosition(std::int64_t value)
{
    if (!Associate) return;
    // Min and Max both zero means no limit; with Min 0 and Max 10, 12 becomes 10 and -3 becomes 0.
    if (Min != 0 || Max != 0) value = std::max<std::int64_t>(std::min<std::int64_t>(value, Max), Min);
    // The 64-bit arithmetic lets position+Increment pass 2147483647 without overflow; the result
    // is clamped back to the edit's 32-bit range.
    value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    // Steps made by the user go through SetIntegerWithEvent and so reach OnUpdate and the form;
    // other calls set the text silently.
    if (UserStep)
        Associate->SetIntegerWithEvent(value);
    else
        Associate->SetAsInteger(value);
}

void TiUpDown::Disable()
{
    setEnabled(false);
    if (Associate) Associate->Disable();
    update();
}

void TiUpDown::Enable()
{
    setEnabled(true);
    if (Associate) Associate->Enable();
    update();
}

void TiUpDown::UpdateButtons()
{
    const int w = width();
    const int h = height();
    // For height 21, half is 10: up covers rows 0..9, down rows 11..20, and row 10 separates them.
    const int half = (h - 1) / 2;
    UpRect = TRect{0, 0, w, half};
    DownRect = TRect{0, h - half, w, h};
    const auto inside = [this](const TRect& r) {
        return MousePos.x() >= r.Left && MousePos.x() < r.Right && MousePos.y() >= r.Top &&
               MousePos.y() < r.Bottom;
    };
    // Pressed state follows the current mouse position, so dragging off a button releases it both
    // on screen and for stepping.
    UpPressed = Pressed && inside(UpRect);
    DownPressed = Pressed && inside(DownRect);
}

void TiUpDown::Step()
{
    // Off both buttons the hold pauses instead of running the value away.
    if (!UpPressed && !DownPressed) return;
    const std::int64_t position = GetPosition();
    // UserStep is set only around SetPosition so that external SetPosition calls stay silent.
    UserStep = true;
    SetPosition(UpPressed ? position + Increment : position - Increment);
    UserStep = false;
}

void TiUpDown::TimerTick()
{
    if (FirstTick) {
        FirstTick = false;
        // The first timeout comes after the 500 ms start delay; from then on the timer repeats
        // every 50 ms.
        RepeatTimer.setInterval(50);
    }
    UpdateButtons();
    Step();
    update();
}

void TiUpDown::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    Pressed = true;
    MousePos = e->position().toPoint();
    UpdateButtons();
    // One step happens at once; repeating begins only if the button is still held when the timer
    // fires.
    RepeatTimer.start(500);
    FirstTick = true;
    Step();
    update();
}

void TiUpDown::mouseMoveEvent(QMouseEvent* e)
{
    MousePos = e->position().toPoint();
    // Only the position is recorded; the next tick re-evaluates which button lies under the
    // cursor.
    if (Pressed) update();
}

void TiUpDown::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    if (!Pressed) return;
    Pressed = false;
    RepeatTimer.stop();
    // With Pressed now false, both pressed flags are cleared and the buttons are drawn raised.
    UpdateButtons();
    update();
}

void TiUpDown::paintEvent(QPaintEvent*)
{
    // Rectangles are recomputed on each paint, so they follow resizes.
    UpdateButtons();
    QPainter painter(this);
    TCanvas canvas(&painter);
    iDrawEdge(canvas, UpRect, UpPressed ? idesSunken : idesRaised);
    iDrawEdge(canvas, DownRect, DownPressed ? idesSunken : idesRaised);
    // Arrow scale from the smaller of half the height and the width; at 15x21, min(10,15)/7 gives
    // 1, so each triangle is 4 pixels wide and 2 high.
    const int s = std::min(height() / 2, width()) / 7;
    const TColor color = isEnabled() ? clBlack : clGray;
    canvas.Brush.Color = color;
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Pen.Color = color;
    int cx = (UpRect.Left + UpRect.Right) / 2;
    int cy = (UpRect.Top + UpRect.Bottom) / 2;
    canvas.Polygon({{cx - 2 * s, cy + s}, {cx, cy - s}, {cx + 2 * s, cy + s}});
    cx = (DownRect.Left + DownRect.Right) / 2;
    cy = (DownRect.Top + DownRect.Bottom) / 2;
    canvas.Polygon({{cx - 2 * s, cy - s}, {cx + 2 * s, cy - s}, {cx, cy + s}});
}

// ---- page control, button ----------------------------------------------------------------------

bool TiComponentEditorPageControl::event(QEvent* e)
{
    // When the Tab handler takes the key, the tab widget's own handling is skipped.
    return HandleTabKey(this, e) || QTabWidget::event(e);
}

TiComponentEditorButton::TiComponentEditorButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // In a QDialog an auto-default button becomes the default when focused; switching that off
    // keeps Enter with the edits.
    setAutoDefault(false);
}

bool TiComponentEditorButton::event(QEvent* e)
{
    return HandleTabKey(this, e) || QPushButton::event(e);
}

// ---- check box, radio group ------------------------------------------------------------------

void TiComponentEditorCheckBox::SetAsBoolean(bool value)
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    TiEventDetach detach(OnChange);
    // Both guards span SetChecked, so the DoChange it causes sees ChangingFromCode and reports no
    // user change.
    SetChecked(value);
}

void TiComponentEditorCheckBox::Disable()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    TiEventDetach detach(OnChange);
    setEnabled(false);
    SetChecked(false);
}

void TiComponentEditorCheckBox::DoChange()
{
    // OnClick and the form notification come only from user changes, never from SetAsBoolean or
    // Disable.
    TiCheckBox::DoChange();
    if (ChangingFromCode) return;
    iEditorUserChange(this);
    if (OnClick) OnClick(this);
}

void TiComponentEditorRadioGroup::SetAsInteger(int value)
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    TiEventDetach detach(OnChange);
    SetItemIndex(value);
}

void TiComponentEditorRadioGroup::Disable()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    TiEventDetach detach(OnChange);
    setEnabled(false);
    // Index -1 leaves no item selected.
    SetItemIndex(-1);
}

void TiComponentEditorRadioGroup::DoChange()
{
    TiRadioGroup::DoChange();
    if (!ChangingFromCode) iEditorUserChange(this);
}

// ---- memo ------------------------------------------------------------------------------------

TiComponentEditorMemo::TiComponentEditorMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TiComponentEditorMemo::SetAsString(const QString& value)
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setPlainText(value);
    LastValue = value;
}

void TiComponentEditorMemo::DoUpdate()
{
    const QString now = toPlainText();
    if (now == LastValue) return;
    LastValue = now;
    if (OnUpdate) OnUpdate(this);
    if (!ChangingFromCode) iEditorUserChange(this);
}

void TiComponentEditorMemo::Disable()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setEnabled(false);
    SetBaseColor(*this, clBtnFace);
    clear();
    LastValue.clear();
}

void TiComponentEditorMemo::Enable()
{
    setEnabled(true);
    SetBaseColor(*this, clWindow);
}

bool TiComponentEditorMemo::event(QEvent* e)
{
    if (HandleTabKey(this, e)) return true;
    // Only Enter is taken here; unlike the edit, Escape is not intercepted.
    if (e->type() == QEvent::ShortcutOverride && IsEnterKey(static_cast<QKeyEvent*>(e)->key())) {
        e->accept();
        return true;
    }
    return QPlainTextEdit::event(e);
}

void TiComponentEditorMemo::keyPressEvent(QKeyEvent* e)
{
    // With WantReturns the text edit inserts the line break, and the event is accepted so it does
    // not reach the dialog.
    if (IsEnterKey(e->key()) && !WantReturns) {
        DoUpdate();
        selectAll();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
    if (IsEnterKey(e->key())) e->accept();
}

void TiComponentEditorMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    DoUpdate();
}

// ---- combo box -------------------------------------------------------------------------------

TiComponentEditorComboBox::TiComponentEditorComboBox(QWidget* parent) : QComboBox(parent)
{
    // Only the user's choice is a change; items added or indexes set by code are not.
    connect(this, &QComboBox::activated, this, [this] {
        // Qt emits activated only for user choices; the flag check also covers code that triggers
        // it.
        if (!ChangingFromCode) iEditorUserChange(this);
    });
}

void TiComponentEditorComboBox::SetAsInteger(int value)
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setCurrentIndex(value);
}

void TiComponentEditorComboBox::SetAsString(const QString& value)
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    // In a fixed list findText returns -1 for an absent text, which clears the current item; for
    // example, "x" not in the list gives index -1.
    if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(findText(value));
}

void TiComponentEditorComboBox::Disable()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setEnabled(false);
    SetBaseColor(*this, clBtnFace);
    setCurrentIndex(-1);
    // An editable combo also keeps its typed text, so that is cleared separately.
    if (isEditable()) clearEditText();
}

void TiComponentEditorComboBox::Enable()
{
    setEnabled(true);
    SetBaseColor(*this, clWindow);
}

bool TiComponentEditorComboBox::event(QEvent* e)
{
    return HandleTabKey(this, e) || QComboBox::event(e);
}

// ---- list box --------------------------------------------------------------------------------

TiComponentEditorListBox::TiComponentEditorListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new ColorBoxDelegate(this));
    // Font is the TFont the delegate draws with; giving the widget the same font makes Qt's row
    // size hints match the painted text.
    setFont(ToQFont(Font)); // row heights follow the items' font
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    // Drags only reorder rows inside this list; the actual move is performed by DropAt.
    setDragDropMode(QAbstractItemView::InternalMove);
    // Fires for any selection change, including the setCurrentRow calls made by the delete and
    // drop methods.
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (OnClick) OnClick(this);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (OnDblClick) OnDblClick(this);
    });
}

TiComponentEditorListBox::~TiComponentEditorListBox() = default;

void TiComponentEditorListBox::AddItem(const QString& text, QObject* object)
{
    // The item is appended at the end of the list.
    auto* item = new QListWidgetItem(text, this);
    if (object) object->setParent(this); // the list owns it from now on
    // A null object is stored as well, and ObjectAt then returns nullptr for that row.
    item->setData(kObjectRole, QVariant::fromValue(object));
}

QObject* TiComponentEditorListBox::ObjectAt(int index) const
{
    const QListWidgetItem* it = item(index);
    // An out-of-range row has no item and yields nullptr.
    return it ? it->data(kObjectRole).value<QObject*>() : nullptr;
}

void TiComponentEditorListBox::SelectLast()
{
    setCurrentRow(count() - 1);
}

void TiComponentEditorListBox::DeleteSelectedObject()
{
    const int index = currentRow();
    if (count() == 0 || index < 0) return;
    QObject* object = ObjectAt(index);
    delete takeItem(index);
    delete object;
    // The selection stays on the same row or moves to the last; deleting row 2 of 3 selects row 1.
    if (count() > 0) setCurrentRow(std::min(index, count() - 1));
}

void TiComponentEditorListBox::DeleteObjectIndex(QObject* object)
{
    int row = -1;
    for (int i = 0; i < count() && row < 0; ++i)
        if (object && ObjectAt(i) == object) row = i;
    if (row < 0) return;
    const int previous = currentRow();
    delete takeItem(row);
    // The object leaves the list's ownership, so the caller must delete it.
    object->setParent(nullptr); // the caller keeps it
    // The previous row is kept when still valid; previous 4 with only 4 rows left selects row 3.
    if (count() > 0) setCurrentRow(previous >= 0 && previous < count() ? previous : count() - 1);
}

void TiComponentEditorListBox::DropAt(int y)
{
    const int from = currentRow();
    if (from < 0 || count() == 0) return;
    const QModelIndex under = indexAt(QPoint(1, y));
    // Points above every row move the item to the top; points below the last row move it to the
    // end.
    const int target = under.isValid() ? under.row() : (y < 0 ? 0 : count() - 1);
    if (target == from) return;
    QListWidgetItem* moving = takeItem(from);
    // Indexes shift after takeItem: dragging row 1 onto row 3 inserts after that row, while
    // dragging upward inserts before the target.
    insertItem(target, moving);
    setCurrentRow(target);
    if (OnItemMove) OnItemMove(this);
}

void TiComponentEditorListBox::dropEvent(QDropEvent* e)
{
    // Drops from any other source are refused.
    if (e->source() != this) {
        e->ignore();
        return;
    }
    DropAt(e->position().toPoint().y());
    // The move is done; Qt must not move the row a second time.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
}

bool TiComponentEditorListBox::event(QEvent* e)
{
    return HandleTabKey(this, e) || QListWidget::event(e);
}

// ---- panel, paint box ------------------------------------------------------------------------

TiComponentEditorPanel::TiComponentEditorPanel(QWidget* parent) : QFrame(parent)
{
    // A raised panel frame.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

TiPaintBox::TiPaintBox(QWidget* parent) : QWidget(parent)
{
    // Qt does not erase the background before painting, so OnPaint must cover the whole area;
    // without a handler nothing is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TiPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TCanvas canvas(&painter);
    if (OnPaint) OnPaint(this, canvas);
}
