#include "editor/notifier.h"

#include "editor/dialog_frames.h"
#include "editor/dialog_placement.h"
#include "editor/window_keys.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace {

// Room that a title bar takes beside its text: the window icon and the three buttons.
constexpr int kTitleBarDecoration = 120;

// A short message makes a narrow box, and the window manager cuts a title that does not fit
// ("3x6 DSP Pro..."). The box keeps the width that the title needs in a bold title-bar font.
void KeepTitleWhole(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarDecoration;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
}

void OpenBox(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& reason = {})
{
    QMessageBox* box = MakeMessageBox(parent, icon, text, QMessageBox::Ok);
    if (!reason.isEmpty()) {
        // The box lays itself out anew for the second text, without the title's room.
        box->setInformativeText(reason);
        KeepTitleWhole(*box);
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(box->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    box->open();
}

} // namespace

QMessageBox* MakeMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                            QMessageBox::StandardButtons buttons)
{
    auto* box =
        new QMessageBox(icon, QGuiApplication::applicationDisplayName(), text, buttons, WindowAbove(parent));
    KeepDesignedFrame(*box, TitleButtons::CloseBox);
    KeepKeysOnFocusedControl(*box);
    KeepTitleWhole(*box);
    return box;
}

void MessageBoxNotifier::Inform(QWidget* parent, const QString& text)
{
    OpenBox(parent, QMessageBox::Information, text);
}

void Notifier::InformWithReason(QWidget* parent, const QString& text, const QString& reason)
{
    Inform(parent, reason.isEmpty() ? text : text + '\n' + reason);
}

void MessageBoxNotifier::InformWithReason(QWidget* parent, const QString& text, const QString& reason)
{
    OpenBox(parent, QMessageBox::Information, text, reason);
}

void MessageBoxNotifier::Plain(QWidget* parent, const QString& text)
{
    OpenBox(parent, QMessageBox::NoIcon, text);
}

bool MessageBoxNotifier::Ask(QWidget* parent, const QString& text)
{
    std::unique_ptr<QMessageBox> box(
        MakeMessageBox(parent, QMessageBox::Information, text, QMessageBox::Ok | QMessageBox::Cancel));
    // Cancel is the default: Enter or Escape pressed by mistake changes nothing on the unit.
    box->setDefaultButton(QMessageBox::Cancel);
    return box->exec() == QMessageBox::Ok;
}
