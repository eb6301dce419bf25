// Sizes and margins from property files: what a screen cannot hold is refused with the
// conversion error and changes nothing; what it can hold loads without a picture being made,
// and the drawing's arithmetic holds at the limits.
#include "instruments/canvas/canvas.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_led_arrow.h"
#include "instruments/controls/ti_panel.h"
#include "tests/instruments/persist/hostile_input.h"

#include <QImage>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

// The cached background is made on demand only; these let a test see whether it was.
class OpenPanel : public TiPanel
{
public:
    using TiPanel::HasBackGroundBitmap;
};

class OpenArrow : public TiLedArrow
{
public:
    using TiLedArrow::HasBackGroundBitmap;
};

std::unique_ptr<TiComponent> Make(const std::string& kind)
{
    if (kind == "panel") return std::make_unique<OpenPanel>();
    if (kind == "arrow") return std::make_unique<OpenArrow>();
    return std::make_unique<TiLabel>();
}

TEST_F(HostileFile, SizesAndMarginsNoScreenHoldsAreRefusedAndChangeNothing)
{
    struct Case
    {
        const char* kind;
        const char* line;
        const char* value; // as the conversion error quotes it
    };
    const Case cases[] = {
        {"panel", "Width = 16777215", "16777215"},
        {"panel", "Height = 32768", "32768"},
        {"panel", "Width = -1", "-1"},
        {"arrow", "ArrowHeadSize = 32768", "32768"},
        {"arrow", "ArrowBodyLength = -2147483648", "-2147483648"},
        {"label", "OuterMarginTop = 1073741824", "1073741824"},
        {"label", "OuterMarginLeft = 2147483647", "2147483647"},
        {"label", "OuterMarginRight = -2147483648", "-2147483648"},
        {"label", "OuterMarginBottom = 2147483647", "2147483647"},
        {"label", "ShadowXOffset = -2147483648", "-2147483648"},
        {"label", "ShadowYOffset = 32768", "32768"},
        {"panel", "TitleMarginLeft = 2147483647", "2147483647"},
        {"panel", "TitleMarginTop = -2147483648", "-2147483648"},
        {"panel", "TitleBevelMarginTop = 2147483647", "2147483647"},
        {"panel", "TitleBevelMarginEnds = -2147483648", "-2147483648"},
        {"label", "Constraints.MinWidth = 16777215", "16777215"},
        {"label", "Constraints.MaxHeight = -5", "-5"},
        {"label", "Font.Height = 16777215", "16777215"},
        {"panel", "TitleFont.Size = -40000", "-40000"},
    };
    for (const Case& c : cases) {
        const QString path = Write("one.txt", QByteArray(c.line) + "\r\n");
        const auto control = Make(c.kind);
        const QStringList before = Everything(control.get());
        EXPECT_EQ(MessageOf([&] { control->LoadPropertiesFromFile(path); }),
                  std::string("Error Loading Properties - '") + c.value + "' is not a valid integer value")
            << c.line;
        EXPECT_EQ(Everything(control.get()), before) << c.line;
        EXPECT_FALSE(control->GetUpdateActive()) << c.line;
    }
}

TEST_F(HostileFile, TheLargestSizesLoadWithoutMakingAPicture)
{
    OpenPanel panel;
    panel.LoadPropertiesFromFile(Write("panel.txt", "Width = 32767\r\nHeight = 32767\r\n"));
    EXPECT_EQ(panel.width(), 32767);
    EXPECT_EQ(panel.height(), TiComponent::kMaxControlArea / 32767); // the area's limit
    EXPECT_FALSE(panel.HasBackGroundBitmap());

    OpenArrow arrow;
    arrow.LoadPropertiesFromFile(
        Write("arrow.txt", "Style = 4\r\nArrowHeadSize = 32767\r\nArrowBodyLength = 32767\r\n"));
    EXPECT_EQ(arrow.width(), 32767); // two heads and two bodies stop at the limit
    EXPECT_EQ(arrow.height(), TiComponent::kMaxControlArea / 32767);
    EXPECT_EQ(arrow.GetArrowHeadSize(), arrow.height()); // the head takes the room the area leaves
    EXPECT_FALSE(arrow.HasBackGroundBitmap());

    // Margins that each fit make an auto-sized label that would not: it stops at the limit.
    TiLabel label;
    label.LoadPropertiesFromFile(Write("label.txt",
                                       "ShadowShow = 1\r\nShadowYOffset = -32767\r\n"
                                       "OuterMarginTop = 32767\r\nOuterMarginBottom = 32767\r\n"));
    EXPECT_EQ(label.height(), 32767);
}

TEST_F(HostileFile, MarginsAtTheirLimitsPaint)
{
    // A small control with every margin and offset at either end of what is allowed: the sums
    // of the drawing stay within the integer range.
    for (const int m : {32767, -32767}) {
        TiLabel label;
        label.iSetAutoSize(false);
        label.SetBounds(0, 0, 40, 20);
        label.SetShadowShow(true);
        label.SetBorderStyle(ilbsRaised);
        for (auto set :
             {&TiLabel::SetOuterMarginLeft, &TiLabel::SetOuterMarginTop, &TiLabel::SetOuterMarginRight,
              &TiLabel::SetOuterMarginBottom, &TiLabel::SetShadowXOffset, &TiLabel::SetShadowYOffset})
            (label.*set)(m);
        EXPECT_FALSE(label.Snapshot().isNull());

        TiPanel panel;
        panel.SetBounds(0, 0, 40, 20);
        for (auto set : {&TiPanel::SetTitleMarginLeft, &TiPanel::SetTitleMarginTop,
                         &TiPanel::SetTitleBevelMarginTop, &TiPanel::SetTitleBevelMarginEnds})
            (panel.*set)(m);
        EXPECT_FALSE(panel.Snapshot().isNull());
    }
}

// Boxes that span the whole integer range, or are turned inside out: the text is laid out over
// the saturated extent, one line where it fits, and lands far off the picture; an inverted box
// draws nothing at all.
TEST(HostileText, RectanglesAcrossTheWholeIntegerRangeDraw)
{
    const QString text = QStringLiteral("one\ttwo three");
    QImage scratch(20, 20, QImage::Format_ARGB32_Premultiplied);
    TCanvas measure(&scratch);
    TRect ordinary{0, 0, 10000, 10000};
    const int lineHeight = measure.DrawText(text, ordinary, dtCalcRect | dtSingleLine);
    const int textWidth = ordinary.Right;
    ASSERT_GT(lineHeight, 0);
    ASSERT_GT(textWidth, 0);

    struct Case
    {
        unsigned format;
        bool oneLine; // the height returned is that of one line
    } cases[] = {
        {dtSingleLine | dtVCenter | dtCenter, false},
        {dtSingleLine | dtBottom | dtRight, false},
        {dtWordBreak | dtCenter, true},
        {dtExpandTabs | dtRight, true},
    };
    const auto blank = [](const QImage& image) {
        const auto* first = reinterpret_cast<const QRgb*>(image.constBits());
        return std::all_of(first, first + image.width() * image.height(),
                           [](QRgb c) { return c == qRgb(255, 255, 255); });
    };
    for (const Case& k : cases) {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        TCanvas canvas(&image);
        TRect whole{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        const int height = canvas.DrawText(text, whole, k.format);
        if (k.oneLine) {
            EXPECT_EQ(height, lineHeight) << k.format;
        }
        EXPECT_TRUE(blank(image)) << k.format;

        TRect inverted{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        canvas.DrawText(text, inverted, k.format);
        EXPECT_TRUE(blank(image)) << k.format;
    }
    // Measured across the whole range, the text keeps the extent it has in a box of any size.
    TRect whole{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_EQ(measure.DrawText(text, whole, dtCalcRect | dtWordBreak), lineHeight);
    EXPECT_EQ(whole.Left, INT_MIN);
    EXPECT_EQ(whole.Right, INT_MIN + textWidth);
    EXPECT_EQ(whole.Bottom, INT_MIN + lineHeight);
}

} // namespace
