/*
 * Runs the unlock exchange. OK passes the password bytes to the submit action and starts polling a
 * stored result with tmCheck, and SetResult records the unit's answer only while a check is
 * pending. Each tmCheck tick reads that result. Acceptance starts tmCmd, whose tick calls the
 * unlocked action and accepts. A refusal reports an error and resets the edit for another try, and
 * a fourth tick that is still waiting reports a time-out and cancels. Cancel, Esc and the close
 * box stop both timers, call the disconnect action and reject.
 */
#include "editor/tfm_lock_password.h"

#include "editor/dialog_frames.h"
#include "editor/form_parts.h"
#include "editor/notifier.h"
#include "editor/password_edit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TfmLockPassWord::TfmLockPassWord(Notifier& messages, QWidget* parent) : QDialog(parent), notifier(messages)
{
    setObjectName("fmLockPassWord");
    KeepDesignedFrame(*this, TitleButtons::None);
    setWindowTitle("UnLock");

    const PasswordFormParts parts = BuildPasswordForm(*this, "UnLock Password");
    edit = parts.edit;
    okButton = parts.ok;
    cancelButton = parts.cancel;
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet("lineedit-password-character: 42");

    tmCheck = MakeFormTimer(this, "tmCheck", 300, true);
    tmCmd = MakeFormTimer(this, "tmCmd", 100, true);

    connect(edit, &QLineEdit::textChanged, this, &TfmLockPassWord::UpdateOkButton);
    connect(okButton, &QPushButton::clicked, this, &TfmLockPassWord::btnOKClick);
    connect(cancelButton, &QPushButton::clicked, this, &TfmLockPassWord::bnCancelClick);
    connect(tmCheck, &QTimer::timeout, this, &TfmLockPassWord::tmCheckTimer);
    connect(tmCmd, &QTimer::timeout, this, &TfmLockPassWord::tmCmdTimer);
    UpdateOkButton();
}

void TfmLockPassWord::SetActions(SubmitAction submitAction, UnlockedAction unlockedAction,
                                 DisconnectAction disconnectAction)
{
    submit = std::move(submitAction);
    unlocked = std::move(unlockedAction);
    endConnection = std::move(disconnectAction);
}

void TfmLockPassWord::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Clearing a check left pending from an earlier showing makes SetResult ignore any late
    // answer. The edit then gets its placeholder back, selected, so typing replaces it.
    checkPending = false;
    ResetEdit();
}

void TfmLockPassWord::ResetEdit()
{
    edit->setText("****");
    edit->setFocus();
    edit->selectAll();
}

void TfmLockPassWord::UpdateOkButton()
{
    // While a password is being checked a second submission would only confuse which answer
    // belongs to which try.
    okButton->setEnabled(edit->HasCompletePassword() && !checkPending && !tmCmd->isActive());
}

void TfmLockPassWord::btnOKClick()
{
    // This repeats the button's condition, so a call made while a check or the unlock timer runs
    // does nothing.
    if (!edit->HasCompletePassword() || checkPending || tmCmd->isActive()) return;
    if (submit) submit(edit->PasswordBytes());
    // The count and the result are reset for this try only, so an earlier try's answer or ticks
    // cannot decide it.
    checks = 0;
    result = kResultWaiting;
    checkPending = true;
    tmCheck->start();
    UpdateOkButton();
}

void TfmLockPassWord::SetResult(uint8_t value)
{
    // An answer nobody waits for (after a time-out, or a stray frame) must not decide a later try.
    if (!checkPending) return;
    result = value;
}

void TfmLockPassWord::tmCheckTimer()
{
    ++checks;
    // The timer is stopped at once and restarted only while the result is still waiting, so no
    // tick follows a decision.
    tmCheck->stop();
    if (!checkPending) return;
    switch (result) {
    case kResultAccepted:
        checkPending = false;
        // The unlocked action and the close wait for tmCmd's tick; meanwhile OK stays disabled
        // because tmCmd is active.
        tmCmd->start();
        break;
    case kResultWaiting:
        // checks passes kMaxChecks on the fourth tick, so a waiting result gets three restarts
        // before the time-out.
        if (checks > kMaxChecks) {
            checkPending = false;
            notifier.Plain(this, "Check Time Out!");
            bnCancelClick();
        } else {
            tmCheck->start();
        }
        break;
    default:
        // Anything but "accepted" is a refusal; waiting for the user keeps the unit locked
        // without telling why.
        checkPending = false;
        notifier.Inform(this, "Password Error!!");
        ResetEdit();
        break;
    }
    UpdateOkButton();
}

void TfmLockPassWord::tmCmdTimer()
{
    tmCmd->stop();
    if (unlocked) unlocked();
    done(QDialog::Accepted);
    // With tmCmd stopped and no check pending, OK is enabled again for a later showing if the edit
    // holds a complete password.
    UpdateOkButton();
}

void TfmLockPassWord::bnCancelClick()
{
    // Both timers are stopped first, so no pending tick can decide a result or call the unlocked
    // action after the connection ends.
    tmCheck->stop();
    tmCmd->stop();
    checkPending = false;
    if (endConnection) endConnection();
    done(QDialog::Rejected);
    UpdateOkButton();
}

void TfmLockPassWord::reject()
{
    // Routed through Cancel so that the connection always ends when the box closes without an
    // unlock; bnCancelClick calls done rather than reject, so this does not recurse.
    bnCancelClick();
}
