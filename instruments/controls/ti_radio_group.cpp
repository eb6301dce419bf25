/*
 * Draws a captioned, etched group frame with one round radio glyph per item, built pixel by pixel
 * from a ring table. The selected item gets a black dot, and each item's text sits to the right of
 * its glyph. Each paint recomputes the layout (rows, row height, column width, left margin) into
 * members, and ItemAt maps mouse points to items through them, so hit testing follows the last
 * paint. A mouse press and drag track PressedItem. The release commits it only when it lands on
 * the same item, and UserChange is set while it does, so OnChangeUser fires as well. Arrow keys
 * step the selection with wrap-around.
 */
#include "instruments/controls/ti_radio_group.h"

#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/flag_scope.h"
#include "instruments/canvas/i_draw.h"
#include "instruments/canvas/i_numbers.h"
#include "instruments/canvas/i_text.h"
#include "instruments/framework/i_form_helpers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The round glyph's ring in a 12 x 12 cell: per row, the columns of the outer and the inner
// circle. Pixels above the cell's anti-diagonal (x + y <= 10) form the shaded upper-left half.
struct RingRow
{
    std::array<int, 4> outer;
    std::array<int, 4> inner;
};
// Pads the unused slots of rows that hold only two columns per circle.
constexpr int kNone = -1;
constexpr std::array<RingRow, 12> kRing = {{
    {{4, 5, 6, 7}, {kNone, kNone, kNone, kNone}},
    {{2, 3, 8, 9}, {4, 5, 6, 7}},
    {{1, 10, kNone, kNone}, {2, 3, 8, 9}},
    {{1, 10, kNone, kNone}, {2, 9, kNone, kNone}},
    {{0, 11, kNone, kNone}, {1, 10, kNone, kNone}},
    {{0, 11, kNone, kNone}, {1, 10, kNone, kNone}},
    {{0, 11, kNone, kNone}, {1, 10, kNone, kNone}},
    {{0, 11, kNone, kNone}, {1, 10, kNone, kNone}},
    {{1, 10, kNone, kNone}, {2, 9, kNone, kNone}},
    {{1, 10, kNone, kNone}, {2, 3, 8, 9}},
    {{2, 3, 8, 9}, {4, 5, 6, 7}},
    {{4, 5, 6, 7}, {kNone, kNone, kNone, kNone}},
}};

void Dot(TCanvas& canvas, int x, int y, TColor color)
{
    canvas.Pen.Color = color;
    canvas.MoveTo(x, y);
    canvas.LineTo(x + 1, y);
}

// (left, top) is the cell's upper-left corner. The outer circle is shadow on the upper-left half
// and highlight on the rest; the inner circle is dark shadow and face. Example: row 0, column 4
// gives 4 <= 10, so shadow; row 11, column 4 gives 15, so highlight.
void DrawRing(TCanvas& canvas, int left, int top)
{
    canvas.Pen.Style = TPenStyle::psSolid;
    canvas.Pen.Width = 1;
    for (int y = 0; y < static_cast<int>(kRing.size()); ++y) {
        const RingRow& row = kRing[static_cast<size_t>(y)];
        for (int x : row.outer)
            if (x != kNone) Dot(canvas, left + x, top + y, x + y <= 10 ? clBtnShadow : clBtnHighlight);
        for (int x : row.inner)
            if (x != kNone) Dot(canvas, left + x, top + y, x + y <= 10 ? cl3DDkShadow : clBtnFace);
    }
}

} // namespace

TiRadioGroup::TiRadioGroup(QWidget* parent) : TiCustomComponent(parent)
{
    // A font change re-clamps the index and repaints through SubObjectChange.
    Font.OnChange = [this] { SubObjectChange(); };
    SetBounds(GetLeft(), GetTop(), 97, 17);
    SetTabStop(true);
    SetBackGroundColor(clBtnFace);
}

TiRadioGroup::~TiRadioGroup() = default;

void TiRadioGroup::SetCaption(const QString& value)
{
    if (Caption == value) return;
    CheckedText(value);
    Caption = value;
    InvalidateChange();
}

void TiRadioGroup::SetFont(const TFont& value)
{
    if (!Font.SameAs(value)) Font = value; // the font's notification repaints
}

void TiRadioGroup::SetItems(const QStringList& value)
{
    for (const QString& item : value)
        CheckedText(item);
    Items = value;
    // Set even for an empty list; from then on ClampIndex allows only -1, so SubObjectChange turns
    // ItemIndex to -1.
    ItemsGiven = true;
    SubObjectChange();
}

int TiRadioGroup::ClampIndex(int value) const
{
    // Until the items are first given the group keeps its first item selected: a property
    // file carries ItemIndex but not the items, and reading it back must not clear it.
    const int last = ItemsGiven ? static_cast<int>(Items.size()) - 1 : 0;
    // Example: with 3 items given, SetItemIndex(7) stores 2, and SetItemIndex(-5) stores -1.
    return std::clamp(value, -1, last);
}

void TiRadioGroup::SetItemIndex(int value)
{
    const int clamped = ClampIndex(value);
    // The value is compared after clamping, so asking for 7 while already at 2 fires no change.
    if (clamped == ItemIndex) return;
    ItemIndex = clamped;
    // The pressed mark follows the new index, so a held arrow key greys the item just selected.
    PressedItem = clamped;
    InvalidateChange();
    DoChange();
}

void TiRadioGroup::SetColumns(int value)
{
    if (value <= 0 || value == Columns) return;
    Columns = value;
    InvalidateChange();
}

void TiRadioGroup::SubObjectChange()
{
    ItemIndex = ClampIndex(ItemIndex);
    InvalidateChange();
}

void TiRadioGroup::DoChange()
{
    // While loading, a stored ItemIndex is applied quietly: no property notice and no events.
    if (GetLoading()) return;
    ChangeProperty(QStringLiteral("ItemIndex"));
    if (OnChange) OnChange(this);
    if (UserChange && OnChangeUser) OnChangeUser(this);
}

int TiRadioGroup::ItemAt(int X, int Y) const
{
    // Nothing painted yet, or rows and columns narrower than a pixel: no item to point at.
    if (RowHeight < 1 || Rows < 1) return -1;
    // Example: FirstRowCenter 27 and RowHeight 28 put Y = 60 at (60 - 27) / 28 = 1.18, which
    // rounds to row 1. The result may be negative, or past the last item, for points outside the
    // items.
    double index = RoundHalfEven((static_cast<double>(Y) - FirstRowCenter) / RowHeight);
    if (Columns > 1) {
        if (ColumnWidth < 1) return -1;
        // The +6 moves each column's start to the left edge of its glyph ring. Example: LeftMargin
        // 14, ColumnWidth 41, X = 60 gives trunc(52 / 41) = 1 column, adding Rows to the index.
        index += std::trunc((static_cast<double>(X) - LeftMargin + 6) / ColumnWidth) * Rows;
    }
    return RoundToIntClamped(index);
}

// ---- input

void TiRadioGroup::iWantSpecialKey(int& CharCode, int& Result)
{
    const bool arrow = CharCode == Qt::Key_Left || CharCode == Qt::Key_Up || CharCode == Qt::Key_Right ||
                       CharCode == Qt::Key_Down;
    // Only the four arrows are claimed, the keys iKeyDown acts on.
    Result = arrow ? 1 : 0;
}

void TiRadioGroup::iMouseDown(Qt::MouseButton Button, TShiftState, int X, int Y)
{
    if (Button != Qt::LeftButton) return;
    iSetFocus(*this);
    MouseDownFlag = true;
    // The item under the press is drawn greyed until the release.
    PressedItem = ItemAt(X, Y);
    InvalidateChange();
}

void TiRadioGroup::iMouseMove(TShiftState, int X, int Y)
{
    if (!MouseDownFlag) return;
    // A drag moves the greyed mark to whatever is under the pointer, possibly -1 or past the end.
    PressedItem = ItemAt(X, Y);
    InvalidateChange();
}

void TiRadioGroup::iMouseUp(Qt::MouseButton, TShiftState, int X, int Y)
{
    if (!MouseDownFlag) return;
    InvalidateChange();
    MouseDownFlag = false;
    // The release commits only if it lands on the item that is marked. UserChange stays set for
    // the SetItemIndex call, so DoChange also fires OnChangeUser.
    if (PressedItem >= 0 && PressedItem < Items.size() && ItemAt(X, Y) == PressedItem) {
        const FlagScope user(UserChange);
        SetItemIndex(PressedItem);
    }
}

void TiRadioGroup::iKeyDown(int& Key, Qt::KeyboardModifiers)
{
    KeyDownFlag = true;
    // Example with 3 items: Right at index 2 wraps to 0, and Left at index 0 wraps to 2. Setting
    // Key to 0 marks the key as handled.
    const int last = static_cast<int>(Items.size()) - 1;
    if (Key == Qt::Key_Right || Key == Qt::Key_Down) {
        Key = 0;
        SetItemIndex(ItemIndex == last ? 0 : ItemIndex + 1);
    } else if (Key == Qt::Key_Left || Key == Qt::Key_Up) {
        Key = 0;
        SetItemIndex(ItemIndex == 0 ? last : ItemIndex - 1);
    }
    InvalidateChange();
}

void TiRadioGroup::iKeyUp(int&, Qt::KeyboardModifiers)
{
    KeyDownFlag = false;
    InvalidateChange();
}

void TiRadioGroup::iDoSetFocus()
{
    TiCustomComponent::iDoSetFocus();
    // Repaints at once so the focus frame shows without waiting.
    InvalidateNow();
}

void TiRadioGroup::iDoKillFocus()
{
    // Cleared before the framework releases the press at (0, 0), which then selects nothing.
    MouseDownFlag = false;
    KeyDownFlag = false;
    InvalidateChange();
    TiCustomComponent::iDoKillFocus();
}

// ---- painting

TPoint TiRadioGroup::ItemGlyph(int index) const
{
    // Items fill each column top to bottom. Example: with 3 rows, index 4 is row 1, column 1. Both
    // callers run inside iPaintTo after Rows has been set, so the division never sees zero.
    const int row = index % Rows;
    const int column = index / Rows;
    return {RoundToIntClamped(column * ColumnWidth) + LeftMargin,
            RoundToIntClamped(row * RowHeight) + FirstRowCenter};
}

TRect TiRadioGroup::ItemTextRect(TCanvas& Canvas, int index) const
{
    const TPoint p = ItemGlyph(index);
    const QString& text = Items[index];
    const int w = Canvas.TextWidth(text);
    const int h = Canvas.TextHeight(text);
    // The text starts 12 pixels right of the glyph centre and is centred on it vertically.
    return Rect(p.X + 12, p.Y - h / 2, p.X + 12 + w, p.Y + h / 2);
}

void TiRadioGroup::DrawItem(TCanvas& Canvas, int index)
{
    const TPoint p = ItemGlyph(index);
    const TColor inside = index == PressedItem && (MouseDownFlag || KeyDownFlag) ? clBtnFace : clWhite;
    Canvas.Brush.Style = TBrushStyle::bsSolid;
    Canvas.Brush.Color = inside;
    Canvas.Pen.Style = TPenStyle::psSolid;
    Canvas.Pen.Color = inside;
    // Fills the ring's interior first; the ring is then drawn over its edge.
    Canvas.Rectangle(p.X - 3, p.Y - 4, p.X + 5, p.Y + 4);
    DrawRing(Canvas, p.X - 5, p.Y - 6);
    if (index == ItemIndex) {
        Canvas.Brush.Color = clBlack;
        Canvas.Pen.Color = clBlack;
        Canvas.Ellipse(p.X - 1, p.Y - 2, p.X + 3, p.Y + 2);
    }
    Canvas.Brush.Style = TBrushStyle::bsClear;
    Canvas.Font.SetColor(Font.Color());
    TRect r = ItemTextRect(Canvas, index);
    iDrawText(Canvas, Items[index], r, TiTextFlags{itfHLeft, itfVCenter, itfNoClip}, isEnabled(),
              GetBackGroundColor());
}

void TiRadioGroup::iPaintTo(TCanvas& Canvas)
{
    const TColor back = GetBackGroundColor();
    DrawBackGround(Canvas, back);
    Canvas.Font = Font;
    Canvas.Brush.Style = TBrushStyle::bsSolid;
    const int A = Canvas.TextWidth(QStringLiteral("A"));
    const int T = Canvas.TextHeight(QStringLiteral("ABC"));
    // Half a text line down, so the frame's top line runs through the middle of the caption.
    const int M = T / 2;
    const int W = width();
    const int H = height();

    // Etched frame: a shadow line with a highlight one pixel below and to the right.
    const auto line = [&Canvas](TColor color, int x1, int y1, int x2, int y2) {
        Canvas.Pen.Color = color;
        Canvas.MoveTo(x1, y1);
        Canvas.LineTo(x2, y2);
    };
    Canvas.Pen.Style = TPenStyle::psSolid;
    Canvas.Pen.Width = 1;
    // Each highlight line runs one pixel inside and below the shadow outline, which makes the
    // etched edge.
    line(clBtnHighlight, 1, M + 1, W - 2, M + 1);
    line(clBtnHighlight, 1, M + 1, 1, H - 1);
    Canvas.Pen.Color = clBtnShadow;
    const std::array<TPoint, 5> outline = {TPoint{0, M}, TPoint{W - 2, M}, TPoint{W - 2, H - 2},
                                           TPoint{0, H - 2}, TPoint{0, M}};
    Canvas.Polyline(outline.data(), 5);
    line(clBtnHighlight, W - 1, M + 1, W - 1, H - 1);
    line(clBtnHighlight, W - 1, H - 1, 0, H - 1);

    const TSize title = Canvas.TextExtent(Caption);
    TRect titleRect = Rect(A, 0, A + title.cx, title.cy);
    Canvas.Brush.Style = TBrushStyle::bsSolid;
    Canvas.Brush.Color = back;
    // Blanks the frame's top line behind the caption.
    Canvas.FillRect(titleRect);
    iDrawText(Canvas, Caption, titleRect, TiTextFlags{itfHLeft, itfVCenter}, isEnabled(), back);

    const int count = static_cast<int>(Items.size());
    if (count == 0) return;
    // Rows is count divided by Columns, rounded up: 5 items in 2 columns give 3 rows. SetColumns
    // keeps Columns at 1 or more.
    Rows = count / Columns + (count % Columns != 0 ? 1 : 0);
    // Integer division comes first. Example: H 100 and T 13 give (100 - 13 - 3) / 3 = 28, then
    // FirstRowCenter = 13 + 14 = 27.
    RowHeight = static_cast<double>((H - T - T / 4) / Rows);
    FirstRowCenter = RoundToIntClamped(T + RowHeight / 2);
    LeftMargin = 14;
    ColumnWidth = static_cast<double>((W - 14) / Columns);
    for (int i = 0; i < count; ++i)
        DrawItem(Canvas, i);

    // Around the item being pressed, or the selected one; an index past the items (a press
    // dragged beyond the last, or the first item of an empty list) has no text to frame.
    const int focusItem = MouseDownFlag ? PressedItem : ItemIndex;
    if (GetHasFocus() && focusItem >= 0 && focusItem < count) {
        TRect r = ItemTextRect(Canvas, focusItem);
        r.Left -= 1;
        r.Top -= 1;
        r.Right += 1;
        r.Bottom += 3;
        Canvas.Font.SetColor(clWhite);
        Canvas.Brush.Color = clBlack;
        iDrawFocusRect2(Canvas, r);
    }
}
