#pragma once

#include <QDialog>

#include <functional>
#include <string>

class PasswordEdit;
class QPushButton;
class QTimer;

// Sets the unit's lock password. Setting it always ends the connection: the unit expects the
// password from then on.
class TfmLockSetup : public QDialog
{
    Q_OBJECT
public:
    static constexpr char kDefaultPassword[] = "7315";

    // Sends the four password bytes to the unit.
    using SetLockAction = std::function<void(const std::string& password)>;
    // Ends the connection.
    using DisconnectAction = std::function<void()>;

    explicit TfmLockSetup(QWidget* parent = nullptr);

    void SetActions(SetLockAction setLock, DisconnectAction disconnect);

    PasswordEdit* edName() const { return edit; }
    QPushButton* btnOK() const { return okButton; }
    QPushButton* bnCancel() const { return cancelButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnOKClick();
    void tmCloseTimer();
    void bnCancelClick();
    void UpdateOkButton();

    SetLockAction setLock;
    DisconnectAction endConnection;
    PasswordEdit* edit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QTimer* tmClose = nullptr;
};
