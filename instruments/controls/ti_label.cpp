#include "instruments/controls/ti_label.h"
#include "instruments/canvas/i_draw.h"
#include "instruments/canvas/i_text.h"

#include <QKeySequence>
#include <QShortcut>

#include <cstdlib>

TiLabel::TiLabel(QWidget* parent) : TiCustomComponent(parent)
{
    Font.OnChange = [this] { FontChange(); };
    SetBounds(x(), y(), 28, 13);
    SetBackGroundColor(clBtnFace);
    SetTabStop(false);
}

TiLabel::~TiLabel()
{
    if (FocusControlGone) disconnect(FocusControlGone);
}

void TiLabel::SetCaption(const QString& value)
{
    if (value == Caption) return;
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

void TiLabel::SetShadowXOffset(int value)
{
    SetSizingProperty(value, ShadowXOffset);
}

void TiLabel::SetShadowYOffset(int value)
{
    SetSizingProperty(value, ShadowYOffset);
}

void TiLabel::SetOuterMarginLeft(int value)
{
    SetSizingProperty(value, OuterMarginLeft);
}

void TiLabel::SetOuterMarginTop(int value)
{
    SetSizingProperty(value, OuterMarginTop);
}

void TiLabel::SetOuterMarginRight(int value)
{
    SetSizingProperty(value, OuterMarginRight);
}

void TiLabel::SetOuterMarginBottom(int value)
{
    SetSizingProperty(value, OuterMarginBottom);
}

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
    if (accel.isEmpty() || accel[0].key() != QKeySequence(QString(key.toUpper()))[0].key()) return false;
    QWidget* target = FocusControl.data();
    if (!target->isEnabled() || !target->isVisible() || target->focusPolicy() == Qt::NoFocus) return false;
    target->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void TiLabel::iPaintTo(TCanvas& Canvas)
{
    DrawBackGround(Canvas, GetBackGroundColor());

    Canvas.Font = Font;
    Canvas.Brush.Style = TBrushStyle::bsClear;

    const int m = GetBorderMargin();
    TRect r = Rect(m + OuterMarginLeft, m + OuterMarginTop, width() - m - OuterMarginRight,
                   height() - m - OuterMarginBottom);
    const TiTextFlags flags = GetFlags();

    if (!ShadowShow) {
        iDrawText(Canvas, Caption, r, flags, true, GetBackGroundColor());
    } else {
        // The shadow sits at (ShadowXOffset, ShadowYOffset) from the caption; with a negative
        // X offset the caption moves instead of the shadow.
        Canvas.Font.SetColor(ShadowColor);
        if (ShadowXOffset >= 0) OffsetRect(r, ShadowXOffset, ShadowYOffset);
        iDrawText(Canvas, Caption, r, flags, true, GetBackGroundColor());
        Canvas.Font.SetColor(Font.Color());
        OffsetRect(r, -ShadowXOffset, -ShadowYOffset);
        iDrawText(Canvas, Caption, r, flags, true, GetBackGroundColor());
    }

    const TRect whole = Rect(0, 0, width(), height());
    Canvas.Pen.Color = clWindowFrame;
    switch (BorderStyle) {
    case ilbsSingle: Canvas.Rectangle(whole); break;
    case ilbsLowered: iDrawEdge(Canvas, whole, idesSunken); break;
    case ilbsRaised: iDrawEdge(Canvas, whole, idesRaised); break;
    case ilbsNone: break;
    }
}

void TiLabel::DoAutoSize()
{
    if (InAutoSize || GetLoading() || !AutoSize) return;
    InAutoSize = true;
    struct Reset
    {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{InAutoSize};

    TCanvas canvas; // measures only
    canvas.Font = Font;
    const int extraW = ShadowShow ? std::abs(ShadowXOffset) : 0;
    const int extraH = ShadowShow ? std::abs(ShadowYOffset) : 0;
    const int m = GetBorderMargin();
    int newWidth = width();
    int newHeight = height();
    if (!WordWrap) {
        const TSize extent = canvas.TextExtent(Caption);
        newWidth = extraW + extent.cx + 2 * m + OuterMarginLeft + OuterMarginRight;
        newHeight = extraH + extent.cy + 2 * m + OuterMarginTop + OuterMarginBottom;
    } else {
        // Measured at the width the caption is drawn at (inside border and margins), so the
        // wrapped lines and the height agree with what iPaintTo draws.
        const int drawWidth = std::max(0, width() - 2 * m - OuterMarginLeft - OuterMarginRight);
        TRect r = Rect(0, 0, drawWidth, 0);
        iDrawText(canvas, Caption, r, GetFlags() + itfCalcRect, true, GetBackGroundColor());
        newHeight = extraH + r.Height() + 2 * m + OuterMarginTop + OuterMarginBottom;
    }
    SetWidth(newWidth);
    SetHeight(newHeight);
    if (OnAfterAutoSize) OnAfterAutoSize(this);
}
