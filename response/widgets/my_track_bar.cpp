#include "response/widgets/my_track_bar.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/drawing_limits.h"
#include "platform/tcolor.h"
#include "response/widgets/wheel_focus.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// Width of the selection channel across the track, in pixels.
constexpr int kSelectionChannelWidth = 8;

// The application's style with this fader's thumb size: ThumbLength across the track and half
// of it, made odd, along the track, as the classic track bar sizes a thumb of that length.
class ThumbLengthStyle : public QProxyStyle
{
public:
    ThumbLengthStyle(QStyle* base, const LMyTrackBar* owner) : QProxyStyle(base), fader(owner) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // A thumb is never wider than the fader across its track: past that it only costs memory
        // in every paint.
        const int length = std::min(fader->GetThumbLength(), fader->width());
        if (length > 0) {
            if (metric == PM_SliderThickness || metric == PM_SliderControlThickness) return length;
            if (metric == PM_SliderLength) return (length / 2) | 1;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    const LMyTrackBar* fader;
};

} // namespace

LMyTrackBar::LMyTrackBar(QWidget* owner) : QSlider(Qt::Vertical, owner)
{
    // The top is the loudest: the lowest position sits at the top, and the up arrow moves there.
    setInvertedAppearance(true);
    setInvertedControls(true);
    setTickPosition(QSlider::NoTicks);
    setSingleStep(LineLength);
    setPageStep(LineLength);
    // The classic track bar's own range, until the form sets one.
    setRange(0, 10);
    setValue((maximum() + minimum()) / 2);
    TakeWheelOnlyWithFocus(this);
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
    CheckedSize(value);
    if (ThumbLength == value) return;
    ThumbLength = value;
    if (thumbStyle == nullptr) {
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        if (base == nullptr) return;
        thumbStyle = new ThumbLengthStyle(base, this);
        thumbStyle->setParent(this);
        setStyle(thumbStyle);
    }
    // The style reads the length anew; the thumb's place and size follow at once.
    updateGeometry();
    update();
}

void LMyTrackBar::SetEnableRange(bool value)
{
    if (EnableRange == value) return;
    EnableRange = value;
    update();
}

void LMyTrackBar::SetSelStart(int value)
{
    if (SelStart == value) return;
    SelStart = value;
    if (EnableRange) update();
}

void LMyTrackBar::SetSelEnd(int value)
{
    if (SelEnd == value) return;
    SelEnd = value;
    if (EnableRange) update();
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

int LMyTrackBar::RowOfPosition(int position) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int length = ThumbRect().height();
    const int offset =
        QStyle::sliderPositionFromValue(minimum(), maximum(), std::clamp(position, minimum(), maximum()),
                                        height() - length, option.upsideDown);
    return offset + length / 2;
}

QRect LMyTrackBar::SelectionChannel() const
{
    const QRect thumb = ThumbRect();
    const int centre = thumb.isEmpty() ? width() / 2 : thumb.center().x();
    const int top = RowOfPosition(minimum());
    const int bottom = RowOfPosition(maximum());
    return QRect(
        QPoint(centre - kSelectionChannelWidth / 2, std::min(top, bottom) - 2),
        QPoint(centre - kSelectionChannelWidth / 2 + kSelectionChannelWidth - 1, std::max(top, bottom) + 2));
}

void LMyTrackBar::PaintSelection(QPainter& painter) const
{
    // A sunken white channel over the style's groove, the selection in the highlight colour;
    // the thumb stays on top.
    const QRect channel = SelectionChannel();
    painter.save();
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(ThumbRect())));
    painter.fillRect(channel, ToQColor(clWindow));
    painter.fillRect(QRect(channel.left(), channel.top(), channel.width(), 1), ToQColor(clBtnShadow));
    painter.fillRect(QRect(channel.left(), channel.top(), 1, channel.height()), ToQColor(clBtnShadow));
    painter.fillRect(QRect(channel.right(), channel.top(), 1, channel.height()), ToQColor(clBtnHighlight));
    painter.fillRect(QRect(channel.left(), channel.bottom(), channel.width(), 1), ToQColor(clBtnHighlight));
    if (SelEnd > SelStart) {
        const int a = RowOfPosition(SelStart);
        const int b = RowOfPosition(SelEnd);
        painter.fillRect(
            QRect(QPoint(channel.left() + 2, std::min(a, b)), QPoint(channel.right() - 2, std::max(a, b))),
            ToQColor(clHighlight));
    }
    painter.restore();
}

LMyTrackBar::ThumbShapes LMyTrackBar::ThumbGeometry(int left, int top, int right, int bottom)
{
    // No widget has pixels beyond the largest offset either way; the corners' arithmetic below
    // then stays within int.
    auto pixel = [](int v) { return std::clamp(v, -kMaxScreenExtent, kMaxScreenExtent); };
    left = pixel(left);
    top = pixel(top);
    right = pixel(right);
    bottom = pixel(bottom);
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
    if (EnableRange) PaintSelection(painter);
    const QColor colour = ToQColor(ThumbColor);
    painter.fillRect(s.fill, colour);
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawPolygon(s.triangle, 3);
    painter.setPen(QPen(ToQColor(ThumbCrossColor), 1));
    painter.drawLine(s.crossLeft, s.crossY, s.crossRight - 1, s.crossY);
}
