/*
 * Builds the pieces the forms share: named timers and the password dialog body. Every widget is
 * parented to the dialog, which owns and deletes it.
 */
#include "editor/form_parts.h"

#include "editor/password_edit.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

QTimer* MakeFormTimer(QObject* parent, const char* name, int intervalMs, bool singleShot)
{
    // The parent object owns the timer and deletes it; the caller starts it when needed.
    auto* timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    timer->setSingleShot(singleShot);
    return timer;
}

PasswordFormParts BuildPasswordForm(QDialog& dialog, const QString& labelText)
{
    PasswordFormParts parts;
    auto* label = new QLabel(labelText, &dialog);
    parts.edit = new PasswordEdit(&dialog);
    parts.edit->setObjectName("edName");
    parts.ok = new QPushButton("OK", &dialog);
    parts.ok->setObjectName("btnOK");
    // As the dialog's default button, OK is pressed by Enter in the edit.
    parts.ok->setDefault(true);
    parts.cancel = new QPushButton("Cancel", &dialog);
    parts.cancel->setObjectName("bnCancel");

    // Handing the dialog to the grid makes the grid its layout: the edit's row on top, the buttons
    // below.
    auto* layout = new QGridLayout(&dialog);
    layout->addWidget(label, 0, 0);
    layout->addWidget(parts.edit, 0, 1);
    layout->addWidget(parts.ok, 1, 0);
    layout->addWidget(parts.cancel, 1, 1);
    return parts;
}
