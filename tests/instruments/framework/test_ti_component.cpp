// The instrument control framework: repaint requests, painting, input routing, focus, the
// private timer and registration with the shared update timer.
#include "instruments/framework/ti_vcl_component.h"

#include "instruments/canvas/canvas_color.h"
#include "tests/instruments/ti_manual_clock.h"
#include "tests/support/mouse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A control with one integer property, counting what reaches it.
class Probe : public TiCustomComponent
{
public:
    // Each probe starts at 40 x 30, the size the snapshot and pixel checks below rely on.
    explicit Probe(QWidget* parent = nullptr) : TiCustomComponent(parent) { resize(40, 30); }

    // Each setter goes through the base class's property setter and names the repaint kind to ask
    // for. Text asks for irtBackGround, so changing it marks the background (see
    // BackGroundChangeMarksTheBackground), while the others repaint the foreground only.
    void SetValue(int v) { SetIntegerProperty(v, value, irtInvalidate); }
    void SetText(const QString& v) { SetStringProperty(v, text, irtBackGround); }
    void SetFlag(bool v) { SetBooleanProperty(v, flag, irtInvalidate); }
    void SetLevel(double v) { SetDoubleProperty(v, level, irtInvalidate); }
    // Counts every repaint the framework carries out, then passes on to the base class's own
    // repaint.
    void DoRepaint() override
    {
        ++repaints;
        TiCustomComponent::DoRepaint();
    }

    using TiCustomComponent::GetBackGroundBitmap;
    using TiCustomComponent::HasBackGroundBitmap;

    int repaints = 0;
    int paints = 0;
    int keyDowns = 0;
    int keyPresses = 0;
    int mouseUps = 0;
    int doubleClicks = 0;
    int lastKey = 0;
    int wantKey = 0; // a dialog key the control takes itself
    // When set, iKeyDown zeroes the key to mark it as taken.
    bool consumeKeys = false;
    // Each throwIn flag makes the matching handler throw; they are used by
    // ExceptionsStayInsideTheHandlers.
    bool throwInPaint = false;
    // Leaves a clip, an origin and a turned font on the canvas before the throw, to show that the
    // error box is drawn on a reset canvas.
    bool messUpBeforeThrow = false;
    bool throwInKey = false;
    bool throwInWheel = false;
    bool throwInSpecialKey = false;
    bool throwInMouseUp = false;
    // The colour iPaintTo fills the background with.
    TColor fill = clBlue;

protected:
    void iPaintTo(TCanvas& Canvas) override
    {
        if (messUpBeforeThrow) {
            Canvas.SetClipRect(Rect(0, 0, 3, 3));
            Canvas.SetOrigin(5, 5);
            TLogFont turned;
            turned.FaceName = QStringLiteral("Arial");
            turned.Height = -30;
            // Escapement is in tenths of a degree, so 900 turns the text by 90 degrees.
            turned.Escapement = 900;
            Canvas.SelectLogFont(turned);
        }
        ++paints;
        // The paint is counted before the throw, so a failed paint still shows in paints.
        if (throwInPaint) throw std::runtime_error("Index out of Bounds");
        DrawBackGround(Canvas, fill);
    }
    void iKeyDown(int& Key, Qt::KeyboardModifiers) override
    {
        ++keyDowns;
        lastKey = Key;
        // Key = 0 tells the framework the key was taken. ATakenKeyStillBringsItsCharacter expects
        // the key press to follow anyway.
        if (consumeKeys) Key = 0;
        if (throwInKey) throw std::runtime_error("key");
    }
    void iKeyPress(QChar&) override { ++keyPresses; }
    void iMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override
    {
        seen.push_back({'D', Button, Shift, X, Y});
    }
    void iMouseUp(Qt::MouseButton Button, TShiftState Shift, int X, int Y) override
    {
        ++mouseUps;
        seen.push_back({'U', Button, Shift, X, Y});
        if (throwInMouseUp) throw std::runtime_error("up");
    }
    void iMouseMove(TShiftState Shift, int X, int Y) override
    {
        seen.push_back({'M', Qt::NoButton, Shift, X, Y});
    }
    void iDoubleClick() override { ++doubleClicks; }
    bool iMouseWheel(int, TShiftState, TPoint) override
    {
        if (throwInWheel) throw std::runtime_error("wheel");
        // Returning false reports the wheel as not taken.
        return false;
    }
    void iWantSpecialKey(int& CharCode, int& Result) override
    {
        if (throwInSpecialKey) throw std::runtime_error("special");
        // Setting Result to 1 claims the asked-for key as the control's own instead of dialog
        // navigation.
        if (wantKey != 0 && CharCode == wantKey) Result = 1;
    }

public:
    // One record for each mouse call, in arrival order, so tests can check button, shift state and
    // position in sequence.
    struct Seen
    {
        char what; // D(own), U(p), M(ove)
        Qt::MouseButton button;
        TShiftState shift;
        int x, y;
    };
    std::vector<Seen> seen;

private:
    int value = 0;
    QString text;
    bool flag = false;
    double level = 0;
};

// The colour as an opaque QRgb, in the form QImage::pixel returns, for comparing pixels.
QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb();
}

// ---- repaint requests

TEST(TiComponentRepaint, RequestTable)
{
    // The rate-limit decisions below follow clock.Advance, so the times in the table are exact and
    // not subject to timing noise.
    ManualClock clock;
    struct Row
    {
        const char* what;
        bool autoFrameRate;
        int rate;
        bool bracket;
        std::chrono::milliseconds sinceLast;
        int repaints; // at once
        bool pending;
    };
    // A rate of 60 gives a period of about 16.7 ms, so 5 ms after the last repaint is too early
    // and 17 ms is past it. A bracket holds the repaint whatever the rate. A rate of 0 or below
    // limits nothing, and 100000 must not overflow the period.
    const Row rows[] = {
        {"no limit repaints at once", false, 60, false, 1ms, 1, false},
        {"bracket holds it", false, 60, true, 1000ms, 0, true},
        {"bracket holds it with the limit", true, 60, true, 1000ms, 0, true},
        {"limit, too early", true, 60, false, 5ms, 0, true},
        {"limit, period over", true, 60, false, 17ms, 1, false},
        {"limit of 0 is no limit", true, 0, false, 0ms, 1, false},
        {"negative rate holds nothing", true, -10, false, 0ms, 1, false},
        {"huge rate: no overflow", true, 100000, false, 1ms, 1, false},
    };
    for (const Row& r : rows) {
        Probe p;
        p.SetUpdateFrameRate(r.rate);
        p.SetAutoFrameRate(r.autoFrameRate);
        // A repaint now starts the period that the request after the clock step is measured from.
        p.InvalidateNow();
        clock.Advance(r.sinceLast);
        if (r.bracket) p.BeginUpdate();
        // Counts only what the SetValue below causes, not the start repaint.
        p.repaints = 0;
        p.SetValue(7);
        EXPECT_EQ(p.repaints, r.repaints) << r.what;
        EXPECT_EQ(p.GetNeedsRepaint(), r.pending) << r.what;
    }
}

TEST(TiComponentRepaint, TenChangesInABracketGiveOneRepaint)
{
    Probe p;
    p.BeginUpdate();
    p.BeginUpdate(); // not counted: one EndUpdate closes both
    for (int i = 1; i <= 10; ++i)
        p.SetValue(i);
    EXPECT_EQ(p.repaints, 0);
    // The ten pending changes get exactly one repaint when the bracket closes.
    p.EndUpdate();
    EXPECT_EQ(p.repaints, 1);
    EXPECT_FALSE(p.GetUpdateActive());
    EXPECT_FALSE(p.GetNeedsRepaint());
    p.EndUpdate(); // nothing pending: nothing
    EXPECT_EQ(p.repaints, 1);
}

// Requests that come faster than the paints are answered by one paint, and the first request
// after a paint, or after one that Qt could not take, is answered again.
TEST(TiComponentRepaint, EveryRequestReachesTheScreen)
{
    struct Row
    {
        const char* what;
        void (*before)(Probe&); // made before the first request
        void (*after)(Probe&);  // after it, before the paint
    } rows[] = {
        {"shown", [](Probe&) {}, [](Probe&) {}},
        {"updates off", [](Probe& p) { p.setUpdatesEnabled(false); },
         [](Probe& p) { p.setUpdatesEnabled(true); }},
        {"hidden", [](Probe& p) { p.hide(); }, [](Probe& p) { p.show(); }},
        {"empty", [](Probe& p) { p.resize(0, 0); }, [](Probe& p) { p.resize(40, 30); }},
    };
    // In each row the paint is kept from happening until after runs: updates off, hidden, or zero
    // size. The requests made meanwhile must still show once painting is possible.
    for (const Row& r : rows) {
        Probe p;
        p.show();
        QApplication::processEvents();
        r.before(p);
        // Two requests before any paint can happen.
        p.SetValue(1);
        p.SetValue(2);
        r.after(p);
        QApplication::processEvents();
        p.paints = 0;
        for (int round = 3; round < 6; ++round) {
            p.SetValue(round);
            p.SetValue(round + 10);
            QApplication::processEvents();
            // Each round's two requests merge into one more paint, so rounds 3, 4 and 5 expect 1,
            // 2 and 3 paints.
            EXPECT_EQ(p.paints, round - 2) << r.what;
        }
        // 8 repaints: 2 before the rounds and 2 in each of the 3 rounds. Every request reaches
        // DoRepaint even though the paints merge.
        EXPECT_EQ(p.repaints, 8) << r.what;
    }
}

TEST(TiComponentRepaint, UnchangedValueGivesNone)
{
    Probe p;
    p.SetValue(3);
    p.SetText(QStringLiteral("a"));
    p.SetBackGroundColor(clRed);
    p.SetFlag(true);
    p.SetLevel(0.25);
    // Five different setters, one repaint each, SetBackGroundColor included.
    EXPECT_EQ(p.repaints, 5);
    p.repaints = 0;
    p.SetValue(3);
    p.SetText(QStringLiteral("a"));
    p.SetBackGroundColor(clRed);
    p.SetFlag(true);
    p.SetLevel(0.25);
    // ibsNone is expected to be the style already in use, since setting it gives no repaint.
    p.SetBorderStyle(ibsNone);
    // The same bounds again change nothing, so they give no repaint.
    p.SetBounds(p.x(), p.y(), p.width(), p.height());
    EXPECT_EQ(p.repaints, 0);
    p.SetBounds(p.x(), p.y(), p.width() + 1, p.height());
    EXPECT_EQ(p.repaints, 1);
    p.SetEnabled(false); // the disabled look may differ: the background is drawn again
    EXPECT_EQ(p.repaints, 2);
    // The background is marked as changed, not just the foreground.
    EXPECT_TRUE(p.GetBackGroundChanged());
    // Disabling an already disabled control gives nothing.
    p.SetEnabled(false);
    EXPECT_EQ(p.repaints, 2);
}

TEST(TiComponentRepaint, BackGroundChangeMarksTheBackground)
{
    Probe p;
    // Clears the mark first, since construction may have left it set.
    p.ResetBackGroundChange();
    p.SetValue(5); // foreground only
    EXPECT_FALSE(p.GetBackGroundChanged());
    p.SetText(QStringLiteral("x"));
    EXPECT_TRUE(p.GetBackGroundChanged());
}

TEST(TiComponentRepaint, NotifyFormsOfTheRequests)
{
    // What each notify-shaped request, and each owned part that notifies through one, does:
    // repaint or not inside an update bracket, and whether the background is marked.
    struct Row
    {
        const char* what;
        std::function<void(Probe&)> change;
        bool background;
        bool repaintsInBracket;
    };
    // Only InvalidateNowEvent repaints inside a bracket; the other requests wait for EndUpdate.
    // Outside a bracket each gives one repaint, and only the background-shaped ones mark the
    // background.
    const Row rows[] = {
        {"BackGroundChangeEvent", [](Probe& p) { p.BackGroundChangeEvent(&p); }, true, false},
        {"InvalidateChangeEvent", [](Probe& p) { p.InvalidateChangeEvent(&p); }, false, false},
        {"InvalidateNowEvent", [](Probe& p) { p.InvalidateNowEvent(&p); }, false, true},
        {"error font",
         [](Probe& p) {
             // A copy of the error font is changed and set back, so the change arrives through
             // SetErrorFont.
             TFont f = p.GetErrorFont();
             f.SetColor(clBlue);
             p.SetErrorFont(f);
         },
         false, false},
        {"background picture",
         [](Probe& p) {
             // Any new picture counts as a background change; 4 x 4 is enough.
             TBitmap picture(4, 4);
             p.SetBackGroundPicture(picture);
         },
         true, false},
    };
    for (const Row& r : rows) {
        Probe p;
        p.ResetBackGroundChange();
        p.repaints = 0;
        r.change(p);
        EXPECT_EQ(p.repaints, 1) << r.what;
        EXPECT_EQ(p.GetBackGroundChanged(), r.background) << r.what;

        // A fresh probe for the bracketed half, so the first half leaves it no state.
        Probe q;
        q.BeginUpdate();
        q.repaints = 0;
        r.change(q);
        EXPECT_EQ(q.repaints, r.repaintsInBracket ? 1 : 0) << r.what;
        q.EndUpdate();
        // One repaint in all for every row. For InvalidateNowEvent it already came inside the
        // bracket, and EndUpdate adds none.
        EXPECT_EQ(q.repaints, 1) << r.what;
    }
}

TEST(TiComponentRepaint, AutoFrameRateSwitching)
{
    ManualClock clock;
    Probe p;
    // A second on the clock, so any earlier period is long over when the limit is switched on.
    clock.Advance(1s);
    p.repaints = 0;
    p.SetAutoFrameRate(true); // turning it on repaints
    EXPECT_EQ(p.repaints, 1);
    p.SetValue(1); // 0 ms later: held back
    EXPECT_EQ(p.repaints, 1);
    EXPECT_TRUE(p.GetNeedsRepaint());
    p.SetAutoFrameRate(false); // turning it off delivers what is pending
    EXPECT_EQ(p.repaints, 2);
    EXPECT_FALSE(p.GetNeedsRepaint());
}

TEST(TiComponentRepaint, HeldBackRepaintArrivesOnTheTick)
{
    ManualClock clock;
    Probe p;
    p.SetAutoFrameRate(true);
    p.InvalidateNow();
    // 5 ms after the last repaint is inside the period, so the next change is held back.
    clock.Advance(5ms);
    p.repaints = 0;
    p.SetValue(9);
    EXPECT_EQ(p.repaints, 0);
    // The shared timer's tick, called directly. While still too early it delivers nothing.
    TiUpdateObject::Instance().UpdateTimerEvent(); // still too early
    EXPECT_EQ(p.repaints, 0);
    clock.Advance(20ms);
    // 25 ms after the last repaint the tick delivers the held repaint.
    TiUpdateObject::Instance().UpdateTimerEvent();
    EXPECT_EQ(p.repaints, 1);
    // With nothing pending, another tick repaints nothing.
    TiUpdateObject::Instance().UpdateTimerEvent();
    EXPECT_EQ(p.repaints, 1);
}

TEST(TiComponentRepaint, SharedTimerDeliversTheHeldBackRepaint)
{
    // On the real clock and the real timer: the repaint held back by the rate limit comes
    // with a later tick of the one-second update timer, without anyone asking again.
    Probe p;
    // A rate of 2 gives a 500 ms period, so the repaint right after InvalidateNow is held and has
    // to come from a tick.
    p.SetUpdateFrameRate(2);
    p.SetAutoFrameRate(true);
    p.InvalidateNow();
    p.repaints = 0;
    p.SetValue(11);
    ASSERT_EQ(p.repaints, 0);
    ASSERT_TRUE(p.GetNeedsRepaint());
    QElapsedTimer waited;
    waited.start();
    // The wait is bounded at 10 s, so a lost repaint fails the test instead of hanging it.
    while (p.repaints == 0 && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(p.repaints, 1);
    EXPECT_FALSE(p.GetNeedsRepaint());
}

TEST(TiComponentRepaint, ClockSteppingBackFreezesNothing)
{
    ManualClock clock;
    Probe p;
    p.SetUpdateFrameRate(1);
    p.SetAutoFrameRate(true);
    p.InvalidateNow();
    clock.now -= 1h; // a wall clock set back by an hour would have frozen this control
    p.repaints = 0;
    p.SetValue(4);
    // A clock earlier than the last repaint is not taken as too early; the change repaints at
    // once.
    EXPECT_EQ(p.repaints, 1);
}

TEST(TiComponentRepaint, RegistrationAndTheTimersLife)
{
    TiUpdateObject& updates = TiUpdateObject::Instance();
    // Probes from other tests may still be registered, so the counts are checked relative to this
    // one.
    const int before = updates.ControlCount();
    {
        Probe a;
        EXPECT_TRUE(updates.IsRegistered(&a));
        EXPECT_EQ(updates.ControlCount(), before + 1);
        EXPECT_TRUE(updates.TimerRunning());
        {
            // A child probe registers as well and unregisters when it is destroyed, before its
            // parent.
            auto b = std::make_unique<Probe>(&a);
            EXPECT_EQ(updates.ControlCount(), before + 2);
        }
        EXPECT_EQ(updates.ControlCount(), before + 1);
        EXPECT_TRUE(updates.TimerRunning());
    }
    EXPECT_EQ(updates.ControlCount(), before);
    EXPECT_EQ(updates.TimerRunning(), before > 0) << "the timer runs exactly while a control is registered";
    Probe again;
    // Registering a new control starts the timer again.
    EXPECT_TRUE(updates.TimerRunning());
}

// ---- painting

TEST(TiComponentPaint, ComposesOffScreen)
{
    Probe p;
    p.fill = clRed;
    // Snapshot paints off screen; the probe is never shown.
    const QImage image = p.Snapshot();
    ASSERT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixel(0, 0), Rgb(clRed));
    EXPECT_EQ(image.pixel(39, 29), Rgb(clRed));
}

TEST(TiComponentPaint, FramedBackground)
{
    Probe p;
    p.fill = clRed;
    // ibsLowered gives a 2-pixel frame, so the corners show the frame and the centre the fill.
    p.SetBorderStyle(ibsLowered);
    EXPECT_EQ(p.GetBorderMargin(), 2);
    const QImage image = p.Snapshot();
    EXPECT_NE(image.pixel(0, 0), Rgb(clRed));
    EXPECT_NE(image.pixel(39, 29), Rgb(clRed));
    EXPECT_EQ(image.pixel(20, 15), Rgb(clRed));
}

TEST(TiComponentPaint, FailingPaintShowsTheErrorBox)
{
    Probe p;
    // Made wide enough for the error message to be laid out as readable text.
    p.resize(200, 40);
    p.throwInPaint = true;
    const QImage image = p.Snapshot();
    ASSERT_FALSE(image.isNull());
    int white = 0, black = 0, other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is masked off; only the colour is classified.
            const QRgb c = image.pixel(x, y) & 0xFFFFFF;
            if (c == 0xFFFFFF)
                ++white;
            else if (c == 0)
                ++black;
            else
                ++other;
        }
    EXPECT_GT(white, 20) << "the message is drawn in white";
    // The box is black and covers more of the area than the text.
    EXPECT_GT(black, white);
    // Every pixel is black or white, so none of the probe's blue fill is left showing.
    EXPECT_EQ(other, 0);
    // The message starts at the top left (left-aligned, top, word-wrapped).
    bool topLeftText = false;
    for (int y = 0; y < 16 && !topLeftText; ++y)
        for (int x = 0; x < 12 && !topLeftText; ++x)
            topLeftText = (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(topLeftText);
    // Through the paint event the window shows the same box.
    p.show();
    // repaint() paints at once, so the grab below goes through the widget's paint event and must
    // match the off-screen snapshot.
    p.repaint();
    EXPECT_EQ(p.grab().toImage().convertToFormat(QImage::Format_RGB32),
              image.convertToFormat(QImage::Format_RGB32));
}

TEST(TiComponentPaint, ErrorBoxCoversWhatTheFailedPaintLeftBehind)
{
    Probe p;
    p.resize(200, 40);
    p.throwInPaint = true;
    p.messUpBeforeThrow = true; // clip, origin and a turned font left set when it throws
    const QImage image = p.Snapshot();
    ASSERT_FALSE(image.isNull());
    int white = 0, other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Unlike the test above, full alpha is required too, and qRgb(0, 0, 0) is opaque
            // black, so nothing half-transparent counts as either.
            if ((c & 0xFFFFFF) == 0xFFFFFF && qAlpha(c) == 255)
                ++white;
            else if (c != qRgb(0, 0, 0))
                ++other;
        }
    EXPECT_EQ(other, 0) << "every pixel is black or the white message";
    EXPECT_GT(white, 20);
    bool topLeftText = false;
    for (int y = 0; y < 16 && !topLeftText; ++y)
        for (int x = 0; x < 12 && !topLeftText; ++x)
            topLeftText = (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_TRUE(topLeftText) << "the message starts at the top left, not at the shifted origin";
    int rightmostWhite = -1;
    // Finds the rightmost white pixel. A turned message would stay in a narrow column near the
    // left.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) rightmostWhite = std::max(rightmostWhite, x);
    EXPECT_GT(rightmostWhite, 60) << "the message runs along the line, not turned";
}

TEST(TiComponentPaint, CachedBackgroundFollowsEveryResize)
{
    QWidget window;
    window.resize(200, 200);
    Probe p(&window);
    p.SetBounds(2, 2, 40, 30);
    window.show();
    QApplication::processEvents();
    // Made when a paint first asks for it, at the size of the moment; a size set while none
    // exists makes none (a property file's sizes cost no picture).
    EXPECT_FALSE(p.HasBackGroundBitmap());
    // The first request makes the bitmap at the width of the moment, 40.
    EXPECT_EQ(p.GetBackGroundBitmap().Width(), 40);
    ASSERT_TRUE(p.HasBackGroundBitmap());

    p.ResetBackGroundChange();
    p.repaints = 0;
    p.SetBounds(2, 2, 50, 30); // visible: the widget's resize event comes on top of SetBounds
    EXPECT_EQ(p.repaints, 1);
    // The bitmap is remade at the new width.
    EXPECT_EQ(p.GetBackGroundBitmap().Width(), 50);

    p.ResetBackGroundChange();
    p.repaints = 0;
    p.resize(60, 45); // as a layout does, past SetBounds
    EXPECT_EQ(p.GetBackGroundBitmap().Width(), 60);
    EXPECT_EQ(p.GetBackGroundBitmap().Height(), 45);
    // A resize that does not go through SetBounds still marks the background and repaints once.
    EXPECT_TRUE(p.GetBackGroundChanged());
    EXPECT_EQ(p.repaints, 1);

    p.repaints = 0;
    p.move(5, 5); // no new size: nothing to redo
    QApplication::processEvents();
    EXPECT_EQ(p.repaints, 0);
}

TEST(TiComponentPaint, AfterPaintHookSeesTheOffScreenCanvas)
{
    Probe p;
    int calls = 0;
    // The hook runs on the same canvas after iPaintTo, so the pixel it sets ends up in the
    // snapshot.
    p.OnAfterPaint = [&](QObject* sender, TCanvas& canvas) {
        EXPECT_EQ(sender, &p);
        canvas.SetPixel(1, 1, clLime);
        ++calls;
    };
    const QImage image = p.Snapshot();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(image.pixel(1, 1), Rgb(clLime));
}

TEST(TiComponentPaint, PaintToAForeignPainter)
{
    Probe p;
    p.fill = clRed;
    QImage target(100, 100, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        // Draws the 40 x 30 probe with its top left at (10, 20). Pixels 10..49 across and 20..49
        // down turn red, and their neighbours stay white.
        p.PaintTo(painter, 10, 20);
    }
    EXPECT_EQ(target.pixel(9, 20), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(10, 20), Rgb(clRed));
    EXPECT_EQ(target.pixel(49, 49), Rgb(clRed));
    EXPECT_EQ(target.pixel(50, 49), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(49, 50), qRgb(255, 255, 255));
    QImage skipped(100, 100, QImage::Format_RGB32);
    skipped.fill(Qt::white);
    {
        QPainter painter(&skipped);
        // With the third argument true, nothing is drawn at (20, 30), inside the area the probe
        // would cover.
        p.PaintTo(painter, 10, 20, true);
    }
    EXPECT_EQ(skipped.pixel(20, 30), qRgb(255, 255, 255));
}

// ---- input

TEST(TiComponentInput, ClickAndDoubleClickCounts)
{
    struct Row
    {
        const char* what;
        std::vector<std::pair<QEvent::Type, QPoint>> events;
        Qt::MouseButton button;
        int clicks, dblClicks;
    };
    // out lies past the probe's 40-pixel width.
    const QPoint in(10, 10), out(100, 10);
    // A click needs a left press and a left release, both inside the probe. In the double-click
    // row the first pair gives the click, the double-click event gives one double click, and the
    // last release gives no second click.
    const Row rows[] = {
        {"press and release inside",
         {{QEvent::MouseButtonPress, in}, {QEvent::MouseButtonRelease, in}},
         Qt::LeftButton,
         1,
         0},
        {"released outside",
         {{QEvent::MouseButtonPress, in}, {QEvent::MouseButtonRelease, out}},
         Qt::LeftButton,
         0,
         0},
        {"release without press", {{QEvent::MouseButtonRelease, in}}, Qt::LeftButton, 0, 0},
        {"right button",
         {{QEvent::MouseButtonPress, in}, {QEvent::MouseButtonRelease, in}},
         Qt::RightButton,
         0,
         0},
        {"double click",
         {{QEvent::MouseButtonPress, in},
          {QEvent::MouseButtonRelease, in},
          {QEvent::MouseButtonDblClick, in},
          {QEvent::MouseButtonRelease, in}},
         Qt::LeftButton,
         1,
         1},
    };
    for (const Row& r : rows) {
        Probe p;
        int clicks = 0, dbl = 0, downs = 0;
        p.OnClick = [&](QObject* sender) {
            EXPECT_EQ(sender, &p);
            ++clicks;
        };
        p.OnDblClick = [&](QObject*) { ++dbl; };
        p.OnMouseDown = [&](QObject*, Qt::MouseButton, TShiftState, int, int) { ++downs; };
        for (const auto& [type, pos] : r.events)
            Mouse(p, type, pos, r.button);
        EXPECT_EQ(clicks, r.clicks) << r.what;
        EXPECT_EQ(dbl, r.dblClicks) << r.what;
        // The double click reaches both the OnDblClick handler and the iDoubleClick override.
        EXPECT_EQ(p.doubleClicks, r.dblClicks) << r.what;
    }
}

void SendMouseWith(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint pos,
                   Qt::KeyboardModifiers keys)
{
    // Sends a mouse event with an explicit set of held buttons and modifiers, which the
    // shift-state and move rows need.
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, held, keys);
    QApplication::sendEvent(w, &e);
}

TEST(TiComponentInput, ExceptionsStayInsideTheHandlers)
{
    // Each handler throws in turn; none of it may reach Qt's event delivery.
    const auto fail = [](const char* what) { return std::runtime_error(what); };
    struct Row
    {
        const char* what;
        std::function<void(Probe&)> arm;
        std::function<void(Probe&)> send;
    };
    const auto press = [](Probe& p) { Mouse(p, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton); };
    const auto click = [](Probe& p) {
        Mouse(p, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
        Mouse(p, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton);
    };
    const auto key = [](QEvent::Type type) {
        return [type](Probe& p) {
            QKeyEvent e(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(&p, &e);
        };
    };
    const auto focus = [](QEvent::Type type) {
        return [type](Probe& p) {
            QFocusEvent e(type, Qt::TabFocusReason);
            QApplication::sendEvent(&p, &e);
        };
    };
    const Row rows[] = {
        {"click", [&](Probe& p) { p.OnClick = [&](QObject*) { throw fail("click"); }; }, click},
        {"mouse down",
         [&](Probe& p) {
             p.OnMouseDown = [&](QObject*, Qt::MouseButton, TShiftState, int, int) { throw fail("down"); };
         },
         press},
        {"mouse up",
         [&](Probe& p) {
             p.OnMouseUp = [&](QObject*, Qt::MouseButton, TShiftState, int, int) { throw fail("up"); };
         },
         click},
        {"mouse move",
         [&](Probe& p) { p.OnMouseMove = [&](QObject*, TShiftState, int, int) { throw fail("move"); }; },
         [](Probe& p) {
             // A move with the left button held and no button changing.
             SendMouseWith(&p, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {6, 6}, Qt::NoModifier);
         }},
        {"double click", [&](Probe& p) { p.OnDblClick = [&](QObject*) { throw fail("dbl"); }; },
         [](Probe& p) {
             Mouse(p, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton);
         }},
        {"wheel", [](Probe& p) { p.throwInWheel = true; },
         [](Probe& p) {
             // One notch up: 120 eighths of a degree in the vertical angle delta.
             QWheelEvent e(QPointF(5, 5), p.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(&p, &e);
         }},
        {"key down", [](Probe& p) { p.throwInKey = true; }, key(QEvent::KeyPress)},
        {"dialog key", [](Probe& p) { p.throwInSpecialKey = true; },
         [](Probe& p) {
             // A plain Tab goes through the dialog-key query, where iWantSpecialKey throws.
             QKeyEvent e(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
             QApplication::sendEvent(&p, &e);
         }},
        {"key press", [&](Probe& p) { p.OnKeyPress = [&](QObject*, QChar&) { throw fail("press"); }; },
         key(QEvent::KeyPress)},
        {"key up",
         [&](Probe& p) { p.OnKeyUp = [&](QObject*, int&, Qt::KeyboardModifiers) { throw fail("keyup"); }; },
         key(QEvent::KeyRelease)},
        {"enter", [&](Probe& p) { p.OnEnter = [&](QObject*) { throw fail("enter"); }; },
         focus(QEvent::FocusIn)},
        {"exit", [&](Probe& p) { p.OnExit = [&](QObject*) { throw fail("exit"); }; },
         focus(QEvent::FocusOut)},
        {"after paint", [&](Probe& p) { p.OnAfterPaint = [&](QObject*, TCanvas&) { throw fail("paint"); }; },
         [](Probe& p) { p.grab(); }},
        {"private timer", [&](Probe& p) { p.OnTimerTick = [&](QObject*) { throw fail("tick"); }; },
         [](Probe& p) {
             // A 1 ms delay with no interval ticks once and stops, which ends the wait loop.
             p.TimerStart(1, 0);
             QElapsedTimer t;
             t.start();
             while (p.GetTimerRunning() && t.elapsed() < 5000)
                 QApplication::processEvents(QEventLoop::AllEvents, 10);
         }},
    };
    for (const Row& r : rows) {
        Probe p;
        r.arm(p);
        // Each row uses a fresh probe, so a throwing handler set in one row never reaches the
        // next.
        EXPECT_NO_THROW(r.send(p)) << r.what;
    }
}

TEST(TiComponentInput, MouseHandlersGetTheShiftState)
{
    Probe p;
    TShiftState fromEvent{};
    p.OnMouseDown = [&](QObject*, Qt::MouseButton, TShiftState shift, int, int) { fromEvent = shift; };
    const QPoint at(7, 9);
    SendMouseWith(&p, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at, Qt::ControlModifier);
    SendMouseWith(&p, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at, Qt::ControlModifier);
    SendMouseWith(&p, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at, Qt::ControlModifier);
    SendMouseWith(&p, QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, at, Qt::NoModifier);
    SendMouseWith(&p, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at, Qt::NoModifier);
    SendMouseWith(&p, QEvent::MouseButtonDblClick, Qt::RightButton, Qt::RightButton, at, Qt::ShiftModifier);

    struct Expect
    {
        char what;
        Qt::MouseButton button;
        TShiftState shift;
    };
    // A double-click event arrives as a press whose third shift field is true. The right-button
    // double click with Shift has no release after it.
    const Expect expected[] = {
        {'D', Qt::LeftButton, {Qt::ControlModifier, Qt::LeftButton, false}},
        {'M', Qt::NoButton, {Qt::ControlModifier, Qt::LeftButton, false}},
        {'U', Qt::LeftButton, {Qt::ControlModifier, Qt::NoButton, false}},
        {'D', Qt::LeftButton, {Qt::NoModifier, Qt::LeftButton, true}}, // second press of a double click
        {'U', Qt::LeftButton, {Qt::NoModifier, Qt::NoButton, false}},
        {'D', Qt::RightButton, {Qt::ShiftModifier, Qt::RightButton, true}},
    };
    ASSERT_EQ(p.seen.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(p.seen[i].what, expected[i].what) << i;
        EXPECT_EQ(p.seen[i].button, expected[i].button) << i;
        EXPECT_TRUE(p.seen[i].shift == expected[i].shift) << i;
        EXPECT_EQ(p.seen[i].x, 7) << i;
        EXPECT_EQ(p.seen[i].y, 9) << i;
    }
    EXPECT_TRUE(fromEvent == expected[5].shift) << "OnMouseDown gets the same state";
}

TEST(TiComponentInput, ATakenKeyStillBringsItsCharacter)
{
    Probe p;
    // The control takes the key in iKeyDown, yet the character still reaches iKeyPress and
    // OnKeyPress.
    p.consumeKeys = true;
    QChar got;
    p.OnKeyPress = [&](QObject*, QChar& ch) { got = ch; };
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
    QApplication::sendEvent(&p, &key);
    EXPECT_EQ(p.keyDowns, 1);
    EXPECT_EQ(p.keyPresses, 1);
    EXPECT_EQ(got, QChar('+'));
}

TEST(TiComponentInput, AKeyReachesTheControlOnce)
{
    Probe parent;
    Probe child(&parent);
    int handlerCalls = 0;
    int handledKey = 0;
    child.OnKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) {
        ++handlerCalls;
        handledKey = key;
    };
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&child, &key);
    // The handler runs once and sees the key unchanged.
    EXPECT_EQ(handlerCalls, 1);
    EXPECT_EQ(handledKey, Qt::Key_A);
    EXPECT_EQ(child.keyDowns, 1);
    EXPECT_EQ(child.keyPresses, 1);
    // A key handled by the child does not go on to the parent's key handling.
    EXPECT_EQ(parent.keyDowns, 0) << "the key travelled on to the parent";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Return counts as the control's own key, not as dialog navigation, so it reaches iKeyDown.
    QApplication::sendEvent(&child, &enter);
    EXPECT_EQ(child.keyDowns, 2) << "Return is the control's own";
}

// Two focusable controls side by side in a shown, active window; the first has the focus.
struct FocusWindow
{
    // The window is shown, activated and left to process events so that setFocus can take effect.
    // Tests skip where the platform still gives no focus.
    FocusWindow() : a(&window), b(&window)
    {
        window.resize(200, 100);
        a.SetTabStop(true);
        b.SetTabStop(true);
        // b stands to the right of a, which is 40 wide, so the two do not overlap.
        b.move(50, 0);
        window.show();
        QApplication::setActiveWindow(&window);
        a.setFocus();
        QApplication::processEvents();
    }
    QWidget window;
    Probe a, b;
};

TEST(TiComponentInput, TabMovesTheFocusUnlessTheControlWantsIt)
{
    FocusWindow w;
    Probe& a = w.a;
    Probe& b = w.b;
    if (!a.hasFocus()) GTEST_SKIP() << "this platform gives no focus";

    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&a, &tab);
    EXPECT_TRUE(b.hasFocus());
    // Tab moved the focus on without reaching a's key handler.
    EXPECT_EQ(a.keyDowns, 0);

    // Once b asks for Tab through iWantSpecialKey, b keeps the focus and gets the key itself.
    b.wantKey = Qt::Key_Tab;
    QKeyEvent tab2(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&b, &tab2);
    EXPECT_TRUE(b.hasFocus());
    EXPECT_EQ(b.keyDowns, 1);
    EXPECT_EQ(b.lastKey, Qt::Key_Tab);
}

TEST(TiComponentInput, TabStopIsReachedByTabNotByAClick)
{
    Probe p;
    EXPECT_FALSE(p.GetTabStop());
    EXPECT_EQ(p.focusPolicy(), Qt::NoFocus);
    p.SetTabStop(true);
    EXPECT_TRUE(p.GetTabStop());
    // A press does not focus a control on its own (Qt would on ClickFocus): a control that
    // wants the focus on a press takes it in its mouse handling.
    EXPECT_EQ(p.focusPolicy() & Qt::ClickFocus, 0);
}

TEST(TiComponentInput, DialogKeysTable)
{
    FocusWindow w;
    Probe& a = w.a;
    struct Row
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        int wanted; // the key the control asks for as special
        bool reachesControl;
    };
    // Plain Tab, Backtab, plain arrows and Ctrl+arrows move the focus and never reach the control.
    // Ctrl+Tab, Alt+arrow, Return, Escape and letters reach it, and so does any key the control
    // asks for.
    const Row rows[] = {
        {Qt::Key_Tab, Qt::NoModifier, 0, false},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0, false},
        {Qt::Key_Tab, Qt::ControlModifier, 0, true},
        {Qt::Key_Tab, Qt::NoModifier, Qt::Key_Tab, true},
        {Qt::Key_Right, Qt::NoModifier, 0, false},
        {Qt::Key_Up, Qt::NoModifier, 0, false},
        {Qt::Key_Right, Qt::ControlModifier, 0, false},
        {Qt::Key_Right, Qt::AltModifier, 0, true},
        {Qt::Key_Down, Qt::NoModifier, Qt::Key_Down, true},
        {Qt::Key_Return, Qt::NoModifier, 0, true},
        {Qt::Key_Escape, Qt::NoModifier, 0, true},
        {Qt::Key_A, Qt::NoModifier, 0, true},
    };
    for (const Row& r : rows) {
        // The focus is put back on a before each row, since the previous row may have moved it.
        a.setFocus();
        QApplication::processEvents();
        if (!a.hasFocus()) GTEST_SKIP() << "this platform gives no focus";
        a.wantKey = r.wanted;
        a.keyDowns = 0;
        QKeyEvent key(QEvent::KeyPress, r.key, r.modifiers);
        QApplication::sendEvent(&a, &key);
        EXPECT_EQ(a.keyDowns, r.reachesControl ? 1 : 0) << r.key << " " << r.modifiers;
        // The control keeps the focus exactly when the key reached it.
        EXPECT_EQ(a.hasFocus(), r.reachesControl) << r.key << " " << r.modifiers;
    }
}

TEST(TiComponentInput, WindowActivationIsNoEnterOrExit)
{
    Probe p;
    int enters = 0, exits = 0;
    p.OnEnter = [&](QObject*) { ++enters; };
    p.OnExit = [&](QObject*) { ++exits; };
    struct Row
    {
        QEvent::Type type;
        Qt::FocusReason reason;
        bool hasFocus;
        int enters, exits;
    };
    // Focus changes from window activation and popups update GetHasFocus but fire no OnEnter or
    // OnExit. Only the Tab focus-in and the mouse focus-out do.
    const Row rows[] = {
        {QEvent::FocusIn, Qt::TabFocusReason, true, 1, 0},
        {QEvent::FocusOut, Qt::ActiveWindowFocusReason, false, 1, 0},
        {QEvent::FocusIn, Qt::ActiveWindowFocusReason, true, 1, 0},
        {QEvent::FocusOut, Qt::PopupFocusReason, false, 1, 0},
        {QEvent::FocusIn, Qt::PopupFocusReason, true, 1, 0},
        {QEvent::FocusOut, Qt::MouseFocusReason, false, 1, 1},
    };
    int mouseUps = 0;
    for (const Row& r : rows) {
        QFocusEvent e(r.type, r.reason);
        QApplication::sendEvent(&p, &e);
        EXPECT_EQ(p.GetHasFocus(), r.hasFocus) << r.reason;
        EXPECT_EQ(enters, r.enters) << r.reason;
        EXPECT_EQ(exits, r.exits) << r.reason;
        if (r.type == QEvent::FocusOut) ++mouseUps; // every loss releases a press in progress
        EXPECT_EQ(p.mouseUps, mouseUps) << r.reason;
    }
    // The release sent on focus loss is a left-button release at (0, 0) with an empty shift state.
    ASSERT_FALSE(p.seen.empty());
    EXPECT_EQ(p.seen.back().what, 'U');
    EXPECT_EQ(p.seen.back().button, Qt::LeftButton);
    EXPECT_TRUE(p.seen.back().shift == TShiftState{});
    EXPECT_EQ(p.seen.back().x, 0);
    EXPECT_EQ(p.seen.back().y, 0);
}

TEST(TiComponentInput, AFailingReleaseOnFocusLossStopsNothing)
{
    Probe p;
    int exits = 0;
    p.OnExit = [&](QObject*) { ++exits; };
    p.throwInMouseUp = true;
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&p, &in);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&p, &out);
    EXPECT_FALSE(p.GetHasFocus());
    // The throwing release was still called once.
    EXPECT_EQ(p.mouseUps, 1);
    EXPECT_EQ(exits, 1) << "the focus loss goes on after the release failed";
}

TEST(TiComponentInput, FocusLossReleasesAPressAndClearsHasFocus)
{
    FocusWindow w;
    Probe& a = w.a;
    Probe& b = w.b;
    if (!a.hasFocus()) GTEST_SKIP() << "this platform gives no focus";
    EXPECT_TRUE(a.GetHasFocus());
    int exits = 0;
    a.OnExit = [&](QObject*) { ++exits; };
    a.mouseUps = 0;
    b.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(a.GetHasFocus());
    EXPECT_TRUE(b.GetHasFocus());
    // Moving the focus to b gives a one release and one OnExit.
    EXPECT_EQ(a.mouseUps, 1);
    EXPECT_EQ(exits, 1);
}

// ---- private timer

int TicksWithin(Probe& p, int ms)
{
    // Runs the event loop for the given time while counting ticks. The handler is then removed,
    // since it refers to this function's local counter.
    int ticks = 0;
    p.OnTimerTick = [&](QObject*) { ++ticks; };
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    p.OnTimerTick = nullptr;
    return ticks;
}

TEST(TiComponentTimer, DelayThenNoIntervalFiresOnce)
{
    Probe p;
    // A 20 ms delay and no interval.
    p.TimerStart(20, 0);
    EXPECT_TRUE(p.GetTimerRunning());
    EXPECT_EQ(TicksWithin(p, 600), 1);
    EXPECT_FALSE(p.GetTimerRunning());
}

TEST(TiComponentTimer, StartRules)
{
    Probe p;
    // Zero delay and zero interval start nothing.
    p.TimerStart(0, 0);
    EXPECT_FALSE(p.GetTimerRunning());
    p.TimerStart(0, 30);
    EXPECT_TRUE(p.GetTimerRunning());
    p.TimerStart(5000, 5000); // ignored while running
    // At least two ticks of the 30 ms interval in 400 ms show that the 5000 ms call changed
    // nothing.
    EXPECT_GE(TicksWithin(p, 400), 2);
    p.TimerStop();
    EXPECT_FALSE(p.GetTimerRunning());
    // After TimerStop no tick arrives.
    EXPECT_EQ(TicksWithin(p, 100), 0);
}

// A period from outside is either none or one the window system's timers run at: no value
// makes a timer that ticks on every pass of the event loop. Counted by the period the timer
// takes, not by ticks in a while.
TEST(TiComponentTimer, PeriodsKeepOneRule)
{
    struct Case
    {
        int delay, interval;
        bool runs;
        int period;
    };
    // A negative or zero value counts as none, and with both none nothing starts. A positive value
    // below kMinTimerPeriod is raised to it, so 1 becomes kMinTimerPeriod. A negative delay with a
    // 30 ms interval runs at 30 from the start, and INT_MAX is kept as it is.
    const Case cases[] = {
        {0, -1, false, 0},
        {0, INT_MIN, false, 0},
        {-1, 0, false, 0},
        {-1, -1, false, 0},
        {0, 1, true, TiVCLComponent::kMinTimerPeriod},
        {1, 0, true, TiVCLComponent::kMinTimerPeriod},
        {-5, 30, true, 30},
        {0, INT_MAX, true, INT_MAX},
    };
    for (const Case& c : cases) {
        Probe p;
        p.TimerStart(c.delay, c.interval);
        EXPECT_EQ(p.GetTimerRunning(), c.runs) << c.delay << ", " << c.interval;
        const QTimer* timer = p.findChild<QTimer*>();
        // The timer is a QTimer child of the probe, found only when the timer runs.
        ASSERT_EQ(c.runs, timer != nullptr) << c.delay << ", " << c.interval;
        if (timer) {
            EXPECT_EQ(timer->interval(), c.period) << c.delay << ", " << c.interval;
        }
    }
}

TEST(TiComponentTimer, DelayThenInterval)
{
    Probe p;
    // After a 10 ms delay it ticks every 20 ms, so at least three ticks fall within 400 ms.
    p.TimerStart(10, 20);
    EXPECT_GE(TicksWithin(p, 400), 3);
    p.TimerStop();
}

// ---- transparency

TEST(TiComponentTransparency, ParentShowsThrough)
{
    Probe parent;
    parent.resize(80, 60);
    parent.fill = clRed;
    Probe child(&parent);
    child.move(10, 10);
    child.fill = clBlue;
    // A transparent child lets the parent's red show at (20, 20), inside the child's area.
    child.SetTransparent(true);
    child.SetBorderStyle(ibsNone);
    parent.show();
    const QImage image = parent.grab().toImage();
    // Alpha is masked off, so only the colour is compared.
    EXPECT_EQ(image.pixel(20, 20) & 0xFFFFFF, Rgb(clRed) & 0xFFFFFF);
    child.SetTransparent(false);
    const QImage opaque = parent.grab().toImage();
    // Once opaque again, the child's own blue fill covers the same point.
    EXPECT_EQ(opaque.pixel(20, 20) & 0xFFFFFF, Rgb(clBlue) & 0xFFFFFF);
}

} // namespace
