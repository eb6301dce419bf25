// The value converter dialog: one floating-point value edited as an interval, as a date and
// time, and as a price in 32nds and 256ths. The value itself lives in ValueEdit's text.
#pragma once

#include "instruments/editors/ti_editor_containers.h"
#include "instruments/editors/ti_editor_edit.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>

enum TiValueConverterPageType
{
    ivcptInterval,
    ivcptDateTime,
    ivcptPrice32nd
};

class TiValueConverterEditForm : public TiCustomEditorForm
{
    Q_OBJECT
public:
    explicit TiValueConverterEditForm(QWidget* parent = nullptr);

    double GetValue() const;
    // Writes value into every field without reporting a change.
    void SetValue(double value);
    void ShowPage(TiValueConverterPageType page);

    // OK only with a number in ValueEdit; otherwise the user is told and the dialog stays.
    void accept() override;

    void TimeChange();
    void WeeksChange();
    void Price32Change();
    void DateTimePickerChange();
    void SetNowButtonClick();
    void iComponentEditorButton1Click();

    TiComponentEditorPageControl* PageControl;
    TiComponentEditorEdit* WeeksEdit;
    TiComponentEditorEdit* DaysEdit;
    TiComponentEditorEdit* HoursEdit;
    TiComponentEditorEdit* MinutesEdit;
    TiComponentEditorEdit* SecondsEdit;
    TiComponentEditorEdit* MilliSecondsEdit;
    TiUpDown* iUpDown4;
    TiUpDown* DaysUpDown;
    TiUpDown* HoursUpDown;
    TiUpDown* MinutesUpDown;
    TiUpDown* SecondsUpDown;
    TiUpDown* MilliSecondsUpDown;
    TiComponentEditorButton* iComponentEditorButton1;
    QLabel* DatePickerLabel;
    QLabel* TimePickerLabel;
    QDateEdit* DatePicker;
    QTimeEdit* TimePicker;
    TiComponentEditorButton* SetNowButton;
    TiComponentEditorEdit* PriceIntegerEdit;
    TiComponentEditorEdit* Price32ndsEdit;
    TiComponentEditorEdit* Price256thsEdit;
    TiUpDown* iUpDown3;
    TiUpDown* iUpDown1;
    TiUpDown* iUpDown2;
    TiComponentEditorEdit* ValueEdit;
    TiComponentEditorButton* OkButton;
    TiComponentEditorButton* CancelButton;

private:
    // The time of day of the interval fields; shows the fault and answers false when one is
    // out of range.
    bool ReadTime(std::int64_t& milliSeconds);
    void ShowValue(double value);
};
