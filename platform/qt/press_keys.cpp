#include "platform/qt/press_keys.h"

#include "platform/qt/enter_key.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// A control the user types into: there Space types a blank each time it repeats.
bool TakesTypedText(const QWidget& control)
{
    if (auto* combo = qobject_cast<const QComboBox*>(&control)) return combo->isEditable();
    return qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control) ||
           qobject_cast<const QTextEdit*>(&control) || qobject_cast<const QPlainTextEdit*>(&control);
}

// A control that takes Return as a line end, which repeats as any typed character does.
bool TakesTypedLines(const QWidget& control)
{
    if (auto* text = qobject_cast<const QTextEdit*>(&control)) return !text->isReadOnly();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(&control)) return !text->isReadOnly();
    return false;
}

// Whether a repeat of `key` acts on `control`: the keys that press act once per press.
bool RepeatActs(int key, const QWidget& control)
{
    if (key == Qt::Key_Space) return TakesTypedText(control);
    if (IsReturnOrEnter(key)) return TakesTypedLines(control);
    return true;
}

// Where each key went down, and when it last came up, for every window of the program: a
// window under the rule asks it about the keys that reach it. Watches the whole program, since a
// key may go down in a window the rule does not cover (a menu, another dialog) and be held on into
// one it does.
class HeldKeys : public QObject
{
public:
    static HeldKeys& Instance()
    {
        static QPointer<HeldKeys> keys;
        if (!keys) keys = new HeldKeys;
        return *keys;
    }

    bool Acts(const QWidget& receiver, const QKeyEvent& key)
    {
        // A key the control leaves goes on to its parents as the same event; it keeps the answer
        // it got first, from the control that had the focus, and counts once.
        if (last.Is(key)) return last.acts;
        last = Seen(key);
        last.acts = Judge(receiver, key, key.type() != QEvent::ShortcutOverride);
        return last.acts;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType())
            Acts(static_cast<const QWidget&>(*watched), static_cast<const QKeyEvent&>(*event));
        return false;
    }

private:
    HeldKeys() : QObject(QCoreApplication::instance())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    struct Key
    {
        // The window the key went down in; null when it went down before the program saw it.
        QPointer<const QWidget> window;
        bool up = false;
        quint64 upAt = 0;
    };

    struct Seen
    {
        Seen() = default;
        explicit Seen(const QKeyEvent& key)
            : event(&key), type(key.type()), code(key.key()), stamp(key.timestamp()),
              repeat(key.isAutoRepeat())
        {
        }
        bool Is(const QKeyEvent& key) const
        {
            return event == &key && type == key.type() && code == key.key() && stamp == key.timestamp() &&
                   repeat == key.isAutoRepeat();
        }
        const QEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int code = 0;
        quint64 stamp = 0;
        bool repeat = false;
        bool acts = false;
    };

    bool Judge(const QWidget& receiver, const QKeyEvent& event, bool record)
    {
        const QWidget* window = receiver.window();
        auto found = keys.find(event.key());
        Key* key = found == keys.end() ? nullptr : &found.value();
        if (event.type() == QEvent::KeyRelease) {
            const bool acts = key && key->window == window;
            if (record && !event.isAutoRepeat()) {
                if (!key) key = &keys[event.key()];
                key->up = true;
                key->upAt = event.timestamp();
            }
            return acts;
        }
        // A stamp of 0 is an event the window system did not make: it pairs with nothing.
        const bool repeat = event.isAutoRepeat() ||
                            (key && key->up && event.timestamp() != 0 && event.timestamp() == key->upAt);
        if (!repeat) {
            if (record) keys[event.key()] = Key{window, false, 0};
            return true;
        }
        if (record && key) key->up = false;
        return key && key->window == window && RepeatActs(event.key(), receiver);
    }

    QHash<int, Key> keys;
    Seen last;
};

// The rule on one window: acts on the keys that reach a control of that window only.
class WindowPressKeys : public QObject
{
public:
    static constexpr const char* kName = "windowPressKeys";

    explicit WindowPressKeys(QWidget& owner) : QObject(&owner), window(owner)
    {
        setObjectName(kName);
        HeldKeys::Instance();
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return false;
        if (!watched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != &window) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!ActsOnce(*widget, key)) {
            // Taken as the control's own key, so no shortcut fires on it either.
            if (type == QEvent::ShortcutOverride) event->accept();
            return true;
        }
        if (type != QEvent::KeyPress || !IsEnterKey(key) || !EnterPresses(*widget)) return false;
        auto* button = static_cast<QAbstractButton*>(widget);
        if (button->isEnabled()) button->click();
        return true;
    }

private:
    QWidget& window;
};

} // namespace

void TakePressKeys(QWidget& window)
{
    if (window.findChild<QObject*>(WindowPressKeys::kName, Qt::FindDirectChildrenOnly)) return;
    new WindowPressKeys(window);
}

bool EnterPresses(const QWidget& control)
{
    return qobject_cast<const QPushButton*>(&control) || qobject_cast<const QToolButton*>(&control);
}

bool ActsOnce(const QWidget& receiver, const QKeyEvent& key)
{
    return HeldKeys::Instance().Acts(receiver, key);
}
