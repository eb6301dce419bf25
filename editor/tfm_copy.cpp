/*
 * Lays out one button per row of the channel copy table built from the model. Input copies sit in
 * a grid with rows of six, and output copies sit in one column per source output. Each button
 * carries its row index as its Tag property. Pressing a button hands that index to the copy
 * action, if one is set, and accepts the dialog. The dialog's fixed size comes from the number of
 * outputs and inputs.
 */
#include "editor/tfm_copy.h"

#include "editor/dialog_frames.h"
#include "unit/channel_copy_table.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Inputs run in rows of this many buttons; outputs stand in one column per source output.
constexpr int kInputsPerRow = 6;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 25;

// Kind 0 names an input by letter from A (channel 2 gives InC); any other kind names an output
// counting from 1 (channel 2 gives Out3).
QString ChannelName(const ChannelCopyEntry& entry, int channel)
{
    return entry.kind == 0 ? QString("In") + QChar('A' + channel) : QString("Out%1").arg(channel + 1);
}

} // namespace

TfmCopy::TfmCopy(const ModelParams& model, QWidget* parent) : QDialog(parent)
{
    setObjectName("fmCopy");
    KeepDesignedFrame(*this, TitleButtons::CloseBox);
    setWindowTitle("Channel Copy");

    auto* inGroup = new QGroupBox(" In ", this);
    inGroup->setObjectName("gbIn");
    auto* inGrid = new QGridLayout(inGroup);
    auto* outGroup = new QGroupBox(" Out ", this);
    outGroup->setObjectName("gbOut");
    auto* outGrid = new QGridLayout(outGroup);

    const ChannelCopyTable table = BuildChannelCopyTable(model);
    int inputs = 0;
    // The table index is the copy index: it names the button, becomes its Tag and sets the
    // button's place in the buttons list.
    for (size_t index = 0; index < table.size(); ++index) {
        const ChannelCopyEntry& entry = table[index];
        const QString caption = ChannelName(entry, entry.source) + " => " + ChannelName(entry, entry.target);
        auto* button = new QPushButton(caption, entry.kind == 0 ? inGroup : outGroup);
        button->setObjectName(QString("bnCopy%1").arg(index));
        button->setProperty("Tag", static_cast<int>(index));
        button->setFixedSize(kButtonWidth, kButtonHeight);
        if (entry.kind == 0) {
            inGrid->addWidget(button, inputs / kInputsPerRow, inputs % kInputsPerRow);
            ++inputs;
        } else {
            // Down the column of its source, the targets in ascending order, the source's own
            // row left out.
            const int row = entry.target < entry.source ? entry.target : entry.target - 1;
            outGrid->addWidget(button, row, entry.source);
        }
        connect(button, &QPushButton::clicked, this, [this, button] { bnInAToInBClick(button); });
        buttons.push_back(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(inGroup);
    layout->addWidget(outGroup, 1);
    // The width fits the wider of one column per output or up to six input columns. With 4 outputs
    // and 12 inputs that is 6 columns, so 6 * 102 + 40 = 652, which is above the 624 floor.
    const int columns = std::max(model.N_OUT, std::min(kInputsPerRow, inputs));
    setFixedSize(std::max(624, columns * (kButtonWidth + 6) + 40), std::max(314, sizeHint().height()));
}

void TfmCopy::bnInAToInBClick(QObject* sender)
{
    // A sender that is not a button, or that has no Tag, does nothing and leaves the dialog open.
    auto* button = qobject_cast<QPushButton*>(sender);
    if (!button) return;
    const QVariant tag = button->property("Tag");
    if (!tag.isValid()) return;
    // Without a copy action the press still accepts and closes the dialog.
    if (copy) copy(tag.toInt());
    done(QDialog::Accepted);
}
