// The value converter dialog: fields following each other, "Set All To 0", refused OK and an
// invalid time, and pictures of its pages (DSP_PNG_DIR keeps them).
#include "instruments/editors/ti_value_converter_form.h"

#include "instruments/framework/ti_modal_runner.h"

#include <QApplication>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "tests/support/keep_picture.h"

namespace {

struct ConverterFixture : ::testing::Test
{
    // Records every message box text and answers it with Ok, so errors raised by the form neither
    // block the test nor go unseen.
    ConverterFixture()
        : runner([this](QDialog& d) {
              if (auto* box = qobject_cast<QMessageBox*>(&d)) messages << box->text();
              return int(QMessageBox::Ok);
          })
    {
    }
    // The runner is declared before the form, so it is in place while the form is built and is
    // destroyed only after the form.
    TiModalRunnerScope runner;
    TiValueConverterEditForm form;
    QStringList messages;
};

TEST_F(ConverterFixture, SetValueFillsEveryPage)
{
    // 1.5 as a value: the whole part 1 fills the day and week fields, and the half day gives 12
    // hours. The same half reads as 16/32 on the price page.
    form.SetValue(1.5);
    EXPECT_EQ(form.ValueEdit->text(), QStringLiteral("1.5"));
    EXPECT_EQ(form.DaysEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(form.WeeksEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(form.HoursEdit->text(), QStringLiteral("12"));
    // Day zero is 1899-12-30, so a value of 1 falls on the 31st.
    EXPECT_EQ(form.DatePicker->date(), QDate(1899, 12, 31));
    EXPECT_EQ(form.TimePicker->time(), QTime(12, 0));
    EXPECT_EQ(form.Price32ndsEdit->text(), QStringLiteral("16"));

    form.SetValue(36586.0 + 0.5 + 0.123 / 86400.0); // 2000-03-01 12:00:00.123
    EXPECT_EQ(form.TimePicker->time(), QTime(12, 0, 0, 123)) << "milliseconds kept";
    // A value this far back is before the date picker's range, so the picker is disabled. The day
    // field still shows the whole days, cut toward zero: -700000, not -700001.
    form.SetValue(-700000.5);
    EXPECT_FALSE(form.DatePicker->isEnabled()) << "before the picker's calendar";
    EXPECT_EQ(form.DaysEdit->text(), QStringLiteral("-700000"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ConverterFixture, DaysAndWeeksFollowEachOther)
{
    form.SetValue(0.25);
    // The edit's change reaches the form at once. 14 days with the kept 0.25 gives 14.25, and 14
    // days show as 2 weeks.
    form.DaysEdit->SetStringWithEvent(QStringLiteral("14"));
    EXPECT_EQ(form.GetValue(), 14.25);
    EXPECT_EQ(form.WeeksEdit->text(), QStringLiteral("2"));
    form.WeeksEdit->SetStringWithEvent(QStringLiteral("1"));
    EXPECT_EQ(form.GetValue(), 7.25);
    EXPECT_EQ(form.DaysEdit->text(), QStringLiteral("7"));

    // 8/32 equals the 0.25 already there, so the value stays 7.25.
    form.Price32ndsEdit->SetStringWithEvent(QStringLiteral("8"));
    EXPECT_EQ(form.GetValue(), 7.25) << "7 + 8/32 + 0/256";
    form.DatePicker->setDate(QDate(2000, 3, 1));
    // Picking 2000-03-01 replaces the whole-day part with that date's serial 36586 and keeps the
    // 0.25.
    EXPECT_EQ(form.GetValue(), 36586.25);
}

TEST_F(ConverterFixture, SetAllToZero)
{
    form.SetValue(12345.678);
    // The first component-editor button is the form's "Set All To 0".
    form.iComponentEditorButton1->click();
    for (TiComponentEditorEdit* e : {form.WeeksEdit, form.DaysEdit, form.HoursEdit, form.MinutesEdit,
                                     form.SecondsEdit, form.MilliSecondsEdit, form.PriceIntegerEdit,
                                     form.Price32ndsEdit, form.Price256thsEdit, form.ValueEdit})
        EXPECT_EQ(e->text(), QStringLiteral("0"));
    // Zero is day zero itself, 1899-12-30.
    EXPECT_EQ(form.DatePicker->date(), QDate(1899, 12, 30));
}

TEST_F(ConverterFixture, InvalidTimeIsShownAndKept)
{
    form.SetValue(2.5);
    // 24 is outside 0-23. The message appears once, the edit keeps the text as typed, and the
    // value stays at 2.5.
    form.HoursEdit->SetStringWithEvent(QStringLiteral("24"));
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Invalid time: hours 0-23, minutes 0-59, seconds 0-59, milliseconds 0-999.")});
    EXPECT_EQ(form.HoursEdit->text(), QStringLiteral("24"));
    EXPECT_EQ(form.GetValue(), 2.5);
}

TEST_F(ConverterFixture, OkRefusesTextThatIsNoNumber)
{
    // Sets the text without passing it on to the form, so the bad text is met only when OK is
    // clicked.
    form.ValueEdit->SetAsString(QStringLiteral("abc"));
    form.OkButton->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("'abc' is not a valid floating point value")});
    // A refused OK leaves the result short of Accepted, so the dialog does not close.
    EXPECT_NE(form.result(), QDialog::Accepted);
    form.ValueEdit->SetAsString(QStringLiteral("3.5"));
    form.OkButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.GetValue(), 3.5);
}

TEST_F(ConverterFixture, PicturesOfThePages)
{
    form.SetValue(36586.5);
    form.show();
    // The form and its controls have fixed pixel sizes and positions once shown.
    EXPECT_EQ(form.size(), QSize(261, 230));
    EXPECT_EQ(form.HoursUpDown->geometry(), QRect(221, 36, 15, 21));
    EXPECT_EQ(form.iUpDown4->geometry(), QRect(101, 12, 15, 21));
    EXPECT_EQ(form.iUpDown1->geometry(), QRect(141, 60, 15, 21));
    EXPECT_EQ(form.ValueEdit->geometry(), QRect(4, 176, 253, 21));
    const char* names[] = {"converter_interval.png", "converter_datetime.png", "converter_price.png"};
    for (int page = 0; page < 3; ++page) {
        // Assumes the page enum's first three values are 0, 1 and 2, in the order of the file
        // names above.
        form.ShowPage(static_cast<TiValueConverterPageType>(page));
        // Lets the page switch be laid out before the grab.
        QApplication::processEvents();
        const QImage image = form.grab().toImage();
        EXPECT_EQ(image.size(), QSize(261, 230));
        EXPECT_TRUE(KeepPicture(image, QLatin1String(names[page])));
    }
}

} // namespace
