/*
 * Implements the typed line edit and its up-down stepper. The edit keeps LastValue, the text of
 * the last commit. DoUpdate commits when the text differs from it, fires OnUpdate and tells the
 * form unless a code set is running; Return, Enter and focus loss trigger it. Silent sets change
 * the text and LastValue together, while the with-event sets go through DoUpdate. TiUpDown reads
 * and writes its edit's integer and repeats steps from a timer while a button is held.
 */
#include "instruments/editors/ti_editor_edit.h"

#include "instruments/canvas/canvas.h"
#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/i_draw.h"
#include "instruments/editors/ti_editor_text.h"
#include "platform/qt/enter_key.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

TiComponentEditorEdit::TiComponentEditorEdit(QWidget* parent) : QLineEdit(parent)
{
    resize(width(), 21);
    // OnChange fires on every text change, typed or set by code; inside a silent set the blocked
    // signals keep it quiet.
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
    // LastValue follows the text, so the next DoUpdate sees no change and a code set never reaches
    // OnUpdate or the form.
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setText(value);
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
    // Read before DoUpdate overwrites LastValue. For example, setting "5" over a committed "5"
    // leaves changed false, so the form is told once, here.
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

void TiComponentEditorEdit::DoUpdate()
{
    // No change since the last commit, so repeated Return presses or focus losses stay quiet.
    if (text() == LastValue) return;
    LastValue = text();
    if (OnUpdate) OnUpdate(this);
    if (!ChangingFromCode) iEditorUserChange(this);
}

void TiComponentEditorEdit::Disable()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setEnabled(false);
    // LastValue is cleared too, so an empty text later counts as no change.
    clear();
    LastValue.clear();
    iEditorSetBaseColor(*this, clBtnFace);
}

void TiComponentEditorEdit::DisableNoClear()
{
    TiCodeChangeScope scope(*this, ChangingFromCode);
    setEnabled(false);
    iEditorSetBaseColor(*this, clBtnFace);
}

void TiComponentEditorEdit::Enable()
{
    setEnabled(true);
    iEditorSetBaseColor(*this, clWindow);
}

void TiComponentEditorEdit::SetEnabled(bool value)
{
    setEnabled(value);
    iEditorSetBaseColor(*this, value ? clWindow : clBtnFace);
}

bool TiComponentEditorEdit::event(QEvent* e)
{
    if (iEditorHandleTabKey(this, e)) return true;
    // Return, Enter and Escape belong to the edit, not to the dialog's default and Cancel.
    if (e->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (IsReturnOrEnter(key) || key == Qt::Key_Escape) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TiComponentEditorEdit::keyPressEvent(QKeyEvent* e)
{
    // Return or Enter commits and selects all, so the next typing replaces the text; the key goes
    // no further.
    if (IsReturnOrEnter(e->key())) {
        DoUpdate();
        selectAll();
        e->accept();
        return;
    }
    // Escape drops uncommitted typing by restoring LastValue. That fires OnChange but is no
    // commit, so the form is not told.
    if (e->key() == Qt::Key_Escape) {
        setText(LastValue);
        selectAll();
        e->accept();
        return;
    }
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
    QLineEdit::focusOutEvent(e);
    DoUpdate();
}

TiUpDown::TiUpDown(QWidget* parent) : QWidget(parent)
{
    resize(15, 21);
    connect(&RepeatTimer, &QTimer::timeout, this, &TiUpDown::TimerTick);
}

void TiUpDown::SetAssociate(TiComponentEditorEdit* edit)
{
    Associate = edit;
    if (edit) setGeometry(edit->x() + edit->width(), edit->y(), width(), edit->height());
}

std::int32_t TiUpDown::GetPosition() const
{
    // With no edit, or once the edit is destroyed and the QPointer goes null, the position is 0.
    return Associate ? Associate->GetAsInteger() : 0;
}

void TiUpDown::SetPosition(std::int64_t value)
{
    if (!Associate) return;
    // Both limits at 0 means no limit. With Min 0 and Max 100, 105 becomes 100 and -3 becomes 0.
    // Min is applied last, so it wins if it is above Max.
    if (Min != 0 || Max != 0) value = std::max<std::int64_t>(std::min<std::int64_t>(value, Max), Min);
    // Keeps the text within the 32-bit range that GetPosition reads back.
    value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max());
    // Steps taken with the mouse report to the form as user changes; a SetPosition call from code
    // sets silently.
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
    // For h 21, half is 10: Up covers rows 0..9 and Down rows 11..20, so row 10 belongs to neither
    // button.
    const int half = (h - 1) / 2;
    UpRect = TRect{0, 0, w, half};
    DownRect = TRect{0, h - half, w, h};
    const auto inside = [this](const TRect& r) {
        return MousePos.x() >= r.Left && MousePos.x() < r.Right && MousePos.y() >= r.Top &&
               MousePos.y() < r.Bottom;
    };
    // A button counts as pressed only while the left button is held with the pointer on it, so
    // sliding off pauses the repeat without ending the hold.
    UpPressed = Pressed && inside(UpRect);
    DownPressed = Pressed && inside(DownRect);
}

void TiUpDown::Step()
{
    // Off both buttons the hold pauses instead of running the value away.
    if (!UpPressed && !DownPressed) return;
    const std::int64_t position = GetPosition();
    UserStep = true;
    SetPosition(UpPressed ? position + Increment : position - Increment);
    UserStep = false;
}

void TiUpDown::TimerTick()
{
    // The first tick comes 500 ms after the press; from then on the interval is 50 ms, until the
    // next press restarts at 500.
    if (FirstTick) {
        FirstTick = false;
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
    RepeatTimer.start(500);
    FirstTick = true;
    Step();
    update();
}

void TiUpDown::mouseMoveEvent(QMouseEvent* e)
{
    MousePos = e->position().toPoint();
    if (Pressed) update();
}

void TiUpDown::mouseReleaseEvent(QMouseEvent* e)
{
    QWidget::mouseReleaseEvent(e);
    if (!Pressed) return;
    Pressed = false;
    RepeatTimer.stop();
    UpdateButtons();
    update();
}

void TiUpDown::paintEvent(QPaintEvent*)
{
    UpdateButtons();
    QPainter painter(this);
    TCanvas canvas(&painter);
    iDrawEdge(canvas, UpRect, UpPressed ? idesSunken : idesRaised);
    iDrawEdge(canvas, DownRect, DownPressed ? idesSunken : idesRaised);
    // Arrow size follows the smaller of half the height and the width. At 15 by 21, s is min(10,
    // 15) / 7 = 1, giving an arrow 4 wide and 2 high.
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
