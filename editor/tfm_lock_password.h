#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <string>

class Notifier;
class PasswordEdit;
class QPushButton;
class QTimer;

// Unlocks a locked unit. The unit's answer arrives through the reply dispatcher and is only
// stored there; the dialog looks at it from its own timer, so nothing modal happens inside a
// reply handler.
class TfmLockPassWord : public QDialog
{
    Q_OBJECT
public:
    static constexpr uint8_t kResultWrong = 0;
    static constexpr uint8_t kResultAccepted = 1;
    static constexpr uint8_t kResultWaiting = 255;
    static constexpr int kMaxChecks = 3;

    // Sends the four password bytes to the unit.
    using SubmitAction = std::function<void(const std::string& password)>;
    // The unit took the password: its presets and settings are read next.
    using UnlockedAction = std::function<void()>;
    // The user gave up, or the unit did not answer: the connection ends.
    using DisconnectAction = std::function<void()>;

    // The notifier tells of a wrong password and of a unit that does not answer; it must
    // outlive the dialog.
    explicit TfmLockPassWord(Notifier& messages, QWidget* parent = nullptr);

    void SetActions(SubmitAction submit, UnlockedAction unlocked, DisconnectAction disconnect);

    // Result byte of the unit's answer to a submitted password.
    void SetResult(uint8_t result);

    PasswordEdit* edName() const { return edit; }
    QPushButton* btnOK() const { return okButton; }
    QPushButton* bnCancel() const { return cancelButton; }
    bool CheckPending() const { return checkPending; }

    // Esc and the window's close box end the connection like Cancel: a locked unit accepts
    // nothing else.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnOKClick();
    void tmCheckTimer();
    void tmCmdTimer();
    void bnCancelClick();
    void UpdateOkButton();
    void ResetEdit();

    Notifier& notifier;
    SubmitAction submit;
    UnlockedAction unlocked;
    DisconnectAction endConnection;
    PasswordEdit* edit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QTimer* tmCheck = nullptr;
    QTimer* tmCmd = nullptr;
    uint8_t result = kResultWaiting;
    int checks = 0;
    bool checkPending = false;
};
