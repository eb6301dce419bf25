// The same lines give the same control whichever way they come: a property file, a theme's
// scheme, a label's FocusControl lines. Each control settles (its size from its caption, an
// arrow's shape) once the last line is read, also when a line fails; lines that change
// nothing the size follows from leave the size alone.
#include "tests/fuzz/round_trip.h"
#include "tests/instruments/persist/hostile_input.h"
#include "tests/instruments/persist/ways_in.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Loaded
{
    std::string message;
    QByteArray saved;
};

Loaded LoadedThisWay(const TiControlClass& c, TiWayIn way, const QStringList& lines, const QString& folder)
{
    QWidget form;
    const std::unique_ptr<TiVCLComponent> control = c.make(&form);
    Loaded result;
    result.message = MessageOf([&] { LoadThisWay(*control, way, lines, folder); });
    // The file's message frames the conversion error that the others pass on as it is.
    const std::string frame = "Error Loading Properties - ";
    if (result.message.rfind(frame, 0) == 0) result.message.erase(0, frame.size());
    result.saved = SavedWhole(*control, folder);
    return result;
}

struct Input
{
    const char* name;
    QStringList lines;
};

// Lines whose outcome a control works out from several of them.
std::vector<Input> Inputs()
{
    const std::vector<Input> given = {
        {"autosized caption, then no width",
         {QStringLiteral("AutoSize = 1"), QStringLiteral("Caption = short"), QStringLiteral("Width = 0")}},
        {"caption, then sized below it",
         {QStringLiteral("Caption = Hello"), QStringLiteral("Width = 3"), QStringLiteral("Height = 3")}},
        {"upward arrow of the longest body",
         {QStringLiteral("Style = 2"), QStringLiteral("ArrowHeadSize = 1"),
          QStringLiteral("ArrowBodyLength = 32767"), QStringLiteral("AutoSize = 1")}},
        {"margins and a font",
         {QStringLiteral("OuterMarginLeft = 30"), QStringLiteral("Font.Size = 30"),
          QStringLiteral("Caption = Wide"), QStringLiteral("Height = 1")}},
        {"a line that fails after a caption",
         {QStringLiteral("Caption = Hello World"), QStringLiteral("Width = x"),
          QStringLiteral("Height = 2")}},
    };
    std::vector<Input> all;
    for (const Input& in : given) {
        all.push_back(in);
        Input reversed = in;
        std::reverse(reversed.lines.begin(), reversed.lines.end());
        all.push_back(reversed);
    }
    return all;
}

TEST(WaysIn, FileThemeAndFocusControlLinesGiveTheSameControl)
{
    QTemporaryDir dir;
    for (const TiControlClass& c : EveryControlClass()) {
        for (const Input& in : Inputs()) {
            const Loaded byFile = LoadedThisWay(c, TiWayIn::File, in.lines, dir.path());
            for (const TiWayIn way : {TiWayIn::Theme, TiWayIn::FocusControlLines}) {
                const Loaded other = LoadedThisWay(c, way, in.lines, dir.path());
                const std::string name = std::string(c.name) + ", " + in.name + ", " +
                                         in.lines.join(" | ").toStdString() + ", " + WayName(way);
                EXPECT_EQ(other.message, byFile.message) << name;
                EXPECT_TRUE(other.saved == byFile.saved)
                    << name << ": " << FirstDifference(byFile.saved, other.saved);
            }
        }
    }
}

// A label given its caption through a theme is measured as one given it through a file, and
// a check box or an arrow reached through a label's FocusControl lines settles as through its
// own file: the sizes each way gave.
TEST(WaysIn, ControlsSettleFromTheirLastLinesWhicheverWay)
{
    QTemporaryDir dir;
    for (const TiWayIn way : {TiWayIn::File, TiWayIn::Theme, TiWayIn::FocusControlLines}) {
        {
            QWidget form;
            TiLabel label(&form);
            LoadThisWay(label, way,
                        {QStringLiteral("AutoSize = 1"), QStringLiteral("Caption = short"),
                         QStringLiteral("Width = 0")},
                        dir.path());
            EXPECT_GT(label.width(), 0) << WayName(way);
        }
        {
            QWidget form;
            TiCheckBox box(&form);
            LoadThisWay(box, way, {QStringLiteral("Caption = Hello"), QStringLiteral("Width = 3")},
                        dir.path());
            EXPECT_GT(box.width(), 3) << WayName(way);
        }
        {
            QWidget form;
            TiLedArrow arrow(&form);
            LoadThisWay(arrow, way,
                        {QStringLiteral("AutoSize = 1"), QStringLiteral("ArrowBodyLength = 32767"),
                         QStringLiteral("ArrowHeadSize = 1"), QStringLiteral("Style = 2")},
                        dir.path());
            EXPECT_EQ(arrow.size(), QSize(1, 32767)) << WayName(way);
        }
    }
}

// A scheme that fails halfway still ends with the size its applied lines give.
TEST(WaysIn, AFailedSchemeStillSettlesTheSize)
{
    QTemporaryDir dir;
    QWidget form;
    TiCheckBox byCaption(&form);
    byCaption.SetCaption(QStringLiteral("Hello World"));
    TiCheckBox box(&form);
    EXPECT_EQ(MessageOf([&] {
                  LoadThisWay(box, TiWayIn::Theme,
                              {QStringLiteral("Caption = Hello World"), QStringLiteral("Width = x")},
                              dir.path());
              }),
              "'x' is not a valid integer value");
    EXPECT_EQ(box.size(), byCaption.size());
    EXPECT_NE(box.size(), QSize(97, 17));
}

// A file of nothing but its type line changes nothing: not a size either, whatever the size
// the control's caption would give it.
TEST(WaysIn, AFileOfOnlyItsTypeLineChangesNothing)
{
    QTemporaryDir dir;
    for (const TiControlClass& c : EveryControlClass()) {
        QWidget form;
        const std::unique_ptr<TiVCLComponent> control = c.make(&form);
        const QRect before = control->geometry();
        const QByteArray saved = SavedWhole(*control, dir.path());
        LoadThisWay(*control, TiWayIn::File, {}, dir.path());
        EXPECT_EQ(control->geometry(), before) << c.name;
        const QByteArray after = SavedWhole(*control, dir.path());
        EXPECT_TRUE(after == saved) << c.name << ": " << FirstDifference(saved, after);
    }
    QWidget form;
    TiCheckBox box(&form);
    EXPECT_EQ(box.size(), QSize(97, 17));
}

// A layout on a form not yet shown sizes its controls without telling them: they still never
// take, nor save, a size past the screen or the area, and save what a shown form gives them.
TEST(WaysIn, AHiddenLayoutSizesAsAShownOne)
{
    QTemporaryDir dir;
    const QSize sizes[] = {{40000, 300}, {300, 40000}, {32767, 32767}, {100000, 100000}};
    for (const TiControlClass& c : EveryControlClass()) {
        for (const bool tall : {false, true}) {
            for (const QSize& size : sizes) {
                const std::string name = std::string(c.name) + (tall ? ", of a tall minimum, " : ", ") +
                                         std::to_string(size.width()) + " x " + std::to_string(size.height());
                QByteArray saved[2];
                for (const bool shown : {false, true}) {
                    QWidget form;
                    const std::unique_ptr<TiVCLComponent> control = c.make(&form);
                    if (tall) {
                        TiSizeConstraints limits;
                        limits.MinHeight = kMaxScreenExtent;
                        control->SetConstraints(limits);
                    }
                    LayOut(*control, size, shown);
                    EXPECT_LE(control->width(), kMaxScreenExtent) << name;
                    EXPECT_LE(control->height(), kMaxScreenExtent) << name;
                    if (tall || shown) {
                        EXPECT_LE(std::int64_t{control->width()} * control->height(),
                                  TiComponent::kMaxControlArea)
                            << name;
                    }
                    saved[shown] = SavedWhole(*control, dir.path());
                    QWidget again;
                    const std::unique_ptr<TiVCLComponent> fresh = c.make(&again);
                    EXPECT_EQ(MessageOf([&] {
                                  fresh->LoadPropertiesFromFile(dir.filePath(QStringLiteral("whole.txt")));
                              }),
                              "no error")
                        << name;
                }
                EXPECT_TRUE(saved[0] == saved[1]) << name << ": " << FirstDifference(saved[1], saved[0]);
            }
        }
    }
}

} // namespace
