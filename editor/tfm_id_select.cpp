/*
 * Asks for a device id in a line edit that starts at 1, and enables OK only while the text parses
 * as an id. ParseId accepts only decimal digits with optional surrounding whitespace and a value
 * of at least 1, and caps larger values at the highest id. OK hands the parsed id to the id
 * action, if one is set, and accepts. Cancel rejects without calling the action.
 */
#include "editor/tfm_id_select.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TfmIdSelect::TfmIdSelect(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("fmIdSelect");
    setWindowTitle("Scan ID Select");

    auto* group = new QGroupBox(" ID Select ", this);
    auto* label = new QLabel("Input ID Number :", group);
    edit = new QLineEdit("1", group);
    edit->setObjectName("edId");
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(label);
    groupLayout->addWidget(edit);

    okButton = new QPushButton("OK", this);
    okButton->setObjectName("bOk");
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("bCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(edit, &QLineEdit::textChanged, this, &TfmIdSelect::UpdateOkButton);
    connect(okButton, &QPushButton::clicked, this, &TfmIdSelect::bOkClick);
    connect(cancelButton, &QPushButton::clicked, this, &TfmIdSelect::bCancelClick);
    // Runs once here so that the button matches the initial text before any edit.
    UpdateOkButton();
}

void TfmIdSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Typing replaces the id shown, and Enter takes it.
    edit->setFocus();
    edit->selectAll();
}

std::optional<int> TfmIdSelect::ParseId(const QString& text)
{
    // For example, " 12 " gives 12 and "007" gives 7. "0", "+5" and "007x" give nothing, and
    // "99999999999" gives 254.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    int value = 0;
    for (QChar c : trimmed) {
        if (c < '0' || c > '9') return std::nullopt;
        // Held just above the highest id, so that any number of digits neither overflows nor
        // wraps back into range.
        value = std::min(value * 10 + (c.unicode() - '0'), kHighestId + 1);
    }
    // Only input made of zeros alone, such as "000", is below 1 here.
    if (value < 1) return std::nullopt;
    return std::min(value, kHighestId);
}

void TfmIdSelect::UpdateOkButton()
{
    okButton->setEnabled(ParseId(edit->text()).has_value());
}

void TfmIdSelect::bOkClick()
{
    // The text is parsed again rather than trusting the button's enabled state, so a click never
    // passes on text that is not an id.
    const auto id = ParseId(edit->text());
    if (!id) return;
    const int value = *id;
    if (chosen) chosen(value);
    done(QDialog::Accepted);
}

void TfmIdSelect::bCancelClick()
{
    done(QDialog::Rejected);
}
