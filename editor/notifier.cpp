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

bool MessageBoxNotifier::Ask(QWidget* parent, const QString& text)
{
    // Cancel is the default: Enter or Escape pressed by mistake changes nothing on the unit.
    return QMessageBox::information(parent, QGuiApplication::applicationDisplayName(), text,
                                    QMessageBox::Ok | QMessageBox::Cancel,
                                    QMessageBox::Cancel) == QMessageBox::Ok;
}
