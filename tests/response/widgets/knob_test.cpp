// The rotary knob off screen, with pictures made here and a stand-in cursor: values and angles,
// keys, press-and-hold, dragging the pointer, gliding and the pictures themselves.
#include "response/widgets/knob.h"
#include "tests/support/mouse.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A grey disc on white, the white corners transparent.
QImage Background(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 100));
    p.drawEllipse(0, 0, size - 1, size - 1);
    return image;
}

// A filled dot on white.
QImage Pointer(int size, QColor color)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(1, 1, size - 2, size - 2);
    return image;
}

bool WaitUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QPoint AsPoint(KnobPoint p)
{
    return {p.x, p.y};
}

struct Knob : ::testing::Test
{
    Knob() { Make(knob); }

    // A 100 × 100 knob with a 12 × 12 pointer (14 × 14 while dragged): path centre (50, 50),
    // radius 50 - 6 - 10 = 34.
    void Make(L_Knob& k)
    {
        k._set_bgpic(Background(100));
        k._set_cppic(Pointer(12, Qt::black));
        k._set_cpppic(Pointer(14, Qt::red));
        k.SetDelay(0);
        QObject::connect(&k, &L_Knob::OnChange, [this, &k](L_Knob* sender) {
            EXPECT_EQ(sender, &k);
            changes.push_back(k.GetValue());
        });
    }

    void Key(L_Knob& k, int key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&k, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&k, &release);
    }
    // The point at an angle on a circle of the given radius about the knob's centre.
    static QPoint At(double angle, unsigned radius = 34)
    {
        LCircle c;
        c.SetCenter(50, 50);
        c.SetRadius(radius);
        return AsPoint(c.PointAtAngle(angle));
    }
    QPoint PointerAtValue(const L_Knob& k, int v) const
    {
        return AsPoint(k.Path().PointAtAngle(k._value2angle(v)));
    }

    L_Knob knob;
    std::vector<int> changes;
};

TEST_F(Knob, ValuesAndAnglesOfBothKinds)
{
    struct Case
    {
        KIND kind;
        int value;
        double angle;
    };
    const Case cases[] = {
        {KIND1, 0, 50},   {KIND1, 50, 180}, {KIND1, 100, 310}, {KIND2, 0, 180},
        {KIND2, 25, 270}, {KIND2, 50, 0},   {KIND2, 75, 90},
    };
    for (const Case& c : cases) {
        knob._set_kind(c.kind);
        knob.Loaded();
        EXPECT_DOUBLE_EQ(knob.StepAngle(), c.kind == KIND1 ? 2.6 : 3.6);
        EXPECT_NEAR(knob._value2angle(c.value), c.angle, 1e-9) << c.kind << " " << c.value;
        knob._set_value(c.value);
        EXPECT_EQ(knob.ControlPoint(), At(c.angle)) << c.kind << " " << c.value;
        // The pointer sits on whole pixels: its angle is the value's within a pixel's worth.
        EXPECT_NEAR(knob._read_angle(), c.angle, 1.0) << c.kind << " " << c.value;
    }
}

TEST_F(Knob, AKindChangeReturnsThePointerToItsStartAndKeepsTheStep)
{
    knob._set_value(40);
    changes.clear();
    knob._set_kind(KIND2);
    EXPECT_EQ(knob.ControlPoint(), At(180)); // straight up
    EXPECT_DOUBLE_EQ(knob.StepAngle(), 2.6);
    EXPECT_EQ(knob.GetValue(), 40);
    knob._set_kind(KIND1);
    EXPECT_EQ(knob.ControlPoint(), At(50));
    EXPECT_TRUE(changes.empty());

    // The end of a form's loading lays the kind's step out and shows the value once.
    knob._set_kind(KIND2);
    knob.Loaded();
    EXPECT_DOUBLE_EQ(knob.StepAngle(), 3.6);
    EXPECT_EQ(knob.ControlPoint(), At(324)); // 40 of 0..100 on the endless knob
    EXPECT_EQ(changes, std::vector<int>{40});
}

TEST_F(Knob, EndlessKnobTruncatesTheSumAndTheBoundedOneTheShare)
{
    knob._set_max(50);
    knob._set_min(-50);
    struct Case
    {
        KIND kind;
        double angle;
        int value;
    };
    const Case cases[] = {
        {KIND2, 181.8, -49},                                      // -50 + 0.5 toward zero
        {KIND2, 180.0, -50}, {KIND2, 0.0, 0},    {KIND2, 1.8, 0}, // 0.5
        {KIND2, 358.2, 0},                                        // -0.5 toward zero
        {KIND1, 51.3, -50},                                       // the share 0.5 truncated, then Min
        {KIND1, 180.0, 0},   {KIND1, 310.0, 50},
    };
    for (const Case& c : cases) {
        knob._set_kind(c.kind);
        EXPECT_EQ(knob._angle2value(c.angle), c.value) << c.kind << " " << c.angle;
    }
}

TEST_F(Knob, EveryValueReadsBackFromItsAngle)
{
    struct Range
    {
        int min, max;
    };
    for (KIND kind : {KIND1, KIND2})
        for (const Range r : {Range{0, 100}, Range{-50, 37}, Range{0, 7}, Range{-1000000, 999999}}) {
            knob._set_kind(kind);
            knob._set_max(r.max);
            knob._set_min(r.min);
            knob._set_max(r.max);
            const int step = std::max(1, (r.max - r.min) / 5000);
            for (int v = r.min; v < r.max; v += step)
                ASSERT_EQ(knob._angle2value(knob._value2angle(v)), v)
                    << kind << " " << r.min << ".." << r.max;
        }
}

TEST_F(Knob, RangeSetters)
{
    knob._set_value(40);
    changes.clear();
    const QPoint at40 = knob.ControlPoint();
    knob._set_value(150);
    EXPECT_EQ(knob.GetValue(), 100);
    EXPECT_EQ(knob.ControlPoint(), at40); // the pointer stays, as for any value outside the range
    knob._set_value(-3);
    EXPECT_EQ(knob.GetValue(), 0);
    EXPECT_TRUE(changes.empty());

    knob._set_value(40);
    knob._set_max(0); // not above Min
    EXPECT_EQ(knob.GetMax(), 1);
    EXPECT_DOUBLE_EQ(knob.StepAngle(), 260.0);
    knob._set_max(200);
    knob._set_min(300); // not below Max: Min and Value just under it
    EXPECT_EQ(knob.GetMin(), 199);
    EXPECT_EQ(knob.GetValue(), 199);
    knob._set_min(-200);
    EXPECT_EQ(knob.GetValue(), -200);
    EXPECT_EQ(knob.ControlPoint(), At(50));
    EXPECT_EQ(changes, std::vector<int>{40}); // range setters are silent
}

TEST_F(Knob, UpAndDownKeys)
{
    struct Case
    {
        KIND kind;
        int from;
        int key;
        int to;
    };
    const Case cases[] = {
        {KIND1, 100, Qt::Key_Up, 100}, {KIND1, 0, Qt::Key_Down, 0}, {KIND1, 100, Qt::Key_Down, 99},
        {KIND1, 7, Qt::Key_Up, 8},     {KIND2, 99, Qt::Key_Up, 0},  {KIND2, 0, Qt::Key_Down, 100},
    };
    int keysDown = 0;
    QObject::connect(&knob, &L_Knob::OnKeyDown, [&](L_Knob*, int key, Qt::KeyboardModifiers) {
        EXPECT_TRUE(key == Qt::Key_Up || key == Qt::Key_Down);
        ++keysDown;
    });
    for (const Case& c : cases) {
        knob._set_kind(c.kind);
        knob._set_value(c.from);
        knob.Refresh();
        changes.clear();
        Key(knob, c.key);
        EXPECT_EQ(knob.GetValue(), c.to) << c.kind << " " << c.from;
        EXPECT_EQ(changes, c.to == c.from ? std::vector<int>{} : std::vector<int>{c.to})
            << c.kind << " " << c.from;
        EXPECT_EQ(knob.ControlPoint(), PointerAtValue(knob, c.to)) << c.kind << " " << c.from;
    }
    EXPECT_EQ(keysDown, static_cast<int>(std::size(cases)));
    // An endless knob resting on Max (after Down from Min) goes on to Min.
    Key(knob, Qt::Key_Up);
    EXPECT_EQ(knob.GetValue(), 0);
}

TEST_F(Knob, EndlessKnobGlidesTheShorterWay)
{
    knob._set_kind(KIND2);
    knob._set_value(49); // 356.4°, just left of straight down
    knob.SetDelay(5);
    for (int i = 0; i < 5; ++i)
        Key(knob, Qt::Key_Up); // to 54, 14.4°, over 0 clockwise
    EXPECT_EQ(knob.GetValue(), 54);
    ASSERT_TRUE(knob.IsMoving());
    std::vector<double> seen;
    ASSERT_TRUE(WaitUntil([&] {
        seen.push_back(knob._read_angle());
        return !knob.IsMoving();
    }));
    for (double a : seen)
        EXPECT_TRUE(a >= 350.0 || a <= 15.0) << a; // never the long way round through 180°
    EXPECT_EQ(knob.ControlPoint(), PointerAtValue(knob, 54));
    EXPECT_TRUE(knob.GetRotate());
}

TEST_F(Knob, GlideLeavesTheEventLoopRunning)
{
    knob.SetDelay(20);
    for (int i = 0; i < 10; ++i)
        Key(knob, Qt::Key_Up);
    EXPECT_EQ(knob.GetValue(), 10);
    bool ranDuringGlide = false;
    QTimer::singleShot(0, [&] { ranDuringGlide = knob.IsMoving(); });
    ASSERT_TRUE(WaitUntil([&] { return !knob.IsMoving(); }));
    EXPECT_TRUE(ranDuringGlide);
    EXPECT_EQ(knob.ControlPoint(), PointerAtValue(knob, 10));
}

TEST_F(Knob, PressAndHoldStepsTowardTheCursorAndStops)
{
    knob.SetInterval(1);
    auto* repeat = knob.findChild<QTimer*>(QStringLiteral("trRepeat"));
    ASSERT_NE(repeat, nullptr);
    int ticks = 0;
    QObject::connect(repeat, &QTimer::timeout, [&] { ++ticks; });
    // Ten more steps of the hold timer, or its end: the knob has had every chance to go on.
    const auto holdSettled = [&] {
        const int until = ticks + 10;
        return WaitUntil([&] { return ticks >= until || !repeat->isActive(); });
    };

    QPoint cursor = At(180, 40); // value 50, straight up
    knob.SetCursorSource([&] { return cursor; });
    Mouse(knob, QEvent::MouseButtonPress, QPoint(50, 90)); // the body, away from the pointer
    ASSERT_TRUE(WaitUntil([&] { return knob.GetValue() == 50; }));
    ASSERT_TRUE(holdSettled());
    EXPECT_EQ(knob.GetValue(), 50);
    EXPECT_EQ(changes.size(), 25u); // 2, 4, ... 50: one OnChange per step
    EXPECT_TRUE(knob.GetRotate());

    // Back toward 100° (value 19.2): down in steps of PageSize, stopping within one of them.
    cursor = At(100, 40);
    Mouse(knob, QEvent::MouseMove, cursor);
    ASSERT_TRUE(WaitUntil([&] { return knob.GetValue() < 22; }));
    ASSERT_TRUE(holdSettled());
    EXPECT_NEAR(knob.GetValue(), 19.2, 2.0);
    EXPECT_FALSE(knob.GetRotate());

    const int held = knob.GetValue();
    Mouse(knob, QEvent::MouseButtonRelease, QPoint(50, 90));
    cursor = At(300, 40);
    EXPECT_FALSE(repeat->isActive()) << "released: no more steps";
    QCoreApplication::processEvents();
    EXPECT_EQ(knob.GetValue(), held);
}

TEST_F(Knob, EndlessKnobStepsOnEveryNewCursorPoint)
{
    knob._set_kind(KIND2); // 0 at 180°
    Mouse(knob, QEvent::MouseButtonPress, QPoint(50, 90));
    Mouse(knob, QEvent::MouseMove, At(250));
    EXPECT_EQ(changes, std::vector<int>{2}); // clockwise is shorter
    Mouse(knob, QEvent::MouseMove, At(250));
    EXPECT_EQ(changes.size(), 1u); // the same point again is no movement
    Mouse(knob, QEvent::MouseMove, At(100));
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    Mouse(knob, QEvent::MouseMove, At(110));
    EXPECT_EQ(changes, (std::vector<int>{2, 0, 98})); // below Min it goes on from Max
    EXPECT_FALSE(knob.GetRotate());
    Mouse(knob, QEvent::MouseButtonRelease, QPoint(50, 90));
}

TEST_F(Knob, DraggingThePointerClampsToTheTravel)
{
    const QImage background = knob._get_bgpic();
    knob._set_value(50);
    changes.clear();
    // Hovering over the pointer leaves every picture as it was.
    for (int dx = -6; dx <= 6; dx += 3)
        Mouse(knob, QEvent::MouseMove, At(180) + QPoint(dx, 0));
    EXPECT_EQ(knob.PointerRect().size(), QSize(12, 12));

    Mouse(knob, QEvent::MouseButtonPress, At(180));
    EXPECT_EQ(knob.PointerRect().size(), QSize(14, 14)); // the dragged picture
    EXPECT_TRUE(changes.empty());
    for (double a : {120.0, 60.0, 20.0}) // past the start: held at 50°
        Mouse(knob, QEvent::MouseMove, At(a));
    EXPECT_EQ(knob.GetValue(), 0);
    EXPECT_EQ(knob.ControlPoint(), At(50));
    EXPECT_FALSE(knob.GetRotate());
    Mouse(knob, QEvent::MouseMove, At(330)); // across the gap: too far from the pointer, ignored
    EXPECT_EQ(knob.GetValue(), 0);
    for (double a : {100.0, 180.0, 260.0, 300.0, 340.0}) // past the end: held at 310°
        Mouse(knob, QEvent::MouseMove, At(a));
    EXPECT_EQ(knob.GetValue(), 100);
    EXPECT_EQ(knob.ControlPoint(), At(310));
    EXPECT_TRUE(knob.GetRotate());
    Mouse(knob, QEvent::MouseButtonRelease, At(310));
    EXPECT_EQ(knob.PointerRect().size(), QSize(12, 12));
    EXPECT_NE(std::find(changes.begin(), changes.end(), 0), changes.end());
    EXPECT_EQ(changes.back(), 100);
    EXPECT_EQ(knob._get_bgpic(), background);
}

TEST_F(Knob, BackgroundGivesSizeAndRoundOutline)
{
    EXPECT_EQ(knob.size(), QSize(100, 100));
    const QRegion mask = knob.mask();
    EXPECT_TRUE(mask.contains(QPoint(50, 50)));
    EXPECT_TRUE(mask.contains(QPoint(50, 2)));
    EXPECT_FALSE(mask.contains(QPoint(3, 3)));
    EXPECT_FALSE(mask.contains(QPoint(96, 96)));

    // The knob paints no background: outside its outline and under the white of its pictures
    // what lies behind shows.
    QWidget behind;
    behind.resize(120, 120);
    QPalette palette = behind.palette();
    palette.setColor(QPalette::Window, QColor(0, 128, 0));
    behind.setPalette(palette);
    behind.setAutoFillBackground(true);
    L_Knob child(&behind);
    Make(child);
    child.move(10, 10);
    const QImage shot = behind.grab().toImage();
    EXPECT_EQ(shot.pixel(11, 11), QColor(0, 128, 0).rgb());
    EXPECT_EQ(shot.pixel(60, 20), QColor(90, 90, 100).rgb());
    const QRect pointer = child.PointerRect().translated(10, 10);
    EXPECT_EQ(shot.pixel(pointer.center()), QColor(Qt::black).rgb());
    EXPECT_EQ(shot.pixel(pointer.topLeft()), QColor(90, 90, 100).rgb()); // the pointer's white corner
}

TEST_F(Knob, SmallBackgroundKeepsThePointerInside)
{
    for (int size : {20, 30, 40}) {
        L_Knob small;
        small._set_bgpic(Background(size));
        small._set_cppic(Pointer(16, Qt::black));
        EXPECT_EQ(small.Path().Radius(), size == 40 ? 2u : 0u);
        for (int v : {0, 50, 100}) {
            small._set_value(v);
            EXPECT_TRUE(small.rect().contains(small.PointerRect())) << size << " " << v;
        }
    }
}

TEST_F(Knob, SecondKnobStillTracksAfterTheFirstIsGone)
{
    auto first = std::make_unique<L_Knob>();
    Make(*first);
    L_Knob second;
    Make(second);
    first->SetInterval(1);
    second.SetInterval(1);
    const QPoint cursor = At(180, 40);
    first->SetCursorSource([&] { return cursor; });
    second.SetCursorSource([&] { return cursor; });
    Mouse(*first, QEvent::MouseButtonPress, QPoint(50, 90));
    Mouse(*first, QEvent::MouseButtonRelease, QPoint(50, 90));
    first.reset();
    Mouse(second, QEvent::MouseButtonPress, QPoint(50, 90));
    EXPECT_TRUE(WaitUntil([&] { return second.GetValue() == 50; }));
    Mouse(second, QEvent::MouseButtonRelease, QPoint(50, 90));
}

} // namespace
