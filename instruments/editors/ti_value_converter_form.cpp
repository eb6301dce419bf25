/*
 * Shows one number on three pages, as an interval (weeks, days, hours, minutes, seconds and
 * milliseconds), as date and time pickers, and as a price in whole units, 32nds and 256ths, with
 * the number itself in ValueEdit below. SetValue has iConvertValue split the value into every
 * field. Editing a field composes a new value through the value converter functions. ShowValue
 * passes it through ValueEdit's text, so every page shows what the edit holds. OK closes the form
 * only when ValueEdit parses as a number.
 */
#include "instruments/editors/ti_value_converter_form.h"

#include "instruments/canvas/i_exception.h"
#include "instruments/editors/ti_editor_text.h"
#include "instruments/framework/ti_modal_runner.h"
#include "instruments/persist/i_convert.h"
#include "instruments/value_converter/ti_value_converter.h"

#include <QDateTime>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

namespace {

// The day the pickers count from: picker dates convert to and from day numbers by their distance
// to it.
const QDate kDayZero(1899, 12, 30);

// A whole-number field as the converter reads it: up to 2^53 either way.
std::int64_t WholeField(const TiComponentEditorEdit& edit)
{
    const double v = std::trunc(edit.GetAsFloat());
    const auto limit = static_cast<double>(kConverterWholeLimit);
    // The value is clamped before the cast so the conversion cannot overflow. fmin and fmax drop a
    // NaN argument, so NaN ends at the upper limit.
    return static_cast<std::int64_t>(std::fmax(-limit, std::fmin(limit, v)));
}

TiComponentEditorEdit* AddEdit(QWidget* page, int left, int top, int width)
{
    auto* edit = new TiComponentEditorEdit(page);
    edit->setGeometry(left, top, width, 21);
    return edit;
}

// A label whose right edge stands a few pixels left of its edit.
void AddLabel(QWidget* page, const QString& caption, const TiComponentEditorEdit* edit)
{
    auto* label = new QLabel(caption, page);
    label->adjustSize();
    // Centres the label vertically on its edit.
    label->move(edit->x() - label->width() - 4, edit->y() + (edit->height() - label->height()) / 2);
}

TiUpDown* AddUpDown(QWidget* page, TiComponentEditorEdit* edit, std::int16_t max, int increment = 1)
{
    // Each up-down counts from 0 to its max; passing 100 makes the millisecond one step by 100.
    auto* upDown = new TiUpDown(page);
    upDown->Min = 0;
    upDown->Max = max;
    upDown->Increment = increment;
    upDown->SetAssociate(edit);
    return upDown;
}

} // namespace

TiValueConverterEditForm::TiValueConverterEditForm(QWidget* parent) : TiCustomEditorForm(parent)
{
    setWindowTitle(QStringLiteral("Value Converter"));
    setFixedSize(261, 230);

    PageControl = new TiComponentEditorPageControl(this);
    PageControl->setGeometry(4, 2, 253, 167);
    auto* interval = new QWidget;
    auto* dateTime = new QWidget;
    auto* price = new QWidget;
    // The tab order must follow TiValueConverterPageType, because ShowPage uses the enum value as
    // the tab index.
    PageControl->addTab(interval, QStringLiteral("Interval"));
    PageControl->addTab(dateTime, QStringLiteral("Date/Time"));
    PageControl->addTab(price, QStringLiteral("Price 32nds"));

    WeeksEdit = AddEdit(interval, 60, 12, 41);
    DaysEdit = AddEdit(interval, 180, 12, 41);
    HoursEdit = AddEdit(interval, 180, 36, 41);
    MinutesEdit = AddEdit(interval, 180, 60, 41);
    SecondsEdit = AddEdit(interval, 180, 84, 41);
    MilliSecondsEdit = AddEdit(interval, 180, 108, 41);
    AddLabel(interval, QStringLiteral("Weeks"), WeeksEdit);
    AddLabel(interval, QStringLiteral("Days"), DaysEdit);
    AddLabel(interval, QStringLiteral("Hours"), HoursEdit);
    AddLabel(interval, QStringLiteral("Minutes"), MinutesEdit);
    AddLabel(interval, QStringLiteral("Seconds"), SecondsEdit);
    AddLabel(interval, QStringLiteral("mSec"), MilliSecondsEdit);
    iUpDown4 = AddUpDown(interval, WeeksEdit, 0);
    DaysUpDown = AddUpDown(interval, DaysEdit, 0);
    HoursUpDown = AddUpDown(interval, HoursEdit, 23);
    MinutesUpDown = AddUpDown(interval, MinutesEdit, 59);
    SecondsUpDown = AddUpDown(interval, SecondsEdit, 59);
    MilliSecondsUpDown = AddUpDown(interval, MilliSecondsEdit, 999, 100);
    iComponentEditorButton1 = new TiComponentEditorButton(QStringLiteral("Set All To 0"), interval);
    iComponentEditorButton1->setGeometry(8, 104, 97, 25);

    DatePickerLabel = new QLabel(QStringLiteral("Date"), dateTime);
    DatePickerLabel->move(36, 35);
    DatePickerLabel->adjustSize();
    TimePickerLabel = new QLabel(QStringLiteral("Time"), dateTime);
    TimePickerLabel->move(36, 67);
    TimePickerLabel->adjustSize();
    DatePicker = new QDateEdit(dateTime);
    DatePicker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DatePicker->setCalendarPopup(true);
    DatePicker->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
    DatePicker->setGeometry(DatePickerLabel->x() + DatePickerLabel->width() + 5, DatePickerLabel->y() - 3,
                            137, 21);
    TimePicker = new QTimeEdit(dateTime);
    TimePicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    TimePicker->setGeometry(TimePickerLabel->x() + TimePickerLabel->width() + 5, TimePickerLabel->y() - 3,
                            137, 21);
    SetNowButton = new TiComponentEditorButton(QStringLiteral("Now"), dateTime);
    SetNowButton->setGeometry(64, 96, 65, 25);

    PriceIntegerEdit = AddEdit(price, 100, 36, 41);
    Price32ndsEdit = AddEdit(price, 100, 60, 41);
    Price256thsEdit = AddEdit(price, 100, 84, 41);
    AddLabel(price, QStringLiteral("Integer"), PriceIntegerEdit);
    AddLabel(price, QStringLiteral("32nds"), Price32ndsEdit);
    AddLabel(price, QStringLiteral("256ths"), Price256thsEdit);
    iUpDown3 = AddUpDown(price, PriceIntegerEdit, 10000);
    iUpDown1 = AddUpDown(price, Price32ndsEdit, 31);
    iUpDown2 = AddUpDown(price, Price256thsEdit, 7);

    ValueEdit = AddEdit(this, 4, 176, 253);

    auto* bottom = new TiComponentEditorPanel(this);
    bottom->setFrameStyle(QFrame::NoFrame);
    // 230 - 39 places the button panel flush with the bottom of the fixed 230-pixel form.
    bottom->setGeometry(0, 230 - 39, 261, 39);
    OkButton = new TiComponentEditorButton(QStringLiteral("OK"), bottom);
    OkButton->setGeometry(31, 8, 80, 25);
    CancelButton = new TiComponentEditorButton(QStringLiteral("Cancel"), bottom);
    CancelButton->setGeometry(152, 8, 80, 25);

    // Day and time fields compose the value through TimeChange, weeks through WeeksChange, and the
    // three price fields through Price32Change.
    for (TiComponentEditorEdit* e : {DaysEdit, HoursEdit, MinutesEdit, SecondsEdit, MilliSecondsEdit})
        e->OnUpdate = [this](QObject*) { TimeChange(); };
    WeeksEdit->OnUpdate = [this](QObject*) { WeeksChange(); };
    for (TiComponentEditorEdit* e : {PriceIntegerEdit, Price32ndsEdit, Price256thsEdit})
        e->OnUpdate = [this](QObject*) { Price32Change(); };
    connect(DatePicker, &QDateEdit::dateChanged, this, &TiValueConverterEditForm::DateTimePickerChange);
    connect(TimePicker, &QTimeEdit::timeChanged, this, &TiValueConverterEditForm::DateTimePickerChange);
    connect(SetNowButton, &QPushButton::clicked, this, &TiValueConverterEditForm::SetNowButtonClick);
    connect(iComponentEditorButton1, &QPushButton::clicked, this,
            &TiValueConverterEditForm::iComponentEditorButton1Click);
    // OK goes through the overridden accept, which validates before closing.
    connect(OkButton, &QPushButton::clicked, this, &TiValueConverterEditForm::accept);
    connect(CancelButton, &QPushButton::clicked, this, &TiValueConverterEditForm::reject);
}

double TiValueConverterEditForm::GetValue() const
{
    return ValueEdit->GetAsFloat();
}

void TiValueConverterEditForm::ShowPage(TiValueConverterPageType page)
{
    PageControl->setCurrentIndex(static_cast<int>(page));
}

void TiValueConverterEditForm::SetValue(double value)
{
    const TiValueConverterFields f = iConvertValue(value);
    ValueEdit->SetAsFloat(f.Value);
    {
        // The blockers stop these picker changes from calling DateTimePickerChange and composing
        // the value again. The braces lift the blockers before the edits are set.
        const QSignalBlocker blockDate(DatePicker);
        const QSignalBlocker blockTime(TimePicker);
        DatePicker->setEnabled(f.PickersEnabled);
        TimePicker->setEnabled(f.PickersEnabled);
        // Disabled pickers keep their last date and time.
        if (f.PickersEnabled) {
            DatePicker->setDate(kDayZero.addDays(f.PickerDay));
            TimePicker->setTime(QTime(f.Hours, f.Minutes, f.Seconds, f.MilliSeconds));
        }
    }
    DaysEdit->SetAsInteger(f.Days);
    WeeksEdit->SetAsInteger(f.Weeks);
    HoursEdit->SetAsInteger(f.Hours);
    MinutesEdit->SetAsInteger(f.Minutes);
    SecondsEdit->SetAsInteger(f.Seconds);
    MilliSecondsEdit->SetAsInteger(f.MilliSeconds);
    PriceIntegerEdit->SetAsInteger(f.PriceInteger);
    Price32ndsEdit->SetAsInteger(f.Price32nds);
    Price256thsEdit->SetAsInteger(f.Price256ths);
}

void TiValueConverterEditForm::ShowValue(double value)
{
    ValueEdit->SetAsFloat(value);
    // The fields are derived from what the edit holds after SetAsFloat, not from the argument
    // itself.
    SetValue(ValueEdit->GetAsFloat());
}

bool TiValueConverterEditForm::ReadTime(std::int64_t& milliSeconds)
{
    const auto time = iEncodeTime(HoursEdit->GetAsInteger(), MinutesEdit->GetAsInteger(),
                                  SecondsEdit->GetAsInteger(), MilliSecondsEdit->GetAsInteger());
    // When iEncodeTime rejects the four fields, an error box is shown and the caller leaves the
    // value as it was.
    if (!time) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), QString::fromLatin1(kInvalidTimeMessage),
                        QMessageBox::Ok, this);
        iRunModal(box);
        return false;
    }
    milliSeconds = *time;
    return true;
}

void TiValueConverterEditForm::TimeChange()
{
    std::int64_t ms = 0;
    // The days field supplies the whole days and the four time fields the fraction.
    if (ReadTime(ms)) ShowValue(iComposeDateTime(WholeField(*DaysEdit), ms));
}

void TiValueConverterEditForm::WeeksChange()
{
    std::int64_t ms = 0;
    if (!ReadTime(ms)) return;
    const std::int64_t weeks = WholeField(*WeeksEdit);
    const std::int64_t limit = kConverterWholeLimit / 7;
    // The weeks are clamped to a seventh of the limit, so weeks times 7 stays within it.
    ShowValue(iComposeDateTime(std::max(-limit, std::min(limit, weeks)) * 7, ms));
}

void TiValueConverterEditForm::Price32Change()
{
    // Only ValueEdit changes here, so the other pages keep their fields until the next SetValue.
    ValueEdit->SetAsFloat(iPriceValue(WholeField(*PriceIntegerEdit), WholeField(*Price32ndsEdit),
                                      WholeField(*Price256thsEdit)));
}

void TiValueConverterEditForm::DateTimePickerChange()
{
    // daysTo gives a signed day count, so picker dates before the origin give negative values.
    ShowValue(
        iComposeDateTime(kDayZero.daysTo(DatePicker->date()), TimePicker->time().msecsSinceStartOfDay()));
}

void TiValueConverterEditForm::SetNowButtonClick()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The current local date and time.
    ShowValue(iComposeDateTime(kDayZero.daysTo(now.date()), now.time().msecsSinceStartOfDay()));
}

void TiValueConverterEditForm::iComponentEditorButton1Click()
{
    ShowValue(0);
}

void TiValueConverterEditForm::accept()
{
    try {
        // The parse only validates; its result is discarded, and GetValue reads the edit again
        // later.
        StrToFloat(ValueEdit->text().trimmed());
    } catch (const InstrumentError&) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), InvalidFloatMessage(ValueEdit->text()),
                        QMessageBox::Ok, this);
        iRunModal(box);
        // On a parse failure the form stays open with the text unchanged.
        return;
    }
    TiCustomEditorForm::accept();
}
