// Every dialog and message box of the instrument library's editors is shown through one
// process-wide runner, so that tests can look into a dialog, choose in it and answer instead
// of a person.
#pragma once

#include <functional>
#include <utility>

class QDialog;

// Shows the dialog modally and answers its result code (QDialog::Accepted, a
// QMessageBox::StandardButton, ...).
using TiModalRunner = std::function<int(QDialog&)>;

// Runs dialog through the current runner; by default QDialog::exec().
int iRunModal(QDialog& dialog);

// Installs runner and answers the one it replaces; an empty function restores exec().
TiModalRunner iSetModalRunner(TiModalRunner runner);

// Installs a runner for the life of the scope and puts the previous one back after it.
class TiModalRunnerScope
{
public:
    explicit TiModalRunnerScope(TiModalRunner runner) : previous_(iSetModalRunner(std::move(runner))) {}
    ~TiModalRunnerScope() { iSetModalRunner(std::move(previous_)); }
    TiModalRunnerScope(const TiModalRunnerScope&) = delete;
    TiModalRunnerScope& operator=(const TiModalRunnerScope&) = delete;

private:
    TiModalRunner previous_;
};
