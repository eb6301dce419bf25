/*
 * A label that draws its caption inset by a border margin and four outer margins, with an optional
 * offset shadow. Every setter that changes the size goes through SetSizingProperty, so it stores
 * the value, resizes and repaints in that order. DoAutoSize shares its measuring rules with
 * iPaintTo; while properties are read, it is put off to Loaded. When a focus control is set and
 * the caption has an ampersand letter, a window-wide QShortcut calls DialogChar, which moves focus
 * to that control.
 */
#include "instruments/controls/ti_label.h"
#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/flag_scope.h"
#include "instruments/canvas/i_draw.h"
#include "instruments/canvas/i_numbers.h"
#include "instruments/canvas/i_text.h"
#include "instruments/persist/i_convert.h"

#include <QKeySequence>
#include <QShortcut>

#include <cstdint>
#include <cstdlib>

namespace {

// Adds the offsets in 64 bits, so the sums themselves cannot overflow before SaturatedInt sees
// them.
TRect Shifted(const TRect& r, std::int64_t dx, std::int64_t dy)
{
    return Rect(SaturatedInt(r.Left + dx), SaturatedInt(r.Top + dy), SaturatedInt(r.Right + dx),
                SaturatedInt(r.Bottom + dy));
}

} // namespace

TiLabel::TiLabel(QWidget* parent) : TiCustomComponent(parent)
{
    Font.OnChange = [this] { FontChange(); };
    SetBounds(GetLeft(), GetTop(), 28, 13);
    SetBackGroundColor(clBtnFace);
    SetTabStop(false);
}

// Drops the link to the focus control's destroyed signal held in FocusControlGone.
TiLabel::~TiLabel()
{
    if (FocusControlGone) disconnect(FocusControlGone);
}

// CheckedText runs before the edit request. The accelerator is then updated before sizing, because
// the new caption may carry a different ampersand letter.
void TiLabel::SetCaption(const QString& value)
{
    if (value == Caption) return;
    CheckedText(value);
    if (!RequestEdit(QStringLiteral("Caption"))) return;
    Caption = value;
    UpdateAccelerator();
    DoAutoSize();
    InvalidateChange();
}

void TiLabel::SetAlignment(TiAlignmentHorizontal value)
{
    if (Alignment == value) return;
    Alignment = value;
    InvalidateChange();
}

void TiLabel::SetShawdowColor(TColor value)
{
    if (ShadowColor == value) return;
    ShadowColor = value;
    InvalidateChange();
}

void TiLabel::SetFont(const TFont& font)
{
    if (!Font.SameAs(font)) Font = font; // FontChange sizes and repaints
}

void TiLabel::FontChange()
{
    DoAutoSize();
    InvalidateChange();
}

// Shared path for properties that change the label's size: store, resize, repaint. An unchanged
// value does nothing.
template <typename T>
void TiLabel::SetSizingProperty(T value, T& field)
{
    if (field == value) return;
    field = value;
    DoAutoSize();
    InvalidateChange();
}

void TiLabel::iSetAutoSize(bool value)
{
    SetSizingProperty(value, AutoSize);
}

void TiLabel::SetWordWrap(bool value)
{
    SetSizingProperty(value, WordWrap);
}

void TiLabel::SetBorderStyle(TiLabelBorderStyle value)
{
    SetSizingProperty(value, BorderStyle);
}

void TiLabel::SetShadowShow(bool value)
{
    SetSizingProperty(value, ShadowShow);
}

// The margin check runs before the comparison, so the stored and compared value is the checked
// one.
void TiLabel::SetShadowXOffset(int value)
{
    SetSizingProperty(CheckedMargin(value), ShadowXOffset);
}

void TiLabel::SetShadowYOffset(int value)
{
    SetSizingProperty(CheckedMargin(value), ShadowYOffset);
}

void TiLabel::SetOuterMarginLeft(int value)
{
    SetSizingProperty(CheckedMargin(value), OuterMarginLeft);
}

void TiLabel::SetOuterMarginTop(int value)
{
    SetSizingProperty(CheckedMargin(value), OuterMarginTop);
}

void TiLabel::SetOuterMarginRight(int value)
{
    SetSizingProperty(CheckedMargin(value), OuterMarginRight);
}

void TiLabel::SetOuterMarginBottom(int value)
{
    SetSizingProperty(CheckedMargin(value), OuterMarginBottom);
}

// Inset of the caption inside the border: 1 pixel for single, 2 for lowered or raised, 0 for none.
int TiLabel::GetBorderMargin() const
{
    switch (BorderStyle) {
    case ilbsSingle: return 1;
    case ilbsLowered:
    case ilbsRaised: return 2;
    case ilbsNone: break;
    }
    return 0;
}

// The previous connection is dropped first, so a control that is no longer the focus control
// cannot clear the new one when it is destroyed.
void TiLabel::SetFocusControl(QWidget* control)
{
    if (FocusControlGone) disconnect(FocusControlGone);
    FocusControl = control;
    if (control) {
        FocusControlGone = connect(control, &QObject::destroyed, this, [this] {
            FocusControl = nullptr;
            UpdateAccelerator();
        });
    }
    UpdateAccelerator();
    InvalidateChange();
}

TiTextFlags TiLabel::GetFlags() const
{
    TiTextFlags flags;
    switch (Alignment) {
    case iahCenter: flags = TiTextFlags{itfHCenter, itfVCenter}; break;
    case iahRight: flags = TiTextFlags{itfHRight, itfVCenter}; break;
    case iahLeft: flags = TiTextFlags{itfHLeft, itfVCenter}; break;
    }
    flags.Include(WordWrap ? itfWordBreak : itfSingleLine);
    if (FocusControl) flags.Include(itfShowPrefix);
    return flags;
}

// With no focus control, or a caption without an accelerator letter, the shortcut is deleted.
// Otherwise it is created once and given the key. For example, "&Speed" with a focus control gives
// Alt+S.
void TiLabel::UpdateAccelerator()
{
    const QKeySequence key = FocusControl ? QKeySequence::mnemonic(Caption) : QKeySequence();
    if (key.isEmpty()) {
        delete Accelerator;
        Accelerator = nullptr;
        return;
    }
    if (!Accelerator) {
        Accelerator = new QShortcut(this);
        Accelerator->setContext(Qt::WindowShortcut);
        connect(Accelerator, &QShortcut::activated, this, [this] {
            // Every exception is caught so none leaves the Qt signal call.
            try {
                const QKeySequence k = Accelerator->key();
                if (!k.isEmpty()) DialogChar(QChar(k[0].key()));
            } catch (...) {
            }
        });
    }
    Accelerator->setKey(key);
}

bool TiLabel::DialogChar(QChar key)
{
    if (!FocusControl || !isEnabled()) return false;
    const QKeySequence accel = QKeySequence::mnemonic(Caption);
    // The pressed letter is upper-cased and its key compared with the caption's accelerator key;
    // modifiers play no part.
    if (accel.isEmpty() || accel[0].key() != QKeySequence(QString(key.toUpper()))[0].key()) return false;
    QWidget* target = FocusControl.data();
    // Focus is given only to a target that is enabled, visible and accepts focus.
    if (!target->isEnabled() || !target->isVisible() || target->focusPolicy() == Qt::NoFocus) return false;
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TiLabel::iPaintTo(TCanvas& Canvas)
{
    DrawBackGround(Canvas, GetBackGroundColor());

    Canvas.Font = Font;
    Canvas.Brush.Style = TBrushStyle::bsClear;

    // Wide sums: the margins are bounded where they are set, the arithmetic holds whatever
    // they are.
    const std::int64_t m = GetBorderMargin();
    // The text area is the control inset by the border margin plus each outer margin. With a
    // single border and left margin 3 it starts at x = 4.
    TRect r = Rect(SaturatedInt(m + OuterMarginLeft), SaturatedInt(m + OuterMarginTop),
                   SaturatedInt(std::int64_t{width()} - m - OuterMarginRight),
                   SaturatedInt(std::int64_t{height()} - m - OuterMarginBottom));
    const TiTextFlags flags = GetFlags();

    // With the shadow on, the shadow text is drawn first in ShadowColor, then the caption over it
    // in the font colour. With offsets (2, 3) the shadow sits at the area moved by (2, 3) and the
    // caption stays put. With (−2, 3) the shadow stays put and the caption moves by (2, −3).
    if (!ShadowShow) {
        iDrawText(Canvas, Caption, r, flags, true, GetBackGroundColor());
    } else {
        // The shadow sits at (ShadowXOffset, ShadowYOffset) from the caption; with a negative
        // X offset the caption moves instead of the shadow.
        Canvas.Font.SetColor(ShadowColor);
        const TRect plain = r;
        if (ShadowXOffset >= 0) r = Shifted(r, ShadowXOffset, ShadowYOffset);
        iDrawText(Canvas, Caption, r, flags, true, GetBackGroundColor());
        Canvas.Font.SetColor(Font.Color());
        r = ShadowXOffset >= 0 ? plain
                               : Shifted(plain, -std::int64_t{ShadowXOffset}, -std::int64_t{ShadowYOffset});
        iDrawText(Canvas, Caption, r, flags, true, GetBackGroundColor());
    }

    // The border is drawn last, around the whole control, over any text that reaches the edges.
    const TRect whole = Rect(0, 0, width(), height());
    Canvas.Pen.Color = clWindowFrame;
    switch (BorderStyle) {
    case ilbsSingle: Canvas.Rectangle(whole); break;
    case ilbsLowered: iDrawEdge(Canvas, whole, idesSunken); break;
    case ilbsRaised: iDrawEdge(Canvas, whole, idesRaised); break;
    case ilbsNone: break;
    }
}

void TiLabel::Loaded()
{
    if (AutoSizeLater.TakeDue()) DoAutoSize();
}

// Without word wrap, the width and height are the text extent plus twice the border margin, the
// outer margins and the shadow offsets' absolute values. For example, text 40×13, a single border,
// no margins and a shown shadow at (1, 1) give 43×16.
void TiLabel::DoAutoSize()
{
    // An update bracket holds back only the repaint: the size is the one the change gives at
    // once.
    if (AutoSizeLater.Waits(GetReadingProperties())) return;
    if (InAutoSize || GetLoading() || !AutoSize) return;
    const FlagScope running(InAutoSize);

    TCanvas canvas; // measures only
    canvas.Font = Font;
    // Wide sums; the size then stops at what a screen can hold (ClampedBounds).
    const std::int64_t extraW = ShadowShow ? std::abs(std::int64_t{ShadowXOffset}) : 0;
    const std::int64_t extraH = ShadowShow ? std::abs(std::int64_t{ShadowYOffset}) : 0;
    const std::int64_t m = GetBorderMargin();
    std::int64_t newWidth = width();
    std::int64_t newHeight = height();
    // With word wrap the width stays as it is and only the height is worked out.
    if (!WordWrap) {
        const TSize extent = canvas.TextExtent(Caption);
        newWidth = extraW + extent.cx + 2 * m + OuterMarginLeft + OuterMarginRight;
        newHeight = extraH + extent.cy + 2 * m + OuterMarginTop + OuterMarginBottom;
    } else {
        // Measured at the width the caption is drawn at (inside border and margins), so the
        // wrapped lines and the height agree with what iPaintTo draws.
        const std::int64_t drawWidth =
            std::max<std::int64_t>(0, std::int64_t{width()} - 2 * m - OuterMarginLeft - OuterMarginRight);
        TRect r = Rect(0, 0, SaturatedInt(drawWidth), 0);
        // itfCalcRect makes the call measure into r; its height is then read back.
        iDrawText(canvas, Caption, r, GetFlags() + itfCalcRect, true, GetBackGroundColor());
        newHeight = extraH + r.Height() + 2 * m + OuterMarginTop + OuterMarginBottom;
    }
    // Through SetBounds, not the published setters: a size worked out here stops at the
    // limit instead of being refused. Both sizes in one call: the area rule then weighs the
    // new width against the new height, not against the height the label had before.
    SetBounds(GetLeft(), GetTop(), SaturatedInt(newWidth), SaturatedInt(newHeight));
    // Fires only when sizing actually ran, not when it was put off or skipped.
    if (OnAfterAutoSize) OnAfterAutoSize(this);
}
