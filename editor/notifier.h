#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>

class QWidget;

// Every message and question the editor puts in front of the user goes through here, so that
// tests can record them and answer instead of clicking boxes away. Messages never block: a box
// is opened and the caller goes on, which keeps reply handlers and timers from running nested
// event loops. A question has to wait for its answer, so it is asked only from the user's own
// actions (a menu item, closing the window), never from a reply or a timer.
class Notifier
{
public:
    virtual ~Notifier() = default;

    // Information box with an OK button ("COM Port Error!!", "Password Error!!", ...).
    virtual void Inform(QWidget* parent, const QString& text) = 0;
    // The same box with what the system said beside the program's own words ("COM Port Error!!",
    // "COM3 (/dev/ttyUSB0): permission denied"). Here: the two as one text.
    virtual void InformWithReason(QWidget* parent, const QString& text, const QString& reason);
    // Plain message box without an icon ("Check Time Out!").
    virtual void Plain(QWidget* parent, const QString& text) = 0;
    // Information box with OK and Cancel; true when the user chose OK.
    virtual bool Ask(QWidget* parent, const QString& text) = 0;
};

// The program's notifier: window-modal message boxes that delete themselves when closed, and
// questions that wait for their answer.
class MessageBoxNotifier : public Notifier
{
public:
    void Inform(QWidget* parent, const QString& text) override;
    // The reason stands under the message, which stays the message.
    void InformWithReason(QWidget* parent, const QString& text, const QString& reason) override;
    void Plain(QWidget* parent, const QString& text) override;
    bool Ask(QWidget* parent, const QString& text) override;
};

// A message box of the program, titled with its name and wide enough to show that title whole,
// owned by the window above which it must open (WindowAbove of parent); not yet shown.
QMessageBox* MakeMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                            QMessageBox::StandardButtons buttons);
