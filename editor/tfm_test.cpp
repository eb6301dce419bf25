#include "editor/tfm_test.h"

#include "editor/dialog_frames.h"
#include "response/widgets/wheel_focus.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The items' work modes: the sine is the second item but mode 3.
constexpr uint8_t kItemModes[] = {TfmTest::kModePink, TfmTest::kModeSine, TfmTest::kModeWhite};
const char* const kItemCaptions[] = {"Pink   Noise", "Sine Wave", "White Noise"};

const char* const kFrequencies[] = {"20Hz",    "25Hz",    "31.5Hz", "40Hz",  "50Hz",    "63Hz",   "80Hz",
                                    "100Hz",   "125Hz",   "160Hz",  "200Hz", "250Hz",   "315Hz",  "400Hz",
                                    "500Hz",   "630Hz",   "800Hz",  "1KHz",  "1.25KHz", "1.6KHz", "2KHz",
                                    "2.5KHz",  "3.15KHz", "4KHz",   "5KHz",  "6.3KHz",  "8KHz",   "10KHz",
                                    "12.5KHz", "16KHz",   "20KHz"};

} // namespace

TfmTest::TfmTest(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmTest");
    KeepDesignedFrame(*this, TitleButtons::CloseBox);
    setWindowTitle("Test Signal");

    signalGroup = new QGroupBox(this);
    signalGroup->setObjectName("rgSignalSel");
    auto* groupGrid = new QGridLayout(signalGroup);
    signalButtons = new QButtonGroup(this);
    for (int item = 0; item < 3; ++item) {
        auto* button = new QRadioButton(kItemCaptions[item], signalGroup);
        button->setObjectName(QString("rgSignalSelItem%1").arg(item));
        signalButtons->addButton(button, item);
        // Two columns, filled down first.
        groupGrid->addWidget(button, item % 2, item / 2);
    }
    // Also a selection the dialog makes itself (the sine, when a frequency is chosen) sends.
    connect(signalButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) rgSignalSelClick();
    });

    sineFrequency = new QComboBox(this);
    sineFrequency->setObjectName("cbSineFreq");
    for (const char* frequency : kFrequencies)
        sineFrequency->addItem(frequency);
    sineFrequency->setCurrentIndex(0);
    TakeWheelOnlyWithFocus(sineFrequency);
    connect(sineFrequency, &QComboBox::activated, this, &TfmTest::cbSineFreqSelect);

    exitButton = new QPushButton("Exit", this);
    exitButton->setObjectName("bnExit");
    connect(exitButton, &QPushButton::clicked, this, &TfmTest::bnExitClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(signalGroup);
    layout->addWidget(sineFrequency);
    layout->addStretch();
    layout->addWidget(exitButton, 0, Qt::AlignHCenter);
    setFixedSize(241, 254);
}

QRadioButton* TfmTest::SignalButton(int item) const
{
    return qobject_cast<QRadioButton*>(signalButtons->button(item));
}

int TfmTest::SignalItem() const
{
    return signalButtons->checkedId();
}

void TfmTest::ClearSignalSelection()
{
    signalButtons->setExclusive(false);
    for (QAbstractButton* button : signalButtons->buttons())
        button->setChecked(false);
    signalButtons->setExclusive(true);
}

void TfmTest::SelectItem(int item)
{
    if (QRadioButton* button = SignalButton(item)) button->setChecked(true);
}

void TfmTest::rgSignalSelClick()
{
    const int item = SignalItem();
    if (item < 0 || item > 2 || !send) return;
    send(kItemModes[item], static_cast<uint8_t>(std::max(0, sineFrequency->currentIndex())));
}

void TfmTest::cbSineFreqSelect(int index)
{
    // Selecting the sine sends it by itself when it was not selected yet.
    SelectItem(kSineItem);
    if (send && index >= 0) send(kModeSine, static_cast<uint8_t>(index));
}

void TfmTest::bnExitClick()
{
    if (send) send(kModeOff, 0);
    done(QDialog::Accepted);
}

// Exit, Escape, the title bar's close box, or the window going with its parent: the signal is
// switched off every time. A hide that the window system does (minimising) is not a close.
void TfmTest::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous() && send) send(kModeOff, 0);
}
