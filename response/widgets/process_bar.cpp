#include "response/widgets/process_bar.h"

#include "instruments/canvas/canvas_color.h"
#include "platform/tcolor.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kRedSteps = 3;
constexpr int kYellowSteps = 3;
constexpr int kInitialSteps = 13;

// One lowered one-pixel ring on the edge of `r`, drawn only inside `clip`: shadow on the top
// and left, highlight on the bottom and right (the corners where they meet go to the highlight).
void LoweredRing(QPainter& painter, const QRect& r, const QRect& clip)
{
    const QColor shadow = ToQColor(clBtnShadow);
    const QColor highlight = ToQColor(clBtnHighlight);
    painter.save();
    painter.setClipRect(clip);
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), shadow);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), shadow);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), highlight);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), highlight);
    painter.restore();
}

} // namespace

LProcessBar::LProcessBar(QWidget* owner) : LProgressBar(owner)
{
    // The rings are painted here, under the segments, which span the bar's whole width.
    setFrameStyle(QFrame::NoFrame);
    SetStepNum(kInitialSteps);
}

void LProcessBar::SetStepNum(int n)
{
    if (n < 1 || n > kMaxSteps) return;
    SetFirstNum(std::min(n, kRedSteps));
    SetSecondNum(std::clamp(n - kRedSteps, 0, kYellowSteps));
    SetThirdNum(std::max(0, n - kRedSteps - kYellowSteps));
    Rebuild();
}

int LProcessBar::LitSegments(int) const
{
    const int steps = SegmentCount();
    if (GetMax() <= 0) return 0;
    const std::int64_t lit = static_cast<std::int64_t>(GetPosition()) * steps / GetMax();
    return static_cast<int>(std::clamp<std::int64_t>(lit, 0, steps));
}

void LProcessBar::paintEvent(QPaintEvent* event)
{
    LProgressBar::paintEvent(event);
    // What the segments leave free at the bottom shows the panel's two rings.
    const int covered = SegmentCount() > 0 ? SegmentRect(SegmentCount() - 1).bottom() + 1 : 0;
    const QRect free(0, covered, width(), height() - covered);
    if (free.isEmpty()) return;
    QPainter painter(this);
    LoweredRing(painter, rect(), free);
    LoweredRing(painter, rect().adjusted(1, 1, -1, -1), free);
}
