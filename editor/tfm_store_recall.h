#pragma once

#include "unit/settings_types.h"

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;
class TfmStoreName;

// The preset list of a store or a recall, and the keeper of the names of the 32 stored presets.
// In store mode the factory preset's line is left out. Names are kept by preset, so a name that
// the unit reports while the list is open lands on its own line in either mode.
class TfmStoreRecall : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kPresets = 32;
    static constexpr int kLineLength = 27;
    static constexpr const char* kDefaultName = kDefaultPresetName;

    explicit TfmStoreRecall(TfmStoreName& nameDialog, QWidget* parent = nullptr);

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

private:
    void Fill();
    int Rows() const { return storeMode ? kPresets : kPresets + 1; }

    TfmStoreName& nameDialog;
    std::array<std::string, kPresets> names;
    bool storeMode = false;
    bool filling = false;
    QLabel* selectLabel = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* cancelButton = nullptr;
};
