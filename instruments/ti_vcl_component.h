#pragma once
// The window-level half of an instrument control: input events translated the way the
// controls expect them (clicks synthesised from press and release, keys routed once, the
// focus chain for the keys a control does not want), the lock around drawing, a private
// timer, and transparency over the parent.

#include "instruments/ti_component.h"

#include <mutex>

class QTimer;

class TiVCLComponent : public TiComponent
{
    Q_OBJECT

public:
    explicit TiVCLComponent(QWidget* parent = nullptr);
    ~TiVCLComponent() override;

    void Lock() override;
    void Unlock() override;

    bool GetTimerRunning() const override;
    void TimerStart(int InitialDelay, int Interval) override;
    void TimerStop() override;
    TNotifyEvent OnTimerTick;

    bool GetTransparent() const { return Transparent; }
    virtual void SetTransparent(bool value);

    void SetBounds(int left, int top, int width, int height) override;

protected:
    void DrawBackGround(TCanvas& Canvas, TColor Color) override;

    // Which keys the control takes itself; the others move the focus as dialog keys do.
    bool WantsKey(int key, Qt::KeyboardModifiers modifiers);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void TimerTick();

    std::recursive_mutex LockMutex;
    bool Destroying = false;
    bool Transparent = false;
    QTimer* PrivateTimer = nullptr;
    bool FirstTickPending = false;
    int TimerInterval = 0;
    // A left press that began on the control; its release inside makes a click.
    bool Clicked = false;
};

// The base every concrete control derives from; it adds nothing of its own.
class TiCustomComponent : public TiVCLComponent
{
    Q_OBJECT

public:
    using TiVCLComponent::TiVCLComponent;
};
