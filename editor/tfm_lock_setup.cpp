/*
 * Sets a new lock password. Each showing fills the edit with the default password, selected, and
 * OK is enabled only while the edit holds a complete password and the close timer is idle. OK
 * hands the password bytes to the set-lock action and starts tmClose, whose tick calls the
 * disconnect action and accepts. Cancel rejects without sending anything or disconnecting.
 */
#include "editor/tfm_lock_setup.h"

#include "editor/dialog_frames.h"
#include "editor/form_parts.h"
#include "editor/password_edit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TfmLockSetup::TfmLockSetup(QWidget* parent) : QDialog(parent)
{
    setObjectName("fmLockSetup");
    KeepDesignedFrame(*this, TitleButtons::None);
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

void TfmLockSetup::SetActions(SetLockAction setLockAction, DisconnectAction disconnectAction)
{
    setLock = std::move(setLockAction);
    endConnection = std::move(disconnectAction);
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
    // Repeated here so that a second OK while tmClose runs cannot send the password twice.
    if (!edit->HasCompletePassword() || tmClose->isActive()) return;
    if (setLock) setLock(edit->PasswordBytes());
    // Ending the connection waits for tmClose's tick, after the set-lock action has returned.
    tmClose->start();
    UpdateOkButton();
}

void TfmLockSetup::tmCloseTimer()
{
    tmClose->stop();
    if (endConnection) endConnection();
    done(QDialog::Accepted);
    // tmClose is stopped by now, so OK is enabled again for a later showing when the edit holds a
    // complete password.
    UpdateOkButton();
}

void TfmLockSetup::bnCancelClick()
{
    done(QDialog::Rejected);
}
