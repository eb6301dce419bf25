#pragma once

#include <QString>

class PasswordEdit;
class QDialog;
class QObject;
class QPushButton;
class QTimer;

// One of the forms' timers, named as the form names it, not yet running.
QTimer* MakeFormTimer(QObject* parent, const char* name, int intervalMs, bool singleShot);

// The body that the lock dialogs share: the label and the password edit on one row, OK (the
// default button) and Cancel below, with the object names the forms give them.
struct PasswordFormParts
{
    PasswordEdit* edit = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
PasswordFormParts BuildPasswordForm(QDialog& dialog, const QString& labelText);
