#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;
class TfmMain;

// Chooses the device id that the next connect probes.
class TfmIdSelect : public QDialog
{
    Q_OBJECT
public:
    TfmIdSelect(TfmMain& main, QWidget* parent = nullptr);

    // The id typed, when it is a whole number from 1 to 254 (255 addresses every unit and 0
    // none, so neither can be probed).
    static std::optional<int> ParseId(const QString& text);

    QLineEdit* edId() const { return edit; }
    QPushButton* bOk() const { return okButton; }
    QPushButton* bCancel() const { return cancelButton; }

private:
    void bOkClick();
    void bCancelClick();
    void UpdateOkButton();

    TfmMain& main;
    QLineEdit* edit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
