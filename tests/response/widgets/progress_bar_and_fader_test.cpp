// The segmented meter's zones and positions, and the fader's thumb shapes and user signal.
#include "response/widgets/my_track_bar.h"
#include "response/widgets/progress_bar.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

struct Meter
{
    int first, second, third, max;
};

LProgressBar* Make(const Meter& m)
{
    auto* bar = new LProgressBar;
    bar->SetFirstNum(m.first);
    bar->SetSecondNum(m.second);
    bar->SetThirdNum(m.third);
    bar->SetMax(m.max);
    return bar;
}

TEST(LProgressBar, InputMeterLightsFromTheBottom)
{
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
    bar->SetPosition(7);
    EXPECT_EQ(bar->GetPosition(), 5);
    bar->SetPosition(-1);
    EXPECT_EQ(bar->GetPosition(), 0);
    EXPECT_EQ(bar->LitCount(), 0);
}

TEST(LProgressBar, OutputMeterLampAndCoarseMax)
{
    std::unique_ptr<LProgressBar> out(Make({1, 0, 3, 4}));
    ASSERT_EQ(out->SegmentCount(), 4);
    out->SetPosition(4);
    EXPECT_EQ(out->SegmentColor(0), clRed);
    EXPECT_EQ(out->LitCount(), 4);

    std::unique_ptr<LProgressBar> lamp(Make({0, 1, 0, 1}));
    ASSERT_EQ(lamp->SegmentCount(), 1);
    lamp->SetPosition(1);
    EXPECT_EQ(lamp->SegmentColor(0), clYellow);

    std::unique_ptr<LProgressBar> hundred(Make({1, 1, 3, 100}));
    hundred->SetPosition(99);
    EXPECT_EQ(hundred->LitCount(), 4);
    hundred->SetPosition(100);
    EXPECT_EQ(hundred->LitCount(), 5);
}

TEST(LProgressBar, ZoneCountChangeLeavesAllDarkAndDegenerateMetersStayDark)
{
    std::unique_ptr<LProgressBar> bar(Make({3, 1, 3, 7}));
    bar->SetPosition(7);
    bar->SetFirstNum(1);
    EXPECT_EQ(bar->SegmentCount(), 5);
    EXPECT_EQ(bar->LitCount(), 0);
    EXPECT_EQ(bar->SegmentColor(0), 128);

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
    bar->SetLThirdColor(clAqua);
    EXPECT_EQ(bar->SegmentColor(4), clAqua);
    EXPECT_EQ(bar->SegmentColor(2), 32768);
    bar->SetThirdColor(clNavy);
    EXPECT_EQ(bar->SegmentColor(4), clNavy); // a dark colour repaints its zone, lit or not
}

TEST(LMyTrackBar, StartsInTheMiddleAndPaintsTheClassicThumb)
{
    LMyTrackBar bar;
    bar.setRange(0, 10);
    LMyTrackBar fresh;
    EXPECT_EQ(fresh.GetPosition(), (fresh.minimum() + fresh.maximum()) / 2);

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

TEST(LMyTrackBar, OnlyTheUserRaisesUserChangedAndTheTopIsTheMinimum)
{
    LMyTrackBar bar;
    bar.setRange(-24, 120);
    bar.resize(30, 200);
    std::vector<int> reported;
    QObject::connect(&bar, &LMyTrackBar::userChanged, [&](int p) { reported.push_back(p); });
    bar.SetPosition(10);
    EXPECT_TRUE(reported.empty());
    bar.SetPosition(500);
    EXPECT_EQ(bar.GetPosition(), 120);
    bar.SetLineLength(1);
    bar.SetPosition(0);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&bar, &up);
    EXPECT_EQ(reported, std::vector<int>{-1});
    bar.SetPosition(-24);
    const QRect top = bar.ThumbRect();
    bar.SetPosition(120);
    EXPECT_LT(top.top(), bar.ThumbRect().top());
}

} // namespace
