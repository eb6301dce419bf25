#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

// The name dialog of a store or a recall: shows the chosen preset's name, takes a new one when
// storing, and on OK stores or recalls.
class TfmStoreName : public QDialog
{
    Q_OBJECT
public:
    // index 0..31 and the name blank-filled to 14 characters; false when the store was refused
    // (no link, or another operation runs), which leaves the preset list as it was.
    using StoreAction = std::function<bool(int index, const std::string& name)>;
    // Wire number 0..32.
    using RecallAction = std::function<bool(int preset)>;
    // Closes the preset list with the result given.
    using CloseListAction = std::function<void(int result)>;

    explicit TfmStoreName(QWidget* parent = nullptr);

    void SetActions(StoreAction store, RecallAction recall);
    void SetCloseListAction(CloseListAction action) { closeList = std::move(action); }

    // Shows the name without its trailing blanks and line end.
    void SetName(const QString& text);
    void SetStoreMode(bool on) { storeMode = on; }
    // Store: 1 = U00 .. 32 = U31. Recall: the wire number, 0 = F00 .. 32 = U31.
    void SetPresetNumber(int number) { presetNumber = number; }
    void SetTitle(const QString& title);
    bool StoreMode() const { return storeMode; }
    int PresetNumber() const { return presetNumber; }
    // Shows the dialog, modeless, above the modal preset list.
    void ShowAbove(QWidget* list);

    QLabel* lTitle() const { return title; }
    QLineEdit* edName() const { return nameEdit; }
    QPushButton* btnOK() const { return okButton; }
    QPushButton* bnCancel() const { return cancelButton; }

    void btnOKClick();
    void bnCancelClick();
    // Escape and the close box act as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    StoreAction store;
    RecallAction recall;
    CloseListAction closeList;
    bool storeMode = false;
    int presetNumber = 0;
    QLabel* title = nullptr;
    QLineEdit* nameEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};
