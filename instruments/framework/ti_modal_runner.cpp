#include "instruments/framework/ti_modal_runner.h"

#include "platform/qt/press_keys.h"

#include <QDialog>

namespace {

TiModalRunner& CurrentRunner()
{
    static TiModalRunner runner;
    return runner;
}

} // namespace

int iRunModal(QDialog& dialog)
{
    // A copy, so that a runner that installs another while it runs stays alive until it returns.
    const TiModalRunner runner = CurrentRunner();
    // The keys that press, as in every window of the program: a dialog opened by a held key
    // takes nothing of it, and Return presses the focused button.
    TakePressKeys(dialog);
    return runner ? runner(dialog) : dialog.exec();
}

TiModalRunner iSetModalRunner(TiModalRunner runner)
{
    TiModalRunner previous = std::move(CurrentRunner());
    CurrentRunner() = std::move(runner);
    return previous;
}
