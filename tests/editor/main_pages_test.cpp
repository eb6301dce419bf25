// The main window's side of the pages: ShowUnit with the preset strip while a link is open,
// and edits made offline.
#include "tests/editor/editor_test_support.h"

#include "editor/channel_pages.h"
#include "editor/page_widgets.h"
#include "editor/tfm_main.h"
#include "editor/tfm_network.h"
#include "link/commands.h"
#include "response/widgets/my_track_bar.h"
#include "unit/unit_control.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Settings commands: everything from the gate to the routing.
bool AnySettingsCommand(const SimUnitRunner& unit)
{
    // True as soon as one command byte the unit took in since its last clear lies in the inclusive
    // range from kGate to kMatrix; with nothing received it is false.
    for (uint8_t c : unit.ReceivedCommands())
        if (c >= mcs::kGate && c <= mcs::kMatrix) return true;
    return false;
}

TEST(MainPages, ShowUnitWhileOnlineFillsEverythingAndSendsNothing)
{
    SimUnitOptions options = UnitOptions(1);
    options.presets = {1, 2, 5};
    EditorUnderTest editor(options);
    SimUnitRunner& unit = editor.Unit();
    TfmMain& main = editor.Main();
    ASSERT_TRUE(editor.WaitForReadBack(unit));
    // The recall must have landed and the transfer gone idle, so none of its traffic is left to
    // show up after the clear below.
    ASSERT_TRUE(main.RecallPreset(5));
    ASSERT_TRUE(WaitFor([&] { return main.CurrentPreset() == 5 && !main.Transfer().Busy(); }));

    UnitSettings s = DefaultSettings(kModel3x6);
    s.inputs[0].gain = 144;
    s.outputs[0].limiter.ratio = 15;
    s.outputs[1].limiter.ratio = 7;
    // The settings go into the model directly, not through the pages, so ShowUnit has something to
    // display that no control holds yet.
    ASSERT_TRUE(main.UnitControl().SetSettings(s));
    // Cleared just before ShowUnit, so anything the unit takes in from here on comes from the fill
    // alone.
    unit.ClearReceived();
    main.ShowUnit();
    // The marker's round trip shows the wire has caught up, so a missing settings command is not
    // just a frame still in flight.
    ASSERT_TRUE(SendMarker(main, unit));

    EXPECT_FALSE(AnySettingsCommand(unit));
    EXPECT_FALSE(main.GetUpdating());
    ChannelPages& pages = main.Pages();
    EXPECT_EQ(pages.Find<QLineEdit>("edInAGain")->text(), "+12dB");
    // The backup controls must show the same values as the main ones.
    EXPECT_EQ(pages.Find<QLineEdit>("edInAGainBackup")->text(), "+12dB");
    EXPECT_EQ(pages.Find<LMyTrackBar>("tbInAGain")->value(), -24);
    EXPECT_EQ(pages.Find<LMyTrackBar>("tbInAGainBackup")->value(), -24);
    EXPECT_EQ(pages.Find<QLineEdit>("edOut1Ratio")->text(), "Limit");
    EXPECT_EQ(pages.Find<QLineEdit>("edOut2Ratio")->text(), "1:3.0");
    EXPECT_EQ(Inside(main).edPresetNum()->text(), "U04");
}

TEST(MainPages, OfflineEditsChangeTheModelAndTheDisplayOnly)
{
    // With an empty port list there is nothing to connect to, so the window stays offline.
    EditorUnderTest editor(PortList{});
    TfmMain& main = editor.Main();
    // The automatic connect has found no port.
    ASSERT_TRUE(WaitFor([&] { return editor.forms->fmNetwork->lblScan()->text() == "No Device found."; }));
    ASSERT_FALSE(main.HasLink());
    ChannelPages& pages = main.Pages();
    EXPECT_EQ(Inside(main).PageArea()->currentWidget()->objectName(), "ipPanelGain");

    // Only the backup fader is moved, yet the model and the main text box for that output both
    // follow.
    pages.Find<LMyTrackBar>("tbOut2GainBackup")->setValue(-4);
    EXPECT_EQ(main.UnitControl().GetGain(1, 1), 124);
    EXPECT_EQ(pages.Find<QLineEdit>("edOut2Gain")->text(), "+2dB");
    pages.Find<QCheckBox>("cbOut6MatrixInA")->click();
    EXPECT_EQ(main.UnitControl().GetMatrix(5), 0x05);
    // A later fill shows what the edits left in the model.
    main.ShowUnit();
    // The main fader takes the backup fader's position from the model.
    EXPECT_EQ(pages.Find<LMyTrackBar>("tbOut2Gain")->value(), -4);
    EXPECT_TRUE(pages.Find<QCheckBox>("cbOut6MatrixInA")->isChecked());
}

} // namespace
