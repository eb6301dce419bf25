/*
 * Checks a line edit whose typing limit holds only for keystrokes, and an up-down control whose
 * program-set position is clamped without signals while each user step reports a proposed position
 * through changingEx and then clicked once it has moved. Both helpers send raw key presses with no
 * release.
 */
#include "response/widgets/limited_line_edit.h"
#include "response/widgets/up_down.h"
#include "tests/support/mouse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Each character goes out as a press with key code 0 and the character as its text, so it reaches
// the edit the way a typed character does.
void Type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
    }
}

void Key(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

TEST(LimitedLineEdit, LimitHoldsForTypingOnly)
{
    LimitedLineEdit edit;
    edit.setTypingLimit(7);
    Type(&edit, QStringLiteral("123456789"));
    EXPECT_EQ(edit.text(), QStringLiteral("1234567"));

    edit.setText(QStringLiteral("20.16KHz")); // the program's text is shown whole
    EXPECT_EQ(edit.text(), QStringLiteral("20.16KHz"));
    EXPECT_TRUE(edit.hasAcceptableInput());
    edit.end(false);
    Type(&edit, QStringLiteral("x"));
    // The program's 8-character text is over the limit of 7, so typing may not make it longer than
    // it already is.
    EXPECT_EQ(edit.text(), QStringLiteral("20.16KHz")) << "no longer than it was";
    Key(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("20.16KH"));
    Type(&edit, QStringLiteral("z"));
    // Backspace brought it to 7, which is the limit itself, so the z is refused.
    EXPECT_EQ(edit.text(), QStringLiteral("20.16KH")) << "back at the limit";
    edit.selectAll();
    // The 5 replaces all 8 selected characters, leaving room for the k.
    Type(&edit, QStringLiteral("5k"));
    EXPECT_EQ(edit.text(), QStringLiteral("5k"));
}

// A program text well over the limit may be shortened a character at a time, and a character
// may be replaced, without first cutting it down to the limit.
TEST(LimitedLineEdit, ALongProgramTextMayBeShortenedOrEditedInPlace)
{
    LimitedLineEdit edit;
    edit.setTypingLimit(7);
    edit.setText(QStringLiteral("1234567890"));
    edit.end(false);
    Key(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("123456789"));
    edit.setSelection(0, 1);
    Type(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("x23456789"));
    // Replacing one selected character keeps the length at 9, but typing y would make 10, so it is
    // refused.
    Type(&edit, QStringLiteral("y"));
    EXPECT_EQ(edit.text(), QStringLiteral("x23456789"));
}

TEST(LimitedLineEdit, EnterStillReportedForALongProgramText)
{
    LimitedLineEdit edit;
    edit.setTypingLimit(7);
    edit.setText(QStringLiteral("20.16KHz"));
    int returned = 0;
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { ++returned; });
    Key(&edit, Qt::Key_Return);
    EXPECT_EQ(returned, 1);
}

TEST(LimitedLineEdit, ProgramTextSetWhileTheUserTypesStaysLimitedAfterwards)
{
    LimitedLineEdit edit;
    edit.setTypingLimit(7);
    // The program sets the text from inside the handling of the user's Return, and the next typing
    // must still be held to the 8 characters this text leaves.
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { edit.setText(QStringLiteral("20.16KHz")); });
    Type(&edit, QStringLiteral("22k"));
    Key(&edit, Qt::Key_Return);
    EXPECT_EQ(edit.text(), QStringLiteral("20.16KHz"));
    edit.end(false);
    Type(&edit, QStringLiteral("99"));
    EXPECT_EQ(edit.text(), QStringLiteral("20.16KHz"));
}

TEST(UpDown, ProgramPositionIsClampedAndSilent)
{
    UpDown ud;
    ud.setRange(-24, 24);
    int raised = 0;
    QObject::connect(&ud, &UpDown::clicked, [&] { ++raised; });
    QObject::connect(&ud, &UpDown::changingEx, [&] { ++raised; });
    // 30 is clamped to 24 and -100 to -24, and neither signal fires.
    ud.setPosition(30);
    EXPECT_EQ(ud.position(), 24);
    ud.setPosition(-100);
    EXPECT_EQ(ud.position(), -24);
    EXPECT_EQ(raised, 0);
}

TEST(UpDown, UserStepsProposeThenMove)
{
    UpDown ud;
    ud.setRange(-2, 2);
    ud.setPosition(1);
    std::vector<int> proposed;
    std::vector<int> after;
    QObject::connect(&ud, &UpDown::changingEx, [&](int p, UpDown::Button) { proposed.push_back(p); });
    QObject::connect(&ud, &UpDown::clicked, [&](UpDown::Button) { after.push_back(ud.position()); });
    Key(&ud, Qt::Key_Up);
    // From 1, the first Up proposes 2 and moves there. The second proposes 3 and stays at 2. Down
    // proposes 1 and moves there.
    Key(&ud, Qt::Key_Up); // one past the end: proposed 3, stays at 2
    Key(&ud, Qt::Key_Down);
    EXPECT_EQ(proposed, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(after, (std::vector<int>{2, 2, 1}));
}

TEST(UpDown, MouseOnTheUpperHalfStepsUp)
{
    UpDown ud;
    ud.setRange(0, 100);
    ud.setPosition(50);
    ud.resize(20, 22);
    std::vector<UpDown::Button> clicked;
    QObject::connect(&ud, &UpDown::clicked, [&](UpDown::Button b) { clicked.push_back(b); });
    auto click = [&](QPoint at) {
        Mouse(ud, QEvent::MouseButtonPress, at);
        Mouse(ud, QEvent::MouseButtonRelease, at);
    };
    // With a height of 22, y = 3 lies in the upper half and y = 19 in the lower, so the position
    // goes 50, 51, 50, 49.
    click(QPoint(10, 3));
    EXPECT_EQ(ud.position(), 51);
    click(QPoint(10, 19));
    click(QPoint(10, 19));
    EXPECT_EQ(ud.position(), 49);
    EXPECT_EQ(clicked,
              (std::vector<UpDown::Button>{UpDown::Button::Up, UpDown::Button::Down, UpDown::Button::Down}));
}

} // namespace
