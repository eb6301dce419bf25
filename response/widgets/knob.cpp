#include "response/widgets/knob.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

// The knob's step-by-step story, for a developer chasing its movements; silent unless enabled
// (QT_LOGGING_RULES="dsp.widgets.knob.debug=true").
Q_LOGGING_CATEGORY(lcKnob, "dsp.widgets.knob", QtInfoMsg)

namespace {

constexpr double kKind1Start = 50.0;
constexpr double kKind1Travel = 260.0;
constexpr double kKind1End = kKind1Start + kKind1Travel;
constexpr double kKind2Start = 180.0;
// A drag on a bounded knob ignores a cursor this far from the pointer: it has jumped across
// the gap at the bottom rather than turned the knob.
constexpr double kDragReach = 100.0;
constexpr int kPathMargin = 10;

QImage WhiteTransparent(const QImage& picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu) line[x] = 0;
    }
    return image;
}

int Milliseconds(unsigned ms)
{
    return static_cast<int>(std::min<unsigned>(ms, std::numeric_limits<int>::max()));
}

int ClampToInt(std::int64_t v)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double Wrap360(double a)
{
    double d = std::fmod(a, 360.0);
    if (d < 0.0) d += 360.0;
    return d >= 360.0 ? 0.0 : d;
}

} // namespace

L_Knob::L_Knob(QWidget* owner)
    : QWidget(owner), trRepeat(new QTimer(this)), glideTimer(new QTimer(this)),
      cursor([this] { return mapFromGlobal(QCursor::pos()); })
{
    setFocusPolicy(Qt::StrongFocus);
    // Named, so that whoever watches the knob can find its steps.
    trRepeat->setObjectName(QStringLiteral("trRepeat"));
    glideTimer->setObjectName(QStringLiteral("glideTimer"));
    trRepeat->setInterval(Milliseconds(Interval));
    connect(trRepeat, &QTimer::timeout, this, &L_Knob::trTimer);
    connect(glideTimer, &QTimer::timeout, this, &L_Knob::GlideFrame);
    path.SetCenter(width() / 2, height() / 2);
    path.SetRadius(static_cast<unsigned>(std::max(0, width() / 2)));
    _set_step();
    ctrlPoint = path.PointAtAngle(_value2angle(Value));
}

void L_Knob::SetCursorSource(CursorSource source)
{
    cursor = std::move(source);
}

void L_Knob::SetInterval(unsigned ms)
{
    Interval = ms;
    trRepeat->setInterval(Milliseconds(ms));
}

void L_Knob::_set_step()
{
    const double span = static_cast<double>(static_cast<std::int64_t>(Max) - Min);
    stepAngle = (Kind == KIND1 ? kKind1Travel : 360.0) / span;
}

void L_Knob::Reload()
{
    StopGlide();
    _set_step();
    path.SetCenter(width() / 2, height() / 2);
    // A background smaller than the pointer and its margin leaves the pointer at the centre.
    path.SetRadius(static_cast<unsigned>(std::max(0, width() / 2 - CPPic.width() / 2 - kPathMargin)));
    _draw_ctrl_pnt(path.PointAtAngle(_value2angle(Value)));
}

void L_Knob::_set_kind(KIND k)
{
    // Only the kind changes: the pointer goes back to where the kind's travel begins, and the
    // step angle waits for Loaded or a range setter.
    Kind = k;
    StopGlide();
    _draw_ctrl_pnt(path.PointAtAngle(Kind == KIND1 ? kKind1Start : kKind2Start));
}

void L_Knob::Loaded()
{
    qCDebug(lcKnob, "FMax=%d", Max);
    SetInterval(Interval);
    Reload();
    _change();
}

void L_Knob::_set_max(int v)
{
    Max = v > Min ? v : Min + 1;
    Reload();
}

void L_Knob::_set_min(int v)
{
    if (v < Max) {
        Min = Value = v;
    } else {
        Min = Value = Max - 1;
    }
    Reload();
}

void L_Knob::_set_value(int v)
{
    if (v > Max) {
        Value = Max;
        return;
    }
    if (v < Min) {
        Value = Min;
        return;
    }
    Value = v;
    _change();
    StopGlide();
    if (Kind == KIND1)
        _dmove_ctrl_pnt_kind1(_value2angle(Value));
    else
        _dmove_ctrl_pnt_kind2(_value2angle(Value));
}

void L_Knob::Refresh()
{
    StopGlide();
    if (Kind == KIND1)
        _dmove_ctrl_pnt_kind1(_value2angle(Value));
    else
        _dmove_ctrl_pnt_kind2(_value2angle(Value));
}

void L_Knob::_set_bgpic(const QImage& picture)
{
    if (picture.isNull()) return;
    BGPic = picture;
    bgShown = WhiteTransparent(picture);
    resize(picture.size());
    setMask(QRegion(0, 0, picture.width(), picture.height(), QRegion::Ellipse));
    Reload();
    update();
}

void L_Knob::_set_cppic(const QImage& picture)
{
    if (picture.isNull()) return;
    CPPic = picture;
    cpShown = WhiteTransparent(picture);
    Reload();
    update();
}

void L_Knob::_set_cpppic(const QImage& picture)
{
    if (picture.isNull()) return;
    CPPPic = picture;
    cppShown = WhiteTransparent(picture);
    if (dragging) update();
}

double L_Knob::_read_angle() const
{
    return path.AngleOfPoint(ctrlPoint.x, ctrlPoint.y);
}

double L_Knob::_value2angle(std::int64_t v) const
{
    const double span = static_cast<double>(static_cast<std::int64_t>(Max) - Min);
    // Taken as doubles: any v the caller has, however far outside the range, gives an angle.
    const double share = (static_cast<double>(v) - Min) / span;
    if (Kind == KIND1) return kKind1Start + share * kKind1Travel;
    const double b = share * 360.0;
    return b >= 180.0 ? b - 180.0 : b + 180.0;
}

int L_Knob::_angle2value(double a) const
{
    const double span = static_cast<double>(static_cast<std::int64_t>(Max) - Min);
    double q = 0.0;
    if (Kind == KIND1) {
        q = (a - kKind1Start) / kKind1Travel * span;
    } else {
        const double shifted = a >= 180.0 ? a - 180.0 : a + 180.0;
        q = shifted / 360.0 * span;
    }
    if (!std::isfinite(q)) return Value;
    // The bounded knob truncates the share and adds Min; the endless one truncates the sum, so
    // that a negative range counts toward zero from its own values.
    const double v = Kind == KIND1 ? q : q + Min;
    // The angle of a value, turned back, can land a hair beside it; that is still the value.
    const double whole = std::round(v);
    const double t = std::abs(v - whole) <= 1e-9 * std::max(1.0, std::abs(v)) ? whole : std::trunc(v);
    const std::int64_t n = static_cast<std::int64_t>(std::clamp(t, -9.0e18, 9.0e18));
    return ClampToInt(Kind == KIND1 ? n + Min : n);
}

void L_Knob::_change()
{
    emit OnChange(this);
}

const QImage& L_Knob::ShownPointer() const
{
    // Without a picture of its own the dragged pointer keeps its usual look.
    return dragging && !cppShown.isNull() ? cppShown : cpShown;
}

QRect L_Knob::PointerRect() const
{
    const QImage& pointer = ShownPointer();
    return {ctrlPoint.x - pointer.width() / 2, ctrlPoint.y - pointer.height() / 2, pointer.width(),
            pointer.height()};
}

void L_Knob::_draw_ctrl_pnt(KnobPoint point)
{
    ctrlPoint = point;
    update();
}

double L_Knob::CursorAngle(QPoint at) const
{
    return path.AngleOfPoint(at.x(), at.y());
}

void L_Knob::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!bgShown.isNull()) painter.drawImage(0, 0, bgShown);
    const QImage& pointer = ShownPointer();
    if (!pointer.isNull()) painter.drawImage(PointerRect().topLeft(), pointer);
}

void L_Knob::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (!CPPic.isNull() && PointerRect().contains(at)) {
        if (event->button() == Qt::LeftButton) imMouseDown(at);
    } else if (event->button() == Qt::LeftButton) {
        MouseDown();
    }
    event->accept();
}

void L_Knob::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (dragging)
        imMouseMove(at);
    else
        MouseMove(at);
}

void L_Knob::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    if (dragging)
        imMouseUp();
    else
        MouseUp();
}

void L_Knob::MouseDown()
{
    if (moving) return;
    pressed = true;
    pageDone = false;
    trRepeat->start();
}

void L_Knob::MouseMove(QPoint at)
{
    if (!pressed) return;
    if (Kind == KIND1) {
        pageDone = false;
        // Restarting a running timer would hold its next step back for as long as the mouse
        // keeps moving.
        if (!trRepeat->isActive()) trRepeat->start();
    } else if (_is_sp_move(at)) {
        _stmove_ctrl_pnt_kind2(at);
    }
}

void L_Knob::MouseUp()
{
    pressed = false;
    pageDone = true;
    trRepeat->stop();
}

void L_Knob::trTimer()
{
    if (!pressed || pageDone) {
        trRepeat->stop();
        return;
    }
    const QPoint at = cursor ? cursor() : QPoint();
    if (Kind == KIND1)
        _stmove_ctrl_pnt_kind1(at);
    else
        _stmove_ctrl_pnt_kind2(at);
}

bool L_Knob::_is_sp_move(QPoint at)
{
    if (lastSeen == at) return false;
    lastSeen = at;
    return true;
}

void L_Knob::_stmove_ctrl_pnt_kind1(QPoint cursorPoint)
{
    const double c = CursorAngle(cursorPoint);
    const double p = _read_angle();
    if (std::abs(c - p) <= stepAngle) return;
    const int before = Value;
    if (c > p) {
        Rotate = true;
        const std::int64_t next = static_cast<std::int64_t>(Value) + PageSize;
        qCDebug(lcKnob, "new value=%lld, FMax=%d", static_cast<long long>(next), Max);
        Value = static_cast<int>(std::min<std::int64_t>(Max, next));
        if (_value2angle(Value) > c) pageDone = true;
    } else {
        Rotate = false;
        const std::int64_t next = static_cast<std::int64_t>(Value) - PageSize;
        qCDebug(lcKnob, "new value=%lld, FMin=%d", static_cast<long long>(next), Min);
        Value = static_cast<int>(std::max<std::int64_t>(Min, next));
        if (_value2angle(Value) < c) pageDone = true;
    }
    StopGlide();
    _draw_ctrl_pnt(path.PointAtAngle(_value2angle(Value)));
    if (Value != before) _change();
}

void L_Knob::_stmove_ctrl_pnt_kind2(QPoint cursorPoint)
{
    const double c = CursorAngle(cursorPoint);
    const double p = _read_angle();
    if (std::abs(c - p) <= stepAngle) return;
    StopGlide();
    const double ahead = c < p ? c + 360.0 : c;
    const std::int64_t span = static_cast<std::int64_t>(Max) - Min;
    std::int64_t next = Value;
    if (ahead - p < 180.0) {
        Rotate = true;
        next += PageSize;
        // Past Max the count goes on from Min: both are the same place on an endless knob. A
        // page larger than the whole turn goes round as often as it takes.
        if (next > Max) next -= span * ((next - Max + span - 1) / span);
    } else {
        Rotate = false;
        next -= PageSize;
        if (next < Min) next += span * ((Min - next + span - 1) / span);
    }
    Value = static_cast<int>(next);
    const double angle = _value2angle(Value);
    qCDebug(lcKnob, "n_agl=%lf", angle);
    qCDebug(lcKnob, "d_agl=%lf, c_agl=%lf", c, p);
    _draw_ctrl_pnt(path.PointAtAngle(angle));
    _change();
}

void L_Knob::imMouseDown(QPoint at)
{
    dragging = true;
    StopGlide();
    update();
    if (Kind == KIND1)
        _move_ctrl_pnt_kind1(at);
    else
        _move_ctrl_pnt_kind2(at);
}

void L_Knob::imMouseMove(QPoint at)
{
    if (!dragging) return;
    if (Kind == KIND1) {
        if (std::abs(CursorAngle(at) - _read_angle()) > kDragReach) return;
        _move_ctrl_pnt_kind1(at);
    } else {
        _move_ctrl_pnt_kind2(at);
    }
}

void L_Knob::imMouseUp()
{
    dragging = false;
    update();
}

void L_Knob::_move_ctrl_pnt_kind1(QPoint cursorPoint)
{
    const double c = CursorAngle(cursorPoint);
    if (c < kKind1Start) {
        _dmove_ctrl_pnt_kind1(kKind1Start);
    } else if (c > kKind1End) {
        _dmove_ctrl_pnt_kind1(kKind1End);
    } else if (std::abs(c - _read_angle()) > stepAngle) {
        _dmove_ctrl_pnt_kind1(c);
    }
}

void L_Knob::_move_ctrl_pnt_kind2(QPoint cursorPoint)
{
    const double c = CursorAngle(cursorPoint);
    if (std::abs(c - _read_angle()) > stepAngle) _dmove_ctrl_pnt_kind2(c);
}

void L_Knob::_dmove_ctrl_pnt_kind1(double x)
{
    const double p = _read_angle();
    if (x > p) Rotate = true;
    if (x < p) Rotate = false;
    _draw_ctrl_pnt(path.PointAtAngle(x));
    const int before = Value;
    Value = _angle2value(x);
    if (Value != before) _change();
}

void L_Knob::_dmove_ctrl_pnt_kind2(double x)
{
    const double p = _read_angle();
    const double ahead = x < p ? x + 360.0 : x;
    Rotate = ahead - p < 180.0;
    _draw_ctrl_pnt(path.PointAtAngle(x));
    const int before = Value;
    Value = _angle2value(x);
    if (Value != before) _change();
}

void L_Knob::keyPressEvent(QKeyEvent* event)
{
    emit OnKeyDown(this, event->key(), event->modifiers());
    const int key = event->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int before = Value;
    if (Kind == KIND1) {
        if (key == Qt::Key_Up && Value < Max) ++Value;
        if (key == Qt::Key_Down && Value > Min) --Value;
    } else {
        // On an endless knob Max is where Min is, so the count never rests on Max going up.
        const std::int64_t next = static_cast<std::int64_t>(Value) + (key == Qt::Key_Up ? 1 : -1);
        Value = next >= Max ? Min : next < Min ? Max : static_cast<int>(next);
    }
    if (Kind == KIND1)
        _smove_ctrl_pnt_kind1(_value2angle(Value));
    else
        _smove_ctrl_pnt_kind2(_value2angle(Value));
    if (Value != before) _change();
    event->accept();
}

void L_Knob::keyReleaseEvent(QKeyEvent* event)
{
    emit OnKeyUp(this, event->key(), event->modifiers());
    QWidget::keyReleaseEvent(event);
}

void L_Knob::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit OnEnter(this);
}

void L_Knob::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    emit OnExit(this);
}

void L_Knob::_smove_ctrl_pnt_kind1(double x)
{
    StartGlide(x);
}

void L_Knob::_smove_ctrl_pnt_kind2(double x)
{
    // The shorter way round: the target is moved by a turn to the pointer's side when that is
    // nearer.
    const double p = _read_angle();
    const double ahead = x < p ? x + 360.0 : x;
    StartGlide(ahead - p < 180.0 ? ahead : ahead - 360.0);
}

void L_Knob::StartGlide(double target)
{
    glideTimer->stop();
    moving = true;
    glideAt = _read_angle();
    glideTarget = target;
    glideUp = target > glideAt;
    if (Delay == 0) {
        FinishGlide();
        return;
    }
    glideTimer->start(Milliseconds(Delay));
}

void L_Knob::GlideFrame()
{
    // The frames stop at the last whole degree before the end; the end itself comes last.
    const double whole = std::trunc(glideTarget);
    glideAt += glideUp ? stepAngle : -stepAngle;
    if (glideUp ? whole > glideAt : whole < glideAt) {
        Rotate = glideUp;
        _draw_ctrl_pnt(path.PointAtAngle(Wrap360(glideAt)));
        return;
    }
    FinishGlide();
}

void L_Knob::FinishGlide()
{
    glideTimer->stop();
    Rotate = glideUp;
    _draw_ctrl_pnt(path.PointAtAngle(Wrap360(glideTarget)));
    moving = false;
}

void L_Knob::StopGlide()
{
    if (!glideTimer->isActive()) return;
    glideTimer->stop();
    moving = false;
}
