#include "response/widgets/progress_bar.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/canvas/drawing_limits.h"
#include "platform/tcolor.h"

#include <QPainter>

#include <algorithm>

namespace {

// One lowered one-pixel bevel on the edge of `r`: shadow on the top and left, highlight on the
// bottom and right (the corners where they meet go to the highlight).
void LoweredBevel(QPainter& painter, const QRect& r)
{
    const QColor shadow = ToQColor(clBtnShadow);
    const QColor highlight = ToQColor(clBtnHighlight);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), shadow);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), shadow);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), highlight);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), highlight);
}

} // namespace

LProgressBar::LProgressBar(QWidget* owner) : QFrame(owner)
{
    // The bevels are painted under the segments, which span the meter's whole width.
    setFrameStyle(QFrame::NoFrame);
    resize(14, 132);
    Rebuild();
}

int LProgressBar::Zone(int k) const
{
    // The counts are any ints the caller gave and are kept so; the segments are made for the
    // counts a screen can show, so that their sum fits and a paint costs what the meter shows.
    if (k < DrawnCount(FirstNum)) return 0;
    if (k < DrawnCount(FirstNum) + DrawnCount(SecondNum)) return 1;
    return 2;
}

TColor LProgressBar::DarkColor(int zone) const
{
    return zone == 0 ? FirstColor : zone == 1 ? SecondColor : ThirdColor;
}

TColor LProgressBar::LitColor(int zone) const
{
    return zone == 0 ? LFirstColor : zone == 1 ? LSecondColor : LThirdColor;
}

TColor LProgressBar::SegmentColor(int k) const
{
    if (k < 0 || k >= SegmentCount()) return clBlack;
    return segments[static_cast<std::size_t>(k)];
}

int LProgressBar::LitCount() const
{
    int lit = 0;
    for (int k = 0; k < SegmentCount(); ++k)
        if (SegmentColor(k) == LitColor(Zone(k)) && LitColor(Zone(k)) != DarkColor(Zone(k))) ++lit;
    return lit;
}

void LProgressBar::Rebuild()
{
    const int total = DrawnCount(FirstNum) + DrawnCount(SecondNum) + DrawnCount(ThirdNum);
    segments.assign(static_cast<std::size_t>(total), 0);
    for (int k = 0; k < total; ++k)
        segments[static_cast<std::size_t>(k)] = DarkColor(Zone(k));
    update();
}

void LProgressBar::SetZoneCount(int zone, int value)
{
    int& field = zone == 0 ? FirstNum : zone == 1 ? SecondNum : ThirdNum;
    if (field == value) return;
    field = value;
    // The stored position stays, so nothing is lit until the position changes.
    Rebuild();
}

void LProgressBar::SetDarkColor(int zone, TColor value)
{
    TColor& field = zone == 0 ? FirstColor : zone == 1 ? SecondColor : ThirdColor;
    if (field == value) return;
    field = value;
    for (int k = 0; k < SegmentCount(); ++k)
        if (Zone(k) == zone) segments[static_cast<std::size_t>(k)] = value;
    update();
}

void LProgressBar::SetLitColor(int zone, TColor value)
{
    TColor& field = zone == 0 ? LFirstColor : zone == 1 ? LSecondColor : LThirdColor;
    if (field == value) return;
    for (int k = 0; k < SegmentCount(); ++k)
        if (Zone(k) == zone && segments[static_cast<std::size_t>(k)] == field)
            segments[static_cast<std::size_t>(k)] = value;
    field = value;
    update();
}

void LProgressBar::SetPosition(int value)
{
    if (value == Position) return;
    Position = std::clamp(value, std::min(Min, Max), std::max(Min, Max));
    const int total = SegmentCount();
    const int lit = std::clamp(LitSegments(value), 0, total);
    for (int k = 0; k < total; ++k) {
        const int zone = Zone(k);
        segments[static_cast<std::size_t>(k)] = k >= total - lit ? LitColor(zone) : DarkColor(zone);
    }
    update();
}

int LProgressBar::LitSegments(int requested) const
{
    const int total = SegmentCount();
    // A meter with no segments, no range or a position below zero shows dark rather than
    // dividing by nothing.
    if (total <= 0 || Max <= 0 || Position <= 0) return 0;
    const float step = static_cast<float>(Max) / static_cast<float>(total);
    // A position far above Max (a Min above it lets one through) gives a quotient no int holds.
    const float quotient = static_cast<float>(Position) / step;
    int lit = quotient >= static_cast<float>(total) ? total : static_cast<int>(quotient);
    if (requested >= Max && lit < total) ++lit;
    return lit;
}

QRect LProgressBar::SegmentRect(int k) const
{
    const int total = SegmentCount();
    if (total <= 0) return {};
    const int h = height() / total;
    return {0, k * h, width(), h};
}

void LProgressBar::paintEvent(QPaintEvent*)
{
    // The panel: black inside two lowered bevels, seen wherever no segment covers it (the
    // remainder of the height at the bottom, or the whole face of a meter without segments).
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    LoweredBevel(painter, rect());
    LoweredBevel(painter, rect().adjusted(1, 1, -1, -1));
    // Segments too many for the height have no rows of their own and show nothing; the paint
    // then costs what the meter's pixels hold, not what its counts say.
    const int shown = SegmentRect(0).isEmpty() ? 0 : SegmentCount();
    for (int k = 0; k < shown; ++k) {
        const QRect r = SegmentRect(k);
        // Each segment is a shape with a black pen: a one-pixel outline between neighbours.
        painter.fillRect(r, Qt::black);
        painter.fillRect(r.adjusted(1, 1, -1, -1), ToQColor(SegmentColor(k)));
    }
}
