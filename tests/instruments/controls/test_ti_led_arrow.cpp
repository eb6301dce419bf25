// The LED arrow: size rules both ways, the outline tables, the lamp and bevel colours.
#include "instruments/controls/ti_led_arrow.h"

#include "instruments/canvas/canvas_color.h"
#include "instruments/persist/i_persist.h"
#include "tests/instruments/instrument_files.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Drops the alpha byte so that only RGB is compared.
QRgb Rgb(TColor c)
{
    return ToQColor(c).rgb() & 0xFFFFFF;
}

QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// Style and requested size, followed by the control's resulting size and the arrow's head size and
// body length.
struct SizeCase
{
    TiLedArrowStyle style;
    int requestW, requestH;
    int width, height, head, body;
};

class LedArrowSize : public testing::TestWithParam<SizeCase>
{
};

TEST_P(LedArrowSize, RequestedSizeReshapesTheArrow)
{
    const SizeCase& c = GetParam();
    TiLedArrow arrow;
    arrow.SetStyle(c.style);
    arrow.SetBounds(0, 0, c.requestW, c.requestH);
    EXPECT_EQ(arrow.width(), c.width);
    EXPECT_EQ(arrow.height(), c.height);
    EXPECT_EQ(arrow.GetArrowHeadSize(), c.head);
    EXPECT_EQ(arrow.GetArrowBodyLength(), c.body);
}

// Right 60 x 17: the head is the height, 17, and the body is 60 - 17 = 43. Left 10 x 30: the width
// cannot be smaller than the head, so it rises to 30 with body 0. Left-right 45 x 10: the body is
// (45 - 2 * 10) / 2 = 12, truncated, and the requested width stays. Up-down 20 x 50: (50 - 40) / 2
// gives 5.
INSTANTIATE_TEST_SUITE_P(Styles, LedArrowSize,
                         testing::Values(SizeCase{ilasRight, 60, 17, 60, 17, 17, 43},
                                         SizeCase{ilasLeft, 10, 30, 30, 30, 30, 0},
                                         SizeCase{ilasUp, 20, 15, 20, 20, 20, 0},
                                         SizeCase{ilasDown, 17, 40, 17, 40, 17, 23},
                                         SizeCase{ilasLeftRight, 30, 20, 40, 20, 20, 0},
                                         SizeCase{ilasLeftRight, 45, 10, 45, 10, 10, 12},
                                         SizeCase{ilasUpDown, 20, 50, 20, 50, 20, 5}));

TEST(LedArrow, DefaultsAndConstructionSize)
{
    TiLedArrow arrow;
    EXPECT_EQ(arrow.width(), 40);
    EXPECT_EQ(arrow.height(), 20);
    EXPECT_TRUE(arrow.GetAutoSize());
    EXPECT_EQ(arrow.GetStyle(), ilasRight);
    EXPECT_FALSE(arrow.GetActive());
    // 65280 is lime. 21760 is 0x5500, a third of 0xFF in the green byte.
    EXPECT_EQ(arrow.GetActiveColor(), 65280);
    EXPECT_EQ(arrow.GetInactiveColor(), 21760);
    EXPECT_TRUE(arrow.GetAutoInactiveColor());
    EXPECT_EQ(arrow.GetBevelStyle(), ibsLowered);
    EXPECT_EQ(arrow.GetBackGroundColor(), clBtnFace);
}

TEST(LedArrow, ChangingTheArrowResizesTheControl)
{
    TiLedArrow arrow;
    int afterAutoSize = 0;
    arrow.OnAfterAutoSize = [&](QObject*) { ++afterAutoSize; };
    arrow.SetWidth(60);
    arrow.SetHeight(17);
    ASSERT_EQ(arrow.GetArrowHeadSize(), 17);
    ASSERT_EQ(arrow.GetArrowBodyLength(), 43);
    // The body stays 43, so the height becomes the head 10 and the width 10 + 43 = 53, after one
    // auto-size pass.
    arrow.SetArrowHeadSize(10);
    EXPECT_EQ(arrow.height(), 10);
    EXPECT_EQ(arrow.width(), 53);
    EXPECT_EQ(arrow.GetArrowBodyLength(), 43);
    EXPECT_EQ(afterAutoSize, 1);

    arrow.SetStyle(ilasUpDown);
    EXPECT_EQ(arrow.width(), 10);
    // Up-down stands the arrow upright: the width is the head, and the height is two heads plus
    // two bodies.
    EXPECT_EQ(arrow.height(), 2 * 43 + 2 * 10);
}

TEST(LedArrow, StoredFormOrderGivesTheStoredArrow)
{
    // Left, Top, Width, Height, Active, Style, ArrowBodyLength, ArrowHeadSize, as a form is read.
    TiLedArrow arrow;
    arrow.SetBounds(8, 9, 17, 40);
    arrow.SetActive(true);
    arrow.SetStyle(ilasDown);
    arrow.SetArrowBodyLength(23);
    arrow.SetArrowHeadSize(17);
    EXPECT_EQ(arrow.geometry(), QRect(8, 9, 17, 40));
    EXPECT_EQ(arrow.GetArrowHeadSize(), 17);
    EXPECT_EQ(arrow.GetArrowBodyLength(), 23);
}

TEST(LedArrow, AutoSizeOffKeepsTheArrowFields)
{
    TiLedArrow arrow;
    // Turns auto-size off, so resizing keeps the 20 / 20 head and body of the default arrow.
    arrow.iSetAutoSize(false);
    arrow.SetBounds(0, 0, 70, 30);
    EXPECT_EQ(arrow.GetArrowHeadSize(), 20);
    EXPECT_EQ(arrow.GetArrowBodyLength(), 20);
    arrow.SetBounds(0, 0, 10, 30); // proportions still hold
    // Even then the width is raised to at least the height of 30.
    EXPECT_EQ(arrow.width(), 30);
}

// Every vertex of the arrow's outline lies on the control (the tip of a right arrow on x = W).
void ExpectArrowOnTheControl(const TiLedArrow& arrow)
{
    // One wider and one taller than the control, because outline vertices lie on x = width and y =
    // height, as the tip of a right arrow does.
    const QRect room(0, 0, arrow.width() + 1, arrow.height() + 1);
    for (const TiPointRecord& v : iLedArrowOutline(arrow.GetStyle(), arrow.width(), arrow.height(),
                                                   arrow.GetArrowHeadSize(), arrow.GetArrowBodyLength()))
        EXPECT_TRUE(room.contains(v.Point.X, v.Point.Y)) << v.Point.X << "," << v.Point.Y;
}

struct LimitCase
{
    const char* what;
    TiLedArrowStyle style;
    TiSizeConstraints limits;
    std::function<void(TiLedArrow&)> change;
    int width, height, head, body;
};

TEST(LedArrow, TheArrowFollowsTheSizeTheControlGets)
{
    const auto bounds = [](int w, int h) { return [w, h](TiLedArrow& a) { a.SetBounds(0, 0, w, h); }; };
    const auto body = [](int b) { return [b](TiLedArrow& a) { a.SetArrowBodyLength(b); }; };
    const auto none = [](TiLedArrow&) {};
    // Right 60 x 17 under a width of 30: the width is 30, the head is 17 and the body is 30 - 17 =
    // 13. Body 43 on the default 40 x 20: capped at 30, so the body is 30 - 20 = 10. Left-right
    // 100 x 30 under 50: two heads of 25. Up-down with body 30 would be 100 high, so under 50 the
    // body is (50 - 40) / 2 = 5.
    const LimitCase cases[] = {
        {"asked 60 x 17 under a width of 30", ilasRight, {0, 30, 0, 0}, bounds(60, 17), 30, 17, 17, 13},
        {"a longer body under a width of 30", ilasRight, {0, 30, 0, 0}, body(43), 30, 20, 20, 10},
        {"a width under the height", ilasRight, {0, 10, 0, 0}, none, 10, 10, 10, 0},
        {"a height under the width", ilasUp, {15, 0, 0, 0}, none, 15, 15, 15, 0},
        {"two heads under a width of 50", ilasLeftRight, {0, 50, 0, 0}, bounds(100, 30), 50, 25, 25, 0},
        {"two heads under a height of 50", ilasUpDown, {50, 0, 0, 0}, body(30), 20, 50, 20, 5},
        // No proportion of the style fits a minimum height over a maximum width: the head still
        // fits the control.
        {"a minimum height over a maximum width", ilasLeft, {0, 10, 30, 0}, none, 10, 30, 10, 0},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        TiLedArrow arrow;
        arrow.SetStyle(c.style);
        arrow.SetConstraints(c.limits);
        c.change(arrow);
        EXPECT_EQ(arrow.geometry(), QRect(0, 0, c.width, c.height));
        EXPECT_EQ(arrow.GetArrowHeadSize(), c.head);
        EXPECT_EQ(arrow.GetArrowBodyLength(), c.body);
        ExpectArrowOnTheControl(arrow);

        // The same change made before the limits gives the same arrow.
        TiLedArrow before;
        before.SetStyle(c.style);
        c.change(before);
        before.SetConstraints(c.limits);
        EXPECT_EQ(before.geometry(), arrow.geometry());
        EXPECT_EQ(before.GetArrowHeadSize(), c.head);
        EXPECT_EQ(before.GetArrowBodyLength(), c.body);
    }
}

// W and T are the control's width and height; H is the head size and B the body length.
struct OutlineCase
{
    TiLedArrowStyle style;
    int W, T, H, B;
    std::vector<TiPointRecord> vertices;
};

// The flag is the vertex's lit mark. In the bevel test, an edge takes the lit or shaded colour of
// the vertex it starts from.
TiPointRecord V(int x, int y, bool lit)
{
    return TiPointRecord{Point(x, y), lit};
}

TEST(LedArrow, OutlinesFollowTheVertexTables)
{
    // Odd head 17: half is 8, a quarter is 4, and 17 - 4 = 13.
    const OutlineCase cases[] = {
        {ilasRight,
         40,
         20,
         20,
         20,
         {V(40, 10, 0), V(20, 20, 1), V(20, 15, 0), V(0, 15, 1), V(0, 5, 1), V(20, 5, 1), V(20, 0, 1)}},
        {ilasLeft,
         40,
         20,
         20,
         20,
         {V(0, 10, 0), V(20, 20, 0), V(20, 15, 0), V(40, 15, 0), V(40, 5, 1), V(20, 5, 0), V(20, 0, 1)}},
        {ilasUp,
         20,
         40,
         20,
         20,
         {V(10, 0, 1), V(20, 20, 0), V(15, 20, 0), V(15, 40, 0), V(5, 40, 1), V(5, 20, 0), V(0, 20, 1)}},
        {ilasDown,
         20,
         40,
         20,
         20,
         {V(10, 40, 0), V(20, 20, 1), V(15, 20, 0), V(15, 0, 1), V(5, 0, 1), V(5, 20, 1), V(0, 20, 1)}},
        {ilasLeftRight,
         60,
         20,
         20,
         10,
         {V(60, 10, 0), V(40, 20, 1), V(40, 15, 0), V(20, 15, 0), V(20, 20, 0), V(0, 10, 1), V(20, 0, 0),
          V(20, 5, 1), V(40, 5, 1), V(40, 0, 1)}},
        {ilasUpDown,
         20,
         60,
         20,
         10,
         {V(10, 0, 1), V(20, 20, 0), V(15, 20, 0), V(15, 40, 1), V(20, 40, 0), V(10, 60, 1), V(0, 40, 1),
          V(5, 40, 1), V(5, 20, 0), V(0, 20, 1)}},
        // Odd head size: the halves and quarters truncate.
        {ilasRight,
         60,
         17,
         17,
         43,
         {V(60, 8, 0), V(43, 17, 1), V(43, 13, 0), V(0, 13, 1), V(0, 4, 1), V(43, 4, 1), V(43, 0, 1)}},
    };
    for (const OutlineCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        TiLedArrow arrow;
        arrow.SetStyle(c.style);
        // The body is set before the head so that the control grows to exactly W x T. The asserts
        // check that before the outline is compared.
        arrow.SetArrowBodyLength(c.B);
        arrow.SetArrowHeadSize(c.H);
        ASSERT_EQ(arrow.width(), c.W);
        ASSERT_EQ(arrow.height(), c.T);
        EXPECT_EQ(iLedArrowOutline(c.style, c.W, c.T, c.H, c.B), c.vertices);
    }
}

TEST(LedArrow, LampColour)
{
    TiLedArrow arrow;
    // Auto inactive colour is on, so the inactive lamp is the dimmed active colour.
    EXPECT_EQ(arrow.LampColor(), 21760); // lime dimmed to a third
    arrow.SetAutoInactiveColor(false);
    arrow.SetInactiveColor(clRed);
    EXPECT_EQ(arrow.LampColor(), clRed);
    arrow.SetActive(true);
    EXPECT_EQ(arrow.LampColor(), clLime);
}

TEST(LedArrow, PaintsBodyBackgroundAndBevelPerStyle)
{
    for (TiLedArrowStyle style : {ilasRight, ilasLeft, ilasUp, ilasDown, ilasLeftRight, ilasUpDown}) {
        SCOPED_TRACE(static_cast<int>(style));
        TiLedArrow arrow;
        arrow.SetStyle(style);
        arrow.SetActive(true);
        const QImage image = arrow.Snapshot();
        // The centre always lies in the body and shows the active lime; the corner (0, 0) lies
        // outside every shape and shows the background.
        EXPECT_EQ(At(image, arrow.width() / 2, arrow.height() / 2), Rgb(clLime));
        EXPECT_EQ(At(image, 0, 0), Rgb(clBtnFace));
    }
}

TEST(LedArrow, BevelColoursSwapWithTheBevelStyle)
{
    // Right arrow 40 x 20: the body's left end runs from vertex 3 (0, 15) to vertex 4 (0, 5), a
    // lit edge; its bottom from vertex 2 (20, 15) to vertex 3, a shaded one.
    struct Case
    {
        TiBevelStyle bevel;
        TColor litEdge, shadedEdge;
    };
    for (const Case& c : {Case{ibsLowered, clBtnShadow, clBtnHighlight},
                          Case{ibsRaised, clBtnHighlight, clBtnShadow}, Case{ibsNone, clLime, clLime}}) {
        SCOPED_TRACE(static_cast<int>(c.bevel));
        TiLedArrow arrow;
        arrow.SetActive(true);
        arrow.SetBevelStyle(c.bevel);
        const QImage image = arrow.Snapshot();
        // (0, 10) lies on the body's left end and (10, 15) on its bottom; (10, 10) is inside the
        // body.
        EXPECT_EQ(At(image, 0, 10), Rgb(c.litEdge));
        EXPECT_EQ(At(image, 10, 15), Rgb(c.shadedEdge));
        EXPECT_EQ(At(image, 10, 10), Rgb(clLime));
    }
}

TEST(LedArrow, SetActiveNoEventSkipsOnChangeOnly)
{
    TiLedArrow arrow;
    int changes = 0;
    QStringList notified;
    arrow.OnChange = [&](QObject*) { ++changes; };
    arrow.OnChangeProperty = [&](QObject*, const QString& name) { notified << name; };
    arrow.SetActiveNoEvent(true);
    EXPECT_TRUE(arrow.GetActive());
    EXPECT_EQ(changes, 0);
    // The property notification still reports Active, while OnChange stays silent.
    EXPECT_EQ(notified, QStringList{QStringLiteral("Active")});
    // OnChange must still be set afterwards and must fire on the next plain SetActive.
    ASSERT_TRUE(static_cast<bool>(arrow.OnChange));
    arrow.SetActive(false);
    EXPECT_EQ(changes, 1);
}

TEST(LedArrow, RefusedEditKeepsTheLamp)
{
    TiLedArrow arrow;
    // Refusing the edit leaves Active false.
    arrow.OnRequestEdit = [](QObject*, const QString&, bool& canEdit) { canEdit = false; };
    arrow.SetActive(true);
    EXPECT_FALSE(arrow.GetActive());
}

TEST(LedArrow, OnChangeIsRestoredWhenTheEditRequestThrows)
{
    TiLedArrow arrow;
    arrow.OnChange = [](QObject*) {};
    arrow.OnRequestEdit = [](QObject*, const QString&, bool&) { throw std::runtime_error("no"); };
    // The exception from the edit request passes out, and OnChange must still be set afterwards.
    EXPECT_THROW(arrow.SetActiveNoEvent(true), std::runtime_error);
    EXPECT_TRUE(static_cast<bool>(arrow.OnChange));
}

// ---- ways in

// What an arrow ends with: where and how large it is, and the arrow inside.
struct ArrowState
{
    QRect geometry;
    int head, body;
    // Defaulted equality, together with a printer so that failures show the geometry, head and
    // body.
    friend bool operator==(const ArrowState&, const ArrowState&) = default;
    friend std::ostream& operator<<(std::ostream& os, const ArrowState& s)
    {
        return os << s.geometry.x() << "," << s.geometry.y() << " " << s.geometry.width() << "x"
                  << s.geometry.height() << " head " << s.head << " body " << s.body;
    }
};

ArrowState StateOf(const TiLedArrow& arrow)
{
    return {arrow.geometry(), arrow.GetArrowHeadSize(), arrow.GetArrowBodyLength()};
}

// The name and value of a line "name = value".
std::pair<QString, QString> NameValue(const std::string& line)
{
    // Splits at the first " = "; every line given must contain one.
    const auto eq = line.find(" = ");
    return {QString::fromStdString(line.substr(0, eq)), QString::fromStdString(line.substr(eq + 3))};
}

// The three ways lines reach a control: a property file, a theme's scheme, and code setting
// one property after the other in the lines' order.
enum class Way
{
    File,
    Theme,
    Code
};

void Apply(TiLedArrow& arrow, Way way, const std::vector<std::string>& lines, const QString& folder)
{
    switch (way) {
    case Way::File: {
        // Every property file starts with its type line, and the lines are separated by CRLF.
        QByteArray file = "File Type = TiLedArrow\r\n";
        for (const std::string& line : lines)
            file += QByteArray::fromStdString(line) + "\r\n";
        const QString path = folder + QStringLiteral("/arrow.txt");
        WriteAll(path, file);
        arrow.LoadPropertiesFromFile(path);
        break;
    }
    case Way::Theme: {
        TiThemeCategory& category = arrow.GetThemeCategoryListByName(QStringLiteral("Shapes"));
        // Adds the lines as a user scheme in the Shapes category and applies the scheme just
        // pushed, which is the last index.
        category.Schemes.push_back(TiSchemeList{"Lines", TiSchemeOrigin::User, lines});
        arrow.ApplyScheme(0, static_cast<int>(category.Schemes.size()) - 1);
        break;
    }
    case Way::Code:
        for (const std::string& line : lines) {
            const auto [name, value] = NameValue(line);
            // Sets each property by name with an empty path, as a string variant, in the order the
            // lines come.
            OPCSetProperty(&arrow, QString(), name, QVariant(value));
        }
        break;
    }
}

struct WayCase
{
    const char* what;
    std::vector<std::string> lines;
    ArrowState expected;
};

class LedArrowWaysIn : public testing::TestWithParam<Way>
{
protected:
    // Each test gets a temporary folder for the property file of Way::File.
    QTemporaryDir folder;
};

TEST_P(LedArrowWaysIn, TheSameLinesGiveTheSameArrow)
{
    ASSERT_TRUE(folder.isValid());
    // Width 100 gives body 100 - 20 = 80. Height 30 gives head 30 and body 40 - 30 = 10. Head 10
    // gives 10 + 20 = 30 wide. With width 100 then body 30, the later body wins, giving 20 + 30 =
    // 50. Under a maximum width of 30, 60 x 17 ends at 30 x 17. With auto-size off, styles 4 and 5
    // grow the long side to twice the short one: 60 x 30 and 50 x 100.
    const WayCase cases[] = {
        {"width only", {"Width = 100"}, {QRect(0, 0, 100, 20), 20, 80}},
        {"height only", {"Height = 30"}, {QRect(0, 0, 40, 30), 30, 10}},
        {"both sizes", {"Width = 60", "Height = 17"}, {QRect(0, 0, 60, 17), 17, 43}},
        {"sizes of a down arrow", {"Style = 3", "Width = 17", "Height = 40"}, {QRect(0, 0, 17, 40), 17, 23}},
        {"head only", {"ArrowHeadSize = 10"}, {QRect(0, 0, 30, 10), 10, 20}},
        {"the shape over the size before it",
         {"Width = 100", "ArrowBodyLength = 30"},
         {QRect(0, 0, 50, 20), 20, 30}},
        {"a size under a maximum",
         {"Constraints.MaxWidth = 30", "Width = 60", "Height = 17"},
         {QRect(0, 0, 30, 17), 17, 13}},
        {"autosize off, sized, styled",
         {"AutoSize = 0", "Width = 7", "Height = 30", "Style = 4"},
         {QRect(0, 0, 60, 30), 20, 20}},
        {"autosize off, upright",
         {"AutoSize = 0", "Width = 50", "Height = 10", "Style = 5"},
         {QRect(0, 0, 50, 100), 20, 20}},
    };
    for (const WayCase& c : cases) {
        SCOPED_TRACE(c.what);
        TiLedArrow arrow;
        Apply(arrow, GetParam(), c.lines, folder.path());
        EXPECT_EQ(StateOf(arrow), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LedArrowWaysIn, testing::Values(Way::File, Way::Theme, Way::Code),
                         [](const testing::TestParamInfo<Way>& way) {
                             switch (way.param) {
                             case Way::File: return std::string("File");
                             case Way::Theme: return std::string("Theme");
                             case Way::Code: return std::string("Code");
                             }
                             return std::string();
                         });

} // namespace
