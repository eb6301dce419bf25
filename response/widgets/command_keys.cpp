#include "response/widgets/command_keys.h"

#include "response/widgets/shared_filter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

class CommandKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys without text (arrows, Alt+Down that opens a list) keep their meaning.
        const QString text = key->text();
        if (text.isEmpty() || !text.front().isPrint()) return false;
        Qt::KeyboardModifiers command = Qt::AltModifier | Qt::MetaModifier;
        // An edit types no Ctrl combination of its own accord, and its Ctrl shortcuts (copy,
        // paste, undo) must reach it whatever text the platform gives them.
        if (!qobject_cast<QLineEdit*>(watched)) command |= Qt::ControlModifier;
        return (key->modifiers() & command) != Qt::NoModifier;
    }
};

} // namespace

void TakeNoCommandKeys(QWidget* control)
{
    if (control) control->installEventFilter(SharedFilter<CommandKeyFilter>());
}
