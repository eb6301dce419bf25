/*
 * Draws two stacked bevel buttons, steps the position by one on each press or Up/Down key, and
 * repeats the step while the left button is held. A press picks the half under the pointer, steps
 * at once and starts the timer with the long first delay. Repeat then shortens the interval and
 * steps only while the pointer stays over the pressed half. Release or disabling stops the timer
 * and clears pressed_, which paintEvent reads to draw the pressed button sunken.
 */
#include "response/widgets/up_down.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <algorithm>

namespace {
// The wait before the first repeat of a held button; every later repeat comes after kRepeatMs.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;
} // namespace

UpDown::UpDown(QWidget* parent) : QWidget(parent), repeat_(new QTimer(this))
{
    // Like the unit's other controls, a click does not take the keyboard focus away from the
    // edit beside it; the program may still give it the focus.
    setFocusPolicy(Qt::TabFocus);
    connect(repeat_, &QTimer::timeout, this, &UpDown::Repeat);
}

void UpDown::setRange(int minimum, int maximum)
{
    // Bounds given the wrong way round are swapped, and the held position is clamped again:
    // setRange(10, 0) with position 50 gives 0..10 at 10.
    min_ = std::min(minimum, maximum);
    max_ = std::max(minimum, maximum);
    setPosition(position_);
}

void UpDown::setPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
}

QSize UpDown::sizeHint() const
{
    return {20, 22};
}

QRect UpDown::ButtonRect(Button button) const
{
    // The upper half gets height()/2 rows and the lower half the rest: for a height of 21, Up has
    // 10 rows and Down 11.
    const int half = height() / 2;
    return button == Button::Up ? QRect(0, 0, width(), half) : QRect(0, half, width(), height() - half);
}

void UpDown::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (Button b : {Button::Up, Button::Down}) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = ButtonRect(b);
        const bool down = pressed_ && pressedButton_ == b;
        option.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = option.rect.adjusted(3, 1, -3, -1);
        if (down) arrow.rect.translate(1, 1);
        style()->drawPrimitive(b == Button::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &arrow, &painter, this);
    }
    // Tab stops here and Up and Down then step: the user must see where they will act.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(2, 2, -2, -2);
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void UpDown::Step(Button button)
{
    const int proposed = position_ + (button == Button::Up ? 1 : -1);
    // changingEx sees the unclamped value before position_ moves: at max_ 100, Up proposes 101,
    // the position stays at 100, and clicked is still emitted.
    emit changingEx(proposed, button);
    position_ = std::clamp(proposed, min_, max_);
    update();
    emit clicked(button);
}

void UpDown::Repeat()
{
    repeat_->setInterval(kRepeatMs);
    // A pointer dragged off the pressed half pauses the stepping without stopping the timer, so
    // moving it back resumes the repeat.
    if (pressed_ && ButtonRect(pressedButton_).contains(mapFromGlobal(QCursor::pos()))) Step(pressedButton_);
}

void UpDown::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) return;
    pressed_ = true;
    // Any point outside the upper half counts as Down.
    pressedButton_ = ButtonRect(Button::Up).contains(event->position().toPoint()) ? Button::Up : Button::Down;
    update();
    Step(pressedButton_);
    repeat_->start(kFirstRepeatMs);
}

void UpDown::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    pressed_ = false;
    repeat_->stop();
    update();
}

void UpDown::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Up) {
        Step(Button::Up);
    } else if (event->key() == Qt::Key_Down) {
        Step(Button::Down);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void UpDown::changeEvent(QEvent* event)
{
    // Once disabled, the control may never see the release, so the held state and timer are
    // cleared here.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        pressed_ = false;
        repeat_->stop();
    }
    QWidget::changeEvent(event);
}
