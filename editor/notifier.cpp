#include "editor/notifier.h"

#include <QApplication>
#include <QMessageBox>

namespace {

void OpenBox(QWidget* parent, QMessageBox::Icon icon, const QString& text)
{
    auto* box =
        new QMessageBox(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
}

} // namespace

void MessageBoxNotifier::Inform(QWidget* parent, const QString& text)
{
    OpenBox(parent, QMessageBox::Information, text);
}

void MessageBoxNotifier::Plain(QWidget* parent, const QString& text)
{
    OpenBox(parent, QMessageBox::NoIcon, text);
}
