#pragma once

#include "unit/model_params.h"

#include <QDialog>

#include <functional>
#include <vector>

class QPushButton;

// Copies every setting of one input to another, or of one output to another: one button per
// row of the channel copy table, its Tag the row's copy index.
class TfmCopy : public QDialog
{
    Q_OBJECT
public:
    // Told the copy index of the button pressed.
    using CopyAction = std::function<void(int copyIndex)>;

    explicit TfmCopy(const ModelParams& model, QWidget* parent = nullptr);

    void SetCopyAction(CopyAction action) { copy = std::move(action); }
    // The buttons in copy-index order.
    const std::vector<QPushButton*>& Buttons() const { return buttons; }

    void bnInAToInBClick(QObject* sender);

private:
    CopyAction copy;
    std::vector<QPushButton*> buttons;
};
