#include "editor/tfm_lock_setup.h"

#include "editor/form_parts.h"
#include "editor/password_edit.h"
#include "editor/tfm_main.h"
#include "link/commands.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TfmLockSetup::TfmLockSetup(TfmMain& mainForm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), main(mainForm)
{
    setObjectName("fmLockSetup");
    setWindowTitle("Lock Setup");

    const PasswordFormParts parts = BuildPasswordForm(*this, "Lock Password");
    edit = parts.edit;
    okButton = parts.ok;
    cancelButton = parts.cancel;

    tmClose = MakeFormTimer(this, "tmClose", 100, true);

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
