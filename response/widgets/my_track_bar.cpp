#include "response/widgets/my_track_bar.h"

#include "instruments/canvas/canvas_color.h"

#include <QPainter>
#include <QStyleOptionSlider>

LMyTrackBar::LMyTrackBar(QWidget* owner) : QSlider(Qt::Vertical, owner)
{
    // The top is the loudest: the lowest position sits at the top, and the up arrow moves there.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setTickPosition(QSlider::NoTicks);
    setSingleStep(LineLength);
    setPageStep(LineLength);
    setValue((maximum() + minimum()) / 2);
    connect(this, &QSlider::valueChanged, this, [this](int position) {
        if (!settingByProgram) emit userChanged(position);
    });
}

void LMyTrackBar::SetThumbColor(TColor value)
{
    if (ThumbColor == value) return;
    ThumbColor = value;
    update();
}

void LMyTrackBar::SetThumbCrossColor(TColor value)
{
    if (ThumbCrossColor == value) return;
    ThumbCrossColor = value;
    update();
}

void LMyTrackBar::SetThumbLength(int value)
{
    if (ThumbLength == value) return;
    ThumbLength = value;
    update();
}

void LMyTrackBar::SetLineLength(int value)
{
    if (LineLength == value) return;
    LineLength = value;
    setSingleStep(value);
}

void LMyTrackBar::SetPosition(int position)
{
    settingByProgram = true;
    setValue(position);
    settingByProgram = false;
}

QRect LMyTrackBar::ThumbRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

LMyTrackBar::ThumbShapes LMyTrackBar::ThumbGeometry(int left, int top, int right, int bottom)
{
    ThumbShapes s;
    s.fill = QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 3));
    s.triangle[0] = QPoint(left + 1, bottom - 2);
    s.triangle[1] = QPoint(right - 2, bottom - 2);
    s.triangle[2] = QPoint((left + right) / 2, bottom - 3);
    const int h = ((bottom - 2) - (top + 1)) / 2;
    s.crossY = (bottom - 2) - h;
    s.crossLeft = left + 1;
    s.crossRight = right - 1;
    return s;
}

void LMyTrackBar::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    const QRect thumb = ThumbRect();
    if (thumb.isEmpty()) return;
    // The classic rectangle: right and bottom one past the last pixel.
    const ThumbShapes s = ThumbGeometry(thumb.left(), thumb.top(), thumb.right() + 1, thumb.bottom() + 1);
    QPainter painter(this);
    const QColor colour = ToQColor(ThumbColor);
    painter.fillRect(s.fill, colour);
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawPolygon(s.triangle, 3);
    painter.setPen(QPen(ToQColor(ThumbCrossColor), 1));
    painter.drawLine(s.crossLeft, s.crossY, s.crossRight - 1, s.crossY);
}
