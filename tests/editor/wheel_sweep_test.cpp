// The mouse wheel over the main window, control by control on every page: a control the user
// has not given the focus takes no wheel, changes nothing and does not take the focus from it;
// the unit gets nothing. The sweep finds the controls itself, so a control added later is in it.
#include "tests/editor/test_preset_support.h"
#include "tests/editor/window_values.h"
#include "tests/support/mouse.h"

#include "editor/tfm_main.h"
#include "link/commands.h"

#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

class WheelSweep : public ::testing::TestWithParam<BuildCase>
{
};

TEST_P(WheelSweep, NoControlWithoutTheFocusTakesTheWheel)
{
    const ModelParams& model = GetParam().model;
    OnlineMainWindow online(model, {2});
    ASSERT_TRUE(online.Start());
    SimUnitRunner& unit = online.unit;
    TfmMain& main = online.main;
    unit.ClearReceived();

    // The focus rests on the read-only preset name, which no wheel changes.
    QWidget* rest = Inside(main).edPreset();
    rest->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), rest);
    QStackedWidget* pages = Inside(main).PageArea();
    std::vector<std::string> swept;
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        for (QWidget* control : main.findChildren<QWidget*>()) {
            if (control == rest || !control->isVisible() || !control->isEnabled() ||
                control->focusPolicy() == Qt::NoFocus)
                continue;
            const std::string name =
                control->objectName().toStdString() + " (" + control->metaObject()->className() + ")";
            SCOPED_TRACE(name);
            swept.push_back(name);
            EXPECT_NE(control->focusPolicy(), Qt::WheelFocus);
            const std::vector<int> before = ControlValues(main);
            for (int notches : {1, -1, -1})
                EXPECT_FALSE(Wheel(control, notches));
            EXPECT_EQ(ControlValues(main), before);
            EXPECT_EQ(QApplication::focusWidget(), rest);
        }
    }
    // The sweep reached the tool bar, the preset strip and the pages.
    for (const char* name : {"cbIdNumber (QComboBox)", "bStore (QPushButton)", "tbInAGain (LMyTrackBar)"})
        EXPECT_NE(std::find(swept.begin(), swept.end(), name), swept.end()) << name;

    ASSERT_TRUE(SendMarker(main, unit));
    for (const Received& frame : ReceivedFrames(unit))
        EXPECT_TRUE(frame.command == mcs::kLevels || frame.command == mcs::kKeepAlive) << int(frame.command);
}

INSTANTIATE_TEST_SUITE_P(Builds, WheelSweep, ::testing::ValuesIn(kBuilds), CaseName);

} // namespace
