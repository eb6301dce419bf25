#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// Switches the unit's test-signal generator. Whenever the dialog goes away, however that
// happens, the unit is told to switch the signal off.
class TfmTest : public QDialog
{
    Q_OBJECT
public:
    // Work modes of the unit.
    static constexpr uint8_t kModeOff = 0;
    static constexpr uint8_t kModePink = 1;
    static constexpr uint8_t kModeWhite = 2;
    static constexpr uint8_t kModeSine = 3;
    static constexpr int kSineItem = 1;

    // Sends the work mode with the sine frequency index.
    using SendAction = std::function<void(uint8_t mode, uint8_t frequencyIndex)>;

    explicit TfmTest(QWidget* parent = nullptr);

    void SetSendAction(SendAction action) { send = std::move(action); }
    // No signal item selected; sends nothing. The main window does this before each opening.
    void ClearSignalSelection();
    // The selected item (0 pink noise, 1 sine, 2 white noise), -1 for none.
    int SignalItem() const;

    QGroupBox* rgSignalSel() const { return signalGroup; }
    QRadioButton* SignalButton(int item) const;
    QComboBox* cbSineFreq() const { return sineFrequency; }
    QPushButton* bnExit() const { return exitButton; }

    void rgSignalSelClick();
    void cbSineFreqSelect(int index);
    void bnExitClick();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void SelectItem(int item);

    SendAction send;
    QGroupBox* signalGroup = nullptr;
    QButtonGroup* signalButtons = nullptr;
    QComboBox* sineFrequency = nullptr;
    QPushButton* exitButton = nullptr;
};
