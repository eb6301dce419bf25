#include "response/widgets/url_label.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/drawing_limits.h"
#include "instruments/framework/url_opener.h"
#include "platform/tcolor.h"

#include <QDir>
#include <QMouseEvent>
#include <QUrl>

TUnlURLLabel::TUnlURLLabel(QWidget* owner) : QLabel(owner)
{
    // An address is shown as it stands, never read as markup.
    setTextFormat(Qt::PlainText);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, ToQColor(clBlue));
    setPalette(p);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void TUnlURLLabel::SetURL(const QString& url)
{
    // Shown as the caption, so held to the labels' rule for texts on one line.
    CheckedText(url);
    URL = url;
    setText(url);
}

void TUnlURLLabel::Click()
{
    emit OnClick(this);
    // An empty address becomes an empty URL, which the desktop's opener refuses. An address
    // without a scheme is a path, a relative one from the working folder, as the shell's open
    // takes it.
    OpenUrl(QUrl::fromUserInput(URL, QDir::currentPath(), QUrl::AssumeLocalFile));
}

void TUnlURLLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) pressed = true;
    QLabel::mousePressEvent(event);
}

void TUnlURLLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        event->button() == Qt::LeftButton && pressed && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) Click();
}
