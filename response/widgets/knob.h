// A rotary knob drawn from pictures: a round background and a small pointer that travels on a
// circle inside it. The user drags the pointer, holds the button on the knob (the value then
// steps toward the cursor) or uses the Up and Down keys. KIND1 is bounded, 50° to 310°; KIND2
// is endless, its Min and Max at the same place straight up. White in every picture is
// transparent, and the knob has no background of its own.
#pragma once

#include "response/widgets/knob_circle.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QTimer;

enum KIND
{
    KIND1 = 0,
    KIND2 = 1
};

class L_Knob : public QWidget
{
    Q_OBJECT
public:
    // Where the cursor is, in the knob's own coordinates; read by the press-and-hold timer.
    using CursorSource = std::function<QPoint()>;

    explicit L_Knob(QWidget* owner = nullptr);

    // What a form does once every property is set: the timer takes Interval, the path and the
    // step angle are laid out for the pictures, the kind and the range, OnChange is raised once
    // and the pointer goes to the angle of Value.
    void Loaded();

    // Min, Max and the pictures lay the pointer's path out again and put the pointer at the angle
    // of Value, without OnChange. The kind alone puts the pointer back at the start of its travel
    // (Value and the step angle stay until Loaded).
    KIND GetKind() const { return Kind; }
    void _set_kind(KIND k);
    int GetMax() const { return Max; }
    void _set_max(int v); // not above Min: Min + 1
    int GetMin() const { return Min; }
    void _set_min(int v); // also sets Value; not below Max: Max - 1
    int GetValue() const { return Value; }
    // Beyond Min or Max the value is clamped silently and the pointer stays where it was.
    void _set_value(int v);

    unsigned GetDelay() const { return Delay; }
    void SetDelay(unsigned ms) { Delay = ms; }
    unsigned GetPageSize() const { return PageSize; }
    void SetPageSize(unsigned step) { PageSize = step; }
    unsigned GetInterval() const { return Interval; }
    void SetInterval(unsigned ms);

    // A null picture is ignored. The background gives the knob its size and round outline.
    const QImage& _get_bgpic() const { return BGPic; }
    void _set_bgpic(const QImage& picture);
    const QImage& _get_cppic() const { return CPPic; }
    void _set_cppic(const QImage& picture);
    // Shown while the pointer is dragged; only stored.
    const QImage& _get_cpppic() const { return CPPPic; }
    void _set_cpppic(const QImage& picture);

    // Angle of the pointer's centre.
    double _read_angle() const;
    // Direction of the last turn: true clockwise, the value rising.
    bool GetRotate() const { return Rotate; }
    // The pointer straight to the angle of Value.
    void Refresh();

    double _value2angle(std::int64_t v) const;
    int _angle2value(double a) const;

    const LCircle& Path() const { return path; }
    QPoint ControlPoint() const { return {ctrlPoint.x, ctrlPoint.y}; }
    // Where the pointer picture is drawn now.
    QRect PointerRect() const;
    double StepAngle() const { return stepAngle; }
    bool IsMoving() const { return moving; }

    void SetCursorSource(CursorSource source);

signals:
    void OnChange(L_Knob* sender);
    void OnEnter(L_Knob* sender);
    void OnExit(L_Knob* sender);
    void OnKeyDown(L_Knob* sender, int key, Qt::KeyboardModifiers shift);
    void OnKeyUp(L_Knob* sender, int key, Qt::KeyboardModifiers shift);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void _set_step();
    void Reload();
    void _change();
    void _draw_ctrl_pnt(KnobPoint point);
    const QImage& ShownPointer() const;
    double CursorAngle(QPoint at) const;

    // Press and hold on the knob's body.
    void MouseDown();
    void MouseMove(QPoint at);
    void MouseUp();
    void trTimer();
    bool _is_sp_move(QPoint at);
    void _stmove_ctrl_pnt_kind1(QPoint cursor);
    void _stmove_ctrl_pnt_kind2(QPoint cursor);

    // Dragging the pointer.
    void imMouseDown(QPoint at);
    void imMouseMove(QPoint at);
    void imMouseUp();
    void _move_ctrl_pnt_kind1(QPoint cursor);
    void _move_ctrl_pnt_kind2(QPoint cursor);
    void _dmove_ctrl_pnt_kind1(double x);
    void _dmove_ctrl_pnt_kind2(double x);

    // Gliding: one step of the step angle per Delay ms on a timer.
    void _smove_ctrl_pnt_kind1(double x);
    void _smove_ctrl_pnt_kind2(double x);
    void StartGlide(double target);
    void GlideFrame();
    void FinishGlide();
    void StopGlide();

    KIND Kind = KIND1;
    int Max = 100;
    int Min = 0;
    int Value = 0;
    unsigned Delay = 10;
    unsigned PageSize = 2;
    unsigned Interval = 50;
    bool Rotate = true;
    QImage BGPic, CPPic, CPPPic;
    // The pictures as drawn, white made transparent.
    QImage bgShown, cpShown, cppShown;

    LCircle path;
    KnobPoint ctrlPoint;
    double stepAngle = 1.0;
    bool pressed = false;
    bool dragging = false;
    bool moving = false; // a glide is running
    bool pageDone = false;
    std::optional<QPoint> lastSeen; // cursor point at the last movement test
    QTimer* trRepeat;
    QTimer* glideTimer;
    double glideAt = 0.0;     // current angle of a glide, not wrapped
    double glideTarget = 0.0; // its end, on the same unwrapped scale
    bool glideUp = true;
    CursorSource cursor;
};
