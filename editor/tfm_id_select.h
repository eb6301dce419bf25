#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

// Chooses the device id that the next connect probes.
class TfmIdSelect : public QDialog
{
    Q_OBJECT
public:
    // Told the id chosen with OK.
    using IdAction = std::function<void(int id)>;

    explicit TfmIdSelect(QWidget* parent = nullptr);

    void SetIdAction(IdAction action) { chosen = std::move(action); }

    // 255 addresses every unit and 0 none, so neither can be probed.
    static constexpr int kHighestId = 254;

    // The id typed: a whole number from 1 on, larger ones taken as 254; nothing for any other
    // text.
    static std::optional<int> ParseId(const QString& text);

    QLineEdit* edId() const { return edit; }
    QPushButton* bOk() const { return okButton; }
    QPushButton* bCancel() const { return cancelButton; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void bOkClick();
    void bCancelClick();
    void UpdateOkButton();

    IdAction chosen;
    QLineEdit* edit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
