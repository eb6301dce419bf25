#include "instruments/framework/ti_vcl_component.h"

#include "instruments/opc/i_opc_item.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace {

int MouseX(const QMouseEvent* e)
{
    return static_cast<int>(e->position().x());
}

int MouseY(const QMouseEvent* e)
{
    return static_cast<int>(e->position().y());
}

TShiftState ShiftOf(const QMouseEvent* e, bool isDouble = false)
{
    return TShiftState{e->modifiers(), e->buttons(), isDouble};
}

// Focus that comes and goes with the window's activation or a popup is not a move between
// controls: the control's own focus state follows it, Enter and Exit do not fire.
bool MovesBetweenControls(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

bool IsArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

TiVCLComponent::TiVCLComponent(QWidget* parent)
    : TiComponent(parent),
      OPCItemManager(std::make_unique<TiOPCItemManager>(static_cast<TiOPCItemOwner*>(this)))
{
    OPCItemManager->OnGetDesigning = [this](QObject*, bool& designing) { designing = GetIsDesigning(); };
    OPCItemManager->OnNewData = [this](QObject* item) { OPCNewData(item); };
    OPCItemManager->OnGetDataType = [this](const QString& name, TTypeKind& kind) {
        PropertyVarType(name, kind);
    };
}

TiVCLComponent::~TiVCLComponent()
{
    // A paint that still arrives now must not wait on a lock that is about to go.
    Destroying = true;
    TimerStop();
    // The items unsubscribe while the control they ask is still whole.
    OPCItemManager.reset();
}

void TiVCLComponent::Lock()
{
    if (!Destroying) LockMutex.lock();
}

void TiVCLComponent::Unlock()
{
    if (!Destroying) LockMutex.unlock();
}

// ---- private timer

bool TiVCLComponent::GetTimerRunning() const
{
    return PrivateTimer && PrivateTimer->isActive();
}

int TiVCLComponent::TimerPeriod(int milliseconds)
{
    return milliseconds <= 0 ? 0 : std::max(milliseconds, kMinTimerPeriod);
}

void TiVCLComponent::TimerStart(int InitialDelay, int Interval)
{
    if (GetTimerRunning()) return;
    InitialDelay = TimerPeriod(InitialDelay);
    Interval = TimerPeriod(Interval);
    TimerInterval = Interval;
    int first = 0;
    if (InitialDelay != 0) {
        first = InitialDelay;
        FirstTickPending = true;
    } else if (Interval != 0) {
        first = Interval;
        FirstTickPending = false;
    } else {
        return;
    }
    if (!PrivateTimer) {
        PrivateTimer = new QTimer(this);
        connect(PrivateTimer, &QTimer::timeout, this, [this] { TimerTick(); });
    }
    PrivateTimer->start(first);
}

void TiVCLComponent::TimerStop()
{
    FirstTickPending = false;
    if (PrivateTimer) PrivateTimer->stop();
}

void TiVCLComponent::TimerTick()
{
    if (FirstTickPending) {
        FirstTickPending = false;
        // With no interval after the delay the timer was meant to fire once: an interval
        // of 0 would otherwise tick on every pass of the event loop.
        if (TimerInterval > 0)
            PrivateTimer->start(TimerInterval);
        else
            PrivateTimer->stop();
    }
    try {
        if (OnTimerTick) OnTimerTick(this);
    } catch (...) {
    }
}

// ---- transparency: Qt composes the parent under a control that does not paint opaquely

void TiVCLComponent::SetTransparent(bool value)
{
    if (Transparent == value) return;
    Transparent = value;
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
    BackGroundChange();
}

void TiVCLComponent::DrawBackGround(TCanvas& Canvas, TColor Color)
{
    if (SkipBackGround) return;
    if (Transparent) {
        ResetBackGroundChange();
        return; // the off-screen image starts clear: the parent shows through
    }
    TiComponent::DrawBackGround(Canvas, Color);
}

void TiVCLComponent::resizeEvent(QResizeEvent* event)
{
    TiComponent::resizeEvent(event);
    // Layouts and parents resize with Qt's own calls, past SetBounds: the cached background
    // must still follow the size and be drawn again.
    try {
        const QSize size = event->size();
        if (HasBackGroundBitmap() &&
            QSize(GetBackGroundBitmap().Width(), GetBackGroundBitmap().Height()) != size) {
            ReleaseBackGroundBitmap();
            BackGroundChange();
        }
    } catch (...) {
    }
}

void TiVCLComponent::SetBounds(int left, int top, int w, int h)
{
    const QRect bounds = ClampedBounds(left, top, w, h);
    if (geometry() == bounds) return;
    // The cached background goes before the widget takes the new size, so the resize event
    // of a visible control finds nothing left to do and the change repaints once.
    if (bounds.size() != size()) ReleaseBackGroundBitmap();
    TiComponent::SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    BackGroundChange();
}

// ---- keys

bool TiVCLComponent::WantsKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (!tab && !IsArrow(key)) return true; // every other key, Return and Escape included
    if (tab && (modifiers & Qt::ControlModifier)) return true;
    int charCode = key;
    int result = 0;
    try {
        iWantSpecialKey(charCode, result);
    } catch (...) {
        result = 0;
    }
    return result != 0;
}

bool TiVCLComponent::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int key = ke->key();
        const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
        if (tab || IsArrow(key)) {
            if (WantsKey(key, ke->modifiers())) {
                keyPressEvent(ke); // taken by the control: no focus move
                return true;
            }
            if (IsArrow(key) && !(ke->modifiers() & Qt::AltModifier)) {
                // Arrows move through the focus chain as Tab does, as the forms did.
                focusNextPrevChild(key == Qt::Key_Right || key == Qt::Key_Down);
                return true;
            }
        }
    }
    return TiComponent::event(event);
}

void TiVCLComponent::keyPressEvent(QKeyEvent* event)
{
    // Taken here, the key does not travel on to the parent control as well. KeyDown, KeyPress
    // and KeyUp swallow what their handlers throw.
    event->accept();
    int key = event->key();
    KeyDown(key, event->modifiers());
    // A key that KeyDown took (Key := 0) still brings its character, as the character message
    // followed the key message whatever the key handler did.
    const QString text = event->text();
    if (!text.isEmpty()) {
        QChar ch = text.at(0);
        KeyPress(ch);
    }
}

void TiVCLComponent::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    // A held key repeats its press alone: the release comes once, when the key goes up.
    if (event->isAutoRepeat()) return;
    int key = event->key();
    KeyUp(key, event->modifiers());
}

// ---- mouse

void TiVCLComponent::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    try {
        if (event->button() == Qt::LeftButton) Clicked = true;
        MouseDown(event->button(), ShiftOf(event), MouseX(event), MouseY(event));
    } catch (...) {
    }
}

void TiVCLComponent::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    try {
        const bool click = event->button() == Qt::LeftButton && Clicked;
        if (event->button() == Qt::LeftButton) Clicked = false;
        if (click && rect().contains(MouseX(event), MouseY(event))) Click();
        MouseUp(event->button(), ShiftOf(event), MouseX(event), MouseY(event));
    } catch (...) {
    }
}

void TiVCLComponent::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a double click and a press, never a click.
    event->accept();
    try {
        if (event->button() == Qt::LeftButton) {
            Clicked = false;
            DblClick();
        }
        MouseDown(event->button(), ShiftOf(event, true), MouseX(event), MouseY(event));
    } catch (...) {
    }
}

void TiVCLComponent::mouseMoveEvent(QMouseEvent* event)
{
    try {
        MouseMove(ShiftOf(event), MouseX(event), MouseY(event));
    } catch (...) {
    }
}

void TiVCLComponent::wheelEvent(QWheelEvent* event)
{
    bool handled = false;
    try {
        const TPoint pos{static_cast<int>(event->position().x()), static_cast<int>(event->position().y())};
        handled =
            iMouseWheel(event->angleDelta().y(), TShiftState{event->modifiers(), event->buttons()}, pos);
    } catch (...) {
    }
    event->setAccepted(handled);
}

// ---- focus

void TiVCLComponent::focusInEvent(QFocusEvent* event)
{
    try {
        iDoSetFocus();
        if (OnEnter && MovesBetweenControls(event)) OnEnter(this);
    } catch (...) {
    }
    TiComponent::focusInEvent(event);
}

void TiVCLComponent::focusOutEvent(QFocusEvent* event)
{
    try {
        iDoKillFocus();
        if (OnExit && MovesBetweenControls(event)) OnExit(this);
    } catch (...) {
    }
    TiComponent::focusOutEvent(event);
}
