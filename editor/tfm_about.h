#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The one line of legal notice the About box and the main window's first status panel show.
inline constexpr char kLegalNotice[] = "Copyright (C) 2026 the DSP editor authors";

class TfmAbout : public QDialog
{
    Q_OBJECT
public:
    TfmAbout(const QString& productLabel, const QString& versionLabel, QWidget* parent = nullptr);

    QPushButton* OKButton() const { return okButton; }

protected:
    // The box comes up in the middle of the screen, wherever the main window stands.
    void showEvent(QShowEvent* event) override;

private:
    void OKButtonClick();

    QLabel* productName = nullptr;
    QLabel* version = nullptr;
    QLabel* copyright = nullptr;
    QPushButton* okButton = nullptr;
};
