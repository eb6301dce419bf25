#pragma once

#include <QDialog>

class QProgressBar;
class QStatusBar;

// Progress of an upload or download. It has no behaviour of its own: the transfer sets its
// range, position, text and visibility.
class TfmProcess : public QDialog
{
    Q_OBJECT
public:
    explicit TfmProcess(QWidget* parent = nullptr);

    QProgressBar* ProgressBar() const { return progressBar; }
    QStatusBar* StatusBar() const { return statusBar; }
    void SetStatusText(const QString& text);
    QString StatusText() const;

protected:
    // A transfer in progress has no way to be called off: Esc does not put the window away.
    void keyPressEvent(QKeyEvent* event) override;
    // Nor does the window manager's close box or its close key: closed, the window would only
    // hide the progress of a transfer that goes on. The program's own closing, at its exit,
    // still puts it away.
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* progressBar = nullptr;
    QStatusBar* statusBar = nullptr;
};
