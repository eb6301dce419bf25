#pragma once

#include <QString>

class QWidget;

// Every message the editor puts in front of the user goes through here, so that tests can
// record them instead of clicking boxes away. Messages never block: a box is opened and the
// caller goes on, which keeps reply handlers and timers from running nested event loops.
class Notifier
{
public:
    virtual ~Notifier() = default;

    // Information box with an OK button ("COM Port Error!!", "Password Error!!", ...).
    virtual void Inform(QWidget* parent, const QString& text) = 0;
    // Plain message box without an icon ("Check Time Out!").
    virtual void Plain(QWidget* parent, const QString& text) = 0;
};

// The program's notifier: window-modal message boxes that delete themselves when closed.
class MessageBoxNotifier : public Notifier
{
public:
    void Inform(QWidget* parent, const QString& text) override;
    void Plain(QWidget* parent, const QString& text) override;
};
