// The strip chart under the mouse and the keyboard: the plot drags, the tool bar picks the mode
// and the legend picks the cursor channel, all on the layout of the last paint.
#include "instruments/strip_chart/ti_strip_chart.h"

#include <cmath>

// Buttons 0 to 4 form the upper row and 5 to 8 the lower row. A Y exactly on ToolBarRowSplit fits
// either row, and the upper row is tested first. The result is -1 when no button is hit.
int TiStripChart::GetToolBarButtonIndex(int X, int Y) const
{
    const TiStripChartLayout& L = Layout;
    for (int i = 0; i <= 4; ++i)
        if (L.ButtonLeft[i] <= X && X <= L.ButtonRight[i] && Y <= L.ToolBarRowSplit) return i;
    for (int i = 5; i <= 8; ++i)
        if (L.ButtonLeft[i] <= X && X <= L.ButtonRight[i] && Y >= L.ToolBarRowSplit) return i;
    return -1;
}

// Only the left button acts. The press records the start point for drag deltas and for the zoom
// box, then tests the plot, the tool bar and the legend in that order.
void TiStripChart::iMouseDown(Qt::MouseButton Button, TShiftState, int X, int Y)
{
    if (Button != Qt::LeftButton) return;
    setFocus();
    LastMouseX = X;
    LastMouseY = Y;
    // The zoom box starts collapsed to a point, so it has no area until the mouse moves.
    ZoomBoxStart = ZoomBoxEnd = TPoint{X, Y};
    const TiStripChartLayout& L = Layout;
    if (TRect{L.PlotLeft, L.PlotTop, L.PlotRight, L.PlotBottom}.Contains(X, Y)) {
        MouseDragging = true;
        if (GetToolBarMode() == iscmCursor) {
            CalcCursorIndex(X);
            if (OnCursorIndexChange) OnCursorIndexChange(this);
        }
    } else if (TRect{2, L.ToolBarTop, width() - 3, L.ToolBarBottom}.Contains(X, Y)) {
        const int i = GetToolBarButtonIndex(X, Y);
        if (i != -1) SetToolBarMode(static_cast<TiStripChartMode>(i));
    } else if (TRect{L.LegendLeft, L.LegendTop, L.LegendRight, L.LegendBottom}.Contains(X, Y)) {
        // The rows as the legend draws them, so the lower part of an entry is that entry.
        int y0 = L.LegendTop + 5;
        for (int c = 0; c < GetChannelCount(); ++c) {
            if (!GetChannel(c)->VisibleInLegend) continue;
            if (y0 <= Y && Y < y0 + L.LegendLineHeight) {
                SetCursorChannel(c);
                return;
            }
            y0 += L.LegendLineHeight;
        }
    }
}

void TiStripChart::iMouseMove(TShiftState, int X, int Y)
{
    const TiStripChartLayout& L = Layout;
    // Nothing happens before a paint has given the plot a size, which also keeps w and h from
    // being zero below.
    if (L.PlotLeft == L.PlotRight || L.PlotTop == L.PlotBottom || !MouseDragging) return;
    // dx is the previous X minus the current one, so dragging left scrolls forward. On a 400 px
    // plot with a span of 10, a 40 px drag left scrolls by 1.0.
    const double dx = LastMouseX - X;
    const double w = L.PlotRight - L.PlotLeft;
    const double h = L.PlotBottom - L.PlotTop;
    const double xSpan = GetXAxisMax() - GetXAxisMin();
    const double ySpan = GetYAxisMax() - GetYAxisMin();
    const TiStripChartMode mode = GetToolBarMode();
    if (mode == iscmScrollX || mode == iscmScrollXY) ScrollXAxis(dx / w * xSpan);
    if (mode == iscmScrollY || mode == iscmScrollXY)
        ScrollYAxis((GetYAxisReverseScale() ? LastMouseY - Y : Y - LastMouseY) / h * ySpan);
    // The zoom factor is 1 plus the drag as a fraction of the plot width: 40 px left on 400 px
    // gives 1.1.
    if (mode == iscmZoomX || mode == iscmZoomXY) ZoomXAxis(dx / w + 1);
    if (mode == iscmZoomY || mode == iscmZoomXY) ZoomYAxis((Y - LastMouseY) / h + 1);
    if (mode == iscmCursor) {
        CalcCursorIndex(X);
        if (OnCursorIndexChange) OnCursorIndexChange(this);
    }
    if (mode == iscmZoomBox) {
        // The box end is clipped only at the plot's right and bottom edges; the start is always
        // inside the plot.
        ZoomBoxEnd = TPoint{std::min(X, L.PlotRight), std::min(Y, L.PlotBottom)};
        InvalidateChange();
    }
    // Each move measures from the last point, so scroll and zoom apply per step and not from the
    // press.
    LastMouseX = X;
    LastMouseY = Y;
}

void TiStripChart::iMouseUp(Qt::MouseButton, TShiftState, int, int)
{
    const TiStripChartLayout& L = Layout;
    if (L.PlotLeft == L.PlotRight || L.PlotTop == L.PlotBottom || !MouseDragging) return;
    // The drag ends and the box goes whatever becomes of the zoom.
    MouseDragging = false;
    // The corners are copied because the box is reset to a point just below.
    const TPoint start = ZoomBoxStart, end = ZoomBoxEnd;
    ZoomBoxEnd = ZoomBoxStart;
    // Only a box dragged right and down from its start, with some area, zooms; dragging up or left
    // zooms nothing.
    if (GetToolBarMode() == iscmZoomBox && start.X < end.X && start.Y < end.Y) {
        const double w = L.PlotRight - L.PlotLeft;
        const double h = L.PlotBottom - L.PlotTop;
        double min = 0, max = 0;
        // The box edges become fractions of the plot width from PlotLeft. With PlotLeft 50 and w
        // 400, a box from 150 to 250 gives 0.25 to 0.5.
        if (GetXAxis().Part((start.X - L.PlotLeft) / w, (end.X - L.PlotLeft) / w, min, max))
            SetXAxisMinMax(min, max);
        // On a normal scale the fractions count up from PlotBottom, so end.Y, which is lower on
        // screen, gives the lower fraction.
        const bool yPart =
            GetYAxisReverseScale()
                ? GetYAxis().Part((start.Y - L.PlotTop) / h, (end.Y - L.PlotTop) / h, min, max)
                : GetYAxis().Part((L.PlotBottom - end.Y) / h, (L.PlotBottom - start.Y) / h, min, max);
        if (yPart) SetYAxisMinMax(min, max);
    }
    InvalidateChange();
}

void TiStripChart::iWantSpecialKey(int& CharCode, int& Result)
{
    Result = 0;
    const bool arrow = CharCode == Qt::Key_Left || CharCode == Qt::Key_Up || CharCode == Qt::Key_Right ||
                       CharCode == Qt::Key_Down;
    // The chart claims the four arrow keys only while it has focus; for any other key Result stays
    // 0.
    if (GetHasFocus() && arrow) Result = 1;
}

void TiStripChart::iKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const TiStripChartMode mode = GetToolBarMode();
    const double xDivision = GetXAxis().MajorDivision();
    const double yDivision = GetYAxis().MajorDivision();
    const double xSmall = GetXAxis().SmallStep();
    const double ySmall = GetYAxis().SmallStep();
    const bool scrollX = mode == iscmScrollX || mode == iscmScrollXY;
    const bool scrollY = mode == iscmScrollY || mode == iscmScrollXY;
    const bool cursor = mode == iscmCursor;
    // The cursor's page step is the count of indexes between the visible start and stop.
    const int window = GetStopXIndex() - GetStartXIndex();
    bool handled = true;
    switch (Key) {
    case Qt::Key_PageUp:
        // In ScrollXY mode the page keys scroll only X; they scroll Y only in plain ScrollY mode.
        if (scrollX)
            ScrollXAxis(xDivision);
        else if (mode == iscmScrollY)
            ScrollYAxis(yDivision);
        else if (cursor)
            SetCursorIndex(GetCursorIndex() + window);
        else
            handled = false;
        break;
    case Qt::Key_PageDown:
        if (scrollX)
            ScrollXAxis(-xDivision);
        else if (mode == iscmScrollY)
            ScrollYAxis(-yDivision);
        else if (cursor)
            SetCursorIndex(GetCursorIndex() - window);
        else
            handled = false;
        break;
    case Qt::Key_End:
        // Home and End move the cursor index in ScrollX mode as well as in Cursor mode.
        if (scrollX || cursor)
            SetCursorIndex(GetIndexCount() - 1);
        else
            handled = false;
        break;
    case Qt::Key_Home:
        if (scrollX || cursor)
            SetCursorIndex(0);
        else
            handled = false;
        break;
    case Qt::Key_Left:
        if (scrollX)
            ScrollXAxis(-xSmall);
        else if (cursor)
            SetCursorIndex(GetCursorIndex() - 1);
        else
            handled = false;
        break;
    case Qt::Key_Right:
        if (scrollX)
            ScrollXAxis(xSmall);
        else if (cursor)
            SetCursorIndex(GetCursorIndex() + 1);
        else
            handled = false;
        break;
    case Qt::Key_Up:
        // In Cursor mode Up steps the cursor like Right, and Down like Left.
        if (scrollY)
            ScrollYAxis(ySmall);
        else if (cursor)
            SetCursorIndex(GetCursorIndex() + 1);
        else
            handled = false;
        break;
    case Qt::Key_Down:
        if (scrollY)
            ScrollYAxis(-ySmall);
        else if (cursor)
            SetCursorIndex(GetCursorIndex() - 1);
        else
            handled = false;
        break;
    default: handled = false;
    }
    // A handled key is zeroed, but the framework's handler still runs for every key.
    if (handled) Key = 0;
    TiCustomComponent::iKeyDown(Key, Shift);
}
