// The segmented meter's zones, positions and frame, and the fader's thumb, its size, its
// selection channel and its user signal.
#include "instruments/canvas/canvas_color.h"
#include "response/widgets/my_track_bar.h"
#include "response/widgets/progress_bar.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// These tests build meters with Make and check their segment count, lit count and segment colours,
// where segment 0 is the top, red zone and the last segment is the bottom, lime zone. Positions
// clamp to the range 0 to Max, and changing a zone count leaves every segment dark. The panel test
// grabs the widget and checks the bevels and segment outlines at fixed pixels. The LMyTrackBar
// tests cover the default range, the static ThumbGeometry calculation, the thumb's colours and
// length, the selection channel shown by SetEnableRange, and that userChanged comes only from a
// key event, never from SetPosition.
struct Meter
{
    int first, second, third, max;
};

LProgressBar* Make(const Meter& m)
{
    // The caller owns the returned bar; each test holds it in a std::unique_ptr. The zone counts
    // are set before Max.
    auto* bar = new LProgressBar;
    bar->SetFirstNum(m.first);
    bar->SetSecondNum(m.second);
    bar->SetThirdNum(m.third);
    bar->SetMax(m.max);
    return bar;
}

TEST(LProgressBar, InputMeterLightsFromTheBottom)
{
    // One red, one yellow and three lime segments under Max 5, so each unit of position lights one
    // segment.
    std::unique_ptr<LProgressBar> bar(Make({1, 1, 3, 5}));
    ASSERT_EQ(bar->SegmentCount(), 5);
    EXPECT_EQ(bar->LitCount(), 0);
    bar->SetPosition(3);
    EXPECT_EQ(bar->LitCount(), 3);
    EXPECT_EQ(bar->SegmentColor(4), clLime);
    EXPECT_EQ(bar->SegmentColor(2), clLime);
    EXPECT_EQ(bar->SegmentColor(1), 32896); // yellow zone still dark
    bar->SetPosition(5);
    EXPECT_EQ(bar->SegmentColor(0), clRed);
    EXPECT_EQ(bar->SegmentColor(1), clYellow);
    EXPECT_EQ(bar->LitCount(), 5);
    // Out-of-range positions clamp: 7 is stored as 5 and -1 as 0.
    bar->SetPosition(7);
    EXPECT_EQ(bar->GetPosition(), 5);
    bar->SetPosition(-1);
    EXPECT_EQ(bar->GetPosition(), 0);
    EXPECT_EQ(bar->LitCount(), 0);
}

TEST(LProgressBar, OutputMeterLampAndCoarseMax)
{
    // A second zone of 0 drops the yellow segment, leaving a red top over three lime segments.
    std::unique_ptr<LProgressBar> out(Make({1, 0, 3, 4}));
    ASSERT_EQ(out->SegmentCount(), 4);
    out->SetPosition(4);
    EXPECT_EQ(out->SegmentColor(0), clRed);
    EXPECT_EQ(out->LitCount(), 4);

    // A single yellow segment with Max 1 acts as an on/off lamp.
    std::unique_ptr<LProgressBar> lamp(Make({0, 1, 0, 1}));
    ASSERT_EQ(lamp->SegmentCount(), 1);
    lamp->SetPosition(1);
    EXPECT_EQ(lamp->SegmentColor(0), clYellow);

    std::unique_ptr<LProgressBar> hundred(Make({1, 1, 3, 100}));
    // 99 of 100 lights only four of five segments, so the top segment comes on only at Max itself.
    hundred->SetPosition(99);
    EXPECT_EQ(hundred->LitCount(), 4);
    hundred->SetPosition(100);
    EXPECT_EQ(hundred->LitCount(), 5);
}

TEST(LProgressBar, ZoneCountChangeLeavesAllDarkAndDegenerateMetersStayDark)
{
    std::unique_ptr<LProgressBar> bar(Make({3, 1, 3, 7}));
    bar->SetPosition(7);
    // After the change there are 1 + 1 + 3 = 5 segments, all dark, though the position was at Max.
    bar->SetFirstNum(1);
    EXPECT_EQ(bar->SegmentCount(), 5);
    EXPECT_EQ(bar->LitCount(), 0);
    EXPECT_EQ(bar->SegmentColor(0), 128);

    // With Max 0 nothing lights whatever the position, and zero counts in every zone produce no
    // segments at all.
    std::unique_ptr<LProgressBar> noMax(Make({1, 1, 3, 0}));
    noMax->SetPosition(3);
    EXPECT_EQ(noMax->LitCount(), 0);
    std::unique_ptr<LProgressBar> empty(Make({0, 0, 0, 5}));
    empty->SetPosition(3);
    EXPECT_EQ(empty->SegmentCount(), 0);
}

TEST(LProgressBar, LitColourChangeRecoloursLitSegmentsOnly)
{
    std::unique_ptr<LProgressBar> bar(Make({1, 1, 3, 5}));
    bar->SetPosition(2);
    // At position 2 only segments 3 and 4 are lit, so the new lit colour reaches segment 4 but not
    // segment 2.
    bar->SetLThirdColor(clAqua);
    EXPECT_EQ(bar->SegmentColor(4), clAqua);
    EXPECT_EQ(bar->SegmentColor(2), 32768);
    bar->SetThirdColor(clNavy);
    EXPECT_EQ(bar->SegmentColor(4), clNavy); // a dark colour repaints its zone, lit or not
}

QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb();
}

TEST(LProgressBar, FaceInTwoLoweredBevelsUnderSegmentsSpanningTheWidth)
{
    const QRgb shadow = Rgb(clBtnShadow);
    const QRgb light = Rgb(clBtnHighlight);
    const QRgb black = qRgb(0, 0, 0);
    struct Case
    {
        int x, y;
        QRgb colour;
        const char* what;
    };
    // A meter without segments shows its whole panel, 14 x 132.
    std::unique_ptr<LProgressBar> bare(Make({0, 0, 0, 5}));
    // Converting to RGB32 gives opaque pixel values, the same form qRgb and Rgb produce.
    const QImage panel = bare->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(panel.size(), QSize(14, 132));
    // The outer ring is the edge pixel, the inner ring one pixel in, and the black face starts at
    // (2, 2) and ends at (11, 129).
    const Case face[] = {
        {5, 0, shadow, "outer top"},       {0, 60, shadow, "outer left"},
        {13, 0, light, "outer top right"}, {13, 60, light, "outer right"},
        {5, 131, light, "outer bottom"},   {0, 131, light, "outer bottom left"},
        {5, 1, shadow, "inner top"},       {1, 60, shadow, "inner left"},
        {12, 60, light, "inner right"},    {5, 130, light, "inner bottom"},
        {12, 1, light, "inner top right"}, {6, 2, black, "face"},
        {2, 60, black, "face left"},       {11, 129, black, "face bottom right"},
    };
    for (const Case& c : face)
        EXPECT_EQ(panel.pixel(c.x, c.y), c.colour) << c.what;

    // Five segments of 132 / 5 = 26 rows from the very top, the full width, outlined in black;
    // the two rows left over at the bottom show the bevels.
    std::unique_ptr<LProgressBar> meter(Make({1, 1, 3, 5}));
    meter->SetPosition(5);
    const QImage lit = meter->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const Case segments[] = {
        {0, 10, black, "top segment's left outline"},
        {13, 10, black, "its right outline"},
        {5, 0, black, "its top outline"},
        {1, 1, Rgb(clRed), "its first inside pixel"},
        {12, 24, Rgb(clRed), "its last inside pixel"},
        {1, 27, Rgb(clYellow), "second segment"},
        {6, 125, Rgb(clLime), "bottom segment"},
        {6, 129, black, "bottom segment's outline"},
        {0, 130, shadow, "left over: outer left"},
        {6, 130, light, "left over: inner bottom"},
        {6, 131, light, "left over: outer bottom"},
    };
    for (const Case& c : segments)
        EXPECT_EQ(lit.pixel(c.x, c.y), c.colour) << c.what;
}

TEST(LMyTrackBar, StartsInTheMiddleAndPaintsTheClassicThumb)
{
    // The classic track bar's own range is 0 to 10.
    LMyTrackBar fresh;
    EXPECT_EQ(fresh.minimum(), 0);
    EXPECT_EQ(fresh.maximum(), 10);
    EXPECT_EQ(fresh.GetPosition(), 5);

    // The arguments are left, top, right and bottom of the thumb box, with right and bottom
    // exclusive: the fill starts one pixel in at (11, 101), the triangle's base lies on row 108
    // with its tip at (20, 107), and the cross line runs along row 105 from x 11 to 29.
    const auto s = LMyTrackBar::ThumbGeometry(10, 100, 30, 110);
    EXPECT_EQ(s.fill.topLeft(), QPoint(11, 101));
    EXPECT_EQ(s.fill.bottomRight() + QPoint(1, 1), QPoint(29, 108));
    EXPECT_EQ(s.triangle[0], QPoint(11, 108));
    EXPECT_EQ(s.triangle[1], QPoint(28, 108));
    EXPECT_EQ(s.triangle[2], QPoint(20, 107));
    EXPECT_EQ(s.crossY, 105);
    EXPECT_EQ(s.crossLeft, 11);
    EXPECT_EQ(s.crossRight, 29);
}

QImage Shot(QWidget& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(LMyTrackBar, TheThumbIsPaintedInItsColoursWithTheCrossLine)
{
    LMyTrackBar bar;
    bar.setRange(0, 100);
    bar.resize(30, 200);
    bar.SetPosition(50);
    const QRect t = bar.ThumbRect();
    ASSERT_FALSE(t.isEmpty());
    // ThumbRect's right and bottom are inclusive, so adding 1 gives the exclusive edges
    // ThumbGeometry expects.
    const auto s = LMyTrackBar::ThumbGeometry(t.left(), t.top(), t.right() + 1, t.bottom() + 1);
    // One pixel right of the fill's left edge stays off the thumb's border.
    const QPoint fill(s.fill.left() + 1, s.fill.top());
    const QPoint cross(s.crossLeft + 1, s.crossY);
    const QPoint tip = s.triangle[2];
    QImage image = Shot(bar);
    EXPECT_EQ(image.pixel(fill), Rgb(clRed));
    EXPECT_EQ(image.pixel(cross), Rgb(clBlack));
    EXPECT_EQ(image.pixel(s.fill.right(), s.fill.bottom()), Rgb(clRed));
    EXPECT_EQ(image.pixel(tip), Rgb(clRed));

    bar.SetThumbColor(clLime);
    bar.SetThumbCrossColor(clYellow);
    image = Shot(bar);
    EXPECT_EQ(image.pixel(fill), Rgb(clLime));
    EXPECT_EQ(image.pixel(cross), Rgb(clYellow));
}

TEST(LMyTrackBar, ThumbLengthSizesTheThumbAcrossAndAlongTheTrack)
{
    LMyTrackBar bar;
    bar.setRange(0, 100);
    bar.resize(40, 200);
    bar.SetPosition(50);
    const QRect styled = bar.ThumbRect();
    // The length sets the thumb's width across the track to 24, while its height along the track
    // becomes 13.
    bar.SetThumbLength(24);
    const QRect t = bar.ThumbRect();
    EXPECT_EQ(t.width(), 24);
    EXPECT_EQ(t.height(), 13);
    const QImage image = Shot(bar);
    EXPECT_EQ(image.pixel(t.left() + 1, t.top() + 1), Rgb(clRed));
    EXPECT_EQ(image.pixel(t.right() - 1, t.top() + 1), Rgb(clRed));
    // Dragging follows the new thumb: the top end still sits at the top.
    bar.SetPosition(0);
    EXPECT_EQ(bar.ThumbRect().size(), QSize(24, 13));
    bar.SetPosition(50);
    // Length 0 returns the thumb to the size the style gave it.
    bar.SetThumbLength(0);
    EXPECT_EQ(bar.ThumbRect(), styled);
}

TEST(LMyTrackBar, EnableRangeShowsTheSelectionInAWhiteChannel)
{
    LMyTrackBar bar;
    bar.setRange(0, 100);
    bar.resize(30, 200);
    bar.SetPosition(90);
    bar.SetSelStart(20);
    bar.SetSelEnd(40);
    const int x = bar.ThumbRect().center().x();
    // RowOfPosition maps a value to a widget row: 30 lies inside the selection from 20 to 40 and
    // 60 lies outside it; the assert keeps the two rows clearly apart.
    const int inside = bar.RowOfPosition(30);
    const int outside = bar.RowOfPosition(60);
    ASSERT_LT(inside + 4, outside);
    QImage image = Shot(bar);
    // The selection channel is not drawn until SetEnableRange(true).
    EXPECT_NE(image.pixel(x, inside), Rgb(clHighlight));

    bar.SetEnableRange(true);
    image = Shot(bar);
    EXPECT_EQ(image.pixel(x, inside), Rgb(clHighlight));
    EXPECT_EQ(image.pixel(x, bar.RowOfPosition(20)), Rgb(clHighlight));
    EXPECT_EQ(image.pixel(x, outside), Rgb(clWindow));
    EXPECT_EQ(image.pixel(x, bar.RowOfPosition(5)), Rgb(clWindow));
    // The thumb stays on top of the channel.
    const QRect t = bar.ThumbRect();
    // The thumb at 90 is painted over the channel, not under it.
    EXPECT_EQ(image.pixel(t.left() + 2, t.top() + 1), Rgb(clRed));

    bar.SetEnableRange(false);
    EXPECT_NE(Shot(bar).pixel(x, inside), Rgb(clHighlight));
}

TEST(LMyTrackBar, OnlyTheUserRaisesUserChangedAndTheTopIsTheMinimum)
{
    LMyTrackBar bar;
    bar.setRange(-24, 120);
    bar.resize(30, 200);
    std::vector<int> reported;
    QObject::connect(&bar, &LMyTrackBar::userChanged, [&](int p) { reported.push_back(p); });
    // Setting the position from code raises no signal; 500 then clamps to the maximum, 120.
    bar.SetPosition(10);
    EXPECT_TRUE(reported.empty());
    bar.SetPosition(500);
    EXPECT_EQ(bar.GetPosition(), 120);
    // With a line length of 1, one Up key moves the value from 0 to -1, and that single user step
    // is reported.
    bar.SetLineLength(1);
    bar.SetPosition(0);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&bar, &up);
    EXPECT_EQ(reported, std::vector<int>{-1});
    bar.SetPosition(-24);
    const QRect top = bar.ThumbRect();
    bar.SetPosition(120);
    // The thumb at -24 sits above the thumb at 120, so the minimum is at the top.
    EXPECT_LT(top.top(), bar.ThumbRect().top());
}

} // namespace
