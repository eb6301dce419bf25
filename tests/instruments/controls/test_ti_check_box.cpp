// The check box: defaults, auto-size, the click and space-bar rules with their events, and
// the drawing of box, tick and focus.
#include "instruments/controls/ti_check_box.h"

#include "instruments/canvas/canvas_color.h"
#include "tests/support/mouse.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The height is passed negated, the form these tests use for a size in pixels;
// AutoSizeFollowsCaptionAndFont measures the same TFont through ToQFont, so its expectations
// follow whatever that conversion makes of it.
TFont ArialPixels(int pixels)
{
    TFont f;
    f.SetName(QStringLiteral("Arial"));
    f.SetHeight(-pixels);
    return f;
}

// Press and release may land at different points, so a test can move the release off the box: in a
// 97 by 17 box a release at {90, 16} is still inside, while {97, 5} is one pixel past the right
// edge.
void Click(QWidget& w, QPoint press, QPoint release)
{
    Mouse(w, QEvent::MouseButtonPress, press);
    Mouse(w, QEvent::MouseButtonRelease, release);
}

void Key(QWidget& w, QEvent::Type type, int key, bool autoRepeat = false)
{
    // Only the space bar carries text, " ", as a real key event would; the autoRepeat flag lets a
    // test send the extra press and release pairs that a held key produces.
    QKeyEvent e(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(),
                autoRepeat);
    QApplication::sendEvent(&w, &e);
}

void Focus(QWidget& w, QEvent::Type type)
{
    // The event goes straight to the widget, so the box's focus handling runs with no window
    // needing to be active; BoxTickAndFocus relies on GetHasFocus following such an event.
    QFocusEvent e(type, Qt::OtherFocusReason);
    QApplication::sendEvent(&w, &e);
}

// A check box that writes down its events in order.
struct Recorded
{
    TiCheckBox box;
    std::vector<std::string> events;
    Recorded()
    {
        // Each handler compares the sender with the box, so an event raised for some other sender
        // records a different string and fails the list comparisons; the lambdas capture this, so
        // a Recorded must stay where it was built.
        box.OnChange = [this](QObject* s) { events.push_back(s == &box ? "change" : "change from another"); };
        box.OnChangeUser = [this](QObject* s) { events.push_back(s == &box ? "user" : "user from another"); };
        box.OnChangeProperty = [this](QObject*, const QString& name) {
            events.push_back("property " + name.toStdString());
        };
    }
};

using Events = std::vector<std::string>;

// The mask drops alpha, so pixels are compared on red, green and blue only.
QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb() & 0xFFFFFF;
}

QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

TEST(TiCheckBox, Defaults)
{
    TiCheckBox box;
    EXPECT_EQ(box.GetCaption(), QStringLiteral("Caption"));
    EXPECT_FALSE(box.GetChecked());
    EXPECT_EQ(box.width(), 97);
    EXPECT_EQ(box.height(), 17);
    EXPECT_EQ(box.GetAlignment(), taRightJustify);
    EXPECT_TRUE(box.GetAutoSize());
    EXPECT_TRUE(box.GetTabStop());
    EXPECT_EQ(box.GetBackGroundColor(), clBtnFace);
    EXPECT_TRUE(box.GetFont().SameAs(TFont()));
    EXPECT_EQ(int(taLeftJustify), 0);
    EXPECT_EQ(int(taRightJustify), 1);

    // Counting from propertyOffset lists only properties declared on TiCheckBox's own meta object,
    // in declaration order, so an inherited property, a new one or a reordering all change this
    // list.
    const QMetaObject* mo = box.metaObject();
    std::vector<std::string> own;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        own.emplace_back(mo->property(i).name());
    EXPECT_EQ(own, (std::vector<std::string>{"Caption", "Checked", "Alignment", "AutoSize", "Font", "TabStop",
                                             "BackGroundColor", "TabOrder"}));
}

TEST(TiCheckBox, AutoSizeFollowsCaptionAndFont)
{
    TiCheckBox box;
    box.SetFont(ArialPixels(14));
    const QString caption = QStringLiteral("Enable the output limiter");
    box.SetCaption(caption);
    QFontMetrics fm(ToQFont(ArialPixels(14)));
    // Auto-size makes the width the caption's advance plus 20 and the height the font's line
    // height plus 4; with the 20-pixel font both are measured again.
    EXPECT_EQ(box.width(), fm.horizontalAdvance(caption) + 20);
    EXPECT_EQ(box.height(), fm.height() + 4);

    box.SetFont(ArialPixels(20));
    QFontMetrics big(ToQFont(ArialPixels(20)));
    EXPECT_EQ(box.width(), big.horizontalAdvance(caption) + 20);
    EXPECT_EQ(box.height(), big.height() + 4);

    // Off, or while loading, the size stays as set.
    const QSize sized = box.size();
    box.SetLoading(true);
    box.SetCaption(QStringLiteral("x"));
    EXPECT_EQ(box.size(), sized);
    box.SetLoading(false);
    box.iSetAutoSize(false);
    box.SetCaption(QStringLiteral("y"));
    EXPECT_EQ(box.size(), sized);
    // Turning auto-size back on resizes at once, to the caption set while it was off, so the width
    // is measured on "y" in the 20-pixel font.
    box.iSetAutoSize(true);
    EXPECT_EQ(box.width(), big.horizontalAdvance(QStringLiteral("y")) + 20);
}

TEST(TiCheckBox, LeftJustifiedGrowthKeepsTheRightEdge)
{
    QWidget parent;
    TiCheckBox box(&parent);
    // Left-justified puts the box on the right, so as the caption grows or shrinks x moves and the
    // right edge 200 + 97 = 297 stays put; right-justified keeps x instead.
    box.SetBounds(200, 10, 97, 17);
    box.SetAlignment(taLeftJustify);
    for (const char* caption : {"A much longer caption than before", "Short"}) {
        box.SetCaption(QString::fromLatin1(caption));
        EXPECT_EQ(box.x() + box.width(), 297) << caption;
        EXPECT_EQ(box.y(), 10);
    }
    box.SetAlignment(taRightJustify);
    const int left = box.x();
    box.SetCaption(QStringLiteral("Grows to the right now"));
    EXPECT_EQ(box.x(), left);
}

// A minimum width holds the box wider than its caption asks: the right edge still stays where
// it is, caption after caption, rather than moving by what the caption asked.
TEST(TiCheckBox, LeftJustifiedGrowthKeepsTheRightEdgeUnderAMinimumWidth)
{
    QWidget parent;
    TiCheckBox box(&parent);
    box.SetBounds(200, 10, 97, 17);
    box.SetAlignment(taLeftJustify);
    TiSizeConstraints limits;
    limits.MinWidth = 300;
    box.SetConstraints(limits);
    // The right edge is read after SetConstraints, because raising the width to 300 may already
    // have moved the box.
    const int right = box.x() + box.width();
    for (const char* caption : {"Short", "Shorter", "A caption of some length", "S"}) {
        box.SetCaption(QString::fromLatin1(caption));
        EXPECT_EQ(box.width(), 300) << caption;
        EXPECT_EQ(box.x() + box.width(), right) << caption;
    }
}

TEST(TiCheckBox, ClickReportsChangeThenUserChange)
{
    Recorded r;
    // A left press and release inside the box toggles it and reports the property, then OnChange,
    // then OnChangeUser; a change made in code reports no user event, and setting the value it
    // already has reports nothing.
    Click(r.box, {5, 5}, {90, 16});
    EXPECT_TRUE(r.box.GetChecked());
    EXPECT_EQ(r.events, (Events{"property Checked", "change", "user"}));

    r.events.clear();
    r.box.SetChecked(false);
    EXPECT_EQ(r.events, (Events{"property Checked", "change"}));
    r.events.clear();
    r.box.SetChecked(false);
    EXPECT_TRUE(r.events.empty());
}

TEST(TiCheckBox, VetoAndLoadingChangeQuietly)
{
    Recorded r;
    std::vector<std::string> asked;
    // The veto is asked once for the click and once for SetChecked, so code changes pass through
    // OnRequestEdit too; refusing leaves the state and raises no events.
    r.box.OnRequestEdit = [&](QObject*, const QString& name, bool& canEdit) {
        asked.push_back(name.toStdString());
        canEdit = false;
    };
    Click(r.box, {5, 5}, {5, 5});
    r.box.SetChecked(true);
    EXPECT_FALSE(r.box.GetChecked());
    EXPECT_EQ(asked, (std::vector<std::string>{"Checked", "Checked"}));
    EXPECT_TRUE(r.events.empty());

    r.box.OnRequestEdit = nullptr;
    // While loading, the value changes with no edit request and no events.
    r.box.SetLoading(true);
    r.box.SetChecked(true);
    EXPECT_TRUE(r.box.GetChecked());
    EXPECT_TRUE(r.events.empty());
}

TEST(TiCheckBox, PressesThatDoNotCompleteLeaveTheState)
{
    struct Case
    {
        const char* name;
        void (*act)(TiCheckBox&);
    };
    const Case cases[] = {
        {"release outside",
         [](TiCheckBox& b) {
             // x = 97 is the first column outside a 97-wide box, and y = -1 the row above it.
             Click(b, {5, 5}, {97, 5});
         }},
        {"release above",
         [](TiCheckBox& b) {
             Click(b, {5, 5}, {5, -1});
         }},
        {"right button",
         [](TiCheckBox& b) {
             Mouse(b, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
             Mouse(b, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
         }},
        {"focus lost mid-press",
         [](TiCheckBox& b) {
             Mouse(b, QEvent::MouseButtonPress, {5, 5});
             // Losing focus between press and release drops the pending press, so the release that
             // follows must not toggle.
             Focus(b, QEvent::FocusOut);
             Mouse(b, QEvent::MouseButtonRelease, {5, 5});
         }},
        {"focus lost with the space bar down",
         [](TiCheckBox& b) {
             Key(b, QEvent::KeyPress, Qt::Key_Space);
             Focus(b, QEvent::FocusOut);
             Key(b, QEvent::KeyRelease, Qt::Key_Space);
         }},
        {"another key",
         [](TiCheckBox& b) {
             Key(b, QEvent::KeyPress, Qt::Key_Return);
             Key(b, QEvent::KeyRelease, Qt::Key_Return);
         }},
    };
    // A fresh Recorded for each case starts unchecked with an empty event list, so one case's
    // leftovers cannot hide another's failure.
    for (const Case& c : cases) {
        Recorded r;
        c.act(r.box);
        EXPECT_FALSE(r.box.GetChecked()) << c.name;
        EXPECT_TRUE(r.events.empty()) << c.name;
    }
}

TEST(TiCheckBox, SpaceBarTogglesOnceWhenReleased)
{
    Recorded r;
    Key(r.box, QEvent::KeyPress, Qt::Key_Space);
    // Holding the key repeats it; only the real release toggles.
    for (int i = 0; i < 3; ++i) {
        // Repeats come as release and press pairs flagged autoRepeat; none toggles, and only the
        // final unflagged release does, giving one set of events.
        Key(r.box, QEvent::KeyRelease, Qt::Key_Space, true);
        Key(r.box, QEvent::KeyPress, Qt::Key_Space, true);
    }
    EXPECT_FALSE(r.box.GetChecked());
    Key(r.box, QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(r.box.GetChecked());
    EXPECT_EQ(r.events, (Events{"property Checked", "change", "user"}));
}

TEST(TiCheckBox, AThrowingHandlerLeavesNoUserFlagBehind)
{
    Recorded r;
    // The throwing OnChange stops the click before OnChangeUser, yet the box is checked; the later
    // SetChecked(false) from code must then raise no user event, so the flag marking a user change
    // cannot be left set by the throw.
    r.box.OnChange = [](QObject*) { throw std::runtime_error("handler failed"); };
    Click(r.box, {5, 5}, {5, 5});
    EXPECT_TRUE(r.box.GetChecked());
    r.box.OnChange = nullptr;
    r.box.SetChecked(false);
    EXPECT_EQ(r.events, (Events{"property Checked", "property Checked"})) << "no user event from code";
}

TEST(TiCheckBox, BoxTickAndFocus)
{
    // Height 17: CY = 8, box (0, 1, 13, 14) on the left or (Width - 13, 1, Width, 14) on the right.
    struct Case
    {
        TLeftRight alignment;
        int boxLeft;
    };
    // In the 97-wide box the left-justified case puts the box at 97 - 13 = 84.
    for (const Case& c : {Case{taRightJustify, 0}, Case{taLeftJustify, 97 - 13}}) {
        SCOPED_TRACE(int(c.alignment));
        TiCheckBox box;
        box.iSetAutoSize(false);
        box.SetAlignment(c.alignment);
        box.SetBackGroundColor(clSilver);
        const int L = c.boxLeft;
        QImage image = box.Snapshot();
        // The sunken edge is shadow at the top-left corner and highlight at the bottom-right, with
        // a white inside.
        EXPECT_EQ(At(image, L, 1), Rgb(clBtnShadow)) << "sunken edge";
        EXPECT_EQ(At(image, L + 12, 13), Rgb(clBtnHighlight));
        EXPECT_EQ(At(image, L + 3, 8), Rgb(clWhite));
        EXPECT_EQ(At(image, L + 6, 4), Rgb(clWhite));

        box.SetChecked(true);
        image = box.Snapshot();
        // Three strokes (L+3, CY) - (L+5, CY+2) - (L+10, CY-3), one above the other.
        for (int up = 0; up < 3; ++up) {
            EXPECT_EQ(At(image, L + 3, 8 - up), Rgb(clBlack)) << up;
            EXPECT_EQ(At(image, L + 5, 10 - up), Rgb(clBlack)) << up;
            EXPECT_EQ(At(image, L + 9, 6 - up), Rgb(clBlack)) << up;
        }
        EXPECT_EQ(At(image, L + 3, 9), Rgb(clWhite));
        EXPECT_EQ(At(image, L + 10, 5), Rgb(clWhite)) << "a line's last pixel is not drawn";
        EXPECT_EQ(At(image, L + 5, 7), Rgb(clWhite));

        box.SetEnabled(false);
        image = box.Snapshot();
        // When disabled, the inside takes the silver background while the tick stays black.
        EXPECT_EQ(At(image, L + 6, 4), Rgb(clSilver)) << "disabled box shows the background";
        EXPECT_EQ(At(image, L + 3, 8), Rgb(clBlack));
        box.SetEnabled(true);

        Mouse(box, QEvent::MouseButtonPress, {5, 5});
        image = box.Snapshot();
        EXPECT_EQ(At(image, L + 6, 4), Rgb(clSilver)) << "pressed box shows the background";
        // Dropping the focus cancels the press, so the box is neither toggled nor left drawn as
        // pressed for the focus check below.
        Focus(box, QEvent::FocusOut);

        // The focus rectangle hugs the caption: a dotted outline that differs from the
        // background where the control has the focus, and only there.
        box.SetCaption(QString());
        const QImage unfocused = box.Snapshot();
        Focus(box, QEvent::FocusIn);
        ASSERT_TRUE(box.GetHasFocus());
        const QImage focused = box.Snapshot();
        int changed = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 97; ++x)
                if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
                    ++changed;
                    EXPECT_TRUE(c.alignment == taRightJustify ? x >= 17 && x <= 19 : x >= 0 && x <= 2) << x;
                }
        // At least one pixel must differ, so a focus outline that is never drawn also fails.
        EXPECT_GT(changed, 0);
    }
}
