// The test-signal dialog: what reaches the unit for each choice, and that closing it in any way
// switches the signal off.

#include "editor/tfm_test.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "tests/editor/test_preset_support.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Sent = std::vector<std::pair<int, int>>;

// Fixture that records every (mode, index) pair the dialog sends, in order, instead of sending it
// to a unit.
struct TestDialog
{
    TestDialog()
    {
        dialog.SetSendAction([this](uint8_t mode, uint8_t index) { sent.push_back({mode, index}); });
    }
    void Open()
    {
        // The signal choice is cleared before opening, so SignalItem reads -1 and opening sends
        // nothing.
        dialog.ClearSignalSelection();
        dialog.open();
    }
    void ChooseFrequency(int index)
    {
        dialog.cbSineFreq()->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so
        // emitting it here runs the dialog's handler as a pick from the list would.
        emit dialog.cbSineFreq()->activated(index);
    }

    TfmTest dialog;
    Sent sent;
};

TEST(TestSignalDialog, ListsTheThirtyOneFrequencies)
{
    TfmTest dialog;
    // The list has 31 entries, and index 0 (20Hz) is the default choice.
    ASSERT_EQ(dialog.cbSineFreq()->count(), 31);
    EXPECT_EQ(dialog.cbSineFreq()->itemText(0), "20Hz");
    EXPECT_EQ(dialog.cbSineFreq()->itemText(17), "1KHz");
    EXPECT_EQ(dialog.cbSineFreq()->itemText(21), "2.5KHz");
    EXPECT_EQ(dialog.cbSineFreq()->itemText(30), "20KHz");
    EXPECT_EQ(dialog.cbSineFreq()->currentIndex(), 0);
    EXPECT_EQ(dialog.SignalButton(0)->text(), "Pink   Noise");
    EXPECT_EQ(dialog.SignalButton(1)->text(), "Sine Wave");
    EXPECT_EQ(dialog.SignalButton(2)->text(), "White Noise");
}

TEST(TestSignalDialog, ChoicesSendTheirWorkModesAndExitSwitchesOff)
{
    TestDialog t;
    t.Open();
    EXPECT_TRUE(t.sent.empty());
    EXPECT_EQ(t.dialog.SignalItem(), -1);

    t.ChooseFrequency(21); // 2.5KHz: the sine gets selected, then the frequency is sent
    // Mode 3 is the sine: the pair goes once for selecting the sine and once for the frequency.
    EXPECT_EQ(t.sent, (Sent{{3, 21}, {3, 21}}));
    t.ChooseFrequency(17); // 1KHz, the sine already selected
    EXPECT_EQ(t.sent, (Sent{{3, 21}, {3, 21}, {3, 17}}));
    t.dialog.SignalButton(2)->click(); // White Noise
    // The noise modes still carry the last frequency index, 17: mode 2 is white noise, and mode 1
    // is pink noise.
    EXPECT_EQ(t.sent.back(), (std::pair<int, int>{2, 17}));
    t.dialog.SignalButton(0)->click(); // Pink Noise
    EXPECT_EQ(t.sent.back(), (std::pair<int, int>{1, 17}));
    t.sent.clear();

    t.dialog.bnExit()->click();
    // Exit sends mode 0 with index 0 twice, and the dialog hides.
    EXPECT_EQ(t.sent, (Sent{{0, 0}, {0, 0}}));
    EXPECT_FALSE(t.dialog.isVisible());
}

TEST(TestSignalDialog, EveryWayOfClosingSwitchesTheSignalOff)
{
    struct Way
    {
        const char* name;
        void (*close)(TfmTest&);
    };
    const Way ways[] = {
        {"title bar", [](TfmTest& d) { d.close(); }},
        {"Escape", [](TfmTest& d) { HoldKey(&d, Qt::Key_Escape); }},
        {"reject", [](TfmTest& d) { d.reject(); }},
        {"hide", [](TfmTest& d) { d.hide(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        TestDialog t;
        t.Open();
        t.dialog.SignalButton(0)->click();
        t.sent.clear();
        way.close(t.dialog);
        EXPECT_FALSE(t.dialog.isVisible());
        // Each of these ways sends the off pair exactly once, unlike Exit.
        EXPECT_EQ(t.sent, (Sent{{0, 0}}));
    }
}

TEST(TestSignalDialog, OpeningClearsTheSignalButKeepsTheFrequency)
{
    TestDialog t;
    t.Open();
    t.ChooseFrequency(5);
    t.dialog.close();
    t.sent.clear();
    t.Open();
    EXPECT_EQ(t.dialog.SignalItem(), -1);
    // Reopening keeps the frequency index and sends nothing.
    EXPECT_EQ(t.dialog.cbSineFreq()->currentIndex(), 5);
    EXPECT_TRUE(t.sent.empty());
    t.dialog.close();
}

} // namespace
