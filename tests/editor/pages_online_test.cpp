// The pages against a simulated unit: an edit on each page reaches the unit, a read-back shows
// it again, the meters move with the unit's levels and "Level Display" off stops the requests.
// Every page is drawn, and kept as a PNG for a look by eye when DSP_PNG_DIR is set.
#include "tests/editor/editor_test_support.h"

#include "editor/channel_pages.h"
#include "editor/core/page_tables.h"
#include "editor/page_widgets.h"
#include "editor/tfm_main.h"
#include "instruments/controls/ti_label.h"
#include "link/commands.h"
#include "link/lcmd.h"
#include "response/widgets/my_track_bar.h"
#include "response/widgets/progress_bar.h"
#include "response/widgets/up_down.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "tests/support/keep_picture.h"

using namespace std::chrono_literals;

namespace {

struct Build
{
    const ModelParams* model;
    const char* name;
};

class PagesOnline : public ::testing::TestWithParam<Build>
{
protected:
    void SetUp() override
    {
        SimUnitOptions options = UnitOptions(1);
        options.model = *GetParam().model;
        options.presets = {1, 2, 5};
        editor = std::make_unique<EditorUnderTest>(options, *GetParam().model);
        unit = &editor->Unit();
        Main().show();
        ASSERT_TRUE(editor->WaitForReadBack(*unit));
    }

    TfmMain& Main() const { return editor->Main(); }
    ChannelPages& Pages() const { return Main().Pages(); }
    template <typename T>
    T* Get(const char* name) const
    {
        T* control = Pages().Find<T>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QString Text(const char* name) const { return Get<QLineEdit>(name)->text(); }

    void SavePages(const char* when)
    {
        for (const PageInfo& page : ::Pages(*GetParam().model)) {
            Main().Pages().BringPageToFront(QString::fromStdString(page.name));
            QApplication::processEvents();
            EXPECT_TRUE(KeepPicture(Main().grab().toImage(),
                                    QStringLiteral("pages_%1_%2_%3.png")
                                        .arg(GetParam().name, when, QString::fromStdString(page.name))));
        }
    }

    std::unique_ptr<EditorUnderTest> editor;
    SimUnitRunner* unit = nullptr;
};

TEST_P(PagesOnline, AnEditOnEveryPageReachesTheUnitAndComesBack)
{
    Get<LMyTrackBar>("tbOut1Gain")->setValue(10);
    ClickOn(Get<ClickPanel>("plInBMuteBackup"));
    Get<QCheckBox>("cbOut3PolaBackup")->click();
    Get<LMyTrackBar>("tbInCDelay")->setValue(-480);
    HoldKey(Get<UpDown>("udInAAttach"), Qt::Key_Up);
    auto* ratio = Get<QLineEdit>("edOut2Ratio");
    ratio->setText("4");
    HoldKey(ratio, Qt::Key_Return);
    Get<QCheckBox>("cbOut1MatrixInC")->click();
    for (uint8_t command :
         {mcs::kGain, mcs::kMute, mcs::kPolarity, mcs::kDelay, mcs::kGate, mcs::kLimit, mcs::kMatrix})
        EXPECT_TRUE(WaitFor([&] { return HasReceived(*unit, 1, command); }, 10s)) << int(command);

    // Forget everything here, then read the unit back.
    ASSERT_TRUE(Main().UnitControl().SetSettings(DefaultSettings(*GetParam().model)));
    Main().ShowUnit();
    ASSERT_EQ(Text("edOut1Gain"), "+0dB");
    ASSERT_TRUE(Main().ReadUnitBack(1));
    EXPECT_TRUE(WaitFor([&] { return Text("edOut1Gain") == "-5dB" && !Main().Transfer().Busy(); }, 20s));
    EXPECT_EQ(Text("edOut1GainBackup"), "-5dB");
    EXPECT_TRUE(Get<ClickPanel>("plInBMute")->IsLowered());
    EXPECT_TRUE(Get<QCheckBox>("cbOut3Pola")->isChecked());
    EXPECT_EQ(Get<LMyTrackBar>("tbInCDelay")->value(), -480);
    EXPECT_EQ(Text("edInAAttach"), "31ms");
    EXPECT_EQ(Text("edOut2Ratio"), "1:4.0");
    EXPECT_TRUE(Get<QCheckBox>("cbOut1MatrixInC")->isChecked());
    EXPECT_EQ(Main().UnitControl().GetMatrix(0), 5);
}

TEST_P(PagesOnline, MetersMoveWithTheUnitAndLevelDisplayOffStopsThem)
{
    auto anyLit = [&] {
        for (LProgressBar* meter : Pages().Meters())
            if (meter->GetPosition() > 0) return true;
        return false;
    };
    auto lampLit = [&] {
        for (LProgressBar* meter : Pages().Meters())
            if (meter->objectName().endsWith("Limit") && meter->GetPosition() > 0) return true;
        return false;
    };
    ASSERT_TRUE(WaitFor(anyLit, 10s));
    ASSERT_TRUE(WaitFor(lampLit, 15s));
    Pages().BringPageToFront("ipPanelGate");
    QApplication::processEvents();
    EXPECT_TRUE(
        KeepPicture(Main().grab().toImage(), QStringLiteral("pages_%1_levels.png").arg(GetParam().name)));
    SavePages("online");

    QAction* levels = Main().MenuAction("LevelDisplay1");
    levels->trigger();
    EXPECT_FALSE(levels->isChecked());
    for (LProgressBar* meter : Pages().Meters())
        EXPECT_EQ(meter->GetPosition(), 0);
    // Requests already queued on the link may still go out, and their replies light nothing;
    // after them the line stays free of level requests.
    ASSERT_TRUE(SendMarker(Main(), *unit));
    EXPECT_FALSE(anyLit());
    unit->ClearReceived();
    // The idle poll goes out only once the link has had nothing to send for a whole poll
    // interval; a level request would have put it off.
    const auto idlePoll = [&] {
        for (const auto& frame : unit->ReceivedFrames())
            if (!IsMarker(frame) && LCmd(frame, LCmd::kModeFrame).GetCommand() == mcs::kKeepAlive)
                return true;
        return false;
    };
    ASSERT_TRUE(WaitFor(idlePoll, 20s));
    EXPECT_FALSE(HasReceived(*unit, 1, mcs::kLevels));
    EXPECT_FALSE(anyLit());
}

INSTANTIATE_TEST_SUITE_P(Builds, PagesOnline,
                         ::testing::Values(Build{&kModel3x6, "qolt"}, Build{&kModel4x8, "zorv"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
