// The window rule on windows of its own making: it keeps to the window it was given, and leaves
// the arrows to the buttons that step a group's one value.
#include "editor/window_keys.h"

#include "tests/editor/editor_test_support.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace std::chrono_literals;

namespace {

bool ShowActive(QWidget& window)
{
    window.show();
    return ActivateWindow(&window);
}

// Two buttons one above the other in a window of their own.
template <typename Button>
struct TwoButtons
{
    TwoButtons()
        : first(new Button(QStringLiteral("first"), &window)),
          second(new Button(QStringLiteral("second"), &window))
    {
        window.resize(200, 100);
        first->setGeometry(10, 10, 150, 25);
        second->setGeometry(10, 50, 150, 25);
        for (QAbstractButton* button :
             {static_cast<QAbstractButton*>(first), static_cast<QAbstractButton*>(second)}) {
            button->setFocusPolicy(Qt::StrongFocus);
            QObject::connect(button, &QAbstractButton::clicked, [this] { ++clicks; });
        }
    }

    QWidget window;
    Button* first;
    Button* second;
    int clicks = 0;
};

// A window that has the rule beside one that has not: the other window's buttons keep Qt's own
// keys (an arrow moves on to the next button, Return does nothing on a button that is no
// default), as menus and the windows of other parts do.
TEST(WindowKeys, TheRuleKeepsToItsOwnWindow)
{
    TwoButtons<QPushButton> ruled;
    KeepKeysOnFocusedControl(ruled.window);
    TwoButtons<QPushButton> other;
    ASSERT_TRUE(ShowActive(other.window));
    other.first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == other.first; }, 5s));

    HoldKey(nullptr, Qt::Key_Return);
    EXPECT_EQ(other.clicks, 0) << "Return pressed a button of another window";
    HoldKey(nullptr, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), other.second) << "Down no longer moves on in another window";

    // The window that has the rule: Down stays, Return presses.
    ASSERT_TRUE(ShowActive(ruled.window));
    ruled.first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == ruled.first; }, 5s));
    HoldKey(nullptr, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), ruled.first);
    HoldKey(nullptr, Qt::Key_Return);
    EXPECT_EQ(ruled.clicks, 1);
}

// Radio buttons that exclude each other without a group, and check boxes of an exclusive group,
// step the one value with the arrows; lone check boxes and push buttons stay where they are.
TEST(WindowKeys, TheButtonsOfAGroupKeepTheirArrows)
{
    struct Case
    {
        const char* name;
        std::function<std::pair<QWidget*, QWidget*>(QWidget& window)> make;
        bool moves;
    };
    auto pair = [](auto* a, auto* b) { return std::pair<QWidget*, QWidget*>(a, b); };
    const Case cases[] = {
        {"radio buttons without a group",
         [&](QWidget& w) { return pair(new QRadioButton("a", &w), new QRadioButton("b", &w)); }, true},
        {"check boxes of an exclusive group",
         [&](QWidget& w) {
             auto* group = new QButtonGroup(&w);
             auto* a = new QCheckBox("a", &w);
             auto* b = new QCheckBox("b", &w);
             group->addButton(a);
             group->addButton(b);
             return pair(a, b);
         },
         true},
        {"lone check boxes", [&](QWidget& w) { return pair(new QCheckBox("a", &w), new QCheckBox("b", &w)); },
         false},
        {"push buttons", [&](QWidget& w) { return pair(new QPushButton("a", &w), new QPushButton("b", &w)); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(200, 100);
        const auto [first, second] = c.make(window);
        first->setGeometry(10, 10, 150, 25);
        second->setGeometry(10, 50, 150, 25);
        first->setFocusPolicy(Qt::StrongFocus);
        second->setFocusPolicy(Qt::StrongFocus);
        KeepKeysOnFocusedControl(window);
        ASSERT_TRUE(ShowActive(window));
        first->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == first; }, 5s));
        HoldKey(nullptr, Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), c.moves ? second : first);
    }
}

} // namespace
