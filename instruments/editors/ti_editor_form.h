// The building blocks of the library's property editors: a base form and typed input
// controls that tell the user's edits from the code's. Values set through the accessors are
// silent (signals blocked and the changing-from-code flag raised); a change the user makes is
// reported to the owning TiCustomEditorForm through UserChange. Tab and Shift+Tab move to the
// next or previous control of the form, wrapping round; the keys a control handles itself
// never reach the dialog's default button or its Escape.
#pragma once

#include "instruments/canvas/canvas_tools.h"
#include "instruments/canvas/canvas_types.h"
#include "instruments/framework/ti_component.h"

#include <QDialog>
#include <QSignalBlocker>

#include <functional>
#include <utility>

class TiCustomEditorForm : public QDialog
{
    Q_OBJECT
public:
    explicit TiCustomEditorForm(QWidget* parent = nullptr);
    // Called after every change the user makes in one of the form's controls.
    virtual void UserChange() {}
    // Focus to the next (or previous) control of the form, wrapping round.
    void SelectNextControl(bool forward);
};

// The editor form up the parent chain of control; nullptr when there is none.
TiCustomEditorForm* iEditorFormOf(const QWidget* control);
void iEditorUserChange(const QWidget* control);

// The rules every editor control shares: Tab and Shift+Tab move through the form's controls
// (true when the key was taken), Return and Enter commit whatever else is held (as the key-down
// handlers of the forms did; IsReturnOrEnter), the edit colour is the base colour.
bool iEditorHandleTabKey(QWidget* control, QEvent* e);
void iEditorSetBaseColor(QWidget& w, TColor color);

// Raises a control's changing-from-code flag and blocks its signals for one silent set.
class TiCodeChangeScope
{
public:
    TiCodeChangeScope(QObject& control, bool& flag) : blocker_(&control), flag_(flag), previous_(flag)
    {
        flag = true;
    }
    ~TiCodeChangeScope() { flag_ = previous_; }
    TiCodeChangeScope(const TiCodeChangeScope&) = delete;
    TiCodeChangeScope& operator=(const TiCodeChangeScope&) = delete;

private:
    QSignalBlocker blocker_;
    bool& flag_;
    bool previous_;
};

// Takes an event handler off for one silent set and puts it back after.
class TiEventDetach
{
public:
    explicit TiEventDetach(TNotifyEvent& event) : event_(event), saved_(std::move(event)) { event = nullptr; }
    ~TiEventDetach() { event_ = std::move(saved_); }
    TiEventDetach(const TiEventDetach&) = delete;
    TiEventDetach& operator=(const TiEventDetach&) = delete;

private:
    TNotifyEvent& event_;
    TNotifyEvent saved_;
};
