// Where the focus of the channel pages goes and what it sends. The mouse wheel over a live
// control changes and sends nothing until the user has given the control the focus, and is
// handed back unaccepted, so that the page behind it gets it. A page switch takes the focus
// into no control of the new page, and leaving an edit sends only what was typed into it.
#include "tests/editor/page_window.h"
#include "tests/editor/test_preset_support.h"
#include "tests/support/mouse.h"

#include "editor/channel_pages.h"
#include "editor/control_fill.h"
#include "editor/page_widgets.h"
#include "editor/response_pages.h"
#include "instruments/controls/ti_label.h"
#include "link/lcmd.h"
#include "response/widgets/my_peq.h"
#include "response/widgets/my_track_bar.h"
#include "response/widgets/up_down.h"
#include "unit/model_3x6.h"
#include "unit/unit_control.h"
#include "unit/unit_window.h"

#include <QApplication>
#include <QComboBox>
#include <QStackedWidget>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The pages of the 3x6 build in a window of their own, filled as a read-back fills them.
struct Pages : PageWindow
{
    Pages() : PageWindow(kModel3x6)
    {
        {
            ControlFill::Scope filling(window.fill);
            pages->ShowUnit();
        }
        ShowActive();
    }
};

// What the control shows, whatever its kind.
int Value(QWidget* control)
{
    if (auto* slider = qobject_cast<LMyTrackBar*>(control)) return slider->value();
    if (auto* list = qobject_cast<QComboBox*>(control)) return list->currentIndex();
    if (auto* upDown = qobject_cast<UpDown*>(control)) return upDown->position();
    ADD_FAILURE() << "no value for " << control->objectName().toStdString();
    return 0;
}

struct WheelCase
{
    const char* name;
    int notches; // towards a value the control can reach from its default
    uint8_t command;
};

// Faders, a slope list and a band-type list, each of which sends when it changes.
const WheelCase kLiveControls[] = {
    {"tbInAGain", 1, 0x34},     {"tbOut2GainBackup", 1, 0x34}, {"tbInCDelay", 1, 0x38},
    {"cbOut2LpSlop", -1, 0x31}, {"cbInAHpSlop", -1, 0x32},     {"cbType3", -1, 0x33},
};

TEST(PageFocus, AnUnfocusedControlLeavesTheWheelToThePageAndAFocusedOneActs)
{
    for (const WheelCase& c : kLiveControls) {
        SCOPED_TRACE(c.name);
        Pages p;
        QWidget* control = p.Show(c.name);
        ASSERT_NE(control, nullptr);
        ASSERT_FALSE(control->hasFocus());
        const int before = Value(control);
        EXPECT_FALSE(Wheel(control, c.notches)) << "handed on to the page";
        EXPECT_EQ(Value(control), before);
        EXPECT_TRUE(p.window.sent.empty());

        // The wheel alone never gives the focus; a click or Tab does.
        EXPECT_NE(control->focusPolicy() & Qt::ClickFocus, 0);
        EXPECT_NE(control->focusPolicy(), Qt::WheelFocus);
        control->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(control->hasFocus());
        EXPECT_TRUE(Wheel(control, c.notches));
        EXPECT_NE(Value(control), before);
        ASSERT_FALSE(p.window.sent.empty());
        EXPECT_EQ(p.window.sent.back().command, c.command);
    }
}

// The arrows beside the edits step by clicks and keys only.
TEST(PageFocus, AnUpDownTakesNoWheel)
{
    Pages p;
    for (const char* name : {"udInAAttach", "udOut1HpFreq"}) {
        SCOPED_TRACE(name);
        QWidget* control = p.Show(name);
        ASSERT_NE(control, nullptr);
        const int before = Value(control);
        EXPECT_FALSE(Wheel(control, 1));
        EXPECT_FALSE(Wheel(control, -1));
        EXPECT_EQ(Value(control), before);
    }
    EXPECT_TRUE(p.window.sent.empty());
}

TEST(PageFocus, APageSwitchTakesTheFocusIntoNoControlOfTheNewPage)
{
    Pages p;
    QWidget* gain = p.Show("edInAGain");
    ASSERT_NE(gain, nullptr);
    gain->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(gain->hasFocus());

    ClickOn(p.pages->Find<TiLabel>(QStringLiteral("ilbOut2Comp")));
    QWidget* gate = p.pages->CurrentPage();
    ASSERT_EQ(gate->objectName(), "ipPanelGate");
    EXPECT_FALSE(gate->isAncestorOf(QApplication::focusWidget()));
    // The user goes on with another control: no record of the page's first channel goes out.
    QWidget* elsewhere = p.Show("udOut4Release");
    ASSERT_NE(elsewhere, nullptr);
    elsewhere->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(p.window.sent.empty());
}

TEST(PageFocus, LeavingAnEditSendsWhatWasTypedIntoItAndNothingElse)
{
    Pages p;
    auto* edit = qobject_cast<EntryEdit*>(p.Show("edInBAttach"));
    ASSERT_NE(edit, nullptr);
    QWidget* elsewhere = p.Show("udInCRelease");
    ASSERT_NE(elsewhere, nullptr);

    edit->setFocus(Qt::MouseFocusReason);
    elsewhere->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(p.window.sent.empty()) << "clicked into and out of, never typed in";

    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    TypeInto(edit, QStringLiteral("7"));
    elsewhere->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(p.window.Commands(), std::vector<uint8_t>{0x30});
    EXPECT_EQ(p.unit.GetGate(1).attack, 6);
    EXPECT_EQ(edit->text(), "7ms");

    edit->setFocus(Qt::TabFocusReason);
    elsewhere->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(p.window.sent.size(), 1u) << "the value shown after the entry is not typed";
}

} // namespace
