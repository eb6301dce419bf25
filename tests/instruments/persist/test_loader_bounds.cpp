// Sizes and margins from property files: what a screen cannot hold is refused with the
// conversion error and changes nothing; what it can hold loads without a picture being made,
// and the drawing's arithmetic holds at the limits.
#include "instruments/canvas/canvas.h"
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_led_arrow.h"
#include "instruments/controls/ti_panel.h"
#include "tests/instruments/persist/hostile_input.h"

#include <QImage>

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
    EXPECT_EQ(arrow.GetArrowHeadSize(), 32767);
    EXPECT_EQ(arrow.width(), 32767); // two heads and two bodies stop at the limit
    EXPECT_EQ(arrow.height(), TiComponent::kMaxControlArea / 32767);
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

TEST(HostileText, RectanglesAcrossTheWholeIntegerRangeDraw)
{
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&image);
    const unsigned formats[] = {dtSingleLine | dtVCenter | dtCenter, dtSingleLine | dtBottom | dtRight,
                                dtWordBreak | dtCenter, dtCalcRect | dtWordBreak, dtExpandTabs | dtRight};
    for (const unsigned format : formats) {
        TRect r{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        canvas.DrawText(QStringLiteral("one\ttwo three"), r, format);
        TRect inverted{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        canvas.DrawText(QStringLiteral("one\ttwo three"), inverted, format);
    }
    SUCCEED(); // the sanitizers watch the arithmetic
}

} // namespace
