#include "instruments/controls/ti_check_box.h"

#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/flag_scope.h"
#include "instruments/canvas/i_draw.h"
#include "instruments/canvas/i_text.h"
#include "instruments/framework/i_form_helpers.h"

#include <algorithm>
#include <array>

TiCheckBox::TiCheckBox(QWidget* parent) : TiCustomComponent(parent)
{
    Font.OnChange = [this] { FontChange(); };
    SetBounds(GetLeft(), GetTop(), 97, 17);
    SetTabStop(true);
    SetBackGroundColor(clBtnFace);
}

TiCheckBox::~TiCheckBox() = default;

void TiCheckBox::SetCaption(const QString& value)
{
    if (Caption == value) return;
    CheckedText(value);
    Caption = value;
    DoAutoSize();
    InvalidateChange();
}

void TiCheckBox::SetChecked(bool value)
{
    if (Checked == value) return;
    if (!RequestEdit(QStringLiteral("Checked"))) return;
    Checked = value;
    InvalidateChange();
    DoChange();
    OPCOutputData(QStringLiteral("Checked"), QVariant(value));
}

void TiCheckBox::SetAlignment(TLeftRight value)
{
    if (Alignment == value) return;
    Alignment = value;
    InvalidateChange();
}

void TiCheckBox::iSetAutoSize(bool value)
{
    if (AutoSize == value) return;
    AutoSize = value;
    DoAutoSize();
    InvalidateChange();
}

void TiCheckBox::SetFont(const TFont& value)
{
    if (!Font.SameAs(value)) Font = value; // FontChange sizes and repaints
}

void TiCheckBox::FontChange()
{
    DoAutoSize();
    InvalidateChange();
}

void TiCheckBox::DoChange()
{
    if (GetLoading()) return;
    ChangeProperty(QStringLiteral("Checked"));
    if (OnChange) OnChange(this);
    if (UserChange && OnChangeUser) OnChangeUser(this);
}

void TiCheckBox::DoAutoSize()
{
    // A file lists Width and Height before AutoSize and Caption.
    if (AutoSizeLater.Waits(GetReadingProperties())) return;
    if (!AutoSize || GetLoading() || InAutoSize) return;
    const FlagScope running(InAutoSize);
    TCanvas canvas; // measures only
    canvas.Font = Font;
    const TSize extent = canvas.TextExtent(Caption);
    const int newWidth = extent.cx + 20;
    const int newHeight = extent.cy + 4;
    // With the box on the right the control grows to the left, so the box stays put: by the
    // width it will take, which its constraints may hold against the one the caption asks for.
    const int takenWidth = ClampedBounds(x(), y(), newWidth, newHeight).width();
    const int newLeft = Alignment == taLeftJustify ? x() - (takenWidth - width()) : x();
    SetBounds(newLeft, y(), newWidth, newHeight);
}

void TiCheckBox::Loaded()
{
    // Only lines that change what the size follows from size the box: a file that changes
    // none of them (one of only its type line) leaves the size it had, as code would.
    if (AutoSizeLater.TakeDue()) DoAutoSize();
}

// ---- input

void TiCheckBox::ToggleByUser()
{
    const FlagScope user(UserChange);
    SetChecked(!Checked);
}

void TiCheckBox::iMouseDown(Qt::MouseButton Button, TShiftState, int, int)
{
    if (Button != Qt::LeftButton) return;
    // A tab stop is not focused by a click of its own accord: the press takes the focus.
    iSetFocus(*this);
    MouseDownFlag = true;
    InvalidateChange();
}

void TiCheckBox::iMouseUp(Qt::MouseButton, TShiftState, int X, int Y)
{
    if (!MouseDownFlag) return;
    InvalidateChange();
    MouseDownFlag = false;
    if (X >= 0 && Y >= 0 && X < width() && Y < height()) ToggleByUser();
}

void TiCheckBox::iKeyDown(int& Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_Space) return;
    MouseDownFlag = false;
    KeyDownFlag = true;
    InvalidateChange();
}

void TiCheckBox::iKeyUp(int& Key, Qt::KeyboardModifiers)
{
    const bool toggle = Key == Qt::Key_Space && KeyDownFlag;
    KeyDownFlag = false;
    if (!toggle) return;
    InvalidateChange();
    ToggleByUser();
}

void TiCheckBox::iDoSetFocus()
{
    TiCustomComponent::iDoSetFocus();
    InvalidateNow();
}

void TiCheckBox::iDoKillFocus()
{
    // Cleared before the framework releases the press at (0, 0), which then toggles nothing.
    MouseDownFlag = false;
    KeyDownFlag = false;
    InvalidateChange();
    TiCustomComponent::iDoKillFocus();
}

// ---- painting

void TiCheckBox::iPaintTo(TCanvas& Canvas)
{
    const TColor back = GetBackGroundColor();
    DrawBackGround(Canvas, back);
    Canvas.Font = Font;
    Canvas.Brush.Style = TBrushStyle::bsSolid;

    const int W = Canvas.TextWidth(Caption);
    const int H = Canvas.TextHeight(Caption);
    const int CY = height() / 2;
    const int textTop = CY - H / 2 - 1;
    TRect box;
    TRect textRect;
    if (Alignment == taRightJustify) {
        box = Rect(0, CY - 7, 13, CY + 6);
        textRect = Rect(18, textTop, 18 + W, textTop + H);
    } else {
        box = Rect(width() - 13, CY - 7, width(), CY + 6);
        textRect = Rect(1, textTop, 1 + W, textTop + H);
    }

    Canvas.Brush.Color = MouseDownFlag || KeyDownFlag || !isEnabled() ? back : clWhite;
    Canvas.FillRect(box);
    iDrawEdge(Canvas, box, idesSunken);

    Canvas.Brush.Style = TBrushStyle::bsClear;
    TRect drawn = textRect;
    iDrawText(Canvas, Caption, drawn, TiTextFlags{itfHLeft, itfVCenter}, isEnabled(), back);

    if (Checked) {
        Canvas.Pen.Color = clBlack;
        Canvas.Pen.Style = TPenStyle::psSolid;
        Canvas.Pen.Width = 1;
        const int L = box.Left;
        for (int up = 0; up < 3; ++up) {
            const std::array<TPoint, 3> tick = {TPoint{L + 3, CY - up}, TPoint{L + 5, CY + 2 - up},
                                                TPoint{L + 10, CY - 3 - up}};
            Canvas.Polyline(tick.data(), 3);
        }
    }

    if (GetHasFocus()) {
        TRect focus =
            Rect(std::max(0, textRect.Left - 1), std::max(0, textRect.Top - 1),
                 std::min(width() - 1, textRect.Right + 1), std::min(height() - 1, textRect.Bottom + 2));
        Canvas.Font.SetColor(clWhite);
        Canvas.Brush.Color = clBlack;
        iDrawFocusRect2(Canvas, focus);
    }
}
