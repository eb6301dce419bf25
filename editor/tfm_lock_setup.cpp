#include "editor/tfm_lock_setup.h"

#include "editor/password_edit.h"
#include "editor/tfm_main.h"
#include "link/commands.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TfmLockSetup::TfmLockSetup(TfmMain& main, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), main(main)
{
    setObjectName("fmLockSetup");
    setWindowTitle("Lock Setup");

    auto* label = new QLabel("Lock Password", this);
    edit = new PasswordEdit(this);
    edit->setObjectName("edName");
    okButton = new QPushButton("OK", this);
    okButton->setObjectName("btnOK");
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("bnCancel");
    cancelButton->setAutoDefault(false);

    tmClose = new QTimer(this);
    tmClose->setObjectName("tmClose");
    tmClose->setInterval(100);
    tmClose->setSingleShot(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(edit, 0, 1);
    layout->addWidget(okButton, 1, 0);
    layout->addWidget(cancelButton, 1, 1);

    connect(edit, &QLineEdit::textChanged, this, &TfmLockSetup::UpdateOkButton);
    connect(okButton, &QPushButton::clicked, this, &TfmLockSetup::btnOKClick);
    connect(cancelButton, &QPushButton::clicked, this, &TfmLockSetup::bnCancelClick);
    connect(tmClose, &QTimer::timeout, this, &TfmLockSetup::tmCloseTimer);
    UpdateOkButton();
}

void TfmLockSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    edit->setText(kDefaultPassword);
    edit->setFocus();
    edit->selectAll();
}

void TfmLockSetup::UpdateOkButton()
{
    okButton->setEnabled(edit->HasCompletePassword() && !tmClose->isActive());
}

void TfmLockSetup::btnOKClick()
{
    if (!edit->HasCompletePassword() || tmClose->isActive()) return;
    main.SendCommand(CM_MCS_SET_LOCK(static_cast<uint8_t>(main.GetDeviceId()), edit->PasswordBytes()), 1);
    tmClose->start();
    UpdateOkButton();
}

void TfmLockSetup::tmCloseTimer()
{
    tmClose->stop();
    main.Disconnect();
    done(QDialog::Accepted);
    UpdateOkButton();
}

void TfmLockSetup::bnCancelClick()
{
    done(QDialog::Rejected);
}
