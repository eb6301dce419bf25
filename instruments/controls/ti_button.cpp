/*
 * Holds a windowless button's rectangle, caption, font and pressed state, and drives it from the
 * owner's mouse. A press inside the rectangle sets MouseDown; a release inside while still down
 * fires OnChange. Each setter that changes a value calls Invalidate, which asks the owner to
 * repaint through OnInvalidate. Draw then paints the edge, sunken while pressed, and the centred
 * caption.
 */
#include "instruments/controls/ti_button.h"

#include "instruments/canvas/drawing_limits.h"
#include "instruments/canvas/i_draw.h"
#include "instruments/canvas/i_text.h"

TiButton::TiButton(QObject* parent) : QObject(parent)
{
    // Changes made to the font repaint the button through this hook.
    Font.OnChange = [this] { Invalidate(); };
}

TiButton::~TiButton() = default;

void TiButton::SetDrawRect(const TRect& value)
{
    if (DrawRect == value) return;
    DrawRect = value;
    Invalidate();
}

void TiButton::SetVisible(bool value)
{
    if (Visible == value) return;
    Visible = value;
    Invalidate();
}

void TiButton::SetMouseDown(bool value)
{
    if (MouseDown == value) return;
    MouseDown = value;
    Invalidate();
}

void TiButton::SetEnabled(bool value)
{
    if (Enabled == value) return;
    Enabled = value;
    Invalidate();
}

void TiButton::SetCaption(const QString& value)
{
    if (Caption == value) return;
    Caption = CheckedText(value);
    Invalidate();
}

void TiButton::SetFont(const TFont& value)
{
    if (!Font.SameAs(value)) Font = value; // the font's notification repaints
}

void TiButton::iMouseDown(Qt::MouseButton, TShiftState, int X, int Y)
{
    // The owner passes on every press it gets; only one on the button presses it, so a press
    // elsewhere that ends over the button is no click.
    if (Enabled && DrawRect.Contains(X, Y)) SetMouseDown(true);
}

void TiButton::iMouseMove(TShiftState, int, int) {}

void TiButton::iMouseUp(Qt::MouseButton, TShiftState, int X, int Y)
{
    // A release with no press on the button does nothing. A release outside after a press clears
    // the press and repaints, but reports no click.
    if (!Enabled || !MouseDown) return;
    SetMouseDown(false);
    if (DrawRect.Contains(X, Y)) DoChange();
}

void TiButton::DoChange()
{
    if (OnChange) OnChange(this);
}

void TiButton::Invalidate()
{
    if (OnInvalidate) OnInvalidate(this);
}

void TiButton::Draw(TCanvas& Canvas, bool ControlEnabled)
{
    iDrawEdge(Canvas, DrawRect, MouseDown ? idesSunken : idesRaised);
    Canvas.Font = Font;
    Canvas.Brush.Style = TBrushStyle::bsClear;
    TRect r = DrawRect;
    iDrawText(Canvas, Caption, r, TiTextFlags{itfHCenter, itfVCenter, itfSingleLine},
              Enabled && ControlEnabled, clBtnFace);
}
