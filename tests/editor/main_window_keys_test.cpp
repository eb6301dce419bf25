// The keyboard in the main window outside the pages, in both builds, against a simulated unit:
// at every stop of the tool bar, the device-id box and the preset strip, and with the block
// diagram clicked, an arrow key, Home, End, Page Up or Page Down moves no focus and sends
// nothing; Return and keypad Enter press the focused button once per press, however long held.
#include "tests/editor/test_preset_support.h"

#include "editor/tfm_about.h"
#include "editor/tfm_main.h"
#include "editor/tfm_network.h"
#include "editor/tfm_store_recall.h"
#include "link/commands.h"
#include "unit/model_4x8.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

const Qt::Key kNavigationKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                                   Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp, Qt::Key_PageDown};

struct EnterKey
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
const EnterKey kEnterKeys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                               {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};

std::string Describe(const QWidget* w)
{
    return w ? w->objectName().toStdString() : std::string("no control");
}

struct MainWindowBench : OnlineMainWindow
{
    using OnlineMainWindow::OnlineMainWindow;

    std::vector<int> SentSinceLastLook() { return ::SentSinceLastLook(main, unit); }

    QWidget* Stop(const char* name) const { return main.findChild<QWidget*>(QLatin1String(name)); }
};

// The stops of the main window outside the pages, as Tab reaches them.
const char* const kStops[] = {"bnSave",   "bnOpen",      "bnConnect", "bnHelp", "cbIdNumber",
                              "edPreset", "edPresetNum", "bStore",    "bRecall"};

class MainWindowKeys : public ::testing::TestWithParam<const ModelParams*>
{
};

TEST_P(MainWindowKeys, NoArrowHomeEndOrPageKeyMovesTheFocusOrSendsAnything)
{
    MainWindowBench b(*GetParam());
    ASSERT_TRUE(b.Start());
    QStackedWidget* pages = Inside(b.main).PageArea();
    QComboBox* ids = Inside(b.main).cbIdNumber();
    b.SentSinceLastLook();

    auto pressEveryKey = [&](const QWidget* stop) {
        const QWidget* page = pages->currentWidget();
        const QString id = ids->currentText();
        for (const Qt::Key key : kNavigationKeys) {
            SCOPED_TRACE(QKeySequence(key).toString().toStdString());
            HoldKey(nullptr, key);
            EXPECT_EQ(QApplication::focusWidget(), stop)
                << "the focus went to " << Describe(QApplication::focusWidget());
            if (QApplication::focusWidget() != stop && stop)
                const_cast<QWidget*>(stop)->setFocus(Qt::TabFocusReason);
        }
        EXPECT_EQ(pages->currentWidget(), page) << "another page came to the front";
        EXPECT_EQ(ids->currentText(), id) << "another unit was chosen";
        EXPECT_EQ(b.SentSinceLastLook(), std::vector<int>{}) << "the keys sent frames";
    };

    for (const char* name : kStops) {
        SCOPED_TRACE(name);
        QWidget* stop = b.Stop(name);
        ASSERT_NE(stop, nullptr);
        stop->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), stop);
        pressEveryKey(stop);
    }

    {
        SCOPED_TRACE("block diagram");
        // A label of the block diagram brings its page to the front and takes no focus.
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        QWidget* label =
            b.main.findChild<QWidget*>(QStringLiteral("ipPanelBlock"))->findChildren<QWidget*>().value(3);
        ASSERT_NE(label, nullptr);
        ClickOn(label);
        ASSERT_EQ(QApplication::focusWidget(), nullptr);
        pressEveryKey(nullptr);
    }
}

// The way a keyboard user reaches Store: the preset name clicked, Tab, Tab, then Down, Down.
TEST_P(MainWindowKeys, DownOnStoreStaysOnStoreAndSendsNoGain)
{
    MainWindowBench b(*GetParam());
    ASSERT_TRUE(b.Start());
    b.SentSinceLastLook();
    Inside(b.main).edPreset()->setFocus(Qt::MouseFocusReason);
    HoldKey(nullptr, Qt::Key_Tab);
    HoldKey(nullptr, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Inside(b.main).bStore());
    for (int n = 0; n < 3; ++n)
        HoldKey(nullptr, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Inside(b.main).bStore());
    Inside(b.main).bRecall()->setFocus(Qt::TabFocusReason);
    for (int n = 0; n < 3; ++n)
        HoldKey(nullptr, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), Inside(b.main).bRecall());
    EXPECT_EQ(b.SentSinceLastLook(), std::vector<int>{});
}

struct ButtonCase
{
    const char* button;
    // What the user sees the button do, counted: a file dialog asked for, a dialog open, the
    // unit left.
    int (*acted)(MainWindowBench& b);
    // Puts away what the press opened.
    void (*putAway)(MainWindowBench& b);
};

const ButtonCase kButtons[] = {
    {"bnSave", [](MainWindowBench& b) { return int(b.editor.dialogs->saveFilters.size()); },
     [](MainWindowBench&) {}},
    {"bnOpen", [](MainWindowBench& b) { return int(b.editor.dialogs->openFilters.size()); },
     [](MainWindowBench&) {}},
    {"bnHelp", [](MainWindowBench& b) { return int(b.editor.forms->fmAbout->isVisible()); },
     [](MainWindowBench& b) { b.editor.forms->fmAbout->reject(); }},
    {"bStore", [](MainWindowBench& b) { return int(b.editor.forms->fmStoreRecall->isVisible()); },
     [](MainWindowBench& b) { b.editor.forms->fmStoreRecall->bnCancel()->click(); }},
    {"bRecall", [](MainWindowBench& b) { return int(b.editor.forms->fmStoreRecall->isVisible()); },
     [](MainWindowBench& b) { b.editor.forms->fmStoreRecall->bnCancel()->click(); }},
    // Online, Connect leaves the unit; it comes last, pressed with one key only.
    {"bnConnect", [](MainWindowBench& b) { return int(!b.main.IsOnline()); }, [](MainWindowBench&) {}},
};

TEST_P(MainWindowKeys, ReturnAndKeypadEnterPressTheFocusedButtonOncePerPress)
{
    MainWindowBench b(*GetParam());
    ASSERT_TRUE(b.Start());
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.button);
        auto* button = qobject_cast<QAbstractButton*>(b.Stop(c.button));
        ASSERT_NE(button, nullptr);
        int clicks = 0;
        const auto counting = QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
        for (const EnterKey& enter : kEnterKeys) {
            SCOPED_TRACE(enter.name);
            if (std::string(c.button) == "bnConnect" && enter.key == Qt::Key_Enter) break;
            b.main.activateWindow();
            QApplication::setActiveWindow(&b.main);
            ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == &b.main; }, 5s));
            button->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), button);
            clicks = 0;
            const int before = c.acted(b);
            // Held down: the press repeats twice before the key comes up.
            HoldKey(nullptr, enter.key, enter.modifiers, 2);
            EXPECT_EQ(clicks, 1);
            EXPECT_TRUE(WaitFor([&] { return c.acted(b) == before + 1; }, 5s));
            c.putAway(b);
        }
        QObject::disconnect(counting);
    }
}

TEST_P(MainWindowKeys, ReturnOnAStopThatIsNoButtonPressesNothing)
{
    MainWindowBench b(*GetParam());
    ASSERT_TRUE(b.Start());
    b.SentSinceLastLook();
    for (const char* name : {"cbIdNumber", "edPreset", "edPresetNum"}) {
        SCOPED_TRACE(name);
        QWidget* stop = b.Stop(name);
        stop->setFocus(Qt::TabFocusReason);
        for (const EnterKey& enter : kEnterKeys)
            HoldKey(nullptr, enter.key, enter.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), stop);
    }
    EXPECT_FALSE(b.editor.forms->fmStoreRecall->isVisible());
    EXPECT_FALSE(b.editor.forms->fmAbout->isVisible());
    EXPECT_TRUE(b.editor.dialogs->saveFilters.isEmpty() && b.editor.dialogs->openFilters.isEmpty());
    EXPECT_EQ(b.SentSinceLastLook(), std::vector<int>{});
}

// The rule stops only keys a control leaves: a fader steps on Down, and the unit hears it once.
TEST_P(MainWindowKeys, AFocusedFaderKeepsItsArrows)
{
    MainWindowBench b(*GetParam());
    ASSERT_TRUE(b.Start());
    b.SentSinceLastLook();
    auto* fader = qobject_cast<QAbstractSlider*>(b.Stop("tbInAGain"));
    ASSERT_NE(fader, nullptr);
    Inside(b.main).PageArea()->setCurrentWidget(b.Stop("ipPanelGain"));
    fader->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), fader);
    const int before = fader->value();
    // The fader stands upside down: Up moves it away from its lowest gain, where it may stand.
    HoldKey(nullptr, before == fader->maximum() ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), fader);
    EXPECT_NE(fader->value(), before);
    EXPECT_EQ(b.SentSinceLastLook(), std::vector<int>{mcs::kGain});
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, MainWindowKeys, ::testing::Values(&kModel3x6, &kModel4x8),
                         [](const auto& build) { return build.param->N_IN == 3 ? "Build3x6" : "Build4x8"; });

} // namespace
