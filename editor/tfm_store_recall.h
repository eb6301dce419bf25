#pragma once

#include "editor/tfm_store_name.h"
#include "unit/model_params.h"
#include "unit/settings_types.h"

#include <QDialog>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

// The preset list of a store or a recall, and the keeper of the names of the 32 stored presets.
// In store mode the factory preset's line is left out. Names are kept by preset, so a name that
// the unit reports while the list is open lands on its own line in either mode.
class TfmStoreRecall : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kLineLength = 27;
    static constexpr const char* kDefaultName = kDefaultPresetName;

    // A line was chosen: the name dialog shows it. store is the list's mode, number the
    // preset as the name dialog counts it, title the number followed by " : ", name the
    // line's name part with its line end.
    using ChooseAction =
        std::function<void(bool store, int number, const QString& title, const QString& name)>;
    // The list closes, however that happens.
    using ClosedAction = std::function<void()>;

    explicit TfmStoreRecall(QWidget* parent = nullptr);

    void SetActions(ChooseAction choose, ClosedAction closed);

    void SetStoreMode(bool store);
    bool StoreMode() const { return storeMode; }
    // preset is the wire number 1..32; the name is shown as its first 14 characters.
    void SetPresetName(int preset, const std::string& name);
    std::string PresetName(int preset) const;
    // The list as lines of 27 characters: five blanks, the number, "=", two blanks, the name,
    // CR LF; the F00 line first except in store mode.
    QString ListText() const;

    QLabel* lPresetSelect() const { return selectLabel; }
    QTableWidget* vledPresetName() const { return grid; }
    QPushButton* bnCancel() const { return cancelButton; }

    // row counts from 1 (row 0 is the title row of the grid).
    void vledPresetNameSelectCell(int column, int row);
    void bnCancelClick();

    void done(int result) override;

protected:
    // The list opens with the focus on its first line.
    void showEvent(QShowEvent* event) override;
    // Enter on a line chooses it, as a click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    int Rows() const { return storeMode ? kPresetCount : kPresetCount + 1; }

    ChooseAction choose;
    ClosedAction closed;
    std::array<std::string, kPresetCount> names;
    bool storeMode = false;
    bool filling = false;
    QLabel* selectLabel = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* cancelButton = nullptr;
};

// Lets the list and the name dialog work together: a chosen line opens the name dialog above
// the list, a store accepted by `store` writes the name into its line, the name dialog's OK (and
// Cancel of a recall) closes the list, and closing the list puts the name dialog away.
void WirePresetDialogs(TfmStoreRecall& list, TfmStoreName& name, TfmStoreName::StoreAction store,
                       TfmStoreName::RecallAction recall);
