#include "editor/page_widgets.h"

#include "instruments/canvas/canvas_color.h"
#include "platform/qt/enter_key.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

ClickPanel::ClickPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    // A keyboard user reaches the button as a mouse user does.
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setLineWidth(1);
    SetLowered(false, ToQColor(clBtnFace));
}

void ClickPanel::SetLowered(bool lowered, const QColor& colour)
{
    setFrameStyle(QFrame::Panel | (lowered ? QFrame::Sunken : QFrame::Raised));
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

bool ClickPanel::IsLowered() const
{
    return frameShadow() == QFrame::Sunken;
}

void ClickPanel::mousePressEvent(QMouseEvent* event)
{
    pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

void ClickPanel::keyPressEvent(QKeyEvent* event)
{
    const bool press = (event->key() == Qt::Key_Space && HoldsNoModifier(*event)) || IsEnterKey(*event);
    // The window's rule lets only the first of a held key's presses reach here.
    if (press) {
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickPanel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = contentsRect().adjusted(2, 2, -2, -2);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

EntryEdit::EntryEdit(QWidget* parent) : LimitedLineEdit(parent) {}

void EntryEdit::ShowAgain(const QString& text)
{
    setText(text);
    end(false);
}

void EntryEdit::keyPressEvent(QKeyEvent* event)
{
    LimitedLineEdit::keyPressEvent(event);
    if (IsReturnOrEnter(event->key())) emit entered();
}

void EntryEdit::focusOutEvent(QFocusEvent* event)
{
    LimitedLineEdit::focusOutEvent(event);
    // Only what the user typed counts on leaving: an edit that merely had the focus would
    // otherwise send its channel's unchanged record. The value shown again after an entry
    // is the program's text, so a second leave sends nothing either.
    if (isModified()) emit entered();
}

MatrixPicture::MatrixPicture(QWidget* parent) : QWidget(parent) {}

void MatrixPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (draw) draw(painter);
}
