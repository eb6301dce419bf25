/*
 * Drives the band editor through its child controls, found by object name plus row number, and
 * checks what each field shows, what the getters return and how many OnChange signals are raised.
 * Typing is simulated by setting a line edit's text and sending Return or a focus-out event, and
 * arrow steps by key events or mouse clicks on the UpDown children. A frequency position is the
 * step index less 170, so index 170 (1 kHz) is position 0 and the range runs from -170 to 130. A Q
 * position indexes PeqQTable directly, and a gain position counts half decibels. The later tests
 * check the rows' geometry at the main form's size, the colour table, and, under a classic style,
 * that every text fits its field.
 */
#include "instruments/canvas/canvas_tools.h"
#include "response/curves/value_scales.h"
#include "response/widgets/limited_line_edit.h"
#include "response/widgets/my_peq.h"
#include "response/widgets/up_down.h"
#include "tests/support/mouse.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// An eight-row editor at the main form's size. Every OnChange is counted, and the lambda also
// checks that each signal names this editor as its sender. Setters raise OnChange too, so tests
// reset `changes` to zero just before the step they measure.
struct Fixture : ::testing::Test
{
    Fixture()
    {
        peq.resize(kMainFormPeqSize);
        peq.SetChannelNumber(8);
        QObject::connect(&peq, &TMyPEQ::OnChange, [this](TMyPEQ* sender) {
            ++changes;
            EXPECT_EQ(sender, &peq);
        });
    }

    // Looks a child up by prefix plus row, e.g. "edQ" and 5 give "edQ5". A missing child records a
    // failure and returns null.
    template <typename T>
    T* Child(const char* prefix, int row) const
    {
        T* w = peq.findChild<T*>(QString::fromLatin1(prefix) + QString::number(row));
        EXPECT_NE(w, nullptr) << prefix << row;
        return w;
    }
    // "Frequency", "Q" and "Gain" name both a row's line edit (prefix "ed") and its arrows (prefix
    // "ud").
    QLineEdit* Edit(const char* field, int row) const
    {
        return Child<QLineEdit>((std::string("ed") + field).c_str(), row);
    }
    UpDown* Ud(const char* field, int row) const
    {
        return Child<UpDown>((std::string("ud") + field).c_str(), row);
    }

    // Types into a field as the user does and presses Enter.
    void Enter(const char* field, int row, const QString& text)
    {
        QLineEdit* e = Edit(field, row);
        e->setText(text);
        // The caret starts at 0, so the refused-text tests can see that restoring the text moves
        // it to the end.
        e->setCursorPosition(0);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(e, &press);
    }
    // A focus-out for the Tab reason is what the editor takes as leaving the field. Other reasons
    // are ignored, as LeavingAFieldParsesItToo shows.
    void Leave(const char* field, int row, const QString& text)
    {
        QLineEdit* e = Edit(field, row);
        e->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(e, &out);
    }

    TMyPEQ peq;
    // Number of OnChange signals seen since construction or the last reset.
    int changes = 0;
};

// Building the editor and setting eight rows raises nothing. Every row starts at 1 kHz, Q 1.26, 0
// dB, type 1 and not bypassed.
TEST_F(Fixture, InitialRows)
{
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(Edit("Frequency", row)->text(), QStringLiteral("1.00KHz"));
        EXPECT_EQ(Edit("Q", row)->text(), QStringLiteral("1.26"));
        EXPECT_EQ(Edit("Gain", row)->text(), QStringLiteral("0dB"));
        EXPECT_DOUBLE_EQ(peq.GetFreqValue(row), 1000.0);
        EXPECT_FLOAT_EQ(peq.GetQValue(row), 1.26f);
        EXPECT_EQ(peq.GetGainValue(row), 0.0);
        EXPECT_EQ(peq.GetTypeValue(row), 1); // "Low Shelf"
        EXPECT_FALSE(peq.GetBypassValue(row));
        EXPECT_EQ(Child<QLabel>("lbNumber", row)->text(), QString::number(row + 1));
    }
    QComboBox* type = Child<QComboBox>("cbType", 0);
    ASSERT_EQ(type->count(), 3);
    EXPECT_FALSE(type->isEditable()) << "a list to choose from, no free text";
    EXPECT_EQ(type->itemText(0), QStringLiteral("Peak"));
    EXPECT_EQ(type->itemText(2), QStringLiteral("High Shelf"));
    EXPECT_EQ(Child<QCheckBox>("cbByPass", 0)->text(), QStringLiteral("ByPass"));
    EXPECT_EQ(peq.GetNowIndex(), 0);
    EXPECT_EQ(changes, 0);
}

// Each case resets row 3 with SetFreqValue, which raises one OnChange, and then the typed Enter
// raises another: two per case. Take "1.5kHz": it lands on index 188, so the arrows show position
// 18 and the text "1.52KHz". Values above the grid clamp to index 300 (position 130), and values
// below it clamp to index 0.
TEST_F(Fixture, TypedFrequencies)
{
    const struct
    {
        const char* typed;
        int index;
        const char* shown;
    } cases[] = {
        {"1.5kHz", 188, "1.52KHz"}, {"1500", 188, "1.52KHz"},   {"1.5K", 188, "1.52KHz"},
        {"1500Hz", 188, "1.52KHz"}, {"1500HZ", 188, "1.52KHz"}, {"25000", 300, "20.16KHz"},
        {"10", 0, "19.7Hz"},        {"250hz", 110, "250.0Hz"},  {"1k", 170, "1.00KHz"},
        {"0.001", 0, "19.7Hz"},     {".5k", 140, "500.0Hz"},    {"22KHz", 300, "20.16KHz"},
    };
    // Counts the signals the loop should have raised, checked once after it.
    int expectedChanges = 0;
    for (const auto& c : cases) {
        peq.SetFreqValue(3, 440.0f);
        ++expectedChanges;
        Enter("Frequency", 3, QString::fromLatin1(c.typed));
        ++expectedChanges;
        EXPECT_EQ(Ud("Frequency", 3)->position(), c.index - 170) << c.typed;
        EXPECT_EQ(Edit("Frequency", 3)->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_NEAR(peq.GetFreqValue(3), IndexToFreq(c.index), 0.01) << c.typed;
        EXPECT_EQ(peq.GetNowIndex(), 3);
    }
    EXPECT_EQ(changes, expectedChanges);
}

// 2000 Hz sits on index 200, which is arrow position 30. Q 40 is table position 40, shown as "4".
// A refused text restores the old text with the caret at the end and leaves the position alone,
// but each Enter still raises OnChange, so there are two per iteration.
TEST_F(Fixture, RefusedFrequencyAndQRestoreTheTextAndStillRaiseOnChange)
{
    peq.SetFreqValue(2, 2000.0f);
    peq.SetQValue(2, 40.0f);
    const QString freqBefore = Edit("Frequency", 2)->text();
    const QString qBefore = Edit("Q", 2)->text();
    EXPECT_EQ(freqBefore, QStringLiteral("2.00KHz"));
    EXPECT_EQ(qBefore, QStringLiteral("4"));
    // Zeros, non-numbers, a doubled point, empty text, a bare point, a sign, an exponent, a comma
    // and a bare unit.
    const char* refused[] = {"0", "00", "0.0", "abc", "1..2", "", ".", "-5", "1e3", "1,5", "k", "Hz"};
    for (const char* text : refused) {
        changes = 0;
        Enter("Frequency", 2, QString::fromLatin1(text));
        EXPECT_EQ(Edit("Frequency", 2)->text(), freqBefore) << text;
        EXPECT_EQ(Edit("Frequency", 2)->cursorPosition(), freqBefore.size()) << "caret at the end";
        EXPECT_EQ(Ud("Frequency", 2)->position(), 30) << text;
        Enter("Q", 2, QString::fromLatin1(text));
        EXPECT_EQ(Edit("Q", 2)->text(), qBefore) << text;
        EXPECT_EQ(Edit("Q", 2)->cursorPosition(), qBefore.size());
        EXPECT_EQ(Ud("Q", 2)->position(), 40) << text;
        EXPECT_EQ(changes, 2) << text;
        EXPECT_EQ(peq.GetNowIndex(), 2);
    }
}

// A typed Q snaps to an entry of PeqQTable, and the getter returns that entry. "200" clamps to the
// last position, 100 ("128"). "0.1" clamps to position 0 ("0.4"). "10" lands on position 56, shown
// "10.1".
TEST_F(Fixture, TypedQ)
{
    const struct
    {
        const char* typed;
        int index;
        const char* shown;
    } cases[] = {{"1.3", 21, "1.3"}, {"200", 100, "128"}, {"0.1", 0, "0.4"}, {"1.26", 20, "1.26"},
                 {"10", 56, "10.1"}, {"128", 100, "128"}, {"0.4", 0, "0.4"}, {".75", 11, "0.75"}};
    for (const auto& c : cases) {
        Enter("Q", 5, QString::fromLatin1(c.typed));
        EXPECT_EQ(Ud("Q", 5)->position(), c.index) << c.typed;
        EXPECT_EQ(Edit("Q", 5)->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_FLOAT_EQ(peq.GetQValue(5), PeqQTable[static_cast<std::size_t>(c.index)]);
    }
}

// Gain positions are half decibels, clamped to ±24 (±12 dB). "3.4" gives 6, not 7: doubled it is
// 6.8, and the cases show it cut toward zero, as "-3.7" giving -7 shows too. The unit suffix is
// accepted in any letter case.
TEST_F(Fixture, TypedGain)
{
    const struct
    {
        const char* typed;
        int position;
        const char* shown;
    } cases[] = {{"-20dB", -24, "-12dB"}, {"3.4", 6, "3dB"},  {"3.7", 7, "3.5dB"}, {"-3.7", -7, "-3.5dB"},
                 {"12.9", 24, "12dB"},    {"5DB", 10, "5dB"}, {"-0", 0, "0dB"},    {".5", 1, "0.5dB"},
                 {"-.5db", -1, "-0.5dB"}, {"0", 0, "0dB"},    {"7Db", 14, "7dB"}};
    for (const auto& c : cases) {
        peq.SetGainValue(1, 2.0f);
        Enter("Gain", 1, QString::fromLatin1(c.typed));
        EXPECT_EQ(Ud("Gain", 1)->position(), c.position) << c.typed;
        EXPECT_EQ(Edit("Gain", 1)->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(peq.GetGainValue(1), c.position * 0.5);
    }
    // Each refused text is tried against -4.5 dB (position -9). The reset raises its own OnChange
    // before `changes` is zeroed, so the one counted comes from the refused Enter itself.
    const char* refused[] = {"5-", "3.", "-", ".", "", "--3", "1.2.3", "abc", "+3", "3-dB"};
    for (const char* text : refused) {
        peq.SetGainValue(1, -4.5f);
        changes = 0;
        Enter("Gain", 1, QString::fromLatin1(text));
        EXPECT_EQ(Ud("Gain", 1)->position(), -9) << text;
        EXPECT_EQ(Edit("Gain", 1)->text(), QStringLiteral("-4.5dB")) << text;
        EXPECT_EQ(Edit("Gain", 1)->cursorPosition(), 6) << "caret at the end";
        EXPECT_EQ(changes, 1) << text;
    }
}

// Only a Tab-reason focus-out or an Enter key parses the field. "6" becomes position 12. The text
// "9" is then left unparsed through the window and pop-up focus changes, and a Left key does
// nothing with it. The keypad Enter finally parses it to position 18.
TEST_F(Fixture, LeavingAFieldParsesItToo)
{
    changes = 0;
    Leave("Gain", 4, QStringLiteral("6"));
    EXPECT_EQ(Ud("Gain", 4)->position(), 12);
    EXPECT_EQ(Edit("Gain", 4)->text(), QStringLiteral("6dB"));
    EXPECT_EQ(peq.GetNowIndex(), 4);
    EXPECT_EQ(changes, 1);
    // Another window taking the focus is not leaving the field.
    Edit("Gain", 4)->setText(QStringLiteral("9"));
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(Edit("Gain", 4), &away);
    EXPECT_EQ(Ud("Gain", 4)->position(), 12);
    EXPECT_EQ(changes, 1);
    // Nor is a pop-up menu opening over it.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(Edit("Gain", 4), &popup);
    EXPECT_EQ(Ud("Gain", 4)->position(), 12);
    EXPECT_EQ(changes, 1);
    // Other keys are the edit's own.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QCoreApplication::sendEvent(Edit("Gain", 4), &tab);
    EXPECT_EQ(changes, 1);
    // The keypad's Enter is Enter too.
    QKeyEvent keypadEnter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::sendEvent(Edit("Gain", 4), &keypadEnter);
    EXPECT_EQ(Ud("Gain", 4)->position(), 18);
    EXPECT_EQ(Edit("Gain", 4)->text(), QStringLiteral("9dB"));
    EXPECT_EQ(changes, 2);
}

// Typed characters stop at seven, so "12345678Hz" leaves "1234567". Parsed, that clamps to index
// 300 (position 130). Its text "20.16KHz" has eight characters, because the limit binds only the
// user's typing.
TEST_F(Fixture, TypingIntoAFieldStopsAtSevenCharacters)
{
    QLineEdit* e = Edit("Frequency", 1);
    e->selectAll();
    for (QChar c : QStringLiteral("12345678Hz")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(e, &press);
    }
    EXPECT_EQ(e->text(), QStringLiteral("1234567"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(e, &enter);
    EXPECT_EQ(e->text(), QStringLiteral("20.16KHz")) << "the program's text is longer than a user's";
    EXPECT_EQ(Ud("Frequency", 1)->position(), 130);
}

// Every one of the 301 grid frequencies lands on its own step, as position index - 170. The last
// one shows "20.16KHz" and the first "19.7Hz".
TEST_F(Fixture, SetFreqValuePutsEveryGridFrequencyOnItsStep)
{
    for (int i = 0; i <= 300; ++i) {
        peq.SetFreqValue(0, IndexToFreq(i));
        ASSERT_EQ(Ud("Frequency", 0)->position(), i - 170) << "index " << i;
    }
    EXPECT_EQ(Edit("Frequency", 0)->text(), QStringLiteral("20.16KHz"));
    peq.SetFreqValue(0, IndexToFreq(0));
    EXPECT_EQ(Edit("Frequency", 0)->text(), QStringLiteral("19.7Hz"));
}

TEST_F(Fixture, SetFreqValueRounding)
{
    // t = 13.74 rounds to 13.7 and then moves to 14.7 -> step 14; t = 13.5 stays at 13.
    const double r = kFreqStepRatio;
    peq.SetFreqValue(0, static_cast<float>(1000.0 * std::pow(r, 13.74)));
    EXPECT_EQ(Ud("Frequency", 0)->position(), 14);
    peq.SetFreqValue(0, static_cast<float>(1000.0 * std::pow(r, 13.5)));
    EXPECT_EQ(Ud("Frequency", 0)->position(), 13);
    peq.SetFreqValue(0, static_cast<float>(1000.0 * std::pow(r, -13.7)));
    EXPECT_EQ(Ud("Frequency", 0)->position(), -14);
    peq.SetFreqValue(0, static_cast<float>(1000.0 * std::pow(r, -2.35)));
    EXPECT_EQ(Ud("Frequency", 0)->position(), -2);
    // Clamped, and no frequency at all gives the lowest step.
    peq.SetFreqValue(0, 30000.0f);
    EXPECT_EQ(Ud("Frequency", 0)->position(), 130);
    peq.SetFreqValue(0, 1.0f);
    EXPECT_EQ(Ud("Frequency", 0)->position(), -170);
    // Zero, negative and NaN inputs all give position -170, just as 1 Hz does.
    peq.SetFreqValue(0, 0.0f);
    EXPECT_EQ(Ud("Frequency", 0)->position(), -170);
    peq.SetFreqValue(0, -5.0f);
    EXPECT_EQ(Ud("Frequency", 0)->position(), -170);
    peq.SetFreqValue(0, std::nanf(""));
    EXPECT_EQ(Ud("Frequency", 0)->position(), -170);
}

// SetQValue raises nothing, and its argument is a table position: 21.9 gives position 21, and 500
// and -3 clamp to the ends. SetGainValue raises one OnChange. Changing the type from 1 to 2 raises
// two (1 to 3). SetFreqValue raises one. None of them moves GetNowIndex.
TEST_F(Fixture, SettersAndTheirChangeEvents)
{
    changes = 0;
    peq.SetQValue(6, 21.9f);
    EXPECT_EQ(changes, 0) << "SetQValue raises no OnChange";
    EXPECT_EQ(Ud("Q", 6)->position(), 21);
    EXPECT_EQ(Edit("Q", 6)->text(), QStringLiteral("1.3"));
    peq.SetQValue(6, 500.0f);
    EXPECT_EQ(Edit("Q", 6)->text(), QStringLiteral("128"));
    peq.SetQValue(6, -3.0f);
    EXPECT_EQ(Edit("Q", 6)->text(), QStringLiteral("0.4"));

    peq.SetGainValue(6, 3.25f);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Ud("Gain", 6)->position(), 6);
    EXPECT_EQ(Edit("Gain", 6)->text(), QStringLiteral("3.25dB"));
    peq.SetGainValue(6, 15.0f);
    EXPECT_EQ(Ud("Gain", 6)->position(), 24);
    EXPECT_EQ(Edit("Gain", 6)->text(), QStringLiteral("15dB")) << "the value passed in, not the clamped one";

    peq.SetTypeValue(6, 2);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(peq.GetTypeValue(6), 2);
    peq.SetFreqValue(6, 100.0f);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(peq.GetNowIndex(), 0) << "setters are not user edits";

    // Setting the bypass to the state it already has raises one OnChange. Changing it raises two
    // and makes row 6 the now index.
    peq.SetBypassValue(6, false); // no change of state: one OnChange
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(peq.GetNowIndex(), 0);
    peq.SetBypassValue(6, true); // the box's click handling runs as well
    EXPECT_EQ(changes, 7);
    EXPECT_TRUE(peq.GetBypassValue(6));
    EXPECT_EQ(peq.GetNowIndex(), 6);
}

// Five user actions raise five signals, each making its row the now index. Up on the frequency
// arrows goes from position 0 to 1 ("1.02KHz"). Up on Q goes from 20 to 21 ("1.3"). Down on gain
// goes to -1 (-0.5 dB).
TEST_F(Fixture, UserControlsRaiseOnChangeWithTheirRow)
{
    changes = 0;
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(Ud("Frequency", 2), &up);
    EXPECT_EQ(peq.GetNowIndex(), 2);
    EXPECT_EQ(Edit("Frequency", 2)->text(), QStringLiteral("1.02KHz"));
    QCoreApplication::sendEvent(Ud("Q", 3), &up);
    EXPECT_EQ(peq.GetNowIndex(), 3);
    EXPECT_EQ(Edit("Q", 3)->text(), QStringLiteral("1.3"));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(Ud("Gain", 7), &down);
    EXPECT_EQ(peq.GetNowIndex(), 7);
    EXPECT_EQ(Edit("Gain", 7)->text(), QStringLiteral("-0.5dB"));
    EXPECT_DOUBLE_EQ(peq.GetGainValue(7), -0.5);
    Child<QCheckBox>("cbByPass", 5)->click();
    EXPECT_EQ(peq.GetNowIndex(), 5);
    EXPECT_TRUE(peq.GetBypassValue(5));
    QComboBox* type = Child<QComboBox>("cbType", 4);
    // The signal is emitted directly, because activated is raised for a user's choice; a
    // programmatic index change does not raise it.
    emit type->activated(0); // what a choice from the list raises
    EXPECT_EQ(peq.GetNowIndex(), 4);
    EXPECT_EQ(changes, 5);
}

// A user step at either end of a field's range keeps the position, shows it again and still
// reports the edit.
TEST_F(Fixture, UpDownsStopAtTheEndsOfTheirRanges)
{
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    const struct
    {
        const char* field;
        QKeyEvent* key;
        int position;
        const char* shown;
    } cases[] = {
        {"Frequency", &up, 130, "20.16KHz"},
        {"Frequency", &down, -170, "19.7Hz"},
        {"Q", &up, 100, "128"},
        {"Q", &down, 0, "0.4"},
        {"Gain", &up, 24, "12dB"},
        {"Gain", &down, -24, "-12dB"},
    };
    for (const auto& c : cases) {
        // 400 steps exceed the longest range (300 frequency steps), so the field sits at its end
        // before the measured step.
        for (int step = 0; step < 400; ++step)
            QCoreApplication::sendEvent(Ud(c.field, 6), c.key);
        changes = 0;
        QCoreApplication::sendEvent(Ud(c.field, 6), c.key);
        EXPECT_EQ(Ud(c.field, 6)->position(), c.position) << c.field;
        EXPECT_EQ(Edit(c.field, 6)->text(), QString::fromLatin1(c.shown)) << c.field;
        EXPECT_EQ(changes, 1) << c.field;
        EXPECT_EQ(peq.GetNowIndex(), 6);
    }
    // The last case left the gain at its lower end. A setter value beyond the range clamps the
    // position to -24 but shows the number passed in.
    EXPECT_DOUBLE_EQ(peq.GetGainValue(6), -12.0);
    peq.SetGainValue(6, -15.0f);
    EXPECT_EQ(Ud("Gain", 6)->position(), -24);
    EXPECT_EQ(Edit("Gain", 6)->text(), QStringLiteral("-15dB"));
}

// A click on the gain arrows leaves the keyboard focus on them; the other arrows leave it where
// it was (the user goes on typing into the field).
TEST_F(Fixture, GainArrowsTakeTheFocusTheOthersDoNot)
{
    peq.show();
    QApplication::setActiveWindow(&peq);
    auto click = [](UpDown* ud) {
        const QPoint at(ud->width() / 2, 2);
        Mouse(*ud, QEvent::MouseButtonPress, at);
        Mouse(*ud, QEvent::MouseButtonRelease, at);
    };
    Edit("Q", 2)->setFocus();
    ASSERT_EQ(peq.focusWidget(), Edit("Q", 2));
    click(Ud("Frequency", 2));
    click(Ud("Q", 2));
    EXPECT_EQ(peq.focusWidget(), Edit("Q", 2));
    EXPECT_EQ(Ud("Q", 2)->position(), 21);
    click(Ud("Gain", 2));
    EXPECT_EQ(Ud("Gain", 2)->position(), 1);
    EXPECT_EQ(peq.focusWidget(), Ud("Gain", 2));
    // Leaving the Q field for the arrows parsed it once: the text was the program's own.
    EXPECT_EQ(Edit("Q", 2)->text(), QStringLiteral("1.3"));
}

// A German desktop still reads and shows points.
TEST_F(Fixture, TextsAreInTheCLocaleWhateverTheDesktop)
{
    // The desktop's default locale is saved here and put back before the checks, so the tests that
    // follow run in it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Enter("Frequency", 0, QStringLiteral("1.5k"));
    Enter("Gain", 0, QStringLiteral("-3.5"));
    // A comma is not a decimal point for Q, so this text is refused and row 0 keeps 1.26.
    Enter("Q", 0, QStringLiteral("1,3"));
    peq.SetQValue(1, 20.0f);
    peq.SetGainValue(1, 0.5f);
    QLocale::setDefault(before);
    EXPECT_EQ(Edit("Frequency", 0)->text(), QStringLiteral("1.52KHz"));
    EXPECT_EQ(Edit("Gain", 0)->text(), QStringLiteral("-3.5dB"));
    EXPECT_EQ(Edit("Q", 0)->text(), QStringLiteral("1.26")) << "a comma is refused";
    EXPECT_EQ(Edit("Q", 1)->text(), QStringLiteral("1.26"));
    EXPECT_EQ(Edit("Gain", 1)->text(), QStringLiteral("0.5dB"));
}

// The row count clamps to 1..15. Setters on rows outside 0..14 do nothing, and getters there
// return defaults: 1000 Hz and type 0. An in-range row starts at type 1.
TEST_F(Fixture, ChannelNumberLimits)
{
    peq.SetChannelNumber(20);
    EXPECT_EQ(peq.GetChannelNumber(), 15);
    peq.SetChannelNumber(0);
    EXPECT_EQ(peq.GetChannelNumber(), 1);
    peq.SetChannelNumber(-4);
    EXPECT_EQ(peq.GetChannelNumber(), 1);
    // Rows outside 0..14 are ignored and read as defaults.
    peq.SetFreqValue(15, 100.0f);
    peq.SetGainValue(-1, 3.0f);
    EXPECT_DOUBLE_EQ(peq.GetFreqValue(15), 1000.0);
    EXPECT_EQ(peq.GetTypeValue(99), 0);
}

// One row count with its expected column width q and row height r.
struct GeometryCase
{
    int rows;
    int q;
    int r;
};

class Geometry : public ::testing::TestWithParam<GeometryCase>
{
};

// Worked for eight rows: q = (489 - 84) / 5 = 81 and r = (200 - 8 - 30) / 9 = 18. Row 0's top is
// 18 + 17 = 35 and row 1's is 18 + 20 + 17 = 55. The edits after the frequency one sit a pixel
// higher, and each arrow column covers the last 22 pixels of its field. Rows past the count are
// hidden and moved to y 10000.
TEST_P(Geometry, RowsFollowTheControlSize)
{
    ASSERT_EQ(kMainFormPeqSize, QSize(489, 200)) << "the cases are worked out for the form's size";
    const GeometryCase c = GetParam();
    TMyPEQ peq;
    peq.resize(kMainFormPeqSize);
    peq.SetChannelNumber(c.rows);
    peq.show();
    const int q = c.q;
    const int r = c.r;
    // With four rows or fewer, the number label and the arrows keep a fixed 18-pixel height
    // instead of following r.
    const bool small = c.rows <= 4;
    auto geometry = [&](const char* name, int row) {
        QWidget* w = peq.findChild<QWidget*>(QString::fromLatin1(name) +
                                             (row >= 0 ? QString::number(row) : QString()));
        EXPECT_NE(w, nullptr) << name;
        return w ? w->geometry() : QRect();
    };
    // lbHeader0 spans the number column, and headers 1 to 4 head the four q-wide columns 12 pixels
    // apart.
    EXPECT_EQ(geometry("lbHeader0", -1), QRect(8, 15, 20, r));
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(geometry(("lbHeader" + std::to_string(k)).c_str(), -1),
                  QRect(12 * k + (k - 1) * q + 33, 15, q, r));
    for (int i = 0; i < c.rows; ++i) {
        const int top = r + i * (r + 2) + 17;
        EXPECT_EQ(geometry("lbNumber", i), QRect(8, top, 20, small ? 18 : r - 2)) << i;
        EXPECT_EQ(geometry("edFrequency", i), QRect(40, top, q, r)) << i;
        EXPECT_EQ(geometry("edQ", i), QRect(52 + q, top - 1, q, r)) << i;
        EXPECT_EQ(geometry("edGain", i), QRect(64 + 2 * q, top - 1, q, r)) << i;
        EXPECT_EQ(geometry("cbType", i), QRect(76 + 3 * q, top - 1, q, r)) << i;
        EXPECT_EQ(geometry("cbByPass", i), QRect(88 + 4 * q, top - 1, q - 20, r)) << i;
        const int udHeight = small ? 18 : r - 1;
        EXPECT_EQ(geometry("udFrequency", i), QRect(40 + q - 22, top + 2, 20, udHeight)) << i;
        EXPECT_EQ(geometry("udQ", i), QRect(52 + q + q - 22, top + 1, 20, udHeight)) << i;
        EXPECT_EQ(geometry("udGain", i), QRect(64 + 2 * q + q - 22, top + 1, 20, udHeight)) << i;
        EXPECT_TRUE(peq.findChild<QWidget*>("edGain" + QString::number(i))->isVisible());
    }
    for (int i = c.rows; i < 15; ++i) {
        for (const char* name : {"lbNumber", "edFrequency", "udFrequency", "edQ", "udQ", "edGain", "udGain",
                                 "cbType", "cbByPass"}) {
            QWidget* w = peq.findChild<QWidget*>(QString::fromLatin1(name) + QString::number(i));
            ASSERT_NE(w, nullptr);
            EXPECT_FALSE(w->isVisible()) << name << i;
            EXPECT_EQ(w->y(), 10000) << name << i;
        }
    }
}

// At the main form's 489 x 200: q = (489 - 84) / 5, r = (200 - rows - 30) / (rows + 1).
INSTANTIATE_TEST_SUITE_P(MainFormSizes, Geometry,
                         ::testing::Values(GeometryCase{8, 81, 18}, GeometryCase{5, 81, 27},
                                           GeometryCase{4, 81, 33}, GeometryCase{3, 81, 41},
                                           GeometryCase{15, 81, 9}));

// With five rows at 600 x 300, r = (300 - 5 - 30) / 6 = 44 and q = (600 - 84) / 5 = 103, so row
// 0's frequency edit sits at top 44 + 17 = 61. processEvents delivers the resize so the layout
// runs before it is read.
TEST(TMyPEQLayout, ASizeChangeKeepsEveryValue)
{
    TMyPEQ peq;
    peq.resize(kMainFormPeqSize);
    peq.SetChannelNumber(5);
    peq.show();
    for (int row = 0; row < 5; ++row) {
        peq.SetTypeValue(row, row % 3);
        peq.SetGainValue(row, row - 2.0f);
        peq.SetBypassValue(row, row % 2 == 1);
        peq.SetFreqValue(row, IndexToFreq(40 * row));
    }
    peq.resize(600, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(peq.findChild<QWidget*>("edFrequency0")->geometry(), QRect(40, 44 + 17, (600 - 84) / 5, 44));
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(peq.GetTypeValue(row), row % 3);
        EXPECT_DOUBLE_EQ(peq.GetGainValue(row), row - 2.0);
        EXPECT_EQ(peq.GetBypassValue(row), row % 2 == 1);
        EXPECT_NEAR(peq.GetFreqValue(row), IndexToFreq(40 * row), 0.01);
    }
}

// Only the first ten number labels get a colour from the table and a filled background; label 12
// has none.
TEST(TMyPEQColours, RowNumbersAndTextColours)
{
    TMyPEQ peq;
    const QColor expected[10] = {Qt::red,
                                 Qt::yellow,
                                 QColor(255, 0, 255),
                                 Qt::cyan,
                                 QColor(0, 255, 0),
                                 QColor(0, 0, 255),
                                 QColor(0xA6, 0xCA, 0xF0),
                                 QColor(0x80, 0, 0x80),
                                 QColor(0, 0x80, 0x80),
                                 QColor(0x80, 0, 0)};
    for (int i = 0; i < 10; ++i) {
        auto* label = peq.findChild<QLabel*>("lbNumber" + QString::number(i));
        EXPECT_EQ(label->palette().color(QPalette::Window), expected[i]) << i;
        EXPECT_TRUE(label->autoFillBackground());
    }
    EXPECT_FALSE(peq.findChild<QLabel*>("lbNumber12")->autoFillBackground()) << "no colour beyond the table";
    // With red in the low byte, 0x00336699 is red 0x99, green 0x66 and blue 0x33. Only row 2's
    // three edits and its bypass box take it.
    peq.SetColor(2, 0x00336699); // the class library's colour: red in the low byte
    const QColor rgb(0x99, 0x66, 0x33);
    for (const char* edit : {"edFrequency2", "edQ2", "edGain2"})
        EXPECT_EQ(peq.findChild<QLineEdit*>(edit)->palette().color(QPalette::Text), rgb) << edit;
    EXPECT_EQ(peq.findChild<QCheckBox*>("cbByPass2")->palette().color(QPalette::WindowText), rgb);
    EXPECT_NE(peq.findChild<QLineEdit*>("edQ3")->palette().color(QPalette::Text), rgb);
    // Row 40 is outside the rows, and the call is made only to show it does not fail.
    peq.SetColor(40, 0x00336699); // ignored
}

// The band editor on the main form, in the look the editor gives its forms (the classic style,
// MS Sans Serif 8 as Liberation Sans): every text a field can show stays whole inside the
// field, clear of its arrows.
class ClassicLook
{
public:
    ClassicLook() : style_(QApplication::style()->name()), font_(QApplication::font())
    {
        InstallFontSubstitutions();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
        QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    }
    ~ClassicLook()
    {
        QApplication::setStyle(QStyleFactory::create(style_));
        QApplication::setFont(font_);
    }

private:
    QString style_;
    QFont font_;
};

// Where a text's ink lies when the widget draws it at `origin` (the start of its baseline).
QRect InkAt(const QWidget* w, const QString& text, QPoint origin)
{
    return QFontMetrics(w->font()).tightBoundingRect(text).translated(origin);
}

// The room a line edit gives its text: its contents less Qt's margins of 2 and 1 pixels, and
// less the arrows that sit over its right end.
void ExpectEditShows(const QLineEdit* edit, const QWidget* arrows, const QString& text, const char* what)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QFontMetrics fm(edit->font());
    QRect room = contents.adjusted(2, 0, -2, 0);
    room.setRight(std::min(room.right(), arrows->geometry().left() - edit->x() - 1));
    const int lineTop = contents.y() + (contents.height() - fm.height() + 1) / 2;
    const QRect ink = InkAt(edit, text, QPoint(room.x(), lineTop + fm.ascent()));
    EXPECT_TRUE(contents.contains(ink) && room.left() <= ink.left() && ink.right() <= room.right())
        << what << " \"" << text.toStdString() << "\": ink " << ink.x() << "," << ink.y() << " "
        << ink.width() << "x" << ink.height() << " in " << room.x() << "," << contents.y() << " "
        << room.width() << "x" << contents.height();
}

// Each case shows the last row at every frequency index, at every Q table position and at every
// half-decibel gain step, so every text each field can produce is measured in that field.
TEST(TMyPEQOnTheForm, EveryTextFitsItsField)
{
    const ClassicLook look;
    for (const int rows : {8, 5}) { // an input's bands, an output's
        SCOPED_TRACE(rows);
        TMyPEQ peq;
        peq.setTitle(QStringLiteral(" PEQ "));
        peq.SetChannelNumber(rows);
        peq.resize(kMainFormPeqSize);
        peq.show();
        QCoreApplication::processEvents();
        const int last = rows - 1;
        auto* frequency = peq.findChild<QLineEdit*>("edFrequency" + QString::number(last));
        auto* q = peq.findChild<QLineEdit*>("edQ" + QString::number(last));
        auto* gain = peq.findChild<QLineEdit*>("edGain" + QString::number(last));
        for (int i = 0; i <= kFreqIndexMax; ++i) {
            peq.SetFreqValue(last, IndexToFreq(i));
            ExpectEditShows(frequency, peq.findChild<QWidget*>("udFrequency" + QString::number(last)),
                            frequency->text(), "frequency");
        }
        for (int i = 0; i <= kQIndexMax; ++i) {
            // SetQValue takes a table position, so this walks positions 0 to kQIndexMax rather
            // than Q values.
            peq.SetQValue(last, static_cast<float>(i));
            ExpectEditShows(q, peq.findChild<QWidget*>("udQ" + QString::number(last)), q->text(), "Q");
        }
        for (int steps = -2 * 12; steps <= 2 * 12; ++steps) {
            peq.SetGainValue(last, static_cast<float>(steps) / 2);
            ExpectEditShows(gain, peq.findChild<QWidget*>("udGain" + QString::number(last)), gain->text(),
                            "gain");
        }

        auto* type = peq.findChild<QComboBox*>("cbType" + QString::number(last));
        QStyleOptionComboBox comboOption;
        comboOption.initFrom(type);
        // The type box is a list with no free text, so its option is set non-editable to get the
        // field rect it actually paints in.
        comboOption.editable = false;
        const QRect field = type->style()->subControlRect(QStyle::CC_ComboBox, &comboOption,
                                                          QStyle::SC_ComboBoxEditField, type);
        for (int item = 0; item < type->count(); ++item) {
            const QFontMetrics fm(type->font());
            const int baseline = field.y() + (field.height() - fm.height()) / 2 + fm.ascent();
            const QRect ink = InkAt(type, type->itemText(item), QPoint(field.x(), baseline));
            EXPECT_TRUE(field.contains(ink))
                << "type \"" << type->itemText(item).toStdString() << "\" ink " << ink.x() << "," << ink.y()
                << " " << ink.width() << "x" << ink.height() << " field " << field.x() << "," << field.y()
                << " " << field.width() << "x" << field.height() << " combo " << type->width() << "x"
                << type->height();
        }

        auto* bypass = peq.findChild<QCheckBox*>("cbByPass" + QString::number(last));
        QStyleOptionButton boxOption;
        boxOption.initFrom(bypass);
        // The contents rect is clipped to the box, since the box is 20 pixels narrower than a
        // column and the style's rect may reach past it.
        const QRect label = bypass->style()->subElementRect(QStyle::SE_CheckBoxContents, &boxOption, bypass);
        const QFontMetrics fm(bypass->font());
        const int baseline = label.y() + (label.height() - fm.height()) / 2 + fm.ascent();
        const QRect ink = InkAt(bypass, bypass->text(), QPoint(label.x(), baseline));
        EXPECT_TRUE(label.intersected(bypass->rect()).contains(ink)) << "bypass box";

        // The five headers are lbHeader0 to lbHeader4. Each must be as wide as its text's advance
        // and as high as its font.
        for (int k = 0; k < 5; ++k) {
            auto* header = peq.findChild<QLabel*>("lbHeader" + QString::number(k));
            EXPECT_LE(QFontMetrics(header->font()).horizontalAdvance(header->text()), header->width()) << k;
            EXPECT_LE(QFontMetrics(header->font()).height(), header->height()) << k;
        }
    }
}

} // namespace
