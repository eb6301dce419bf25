// The radio group: defaults, index rules, the layout the mouse goes by, arrows, and drawing
// without an item to frame.
#include "instruments/controls/ti_radio_group.h"

#include "instruments/canvas/canvas_color.h"
#include "tests/support/mouse.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

// Builds a font named Arial whose height is handed to the control negated; the FiveItems layout
// arithmetic depends on the height this yields.
TFont ArialPixels(int pixels)
{
    TFont f;
    f.SetName(QStringLiteral("Arial"));
    f.SetHeight(-pixels);
    return f;
}

void Key(QWidget& w, QEvent::Type type, int key)
{
    QKeyEvent e(type, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void Focus(QWidget& w, QEvent::Type type)
{
    QFocusEvent e(type, Qt::OtherFocusReason);
    QApplication::sendEvent(&w, &e);
}

// Drops the alpha byte so a palette colour can be compared with an image pixel by RGB alone.
QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb() & 0xFFFFFF;
}

// Reads one pixel of a snapshot with the alpha byte masked off, matching what Rgb returns.
QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// Five items a to e in two columns on a 200 x 120 group, with the glyph centres worked out by
// hand from the layout rules and the font's own height: 3 rows, row height
// (120 - T - T div 4) div 3, first row centre round(T + row height / 2), column width
// (200 - 14) div 2 = 93, glyph X 14 + column * 93.
struct FiveItems
{
    TiRadioGroup group;
    Events events;
    int T = 0;
    // The handlers capture this, so a FiveItems must stay where it was built; copying or moving it
    // would leave them writing to the old object's events.
    FiveItems()
    {
        group.SetFont(ArialPixels(13));
        group.SetBounds(0, 0, 200, 120);
        group.SetItems({"a", "b", "c", "d", "e"});
        group.SetColumns(2);
        group.SetItemIndex(0); // the font's notification on the empty list cleared it
        // T is measured after the font is applied, so it uses the same height the group lays its
        // rows out with.
        T = QFontMetrics(ToQFont(group.GetFont())).height();
        group.OnChange = [this](QObject* s) { events.push_back(s == &group ? "change" : "?"); };
        group.OnChangeUser = [this](QObject* s) { events.push_back(s == &group ? "user" : "?"); };
        group.OnChangeProperty = [this](QObject*, const QString& n) {
            events.push_back("property " + n.toStdString());
        };
    }
    // Items fill each column top to bottom, three rows per column for five items in two. For
    // example, if T were 15, the row height is (120 - 15 - 3) / 3 = 34 and the first centre is
    // round(15 + 17) = 32, so item 4 (column 1, row 1) sits at (107, 66).
    QPoint Centre(int item) const
    {
        const int rowHeight = (120 - T - T / 4) / 3;
        const int first = static_cast<int>(std::nearbyint(T + rowHeight / 2.0));
        return {14 + (item / 3) * 93, (item % 3) * rowHeight + first};
    }
    void Click(QPoint press, QPoint release)
    {
        Mouse(group, QEvent::MouseButtonPress, press);
        Mouse(group, QEvent::MouseButtonRelease, release);
    }
};

} // namespace

TEST(TiRadioGroup, Defaults)
{
    TiRadioGroup g;
    EXPECT_EQ(g.GetCaption(), QStringLiteral("Radio Group"));
    EXPECT_TRUE(g.GetItems().isEmpty());
    EXPECT_EQ(g.GetItemIndex(), 0);
    EXPECT_EQ(g.GetColumns(), 1);
    EXPECT_EQ(g.size(), QSize(97, 17));
    EXPECT_TRUE(g.GetTabStop());
    EXPECT_EQ(g.GetBackGroundColor(), clBtnFace);

    // Starting at propertyOffset skips inherited properties, so the list holds only the group's
    // own, in declaration order.
    const QMetaObject* mo = g.metaObject();
    std::vector<std::string> own;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        own.emplace_back(mo->property(i).name());
    EXPECT_EQ(own, (std::vector<std::string>{"Caption", "Font", "Items", "ItemIndex", "Columns", "TabStop",
                                             "BackGroundColor", "TabOrder"}));
    EXPECT_TRUE(mo->property(mo->indexOfProperty("ItemIndex")).isStored());
}

TEST(TiRadioGroup, IndexIsClampedToTheItems)
{
    FiveItems f;
    struct Case
    {
        int set, expected;
    };
    // From index 0, 7 clamps to the last item (4) and -5 to -1 (none). The second 2 repeats the
    // current value and must report nothing.
    for (const Case& c : {Case{7, 4}, Case{-5, -1}, Case{2, 2}, Case{2, 2}, Case{-1, -1}}) {
        f.events.clear();
        // The index before each set decides whether events are expected: only a real change
        // reports the property and then the change, in that order.
        const int before = f.group.GetItemIndex();
        f.group.SetItemIndex(c.set);
        EXPECT_EQ(f.group.GetItemIndex(), c.expected) << c.set;
        EXPECT_EQ(f.events, before == c.expected ? Events{} : (Events{"property ItemIndex", "change"}))
            << c.set;
    }
    f.group.SetItemIndex(4);
    f.events.clear();
    // With the index at 4, two items clamp it to 1 and an empty list clears it to -1, neither
    // through the handlers.
    f.group.SetItems({"x", "y"});
    EXPECT_EQ(f.group.GetItemIndex(), 1);
    f.group.SetItems({});
    EXPECT_EQ(f.group.GetItemIndex(), -1);
    EXPECT_TRUE(f.events.empty()) << "shrinking the list moves the index silently";

    // Column counts below one are ignored, and they report nothing either, as the later empty
    // check shows.
    f.group.SetColumns(0);
    f.group.SetColumns(-3);
    EXPECT_EQ(f.group.GetColumns(), 2);

    f.group.SetItems({"a"});
    // The empty list left the index at -1, so setting 0 is a real change; while loading it still
    // raises no events.
    f.group.SetLoading(true);
    f.group.SetItemIndex(0);
    EXPECT_EQ(f.group.GetItemIndex(), 0);
    EXPECT_TRUE(f.events.empty());
}

TEST(TiRadioGroup, ClickSelectsTheItemAtEachCentre)
{
    FiveItems f;
    // Until the group has drawn itself it has no layout, so clicks would select nothing.
    const QImage image = f.group.Snapshot(); // lays the items out
    for (int item = 0; item < 5; ++item) {
        const QPoint c = f.Centre(item);
        SCOPED_TRACE(testing::Message() << "item " << item << " at " << c.x() << "," << c.y());
        // The glyph is drawn there: ring above and to the left, white inside.
        EXPECT_EQ(At(image, c.x() - 1, c.y() - 6), Rgb(clBtnShadow));
        EXPECT_EQ(At(image, c.x() + 6, c.y() + 1), Rgb(clBtnHighlight));
        EXPECT_EQ(At(image, c.x() - 4, c.y() - 2), Rgb(cl3DDkShadow));
        EXPECT_EQ(At(image, c.x() + 2, c.y() + 2), Rgb(clWhite));
        f.events.clear();
        f.Click(c, c);
        EXPECT_EQ(f.group.GetItemIndex(), item);
        // Item 0 was selected on construction, so clicking it changes nothing and its events are
        // not checked. Every other item reports the property, the change and then the user change.
        if (item != 0) {
            EXPECT_EQ(f.events, (Events{"property ItemIndex", "change", "user"}));
        }
    }
    // Item 0 was already selected; a click on it again reports nothing.
    f.group.SetItemIndex(1);
    // Events are cleared after SetItemIndex so only the click's own reports remain.
    f.events.clear();
    f.Click(f.Centre(0), f.Centre(0));
    EXPECT_EQ(f.events, (Events{"property ItemIndex", "change", "user"}));
}

TEST(TiRadioGroup, PressesThatSelectNothing)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because none of the case lambdas captures anything.
        void (*act)(FiveItems&);
    };
    const Case cases[] = {
        {"released on another item", [](FiveItems& f) { f.Click(f.Centre(1), f.Centre(2)); }},
        {"dragged past the last and released there",
         [](FiveItems& f) {
             Mouse(f.group, QEvent::MouseButtonPress, f.Centre(1));
             // (180, 200) lies below the 120-pixel-high group, beyond every item.
             Mouse(f.group, QEvent::MouseMove, QPoint(180, 200));
             Mouse(f.group, QEvent::MouseButtonRelease, QPoint(180, 200));
         }},
        {"right button",
         [](FiveItems& f) {
             Mouse(f.group, QEvent::MouseButtonPress, f.Centre(1), Qt::RightButton);
             Mouse(f.group, QEvent::MouseButtonRelease, f.Centre(1), Qt::RightButton);
         }},
        {"focus lost mid-press",
         [](FiveItems& f) {
             Mouse(f.group, QEvent::MouseButtonPress, f.Centre(1));
             Focus(f.group, QEvent::FocusOut);
             Mouse(f.group, QEvent::MouseButtonRelease, f.Centre(1));
         }},
    };
    for (const Case& c : cases) {
        // Each case gets its own group so a press left over from one case cannot affect the next.
        FiveItems f;
        f.group.Snapshot();
        c.act(f);
        EXPECT_EQ(f.group.GetItemIndex(), 0) << c.name;
        EXPECT_TRUE(f.events.empty()) << c.name;
    }
}

TEST(TiRadioGroup, DragFollowsThePressedItem)
{
    FiveItems f;
    f.group.Snapshot();
    // Unlike a release on a different item without a move, moving onto item 3 carries the press
    // with it, so the release there selects item 3.
    Mouse(f.group, QEvent::MouseButtonPress, f.Centre(1));
    Mouse(f.group, QEvent::MouseMove, f.Centre(3));
    Mouse(f.group, QEvent::MouseButtonRelease, f.Centre(3));
    EXPECT_EQ(f.group.GetItemIndex(), 3);
}

TEST(TiRadioGroup, NoLayoutNoSelection)
{
    // Before the first paint, and with rows under a pixel high, no point names an item.
    FiveItems unpainted;
    // No Snapshot here, so the group has never laid out its items.
    unpainted.Click(QPoint(20, 30), QPoint(20, 30));
    EXPECT_EQ(unpainted.group.GetItemIndex(), 0);

    TiRadioGroup tight;
    // Forty items in a 20-pixel-high, single-column group give rows well under a pixel high.
    tight.SetBounds(0, 0, 60, 20);
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QString::number(i);
    tight.SetItems(many);
    tight.SetItemIndex(0);
    tight.Snapshot();
    // Points on the second row, low in the group and at the corner all must leave the index alone.
    for (QPoint p : {QPoint(20, 5), QPoint(20, 15), QPoint(0, 0)}) {
        Mouse(tight, QEvent::MouseButtonPress, p);
        Mouse(tight, QEvent::MouseButtonRelease, p);
        EXPECT_EQ(tight.GetItemIndex(), 0);
    }
}

TEST(TiRadioGroup, ArrowsWrapAndReportOnlyAChange)
{
    FiveItems f;
    f.group.SetItemIndex(4);
    struct Step
    {
        int key, expected;
    };
    // Starting at 4 of 0 to 4, Down and Right wrap past the end to 0, while Up and Left wrap past
    // the start to 4, so both pairs move by one.
    const Step steps[] = {{Qt::Key_Down, 0},  {Qt::Key_Up, 4},   {Qt::Key_Right, 0},
                          {Qt::Key_Right, 1}, {Qt::Key_Left, 0}, {Qt::Key_Left, 4}};
    for (const Step& s : steps) {
        f.events.clear();
        Key(f.group, QEvent::KeyPress, s.key);
        // The release is sent too, to show it adds no events of its own.
        Key(f.group, QEvent::KeyRelease, s.key);
        EXPECT_EQ(f.group.GetItemIndex(), s.expected) << s.key;
        // Keyboard moves report the property and the change but never the user change a click
        // gives.
        EXPECT_EQ(f.events, (Events{"property ItemIndex", "change"})) << s.key;
    }
    // From none, back stays at none and forward takes the first.
    f.group.SetItemIndex(-1);
    f.events.clear();
    Key(f.group, QEvent::KeyPress, Qt::Key_Up);
    EXPECT_EQ(f.group.GetItemIndex(), -1);
    EXPECT_TRUE(f.events.empty());
    Key(f.group, QEvent::KeyPress, Qt::Key_Down);
    EXPECT_EQ(f.group.GetItemIndex(), 0);
}

TEST(TiRadioGroup, ArrowsReachTheGroupInsteadOfMovingTheFocus)
{
    QWidget window;
    TiRadioGroup a(&window);
    TiRadioGroup b(&window);
    b.move(0, 50);
    a.SetItems({"a", "b", "c"});
    window.show();
    QApplication::setActiveWindow(&window);
    a.setFocus();
    QApplication::processEvents();
    // Without an active window (for example when run headless) focus never arrives, and the rest
    // would test nothing.
    if (!a.hasFocus()) GTEST_SKIP() << "this platform gives no focus";
    Key(a, QEvent::KeyPress, Qt::Key_Down);
    EXPECT_TRUE(a.hasFocus());
    EXPECT_EQ(a.GetItemIndex(), 1);
    // Tab is not one of them: it still moves on.
    b.SetItems({"x"});
    Key(a, QEvent::KeyPress, Qt::Key_Tab);
    EXPECT_TRUE(b.hasFocus());
    // Tab only moved focus; a's selection is unchanged.
    EXPECT_EQ(a.GetItemIndex(), 1);
}

TEST(TiRadioGroup, FocusFramesOnlyAnItemThatExists)
{
    // Checks a pixel near the bottom middle for the group's background and the left edge near the
    // bottom for the shadow line.
    const auto noErrorBox = [](const QImage& image, TColor back) {
        // The error box paints the control black; the group's background stays.
        EXPECT_EQ(At(image, image.width() / 2, image.height() - 4), Rgb(back));
        EXPECT_EQ(At(image, 0, image.height() - 2), Rgb(clBtnShadow));
    };
    {
        SCOPED_TRACE("new empty group, index 0");
        TiRadioGroup g;
        g.SetBounds(0, 0, 120, 60);
        // Index 0 with no items names an item that does not exist, so focus has nothing to frame.
        Focus(g, QEvent::FocusIn);
        ASSERT_EQ(g.GetItemIndex(), 0);
        noErrorBox(g.Snapshot(), g.GetBackGroundColor());
    }
    {
        SCOPED_TRACE("press dragged past the last item");
        FiveItems f;
        f.group.Snapshot();
        Focus(f.group, QEvent::FocusIn);
        Mouse(f.group, QEvent::MouseButtonPress, f.Centre(1));
        // (190, 119) falls in column 1, row 2, where item 5 would be; only five exist, so the
        // press is over no item while focus is held.
        Mouse(f.group, QEvent::MouseMove, QPoint(190, 119));
        noErrorBox(f.group.Snapshot(), f.group.GetBackGroundColor());
    }
    {
        SCOPED_TRACE("focused selection is framed");
        FiveItems f;
        f.group.SetItemIndex(3);
        const QImage plain = f.group.Snapshot();
        Focus(f.group, QEvent::FocusIn);
        const QImage focused = f.group.Snapshot();
        const QPoint c = f.Centre(3);
        // Every pixel the focus frame changes must lie right of item 3's glyph, on its text, and
        // within 12 pixels of its centre row.
        int changed = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 200; ++x)
                if (plain.pixel(x, y) != focused.pixel(x, y)) {
                    ++changed;
                    EXPECT_GE(x, c.x() + 11);
                    EXPECT_LE(std::abs(y - c.y()), 12);
                }
        EXPECT_GT(changed, 0);
    }
}

TEST(TiRadioGroup, PressedAndSelectedLooks)
{
    FiveItems f;
    f.group.SetItemIndex(2);
    f.group.Snapshot();
    const QPoint p = f.Centre(4);
    const QPoint s = f.Centre(2);
    // The press is never released, so item 4 is drawn pressed while item 2 stays selected.
    Mouse(f.group, QEvent::MouseButtonPress, p);
    const QImage image = f.group.Snapshot();
    // A pressed glyph is filled with button face instead of white, and it shows no dot because
    // only the selected item has one.
    EXPECT_EQ(At(image, p.x() + 2, p.y() + 2), Rgb(clBtnFace)) << "pressed item";
    EXPECT_EQ(At(image, s.x() + 2, s.y() + 2), Rgb(clWhite));
    EXPECT_EQ(At(image, s.x() + 1, s.y() - 1), Rgb(clBlack)) << "selection dot";
    EXPECT_EQ(At(image, p.x() + 1, p.y() - 1), Rgb(clBtnFace));
}
