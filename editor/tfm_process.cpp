/*
 * Builds a fixed-size, always-on-top progress dialog with a bar and a status line, and keeps the
 * user from putting it away: Escape is swallowed, and a close from outside the program is ignored
 * while the dialog is visible. The status text lives in a label named StatusText inside the status
 * bar, which SetStatusText and StatusText look up by that name.
 */
#include "editor/tfm_process.h"

#include "editor/dialog_frames.h"
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QVBoxLayout>

TfmProcess::TfmProcess(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName("fmProcess");
    KeepDesignedFrame(*this, TitleButtons::None);
    setWindowTitle("Process");

    progressBar = new QProgressBar(this);
    progressBar->setObjectName("ProgressBar");
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    progressBar->setTextVisible(false);

    statusBar = new QStatusBar(this);
    statusBar->setObjectName("StatusBar");
    statusBar->setSizeGripEnabled(false);
    auto* text = new QLabel(statusBar);
    text->setObjectName("StatusText");
    statusBar->addWidget(text, 1);
    SetStatusText("download now");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 0);
    layout->addWidget(progressBar);
    layout->addWidget(statusBar);
    setFixedSize(QSize(360, 80).expandedTo(sizeHint()));
}

void TfmProcess::SetStatusText(const QString& text)
{
    // findChild returns null if the label's object name differs, so the name here must match the
    // one set in the constructor.
    statusBar->findChild<QLabel*>("StatusText")->setText(text);
}

QString TfmProcess::StatusText() const
{
    return statusBar->findChild<QLabel*>("StatusText")->text();
}

void TfmProcess::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmProcess::closeEvent(QCloseEvent* event)
{
    // A request from outside the program comes as a spontaneous event; the program's own
    // close() and the closing of every window when it quits do not.
    if (event->spontaneous() && isVisible()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
