#pragma once

#include <QDialog>

class PasswordEdit;
class QPushButton;
class QTimer;
class TfmMain;

// Sets the unit's lock password. Setting it always ends the connection: the unit expects the
// password from then on.
class TfmLockSetup : public QDialog
{
    Q_OBJECT
public:
    static constexpr char kDefaultPassword[] = "7315";

    TfmLockSetup(TfmMain& main, QWidget* parent = nullptr);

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

    TfmMain& main;
    PasswordEdit* edit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QTimer* tmClose = nullptr;
};
