#include "instruments/framework/ti_modal_runner.h"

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
    return runner ? runner(dialog) : dialog.exec();
}

TiModalRunner iSetModalRunner(TiModalRunner runner)
{
    TiModalRunner previous = std::move(CurrentRunner());
    CurrentRunner() = std::move(runner);
    return previous;
}
