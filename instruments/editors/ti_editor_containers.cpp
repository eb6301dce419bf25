#include "instruments/editors/ti_editor_containers.h"

#include "instruments/canvas/canvas.h"

#include <QPainter>

bool TiComponentEditorPageControl::event(QEvent* e)
{
    return iEditorHandleTabKey(this, e) || QTabWidget::event(e);
}

TiComponentEditorButton::TiComponentEditorButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent)
{
    // Return presses the button when it has the focus, by the rule of the form it stands on; it
    // never becomes the form's default, which Qt would move to it from the other buttons.
    setAutoDefault(false);
}

bool TiComponentEditorButton::event(QEvent* e)
{
    return iEditorHandleTabKey(this, e) || QPushButton::event(e);
}

TiComponentEditorPanel::TiComponentEditorPanel(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

TiPaintBox::TiPaintBox(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TiPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TCanvas canvas(&painter);
    if (OnPaint) OnPaint(this, canvas);
}
