// A push button that lives inside another control's drawing: it has no window of its own. The
// owner hands it the mouse and calls Draw; the button asks the owner to repaint through
// OnInvalidate and reports a completed click through OnChange.
#pragma once

#include "instruments/canvas/canvas.h"
#include "instruments/framework/ti_component.h"

#include <QObject>
#include <QString>

class TiButton : public QObject
{
    Q_OBJECT

public:
    explicit TiButton(QObject* parent = nullptr);
    ~TiButton() override;

    const TRect& GetDrawRect() const { return DrawRect; }
    void SetDrawRect(const TRect& value);
    int GetWidth() const { return DrawRect.Right - DrawRect.Left; }
    int GetHeight() const { return DrawRect.Bottom - DrawRect.Top; }
    bool GetVisible() const { return Visible; }
    void SetVisible(bool value); // kept for the owner; Draw does not look at it
    bool GetMouseDown() const { return MouseDown; }
    void SetMouseDown(bool value);
    bool GetEnabled() const { return Enabled; }
    void SetEnabled(bool value);
    const QString& GetCaption() const { return Caption; }
    void SetCaption(const QString& value);
    const TFont& GetFont() const { return Font; }
    void SetFont(const TFont& value);

    // The owner's mouse, in the owner's coordinates.
    void iMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y);
    void iMouseMove(TShiftState Shift, int X, int Y);
    void iMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y);

    void Invalidate();
    // ControlEnabled is the owner's state: a disabled owner greys the caption too.
    void Draw(TCanvas& Canvas, bool ControlEnabled);

    TNotifyEvent OnChange;
    TNotifyEvent OnInvalidate;

protected:
    virtual void DoChange();

private:
    TRect DrawRect;
    bool Visible = true;
    bool MouseDown = false;
    bool Enabled = true;
    QString Caption;
    TFont Font;
};
