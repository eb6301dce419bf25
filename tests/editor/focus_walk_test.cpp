// The keyboard on the channel pages of both builds: Tab reaches only controls the user can see,
// each shows that it has the focus, an arrow key acts on the focused control alone and never
// moves the focus, and what a key sends is what the screen then shows. Beside it the keys of
// the window itself: the MUTE buttons, letters held with Alt or Ctrl, Alt+H, and the window's
// size.
#include "tests/editor/editor_test_support.h"
#include "tests/editor/page_window.h"

#include "editor/channel_pages.h"
#include "editor/classic_look.h"
#include "editor/control_fill.h"
#include "editor/core/page_tables.h"
#include "editor/page_widgets.h"
#include "editor/response_pages.h"
#include "editor/tfm_main.h"
#include "link/commands.h"
#include "link/lcmd.h"
#include "response/widgets/my_peq.h"
#include "response/widgets/up_down.h"
#include "unit/model_3x6.h"
#include "unit/model_4x8.h"
#include "unit/unit_control.h"
#include "unit/unit_window.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The look goes on before the pages are built, as in the program.
struct ClassicLookFirst
{
    ClassicLookFirst() { ApplyClassicLook(); }
};

// The pages of one build in a window of their own, filled from the default settings, as the
// main window holds them.
struct FocusPages : ClassicLookFirst, PageWindow
{
    explicit FocusPages(const ModelParams& m) : PageWindow(m)
    {
        response->ShowUnit();
        pageArea.resize(pageArea.minimumSize());
        ShowActive();
    }
};

std::string Describe(const QWidget* w)
{
    if (!w) return "no control";
    std::string name = w->objectName().toStdString();
    if (name.empty()) name = std::string(w->metaObject()->className());
    if (w->parentWidget() && qobject_cast<const TMyPEQ*>(w->parentWidget()))
        name += " of " + w->parentWidget()->objectName().toStdString();
    return name;
}

// Which command a control's keys may send, with its address; an empty key for a control that
// sends nothing (the delay units). No value for a stop the walk does not know.
std::optional<std::vector<uint8_t>> CommandOf(const PageWindow& p, const QWidget* control)
{
    const ModelParams& model = p.model;
    if (auto* peq = qobject_cast<const TMyPEQ*>(control->parentWidget())) {
        const auto address = DecodeTag(model, ChannelPages::TagOf(peq));
        QString name = control->objectName();
        qsizetype digits = name.size();
        while (digits > 0 && name[digits - 1].isDigit())
            --digits;
        bool number = false;
        const int band = name.mid(digits).toInt(&number);
        if (!address || !number) return std::nullopt;
        return std::vector<uint8_t>{mcs::kPeq, static_cast<uint8_t>(address->io),
                                    static_cast<uint8_t>(address->channel), static_cast<uint8_t>(band)};
    }
    if (qobject_cast<const QRadioButton*>(control)) return std::vector<uint8_t>{};
    const QString name = control->objectName();
    if (name.contains(QLatin1String("Matrix"))) {
        const auto routing = DecodeRoutingTag(model, ChannelPages::TagOf(control));
        if (!routing) return std::nullopt;
        return std::vector<uint8_t>{mcs::kMatrix, static_cast<uint8_t>(routing->output)};
    }
    const int tag = ChannelPages::TagOf(control);
    const auto address = DecodeTag(model, tag);
    if (!address) return std::nullopt;
    const QString rest = name.mid(2 + static_cast<qsizetype>(ChannelKey(model, tag).size()));
    const auto io = static_cast<uint8_t>(address->io);
    const auto channel = static_cast<uint8_t>(address->channel);
    struct Kind
    {
        const char* suffix;
        uint8_t command;
    };
    const Kind kinds[] = {
        {"Gain", mcs::kGain},       {"GainBackup", mcs::kGain}, {"Mute", mcs::kMute},
        {"MuteBackup", mcs::kMute}, {"Pola", mcs::kPolarity},   {"PolaBackup", mcs::kPolarity},
        {"Delay", mcs::kDelay},     {"HpFreq", mcs::kHighPass}, {"HpSlop", mcs::kHighPass},
        {"LpFreq", mcs::kLowPass},  {"LpSlop", mcs::kLowPass},  {"Attach", mcs::kGate},
        {"Release", mcs::kGate},    {"Threshold", mcs::kGate},  {"Ratio", mcs::kLimit}};
    for (const Kind& k : kinds) {
        if (rest != QLatin1String(k.suffix)) continue;
        if (k.command == mcs::kGate) return std::vector<uint8_t>{io == 0 ? mcs::kGate : mcs::kLimit, channel};
        if (k.command == mcs::kLimit) return std::vector<uint8_t>{mcs::kLimit, channel};
        return std::vector<uint8_t>{k.command, io, channel};
    }
    return std::nullopt;
}

// True when the user sees the control once its page is in front: it is shown there, and no
// other control covers its middle.
bool Seen(const QWidget* page, const QWidget* control)
{
    if (!page || !control->isVisibleTo(page)) return false;
    const QWidget* top = page->childAt(control->mapTo(page, control->rect().center()));
    return top && (top == control || control->isAncestorOf(top));
}

// What the controls the user can see on the pages show: texts, items, checks, positions, looks.
std::map<const QWidget*, QString> Screen(const PageWindow& p)
{
    std::map<const QWidget*, QString> shown;
    for (QWidget* w : p.pageArea.findChildren<QWidget*>()) {
        if (!Seen(p.PageOf(w), w)) continue;
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            shown[w] = edit->text();
        else if (auto* list = qobject_cast<QComboBox*>(w))
            shown[w] = QString::number(list->currentIndex());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            shown[w] = button->isChecked() ? "on" : "off";
        else if (auto* slider = qobject_cast<QAbstractSlider*>(w))
            shown[w] = QString::number(slider->value());
        else if (auto* upDown = qobject_cast<UpDown*>(w))
            shown[w] = QString::number(upDown->position());
        else if (auto* panel = qobject_cast<ClickPanel*>(w))
            shown[w] = panel->IsLowered() ? "down" : "up";
    }
    return shown;
}

// The controls whose text, item, check, position or look differs from what a fill from the
// model (which holds what was sent) writes into them.
std::vector<std::string> ScreenBehindModel(PageWindow& p)
{
    const auto before = Screen(p);
    {
        ControlFill::Scope filling(p.window.fill);
        p.pages->ShowUnit();
    }
    const auto after = Screen(p);
    std::vector<std::string> differ;
    for (const auto& [w, text] : before)
        if (after.at(w) != text)
            differ.push_back(Describe(w) + " showed " + text.toStdString() + ", holds " +
                             after.at(w).toStdString());
    return differ;
}

QImage Picture(QWidget* w)
{
    return w->grab().toImage();
}

// A radio button hands the focus and the check on to its neighbour in the group: the arrow
// steps the group's one value, which the focused button then shows.
bool SteppedItsGroup(const QWidget* from, const QWidget* to)
{
    auto* radio = qobject_cast<const QRadioButton*>(to);
    return radio && qobject_cast<const QRadioButton*>(from) && to->parentWidget() == from->parentWidget() &&
           radio->isChecked();
}

struct Stop
{
    std::string page;
    std::string control;
};

// Walks the Tab chain of every page and presses Up and Down at each stop. Returns the stops.
std::vector<Stop> WalkEveryPage(PageWindow& p)
{
    std::vector<Stop> stops;
    for (int index = 0; index < p.pageArea.count(); ++index) {
        QWidget* page = p.pageArea.widget(index);
        p.pages->BringPageToFront(page->objectName());
        const std::string pageName = page->objectName().toStdString();
        SCOPED_TRACE(pageName);
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        QTest::keyClick(&p.pageArea, Qt::Key_Tab);
        std::set<QWidget*> visited;
        for (int step = 0; step < 2000; ++step) {
            QWidget* stop = QApplication::focusWidget();
            if (!stop || visited.count(stop)) break;
            visited.insert(stop);
            const std::string name = Describe(stop);
            SCOPED_TRACE(name);
            stops.push_back({pageName, name});

            EXPECT_TRUE(page->isAncestorOf(stop)) << "the focus left the page";
            EXPECT_TRUE(stop->isVisible() && Seen(page, stop)) << "a stop the user cannot see";
            const QImage focused = Picture(stop);
            stop->clearFocus();
            const QImage unfocused = Picture(stop);
            stop->setFocus(Qt::TabFocusReason);
            EXPECT_NE(focused, unfocused) << "the focus does not show";

            const std::optional<std::vector<uint8_t>> command = CommandOf(p, stop);
            EXPECT_TRUE(command.has_value()) << "a stop the walk does not know";
            for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
                QWidget* before = QApplication::focusWidget();
                p.window.sent.clear();
                QTest::keyClick(before, key);
                QWidget* after = QApplication::focusWidget();
                const bool stayed = after == before || SteppedItsGroup(before, after);
                EXPECT_TRUE(stayed) << (key == Qt::Key_Up ? "Up" : "Down") << " moved the focus to "
                                    << Describe(after);
                for (const std::vector<uint8_t>& frame : p.window.Addressed())
                    EXPECT_TRUE(command && frame == *command)
                        << "sent command " << int(frame[0]) << " for another control";
                const std::vector<std::string> behind = ScreenBehindModel(p);
                EXPECT_TRUE(behind.empty()) << "after " << (key == Qt::Key_Up ? "Up" : "Down") << ": "
                                            << (behind.empty() ? "" : behind.front());
                // The walk goes on from the stop the key should have left the focus on.
                if (!stayed) before->setFocus(Qt::TabFocusReason);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        EXPECT_GT(visited.size(), 1u);
    }
    return stops;
}

class FocusWalk : public ::testing::TestWithParam<const ModelParams*>
{
};

TEST_P(FocusWalk, EveryStopIsSeenShowsItsFocusAndKeysActOnItAlone)
{
    FocusPages p(*GetParam());
    const std::vector<Stop> stops = WalkEveryPage(p);
    // Every page was walked, and the band editors' arrows are among the stops.
    std::set<std::string> pages;
    int bandArrows = 0;
    for (const Stop& s : stops) {
        pages.insert(s.page);
        if (s.control.rfind("udGain", 0) == 0) ++bandArrows;
    }
    EXPECT_EQ(static_cast<int>(pages.size()), p.pageArea.count());
    EXPECT_EQ(bandArrows, p.model.N_IN * 8 + p.model.N_OUT * 5);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, FocusWalk, ::testing::Values(&kModel3x6, &kModel4x8),
                         [](const auto& build) { return build.param->N_IN == 3 ? "Build3x6" : "Build4x8"; });

TEST(FocusWalk, TheMuteButtonsAreTabStopsThatSpaceAndEnterToggle)
{
    FocusPages p(kModel3x6);
    std::set<std::string> reached;
    for (const Stop& s : WalkEveryPage(p))
        reached.insert(s.control);
    for (int tag = 0; tag < ChannelCount(kModel3x6); ++tag)
        for (const char* suffix : {"Mute", "MuteBackup"}) {
            const std::string name = ControlName("pl", kModel3x6, tag, suffix);
            EXPECT_TRUE(reached.count(name)) << name << " is not in the Tab chain";
        }

    auto* mute = p.pages->Find<ClickPanel>(QStringLiteral("plOut2MuteBackup"));
    ASSERT_NE(mute, nullptr);
    p.pages->BringPageToFront(QStringLiteral("ipPanelPeqOut2"));
    mute->setFocus(Qt::TabFocusReason);
    p.window.sent.clear();
    QTest::keyClick(mute, Qt::Key_Space);
    EXPECT_TRUE(p.unit.GetMute(1, 1));
    EXPECT_TRUE(p.pages->Find<ClickPanel>(QStringLiteral("plOut2Mute"))->IsLowered());
    QTest::keyClick(mute, Qt::Key_Return);
    EXPECT_FALSE(p.unit.GetMute(1, 1));
    EXPECT_FALSE(mute->IsLowered());
    const std::vector<uint8_t> muteOut2{mcs::kMute, 1, 1};
    EXPECT_EQ(p.window.Addressed(), (std::vector<std::vector<uint8_t>>{muteOut2, muteOut2}));
}

// A held key repeats its press: MUTE toggles once, and the unit gets one frame.
TEST(FocusWalk, AHeldSpaceOrEnterOnMuteTogglesItOnce)
{
    FocusPages p(kModel3x6);
    auto* mute = p.pages->Find<ClickPanel>(QStringLiteral("plInBMute"));
    ASSERT_NE(mute, nullptr);
    p.pages->BringPageToFront(QStringLiteral("ipPanelGain"));
    const std::vector<uint8_t> muteInB{mcs::kMute, 0, 1};
    bool muted = false;
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Return");
        mute->setFocus(Qt::TabFocusReason);
        p.window.sent.clear();
        HoldKey(mute, key, Qt::NoModifier, 3);
        muted = !muted;
        EXPECT_EQ(p.unit.GetMute(0, 1), muted);
        EXPECT_EQ(mute->IsLowered(), muted);
        EXPECT_EQ(p.window.Addressed(), (std::vector<std::vector<uint8_t>>{muteInB}));
    }
}

TEST(FocusWalk, AnUpDownShowsItsFocus)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 60, 20);
    auto* upDown = new UpDown(&window);
    upDown->setGeometry(70, 10, 16, 20);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus(Qt::MouseFocusReason);
    const QImage without = Picture(upDown);
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_TRUE(upDown->hasFocus());
    EXPECT_NE(Picture(upDown), without);
    QTest::keyClick(upDown, Qt::Key_Tab);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(Picture(upDown), without);
}

// A letter held with Alt or Ctrl is a command, not a choice of a list or text for an edit.
TEST(FocusWalk, LettersWithAltOrCtrlChangeNoValue)
{
    FocusPages p(kModel3x6);
    p.pages->BringPageToFront(QStringLiteral("ipPanelPeqInB"));
    auto* peq = p.pages->Find<TMyPEQ>(QStringLiteral("peqInBPeq"));
    ASSERT_NE(peq, nullptr);
    auto* type = peq->findChild<QComboBox*>(QStringLiteral("cbType2"));
    auto* gain = peq->findChild<QLineEdit*>(QStringLiteral("edGain2"));
    ASSERT_TRUE(type && gain);
    const int typeBefore = type->currentIndex();
    ASSERT_EQ(type->itemText(typeBefore), "Peak");
    for (const Qt::KeyboardModifier modifier : {Qt::AltModifier, Qt::ControlModifier}) {
        type->setFocus(Qt::TabFocusReason);
        QTest::keyClick(type, Qt::Key_L, modifier); // "Low Shelf"
        QTest::keyClick(type, Qt::Key_H, modifier); // "High Shelf"
        EXPECT_EQ(type->currentIndex(), typeBefore);
    }
    gain->setFocus(Qt::TabFocusReason);
    const QString text = gain->text();
    QTest::keyClick(gain, Qt::Key_5, Qt::AltModifier);
    EXPECT_EQ(gain->text(), text);
    gain->clearFocus();
    EXPECT_TRUE(p.window.sent.empty());
    // Without a modifier the letter still chooses, as a list's keyboard search does.
    type->setFocus(Qt::TabFocusReason);
    QTest::keyClick(type, Qt::Key_H);
    EXPECT_EQ(type->currentText(), "High Shelf");
}

TEST(MainWindowKeys, AltHOpensHelpAndLeavesTheFocusedListAlone)
{
    EditorUnderTest editor(PortList{});
    TfmMain& main = editor.Main();
    main.show();
    QApplication::setActiveWindow(&main);
    main.Pages().BringPageToFront(QStringLiteral("ipPanelPeqInA"));
    auto* type = main.Pages().Find<TMyPEQ>(QStringLiteral("peqInAPeq"))->findChild<QComboBox*>("cbType0");
    ASSERT_NE(type, nullptr);
    type->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(type->hasFocus());
    const int before = type->currentIndex();
    const PeqBand band = main.UnitControl().GetPeqBand(0, 0, 0);

    QTest::keyClick(type, Qt::Key_H, Qt::AltModifier);
    QMenu* help = main.menuBar()->findChild<QMenu*>(QStringLiteral("Help1"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(WaitFor([&] { return help->isVisible(); }));
    EXPECT_EQ(type->currentIndex(), before);
    EXPECT_EQ(main.UnitControl().GetPeqBand(0, 0, 0).type, band.type);
    help->close();
}

TEST(MainWindowSize, TheWindowKeepsEveryControlOfItsPagesInSightAndCentresThemWhenLarge)
{
    for (const ModelParams* model : {&kModel3x6, &kModel4x8}) {
        SCOPED_TRACE(model->N_IN);
        EditorUnderTest editor(PortList{}, *model);
        TfmMain& main = editor.Main();
        main.show();
        main.resize(300, 200);
        QStackedWidget* area = Inside(main).PageArea();
        EXPECT_GT(main.width(), 300);
        EXPECT_GT(main.height(), 200);
        const QRect window = main.rect();
        for (int index = 0; index < area->count(); ++index) {
            QWidget* page = area->widget(index);
            for (QWidget* control : page->findChildren<QWidget*>()) {
                if (control->isHidden() || control->y() >= 10000) continue; // rows not in use
                const QRect at(control->mapTo(&main, QPoint(0, 0)), control->size());
                EXPECT_TRUE(window.contains(at))
                    << page->objectName().toStdString() << " " << Describe(control) << " cut off";
            }
        }

        main.resize(1600, 1200);
        QWidget* central = main.centralWidget();
        const QRect pages(area->mapTo(central, QPoint(0, 0)), area->size());
        EXPECT_LE(std::abs(pages.left() - (central->width() - 1 - pages.right())), 1);
        EXPECT_LT(pages.width(), 1000) << "the pages keep their size";
    }
}

} // namespace
