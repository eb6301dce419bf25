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

// The control's property file with every property, sizes and position included.
QByteArray SavedWhole(TiVCLComponent& control, const QString& folder)
{
    const bool all = control.GetOptionSaveAllProperties();
    control.SetOptionSaveAllProperties(true);
    QByteArray bytes;
    try {
        bytes = SavedPropertyFile(control, folder + QStringLiteral("/whole.txt"));
    } catch (const InstrumentError& e) {
        bytes = QByteArray("the save failed: ") + e.what();
    }
    control.SetOptionSaveAllProperties(all);
    return bytes;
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
