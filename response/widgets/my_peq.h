// The parametric-equaliser band editor of one channel: up to 15 rows, one per band, each with
// its number, a frequency, a Q and a gain field (edit and up-down), a filter type list and a
// bypass box. The band values live in the row controls; every user edit raises OnChange and
// remembers its row (NowIndex).
#pragma once

#include "instruments/canvas/canvas_types.h"
#include "response/curves/plot_colors.h"

#include <QGroupBox>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class LimitedLineEdit;
class UpDown;

// Background colours of the row numbers; the first eight match the band markers.
inline constexpr std::array<CurveColor, 10> PeqBandColors = {clRed,  clYellow,  clFuchsia, clAqua, clLime,
                                                             clBlue, clSkyBlue, clPurple,  clTeal, clMaroon};

// Item texts of the type lists; the item index is the band type.
inline constexpr std::array<const char*, 3> PeqTypeTexts = {"Peak", "Low Shelf", "High Shelf"};

// The band editor's size on the main form's channel pages. A height of 177 would make the rows
// of eight input bands 15 pixels high, of which Qt's drop-down list keeps 9 for its text, cutting
// the tail of the g in "High Shelf"; 200 is the least that shows it whole (rows 18 high, 20 apart).
inline constexpr QSize kMainFormPeqSize{489, 200};

class TMyPEQ : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 15;
    static constexpr int kEditLimit = 7; // characters the user may type into a field

    explicit TMyPEQ(QWidget* owner = nullptr);

    // Reading a row (0..14). A row outside that range reads as 1000 Hz, Q 1.26, 0 dB, "Peak", off.
    double GetFreqValue(int row) const; // Hz
    float GetQValue(int row) const;     // PeqQTable value
    double GetGainValue(int row) const; // dB
    int GetTypeValue(int row) const;    // 0 "Peak", 1 "Low Shelf", 2 "High Shelf"
    bool GetBypassValue(int row) const;

    // Filling a row. All but SetQValue end with Change; a row outside 0..14 is ignored.
    void SetFreqValue(int row, float hz);
    void SetQValue(int row, float qIndex);
    void SetGainValue(int row, float db); // shows the value passed in, keeps the clamped step
    void SetTypeValue(int row, int item);
    void SetBypassValue(int row, bool on); // a change of state also runs the box's click handling

    // Rows shown, 1..15 (values above 15 become 15, below 1 become 1).
    void SetChannelNumber(int n);
    int GetChannelNumber() const { return channelNumber_; }
    // The row of the last user edit.
    int GetNowIndex() const { return nowIndex_; }
    // Text colour of the row's frequency, Q and gain edits and of its bypass box.
    void SetColor(int row, TColor color);

    virtual void Change();
    // While held, Change raises nothing: a drag on the response display sets a row's frequency
    // and gain as one edit and stores the band itself.
    void SetChangeHeld(bool held) { changeHeld_ = held; }

signals:
    void OnChange(TMyPEQ* sender);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Child widgets of one row, owned by the control.
    struct Row
    {
        QLabel* number = nullptr;
        LimitedLineEdit* frequency = nullptr;
        UpDown* frequencyUpDown = nullptr;
        LimitedLineEdit* q = nullptr;
        UpDown* qUpDown = nullptr;
        LimitedLineEdit* gain = nullptr;
        UpDown* gainUpDown = nullptr;
        QComboBox* type = nullptr;
        QCheckBox* bypass = nullptr;
    };
    enum class Field
    {
        Frequency,
        Q,
        Gain
    };

    void BuildRow(int i);
    void LayOut();
    bool ValidRow(int row) const { return row >= 0 && row < kMaxRows; }
    void Edited(int row);

    void PeqTypeChange(int row);
    void ByPassClick(int row);
    void FrequencyUpDownClick(int row);
    void QfactorUpDownClick(int row);
    void GainUpDownClick(int row);
    void FieldEntered(int row, Field field); // Enter pressed or focus left
    void ParseFrequency(int row);
    void ParseQ(int row);
    void ParseGain(int row);

    std::array<Row, kMaxRows> rows_{};
    std::array<QLabel*, 5> headers_{};
    int channelNumber_ = kMaxRows;
    int nowIndex_ = 0;
    bool changeHeld_ = false;
    QSize laidOut_;
};
