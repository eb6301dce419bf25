/*
 * Holds the name dialog opened from the preset list. The list's choose action sets the name, mode,
 * preset number and title and calls ShowAbove, and FormActivate then enables the name box only for
 * a store. OK turns the typed name into a Latin-1 string blank-filled to kPresetNameSize, calls
 * the store action with a 0-based index or the recall action with the wire number, hides the
 * dialog and closes the list as accepted. Cancel hides it, and closes the list only in recall
 * mode.
 */
#include "editor/tfm_store_name.h"

#include "editor/dialog_frames.h"
#include "unit/settings_types.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfmStoreName::TfmStoreName(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmStoreName");
    KeepDesignedFrame(*this, TitleButtons::CloseBox);
    setWindowTitle("Preset Name");

    auto* label = new QLabel("Preset Name", this);
    label->setObjectName("lblPresetName");
    title = new QLabel("F00 : ", this);
    title->setObjectName("lTitle");
    nameEdit = new QLineEdit(kDefaultPresetName, this);
    nameEdit->setObjectName("edName");
    nameEdit->setMaxLength(kPresetNameSize);
    // Names go to the unit byte for byte: printable ASCII only.
    nameEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20-\\x7E]{0,%1}").arg(kPresetNameSize)), nameEdit));
    // Input methods are switched off, so entry stays with the keys the validator checks.
    nameEdit->setAttribute(Qt::WA_InputMethodEnabled, false);

    okButton = new QPushButton("OK", this);
    okButton->setObjectName("btnOK");
    // Enter acts as OK in either mode: typed in the name box while storing, and with the box
    // disabled while recalling.
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("bnCancel");

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(title);
    nameRow->addWidget(nameEdit, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(nameRow);
    layout->addLayout(buttons);
    setFixedSize(225, 155);

    connect(okButton, &QPushButton::clicked, this, &TfmStoreName::btnOKClick);
    connect(cancelButton, &QPushButton::clicked, this, &TfmStoreName::bnCancelClick);
}

void TfmStoreName::SetActions(StoreAction storeAction, RecallAction recallAction)
{
    store = std::move(storeAction);
    recall = std::move(recallAction);
}

void TfmStoreName::SetName(const QString& text)
{
    // One character beyond the size is kept, so a line end after a full-length name is cut by the
    // loop below rather than by left.
    QString name = text.left(kPresetNameSize + 1);
    while (!name.isEmpty() && (name.back() == ' ' || name.back() == '\r' || name.back() == '\n'))
        name.chop(1);
    nameEdit->setText(name);
}

void TfmStoreName::SetTitle(const QString& text)
{
    title->setText(text);
}

void TfmStoreName::ShowAbove(QWidget* list)
{
    // The list is modal; the name dialog must sit above it to be reachable.
    if (list && parentWidget() != list) setParent(list, windowFlags());
    // Hiding first makes show re-run showEvent, so FormActivate applies the current mode even when
    // the dialog was already open.
    hide();
    show();
    raise();
    activateWindow();
}

void TfmStoreName::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TfmStoreName::FormActivate()
{
    nameEdit->setEnabled(storeMode);
    if (storeMode) {
        nameEdit->setFocus();
        nameEdit->selectAll();
    } else {
        // Not the Cancel of an earlier time: Enter recalls, as OK shows.
        okButton->setFocus();
    }
}

void TfmStoreName::btnOKClick()
{
    // Characters past the size are dropped and a shorter name is blank-filled: with 14 characters,
    // "Live" goes out as "Live" and ten blanks.
    std::string name = nameEdit->text().left(kPresetNameSize).toLatin1().toStdString();
    name.resize(kPresetNameSize, ' ');
    if (storeMode) {
        // Store numbers are 1-based (1 = U00), while the store action takes 0-based indices.
        const int index = presetNumber - 1;
        if (store) store(index, name);
    } else if (recall) {
        recall(presetNumber);
    }
    // The dialog hides and the list closes as accepted whatever the action returned.
    hide();
    if (closeList) closeList(QDialog::Accepted);
}

void TfmStoreName::bnCancelClick()
{
    hide();
    // In store mode Cancel leaves the list open.
    if (!storeMode && closeList) closeList(QDialog::Rejected);
}

void TfmStoreName::reject()
{
    bnCancelClick();
}
