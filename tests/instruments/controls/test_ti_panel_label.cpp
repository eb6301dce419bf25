// The titled panel and the label: properties, exact drawing, auto-size and accelerator.
#include "instruments/controls/ti_label.h"
#include "instruments/controls/ti_panel.h"

#include "instruments/canvas/canvas_color.h"
#include "tests/instruments/instrument_files.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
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

// Inclusive bounding box of matching pixels. The starting values are replaced by the first hit,
// and right < 0 means there was none.
struct Box
{
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
    bool empty() const { return right < 0; }
};

Box PixelsOf(const QImage& image, TColor color, QRect area = {})
{
    // A default, null rectangle means the whole image. The loops include QRect's right and bottom,
    // which are the last pixels inside.
    if (area.isNull()) area = image.rect();
    Box b;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (At(image, x, y) == Rgb(color)) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Counts every DoRepaint before passing it on, and inherits the base constructors.
template <typename Base>
class Counting : public Base
{
public:
    using Base::Base;
    void DoRepaint() override
    {
        ++repaints;
        Base::DoRepaint();
    }
    int repaints = 0;
};

// Arial with the negated pixel count as its height, so text sizes in the tests do not depend on
// the default font.
TFont PixelFont(int pixels, TColor color = clBlack)
{
    TFont f;
    f.SetName(QStringLiteral("Arial"));
    f.SetHeight(-pixels);
    f.SetColor(color);
    return f;
}

// Measures with a bare canvas set to the font, the same measurement the tests compare the
// controls' sizes against.
TSize Extent(const TFont& font, const QString& text)
{
    TCanvas canvas;
    canvas.Font = font;
    return canvas.TextExtent(text);
}

// ---- panel

TEST(TiPanel, Defaults)
{
    TiPanel p;
    EXPECT_EQ(p.width(), 150);
    EXPECT_EQ(p.height(), 150);
    EXPECT_EQ(p.GetTitleText(), QStringLiteral("Title"));
    EXPECT_EQ(p.GetTitleFont().Color(), clTeal);
    EXPECT_EQ(p.GetTitleFont().Style() & fsBold, unsigned(fsBold));
    EXPECT_EQ(p.GetBorderStyle(), ibsRaised);
    EXPECT_EQ(p.GetBackGroundColor(), clBtnFace);
    EXPECT_EQ(p.GetTitleMarginLeft(), 5);
    EXPECT_EQ(p.GetTitleMarginTop(), 5);
    EXPECT_EQ(p.GetTitleBevelMarginTop(), 1);
    EXPECT_EQ(p.GetTitleBevelMarginEnds(), 5);
    EXPECT_TRUE(p.GetShowTitleBevel());
    EXPECT_EQ(p.GetTitleAlignment(), iahLeft);
}

// Height of one line of title text, measured on "A".
int TitleHeight(const TiPanel& p)
{
    return Extent(p.GetTitleFont(), QStringLiteral("A")).cy;
}

TEST(TiPanel, TitleAndBevelPixels)
{
    TiPanel p;
    p.SetTitleText(QStringLiteral("Gain"));
    const QImage image = p.Snapshot();
    const int h = TitleHeight(p);
    // The bevel line's y is the title top margin 5, plus the text height, plus the bevel top
    // margin 1.
    const int y = 5 + h + 1;

    const Box title = PixelsOf(image, clTeal);
    ASSERT_FALSE(title.empty());
    EXPECT_GE(title.left, 5);
    EXPECT_LE(title.left, 7);
    EXPECT_GE(title.top, 5);
    EXPECT_LT(title.bottom, 5 + h);

    // The bevel runs from the end margin 5 to 144, that is 150 - 5 - 1. The shadow line lies on y
    // and the highlight line just below it.
    for (int x = 5; x <= 144; ++x) {
        EXPECT_EQ(At(image, x, y), Rgb(clBtnShadow)) << x;
        EXPECT_EQ(At(image, x, y + 1), Rgb(clBtnHighlight)) << x;
    }
    // Two-point lines: the end pixel is left out.
    EXPECT_EQ(At(image, 145, y), Rgb(clBtnFace));
    EXPECT_EQ(At(image, 4, y), Rgb(clBtnFace));
    EXPECT_EQ(At(image, 75, y + 2), Rgb(clBtnFace));
    EXPECT_EQ(At(image, 75, 100), Rgb(clBtnFace));
    // Raised frame round the whole panel.
    EXPECT_EQ(At(image, 1, 1), Rgb(clBtnHighlight));
    EXPECT_EQ(At(image, 149, 149), Rgb(cl3DDkShadow));
    EXPECT_EQ(At(image, 148, 148), Rgb(clBtnShadow));
}

TEST(TiPanel, NoBevelNoLine)
{
    TiPanel p;
    p.SetShowTitleBevel(false);
    const QImage image = p.Snapshot();
    const int y = 5 + TitleHeight(p) + 1;
    EXPECT_EQ(At(image, 75, y), Rgb(clBtnFace));
    EXPECT_EQ(At(image, 75, y + 1), Rgb(clBtnFace));
    // The rectangle keeps clear of the frame rings, which use the shadow colour themselves.
    EXPECT_TRUE(PixelsOf(image, clBtnShadow, QRect(3, 3, 144, 140)).empty());
}

TEST(TiPanel, BlanksRoundTheTitleAreNotDrawn)
{
    TiPanel plain, padded, centred, right;
    plain.SetTitleText(QStringLiteral("Delay"));
    // Three blanks on each side must not move the ink, so the blanks are not drawn.
    padded.SetTitleText(QStringLiteral("   Delay   "));
    const Box a = PixelsOf(plain.Snapshot(), clTeal);
    const Box b = PixelsOf(padded.Snapshot(), clTeal);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);

    centred.SetTitleText(QStringLiteral("Delay"));
    centred.SetTitleAlignment(iahCenter);
    const Box c = PixelsOf(centred.Snapshot(), clTeal);
    // Centred ink must straddle the panel's middle at 74.5, within 2 pixels.
    EXPECT_NEAR((c.left + c.right) / 2.0, 74.5, 2.0);
    right.SetTitleText(QStringLiteral("Delay"));
    right.SetTitleAlignment(iahRight);
    const Box r = PixelsOf(right.Snapshot(), clTeal);
    // Right-aligned ink ends just inside the right title margin, at x = 144 or a few pixels before
    // it.
    EXPECT_LE(r.right, 144);
    EXPECT_GE(r.right, 141);
}

TEST(TiPanel, TitleIsClippedToItsLine)
{
    TiPanel p;
    p.SetTitleText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    const Box b = PixelsOf(p.Snapshot(), clTeal);
    ASSERT_FALSE(b.empty());
    // Forty W's are far wider than the panel; the ink is cut at the title's right margin.
    EXPECT_LE(b.right, 144);
}

TEST(TiPanel, StoredEmptyTitleShowsNone)
{
    // As a form is read: TitleText (absent when empty), then "TitleText_2".
    TiPanel empty;
    empty.ReadTitleText(QString());
    EXPECT_TRUE(PixelsOf(empty.Snapshot(), clTeal).empty());
    // Empty text is stored as an empty TitleText as well.
    EXPECT_EQ(empty.WriteTitleText(), QString());

    TiPanel x;
    x.SetTitleText(QStringLiteral("X"));
    EXPECT_FALSE(PixelsOf(x.Snapshot(), clTeal).empty());
}

TEST(TiPanel, TitleEditCanBeRefused)
{
    Counting<TiPanel> p;
    QStringList asked, told;
    bool allow = false;
    p.OnRequestEdit = [&](QObject*, const QString& name, bool& canEdit) {
        asked << name;
        canEdit = allow;
    };
    p.OnChangeProperty = [&](QObject*, const QString& name) { told << name; };
    // Counting starts from zero here. The refused edit must neither change the text nor repaint.
    p.repaints = 0;
    p.SetTitleText(QStringLiteral("New"));
    EXPECT_EQ(p.GetTitleText(), QStringLiteral("Title"));
    EXPECT_EQ(p.repaints, 0);
    allow = true;
    p.SetTitleText(QStringLiteral("New"));
    EXPECT_EQ(p.GetTitleText(), QStringLiteral("New"));
    EXPECT_EQ(p.repaints, 1);
    p.SetTitleText(QStringLiteral("New")); // unchanged: not even asked
    // Both SetTitleText calls that changed the text asked first, but only the accepted one was
    // reported; the unchanged third call was not asked at all.
    EXPECT_EQ(asked, QStringList({"TitleText", "TitleText"}));
    EXPECT_EQ(told, QStringList({"TitleText"}));
}

TEST(TiPanel, TitleFontCopyRepaints)
{
    Counting<TiPanel> p;
    p.repaints = 0;
    // Clears the background flag, so the check below sees only what SetTitleFont sets.
    p.ResetBackGroundChange();
    TFont f = p.GetTitleFont();
    // An equal copy of the font is not a change: no repaint.
    p.SetTitleFont(f);
    EXPECT_EQ(p.repaints, 0);
    f.SetColor(clRed);
    p.SetTitleFont(f);
    EXPECT_EQ(p.repaints, 1);
    EXPECT_TRUE(p.GetBackGroundChanged()) << "a title font change redraws the background";
    EXPECT_EQ(p.GetTitleFont().Color(), clRed);
    EXPECT_FALSE(PixelsOf(p.Snapshot(), clRed).empty());
}

// The frame's corner pixels by border style: outer and inner ring at the top left, inner ring
// at the bottom right (Width x Height 150).
struct FrameCase
{
    TiBevelStyle style;
    const char* line;
    TColor outer, inner, innerBottomRight;
};

TEST(TiPanel, BorderStyleIsPublished)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const FrameCase cases[] = {
        {ibsNone, "BorderStyle = 0", clBtnFace, clBtnFace, clBtnFace},
        {ibsRaised, "BorderStyle = 1", cl3DLight, clBtnHighlight, clBtnShadow},
        {ibsLowered, "BorderStyle = 2", clBtnShadow, cl3DDkShadow, cl3DLight},
    };
    const auto expectFrame = [](TiPanel& p, const FrameCase& c) {
        EXPECT_EQ(static_cast<int>(p.GetBorderStyle()), static_cast<int>(c.style));
        const QImage image = p.Snapshot();
        EXPECT_EQ(At(image, 0, 0), Rgb(c.outer));
        EXPECT_EQ(At(image, 1, 1), Rgb(c.inner));
        EXPECT_EQ(At(image, 148, 148), Rgb(c.innerBottomRight));
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.line);
        // From a property file, over a panel of another frame.
        TiPanel loaded;
        // Each panel starts with a frame other than the one the line sets, so a load that did
        // nothing would fail.
        loaded.SetBorderStyle(c.style == ibsLowered ? ibsNone : ibsLowered);
        const QString file = folder.filePath(QStringLiteral("panel.txt"));
        WriteAll(file, QByteArray("File Type = TiPanel\r\n") + c.line + "\r\n");
        loaded.LoadPropertiesFromFile(file);
        expectFrame(loaded, c);

        // From a theme's scheme.
        TiPanel themed;
        themed.SetBorderStyle(c.style == ibsLowered ? ibsNone : ibsLowered);
        themed.GetThemeCategoryListByName(QStringLiteral("Frames"))
            .Schemes.push_back(TiSchemeList{"Frame", TiSchemeOrigin::User, {c.line}});
        themed.ApplyScheme(0, 0);
        expectFrame(themed, c);

        // Saved with the panel's other lines, and loaded again.
        TiPanel set;
        set.SetBorderStyle(c.style);
        expectFrame(set, c);
        set.SavePropertiesToFile(file);
        // The line must sit between CRLFs, on a line of its own in the saved file.
        EXPECT_TRUE(ReadAll(file).contains(QByteArray("\r\n") + c.line + "\r\n"));
        TiPanel again;
        again.SetBorderStyle(c.style == ibsLowered ? ibsNone : ibsLowered);
        again.LoadPropertiesFromFile(file);
        expectFrame(again, c);
    }

    // A style the type does not have is refused, and the frame stays.
    TiPanel p;
    const QString file = folder.filePath(QStringLiteral("bad.txt"));
    WriteAll(file, "File Type = TiPanel\r\nBorderStyle = 3\r\n");
    // 3 is out of range for the style. The load throws, and the default raised frame remains.
    EXPECT_THROW(p.LoadPropertiesFromFile(file), InstrumentError);
    EXPECT_EQ(static_cast<int>(p.GetBorderStyle()), static_cast<int>(ibsRaised));
}

// ---- label

TEST(TiLabel, Defaults)
{
    TiLabel l;
    EXPECT_EQ(l.width(), 28);
    EXPECT_EQ(l.height(), 13);
    EXPECT_EQ(l.GetCaption(), QStringLiteral("iLabel"));
    EXPECT_TRUE(l.GetAutoSize());
    EXPECT_EQ(l.GetBorderStyle(), ilbsNone);
    // The label's own border style and the component's bevel style are separate properties, and
    // both start as none.
    EXPECT_EQ(l.TiComponent::GetBorderStyle(), ibsNone);
    EXPECT_EQ(l.GetShadowXOffset(), 1);
    EXPECT_EQ(l.GetShadowYOffset(), 1);
    EXPECT_EQ(l.GetShadowColor(), clGray);
    EXPECT_FALSE(l.GetTabStop());
    EXPECT_EQ(l.GetBackGroundColor(), clBtnFace);
}

// Single-line is dropped only when wrapping; show-prefix is added only when a focus control is
// set.
TEST(TiLabel, FlagsTable)
{
    struct Row
    {
        TiAlignmentHorizontal alignment;
        bool wrap, focus;
        TiTextFlags flags;
    };
    const Row rows[] = {
        {iahLeft, false, false, {itfHLeft, itfVCenter, itfSingleLine}},
        {iahCenter, false, false, {itfHCenter, itfVCenter, itfSingleLine}},
        {iahRight, false, false, {itfHRight, itfVCenter, itfSingleLine}},
        {iahCenter, true, false, {itfHCenter, itfVCenter, itfWordBreak}},
        {iahLeft, false, true, {itfHLeft, itfVCenter, itfSingleLine, itfShowPrefix}},
    };
    QWidget target;
    for (const Row& r : rows) {
        TiLabel l;
        l.SetAlignment(r.alignment);
        l.SetWordWrap(r.wrap);
        if (r.focus) l.SetFocusControl(&target);
        EXPECT_EQ(l.GetFlags().Bits(), r.flags.Bits());
    }
}

// Auto-size is off and the caption empty, so the 30 x 20 size and yellow face stay put. The margin
// grows with the border: 0, 1, 2 and 2.
TEST(TiLabel, BorderTable)
{
    struct Row
    {
        TiLabelBorderStyle style;
        int margin;
        TColor topLeft, inner, bottomRight;
    };
    const Row rows[] = {
        {ilbsNone, 0, clYellow, clYellow, clYellow},
        {ilbsSingle, 1, clWindowFrame, clYellow, clWindowFrame},
        {ilbsLowered, 2, clBtnShadow, cl3DDkShadow, clBtnHighlight},
        {ilbsRaised, 2, cl3DLight, clBtnHighlight, cl3DDkShadow},
    };
    for (const Row& r : rows) {
        TiLabel l;
        l.iSetAutoSize(false);
        l.SetCaption(QString());
        l.SetBounds(0, 0, 30, 20);
        l.SetBackGroundColor(clYellow);
        l.SetBorderStyle(r.style);
        EXPECT_EQ(l.GetBorderMargin(), r.margin);
        const QImage image = l.Snapshot();
        EXPECT_EQ(At(image, 0, 0), Rgb(r.topLeft)) << r.style;
        EXPECT_EQ(At(image, 1, 1), Rgb(r.inner)) << r.style;
        EXPECT_EQ(At(image, 29, 19), Rgb(r.bottomRight)) << r.style;
        EXPECT_EQ(At(image, 15, 10), Rgb(clYellow)) << r.style;
    }
}

TEST(TiLabel, ShadowSitsAtItsOffsetFromTheCaption)
{
    struct Row
    {
        int dx, dy;
    };
    // Each row gives the shadow offset in x and in y.
    for (const Row r : {Row{2, 2}, Row{-2, 3}, Row{3, -1}}) {
        TiLabel l;
        l.iSetAutoSize(false);
        l.SetBounds(0, 0, 80, 40);
        l.SetBackGroundColor(clWhite);
        l.SetFont(PixelFont(16, clBlue));
        l.SetCaption(QStringLiteral("H"));
        l.SetShadowColor(clRed);
        l.SetShadowXOffset(r.dx);
        l.SetShadowYOffset(r.dy);
        l.SetShadowShow(true);
        const QImage image = l.Snapshot();
        const Box caption = PixelsOf(image, clBlue);
        const Box shadow = PixelsOf(image, clRed);
        ASSERT_FALSE(caption.empty());
        ASSERT_FALSE(shadow.empty());
        // The caption is painted after the shadow and can hide it. Only the sides of the shadow
        // that stick out from the caption are compared: shadow.right = caption.right + dx for dx >
        // 0, otherwise shadow.left = caption.left + dx, and the same for y.
        if (r.dx > 0 && r.dy > 0) {
            // The foot of the shadow's left stem lies inside the caption's text cell, clear of
            // its ink: the caption is drawn without a background that would cover it.
            EXPECT_EQ(At(image, caption.left + r.dx, caption.bottom + r.dy), Rgb(clRed));
        }
        // Compare the sides of the shadow that the caption cannot cover.
        if (r.dx > 0)
            EXPECT_EQ(shadow.right, caption.right + r.dx) << r.dx << "," << r.dy;
        else
            EXPECT_EQ(shadow.left, caption.left + r.dx) << r.dx << "," << r.dy;
        if (r.dy > 0)
            EXPECT_EQ(shadow.bottom, caption.bottom + r.dy) << r.dx << "," << r.dy;
        else
            EXPECT_EQ(shadow.top, caption.top + r.dy) << r.dx << "," << r.dy;
    }
    // With a negative X offset the shadow stays where the caption alone would be.
    TiLabel alone, moved;
    for (TiLabel* l : {&alone, &moved}) {
        l->iSetAutoSize(false);
        l->SetBounds(0, 0, 80, 40);
        l->SetBackGroundColor(clWhite);
        l->SetFont(PixelFont(16, clBlue));
        l->SetCaption(QStringLiteral("H"));
        l->SetShadowColor(clRed);
    }
    moved.SetShadowXOffset(-2);
    moved.SetShadowYOffset(3);
    moved.SetShadowShow(true);
    const Box plain = PixelsOf(alone.Snapshot(), clBlue);
    const Box shadow = PixelsOf(moved.Snapshot(), clRed);
    // With dx = -2 and dy = 3, the shadow's left and bottom fall where the lone caption's left and
    // bottom are.
    EXPECT_EQ(shadow.left, plain.left);
    EXPECT_EQ(shadow.bottom, plain.bottom);
}

TEST(TiLabel, AutoSizeTable)
{
    const TFont font = PixelFont(12);
    const TSize text = Extent(font, QStringLiteral("ABC"));
    ASSERT_GT(text.cx, 0);
    struct Row
    {
        TiLabelBorderStyle border;
        int left, top, right, bottom;
        bool shadow;
        int sx, sy;
        int extraW, extraH;
    };
    // A single border adds 1 pixel per side and a lowered or raised border 2, plus the outer
    // margins. A shown shadow adds the size of each offset, whatever its sign: -3 adds 3 and -5
    // adds 5.
    const Row rows[] = {
        {ilbsSingle, 2, 3, 4, 5, false, 1, 1, 2 + 2 + 4, 2 + 3 + 5},
        {ilbsNone, 0, 0, 0, 0, false, 1, 1, 0, 0},
        {ilbsLowered, 1, 0, 0, 1, false, 1, 1, 4 + 1, 4 + 1},
        {ilbsRaised, 0, 0, 0, 0, true, -3, 2, 4 + 3, 4 + 2},
        {ilbsNone, 0, 0, 0, 0, true, 2, -5, 2, 5},
    };
    for (const Row& r : rows) {
        TiLabel l;
        l.SetFont(font);
        l.SetBorderStyle(r.border);
        l.SetOuterMarginLeft(r.left);
        l.SetOuterMarginTop(r.top);
        l.SetOuterMarginRight(r.right);
        l.SetOuterMarginBottom(r.bottom);
        l.SetShadowXOffset(r.sx);
        l.SetShadowYOffset(r.sy);
        l.SetShadowShow(r.shadow);
        l.SetCaption(QStringLiteral("ABC"));
        EXPECT_EQ(l.width(), text.cx + r.extraW) << r.border << " " << r.shadow;
        EXPECT_EQ(l.height(), text.cy + r.extraH) << r.border << " " << r.shadow;
    }
}

TEST(TiLabel, EverySizingSetterSizesAgain)
{
    const TFont font = PixelFont(12);
    const TSize text = Extent(font, QStringLiteral("ABC"));
    TFont bigger = PixelFont(20);
    const TSize big = Extent(bigger, QStringLiteral("ABC"));
    struct Row
    {
        const char* what;
        std::function<void(TiLabel&)> change;
        int width, height; // after the change; -1: as before
        bool sizes;
    };
    // Shadow offsets change with the shadow hidden still run a sizing pass but add nothing.
    // Alignment and shadow colour repaint without sizing.
    const Row rows[] = {
        {"border", [](TiLabel& l) { l.SetBorderStyle(ilbsSingle); }, text.cx + 2, text.cy + 2, true},
        {"left margin", [](TiLabel& l) { l.SetOuterMarginLeft(3); }, text.cx + 3, text.cy, true},
        {"top margin", [](TiLabel& l) { l.SetOuterMarginTop(3); }, text.cx, text.cy + 3, true},
        {"right margin", [](TiLabel& l) { l.SetOuterMarginRight(4); }, text.cx + 4, text.cy, true},
        {"bottom margin", [](TiLabel& l) { l.SetOuterMarginBottom(4); }, text.cx, text.cy + 4, true},
        {"shadow on", [](TiLabel& l) { l.SetShadowShow(true); }, text.cx + 1, text.cy + 1, true},
        {"shadow x while off", [](TiLabel& l) { l.SetShadowXOffset(5); }, text.cx, text.cy, true},
        {"shadow y while off", [](TiLabel& l) { l.SetShadowYOffset(-5); }, text.cx, text.cy, true},
        {"font", [&](TiLabel& l) { l.SetFont(bigger); }, big.cx, big.cy, true},
        {"word wrap", [](TiLabel& l) { l.SetWordWrap(true); }, text.cx, text.cy, true},
        {"alignment", [](TiLabel& l) { l.SetAlignment(iahRight); }, text.cx, text.cy, false},
        {"shadow colour", [](TiLabel& l) { l.SetShadowColor(clRed); }, text.cx, text.cy, false},
    };
    for (const Row& r : rows) {
        Counting<TiLabel> l;
        l.SetFont(font);
        l.SetCaption(QStringLiteral("ABC"));
        ASSERT_EQ(l.width(), text.cx);
        int sized = 0;
        l.OnAfterAutoSize = [&](QObject*) { ++sized; };
        // The height of 40 is kept until a sizing pass sets it back to the text height, which
        // shows whether the change sized the label.
        l.SetBounds(0, 0, text.cx, 40); // a height that only a new sizing pass takes back
        l.repaints = 0;
        r.change(l);
        EXPECT_EQ(sized, r.sizes ? 1 : 0) << r.what;
        EXPECT_EQ(l.width(), r.width) << r.what;
        EXPECT_EQ(l.height(), r.sizes ? r.height : 40) << r.what;
        EXPECT_GE(l.repaints, 1) << r.what;
    }
}

TEST(TiLabel, NoAutoSizeKeepsTheSize)
{
    TiLabel l;
    l.iSetAutoSize(false);
    l.SetBounds(0, 0, 100, 30);
    l.SetCaption(QStringLiteral("A much longer caption than fits"));
    EXPECT_EQ(l.width(), 100);
    EXPECT_EQ(l.height(), 30);
    int sized = 0;
    l.OnAfterAutoSize = [&](QObject*) { ++sized; };
    // Turning auto-size on runs one sizing pass and changes the width of 100.
    l.iSetAutoSize(true);
    EXPECT_EQ(sized, 1);
    EXPECT_NE(l.width(), 100);
}

TEST(TiLabel, LoadingHoldsAutoSizeBack)
{
    TiLabel l;
    l.SetLoading(true);
    l.SetCaption(QStringLiteral("A long caption"));
    // While loading, the caption change does not size the label, so it keeps its default width of
    // 28.
    EXPECT_EQ(l.width(), 28);
    l.SetLoading(false);
    // The first sizing change after loading sizes it from the caption set during the load.
    l.SetOuterMarginLeft(1); // the first change after loading sizes it
    EXPECT_GT(l.width(), 28);
}

// What a label shows after each step of a change: its size and how often it was auto-sized.
struct LabelStep
{
    QSize size;
    int autoSized;
    friend bool operator==(const LabelStep&, const LabelStep&) = default;
};

std::ostream& operator<<(std::ostream& os, const LabelStep& s)
{
    return os << s.size.width() << "x" << s.size.height() << " after " << s.autoSized << " autosize(s)";
}

TEST(TiLabel, TheUpdateBracketHoldsBackRepaintsOnly)
{
    const QString caption = QStringLiteral("A caption to measure");
    const TSize text = Extent(TFont(), caption);
    struct Case
    {
        const char* what;
        std::vector<std::function<void(TiLabel&)>> steps;
        QSize final;
    };
    // SetWidth(200) keeps the width while the height stays the text's. Turning auto-size off keeps
    // the size measured for the caption. The caption's sizing pass undoes the height of 50.
    const Case cases[] = {
        {"caption, then a width",
         {[&](TiLabel& l) { l.SetCaption(caption); }, [](TiLabel& l) { l.SetWidth(200); }},
         QSize(200, text.cy)},
        {"caption, then autosize off",
         {[&](TiLabel& l) { l.SetCaption(caption); }, [](TiLabel& l) { l.iSetAutoSize(false); }},
         QSize(text.cx, text.cy)},
        {"margin, then a height, then the caption",
         {[](TiLabel& l) { l.SetOuterMarginLeft(7); }, [](TiLabel& l) { l.SetHeight(50); },
          [&](TiLabel& l) { l.SetCaption(caption); }},
         QSize(text.cx + 7, text.cy)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Counting<TiLabel> plain, bracketed;
        int plainSized = 0, bracketedSized = 0;
        plain.OnAfterAutoSize = [&](QObject*) { ++plainSized; };
        bracketed.OnAfterAutoSize = [&](QObject*) { ++bracketedSized; };
        bracketed.repaints = 0;
        bracketed.BeginUpdate();
        for (const auto& step : c.steps) {
            step(plain);
            step(bracketed);
            // Every step sizes the label at once, bracket or not.
            EXPECT_EQ((LabelStep{bracketed.size(), bracketedSized}), (LabelStep{plain.size(), plainSized}));
        }
        // Inside the bracket only repainting waits; sizing has already happened at each step.
        EXPECT_EQ(bracketed.repaints, 0) << "no repaint inside the bracket";
        bracketed.EndUpdate();
        // EndUpdate repaints once, however many steps there were.
        EXPECT_EQ(bracketed.repaints, 1) << "one repaint when it closes";
        EXPECT_EQ((LabelStep{bracketed.size(), bracketedSized}), (LabelStep{plain.size(), plainSized}));
        EXPECT_EQ(bracketed.size(), c.final);
    }
}

TEST(TiLabel, WordWrapMeasuresAtTheWidthItDrawsAt)
{
    const TFont font = PixelFont(12);
    const int line = Extent(font, QStringLiteral("A")).cy;
    const QString caption = QStringLiteral("aaaa aaaa aaaa aaaa aaaa aaaa");
    const int wordW = Extent(font, QStringLiteral("aaaa aaaa")).cx;
    TiLabel l;
    l.SetFont(font);
    l.SetBorderStyle(ilbsRaised);
    l.SetOuterMarginLeft(6);
    l.SetOuterMarginRight(6);
    l.iSetAutoSize(false);
    // Wide enough for two words per line at the full width, but not inside border and margins.
    l.SetBounds(0, 0, wordW + 8, 20);
    l.SetWordWrap(true);
    l.SetBackGroundColor(clWhite);
    l.SetCaption(caption);
    l.iSetAutoSize(true);
    EXPECT_EQ(l.width(), wordW + 8); // the width stays
    TCanvas canvas;
    canvas.Font = font;
    // The text width is the label width less 4 for the raised border (2 per side) and less 12 for
    // the margins (6 + 6).
    TRect drawn = Rect(0, 0, wordW + 8 - 4 - 12, 0);
    canvas.DrawText(caption, drawn, dtWordBreak | dtCalcRect | dtNoPrefix);
    EXPECT_GE(drawn.Height(), 6 * line) << "one word per line inside the margins";
    // Auto-size keeps the width and sets the height to the wrapped text plus 4 for the border; the
    // vertical margins are 0.
    EXPECT_EQ(l.height(), drawn.Height() + 4);
    // The last line is inside the label, not cut off.
    const QImage image = l.Snapshot();
    // Leaves out the 2-pixel border rings and one more pixel.
    const Box ink = PixelsOf(image, clBlack, QRect(3, 3, l.width() - 6, l.height() - 6));
    ASSERT_FALSE(ink.empty());
    EXPECT_GT(ink.bottom, l.height() - 2 - line);
}

TEST(TiLabel, CaptionEdits)
{
    Counting<TiLabel> l;
    l.iSetAutoSize(false);
    l.repaints = 0;
    // The caption already in place: no repaint.
    l.SetCaption(QStringLiteral("iLabel"));
    EXPECT_EQ(l.repaints, 0);
    l.OnRequestEdit = [](QObject*, const QString& name, bool& canEdit) {
        EXPECT_EQ(name, QStringLiteral("Caption"));
        canEdit = false;
    };
    l.SetCaption(QStringLiteral("GAIN"));
    EXPECT_EQ(l.GetCaption(), QStringLiteral("iLabel"));
    EXPECT_EQ(l.repaints, 0);
    // With no edit handler the change goes through and repaints once.
    l.OnRequestEdit = nullptr;
    l.SetCaption(QStringLiteral("GAIN"));
    EXPECT_EQ(l.GetCaption(), QStringLiteral("GAIN"));
    EXPECT_EQ(l.repaints, 1);
}

TEST(TiLabel, SelectionChangesRepaintOnce)
{
    Counting<TiLabel> l;
    l.iSetAutoSize(false);
    l.SetBorderStyle(ilbsRaised);
    l.repaints = 0;
    // Each real change repaints once; repeating the same background colour or border style does
    // not.
    l.SetBorderStyle(ilbsLowered);
    EXPECT_EQ(l.repaints, 1);
    l.SetBackGroundColor(clLime);
    EXPECT_EQ(l.repaints, 2);
    l.SetBackGroundColor(clLime);
    l.SetBorderStyle(ilbsLowered);
    EXPECT_EQ(l.repaints, 2);
    const QImage image = l.Snapshot();
    // The face at (width / 2, 3) lies inside the border, so it shows the new background colour.
    EXPECT_EQ(At(image, l.width() / 2, 3), Rgb(clLime));
}

TEST(TiLabel, AmpersandsDrawnAsTheyAreWithoutAFocusControl)
{
    TiLabel plain, prefixed;
    QWidget target;
    for (TiLabel* l : {&plain, &prefixed}) {
        l->SetFont(PixelFont(14));
        // "&&" shows both ampersands when there is no focus control, and a single one under the
        // prefix rule.
        l->SetCaption(QStringLiteral("&&G"));
    }
    prefixed.SetFocusControl(&target);
    // The changed caption forces a new sizing pass under the prefix rule.
    prefixed.SetCaption(QStringLiteral("&&G ")); // re-sizes with the prefix rule in force
    // The plain label's two ampersands make its ink wider than the prefixed label's single one.
    EXPECT_GT(PixelsOf(plain.Snapshot(), clBlack).right - PixelsOf(plain.Snapshot(), clBlack).left,
              PixelsOf(prefixed.Snapshot(), clBlack).right - PixelsOf(prefixed.Snapshot(), clBlack).left);
}

TEST(TiLabel, AcceleratorFocusesTheFocusControl)
{
    QWidget window;
    window.resize(200, 100);
    TiLabel label(&window);
    // The window owns this label. It is deleted by hand below to test that the label drops it.
    auto* edit = new TiLabel(&window); // any focusable control
    edit->SetTabStop(true);
    edit->move(0, 40);
    TiLabel other(&window);
    other.SetTabStop(true);
    other.move(100, 40);
    label.SetCaption(QStringLiteral("&Gain"));
    label.SetFocusControl(edit);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();

    // The window may fail to become active, so the focus checks run only when it is.
    if (window.isActiveWindow()) {
        // Alt+G typed anywhere in the window goes through the window's shortcuts.
        other.setFocus();
        // Alt+G is sent to the other label; the label's accelerator moves the focus to the edit.
        QKeyEvent altG(QEvent::KeyPress, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
        QApplication::sendEvent(&other, &altG);
        EXPECT_TRUE(edit->hasFocus());
        other.setFocus();
        QKeyEvent altX(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier, QStringLiteral("x"));
        QApplication::sendEvent(&other, &altX);
        EXPECT_TRUE(other.hasFocus());
    }
    // DialogChar matches the caption's accelerator letter, G, and nothing else.
    EXPECT_FALSE(label.DialogChar(QChar('x')));
    EXPECT_TRUE(label.DialogChar(QChar('g')));
    if (window.isActiveWindow()) {
        EXPECT_TRUE(edit->hasFocus());
    }

    // A disabled label does not act on its accelerator.
    label.SetEnabled(false);
    EXPECT_FALSE(label.DialogChar(QChar('g')));
    label.SetEnabled(true);

    delete edit;
    // Deleting the focus control leaves the label with none, and the accelerator stops acting.
    EXPECT_EQ(label.GetFocusControl(), nullptr);
    EXPECT_FALSE(label.DialogChar(QChar('g')));
    if (window.isActiveWindow()) {
        // The label no longer holds Alt+G: another owner of the key gets it undisputed.
        int elsewhere = 0;
        // A second shortcut on the same keys would be ambiguous while the label still held Alt+G.
        // It firing once proves that the label let the key go.
        QShortcut shortcut(QKeySequence(Qt::ALT | Qt::Key_G), &window);
        QObject::connect(&shortcut, &QShortcut::activated, [&] { ++elsewhere; });
        other.setFocus();
        QKeyEvent altG(QEvent::KeyPress, Qt::Key_G, Qt::AltModifier, QStringLiteral("g"));
        QApplication::sendEvent(&other, &altG);
        EXPECT_TRUE(other.hasFocus());
        EXPECT_EQ(elsewhere, 1);
    }
}

} // namespace
