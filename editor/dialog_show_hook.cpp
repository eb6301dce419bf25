/*
 * Runs a callback at every show event of a dialog, through an event filter owned by that dialog,
 * so the hook and its callback are destroyed with it.
 */
#include "editor/dialog_show_hook.h"

#include <QDialog>
#include <QEvent>

namespace {

class ShowHook : public QObject
{
public:
    ShowHook(QDialog& dialog, std::function<void(QDialog&)> onShow)
        : QObject(&dialog), dialog_(dialog), onShow_(std::move(onShow))
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog_ && event->type() == QEvent::Show) onShow_(dialog_);
        // Returning false lets the show event go on to the dialog itself.
        return false;
    }

private:
    QDialog& dialog_;
    std::function<void(QDialog&)> onShow_;
};

} // namespace

void OnEveryShow(QDialog& dialog, std::function<void(QDialog&)> onShow)
{
    new ShowHook(dialog, std::move(onShow));
}
